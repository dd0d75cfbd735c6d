// The setup scripts' guard of the user services that desktop sessions start, on a system laid out in
// a temporary folder: the services a package's maintainer script enables while the scripts install
// (deb-systemd-helper, as Debian's scripts call it) are enabled for sessions no more afterwards, nor
// after the package's next upgrade; what was enabled before stays; and the check that ends
// ./test.sh fails, naming the service, when they differ.
#include "TestMain.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

// The name serves both as the file's name in the unit folder and as the name given to the helper.
struct UnitFile
{
    QString name;
    QString body;
};

// WantedBy decides which folder receives the link on enabling: default.target leads to
// default.target.wants. Extra install lines must bring their own line break, as they are appended
// as they are.
QString service(const QString& wantedBy, const QString& extraInstall = QString())
{
    return QStringLiteral("[Unit]\nDescription=fixture\n[Service]\nExecStart=/bin/true\n[Install]\nWantedBy=%1\n%2")
        .arg(wantedBy, extraInstall);
}

QString socket()
{
    // Here %t is a systemd specifier, the runtime directory, and must reach the file unchanged.
    return QStringLiteral("[Unit]\nDescription=fixture\n[Socket]\nListenStream=%t/fixture\n[Install]\n"
                          "WantedBy=sockets.target\n");
}

// The sound servers' user units as Debian's packages install them.
const QList<UnitFile> Units = {
    {QStringLiteral("pulseaudio.service"), service(QStringLiteral("default.target"))},
    {QStringLiteral("pulseaudio.socket"), socket()},
    {QStringLiteral("pipewire.service"), service(QStringLiteral("default.target"))},
    {QStringLiteral("pipewire.socket"), socket()},
    {QStringLiteral("pipewire-pulse.service"), service(QStringLiteral("default.target"))},
    {QStringLiteral("pipewire-pulse.socket"), socket()},
    {QStringLiteral("wireplumber.service"),
     service(QStringLiteral("pipewire.service"), QStringLiteral("Alias=pipewire-session-manager.service\n"))},
};

// These two lists hold the names the test rows enable, so each name needs its unit in the table
// above.
const QStringList PulseAudio = {QStringLiteral("pulseaudio.service"), QStringLiteral("pulseaudio.socket")};
const QStringList PipeWire = {QStringLiteral("pipewire.service"), QStringLiteral("pipewire.socket"),
                              QStringLiteral("pipewire-pulse.service"), QStringLiteral("pipewire-pulse.socket"),
                              QStringLiteral("wireplumber.service")};

struct Shell
{
    // Stays -1 when bash timed out or crashed, which matches neither the 0 nor the 1 that the
    // tests expect.
    int exitCode = -1;
    QString output;
    QString errors;
};

// Its state lives in files under one temporary folder. Each run() starts a new bash, so shell
// variables are lost between calls, while the links, the helper's records and the $before file
// carry over to the next call.
class FixtureSystem
{
public:
    FixtureSystem()
    {
        // Packages put their units here. Enabling adds links under etc/systemd/user, and the
        // helper keeps its records under var/lib/systemd.
        const QString units = folder.filePath(QStringLiteral("usr/lib/systemd/user"));
        QDir().mkpath(units);
        QDir().mkpath(folder.filePath(QStringLiteral("etc/systemd/user")));
        QDir().mkpath(folder.filePath(QStringLiteral("var/lib/systemd")));
        for (const UnitFile& unit : Units) {
            // The file is closed at the end of each pass, so its content is on disk before a
            // script or systemctl reads it.
            QFile file(units + QLatin1Char('/') + unit.name);
            if (file.open(QIODevice::WriteOnly))
                file.write(unit.body.toUtf8());
        }
    }

    // To be checked before the first run(), as the folder may fail to be created.
    bool valid() const { return folder.isValid(); }

    // Runs a bash script with the guard's functions at hand: $root is this system, $before a file
    // for what was enabled, and enable_as_package / upgrade_as_package do what a package's
    // maintainer script does on installation and on upgrade.

    Shell run(const QString& script) const
    {
        // With "set -e" a failing command ends the script with its own code, so exit code 0 means
        // that all the steps went through. DPKG_ROOT keeps the helper inside the fixture instead
        // of the real system. On upgrade, was-enabled stands in an if, where a "no" does not end
        // the script: the unit is then only recorded by update-state, not enabled.
        const QString prelude = QStringLiteral(
            "set -euo pipefail\n"
            "source \"$USER_SERVICES_SCRIPT\"\n"
            "root=\"$FIXTURE_ROOT\"\n"
            "before=\"$root/enabled-before\"\n"
            "helper() { DPKG_MAINTSCRIPT_PACKAGE=fixture DPKG_ROOT=\"$root\" deb-systemd-helper --quiet --user \"$@\"; }\n"
            "enable_as_package() { local unit; for unit in \"$@\"; do helper enable \"$unit\"; done; }\n"
            "upgrade_as_package() {\n"
            "  local unit\n"
            "  for unit in \"$@\"; do\n"
            "    if helper was-enabled \"$unit\"; then helper enable \"$unit\"; else helper update-state \"$unit\"; fi\n"
            "  done\n"
            "}\n");
        QProcess shell;
        // Starting from the system's environment keeps PATH and USER_SERVICES_SCRIPT, both needed
        // by the prelude. The folder travels as a variable, so its path needs no quoting within
        // the script text.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("FIXTURE_ROOT"), folder.path());
        shell.setProcessEnvironment(environment);
        shell.start(QStringLiteral("bash"), {QStringLiteral("-c"), prelude + script});
        Shell result;
        // The exit code is taken only from a shell that ended by itself within 60 seconds.
        if (shell.waitForFinished(60000) && shell.exitStatus() == QProcess::NormalExit)
            result.exitCode = shell.exitCode();
        result.output = QString::fromUtf8(shell.readAllStandardOutput());
        result.errors = QString::fromUtf8(shell.readAllStandardError());
        return result;
    }

    // What systemd would start in a session: each unit with its state ("enabled", "disabled", ...).
    QStringList states() const
    {
        QProcess systemctl;
        // With --root, systemctl reads the unit files and links under that folder rather than
        // asking a running manager, and --global selects the user units instead of the system's.
        systemctl.start(QStringLiteral("systemctl"),
                        {QStringLiteral("--root=") + folder.path(), QStringLiteral("--global"),
                         QStringLiteral("list-unit-files"), QStringLiteral("--no-legend"), QStringLiteral("--no-pager")});
        systemctl.waitForFinished(30000);
        QStringList states;
        for (const QString& line : QString::fromUtf8(systemctl.readAllStandardOutput()).split(QLatin1Char('\n'))) {
            // The columns are padded with spaces, which simplified() reduces to one.
            // "pulseaudio.socket   disabled   enabled" becomes "pulseaudio.socket disabled": later
            // columns are dropped. An empty line splits into a single field and is skipped.
            const QStringList fields = line.simplified().split(QLatin1Char(' '));
            if (fields.size() >= 2)
                states << fields.at(0) + QLatin1Char(' ') + fields.at(1);
        }
        // Sorted, so that two lists can be compared whatever order systemctl printed them in.
        states.sort();
        return states;
    }

private:
    // Deletes the folder with everything the scripts made in it when the fixture goes out of
    // scope.
    QTemporaryDir folder;
};

}  // namespace

class UserServicesTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Qt Test runs initTestCase before the other slots, and a skip here skips them all.
        for (const QString& program : {QStringLiteral("deb-systemd-helper"), QStringLiteral("systemctl")}) {
            if (QStandardPaths::findExecutable(program).isEmpty())
                QSKIP(qPrintable(program + QStringLiteral(" is missing: not a Debian system with systemd")));
        }
        // With the tools present, an unset variable or a wrong path is a failure, not a reason to
        // skip.
        QVERIFY(QFile::exists(qEnvironmentVariable("USER_SERVICES_SCRIPT")));
    }

    void installationLeavesSessionsAsFound_data()
    {
        QTest::addColumn<QStringList>("enabledBefore");
        QTest::addColumn<QStringList>("enabledByInstallation");
        QTest::newRow("PulseAudio beside PipeWire's pulse service") << PipeWire << PulseAudio;
        QTest::newRow("PipeWire beside PulseAudio") << PulseAudio << PipeWire;
        // The two lists overlap on purpose: the PulseAudio units are enabled again by the
        // installation but must stay, while the PipeWire ones must be undone.
        QTest::newRow("enabled before and installed again") << PulseAudio << (PulseAudio + PipeWire);
        // Without names, enable_as_package loops over nothing and succeeds, so everything the
        // installation enables is new.
        QTest::newRow("nothing enabled before") << QStringList() << (PulseAudio + PipeWire);
    }

    void installationLeavesSessionsAsFound()
    {
        QFETCH(QStringList, enabledBefore);
        QFETCH(QStringList, enabledByInstallation);
        FixtureSystem system;
        QVERIFY(system.valid());
        const Shell before = system.run(QStringLiteral("enable_as_package %1").arg(enabledBefore.join(' ')));
        QCOMPARE(before.exitCode, 0);
        const QStringList statesBefore = system.states();
        // Proves that the helper really enabled the units; otherwise the later comparisons would
        // have nothing to preserve.
        for (const QString& unit : enabledBefore)
            QVERIFY2(statesBefore.contains(unit + QStringLiteral(" enabled")), qPrintable(statesBefore.join(", ")));

        // The order matters: the list must be written before the package enables its units, or
        // they would pass for units found enabled. The comparison comes last, so its result
        // becomes the script's exit code.
        const Shell installed = system.run(QStringLiteral("user_services_enabled \"$root\" >\"$before\"\n"
                                                          "enable_as_package %1\n"
                                                          "user_services_disable_new \"$root\" \"$before\"\n"
                                                          "user_services_compare \"$root\" \"$before\"\n")
                                               .arg(enabledByInstallation.join(' ')));
        QVERIFY2(installed.exitCode == 0, qPrintable(installed.output + installed.errors));
        // A second opinion from systemctl, independent of the guard's own comparison.
        QCOMPARE(system.states(), statesBefore);

        // Uses the $before file left by the previous script. The upgrade enables again whatever
        // the helper still reports as was-enabled, so this catches a unit whose links went but
        // whose record stayed.
        const Shell upgraded = system.run(QStringLiteral("upgrade_as_package %1\n"
                                                         "user_services_compare \"$root\" \"$before\"\n")
                                              .arg(enabledByInstallation.join(' ')));
        QVERIFY2(upgraded.exitCode == 0, qPrintable(upgraded.output + upgraded.errors));
        QCOMPARE(system.states(), statesBefore);
    }

    void changedServicesFailTheCheck_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("named");
        // Each change happens after the list is written. This unit was not enabled then, so it is
        // an addition.
        QTest::newRow("a server enabled") << QStringLiteral("enable_as_package pulseaudio.socket")
                                          << QStringLiteral("pulseaudio.socket");
        // The link is in this folder because the service's unit says WantedBy=default.target;
        // removing it disables the service behind the helper's back.
        QTest::newRow("a server disabled") << QStringLiteral("rm \"$root/etc/systemd/user/default.target.wants/pipewire.service\"")
                                           << QStringLiteral("pipewire.service");
        // A link to /dev/null under the unit's name is how systemd masks a unit. This one was not
        // enabled beforehand, so the comparison has to notice more than units that gained or lost
        // "enabled".
        QTest::newRow("a server masked") << QStringLiteral("ln -s /dev/null \"$root/etc/systemd/user/pulseaudio.service\"")
                                         << QStringLiteral("pulseaudio.service");
    }

    void changedServicesFailTheCheck()
    {
        QFETCH(QString, change);
        QFETCH(QString, named);
        FixtureSystem system;
        QVERIFY(system.valid());
        const Shell checked = system.run(QStringLiteral("enable_as_package pipewire.service pipewire.socket\n"
                                                        "user_services_enabled \"$root\" >\"$before\"\n"
                                                        "%1\n"
                                                        "user_services_compare \"$root\" \"$before\"\n")
                                             .arg(change));
        // Exactly 1 is required: a timeout leaves -1, and a function that bash cannot find gives
        // 127, so neither passes for a detected change.
        QVERIFY2(checked.exitCode == 1, qPrintable(checked.output + checked.errors));
        // The name has to appear on the error stream; standard output is only added to the failure
        // message above.
        QVERIFY2(checked.errors.contains(named), qPrintable(checked.errors));
    }
};

STRUMBRELLA_TEST_MAIN(UserServicesTest)
#include "tst_UserServices.moc"
