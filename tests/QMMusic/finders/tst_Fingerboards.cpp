// The seven fingerboards as a player meets them: which note a press at a place of the picture
// names, at two sizes of the board; what a press highlights, announces and plays; the notes the
// boards list for highlights and training against the notes their points name.
#include "BoardProbe.h"

#include <PoolPathRecorder.h>
#include <TestMain.h>

#include <QMMusic/finders/BoardBase.h>
#include <QMMusic/finders/BoardLayouts.h>
#include <QMMusic/finders/BoardNotes.h>
#include <QMMusic/finders/GuitarBoard.h>

#include <QSet>
#include <QSignalSpy>

using namespace BoardTests;

namespace {

struct ReferenceCase
{
    const char* board;
    int x;
    int y;
    const char* note;  // empty: the press names nothing
};

// Places in the 800 by 194 reference space and what a press there names.
const ReferenceCase ReferenceCases[] = {
    // The box of the ukulele's open A string around (92, 67): 76..107 across, 62..71 down.
    {"Ukulele", 92, 67, "A4"},
    {"Ukulele", 76, 62, "A4"},
    {"Ukulele", 107, 71, "A4"},
    {"Ukulele", 76, 71, "A4"},
    {"Ukulele", 107, 62, "A4"},
    {"Ukulele", 75, 67, ""},
    {"Ukulele", 108, 67, ""},
    {"Ukulele", 92, 72, ""},
    {"Ukulele", 92, 61, ""},
    // Over the body a string names its open note; between frets and strings nothing.
    {"Ukulele", 785, 62, "A4"},
    {"Ukulele", 706, 149, "G4"},
    {"Ukulele", 108, 119, "C4"},
    {"Ukulele", 670, 64, "C6"},
    {"Ukulele", 300, 100, ""},
    {"Violin", 185, 61, "E5"},
    {"Violin", 580, 45, "B5"},
    {"Violin", 185, 114, "G3"},
    {"Violin", 582, 125, "D4"},
    {"Violin", 364, 101, "F4"},
    {"Violin", 600, 100, ""},
    {"Violin", 700, 80, ""},
    {"Bass", 73, 103, "E1"},
    {"Bass", 73, 67, "G2"},
    {"Bass", 759, 58, "D4#"},
    {"Bass", 800, 56, "G2"},
    {"Bass", 785, 112, "E1"},
    // Near the body the boxes overlap: naturals are tried before sharps.
    {"Bass", 750, 58, "D4"},
    {"Bass", 751, 58, "D4#"},
    {"Bass", 768, 58, "D4#"},
    {"Bass", 769, 58, "G2"},
    {"Bass", 400, 85, ""},
    {"Balalaika", 127, 77, "A4"},
    {"Balalaika", 122, 100, "E4"},
    {"Balalaika", 127, 126, "E4"},
    {"Balalaika", 489, 98, "C5"},
    {"Balalaika", 489, 128, "C5"},
    {"Balalaika", 761, 63, "E6"},
    {"Balalaika", 786, 98, "E4"},
    {"Balalaika", 300, 113, ""},
    {"Banjo", 82, 70, "D4"},
    {"Banjo", 80, 99, "D3"},
    {"Banjo", 256, 89, "B3"},
    {"Banjo", 757, 65, "C6"},
    // The short fifth string is pegged at the fifth fret: open G4 there, a semitone higher per
    // fret, and its open G4 again over the body.
    {"Banjo", 305, 111, "G4"},
    {"Banjo", 349, 110, "G4#"},
    {"Banjo", 457, 111, "B4"},
    {"Banjo", 689, 114, "G5#"},
    {"Banjo", 758, 114, "C6"},
    {"Banjo", 780, 113, "G4"},
    {"Banjo", 200, 111, ""},
    {"Banjo", 330, 112, ""},
    {"Mandolin", 189, 63, "E5"},
    {"Mandolin", 190, 111, "G3"},
    {"Mandolin", 697, 130, "C5"},
    // Its highest note answers only where no box of another note lies.
    {"Mandolin", 699, 63, "A6"},
    {"Mandolin", 690, 63, "G6#"},
    {"Mandolin", 705, 63, "E5"},
    {"Mandolin", 250, 72, ""},
    {"Guitar", 104, 132, "E2"},
    {"Guitar", 787, 149, "E2"},
    {"Guitar", 141, 133, "F2"},
    {"Guitar", 182, 136, "F2#"},
    {"Guitar", 106, 78, "E4"},
    {"Guitar", 767, 74, "D6"},
    {"Guitar", 755, 74, "D6"},
    {"Guitar", 775, 74, "E4"},
    {"Guitar", 10, 10, ""},
    {"Guitar", 200, 160, ""},
};

QStringList noteSet(const QVector<QString>& notes)
{
    QStringList sorted = notes.toList();
    sorted.sort();
    return sorted;
}

}  // namespace

class TestFingerboards : public QObject
{
    Q_OBJECT

private slots:
    void pressesNameTheNoteUnderThem_data();
    void pressesNameTheNoteUnderThem();
    void pressPositionsAreTruncatedIntoTheReferenceSpace_data();
    void pressPositionsAreTruncatedIntoTheReferenceSpace();
    void pressAnnouncesHighlightsAndPlays_data();
    void pressAnnouncesHighlightsAndPlays();
    void pressOffEveryPointChangesNothing_data();
    void pressOffEveryPointChangesNothing();
    void noteListsHoldTheBoardsNotes_data();
    void noteListsHoldTheBoardsNotes();
    void pointsAndListsNameTheSameNotes_data();
    void pointsAndListsNameTheSameNotes();
    void everyNamedNoteHasItsSample_data();
    void everyNamedNoteHasItsSample();
    void guitarBoardIsAFrameOfItsOwn();
};

void TestFingerboards::pressesNameTheNoteUnderThem_data()
{
    QTest::addColumn<QString>("board");
    QTest::addColumn<int>("width");
    QTest::addColumn<QPoint>("reference");
    QTest::addColumn<QString>("note");
    for (const ReferenceCase& c : ReferenceCases) {
        for (int width : {800, 1600}) {
            const QString row =
                QStringLiteral("%1 (%2, %3) at %4").arg(QLatin1String(c.board)).arg(c.x).arg(c.y).arg(width);
            QTest::newRow(qPrintable(row))
                << QString::fromLatin1(c.board) << width << QPoint(c.x, c.y) << QString::fromLatin1(c.note);
        }
    }
}

void TestFingerboards::pressesNameTheNoteUnderThem()
{
    QFETCH(QString, board);
    QFETCH(int, width);
    QFETCH(QPoint, reference);
    QFETCH(QString, note);
    const auto probe = makeBoard(board);
    resizeUnseen(probe->widget(), width);
    // The height follows the width in the picture's proportion, 800 to 194.
    QCOMPARE(probe->widget()->height(), width * 194 / 800);
    const int scale = width / 800;
    QCOMPARE(probe->noteAt(reference.x() * scale, reference.y() * scale), note);
}

void TestFingerboards::pressPositionsAreTruncatedIntoTheReferenceSpace_data()
{
    QTest::addColumn<QString>("board");
    QTest::addColumn<int>("width");
    QTest::addColumn<QPoint>("pixel");
    QTest::addColumn<QString>("note");
    QTest::newRow("ukulele 1600 wide, (184, 134) is (92, 67)") << "Ukulele" << 1600 << QPoint(184, 134) << "A4";
    QTest::newRow("ukulele 1000 wide, (115, 89) is (92, 71)") << "Ukulele" << 1000 << QPoint(115, 89) << "A4";
    QTest::newRow("ukulele 1000 wide, (115, 90) is (92, 72)") << "Ukulele" << 1000 << QPoint(115, 90) << "";
    QTest::newRow("ukulele 1000 wide, (94, 89) is (75, 71)") << "Ukulele" << 1000 << QPoint(94, 89) << "";
    QTest::newRow("ukulele 1000 wide, (95, 89) is (76, 71)") << "Ukulele" << 1000 << QPoint(95, 89) << "A4";
    QTest::newRow("guitar 400 wide, (52, 66) is (104, 132)") << "Guitar" << 400 << QPoint(52, 66) << "E2";
    QTest::newRow("guitar 400 wide, (51, 66) is (102, 132)") << "Guitar" << 400 << QPoint(51, 66) << "E2";
    QTest::newRow("guitar 400 wide, (44, 66) is (88, 132)") << "Guitar" << 400 << QPoint(44, 66) << "E2";
    QTest::newRow("guitar 400 wide, (43, 66) is (86, 132)") << "Guitar" << 400 << QPoint(43, 66) << "";
}

void TestFingerboards::pressPositionsAreTruncatedIntoTheReferenceSpace()
{
    QFETCH(QString, board);
    QFETCH(int, width);
    QFETCH(QPoint, pixel);
    QFETCH(QString, note);
    const auto probe = makeBoard(board);
    resizeUnseen(probe->widget(), width);
    QCOMPARE(probe->noteAt(pixel.x(), pixel.y()), note);
}

void TestFingerboards::pressAnnouncesHighlightsAndPlays_data()
{
    QTest::addColumn<QString>("board");
    QTest::addColumn<int>("width");
    QTest::addColumn<QPoint>("pixel");
    QTest::addColumn<QString>("note");
    QTest::addColumn<int>("accidental");
    QTest::addColumn<QString>("highlighted");
    QTest::addColumn<QString>("sample");
    QTest::newRow("ukulele F4#") << "Ukulele" << 1600 << QPoint(400, 178) << "F4" << 1 << "Fd4"
                                 << "ukulele_440_Fd4.mp3";
    QTest::newRow("ukulele body") << "Ukulele" << 1600 << QPoint(1570, 124) << "A4" << 0 << "A4"
                                  << "ukulele_440_A4.mp3";
    QTest::newRow("violin F5") << "Violin" << 800 << QPoint(245, 56) << "F5" << 0 << "F5"
                               << "violin_440_F5.mp3";
    QTest::newRow("bass D4#") << "Bass" << 1600 << QPoint(1518, 116) << "D4" << 1 << "Dd4"
                              << "bass_440_Dd4.mp3";
    QTest::newRow("balalaika E6") << "Balalaika" << 800 << QPoint(761, 63) << "E6" << 0 << "E6"
                                  << "balalaika_440_E6.mp3";
    QTest::newRow("banjo fifth string, fret 5") << "Banjo" << 1600 << QPoint(610, 222) << "G4" << 0 << "G4"
                                                << "banjo_440_G4.mp3";
    QTest::newRow("banjo fifth string, fret 6") << "Banjo" << 1600 << QPoint(698, 220) << "G4" << 1 << "Gd4"
                                                << "banjo_440_Gd4.mp3";
    QTest::newRow("banjo fifth string, fret 9") << "Banjo" << 1600 << QPoint(914, 222) << "B4" << 0 << "B4"
                                                << "banjo_440_B4.mp3";
    QTest::newRow("banjo fifth string, fret 18") << "Banjo" << 1600 << QPoint(1378, 228) << "G5" << 1 << "Gd5"
                                                 << "banjo_440_Gd5.mp3";
    QTest::newRow("banjo fifth string, body") << "Banjo" << 1600 << QPoint(1560, 226) << "G4" << 0 << "G4"
                                              << "banjo_440_G4.mp3";
    QTest::newRow("mandolin A6") << "Mandolin" << 800 << QPoint(699, 63) << "A6" << 0 << "A6"
                                 << "mandolin_440_A6.mp3";
    QTest::newRow("guitar F2#") << "Guitar" << 1600 << QPoint(364, 272) << "F2" << 1 << "Fd2"
                                << "guitar_440_Fd2.mp3";
    QTest::newRow("guitar 400 wide") << "Guitar" << 400 << QPoint(52, 66) << "E2" << 0 << "E2"
                                     << "guitar_440_E2.mp3";
}

void TestFingerboards::pressAnnouncesHighlightsAndPlays()
{
    QFETCH(QString, board);
    QFETCH(int, width);
    QFETCH(QPoint, pixel);
    QFETCH(QString, note);
    QFETCH(int, accidental);
    QFETCH(QString, highlighted);
    QFETCH(QString, sample);
    const auto probe = makeBoard(board);
    QVERIFY(showAtWidth(*probe, width));
    verifyPress(*probe, pixel, note, accidental, highlighted, sample);
}

void TestFingerboards::pressOffEveryPointChangesNothing_data()
{
    QTest::addColumn<QString>("board");
    QTest::addColumn<QPoint>("pixel");
    QTest::newRow("guitar, above the strings") << "Guitar" << QPoint(600, 40);
    QTest::newRow("ukulele, between frets") << "Ukulele" << QPoint(600, 200);
    QTest::newRow("violin, beyond the last position") << "Violin" << QPoint(1300, 180);
    QTest::newRow("bass, on the head") << "Bass" << QPoint(10, 200);
    QTest::newRow("balalaika, below the strings") << "Balalaika" << QPoint(800, 330);
    QTest::newRow("banjo, before the fifth string starts") << "Banjo" << QPoint(400, 222);
    QTest::newRow("mandolin, between strings") << "Mandolin" << QPoint(500, 144);
}

void TestFingerboards::pressOffEveryPointChangesNothing()
{
    QFETCH(QString, board);
    QFETCH(QPoint, pixel);
    const auto probe = makeBoard(board);
    QVERIFY(showAtWidth(*probe, 1600));
    probe->setNote(QStringLiteral("G4"), 0);
    QSignalSpy announced(probe->widget(), SIGNAL(noteChanged(QString, int)));
    TestSupport::PoolPathRecorder pool;

    QCOMPARE(probe->noteAt(pixel.x(), pixel.y()), QString());
    press(*probe, pixel);

    QCOMPARE(announced.count(), 0);
    QCOMPARE(pool.count(), 0);
    QCOMPARE(probe->currentNote(), QStringLiteral("G4"));
}

void TestFingerboards::noteListsHoldTheBoardsNotes_data()
{
    QTest::addColumn<QString>("board");
    QTest::addColumn<QString>("lowest");
    QTest::addColumn<QString>("highest");
    QTest::addColumn<int>("count");
    QTest::newRow("guitar") << "Guitar"
                            << "E2"
                            << "D6" << 47;
    QTest::newRow("ukulele") << "Ukulele"
                             << "C4"
                             << "C6" << 25;
    QTest::newRow("violin") << "Violin"
                            << "G3"
                            << "B5" << 29;
    QTest::newRow("bass") << "Bass"
                          << "E1"
                          << "D4#" << 36;
    QTest::newRow("balalaika") << "Balalaika"
                               << "E4"
                               << "E6" << 25;
    QTest::newRow("banjo") << "Banjo"
                           << "D3"
                           << "C6" << 35;
    QTest::newRow("mandolin") << "Mandolin"
                              << "G3"
                              << "A6" << 39;
}

void TestFingerboards::noteListsHoldTheBoardsNotes()
{
    QFETCH(QString, board);
    QFETCH(QString, lowest);
    QFETCH(QString, highest);
    QFETCH(int, count);
    const auto probe = makeBoard(board);
    const QVector<int> range =
        QMMusic::noteRange(QMMusic::displayNoteNumber(lowest), QMMusic::displayNoteNumber(highest));
    QCOMPARE(range.size(), count);

    // Training asks every semitone of the range once; each has its highlight picture.
    QCOMPARE(noteSet(probe->trainingNotes()), noteSet(QMMusic::displayNames(range).toVector()));
    QStringList expectedFiles;
    for (const QString& sample : QMMusic::sampleForms(range))
        expectedFiles << QStringLiteral(":/%1_%2@2x.png").arg(board, sample);
    QStringList files = probe->highlightFiles();
    files.sort();
    expectedFiles.sort();
    QCOMPARE(files, expectedFiles);
}

void TestFingerboards::pointsAndListsNameTheSameNotes_data()
{
    QTest::addColumn<QString>("board");
    for (const QString& board : fingerboardNames())
        QTest::newRow(qPrintable(board)) << board;
}

// Pressed anywhere along the row of a point's box, the board names a note it lists; and every
// note it lists is named somewhere. (Where boxes overlap, a point's middle may name the
// neighbour tried first, as on the bass's G2 string at its 18th fret.)
void TestFingerboards::pointsAndListsNameTheSameNotes()
{
    QFETCH(QString, board);
    const auto probe = makeBoard(board);
    resizeUnseen(probe->widget(), 1600);
    const QVector<QString> training = probe->trainingNotes();
    const QSet<QString> listed(training.begin(), training.end());
    QSet<QString> named;
    for (const QMMusic::BoardPoint& point : QMMusic::fingerboardLayout(board)->points) {
        const int y = point.position.y();
        for (int x = point.position.x() - 16; x <= point.position.x() + 15; ++x) {
            const QString note = probe->noteAt(x * 2, y * 2);
            QVERIFY2(listed.contains(note),
                     qPrintable(QStringLiteral("(%1, %2) names \"%3\"").arg(x).arg(y).arg(note)));
            named.insert(note);
        }
    }
    QCOMPARE(named, listed);
}

void TestFingerboards::everyNamedNoteHasItsSample_data()
{
    pointsAndListsNameTheSameNotes_data();
}

void TestFingerboards::everyNamedNoteHasItsSample()
{
    QFETCH(QString, board);
    const auto probe = makeBoard(board);
    QStringList missing;
    for (const QString& note : probe->trainingNotes()) {
        const QString file = QMMusic::boardSamplePath(QStringLiteral("Resources/"), board, note);
        if (!QFile::exists(file))
            missing << file;
    }
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1Char(' '))));
}

void TestFingerboards::guitarBoardIsAFrameOfItsOwn()
{
    QMMusic::GuitarBoard guitar(nullptr);
    QVERIFY(qobject_cast<QFrame*>(&guitar));
    QVERIFY(!qobject_cast<QMMusic::BoardBase*>(&guitar));
    QVERIFY(!guitar.inherits("QMMusic::BoardBase"));
    QCOMPARE(guitar.metaObject()->className(), "QMMusic::GuitarBoard");
}

STRUMBRELLA_TEST_MAIN(TestFingerboards)
#include "tst_Fingerboards.moc"
