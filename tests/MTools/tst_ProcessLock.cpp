/*
 * Checks that a ProcessLock has one holder per key at a time, both within this process and between
 * processes, and that it can be taken again once let go. HelperProcess plays the other process;
 * the tests wait for the lines it reports, so they need not guess when it holds the lock.
 * initTestCase() redirects TMPDIR before a lock or helper exists, and cleanup() requires after
 * each test that nothing is left in that folder.
 */
#include "HelperProcess.h"

#include <TestMain.h>

#include <MTools/ProcessLock.h>

#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <memory>

namespace {

enum class LetGo { Unlock, Destroy, KillHolderProcess };

}  // namespace

Q_DECLARE_METATYPE(LetGo)

class TestProcessLock : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void secondHolderWaitsInVain();
    void keysLockApart();
    void lockIsFreeOnceLetGo_data();
    void lockIsFreeOnceLetGo();
    void waiterTakesTheLockWhenTheHolderLetsGo();

private:
    QStringList leftInTheTemporaryFolder() const;

    // The lock files go to the temporary folder of this test alone, so what is left there shows.
    QTemporaryDir m_temporaryFolder;
};

QStringList TestProcessLock::leftInTheTemporaryFolder() const
{
    // Hidden and system entries are included so that a lock file with a leading dot is counted
    // too.
    return QDir(m_temporaryFolder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

void TestProcessLock::initTestCase()
{
    QVERIFY(m_temporaryFolder.isValid());
    // The helper processes inherit it.
    qputenv("TMPDIR", QFile::encodeName(m_temporaryFolder.path()));
    // Confirms that the redirection took effect; otherwise cleanup() would look into a folder the
    // locks never use. The canonical path is needed in case the folder is reached through a
    // symbolic link.
    QCOMPARE(QDir::tempPath(), QDir(m_temporaryFolder.path()).canonicalPath());
}

// The locals of the test function are gone by now, so a lock still held at its end must have been
// released and its file removed by the destructor.
void TestProcessLock::cleanup()
{
    QCOMPARE(leftInTheTemporaryFolder(), QStringList());
}

void TestProcessLock::secondHolderWaitsInVain()
{
    // The slash, colon and blank show that a key need not be usable as a file name.
    MTools::ProcessLock first(QStringLiteral("key/with:any characters"));
    QVERIFY(first.tryLock(0));
    MTools::ProcessLock second(QStringLiteral("key/with:any characters"));
    QElapsedTimer clock;
    clock.start();
    QVERIFY(!second.tryLock(300));
    // The lower bound sits 10 ms under the timeout to allow for clock rounding, the upper one
    // leaves room for a slow machine.
    QVERIFY2(clock.elapsed() >= 290 && clock.elapsed() < 3000, qPrintable(QString::number(clock.elapsed())));
    QVERIFY(!second.isLocked());
    QVERIFY(first.isLocked());
}

void TestProcessLock::keysLockApart()
{
    MTools::ProcessLock one(QStringLiteral("one"));
    MTools::ProcessLock other(QStringLiteral("other"));
    QVERIFY(one.tryLock(0));
    QVERIFY(other.tryLock(0));
}

void TestProcessLock::lockIsFreeOnceLetGo_data()
{
    QTest::addColumn<LetGo>("letGo");
    QTest::newRow("unlocked") << LetGo::Unlock;
    QTest::newRow("holder destroyed") << LetGo::Destroy;
    // Nothing of the holder runs any more; the system lets go of its lock, and its file stays.
    QTest::newRow("holder process killed") << LetGo::KillHolderProcess;
}

void TestProcessLock::lockIsFreeOnceLetGo()
{
    QFETCH(LetGo, letGo);
    const QString key = QStringLiteral("free once let go");
    // In the killed-process case this object never takes the lock; the helper holds it instead.
    auto holder = std::make_unique<MTools::ProcessLock>(key);
    std::unique_ptr<HelperProcess> holderProcess;
    if (letGo == LetGo::KillHolderProcess) {
        holderProcess = std::make_unique<HelperProcess>(QStringLiteral("hold"), key);
        QVERIFY2(holderProcess->waitForLine("held"), holderProcess->silence("held").constData());
    } else {
        QVERIFY(holder->tryLock(0));
    }
    MTools::ProcessLock next(key);
    // This failed attempt is part of the test: the same object must still be able to take the lock
    // below.
    QVERIFY(!next.tryLock(0));

    switch (letGo) {
    case LetGo::Unlock:
        holder->unlock();
        QVERIFY(!holder->isLocked());
        break;
    case LetGo::Destroy:
        holder.reset();
        break;
    case LetGo::KillHolderProcess:
        // A killed process cannot tidy up, so its lock file is expected to remain, and next has to
        // take the lock in spite of it.
        holderProcess->process().kill();
        QVERIFY(holderProcess->process().waitForFinished());
        QCOMPARE(leftInTheTemporaryFolder().size(), 1);
        break;
    }
    QVERIFY(next.tryLock(0));
    // Unlocking removes the file, including one left by a killed holder, as cleanup() then
    // requires.
    next.unlock();
}

void TestProcessLock::waiterTakesTheLockWhenTheHolderLetsGo()
{
    const QString key = QStringLiteral("handed on");
    HelperProcess holder(QStringLiteral("hold"), key, {QStringLiteral("500")});
    QVERIFY2(holder.waitForLine("held"), holder.silence("held").constData());

    MTools::ProcessLock waiter(key);
    QElapsedTimer clock;
    clock.start();
    // The bound of five seconds is half the timeout, so the lock must come from the holder letting
    // go and not at the end of the wait.
    QVERIFY(waiter.tryLock(10000));
    QVERIFY2(clock.elapsed() < 5000, qPrintable(QString::number(clock.elapsed())));
    QVERIFY2(holder.waitForLine("let go"), holder.silence("let go").constData());
    // The holder removed its file as it let go, after the waiter had opened it: the waiter must
    // hold the lock that a third one meets, not one on the removed file.
    MTools::ProcessLock third(key);
    // If the waiter held only the removed file, this attempt could create a new one under the same
    // name and succeed.
    QVERIFY(!third.tryLock(0));
    QVERIFY2(holder.finish(), holder.output().constData());
}

STRUMBRELLA_TEST_MAIN(TestProcessLock)
#include "tst_ProcessLock.moc"
