/*
 * Checks the promotion menu bar, its buttons and menus, and the page that hands it out, against
 * one shared application object. A click or a triggered entry reaches that object by slot name and
 * is noted in its call list, which the tests compare as a whole; entries that stand for links are
 * checked through a URL recorder instead. The edition and the hidden-promotion flag also live in
 * the application, so tests set them before they build a bar. The state is put back before each
 * test row, which keeps the rows independent of their order.
 */
#include <TestMain.h>
#include <UrlRecorder.h>

#include <QMWidgets/application/App.h>
#include <QMWidgets/promotion/AppButton.h>
#include <QMWidgets/promotion/AppMenu.h>
#include <QMWidgets/promotion/MoreAppsButton.h>
#include <QMWidgets/promotion/PromoMainPage.h>
#include <QMWidgets/promotion/PromoMenuBar.h>

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTimer>

using QMWidgets::App;
using QMWidgets::AppButton;
using QMWidgets::AppMenu;
using QMWidgets::MoreAppsButton;
using QMWidgets::PromoMainPage;
using QMWidgets::PromoMenuBar;

// The application object of this test: its slots of the same names take the bar's and the
// menu's connections, which are made by name, and record which one was reached.
class RecordingApp : public App
{
    Q_OBJECT
public:
    using App::App;
    // Slot names in the order they were reached. Tests compare the whole list, so a second or
    // unexpected call fails as surely as a missing one.
    QStringList calls;
    void setIndependent(bool independent) { setIndependentEdition(independent); }

public slots:
    // Most of these slots are not marked as overrides. They are still reached because a connection
    // by name looks the slot up in the object's actual class before its bases.
    void slotHelp() { calls << QStringLiteral("slotHelp"); }
    void slotRateApp() { calls << QStringLiteral("slotRateApp"); }
    void slotShowMoreApps() { calls << QStringLiteral("slotShowMoreApps"); }
    void slotShareApp() { calls << QStringLiteral("slotShareApp"); }
    void slotJoin() { calls << QStringLiteral("slotJoin"); }
    void slotContactUs() { calls << QStringLiteral("slotContactUs"); }
    void slotSupportPage() { calls << QStringLiteral("slotSupportPage"); }
    void slotAbout() { calls << QStringLiteral("slotAbout"); }
    void slotCheckUpdate() override { calls << QStringLiteral("slotCheckUpdate"); }
    // Takes the place of QCoreApplication::quit() for connections by name, so choosing Quit is
    // noted and the test process keeps running.
    void quit() { calls << QStringLiteral("quit"); }
};

namespace {

RecordingApp* recordingApp()
{
    // The cast is unchecked. It holds because the test main at the end of the file is given
    // RecordingApp as the application class.
    return static_cast<RecordingApp*>(App::instance());
}

// Listed in the bar's order from left to right. hiddenButtons() reports in this order, so expected
// lists must follow it too: MoreAppsButton comes before RateButton.
const QStringList kButtonNames = {"MoreButton", "IntroButton", "ShareButton", "JoinButton",
                                  "MoreAppsButton", "RateButton", "AppButton"};

QPushButton* button(PromoMenuBar& bar, const QString& name)
{
    // Gives null for an unknown name, and the helpers below use the result directly, so names must
    // match the object names exactly.
    return bar.findChild<QPushButton*>(name);
}

QMenu* appMenuOf(PromoMenuBar& bar)
{
    return button(bar, QStringLiteral("AppButton"))->menu();
}

// Entry texts, a separator as "-".
QStringList entryTexts(QMenu* menu)
{
    QStringList texts;
    for (QAction* action : menu->actions())
        texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
    return texts;
}

// Returns the first entry whose whole text matches, or null. The exact match is what keeps "Tuner"
// apart from "Tuner again".
QAction* entry(QMenu* menu, const QString& text)
{
    for (QAction* action : menu->actions()) {
        if (action->text() == text)
            return action;
    }
    return nullptr;
}

QStringList hiddenButtons(PromoMenuBar& bar)
{
    QStringList hidden;
    for (const QString& name : kButtonNames) {
        // isHidden() tells whether the button itself was hidden, so it also works on a bar that
        // was never shown, where isVisible() would be false for every button.
        if (button(bar, name)->isHidden())
            hidden << name;
    }
    return hidden;
}

QStringList hiddenEntries(QMenu* menu)
{
    QStringList hidden;
    for (QAction* action : menu->actions()) {
        // An action's visibility is its own property, so the menu need not be open. A hidden
        // separator would show up as an empty text.
        if (!action->isVisible())
            hidden << action->text();
    }
    return hidden;
}

// Sets the edition for the life of the object.
class Edition
{
public:
    // Declare it before the bar or menu under test, because the entries depend on the edition in
    // force when they are built. The end of the scope returns to the store edition, the one init()
    // sets, and not to whatever was set before.
    explicit Edition(bool store) { recordingApp()->setIndependent(!store); }
    ~Edition() { recordingApp()->setIndependent(false); }
};

// The two editions differ in one entry each: this one has "Check Updates" before "About", while
// the store list opens with "Rate this App" instead. Both have nine entries, counting the
// separator.
const QStringList kIndependentEntries = {"Share",        "Join Us",       "More Apps", "Contacts Us",
                                         "Support Page", "Check Updates", "About",     "-",
                                         "Quit"};
const QStringList kStoreEntries = {"Rate this App", "Share", "Join Us", "More Apps", "Contacts Us",
                                   "Support Page",  "About", "-",       "Quit"};

using BarOperation = void (PromoMenuBar::*)();
// Lets a data row name an operation as text and the test call it through a member pointer. A new
// hide operation needs an entry here before a row can use it.
const QHash<QString, BarOperation> kBarOperations = {
    {"hideSupportPage", &PromoMenuBar::hideSupportPage},
    {"hideIntro", &PromoMenuBar::hideIntro},
    {"hideIntroButton", &PromoMenuBar::hideIntroButton},
    {"hideMore", &PromoMenuBar::hideMore},
    {"hideMoreButton", &PromoMenuBar::hideMoreButton},
    {"hideRate", &PromoMenuBar::hideRate},
    {"hideRateButton", &PromoMenuBar::hideRateButton},
    {"hideMoreApps", &PromoMenuBar::hideMoreApps},
    {"hideMoreAppsButton", &PromoMenuBar::hideMoreAppsButton},
    {"hideShare", &PromoMenuBar::hideShare},
    {"hideShareButton", &PromoMenuBar::hideShareButton},
    {"hideJoin", &PromoMenuBar::hideJoin},
    {"hideJoinButton", &PromoMenuBar::hideJoinButton},
};

}  // namespace

// Qt Test calls init() and cleanup() around each data row, not just once per test function.
class TestPromoMenuBar : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void barButtonsAndTheirTraits_data();
    void barButtonsAndTheirTraits();
    void barLayoutOrder();
    void visibleRowReadsLeftToRight();
    void buttonsReachTheirApplicationSlots_data();
    void buttonsReachTheirApplicationSlots();
    void appMenuEntries_data();
    void appMenuEntries();
    void appMenuEntriesReachTheirSlotsByName_data();
    void appMenuEntriesReachTheirSlotsByName();
    void quitFromThePoppedUpMenuQuitsTheApplication();
    void appMenuHideOperations_data();
    void appMenuHideOperations();
    void barHideOperations_data();
    void barHideOperations();
    void hiddenPromotionLeavesIntroAndAddedWidgets();
    void addAppEntriesOpenTheirOwnLinks();
    void addStoreAppLink_data();
    void addStoreAppLink();
    void moreAppsEntryAndMenuAdditions();
    void moreAppsButtonLinks();
    void promoMainPageHandsTheBarToItsSubclass();
};

void TestPromoMenuBar::init()
{
    // The application outlives each test, so calls left by an earlier row would otherwise show up
    // in the next comparison.
    recordingApp()->calls.clear();
    recordingApp()->setPromotionHidden(false);
    recordingApp()->setIndependent(false);
    // If this fails, Qt Test skips the test body, so no test runs in the wrong edition.
    QVERIFY(App::isStoreEdition());
}

void TestPromoMenuBar::cleanup()
{
    // Runs even when a check has ended the test early, so a test may set the flag and leave it.
    recordingApp()->setPromotionHidden(false);
}

void TestPromoMenuBar::barButtonsAndTheirTraits_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("toolTip");
    QTest::addColumn<bool>("hidden");
    QTest::newRow("Intro") << "IntroButton" << "Introduction" << false;
    QTest::newRow("More") << "MoreButton" << "More" << false;
    // The rating and More Apps buttons exist from the start but are hidden, while the menu entries
    // of the same purpose are visible.
    QTest::newRow("Rate") << "RateButton" << "Rate App" << true;
    QTest::newRow("More Apps") << "MoreAppsButton" << "More Apps" << true;
    QTest::newRow("Share") << "ShareButton" << "Share" << false;
    QTest::newRow("Join") << "JoinButton" << "Join Us" << false;
    QTest::newRow("App menu") << "AppButton" << "App Menu" << false;
}

void TestPromoMenuBar::barButtonsAndTheirTraits()
{
    QFETCH(QString, name);
    QFETCH(QString, toolTip);
    QFETCH(bool, hidden);
    PromoMenuBar bar(nullptr);
    QCOMPARE(bar.objectName(), QStringLiteral("MenuBar"));
    // findChild() would quietly return the first of several matches, so the name is first shown to
    // be unique.
    QCOMPARE(bar.findChildren<QPushButton*>(name).size(), 1);
    QPushButton* b = button(bar, name);
    QCOMPARE(b->parentWidget(), &bar);
    QCOMPARE(b->toolTip(), toolTip);
    QCOMPARE(b->isHidden(), hidden);
    QVERIFY(b->isFlat());
    // Equal minimum and maximum sizes fix the button at 60 by 32.
    QCOMPARE(b->minimumSize(), QSize(60, 32));
    QCOMPARE(b->maximumSize(), QSize(60, 32));
    QVERIFY(b->text().isEmpty());
    QVERIFY(b->icon().isNull());
}

void TestPromoMenuBar::barLayoutOrder()
{
    PromoMenuBar bar(nullptr);
    auto* row = qobject_cast<QHBoxLayout*>(bar.layout());
    QVERIFY(row);
    QCOMPARE(row->contentsMargins(), QMargins(5, 5, 5, 5));
    QCOMPARE(row->spacing(), 0);
    // The count is made up of the More button, a stretch, the centre layout, a second stretch, the
    // right layout and six buttons: 1 + 1 + 1 + 1 + 1 + 6 = 11.
    QCOMPARE(row->count(), 11);
    QCOMPARE(row->itemAt(0)->widget(), button(bar, QStringLiteral("MoreButton")));
    QVERIFY(row->itemAt(1)->spacerItem());
    // This stretch and the one at index 3 have the same factor, so spare width is shared evenly on
    // both sides of the centre widgets.
    QCOMPARE(row->stretch(1), 1);
    auto* centre = qobject_cast<QHBoxLayout*>(row->itemAt(2)->layout());
    QVERIFY(centre);
    QCOMPARE(centre->contentsMargins(), QMargins(0, 0, 0, 0));
    QCOMPARE(centre->spacing(), 0);
    QVERIFY(row->itemAt(3)->spacerItem());
    QCOMPARE(row->stretch(3), 1);
    QVERIFY(qobject_cast<QHBoxLayout*>(row->itemAt(4)->layout()));
    // These follow the five items checked above, so entry i sits at index 5 + i: IntroButton at 5
    // and AppButton at 10.
    const QStringList tail = {"IntroButton", "ShareButton", "JoinButton", "MoreAppsButton", "RateButton",
                              "AppButton"};
    for (int i = 0; i < tail.size(); ++i)
        QCOMPARE(row->itemAt(5 + i)->widget(), button(bar, tail.at(i)));

    QCOMPARE(button(bar, QStringLiteral("MoreButton"))->menu(), bar.moreMenu());
    // Each menu is a child of the button that opens it and is deleted with that button.
    QCOMPARE(bar.moreMenu()->parent(), button(bar, QStringLiteral("MoreButton")));
    QVERIFY(qobject_cast<AppMenu*>(appMenuOf(bar)));
    QCOMPARE(appMenuOf(bar)->parent(), button(bar, QStringLiteral("AppButton")));
}

void TestPromoMenuBar::visibleRowReadsLeftToRight()
{
    PromoMenuBar bar(nullptr);
    // The labels are created without a parent; adding them makes the bar their parent, which then
    // deletes them.
    auto* centre = new QLabel(QStringLiteral("centre"));
    auto* right1 = new QLabel(QStringLiteral("r1"));
    auto* right2 = new QLabel(QStringLiteral("r2"));
    bar.addCenterWidget(centre);
    bar.addRightWidget(right1);
    bar.addRightWidget(right2);
    QCOMPARE(centre->parentWidget(), &bar);
    // The fixed width gives the right edge checked below: the last pixel is 799, less the margin
    // of 5, which makes 794.
    bar.resize(800, 44);
    bar.show();
    // Positions are reliable only after the window is exposed and the layout has run.
    QVERIFY(QTest::qWaitForWindowExposed(&bar));

    // Widgets added on the right keep the order they were added in and stand before the Intro
    // button. The two buttons that start hidden take no place in the row.
    const QList<QWidget*> row = {button(bar, QStringLiteral("MoreButton")), centre, right1, right2,
                                 button(bar, QStringLiteral("IntroButton")), button(bar, QStringLiteral("ShareButton")),
                                 button(bar, QStringLiteral("JoinButton")), button(bar, QStringLiteral("AppButton"))};
    for (int i = 0; i < row.size(); ++i) {
        QVERIFY2(row.at(i)->isVisible(), qPrintable(row.at(i)->objectName()));
        // right() is the last pixel inside a rectangle, so neighbours that touch still pass. A 60
        // wide button at x 5 ends at 64, and the next may start at 65.
        if (i > 0)
            QVERIFY2(row.at(i - 1)->geometry().right() < row.at(i)->x(), qPrintable(QString::number(i)));
    }
    QVERIFY(!button(bar, QStringLiteral("RateButton"))->isVisible());
    QVERIFY(!button(bar, QStringLiteral("MoreAppsButton"))->isVisible());
    // The buttons keep to the right edge, inside the margin of 5.
    QCOMPARE(button(bar, QStringLiteral("AppButton"))->geometry().right(), 800 - 1 - 5);
    QCOMPARE(button(bar, QStringLiteral("MoreButton"))->x(), 5);
}

void TestPromoMenuBar::buttonsReachTheirApplicationSlots_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("slot");
    // The More and App buttons have no row because they open menus instead of reaching a slot.
    QTest::newRow("Intro") << "IntroButton" << "slotHelp";
    QTest::newRow("Rate") << "RateButton" << "slotRateApp";
    QTest::newRow("More Apps") << "MoreAppsButton" << "slotShowMoreApps";
    QTest::newRow("Share") << "ShareButton" << "slotShareApp";
    QTest::newRow("Join") << "JoinButton" << "slotJoin";
}

void TestPromoMenuBar::buttonsReachTheirApplicationSlots()
{
    QFETCH(QString, name);
    QFETCH(QString, slot);
    PromoMenuBar bar(nullptr);
    button(bar, name)->show();  // Rate and More Apps start hidden
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    QTest::mouseClick(button(bar, name), Qt::LeftButton);
    QCOMPARE(recordingApp()->calls, QStringList{slot});
}

void TestPromoMenuBar::appMenuEntries_data()
{
    QTest::addColumn<bool>("store");
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("independent edition") << false << kIndependentEntries;
    QTest::newRow("store edition") << true << kStoreEntries;
}

void TestPromoMenuBar::appMenuEntries()
{
    QFETCH(bool, store);
    QFETCH(QStringList, texts);
    // Set before the bar is built, since the edition decides which entries its menu gets.
    Edition edition(store);
    QCOMPARE(App::isStoreEdition(), store);
    PromoMenuBar bar(nullptr);
    QCOMPARE(entryTexts(appMenuOf(bar)), texts);
    for (QAction* action : appMenuOf(bar)->actions()) {
        QVERIFY(action->shortcut().isEmpty());
        QVERIFY(action->isVisible());
    }
    // A stand-alone menu is built the same way.
    AppMenu menu(nullptr);
    QCOMPARE(entryTexts(&menu), texts);
}

void TestPromoMenuBar::appMenuEntriesReachTheirSlotsByName_data()
{
    QTest::addColumn<bool>("store");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("slot");
    // Builds eight rows per edition: seven entries common to both, plus the rating for the store
    // or the update check for the independent edition. The edition in the row name keeps equal
    // texts apart.
    for (bool store : {false, true}) {
        const char* edition = store ? "store" : "independent";
        if (store)
            QTest::addRow("%s: Rate this App", edition) << store << "Rate this App" << "slotRateApp";
        QTest::addRow("%s: Share", edition) << store << "Share" << "slotShareApp";
        QTest::addRow("%s: Join Us", edition) << store << "Join Us" << "slotJoin";
        QTest::addRow("%s: More Apps", edition) << store << "More Apps" << "slotShowMoreApps";
        QTest::addRow("%s: Contacts Us", edition) << store << "Contacts Us" << "slotContactUs";
        QTest::addRow("%s: Support Page", edition) << store << "Support Page" << "slotSupportPage";
        if (!store)
            QTest::addRow("%s: Check Updates", edition) << store << "Check Updates" << "slotCheckUpdate";
        QTest::addRow("%s: About", edition) << store << "About" << "slotAbout";
        QTest::addRow("%s: Quit", edition) << store << "Quit" << "quit";
    }
}

void TestPromoMenuBar::appMenuEntriesReachTheirSlotsByName()
{
    QFETCH(bool, store);
    QFETCH(QString, text);
    QFETCH(QString, slot);
    Edition edition(store);
    PromoMenuBar bar(nullptr);
    QAction* action = entry(appMenuOf(bar), text);
    QVERIFY(action);
    // trigger() fires the action without opening the menu, so the bar need not be shown.
    action->trigger();
    QCOMPARE(recordingApp()->calls, QStringList{slot});
}

void TestPromoMenuBar::quitFromThePoppedUpMenuQuitsTheApplication()
{
    PromoMenuBar bar(nullptr);
    bar.resize(600, 44);
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    auto* appButton = qobject_cast<AppButton*>(button(bar, QStringLiteral("AppButton")));
    // The two spies watch both ends of the path: the menu announces Quit, and the button that owns
    // it passes this on under the same signal name.
    QSignalSpy menuQuit(appMenuOf(bar), SIGNAL(quitPressed()));
    QSignalSpy buttonQuit(appButton, SIGNAL(quitPressed()));

    // Pressing the button pops the menu up (and waits in it); pick Quit with the mouse there.
    bool picked = false;
    // The timer must be set before the click, because the click does not return while the menu is
    // open. The lambda then runs inside the menu's own event loop.
    QTimer::singleShot(50, &bar, [&] {
        auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(popup);
        // Makes sure the open popup is the bar's own menu before anything in it is clicked.
        QCOMPARE(popup, appMenuOf(bar));
        QAction* quit = entry(popup, QStringLiteral("Quit"));
        // actionGeometry() is in the menu's coordinates, which is what mouseClick() expects for a
        // position within the popup.
        QTest::mouseClick(popup, Qt::LeftButton, Qt::NoModifier, popup->actionGeometry(quit).center());
        picked = true;
    });
    QTest::mouseClick(appButton, Qt::LeftButton);
    // A failed check inside the lambda only leaves the lambda, so this flag shows whether it ran
    // to its end. The wait also covers a click that returns before the timer fires.
    QTRY_VERIFY(picked);
    QCOMPARE(menuQuit.count(), 1);
    QCOMPARE(buttonQuit.count(), 1);
    QCOMPARE(recordingApp()->calls, QStringList{QStringLiteral("quit")});
}

void TestPromoMenuBar::appMenuHideOperations_data()
{
    QTest::addColumn<bool>("store");
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("hidden");
    // One operation has two targets: the independent edition has no rating entry, so there
    // hideRate hides "Check Updates".
    QTest::newRow("independent: rate hides the update check") << false << "hideRate" << "Check Updates";
    QTest::newRow("store: rate hides the rating") << true << "hideRate" << "Rate this App";
    QTest::newRow("support page") << false << "hideSupportPage" << "Support Page";
    QTest::newRow("more apps") << false << "hideMoreApps" << "More Apps";
    QTest::newRow("share") << true << "hideShare" << "Share";
    QTest::newRow("join") << true << "hideJoin" << "Join Us";
}

void TestPromoMenuBar::appMenuHideOperations()
{
    QFETCH(bool, store);
    QFETCH(QString, operation);
    QFETCH(QString, hidden);
    Edition edition(store);
    using MenuOperation = void (AppMenu::*)();
    using ButtonOperation = void (AppButton::*)();
    // Each name maps to the same operation on the menu and on the button that owns one, so a row
    // checks the direct call and the call passed on by the button.
    const QHash<QString, QPair<MenuOperation, ButtonOperation>> operations = {
        {"hideRate", {&AppMenu::hideRate, &AppButton::hideRate}},
        {"hideSupportPage", {&AppMenu::hideSupportPage, &AppButton::hideSupportPage}},
        {"hideMoreApps", {&AppMenu::hideMoreApps, &AppButton::hideMoreApps}},
        {"hideShare", {&AppMenu::hideShare, &AppButton::hideShare}},
        {"hideJoin", {&AppMenu::hideJoin, &AppButton::hideJoin}},
    };
    AppMenu menu(nullptr);
    (menu.*operations.value(operation).first)();
    QCOMPARE(hiddenEntries(&menu), QStringList{hidden});
    (menu.*operations.value(operation).first)();
    // A repeated call must change nothing. A toggle would bring the entry back and give an empty
    // list here.
    QCOMPARE(hiddenEntries(&menu), QStringList{hidden});

    // The button builds a menu of its own, untouched by the calls above, so its result stands
    // alone.
    AppButton appButton(nullptr);
    (appButton.*operations.value(operation).second)();
    QCOMPARE(hiddenEntries(appButton.menu()), QStringList{hidden});
}

void TestPromoMenuBar::barHideOperations_data()
{
    QTest::addColumn<bool>("store");
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QStringList>("buttons");
    QTest::addColumn<QStringList>("entries");
    // Both buttons are hidden before any operation, so each row expects them. They come last
    // because the others stand earlier in kButtonNames.
    const QStringList startHidden = {"MoreAppsButton", "RateButton"};
    QTest::newRow("hideSupportPage") << false << "hideSupportPage" << startHidden << QStringList{"Support Page"};
    // The Intro and More buttons have no entry in the app menu, so the short and the "Button" form
    // of the operation give the same result.
    QTest::newRow("hideIntro") << false << "hideIntro" << (QStringList{"IntroButton"} + startHidden) << QStringList();
    QTest::newRow("hideIntroButton") << false << "hideIntroButton" << (QStringList{"IntroButton"} + startHidden)
                                     << QStringList();
    QTest::newRow("hideMore") << false << "hideMore" << (QStringList{"MoreButton"} + startHidden) << QStringList();
    QTest::newRow("hideMoreButton") << false << "hideMoreButton" << (QStringList{"MoreButton"} + startHidden)
                                    << QStringList();
    // The rating button is hidden already, so the effect of hideRate shows only in the menu. The
    // rows for hideRateButton and hideMoreAppsButton likewise check that nothing else changes.
    QTest::newRow("hideRate, independent") << false << "hideRate" << startHidden << QStringList{"Check Updates"};
    QTest::newRow("hideRate, store") << true << "hideRate" << startHidden << QStringList{"Rate this App"};
    QTest::newRow("hideRateButton") << false << "hideRateButton" << startHidden << QStringList();
    QTest::newRow("hideMoreApps") << false << "hideMoreApps" << startHidden << QStringList{"More Apps"};
    QTest::newRow("hideMoreAppsButton") << false << "hideMoreAppsButton" << startHidden << QStringList();
    // The short form hides the button and the menu entry together, whereas hideShareButton leaves
    // the entry visible. Join follows the same pattern.
    QTest::newRow("hideShare") << false << "hideShare" << QStringList{"ShareButton", "MoreAppsButton", "RateButton"}
                               << QStringList{"Share"};
    QTest::newRow("hideShareButton") << false << "hideShareButton"
                                     << QStringList{"ShareButton", "MoreAppsButton", "RateButton"} << QStringList();
    QTest::newRow("hideJoin") << false << "hideJoin" << QStringList{"JoinButton", "MoreAppsButton", "RateButton"}
                              << QStringList{"Join Us"};
    QTest::newRow("hideJoinButton") << false << "hideJoinButton"
                                    << QStringList{"JoinButton", "MoreAppsButton", "RateButton"} << QStringList();
}

void TestPromoMenuBar::barHideOperations()
{
    QFETCH(bool, store);
    QFETCH(QString, operation);
    QFETCH(QStringList, buttons);
    QFETCH(QStringList, entries);
    Edition edition(store);
    PromoMenuBar bar(nullptr);
    // value() gives a null member pointer for an unknown name, and calling through it is
    // undefined, so a misspelt row must stop here.
    QVERIFY(kBarOperations.contains(operation));
    (bar.*kBarOperations.value(operation))();
    QCOMPARE(hiddenButtons(bar), buttons);
    QCOMPARE(hiddenEntries(appMenuOf(bar)), entries);
}

void TestPromoMenuBar::hiddenPromotionLeavesIntroAndAddedWidgets()
{
    // Set before the bar is built, so the bar starts with the promotion hidden.
    recordingApp()->setPromotionHidden(true);
    PromoMenuBar bar(nullptr);
    auto* centre = new QLabel(QStringLiteral("centre"));
    auto* right = new QLabel(QStringLiteral("right"));
    bar.addCenterWidget(centre);
    bar.addRightWidget(right);
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));

    QStringList visible;
    for (QWidget* widget : bar.findChildren<QWidget*>()) {
        // The added labels have no object name and are listed by their text. A visible child that
        // has neither a name nor the QLabel type would make this cast null, so name any new one.
        if (widget->isVisible() && !qobject_cast<QMenu*>(widget))
            visible << (widget->objectName().isEmpty() ? qobject_cast<QLabel*>(widget)->text() : widget->objectName());
    }
    // Sorting makes the result independent of child order. Capitals sort before small letters, so
    // "IntroButton" comes first.
    visible.sort();
    QCOMPARE(visible, QStringList({QStringLiteral("IntroButton"), QStringLiteral("centre"), QStringLiteral("right")}));
    // The store edition from init() applies here. Of its entries, only "Contacts Us", "About", the
    // separator and "Quit" stay visible.
    QCOMPARE(hiddenEntries(appMenuOf(bar)),
             QStringList({"Rate this App", "Share", "Join Us", "More Apps", "Support Page"}));
}

void TestPromoMenuBar::addAppEntriesOpenTheirOwnLinks()
{
    // Must exist before the entries are triggered, since it collects the links they open.
    TestSupport::UrlRecorder recorder;
    PromoMenuBar bar(nullptr);
    QPixmap icon(16, 16);
    icon.fill(Qt::red);
    bar.addApp(icon, QStringLiteral("Tuner"), QStringLiteral("http://www.zarvell.example/apps/tuner"));
    bar.addApp(QPixmap(), QStringLiteral("Metronome"), QStringLiteral("https://www.zarvell.example/apps/metronome?x=1"));
    // The link is the same as that of the first entry but the title differs; both entries must
    // stay, each with its own action.
    bar.addApp(QPixmap(), QStringLiteral("Tuner again"), QStringLiteral("http://www.zarvell.example/apps/tuner"));

    QMenu* more = bar.moreMenu();
    QCOMPARE(entryTexts(more), QStringList({"Tuner", "Metronome", "Tuner again"}));
    // The action belongs to the bar, although it is shown in a menu that belongs to the More
    // button.
    QCOMPARE(more->actions().at(0)->parent(), &bar);
    QVERIFY(!more->actions().at(0)->icon().isNull());
    // Triggered in another order than added, so entries that shared one link, such as the last one
    // added, would be caught.
    entry(more, QStringLiteral("Metronome"))->trigger();
    entry(more, QStringLiteral("Tuner"))->trigger();
    entry(more, QStringLiteral("Tuner again"))->trigger();
    QCOMPARE(recorder.urls(), QList<QUrl>({QUrl(QStringLiteral("https://www.zarvell.example/apps/metronome?x=1")),
                                           QUrl(QStringLiteral("http://www.zarvell.example/apps/tuner")),
                                           QUrl(QStringLiteral("http://www.zarvell.example/apps/tuner"))}));
    // Link entries open their address without reaching any of the recorded application slots.
    QVERIFY(recordingApp()->calls.isEmpty());

    // The slot takes any link text, also when called directly.
    bar.slotCallUrl(QStringLiteral("mailto:contact@zarvell.example"));
    QCOMPARE(recorder.last(), QUrl(QStringLiteral("mailto:contact@zarvell.example")));
}

void TestPromoMenuBar::addStoreAppLink_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("pathAndQuery");
    // The name is lower-cased for the path and the id is taken as it is: "MyApp" and "id42" give
    // /app/myapp/id42.
    QTest::newRow("name lower-cased, id kept") << "MyApp" << "id42" << "/app/myapp/id42?ls=1&mt=12";
    // The capitals in "ID7X" would reveal an id that was lower-cased along with the name.
    QTest::newRow("capital id") << "strumbrella" << "ID7X" << "/app/strumbrella/ID7X?ls=1&mt=12";
}

void TestPromoMenuBar::addStoreAppLink()
{
    QFETCH(QString, name);
    QFETCH(QString, id);
    QFETCH(QString, pathAndQuery);
    TestSupport::UrlRecorder recorder;
    PromoMenuBar bar(nullptr);
    bar.addStoreApp(QPixmap(), QStringLiteral("Title"), name, id);
    // The bar and the stand-alone button must build the same link from the same arguments, so one
    // loop checks both.
    MoreAppsButton moreApps(nullptr);
    moreApps.addStoreApp(QPixmap(), QStringLiteral("Title"), name, id);
    entry(bar.moreMenu(), QStringLiteral("Title"))->trigger();
    entry(moreApps.menu(), QStringLiteral("Title"))->trigger();

    QCOMPARE(recorder.count(), 2);
    for (const QUrl& url : recorder.urls()) {
        QCOMPARE(url.scheme(), QStringLiteral("https"));
        // Only the end of the host is fixed; whatever stands before it is left open.
        QVERIFY2(url.host().endsWith(QStringLiteral(".zarvell.example")), qPrintable(url.host()));
        // Without scheme and authority, the path and the query remain to be compared.
        QCOMPARE(url.toString(QUrl::RemoveScheme | QUrl::RemoveAuthority), pathAndQuery);
    }
}

void TestPromoMenuBar::moreAppsEntryAndMenuAdditions()
{
    PromoMenuBar bar(nullptr);
    bar.addMenuSeparator();
    // Declared after the bar, so it is destroyed first and takes itself out of the menu while the
    // menu still exists.
    QAction own(QStringLiteral("Own"), nullptr);
    bar.addMenuAction(&own);
    bar.addMoreAppsEntry();
    // addMoreAppsEntry() puts a separator on both sides of its entry. Only the first "-" comes
    // from the explicit call above.
    QCOMPARE(entryTexts(bar.moreMenu()), QStringList({"-", "Own", "-", "More Apps", "-"}));
    QVERIFY(entry(bar.moreMenu(), QStringLiteral("More Apps"))->shortcut().isEmpty());
    entry(bar.moreMenu(), QStringLiteral("More Apps"))->trigger();
    QCOMPARE(recordingApp()->calls, QStringList{QStringLiteral("slotShowMoreApps")});
}

void TestPromoMenuBar::moreAppsButtonLinks()
{
    TestSupport::UrlRecorder recorder;
    MoreAppsButton moreApps(nullptr);
    QVERIFY(moreApps.menu());
    // The menu is there from construction and is deleted with the button.
    QCOMPARE(moreApps.menu()->parent(), &moreApps);
    moreApps.addApp(QPixmap(), QStringLiteral("One"), QStringLiteral("http://www.zarvell.example/one"));
    moreApps.addMenuSeparator();
    QAction own(QStringLiteral("Own"), nullptr);
    moreApps.addMenuAction(&own);
    moreApps.addApp(QPixmap(), QStringLiteral("Two"), QStringLiteral("http://www.zarvell.example/two"));
    QCOMPARE(entryTexts(moreApps.menu()), QStringList({"One", "-", "Own", "Two"}));
    // As with the bar, the object that offers addApp() becomes the parent of the new action.
    QCOMPARE(entry(moreApps.menu(), QStringLiteral("One"))->parent(), &moreApps);

    // The second entry goes first, so the recorded order follows the triggers and not the menu.
    entry(moreApps.menu(), QStringLiteral("Two"))->trigger();
    entry(moreApps.menu(), QStringLiteral("One"))->trigger();
    QCOMPARE(recorder.urls(), QList<QUrl>({QUrl(QStringLiteral("http://www.zarvell.example/two")),
                                           QUrl(QStringLiteral("http://www.zarvell.example/one"))}));
}

void TestPromoMenuBar::promoMainPageHandsTheBarToItsSubclass()
{
    class Page : public PromoMainPage
    {
    public:
        Page()
            : PromoMainPage(nullptr)
        {
            auto* layout = new QVBoxLayout(this);
            // Adding the bar to the page's layout makes the page its parent, so from here on the
            // page deletes it.
            layout->addWidget(menuBar());
        }
    };
    {
        PromoMainPage bare(nullptr);
        QVERIFY(bare.menuBar());
        // The base page creates the bar but neither places it nor becomes its parent; that is left
        // to the subclass.
        QCOMPARE(bare.menuBar()->parent(), nullptr);
        QVERIFY(!bare.layout());
        // With no parent to delete it, the bar of a bare page has to be deleted by hand.
        delete bare.menuBar();
    }
    Page page;
    QCOMPARE(page.menuBar()->parentWidget(), static_cast<QWidget*>(&page));
    QCOMPARE(page.menuBar()->objectName(), QStringLiteral("MenuBar"));
}

// Names RecordingApp as the application class, which the cast in recordingApp() and all recorded
// calls depend on.
STRUMBRELLA_TEST_MAIN_WITH_APP(RecordingApp, TestPromoMenuBar)
#include "tst_PromoMenuBar.moc"
