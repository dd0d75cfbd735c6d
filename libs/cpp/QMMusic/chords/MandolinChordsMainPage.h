#pragma once

#include <QMMusic/chords/ChordsMainPage.h>
#include <QMMusic/chords/InstrumentSamplePaths.h>

namespace QMMusic {

// Chord page of the mandolin, strings G3 D4 A4 E5; frets 0 to 8 sound.
class MandolinChordsMainPage : public ChordsMainPage
{
    Q_OBJECT
public:
    explicit MandolinChordsMainPage(QWidget* parent);

    void initShop() override;
    void initChords() override;

protected:
    // Stores one chord's sample paths and values; only initChords calls it.
    void addChord(int index, int g3, int d4, int a4, int e5);

private:
    InstrumentSamplePaths m_samplePaths;
};

}  // namespace QMMusic
