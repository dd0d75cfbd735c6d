#pragma once

#include <QMMusic/chords/ChordsMainPage.h>
#include <QMMusic/chords/InstrumentSamplePaths.h>

namespace QMMusic {

// Chord page of the three-string balalaika, strings E4 E4 A4; frets 0 to 9 sound.
class BalalaikaChordsMainPage : public ChordsMainPage
{
    Q_OBJECT
public:
    explicit BalalaikaChordsMainPage(QWidget* parent);

    void initShop() override;
    void initChords() override;

protected:
    // Stores one chord's sample paths and values; only initChords calls it.
    void addChord(int index, int fret1, int fret2, int fret3);

private:
    InstrumentSamplePaths m_samplePaths;
};

}  // namespace QMMusic
