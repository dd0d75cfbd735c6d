// The introduction slide show: numbered slides, the automatic advance, "Never show on start",
// and pictures of any shape shown whole on black.
#include <ScreenSizeOverride.h>
#include <TestMain.h>

#include <QMWidgets/application/App.h>
#include <QMWidgets/help/HelpDialog.h>
#include <QMWidgets/help/HelpDisplay.h>
#include <QMWidgets/help/HelpViewArea.h>

#include <QBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

using namespace TestSupport;
using QMWidgets::App;

namespace {
// The one piece of state these tests share: it lives in the application's settings, not in a
// dialog, so a choice made in one test would carry over into the next if init() did not put it
// back.
const QString kNeverKey = QStringLiteral("NeverShowItAgain");

// Tests index this list, taking at(2) as the button numbered 3, so they rely on the buttons being
// found in the order they were added.
QList<QPushButton*> slideButtons(QWidget* root)
{
    return root->findChildren<QPushButton*>(QStringLiteral("HelpSlideButton"));
}

// Gives the number on the first checked button, or an empty string when none is checked, as is the
// case before the dialog is first shown.
QString checkedSlide(QWidget* root)
{
    for (QPushButton* button : slideButtons(root)) {
        if (button->isChecked())
            return button->text();
    }
    return QString();
}

// The result of findChild() is used without a check, so root must contain a HelpDisplay.
QString shownPicture(QWidget* root)
{
    return root->findChild<QMWidgets::HelpDisplay*>()->picture();
}

// The search goes through the view area first, so a timer belonging to another part of the dialog
// is not picked up by mistake.
QTimer* slideTimer(QWidget* root)
{
    return root->findChild<QMWidgets::HelpViewArea*>()->findChild<QTimer*>();
}

// The text must match exactly, including the ampersand of the shortcut. The object name keeps the
// numbered slide buttons out of the search. Returns null when nothing matches, and callers use the
// result directly.
QPushButton* dialogButton(QWidget* dialog, const QString& text)
{
    for (QPushButton* button : dialog->findChildren<QPushButton*>(QStringLiteral("PushButton"))) {
        if (button->text() == text)
            return button;
    }
    return nullptr;
}

// File names count from 0 while the buttons count from 1, so the button "3" belongs to slide2.jpg.
// The tests using these names compare them as strings and do not look at the painted result.
std::unique_ptr<QMWidgets::HelpDialog> dialogWithSlides(int count)
{
    auto dialog = std::make_unique<QMWidgets::HelpDialog>(nullptr);
    for (int i = 0; i < count; ++i)
        dialog->addSlide(QStringLiteral("slide%1.jpg").arg(i));
    return dialog;
}

// QImage::save() chooses the format from the suffix of the name. With .png the colour survives
// exactly, which the pixel comparisons need; a lossy format could shift it.
QString writePicture(const QString& folder, const QString& name, const QSize& size, const QColor& colour)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(colour);
    const QString path = folder + QLatin1Char('/') + name;
    picture.save(path);
    return path;
}

// A pixel of a grabbed widget, in the widget's own coordinates.
QColor pixelAt(const QImage& grabbed, const QPoint& point)
{
    // A grab holds device pixels: at a ratio of 2 the widget point (200, 150) is found at pixel
    // (400, 300).
    const qreal ratio = grabbed.devicePixelRatio();
    return grabbed.pixelColor(qRound(point.x() * ratio), qRound(point.y() * ratio));
}
}  // namespace

// Qt Test runs the private slots in the order declared here and feeds each test from the slot of
// the same name ending in _data, if there is one. Each test builds its own widgets, so apart from
// the setting no test depends on another having run.
class TestHelpDialog : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void slidesGetNumberedButtons();
    void showStartsAtTheFirstSlideAndAdvancesEveryFourSeconds();
    void nextSlideWrapsAfterTheLast();
    void clickingANumberShowsThatSlideAndStopsTheShow();
    void closingStopsTheShowAndReopeningGoesOn();
    void answersAndTheNeverShowSetting_data();
    void answersAndTheNeverShowSetting();
    void neverButtonStaysHiddenOnceChosen();
    void smallScreensGetASmallerDisplayAndAButtonColumn_data();
    void smallScreensGetASmallerDisplayAndAButtonColumn();
    void pictureIsLetterboxedOnBlack_data();
    void pictureIsLetterboxedOnBlack();
    void missingPictureLeavesOnlyBlack();
};

// Qt Test calls this before each test function and again before each data row, so the row that
// sets the setting to true does not affect a later one.
void TestHelpDialog::init()
{
    App::instance()->setSetting(kNeverKey, false);
}

void TestHelpDialog::slidesGetNumberedButtons()
{
    const auto dialog = dialogWithSlides(8);
    QCOMPARE(dialog->objectName(), QStringLiteral("Dialog"));
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Strumbrella Introduction"));

    const QList<QPushButton*> buttons = slideButtons(dialog.get());
    QStringList texts;
    for (QPushButton* button : buttons) {
        texts << button->text();
        QVERIFY(button->isFlat());
        QVERIFY(button->isCheckable());
        // Equal minimum and maximum sizes pin the button to 18 x 18, whatever room the layout has.
        QCOMPARE(button->minimumSize(), QSize(18, 18));
        QCOMPARE(button->maximumSize(), QSize(18, 18));
    }
    QCOMPARE(texts, QStringList({"1", "2", "3", "4", "5", "6", "7", "8"}));
    // A second slide show numbers its own slides from 1.
    QCOMPARE(slideButtons(dialogWithSlides(2).get()).first()->text(), QStringLiteral("1"));
}

void TestHelpDialog::showStartsAtTheFirstSlideAndAdvancesEveryFourSeconds()
{
    const auto dialog = dialogWithSlides(3);
    // Adding slides selects none of them; the first is chosen when the dialog is shown.
    QVERIFY(checkedSlide(dialog.get()).isEmpty());
    QElapsedTimer clock;
    // Started before show(), so the measured time cannot come out shorter than the timer's own
    // wait.
    clock.start();
    dialog->show();

    // Compared without running the event loop first: the first slide has to be in place as soon as
    // show() returns.
    QCOMPARE(checkedSlide(dialog.get()), QStringLiteral("1"));
    QCOMPARE(shownPicture(dialog.get()), QStringLiteral("slide0.jpg"));
    // Runs the event loop so the timer can fire. The limit leaves 2 seconds beyond the 4 second
    // interval for a slow machine.
    QTRY_COMPARE_WITH_TIMEOUT(checkedSlide(dialog.get()), QStringLiteral("2"), 6000);
    // The timer may fire up to 5% early.
    QVERIFY2(clock.elapsed() >= 3800, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(shownPicture(dialog.get()), QStringLiteral("slide1.jpg"));
    QCOMPARE(slideTimer(dialog.get())->interval(), 4000);
}

void TestHelpDialog::nextSlideWrapsAfterTheLast()
{
    const auto dialog = dialogWithSlides(8);
    dialog->show();
    auto* area = dialog->findChild<QMWidgets::HelpViewArea*>();

    QStringList seen;
    // The slot is called directly, and the loop does not return to the event loop, so the running
    // timer cannot slip in a step. From slide 1, seven steps reach slide 8, the eighth wraps to 1
    // and the ninth shows that the order carries on from there.
    for (int step = 0; step < 9; ++step) {
        area->slotShowNextSlide();
        // Number and picture are recorded together, so a button that runs ahead of its picture
        // shows up in the comparison.
        seen << checkedSlide(dialog.get()) + QLatin1Char(':') + shownPicture(dialog.get());
    }
    QCOMPARE(seen, QStringList({"2:slide1.jpg", "3:slide2.jpg", "4:slide3.jpg", "5:slide4.jpg", "6:slide5.jpg",
                                "7:slide6.jpg", "8:slide7.jpg", "1:slide0.jpg", "2:slide1.jpg"}));

    // Nothing to show is no fault.
    QMWidgets::HelpViewArea empty(nullptr);
    // No check follows these calls; the test passes if they return.
    empty.slotShowNextSlide();
    empty.slotStartSlideShow();
}

void TestHelpDialog::clickingANumberShowsThatSlideAndStopsTheShow()
{
    const auto dialog = dialogWithSlides(8);
    dialog->show();
    // Makes the last check meaningful: the timer was running, so it was the click that stopped it.
    QVERIFY(slideTimer(dialog.get())->isActive());

    QTest::mouseClick(slideButtons(dialog.get()).at(2), Qt::LeftButton);

    QCOMPARE(checkedSlide(dialog.get()), QStringLiteral("3"));
    QCOMPARE(shownPicture(dialog.get()), QStringLiteral("slide2.jpg"));
    QVERIFY(!slideTimer(dialog.get())->isActive());
}

// A click stops the timer but does not switch the show off for good: hiding and showing the dialog
// starts it again, from the slide that was chosen and not from the first.
void TestHelpDialog::closingStopsTheShowAndReopeningGoesOn()
{
    const auto dialog = dialogWithSlides(8);
    dialog->show();
    QTest::mouseClick(slideButtons(dialog.get()).at(2), Qt::LeftButton);
    dialog->hide();
    // The click had already stopped the timer, so this shows that hiding does not restart it. The
    // hide at the end of the test is the one that stops a running timer.
    QVERIFY(!slideTimer(dialog.get())->isActive());

    dialog->show();
    QVERIFY(slideTimer(dialog.get())->isActive());
    QCOMPARE(checkedSlide(dialog.get()), QStringLiteral("3"));
    QCOMPARE(shownPicture(dialog.get()), QStringLiteral("slide2.jpg"));

    dialog->hide();
    QVERIFY(!slideTimer(dialog.get())->isActive());
}

void TestHelpDialog::answersAndTheNeverShowSetting_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("result");
    QTest::addColumn<bool>("neverShow");
    // Texts with an ampersand are button labels to look up; "Escape" and "frame" are keywords the
    // test turns into a key press and a close().
    QTest::newRow("Close") << "&Close" << int(QDialog::Rejected) << false;
    QTest::newRow("Escape") << "Escape" << int(QDialog::Rejected) << false;
    QTest::newRow("window frame") << "frame" << int(QDialog::Rejected) << false;
    QTest::newRow("Never show on start") << "&Never show on start" << int(QDialog::Accepted) << true;
}

void TestHelpDialog::answersAndTheNeverShowSetting()
{
    QFETCH(QString, answer);
    QFETCH(int, result);
    QFETCH(bool, neverShow);
    const auto dialog = dialogWithSlides(2);
    dialog->show();
    // The Escape row sends its key to the dialog's focus widget, so the window must be active and
    // the focus settled first.
    QVERIFY(QTest::qWaitForWindowActive(dialog.get()));

    if (answer == "Escape")
        QTest::keyClick(dialog->focusWidget(), Qt::Key_Escape);
    else if (answer == "frame")
        dialog->close();
    else
        QTest::mouseClick(dialogButton(dialog.get(), answer), Qt::LeftButton);

    QVERIFY(!dialog->isVisible());
    QCOMPARE(dialog->result(), result);
    QCOMPARE(App::instance()->setting(kNeverKey, false).toBool(), neverShow);
    // showOnStart() is static and needs no dialog; it has to report the opposite of the stored
    // setting.
    QCOMPARE(QMWidgets::HelpDialog::showOnStart(), !neverShow);
}

void TestHelpDialog::neverButtonStaysHiddenOnceChosen()
{
    const auto dialog = dialogWithSlides(2);
    dialog->show();
    QPushButton* never = dialogButton(dialog.get(), QStringLiteral("&Never show on start"));
    QVERIFY(never->isVisible());
    // hasFocus() is true only in the active window, so the next check has to wait for activation.
    QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
    QVERIFY(dialogButton(dialog.get(), QStringLiteral("&Close"))->hasFocus());

    // The click also closes the dialog, but the dialog object lives on, so the pointer stays valid
    // for the second show().
    QTest::mouseClick(never, Qt::LeftButton);
    dialog->show();
    QVERIFY(!never->isVisible());

    // init() does not run within a test, so the setting is still true and a newly built dialog
    // must hide the button as well.
    const auto later = dialogWithSlides(2);
    later->show();
    QVERIFY(!dialogButton(later.get(), QStringLiteral("&Never show on start"))->isVisible());
}

void TestHelpDialog::smallScreensGetASmallerDisplayAndAButtonColumn_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<QSize>("displayMinimum");
    QTest::addColumn<bool>("buttonsInAColumn");
    QTest::newRow("normal") << QSize(800, 600) << QSize(400, 300) << false;
    // One short side is enough: 479 in height or in width gives the small form although the other
    // side is 800.
    QTest::newRow("short screen") << QSize(800, 479) << QSize(280, 220) << true;
    QTest::newRow("narrow screen") << QSize(479, 800) << QSize(280, 220) << true;
}

void TestHelpDialog::smallScreensGetASmallerDisplayAndAButtonColumn()
{
    QFETCH(QSize, screen);
    QFETCH(QSize, displayMinimum);
    QFETCH(bool, buttonsInAColumn);
    // Set before the dialog is built and kept until the end of the function, so construction and
    // display both happen under the given screen size.
    ScreenSizeOverride screenSize(screen);
    const auto dialog = dialogWithSlides(1);
    dialog->show();

    QCOMPARE(dialog->findChild<QMWidgets::HelpDisplay*>()->minimumSize(), displayMinimum);
    // pos() is relative to the parent widget, so comparing the two positions assumes that both
    // buttons share a parent.
    const QPoint never = dialogButton(dialog.get(), QStringLiteral("&Never show on start"))->pos();
    const QPoint close = dialogButton(dialog.get(), QStringLiteral("&Close"))->pos();
    if (buttonsInAColumn) {
        QVERIFY(close.y() > never.y());
    } else {
        QCOMPARE(close.y(), never.y());
        QVERIFY(close.x() > never.x());
    }
}

void TestHelpDialog::pictureIsLetterboxedOnBlack_data()
{
    QTest::addColumn<QSize>("pictureSize");
    QTest::addColumn<QRect>("pictureArea");
    // A 400 x 300 display; each picture is shown whole at the largest size that fits, centred.
    QTest::newRow("wide") << QSize(800, 200) << QRect(0, 100, 400, 100);
    // Height decides here: 300 / 400 scales 100 x 400 to 75 x 300, and (400 - 75) / 2 = 162.5
    // gives a left edge of 162. For the wide picture width decides: 400 / 800 gives 400 x 100,
    // with 100 rows of black above and below.
    QTest::newRow("tall") << QSize(100, 400) << QRect(162, 0, 75, 300);
    QTest::newRow("same shape, small") << QSize(40, 30) << QRect(0, 0, 400, 300);
    QTest::newRow("same shape, large") << QSize(1600, 1200) << QRect(0, 0, 400, 300);
}

void TestHelpDialog::pictureIsLetterboxedOnBlack()
{
    QFETCH(QSize, pictureSize);
    QFETCH(QRect, pictureArea);
    QTemporaryDir folder;
    const QString path = writePicture(folder.path(), QStringLiteral("slide.png"), pictureSize, Qt::red);
    QMWidgets::HelpDisplay display(nullptr);
    display.setFixedSize(400, 300);
    display.setPicture(path);

    // grab() renders a widget that was not shown, so no window is needed; the fixed size makes the
    // grab cover exactly 400 x 300 points.
    const QImage grabbed = display.grab().toImage();

    // Well inside the picture it is red; a few pixels outside it black.
    const QRect inside = pictureArea.adjusted(3, 3, -3, -3);
    // The margin of 3 keeps the points clear of the picture's edge, where rounding and smooth
    // scaling can mix red with black.
    for (const QPoint& point : {inside.topLeft(), inside.bottomRight(), inside.center()})
        QCOMPARE(pixelAt(grabbed, point), QColor(Qt::red));
    const QRect outside = pictureArea.adjusted(-3, -3, 3, 3);
    for (const QPoint& point : {outside.topLeft(), outside.bottomRight(), QPoint(outside.left(), pictureArea.center().y()),
                                QPoint(pictureArea.center().x(), outside.top())}) {
        // Points beyond the display are skipped. Of the four, the wide row keeps (199, 97), the
        // tall row keeps (159, 149), and the two rows that fill the display keep none.
        if (display.rect().contains(point))
            QCOMPARE(pixelAt(grabbed, point), QColor(Qt::black));
    }
}

void TestHelpDialog::missingPictureLeavesOnlyBlack()
{
    QMWidgets::HelpDisplay display(nullptr);
    display.setFixedSize(400, 300);
    display.setPicture(QStringLiteral("no-such-slide.jpg"));
    const QImage grabbed = display.grab().toImage();
    // The first pixel, the centre and the last pixel of the 400 x 300 area.
    for (const QPoint& point : {QPoint(0, 0), QPoint(200, 150), QPoint(399, 299)})
        QCOMPARE(pixelAt(grabbed, point), QColor(Qt::black));

    // No picture at all: nothing is painted over the frame.
    QMWidgets::HelpDisplay empty(nullptr);
    // setPicture() is not called on this one. A name that cannot be loaded still gives black,
    // whereas a display without a name leaves its ground as it is.
    empty.setFixedSize(400, 300);
    QVERIFY(pixelAt(empty.grab().toImage(), QPoint(200, 150)) != QColor(Qt::black));
}

// The Q_OBJECT class is defined in a .cpp, so its generated moc code has to be included after it.
STRUMBRELLA_TEST_MAIN(TestHelpDialog)
#include "tst_HelpDialog.moc"
