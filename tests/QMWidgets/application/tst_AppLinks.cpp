// The application object's links, mails and dialog commands, as the menus reach them.
#include <ModalAnswerer.h>
#include <EditionApp.h>
#include <TestMain.h>
#include <UrlRecorder.h>

#include <QMWidgets/dialogs/AboutDialog.h>
#include <QMWidgets/application/App.h>
#include <QMWidgets/css/CssEditor.h>
#include <QMWidgets/help/HelpDialog.h>
#include <QMWidgets/share/JoinDialog.h>
#include <QMWidgets/application/OsName.h>
#include <QMWidgets/share/TellDialog.h>

#include <QPushButton>
#include <QUrlQuery>

using namespace TestSupport;
using QMWidgets::App;

namespace {
// Paths are appended directly, so each of them begins with its own slash.
const QString kSite = QStringLiteral("http://www.zarvell.example");

using TestSupport::EditionApp;

EditionApp* app()
{
    return EditionApp::instance();
}

// Decodes percent escapes, so tests can compare plain text. A missing key also gives an empty
// string; a test that must tell the two apart asks hasQueryItem() as well.
QString queryValue(const QUrl& url, const QString& key)
{
    return QUrlQuery(url).queryItemValue(key, QUrl::FullyDecoded);
}

// A shown window that the application takes as the active one.
std::unique_ptr<QWidget> activeWindow(const QString& name)
{
    // The caller owns the window. Destroying it early is how some slots play a window that closes
    // under its dialog.
    auto window = std::make_unique<QWidget>();
    window->setObjectName(name);
    window->resize(300, 200);
    window->show();
    QApplication::setActiveWindow(window.get());
    return window;
}

// Searches all descendants by object name. The buttons are numbered from 1, so two slides give "1"
// and "2", which lets a test tell how many slides a dialog was built with.
QStringList slideButtonTexts(QWidget* dialog)
{
    QStringList texts;
    for (QPushButton* button : dialog->findChildren<QPushButton*>(QStringLiteral("HelpSlideButton")))
        texts << button->text();
    return texts;
}
}  // namespace

// The slots share one application object, and init() brings its links, edition flag and start
// setting back to a known state. Help slides are not reset there, so the introduction slots set
// the ones they check.
class TestAppLinks : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void webLinksFollowTheApplicationName_data();
    void webLinksFollowTheApplicationName();
    void pageCommandsOpenTheirLinks();
    void rateOpensNothing();
    void windowsVersionsHaveTheirNames_data();
    void windowsVersionsHaveTheirNames();
    void osNameNamesThisSystem();
    void contactMailCarriesSystemLanguageAndEdition_data();
    void contactMailCarriesSystemLanguageAndEdition();
    void tellFriendMailCarriesTheBestPage_data();
    void tellFriendMailCarriesTheBestPage();

    void dialogCommandsRunAFreshDialogOverTheirWindow_data();
    void dialogCommandsRunAFreshDialogOverTheirWindow();
    void dialogCommandsSurviveTheirWindowClosingMeanwhile();
    void aboutBoxWithoutAMainWidgetHasNoParent();
    void introductionIsBuiltOnceAndReused();
    void introductionIsBuiltAgainWhenItsWindowIsGone();
    void introductionOpensHalfASecondAfterStart_data();
    void introductionOpensHalfASecondAfterStart();
    void styleSheetEditorOpensAnIndependentWindow();

private:
    // Made anew for each test row, so its count and last address speak for that row alone.
    std::unique_ptr<UrlRecorder> m_urls;
    // Created by the first init() and kept until the test object goes, because the application
    // holds a pointer to it.
    std::unique_ptr<QWidget> m_mainWidget;
};

// Qt Test calls this before each slot and again before each data row, so a row may change the
// name, links, edition or setting without undoing it.
void TestAppLinks::init()
{
    m_urls = std::make_unique<UrlRecorder>();
    // The name comes first, because initWebLinks() builds the addresses from it.
    QCoreApplication::setApplicationName(QStringLiteral("Strumbrella"));
    app()->initWebLinks();
    app()->setIndependentEdition(true);
    app()->setSetting(QStringLiteral("NeverShowItAgain"), false);
    if (!m_mainWidget) {
        // One main widget for the whole run, as in the program.
        m_mainWidget = std::make_unique<QWidget>();
        app()->setMainWidget(m_mainWidget.get());
    }
}

void TestAppLinks::cleanup()
{
    // Releases the old recorder before the next init(). Assigning there without this would
    // construct the new one while the old one still exists.
    m_urls.reset();
}

void TestAppLinks::webLinksFollowTheApplicationName_data()
{
    QTest::addColumn<QString>("applicationName");
    QTest::addColumn<QString>("pagePath");
    // The lower-cased name appears twice, as folder and as start of the file name: "MyTuner" leads
    // to "/apps/mytuner/mytunerfacebook.php".
    QTest::newRow("this program") << "Strumbrella" << "/apps/strumbrella/strumbrella";
    QTest::newRow("another program") << "MyTuner" << "/apps/mytuner/mytuner";
}

void TestAppLinks::webLinksFollowTheApplicationName()
{
    QFETCH(QString, applicationName);
    QFETCH(QString, pagePath);
    QCoreApplication::setApplicationName(applicationName);
    // Changing the name does not by itself show up in the links, so they are built again here. The
    // next init() restores the usual name.
    app()->initWebLinks();

    QCOMPARE(app()->facebookPageUrl(), kSite + pagePath + "facebook.php");
    QCOMPARE(app()->twitterPageUrl(), kSite + pagePath + "twitter.php");
    QCOMPARE(app()->vkontaktePageUrl(), kSite + pagePath + "vkontakte.php");
    app()->slotSupportPage();
    QCOMPARE(m_urls->last(), QUrl(kSite + "/apps/" + applicationName.toLower()));
}

void TestAppLinks::pageCommandsOpenTheirLinks()
{
    app()->slotShowMoreApps();
    // Without a support page the command falls back to the site's front page instead of opening
    // nothing. The list also fixes the order of the two addresses.
    app()->setSupportPageUrl(QString());
    app()->slotSupportPage();
    QCOMPARE(m_urls->urls(), QList<QUrl>({QUrl(kSite + "/apps"), QUrl(kSite)}));
}

void TestAppLinks::rateOpensNothing()
{
    // An empty link is no address a message could give.
    ModalAnswerer message(ModalAnswerer::close());
    app()->slotRateApp();
    QCOMPARE(m_urls->count(), 0);
    // A message box would have been answered and noted; its title then goes into the failure text.
    QVERIFY2(!message.answered(), qPrintable(message.modalTitle()));
}

void TestAppLinks::windowsVersionsHaveTheirNames_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("name");
    // The known codes map to names. Others are shown as a decimal number in brackets, so 192,
    // which is 0xc0 and one step past the entry for 8.1, gives "Win (192)", and 0 takes the same
    // path.
    QTest::newRow("2000") << 0x30 << "Win 2000";
    QTest::newRow("XP") << 0x40 << "Win XP";
    QTest::newRow("2003") << 0x50 << "Win 2003";
    QTest::newRow("Vista") << 0x80 << "Win Vista";
    QTest::newRow("7") << 0x90 << "Win 7";
    QTest::newRow("8") << 0xa0 << "Win 8";
    QTest::newRow("8.1") << 0xb0 << "Win 8.1";
    QTest::newRow("unlisted") << 192 << "Win (192)";
    QTest::newRow("unknown") << 0 << "Win (0)";
}

void TestAppLinks::windowsVersionsHaveTheirNames()
{
    QFETCH(int, code);
    QFETCH(QString, name);
    // The function takes the code as an argument, so the Windows names can be checked on any
    // system.
    QCOMPARE(QMWidgets::windowsOsName(code), name);
}

void TestAppLinks::osNameNamesThisSystem()
{
    const QString name = App::osName();
    // The suite expects to run on Linux; on another system this check fails.
    QVERIFY2(name.contains(QLatin1String("Linux"), Qt::CaseInsensitive), qPrintable(name));
    QVERIFY2(!name.startsWith(QLatin1String("Win")), qPrintable(name));
}

void TestAppLinks::contactMailCarriesSystemLanguageAndEdition_data()
{
    QTest::addColumn<bool>("independent");
    QTest::addColumn<QString>("tag");
    // The independent edition adds "I" to the subject and the store edition adds nothing.
    QTest::newRow("independent edition") << true << "I";
    QTest::newRow("store edition") << false << "";
}

void TestAppLinks::contactMailCarriesSystemLanguageAndEdition()
{
    QFETCH(bool, independent);
    QFETCH(QString, tag);
    app()->setIndependentEdition(independent);

    app()->slotContactUs();

    QCOMPARE(m_urls->count(), 1);
    const QUrl mail = m_urls->last();
    QCOMPARE(mail.scheme(), QStringLiteral("mailto"));
    QCOMPARE(mail.path(), QStringLiteral("contact@zarvell.example"));
    // The system name and language are asked for at run time, so the check does not depend on the
    // machine. The blank before the tag stays even when the tag is empty, so the store subject
    // ends in a blank.
    QCOMPARE(queryValue(mail, "subject"),
             "Contact (Strumbrella 1.3) " + App::osName() + " " + app()->language() + " " + tag);
    // The body must be present though empty, and queryValue() alone could not tell that from a
    // missing one.
    QVERIFY(QUrlQuery(mail).hasQueryItem("body"));
    QCOMPARE(queryValue(mail, "body"), QString());
}

void TestAppLinks::tellFriendMailCarriesTheBestPage_data()
{
    QTest::addColumn<QString>("supportPage");
    QTest::addColumn<bool>("independent");
    QTest::addColumn<QString>("page");
    const QString support = kSite + "/apps/strumbrella";
    // A support page wins in both editions. Without one, the independent edition names its product
    // page, while the store edition gives no address and the text ends after the colon and blank.
    QTest::newRow("support page, independent") << support << true << support;
    QTest::newRow("support page, store") << support << false << support;
    QTest::newRow("no support page, independent") << "" << true << kSite + "/apps/strumbrella.html";
    QTest::newRow("no support page, store") << "" << false << "";
}

void TestAppLinks::tellFriendMailCarriesTheBestPage()
{
    QFETCH(QString, supportPage);
    QFETCH(bool, independent);
    QFETCH(QString, page);
    app()->setSupportPageUrl(supportPage);
    app()->setIndependentEdition(independent);

    app()->slotTellFriend();

    QCOMPARE(m_urls->count(), 1);
    const QUrl mail = m_urls->last();
    QCOMPARE(mail.scheme(), QStringLiteral("mailto"));
    // No recipient is filled in; that is left to the sender.
    QCOMPARE(mail.path(), QString());
    QCOMPARE(queryValue(mail, "subject"), QStringLiteral("Check out the cool Strumbrella app!"));
    QCOMPARE(queryValue(mail, "body"),
             "Hi, check out this cool Strumbrella app - available in the App Stores: " + page);
}

void TestAppLinks::dialogCommandsRunAFreshDialogOverTheirWindow_data()
{
    QTest::addColumn<QString>("slot");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("overMainWidget");
    // The about box belongs to the main widget, the other two to whichever window is active.
    QTest::newRow("about") << "slotAbout" << "QMWidgets::AboutDialog" << "Strumbrella Info" << true;
    QTest::newRow("share") << "slotShareApp" << "QMWidgets::TellDialog" << "Share Strumbrella" << false;
    QTest::newRow("join") << "slotJoin" << "QMWidgets::JoinDialog" << "Join us" << false;
}

void TestAppLinks::dialogCommandsRunAFreshDialogOverTheirWindow()
{
    QFETCH(QString, slot);
    QFETCH(QString, className);
    QFETCH(QString, title);
    QFETCH(bool, overMainWidget);
    const auto window = activeWindow(QStringLiteral("ActiveWindow"));
    // The active window and the main widget are different objects, so the parent shows which of
    // them the command chose.
    QWidget* expectedParent = overMainWidget ? m_mainWidget.get() : window.get();

    // The second run proves that the command works again after its first dialog is gone.
    for (int run = 0; run < 2; ++run) {
        // A closed dialog leaves no active window on this platform; a desktop gives it back to the window.
        QApplication::setActiveWindow(window.get());
        // The parent is noted while the dialog is open, because the dialog no longer exists once
        // the command has returned.
        QWidget* parent = nullptr;
        ModalAnswerer answerer(ModalAnswerer::inspectThen([&](QWidget* modal) { parent = modal->parentWidget(); },
                                                          ModalAnswerer::reject()));
        // The slot is called by name, and an unknown name makes invokeMethod() return false. The
        // answerer is in place beforehand, since the command returns only after its dialog has
        // ended.
        QVERIFY(QMetaObject::invokeMethod(app(), slot.toLatin1().constData()));
        QVERIFY(answerer.answered());
        QCOMPARE(answerer.modalClassName(), className);
        QCOMPARE(answerer.modalTitle(), title);
        QCOMPARE(parent, expectedParent);
        // Made for one showing: gone once the command returns.
        QVERIFY(!answerer.modal());
    }
}

void TestAppLinks::dialogCommandsSurviveTheirWindowClosingMeanwhile()
{
    for (const char* slot : {"slotShareApp", "slotJoin"}) {
        auto window = activeWindow(QStringLiteral("ClosingWindow"));
        // The dialog is a child of this window, so destroying the window deletes the dialog in the
        // middle of its run. No reject is needed, and the command must return without using the
        // deleted dialog.
        ModalAnswerer answerer([&window](QWidget*) { window.reset(); });
        QVERIFY(QMetaObject::invokeMethod(app(), slot));
        QVERIFY(answerer.answered());
        QVERIFY(!answerer.modal());
    }
}

void TestAppLinks::aboutBoxWithoutAMainWidgetHasNoParent()
{
    app()->setMainWidget(nullptr);
    const auto window = activeWindow(QStringLiteral("AnyWindow"));
    // Starts as a real window, so a null parent later proves that the callback ran and found none.
    // The active window is on offer but must not be taken.
    QWidget* parent = window.get();
    ModalAnswerer answerer(ModalAnswerer::inspectThen([&](QWidget* modal) { parent = modal->parentWidget(); },
                                                      ModalAnswerer::reject()));
    app()->slotAbout();
    // Put back before the checks, because a failing one leaves the slot and init() hands over the
    // main widget just once.
    app()->setMainWidget(m_mainWidget.get());

    QVERIFY(answerer.answered());
    QCOMPARE(answerer.modalClassName(), QStringLiteral("QMWidgets::AboutDialog"));
    QCOMPARE(parent, nullptr);
    QVERIFY(!answerer.modal());
}

void TestAppLinks::introductionIsBuiltOnceAndReused()
{
    const auto window = activeWindow(QStringLiteral("IntroWindow"));
    // The slides have to be set before the first slotHelp(), which builds the dialog from them.
    app()->setHelpSlides({QStringLiteral("one.jpg"), QStringLiteral("two.jpg")});

    QStringList firstSlides;
    ModalAnswerer first(ModalAnswerer::inspectThen([&](QWidget* modal) { firstSlides = slideButtonTexts(modal); },
                                                   ModalAnswerer::reject()));
    app()->slotHelp();
    QVERIFY(first.answered());
    QPointer<QMWidgets::HelpDialog> dialog = app()->helpDialog();
    QVERIFY(dialog);
    // Unlike the other dialogs, this one outlives its showing: the answerer still points to it
    // after the command returns. It goes with its parent window at the end of the slot.
    QCOMPARE(first.modal(), dialog.data());
    QCOMPARE(dialog->parentWidget(), window.get());
    QCOMPARE(firstSlides, QStringList({"1", "2"}));
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Strumbrella Introduction"));

    // Slides handed over later do not reach the dialog that already exists.
    app()->setHelpSlides({QStringLiteral("a.jpg"), QStringLiteral("b.jpg"), QStringLiteral("c.jpg")});
    ModalAnswerer second(ModalAnswerer::reject());
    app()->slotHelp();
    QVERIFY(second.answered());
    QCOMPARE(second.modal(), dialog.data());
    // Still two buttons although three slides are now set, which together with the same pointer
    // shows reuse.
    QCOMPARE(slideButtonTexts(dialog), QStringList({"1", "2"}));
}

void TestAppLinks::introductionIsBuiltAgainWhenItsWindowIsGone()
{
    auto window = activeWindow(QStringLiteral("FirstWindow"));
    app()->setHelpSlides({QStringLiteral("one.jpg")});
    ModalAnswerer first(ModalAnswerer::reject());
    app()->slotHelp();
    QVERIFY(first.answered());
    QVERIFY(app()->helpDialog());

    // Deletes the dialog as a child of the window. The application must then report none, or the
    // next slotHelp() would use a dangling pointer.
    window.reset();
    QVERIFY(!app()->helpDialog());

    const auto other = activeWindow(QStringLiteral("SecondWindow"));
    app()->setHelpSlides({QStringLiteral("a.jpg"), QStringLiteral("b.jpg"), QStringLiteral("c.jpg")});
    QStringList slides;
    ModalAnswerer second(ModalAnswerer::inspectThen([&](QWidget* modal) { slides = slideButtonTexts(modal); },
                                                    ModalAnswerer::reject()));
    app()->slotHelp();
    QVERIFY(second.answered());
    QVERIFY(app()->helpDialog());
    QCOMPARE(app()->helpDialog()->parentWidget(), other.get());
    // Three buttons show that the rebuilt dialog took the slides set since, not the single one
    // from before.
    QCOMPARE(slides, QStringList({"1", "2", "3"}));
}

void TestAppLinks::introductionOpensHalfASecondAfterStart_data()
{
    QTest::addColumn<bool>("neverShow");
    QTest::newRow("allowed") << false;
    QTest::newRow("never show on start") << true;
}

void TestAppLinks::introductionOpensHalfASecondAfterStart()
{
    QFETCH(bool, neverShow);
    const auto window = activeWindow(QStringLiteral("StartWindow"));
    app()->setSetting(QStringLiteral("NeverShowItAgain"), neverShow);
    // The stored value is the negative of the answer: true under "NeverShowItAgain" means no
    // introduction on start.
    QCOMPARE(QMWidgets::HelpDialog::showOnStart(), !neverShow);

    QElapsedTimer clock;
    qint64 openedAfter = -1;
    // The limit of 1200 ms is more than twice the expected delay. In the row that forbids the
    // introduction, the wait ends by running into it.
    ModalAnswerer answerer(ModalAnswerer::inspectThen([&](QWidget*) { openedAfter = clock.elapsed(); },
                                                      ModalAnswerer::reject()),
                           1200);
    // Started right before the call, so the callback measures the delay from the request to the
    // opening.
    clock.start();
    App::showHelpOnStart();
    // Runs the event loop until the dialog was answered or the answerer gave up; the 3000 ms are a
    // backstop above its own limit.
    QTRY_VERIFY_WITH_TIMEOUT(answerer.answered() || answerer.timedOut(), 3000);

    QCOMPARE(answerer.answered(), !neverShow);
    if (!neverShow) {
        // Only the lower bound is checked, as a busy machine may open the dialog later.
        QVERIFY2(openedAfter >= 500, qPrintable(QString::number(openedAfter)));
        QCOMPARE(answerer.modalClassName(), QStringLiteral("QMWidgets::HelpDialog"));
        QCOMPARE(app()->helpDialog()->parentWidget(), window.get());
    }
}

void TestAppLinks::styleSheetEditorOpensAnIndependentWindow()
{
    // Searches afresh on each call. The list of top-level widgets includes hidden ones, so a
    // closed editor that still exists is counted.
    const auto editors = [] {
        QList<QMWidgets::CssEditor*> found;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* editor = qobject_cast<QMWidgets::CssEditor*>(widget))
                found << editor;
        }
        return found;
    };
    QCOMPARE(editors().size(), 0);

    app()->slotShowCssEditor();
    QCOMPARE(editors().size(), 1);
    // The guarded pointer becomes null if the editor is deleted, which lets the later check tell
    // hiding from deletion.
    QPointer<QMWidgets::CssEditor> first = editors().first();
    QVERIFY(first->isVisible());
    QVERIFY(!first->parentWidget());

    // Closing only hides it; the next command opens a second window.
    first->close();
    QVERIFY(first);
    QVERIFY(!first->isVisible());
    app()->slotShowCssEditor();
    QCOMPARE(editors().size(), 2);
}

// The application type is named here because the slots fetch it through EditionApp::instance().
STRUMBRELLA_TEST_MAIN_WITH_APP(EditionApp, TestAppLinks)
#include "tst_AppLinks.moc"
