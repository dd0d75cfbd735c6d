/*
 * Fills the shared chord page with the guitar's chords: initChords passes each table row through
 * addChord into the sample and value tables, and the view then opens on entry 0.
 */
#include <QMMusic/chords/GuitarChordsMainPage.h>

#include <QMMusic/chords/ChordTables.h>
#include <QMMusic/chords/ChordView.h>
#include <QMMusic/shops/GuitarShop.h>

namespace QMMusic {

GuitarChordsMainPage::GuitarChordsMainPage(QWidget* parent)
    : ChordsMainPage(parent)
    , m_samplePaths(m_strSamplesPath, QStringLiteral("guitar"))
{
    setInstrument(QStringLiteral("guitar"));
    initChords();
    // Goes straight to the view, not through the panel; m_nCurrentIndex is already 0, so slotPlay
    // matches the picture.
    m_pChordView->setChord(0, m_vecChordValues.at(0), QStringLiteral("A"));
}

void GuitarChordsMainPage::initShop()
{
    m_pShop = new GuitarShop(this);
    addShopActions();
}

void GuitarChordsMainPage::initChords()
{
    const QVector<QVector<int>>& table = m_samplePaths.instrument().chords;
    for (int index = 0; index < ChordCount; ++index) {
        const QVector<int>& values = table.at(index);
        addChord(index, values[0], values[1], values[2], values[3], values[4], values[5]);
    }
}

void GuitarChordsMainPage::addChord(int index, int e2, int a2, int d3, int g3, int b3, int e4)
{
    const QVector<int> values{e2, a2, d3, g3, b3, e4};
    // A2 lies five semitones above E2, the lowest note, so fret 3 on it picks path 5 + 3 = 8.
    m_vecChordSamples[index] = m_samplePaths.chordPaths(values);
    m_vecChordValues[index] = values;
}

}  // namespace QMMusic
