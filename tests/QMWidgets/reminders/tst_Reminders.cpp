/*
 * Tests the application's reminder schedule and its first-start counter through the public App
 * calls, the stored settings and a local HTTP server. A check compares the stored count with the
 * period, opens the dialog of the current kind when the count is a multiple of it, and stores the
 * next count. Most tests either call the check directly with an answerer standing by, or let a
 * short delay trigger it. The application object and its settings live through the whole run, so
 * init() resets the reminder state before each test, and tests that change the edition, server
 * roots or timeouts put them back themselves.
 */
#include <LoopbackHttpServer.h>
#include <ModalAnswerer.h>
#include <TestMain.h>

#include <MTools/TextEncoding.h>
#include <QMWidgets/application/App.h>
#include <QMWidgets/application/MakerLinks.h>
#include <QMWidgets/reminders/ReminderDialog.h>

#include <QElapsedTimer>
#include <QPushButton>
#include <QSet>
#include <QSettings>
#include <QUrl>

#include <climits>

using QMWidgets::App;
using TestSupport::HttpReply;
using TestSupport::LoopbackHttpServer;
using TestSupport::ModalAnswerer;

// Lets HttpReply travel through a test data column and QFETCH. The macro has to stand at global
// scope, outside any namespace.
Q_DECLARE_METATYPE(TestSupport::HttpReply)

namespace {

// The framework's application object, with the edition switchable for the tests.
class TestApp : public App
{
public:
    using App::App;
    using App::setIndependentEdition;
};

// The unchecked cast relies on the application object being a TestApp, the class named in the main
// macro at the end.
TestApp* testApp()
{
    return static_cast<TestApp*>(App::instance());
}

// The invalid default separates a key that was not written from one holding 0 or false; a test for
// "nothing stored yet" asks isValid().
QVariant stored(const QString& key)
{
    return App::instance()->setting(key, QVariant());
}

// Unwritten means on.
bool remindersOn()
{
    return App::instance()->setting(QStringLiteral("AutoReminder"), true).toBool();
}

// QSettings is used directly here, so the keys carry their group prefix; setting() and
// setSetting() are called with the part after the slash.
void resetReminderSettings()
{
    QSettings* settings = App::instance()->settings();
    settings->remove(QStringLiteral("Strumbrella/AutoReminder"));
    settings->remove(QStringLiteral("Strumbrella/AutoReminderCount"));
}

// Clicks the visible answer button with the given text (the dialogs hold two "Maybe Later" buttons).
ModalAnswerer::Answer clickVisible(const QString& text)
{
    // Captures the text by value because the function runs later, when the dialog is open and
    // clickVisible() has long returned.
    return [text](QWidget* modal) {
        for (QPushButton* button : modal->findChildren<QPushButton*>()) {
            if (button->isVisible() && button->text().remove(QLatin1Char('&')) == text) {
                QTest::mouseClick(button, Qt::LeftButton);
                return;
            }
        }
        // QFAIL returns from this lambda alone: the test is marked as failed, but its body carries
        // on after the check.
        QFAIL(qPrintable(QStringLiteral("no visible button \"%1\"").arg(text)));
    };
}

// Sets status and body and leaves the other fields at their defaults; a server that stays silent
// is built by hand with neverAnswer.
HttpReply answer(int status, const QByteArray& body)
{
    HttpReply reply;
    reply.status = status;
    reply.body = body;
    return reply;
}

QString counterPath()
{
    return QStringLiteral("/apps/appscontrol/appcounter.php?appname=strumbrella");
}

}  // namespace

class TestReminders : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void kindFromMask_data();
    void kindFromMask();
    void editionMaskFollowsTheEdition();
    void startAutoReminderChoosesWithinTheMask_data();
    void startAutoReminderChoosesWithinTheMask();
    void checkRunsAfterTheDelay();

    void freshStoreShowsTheFifthCheck();
    void answerDecidesWhetherRemindersStay_data();
    void answerDecidesWhetherRemindersStay();
    void laterBringsTheDialogBackOnePeriodOn();
    void kindChoosesTheDialog_data();
    void kindChoosesTheDialog();
    void switchedOffShowsAndWritesNothing();
    void unusualCountsAndPeriods_data();
    void unusualCountsAndPeriods();

    void firstStartCounterIsScheduledOnce_data();
    void firstStartCounterIsScheduledOnce();
    void counterFallsBackToTheSecondServer_data();
    void counterFallsBackToTheSecondServer();
    void builtInCounterAddressesStayOnThePlaceholderDomain();

private:
    // Runs one reminder check now; answers a dialog when one opens. Returns the class shown, or empty.
    QString runCheck(ModalAnswerer::Answer answer = ModalAnswerer::reject());
};

void TestReminders::init()
{
    // Runs before every data row as well as every test. With the count removed, the next check
    // reads it as 1.
    resetReminderSettings();
    testApp()->setReminderDelay(4000);
    testApp()->setReminderPeriod(5);
}

void TestReminders::cleanup()
{
    // Let checks scheduled by a test run out before the next one starts.
    QTest::qWait(0);
}

QString TestReminders::runCheck(ModalAnswerer::Answer answer)
{
    // The answerer must exist before the check starts, because a modal dialog holds the call until
    // somebody closes it. The default answer rejects the dialog, which leaves the reminders on.
    ModalAnswerer answerer(std::move(answer), 3000);
    testApp()->slotCallRateReminderInternal();
    return answerer.answered() ? answerer.modalClassName() : QString();
}

void TestReminders::kindFromMask_data()
{
    QTest::addColumn<int>("mask");
    QTest::addColumn<uint>("random");
    QTest::addColumn<int>("kind");
    const struct
    {
        int mask;
        // Entry i is the kind expected when random % size equals i. Mask 6 lists 4 before 2:
        // random 5 gives 5 % 2 = 1 and so kind 2. Mask 15 behaves like 7, so the extra bit 8 adds
        // no choice.
        QVector<int> kindsByRemainder;
    } rules[] = {
        {7, {1, 2, 4}}, {3, {1, 2}}, {5, {1, 4}}, {6, {4, 2}}, {15, {1, 2, 4}},
    };
    for (const auto& rule : rules) {
        const int n = rule.kindsByRemainder.size();
        // The last value is the largest 32-bit unsigned number. Treated as a signed int it would
        // be -1 and give a negative remainder; unsigned, it gives 0 for three kinds and 1 for two.
        for (uint random : {0u, 1u, 2u, 3u, 4u, 5u, 4294967295u}) {
            QTest::addRow("mask %d, r %u", rule.mask, random)
                << rule.mask << random << rule.kindsByRemainder.at(int(random % uint(n)));
        }
    }
    // A mask without a choice comes back unchanged whatever the random number, including 0 and a
    // bit that stands for no dialog.
    for (int single : {1, 2, 4, 0, 16})
        QTest::addRow("mask %d alone", single) << single << 12345u << single;
}

void TestReminders::kindFromMask()
{
    QFETCH(int, mask);
    QFETCH(uint, random);
    QFETCH(int, kind);
    QCOMPARE(App::chooseReminderKind(mask, random), kind);
}

void TestReminders::editionMaskFollowsTheEdition()
{
    testApp()->setIndependentEdition(true);
    // Mask 8 leaves the kind to the edition: tell (2) for the independent one, rate (1) for the
    // store. Two different random values show that chance plays no part in the former.
    QCOMPARE(App::chooseReminderKind(8, 0), 2);
    QCOMPARE(App::chooseReminderKind(8, 1), 2);
    testApp()->setIndependentEdition(false);
    QVERIFY(App::isStoreEdition());
    QCOMPARE(App::chooseReminderKind(8, 1), 1);
}

void TestReminders::startAutoReminderChoosesWithinTheMask_data()
{
    QTest::addColumn<int>("mask");
    QTest::addColumn<QSet<int>>("kinds");
    QTest::newRow("tell or join") << 6 << QSet<int>{2, 4};
    QTest::newRow("all three") << 7 << QSet<int>{1, 2, 4};
    QTest::newRow("rate or join") << 5 << QSet<int>{1, 4};
    QTest::newRow("join alone") << 4 << QSet<int>{4};
}

void TestReminders::startAutoReminderChoosesWithinTheMask()
{
    QFETCH(int, mask);
    QFETCH(QSet<int>, kinds);
    App* app = App::instance();
    app->setReminderDelay(INT_MAX);  // the checks themselves never run here
    QSet<int> seen;
    // The generator is seeded from the clock's milliseconds: spread the calls over time.
    for (int call = 0; call < 40; ++call) {
        // Forty calls at least 3 ms apart spread the seeds over more than 100 ms, enough for each
        // allowed kind to turn up.
        app->startAutoReminder(7, mask);
        seen.insert(app->reminderKind());
        QCOMPARE(app->reminderPeriod(), 7);
        QTest::qWait(3);
    }
    // Equality of the sets checks both directions: no kind outside the mask appeared, and none
    // inside it was left out.
    QCOMPARE(seen, kinds);
}

void TestReminders::checkRunsAfterTheDelay()
{
    App* app = App::instance();
    app->setReminderDelay(300);
    QElapsedTimer clock;
    clock.start();
    app->startTellReminder(5);
    QCOMPARE(app->reminderKind(), 2);
    // Starting a reminder writes nothing. The count changes when the check runs: a missing count
    // is taken as 1, so the first check stores 2.
    QVERIFY(!stored("AutoReminderCount").isValid());
    QTRY_COMPARE(stored("AutoReminderCount").toInt(), 2);
    // Ten milliseconds of slack for a timer that fires slightly early.
    QVERIFY(clock.elapsed() >= 290);
}

void TestReminders::freshStoreShowsTheFifthCheck()
{
    App* app = App::instance();
    app->setReminderDelay(INT_MAX);
    app->startTellReminder(5);
    // The checks see 1, 2, 3 and 4, none a multiple of 5, and store 2 to 5. The fifth sees 5,
    // opens the dialog and stores 6.
    for (int start = 1; start <= 4; ++start) {
        QCOMPARE(runCheck(), QString());
        QCOMPARE(stored("AutoReminderCount").toInt(), start + 1);
    }
    QCOMPARE(runCheck(clickVisible("Maybe Later")), QStringLiteral("QMWidgets::TellReminderDialog"));
    QCOMPARE(stored("AutoReminderCount").toInt(), 6);
    QCOMPARE(remindersOn(), true);
}

void TestReminders::answerDecidesWhetherRemindersStay_data()
{
    QTest::addColumn<QString>("button");  // empty: Escape
    QTest::addColumn<bool>("remindersOn");
    QTest::newRow("later") << "Maybe Later" << true;
    QTest::newRow("never") << "Never Ask Me Again" << false;
    QTest::newRow("now") << "Rate It Now" << false;
    QTest::newRow("escape") << QString() << true;
}

void TestReminders::answerDecidesWhetherRemindersStay()
{
    QFETCH(QString, button);
    QFETCH(bool, remindersOn);
    App* app = App::instance();
    app->setReminderDelay(INT_MAX);
    app->startRateReminder(5);
    // 10 is a multiple of the period 5, so the very next check opens the dialog and stores 11,
    // whatever the answer.
    app->setSetting(QStringLiteral("AutoReminderCount"), 10);
    const QString shown = runCheck(button.isEmpty() ? ModalAnswerer::pressKey(Qt::Key_Escape) : clickVisible(button));
    QCOMPARE(shown, QStringLiteral("QMWidgets::RateReminderDialog"));
    // The :: reaches the helper function, which the fetched variable of the same name hides.
    QCOMPARE(::remindersOn(), remindersOn);
    QCOMPARE(stored("AutoReminderCount").toInt(), 11);

    // Once off, the count stops where that check left it.
    for (int check = 0; check < 5; ++check)
        runCheck();
    // With reminders on, five checks take the count from 11 to 16. The one that sees 15 opens the
    // dialog again; the default rejection closes it and keeps the reminders on.
    QCOMPARE(stored("AutoReminderCount").toInt(), remindersOn ? 16 : 11);
}

void TestReminders::laterBringsTheDialogBackOnePeriodOn()
{
    App* app = App::instance();
    app->setReminderDelay(INT_MAX);
    app->startJoinReminder(3);
    QStringList shown;
    for (int check = 1; check <= 7; ++check)
        shown.append(runCheck(clickVisible("Maybe Later")));
    const QString join = QStringLiteral("QMWidgets::JoinReminderDialog");
    // The checks see counts 1 to 7 and the period is 3, so dialogs open at 3 and 6. "Maybe Later"
    // does not restart the count; it simply runs on to 8.
    QCOMPARE(shown, QStringList({"", "", join, "", "", join, ""}));
    QCOMPARE(stored("AutoReminderCount").toInt(), 8);
}

void TestReminders::kindChoosesTheDialog_data()
{
    QTest::addColumn<QString>("slot");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("dialog");
    QTest::newRow("rate") << "slotCallRateReminder" << 1 << "QMWidgets::RateReminderDialog";
    QTest::newRow("tell") << "slotCallTellReminder" << 2 << "QMWidgets::TellReminderDialog";
    QTest::newRow("join") << "slotCallJoinReminder" << 4 << "QMWidgets::JoinReminderDialog";
}

void TestReminders::kindChoosesTheDialog()
{
    QFETCH(QString, slot);
    QFETCH(int, kind);
    QFETCH(QString, dialog);
    App* app = App::instance();
    app->setReminderPeriod(4);
    app->setReminderDelay(50);
    // 8 is a multiple of the period 4, so the check that the slot schedules after 50 ms opens a
    // dialog at once.
    app->setSetting(QStringLiteral("AutoReminderCount"), 8);
    ModalAnswerer answerer(clickVisible("Maybe Later"), 3000);
    // Calling by name also proves that these are real slots: invokeMethod returns false when the
    // name is unknown.
    QVERIFY(QMetaObject::invokeMethod(app, qPrintable(slot)));
    QCOMPARE(app->reminderKind(), kind);
    QCOMPARE(app->reminderPeriod(), 4);  // the slots keep the period
    QTRY_VERIFY(answerer.answered());
    QCOMPARE(answerer.modalClassName(), dialog);
    // Polled, because the answerer may have finished before the check has stored the new count.
    QTRY_COMPARE(stored("AutoReminderCount").toInt(), 9);
}

void TestReminders::switchedOffShowsAndWritesNothing()
{
    App* app = App::instance();
    app->setSetting(QStringLiteral("AutoReminder"), false);
    // With period 5 this count would open a dialog, so the silence below comes from the switch and
    // not from the count.
    app->setSetting(QStringLiteral("AutoReminderCount"), 5);
    app->setReminderPeriod(5);
    QCOMPARE(runCheck(), QString());
    QCOMPARE(stored("AutoReminderCount").toInt(), 5);
}

void TestReminders::unusualCountsAndPeriods_data()
{
    QTest::addColumn<QVariant>("count");
    QTest::addColumn<int>("period");
    QTest::addColumn<bool>("dialog");
    QTest::addColumn<int>("written");
    // 2147483647 % 5 is 2, so no dialog opens. Adding 1 would overflow the int, so the count
    // starts again at 1.
    QTest::newRow("largest int starts again at 1") << QVariant(INT_MAX) << 5 << false << 1;
    QTest::newRow("largest int, period 1") << QVariant(INT_MAX) << 1 << true << 1;
    // Text that is no number converts to 0, and 0 is a multiple of every period, hence a dialog
    // and then 1.
    QTest::newRow("not a number reads 0") << QVariant("many") << 5 << true << 1;
    QTest::newRow("period 0 never shows") << QVariant(10) << 0 << false << 11;
    // 10 % -5 is 0 in C++, so a bare remainder test would open the dialog; and with period 0 it
    // would divide by zero. Periods below 1 need their own condition, while the count still moves
    // on.
    QTest::newRow("negative period never shows") << QVariant(10) << -5 << false << 11;
    QTest::newRow("period 1 always shows") << QVariant(3) << 1 << true << 4;
}

void TestReminders::unusualCountsAndPeriods()
{
    QFETCH(QVariant, count);
    QFETCH(int, period);
    QFETCH(bool, dialog);
    QFETCH(int, written);
    App* app = App::instance();
    app->setSetting(QStringLiteral("AutoReminderCount"), count);
    app->setReminderPeriod(period);
    QCOMPARE(!runCheck(clickVisible("Maybe Later")).isEmpty(), dialog);
    QCOMPARE(stored("AutoReminderCount").toInt(), written);
}

void TestReminders::firstStartCounterIsScheduledOnce_data()
{
    QTest::addColumn<bool>("storeEdition");
    QTest::addColumn<bool>("initialized");
    QTest::addColumn<int>("requests");
    QTest::newRow("independent, first time") << false << false << 1;
    QTest::newRow("independent, already counted") << false << true << 0;
    QTest::newRow("store edition") << true << false << 0;
}

void TestReminders::firstStartCounterIsScheduledOnce()
{
    QFETCH(bool, storeEdition);
    QFETCH(bool, initialized);
    QFETCH(int, requests);
    LoopbackHttpServer server;
    QVERIFY(server.listen());
    server.setDefaultReply(answer(200, "counted"));
    App::setFirstStartCounterRoots(server.baseUrl(), server.baseUrl() + "/second");
    App* app = App::instance();
    // init() leaves this key alone, so each row clears it before choosing its starting state.
    app->settings()->remove(QStringLiteral("Strumbrella/Initialized"));
    if (initialized)
        app->setSetting(QStringLiteral("Initialized"), true);
    testApp()->setIndependentEdition(!storeEdition);
    QCOMPARE(App::isStoreEdition(), storeEdition);

    app->countFirstStart();
    // The mark is set as soon as the request is scheduled, before any answer, which is why the
    // second call has nothing to do. The store edition leaves it unset.
    QCOMPARE(stored("Initialized").toBool(), !storeEdition);
    app->countFirstStart();  // a second call in the same run schedules nothing more
    // Turns the event loop long enough for the scheduled request to go out; without it the rows
    // expecting 0 would pass trivially.
    QTest::qWait(1400);
    QCOMPARE(server.requestCount(), requests);
    if (requests > 0)
        QCOMPARE(server.requests().first(), counterPath());
    // The roots are static and would outlive the local server, so they are reset before it goes
    // away.
    App::setFirstStartCounterRoots(QString(), QString());
    testApp()->setIndependentEdition(false);
}

void TestReminders::counterFallsBackToTheSecondServer_data()
{
    QTest::addColumn<HttpReply>("firstReply");
    QTest::addColumn<QStringList>("requests");
    const QString first = "/first" + counterPath();
    const QString second = "/second" + counterPath();
    QTest::newRow("first answers") << answer(200, "ok") << QStringList{first};
    QTest::newRow("first fails") << answer(404, "gone")
                                 << QStringList{first, second};
    // Eight bytes arrive with status 200, yet a body made up of NUL bytes counts as no answer and
    // the second server is asked.
    QTest::newRow("first answers only NUL bytes") << answer(200, QByteArray(8, '\0'))
                                                  << QStringList{first, second};
    HttpReply silent;
    silent.neverAnswer = true;
    QTest::newRow("first is silent") << silent << QStringList{first, second};
    // The answer carries nothing the program needs: a long one counts as none.
    QTest::newRow("first answers 64 KiB") << answer(200, QByteArray(64 * 1024, 'k'))
                                          << QStringList{first};
    // 65537 bytes, one over the 65536 that the row above still accepts.
    QTest::newRow("first answers more than 64 KiB")
        << answer(200, QByteArray(64 * 1024 + 1, 'k')) << QStringList{first, second};
}

void TestReminders::counterFallsBackToTheSecondServer()
{
    QFETCH(HttpReply, firstReply);
    QFETCH(QStringList, requests);
    LoopbackHttpServer server;
    QVERIFY(server.listen());
    server.setReply("/first" + counterPath(), firstReply);
    HttpReply silent;
    silent.neverAnswer = true;
    // The second server stays silent in every row, so the rows that reach it also test the timeout
    // at the end of the chain.
    server.setReply("/second" + counterPath(), silent);
    App::setFirstStartCounterRoots(server.baseUrl() + "/first", server.baseUrl() + "/second");
    App::setFirstStartCounterTimeouts(200, 200);
    QElapsedTimer clock;
    clock.start();
    // Called directly, the slot returns once the exchange is over, so the time and the list of
    // requests can be read without waiting.
    App::instance()->slotStartCount();
    // Even a silent second server ends the request: both waits together stay short.
    QVERIFY(clock.elapsed() < 1500);
    QCOMPARE(server.requests(), requests);
    App::setFirstStartCounterRoots(QString(), QString());
    // The timeouts are static as well; leaving 200 ms in place would carry over into later tests.
    App::setFirstStartCounterTimeouts(10000, 7000);
}

void TestReminders::builtInCounterAddressesStayOnThePlaceholderDomain()
{
    const QString path = MTools::fromBase64Utf16(QString::fromLatin1(QMWidgets::MakerLinks::CounterPathEncoded));
    QCOMPARE(path, QStringLiteral("/apps/appscontrol/appcounter.php?appname="));
    for (const char* encoded : {QMWidgets::MakerLinks::CounterRootEncoded, QMWidgets::MakerLinks::CounterRoot2Encoded}) {
        // Joined just as the requests are: root, path, then the application name.
        const QUrl root(MTools::fromBase64Utf16(QString::fromLatin1(encoded)) + path + "strumbrella");
        QVERIFY(root.isValid());
        QCOMPARE(root.scheme(), QStringLiteral("http"));
        // The leading dot demands a real subdomain; a host that merely ends in the same letters
        // does not pass.
        QVERIFY2(root.host().endsWith(QLatin1String(".zarvell.example")), qPrintable(root.host()));
    }
}

STRUMBRELLA_TEST_MAIN_WITH_APP(TestApp, TestReminders)

#include "tst_Reminders.moc"
