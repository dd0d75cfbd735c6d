// The tuner window: the explorer's grid and signals switching the page stack, repeat mode for
// every page at once, the remembered window size, and the style sheet it installs.
#include "TunerTestSupport.h"

#include <PoolPathRecorder.h>
#include <ScreenSizeOverride.h>
#include <TestMain.h>
#include <UrlRecorder.h>

#include <QMMusic/tuners/ButtonsPanel.h>
#include <QMMusic/tuners/GuitarTuner.h>
#include <QMMusic/tuners/ViolinTuner.h>
#include <QMMusic/tuners/TuneButton.h>
#include <QMMusic/tuners/TunerChoices.h>
#include <QMMusic/tuners/TunerBasePage.h>
#include <QMMusic/tuners/TunersExplorer.h>
#include <QMMusic/tuners/TunersMainPage.h>
#include <QMMusic/tuners/TunersStyleSheet.h>

#include <QButtonGroup>
#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTimer>

#include <memory>

using QMMusic::TunersExplorer;
using QMMusic::TunersMainPage;
using TunerTests::app;
using TunerTests::panelButton;

namespace {

// One instrument as the explorer should show it and as the window should answer it. The data
// functions hand over only an index into the table below, since an int needs no metatype
// registration to serve as a test column.
struct ExplorerCell
{
    const char* button;
    const char* label;
    // Made by SIGNAL(), the text form that the string-based QSignalSpy constructor takes. The name
    // is looked up at run time, so a misspelt signal compiles and only shows as a failing spy.
    const char* signal;
    const char* page;  // class of the page it shows
    // Grid row of the button. Its label sits one row further down, which is why the table uses
    // even rows only: Viola at row 2 has its name at row 3.
    int row;
    int column;
};

// The order is free except for the first entry: explorerSwitchesThePage takes cell 0 to be the
// violin when it picks a page to start from. Position (6, 2) is absent because it holds the link
// button, which has no page.
const ExplorerCell ExplorerCells[] = {
    {"ViolinButton", "Violin", SIGNAL(showViolin()), "QMMusic::ViolinTuner", 0, 1},
    {"ViolaButton", "Viola", SIGNAL(showViola()), "QMMusic::ViolaTuner", 2, 1},
    {"CelloButton", "Cello", SIGNAL(showCello()), "QMMusic::CelloTuner", 4, 1},
    {"DoubleBassButton", "DoubleBass", SIGNAL(showDoubleBass()), "QMMusic::DoubleBassTuner", 6, 1},
    {"GuitarButton", "Guitar", SIGNAL(showGuitar()), "QMMusic::GuitarTuner", 0, 0},
    {"BassGuitarButton", "BassGuitar", SIGNAL(showBassGuitar()), "QMMusic::BassGuitarTuner", 2, 0},
    {"UkuleleButton", "Ukulele", SIGNAL(showUkulele()), "QMMusic::UkuleleTuner", 4, 0},
    {"BanjoButton", "Banjo", SIGNAL(showBanjo()), "QMMusic::BanjoTuner", 6, 0},
    {"MandolinButton", "Mandolin", SIGNAL(showMandolin()), "QMMusic::MandolinTuner", 0, 2},
    {"BalalaikaButton", "Balalaika", SIGNAL(showBalalaika()), "QMMusic::BalalaikaTuner", 2, 2},
    {"DombraButton", "Dombra", SIGNAL(showDombra()), "QMMusic::DombraTuner", 4, 2},
};

// Page classes by stack index. The guitar page comes first and is the one a new window shows. This
// order is neither that of ExplorerCells nor that of the grid, so an index from one must not be
// used in the other.
const QStringList StackOrder = {"QMMusic::GuitarTuner",   "QMMusic::BassGuitarTuner", "QMMusic::UkuleleTuner",
                                "QMMusic::BanjoTuner",    "QMMusic::ViolinTuner",     "QMMusic::ViolaTuner",
                                "QMMusic::CelloTuner",    "QMMusic::DoubleBassTuner", "QMMusic::BalalaikaTuner",
                                "QMMusic::MandolinTuner", "QMMusic::DombraTuner"};

// Feeds every test that runs once per instrument. Rows carry the button's name, so a failure
// report says which instrument broke.
void addCellRows()
{
    QTest::addColumn<int>("cell");
    for (int i = 0; i < int(std::size(ExplorerCells)); ++i)
        QTest::newRow(ExplorerCells[i].button) << i;
}

// Searches the whole tree below root by object name, so root may be the explorer itself or the
// window around it. Gives null when no button has that name, and several callers use the result
// without a check.
QPushButton* explorerButton(QWidget* root, const char* name)
{
    return root->findChild<QPushButton*>(QLatin1String(name));
}

// Tells pages apart by their meta-object's class name, which includes the namespace, as the
// strings in the tables do. It works for any page without including its header.
QString currentPageClass(TunersMainPage& window)
{
    return QString::fromLatin1(window.findChild<QStackedWidget*>()->currentWidget()->metaObject()->className());
}

// Goes by parentage and not by visibility, so the pages hidden behind the current one in the stack
// are included.
QList<QMMusic::TunerBasePage*> pagesOf(TunersMainPage& window)
{
    return window.findChildren<QMMusic::TunerBasePage*>();
}

// Drops both stored dimensions so that the next window built falls back to its default size. The
// keys carry the application's name as prefix here, while app()->setting() is called with the bare
// key.
void forgetWindowSize()
{
    const QString prefix = QCoreApplication::applicationName() + QLatin1Char('/');
    app()->settings()->remove(prefix + QStringLiteral("Width"));
    app()->settings()->remove(prefix + QStringLiteral("Height"));
}

// ---- the style sheet as the window must install it -----------------------------------------

struct Rule
{
    // Everything before the opening brace, kept as one string. A list such as "QFrame#MainPage,
    // QFrame#MainSeparator" therefore counts as one rule, and its order and inner spacing must
    // match.
    QString selectors;
    QStringList declarations;  // "property: value"
};

// Look of a tune or panel button at rest. Both kinds of button share it, so a change here alters
// the expectation for two rules.
const char* const Raised =
    "qlineargradient(x1:0, y1:1, x2:0, y2:0, stop:1 rgba(133,133,135,127), stop:0.4 "
    "rgba(31, 31, 33, 127), stop:0.1 rgba(133,133,135,127) )";
// Serves the pressed state and the checked state alike. The checked rules add a yellow text colour
// to it.
const char* const Sunken =
    "qlineargradient(x1:0, y1:1, x2:0, y2:0, stop:1 rgba(31, 31, 33, 127), stop:0.4 "
    "rgba(133,133,135,127), stop:0.1 rgba(31, 31, 31, 127) )";

// Builds the whole sheet as data, in the sheet's own order, because installsTheTunerStyleSheet
// compares by position. The parts add up to 85 rules: 19 in the first list, 16 for the share and
// join buttons, 6 for the next group and 44 for the instruments.
QList<Rule> expectedRules()
{
    const QString raised = QStringLiteral("background: ") + QLatin1String(Raised);
    const QString sunken = QStringLiteral("background: ") + QLatin1String(Sunken);
    // Order matters for more than the comparison: in a Qt style sheet the later of two equally
    // specific rules wins. A tune button that is both pressed and checked matches both state
    // rules, and the later one applies where they differ.
    QList<Rule> rules = {
        {"QCheckBox", {"color: lightgray"}},
        {"QFrame#MainPage, QFrame#MainSeparator", {"background: black", "border: 2px ridge gray"}},
        {"QFrame#TuneButtonsPanel, QFrame#TunersCommonPanel, QFrame#ModesPanel",
         {"color: white", "background: rgba(10,10,10,140)", "border: none"}},
        {"QLabel",
         {"color: white",
          "background: qradialgradient(cx:0, cy:0, radius: 1, fx:0.1, fy:0.1, stop:0.7 rgb(80,80,100), stop:0 rgba( "
          "55, 60, 100, 80), stop:1 rgba( 0,0,105,50))",
          "border-radius: 4px", "padding: 2px"}},
        {"QLabel#LogoLabel", {"border-image: url(:/app.png) 0 0 0 0"}},
        {"QMenu",
         {"color: white",
          "background: qlineargradient(x1:1, y1:1, x2:0, y2:0, stop:0 rgb(10,10,10), stop:1 rgb(80,80,80))",
          "border-radius: 5px", "border: 2px ridge gray"}},
        {"QMenu::item", {"padding: 2px 25px 2px 20px", "border: 1px transparent", "margin: 3px"}},
        {"QMenu::item:selected",
         {"background-color: qlineargradient(x1:0, y1:1, x2:0, y2:0, stop:0.1 rgb(4,12,100), stop:0.1 rgb(0,0,155), "
          "stop:1 rgba(131,167,222,50))",
          "border-radius: 5px"}},
        {"QMenu::separator", {"height: 1px", "background: lightgray", "margin-left: 10px", "margin-right: 5px"}},
        {"QMenu::item:disabled", {"color: gray"}},
        {"QMenu::indicator", {"color: white", "width: 13px", "height: 13px"}},
        {"QFrame#TunersExplorer", {"color: white", "background-image: url(:/background.png)", "border: none"}},
        {"QWidget#AboutDialog, QWidget#Dialog",
         {"color: white", "background-image: url(:/aboutbackground.png)", "border: none"}},
        {"QPushButton#TuneButton",
         {"font: 18px bold", "border-radius: 5px", "color: lightgray", "border: none", raised}},
        {"QPushButton#TuneButton:pressed", {sunken}},
        {"QPushButton#TuneButton:checked", {"color: yellow", sunken}},
        {"QPushButton#PanelButton",
         {"font: 14px bold", "padding: 1px 8px 1px 8px", "border-radius: 5px", "color: lightgray", "border: none",
          raised}},
        {"QPushButton#PanelButton:pressed", {sunken}},
        {"QPushButton#PanelButton:checked", {"color: yellow", sunken}},
    };
    // Object name of the button, then the base name of its picture. The base name is lower case
    // and lacks the word Button, so it is listed and not derived.
    const QList<QPair<QString, QString>> social = {
        {"FaceBookShareButton", "facebookshare"},   {"TwitterShareButton", "twittershare"},
        {"VKontakteShareButton", "vkontakteshare"}, {"EmailShareButton", "emailshare"},
        {"FaceBookJoinButton", "facebookjoin"},     {"TwitterJoinButton", "twitterjoin"},
        {"VKontakteJoinButton", "vkontaktejoin"},   {"EmailJoinButton", "emailjoin"}};
    // Two rules per button, the second for the mouse over it. "emailjoin", for instance, gives
    // email pictures emailjoin.png and emailjoin_hover.png.
    for (const auto& button : social) {
        rules << Rule{"QPushButton#" + button.first, {"border-image: url(:/" + button.second + ".png) 0 0 0 0"}}
              << Rule{"QPushButton#" + button.first + ":hover",
                      {"border-image: url(:/" + button.second + "_hover.png) 0 0 0 0"}};
    }
    rules << Rule{"QPushButton#PushButton",
                  {"border: 1px solid gray", "font: 14px bold", "border-radius: 5px", "color: lightgray",
                   "padding: 1px 8px 1px 8px",
                   "background: qlineargradient(x1:0, y1:1, x2:0, y2:0, stop:1 rgb(80,80,80), stop:0.4 rgb(31, 31, "
                   "33), stop:0.1 rgb(80,80,80) )"}}
          << Rule{"QPushButton#PushButton:pressed",
                  {"background: qlineargradient(x1:0, y1:1, x2:0, y2:0, stop:1 rgb(31, 31, 33), stop:0.4 "
                   "rgb(80,80,80), stop:0.1 rgb(31, 31, 31) )"}}
          << Rule{"QPushButton::menu-indicator",
                  {"margin: 1px", "subcontrol-origin: border", "subcontrol-position: bottom midle", "width: 9px",
                   "height: 9px", "background-image: url(:/spinbox_button_dw.png)"}}
          << Rule{"QPushButton#ChordsAppButton", {"border-image: url(:/ChordsAppButton.png) 0 0 0 0"}}
          << Rule{"QPushButton#ChordsAppButton:hover", {"border-image: url(:/ChordsAppButton_hvr.png) 0 0 0 0"}}
          << Rule{"QPushButton#ChordsAppButton:pressed", {"border-image: url(:/ChordsAppButton_pressed.png) 0 0 0 0"}};
    // The sheet's own sequence, with the banjo before the ukulele, unlike StackOrder and
    // ExplorerCells. Sorting it to match either would shift rules and break the comparison by
    // index.
    const QStringList instruments = {"ViolinButton",   "ViolaButton",      "CelloButton", "DoubleBassButton",
                                     "GuitarButton",   "BassGuitarButton", "BanjoButton", "UkuleleButton",
                                     "MandolinButton", "BalalaikaButton",  "DombraButton"};
    // Four rules per instrument: at rest, hovered, pressed or checked, and the last two with the
    // mouse over them. The combined hover rule has more pseudo-states than the others, so it is
    // the most specific and wins when it applies.
    for (const QString& name : instruments) {
        // The cello's picture at rest has its own resource path. Its other three pictures follow
        // the common pattern, which is why only this name is a special case.
        const QString normal =
            name == "CelloButton" ? QStringLiteral("_resources/imgs/CelloButton.png") : name + ".png";
        const QString button = "QPushButton#" + name;
        rules << Rule{button, {"border-image: url(:/" + normal + ") 0 0 0 0"}}
              << Rule{button + ":hover", {"border-image: url(:/" + name + "_hvr.png) 0 0 0 0"}}
              << Rule{button + ":pressed, " + button + ":checked",
                      {"border-image: url(:/" + name + "_pressed.png) 0 0 0 0"}}
              << Rule{button + ":pressed:hover, " + button + ":checked:hover",
                      {"border-image: url(:/" + name + "_pressed_hvr.png) 0 0 0 0"}};
    }
    return rules;
}

// Brings a declaration to the form "property: value" so that differences in outer and repeated
// blanks do not count. "color:lightgray" and " color :  lightgray" both become "color: lightgray".
// Blanks are not removed altogether: "rgb(1,2,3)" and "rgb(1, 2, 3)" still differ.
QString normalisedDeclaration(const QString& declaration)
{
    // Only the first colon separates property from value. Values hold more of them, as in "x1:0"
    // or "url(:/app.png)", and those must stay in the value.
    const int colon = declaration.indexOf(QLatin1Char(':'));
    return declaration.left(colon).trimmed() + QStringLiteral(": ") + declaration.mid(colon + 1).simplified();
}

// The sheet read back rule by rule; spacing inside values is not the sheet's meaning.
QList<Rule> parsedRules(const QString& sheet)
{
    QList<Rule> rules;
    // Splitting at the closing brace is enough because rules do not nest in such a sheet and none
    // of the expected values contains a brace. Each piece is then selectors, an opening brace and
    // declarations.
    for (const QString& text : sheet.split(QLatin1Char('}'), Qt::SkipEmptyParts)) {
        // Blanks after the last closing brace would otherwise become a rule with no declarations
        // and upset the count.
        if (text.trimmed().isEmpty())
            continue;
        const int open = text.indexOf(QLatin1Char('{'));
        Rule rule{text.left(open).trimmed(), {}};
        // No expected value contains a semicolon, so each piece is one declaration. The one after
        // the last semicolon may be blank and is dropped just below.
        for (const QString& declaration : text.mid(open + 1).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            if (!declaration.trimmed().isEmpty())
                rule.declarations << normalisedDeclaration(declaration);
        }
        rules << rule;
    }
    return rules;
}

}  // namespace

// Some tests share one visible window, others build their own because they need a fresh state,
// another constructor argument or changed settings. The tuner choices live in a single instance
// that all windows read, so init() resets them before each test row.
class TestTunersMainPage : public QObject
{
    Q_OBJECT

    // A window on screen for the tests that leave it as they found it; building one takes long.
    std::unique_ptr<TunersMainPage> m_shared;

private slots:
    void initTestCase()
    {
        // The second argument decides whether the explorer is left out: false shows it beside the
        // pages, true hides it, as withoutExplorerThePagesServeAlone checks.
        m_shared = std::make_unique<TunersMainPage>(nullptr, false);
        m_shared->show();
        // Simulated mouse clicks and checks with isVisible() need a window that is really shown;
        // isVisible() is false for a child whose window is not.
        QVERIFY(QTest::qWaitForWindowExposed(m_shared.get()));
    }

    // Widgets must not outlive the QApplication, so the window is destroyed here and not left to
    // the end of the test object.
    void cleanupTestCase() { m_shared.reset(); }

    // QtTest calls this before each data row as well, not just once per test function. Without it
    // the 415 Hz of one row would be the starting pitch of what runs next, and a first click on
    // Repeat could switch the mode off.
    void init()
    {
        QMMusic::TunerChoices::instance()->setRepeat(false);
        QMMusic::TunerChoices::instance()->setPitch(440);
    }

    void explorerGridPlacesEveryInstrument_data() { addCellRows(); }

    // Each button at its cell, 92 x 92, its name in the cell below.
    void explorerGridPlacesEveryInstrument()
    {
        QFETCH(int, cell);
        const ExplorerCell& expected = ExplorerCells[cell];
        TunersExplorer explorer(nullptr);
        auto* grid = explorer.findChild<QGridLayout*>();
        QVERIFY(grid);
        QPushButton* button = explorerButton(&explorer, expected.button);
        QVERIFY(button);
        // Compares pointers: the very button found by name must sit in this cell, not merely one
        // that looks like it.
        QCOMPARE(grid->itemAtPosition(expected.row, expected.column)->widget(), button);
        // The label belongs to the cell under the button. For the banjo at (6, 0) that is (7, 0),
        // the last row of the grid.
        auto* label = qobject_cast<QLabel*>(grid->itemAtPosition(expected.row + 1, expected.column)->widget());
        QVERIFY(label);
        QCOMPARE(label->text(), QStringLiteral("<center>%1</center>").arg(QLatin1String(expected.label)));
        QCOMPARE(button->size(), QSize(92, 92));
        QVERIFY(button->isCheckable());
        QVERIFY(button->text().isEmpty());
        // A new explorer starts with the guitar checked, which agrees with the first page of the
        // stack.
        QCOMPARE(button->isChecked(), QByteArray(expected.button) == "GuitarButton");
    }

    // The last cell of the third column links to another application.
    void explorerLinkButtonTakesTheLastCell()
    {
        TunersExplorer explorer(nullptr);
        auto* grid = explorer.findChild<QGridLayout*>();
        // Below the mandolin, balalaika and dombra at rows 0, 2 and 4 of the same column.
        auto* link = qobject_cast<QPushButton*>(grid->itemAtPosition(6, 2)->widget());
        QVERIFY(link);
        QCOMPARE(link->objectName(), QLatin1String(QMMusic::TunersLinkButtonName));
        // The link opens something else and selects no page, so it must not be able to stay
        // checked among the instrument buttons.
        QVERIFY(!link->isCheckable());
        QCOMPARE(link->size(), QSize(92, 92));
        QVERIFY(qobject_cast<QLabel*>(grid->itemAtPosition(7, 2)->widget()));
        QSignalSpy more(&explorer, SIGNAL(showMore()));
        link->click();
        QCOMPARE(more.count(), 1);
        // Fixed width and growing height: a wider window gives the extra space to the pages and
        // not to the explorer.
        QCOMPARE(explorer.sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
        QCOMPARE(explorer.sizePolicy().verticalPolicy(), QSizePolicy::Expanding);
    }

    void explorerButtonSignalsItsInstrument_data() { addCellRows(); }

    // One signal per click, the clicked button checked and no other, also on a second click.
    void explorerButtonSignalsItsInstrument()
    {
        QFETCH(int, cell);
        const ExplorerCell& expected = ExplorerCells[cell];
        TunersExplorer explorer(nullptr);
        explorer.show();
        QVERIFY(QTest::qWaitForWindowExposed(&explorer));
        QSignalSpy own(&explorer, expected.signal);
        // These spies are allocated one by one and owned by this list until qDeleteAll. They must
        // exist before the first click, since a spy records only what is emitted after its
        // construction.
        QList<QSignalSpy*> others;
        for (const ExplorerCell& other : ExplorerCells) {
            if (&other != &expected)
                others << new QSignalSpy(&explorer, other.signal);
        }
        QPushButton* button = explorerButton(&explorer, expected.button);
        // The second click finds the button checked already and changes no check state. A signal
        // tied to that change would come only once, so the count after each click proves that it
        // follows the click itself.
        for (int click = 1; click <= 2; ++click) {
            QTest::mouseClick(button, Qt::LeftButton);
            QCOMPARE(own.count(), click);
            QVERIFY(button->isChecked());
        }
        for (const ExplorerCell& other : ExplorerCells) {
            // Told apart by address, which works because expected is a reference into the same
            // array and not a copy.
            if (&other != &expected)
                QVERIFY(!explorerButton(&explorer, other.button)->isChecked());
        }
        for (QSignalSpy* spy : others)
            QCOMPARE(spy->count(), 0);
        qDeleteAll(others);
    }

    void explorerPassesRepeatOn()
    {
        TunersExplorer explorer(nullptr);
        QSignalSpy repeat(&explorer, SIGNAL(repeatModeChangedTo(bool)));
        // init() has switched repeat off, so the first click must report true and the second
        // false.
        panelButton(&explorer, QStringLiteral("Repeat"))->click();
        panelButton(&explorer, QStringLiteral("Repeat"))->click();
        QCOMPARE(repeat.count(), 2);
        QCOMPARE(repeat.at(0).at(0).toBool(), true);
        QCOMPARE(repeat.at(1).at(0).toBool(), false);
    }

    // Uses a new window because the shared one shows whatever page an earlier test left in front.
    // The check on the guitar button ties the explorer's initial selection to the initial page.
    void stackHoldsThePagesInItsOrder()
    {
        TunersMainPage window(nullptr, false);
        auto* stack = window.findChild<QStackedWidget*>();
        QStringList order;
        for (int index = 0; index < stack->count(); ++index)
            order << QString::fromLatin1(stack->widget(index)->metaObject()->className());
        QCOMPARE(order, StackOrder);
        QCOMPARE(currentPageClass(window), QStringLiteral("QMMusic::GuitarTuner"));
        QVERIFY(explorerButton(&window, "GuitarButton")->isChecked());
        QCOMPARE(window.objectName(), QStringLiteral("MainPage"));
    }

    void explorerSwitchesThePage_data() { addCellRows(); }

    // The shared window may be on any page when a row starts, so the row first moves to a known
    // one. That is the violin page for all cells but 0, which is the violin itself and starts from
    // the dombra.
    void explorerSwitchesThePage()
    {
        QFETCH(int, cell);
        TunersMainPage& window = *m_shared;
        // From a page other than the one asked for, so a switch must happen.
        explorerButton(&window, cell == 0 ? "DombraButton" : "ViolinButton")->click();
        QTest::mouseClick(explorerButton(&window, ExplorerCells[cell].button), Qt::LeftButton);
        QCOMPARE(currentPageClass(window), QLatin1String(ExplorerCells[cell].page));
    }

    void linkButtonOpensTheOtherApplication()
    {
        // Has to be in place before the click so that the opened URL ends up in it, where it can
        // be counted and inspected.
        TestSupport::UrlRecorder recorder;
        TunersMainPage& window = *m_shared;
        const QString before = currentPageClass(window);
        QTest::mouseClick(explorerButton(&window, QMMusic::TunersLinkButtonName), Qt::LeftButton);
        QCOMPARE(recorder.count(), 1);
        QCOMPARE(recorder.last().host(), QStringLiteral("store.zarvell.example"));
        QVERIFY(recorder.last().path().startsWith(QLatin1String("/app/strumbrella/")));
        // Following the link must leave the stack alone; the page noted before the click is still
        // in front.
        QCOMPARE(currentPageClass(window), before);
    }

    void repeatSwitchesEveryPageAndShowsOnEveryBar_data()
    {
        QTest::addColumn<bool>("inExplorer");
        QTest::newRow("explorer's Repeat") << true;
        QTest::newRow("the page's own Repeat") << false;
    }

    // One repeat mode for the whole window, whichever Repeat button set it.
    void repeatSwitchesEveryPageAndShowsOnEveryBar()
    {
        QFETCH(bool, inExplorer);
        QWidget* explorer = m_shared->findChild<TunersExplorer*>();
        QWidget* current = m_shared->findChild<QStackedWidget*>()->currentWidget();
        // Only the button that is clicked differs between the two rows. Everything checked
        // afterwards is the same, so both ways in must have the same effect.
        QPushButton* clicked = panelButton(inExplorer ? explorer : current, QStringLiteral("Repeat"));
        const QList<QMMusic::TunerBasePage*> pages = pagesOf(*m_shared);
        // Guards the loops below, which would pass without checking anything if no page were
        // found.
        QCOMPARE(pages.size(), 11);
        // On first, then off. The second pass also puts the shared window back into the state in
        // which it was found.
        for (const bool on : {true, false}) {
            QTest::mouseClick(clicked, Qt::LeftButton);
            QCOMPARE(panelButton(explorer, QStringLiteral("Repeat"))->isChecked(), on);
            for (QMMusic::TunerBasePage* page : pages) {
                // In repeat mode a tune button can stay down while its note repeats, so being
                // checkable follows the mode. One button stands for the whole page.
                QCOMPARE(page->button(0)->isCheckable(), on);
                QCOMPARE(page->findChild<QMMusic::ButtonsPanel*>()->findChild<QTimer*>()->isActive(), on);
                QCOMPARE(panelButton(page, QStringLiteral("Repeat"))->isChecked(), on);
            }
            // The fallback is the opposite of the expected value. If the setting had never been
            // stored, the fallback would come back and the comparison would fail.
            QCOMPARE(app()->setting(QStringLiteral("Repeat"), !on).toBool(), on);
        }
    }

    void pitchShowsOnEveryPage_data()
    {
        QTest::addColumn<bool>("inExplorer");
        QTest::addColumn<int>("entry");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("violinA4");
        // The entry is a position in the pitch menu: 0 is 415 Hz and 5 is 442 Hz. The same number
        // must then appear on the bars and in the name of the sound file.
        QTest::newRow("442 on the guitar page") << false << 5 << "A4:442Hz" << "violine_442_A4.mp3";
        QTest::newRow("415 in the explorer") << true << 0 << "A4:415Hz" << "violine_415_A4.mp3";
    }

    // A pitch chosen anywhere is what every bar reads at once, and what the buttons of a page
    // shown afterwards play.
    void pitchShowsOnEveryPage()
    {
        QFETCH(bool, inExplorer);
        QFETCH(int, entry);
        QFETCH(QString, shown);
        QFETCH(QString, violinA4);
        TunersMainPage& window = *m_shared;
        // Puts the guitar page in front so that its chooser is visible, and makes the later move
        // to the violin page a real switch.
        QTest::mouseClick(explorerButton(&window, "GuitarButton"), Qt::LeftButton);
        // The cast gives both branches a common type; the pointers to the explorer and to the
        // guitar page do not convert to each other.
        QWidget* chooser =
            inExplorer ? static_cast<QWidget*>(window.findChild<TunersExplorer*>()) : window.findChild<QMMusic::GuitarTuner*>();
        QVERIFY(chooser->isVisible());
        QMenu* menu = TunerTests::pitchButton(chooser)->menu();
        QVERIFY(menu);
        // Triggers the action directly. Opening the menu is not needed, so no popup takes the
        // input.
        menu->actions().at(entry)->trigger();

        QCOMPARE(TunerTests::pitchButton(window.findChild<TunersExplorer*>())->text(), shown);
        for (QMMusic::TunerBasePage* page : pagesOf(window))
            QCOMPARE(TunerTests::pitchButton(page)->text(), shown);

        QTest::mouseClick(explorerButton(&window, "ViolinButton"), Qt::LeftButton);
        QMMusic::TunerBasePage* violin = window.findChild<QMMusic::ViolinTuner*>();
        QVERIFY(violin->isVisible());
        QCOMPARE(TunerTests::pitchButton(violin)->text(), shown);
        QMMusic::TuneButton* a4 = nullptr;
        // button() gives null past the last one, which ends the loop. The note is found by its
        // text, so the test does not depend on the order of the strings.
        for (int index = 0; violin->button(index); ++index) {
            if (violin->button(index)->text() == QLatin1String("A4"))
                a4 = violin->button(index);
        }
        QVERIFY(a4);
        // Created just before the click on A4, so its list holds the file played by that click and
        // nothing earlier.
        TestSupport::PoolPathRecorder recorder;
        QTest::mouseClick(a4, Qt::LeftButton);
        QCOMPARE(recorder.fileNames(), QStringList{violinA4});

        // A window built afterwards starts with the same pitch.
        TunersMainPage later(nullptr, false);
        for (QMMusic::TunerBasePage* page : pagesOf(later))
            QCOMPARE(TunerTests::pitchButton(page)->text(), shown);
    }

    void withoutExplorerThePagesServeAlone()
    {
        TunersMainPage window(nullptr, true);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The explorer is still built and found as a child; it is only not shown. Code that looks
        // it up therefore works in both kinds of window.
        QVERIFY(!window.findChild<TunersExplorer*>()->isVisible());
        QVERIFY(window.findChild<QFrame*>(QStringLiteral("MainSeparator"))->isVisible());
        QVERIFY(window.findChild<QStackedWidget*>()->isVisible());
        QCOMPARE(currentPageClass(window), QStringLiteral("QMMusic::GuitarTuner"));
        QVERIFY(
            panelButton(window.findChild<QStackedWidget*>()->currentWidget(), QStringLiteral("Repeat"))->isVisible());
    }

    void hidingCommonButtonsOnEveryPage()
    {
        TunersMainPage window(nullptr, false);
        window.hideCommonButtons();
        for (QMMusic::TunerBasePage* page : pagesOf(window)) {
            // The window is never shown here, so isVisible() would be false for every button.
            // isHidden() tells whether a button was hidden explicitly, which is the question.
            for (const char* text : {"Repeat", "App"})
                QVERIFY(panelButton(page, QLatin1String(text))->isHidden());
            QVERIFY(!panelButton(page, QStringLiteral("More"))->isHidden());
        }
        // The explorer's own bar keeps its buttons.
        QVERIFY(!panelButton(window.findChild<TunersExplorer*>(), QStringLiteral("Repeat"))->isHidden());
    }

    // Follows the size through a whole cycle: default, stored when shown, stored again after a
    // resize, read by the next window. The stored size has to go first, or an earlier run would
    // decide the default checked here.
    void windowRemembersItsSize()
    {
        forgetWindowSize();
        {
            TunersMainPage window(nullptr, false);
            QCOMPARE(window.size(), QSize(736, 636));
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            // The size is stored in the course of event handling, so the width is polled. Once it
            // has arrived the height is read without waiting, which requires both to be stored
            // together.
            QTRY_COMPARE(app()->setting(QStringLiteral("Width"), 0).toInt(), 736);
            QCOMPARE(app()->setting(QStringLiteral("Height"), 0).toInt(), 636);
            window.resize(800, 700);
            QTRY_COMPARE(app()->setting(QStringLiteral("Width"), 0).toInt(), 800);
            QCOMPARE(app()->setting(QStringLiteral("Height"), 0).toInt(), 700);
        }
        // Built after the first window is gone, so the only way to know 800 x 700 is through the
        // settings.
        TunersMainPage next(nullptr, false);
        QCOMPARE(next.size(), QSize(800, 700));
    }

    void installsTheTunerStyleSheet_data()
    {
        QTest::addColumn<QSize>("screen");
        // Two very different screens with one set of expected rules: the sheet must not depend on
        // the screen's size.
        QTest::newRow("normal screen") << QSize(1280, 800);
        QTest::newRow("small screen") << QSize(400, 700);
    }

    // Building the window replaces the application's sheet with the tuner sheet, rule for rule.
    void installsTheTunerStyleSheet()
    {
        QFETCH(QSize, screen);
        // Has to come before the window, since the sheet is installed while the window is being
        // built.
        TestSupport::ScreenSizeOverride pretend(screen);
        // A foreign rule to begin with. If the window appended its sheet instead of replacing the
        // old one, this rule would remain and the comparison would fail.
        qApp->setStyleSheet(QStringLiteral("QWidget { color: red; }"));
        TunersMainPage window(nullptr, false);
        const QString sheet = qApp->styleSheet();
        QCOMPARE(sheet, QMMusic::tunersStyleSheet());
        QVERIFY(!sheet.contains(QLatin1Char('\n')));
        const QList<Rule> installed = parsedRules(sheet);
        const QList<Rule> expected = expectedRules();
        // Both counts are checked before the loop, so that at(i) stays in range for both lists and
        // a surplus rule at the end is noticed.
        QCOMPARE(installed.size(), 85);
        QCOMPARE(expected.size(), 85);
        for (int i = 0; i < expected.size(); ++i) {
            QStringList expectedDeclarations;
            // The expected side goes through the same normalising as the parsed side; otherwise
            // blanks in the literals above would count as differences.
            for (const QString& declaration : expected.at(i).declarations)
                expectedDeclarations << normalisedDeclaration(declaration);
            QCOMPARE(installed.at(i).selectors, expected.at(i).selectors);
            QCOMPARE(installed.at(i).declarations, expectedDeclarations);
        }
    }

    // Every picture the sheet names is compiled in: a plain file name would be looked up in
    // whatever folder the program was started from.
    void everyPictureTheSheetNamesExists()
    {
        // Captures what stands between "url(" and the next closing parenthesis. The paths contain
        // no parentheses and no quotes, so that is the complete path.
        const QRegularExpression url(QStringLiteral("url\\(([^)]*)\\)"));
        QStringList missing;
        int resources = 0;
        for (auto match = url.globalMatch(QMMusic::tunersStyleSheet()); match.hasNext();) {
            const QString path = match.next().captured(1);
            QVERIFY2(path.startsWith(QLatin1String(":/")), qPrintable(path));
            ++resources;
            // A null image means that the resource is absent or cannot be decoded. The paths are
            // collected so that one run reports all of them.
            if (QImage(path).isNull())
                missing << path;
        }
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1Char(' '))));
        // In the sheet's terms: the logo, the two backgrounds, eight share and join buttons with
        // two pictures each, the menu arrow, three for the chords button and eleven instruments
        // with four each, 67 in all. It also proves that the pattern matched at all.
        QCOMPARE(resources, 1 + 2 + 16 + 1 + 3 + 44);
    }

    void screenFractionDividesTheShortestSide_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<int>("divisor");
        QTest::addColumn<int>("fraction");
        // The shorter side is 800, and 800 / 3 is cut to 266 by integer division. In the portrait
        // row the width is the shorter side, so 400 / 2 gives 200. A divisor of 0 must give 0 and
        // not divide.
        QTest::newRow("landscape, thirds") << QSize(1280, 800) << 3 << 266;
        QTest::newRow("portrait, halves") << QSize(400, 700) << 2 << 200;
        QTest::newRow("no divisor") << QSize(400, 700) << 0 << 0;
    }

    void screenFractionDividesTheShortestSide()
    {
        QFETCH(QSize, screen);
        QFETCH(int, divisor);
        QFETCH(int, fraction);
        TestSupport::ScreenSizeOverride pretend(screen);
        QCOMPARE(QMMusic::screenFraction(divisor), fraction);
    }
};

// The .moc file has to be included below because a class with Q_OBJECT is defined in this source
// file and not in a header.
STRUMBRELLA_TEST_MAIN(TestTunersMainPage)
#include "tst_TunersMainPage.moc"
