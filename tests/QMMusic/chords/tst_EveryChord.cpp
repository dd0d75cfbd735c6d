#include "PageCases.h"

#include <PoolPathRecorder.h>
#include <TestMain.h>

#include <QMMusic/chords/ChordTables.h>

using namespace PageTests;

// Every chord of every page, chosen as a user does. One ctest entry per page runs one row, so the
// pages share the machine's cores.
class TestEveryChord : public QObject
{
    Q_OBJECT

private slots:
    void everyChordShowsAndPlays_data() { addPageRows(); }

    // Every chord chosen on the chooser: the views show its name and values, and play hands
    // exactly its sounding samples, in string order, to the pool.
    void everyChordShowsAndPlays()
    {
        QFETCH(int, row);
        const PageCase& data = pageCase(row);
        const QMMusic::ChordInstrument* table = QMMusic::chordInstrument(QLatin1String(data.name));
        QVERIFY(table);
        ShownPage shown(row);
        TestSupport::PoolPathRecorder recorder;
        for (int index = 0; index < QMMusic::ChordCount; ++index) {
            const QVector<int> values = table->chords.at(index);
            clickChord(shown.page, index);
            QVERIFY2(viewsShow(shown.page, index, chordNameOf(index), values), qPrintable(chordNameOf(index)));
            QCOMPARE(shown.probe->values(index), values);
            const QStringList files = expectedFiles(data, values);
            QCOMPARE(shown.probe->samples(index), withFolder(files));
            recorder.clear();
            clickPlay(shown.page);
            QCOMPARE(recorder.paths(), soundingPaths(files));
        }
    }

};

STRUMBRELLA_TEST_MAIN(TestEveryChord)
#include "tst_EveryChord.moc"
