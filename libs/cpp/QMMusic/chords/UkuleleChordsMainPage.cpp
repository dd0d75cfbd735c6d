/*
 * Fills the shared chord page with the ukulele's four-string chords, taken row by row from the
 * instrument's table, and shows entry 0 first.
 */
#include <QMMusic/chords/UkuleleChordsMainPage.h>

#include <QMMusic/chords/ChordTables.h>
#include <QMMusic/chords/ChordView.h>
#include <QMMusic/shops/UkuleleShop.h>

namespace QMMusic {

UkuleleChordsMainPage::UkuleleChordsMainPage(QWidget* parent)
    : ChordsMainPage(parent)
    , m_samplePaths(m_strSamplesPath, QStringLiteral("ukulele"))
{
    setInstrument(QStringLiteral("ukulele"));
    initChords();
    m_pChordView->setChord(0, m_vecChordValues.at(0), QStringLiteral("A"));
}

void UkuleleChordsMainPage::initShop()
{
    m_pShop = new UkuleleShop(this);
    addShopActions();
}

void UkuleleChordsMainPage::initChords()
{
    const QVector<QVector<int>>& table = m_samplePaths.instrument().chords;
    for (int index = 0; index < ChordCount; ++index) {
        // A row must hold at least four values, in the string order G4 C4 E4 A4.
        const QVector<int>& values = table.at(index);
        addChord(index, values[0], values[1], values[2], values[3]);
    }
}

void UkuleleChordsMainPage::addChord(int index, int g4, int c4, int e4, int a4)
{
    const QVector<int> values{g4, c4, e4, a4};
    // The first string is not the lowest here: paths count from open C4, so open G4, seven
    // semitones higher, picks path 7.
    m_vecChordSamples[index] = m_samplePaths.chordPaths(values);
    m_vecChordValues[index] = values;
}

}  // namespace QMMusic
