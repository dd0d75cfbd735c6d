#include <QMMusic/chords/BanjoChordsMainPage.h>

#include <QMMusic/chords/ChordTables.h>
#include <QMMusic/chords/ChordView.h>
#include <QMMusic/shops/BanjoShop.h>

namespace QMMusic {

BanjoChordsMainPage::BanjoChordsMainPage(QWidget* parent)
    : ChordsMainPage(parent)
    , m_samplePaths(m_strSamplesPath, QStringLiteral("banjo"))
{
    setInstrument(QStringLiteral("banjo"));
    initChords();
    m_pChordView->setChord(0, m_vecChordValues.at(0), QStringLiteral("A"));
}

void BanjoChordsMainPage::initShop()
{
    m_pShop = new BanjoShop(this);
    addShopActions();
}

void BanjoChordsMainPage::initChords()
{
    const QVector<QVector<int>>& table = m_samplePaths.instrument().chords;
    for (int index = 0; index < ChordCount; ++index) {
        const QVector<int>& values = table.at(index);
        addChord(index, values[0], values[1], values[2], values[3], values[4]);
    }
}

void BanjoChordsMainPage::addChord(int index, int shortG4, int d3, int g3, int b3, int d4)
{
    const QVector<int> values{shortG4, d3, g3, b3, d4};
    m_vecChordSamples[index] = m_samplePaths.chordPaths(values);
    m_vecChordValues[index] = values;
}

}  // namespace QMMusic
