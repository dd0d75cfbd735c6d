// The real program binary, started as a user would: it runs with the introduction and the
// update check (against a local server), then ends cleanly when the session asks it to.
#include "LoopbackHttpServer.h"
#include "TestMain.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

class TestProgramRun : public QObject
{
    Q_OBJECT

private slots:
    void runsAndEndsCleanly()
    {
        QTemporaryDir home;
        QVERIFY(home.isValid());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), home.path());
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral(".config")));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral(".local/share")));
        environment.insert(QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral(".cache")));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));

        // The automatic update check runs when the last one is older than a few days.
        QDir().mkpath(home.filePath(QStringLiteral(".config/Zarvell")));
        QFile seeded(home.filePath(QStringLiteral(".config/Zarvell/Strumbrella.conf")));
        QVERIFY(seeded.open(QIODevice::WriteOnly));
        seeded.write("[Strumbrella]\nLastUpdateCheck=2020-01-01\n");
        seeded.close();

        TestSupport::LoopbackHttpServer updateService;
        QVERIFY(updateService.listen());
        TestSupport::HttpReply answer;
        answer.body = "Strumbrella!date!1.3;;;notes;;;2000-01-01";
        updateService.setDefaultReply(answer);
        environment.insert(QStringLiteral("STRUMBRELLA_UPDATE_HOST"), updateService.baseUrl());

        QProcess program;
        program.setProcessEnvironment(environment);
        // Started from another folder: the program finds its resources by itself.
        program.setWorkingDirectory(home.path());
        program.start(TestSupport::buildPath(QStringLiteral(STRUMBRELLA_PROGRAM_PATH)), QStringList());
        QVERIFY(program.waitForStarted());
        // Long enough for the introduction (0.5 s) and the update check (2 s) to happen.
        QTRY_VERIFY_WITH_TIMEOUT(updateService.requestCount() > 0, 15000);
        QTest::qWait(1000);
        QCOMPARE(program.state(), QProcess::Running);
        QVERIFY(updateService.requests().first().contains(QLatin1String("updaterequest.php?appname=strumbrella")));

        program.terminate();
        QTRY_VERIFY_WITH_TIMEOUT(program.state() == QProcess::NotRunning, 30000);
        const QByteArray errors = program.readAllStandardError();
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QVERIFY2(program.exitCode() == 0, errors.constData());
        QVERIFY2(!errors.contains("Sanitizer") && !errors.contains("runtime error"), errors.constData());

        // The window was laid out and its size written, so settings reached the disk.
        QFile settings(home.filePath(QStringLiteral(".config/Zarvell/Strumbrella.conf")));
        QVERIFY(settings.open(QIODevice::ReadOnly));
        const QByteArray stored = settings.readAll();
        QVERIFY2(stored.contains("Width=620"), stored.constData());
    }
};

STRUMBRELLA_TEST_MAIN(TestProgramRun)
#include "tst_ProgramRun.moc"
