// The library update checker against a loopback update page, and its dialog.
#include <LoopbackHttpServer.h>
#include <ModalAnswerer.h>
#include <TestMain.h>
#include <UrlRecorder.h>

#include <QMWidgets/update/Updater.h>
#include <QMWidgets/update/UpdaterDialog.h>
#include <QMWidgets/labels/WaitLabel.h>

#include <QCheckBox>
#include <QElapsedTimer>
#include <QLabel>

using namespace TestSupport;
using QMWidgets::App;
using QMWidgets::Updater;
using QMWidgets::UpdaterDialog;

namespace {
// The server answers this path, the updaters are pointed at it, and the recorded requests are
// compared with it, so one constant keeps the three in step.
const QString kPagePath = QStringLiteral("/updates.htm");

// The announcement a check ended with.
enum class Shown { Nothing, Newer, Latest, NoConnection };

// Dates are counted from the application's own build date, so the rows keep their meaning whenever
// the program is built. With a build on 31.12.2020, an argument of 1 gives "01.01.2021" and 0
// gives "31.12.2020".
QString dateText(int daysAfterBuild)
{
    return App::instance()->buildDate().addDays(daysAfterBuild).toString(QStringLiteral("dd.MM.yyyy"));
}

// The caller passes the line end, so a row can ask for LF, CRLF or none. With a build date of
// 09.03.2020, key ZQ, one day and "\n" give "ZQ:1.1.10.03.2020\n".
QByteArray entry(const QString& key, int daysAfterBuild, const QByteArray& lineEnd)
{
    return key.toLatin1() + ":1.1." + dateText(daysAfterBuild).toLatin1() + lineEnd;
}

// The texts of all labels are joined first, so it does not matter which label carries the
// sentence. Nothing stands both for an unknown text and for no dialog at all, as it is also the
// value DialogWatch starts with.
Shown classify(QWidget* dialog)
{
    QString texts;
    for (QLabel* label : dialog->findChildren<QLabel*>())
        texts += label->text();
    if (texts.contains(QStringLiteral("The newer version of Strumbrella is available.")))
        return Shown::Newer;
    if (texts.contains(QStringLiteral("You are using the latest version available.")))
        return Shown::Latest;
    if (texts.contains(QStringLiteral("No internet connection is available.")))
        return Shown::NoConnection;
    return Shown::Nothing;
}

// Watches for the checker's dialog, notes what it said and whether a wait window was still
// visible, and answers "No".
struct DialogWatch
{
    Shown shown = Shown::Nothing;
    QString title;
    bool waitWindowVisible = false;
    // This member comes last because its handler writes to the fields above, which are then
    // initialised before it and destroyed after it. The handler holds this, so a watch must stay
    // where it was created.
    ModalAnswerer answerer{[this](QWidget* modal) {
        shown = classify(modal);
        title = modal->windowTitle();
        // The results are or-ed together: one visible wait window is enough, and windows later in
        // the list cannot reset the flag.
        for (QWidget* window : QApplication::topLevelWidgets())
            waitWindowVisible |= qobject_cast<QMWidgets::WaitLabel*>(window) && window->isVisible();
        // One of the two branches has to end the dialog, since the check that opened it waits for
        // it. Closing covers a dialog without a "No" button.
        if (QAbstractButton* no = ModalAnswerer::findButton(modal, QStringLiteral("No")))
            QTest::mouseClick(no, Qt::LeftButton);
        else
            modal->close();
    }};
};
}  // namespace

// Test data columns travel through QVariant, so addColumn<Shown>() and QFETCH need the type
// registered. The macro has to stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Shown)

class TestUpdater : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void announcesWhatThePageSays_data();
    void announcesWhatThePageSays();
    void failedFetchIsReportedUnlessSilent_data();
    void failedFetchIsReportedUnlessSilent();
    void silentPageThatNeverAnswersIsAbandoned();
    void waitWindowGoesBeforeTheDialogAndWithTheCheck();

    void dialogYesOpensTheUpdatesPage();
    void dialogCheckBoxSwitchesTheStartCheck();

private:
    LoopbackHttpServer m_server;
};

// An invalid build date would turn every dateText() into an empty string, so it is ruled out once,
// before a row is built from it.
void TestUpdater::initTestCase()
{
    QVERIFY(m_server.listen());
    QVERIFY(App::instance()->buildDate().isValid());
}

// Runs before each data row too, so request counts and replies belong to the current row alone.
void TestUpdater::init()
{
    m_server.clearReplies();
    m_server.clearRequests();
}

// The two expectations part only where the answer is Latest: a check the user asked for says so,
// while a silent one keeps quiet. A newer date is announced in both.
void TestUpdater::announcesWhatThePageSays_data()
{
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<QString>("key");
    QTest::addColumn<Shown>("whenAsked");
    QTest::addColumn<Shown>("whenSilent");

    const QString zq = QStringLiteral("ZQ");
    QTest::newRow("newer") << entry(zq, 1, "\n") << zq << Shown::Newer << Shown::Newer;
    // The entry is neither the first line nor the last, so the page has to be searched for the
    // key.
    QTest::newRow("newer among other lines")
        << "<pre>\nAB:1.1.01.01.2001\n" + entry(zq, 30, "\n") + "CD:1.1.01.01.2030\n" << zq << Shown::Newer
        << Shown::Newer;
    QTest::newRow("same date") << entry(zq, 0, "\n") << zq << Shown::Latest << Shown::Nothing;
    QTest::newRow("earlier date") << entry(zq, -400, "\n") << zq << Shown::Latest << Shown::Nothing;
    // A page saved with Windows line ends, or without a final line end, still names its date.
    QTest::newRow("newer, CRLF") << entry(zq, 1, "\r\n") << zq << Shown::Newer << Shown::Newer;
    QTest::newRow("newer, no final line feed") << entry(zq, 1, "") << zq << Shown::Newer << Shown::Newer;
    QTest::newRow("same date, CRLF") << entry(zq, 0, "\r\n") << zq << Shown::Latest << Shown::Nothing;
    // Day 32 of month 13 is no date. Such an entry counts as no news, not as a failed check.
    QTest::newRow("malformed date") << QByteArray("ZQ:1.1.32.13.2099\n") << zq << Shown::Latest << Shown::Nothing;
    QTest::newRow("date in another form") << QByteArray("ZQ:1.1.2099-01-01\n") << zq << Shown::Latest
                                          << Shown::Nothing;
    QTest::newRow("no entry for the key") << entry(QStringLiteral("XY"), 1, "\n") << zq << Shown::Latest
                                          << Shown::Nothing;
    QTest::newRow("key is case-sensitive") << entry(QStringLiteral("zq"), 1, "\n") << zq << Shown::Latest
                                           << Shown::Nothing;
    // ZQ is dated a day before the build and SB two days after it. Only reading the SB line gives
    // Newer; taking the first entry would give Latest.
    QTest::newRow("own key") << entry(zq, -1, "\n") + entry(QStringLiteral("SB"), 2, "\n")
                             << QStringLiteral("SB") << Shown::Newer << Shown::Newer;
    // The length 2 is needed to keep the NUL byte; without it the array would end after "x".
    QTest::newRow("entry after a NUL byte is not read") << QByteArray("x\0", 2) + entry(zq, 1, "\n") << zq
                                                        << Shown::Latest << Shown::Nothing;
}

void TestUpdater::announcesWhatThePageSays()
{
    QFETCH(QByteArray, page);
    QFETCH(QString, key);
    QFETCH(Shown, whenAsked);
    QFETCH(Shown, whenSilent);

    HttpReply reply;
    reply.body = page;
    m_server.setReply(kPagePath, reply);

    // The same page is checked twice, first as if the user had asked and then silently, with a new
    // updater each time so that no state carries over.
    for (const bool silent : {false, true}) {
        Updater updater(silent, nullptr);
        updater.setMagicString(key);
        updater.setUpdatesCheckLink(m_server.baseUrl() + kPagePath);
        // The watch must exist before doUpdate(), because the dialog opens and is answered inside
        // that call. Its fields can be read as soon as the call returns.
        DialogWatch watch;
        // True means that the page was read, not that something newer was found: the Latest rows
        // expect it as well.
        QVERIFY(updater.doUpdate(nullptr));
        QCOMPARE(watch.shown, silent ? whenSilent : whenAsked);
        if (watch.shown != Shown::Nothing)
            QCOMPARE(watch.title, QStringLiteral("Strumbrella Updates Notification"));
    }
    // One request per pass: a check neither fetches the page twice nor reuses what the earlier
    // updater received.
    QCOMPARE(m_server.requests(), (QStringList{kPagePath, kPagePath}));
}

void TestUpdater::failedFetchIsReportedUnlessSilent_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::newRow("empty page") << 200 << QByteArray();
    // The length 19 is the leading NUL, 17 characters of entry and the line feed. A page that
    // begins with NUL fails the check, whereas the "x" before the NUL in the other table makes a
    // readable page.
    QTest::newRow("page of one NUL byte") << 200 << QByteArray("\0ZQ:1.1.01.01.2099\n", 19);
    // The body names a date far ahead, so the row also shows that the status is heeded before the
    // text.
    QTest::newRow("not found") << 404 << QByteArray("ZQ:1.1.01.01.2099\n");
}

void TestUpdater::failedFetchIsReportedUnlessSilent()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    HttpReply reply;
    reply.status = status;
    reply.body = body;
    m_server.setReply(kPagePath, reply);

    for (const bool silent : {false, true}) {
        Updater updater(silent, nullptr);
        updater.setUpdatesCheckLink(m_server.baseUrl() + kPagePath);
        DialogWatch watch;
        // Both modes return false, so a caller can learn of the failure even when nothing is
        // shown.
        QVERIFY(!updater.doUpdate(nullptr));
        QCOMPARE(watch.shown, silent ? Shown::Nothing : Shown::NoConnection);
    }
}

void TestUpdater::silentPageThatNeverAnswersIsAbandoned()
{
    HttpReply reply;
    reply.neverAnswer = true;
    m_server.setReply(kPagePath, reply);
    Updater updater(true, nullptr);
    updater.setUpdatesCheckLink(m_server.baseUrl() + kPagePath);

    QElapsedTimer clock;
    clock.start();
    QVERIFY(!updater.doUpdate(nullptr));
    // The updater has to give up by itself. An elapsed time of 7000 ms passes; 3000 ms would mean
    // it cut off a slow server too early, and 10000 ms that it waited too long.
    QVERIFY2(clock.elapsed() >= 6500 && clock.elapsed() < 10000, qPrintable(QString::number(clock.elapsed())));
    // After the timeout there is no second attempt.
    QCOMPARE(m_server.requestCount(), 1);
}

void TestUpdater::waitWindowGoesBeforeTheDialogAndWithTheCheck()
{
    HttpReply reply;
    reply.body = entry(QStringLiteral("ZQ"), 3, "\n");
    // The delay keeps the fetch under way after the request has reached the server.
    reply.delayMs = 200;
    m_server.setReply(kPagePath, reply);
    Updater updater(false, nullptr);
    updater.setUpdatesCheckLink(m_server.baseUrl() + kPagePath);

    // While the page is on its way the wait window is up.
    bool waitWindowWhileFetching = false;
    connect(&m_server, &LoopbackHttpServer::requestReceived, this, [&] {
        for (QWidget* window : QApplication::topLevelWidgets())
            waitWindowWhileFetching |= qobject_cast<QMWidgets::WaitLabel*>(window) && window->isVisible();
    });
    DialogWatch watch;
    updater.slotUpdate();
    // The handler refers to a local variable while the server outlives this function, so it is
    // disconnected before the checks below, which may return early.
    disconnect(&m_server, &LoopbackHttpServer::requestReceived, this, nullptr);

    QVERIFY(waitWindowWhileFetching);
    QCOMPARE(watch.shown, Shown::Newer);
    QVERIFY(!watch.waitWindowVisible);
    // A plain sendPostedEvents() would leave deleteLater() requests pending at this point. Asking
    // for them by type removes a wait window that is only scheduled for deletion, so the loop
    // below sees what really remains.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (QWidget* window : QApplication::topLevelWidgets())
        QVERIFY(!qobject_cast<QMWidgets::WaitLabel*>(window));
}

void TestUpdater::dialogYesOpensTheUpdatesPage()
{
    UrlRecorder links;
    UpdaterDialog dialog(nullptr);
    dialog.setText(QStringLiteral("Newer"));
    ModalAnswerer answerer(ModalAnswerer::clickButton(QStringLiteral("Yes")));
    // Even "Yes" ends the dialog with Rejected. Its effect is the opened address, so the result
    // code does not tell the two buttons apart.
    QCOMPARE(dialog.exec(), int(QDialog::Rejected));
    QVERIFY(answerer.answered());
    QCOMPARE(links.urls(), (QList<QUrl>{QUrl(QStringLiteral("http://www.zarvell.example/updates/"))}));
}

void TestUpdater::dialogCheckBoxSwitchesTheStartCheck()
{
    App* app = App::instance();
    // The setting is shared by the whole application, so the test begins from a known value.
    app->setSetting(QStringLiteral("checkupdates"), true);
    {
        UpdaterDialog dialog(nullptr);
        dialog.show();
        auto* box = dialog.findChild<QCheckBox*>();
        QVERIFY(box->isChecked());
        QTest::mouseClick(box, Qt::LeftButton);
        // The default passed is the opposite of the expected value: a missing setting would come
        // back as true and fail. The last line of this test does the same with false.
        QCOMPARE(app->setting(QStringLiteral("checkupdates"), true), QVariant(false));
    }
    // The next dialog shows the switch as it was left, and turning it on stores true again.
    UpdaterDialog dialog(nullptr);
    dialog.show();
    auto* box = dialog.findChild<QCheckBox*>();
    QVERIFY(!box->isChecked());
    QTest::mouseClick(box, Qt::LeftButton);
    QCOMPARE(app->setting(QStringLiteral("checkupdates"), false), QVariant(true));
}

STRUMBRELLA_TEST_MAIN(TestUpdater)
#include "tst_Updater.moc"
