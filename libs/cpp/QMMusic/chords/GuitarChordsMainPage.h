#pragma once

#include <QMMusic/chords/ChordsMainPage.h>
#include <QMMusic/chords/InstrumentSamplePaths.h>

namespace QMMusic {

// Chord page of the six-string guitar, strings E2 A2 D3 G3 B3 E4; frets 0 to 8 sound.
class GuitarChordsMainPage : public ChordsMainPage
{
    Q_OBJECT
public:
    explicit GuitarChordsMainPage(QWidget* parent);

    void initShop() override;
    void initChords() override;

protected:
    // Stores one chord's sample paths and values; only initChords calls it.
    void addChord(int index, int e2, int a2, int d3, int g3, int b3, int e4);

private:
    InstrumentSamplePaths m_samplePaths;
};

}  // namespace QMMusic
