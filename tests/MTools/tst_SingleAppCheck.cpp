#include "HelperProcess.h"

#include <TestMain.h>

#include <MTools/SingleAppCheck.h>

#include <QDeadlineTimer>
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
    // Taking over the semaphore first sets it free, so that a lock left taken cannot block the
    // attach below; its owner, this object, removes it when done.
    QSystemSemaphore lock(key, 1, QSystemSemaphore::Create);
    {
        QSharedMemory segment(key);
        if (segment.attach())
            segment.detach();
    }
    QLocalServer::removeServer(key);
}

QLocalServer* serverOf(MTools::SingleAppCheck& check)
{
    return check.findChild<QLocalServer*>();
}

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
    void instancesStartingAndEndingTogetherNeverBlock();
    void semaphoreLeftTakenBlocksNeitherStartNorEnd();
    void startThatCannotHaveItsTurnGivesUp();
    void endThatCannotHaveItsTurnLetsGoOfTheKey_data();
    void endThatCannotHaveItsTurnLetsGoOfTheKey();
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

    HelperProcess second(QStringLiteral("second"), key);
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
    HelperProcess first(QStringLiteral("first"), key);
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
        HelperProcess crashed(QStringLiteral("first"), key);
        QVERIFY2(crashed.waitForLine("ready"), crashed.output().constData());
        crashed.process().kill();
        QVERIFY(crashed.process().waitForFinished());
    }

    // The killed instance left its segment and its socket file behind.
    MTools::SingleAppCheck next(key);
    QVERIFY(!next.isRunning());
    QVERIFY(serverOf(next) != nullptr && serverOf(next)->isListening());

    QSignalSpy received(&next, SIGNAL(messageAvailable(QString)));
    HelperProcess second(QStringLiteral("second"), key);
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
    std::vector<std::unique_ptr<HelperProcess>> helpers;
    for (int i = 0; i < instances; ++i)
        helpers.push_back(std::make_unique<HelperProcess>(QStringLiteral("race"), QString()));
    for (const auto& helper : helpers)
        QVERIFY(helper->process().waitForStarted());
    // A first claim that every helper answers, so that the rounds find them all up and running.
    for (const auto& helper : helpers)
        helper->process().write("release\n");
    for (const auto& helper : helpers) {
        QVERIFY2(helper->waitForLine("released"), helper->silence("released").constData());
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
        // One helper that blocks is waited for once, not once more for each of the others.
        const QDeadlineTimer answered(10000);
        for (const auto& helper : helpers) {
            const QByteArray seen = helper->waitForOneOf({isFirst, failedFirst, foundFirst},
                                                         static_cast<int>(answered.remainingTime()));
            QVERIFY2(!seen.isEmpty(), helper->silence(key.toUtf8() + " running=...").constData());
            first += seen != foundFirst ? 1 : 0;
        }
        QVERIFY2(first == 1, qPrintable(QStringLiteral("round %1: %2 first instances").arg(round).arg(first)));
        for (const auto& helper : helpers)
            helper->process().write("release\n");
        const QDeadlineTimer released(10000);
        for (const auto& helper : helpers) {
            QVERIFY2(helper->waitForLine("released", static_cast<int>(released.remainingTime())),
                     helper->silence("released").constData());
        }
        for (const auto& helper : helpers)
            helper->clearOutput();
        removeLeftovers(key);
    }
    for (const auto& helper : helpers)
        helper->process().closeWriteChannel();
    for (const auto& helper : helpers)
        QVERIFY2(helper->finish(), helper->output().constData());
}

void TestSingleAppCheck::instancesStartingAndEndingTogetherNeverBlock()
{
    // Several programs starting and ending side by side, as when a user opens several files at
    // once: each start and end sets up and takes down the system's lock of the key, and none may
    // leave it so that a start or an end waits for ever.
    constexpr int instances = 8;
    constexpr int starts = 500;
    const QString key = uniqueKey();
    std::vector<std::unique_ptr<HelperProcess>> helpers;
    for (int i = 0; i < instances; ++i)
        helpers.push_back(std::make_unique<HelperProcess>(QStringLiteral("churn"), key, QStringList{QString::number(starts)}));
    // They take a few seconds together, several times that on a busy machine; one blocked is
    // waited for once, not once for each.
    const QDeadlineTimer deadline(120000);
    for (const auto& helper : helpers) {
        QVERIFY2(helper->waitForLine("churned", static_cast<int>(deadline.remainingTime())),
                 helper->silence("churned").constData());
    }
    for (const auto& helper : helpers)
        QVERIFY2(helper->finish(), helper->output().constData());

    // Nothing of them is left over: the next start is the first instance.
    HelperProcess next(QStringLiteral("first"), key);
    QVERIFY2(next.waitForLine("ready"), next.silence("ready").constData());
    QVERIFY(next.output().startsWith("running=0\nserver=1\n"));
}

void TestSingleAppCheck::semaphoreLeftTakenBlocksNeitherStartNorEnd()
{
    // The system's lock semaphore of the key at zero with nobody to set it free: Qt leaves it so
    // when one process opens it just as another removes it, and it stays after both have ended.
    const QString key = uniqueKey();
    HelperProcess helper(QStringLiteral("race"), QString());
    QVERIFY(helper.process().waitForStarted());
    {
        const QSystemSemaphore leftTaken(key, 0, QSystemSemaphore::Create);
        helper.process().write("claim " + key.toUtf8() + '\n');
        const QByteArray isFirst = key.toUtf8() + " running=0 server=1";
        QVERIFY2(helper.waitForLine(isFirst), helper.silence(isFirst).constData());
    }
    {
        const QSystemSemaphore leftTaken(key, 0, QSystemSemaphore::Create);
        helper.process().write("release\n");
        QVERIFY2(helper.waitForLine("released"), helper.silence("released").constData());
    }
    helper.process().closeWriteChannel();
    QVERIFY2(helper.finish(), helper.output().constData());
}

void TestSingleAppCheck::startThatCannotHaveItsTurnGivesUp()
{
    // Another start holds the turn and never lets go, as a stopped process would.
    const QString key = uniqueKey();
    HelperProcess holder(QStringLiteral("hold"), key);
    QVERIFY2(holder.waitForLine("held"), holder.silence("held").constData());

    QTest::ignoreMessage(QtDebugMsg, "Unable to create single instance.");
    QElapsedTimer clock;
    clock.start();
    {
        MTools::SingleAppCheck check(key);
        QVERIFY(!check.isRunning());
        QCOMPARE(serverOf(check), nullptr);
        QVERIFY(!check.sendMessage(QStringLiteral("anyone?")));
    }
    QVERIFY2(clock.elapsed() < 6000, qPrintable(QStringLiteral("%1 ms").arg(clock.elapsed())));
    holder.process().closeWriteChannel();
    QVERIFY2(holder.finish(), holder.output().constData());
}

void TestSingleAppCheck::endThatCannotHaveItsTurnLetsGoOfTheKey_data()
{
    QTest::addColumn<bool>("first");
    QTest::newRow("first instance") << true;
    QTest::newRow("later instance") << false;
}

void TestSingleAppCheck::endThatCannotHaveItsTurnLetsGoOfTheKey()
{
    // An end that cannot have its turn in time, as on a busy machine where many instances end
    // together, meets the system's lock semaphore of the key left taken.
    QFETCH(bool, first);
    const QString key = uniqueKey();
    std::unique_ptr<MTools::SingleAppCheck> earlier;
    if (!first)
        earlier = std::make_unique<MTools::SingleAppCheck>(key);
    HelperProcess instance(QStringLiteral("race"), QString());
    QVERIFY(instance.process().waitForStarted());
    instance.process().write("claim " + key.toUtf8() + '\n');
    const QByteArray claimed = key.toUtf8() + (first ? " running=0 server=1" : " running=1 server=0");
    QVERIFY2(instance.waitForLine(claimed), instance.silence(claimed).constData());

    HelperProcess holder(QStringLiteral("hold"), key);
    QVERIFY2(holder.waitForLine("held"), holder.silence("held").constData());
    {
        const QSystemSemaphore leftTaken(key, 0, QSystemSemaphore::Create);
        instance.process().write("release\n");
        QVERIFY2(instance.waitForLine("released"), instance.silence("released").constData());
    }
    holder.process().closeWriteChannel();
    QVERIFY2(holder.finish(), holder.output().constData());
    earlier.reset();

    // The instance let go of the key: the next start is the first instance.
    MTools::SingleAppCheck next(key);
    QVERIFY(!next.isRunning());
    QVERIFY(serverOf(next) != nullptr);
    instance.process().closeWriteChannel();
    QVERIFY2(instance.finish(), instance.output().constData());
}

STRUMBRELLA_TEST_MAIN(TestSingleAppCheck)
#include "tst_SingleAppCheck.moc"
