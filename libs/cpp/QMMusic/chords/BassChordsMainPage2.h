#pragma once

#include <QMMusic/chords/ChordsMainPage.h>
#include <QMMusic/chords/InstrumentSamplePaths.h>

namespace QMMusic {

// Chord page of the four-string bass played up the neck, strings E1 A1 D2 G2; frets 0 to 13
// sound. It plays the "bass" samples under its own picture and label name "bass2".
class BassChordsMainPage2 : public ChordsMainPage
{
    Q_OBJECT
public:
    explicit BassChordsMainPage2(QWidget* parent);

    void initShop() override;
    void initChords() override;

protected:
    // Stores one chord's sample paths and values; only initChords calls it.
    void addChord(int index, int e1, int a1, int d2, int g2);

private:
    InstrumentSamplePaths m_samplePaths;
};

}  // namespace QMMusic
