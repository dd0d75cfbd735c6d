// Starts the application object in whatever environment it is given and prints
// what it decided, one "key=value" line each.
#include <QMWidgets/application/App.h>

#include <QGuiApplication>
#include <QSettings>
#include <QTextStream>

int main(int argc, char** argv)
{
    QMWidgets::App app(argc, argv, QStringLiteral("Zarvell"), QStringLiteral("Strumbrella"));
    QTextStream out(stdout);
    out << "firstStart=" << (app.isFirstStart() ? "true" : "false") << '\n';
    out << "language=" << app.language() << '\n';
    out << "storedLanguage=" << app.setting(QStringLiteral("Language"), QString()).toString() << '\n';
    out << "rightToLeft=" << (QGuiApplication::layoutDirection() == Qt::RightToLeft ? "true" : "false") << '\n';
    out << "checkupdates=" << (app.setting(QStringLiteral("checkupdates"), true).toBool() ? "true" : "false")
        << '\n';
    out << "count=" << app.setting(QStringLiteral("AutoReminderCount"), 1).toInt() << '\n';
    return 0;
}
