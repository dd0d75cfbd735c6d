/*
 * Fills the shared chord page with the mandolin's four-string chords, taken row by row from the
 * instrument's table, and shows entry 0 first.
 */
#include <QMMusic/chords/MandolinChordsMainPage.h>

#include <QMMusic/chords/ChordTables.h>
#include <QMMusic/chords/ChordView.h>
#include <QMMusic/shops/MandolinShop.h>

namespace QMMusic {

MandolinChordsMainPage::MandolinChordsMainPage(QWidget* parent)
    : ChordsMainPage(parent)
    , m_samplePaths(m_strSamplesPath, QStringLiteral("mandolin"))
{
    setInstrument(QStringLiteral("mandolin"));
    // Needs m_samplePaths, built in the initializer list, and must run before entry 0 is read
    // below, which is empty until then.
    initChords();
    m_pChordView->setChord(0, m_vecChordValues.at(0), QStringLiteral("A"));
}

void MandolinChordsMainPage::initShop()
{
    m_pShop = new MandolinShop(this);
    addShopActions();
}

void MandolinChordsMainPage::initChords()
{
    const QVector<QVector<int>>& table = m_samplePaths.instrument().chords;
    for (int index = 0; index < ChordCount; ++index) {
        const QVector<int>& values = table.at(index);
        addChord(index, values[0], values[1], values[2], values[3]);
    }
}

void MandolinChordsMainPage::addChord(int index, int g3, int d4, int a4, int e5)
{
    const QVector<int> values{g3, d4, a4, e5};
    // The strings stand seven semitones apart, so fret 2 on D4 picks path 7 + 2 = 9, counted from
    // open G3.
    m_vecChordSamples[index] = m_samplePaths.chordPaths(values);
    m_vecChordValues[index] = values;
}

}  // namespace QMMusic
