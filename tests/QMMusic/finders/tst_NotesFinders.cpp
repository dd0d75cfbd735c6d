// The eight notes-finder pages: their names, pictures and shop, a note travelling from the
// staff to the board and back (the board keeps the note it sent), and the refusal to leave
// training while a run goes on.
#include "BoardProbe.h"

#include <ModalAnswerer.h>
#include <TestMain.h>

#include <QMMusic/finders/BalalaikaOstrivelMainPage.h>
#include <QMMusic/finders/BanjoOstrivelMainPage.h>
#include <QMMusic/finders/BassOstrivelMainPage.h>
#include <QMMusic/finders/DecoratedNotesWidget.h>
#include <QMMusic/finders/FinderInstrument.h>
#include <QMMusic/finders/GuitarOstrivelMainPage.h>
#include <QMMusic/finders/MandolinOstrivelMainPage.h>
#include <QMMusic/finders/NotesTrainerWidget.h>
#include <QMMusic/finders/NotesWidget.h>
#include <QMMusic/finders/PianoOstrivelMainPage.h>
#include <QMMusic/finders/StaffTables.h>
#include <QMMusic/finders/UkuleleOstrivelMainPage.h>
#include <QMMusic/finders/ViolinOstrivelMainPage.h>
#include <QMMusic/shops/MusicShopBase.h>
#include <QMWidgets/labels/Label.h>
#include <QMWidgets/promotion/PromoMenuBar.h>

#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QSignalSpy>

#include <algorithm>
#include <functional>
#include <memory>

using namespace BoardTests;

namespace {

// Builds the notes-finder pages from one table and runs the same checks on each. Rows carry only
// an index into that table; a test looks up the case, creates the page and, where clicks or
// pictures are needed, shows it through shownPage first. Highlights are judged by comparing
// grabbed pictures before and after a note, next to a separate board of equal size that is driven
// directly. The last test goes through a fixed series of clicks, in which the training run must be
// started before the refusal can be seen and stopped before the switch is allowed.
struct PageCase
{
    const char* board;  // the board's name, as the pictures spell it
    const char* objectName;
    const char* panelName;
    const char* staffInstrument;  // the staff table's row
    const char* shopClass;
    // Returns a new page without a parent. The caller owns it, and the tests put it in a
    // unique_ptr at once.
    std::function<QMMusic::BaseMainPage*()> create;
};

// Wraps a page's constructor in a function with one common type, so the table can hold pages of
// different classes. Nothing is built until the function is called, and each call gives a fresh
// page.
template <typename Page>
std::function<QMMusic::BaseMainPage*()> maker()
{
    return [] { return new Page(nullptr); };
}

// Built on the first call and kept for the whole run, so references into it stay valid. The piano
// must remain the first entry, because addPageRows leaves it out by starting at row 1.
const QVector<PageCase>& pageCases()
{
    static const QVector<PageCase> cases = {
        {"Piano", "PianoOstrivelMainPage", "DecoratedNotesWidget", "piano", "QMMusic::PianoShop",
         maker<QMMusic::PianoOstrivelMainPage>()},
        {"Ukulele", "UkuleleOstrivelMainPage", "DecoratedNotesWidgetUkulele", "ukulele", "QMMusic::UkuleleShop",
         maker<QMMusic::UkuleleOstrivelMainPage>()},
        {"Guitar", "GuitarOstrivelMainPage", "DecoratedNotesWidgetGuitar", "guitar", "QMMusic::GuitarShop",
         maker<QMMusic::GuitarOstrivelMainPage>()},
        {"Violin", "ViolinOstrivelMainPage", "DecoratedNotesWidgetViolin", "violin", "QMMusic::ViolinShop",
         maker<QMMusic::ViolinOstrivelMainPage>()},
        {"Bass", "BassOstrivelMainPage", "DecoratedNotesWidgetBass", "bass", "QMMusic::BassShop",
         maker<QMMusic::BassOstrivelMainPage>()},
        {"Balalaika", "BalalaikaOstrivelMainPage", "DecoratedNotesWidgetBalalaika", "balalaika",
         "QMMusic::BalalaikaShop", maker<QMMusic::BalalaikaOstrivelMainPage>()},
        {"Banjo", "BanjoOstrivelMainPage", "DecoratedNotesWidgetBanjo", "banjo", "QMMusic::BanjoShop",
         maker<QMMusic::BanjoOstrivelMainPage>()},
        {"Mandolin", "MandolinOstrivelMainPage", "DecoratedNotesWidgetMandolin", "mandolin", "QMMusic::MandolinShop",
         maker<QMMusic::MandolinOstrivelMainPage>()},
    };
    return cases;
}

// Only the index goes into the test data, since an int needs no metatype registration as PageCase
// would. The row is named after the board.
void addPageRows(bool withPiano)
{
    QTest::addColumn<int>("row");
    for (int row = withPiano ? 0 : 1; row < pageCases().size(); ++row)
        QTest::newRow(pageCases().at(row).board) << row;
}

std::unique_ptr<QMMusic::BaseMainPage> shownPage(const PageCase& pageCase)
{
    std::unique_ptr<QMMusic::BaseMainPage> page(pageCase.create());
    page->initShop();
    page->resize(960, 720);
    page->show();
    // Returns null instead of using QVERIFY, whose plain return does not fit a function with a
    // result. Callers must therefore check the page before they use it; the page that failed to
    // show is deleted here.
    if (!QTest::qWaitForWindowExposed(page.get()))
        return nullptr;
    return page;
}

QWidget* boardOf(QWidget* page, const char* boardName)
{
    // Gives names such as "QMMusic::GuitarBoard". The match is on the exact class name, so it also
    // finds the guitar board, which is no BoardBase, but would pass over a subclass.
    const QByteArray className = QByteArray("QMMusic::") + boardName + "Board";
    for (QWidget* child : page->findChildren<QWidget*>()) {
        if (className == child->metaObject()->className())
            return child;
    }
    return nullptr;
}

// Gives null if the page has no button of that object name.
QPushButton* button(QWidget* page, const char* name)
{
    return page->findChild<QPushButton*>(QLatin1String(name));
}

// Separators have no useful text, so they become "-" and their place in the menu can be compared
// too.
QStringList menuTexts(QMenu* menu)
{
    QStringList texts;
    for (QAction* action : menu->actions())
        texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
    return texts;
}

// One fixed pixel format makes pictures comparable pixel by pixel. Their size is in device pixels,
// which can be more than the widget's own width and height.
QImage pictureOf(QWidget* widget)
{
    return widget->grab().toImage().convertToFormat(QImage::Format_ARGB32);
}

// Board pixels that name notes, one per distinct note, in the order a scan finds them.
QVector<QPair<QPoint, QString>> notePixels(BoardProbe& board)
{
    QVector<QPair<QPoint, QString>> pixels;
    QStringList seen;
    const QSize size = board.widget()->size();
    // Steps of 6 pixels are finer than a fingerboard's box, 32 by 10 at 800 wide, so boxes are not
    // stepped over at that size or above. Columns run from left to right, which spreads the result
    // over the length of the board.
    for (int x = 2; x < size.width(); x += 6) {
        for (int y = 2; y < size.height(); y += 6) {
            const QString note = board.noteAt(x, y);
            if (!note.isEmpty() && !seen.contains(note)) {
                seen << note;
                pixels.append({QPoint(x, y), note});
            }
        }
    }
    return pixels;
}

const QMMusic::StaffLayout& finderLayout(const char* board)
{
    for (const QMMusic::FinderInstrument& finder : QMMusic::finderInstruments()) {
        if (finder.name == QLatin1String(board))
            return finder.staff;
    }
    // Ends the program, because there is no layout to refer to. The reference returned above
    // points into the finder table, not to a copy.
    qFatal("no finder of %s", board);
}

QStringList staffNotesOf(const char* instrument)
{
    for (const QMMusic::StaffTableRow& tableRow : QMMusic::staffTableRows()) {
        if (tableRow.instrument == QLatin1String(instrument))
            return QMMusic::staffTableNotes(tableRow);
    }
    // An unknown instrument gives no notes. In signKeepsClearOfTheClefs that ends in a failure,
    // since fewer than five signs are then seen.
    return {};
}

// How far from the left edge of a square of the given side a picture drawn into it shows ink.
int inkReach(const QString& name, int side)
{
    QImage square(side, side, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, so without this the scan could take leftovers for ink.
    square.fill(Qt::transparent);
    // The painter is a temporary and is gone at the end of the statement, so the drawing is
    // finished before the pixels are read.
    QPainter(&square).drawImage(QRect(0, 0, side, side), QImage(name));
    // Searches from the right, so the first column with any ink is the furthest one. The result is
    // a width: ink up to column 30 gives 31, and an empty picture gives 0.
    for (int x = side - 1; x >= 0; --x) {
        for (int y = 0; y < side; ++y) {
            if (qAlpha(square.pixel(x, y)) > 0)
                return x + 1;
        }
    }
    return 0;
}

QPair<QString, int> lastPair(const QSignalSpy& spy)
{
    // With no signal yet, this gives an empty note and 0, so a comparison fails or goes on waiting
    // instead of reading past the end.
    if (spy.isEmpty())
        return {};
    return {spy.last().at(0).toString(), spy.last().at(1).toInt()};
}

}  // namespace

class TestNotesFinders : public QObject
{
    Q_OBJECT

private slots:
    void pageHoldsItsFinderAndShop_data() { addPageRows(true); }

    // The page is not shown, and initShop is called only halfway through, so that its effect can
    // be seen: no shop and no shop entries before it, exactly one shop after it.
    void pageHoldsItsFinderAndShop()
    {
        QFETCH(int, row);
        const PageCase& pageCase = pageCases().at(row);
        std::unique_ptr<QMMusic::BaseMainPage> page(pageCase.create());
        QCOMPARE(page->objectName(), QLatin1String(pageCase.objectName));
        const auto* panel = page->findChild<QMMusic::DecoratedNotesWidget*>();
        QVERIFY(panel);
        QCOMPARE(panel->objectName(), QLatin1String(pageCase.panelName));
        QVERIFY(boardOf(page.get(), pageCase.board));
        for (const char* side : {"Left", "Right"}) {
            const QString name = QLatin1String(pageCase.board) + QLatin1String(side) + QStringLiteral("Label");
            QVERIFY2(page->findChild<QMWidgets::Label*>(name), qPrintable(name));
        }

        QVERIFY(!page->findChild<QMMusic::MusicShopBase*>());
        QVERIFY(menuTexts(page->menuBar()->moreMenu()).filter(QStringLiteral("Must Have")).isEmpty());
        page->initShop();
        const auto shops = page->findChildren<QMMusic::MusicShopBase*>();
        QCOMPARE(shops.size(), 1);
        QCOMPARE(shops.first()->metaObject()->className(), pageCase.shopClass);
        const QStringList shopBlock{QStringLiteral("-"),    QStringLiteral("Must Have"), QStringLiteral("Nice to Have"),
                                    QStringLiteral("Read"), QStringLiteral("Hear"),      QStringLiteral("See"),
                                    QStringLiteral("-"),    QStringLiteral("Wikipedia")};
        const QStringList texts = menuTexts(page->menuBar()->moreMenu());
        // Only the end of the menu is compared, as many entries as the block has, so a page may
        // place entries of its own before it.
        QVERIFY2(texts.mid(texts.size() - shopBlock.size()) == shopBlock, qPrintable(texts.join(QLatin1Char('|'))));
    }

    // A note picked on the staff is highlighted on the board; a note pressed on the board is
    // shown and named on the staff, and the staff's answer leaves the board on that note.
    void noteTravelsBothWays_data() { addPageRows(true); }

    void noteTravelsBothWays()
    {
        QFETCH(int, row);
        const PageCase& pageCase = pageCases().at(row);
        const auto page = shownPage(pageCase);
        QVERIFY(page);
        QWidget* board = boardOf(page.get(), pageCase.board);
        auto* panel = page->findChild<QMMusic::DecoratedNotesWidget*>();
        QMMusic::NotesWidget* staff = panel->notesWidget();
        QVERIFY(staff->isVisible());

        // A board of the same kind and size, driven directly, tells which columns a note lights.
        HostedBoard reference = makeBoard(QLatin1String(pageCase.board));
        // The two boards must have equal size, because pixels found on the reference are clicked
        // on the page's board and columns are compared between them.
        QVERIFY(showAtWidth(*reference, board->width()));
        QCOMPARE(reference->widget()->size(), board->size());

        QSignalSpy fromStaff(panel, &QMMusic::DecoratedNotesWidget::noteChanged);
        QSignalSpy fromBoard(board, SIGNAL(noteChanged(QString, int)));

        // Staff to board: a note in the middle of the instrument's range.
        QStringList staffNotes;
        for (const QMMusic::StaffTableRow& tableRow : QMMusic::staffTableRows()) {
            if (tableRow.instrument == QLatin1String(pageCase.staffInstrument))
                staffNotes = QMMusic::staffTableNotes(tableRow);
        }
        const QString picked = staffNotes.at(staffNotes.size() / 2);
        QImage boardBefore = pictureOf(board);
        QImage referenceBefore = pictureOf(reference->widget());
        const int pickedHeight = staff->notePosition(picked).y();
        // Only the height chooses the note here; the click goes to the middle of the staff's
        // width.
        QTest::mouseClick(staff, Qt::LeftButton, Qt::NoModifier, QPoint(staff->width() / 2, pickedHeight));
        QCOMPARE(lastPair(fromStaff), qMakePair(picked, 0));
        // A note set from the staff must not be announced again by the board, or the two would
        // answer each other.
        QCOMPARE(fromBoard.count(), 0);
        reference->setNote(picked, 0);
        QImage boardAfter = pictureOf(board);
        QImage referenceAfter = pictureOf(reference->widget());
        const auto lit = differingColumns(referenceBefore, referenceAfter);
        // Without this, two boards that both failed to light anything would compare as equal.
        QVERIFY(!lit.isEmpty());
        QCOMPARE(differingColumns(boardBefore, boardAfter), lit);

        // Board to staff, for notes spread over the board.
        const auto pixels = notePixels(*reference);
        QVERIFY(pixels.size() > 3);
        // Takes the first, the last and two between. With 25 notes these are entries 0, 8, 16 and
        // 24; the check for more than 3 above keeps the four apart.
        for (int i : {0, int(pixels.size()) / 3, int(pixels.size()) * 2 / 3, int(pixels.size()) - 1}) {
            // Both pictures are taken afresh for each press, because the boards still show the
            // note from the step before.
            boardBefore = pictureOf(board);
            referenceBefore = pictureOf(reference->widget());
            fromBoard.clear();
            QTest::mouseClick(board, Qt::LeftButton, Qt::NoModifier, pixels.at(i).first);
            QCOMPARE(fromBoard.count(), 1);
            const QPair<QString, int> sent = lastPair(fromBoard);
            // Waits for the staff to report the note the board sent, as the answer need not have
            // arrived when the click returns. Only then is the board's picture compared, so a
            // change made by that answer would be seen.
            QTRY_COMPARE(lastPair(fromStaff), sent);
            reference->setNote(sent.first, sent.second);
            QCOMPARE(differingColumns(boardBefore, pictureOf(board)),
                     differingColumns(referenceBefore, pictureOf(reference->widget())));
        }
    }

    // On every finder's staff the sign beside a sharpened note keeps clear of the clefs, for
    // every note the staff shows from its board.
    void signKeepsClearOfTheClefs_data() { addPageRows(true); }

    void signKeepsClearOfTheClefs()
    {
        QFETCH(int, row);
        const PageCase& pageCase = pageCases().at(row);
        const auto page = shownPage(pageCase);
        QVERIFY(page);
        QMMusic::NotesWidget* staff = page->findChild<QMMusic::DecoratedNotesWidget*>()->notesWidget();
        const QMMusic::StaffLayout& layout = finderLayout(pageCase.board);
        const float s = staff->lineSpacing();
        int clefReach = 0;
        // A hidden staff has no clef to keep clear of. The reach is that of the wider clef among
        // those shown, measured at the size in line spacings and from the staff's left edge.
        if (!layout.trebleStaffHidden)
            clefReach = std::max(clefReach, inkReach(QStringLiteral(":/violinkey.png"), int(8 * s)));
        if (!layout.bassStaffHidden)
            clefReach = std::max(clefReach, inkReach(QStringLiteral(":/basskey.png"), int(4 * s)));
        QVERIFY(clefReach > 0);
        // The sign buttons and the label above the staff change with the sign too.
        int below = staff->findChild<QLabel*>(QStringLiteral("NoteLabel"))->geometry().bottom();
        for (QPushButton* sign : staff->findChildren<QPushButton*>())
            below = std::max(below, sign->geometry().bottom());

        QStringList touching;
        int signsSeen = 0;
        for (const QString& note : staffNotesOf(pageCase.staffInstrument)) {
            // E and B have no sharp of their own in these note names; the next semitone is F or C.
            if (note.startsWith(QLatin1Char('E')) || note.startsWith(QLatin1Char('B')))
                continue;
            // The same note is shown without and with the sign, so below the buttons and the label
            // the two pictures should differ just where the sign is.
            staff->slotShowNote(note, 0);
            const QImage plain = pictureOf(staff);
            staff->slotShowNote(note, 1);
            const QImage signed_ = pictureOf(staff);
            const qreal ratio = plain.devicePixelRatio();
            // Starts at the full width, which no differing pixel can have, so it also means that
            // no difference was found.
            int signLeft = plain.width();
            for (int y = int((below + 1) * ratio); y < plain.height(); ++y) {
                for (int x = 0; x < plain.width(); ++x) {
                    if (plain.pixel(x, y) != signed_.pixel(x, y))
                        signLeft = std::min(signLeft, x);
                }
            }
            if (signLeft == plain.width())
                continue;  // drawn among the buttons
            ++signsSeen;
            // The sign's column is in device pixels and is divided by the ratio to match the
            // clef's reach. Equality counts as touching: a reach of 31 means ink up to column 30,
            // so a sign starting at 31 would stand directly against it.
            if (signLeft / ratio <= clefReach)
                touching << QStringLiteral("%1 at %2").arg(note).arg(signLeft / ratio);
        }
        // Notes without a measurable sign are skipped above, so this keeps the test from passing
        // with nothing measured.
        QVERIFY(signsSeen >= 5);
        QVERIFY2(touching.isEmpty(),
                 qPrintable(QStringLiteral("clefs reach %1: ").arg(clefReach) + touching.join(QStringLiteral(", "))));
    }

    // Find Note is refused, with a message, while a run goes on; it is taken once the run stops.
    void findNoteWaitsForTheRunToStop_data() { addPageRows(false); }

    void findNoteWaitsForTheRunToStop()
    {
        QFETCH(int, row);
        const auto page = shownPage(pageCases().at(row));
        QVERIFY(page);
        auto* panel = page->findChild<QMMusic::DecoratedNotesWidget*>();
        auto* trainer = page->findChild<QMMusic::NotesTrainerWidget*>();
        QMMusic::NotesWidget* staff = panel->notesWidget();
        QPushButton* findNote = button(page.get(), "DualButtonLeft");
        QPushButton* training = button(page.get(), "DualButtonRight");
        QPushButton* start = button(page.get(), "RoundButton");
        QVERIFY(findNote->isChecked());
        QVERIFY(staff->isVisible());
        QVERIFY(!trainer->isVisible());

        QTest::mouseClick(training, Qt::LeftButton);
        QVERIFY(trainer->isVisible());
        QVERIFY(!staff->isVisible());
        QTest::mouseClick(start, Qt::LeftButton);
        QVERIFY(panel->isTraining());

        QStringList boxTexts;
        // Has to be in place before the click, because a modal box holds up mouseClick until it is
        // answered. It reads the box's labels first and accepts afterwards, when the texts would
        // no longer be there to read.
        TestSupport::ModalAnswerer refusal(TestSupport::ModalAnswerer::inspectThen(
            [&boxTexts](QWidget* box) {
                for (QLabel* label : box->findChildren<QLabel*>())
                    boxTexts << label->text();
            },
            TestSupport::ModalAnswerer::accept()));
        QTest::mouseClick(findNote, Qt::LeftButton);
        QVERIFY(refusal.answered());
        QCOMPARE(refusal.modalTitle(), QStringLiteral("Info"));
        QVERIFY2(boxTexts.contains(QStringLiteral("Please, stop the training to be able to do other actions.")),
                 qPrintable(boxTexts.join(QLatin1Char('|'))));
        // The click on Find Note must be undone as a whole: the training button stays checked, the
        // trainer stays in view and the run goes on.
        QVERIFY(training->isChecked());
        QVERIFY(!findNote->isChecked());
        QVERIFY(trainer->isVisible());
        QVERIFY(panel->isTraining());

        // The same round button that started the run also stops it.
        QTest::mouseClick(start, Qt::LeftButton);
        QVERIFY(!panel->isTraining());
        // Expected to find no box. If one did appear, it would be accepted, and the test would
        // fail on the next check instead of hanging in the click.
        TestSupport::ModalAnswerer noBox(TestSupport::ModalAnswerer::accept(), 500);
        QTest::mouseClick(findNote, Qt::LeftButton);
        QVERIFY(!noBox.answered());
        QVERIFY(staff->isVisible());
        QVERIFY(!trainer->isVisible());
        QVERIFY(findNote->isChecked());
    }
};

STRUMBRELLA_TEST_MAIN(TestNotesFinders)
#include "tst_NotesFinders.moc"
