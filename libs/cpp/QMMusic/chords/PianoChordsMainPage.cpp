/*
 * Fills the shared chord page with the piano's chords, handing each row of key flags on whole, and
 * shows entry 0 first.
 */
#include <QMMusic/chords/PianoChordsMainPage.h>

#include <QMMusic/chords/ChordTables.h>
#include <QMMusic/chords/ChordView.h>
#include <QMMusic/shops/PianoShop.h>

namespace QMMusic {

PianoChordsMainPage::PianoChordsMainPage(QWidget* parent)
    : ChordsMainPage(parent)
    , m_samplePaths(m_strSamplesPath, QStringLiteral("piano"))
{
    setInstrument(QStringLiteral("piano"));
    initChords();
    m_pChordView->setChord(0, m_vecChordValues.at(0), QStringLiteral("A"));
}

void PianoChordsMainPage::initShop()
{
    m_pShop = new PianoShop(this);
    addShopActions();
}

void PianoChordsMainPage::initChords()
{
    const QVector<QVector<int>>& table = m_samplePaths.instrument().chords;
    for (int index = 0; index < ChordCount; ++index)
        addChord(index, table.at(index));
}

void PianoChordsMainPage::addChord(int index, const QVector<int>& keyFlags)
{
    // Each key counts as a string of its own: flag 0 adds nothing to its note, and -1 fails the
    // range test and leaves an empty path. E3, at position 4, picks path 4.
    m_vecChordSamples[index] = m_samplePaths.chordPaths(keyFlags);
    m_vecChordValues[index] = keyFlags;
}

}  // namespace QMMusic
