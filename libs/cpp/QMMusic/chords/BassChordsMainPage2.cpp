#include <QMMusic/chords/BassChordsMainPage2.h>

#include <QMMusic/chords/ChordTables.h>
#include <QMMusic/chords/ChordView.h>
#include <QMMusic/shops/BassShop.h>

namespace QMMusic {

BassChordsMainPage2::BassChordsMainPage2(QWidget* parent)
    : ChordsMainPage(parent)
    , m_samplePaths(m_strSamplesPath, QStringLiteral("bass2"))
{
    setInstrument(QStringLiteral("bass2"));
    initChords();
    m_pChordView->setChord(0, m_vecChordValues.at(0), QStringLiteral("A"));
}

void BassChordsMainPage2::initShop()
{
    m_pShop = new BassShop(this);
    addShopActions();
}

void BassChordsMainPage2::initChords()
{
    const QVector<QVector<int>>& table = m_samplePaths.instrument().chords;
    for (int index = 0; index < ChordCount; ++index) {
        const QVector<int>& values = table.at(index);
        addChord(index, values[0], values[1], values[2], values[3]);
    }
}

void BassChordsMainPage2::addChord(int index, int e1, int a1, int d2, int g2)
{
    const QVector<int> values{e1, a1, d2, g2};
    m_vecChordSamples[index] = m_samplePaths.chordPaths(values);
    m_vecChordValues[index] = values;
}

}  // namespace QMMusic
