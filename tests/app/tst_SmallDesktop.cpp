// The real program on a laptop-sized X desktop whose window manager draws a title bar, started
// with the window size it stored on a larger desktop: the whole window, frame included, stays on
// the desktop, and the stored size is kept for the larger one.
#include "PrivateDisplay.h"
#include "TestMain.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace {
const QSize Laptop(1366, 768);
}  // namespace

class TestSmallDesktop : public QObject
{
    Q_OBJECT

private slots:
    void windowFromALargerDesktopShowsWhole()
    {
        TestSupport::PrivateDisplay display;
        QVERIFY(display.start(Laptop));
        QVERIFY(display.startWindowManager());
        const QRect desktop = display.availableGeometry();
        QCOMPARE(desktop, QRect(QPoint(0, 0), Laptop));

        QTemporaryDir home;
        QVERIFY(home.isValid());
        const QString settingsPath = home.filePath(QStringLiteral(".config/Zarvell/Strumbrella.conf"));
        QVERIFY(QDir().mkpath(QFileInfo(settingsPath).path()));
        QFile settings(settingsPath);
        QVERIFY(settings.open(QIODevice::WriteOnly));
        settings.write(
            "[Strumbrella]\nNeverShowItAgain=true\nAutoReminder=false\ncheckupdates=false\n"
            "Width=1920\nHeight=1056\n");
        settings.close();

        QProcessEnvironment environment = display.environment();
        environment.insert(QStringLiteral("HOME"), home.path());
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral(".config")));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral(".local/share")));
        environment.insert(QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral(".cache")));
        QProcess program;
        program.setProcessEnvironment(environment);
        program.start(TestSupport::buildPath(QStringLiteral(STRUMBRELLA_PROGRAM_PATH)), QStringList());
        QVERIFY(program.waitForStarted());

        const QString window = display.findWindow({QStringLiteral("--name"), QStringLiteral("^Strumbrella$")});
        QVERIFY2(!window.isEmpty(), program.readAllStandardError().constData());
        // The window manager frames the window only after it shows; the program fits it then.
        QRect frame;
        const auto frameOnDesktop = [&] {
            frame = display.frameGeometry(window);
            return desktop.contains(frame);
        };
        QTRY_VERIFY2_WITH_TIMEOUT(frameOnDesktop(),
                                  qPrintable(QStringLiteral("frame %1,%2 %3x%4")
                                                 .arg(frame.x())
                                                 .arg(frame.y())
                                                 .arg(frame.width())
                                                 .arg(frame.height())),
                                  5000);
        // As large as the desktop allows.
        QCOMPARE(frame.size(), desktop.size());

        program.terminate();
        QVERIFY(program.waitForFinished(30000));
        const QByteArray errors = program.readAllStandardError();
        QVERIFY2(program.exitStatus() == QProcess::NormalExit && program.exitCode() == 0, errors.constData());
        QVERIFY(settings.open(QIODevice::ReadOnly));
        const QByteArray stored = settings.readAll();
        QVERIFY2(stored.contains("Width=1920") && stored.contains("Height=1056"), stored.constData());
    }
};

STRUMBRELLA_TEST_MAIN(TestSmallDesktop)
#include "tst_SmallDesktop.moc"
