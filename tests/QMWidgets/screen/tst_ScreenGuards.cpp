// The screen locker (offscreen only: it seizes the input of the whole display) and the label
// that hides its content while another program is active.
#include <TestMain.h>

#include <QMWidgets/screen/NoScreenShotWidget.h>
#include <QMWidgets/screen/ScreenLocker.h>

#include <QBoxLayout>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>

using QMWidgets::NoScreenShotWidget;
using QMWidgets::ScreenLocker;

namespace {
// Takes the first push button in the locker, so it relies on the locker having no other. It finds
// the button while hidden too.
QPushButton* unlockButton(ScreenLocker& locker)
{
    return locker.findChild<QPushButton*>();
}

// Locked means all of this at once: shown full screen, frameless, on top, as large as the primary
// screen, and both input grabs held. The grabs belong to the button and not to the locker itself,
// so a click anywhere reaches the button.
bool isLocked(ScreenLocker& locker)
{
    const Qt::WindowFlags flags = locker.windowFlags();
    return locker.isVisible() && locker.isFullScreen() && flags.testFlag(Qt::FramelessWindowHint)
           && flags.testFlag(Qt::WindowStaysOnTopHint) && locker.size() == QGuiApplication::primaryScreen()->size()
           && QWidget::keyboardGrabber() == unlockButton(locker) && QWidget::mouseGrabber() == unlockButton(locker);
}

// A guard window holding a line edit, a button with a menu and a combo box.
struct Guard
{
    // The one member held by value. The layout makes the three widgets its children and the menu
    // belongs to its button, so destroying the label frees everything and the struct needs no
    // destructor.
    NoScreenShotWidget label{nullptr};
    QLineEdit* edit = new QLineEdit;
    QPushButton* menuButton = new QPushButton(QStringLiteral("Menu"));
    QMenu* menu = new QMenu(menuButton);
    QComboBox* combo = new QComboBox;

    Guard()
    {
        // The menu and the list get entries so that they could really open; a stray pop-up would
        // then show up in content().
        menu->addAction(QStringLiteral("Entry"));
        menuButton->setMenu(menu);
        combo->addItems({QStringLiteral("one"), QStringLiteral("two")});
        auto* layout = new QVBoxLayout(&label);
        layout->addWidget(edit);
        layout->addWidget(menuButton);
        layout->addWidget(combo);
        label.resize(300, 200);
        label.show();
        activate();
    }

    void activate()
    {
        // Activation is set through QApplication, so the tests need no window manager. The line
        // edit then takes the focus, as it would while a user types.
        QApplication::setActiveWindow(&label);
        edit->setFocus();
    }

    // What shows: the three children, and whether any pop-up window of theirs opened.
    QString content() const
    {
        // Gives one word for each child and one for each stray window, such as "shown shown shown
        // popup", so a single comparison covers everything.
        QStringList shown;
        for (QWidget* child :
             {static_cast<QWidget*>(edit), static_cast<QWidget*>(menuButton), static_cast<QWidget*>(combo)})
            shown << (child->isVisible() ? QStringLiteral("shown") : QStringLiteral("hidden"));
        for (QWidget* window : QApplication::topLevelWidgets()) {
            // The children live inside the label and are not top-level windows; what remains
            // visible here is a menu or a combo box list that opened by itself.
            if (window != &label && window->isVisible())
                shown << QStringLiteral("popup");
        }
        return shown.join(QLatin1Char(' '));
    }
};
}  // namespace

class TestScreenGuards : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void untouchedLockerLocksWithinATickAndStaysLocked();
    void lockSlotsLockAtOnce();
    void unlockReleasesOncePerClickUntilTheNextTick();
    void destroyedLockerHoldsNothing();
    void guardTextDefaultsToNo_data();
    void guardTextDefaultsToNo();
    void contentFollowsTheApplicationsActivation();
    void keyInAFilteredChildHidesTheContent();
};

void TestScreenGuards::initTestCase()
{
    // A skip in initTestCase() skips every test of the class, so no locker is created on a real
    // display.
    if (QGuiApplication::platformName() != QLatin1String("offscreen"))
        QSKIP("The locker seizes the whole display's keyboard and mouse; it runs on the offscreen platform only");
}

void TestScreenGuards::untouchedLockerLocksWithinATickAndStaysLocked()
{
    ScreenLocker locker(nullptr);
    QVERIFY(!locker.isVisible());
    // Nothing asks the locker to lock; its own timer does, which is why this has to be polled.
    QTRY_VERIFY(isLocked(locker));
    QVERIFY(!unlockButton(locker)->isVisible());

    // Each disturbance is undone by a later tick: first the hidden window, then the lost keyboard
    // grab. The unlock button stays hidden until it is asked for.
    locker.hide();
    QTRY_VERIFY(isLocked(locker));
    unlockButton(locker)->releaseKeyboard();
    QTRY_VERIFY(isLocked(locker));
    QVERIFY(!unlockButton(locker)->isVisible());
    locker.showUnlockButton();
    QVERIFY(unlockButton(locker)->isVisible());
    QCOMPARE(unlockButton(locker)->text(), QStringLiteral("Unlock"));
}

void TestScreenGuards::lockSlotsLockAtOnce()
{
    for (const char* slot : {"slotLock", "slotTest", "slotCheck"}) {
        // A new locker for each slot, so that a lock taken by one call cannot make the next one
        // pass.
        ScreenLocker locker(nullptr);
        QVERIFY(QMetaObject::invokeMethod(&locker, slot));
        // Before the first tick of the lock timer.
        QVERIFY2(locker.isVisible() && locker.windowState().testFlag(Qt::WindowFullScreen), slot);
        QVERIFY2(QWidget::keyboardGrabber() == unlockButton(locker), slot);
        QVERIFY2(QWidget::mouseGrabber() == unlockButton(locker), slot);
        // The remaining conditions, such as the window flags and the exact size, may arrive later
        // and are polled.
        QTRY_VERIFY2(isLocked(locker), slot);
    }
}

void TestScreenGuards::unlockReleasesOncePerClickUntilTheNextTick()
{
    ScreenLocker locker(nullptr);
    QSignalSpy unlocked(&locker, SIGNAL(unlocked()));
    locker.showUnlockButton();
    QTRY_VERIFY(isLocked(locker));
    QTest::mouseClick(unlockButton(locker), Qt::LeftButton);
    QCOMPARE(unlocked.count(), 1);
    // Read straight after the click, before the next tick takes the grabs back. Unlocking is thus
    // a short release, and a caller that wants to stay unlocked has to act on the signal.
    QVERIFY(QWidget::keyboardGrabber() == nullptr);
    QVERIFY(QWidget::mouseGrabber() == nullptr);
    QTRY_VERIFY(isLocked(locker));
    QTest::mouseClick(unlockButton(locker), Qt::LeftButton);
    QCOMPARE(unlocked.count(), 2);
}

void TestScreenGuards::destroyedLockerHoldsNothing()
{
    {
        // The inner scope destroys the locker before the grabs are checked. A grab left behind
        // would point at a deleted button and swallow further input.
        ScreenLocker locker(nullptr);
        QTRY_VERIFY(isLocked(locker));
    }
    QVERIFY(QWidget::keyboardGrabber() == nullptr);
    QVERIFY(QWidget::mouseGrabber() == nullptr);
}

void TestScreenGuards::guardTextDefaultsToNo_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    QTest::newRow("empty") << QString() << QStringLiteral("<H1><CENTER>No!</CENTER></H1>");
    QTest::newRow("own text") << QStringLiteral("Hidden") << QStringLiteral("Hidden");
}

void TestScreenGuards::guardTextDefaultsToNo()
{
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QCOMPARE(NoScreenShotWidget(text, nullptr).text(), shown);
    // The constructor without a text must fall back to the same default as an empty text.
    QCOMPARE(NoScreenShotWidget(nullptr).text(), QStringLiteral("<H1><CENTER>No!</CENTER></H1>"));
}

void TestScreenGuards::contentFollowsTheApplicationsActivation()
{
    Guard guard;
    QCOMPARE(guard.content(), QStringLiteral("shown shown shown"));
    // Another program becomes active.
    QApplication::setActiveWindow(nullptr);
    // Read without turning the event loop, so the content has to vanish within the deactivation
    // itself.
    QCOMPARE(guard.content(), QStringLiteral("hidden hidden hidden"));
    // Back again: the content returns, and the menu and the combo box's list stay closed.
    guard.activate();
    QCOMPARE(guard.content(), QStringLiteral("shown shown shown"));
    QVERIFY(!guard.menu->isVisible());
}

void TestScreenGuards::keyInAFilteredChildHidesTheContent()
{
    Guard guard;
    // Comes after Guard has built its children, so they exist when the filters are installed.
    guard.label.installKeyFilters();
    QTest::keyClick(guard.edit, Qt::Key_A);
    QCOMPARE(guard.content(), QStringLiteral("hidden hidden hidden"));
    // The key is swallowed as well as noticed: the "a" does not reach the line edit, neither now
    // nor after the content returns.
    QCOMPARE(guard.edit->text(), QString());
    // The focus leaving the hidden child does not bring the content back.
    QCoreApplication::processEvents();
    QCOMPARE(guard.content(), QStringLiteral("hidden hidden hidden"));
    // Leaving the application and coming back does.
    QApplication::setActiveWindow(nullptr);
    guard.activate();
    QCOMPARE(guard.content(), QStringLiteral("shown shown shown"));
    QCOMPARE(guard.edit->text(), QString());
}

// As the test class is defined in this source file, its moc output is included right after the
// main macro.
STRUMBRELLA_TEST_MAIN(TestScreenGuards)
#include "tst_ScreenGuards.moc"
