#pragma once

#include <QMMusic/chords/ChordsMainPage.h>
#include <QMMusic/chords/InstrumentSamplePaths.h>

namespace QMMusic {

// Chord page of the ukulele in re-entrant tuning G4 C4 E4 A4; frets 0 to 8 sound.
class UkuleleChordsMainPage : public ChordsMainPage
{
    Q_OBJECT
public:
    explicit UkuleleChordsMainPage(QWidget* parent);

    void initShop() override;
    void initChords() override;

protected:
    // Stores one chord's sample paths and values; only initChords calls it.
    void addChord(int index, int g4, int c4, int e4, int a4);

private:
    InstrumentSamplePaths m_samplePaths;
};

}  // namespace QMMusic
