// The application object: construction, settings, folders, language, edition and build date, files.

#include <QMWidgets/application/App.h>

#include <QMWidgets/application/TranslationsManager.h>

#include <BuildDateText.h>

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace QMWidgets {

namespace {

const char* const kQtSiteAddress = "https://www.qt.io";

// The site address is used twice, as the link's target and as its visible text.
QString usesText()
{
    const QString site = QString::fromLatin1(kQtSiteAddress);
    return App::tr("<H3>This Application Uses:</H3>") + QStringLiteral("Qt ") + QStringLiteral("5")
           + QStringLiteral(" Framework<BR>") + QStringLiteral("<A HREF=\"") + site + QStringLiteral("\">") + site
           + QStringLiteral("</A>") + QStringLiteral("<BR>");
}

}  // namespace

// ---------------------------------------------------------------------------
// Construction and settings
// ---------------------------------------------------------------------------

App::App(int& argc, char** argv, const QString& organization, const QString& application)
    : QApplication(argc, argv)
{
    // Both names come first because the folder paths below are built from them, including those
    // looked for by the first start test.
    QCoreApplication::setOrganizationName(organization);
    QCoreApplication::setApplicationName(application);
    // Before any folder of ours exists, or every start would look like a later one.
    m_isFirstStart = runFirstStartTest();
    m_aboutUsesText = usesText();
    // Creating this folder is also what lets the next start be recognised as a later one.
    const QString data = dataFolder(true);
    // Assigned directly and not through the setters, so both start values keep the closing "/".
    m_lastSaveDir = data;
    m_lastOpenDir = data;
    // The native format is the registry on Windows. As a child of the application object the
    // settings are deleted with it.
    m_settings = new QSettings(QSettings::NativeFormat, QSettings::UserScope, organization, application, this);
    m_resourcesPath = QStringLiteral("Resources/");
}

App::~App() = default;

// Null when there is no application object or it is of another class, so code that may run without
// an App has to check.
App* App::instance()
{
    return qobject_cast<App*>(QCoreApplication::instance());
}

// With the application name Foo the key "size" becomes "Foo/size", or stays "size" with plain
// keys. Reading and writing both go through here, so they agree on the name.
QString App::settingsKey(const QString& key) const
{
    return m_plainSettingsKeys ? key : QCoreApplication::applicationName() + QLatin1Char('/') + key;
}

QVariant App::setting(const QString& key, const QVariant& defaultValue) const
{
    return m_settings->value(settingsKey(key), defaultValue);
}

void App::setSetting(const QString& key, const QVariant& value)
{
    m_settings->setValue(settingsKey(key), value);
}

// ---------------------------------------------------------------------------
// Folders
// ---------------------------------------------------------------------------

void App::makePath(const QString& path)
{
    if (!QFileInfo::exists(path))
        QDir().mkpath(path);
}

// Gives for example "/home/u/Foo/". The closing "/" lets callers append a file name directly. With
// create false the disk is left untouched.
QString App::homeFolder(bool create) const
{
    const QString path = QDir::homePath() + QLatin1Char('/') + QCoreApplication::applicationName() + QLatin1Char('/');
    if (create)
        makePath(path);
    return path;
}

QString App::dataFolder(bool create) const
{
    return homeFolder(create);
}

QString App::standardFolder(int location, const QString& suffix, bool create)
{
    const QStringList locations =
        QStandardPaths::standardLocations(static_cast<QStandardPaths::StandardLocation>(location));
    // The first location in the list is the one Qt prefers for writing.
    const QString path = (locations.isEmpty() ? QString() : locations.first()) + suffix;
    if (create)
        makePath(path);
    return path;
}

namespace {
// Starts with "/" because the standard locations come without one. Organization Org and
// application Foo give "/Org/Foo/".
QString organisationSuffix()
{
    return QLatin1Char('/') + QCoreApplication::organizationName() + QLatin1Char('/')
           + QCoreApplication::applicationName() + QLatin1Char('/');
}
}  // namespace

QString App::documentsFolder(bool create) const
{
    return standardFolder(QStandardPaths::DocumentsLocation, organisationSuffix(), create);
}

QString App::picturesFolder(bool create) const
{
    return standardFolder(QStandardPaths::PicturesLocation, organisationSuffix(), create);
}

QString App::musicFolder(bool create) const
{
    return standardFolder(QStandardPaths::MusicLocation, organisationSuffix(), create);
}

QString App::moviesFolder(bool create) const
{
    return standardFolder(QStandardPaths::MoviesLocation, organisationSuffix(), create);
}

QString App::dataLocationFolder(bool create) const
{
    // No suffix here or for the cache: Qt already puts the organization and application names into
    // these two locations.
    return standardFolder(QStandardPaths::AppLocalDataLocation, QString(), create);
}

QString App::cacheFolder(bool create) const
{
    return standardFolder(QStandardPaths::CacheLocation, QString(), create);
}

void App::setLastOpenDir(const QString& filePath)
{
    // Expects the path of a file and keeps its folder: "/a/b/pic.png" gives "/a/b". A folder has
    // to be passed with a closing "/", since "/a/b" alone would give "/a".
    m_lastOpenDir = QFileInfo(filePath).absolutePath();
}

void App::setLastSaveDir(const QString& filePath)
{
    m_lastSaveDir = QFileInfo(filePath).absolutePath();
}

// One existing folder is enough to make this a later start. Each path is asked for with create
// false, as the test would otherwise make the very folders it looks for.
bool App::runFirstStartTest() const
{
    const QStringList folders = {homeFolder(false),    documentsFolder(false),    cacheFolder(false),
                                 dataLocationFolder(false), dataFolder(false), picturesFolder(false),
                                 musicFolder(false),   moviesFolder(false),       homeFolder(false)};
    for (const QString& folder : folders) {
        if (QFileInfo::exists(folder))
            return false;
    }
    return true;
}

// ---------------------------------------------------------------------------
// Language
// ---------------------------------------------------------------------------

QString App::language()
{
    // Called for its side effects alone. The member is read afterwards, so a language set while
    // the manager is being created is already in the answer.
    TranslationsManager::instance();
    return m_language;
}

QString App::languageFolder()
{
    const QString code = language();
    // English files lie directly in the base folder, so a code such as "en" or "en_US" adds
    // nothing, while "de" gives "de/".
    return code.contains(QLatin1String("en")) ? QString() : code + QLatin1Char('/');
}

// ---------------------------------------------------------------------------
// Edition and build date
// ---------------------------------------------------------------------------

bool App::isStoreEdition()
{
    // Works without an App object too, then with the default resources folder. The flag set by the
    // program wins; otherwise a file named "independent" among the resources marks the other
    // edition.
    const App* app = instance();
    if (app && app->isIndependentEdition())
        return false;
    const QString resources = app ? app->resourcesPath() : QStringLiteral("Resources/");
    return !QFile::exists(resources + QStringLiteral("independent"));
}

QDate App::buildDateFromText(const QString& text)
{
    // The compiler pads a one-digit day with a second space, which simplified() folds into one.
    // "Mar  5 2014" becomes "Mar/5/2014" here and "3/5/2014" after the month is replaced.
    QString numeric = text.simplified().replace(QLatin1Char(' '), QLatin1Char('/'));
    // Fixed English names, as the compiler writes them whatever the user's locale is.
    static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    for (int i = 0; i < 12; ++i)
        numeric.replace(QLatin1String(months[i]), QString::number(i + 1), Qt::CaseSensitive);
    // Not leftovers: the text and the date parsed from it are reported on the debug stream on
    // purpose (the program's message handler normally discards them).
    qDebug() << "&&&BUILD:" << numeric;
    const QDate date = QDate::fromString(numeric, QStringLiteral("M/d/yyyy"));
    qDebug() << "&&&DATE:" << date;
    return date;
}

QDate App::buildDate() const
{
    return buildDateFromText(QStringLiteral(STRUMBRELLA_BUILD_DATE_TEXT));
}

// ---------------------------------------------------------------------------
// Files and identifiers
// ---------------------------------------------------------------------------

bool App::copyFileToFolder(const QString& source, const QString& folder, const QString& name)
{
    makePath(folder);
    const QString targetName = name.isEmpty() ? QFileInfo(source).fileName() : name;
    const QString target = folder + QLatin1Char('/') + targetName;
    // An existing target counts as success and is neither compared nor replaced, so a changed
    // source does not reach a folder that already has the file. The source is not even opened
    // then.
    if (QFileInfo::exists(target))
        return true;
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = in.readAll();
    // readAll() returns whatever it got, even after an error, so the error state has to be asked
    // for separately.
    if (in.error() != QFileDevice::NoError)
        return false;
    QFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    // A short write (full disk) must not leave a truncated copy that later calls take as good.
    const bool written = out.write(bytes) == bytes.size() && out.flush();
    // Closed before the error is checked, since closing can fail as well, and before the removal,
    // since Windows does not delete a file that is still open.
    out.close();
    if (!written || out.error() != QFileDevice::NoError) {
        QFile::remove(target);
        return false;
    }
    return true;
}

bool App::copyFileToHomeFolder(const QString& source, const QString& name)
{
    return copyFileToFolder(source, homeFolder(true), name);
}

bool App::isAutoUpdateAllowed()
{
    // A relative name, so the file is looked for in the current working directory.
    return !QFile::exists(QStringLiteral("noautoupdate"));
}

QString App::applicationIdentifier() const
{
    // Keeping empty parts guarantees at least one entry, even for an empty domain, which last()
    // and first() need. With application Foo, "example.com" gives "com.example.Foo"; in a longer
    // domain the middle parts are dropped.
    const QStringList parts = QCoreApplication::organizationDomain().split(QLatin1Char('.'), Qt::KeepEmptyParts);
    return parts.last() + QLatin1Char('.') + parts.first() + QLatin1Char('.') + QCoreApplication::applicationName();
}

}  // namespace QMWidgets
