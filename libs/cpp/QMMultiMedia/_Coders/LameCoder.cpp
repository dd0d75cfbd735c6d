#include <QMMultiMedia/_Coders/LameCoder.h>

#include <QMWidgets/application/App.h>

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace QMMultiMedia {

namespace {

QString homeFolder()
{
    if (QMWidgets::App* app = QMWidgets::App::instance())
        return app->homeFolder(true);
    return QDir::homePath() + QLatin1Char('/');
}

}  // namespace

LameCoder::LameCoder(QObject* parent) : QObject(parent) {}

QString LameCoder::program()
{
    return QStringLiteral("lame");
}

QStringList LameCoder::arguments(const QString& inputFile, const QString& outputFile)
{
    return {QStringLiteral("--quiet"), QFileInfo(inputFile).absoluteFilePath(),
            QFileInfo(outputFile).absoluteFilePath()};
}

QString LameCoder::inputFile()
{
    return homeFolder() + QStringLiteral("test.wav");
}

QString LameCoder::outputFile()
{
    return homeFolder() + QStringLiteral("test.mp3");
}

void LameCoder::start()
{
    const QStringList args = arguments(inputFile(), outputFile());
    qDebug() << "Command:" << (QStringList{program()} + args);
    QProcess::startDetached(program(), args);
    qDebug() << "!!!END";
}

}  // namespace QMMultiMedia
