// The piano keyboard: which key a press names in its two bands, what a press announces,
// highlights and plays, and how a note pair from outside picks its key.
#include "BoardProbe.h"

#include <PoolPathRecorder.h>
#include <TestMain.h>

#include <QMMusic/finders/BoardLayouts.h>
#include <QMMusic/finders/BoardNotes.h>
#include <QMMusic/finders/PianoBoard.h>

#include <QPushButton>
#include <QSignalSpy>

using namespace BoardTests;

namespace {

// One press and the note it should name. The coordinates belong to the 800-pixel-wide layout, and
// an empty note means that the press hits no key.
struct KeyCase
{
    const char* name;
    double x;  // reference space
    double y;
    const char* note;
};

// Many rows sit in pairs on either side of an edge, which pins the limits exactly. At x 25, y 69
// and y 134 still name A0, while 68 and 135 name nothing. At x 35 the bands meet: y 111 gives A0#
// and y 112 gives A0. The upper band also ends sooner on the right, since 785 is off the keys
// there although C8 fills the lower band at 780.
const KeyCase KeyCases[] = {
    {"A0, lower band", 25, 120, "A0"},
    {"A0 sharp, upper band", 35, 90, "A0#"},
    {"gap between A0 sharp and B0", 42, 90, ""},
    {"B0 below the gap", 42, 120, "B0"},
    {"above the keys", 400, 60, ""},
    {"below the keys", 400, 140, ""},
    {"first key's left edge", 20, 120, "A0"},
    {"left of the first key", 19, 120, ""},
    {"top of the upper band", 25, 69, "A0"},
    {"above the upper band", 25, 68, ""},
    {"bottom of the lower band", 25, 134, "A0"},
    {"below the lower band", 25, 135, ""},
    {"top of the lower band is white", 35, 112, "A0"},
    {"bottom of the upper band is black", 35, 111, "A0#"},
    {"middle C", 360, 120, "C4"},
    {"C4 sharp", 370, 100, "C4#"},
    {"A4", 440, 125, "A4"},
    {"C8 in the lower band", 780, 120, "C8"},
    {"C8 in the upper band", 775, 90, "C8"},
    {"right of the upper band", 785, 90, ""},
    {"right end of the lower band", 790, 120, ""},
};

}  // namespace

class TestPianoBoard : public QObject
{
    Q_OBJECT

private slots:
    void pressesNameTheKeyUnderThem_data();
    void pressesNameTheKeyUnderThem();
    void referencePositionsAreNotRounded();
    void pressAnnouncesHighlightsAndPlays_data();
    void pressAnnouncesHighlightsAndPlays();
    void pressOffTheKeysChangesNothing();
    void notePairsPickTheirKey_data();
    void notePairsPickTheirKey();
    void everyKeyIsNamedAndPickedBack();
    void keyboardHasNoTraining();
    void highlightCoversItsKeyOnly_data();
    void highlightCoversItsKeyOnly();
    void everyKeyHasItsSample();
};

void TestPianoBoard::pressesNameTheKeyUnderThem_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<QPointF>("reference");
    QTest::addColumn<QString>("note");
    // Every case runs at both widths, and the width goes into the row name to keep the names
    // distinct. The gap at (42, 90) is pressed at (84, 180) on the wide board.
    for (const KeyCase& c : KeyCases) {
        for (int width : {800, 1600}) {
            QTest::newRow(qPrintable(QStringLiteral("%1 at %2").arg(QLatin1String(c.name)).arg(width)))
                << width << QPointF(c.x, c.y) << QString::fromLatin1(c.note);
        }
    }
}

void TestPianoBoard::pressesNameTheKeyUnderThem()
{
    QFETCH(int, width);
    QFETCH(QPointF, reference);
    QFETCH(QString, note);
    const auto board = makeBoard(QStringLiteral("Piano"));
    resizeUnseen(board->widget(), width);
    // The board's height follows its width: 800 gives 194 and 1600 gives 388.
    QCOMPARE(board->widget()->height(), width * 194 / 800);
    // The scale is a whole number, so widths in the table must be multiples of 800. A width of
    // 1200 would give 1 and press the wrong place.
    const int scale = width / 800;
    QCOMPARE(board->noteAt(int(reference.x()) * scale, int(reference.y()) * scale), note);
}

// Odd pixels at double width fall on half units, which the whole-number cases cannot reach.
// Rounding 42.5 up to 43 would turn a press in the gap into B0.
void TestPianoBoard::referencePositionsAreNotRounded()
{
    const auto board = makeBoard(QStringLiteral("Piano"));
    resizeUnseen(board->widget(), 1600);
    QCOMPARE(board->noteAt(45, 180), QStringLiteral("A0"));  // (22.5, 90)
    QCOMPARE(board->noteAt(43, 180), QString());             // (21.5, 90)
    QCOMPARE(board->noteAt(85, 180), QString());             // (42.5, 90), in the gap
    QCOMPARE(board->noteAt(86, 180), QStringLiteral("B0"));  // (43, 90)
}

// The note and its accidental are kept apart here, so the key that noteAt calls A0# is expected as
// A0 with 1. In the sample's name the sharp is a d between letter and octave, as in Ad0.
void TestPianoBoard::pressAnnouncesHighlightsAndPlays_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<QPoint>("pixel");
    QTest::addColumn<QString>("note");
    QTest::addColumn<int>("accidental");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("sample");
    QTest::newRow("A0") << 800 << QPoint(25, 120) << "A0" << 0 << "1"
                        << "piano_440_A0.mp3";
    QTest::newRow("A0 sharp") << 800 << QPoint(35, 90) << "A0" << 1 << "2"
                              << "piano_440_Ad0.mp3";
    QTest::newRow("middle C at 1600") << 1600 << QPoint(720, 240) << "C4" << 0 << "40"
                                      << "piano_440_C4.mp3";
    // Half of (1042, 180) is (521, 90), a point in the upper band, where the black keys are.
    QTest::newRow("F5 sharp at 1600") << 1600 << QPoint(1042, 180) << "F5" << 1 << "58"
                                      << "piano_440_Fd5.mp3";
    QTest::newRow("C8") << 800 << QPoint(780, 120) << "C8" << 0 << "88"
                        << "piano_440_C8.mp3";
}

void TestPianoBoard::pressAnnouncesHighlightsAndPlays()
{
    QFETCH(int, width);
    QFETCH(QPoint, pixel);
    QFETCH(QString, note);
    QFETCH(int, accidental);
    QFETCH(QString, key);
    QFETCH(QString, sample);
    const auto probe = makeBoard(QStringLiteral("Piano"));
    QVERIFY(showAtWidth(*probe, width));
    verifyPress(*probe, pixel, note, accidental, key, sample);
}

void TestPianoBoard::pressOffTheKeysChangesNothing()
{
    const auto probe = makeBoard(QStringLiteral("Piano"));
    QVERIFY(showAtWidth(*probe, 800));
    // Starting from a known key makes a press that moves or clears the highlight show up. The spy
    // and the recorder come afterwards, so their counts cover the presses alone.
    probe->setNote(QStringLiteral("C4"), 0);
    QSignalSpy announced(probe->widget(), SIGNAL(noteChanged(QString, int)));
    TestSupport::PoolPathRecorder pool;

    for (const QPoint& pixel : {QPoint(42, 90), QPoint(400, 60), QPoint(400, 140), QPoint(10, 120)})
        press(*probe, pixel);

    QCOMPARE(announced.count(), 0);
    QCOMPARE(pool.count(), 0);
    QCOMPARE(probe->currentNote(), QStringLiteral("40"));
}

// The ordinary rows fit 12 × (octave − 1) plus the letter's place, with C at 4 and A at 13, then
// the accidental. A4 gives 36 + 13 = 49, and B3 sharp gives 24 + 15 + 1 = 40.
void TestPianoBoard::notePairsPickTheirKey_data()
{
    QTest::addColumn<QString>("note");
    QTest::addColumn<int>("accidental");
    QTest::addColumn<QString>("key");
    QTest::newRow("C flat is B3's key") << "C4" << -1 << "39";
    QTest::newRow("B sharp is C4's key") << "B3" << 1 << "40";
    QTest::newRow("middle C") << "C4" << 0 << "40";
    QTest::newRow("A4") << "A4" << 0 << "49";
    QTest::newRow("E sharp is F") << "E4" << 1 << "45";
    // The sum would be 0 here, and the result is held at 1.
    QTest::newRow("A0 flat stays on the first key") << "A0" << -1 << "1";
    QTest::newRow("C8") << "C8" << 0 << "88";
    // There is no matching limit at the top: 89 is kept as the current key, though no key has that
    // number.
    QTest::newRow("C8 sharp lies beyond the keyboard") << "C8" << 1 << "89";
    // Only 12 × 3 = 36 remains; the accidental is not added either.
    QTest::newRow("no such letter counts the octave only") << "H4" << 1 << "36";
    QTest::newRow("octave that is no number") << "Dx" << 0 << "1";
    QTest::newRow("letter alone") << "G" << 0 << "1";
    QTest::newRow("nothing") << "" << 0 << "1";
}

void TestPianoBoard::notePairsPickTheirKey()
{
    QFETCH(QString, note);
    QFETCH(int, accidental);
    QFETCH(QString, key);
    const auto probe = makeBoard(QStringLiteral("Piano"));
    QSignalSpy announced(probe->widget(), SIGNAL(noteChanged(QString, int)));
    TestSupport::PoolPathRecorder pool;
    probe->setNote(note, accidental);
    QCOMPARE(probe->currentNote(), key);
    // Grabbing renders the widget without showing it, so the painting code also runs before the
    // counts are checked.
    probe->widget()->grab();
    QCOMPARE(announced.count(), 0);
    QCOMPARE(pool.count(), 0);
}

// Key numbers both ways: a press in the middle of every key names it, and the note pair it
// announces picks the same key number back.
void TestPianoBoard::everyKeyIsNamedAndPickedBack()
{
    const auto probe = makeBoard(QStringLiteral("Piano"));
    resizeUnseen(probe->widget(), 1600);
    QSet<int> named;
    for (const QMMusic::PianoKeySpan& span : QMMusic::pianoUpperBand()) {
        const int x = int(span.left + span.right);  // the middle, doubled for 1600 pixels
        const QString note = probe->noteAt(x, 2 * 90);
        QCOMPARE(note, QMMusic::pianoKeyNote(span.key));
        // The pair splits the sharp from the name again, which is the form setNote takes.
        const QMMusic::NotePair pair = QMMusic::notePairOf(note);
        probe->setNote(pair.note, pair.accidental);
        QCOMPARE(probe->currentNote(), QString::number(span.key));
        named.insert(span.key);
    }
    // The set ignores repeats, so this proves 88 different keys. The loop alone would not notice a
    // key missing from the table.
    QCOMPARE(named.size(), 88);
    QCOMPARE(QMMusic::pianoKeyNote(1), QStringLiteral("A0"));
    QCOMPARE(QMMusic::pianoKeyNote(40), QStringLiteral("C4"));
    QCOMPARE(QMMusic::pianoKeyNote(88), QStringLiteral("C8"));
    QCOMPARE(QMMusic::pianoKeyNote(89), QString());
    QCOMPARE(QMMusic::pianoKeyNote(0), QString());
}

void TestPianoBoard::keyboardHasNoTraining()
{
    QMMusic::PianoBoard board;
    QVERIFY(board.findChildren<QPushButton*>().isEmpty());
    // The lookup gives -1 for an unknown signature and searches base classes too, so no ancestor
    // of the board may declare these members either.
    QCOMPARE(board.metaObject()->indexOfSignal("traningSelected()"), -1);
    QCOMPARE(board.metaObject()->indexOfSlot("slotNextNote()"), -1);
}

void TestPianoBoard::highlightCoversItsKeyOnly_data()
{
    QTest::addColumn<QString>("note");
    QTest::addColumn<int>("accidental");
    QTest::addColumn<int>("key");
    QTest::newRow("white key") << "C4" << 0 << 40;
    QTest::newRow("black key") << "F5" << 1 << 58;
    QTest::newRow("lowest key") << "A0" << 0 << 1;
    QTest::newRow("highest key") << "C8" << 0 << 88;
    // Key 0 is a marker for no highlight expected, not a key number.
    QTest::newRow("beyond the keyboard") << "C8" << 1 << 0;
}

// Two boards of equal size are drawn, and only one is given a note, so whatever differs between
// the pictures is the highlight.
void TestPianoBoard::highlightCoversItsKeyOnly()
{
    QFETCH(QString, note);
    QFETCH(int, accidental);
    QFETCH(int, key);
    const auto bare = makeBoard(QStringLiteral("Piano"));
    const auto marked = makeBoard(QStringLiteral("Piano"));
    resizeUnseen(bare->widget(), 1600);
    resizeUnseen(marked->widget(), 1600);
    marked->setNote(note, accidental);
    const QVector<QPair<int, int>> changed =
        differingColumns(bare->widget()->grab().toImage(), marked->widget()->grab().toImage());
    if (key == 0) {
        QVERIFY(changed.isEmpty());
        return;
    }
    // A single run of changed columns means that nothing else on the keyboard was redrawn
    // differently.
    QCOMPARE(changed.size(), 1);
    // Every changed column lies over the key and names it somewhere down the key.
    for (int x = changed.first().first; x <= changed.first().second; ++x) {
        // Both bands are asked because a column can belong to two keys: x 35 in the layout is A0
        // below and A0# above.
        const bool overKey = marked->noteAt(x, 2 * 125) == QMMusic::pianoKeyNote(key)
                             || marked->noteAt(x, 2 * 90) == QMMusic::pianoKeyNote(key);
        // The outermost columns are exempt, so a highlight may spill over each edge by one column
        // and no more.
        QVERIFY2(overKey || x == changed.first().first || x == changed.first().second, qPrintable(QString::number(x)));
    }
}

// Missing files are gathered first, so one failure lists them all. The path is relative, so the
// test depends on the directory it runs in.
void TestPianoBoard::everyKeyHasItsSample()
{
    QStringList missing;
    for (int key = 1; key <= QMMusic::PianoKeyCount; ++key) {
        const QString file =
            QMMusic::boardSamplePath(QStringLiteral("Resources/"), QStringLiteral("Piano"), QMMusic::pianoKeyNote(key));
        if (!QFile::exists(file))
            missing << file;
    }
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1Char(' '))));
}

STRUMBRELLA_TEST_MAIN(TestPianoBoard)
#include "tst_PianoBoard.moc"
