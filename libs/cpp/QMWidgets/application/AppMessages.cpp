// The application object's message handlers: silence, or a log file in the home folder.

#include <QMWidgets/application/App.h>

#include <QDateTime>
#include <QFile>
#include <QTextStream>

namespace QMWidgets {

void App::installSilentMessageHandler()
{
    qInstallMessageHandler(&App::ignoreMessage);
}

void App::installLogMessageHandler()
{
    qInstallMessageHandler(&App::writeLogMessage);
}

void App::ignoreMessage(QtMsgType, const QMessageLogContext&, const QString&)
{
}

// The result is one line without a line break, for example "05.03.24-14:07 Warning: text,
// main.cpp". A null file name in the context becomes an empty string, so the line then ends in ",
// ".
QString App::logLine(const QDateTime& when, QtMsgType type, const QMessageLogContext& context,
                     const QString& message)
{
    QString word;
    switch (type) {
    case QtDebugMsg: word = QStringLiteral(" Debug: "); break;
    case QtWarningMsg: word = QStringLiteral(" Warning: "); break;
    case QtCriticalMsg: word = QStringLiteral(" Critical: "); break;
    case QtFatalMsg: word = QStringLiteral(" Fatal: "); break;
    // Types not listed above, such as QtInfoMsg, give an empty string, which writeLogMessage takes
    // as the sign to write nothing.
    default: return QString();
    }
    return when.toString(QStringLiteral("dd.MM.yy-hh:mm")) + word + message + QStringLiteral(", ")
           + QString::fromLocal8Bit(context.file);
}

void App::writeLogMessage(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    const QString line = logLine(QDateTime::currentDateTime(), type, context, message);
    App* app = instance();
    if (!line.isEmpty() && app) {
        QFile file(app->homeFolder(true) + QStringLiteral("protocol.log"));
        if (file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text)) {
            QTextStream stream(&file);
            stream << line << '\n';
        }
    }
    // This stands outside the write check, so a fatal message ends the process even when no line
    // could be written. The stream and file are already closed here, so the line has left their
    // buffers before abort().
    if (type == QtFatalMsg)
        abort();
}

}  // namespace QMWidgets
