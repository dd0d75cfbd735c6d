#include <MTools/AutostartEntry.h>

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStringList>
#include <QTextStream>

namespace MTools {

namespace {
const QString kGroupHeader = QStringLiteral("[Desktop Entry]");
const QString kExecKey = QStringLiteral("Exec=");

// Escapes of a desktop-entry string value, applied after the Exec quoting.
QString escapeStringValue(const QString& text)
{
    QString escaped;
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '\\': escaped += QStringLiteral("\\\\"); break;
        case '\n': escaped += QStringLiteral("\\n"); break;
        case '\t': escaped += QStringLiteral("\\t"); break;
        case '\r': escaped += QStringLiteral("\\r"); break;
        default: escaped += c;
        }
    }
    return escaped;
}
}  // namespace

AutostartEntry::AutostartEntry(const QString& folder, const QString& name)
    : m_folder(folder)
    , m_name(name)
{
}

QString AutostartEntry::filePath() const
{
    return m_folder + QLatin1Char('/') + m_name + QStringLiteral(".desktop");
}

QString AutostartEntry::quotedCommand(const QString& program)
{
    QString quoted;
    for (const QChar c : program) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
            quoted += QLatin1Char('\\');
        // A lone '%' would be read as a field code.
        if (c == QLatin1Char('%'))
            quoted += QLatin1Char('%');
        quoted += c;
    }
    return escapeStringValue(QLatin1Char('"') + quoted + QLatin1Char('"'));
}

QString AutostartEntry::systemFolder()
{
    const QStringList dirs = QString::fromLocal8Bit(qgetenv("XDG_CONFIG_DIRS")).split(QLatin1Char(':'), Qt::SkipEmptyParts);
    const QString first = dirs.isEmpty() ? QStringLiteral("/etc/xdg") : dirs.first();
    return first + QStringLiteral("/autostart");
}

QString AutostartEntry::command() const
{
    QFile file(filePath());
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    QTextStream stream(&file);
    stream.setCodec("UTF-8");
    bool inEntryGroup = false;
    while (!stream.atEnd()) {
        const QString line = stream.readLine().trimmed();
        if (line.startsWith(QLatin1Char('[')))
            inEntryGroup = line == kGroupHeader;
        else if (inEntryGroup && line.startsWith(kExecKey))
            return line.mid(kExecKey.size()).trimmed();
    }
    return QString();
}

bool AutostartEntry::write(const QString& program) const
{
    if (!QDir().mkpath(m_folder))
        return false;
    QSaveFile file(filePath());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    QTextStream stream(&file);
    stream.setCodec("UTF-8");
    stream << kGroupHeader << '\n'
           << "Type=Application\n"
           << "Name=" << escapeStringValue(m_name) << '\n'
           << kExecKey << quotedCommand(program) << '\n'
           << "Terminal=false\n";
    stream.flush();
    return stream.status() == QTextStream::Ok && file.commit();
}

bool AutostartEntry::remove() const
{
    QFile file(filePath());
    return !file.exists() || file.remove();
}

}  // namespace MTools
