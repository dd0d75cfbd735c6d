/*
 * Checks how the application learns of a newer release and tells the user, with a loopback server
 * playing both the primary and the fallback host. Each test sets the canned replies, runs a query
 * or a check, then compares the resulting state, the requests the server saw, the stored date of
 * the last check and the dialog shown. The states are 1 for a newer release, -1 for an answer that
 * announces none and 0 for no usable answer. The server, the application object and its settings
 * are shared by all tests, so every test sets the values it depends on, and a changed request
 * limit is put back at once.
 */
#include "UpdateCheckFixture.h"

#include <GzipBody.h>
#include <LoopbackHttpServer.h>
#include <ModalAnswerer.h>
#include <PeakMemory.h>
#include <TestMain.h>
#include <UrlRecorder.h>

#include <AppUpdateDialog.h>
#include <Application.h>
#include <QMWidgets/dialogs/MMessageBox.h>
#include <QMWidgets/application/MakerLinks.h>

#include <QCheckBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QResource>
#include <QSettings>
#include <QTemporaryDir>

using namespace UpdateCheckFixture;
using TestSupport::HttpReply;
using TestSupport::LoopbackHttpServer;
using TestSupport::ModalAnswerer;

// Lets replies travel through QVariant, which the addColumn and QFETCH calls for HttpReply need.
// The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(TestSupport::HttpReply)

namespace {

// Long enough for a first request in a sanitized build, short enough to keep the silent-host cases quick.
constexpr int RequestLimitMs = 1000;
// Reading 64 KiB through the sanitized build takes most of a second on a busy machine; these rows
// judge what is read, not how fast, and never wait for the limit.
constexpr int LargeAnswerLimitMs = 5000;

const QString AvailablePicture = QStringLiteral(":/update_available.png");
const QString NotAvailablePicture = QStringLiteral(":/update_not_available.png");

// Gives the two update pictures stand-ins of one colour each, unless the program's own are compiled in.
bool provideUpdatePictures(const QString& folder)
{
    if (QFile::exists(AvailablePicture) && QFile::exists(NotAvailablePicture))
        return true;
    const struct
    {
        const char* name;
        QColor colour;
    } pictures[] = {{"update_available.png", QColor(200, 30, 30)}, {"update_not_available.png", QColor(30, 160, 60)}};
    // The prefix "/" combined with the bare file name yields the path ":/update_available.png",
    // the same one the constants above use. The names are relative, and rcc looks them up beside
    // the .qrc file, so the images have to be saved in the same folder.
    QByteArray collection = "<RCC><qresource prefix=\"/\">";
    for (const auto& picture : pictures) {
        QImage image(48, 40, QImage::Format_ARGB32);
        image.fill(picture.colour);
        if (!image.save(folder + QLatin1Char('/') + QLatin1String(picture.name)))
            return false;
        collection += "<file>" + QByteArray(picture.name) + "</file>";
    }
    collection += "</qresource></RCC>\n";
    QFile qrc(folder + QStringLiteral("/pictures.qrc"));
    if (!qrc.open(QIODevice::WriteOnly) || qrc.write(collection) != collection.size())
        return false;
    // Closing flushes the buffered text to disk; rcc runs as a separate process and could
    // otherwise read an incomplete file.
    qrc.close();
    const QString compiled = folder + QStringLiteral("/pictures.rcc");
    // execute() waits for rcc and returns its exit code, or a negative value if it could not start
    // or crashed. Anything but 0 therefore skips the registration and makes the function return
    // false.
    return QProcess::execute(QStringLiteral(RCC_PATH), {QStringLiteral("-binary"), qrc.fileName(),
                                                        QStringLiteral("-o"), compiled}) == 0
        && QResource::registerResource(compiled);
}

// A valid answer padded in front to the given total size.
HttpReply answerOfSize(int size)
{
    // The size must be at least the length of the valid body, since the padding fills just the
    // difference. Because the release text sits at the very end, a reader that stopped early would
    // lose the date.
    const QByteArray valid = releaseAnswer(1).body;
    return answer(QByteArray(size - valid.size(), 'a') + valid);
}

// A valid answer followed by 512 MiB of zero bytes, gzip-packed into about half a megabyte.
HttpReply packedAnswer()
{
    // Static, so that the costly packing of 512 MiB happens once per process. The release text
    // comes before the zeros and announces a newer release, so a client that unpacked and accepted
    // it would report 1.
    static const QByteArray packed = TestSupport::gzipWithZeros(releaseAnswer(1).body, 512 * 1024 * 1024);
    HttpReply reply = answer(packed);
    reply.extraHeaders << "Content-Encoding: gzip";
    return reply;
}

// Compares the whole string, markup included, and searches nested children too. Returns null when
// nothing matches.
QLabel* labelWithText(QWidget* root, const QString& text)
{
    for (QLabel* label : root->findChildren<QLabel*>()) {
        if (label->text() == text)
            return label;
    }
    return nullptr;
}

// Recognises the picture by its lack of text, as a QLabel showing a pixmap has an empty text().
// The first such label wins, so another empty label in the dialog could be taken for the picture.
QLabel* pictureLabel(QWidget* root)
{
    for (QLabel* label : root->findChildren<QLabel*>()) {
        if (label->text().isEmpty())
            return label;
    }
    return nullptr;
}

// The fixed pixel format makes the result comparable with an image loaded from the resources. A
// null label gives a null image.
QImage labelPicture(QLabel* label)
{
    return label ? label->pixmap(Qt::ReturnByValue).toImage().convertToFormat(QImage::Format_ARGB32) : QImage();
}

// These texts are matched character for character by labelWithText, so a change of wording or
// markup in the program has to be repeated here.
const QString NewerText = QStringLiteral(
    "<CENTER><H2>The newer version of Strumbrella is available.<br>Go to the updates web page?</H2></CENTER>");
const QString LatestText = QStringLiteral(
    "<CENTER><H2>You are using the latest version available.<br>Go to the updates web page anyway?</H2></CENTER>");
const QString ErrorText = QStringLiteral(
    "<H3>No internet connection is available,<br>please, check the firewall settings and make sure that<br>you are "
    "not using the the internet connection via the proxy server.</H3>");

}  // namespace

class TestUpdateCheck : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // Must stay the first test: Qt Test runs the slots in order of declaration, and the check
    // scheduled by the application's constructor comes once per start. A later position would let
    // that request land in another test's count.
    void automaticCheckRunsTwoSecondsAfterStart();
    void init();

    void stateOfAnswer_data();
    void stateOfAnswer();
    void stateFromTheHosts_data();
    void stateFromTheHosts();
    void hugeAnswersEndQuicklyAndCostLittleMemory_data();
    void hugeAnswersEndQuicklyAndCostLittleMemory();
    void automaticCheckAtMostEverySixDays_data();
    void automaticCheckAtMostEverySixDays();
    void manualCheckAlwaysAnswers_data();
    void manualCheckAlwaysAnswers();
    void resultDialogShowsItsPicture_data();
    void resultDialogShowsItsPicture();

    void dialogLayoutAndTitle();
    void checkBoxWritesTheSetting();
    void dialogButtons_data();
    void dialogButtons();

private:
    LoopbackHttpServer server;
    // A member rather than a local of initTestCase, so the folder with the registered resource
    // file lasts as long as the tests that load pictures from it.
    QTemporaryDir pictureFolder;
    QElapsedTimer sinceStart;
    // Milliseconds on sinceStart, with -1 meaning that no request has arrived yet.
    qint64 firstRequestAt = -1;
};

void TestUpdateCheck::initTestCase()
{
    sinceStart.start();
    QVERIFY(server.listen());
    // Has to happen before the event loop first runs, so that the scheduled check already goes to
    // the loopback server.
    pointApplicationAt(server, RequestLimitMs);
    // Runs for every request of the whole test run; the test for negative values keeps the time of
    // the first one.
    connect(&server, &LoopbackHttpServer::requestReceived, this, [this] {
        if (firstRequestAt < 0)
            firstRequestAt = sinceStart.elapsed();
    });
    // The check scheduled by the application object's constructor finds a date six days old.
    QMWidgets::App::instance()->setSetting(QStringLiteral("LastUpdateCheck"), dayText(-6));
    // A failure here, as with the other checks in initTestCase, stops Qt Test from running any of
    // the test functions.
    QVERIFY(provideUpdatePictures(pictureFolder.path()));
}

void TestUpdateCheck::automaticCheckRunsTwoSecondsAfterStart()
{
    // A release thirty days older gives state -1, which opens no dialog. A newer one would open a
    // modal dialog that nothing here answers.
    server.setReply(primaryPath(), releaseAnswer(-30));
    QTRY_COMPARE_WITH_TIMEOUT(server.requestCount(), 1, 5000);
    // The clock starts after the application object was constructed, so the measured delay can
    // fall short of two seconds; 1500 ms leaves room for that.
    QVERIFY2(firstRequestAt >= 1500, qPrintable(QString::number(firstRequestAt)));
    QCOMPARE(server.requests(), QStringList{primaryPath()});
    // Polled because the date is stored after the answer has been processed, which is later than
    // the moment the server counts the request.
    QTRY_COMPARE(lastCheckText(), dayText(0));
    QTest::qWait(100);
    QCOMPARE(server.requestCount(), 1);  // once per start
}

// Qt Test calls this before each data row as well as each test, so request counts start at zero
// and no reply is inherited from the row before.
void TestUpdateCheck::init()
{
    server.clearReplies();
    server.clearRequests();
}

// The date is taken from the last field after splitting at ";;;", and it counts only if the
// lower-case marker "!date!" occurs in the text. A missing marker gives 0; a marker with a last
// field that is empty, no valid date or not later than the reference gives -1.
void TestUpdateCheck::stateOfAnswer_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("state");
    QTest::newRow("newer") << "x!date!;;;2014-08-05" << 1;
    QTest::newRow("same day with a blank") << "x!date!;;;2014-08-04 " << -1;
    QTest::newRow("older") << "x!date!;;;2013-12-31" << -1;
    QTest::newRow("no marker") << "2014-09-01" << 0;
    QTest::newRow("marker in capitals") << "!DATE!;;;2015-01-01" << 0;
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("last of many fields") << "a;;;2099-01-01;;;!date!;;;2015-01-01" << 1;
    QTest::newRow("line end after the date") << "!date!;;;2015-01-01\r\n" << 1;
    // The text ends in a separator, so the last field is empty and the later date 2015-01-01
    // before it is not used.
    QTest::newRow("empty last field") << "!date!;;;2015-01-01;;;" << -1;
    // Without a separator the marker itself is the last field, and it does not parse as a date.
    QTest::newRow("marker alone") << "!date!" << -1;
    QTest::newRow("garbage date") << "!date!;;;next week" << -1;
    QTest::newRow("impossible date") << "!date!;;;2015-13-45" << -1;
    QTest::newRow("other date form") << "!date!;;;05.08.2014" << -1;
}

void TestUpdateCheck::stateOfAnswer()
{
    QFETCH(QString, answer);
    QFETCH(int, state);
    // A fixed reference date keeps the rows independent of the program's own release date:
    // 2014-08-05 is one day later and gives 1, while 2014-08-04 itself gives -1.
    QCOMPARE(Application::updateStateOfAnswer(answer, QDate(2014, 8, 4)), state);
}

// The fallback is asked only when the primary yields no usable text: an error status, silence, a
// cut-off transfer, an empty text or too many bytes. Text that arrives without a marker is still
// an answer, so its state 0 is final.
void TestUpdateCheck::stateFromTheHosts_data()
{
    QTest::addColumn<HttpReply>("primary");
    QTest::addColumn<HttpReply>("fallback");
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("fallbackAsked");
    QTest::addColumn<int>("limitMs");
    const HttpReply missing = answer("not found", 404);
    HttpReply silent;
    silent.neverAnswer = true;
    HttpReply truncated = releaseAnswer(1);
    truncated.truncated = true;
    QByteArray noNul;
    // Cycles through the byte values 1 to 255 and skips 0: i = 254 gives 255 and i = 255 gives 1
    // again. A zero byte would end the text early and turn this into a different case.
    for (int i = 0; i < 4096; ++i)
        noNul.append(char(1 + i % 255));

    QTest::newRow("newer") << releaseAnswer(1) << missing << 1 << false << RequestLimitMs;
    QTest::newRow("same day") << releaseAnswer(0, " ") << missing << -1 << false << RequestLimitMs;
    QTest::newRow("older") << releaseAnswer(-1) << missing << -1 << false << RequestLimitMs;
    // The fallback offers a newer release here, so asking it by mistake would show up as state 1
    // as well as in the request list.
    QTest::newRow("error page without marker") << answer("<html>proxy error</html>") << releaseAnswer(1) << 0 << false << RequestLimitMs;
    QTest::newRow("primary 404") << missing << releaseAnswer(1) << 1 << true << RequestLimitMs;
    QTest::newRow("primary silent") << silent << releaseAnswer(-1) << -1 << true << RequestLimitMs;
    QTest::newRow("primary truncated") << truncated << releaseAnswer(1) << 1 << true << RequestLimitMs;
    QTest::newRow("both fail") << missing << answer("oops", 500) << 0 << true << RequestLimitMs;
    // The text ends at the first NUL, leaving nothing, so the primary counts as failed although a
    // valid release follows the NUL.
    QTest::newRow("NUL first reads as empty") << answer(QByteArray(1, '\0') + releaseAnswer(1).body) << missing << 0 << true << RequestLimitMs;
    // If the part after the NUL were read, 1999-01-01 would be the last field and the state would
    // be -1 instead of 1.
    QTest::newRow("NUL ends the text") << releaseAnswer(1, QByteArray(1, '\0') + ";;;1999-01-01") << missing << 1 << false << RequestLimitMs;
    QTest::newRow("binary bytes") << answer(noNul) << missing << 0 << false << RequestLimitMs;
    // Answers are a few lines; anything over 64 KiB is no answer.
    QTest::newRow("64 KiB answer") << answerOfSize(64 * 1024) << missing << 1 << false << LargeAnswerLimitMs;
    // At 65537 bytes the primary's newer release is dropped and the fallback's older one decides,
    // giving -1. One byte less, in the row above, is still accepted and gives 1.
    QTest::newRow("answer one byte over 64 KiB") << answerOfSize(64 * 1024 + 1) << releaseAnswer(-1) << -1 << true
                                                 << LargeAnswerLimitMs;
    // The server takes a while to hand over 50 MB, whatever the client reads of them.
    QTest::newRow("50 MB answer") << answer(QByteArray(50 * 1024 * 1024, 'a') + releaseAnswer(1).body)
                                  << releaseAnswer(-1) << -1 << true << 20000;
}

void TestUpdateCheck::stateFromTheHosts()
{
    QFETCH(HttpReply, primary);
    QFETCH(HttpReply, fallback);
    QFETCH(int, state);
    QFETCH(bool, fallbackAsked);
    QFETCH(int, limitMs);
    server.setReply(primaryPath(), primary);
    server.setReply(fallbackPath(), fallback);
    Application::setUpdateRequestTimeout(limitMs);
    QElapsedTimer clock;
    clock.start();
    const int answered = Application::queryUpdateState();
    // Restored before any comparison, because a failing QCOMPARE or QVERIFY returns from the
    // function and would leave this row's limit in force for later tests.
    Application::setUpdateRequestTimeout(RequestLimitMs);
    QCOMPARE(answered, state);
    // Each of the two hosts may use up the full limit, with 500 ms on top for overhead: 2500 ms
    // for the usual limit of 1000.
    QVERIFY(clock.elapsed() < 2 * limitMs + 500);
    QStringList expected{primaryPath()};
    if (fallbackAsked)
        expected.append(fallbackPath());
    // Compares order as well as number, so the primary has to be asked first and neither host
    // twice.
    QCOMPARE(server.requests(), expected);
}

void TestUpdateCheck::hugeAnswersEndQuicklyAndCostLittleMemory_data()
{
    QTest::addColumn<HttpReply>("primary");
    HttpReply endless;
    endless.endless = true;
    QTest::newRow("gzip-packed answer") << packedAnswer();
    QTest::newRow("answer without end") << endless;
}

void TestUpdateCheck::hugeAnswersEndQuicklyAndCostLittleMemory()
{
    QFETCH(HttpReply, primary);
    server.setReply(primaryPath(), primary);
    server.setReply(fallbackPath(), releaseAnswer(-1));
    // The time limit alone would end these only after seconds and hundreds of megabytes.
    Application::setUpdateRequestTimeout(6000);
    // Created directly before the query, so that setting up the replies is not part of what is
    // judged.
    const TestSupport::PeakMemory memory;
    QElapsedTimer clock;
    clock.start();
    const int state = Application::queryUpdateState();
    const qint64 elapsed = clock.elapsed();
    Application::setUpdateRequestTimeout(RequestLimitMs);
    // The packed answer announces a newer release, so for that row -1 can only have come from the
    // fallback.
    QCOMPARE(state, -1);
    QCOMPARE(server.requests(), (QStringList{primaryPath(), fallbackPath()}));
    // Half the request limit set above, so a pass shows that the transfer was broken off for its
    // size and not by the timer.
    QVERIFY2(elapsed < 3000, qPrintable(QString::number(elapsed)));
    if (memory.isAvailable())
        QVERIFY2(memory.growth() < 16 * 1024 * 1024, qPrintable(QString::number(memory.growth())));
    // Request 0 is the one to the primary. When a program sets this header itself, Qt leaves the
    // body packed instead of inflating it, so the size limit applies to the bytes as received.
    QCOMPARE(server.requestHeader(0, "Accept-Encoding"), QByteArray("identity"));
}

// A missing or unreadable date is replaced by today without a request. A date less than six days
// old, or in the future, is left alone. From six days on the hosts are asked, and today is stored
// only if the state is not 0; after a failure the old date stays, so the check is still due at the
// next start.
void TestUpdateCheck::automaticCheckAtMostEverySixDays_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<HttpReply>("reply");
    QTest::addColumn<int>("requests");
    QTest::addColumn<bool>("dialog");
    QTest::addColumn<QString>("storedAfter");
    const HttpReply newer = releaseAnswer(1);
    const HttpReply older = releaseAnswer(-1);
    const QString today = dayText(0);
    // A null string tells the test to leave the setting absent, unlike an unreadable value, which
    // is written.
    QTest::newRow("never checked") << QString() << newer << 0 << false << today;
    QTest::newRow("unreadable date") << "soon" << newer << 0 << false << today;
    QTest::newRow("five days ago") << dayText(-5) << newer << 0 << false << dayText(-5);
    QTest::newRow("in the future") << dayText(3) << newer << 0 << false << dayText(3);
    QTest::newRow("six days ago, older release") << dayText(-6) << older << 1 << false << today;
    QTest::newRow("six days ago, newer release") << dayText(-6) << newer << 1 << true << today;
    QTest::newRow("a year ago, garbage date") << dayText(-365) << answer("x!date!;;;tomorrow") << 1 << false << today;
    // Both hosts get the same reply, so a failing one costs two requests, whereas text without a
    // marker costs one.
    QTest::newRow("six days ago, no answer") << dayText(-6) << answer("gone", 404) << 2 << false << dayText(-6);
    QTest::newRow("six days ago, no marker") << dayText(-6) << answer("2099-01-01") << 1 << false << dayText(-6);
}

void TestUpdateCheck::automaticCheckAtMostEverySixDays()
{
    QFETCH(QString, stored);
    QFETCH(HttpReply, reply);
    QFETCH(int, requests);
    QFETCH(bool, dialog);
    QFETCH(QString, storedAfter);
    auto* app = static_cast<Application*>(QMWidgets::App::instance());
    // Direct access to QSettings needs the "Strumbrella/" group in the key, while setSetting takes
    // the name without it. Removing the value first keeps the previous row's date out of the
    // "never checked" case.
    app->settings()->remove(QStringLiteral("Strumbrella/LastUpdateCheck"));
    if (!stored.isNull())
        app->setSetting(QStringLiteral("LastUpdateCheck"), stored);
    server.setReply(primaryPath(), reply);
    server.setReply(fallbackPath(), reply);

    // Must exist before the check starts, since the call below does not return while a modal
    // dialog is open.
    ModalAnswerer answerer(ModalAnswerer::clickButton(QStringLiteral("No")), 1500);
    // Runs the automatic check directly instead of waiting for the timer. It returns after the
    // work is finished, so the comparisons below need no polling.
    app->nop_cuos();
    QCOMPARE(server.requestCount(), requests);
    QCOMPARE(answerer.answered(), dialog);
    if (dialog) {
        QCOMPARE(answerer.modalClassName(), QStringLiteral("AppUpdateDialog"));
        QCOMPARE(answerer.modalTitle(), QStringLiteral("Strumbrella Updates Notification"));
    }
    QCOMPARE(lastCheckText(), storedAfter);
}

// Unlike the automatic check, this one reports every outcome: state 1 shows the newer text, -1 the
// latest text, even for a garbage date, and 0 an error box.
void TestUpdateCheck::manualCheckAlwaysAnswers_data()
{
    QTest::addColumn<HttpReply>("reply");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    QTest::newRow("newer") << releaseAnswer(1) << "AppUpdateDialog" << "Strumbrella Updates Notification" << NewerText;
    QTest::newRow("latest") << releaseAnswer(0) << "AppUpdateDialog" << "Strumbrella Updates Notification" << LatestText;
    QTest::newRow("garbage date") << answer("!date!;;;?") << "AppUpdateDialog" << "Strumbrella Updates Notification"
                                  << LatestText;
    QTest::newRow("both hosts fail") << answer("gone", 404) << "QMWidgets::MMessageBox"
                                     << "Strumbrella Updates Check Error" << ErrorText;
}

void TestUpdateCheck::manualCheckAlwaysAnswers()
{
    QFETCH(HttpReply, reply);
    QFETCH(QString, className);
    QFETCH(QString, title);
    QFETCH(QString, text);
    server.setReply(primaryPath(), reply);
    server.setReply(fallbackPath(), reply);
    // A hundred days would make the automatic check due and move the date to today, so an
    // unchanged value shows that the manual check leaves it alone.
    QMWidgets::App::instance()->setSetting(QStringLiteral("LastUpdateCheck"), dayText(-100));
    bool textShown = false;
    bool singleOkButton = false;
    // The results are stored in locals and verified later, because QVERIFY inside the lambda would
    // return from the lambda alone. The locals are declared before the answerer, so the captured
    // references stay valid for its whole life.
    ModalAnswerer answerer(ModalAnswerer::inspectThen(
                               [&](QWidget* modal) {
                                   textShown = labelWithText(modal, text) != nullptr;
                                   const auto buttons = modal->findChildren<QPushButton*>();
                                   // Removes the mnemonic marker, so "&Ok" compares equal to "Ok".
                                   singleOkButton = buttons.size() == 1 && buttons.first()->text().remove('&') == "Ok";
                               },
                               ModalAnswerer::reject()),
                           3000);
    QMWidgets::App::instance()->slotCheckUpdate();
    // Comes first, as the class name, title and flags below mean something only if a dialog was
    // really met.
    QVERIFY(answerer.answered());
    QCOMPARE(answerer.modalClassName(), className);
    QCOMPARE(answerer.modalTitle(), title);
    QVERIFY(textShown);
    if (className == QLatin1String("QMWidgets::MMessageBox"))
        QVERIFY(singleOkButton);
    // The manual check neither reads nor moves the date of the automatic one.
    QCOMPARE(lastCheckText(), dayText(-100));
}

void TestUpdateCheck::resultDialogShowsItsPicture_data()
{
    QTest::addColumn<bool>("newer");
    QTest::addColumn<QString>("picture");
    QTest::newRow("newer") << true << AvailablePicture;
    QTest::newRow("latest") << false << NotAvailablePicture;
}

void TestUpdateCheck::resultDialogShowsItsPicture()
{
    QFETCH(bool, newer);
    QFETCH(QString, picture);
    const QImage expected = QImage(picture).convertToFormat(QImage::Format_ARGB32);
    // Two null images compare equal, so without this check a picture that failed to load could
    // pass together with a label that shows none.
    QVERIFY(!expected.isNull());
    QImage shown;
    QColor centreOnScreen;
    QColor expectedCentre;
    ModalAnswerer answerer(ModalAnswerer::inspectThen(
                               [&](QWidget* modal) {
                                   QLabel* label = pictureLabel(modal);
                                   if (!label)
                                       return;
                                   shown = labelPicture(label);
                                   const QImage grabbed = modal->grab().toImage();
                                   // Translates the centre from the label's coordinates to the
                                   // dialog's, which are those of the grabbed image.
                                   const QPoint labelCentre = label->mapTo(modal, label->rect().center());
                                   const qreal ratio = grabbed.devicePixelRatio();
                                   // The grabbed image is in device pixels: at a ratio of 2 the
                                   // point (100, 50) becomes pixel (200, 100).
                                   centreOnScreen = grabbed.pixelColor(labelCentre * ratio);
                               },
                               ModalAnswerer::reject()),
                           3000);
    Application::showUpdateResult(newer);
    QVERIFY(answerer.answered());
    // Covers the pixmap held by the label; the colour comparison below also proves that it is
    // painted in the dialog.
    QVERIFY(shown == expected);
    expectedCentre = expected.pixelColor(expected.width() / 2, expected.height() / 2);
    // rgb() ignores transparency, so just the three colour channels are compared.
    QCOMPARE(centreOnScreen.rgb(), expectedCentre.rgb());
}

void TestUpdateCheck::dialogLayoutAndTitle()
{
    AppUpdateDialog dialog(nullptr);
    dialog.setText(NewerText);
    dialog.setPicture(QPixmap(AvailablePicture));
    dialog.show();
    // The layout has placed the widgets by the time the window is exposed; the geometry checks
    // below would mean little before that.
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(dialog.objectName(), QStringLiteral("UpdateDialog"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Strumbrella Updates Notification"));
    QLabel* picture = pictureLabel(&dialog);
    QLabel* text = labelWithText(&dialog, NewerText);
    auto* yes = qobject_cast<QPushButton*>(ModalAnswerer::findButton(&dialog, QStringLiteral("Yes")));
    auto* no = qobject_cast<QPushButton*>(ModalAnswerer::findButton(&dialog, QStringLiteral("No")));
    auto* box = dialog.findChild<QCheckBox*>();
    QVERIFY(picture && text && yes && no && box);
    QCOMPARE(box->text(), QStringLiteral("Check for updates on start"));
    QVERIFY(picture->alignment() & Qt::AlignHCenter);
    // Geometry is relative to the parent widget, so these comparisons hold as long as the compared
    // widgets share one parent. The strict comparison also rules out overlapping rows.
    QVERIFY(picture->geometry().bottom() < text->geometry().top());
    QVERIFY(text->geometry().bottom() < yes->geometry().top());
    QCOMPARE(yes->y(), no->y());
    QVERIFY(yes->x() < no->x());
    QVERIFY(yes->geometry().bottom() < box->geometry().top());
    QVERIFY(box->x() < dialog.width() / 4);
    for (QPushButton* button : {yes, no}) {
        QCOMPARE(button->objectName(), QStringLiteral("PushButton"));
        QVERIFY(button->isFlat());
    }
}

void TestUpdateCheck::checkBoxWritesTheSetting()
{
    QSettings* settings = QMWidgets::App::instance()->settings();
    const QString key = QStringLiteral("Strumbrella/checkupdates");
    // With no stored value the first dialog has to fall back on its default, which is checked.
    settings->remove(key);
    {
        AppUpdateDialog dialog(nullptr);
        auto* box = dialog.findChild<QCheckBox*>();
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // Checking the box on construction writes the default once more.
        QVERIFY(box->isChecked());
        QCOMPARE(settings->value(key), QVariant(true));
        // The click needs an exposed window. It clears the box, and the setting has to follow at
        // once, without the dialog being closed.
        QTest::mouseClick(box, Qt::LeftButton);
        QCOMPARE(settings->value(key).toBool(), false);
        QCOMPARE(AppUpdateDialog::checkUpdatesOnStart(), false);
    }
    // The first dialog is gone by now, so an unchecked box can come only from the stored value.
    // The second click then covers the way back to true.
    AppUpdateDialog dialog(nullptr);
    auto* box = dialog.findChild<QCheckBox*>();
    QVERIFY(!box->isChecked());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QTest::mouseClick(box, Qt::LeftButton);
    QCOMPARE(settings->value(key).toBool(), true);
}

// Both buttons end the dialog with the same result code, so the links opened are what tells them
// apart.
void TestUpdateCheck::dialogButtons_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QStringList>("links");
    QTest::newRow("yes opens the updates page") << "Yes" << QStringList{QString::fromLatin1(QMWidgets::MakerLinks::SiteRoot)};
    QTest::newRow("no only closes") << "No" << QStringList();
}

void TestUpdateCheck::dialogButtons()
{
    QFETCH(QString, button);
    QFETCH(QStringList, links);
    // Created before exec(), so that it is in place when the button is clicked and a link is
    // opened.
    TestSupport::UrlRecorder recorder;
    AppUpdateDialog dialog(nullptr);
    ModalAnswerer answerer(ModalAnswerer::clickButton(button), 3000);
    QCOMPARE(dialog.exec(), int(QDialog::Rejected));
    QVERIFY(answerer.answered());
    QStringList opened;
    for (const QUrl& url : recorder.urls())
        opened.append(url.toString());
    QCOMPARE(opened, links);
}

// The application object has to be an Application: the scheduled check comes from its constructor,
// and automaticCheckAtMostEverySixDays casts the shared instance to that type.
STRUMBRELLA_TEST_MAIN_WITH_APP(Application, TestUpdateCheck)

#include "tst_UpdateCheck.moc"
