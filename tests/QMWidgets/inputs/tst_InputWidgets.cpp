// The e-mail edit, the search filter, the animated switch and the centring filter.
#include <TestMain.h>

#include <QMWidgets/buttons/CheckButton.h>
#include <QMWidgets/inputs/AniSwitch.h>
#include <QMWidgets/inputs/EmailEdit.h>
#include <QMWidgets/inputs/SearchFilter.h>
#include <QMWidgets/window/CenterFilter.h>

#include <QDesktopWidget>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStateMachine>

using QMWidgets::AniSwitch;
using QMWidgets::EmailEdit;
using QMWidgets::SearchFilter;

namespace {
// Searches the whole tree below owner by object name and returns null when there is no match;
// callers use the result without a check.
QPushButton* button(QWidget* owner, const QString& name)
{
    return owner->findChild<QPushButton*>(name);
}

// A search filter on a dark ground, shown in a window of its own, so the white hint shows.
struct DarkFilter
{
    // Declared first because the two edits take its address when they are initialised. As their
    // parent it also deletes them, hence the plain pointers.
    QWidget window;
    SearchFilter* filter = new SearchFilter(&window);
    QLineEdit* other = new QLineEdit(&window);

    // Only the Base colour is changed, so light pixels in the filter stand out from the ground.
    // The second edit sits below the first and gives the tests somewhere else to put the focus.
    DarkFilter()
    {
        QPalette palette = filter->palette();
        palette.setColor(QPalette::Base, QColor(20, 20, 20));
        filter->setPalette(palette);
        filter->setGeometry(0, 0, 200, 24);
        other->setGeometry(0, 40, 200, 24);
        window.resize(220, 80);
        window.show();
        // Keyboard focus works only in the active window; tests that depend on it also wait for
        // the activation to arrive.
        QApplication::setActiveWindow(&window);
    }

    QPushButton* clearButton() const { return button(filter, QStringLiteral("SearchFilterDel")); }

    // Counts the pixels with a lightness above 200, far from the ground's 20. The loops use <=
    // because bottom() and right() of a QRect name the last row and column inside it.
    int whitePixels(const QRect& area) const
    {
        const QImage picture = filter->grab().toImage();
        int count = 0;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x)
                count += picture.pixelColor(x, y).lightness() > 200 ? 1 : 0;
        }
        return count;
    }

    // Leaves out the square at the right end and a border. For the 200 x 24 filter this is x 5 to
    // 170 and y 3 to 20, while the square begins at x 176.
    QRect hintArea() const { return QRect(5, 3, filter->width() - filter->height() - 10, filter->height() - 6); }
    // Inside the square at the right end, clear of the edit's frame.
    QRect pictureArea() const
    {
        // With 200 x 24 the square is x 176 to 199, and after the inset x 179 to 196 and y 3 to 20
        // remain.
        const int side = filter->height();
        return QRect(filter->width() - side, 0, side, side).adjusted(3, 3, -3, -3);
    }
};

// A switch of the size, built at once.
struct Switch
{
    AniSwitch widget{nullptr};
    // Declared after the widget it listens to and connected before init() runs, so it also records
    // what the switch reports while starting.
    QSignalSpy toggled{&widget, SIGNAL(toggled(bool))};

    // The size must be set before init(), which takes the measures of the parts from it.
    Switch(const QSize& size, bool withIcon, bool on)
    {
        widget.resize(size);
        widget.init(withIcon, on);
        widget.show();
    }

    QPushButton* knob() { return button(&widget, QStringLiteral("AniSwitchHandler")); }
    QPushButton* part(const char* name) { return button(&widget, QString::fromLatin1(name)); }
};

// Turns the recorded calls into plain values in the order they were emitted, so a test can compare
// the whole history at once.
QList<bool> reported(const QSignalSpy& spy)
{
    QList<bool> values;
    for (const QList<QVariant>& call : spy)
        values << call.at(0).toBool();
    return values;
}

// Counts the move events of the objects it is installed on. It returns false so that each event
// still reaches its object and the other filters.
class MoveCounter : public QObject
{
public:
    int moves = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        moves += event->type() == QEvent::Move ? 1 : 0;
        return false;
    }
};
}  // namespace

// Each test creates its own widgets on the stack and shares nothing with the others. Many checks
// wait with QTRY_ macros because the switch finishes its changes in the event loop, after the call
// that asked for them.
class TestInputWidgets : public QObject
{
    Q_OBJECT

private slots:
    void emailButtonsFollowTheAddress_data();
    void emailButtonsFollowTheAddress();
    void emailSignalsCarryTheTextAsTyped();
    void emailSetTextReportsAChangeOnce();
    void clearButtonShowsWhileThereIsText();
    void escapeClearsTheFilter();
    void hintShowsOnlyWhenEmptyAndUnfocused();
    void switchIsBuiltFromItsSize_data();
    void switchIsBuiltFromItsSize();
    void knobSlidesOffIn400Milliseconds();
    void visibleAreaAndIconSwitch();
    void secondInitAndRepeatedRequestsChangeNothing();
    void switchBeforeInitIsOffAndInert();
    void childIsCentredInItsParentOnEveryShow();
    void windowIsCentredOnTheDesktop();
};

void TestInputWidgets::emailButtonsFollowTheAddress_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::newRow("plain") << "anna@mail.de" << true;
    QTest::newRow("dots, dashes and underscores") << "a.b-c_d@host.example.info" << true;
    QTest::newRow("capitals") << "Anna@Mail.DE" << true;
    // The part after the last dot may be digits, and a single character is enough.
    QTest::newRow("numeric ending") << "user@10.0.0.1" << true;
    // The text is judged as it stands; a trailing space is not trimmed away.
    QTest::newRow("trailing space") << "anna@mail.de " << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("no at sign") << "anna.mail.de" << false;
    // An ending of six letters is refused, while "info" with four passes above.
    QTest::newRow("ending too long") << "anna@mail.museum" << false;
    QTest::newRow("no ending") << "anna@mail" << false;
}

void TestInputWidgets::emailButtonsFollowTheAddress()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    EmailEdit edit(nullptr);
    edit.show();
    QPushButton* card = button(&edit, QStringLiteral("CardEditButton"));
    QPushButton* mail = button(&edit, QStringLiteral("EmailEditButton"));
    QVERIFY(!card->isEnabled() && !mail->isEnabled());
    // Typed into the inner line edit, as a user would; the second half of the test goes through
    // setText() instead.
    QTest::keyClicks(edit.findChild<QLineEdit*>(), text);
    QCOMPARE(card->isEnabled(), valid);
    QCOMPARE(mail->isEnabled(), valid);

    // A valid address first switches the buttons on, so for an invalid row the next setText() has
    // to switch them off again. In the empty row, where no key is typed, this is the real test.
    edit.setText(QStringLiteral("x@y.org"));
    edit.setText(text);
    QCOMPARE(mail->isEnabled(), valid);
}

void TestInputWidgets::emailSignalsCarryTheTextAsTyped()
{
    EmailEdit edit(nullptr);
    edit.show();
    QSignalSpy email(&edit, SIGNAL(sendEmail(const QString&)));
    QSignalSpy card(&edit, SIGNAL(sendECard(const QString&)));
    // Mixed case shows that the signals pass the text on without lowering it. The address must
    // also be valid, since a disabled button would ignore the clicks.
    QTest::keyClicks(edit.findChild<QLineEdit*>(), QStringLiteral("Max.Muster@Web.de"));
    QTest::mouseClick(button(&edit, QStringLiteral("EmailEditButton")), Qt::LeftButton);
    QTest::mouseClick(button(&edit, QStringLiteral("CardEditButton")), Qt::LeftButton);
    QCOMPARE(email.count(), 1);
    QCOMPARE(email.at(0).at(0).toString(), QStringLiteral("Max.Muster@Web.de"));
    QCOMPARE(card.count(), 1);
    QCOMPARE(card.at(0).at(0).toString(), QStringLiteral("Max.Muster@Web.de"));
    QCOMPARE(button(&edit, QStringLiteral("CardEditButton"))->toolTip(), QStringLiteral("Send an ecard"));
    QCOMPARE(button(&edit, QStringLiteral("EmailEditButton"))->toolTip(), QStringLiteral("Send an email"));
    QCOMPARE(button(&edit, QStringLiteral("EmailEditButton"))->size(), QSize(24, 24));
}

void TestInputWidgets::emailSetTextReportsAChangeOnce()
{
    EmailEdit edit(nullptr);
    QSignalSpy changed(&edit, SIGNAL(textChanged(const QString&)));
    edit.setText(QStringLiteral("anna@mail.de"));
    // Setting the same text again is no change, so the count stays at 1.
    edit.setText(QStringLiteral("anna@mail.de"));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).toString(), QStringLiteral("anna@mail.de"));
    QCOMPARE(edit.text(), QStringLiteral("anna@mail.de"));
}

// The button follows the text from empty to one character, stays for the second, and goes only
// when both are deleted. Clicking it empties the edit and so hides the button itself.
void TestInputWidgets::clearButtonShowsWhileThereIsText()
{
    DarkFilter dark;
    QVERIFY(!dark.clearButton()->isVisible());
    QTest::keyClick(dark.filter, Qt::Key_A);
    QVERIFY(dark.clearButton()->isVisible());
    QTest::keyClick(dark.filter, Qt::Key_B);
    QVERIFY(dark.clearButton()->isVisible());
    QTest::keyClick(dark.filter, Qt::Key_Backspace);
    QTest::keyClick(dark.filter, Qt::Key_Backspace);
    QVERIFY(!dark.clearButton()->isVisible());

    QTest::keyClicks(dark.filter, QStringLiteral("chord"));
    QTest::mouseClick(dark.clearButton(), Qt::LeftButton);
    QCOMPARE(dark.filter->text(), QString());
    QVERIFY(!dark.clearButton()->isVisible());
    // Inside the edit, at its right end.
    QCOMPARE(dark.clearButton()->parentWidget(), dark.filter);
    // right() is the last column inside the rectangle, 199 for a filter 200 wide.
    QCOMPARE(dark.clearButton()->geometry().right(), dark.filter->width() - 1);
}

void TestInputWidgets::escapeClearsTheFilter()
{
    DarkFilter dark;
    QVERIFY(QTest::qWaitForWindowActive(&dark.window));
    // Gives the filter the focus, as it would have when a user types into it and presses Escape.
    dark.filter->setFocus();
    QTest::keyClicks(dark.filter, QStringLiteral("maj7"));
    QTest::keyClick(dark.filter, Qt::Key_Escape);
    QCOMPARE(dark.filter->text(), QString());
    QVERIFY(!dark.clearButton()->isVisible());
}

// The hint needs both conditions. The test starts with an empty, unfocused edit, then takes away
// one condition at a time: first by focusing it, then by filling it and moving the focus away.
void TestInputWidgets::hintShowsOnlyWhenEmptyAndUnfocused()
{
    DarkFilter dark;
    QVERIFY(QTest::qWaitForWindowActive(&dark.window));
    dark.other->setFocus();
    QVERIFY(dark.whitePixels(dark.hintArea()) > 10);
    // Taken as a reference: the picture at the right end must look the same with and without
    // focus, unlike the hint.
    const int pictureLight = dark.whitePixels(dark.pictureArea());
    QVERIFY(pictureLight > 0);

    dark.filter->setFocus();
    QCOMPARE(QApplication::focusWidget(), dark.filter);
    QCOMPARE(dark.whitePixels(dark.hintArea()), 0);
    QCOMPARE(dark.whitePixels(dark.pictureArea()), pictureLight);

    // With text the clear button appears as well, but it lies in the square at the right end,
    // which hintArea() leaves out.
    dark.filter->setText(QStringLiteral("x"));
    dark.other->setFocus();
    QCOMPARE(dark.whitePixels(dark.hintArea()), 0);
}

void TestInputWidgets::switchIsBuiltFromItsSize_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("withIcon");
    QTest::addColumn<bool>("on");
    QTest::addColumn<QRect>("knob");
    QTest::addColumn<int>("trackWidth");
    // The icon is a square of the switch's height, so 100 x 20 leaves a track of 100 - 20 = 80.
    // The knob covers half of it, 40, and stands at x 40 when on and at 0 when off.
    QTest::newRow("icon, on") << QSize(100, 20) << true << true << QRect(40, 0, 40, 20) << 80;
    QTest::newRow("icon, off") << QSize(100, 20) << true << false << QRect(0, 0, 40, 20) << 80;
    QTest::newRow("no icon, on") << QSize(100, 20) << false << true << QRect(50, 0, 50, 20) << 100;
    // Without an icon the track has the full width. An odd width rounds the knob down: 101 / 2 =
    // 50.
    QTest::newRow("no icon, off") << QSize(101, 31) << false << false << QRect(0, 0, 50, 31) << 101;
}

void TestInputWidgets::switchIsBuiltFromItsSize()
{
    QFETCH(QSize, size);
    QFETCH(bool, withIcon);
    QFETCH(bool, on);
    QFETCH(QRect, knob);
    QFETCH(int, trackWidth);
    Switch toggle(size, withIcon, on);
    QPushButton* icon = toggle.part("AniSwitchIcon");
    QCOMPARE(icon->isVisible(), withIcon);
    // The icon exists and has its size even when it is not shown.
    QCOMPARE(icon->size(), QSize(size.height(), size.height()));
    // The state machine starts in the event loop, so the knob may not be in place when init()
    // returns.
    QTRY_COMPARE(toggle.knob()->geometry(), knob);
    QCOMPARE(toggle.widget.size(), size);
    // The knob's parent is the track, so knob positions count from the track's left edge.
    QCOMPARE(toggle.knob()->parentWidget()->size(), QSize(trackWidth, size.height()));
    // The two areas share the track.
    QCOMPARE(toggle.part("AniSwitchOnArea")->geometry().left(), 0);
    QCOMPARE(toggle.part("AniSwitchOffArea")->geometry().right(), trackWidth - 1);
    QCOMPARE(toggle.widget.isOn(), on);
    // Starting on reports the state once the machine runs; starting off reports nothing.
    QTRY_COMPARE(reported(toggle.toggled), on ? QList<bool>{true} : QList<bool>{});
}

void TestInputWidgets::knobSlidesOffIn400Milliseconds()
{
    Switch toggle(QSize(100, 20), true, true);
    // The slide must start from rest and the first report must be in, or the later comparisons
    // would mix with the start.
    QTRY_COMPARE(toggle.knob()->pos(), QPoint(40, 0));
    QTRY_COMPARE(toggle.toggled.count(), 1);
    QElapsedTimer clock;
    clock.start();
    QTest::mouseClick(toggle.knob(), Qt::LeftButton);
    // State and signal change at once with the click, while the knob is still on its way; the wait
    // for x 0 comes after.
    QCOMPARE(reported(toggle.toggled), QList<bool>({true, false}));
    QVERIFY(!toggle.widget.isOn());
    QVERIFY(toggle.knob()->x() > 0);
    QTRY_COMPARE(toggle.knob()->pos(), QPoint(0, 0));
    // Allows 50 ms less than the full 400 for timer tolerance. Polling can only make the measured
    // time longer.
    QVERIFY(clock.elapsed() >= 350);

    QTest::mouseClick(toggle.knob(), Qt::LeftButton);
    QTRY_COMPARE(toggle.knob()->pos(), QPoint(40, 0));
    QCOMPARE(reported(toggle.toggled), QList<bool>({true, false, true}));
}

void TestInputWidgets::visibleAreaAndIconSwitch()
{
    Switch toggle(QSize(120, 24), true, false);
    // A switch that starts off reports nothing, so there is no signal to wait for; the machine's
    // own state tells when clicks will count.
    QTRY_VERIFY(toggle.widget.findChild<QStateMachine*>()->isRunning());
    QTest::mouseClick(toggle.part("AniSwitchOffArea"), Qt::LeftButton);
    QVERIFY(toggle.widget.isOn());
    // 120 x 24 with an icon leaves a track of 96, so the knob is 48 wide and stands at 48 when on.
    QTRY_COMPARE(toggle.knob()->pos(), QPoint(48, 0));
    QTest::mouseClick(toggle.part("AniSwitchOnArea"), Qt::LeftButton);
    QVERIFY(!toggle.widget.isOn());
    QTRY_COMPARE(toggle.knob()->pos(), QPoint(0, 0));
    QTest::mouseClick(toggle.part("AniSwitchIcon"), Qt::LeftButton);
    QVERIFY(toggle.widget.isOn());
    QTRY_COMPARE(toggle.knob()->pos(), QPoint(48, 0));
    toggle.widget.setOn(false);
    QTRY_COMPARE(toggle.knob()->pos(), QPoint(0, 0));
    // Four changes and four reports: an area, the other area, the icon and setOn() go through the
    // same signal.
    QCOMPARE(reported(toggle.toggled), QList<bool>({true, false, true, false}));
}

void TestInputWidgets::secondInitAndRepeatedRequestsChangeNothing()
{
    Switch toggle(QSize(100, 20), true, true);
    QTRY_COMPARE(toggle.toggled.count(), 1);
    // Counts child objects of any kind, not just widgets, so a second set of states or animations
    // would be noticed too.
    const int children = toggle.widget.findChildren<QObject*>().size();
    toggle.widget.resize(200, 40);
    // Size, icon and state all differ from the first call, yet none takes effect: the knob keeps
    // the 40 x 20 of the first build and the switch stays on.
    toggle.widget.init(false, false);
    QCOMPARE(toggle.widget.findChildren<QObject*>().size(), children);
    QCOMPARE(toggle.knob()->size(), QSize(40, 20));
    QVERIFY(toggle.widget.isOn());
    // The switch is already on, so neither request adds a report.
    toggle.widget.slotSetOn();
    toggle.widget.setOn(true);
    QCOMPARE(toggle.toggled.count(), 1);
}

// Without init() there are no parts to move and no state to change: requests are ignored, not kept
// for later, and nothing is built.
void TestInputWidgets::switchBeforeInitIsOffAndInert()
{
    AniSwitch toggle(nullptr);
    QSignalSpy toggled(&toggle, SIGNAL(toggled(bool)));
    toggle.slotSetOn();
    toggle.setOn(true);
    toggle.slotSetOff();
    QVERIFY(!toggle.isOn());
    QCOMPARE(toggled.count(), 0);
    QVERIFY(toggle.children().isEmpty());
}

void TestInputWidgets::childIsCentredInItsParentOnEveryShow()
{
    QWidget parent;
    parent.resize(600, 400);
    QWidget child(&parent);
    child.resize(200, 100);
    QMWidgets::CenterFilter filter(nullptr);
    MoveCounter counter;
    child.installEventFilter(&filter);
    child.installEventFilter(&counter);
    // Showing the parent shows the child too, and that show event triggers the centring: (600 -
    // 200) / 2 = 200 and (400 - 100) / 2 = 150.
    parent.show();
    QCOMPARE(child.pos(), QPoint(200, 150));

    child.hide();
    // Moved away while hidden, so the right position afterwards can only come from the filter
    // acting on this second show.
    child.move(10, 10);
    child.show();
    QCOMPARE(child.pos(), QPoint(200, 150));

    child.hide();
    // Drops the moves of the earlier shows. The child already stands in the centre, so showing it
    // again must not move it.
    counter.moves = 0;
    child.show();
    QCOMPARE(counter.moves, 0);
    QVERIFY(child.isVisible());
}

void TestInputWidgets::windowIsCentredOnTheDesktop()
{
    QWidget window;
    window.resize(300, 200);
    QMWidgets::CenterFilter filter(nullptr);
    window.installEventFilter(&filter);
    window.show();
    const QSize desktop = QApplication::desktop()->size();
    // A window without a parent is centred on the whole desktop: on one of 1920 x 1080 it would
    // stand at (810, 440).
    QCOMPARE(window.pos(), QPoint(desktop.width() / 2 - 150, desktop.height() / 2 - 100));
    QShowEvent show;
    // Called directly to see the return value: false lets the show event go on to the window.
    QVERIFY(!filter.eventFilter(&window, &show));
    // An object that is not a widget has no position to set; the filter must let its event pass as
    // well.
    QObject notAWidget;
    QVERIFY(!filter.eventFilter(&notAWidget, &show));
}

STRUMBRELLA_TEST_MAIN(TestInputWidgets)
#include "tst_InputWidgets.moc"
