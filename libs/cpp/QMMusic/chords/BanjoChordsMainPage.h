#pragma once

#include <QMMusic/chords/ChordsMainPage.h>
#include <QMMusic/chords/InstrumentSamplePaths.h>

namespace QMMusic {

// Chord page of the five-string banjo: the short G4 string first, then D3 G3 B3 D4. Frets 0 to
// 11 sound, on the short string counted from its own open G4.
class BanjoChordsMainPage : public ChordsMainPage
{
    Q_OBJECT
public:
    explicit BanjoChordsMainPage(QWidget* parent);

    void initShop() override;
    void initChords() override;

protected:
    // Stores one chord's sample paths and values; only initChords calls it.
    void addChord(int index, int shortG4, int d3, int g3, int b3, int d4);

private:
    InstrumentSamplePaths m_samplePaths;
};

}  // namespace QMMusic
