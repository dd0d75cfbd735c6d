// A separate program instance for the single-instance tests.
//   first <key>   holds the key, reports "ready", then reports every text it receives
//                 (as hex of its UTF-8 bytes) until it is killed.
//   second <key>  reads a text from standard input, hands it to the first instance and
//                 reports what it saw.
//   race          for every line "claim <key>" on standard input claims the key and reports
//                 "<key> running=<0|1> server=<0|1>"; every line "release" gives up the key held
//                 and reports "released"; ends with standard input.
//   churn <key> <n>  starts and ends n instances on the key one after the other, then reports
//                 "churned".
//   hold <key> [msecs]  takes the ProcessLock of the key and reports "held"; gives it up after
//                 msecs and reports "let go", or without msecs keeps it until standard input ends.
#include <MTools/ProcessLock.h>
#include <MTools/SingleAppCheck.h>

#include <QCoreApplication>
#include <QFile>
#include <QLocalServer>
#include <QThread>

#include <cstdio>
#include <memory>

namespace {

void report(const QByteArray& line)
{
    std::fputs(line.constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

QByteArray flag(const char* name, bool value)
{
    return QByteArray(name) + (value ? "=1" : "=0");
}

// Many starts in one process: starting the process itself would take far longer than the claim.
int race()
{
    std::unique_ptr<MTools::SingleAppCheck> check;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, stdin)) {
        const QByteArray line = QByteArray(buffer).trimmed();
        if (line.startsWith("claim ")) {
            const QByteArray key = line.mid(6);
            check = std::make_unique<MTools::SingleAppCheck>(QString::fromUtf8(key));
            report(key + ' ' + flag("running", check->isRunning()) + ' '
                   + flag("server", check->findChild<QLocalServer*>() != nullptr));
        } else if (line == "release") {
            check.reset();
            report("released");
        }
    }
    return 0;
}

// Starts and ends as fast as a process can, so that several of these side by side meet each
// other's starts and ends in every possible order.
int churn(const QString& key, int count)
{
    for (int i = 0; i < count; ++i)
        MTools::SingleAppCheck check(key);
    report("churned");
    return 0;
}

int hold(const QString& key, const QStringList& more)
{
    MTools::ProcessLock lock(key);
    if (!lock.tryLock(10000))
        return 4;
    report("held");
    if (!more.isEmpty()) {
        QThread::msleep(more.first().toULong());
        lock.unlock();
        report("let go");
        return 0;
    }
    QFile input;
    if (!input.open(stdin, QIODevice::ReadOnly))
        return 3;
    input.readAll();
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if (arguments.size() < 2 || (arguments.size() < 3 && arguments.at(1) != QLatin1String("race")))
        return 2;
    if (arguments.at(1) == QLatin1String("race"))
        return race();
    if (arguments.at(1) == QLatin1String("churn"))
        return arguments.size() < 4 ? 2 : churn(arguments.at(2), arguments.at(3).toInt());
    if (arguments.at(1) == QLatin1String("hold"))
        return hold(arguments.at(2), arguments.mid(3));
    MTools::SingleAppCheck check(arguments.at(2));
    report(flag("running", check.isRunning()));
    report(flag("server", check.findChild<QLocalServer*>() != nullptr));

    if (arguments.at(1) == QLatin1String("first")) {
        QObject::connect(&check, &MTools::SingleAppCheck::messageAvailable,
                         [](const QString& message) { report("message=" + message.toUtf8().toHex()); });
        report("ready");
        return application.exec();
    }

    QFile input;
    if (!input.open(stdin, QIODevice::ReadOnly))
        return 3;
    const QString message = QString::fromUtf8(input.readAll());
    report(flag("sent", check.sendMessage(message)));
    return 0;
}
