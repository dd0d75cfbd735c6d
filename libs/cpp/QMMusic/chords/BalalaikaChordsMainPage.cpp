#include <QMMusic/chords/BalalaikaChordsMainPage.h>

#include <QMMusic/chords/ChordTables.h>
#include <QMMusic/chords/ChordView.h>
#include <QMMusic/shops/BalalaikaShop.h>

namespace QMMusic {

BalalaikaChordsMainPage::BalalaikaChordsMainPage(QWidget* parent)
    : ChordsMainPage(parent)
    , m_samplePaths(m_strSamplesPath, QStringLiteral("balalaika"))
{
    setInstrument(QStringLiteral("balalaika"));
    initChords();
    m_pChordView->setChord(0, m_vecChordValues.at(0), QStringLiteral("A"));
}

void BalalaikaChordsMainPage::initShop()
{
    m_pShop = new BalalaikaShop(this);
    addShopActions();
}

void BalalaikaChordsMainPage::initChords()
{
    const QVector<QVector<int>>& table = m_samplePaths.instrument().chords;
    for (int index = 0; index < ChordCount; ++index) {
        const QVector<int>& values = table.at(index);
        addChord(index, values[0], values[1], values[2]);
    }
}

void BalalaikaChordsMainPage::addChord(int index, int fret1, int fret2, int fret3)
{
    const QVector<int> values{fret1, fret2, fret3};
    m_vecChordSamples[index] = m_samplePaths.chordPaths(values);
    m_vecChordValues[index] = values;
}

}  // namespace QMMusic
