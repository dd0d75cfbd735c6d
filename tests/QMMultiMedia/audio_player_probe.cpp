// Starts the application with the single-file player, reports the volume and mute state it
// restored, applies the commands of its arguments ("mute", "unmute", "volume=<v>"), reports
// again and quits through the event loop as the program does. One "key=value" line each.
#include <QMMultiMedia/AudioPlayer.h>
#include <QMWidgets/application/App.h>

#include <QTextStream>
#include <QTimer>

namespace {
void report(QTextStream& out, const QString& prefix, const QMMultiMedia::AudioPlayer* player)
{
    out << prefix << "volume=" << player->volume() << '\n';
    out << prefix << "muted=" << (player->isMuted() ? "true" : "false") << '\n';
}
}  // namespace

int main(int argc, char** argv)
{
    QMWidgets::App app(argc, argv, QStringLiteral("Zarvell"), QStringLiteral("Strumbrella"));
    QTextStream out(stdout);
    auto* player = QMMultiMedia::AudioPlayer::instance();
    report(out, QStringLiteral("start."), player);
    const QStringList commands = app.arguments().mid(1);
    for (const QString& command : commands) {
        if (command == QLatin1String("mute"))
            player->setMuted(true);
        else if (command == QLatin1String("unmute"))
            player->setMuted(false);
        else if (command.startsWith(QLatin1String("volume=")))
            player->setVolume(command.mid(7).toDouble());
    }
    report(out, QStringLiteral("end."), player);
    out.flush();
    QTimer::singleShot(0, &app, &QCoreApplication::quit);
    return app.exec();
}
