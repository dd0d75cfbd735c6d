#pragma once

#include <TestEnvironment.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QList>
#include <QProcess>
#include <QSignalSpy>
#include <QStringList>

// The program single_instance_helper in one of its roles, started by the tests of the
// single-instance check and its lock; it reports in lines.
class HelperProcess
{
public:
    HelperProcess(const QString& role, const QString& key, const QStringList& more = {})
    {
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(TestSupport::buildPath(QStringLiteral(SINGLE_INSTANCE_HELPER_PATH)),
                        QStringList{role, key} + more);
    }

    // A helper that a failed check left running may be blocked for good: end it here.
    ~HelperProcess()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }

    HelperProcess(const HelperProcess&) = delete;
    HelperProcess& operator=(const HelperProcess&) = delete;

    QProcess& process() { return m_process; }

    // Waits, with the event loop running, until the helper reported the line.
    bool waitForLine(const QByteArray& line, int msecs = 10000) { return !waitForOneOf({line}, msecs).isEmpty(); }

    // What a failed wait for the line reports: what the helper was and what it had said.
    QByteArray silence(const QByteArray& line) const
    {
        return "helper " + QByteArray::number(m_process.processId()) + ' '
               + m_process.arguments().join(QLatin1Char(' ')).toUtf8() + " did not report \"" + line
               + (m_process.state() == QProcess::NotRunning ? "\" and ended" : "\" in time and still runs")
               + "; it reported:\n" + m_output;
    }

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
