// The program as a user installs it: `cmake --install` into a fresh prefix and the Debian
// package into a throw-away root lay it out as a Linux desktop program with its copyright file,
// and the installed program, started from "/" on a private X server, finds its samples and plays
// exactly the chosen chord.
#include "LinkedLibraries.h"
#include "PrivateDisplay.h"
#include "TestMain.h"

#include <QMMusic/chords/ChordTables.h>

#include <QDir>
#include <QDirIterator>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <algorithm>
#include <csignal>

namespace {

// Kept as text because each side is put into a folder name; checkDesktopLayout turns it back into
// a number for the expected pixel size.
const QStringList IconSides = {QStringLiteral("32"), QStringLiteral("48"), QStringLiteral("64"),
                               QStringLiteral("128"), QStringLiteral("256")};
// Relative to the installation prefix, so the same path serves the CMake prefix, the package's usr
// folder and, behind "./usr/", the package listing.
const QString DesktopEntry = QStringLiteral("share/applications/example.zarvell.strumbrella.desktop");
const QString Metainfo = QStringLiteral("share/metainfo/example.zarvell.strumbrella.metainfo.xml");

// Positions in the 620 x 620 window, on the piano page it opens with.
const QPoint RootC(225, 85);
const QPoint MinorType(162, 207);
const QPoint PlayButton(46, 318);
// "C m": root "C" (index 4) with type "m" (index 1).
constexpr int CMinorIndex = 4 * QMMusic::ChordTypeCount + 1;

struct Run
{
    // Stays -1 when the program could not be started, ran out of time or crashed, so a check for 0
    // covers those cases too.
    int exitCode = -1;
    QByteArray output;
};

// Runs a program to its end and blocks meanwhile. Both output channels are merged, so a failed
// check can show the error text with the rest.
Run run(const QString& program, const QStringList& arguments, int timeoutMilliseconds = 120000,
        const QString& folder = QString())
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    if (!folder.isEmpty())
        process.setWorkingDirectory(folder);
    process.start(program, arguments);
    Run result;
    if (process.waitForFinished(timeoutMilliseconds) && process.exitStatus() == QProcess::NormalExit)
        result.exitCode = process.exitCode();
    // Read even after a timeout, when it holds whatever the program had written so far.
    result.output = process.readAll();
    return result;
}

// The expected side of the playback check: the piano's files for the chord at CMinorIndex, sorted
// so that the list can be compared directly with openedSamples().
QStringList chosenChordSamples()
{
    const QMMusic::ChordInstrument* piano = QMMusic::chordInstrument(QStringLiteral("piano"));
    QStringList names = QMMusic::chordSampleFileNames(*piano, piano->chords.at(CMinorIndex));
    // Empty entries name no file and could never turn up in the trace.
    names.removeAll(QString());
    names.sort();
    return names;
}

// The sample files a trace of the program shows it opening, once each.
QStringList openedSamples(const QString& tracePath)
{
    QFile trace(tracePath);
    // A trace that does not exist yet counts as no samples, which lets a caller poll from the
    // moment the tracer starts.
    if (!trace.open(QIODevice::ReadOnly))
        return {};
    // Group 1 is the whole path, group 2 the bare file name: a path ending in
    // "/Resources/piano_440_C4.mp3" yields "piano_440_C4.mp3". Other files the program opens, such
    // as libraries and images, do not match.
    const QRegularExpression opened(QStringLiteral("openat\\([^\"]*\"([^\"]*/Resources/([^\"/]+\\.mp3))\""));
    QSet<QString> names;
    auto matches = opened.globalMatch(QString::fromUtf8(trace.readAll()));
    while (matches.hasNext())
        names.insert(matches.next().captured(2));
    // A QSet has no defined order, so the names are sorted to match chosenChordSamples().
    QStringList sorted = names.values();
    sorted.sort();
    return sorted;
}

// The process a tracer started.
qint64 tracedChild(qint64 tracerId)
{
    // The kernel lists the child process ids of one thread here, separated by blanks. A process's
    // main thread has the same number as the process, hence %1 twice. An empty list gives 0 and an
    // unreadable file -1, so a caller must insist on a positive result.
    QFile children(QStringLiteral("/proc/%1/task/%1/children").arg(tracerId));
    if (!children.open(QIODevice::ReadOnly))
        return -1;
    return children.readAll().trimmed().split(' ').value(0).toLongLong();
}

// Debian's machine-readable form: paragraphs of "Field: value" lines, continued by lines that
// start with a space; the header gives the format, a Files paragraph the program's own terms.
void checkCopyrightFormat(const QString& text)
{
    const QStringList paragraphs = text.trimmed().split(QStringLiteral("\n\n"));
    // The header and at least one more paragraph.
    QVERIFY(paragraphs.size() >= 2);
    QVERIFY(paragraphs.first().startsWith(
        QStringLiteral("Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n")));
    // The colon must be followed by a blank or the end of the line, so a field whose value starts
    // on the next line passes as well.
    const QRegularExpression field(QStringLiteral("^[A-Za-z-]+:( |$)"));
    for (const QString& paragraph : paragraphs) {
        for (const QString& line : paragraph.split(QLatin1Char('\n')))
            QVERIFY2(line.startsWith(QLatin1Char(' ')) || line.contains(field), qPrintable(line));
    }
    QVERIFY(std::any_of(paragraphs.cbegin(), paragraphs.cend(), [](const QString& paragraph) {
        return paragraph.startsWith(QLatin1String("Files: *\n")) && paragraph.contains(QLatin1String("\nCopyright: "))
               && paragraph.contains(QLatin1String("\nLicense: "));
    }));
}

// The terms where a Debian system keeps them, naming every library the program links.
void checkCopyright(const QDir& prefix)
{
    QFile copyright(prefix.filePath(QStringLiteral("share/doc/strumbrella/copyright")));
    QVERIFY2(copyright.open(QIODevice::ReadOnly), qPrintable(copyright.fileName()));
    const QString text = QString::fromUtf8(copyright.readAll());
    // A failed QVERIFY in a helper leaves only that helper: the test is marked as failed, but the
    // checks below still run.
    checkCopyrightFormat(text);
    const QStringList lines = text.split(QLatin1Char('\n'));
    // The text is searched line by line, so a library and its licence must share a line:
    // "libpulse" on one and "LGPL-2.1+" on the next would fail. One line for Qt 5 satisfies all
    // the Qt entries.
    for (const LinkedLibraries::Library& library : LinkedLibraries::libraries())
        QVERIFY2(LinkedLibraries::namedWithLicence(lines, library), library.soname);
}

// Checks a finished tree below the given prefix. Both ways of installing go through it, so a file
// that only one of them puts in place is noticed.
void checkDesktopLayout(const QDir& prefix)
{
    QVERIFY(QFileInfo(prefix.filePath(QStringLiteral("bin/strumbrella"))).isExecutable());
    const QDir resources(prefix.filePath(QStringLiteral("share/strumbrella/Resources")));
    for (const QString& sample : chosenChordSamples())
        QVERIFY2(resources.exists(sample), qPrintable(sample));
    // An exact count, so a stray slide fails just as a lost one does.
    QCOMPARE(resources.entryList({QStringLiteral("SBSlide*_*.jpg")}, QDir::Files).size(), 24);
    // The resources belong under share, not beside the executable.
    QVERIFY(!prefix.exists(QStringLiteral("bin/Resources")));
    for (const QString& side : IconSides) {
        const QImage icon(prefix.filePath(QStringLiteral("share/icons/hicolor/%1x%1/apps/strumbrella.png").arg(side)));
        // A missing or unreadable picture loads as a null image of size 0 x 0, so this comparison
        // also proves that the file is there.
        QCOMPARE(icon.size(), QSize(side.toInt(), side.toInt()));
    }
    const Run desktop = run(QStringLiteral("desktop-file-validate"), {prefix.filePath(DesktopEntry)});
    // The output must be empty too, so a remark fails the check even when the validator exits with
    // 0.
    QVERIFY2(desktop.exitCode == 0 && desktop.output.isEmpty(), desktop.output.constData());
    // Without network access the result does not depend on whether the links in the metadata can
    // be reached.
    const Run appstream = run(QStringLiteral("appstreamcli"), {QStringLiteral("validate"), QStringLiteral("--no-net"),
                                                               prefix.filePath(Metainfo)});
    QVERIFY2(appstream.exitCode == 0, appstream.output.constData());
    checkCopyright(prefix);
}

}  // namespace

// The tests share one installed tree: initTestCase() creates it under m_work, one test runs the
// program from it and another packs it into a Debian package. Neither may change it, since the
// other relies on it.
class TestInstallation : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this first and skips the tests if it fails, so they can take the prefix for
    // granted.
    void initTestCase()
    {
        QVERIFY(m_work.isValid());
        const Run install = run(QStringLiteral(CMAKE_COMMAND), {QStringLiteral("--install"),
                                                                TestSupport::buildFolder(), QStringLiteral("--prefix"),
                                                                m_work.filePath(QStringLiteral("prefix"))});
        QVERIFY2(install.exitCode == 0, install.output.constData());
    }

    void installsLikeADesktopProgram()
    {
        checkDesktopLayout(QDir(m_work.filePath(QStringLiteral("prefix"))));
    }

    // Runs the installed program under strace, clicks a chord together on the private display and
    // takes the sample files it opens as evidence of what it plays. Nothing is listened to; the
    // trace is the only measure.
    void installedProgramPlaysTheChosenChord()
    {
        QVERIFY(m_display.start());
        const QString trace = m_work.filePath(QStringLiteral("trace.txt"));
        QProcess program;
        program.setProcessEnvironment(programEnvironment());
        // From here a path relative to the working directory would not lead to the samples, so the
        // program has to find them from its own location.
        program.setWorkingDirectory(QStringLiteral("/"));
        program.setProcessChannelMode(QProcess::MergedChannels);
        // With -f the tracer follows new threads and processes, so files opened outside the main
        // thread are recorded too. The trace goes to a file of its own, which keeps it apart from
        // the program's output.
        program.start(QStringLiteral("strace"),
                      {QStringLiteral("-f"), QStringLiteral("-qq"), QStringLiteral("-e"), QStringLiteral("trace=openat"),
                       QStringLiteral("-o"), trace, m_work.filePath(QStringLiteral("prefix/bin/strumbrella"))});
        QVERIFY(program.waitForStarted());

        const QString window = m_display.findWindow({QStringLiteral("--name"), QStringLiteral("^Strumbrella$")});
        QVERIFY2(!window.isEmpty(), program.readAll().constData());
        // The order matters: the chord must be chosen before Play is pressed. The points fit only
        // the 620 x 620 window that programEnvironment() asks for.
        for (const QPoint& point : {RootC, MinorType, PlayButton})
            QVERIFY(m_display.click(window, point));
        // Reads the growing trace again and again for up to 20 seconds. The lists must be equal,
        // so a missing sample and an extra one both fail.
        QTRY_COMPARE_WITH_TIMEOUT(openedSamples(trace), chosenChordSamples(), 20000);
        // Nothing else sounds a moment later.
        QTest::qWait(500);
        QCOMPARE(openedSamples(trace), chosenChordSamples());

        // The session ends the program itself, not the tracer around it.
        const qint64 programId = tracedChild(program.processId());
        // This guards the next line: kill() with 0 would signal the test's own process group, and
        // with -1 every process it may signal.
        QVERIFY(programId > 0);
        QCOMPARE(::kill(pid_t(programId), SIGTERM), 0);
        QVERIFY(program.waitForFinished(30000));
        // strace passes on the exit status of the program it traced, so 0 means that the program
        // answered SIGTERM with an ordinary exit.
        QVERIFY2(program.exitCode() == 0, program.readAll().constData());
    }

    // Packs the installed prefix, inspects the package's fields and contents, then installs it.
    // CPACK_INSTALLED_DIRECTORIES pairs a source folder with its place in the package, so
    // bin/strumbrella becomes ./usr/bin/strumbrella; the emptied project list keeps CPack from
    // installing the build itself. CPack runs in the build folder because it looks for its
    // configuration there.
    void debianPackageInstallsIntoAThrowAwayRoot()
    {
        const QString packages = m_work.filePath(QStringLiteral("packages"));
        // The tree installed above, packaged with the build's package settings; a plain `cpack`
        // would first walk every target of the build again to see that nothing is out of date.
        const Run cpack = run(QStringLiteral(CPACK_COMMAND),
                              {QStringLiteral("-G"), QStringLiteral("DEB"), QStringLiteral("-B"), packages,
                               QStringLiteral("-D"), QStringLiteral("CPACK_INSTALL_CMAKE_PROJECTS="),
                               QStringLiteral("-D"), QStringLiteral("CPACK_INSTALLED_DIRECTORIES=%1;/usr")
                                                         .arg(m_work.filePath(QStringLiteral("prefix")))},
                              240000, TestSupport::buildFolder());
        QVERIFY2(cpack.exitCode == 0, cpack.output.constData());
        const QStringList debs = QDir(packages).entryList({QStringLiteral("*.deb")}, QDir::Files);
        // Exactly one package is expected, which also makes first() below valid.
        QCOMPARE(debs.size(), 1);
        const QString deb = QDir(packages).filePath(debs.first());

        // Asked for several fields, dpkg-deb prints each with its name in front, which the
        // "Package: " and "Version: " checks rely on.
        const Run fields = run(QStringLiteral("dpkg-deb"),
                               {QStringLiteral("--field"), deb, QStringLiteral("Package"), QStringLiteral("Version"),
                                QStringLiteral("Depends"), QStringLiteral("Recommends")});
        QCOMPARE(fields.exitCode, 0);
        const QString control = QString::fromUtf8(fields.output);
        QVERIFY2(control.contains(QStringLiteral("Package: strumbrella")), qPrintable(control));
        QVERIFY2(control.contains(QStringLiteral("Version: 1.3")), qPrintable(control));
        const Run description = run(QStringLiteral("dpkg-deb"), {QStringLiteral("--field"), deb,
                                                                 QStringLiteral("Description")});
        // The description is wrapped over indented lines; simplified() joins them with single
        // blanks, so a phrase is found even across a line break.
        const QString text = QString::fromUtf8(description.output).simplified();
        QVERIFY2(text.contains(QStringLiteral("draws it as a fingering diagram and tablature, shows it")), qPrintable(text));
        QVERIFY2(!text.contains(QLatin1Char(';')), qPrintable(text));
        for (const char* dependency : {"libqt5widgets5", "libqt5multimedia5 ", "libqt5multimedia5-plugins",
                                       "libmpg123-0", "libpulse0", "gstreamer1.0-plugins-good", "gstreamer1.0-plugins-base"})
            QVERIFY2(control.contains(QLatin1String(dependency).trimmed()), dependency);
        QVERIFY2(control.contains(QStringLiteral("Recommends: xdg-utils")), qPrintable(control));

        const Run contents = run(QStringLiteral("dpkg-deb"), {QStringLiteral("--contents"), deb});
        QCOMPARE(contents.exitCode, 0);
        // The listing gives paths relative to the root with a leading "./", so they are written
        // that way here.
        for (const QString& path :
             {QStringLiteral("./usr/bin/strumbrella"), QStringLiteral("./usr/") + DesktopEntry,
              QStringLiteral("./usr/") + Metainfo, QStringLiteral("./usr/share/doc/strumbrella/copyright"),
              QStringLiteral("./usr/share/strumbrella/Resources/piano_440_C4.mp3")})
            QVERIFY2(contents.output.contains(path.toUtf8()), qPrintable(path));

        // A real dpkg installation into its own root, with a database of its own.
        const QDir root(m_work.filePath(QStringLiteral("root")));
        // dpkg expects its database folders to exist below the root it is given.
        QVERIFY(root.mkpath(QStringLiteral("var/lib/dpkg/updates")) && root.mkpath(QStringLiteral("var/lib/dpkg/info")));
        // An empty status file is a valid database in which no package is installed.
        QFile status(root.filePath(QStringLiteral("var/lib/dpkg/status")));
        QVERIFY(status.open(QIODevice::WriteOnly));
        status.close();
        // The empty database holds none of the dependencies, hence --force-depends. The next two
        // options let an ordinary user install and run package scripts without chroot, which needs
        // root rights. The log goes to /dev/null so that the system's own is left alone.
        const Run dpkg = run(QStringLiteral("dpkg"),
                             {QStringLiteral("--root=") + root.path(), QStringLiteral("--force-depends"),
                              QStringLiteral("--force-not-root"), QStringLiteral("--force-script-chrootless"),
                              QStringLiteral("--no-triggers"), QStringLiteral("--log=/dev/null"), QStringLiteral("-i"),
                              deb});
        QVERIFY2(dpkg.exitCode == 0, dpkg.output.constData());
        checkDesktopLayout(QDir(root.filePath(QStringLiteral("usr"))));
    }

    // Stopped here rather than at the end of the playback test, because a failed check leaves that
    // test early while this still runs.
    void cleanupTestCase() { m_display.stop(); }

private:
    // Prepares a home folder under m_work and returns the display's environment pointed at it, so
    // the program starts with known settings instead of those of whoever runs the test. It writes
    // the settings file on each call, so it must be called before the program starts.
    QProcessEnvironment programEnvironment() const
    {
        const QDir home(m_work.filePath(QStringLiteral("home")));
        home.mkpath(QStringLiteral(".config/Zarvell"));
        QFile settings(home.filePath(QStringLiteral(".config/Zarvell/Strumbrella.conf")));
        // Width and Height give the window the size for which the click positions were taken.
        if (settings.open(QIODevice::WriteOnly))
            settings.write("[Strumbrella]\nNeverShowItAgain=true\nAutoReminder=false\ncheckupdates=false\n"
                           "Width=620\nHeight=620\n");
        // Closing writes out the buffered text, so the file is complete before the program reads
        // it.
        settings.close();
        QProcessEnvironment environment = m_display.environment();
        environment.insert(QStringLiteral("HOME"), home.path());
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral(".config")));
        // A sanitized build's leak check cannot run under the tracer; the other tests keep it.
        environment.insert(QStringLiteral("ASAN_OPTIONS"),
                           environment.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":detect_leaks=0"));
        return environment;
    }

    // Holds everything the tests write, from the prefix and home to the trace, the packages and
    // the package root, and is deleted with the object. Being declared before m_display, it is
    // destroyed after it.
    QTemporaryDir m_work;
    TestSupport::PrivateDisplay m_display;
};

STRUMBRELLA_TEST_MAIN(TestInstallation)
#include "tst_Installation.moc"
