/*
 * Runs a downloader against an HTTP server on loopback and checks what comes back, what a failure
 * leaves behind and how much is read. Each test gives the server a reply for a path and then calls
 * a download, which blocks while an event loop keeps running. Whatever has to happen during that
 * wait, such as an abort or a nested call, must therefore be put on a timer beforehand. Failure
 * shows as an empty result or an untouched target file, so time limits, request lists and byte
 * counts are used to tell why a download ended.
 */
#include <GzipBody.h>
#include <LoopbackHttpServer.h>
#include <PeakMemory.h>
#include <TestMain.h>

#include <QMRequest/Downloader.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTimer>

#include <climits>
#include <memory>

using QMRequest::Downloader;
using TestSupport::HttpReply;
using TestSupport::LoopbackHttpServer;
using TestSupport::PeakMemory;

// Lets a reply be a column of test data. The macro has to stand outside any namespace and before
// the first use of the type in addColumn or QFETCH.
Q_DECLARE_METATYPE(TestSupport::HttpReply)

namespace {

// Leaves the status and all other fields at their defaults. A delay is what gives timers room to
// fire during a download.
HttpReply okReply(const QByteArray& body, int delayMs = 0)
{
    HttpReply reply;
    reply.body = body;
    reply.delayMs = delayMs;
    return reply;
}

QByteArray binaryBody()
{
    QByteArray bytes;
    // 7 and 256 have no common factor, so each run of 256 bytes holds every byte value once, and
    // 4096 bytes make 16 such runs. The first byte is already NUL, which would expose code that
    // treats the body as a C string.
    for (int i = 0; i < 4096; ++i)
        bytes.append(char(i * 7 % 256));
    return bytes;
}

// Without an argument no length is announced and the body comes as chunks. With one, the head
// promises that many bytes, so a limit can act before the body arrives.
HttpReply endlessReply(qint64 announcedLength = -1)
{
    HttpReply reply;
    reply.endless = true;
    reply.announcedLength = announcedLength;
    return reply;
}

// A 64-bit constant, so that products with it are 64-bit too: 1024 * 1024 * MiB is 2 to the power
// of 40 and would not fit an int.
constexpr qint64 MiB = 1024 * 1024;

// A port on loopback with nobody listening.
quint16 closedPort()
{
    QTcpServer probe;
    // Port 0 lets the system choose a free port. The number has to be read before close(), after
    // which the server no longer reports it.
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
}

// What a failed download must leave in place of a file that was there before.
const QByteArray goodCopy("the good copy");

// True only if the file opened and took all the bytes. The QFile is closed on return, so the
// content is on its way to disk before the caller goes on.
bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Gives empty bytes for a file that is missing or cannot be opened. Compared with goodCopy, a lost
// file and an emptied file both fail.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

class TestDownloader : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void returnsWholeBody_data();
    void returnsWholeBody();
    void failuresGiveEmptyResult_data();
    void failuresGiveEmptyResult();
    void refusedPortGivesEmptyResult();
    void abortTimerEndsSlowDownload();
    void lateAbortAndIdleAbortDoNothing();
    void abortTimerDiesWithDownloader();
    void eventLoopRunsDuringWait();
    void secondDownloadDuringFirstReturnsAtOnce();
    void oneDownloaderServesSeveralDownloads();

    void requestUrlPrefixesOnlyWhenNoScheme_data();
    void requestUrlPrefixesOnlyWhenNoScheme();
    void textWithoutSchemeIsFetchedOverHttp();

    void progressSignals();
    void progressWithUnknownTotalStaysInRange();
    void percentOf_data();
    void percentOf();

    void asksForTheBodyAsItIs();
    void bodyOverTheLimitFails_data();
    void bodyOverTheLimitFails();
    void defaultLimitIs64MiB_data();
    void defaultLimitIs64MiB();
    void gzipAnswerStaysPacked();

    void downloadToFileWritesOnSuccess();
    void downloadToFileFailureKeepsExistingFile_data();
    void downloadToFileFailureKeepsExistingFile();
    void bodyShorterThanAnnouncedFails_data();
    void bodyShorterThanAnnouncedFails();

private:
    // The path needs its leading slash, as in the keys given to setReply.
    QString url(const QString& path) const { return server->baseUrl() + path; }
    // Replaced by init() before each test row, so replies and recorded requests never carry over.
    std::unique_ptr<LoopbackHttpServer> server;
};

void TestDownloader::init()
{
    server = std::make_unique<LoopbackHttpServer>();
    QVERIFY(server->listen());
}

void TestDownloader::returnsWholeBody_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::newRow("text") << QByteArray("x!date!;;;2014-08-05");
    QTest::newRow("binary with NUL bytes") << binaryBody();
    // Large, yet below the default limit of 64 MiB, so it must arrive whole without any call to
    // setMaximumBodySize.
    QTest::newRow("50 MB") << QByteArray(50 * 1024 * 1024, 'z');
}

void TestDownloader::returnsWholeBody()
{
    QFETCH(QByteArray, body);
    server->setReply("/file", okReply(body));
    Downloader downloader;
    // A downloader that has not run yet does not count as finished; the flag is checked again
    // after the download.
    QVERIFY(!downloader.isFinished());
    const QByteArray received = downloader.download(url("/file"), QEventLoop::AllEvents);
    QCOMPARE(received.size(), body.size());
    QVERIFY(received == body);
    QVERIFY(downloader.isFinished());
    // Exactly one request: a successful download must not ask twice.
    QCOMPARE(server->requests(), QStringList{"/file"});
}

void TestDownloader::failuresGiveEmptyResult_data()
{
    QTest::addColumn<HttpReply>("reply");
    HttpReply notFound;
    notFound.status = 404;
    // The error replies carry a body on purpose. Passing an error page on as the downloaded data
    // would make the result non-empty.
    notFound.body = "not here";
    QTest::newRow("404 with a body") << notFound;
    HttpReply serverError;
    serverError.status = 500;
    serverError.body = "broken";
    QTest::newRow("500") << serverError;
    HttpReply truncated = okReply("only half of it");
    truncated.truncated = true;
    QTest::newRow("truncated body") << truncated;
    HttpReply garbage;
    // The length is given because the data begins with a NUL, at which a plain C string would end
    // and leave the reply empty.
    garbage.raw = QByteArray("\x00\xff\x01 not http at all\r\n\r\n", 22);
    QTest::newRow("binary garbage instead of HTTP") << garbage;
    HttpReply hangUp;
    // Stops in the middle of a header name, so the status line says 200 but the head is never
    // complete.
    hangUp.raw = "HTTP/1.1 200 OK\r\nContent-Le";
    QTest::newRow("head cut off") << hangUp;
}

void TestDownloader::failuresGiveEmptyResult()
{
    QFETCH(HttpReply, reply);
    server->setReply("/x", reply);
    Downloader downloader;
    QTimer::singleShot(3000, &downloader, SLOT(slotAbort()));  // only a safety net against a hang
    QElapsedTimer clock;
    clock.start();
    QVERIFY(downloader.download(url("/x")).isEmpty());
    // Below the 3000 ms of the safety net. A download that ended only through the abort would also
    // return nothing, and this bound is what tells the two apart.
    QVERIFY(clock.elapsed() < 2500);
    QVERIFY(downloader.isFinished());
}

void TestDownloader::refusedPortGivesEmptyResult()
{
    Downloader downloader;
    QVERIFY(downloader.download(QStringLiteral("http://127.0.0.1:%1/x").arg(closedPort())).isEmpty());
    QVERIFY(downloader.isFinished());
}

void TestDownloader::abortTimerEndsSlowDownload()
{
    // Three times are set against each other: the abort at 150 ms, the bound at 2000 ms and the
    // answer at 3000 ms. Staying under the bound is possible only if the abort ended the wait.
    server->setReply("/slow", okReply("too late", 3000));
    Downloader downloader;
    QElapsedTimer clock;
    clock.start();
    // Has to be armed first because the next call does not return until the download is over.
    QTimer::singleShot(150, &downloader, SLOT(slotAbort()));
    QVERIFY(downloader.download(url("/slow")).isEmpty());
    QVERIFY2(clock.elapsed() < 2000, "the abort timer did not end the wait");
    QVERIFY(downloader.isFinished());

    // A server that never answers at all.
    HttpReply silent;
    silent.neverAnswer = true;
    server->setReply("/silent", silent);
    QTimer::singleShot(150, &downloader, SLOT(slotAbort()));
    QVERIFY(downloader.download(url("/silent")).isEmpty());

    // The same downloader still works afterwards.
    server->setReply("/fast", okReply("fine"));
    QCOMPARE(downloader.download(url("/fast")), QByteArray("fine"));
}

void TestDownloader::lateAbortAndIdleAbortDoNothing()
{
    server->setReply("/a", okReply("body"));
    Downloader downloader;
    // An abort with nothing to abort must not be remembered, or it would end the download that
    // follows.
    downloader.slotAbort();  // nothing in progress
    QCOMPARE(downloader.download(url("/a")), QByteArray("body"));
    // A time-out that fires once the download has ended. Started only now, so a slow machine
    // cannot make it land during the download.
    bool lateAbortDelivered = false;
    QTimer::singleShot(0, &downloader, SLOT(slotAbort()));
    // Queued behind the abort, so the flag stands for the abort having had its turn.
    QTimer::singleShot(0, &downloader, [&lateAbortDelivered] { lateAbortDelivered = true; });
    QTRY_VERIFY(lateAbortDelivered);
    QVERIFY(downloader.isFinished());
    QCOMPARE(downloader.download(url("/a")), QByteArray("body"));
}

void TestDownloader::abortTimerDiesWithDownloader()
{
    server->setReply("/a", okReply("body"));
    {
        Downloader downloader;
        QCOMPARE(downloader.download(url("/a")), QByteArray("body"));
        // Outlives the scope on purpose. The downloader is the receiver, and destroying it must
        // cancel the shot; the wait of 200 ms below covers the moment at which it would fire.
        QTimer::singleShot(100, &downloader, SLOT(slotAbort()));
    }
    QTest::qWait(200);  // would crash under the sanitizer if the timer still reached it
}

void TestDownloader::eventLoopRunsDuringWait()
{
    server->setReply("/slow", okReply("done", 400));
    int ticks = 0;
    QTimer ticker;
    connect(&ticker, &QTimer::timeout, [&ticks] { ++ticks; });
    // A tick each 20 ms during a reply held back for 400 ms allows about 20. Asking for 5 leaves
    // room for a slow machine and still proves that events are handled during the wait.
    ticker.start(20);
    Downloader downloader;
    // Starts with the value that fails the last check, so the test cannot pass if the timer never
    // runs.
    bool finishedDuringWait = true;
    QTimer::singleShot(100, &downloader, [&] { finishedDuringWait = downloader.isFinished(); });
    QCOMPARE(downloader.download(url("/slow")), QByteArray("done"));
    QVERIFY2(ticks >= 5, qPrintable(QString::number(ticks)));
    QVERIFY(!finishedDuringWait);
}

void TestDownloader::secondDownloadDuringFirstReturnsAtOnce()
{
    server->setReply("/first", okReply("first body", 300));
    server->setReply("/second", okReply("second body"));
    Downloader downloader;
    // Starts non-empty and the time below starts negative. Both must have been overwritten, which
    // proves that the nested call took place and returned.
    QByteArray nested = "not called";
    qint64 nestedMs = -1;
    // At 50 ms the first reply is still held back, so this runs inside the waiting download of the
    // same object.
    QTimer::singleShot(50, &downloader, [&] {
        QElapsedTimer clock;
        clock.start();
        nested = downloader.download(url("/second"));
        nestedMs = clock.elapsed();
    });
    QCOMPARE(downloader.download(url("/first")), QByteArray("first body"));
    QVERIFY(nested.isEmpty());
    // At once, not after the first download's 300 ms (a busy machine may hold it up a little).
    QVERIFY2(nestedMs >= 0 && nestedMs < 250, qPrintable(QString::number(nestedMs)));
    // The refused call must not even reach the server, and the first download must come through
    // undisturbed.
    QCOMPARE(server->requests(), QStringList{"/first"});

    // downloadToFile is refused the same way and touches no file.
    QTemporaryDir dir;
    const QString target = dir.filePath("nested.bin");
    server->setReply("/first", okReply("first body", 300));
    QTimer::singleShot(50, &downloader, [&] { downloader.downloadToFile(url("/second"), target); });
    QCOMPARE(downloader.download(url("/first")), QByteArray("first body"));
    QVERIFY(!QFile::exists(target));
}

void TestDownloader::oneDownloaderServesSeveralDownloads()
{
    server->setReply("/one", okReply("1"));
    server->setReply("/two", okReply("22"));
    Downloader downloader;
    QCOMPARE(downloader.download(url("/one")), QByteArray("1"));
    // No reply was set for this path. The result must be empty and not the "1" of the download
    // before.
    QVERIFY(downloader.download(url("/missing")).isEmpty());  // a failure clears the last result
    QCOMPARE(downloader.download(url("/two")), QByteArray("22"));
}

void TestDownloader::requestUrlPrefixesOnlyWhenNoScheme_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("requested");
    QTest::newRow("no scheme") << "update.zarvell.example/apps/x.php?appname=a"
                               << "http://update.zarvell.example/apps/x.php?appname=a";
    QTest::newRow("http") << "http://h.example/p" << "http://h.example/p";
    // QUrl turns the scheme into lower case, so the test for an existing scheme must ignore case
    // or this text would get a second prefix.
    QTest::newRow("capital HTTP") << "HTTP://h.example/p" << "http://h.example/p";
    QTest::newRow("https stays secure") << "https://h.example/p" << "https://h.example/p";
    // The text has a colon but no scheme. Looking for a colon alone would take the host for a
    // scheme and leave the prefix out.
    QTest::newRow("host with port") << "127.0.0.1:8080/p" << "http://127.0.0.1:8080/p";
    QTest::newRow("blank in query") << "h.example/p?q=a b" << "http://h.example/p?q=a%20b";
}

void TestDownloader::requestUrlPrefixesOnlyWhenNoScheme()
{
    QFETCH(QString, text);
    QFETCH(QString, requested);
    // Compares the encoded form, the one sent to the server, where the blank in a query appears as
    // %20.
    QCOMPARE(Downloader::requestUrl(text).toString(QUrl::FullyEncoded), requested);
}

void TestDownloader::textWithoutSchemeIsFetchedOverHttp()
{
    server->setReply("/plain", okReply("plain"));
    Downloader downloader;
    QCOMPARE(downloader.download(QStringLiteral("127.0.0.1:%1/plain").arg(server->port())), QByteArray("plain"));
}

void TestDownloader::progressSignals()
{
    const QByteArray body(256 * 1024, 'p');
    server->setReply("/big", okReply(body));
    Downloader downloader;
    QSignalSpy bytes(&downloader, SIGNAL(progress(int)));
    QSignalSpy percent(&downloader, SIGNAL(progressPercent(int)));
    QCOMPARE(downloader.download(url("/big")).size(), body.size());
    QVERIFY(!bytes.isEmpty());
    // The two signals come in pairs, one with the bytes so far and one with the percentage.
    QCOMPARE(bytes.size(), percent.size());
    QCOMPARE(bytes.last().at(0).toInt(), body.size());
    QCOMPARE(percent.last().at(0).toInt(), 100);
    // Lies below any valid percentage, so a first value of 0 is accepted. From then on the values
    // may repeat but never fall.
    int previous = -1;
    for (const QList<QVariant>& signal : percent) {
        const int value = signal.at(0).toInt();
        QVERIFY(value >= previous && value <= 100);
        previous = value;
    }
}

void TestDownloader::progressWithUnknownTotalStaysInRange()
{
    // No Content-Length: the total is unknown (-1) until the connection closes.
    const QByteArray body(50 * 1024 * 1024, 'u');
    HttpReply reply;
    reply.raw = "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + body;
    server->setReply("/unknown", reply);
    Downloader downloader;
    QSignalSpy percent(&downloader, SIGNAL(progressPercent(int)));
    QCOMPARE(downloader.download(url("/unknown")).size(), body.size());
    QVERIFY(!percent.isEmpty());
    // Only the upper end is checked. With a total of -1 the percentage is negative by design, as
    // the rows of percentOf_data show.
    for (const QList<QVariant>& signal : percent)
        QVERIFY(signal.at(0).toInt() <= 100);
}

void TestDownloader::percentOf_data()
{
    QTest::addColumn<qlonglong>("received");
    QTest::addColumn<qlonglong>("total");
    QTest::addColumn<int>("percent");
    QTest::newRow("half") << 50LL << 100LL << 50;
    // 200 / 3 is cut to 66, not rounded to 67.
    QTest::newRow("truncated") << 2LL << 3LL << 66;
    QTest::newRow("all") << 7LL << 7LL << 100;
    // A total of 0 must give 0 whatever was received, since dividing by it is not possible.
    QTest::newRow("total 0") << 0LL << 0LL << 0;
    QTest::newRow("total 0 with bytes") << 10LL << 0LL << 0;
    QTest::newRow("unknown total") << 5LL << -1LL << -500;
    // 52,428,800 bytes times 100 divided by -1 is -5,242,880,000. That is below the range of an
    // int, so the result stops at INT_MIN and does not wrap to a positive number. The next row
    // does the same at the other end.
    QTest::newRow("unknown total, huge") << 50LL * 1024 * 1024 << -1LL << INT_MIN;
    QTest::newRow("more than announced") << qlonglong(INT_MAX) * 4 << 1LL << INT_MAX;
}

void TestDownloader::percentOf()
{
    QFETCH(qlonglong, received);
    QFETCH(qlonglong, total);
    QFETCH(int, percent);
    QCOMPARE(Downloader::percentOf(received, total), percent);
}

void TestDownloader::asksForTheBodyAsItIs()
{
    server->setReply("/a", okReply("body"));
    Downloader downloader;
    QCOMPARE(downloader.download(url("/a")), QByteArray("body"));
    // Setting this header by hand also keeps Qt's network layer from asking for gzip and unpacking
    // the answer by itself. gzipAnswerStaysPacked relies on that.
    QCOMPARE(server->requestHeader(0, "Accept-Encoding"), QByteArray("identity"));
}

void TestDownloader::bodyOverTheLimitFails_data()
{
    QTest::addColumn<HttpReply>("reply");
    QTest::addColumn<bool>("succeeds");
    // Must equal the value given to setMaximumBodySize in the test. The limit is inclusive: 1000
    // bytes pass and 1001 fail.
    const qint64 limit = 1000;
    QTest::newRow("exactly the limit") << okReply(QByteArray(limit, 'b')) << true;
    QTest::newRow("one byte over") << okReply(QByteArray(limit + 1, 'b')) << false;
    // With no length in the head the excess can be noticed only by counting what arrives, unlike
    // the rows that announce too much.
    HttpReply unannounced;
    unannounced.raw = "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + QByteArray(limit + 1, 'u');
    QTest::newRow("no length, one byte over") << unannounced << false;
    QTest::newRow("chunks without end") << endlessReply() << false;
    QTest::newRow("a terabyte announced") << endlessReply(1024 * 1024 * MiB) << false;
    QTest::newRow("one byte over announced") << endlessReply(limit + 1) << false;
}

void TestDownloader::bodyOverTheLimitFails()
{
    QFETCH(HttpReply, reply);
    QFETCH(bool, succeeds);
    server->setReply("/x", reply);
    QTemporaryDir dir;
    const QString target = dir.filePath("body.bin");
    Downloader downloader;
    // Set once for both downloads below; the limit stays with the object and applies to download()
    // and downloadToFile() alike.
    downloader.setMaximumBodySize(1000);
    // Only a safety net against a hang: a body without end that the limit misses runs into it,
    // and the two downloads then take twice its time.
    constexpr int safetyMs = 10000;
    QElapsedTimer clock;
    clock.start();
    QTimer::singleShot(safetyMs, &downloader, SLOT(slotAbort()));
    const QByteArray body = downloader.download(url("/x"));
    QCOMPARE(body.isEmpty(), !succeeds);
    if (succeeds)
        QCOMPARE(body, reply.body);
    // Each blocking call gets its own net. The second one must leave no file at all when the body
    // is over the limit, not one cut off at 1000 bytes.
    QTimer::singleShot(safetyMs, &downloader, SLOT(slotAbort()));
    downloader.downloadToFile(url("/x"), target);
    QCOMPARE(QFile::exists(target), succeeds);
    QVERIFY2(clock.elapsed() < safetyMs, qPrintable(QString::number(clock.elapsed())));
}

// The bounds say when the limit took effect. An announced excess must stop the stream within 16
// MiB. Without an announcement at least 64 MiB have to flow, and at most 145 MiB, before the
// connection ends.
void TestDownloader::defaultLimitIs64MiB_data()
{
    QTest::addColumn<HttpReply>("reply");
    QTest::addColumn<qint64>("minimumStreamed");
    QTest::addColumn<qint64>("maximumStreamed");
    // Found at the head: little of the body goes out before the client hangs up.
    QTest::newRow("64 MiB and one byte announced") << endlessReply(64 * MiB + 1) << qint64(0) << 16 * MiB;
    // Found once 64 MiB have arrived. Meanwhile the network layer may read ahead as far as its read
    // buffer (the limit and 1 MiB) and the sockets hold a few MiB more: a busy machine leaves the
    // reading ahead to run that far. Without a limit the stream would run to gigabytes.
    QTest::newRow("chunks without end") << endlessReply() << 64 * MiB << (64 + 65 + 16) * MiB;
}

void TestDownloader::defaultLimitIs64MiB()
{
    QFETCH(HttpReply, reply);
    QFETCH(qint64, minimumStreamed);
    QFETCH(qint64, maximumStreamed);
    server->setReply("/endless", reply);
    Downloader downloader;
    // Only a safety net against a hang, far beyond what 64 MiB take even on a busy machine; the
    // limit must end the download, not this.
    bool safetyNetCaughtIt = false;
    QTimer::singleShot(120000, &downloader, [&] {
        safetyNetCaughtIt = true;
        downloader.slotAbort();
    });
    // Taken before the download, so that growth is measured from here and leaves out what earlier
    // tests used.
    const PeakMemory memory;
    QVERIFY(downloader.download(url("/endless")).isEmpty());
    QVERIFY(!safetyNetCaughtIt);
    // Counted on the server's side, so it includes bytes that were sent but never handed to the
    // caller.
    const qint64 streamed = server->streamedBytes();
    QVERIFY2(streamed >= minimumStreamed && streamed <= maximumStreamed, qPrintable(QString::number(streamed)));
    // The 64 MiB pass through a few buffers on their way, and the sanitizer holds freed memory
    // back for a while; a body without a limit would take gigabytes.
    if (memory.isAvailable())
        QVERIFY2(memory.growth() < 256 * MiB, qPrintable(QString::number(memory.growth())));
}

void TestDownloader::gzipAnswerStaysPacked()
{
    // Half a megabyte that would unpack to 512 MiB.
    const QByteArray packed = TestSupport::gzipWithZeros("x!date!;;;2014-08-05", 512 * MiB);
    // Makes sure that the packing worked and that the body is small enough for the memory check
    // below to mean something.
    QVERIFY(!packed.isEmpty() && packed.size() < 1024 * 1024);
    HttpReply reply = okReply(packed);
    reply.extraHeaders << "Content-Encoding: gzip";
    server->setReply("/packed", reply);
    Downloader downloader;
    QTimer::singleShot(15000, &downloader, SLOT(slotAbort()));  // only a safety net against a hang
    const PeakMemory memory;
    const QByteArray body = downloader.download(url("/packed"));
    // The caller gets the very bytes sent, although the head names an encoding. Unpacked data
    // would differ in size at once.
    QCOMPARE(body.size(), packed.size());
    QVERIFY(body == packed);
    // 32 MiB leaves ample room for the packed body and its buffers but none for 512 MiB of
    // unpacked zeros.
    if (memory.isAvailable())
        QVERIFY2(memory.growth() < 32 * MiB, qPrintable(QString::number(memory.growth())));
}

void TestDownloader::downloadToFileWritesOnSuccess()
{
    QTemporaryDir dir;
    const QString target = dir.filePath("fresh.bin");
    server->setReply("/bin", okReply(binaryBody()));
    Downloader downloader;
    downloader.downloadToFile(url("/bin"), target);
    QFile file(target);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll() == binaryBody());
    // The same QFile is opened again below, which fails on a file that is still open.
    file.close();

    // A second success replaces the content.
    server->setReply("/bin", okReply("short"));
    downloader.downloadToFile(url("/bin"), target);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("short"));
}

void TestDownloader::downloadToFileFailureKeepsExistingFile_data()
{
    QTest::addColumn<QString>("path");
    // 0 stands for no abort at all; that row fails by itself because nothing is set for its path.
    QTest::addColumn<int>("abortMs");
    QTest::newRow("404") << "/missing" << 0;
    QTest::newRow("aborted") << "/slow" << 100;
}

void TestDownloader::downloadToFileFailureKeepsExistingFile()
{
    QFETCH(QString, path);
    QFETCH(int, abortMs);
    server->setReply("/slow", okReply("late", 3000));
    QTemporaryDir dir;
    const QString existing = dir.filePath("previous.bin");
    QVERIFY(writeFile(existing, goodCopy));
    const QString absent = dir.filePath("absent.bin");

    Downloader downloader;
    if (abortMs > 0)
        QTimer::singleShot(abortMs, &downloader, SLOT(slotAbort()));
    downloader.downloadToFile(url(path), existing);
    // The first shot has been used up in ending the first download, so the second needs one of its
    // own.
    if (abortMs > 0)
        QTimer::singleShot(abortMs, &downloader, SLOT(slotAbort()));
    downloader.downloadToFile(url(path), absent);

    QCOMPARE(readFile(existing), goodCopy);
    QVERIFY(!QFile::exists(absent));
    // Lists the folder and not just the two names, so a partial or temporary file left under
    // another name is noticed too.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"previous.bin"});
}

void TestDownloader::bodyShorterThanAnnouncedFails_data()
{
    QTest::addColumn<HttpReply>("reply");
    HttpReply reset = okReply(QByteArray(100000, 'r'));
    // The connection breaks in mid-body, so the network layer itself reports an error, in contrast
    // to the next row.
    reset.resetAfter = 5000;
    QTest::newRow("reset after 5,000 of 100,000 bytes") << reset;
    // The network layer goes by the chunks and ends this reply without an error.
    HttpReply endedEarly;
    // 1388 is the chunk size in hexadecimal, 5000 in decimal, and the chunk of size 0 ends the
    // body properly. Chunked transfer takes precedence over Content-Length in HTTP, so the missing
    // 95,000 bytes show only if the announced length is compared with what arrived.
    endedEarly.raw = "HTTP/1.1 200 OK\r\nContent-Length: 100000\r\nTransfer-Encoding: chunked\r\n"
                     "Connection: close\r\n\r\n1388\r\n"
                     + QByteArray(5000, 'c') + "\r\n0\r\n\r\n";
    QTest::newRow("chunks ending after 5,000 of 100,000 bytes") << endedEarly;
}

void TestDownloader::bodyShorterThanAnnouncedFails()
{
    QFETCH(HttpReply, reply);
    server->setReply("/cut", reply);
    QTemporaryDir dir;
    const QString existing = dir.filePath("previous.bin");
    QVERIFY(writeFile(existing, goodCopy));
    const QString absent = dir.filePath("absent.bin");
    Downloader downloader;
    // One net per blocking call, each armed just before its call.
    QTimer::singleShot(5000, &downloader, SLOT(slotAbort()));  // only a safety net against a hang
    QVERIFY(downloader.download(url("/cut")).isEmpty());
    QTimer::singleShot(5000, &downloader, SLOT(slotAbort()));
    downloader.downloadToFile(url("/cut"), existing);
    QTimer::singleShot(5000, &downloader, SLOT(slotAbort()));
    downloader.downloadToFile(url("/cut"), absent);

    // A body that came short must neither replace the old file nor create a new one; the part that
    // did arrive is dropped.
    QCOMPARE(readFile(existing), goodCopy);
    QVERIFY(!QFile::exists(absent));
}

STRUMBRELLA_TEST_MAIN(TestDownloader)

#include "tst_Downloader.moc"
