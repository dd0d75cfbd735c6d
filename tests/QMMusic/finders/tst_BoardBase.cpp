// What every fingerboard does alike, tried on the ukulele board and on the guitar board (a
// frame of its own that repeats it): spelling a note pair as a highlight, the mode buttons,
// training questions, the training mask and what training shows, the board's height, and the
// cases without pictures or without training notes. Run once as it is and once with the
// screen's device pixel ratio at 2.
#include "BoardProbe.h"

#include <PoolPathRecorder.h>
#include <TestMain.h>

#include <QMMusic/finders/BoardBase.h>
#include <QMMusic/finders/BoardNotes.h>
#include <QMWidgets/application/App.h>

#include <QElapsedTimer>
#include <QPainter>
#include <QPushButton>
#include <QSignalSpy>

using namespace BoardTests;

// Centres and colours of square marks on a made-up highlight.
using Marks = QVector<QPair<int, QColor>>;

namespace {

// A board of an instrument the resources know nothing about: no picture, no highlights, and
// no notes to ask in training.
class BoardWithoutNotes : public QMMusic::BoardBase
{
public:
    explicit BoardWithoutNotes(QWidget* host) : BoardBase(QStringLiteral("Theremin"), host)
    {
        initNotes();
        initHighlightPictures();
    }
    void initNotes() override {}
    QString noteAt(int, int) const override { return QString(); }
    QString shownNote() const { return currentNote; }
};

qreal ratio()
{
    return QMWidgets::App::devicePixelRatio();
}

// A highlight of the boards' size, transparent, with a square 30 pixels wide at each centre.
QPixmap highlightWith(const Marks& marks)
{
    QImage image(1600, 388, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    for (const auto& mark : marks)
        painter.fillRect(QRect(mark.first - 15, 180, 30, 30), mark.second);
    painter.end();
    return QPixmap::fromImage(image);
}

// Columns holding any pixel that is not fully transparent.
QVector<QPair<int, int>> visibleColumns(const QPixmap& picture)
{
    QImage empty(picture.size(), QImage::Format_ARGB32);
    empty.fill(Qt::transparent);
    return differingColumns(picture.toImage().convertToFormat(QImage::Format_ARGB32), empty);
}

QPushButton* modeButton(QWidget* board, const char* name)
{
    return board->findChild<QPushButton*>(QLatin1String(name));
}

}  // namespace

class TestBoardBase : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void notePairsAreSpelledAsTheirPictures_data();
    void notePairsAreSpelledAsTheirPictures();
    void modeButtonsOnlyReport_data();
    void modeButtonsOnlyReport();
    void pressesInTrainingAreIgnored_data();
    void pressesInTrainingAreIgnored();
    void trainingQuestionsComeFromTheList_data();
    void trainingQuestionsComeFromTheList();
    void withoutTrainingNotesNothingIsAsked();
    void heightFollowsWidth_data();
    void heightFollowsWidth();
    void missingPicturesKeepTheReferenceProportion();
    void trainingMaskKeepsOneBandAroundOneMark_data();
    void trainingMaskKeepsOneBandAroundOneMark();
    void trainingBandIsEightyPixelsAtTheScreensRatio();
    void trainingMaskCanKeepAMarkBetweenOthers();
    void trainingShowsOnePlaceOfTheNote_data();
    void trainingShowsOnePlaceOfTheNote();
};

void TestBoardBase::initTestCase()
{
    const QByteArray scale = qgetenv("QT_SCALE_FACTOR");
    if (!scale.isEmpty())
        QCOMPARE(ratio(), qreal(scale.toDouble()));
}

void TestBoardBase::notePairsAreSpelledAsTheirPictures_data()
{
    QTest::addColumn<QString>("board");
    QTest::addColumn<QString>("note");
    QTest::addColumn<int>("accidental");
    QTest::addColumn<QString>("highlighted");
    struct Row
    {
        const char* name;
        const char* note;
        int accidental;
        const char* highlighted;
    };
    const Row rows[] = {
        {"B sharp is the C above", "B3", 1, "C4"},
        {"C flat is the B below", "C4", -1, "B3"},
        {"E sharp is F", "E4", 1, "F4"},
        {"F flat is E", "F4", -1, "E4"},
        {"A flat is G sharp", "A4", -1, "Gd4"},
        {"B flat is A sharp", "B4", -1, "Ad4"},
        {"D flat is C sharp", "D4", -1, "Cd4"},
        {"E flat is D sharp", "E4", -1, "Dd4"},
        {"G flat is F sharp", "G4", -1, "Fd4"},
        {"A sharp", "A4", 1, "Ad4"},
        {"C sharp", "C5", 1, "Cd5"},
        {"D sharp", "D4", 1, "Dd4"},
        {"F sharp", "F4", 1, "Fd4"},
        {"G sharp", "G4", 1, "Gd4"},
        {"natural", "G4", 0, "G4"},
        {"only the sign counts", "A4", 2, "Ad4"},
        {"letters are upper case", "c4", 1, "c4"},
        {"no such letter", "H4", -1, "H4"},
        {"octave that is no number", "Bx", 1, "C1"},
        {"C flat below octave 0", "C0", -1, "B-1"},
        {"letter alone, flat", "C", -1, "B-1"},
        {"letter alone, sharp", "B", 1, "C1"},
        {"letter alone", "D", 0, "D"},
        {"nothing", "", 1, ""},
    };
    for (const char* board : {"Ukulele", "Guitar"}) {
        for (const Row& row : rows) {
            QTest::newRow(qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(board), QLatin1String(row.name))))
                << QString::fromLatin1(board) << QString::fromLatin1(row.note) << row.accidental
                << QString::fromLatin1(row.highlighted);
        }
    }
}

void TestBoardBase::notePairsAreSpelledAsTheirPictures()
{
    QFETCH(QString, board);
    QFETCH(QString, note);
    QFETCH(int, accidental);
    QFETCH(QString, highlighted);
    const auto probe = makeBoard(board);
    QSignalSpy announced(probe->widget(), SIGNAL(noteChanged(QString, int)));
    TestSupport::PoolPathRecorder pool;

    probe->setNote(note, accidental);
    probe->widget()->grab();  // a paint with that note must hold up, picture or not

    QCOMPARE(probe->currentNote(), highlighted);
    QCOMPARE(announced.count(), 0);
    QCOMPARE(pool.count(), 0);
}

void TestBoardBase::modeButtonsOnlyReport_data()
{
    QTest::addColumn<QString>("board");
    QTest::newRow("ukulele") << "Ukulele";
    QTest::newRow("guitar") << "Guitar";
}

void TestBoardBase::modeButtonsOnlyReport()
{
    QFETCH(QString, board);
    const auto probe = makeBoard(board);
    QVERIFY(showAtWidth(*probe, 1600));
    QWidget* widget = probe->widget();
    QPushButton* findNote = modeButton(widget, "DualButtonLeft");
    QPushButton* training = modeButton(widget, "DualButtonRight");
    QVERIFY(findNote && training);
    QVERIFY(findNote->isChecked());
    QVERIFY(!training->isChecked());
    QSignalSpy toTraining(widget, SIGNAL(traningSelected()));
    QSignalSpy toFinding(widget, SIGNAL(findNoteSelected()));

    QTest::mouseClick(training, Qt::LeftButton);
    QCOMPARE(toTraining.count(), 1);
    QCOMPARE(toFinding.count(), 0);
    QVERIFY(training->isChecked() && !findNote->isChecked());
    // The board stays in find mode until its owner switches it.
    const bool boardInTraining = board == QLatin1String("Guitar")
                                     ? static_cast<QMMusic::GuitarBoard*>(widget)->isInTraining()
                                     : static_cast<QMMusic::BoardBase*>(widget)->isInTraining();
    QVERIFY(!boardInTraining);

    QTest::mouseClick(findNote, Qt::LeftButton);
    QCOMPARE(toFinding.count(), 1);
    QVERIFY(findNote->isChecked() && !training->isChecked());

    if (board == QLatin1String("Guitar"))
        static_cast<QMMusic::GuitarBoard*>(widget)->checkTrainingButton();
    else
        static_cast<QMMusic::BoardBase*>(widget)->checkTrainingButton();
    QVERIFY(training->isChecked() && !findNote->isChecked());
    QCOMPARE(toTraining.count(), 1);
    QCOMPARE(toFinding.count(), 1);
}

void TestBoardBase::pressesInTrainingAreIgnored_data()
{
    QTest::addColumn<QString>("board");
    QTest::addColumn<QPoint>("pixel");  // on a note's point
    QTest::newRow("ukulele") << "Ukulele" << QPoint(400, 178);
    QTest::newRow("guitar") << "Guitar" << QPoint(364, 272);
}

void TestBoardBase::pressesInTrainingAreIgnored()
{
    QFETCH(QString, board);
    QFETCH(QPoint, pixel);
    const auto probe = makeBoard(board);
    QVERIFY(showAtWidth(*probe, 1600));
    probe->setInTraining(true);
    probe->setNote(QStringLiteral("C5"), 0);
    QSignalSpy announced(probe->widget(), SIGNAL(noteChanged(QString, int)));
    TestSupport::PoolPathRecorder pool;

    press(*probe, pixel);
    QCOMPARE(announced.count(), 0);
    QCOMPARE(pool.count(), 0);
    QCOMPARE(probe->currentNote(), QStringLiteral("C5"));

    // Back in find mode the same press counts.
    probe->setInTraining(false);
    press(*probe, pixel);
    QCOMPARE(announced.count(), 1);
    QCOMPARE(pool.count(), 1);
}

void TestBoardBase::trainingQuestionsComeFromTheList_data()
{
    QTest::addColumn<QString>("board");
    for (const QString& board : fingerboardNames())
        QTest::newRow(qPrintable(board)) << board;
}

void TestBoardBase::trainingQuestionsComeFromTheList()
{
    QFETCH(QString, board);
    const auto probe = makeBoard(board);
    probe->setInTraining(true);
    QSignalSpy announced(probe->widget(), SIGNAL(noteChanged(QString, int)));
    TestSupport::PoolPathRecorder pool;

    probe->nextNote();

    QCOMPARE(announced.count(), 1);
    const QString note = announced.first().at(0).toString();
    const int accidental = announced.first().at(1).toInt();
    const QString display = note + (accidental == 1 ? QStringLiteral("#") : QString());
    QVERIFY2(probe->trainingNotes().contains(display), qPrintable(display));
    QCOMPARE(probe->currentNote(), QMMusic::sampleFormOf(display));
    // A question is shown, never played.
    QCOMPARE(pool.count(), 0);
}

void TestBoardBase::withoutTrainingNotesNothingIsAsked()
{
    QWidget host;
    auto* board = new BoardWithoutNotes(&host);
    QSignalSpy announced(board, SIGNAL(noteChanged(QString, int)));
    board->slotSetInTraining(true);
    board->slotNextNote();
    QCOMPARE(announced.count(), 0);
    QCOMPARE(board->shownNote(), QString());
}

void TestBoardBase::heightFollowsWidth_data()
{
    QTest::addColumn<QString>("board");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::newRow("ukulele 1600") << "Ukulele" << 1600 << 388;
    QTest::newRow("ukulele 1000") << "Ukulele" << 1000 << 242;
    QTest::newRow("ukulele 800") << "Ukulele" << 800 << 194;
    QTest::newRow("guitar 800") << "Guitar" << 800 << 194;
    QTest::newRow("guitar 400") << "Guitar" << 400 << 97;
    QTest::newRow("piano 1234") << "Piano" << 1234 << 299;
}

void TestBoardBase::heightFollowsWidth()
{
    QFETCH(QString, board);
    QFETCH(int, width);
    QFETCH(int, height);
    const auto probe = makeBoard(board);
    resizeUnseen(probe->widget(), width);
    QCOMPARE(probe->widget()->size(), QSize(width, height));
    QCOMPARE(probe->widget()->minimumHeight(), height);
    QCOMPARE(probe->widget()->maximumHeight(), height);
}

void TestBoardBase::missingPicturesKeepTheReferenceProportion()
{
    QWidget host;
    auto* board = new BoardWithoutNotes(&host);
    resizeUnseen(board, 1000);
    QCOMPARE(board->height(), 242);
    resizeUnseen(board, 800);
    QCOMPARE(board->height(), 194);
    // A note without a highlight picture paints, masked or not, without one.
    board->slotSetInTraining(true);
    board->slotSetNote(QStringLiteral("C4"), 0);
    QCOMPARE(board->grab().size(), QSize(800, 194) * ratio());
    QVERIFY(board->trainingMask(QPixmap()).isNull());
    QCOMPARE(board->trainingMask(QPixmap(0, 0)).size(), QSize(0, 0));
}

void TestBoardBase::trainingMaskKeepsOneBandAroundOneMark_data()
{
    QTest::addColumn<Marks>("marks");
    QTest::addColumn<QVector<int>>("anchors");  // centres of the marks that may stay
    const QColor red(220, 30, 30);
    const QColor blue(30, 30, 220);
    const QColor green(0, 255, 0);
    const QColor dimRed(50, 200, 50);
    QTest::newRow("two red marks far apart") << Marks{{300, red}, {1200, red}} << QVector<int>{300, 1200};
    QTest::newRow("blue marks count") << Marks{{200, blue}, {900, blue}, {1500, blue}} << QVector<int>{200, 900, 1500};
    QTest::newRow("green never anchors") << Marks{{300, green}, {1200, red}, {1450, green}} << QVector<int>{1200};
    QTest::newRow("red of 50 is no mark") << Marks{{700, dimRed}, {100, blue}} << QVector<int>{100};
    QTest::newRow("a mark at the left edge") << Marks{{15, red}, {1000, green}} << QVector<int>{15};
    QTest::newRow("a mark at the right edge") << Marks{{1584, red}} << QVector<int>{1584};
}

void TestBoardBase::trainingMaskKeepsOneBandAroundOneMark()
{
    QFETCH(Marks, marks);
    QFETCH(QVector<int>, anchors);
    const auto probe = makeBoard(QStringLiteral("Ukulele"));
    const QPixmap highlight = highlightWith(marks);

    const QPixmap masked = probe->trainingMask(highlight);

    QCOMPARE(masked.toImage().size(), highlight.toImage().size());
    const QVector<QPair<int, int>> visible = visibleColumns(masked);
    // Exactly one whole mark is left, one of those that can anchor the band.
    QCOMPARE(visible.size(), 1);
    const int width = visible.first().second - visible.first().first + 1;
    QCOMPARE(width, 30);
    const int centre = visible.first().first + 15;
    QVERIFY2(anchors.contains(centre), qPrintable(QString::number(centre)));
    // What is kept is kept unchanged.
    const QImage before = highlight.toImage().convertToFormat(QImage::Format_ARGB32);
    const QImage after = masked.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int x = visible.first().first; x <= visible.first().second; ++x)
        QCOMPARE(after.pixel(x, 190), before.pixel(x, 190));
}

// Around a mark wider than the band, the band alone is left: 80 pixels at the screen's ratio
// when it lies inside the mark, half of that when it lies at the mark's edge.
void TestBoardBase::trainingBandIsEightyPixelsAtTheScreensRatio()
{
    const auto probe = makeBoard(QStringLiteral("Ukulele"));
    QImage wide(1600, 388, QImage::Format_ARGB32_Premultiplied);
    wide.fill(Qt::transparent);
    QPainter(&wide).fillRect(QRect(200, 100, 1200, 50), QColor(200, 0, 0));

    const QVector<QPair<int, int>> visible = visibleColumns(probe->trainingMask(QPixmap::fromImage(wide)));

    QCOMPARE(visible.size(), 1);
    const int width = visible.first().second - visible.first().first + 1;
    QVERIFY2(width <= int(80 * ratio()) && width >= int(40 * ratio()), qPrintable(QString::number(width)));
}

// Every place of a note can be the one a question shows, not only the outermost ones: drawn
// again and again, the band sometimes keeps the middle one of three marks in a row.
void TestBoardBase::trainingMaskCanKeepAMarkBetweenOthers()
{
    const auto probe = makeBoard(QStringLiteral("Ukulele"));
    const QColor red(220, 30, 30);
    const QPixmap highlight = highlightWith({{200, red}, {900, red}, {1500, red}});
    const auto keepsTheMiddle = [&] {
        // Down the marks' middle row.
        const QImage masked = probe->trainingMask(highlight).toImage().convertToFormat(QImage::Format_ARGB32);
        QVector<bool> shown(masked.width());
        for (int x = 0; x < masked.width(); ++x)
            shown[x] = qAlpha(masked.pixel(x, 195)) > 0;
        const QVector<QPair<int, int>> visible = columnRuns(shown);
        return visible.size() == 1 && visible.first() == qMakePair(885, 914);
    };
    // The draw is seeded from the clock's milliseconds, so draws made over a few seconds
    // start from many columns; about a third of them keep the middle mark.
    QElapsedTimer clock;
    clock.start();
    int draws = 0;
    bool keptTheMiddle = false;
    while (!keptTheMiddle && (clock.elapsed() < 5000 || draws < 40)) {
        keptTheMiddle = keepsTheMiddle();
        ++draws;
    }
    QVERIFY2(keptTheMiddle, qPrintable(QStringLiteral("%1 draws").arg(draws)));
}

void TestBoardBase::trainingShowsOnePlaceOfTheNote_data()
{
    QTest::addColumn<QString>("board");
    QTest::addColumn<QString>("note");
    QTest::addColumn<int>("places");
    // A4 lies on all four ukulele strings, far apart: open, and at frets 2, 5 and 9.
    QTest::newRow("ukulele A4") << "Ukulele"
                                << "A4" << 4;
    QTest::newRow("guitar A3") << "Guitar"
                               << "A3" << 4;
}

// The board painted as the screen shows it: in find mode every place of the note is marked,
// in training only one, inside one band.
void TestBoardBase::trainingShowsOnePlaceOfTheNote()
{
    QFETCH(QString, board);
    QFETCH(QString, note);
    QFETCH(int, places);
    // 1600 device pixels wide whatever the ratio, the size of the pictures.
    const int width = int(1600 / ratio());
    const auto bare = makeBoard(board);
    const auto marked = makeBoard(board);
    resizeUnseen(bare->widget(), width);
    resizeUnseen(marked->widget(), width);
    marked->setNote(note, 0);
    const QImage plain = bare->widget()->grab().toImage();
    QCOMPARE(plain.width(), 1600);

    QCOMPARE(differingColumns(plain, marked->widget()->grab().toImage()).size(), places);

    marked->setInTraining(true);
    const QVector<QPair<int, int>> shown = differingColumns(plain, marked->widget()->grab().toImage());
    QCOMPARE(shown.size(), 1);
    QVERIFY(shown.first().second - shown.first().first < int(80 * ratio()));
}

STRUMBRELLA_TEST_MAIN(TestBoardBase)
#include "tst_BoardBase.moc"
