/*
 * Starts the probe executable as a child process, so that each call gets an application object
 * beginning afresh in the given home, and turns the lines it prints into a map. A probe that
 * cannot start, runs over the time limit or exits with an error yields an empty map.
 */
#pragma once

#include <TestEnvironment.h>

#include <QDir>
#include <QMap>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>

// Runs the application probe with its own HOME and extra environment and parses its report.
inline QMap<QString, QString> runProbe(const QString& home, const QMap<QString, QString>& extraEnvironment = {})
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home);
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/.cache"));
    // Keeps the caller's locale out of the probe. The extras go in afterwards, so a test can set
    // LANG again.
    environment.remove(QStringLiteral("LANG"));
    environment.remove(QStringLiteral("LANGUAGE"));
    environment.remove(QStringLiteral("LC_ALL"));
    environment.remove(QStringLiteral("LC_MESSAGES"));
    for (auto it = extraEnvironment.cbegin(); it != extraEnvironment.cend(); ++it)
        environment.insert(it.key(), it.value());

    QProcess probe;
    probe.setProcessEnvironment(environment);
    probe.start(TestSupport::buildPath(QStringLiteral(APP_PROBE_PATH)), QStringList());
    QMap<QString, QString> report;
    if (!probe.waitForFinished(30000) || probe.exitCode() != 0)
        return report;
    const QStringList lines = QString::fromUtf8(probe.readAllStandardOutput()).split(QLatin1Char('\n'));
    for (const QString& line : lines) {
        const int equals = line.indexOf(QLatin1Char('='));
        // Splits at the first equals sign: "a=b=c" gives "a" and "b=c". Lines without a key are
        // skipped.
        if (equals > 0)
            report.insert(line.left(equals), line.mid(equals + 1));
    }
    return report;
}
