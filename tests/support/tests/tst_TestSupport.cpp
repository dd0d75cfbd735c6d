// The shared test harness is what every other test leans on, so its parts are checked here.
#include <LoopbackHttpServer.h>
#include <MessageRecorder.h>
#include <ModalAnswerer.h>
#include <TestMain.h>
#include <UrlRecorder.h>

#include <QDesktopServices>
#include <QMessageBox>
#include <QNetworkAccessManager>
#include <QNetworkReply>

using namespace TestSupport;

class TestTestSupport : public QObject
{
    Q_OBJECT

private slots:
    void environmentIsPrivateAndSilent();
    void serverAnswersScriptedReplies();
    void serverDelaysAndStaysSilentWhenTold();
    void urlRecorderCatchesEveryScheme();
    void modalAnswererClicksAButton();
    void messageRecorderKeepsWhatItsLifetimeLogs();

private:
    QNetworkReply* get(const QString& url);
};

QNetworkReply* TestTestSupport::get(const QString& url)
{
    static QNetworkAccessManager manager;
    return manager.get(QNetworkRequest(QUrl(url)));
}

void TestTestSupport::environmentIsPrivateAndSilent()
{
    QVERIFY(QDir::homePath().contains(QStringLiteral("strumbrella-test-")));
    QCOMPARE(qgetenv("QT_GSTREAMER_PLAYBIN_AUDIOSINK"), QByteArray("fakesink"));
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("offscreen"));
}

void TestTestSupport::serverAnswersScriptedReplies()
{
    LoopbackHttpServer server;
    QVERIFY(server.listen());
    HttpReply ok;
    ok.body = "x!date!;;;2014-08-05";
    server.setReply(QStringLiteral("/update"), ok);

    QNetworkReply* found = get(server.baseUrl() + QStringLiteral("/update?appname=strumbrella"));
    QSignalSpy foundDone(found, &QNetworkReply::finished);
    QVERIFY(foundDone.wait(5000));
    QCOMPARE(found->readAll(), ok.body);

    QNetworkReply* missing = get(server.baseUrl() + QStringLiteral("/elsewhere"));
    QSignalSpy missingDone(missing, &QNetworkReply::finished);
    QVERIFY(missingDone.wait(5000));
    QCOMPARE(missing->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 404);

    QCOMPARE(server.requests(),
             QStringList({QStringLiteral("/update?appname=strumbrella"), QStringLiteral("/elsewhere")}));
    found->deleteLater();
    missing->deleteLater();
}

void TestTestSupport::serverDelaysAndStaysSilentWhenTold()
{
    LoopbackHttpServer server;
    QVERIFY(server.listen());
    HttpReply slow;
    slow.body = "late";
    slow.delayMs = 300;
    server.setReply(QStringLiteral("/slow"), slow);
    HttpReply silent;
    silent.neverAnswer = true;
    server.setReply(QStringLiteral("/silent"), silent);

    QElapsedTimer clock;
    clock.start();
    QNetworkReply* late = get(server.baseUrl() + QStringLiteral("/slow"));
    QSignalSpy lateDone(late, &QNetworkReply::finished);
    QVERIFY(lateDone.wait(5000));
    QVERIFY(clock.elapsed() >= 250);
    QCOMPARE(late->readAll(), QByteArray("late"));

    QNetworkReply* never = get(server.baseUrl() + QStringLiteral("/silent"));
    QSignalSpy neverDone(never, &QNetworkReply::finished);
    QVERIFY(!neverDone.wait(400));
    never->abort();
    late->deleteLater();
    never->deleteLater();
}

void TestTestSupport::urlRecorderCatchesEveryScheme()
{
    UrlRecorder recorder;
    const QStringList links = {QStringLiteral("http://zarvell.example/apps"),
                               QStringLiteral("https://zarvell.example/"),
                               QStringLiteral("mailto:contact@zarvell.example?subject=Hi"),
                               QStringLiteral("file:///tmp")};
    for (const QString& link : links)
        QVERIFY(QDesktopServices::openUrl(QUrl(link)));
    QCOMPARE(recorder.count(), links.size());
    QCOMPARE(recorder.last(), QUrl(QStringLiteral("file:///tmp")));
}

void TestTestSupport::modalAnswererClicksAButton()
{
    QMessageBox box(QMessageBox::Question, QStringLiteral("Title"), QStringLiteral("Sure?"),
                    QMessageBox::Yes | QMessageBox::No);
    ModalAnswerer answerer(ModalAnswerer::clickButton(QStringLiteral("&No")));
    QCOMPARE(box.exec(), int(QMessageBox::No));
    QVERIFY(answerer.answered());
    QCOMPARE(answerer.modalTitle(), QStringLiteral("Title"));
}

void TestTestSupport::messageRecorderKeepsWhatItsLifetimeLogs()
{
    qDebug("before");
    MessageRecorder outer;
    qDebug("debug line");
    {
        MessageRecorder inner;
        qWarning("inner warning");
        QCOMPARE(inner.messages(), QStringList({QStringLiteral("inner warning")}));
    }
    qWarning("warning");
    QCOMPARE(outer.messages(),
             QStringList({QStringLiteral("debug line"), QStringLiteral("inner warning"), QStringLiteral("warning")}));
    outer.clear();
    QVERIFY(outer.messages().isEmpty());
}

STRUMBRELLA_TEST_MAIN(TestTestSupport)
#include "tst_TestSupport.moc"
