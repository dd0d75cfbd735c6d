// The frameless window: its modal run, its title bar, dragging, and the licence dialog built on it.
#include <ModalAnswerer.h>
#include <EditionApp.h>
#include <TestMain.h>

#include <QMWidgets/window/IconLabel.h>
#include <QMWidgets/dialogs/LicenseDialog.h>
#include <QMWidgets/window/TitleLabel.h>
#include <QMWidgets/window/TopWidget.h>

#include <QBoxLayout>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QWindow>

#include <functional>

using namespace TestSupport;
using QMWidgets::App;
using QMWidgets::LicenseDialog;
using QMWidgets::TopWidget;

namespace {
using TestSupport::EditionApp;

// Gives the application under its own type, which setIndependentEdition() needs; the plain
// App::instance() is enough for the settings.
EditionApp* app()
{
    return EditionApp::instance();
}

using WindowAction = std::function<void(TopWidget*)>;

// The buttons are found by object name, so these names are part of what the tests rely on. The
// result is null when there is no such child.
QPushButton* titleButton(QWidget* window, const QString& name)
{
    return window->findChild<QPushButton*>(name);
}

// Runs exec() while the action is applied to the shown window. Should the action fail to end
// the run, a late accept() ends it with 1 so the test fails instead of hanging.
int execWith(TopWidget* window, const WindowAction& action)
{
    QPointer<TopWidget> guard(window);
    // The timer is set before exec() blocks and fires inside its event loop. A failed QVERIFY
    // leaves only this function object, not the test, so the later timer is what ends the run in
    // that case.
    QTimer::singleShot(50, window, [window, action] {
        QVERIFY(window->isVisible());
        action(window);
    });
    QTimer::singleShot(3000, window, [guard] {
        if (guard)
            guard->accept();
    });
    return window->exec();
}

// Names of the title bar's items from left to right; "stretch" for a stretch, "icon" for the icon.
QStringList titleBarItems(QWidget* title)
{
    QStringList names;
    QLayout* bar = title->layout();
    for (int i = 0; i < bar->count(); ++i) {
        QLayoutItem* item = bar->itemAt(i);
        // Spacers are sorted out first because they have no widget, and the last branch uses the
        // widget without a check.
        if (item->spacerItem())
            names << QStringLiteral("stretch");
        else if (qobject_cast<QMWidgets::IconLabel*>(item->widget()))
            names << QStringLiteral("icon");
        else
            names << item->widget()->objectName();
    }
    return names;
}

QVariant storedAcceptance()
{
    // Pending writes are flushed first, so that the separate QSettings object reads what has
    // really been stored. A missing key gives an invalid QVariant, which the refusal test looks
    // for.
    App::instance()->settings()->sync();
    QSettings store(QStringLiteral("Zarvell"), QStringLiteral("Strumbrella"));
    return store.value(QStringLiteral("Strumbrella/Strumbrella/License"));
}
}  // namespace

// Lets a test table carry functions as a column: each row brings the action to perform together
// with the result it must give.
Q_DECLARE_METATYPE(WindowAction)

class TestFramelessWindow : public QObject
{
    Q_OBJECT

private slots:
    // A closed last window must not be what ends a run.
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }

    void execAnswersEveryWayOut_data();
    void execAnswersEveryWayOut();
    void execCanRunAgainAndOutsideARunOnlyRejectHides();
    void windowDestroyedWhileItWaitsEndsTheWait();

    void titleBarOrderFollowsTheEdition_data();
    void titleBarOrderFollowsTheEdition();
    void overWidgetHoldsTheContentBelowTheTitle();

    void draggingTheTitleMovesTheWindowAndItsOverlay();
    void replacingTheOverlayDeletesTheOldOne();

    void licenceIsNotAcceptedByRefusals_data();
    void licenceIsNotAcceptedByRefusals();
    void licenceAgreementIsRemembered();
};

void TestFramelessWindow::execAnswersEveryWayOut_data()
{
    QTest::addColumn<WindowAction>("action");
    QTest::addColumn<int>("result");

    QTest::newRow("accept") << WindowAction([](TopWidget* w) { w->accept(); }) << 1;
    QTest::newRow("reject") << WindowAction([](TopWidget* w) { w->reject(); }) << 0;
    // The key goes to the window itself, not to the text edit inside it.
    QTest::newRow("Escape") << WindowAction([](TopWidget* w) { QTest::keyClick(w, Qt::Key_Escape); }) << 0;
    QTest::newRow("close button") << WindowAction([](TopWidget* w) {
        QTest::mouseClick(titleButton(w, QStringLiteral("TopWidgetClose")), Qt::LeftButton);
    }) << 0;
    QTest::newRow("close()") << WindowAction([](TopWidget* w) { w->close(); }) << 0;
    // The path a close request of the window manager takes.
    QTest::newRow("window manager close") << WindowAction([](TopWidget* w) { w->windowHandle()->close(); })
                                          << 0;
}

void TestFramelessWindow::execAnswersEveryWayOut()
{
    QFETCH(WindowAction, action);
    QFETCH(int, result);

    TopWidget window(false, nullptr);
    // The layout gives the text edit a parent, so it is deleted with the window.
    window.contentLayout()->addWidget(new QTextEdit);
    QCOMPARE(execWith(&window, action), result);
    QVERIFY(!window.isVisible());
    // The window lives on the stack, so Qt must not delete it when it is closed. Every way out is
    // checked, since several of them pass through close().
    QVERIFY(!window.testAttribute(Qt::WA_DeleteOnClose));
}

void TestFramelessWindow::execCanRunAgainAndOutsideARunOnlyRejectHides()
{
    TopWidget window(false, nullptr);
    window.show();
    // With no run to end, accept() has no effect, while reject() still hides the window.
    window.accept();
    QVERIFY(window.isVisible());
    window.reject();
    QVERIFY(!window.isVisible());

    // The second run still answers Escape, through the one action made by the first.
    QCOMPARE(execWith(&window, [](TopWidget* w) { w->accept(); }), 1);
    QCOMPARE(execWith(&window, [](TopWidget* w) { QTest::keyClick(w, Qt::Key_Escape); }), 0);
    // A second run must not add another action: Qt treats two equal shortcuts as ambiguous and
    // triggers neither.
    QCOMPARE(window.actions().size(), 1);
}

void TestFramelessWindow::windowDestroyedWhileItWaitsEndsTheWait()
{
    // Allocated on the heap because it is deleted while its own exec() is still waiting. After
    // that exec() may return only what it holds outside the window.
    auto* window = new TopWidget(true, nullptr);
    QPointer<TopWidget> guard(window);
    QTimer::singleShot(50, window, [window] { delete window; });
    // Should the wait outlive the window, only ending every loop ends it.
    QTimer::singleShot(3000, qApp, [] { QCoreApplication::exit(7); });
    // Destruction counts like a refusal and gives 0.
    QCOMPARE(window->exec(), 0);
    QVERIFY(guard.isNull());
    // A modal entry left behind would go on blocking input to other windows.
    QVERIFY(!QApplication::activeModalWidget());
}

void TestFramelessWindow::titleBarOrderFollowsTheEdition_data()
{
    QTest::addColumn<bool>("independent");
    QTest::addColumn<QStringList>("items");
    QTest::newRow("independent edition")
        << true
        << QStringList{"icon", "stretch", "TopWidgetMinimize", "TopWidgetMaximize", "TopWidgetClose"};
    // Here the close button comes first on the left, and the stretches on both sides of the icon
    // keep it in the middle of the remaining space.
    QTest::newRow("store edition")
        << false
        << QStringList{"TopWidgetClose", "TopWidgetMaximize", "TopWidgetMinimize", "stretch", "icon", "stretch"};
}

void TestFramelessWindow::titleBarOrderFollowsTheEdition()
{
    QFETCH(bool, independent);
    QFETCH(QStringList, items);

    // The store edition is the one without the marker file; run where there is none.
    QTemporaryDir folder;
    // The working folder is changed only while the window is constructed, and is put back before
    // the checks, because a failed check returns at once.
    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(folder.path()));
    // The edition has to be set before construction, which is when the title bar is arranged.
    // Resetting it right afterwards does not alter this window and keeps the other tests
    // independent.
    app()->setIndependentEdition(independent);
    TopWidget window(false, nullptr);
    app()->setIndependentEdition(false);
    QDir::setCurrent(previous);

    auto* title = window.findChild<QMWidgets::TitleLabel*>(QStringLiteral("TopWidgetTitle"));
    QVERIFY(title);
    QCOMPARE(titleBarItems(title), items);
    QCOMPARE(title->height(), 28);
    QCOMPARE(title->toolTip(), QStringLiteral("Title"));
    QCOMPARE(titleButton(&window, QStringLiteral("TopWidgetClose"))->toolTip(), QStringLiteral("Close"));
    QCOMPARE(titleButton(&window, QStringLiteral("TopWidgetMinimize"))->size(), QSize(24, 24));
    QVERIFY(window.windowFlags().testFlag(Qt::FramelessWindowHint));

    // Laid out, the buttons stand in that order and the icon appears only once it is set.
    window.resize(300, 200);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* icon = window.findChild<QMWidgets::IconLabel*>();
    QVERIFY(!icon->isVisible());
    QPixmap picture(48, 30);
    picture.fill(Qt::red);
    window.setIcon(picture);
    QVERIFY(icon->isVisible());
    // The 48 x 30 picture ends up as 24 x 24, the same size as the buttons.
    QCOMPARE(icon->pixmap(Qt::ReturnByValue).size(), QSize(24, 24));
    const int minimizeX = titleButton(&window, QStringLiteral("TopWidgetMinimize"))->x();
    const int closeX = titleButton(&window, QStringLiteral("TopWidgetClose"))->x();
    // The flag serves as the expected answer: the close button lies to the right of minimize in
    // the independent edition and to its left in the other.
    QCOMPARE(closeX > minimizeX, independent);
}

void TestFramelessWindow::overWidgetHoldsTheContentBelowTheTitle()
{
    TopWidget window(true, nullptr);
    auto* content = new QTextEdit;
    window.contentLayout()->addWidget(content);
    window.resize(300, 200);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QWidget* over = window.findChild<QWidget*>(QStringLiteral("TopOverWidget"));
    QVERIFY(over);
    // Adding to contentLayout() makes the content a child of the area below the title, not of the
    // window.
    QCOMPARE(content->parentWidget(), over);
    QWidget* title = window.findChild<QWidget*>(QStringLiteral("TopWidgetTitle"));
    QCOMPARE(title->geometry().topLeft(), QPoint(0, 0));
    // QRect::bottom() is the last row inside, so a title 28 pixels high has bottom 27 and the
    // content area starts at 28, without gap or overlap.
    QCOMPARE(over->y(), title->geometry().bottom() + 1);

    window.setTitle(QStringLiteral("Tuning"));
    QCOMPARE(window.windowTitle(), QStringLiteral("Tuning"));
    QCOMPARE(qobject_cast<QLabel*>(title)->text(), QStringLiteral("Tuning"));
}

void TestFramelessWindow::draggingTheTitleMovesTheWindowAndItsOverlay()
{
    TopWidget window(true, nullptr);
    window.contentLayout()->addWidget(new QTextEdit);
    window.setGeometry(100, 120, 300, 200);
    QPixmap badge(16, 16);
    badge.fill(Qt::blue);
    const QPoint offset(40, 4);
    window.setTitlePixmap(badge, offset);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    auto* title = window.findChild<QMWidgets::TitleLabel*>(QStringLiteral("TopWidgetTitle"));
    QWidget* overlay = title->overlay();
    QVERIFY(overlay);
    QVERIFY(overlay->isVisible());
    // The overlay is a window of its own and does not move with its parent automatically. The
    // title has to place it in screen coordinates, which the comparison after the drag checks.
    QVERIFY(overlay->windowFlags().testFlag(Qt::ToolTip));
    QCOMPARE(overlay->size(), QSize(16, 16));

    // Press on the title between the icon and the buttons, then move the platform's cursor with
    // the button held, as a user's hand does.
    const QPoint start = window.pos();
    const QPoint grip(120, 14);
    const QPoint pressed = window.mapToGlobal(grip);
    QWindow* handle = window.windowHandle();
    // Sent to the native window handle, so the press passes through Qt's normal dispatch and the
    // button counts as held during the cursor moves that follow.
    QTest::mousePress(handle, Qt::LeftButton, Qt::NoModifier, grip);
    QCursor::setPos(pressed + QPoint(50, 0));
    // Moves arrive through the event loop, hence the retrying comparison. Each expected place is
    // the start plus the whole way from the press: after the second move it is (80, 20), not the
    // sum of both steps.
    QTRY_COMPARE(window.pos(), start + QPoint(50, 0));
    QCursor::setPos(pressed + QPoint(80, 20));
    QTRY_COMPARE(window.pos(), start + QPoint(80, 20));
    QCOMPARE(overlay->pos(), title->mapToGlobal(offset));
    QTest::mouseRelease(handle, Qt::LeftButton, Qt::NoModifier, grip);

    // Without a held button a move does not drag.
    QCursor::setPos(pressed + QPoint(100, 0));
    // No change is expected, so a retrying comparison would pass at once. The fixed wait gives a
    // wrong move time to show.
    QTest::qWait(50);
    QCOMPARE(window.pos(), start + QPoint(80, 20));

    window.hide();
    QVERIFY(!overlay->isVisible());
}

void TestFramelessWindow::replacingTheOverlayDeletesTheOldOne()
{
    // The guarded pointers turn null on deletion, which makes the handover of ownership to the
    // window visible.
    QPointer<QWidget> first(new QLabel);
    QPointer<QWidget> second(new QLabel);
    {
        TopWidget window(false, nullptr);
        window.setTitleOverlay(first, QPoint(1, 1));
        window.setTitleOverlay(second, QPoint(2, 2));
        // No event loop runs between the two calls, so the old overlay must be deleted directly
        // and not by a postponed deletion.
        QVERIFY(first.isNull());
        QVERIFY(!second.isNull());
    }
    // The title label takes its overlay with it.
    QVERIFY(second.isNull());
}

void TestFramelessWindow::licenceIsNotAcceptedByRefusals_data()
{
    QTest::addColumn<WindowAction>("action");
    QTest::newRow("Disagree") << WindowAction([](TopWidget* w) {
        QTest::mouseClick(ModalAnswerer::findButton(w, QStringLiteral("Disagree")), Qt::LeftButton);
    });
    QTest::newRow("Escape") << WindowAction([](TopWidget* w) { QTest::keyClick(w, Qt::Key_Escape); });
    QTest::newRow("reject") << WindowAction([](TopWidget* w) { w->reject(); });
}

void TestFramelessWindow::licenceIsNotAcceptedByRefusals()
{
    QFETCH(WindowAction, action);
    LicenseDialog dialog(nullptr);
    dialog.setAgreementHtml(QStringLiteral("<p>Terms</p>"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Strumbrella License Agreement"));
    QCOMPARE(execWith(&dialog, action), 0);
    // This holds only while no agreement has been stored, so these rows must stay before
    // licenceAgreementIsRemembered(); Qt Test runs slots in the order they are declared.
    QVERIFY(!LicenseDialog::isAccepted());
    // A refusal stores nothing, not even false: the key must be missing.
    QVERIFY(!storedAcceptance().isValid());
}

void TestFramelessWindow::licenceAgreementIsRemembered()
{
    LicenseDialog dialog(nullptr);
    dialog.setAgreementHtml(QStringLiteral("<h1>Terms</h1><p>Play nicely.</p>"));
    auto* view = dialog.findChild<QTextEdit*>();
    QVERIFY(view->isReadOnly());
    QVERIFY(view->toPlainText().contains(QStringLiteral("Play nicely.")));

    // A child of a hidden window never counts as visible, so the dialog is shown before its
    // buttons are examined. It is hidden again so that exec() starts from a closed dialog.
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // No window buttons: the dialog is left through its own buttons or Escape.
    for (const char* name : {"TopWidgetClose", "TopWidgetMaximize", "TopWidgetMinimize"})
        QVERIFY2(!titleButton(&dialog, QLatin1String(name))->isVisible(), name);
    dialog.hide();

    // The button must end the run with 1, the same result as accept().
    QCOMPARE(execWith(&dialog, [](TopWidget* w) {
                 QTest::mouseClick(ModalAnswerer::findButton(w, QStringLiteral("Agree")), Qt::LeftButton);
             }),
             1);
    QVERIFY(LicenseDialog::isAccepted());
    // Written to the settings store, where a later run reads it.
    QCOMPARE(storedAcceptance(), QVariant(true));

    // A later refusal does not take the agreement back.
    QCOMPARE(execWith(&dialog, [](TopWidget* w) { w->reject(); }), 0);
    QVERIFY(LicenseDialog::isAccepted());
}

// This runner is given EditionApp as its application class, so that app() has an instance whose
// edition can be switched.
STRUMBRELLA_TEST_MAIN_WITH_APP(EditionApp, TestFramelessWindow)
#include "tst_FramelessWindow.moc"
