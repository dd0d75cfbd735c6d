#include <TestMain.h>

#include <MTools/SingleAppCheck.h>

#include <QElapsedTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSharedMemory>
#include <QSignalSpy>
#include <QSystemSemaphore>

#include <memory>
#include <vector>

namespace {

QStringList& usedKeys()
{
    static QStringList keys;
    return keys;
}

// Keys of their own, so parallel runs and earlier crashed runs cannot interfere.
QString uniqueKey()
{
    const QString key = QStringLiteral("strumbrella-test-%1-%2")
                            .arg(QCoreApplication::applicationPid())
                            .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
    usedKeys().append(key);
    return key;
}

// A killed helper leaves its segment, the segment's lock semaphore and its socket file
// behind. Remove them, so that test runs leave nothing in the system.
void removeLeftovers(const QString& key)
{
    {
        QSharedMemory segment(key);
        if (segment.attach())
            segment.detach();
    }
    // Taking over the semaphore makes this object its owner, which removes it when done.
    QSystemSemaphore lock(key, 1, QSystemSemaphore::Create);
    QLocalServer::removeServer(key);
}

QLocalServer* serverOf(MTools::SingleAppCheck& check)
{
    return check.findChild<QLocalServer*>();
}

// The helper program in one of its two roles; its report lines are key=value.
class Helper
{
public:
    Helper(const QString& role, const QString& key)
    {
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(TestSupport::buildPath(QStringLiteral(SINGLE_INSTANCE_HELPER_PATH)), {role, key});
    }

    QProcess& process() { return m_process; }

    // Waits, with the event loop running, until the helper reported the line.
    bool waitForLine(const QByteArray& line, int msecs = 10000) { return !waitForOneOf({line}, msecs).isEmpty(); }

    // Waits until the helper reported one of the lines; that line, or an empty one.
    QByteArray waitForOneOf(const QList<QByteArray>& candidates, int msecs = 10000)
    {
        QElapsedTimer clock;
        clock.start();
        for (;;) {
            const bool ended = m_process.state() == QProcess::NotRunning;
            m_output += m_process.readAllStandardOutput();
            const QList<QByteArray> lines = m_output.split('\n');
            for (const QByteArray& candidate : candidates) {
                if (lines.contains(candidate))
                    return candidate;
            }
            if (ended || clock.elapsed() > msecs)
                return QByteArray();
            m_process.waitForReadyRead(50);
            QCoreApplication::processEvents();
        }
    }

    // Waits for the end with the event loop running, so this process can answer meanwhile.
    bool finish(int msecs = 15000)
    {
        QSignalSpy finished(&m_process, SIGNAL(finished(int,QProcess::ExitStatus)));
        if (m_process.state() != QProcess::NotRunning && !finished.wait(msecs))
            return false;
        m_output += m_process.readAllStandardOutput();
        return m_process.exitStatus() == QProcess::NormalExit && m_process.exitCode() == 0;
    }

    QByteArray output() const { return m_output; }
    void clearOutput() { m_output.clear(); }

private:
    QProcess m_process;
    QByteArray m_output;
};

}  // namespace

class TestSingleAppCheck : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void firstInstanceListens();
    void laterInstanceInTheSameProcessFindsTheFirst();
    void messageFromASecondProcess_data();
    void messageFromASecondProcess();
    void messageToAFirstInstanceInAnotherProcess();
    void startAfterAKilledFirstInstance();
    void endedFirstInstanceReleasesTheKey();
    void silentFirstInstanceFailsTheSend();
    void instancesStartedTogetherFindOneFirst();
};

void TestSingleAppCheck::initTestCase()
{
    qRegisterMetaType<QProcess::ExitStatus>();
}

void TestSingleAppCheck::cleanup()
{
    for (const QString& key : qAsConst(usedKeys()))
        removeLeftovers(key);
    usedKeys().clear();
}

void TestSingleAppCheck::firstInstanceListens()
{
    const QString key = uniqueKey();
    MTools::SingleAppCheck check(key);
    QVERIFY(!check.isRunning());
    QVERIFY(serverOf(check) != nullptr);
    QVERIFY(serverOf(check)->isListening());
    QCOMPARE(check.parent(), nullptr);

    QElapsedTimer clock;
    clock.start();
    QVERIFY(!check.sendMessage(QStringLiteral("to myself")));
    QVERIFY(clock.elapsed() < 500);
}

void TestSingleAppCheck::laterInstanceInTheSameProcessFindsTheFirst()
{
    const QString key = uniqueKey();
    MTools::SingleAppCheck first(key);
    MTools::SingleAppCheck second(key);
    QVERIFY(!first.isRunning());
    QVERIFY(second.isRunning());
    QCOMPARE(serverOf(second), nullptr);
}

void TestSingleAppCheck::messageFromASecondProcess_data()
{
    QTest::addColumn<QString>("message");
    QTest::newRow("plain") << "--open song.txt";
    QTest::newRow("non-Latin") << QString::fromUtf8("\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82 \xE2\x99\xAB");
    QTest::newRow("empty") << QString();
    // Larger than a socket buffer, so it reaches the first instance in several chunks.
    QTest::newRow("long") << QString(600000, QLatin1Char('x')) + QStringLiteral("end");
}

void TestSingleAppCheck::messageFromASecondProcess()
{
    QFETCH(QString, message);
    const QString key = uniqueKey();
    MTools::SingleAppCheck first(key);
    QSignalSpy received(&first, SIGNAL(messageAvailable(QString)));

    Helper second(QStringLiteral("second"), key);
    QVERIFY(second.process().waitForStarted());
    second.process().write(message.toUtf8());
    second.process().closeWriteChannel();
    QVERIFY2(second.finish(), second.output().constData());
    QVERIFY2(second.output().contains("running=1\nserver=0\nsent=1\n"), second.output().constData());

    QTRY_COMPARE(received.count(), 1);
    QCOMPARE(received.at(0).at(0).toString(), message);
    // Each connection is released once its text has been read.
    QTRY_VERIFY(first.findChildren<QLocalSocket*>().isEmpty());
}

void TestSingleAppCheck::messageToAFirstInstanceInAnotherProcess()
{
    const QString key = uniqueKey();
    Helper first(QStringLiteral("first"), key);
    QVERIFY2(first.waitForLine("ready"), first.output().constData());
    QVERIFY(first.output().startsWith("running=0\nserver=1\n"));

    {
        MTools::SingleAppCheck second(key);
        QVERIFY(second.isRunning());
        QVERIFY(second.sendMessage(QStringLiteral("hello")));
    }
    QVERIFY2(first.waitForLine("message=" + QByteArray("hello").toHex()), first.output().constData());
    first.process().kill();
    first.process().waitForFinished();
}

void TestSingleAppCheck::startAfterAKilledFirstInstance()
{
    const QString key = uniqueKey();
    {
        Helper crashed(QStringLiteral("first"), key);
        QVERIFY2(crashed.waitForLine("ready"), crashed.output().constData());
        crashed.process().kill();
        QVERIFY(crashed.process().waitForFinished());
    }

    // The killed instance left its segment and its socket file behind.
    MTools::SingleAppCheck next(key);
    QVERIFY(!next.isRunning());
    QVERIFY(serverOf(next) != nullptr && serverOf(next)->isListening());

    QSignalSpy received(&next, SIGNAL(messageAvailable(QString)));
    Helper second(QStringLiteral("second"), key);
    QVERIFY(second.process().waitForStarted());
    second.process().write("after the crash");
    second.process().closeWriteChannel();
    QVERIFY2(second.finish(), second.output().constData());
    QTRY_COMPARE(received.count(), 1);
    QCOMPARE(received.at(0).at(0).toString(), QStringLiteral("after the crash"));
}

void TestSingleAppCheck::endedFirstInstanceReleasesTheKey()
{
    const QString key = uniqueKey();
    auto first = std::make_unique<MTools::SingleAppCheck>(key);
    QVERIFY(!first->isRunning());
    first.reset();
    MTools::SingleAppCheck next(key);
    QVERIFY(!next.isRunning());
    QVERIFY(serverOf(next) != nullptr);
}

void TestSingleAppCheck::silentFirstInstanceFailsTheSend()
{
    // A segment is held, but nobody listens under the key.
    const QString key = uniqueKey();
    QSharedMemory segment(key);
    QVERIFY(segment.create(1));
    MTools::SingleAppCheck later(key);
    QVERIFY(later.isRunning());

    QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral(".+")));
    QElapsedTimer clock;
    clock.start();
    QVERIFY(!later.sendMessage(QStringLiteral("anyone?")));
    QVERIFY(clock.elapsed() < 2500);
}

void TestSingleAppCheck::instancesStartedTogetherFindOneFirst()
{
    constexpr int instances = 8;
    constexpr int rounds = 20;
    std::vector<std::unique_ptr<Helper>> helpers;
    for (int i = 0; i < instances; ++i)
        helpers.push_back(std::make_unique<Helper>(QStringLiteral("race"), QString()));
    for (const auto& helper : helpers)
        QVERIFY(helper->process().waitForStarted());
    // A first claim that every helper answers, so that the rounds find them all up and running.
    for (const auto& helper : helpers)
        helper->process().write("release\n");
    for (const auto& helper : helpers) {
        QVERIFY(helper->waitForLine("released"));
        helper->clearOutput();
    }

    for (int round = 0; round < rounds; ++round) {
        const QString key = uniqueKey();
        // Released together, as far as one process can release several: the writes wait in the
        // process objects until each is flushed, one right after the other.
        for (const auto& helper : helpers)
            helper->process().write("claim " + key.toUtf8() + '\n');
        for (const auto& helper : helpers)
            QVERIFY(helper->process().waitForBytesWritten(5000));
        const QByteArray isFirst = key.toUtf8() + " running=0 server=1";
        // Believes it is first, yet could not set up the key: a start that lost the race.
        const QByteArray failedFirst = key.toUtf8() + " running=0 server=0";
        const QByteArray foundFirst = key.toUtf8() + " running=1 server=0";
        int first = 0;
        for (const auto& helper : helpers) {
            const QByteArray seen = helper->waitForOneOf({isFirst, failedFirst, foundFirst});
            QVERIFY2(!seen.isEmpty(), helper->output().constData());
            first += seen != foundFirst ? 1 : 0;
        }
        QVERIFY2(first == 1, qPrintable(QStringLiteral("round %1: %2 first instances").arg(round).arg(first)));
        for (const auto& helper : helpers)
            helper->process().write("release\n");
        for (const auto& helper : helpers)
            QVERIFY(helper->waitForLine("released"));
        for (const auto& helper : helpers)
            helper->clearOutput();
        removeLeftovers(key);
    }
    for (const auto& helper : helpers)
        helper->process().closeWriteChannel();
    for (const auto& helper : helpers)
        QVERIFY2(helper->finish(), helper->output().constData());
}

STRUMBRELLA_TEST_MAIN(TestSingleAppCheck)
#include "tst_SingleAppCheck.moc"
