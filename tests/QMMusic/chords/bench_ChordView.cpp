#include "TestPictures.h"

#include <TestMain.h>

#include <QMMusic/chords/ChordTables.h>
#include <QMMusic/chords/ChordView.h>

#include <QFrame>
#include <QTemporaryDir>

// The cost of showing another chord: the chord view switched and repainted at once, next to a
// bare frame of the same size repainting, which is the floor any widget pays.
class BenchChordView : public QObject
{
    Q_OBJECT

    static constexpr int Width = 620;
    static constexpr int Height = 330;

    QTemporaryDir m_pictures;

private slots:
    // Pictures of the program's size for the first two chords of the guitar and the piano, so
    // that loading and scaling them is part of the measure.
    void initTestCase()
    {
        QList<TestPicture> pictures;
        for (const char* name : {"guitar", "piano"}) {
            const QMMusic::ChordInstrument* table = QMMusic::chordInstrument(QString::fromLatin1(name));
            QVERIFY(table);
            for (int index : {0, 1}) {
                const QVector<int>& values = table->chords.at(index);
                pictures.append({QMMusic::chordPhotoFileName(table->name, values), {480, 480}, Qt::darkCyan, "JPG"});
                if (table->isPiano()) {
                    pictures.append({QMMusic::pianoStandardPictureFileName(values), {500, 200}, Qt::gray, "PNG"});
                    pictures.append({QMMusic::pianoTabPictureFileName(values), {500, 200}, Qt::gray, "PNG"});
                }
            }
        }
        QVERIFY(registerTestPictures(m_pictures.path(), QStringLiteral("chordbench/"), pictures));
        QMWidgets::App::instance()->setLibraryResourcesPath(QStringLiteral("chordbench/"));
    }

    void switchChordAndRepaint_data()
    {
        QTest::addColumn<QString>("instrument");
        QTest::addColumn<int>("chords");  // how many chord indexes the switching cycles through
        QTest::newRow("guitar, two chords with photographs") << "guitar" << 2;
        QTest::newRow("piano, two chords with pictures") << "piano" << 2;
        QTest::newRow("guitar, all chords, drawing only") << "guitar" << int(QMMusic::ChordCount);
        QTest::newRow("banjo, all chords, drawing only") << "banjo" << int(QMMusic::ChordCount);
    }

    void switchChordAndRepaint()
    {
        QFETCH(QString, instrument);
        QFETCH(int, chords);
        const QMMusic::ChordInstrument* table = QMMusic::chordInstrument(instrument);
        QVERIFY(table);
        QMMusic::ChordView view;
        view.setInstrument(instrument);
        view.setChord(0, table->chords.at(0), QStringLiteral("A"));
        view.resize(Width, Height);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        int index = 0;
        QBENCHMARK {
            // Chords past the first two have no picture here: only the drawn views cost.
            index = (index + 1) % chords;
            view.setChord(index, table->chords.at(index), QStringLiteral("X"));
            view.repaint();
        }
    }

    void bareFrameRepaint()
    {
        QFrame frame;
        frame.resize(Width, Height);
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        QBENCHMARK {
            frame.repaint();
        }
    }
};

STRUMBRELLA_TEST_MAIN(BenchChordView)
#include "bench_ChordView.moc"
