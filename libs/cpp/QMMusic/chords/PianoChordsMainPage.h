#pragma once

#include <QMMusic/chords/ChordsMainPage.h>
#include <QMMusic/chords/InstrumentSamplePaths.h>

namespace QMMusic {

// Chord page of the piano: a chord is a set of pressed keys within C3 to B4, one flag per key
// (0 pressed, -1 not), and every pressed key sounds its own sample.
class PianoChordsMainPage : public ChordsMainPage
{
    Q_OBJECT
public:
    explicit PianoChordsMainPage(QWidget* parent);

    void initShop() override;
    void initChords() override;

protected:
    // Stores one chord's sample paths and key flags (24, C3 first and B4 last); only
    // initChords calls it.
    void addChord(int index, const QVector<int>& keyFlags);

private:
    InstrumentSamplePaths m_samplePaths;
};

}  // namespace QMMusic
