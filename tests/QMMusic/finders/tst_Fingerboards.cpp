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

#include <QRegularExpression>
#include <QSet>
#include <QSignalSpy>

using namespace BoardTests;

namespace {

// Checks the seven fingerboard widgets against two hand-written tables: single presses with the
// note each should name, and the measured points of every string. A data slot fills the rows; its
// test then makes a board with makeBoard, gives it a width, and either asks noteAt directly or
// clicks the board and checks what follows. Places are written in an 800 by 194 space, so a board
// 800 wide takes them as they stand and one 1600 wide takes them doubled. The later tests hold the
// layout's points, the training notes, the highlight pictures and the sample files against each
// other, so a note added to one needs the others too.
struct ReferenceCase
{
    const char* board;
    // Reference units, not widget pixels: the test multiplies both coordinates by the board's
    // width over 800 before it asks for the note.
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

// Every string as measured on the board pictures, top of the picture first: its open note, the
// fret its points start at, x and y fret by fret, and the body points ("x y, x y"). Written out
// apart from the boards' own tables, so that a slip in either shows.
struct MeasuredString
{
    // Compared letter for letter, case included, with the board a test asks for. A misspelt name
    // drops the whole string quietly, and only the comparison of point counts then shows it.
    const char* board;
    // Display form, with the octave before any sharp sign, since displayNoteNumber reads it.
    const char* openNote;
    int firstFret;
    // Entry i pairs with entry i of ys, and i is also the number of semitones above the open note.
    // A number left out in the middle therefore shifts the note of each later point.
    const char* xs;
    const char* ys;
    // Pairs of x and y, each naming the open note. The violin's strings leave this empty and so
    // add no points over the body.
    const char* body;
};

// clang-format off
const MeasuredString MeasuredStrings[] = {
    {"Guitar", "E4", 0,
     "106 141 183 223 261 299 336 372 405 438 470 500 531 559 588 613 640 662 684 707 727 749 767",
     "78 78 78 77 78 78 78 77 77 78 76 76 74 75 74 73 74 75 74 73 75 74 74",
     "788 74"},
    {"Guitar", "B3", 0,
     "106 143 183 223 261 300 335 370 406 437 470 501 532 559 586 613 639 662 684 707 728 749 768",
     "87 89 89 90 89 89 90 89 90 90 90 90 89 89 90 89 90 87 88 88 88 88 89",
     "788 89"},
    {"Guitar", "G3", 0,
     "110 139 183 223 262 300 335 371 405 438 471 500 532 559 587 613 638 662 684 707 728 749 768",
     "98 100 102 100 101 102 105 102 103 102 103 104 102 104 102 104 103 102 104 104 104 102 103",
     "788 103"},
    {"Guitar", "D3", 0,
     "106 141 184 222 261 300 334 371 406 437 469 500 532 560 587 613 638 662 684 707 729 750 766",
     "111 112 114 113 113 113 116 115 116 118 115 116 116 116 116 116 117 117 117 117 117 118 118",
     "789 119"},
    {"Guitar", "A2", 0,
     "104 141 183 221 261 299 335 369 405 438 470 500 531 559 586 613 638 662 684 706 729 749 767",
     "122 121 125 125 123 126 125 127 127 127 128 129 130 129 130 130 130 132 130 133 133 132 133",
     "787 133"},
    {"Guitar", "E2", 0,
     "104 141 182 223 261 300 336 370 403 438 470 500 532 558 586 613 638 662 684 707 729 748 768",
     "132 133 136 134 136 139 138 140 140 140 142 141 143 143 143 144 145 144 146 146 146 147 148",
     "787 149"},
    {"Ukulele", "A4", 0,
     "92 150 200 250 300 340 380 420 455 495 526 555 585 615 640 670",
     "67 69 67 67 64 67 64 64 64 64 64 64 64 64 64 64",
     "702 62, 735 62, 762 62, 785 62"},
    {"Ukulele", "E4", 0,
     "92 150 200 250 300 340 380 420 457 495 525 555 587 615 640 665",
     "89 89 89 89 89 89 89 89 89 89 89 89 89 89 89 89",
     "702 92, 735 92, 762 92, 785 92"},
    {"Ukulele", "C4", 0,
     "108 148 200 250 295 340 380 420 460 492 525 557 585 615 638 665",
     "119 119 114 119 114 114 119 119 119 119 119 119 119 119 119 119",
     "696 120, 734 120, 765 120, 783 120"},
    {"Ukulele", "G4", 0,
     "92 150 200 250 300 340 380 420 455 490 525 555 585 615 640 665",
     "142 139 142 144 142 142 144 142 144 149 149 144 149 144 149 144",
     "706 149, 743 149, 782 150"},
    {"Violin", "E5", 0,
     "185 245 306 365 422 476 529 580",
     "61 56 54 52 51 49 49 45",
     ""},
    {"Violin", "A4", 0,
     "185 246 304 365 424 475 528 580",
     "80 81 80 77 78 74 76 74",
     ""},
    {"Violin", "D4", 0,
     "185 246 304 364 423 476 530 582",
     "97 101 100 101 102 101 102 99",
     ""},
    {"Violin", "G3", 0,
     "185 246 304 366 422 475 529 582",
     "114 121 119 121 122 124 125 125",
     ""},
    {"Bass", "G2", 0,
     "73 114 171 222 271 316 358 398 437 472 507 538 569 597 625 649 674 697 719 735 759",
     "67 67 69 67 64 64 64 63 63 61 62 59 61 60 59 58 58 59 59 58 58",
     "785 56"},
    {"Bass", "D2", 0,
     "73 115 170 223 268 318 357 399 437 473 506 539 568 598 625 649 673 696 718 739 759",
     "79 78 79 78 77 77 77 79 77 78 77 77 77 76 77 77 77 77 76 76 78",
     "785 75"},
    {"Bass", "A1", 0,
     "73 116 171 221 270 315 359 397 434 471 507 539 568 598 624 650 674 696 718 739 758",
     "91 91 91 91 91 91 93 92 93 93 95 94 95 94 94 96 94 96 95 96 97",
     "785 94"},
    {"Bass", "E1", 0,
     "73 117 170 221 270 315 358 396 435 472 506 538 569 597 625 649 674 698 719 738 758",
     "103 104 105 105 109 107 107 108 108 109 111 111 112 112 112 113 113 114 113 114 114",
     "785 112"},
    {"Balalaika", "A4", 0,
     "127 177 229 279 328 373 414 452 489 522 554 582 611 638 659 683 706 724 743 761",
     "77 77 74 74 73 71 72 68 69 67 67 65 66 65 64 65 64 64 64 63",
     "786 63"},
    {"Balalaika", "E4", 0,
     "122 177 228 279 330 375 415 452 489 523 554 583 611 636 661 686 705 726 744 761",
     "100 99 101 99 97 100 99 101 98 100 96 100 98 98 98 100 99 99 99 98",
     "786 98"},
    {"Balalaika", "E4", 0,
     "127 177 228 278 329 375 415 449 491 522 555 583 611 639 661 686 705 725 743 761",
     "126 126 128 126 125 126 128 124 128 130 127 129 129 132 130 133 131 133 133 133",
     "786 132"},
    {"Banjo", "D4", 0,
     "82 120 170 221 264 307 348 385 421 456 488 518 546 575 599 623 646 668 688 706 724 741 757",
     "70 69 71 72 70 70 69 70 69 68 68 66 68 65 66 66 66 66 63 65 64 65 65",
     "781 64"},
    {"Banjo", "B3", 0,
     "81 120 171 220 265 308 350 387 422 455 486 517 546 573 598 622 646 667 688 706 724 730 759",
     "81 82 78 80 79 80 80 80 79 77 78 78 78 78 77 79 77 77 78 77 75 77 77",
     "779 76"},
    {"Banjo", "G3", 0,
     "80 117 171 221 256 308 348 385 422 456 488 518 545 573 599 622 646 668 687 706 724 741 758",
     "88 88 91 90 89 89 91 90 88 88 89 89 88 88 89 88 88 89 87 88 88 88 89",
     "781 90"},
    {"Banjo", "D3", 0,
     "80 118 170 219 264 309 347 387 423 456 488 519 547 574 599 623 646 667 687 706 723 741 755",
     "99 100 101 101 98 99 100 100 99 101 101 99 100 100 100 100 101 100 100 101 99 101 102",
     "780 101"},
    {"Banjo", "G4", 5,
     "305 349 387 422 457 488 519 547 575 598 623 646 667 689 706 724 741 758",
     "111 110 112 112 111 112 112 111 113 113 112 113 113 114 114 115 114 114",
     "780 113"},
    {"Mandolin", "E5", 0,
     "189 230 275 316 355 390 426 459 488 518 545 572 596 619 639 661 680 699",
     "63 64 65 63 65 63 64 63 62 65 62 62 63 61 64 62 63 63",
     "721 61, 755 63, 787 63"},
    {"Mandolin", "A4", 0,
     "190 232 275 317 354 390 427 459 490 518 545 571 596 618 641 661 679 699",
     "77 81 80 79 80 80 80 80 80 80 80 82 82 83 81 83 83 82",
     "721 83, 753 83, 785 83"},
    {"Mandolin", "D4", 0,
     "192 232 276 316 354 391 427 458 488 517 546 573 596 620 641 660 679 699",
     "93 95 93 97 97 100 100 100 100 100 101 103 103 103 104 103 104 104",
     "723 105, 751 105, 785 105"},
    {"Mandolin", "G3", 0,
     "190 231 274 315 354 391 426 458 488 517 545 570 595 617 639 660 680 697",
     "111 112 113 117 116 118 119 120 120 119 122 124 123 125 126 127 129 130",
     "722 129, 749 129, 783 129"},
};
// clang-format on

struct MeasuredPoint
{
    // The point in reference units around which boxHolds lays its box; it is not the box's corner.
    QPoint position;
    // Display form, such as "F2#", so that it compares directly with what noteAt answers.
    QString note;
};

// Splits on any run of spaces and commas, so one function reads both the plain fret lists and the
// "x y, x y" body lists. Empty text gives no values, because empty parts are skipped; a word that
// is no number would come out as 0.
QVector<int> numbers(const char* text)
{
    QVector<int> values;
    for (const QString& word :
         QString::fromLatin1(text).split(QRegularExpression(QStringLiteral("[ ,]+")), Qt::SkipEmptyParts))
        values << word.toInt();
    return values;
}

// A string's points name its open note raised by one semitone per fret above the first; over
// the body they name the open note.
QVector<MeasuredPoint> measuredPoints(const QString& board)
{
    QVector<MeasuredPoint> points;
    for (const MeasuredString& string : MeasuredStrings) {
        // A board may have two strings with the same open note, as the balalaika has two on E4.
        // Both are kept, so the result can name one note at several places.
        if (board != QLatin1String(string.board))
            continue;
        // Counting in semitone numbers lets the fret index be added directly. On the guitar's
        // lowest string, E2 plus 2 gives F2#, which is what the reference case at (182, 136)
        // expects.
        const int open = QMMusic::displayNoteNumber(QLatin1String(string.openNote));
        const QVector<int> xs = numbers(string.xs);
        const QVector<int> ys = numbers(string.ys);
        // Stops at the shorter list, so an x without its y adds no point. The count check in
        // everyMeasuredPointNamesItsNote is what notices the loss.
        for (int i = 0; i < xs.size() && i < ys.size(); ++i)
            points.append({QPoint(xs.at(i), ys.at(i)), QMMusic::displayNoteName(open + i)});
        // Two numbers are taken at a time, and a last one without a partner is ignored. The
        // ukulele's "702 62, 735 62, 762 62, 785 62" becomes four points, each naming A4.
        const QVector<int> body = numbers(string.body);
        for (int i = 0; i + 1 < body.size(); i += 2)
            points.append({QPoint(body.at(i), body.at(i + 1)), QMMusic::displayNoteName(open)});
    }
    return points;
}

// The box is 32 units wide and 10 high with both ends included, and it reaches one unit further
// left and up than right and down. Around (92, 67) it covers 76 to 107 across and 62 to 71 down.
// Both arguments are in reference units.
bool boxHolds(const QPoint& point, const QPoint& press)
{
    return press.x() >= point.x() - 16 && press.x() <= point.x() + 15 && press.y() >= point.y() - 5
           && press.y() <= point.y() + 4;
}

// Sorts but keeps duplicates, in spite of the name. Comparing two results therefore ignores the
// order of the notes, yet still fails when one list holds a note twice and the other once.
QStringList noteSet(const QVector<QString>& notes)
{
    QStringList sorted = notes.toList();
    sorted.sort();
    return sorted;
}

}  // namespace

// Qt Test calls each test slot once per row of the slot with the same name and "_data" at its end,
// so the two must be renamed together. Each call builds its own board, and no note or size carries
// over from one row to the next.
class TestFingerboards : public QObject
{
    Q_OBJECT

private slots:
    void pressesNameTheNoteUnderThem_data();
    void pressesNameTheNoteUnderThem();
    void everyMeasuredPointNamesItsNote_data();
    void everyMeasuredPointNamesItsNote();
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

// Each case makes two rows, one per width. The row name carries the board, the place and the
// width, because the names are what a failure report shows.
void TestFingerboards::pressesNameTheNoteUnderThem_data()
{
    QTest::addColumn<QString>("board");
    QTest::addColumn<int>("width");
    QTest::addColumn<QPoint>("reference");
    QTest::addColumn<QString>("note");
    for (const ReferenceCase& c : ReferenceCases) {
        // At 800 a reference unit is one pixel; at 1600 it is two, which shows whether the board
        // scales a press back. Both are whole multiples of 800, as the test's integer scale needs.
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
    // Exact only for multiples of 800: a width of 1000 would give 1 here and press the wrong
    // place. Widths that do not divide evenly belong in
    // pressPositionsAreTruncatedIntoTheReferenceSpace, whose rows give pixels.
    const int scale = width / 800;
    QCOMPARE(probe->noteAt(reference.x() * scale, reference.y() * scale), note);
}

void TestFingerboards::everyMeasuredPointNamesItsNote_data()
{
    QTest::addColumn<QString>("board");
    for (const QString& board : fingerboardNames())
        QTest::newRow(qPrintable(board)) << board;
}

// A press on a point, or on any corner of its box, names the point's note; where boxes overlap
// it names the note of one of the points whose boxes hold it.
void TestFingerboards::everyMeasuredPointNamesItsNote()
{
    QFETCH(QString, board);
    const auto probe = makeBoard(board);
    // At this width pixels and reference units are the same, so the measured coordinates go to
    // noteAt unscaled.
    resizeUnseen(probe->widget(), 800);
    const QVector<MeasuredPoint> points = measuredPoints(board);
    // The loop below walks only the measured points, so a point that exists in the layout alone
    // would go unnoticed without this comparison.
    QCOMPARE(QMMusic::fingerboardLayout(board)->points.size(), points.size());
    // Wrong answers are gathered rather than failing at the first, so that one run lists every bad
    // place of a board.
    QStringList wrong;
    for (const MeasuredPoint& point : points) {
        const QPoint at = point.position;
        // The corners are the outermost places that still belong to the box. For (92, 67) they are
        // (76, 62), (107, 62), (76, 71) and (107, 71); a box one unit smaller on any side fails
        // here.
        for (const QPoint& press :
             {at, at + QPoint(-16, -5), at + QPoint(15, -5), at + QPoint(-16, 4), at + QPoint(15, 4)}) {
            // Neighbouring boxes share places near the body. On the bass, (750, 58) lies in the D4
            // box, 719 to 750, and in the D4# box, 743 to 774, so either note is accepted here.
            // Which of the two wins is fixed by the reference cases.
            QSet<QString> holding;
            for (const MeasuredPoint& other : points) {
                if (boxHolds(other.position, press))
                    holding.insert(other.note);
            }
            const QString named = probe->noteAt(press.x(), press.y());
            // The set holds at least the note of the point itself, since each press lies in that
            // point's own box. An empty answer is therefore wrong as well.
            if (!holding.contains(named))
                wrong << QStringLiteral("(%1, %2) names \"%3\", not %4")
                             .arg(press.x())
                             .arg(press.y())
                             .arg(named, QStringList(holding.values()).join(QLatin1Char('/')));
        }
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral("; "))));
}

// The pixels are chosen on both sides of a box edge at widths where one pixel is not one reference
// unit. The row names give the reference place each pixel should become.
void TestFingerboards::pressPositionsAreTruncatedIntoTheReferenceSpace_data()
{
    QTest::addColumn<QString>("board");
    QTest::addColumn<int>("width");
    QTest::addColumn<QPoint>("pixel");
    QTest::addColumn<QString>("note");
    QTest::newRow("ukulele 1600 wide, (184, 134) is (92, 67)") << "Ukulele" << 1600 << QPoint(184, 134) << "A4";
    QTest::newRow("ukulele 1000 wide, (115, 89) is (92, 71)") << "Ukulele" << 1000 << QPoint(115, 89) << "A4";
    QTest::newRow("ukulele 1000 wide, (115, 90) is (92, 72)") << "Ukulele" << 1000 << QPoint(115, 90) << "";
    // At 1000 wide a pixel is 0.8 of a unit. Here 94 gives 75.2, cut to 75, one unit left of the
    // A4 box that starts at 76; pixel 95 in the next row gives exactly 76 and names the note.
    QTest::newRow("ukulele 1000 wide, (94, 89) is (75, 71)") << "Ukulele" << 1000 << QPoint(94, 89) << "";
    QTest::newRow("ukulele 1000 wide, (95, 89) is (76, 71)") << "Ukulele" << 1000 << QPoint(95, 89) << "A4";
    QTest::newRow("guitar 400 wide, (52, 66) is (104, 132)") << "Guitar" << 400 << QPoint(52, 66) << "E2";
    QTest::newRow("guitar 400 wide, (51, 66) is (102, 132)") << "Guitar" << 400 << QPoint(51, 66) << "E2";
    // At 400 wide each pixel steps over two units. The open E2 box starts at 104 - 16 = 88, so
    // pixel 44 is the first inside it and pixel 43, which gives 86, is outside.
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
    // Unlike the reference cases, the pixel goes to the board as written, because the scaling
    // itself is under test.
    QCOMPARE(probe->noteAt(pixel.x(), pixel.y()), note);
}

// One pressed note is expected in three spellings. F4# is announced as "F4" with accidental 1,
// highlighted as "Fd4", and played from a file named after the board in lower case with the same
// "Fd4". Pixels are in the widget's own size for the row's width.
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
    // Halved, this is (759, 58), the middle of the D4# box. It lies beyond the right edge of D4 at
    // 750 and before the body's G2 box at 769, so no natural can take the press.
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
    // Halved, this is (689, 114), the fourteenth point of the fifth string. That is 13 semitones
    // above G4, hence G5#, and fret 18 because the string starts at the fifth fret.
    QTest::newRow("banjo fifth string, fret 18") << "Banjo" << 1600 << QPoint(1378, 228) << "G5" << 1 << "Gd5"
                                                 << "banjo_440_Gd5.mp3";
    QTest::newRow("banjo fifth string, body") << "Banjo" << 1600 << QPoint(1560, 226) << "G4" << 0 << "G4"
                                              << "banjo_440_G4.mp3";
    // The boxes of G6# and of the open E5 cover both ends of the A6 box, 683 to 714. Only 696 to
    // 704 is left to A6 alone, and the press at 699 lies there.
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
    // The window has to be on the screen before the press, since this test sends a real click and
    // checks the highlight. If showing fails, the test ends here instead of reporting a wrong
    // note.
    QVERIFY(showAtWidth(*probe, width));
    verifyPress(*probe, pixel, note, accidental, highlighted, sample);
}

// Pixels are for a board 1600 wide, so half of each is the reference place. The violin's (1300,
// 180) is (650, 90), past its last box, which ends at 597; the banjo's (400, 222) is (200, 111),
// left of the fifth string's first box at 289.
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
    // Gives the board a note to lose, since on a fresh board a press that wrongly cleared the note
    // could pass unseen. It comes before the spy and the recorder, so that nothing it may cause is
    // counted against the press.
    probe->setNote(QStringLiteral("G4"), 0);
    // The signal is looked up by its text at run time, which works through a plain widget pointer
    // although the guitar board shares no BoardBase with the others. A change to the signal's
    // parameters must be repeated in this text.
    QSignalSpy announced(probe->widget(), SIGNAL(noteChanged(QString, int)));
    TestSupport::PoolPathRecorder pool;

    // Makes sure the place really is empty before the click. Otherwise a moved point would show up
    // only as an unexpected signal.
    QCOMPARE(probe->noteAt(pixel.x(), pixel.y()), QString());
    press(*probe, pixel);

    QCOMPARE(announced.count(), 0);
    QCOMPARE(pool.count(), 0);
    QCOMPARE(probe->currentNote(), QStringLiteral("G4"));
}

// The count includes both ends: E2 to D6 is 46 semitones and so 47 notes, and C4 to C6 is 24
// semitones and so 25 notes.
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
    // The range is built from the two end notes alone, so the expected lists do not come from the
    // board under test.
    const QVector<int> range =
        QMMusic::noteRange(QMMusic::displayNoteNumber(lowest), QMMusic::displayNoteNumber(highest));
    QCOMPARE(range.size(), count);

    // Training asks every semitone of the range once; each has its highlight picture.
    QCOMPARE(noteSet(probe->trainingNotes()), noteSet(QMMusic::displayNames(range).toVector()));
    // Builds the resource name of each highlight from the board's name and the note's sample form,
    // since a sharp sign is not used in these file names.
    QStringList expectedFiles;
    for (const QString& sample : QMMusic::sampleForms(range))
        expectedFiles << QStringLiteral(":/%1_%2@2x.png").arg(board, sample);
    QStringList files = probe->highlightFiles();
    // Both lists are sorted because the order of the board's files does not matter. A missing,
    // extra or repeated file still makes them differ.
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
    // A set makes the lookup for each pressed place quick and allows the comparison in both
    // directions at the end.
    const QSet<QString> listed(training.begin(), training.end());
    QSet<QString> named;
    for (const QMMusic::BoardPoint& point : QMMusic::fingerboardLayout(board)->points) {
        const int y = point.position.y();
        // Walks all 32 columns of the box, not just its middle. On the bass, C4# has its middle at
        // 719, where the D4 box already begins; it is named only from 713 to 718, so a press on
        // the middle alone would never find it.
        for (int x = point.position.x() - 16; x <= point.position.x() + 15; ++x) {
            // The board is 1600 wide, so doubling turns reference units back into pixels.
            const QString note = probe->noteAt(x * 2, y * 2);
            // A place in a box that names nothing fails here too, because the empty string is not
            // among the training notes.
            QVERIFY2(listed.contains(note),
                     qPrintable(QStringLiteral("(%1, %2) names \"%3\"").arg(x).arg(y).arg(note)));
            named.insert(note);
        }
    }
    // The loop has shown that each named note is listed; equality adds the other direction, that
    // no listed note is out of reach of a press.
    QCOMPARE(named, listed);
}

void TestFingerboards::everyNamedNoteHasItsSample_data()
{
    // Borrows the rows of the previous test, one per fingerboard, so a new board in
    // fingerboardNames reaches both.
    pointsAndListsNameTheSameNotes_data();
}

void TestFingerboards::everyNamedNoteHasItsSample()
{
    QFETCH(QString, board);
    const auto probe = makeBoard(board);
    QStringList missing;
    for (const QString& note : probe->trainingNotes()) {
        // The path is relative, so the test has to run in the directory that holds Resources. From
        // elsewhere, all samples would be reported missing.
        const QString file = QMMusic::boardSamplePath(QStringLiteral("Resources/"), board, note);
        if (!QFile::exists(file))
            missing << file;
    }
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1Char(' '))));
}

// Code that looks for boards through BoardBase does not meet the guitar, so this relation is
// pinned down. The cast tests the type and inherits tests the class name as text; both have to say
// no.
void TestFingerboards::guitarBoardIsAFrameOfItsOwn()
{
    QMMusic::GuitarBoard guitar(nullptr);
    QVERIFY(qobject_cast<QFrame*>(&guitar));
    QVERIFY(!qobject_cast<QMMusic::BoardBase*>(&guitar));
    QVERIFY(!guitar.inherits("QMMusic::BoardBase"));
    QCOMPARE(guitar.metaObject()->className(), "QMMusic::GuitarBoard");
}

// The include that follows is needed because a class with Q_OBJECT is declared in a .cpp here: moc
// writes its meta-object code to that file, and it must come after the class.
STRUMBRELLA_TEST_MAIN(TestFingerboards)
#include "tst_Fingerboards.moc"
