/*
 * Checks Os and AutostartEntry by their visible effects: signals emitted, folders handed to the
 * desktop and entry files written. Native messages are built by hand and passed straight to
 * Os::handleNativeMessage(), while spies on Os::instance() count the signals. That instance is
 * shared by the tests, so cleanup() deletes it after each one and the next starts without a
 * remembered stand-by. Tests that switch autostart redirect XDG_CONFIG_DIRS to a temporary folder
 * first, which keeps them off the machine's own configuration.
 */
#include <TestMain.h>
#include <UrlRecorder.h>

#include <MTools/AutostartEntry.h>
#include <MTools/Os.h>

#include <QTemporaryDir>

#include <memory>

using MTools::AutostartEntry;

namespace {

Os::NativeMessage message(quint32 number, quintptr wParam = 0)
{
    Os::NativeMessage result;
    result.message = number;
    result.wParam = wParam;
    return result;
}

// handleNativeMessage() takes a pointer, so a message has to be an object with an address, not the
// temporary that message() returns.
const Os::NativeMessage kSuspend = message(Os::PowerBroadcastMessage, Os::PowerSuspend);
const Os::NativeMessage kResume = message(Os::PowerBroadcastMessage, Os::PowerResumeAutomatic);

// Points the machine-wide XDG configuration folder at a temporary one while it lives.
class ConfigDirsOverride
{
public:
    // The old value is read in the initialisers, before the body overwrites the variable.
    explicit ConfigDirsOverride(const QByteArray& value)
        : m_old(qgetenv("XDG_CONFIG_DIRS"))
        , m_wasSet(qEnvironmentVariableIsSet("XDG_CONFIG_DIRS"))
    {
        qputenv("XDG_CONFIG_DIRS", value);
    }
    // Restoring in the destructor also covers a failed check, since QVERIFY and QCOMPARE return
    // from the test function early.
    ~ConfigDirsOverride()
    {
        if (m_wasSet)
            qputenv("XDG_CONFIG_DIRS", m_old);
        else
            qunsetenv("XDG_CONFIG_DIRS");
    }

private:
    QByteArray m_old;
    // qgetenv() gives an empty array both for an unset and for an empty variable; this flag keeps
    // the two apart, so an unset variable is removed again and not left behind empty.
    bool m_wasSet;
};

// A file that cannot be opened reads as empty text, so a missing entry makes the content checks of
// the caller fail.
QString readText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

}  // namespace

// Qt Test runs the private slots in the order they are declared, so moving a slot to the front
// changes what the first test can rely on.
class TestOs : public QObject
{
    Q_OBJECT

private slots:
    // Must run first: nothing has created the object yet.
    void messagesBeforeTheObjectAreIgnored();
    void cleanup();
    void instanceIsOneLongLivedObject();
    void powerMessages_data();
    void powerMessages();
    void sessionEndAlwaysReportsLogout_data();
    void sessionEndAlwaysReportsLogout();
    void showInExplorerOpensTheFolder_data();
    void showInExplorerOpensTheFolder();
    void showInExplorerReportsFailure();
    void scaleFactorIsOne();
    void libraryFileName();
    void splashScreenTypeKeepsTheHints();
    void autostartRoundTrip();
    void autostartLeftAsItWasWhenRefused();
    void autostartFolderFollowsXdgConfigDirs_data();
    void autostartFolderFollowsXdgConfigDirs();
    void quotedCommand_data();
    void quotedCommand();
    void commandIsReadFromTheEntryGroupOnly();
};

void TestOs::messagesBeforeTheObjectAreIgnored()
{
    QVERIFY(!Os::handleNativeMessage(&kSuspend));
    const auto end = message(Os::EndSessionMessage, 1);
    QVERIFY(!Os::handleNativeMessage(&end));

    // Had the suspend been taken, this resume would report a wake-up.
    QSignalSpy wake(Os::instance(), &Os::atWakeUpFromStandBy);
    QVERIFY(!Os::handleNativeMessage(&kResume));
    QCOMPARE(wake.count(), 0);
    // The object exists by now, so this covers a null message with a live instance.
    QVERIFY(!Os::handleNativeMessage(nullptr));
}

// Runs after each test function and each data row. instance() makes an object if there is none, so
// there is something to delete even after tests that never asked for it.
void TestOs::cleanup()
{
    delete Os::instance();
}

void TestOs::instanceIsOneLongLivedObject()
{
    Os* first = Os::instance();
    QCOMPARE(Os::instance(), first);
    // Without a parent no other QObject deletes it; it lives until someone deletes it explicitly,
    // as cleanup() does.
    QCOMPARE(first->parent(), nullptr);

    // Destroying it lets the next call make a new one, with a fresh stand-by state.
    QVERIFY(!Os::handleNativeMessage(&kSuspend));
    // The suspend was remembered by this object and goes with it, so the resume below finds no
    // stand-by to end.
    delete first;
    QSignalSpy wake(Os::instance(), &Os::atWakeUpFromStandBy);
    Os::handleNativeMessage(&kResume);
    QCOMPARE(wake.count(), 0);
}

void TestOs::powerMessages_data()
{
    QTest::addColumn<QList<quintptr>>("events");
    QTest::addColumn<int>("standBy");
    QTest::addColumn<int>("wakeUp");
    const quintptr suspend = Os::PowerSuspend;
    const quintptr resume = Os::PowerResumeAutomatic;
    // These two power events must neither begin nor end a stand-by.
    const quintptr resumeByUser = 0x0007;
    const quintptr statusChange = 0x000A;
    QTest::newRow("suspend, resume") << QList<quintptr>{suspend, resume} << 1 << 1;
    // A suspend during stand-by and a resume outside it are ignored, so each pair of repeats
    // yields one signal.
    QTest::newRow("two suspends, two resumes") << QList<quintptr>{suspend, suspend, resume, resume} << 1 << 1;
    QTest::newRow("resume without suspend") << QList<quintptr>{resume} << 0 << 0;
    QTest::newRow("two full cycles") << QList<quintptr>{suspend, resume, suspend, resume} << 2 << 2;
    QTest::newRow("other power events") << QList<quintptr>{suspend, resumeByUser, statusChange} << 1 << 0;
    // The resume by user leaves the stand-by in force, so the second suspend is a repeat. Had it
    // ended the stand-by, two stand-by signals would be counted instead of one.
    QTest::newRow("resume by user does not pair") << QList<quintptr>{suspend, resumeByUser, suspend, resume} << 1 << 1;
}

void TestOs::powerMessages()
{
    QFETCH(QList<quintptr>, events);
    QFETCH(int, standBy);
    QFETCH(int, wakeUp);
    Os* os = Os::instance();
    // Both signals write to one list because two separate spies would give counts but not the
    // order between them. The lambdas refer to this local and stay connected until cleanup()
    // deletes the object, so no power message may be sent between the two.
    QStringList order;
    connect(os, &Os::atSwitchToStandBy, os, [&] { order << QStringLiteral("standby"); });
    connect(os, &Os::atWakeUpFromStandBy, os, [&] { order << QStringLiteral("wake"); });
    QSignalSpy logout(os, &Os::atUserLogout);
    for (quintptr event : events) {
        const auto power = message(Os::PowerBroadcastMessage, event);
        QVERIFY(!Os::handleNativeMessage(&power));
    }
    QCOMPARE(order.count(QStringLiteral("standby")), standBy);
    QCOMPARE(order.count(QStringLiteral("wake")), wakeUp);
    // Every wake-up follows its own stand-by.
    for (int i = 0; i < order.size(); ++i)
        QCOMPARE(order.at(i), QString::fromLatin1(i % 2 == 0 ? "standby" : "wake"));
    QCOMPARE(logout.count(), 0);
}

void TestOs::sessionEndAlwaysReportsLogout_data()
{
    QTest::addColumn<quintptr>("wParam");
    QTest::newRow("session ends") << quintptr(1);
    // The parameter makes no difference: this row expects the same single logout signal as the one
    // above.
    QTest::newRow("log-off cancelled") << quintptr(0);
}

void TestOs::sessionEndAlwaysReportsLogout()
{
    QFETCH(quintptr, wParam);
    QSignalSpy logout(Os::instance(), &Os::atUserLogout);
    QSignalSpy standBy(Os::instance(), &Os::atSwitchToStandBy);
    const auto end = message(Os::EndSessionMessage, wParam);
    QVERIFY(!Os::handleNativeMessage(&end));
    QCOMPARE(logout.count(), 1);

    // Other messages, even with a suspend parameter, are not power messages.
    const auto other = message(0x0010, Os::PowerSuspend);
    QVERIFY(!Os::handleNativeMessage(&other));
    QCOMPARE(logout.count(), 1);
    QCOMPARE(standBy.count(), 0);
}

void TestOs::showInExplorerOpensTheFolder_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("folder");
    QTest::newRow("plain") << "songs/a.png" << "songs";
    // The repeated slashes have to be collapsed, both between the folders and before the file
    // name.
    QTest::newRow("doubled slashes") << "songs//deep//a.png" << "songs/deep";
    QTest::newRow("blank in the name") << "my songs/a.png" << "my songs";
    // In URL text '#' begins a fragment and '%' an escape, so this folder survives only if the
    // path is converted as a local file and not parsed as a URL.
    QTest::newRow("hash and percent") << "C#m 100%/a.png" << "C#m 100%";
}

void TestOs::showInExplorerOpensTheFolder()
{
    QFETCH(QString, file);
    QFETCH(QString, folder);
    // Only the temporary folder itself is created, none of the folders named in the table, so the
    // call has to work from the path alone.
    QTemporaryDir dir;
    TestSupport::UrlRecorder recorder;
    QVERIFY(Os::showInExplorer(dir.path() + QLatin1Char('/') + file));
    QCOMPARE(recorder.count(), 1);
    QVERIFY(recorder.last().isLocalFile());
    QCOMPARE(recorder.last().toLocalFile(), dir.path() + QLatin1Char('/') + folder);

    // A relative path is taken from the working folder.
    recorder.clear();
    // With no folder part in the name, the folder opened is the working folder itself.
    QVERIFY(Os::showInExplorer(QStringLiteral("a.png")));
    QCOMPARE(recorder.last().toLocalFile(), QDir::currentPath());
}

void TestOs::showInExplorerReportsFailure()
{
    // No handler and no desktop to hand the folder to: the failure is the result.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral(".*")));
    QVERIFY(!Os::showInExplorer(QStringLiteral("/tmp/a.png")));
}

void TestOs::scaleFactorIsOne()
{
    QCOMPARE(Os::scaleFactor(), 1.0);
}

void TestOs::libraryFileName()
{
    QCOMPARE(Os::libraryFileName(QStringLiteral("codec")), QStringLiteral("codec.dll"));
    // The suffix is added without looking at the name, so an empty one gives the suffix alone.
    QCOMPARE(Os::libraryFileName(QString()), QStringLiteral(".dll"));
}

void TestOs::splashScreenTypeKeepsTheHints()
{
    QWidget window(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    Os::setSplashScreenType(&window);
    // The window type and the hints share one flags value. Replacing the whole value would pass
    // this check but lose the two hints tested next.
    QCOMPARE(window.windowType(), Qt::SplashScreen);
    QVERIFY(window.windowFlags().testFlag(Qt::FramelessWindowHint));
    QVERIFY(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));

    QWidget tool(nullptr, Qt::Tool);
    Os::setSplashScreenType(&tool);
    QCOMPARE(tool.windowType(), Qt::SplashScreen);
    Os::setSplashScreenType(nullptr);
}

void TestOs::autostartRoundTrip()
{
    QTemporaryDir dir;
    // The list names two folders and the entry is expected in the first. Neither exists yet, so
    // switching autostart on has to create the folders it needs.
    ConfigDirsOverride redirect(QFile::encodeName(dir.path() + QStringLiteral("/machine:/elsewhere")));
    const QString entry = dir.path() + QStringLiteral("/machine/autostart/Strumbrella.desktop");
    QVERIFY(!Os::isAutostart());

    Os::setAutostart(true);
    QVERIFY(Os::isAutostart());
    const QString text = readText(entry);
    QVERIFY2(text.startsWith(QStringLiteral("[Desktop Entry]\n")), qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("\nType=Application\n")));
    QVERIFY(text.contains(QStringLiteral("\nName=Strumbrella\n")));
    // The line breaks on both sides make this match the whole line. The path is compared
    // unescaped, so it must not contain characters that quotedCommand() escapes.
    QVERIFY2(text.contains(QStringLiteral("\nExec=\"") + QCoreApplication::applicationFilePath() + QStringLiteral("\"\n")),
             qPrintable(text));
    QVERIFY(QFileInfo(QCoreApplication::applicationFilePath()).isAbsolute());

    // Switching on twice must leave one state that a single switch-off undoes; switching off again
    // below must be harmless as well.
    Os::setAutostart(true);
    QVERIFY(Os::isAutostart());
    Os::setAutostart(false);
    QVERIFY(!Os::isAutostart());
    QVERIFY(!QFile::exists(entry));
    Os::setAutostart(false);
    QVERIFY(!Os::isAutostart());
}

void TestOs::autostartLeftAsItWasWhenRefused()
{
    QTemporaryDir dir;
    // A plain file where the folder should be: nothing can be written below it.
    const QString blocker = dir.path() + QStringLiteral("/blocked");
    QFile file(blocker);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    ConfigDirsOverride redirect(QFile::encodeName(blocker));
    Os::setAutostart(true);
    // setAutostart() is called without a result to check, so the refusal is read from the state
    // afterwards.
    QVERIFY(!Os::isAutostart());
    QVERIFY(!QFileInfo(blocker).isDir());
}

void TestOs::autostartFolderFollowsXdgConfigDirs_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<QString>("folder");
    QTest::newRow("first of several") << QByteArray("/opt/a:/opt/b") << "/opt/a/autostart";
    // Splitting at the colons gives two empty entries before /opt/c, and the first one that is not
    // empty counts.
    QTest::newRow("empty entries skipped") << QByteArray("::/opt/c") << "/opt/c/autostart";
    QTest::newRow("empty") << QByteArray() << "/etc/xdg/autostart";
}

void TestOs::autostartFolderFollowsXdgConfigDirs()
{
    QFETCH(QByteArray, value);
    QFETCH(QString, folder);
    ConfigDirsOverride redirect(value);
    QCOMPARE(AutostartEntry::systemFolder(), folder);
}

void TestOs::quotedCommand_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("exec");
    QTest::newRow("plain") << "/usr/bin/strumbrella" << "\"/usr/bin/strumbrella\"";
    QTest::newRow("blank") << "/opt/My Apps/strumbrella" << "\"/opt/My Apps/strumbrella\"";
    // A percent sign starts a field code in an Exec line, so a literal one is doubled.
    QTest::newRow("percent") << "/opt/100%/s" << "\"/opt/100%%/s\"";
    // Two layers of escaping apply. Quoting puts one backslash before the character, and the
    // string rules of desktop entries double that backslash, so the file holds two; the C++
    // literal doubles them once more to four.
    QTest::newRow("dollar and backtick") << "/opt/$x`y/s" << "\"/opt/\\\\$x\\\\`y/s\"";
    QTest::newRow("double quote") << "/opt/a\"b/s" << "\"/opt/a\\\\\"b/s\"";
    // One backslash becomes two by quoting and four by the string rules, written as eight in the
    // literal.
    QTest::newRow("backslash") << "/opt/a\\b/s" << "\"/opt/a\\\\\\\\b/s\"";
}

void TestOs::quotedCommand()
{
    QFETCH(QString, program);
    QFETCH(QString, exec);
    QCOMPARE(AutostartEntry::quotedCommand(program), exec);

    // What is written is what is read back.
    QTemporaryDir dir;
    const AutostartEntry entry(dir.path(), QStringLiteral("Probe"));
    QVERIFY(entry.write(program));
    // command() returns the Exec text as it stands in the file, quotes and escapes included, so it
    // is compared with exec and not with program.
    QCOMPARE(entry.command(), exec);
}

void TestOs::commandIsReadFromTheEntryGroupOnly()
{
    QTemporaryDir dir;
    const AutostartEntry entry(dir.path(), QStringLiteral("Probe"));
    // Without a file the command is empty, and not an error.
    QCOMPARE(entry.command(), QString());
    QFile file(entry.filePath());
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Two decoys come before the real group: an Exec in a comment and one in another group. The
    // Exec that counts is empty, so a reader that takes the first match returns one of the decoy
    // paths.
    file.write("# Exec=/not/this\n[Desktop Action other]\nExec=/nor/this\n[Desktop Entry]\nName=Probe\nExec=\n");
    file.close();
    QCOMPARE(entry.command(), QString());
    QVERIFY(entry.remove());
    QVERIFY(!QFile::exists(entry.filePath()));
    // Removing an entry that is already gone counts as success.
    QVERIFY(entry.remove());
}

STRUMBRELLA_TEST_MAIN(TestOs)
#include "tst_Os.moc"
