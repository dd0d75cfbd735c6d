#include <QMWidgets/application/App.h>

#include <QMWidgets/dialogs/AboutDialog.h>
#include <QMWidgets/window/BlenderWidget.h>
#include <QMWidgets/css/CssEditor.h>
#include <QMWidgets/help/HelpDialog.h>
#include <QMWidgets/share/JoinDialog.h>
#include <QMWidgets/reminders/JoinReminderDialog.h>
#include <QMWidgets/application/MakerLinks.h>
#include <QMWidgets/application/OsName.h>
#include <QMWidgets/reminders/RateReminderDialog.h>
#include <QMWidgets/share/TellDialog.h>
#include <QMWidgets/reminders/TellReminderDialog.h>
#include <QMWidgets/application/TranslationsManager.h>

#include <BuildDateText.h>
#include <MTools/TextEncoding.h>
#include <QMRequest/Downloader.h>

#include <QDateTime>
#include <QDebug>
#include <QDesktopServices>
#include <QDesktopWidget>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMouseEvent>
#include <QPushButton>
#include <QRandomGenerator>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>
#include <QTextStream>
#include <QTimer>
#include <QUrl>

#include <climits>
#include <optional>

namespace QMWidgets {

namespace {

std::optional<QSize> g_screenSizeOverride;

const char* const kQtSiteAddress = "https://www.qt.io";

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
    QCoreApplication::setOrganizationName(organization);
    QCoreApplication::setApplicationName(application);
    // Before any folder of ours exists, or every start would look like a later one.
    m_isFirstStart = runFirstStartTest();
    m_aboutUsesText = usesText();
    const QString data = dataFolder(true);
    m_lastSaveDir = data;
    m_lastOpenDir = data;
    m_settings = new QSettings(QSettings::NativeFormat, QSettings::UserScope, organization, application, this);
    m_resourcesPath = QStringLiteral("Resources/");
}

App::~App() = default;

App* App::instance()
{
    return qobject_cast<App*>(QCoreApplication::instance());
}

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
    const QString path = (locations.isEmpty() ? QString() : locations.first()) + suffix;
    if (create)
        makePath(path);
    return path;
}

namespace {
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
    return standardFolder(QStandardPaths::AppLocalDataLocation, QString(), create);
}

QString App::cacheFolder(bool create) const
{
    return standardFolder(QStandardPaths::CacheLocation, QString(), create);
}

void App::setLastOpenDir(const QString& filePath)
{
    m_lastOpenDir = QFileInfo(filePath).absolutePath();
}

void App::setLastSaveDir(const QString& filePath)
{
    m_lastSaveDir = QFileInfo(filePath).absolutePath();
}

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
    TranslationsManager::instance();
    return m_language;
}

QString App::languageFolder()
{
    const QString code = language();
    return code.contains(QLatin1String("en")) ? QString() : code + QLatin1Char('/');
}

// ---------------------------------------------------------------------------
// Screen measurements
// ---------------------------------------------------------------------------

void App::setScreenSizeOverride(const QSize& size)
{
    if (size.isValid())
        g_screenSizeOverride = size;
    else
        g_screenSizeOverride.reset();
}

QSize App::desktopSize()
{
    if (g_screenSizeOverride)
        return *g_screenSizeOverride;
    return QApplication::desktop()->size();
}

bool App::isSmallScreen()
{
    const QSize size = desktopSize();
    return size.width() < 480 || size.height() < 480;
}

int App::shortestScreenSide()
{
    const QSize size = desktopSize();
    return size.width() < size.height() ? size.width() : size.height();
}

bool App::isLandscape()
{
    const QSize size = desktopSize();
    return size.width() > size.height();
}

bool App::isPortrait()
{
    return !isLandscape();
}

qreal App::devicePixelRatio()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->devicePixelRatio() : 1.0;
}

// ---------------------------------------------------------------------------
// Edition and build date
// ---------------------------------------------------------------------------

bool App::isStoreEdition()
{
    const App* app = instance();
    if (app && app->isIndependentEdition())
        return false;
    const QString resources = app ? app->resourcesPath() : QStringLiteral("Resources/");
    return !QFile::exists(resources + QStringLiteral("independent"));
}

QDate App::buildDateFromText(const QString& text)
{
    QString numeric = text.simplified().replace(QLatin1Char(' '), QLatin1Char('/'));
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
// Services: main widget and overlay, activation, message handlers, files, widgets
// ---------------------------------------------------------------------------

void App::setMainWidget(QWidget* widget)
{
    m_mainWidget = widget;
    m_blender = nullptr;
    // Without a main window an overlay would be a stray top-level window of its own.
    if (!widget)
        return;
    m_blender = new BlenderWidget(nullptr);
    m_blender->setObjectName(QStringLiteral("MainWidgetBlender"));
    m_blender->setParent(widget);
    m_blender->hide();
}

void App::showBlender()
{
    m_blender->setFixedSize(m_mainWidget->width(), m_mainWidget->height());
    m_blender->show();
    m_blender->raise();
}

void App::slotSetBlendMainWidget(bool on)
{
    if (!m_mainWidget || !m_blender)
        return;
    if (on)
        showBlender();
    else
        m_blender->hide();
}

void App::slotFocusChanged(QWidget*, QWidget*)
{
    if (!m_mainWidget || !m_blender)
        return;
    if (QApplication::activeWindow() == m_mainWidget)
        m_blender->hide();
    else
        showBlender();
}

bool App::notify(QObject* receiver, QEvent* event)
{
    if (event->type() == QEvent::ApplicationActivate) {
        m_isInactive = false;
        emit applicationActivated();
    } else if (event->type() == QEvent::ApplicationDeactivate) {
        m_isInactive = true;
        emit applicationDeactivated();
    }
    return QApplication::notify(receiver, event);
}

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

QString App::logLine(const QDateTime& when, QtMsgType type, const QMessageLogContext& context,
                     const QString& message)
{
    QString word;
    switch (type) {
    case QtDebugMsg: word = QStringLiteral(" Debug: "); break;
    case QtWarningMsg: word = QStringLiteral(" Warning: "); break;
    case QtCriticalMsg: word = QStringLiteral(" Critical: "); break;
    case QtFatalMsg: word = QStringLiteral(" Fatal: "); break;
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
    if (type == QtFatalMsg)
        abort();
}

bool App::copyFileToFolder(const QString& source, const QString& folder, const QString& name)
{
    makePath(folder);
    const QString targetName = name.isEmpty() ? QFileInfo(source).fileName() : name;
    const QString target = folder + QLatin1Char('/') + targetName;
    if (QFileInfo::exists(target))
        return true;
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = in.readAll();
    if (in.error() != QFileDevice::NoError)
        return false;
    QFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    // A short write (full disk) must not leave a truncated copy that later calls take as good.
    const bool written = out.write(bytes) == bytes.size() && out.flush();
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
    return !QFile::exists(QStringLiteral("noautoupdate"));
}

QString App::applicationIdentifier() const
{
    const QStringList parts = QCoreApplication::organizationDomain().split(QLatin1Char('.'), Qt::KeepEmptyParts);
    return parts.last() + QLatin1Char('.') + parts.first() + QLatin1Char('.') + QCoreApplication::applicationName();
}

namespace {
void postMouseEvent(QEvent::Type type, QWidget* widget, int x, int y, Qt::MouseButton button,
                    Qt::MouseButtons buttons)
{
    if (!widget)
        return;
    const QPointF local(x, y);
    QCoreApplication::postEvent(widget, new QMouseEvent(type, local, widget->mapToGlobal(QPoint(x, y)), button,
                                                        buttons, Qt::NoModifier));
}
}  // namespace

void App::postMousePress(QWidget* widget, int x, int y, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    postMouseEvent(QEvent::MouseButtonPress, widget, x, y, button, buttons);
}

void App::postMouseRelease(QWidget* widget, int x, int y, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    postMouseEvent(QEvent::MouseButtonRelease, widget, x, y, button, buttons);
}

QPoint App::clickPoint(QWidget* widget, int x, int y)
{
    const QSize size = widget ? widget->size() : QSize(0, 0);
    return QPoint(x < 0 ? size.width() / 2 : x, y < 0 ? size.height() / 2 : y);
}

void App::postClick(QWidget* widget, int x, int y, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    if (!widget)
        return;
    const QPoint point = clickPoint(widget, x, y);
    postMousePress(widget, point.x(), point.y(), button, buttons);
    postMouseRelease(widget, point.x(), point.y(), button, buttons);
}

bool App::isDescendant(QObject* object, QObject* ancestor)
{
    if (!object || !ancestor)
        return false;
    return ancestor->findChildren<QObject*>().contains(object);
}

QWidget* App::findWidget(const QString& className)
{
    QWidget* result = nullptr;
    for (QWidget* topLevel : QApplication::topLevelWidgets()) {
        if (QString::fromLatin1(topLevel->metaObject()->className()) == className)
            return topLevel;
        for (QWidget* child : topLevel->findChildren<QWidget*>()) {
            if (QString::fromLatin1(child->metaObject()->className()) == className) {
                result = child;
                break;
            }
        }
    }
    return result;
}

// ---------------------------------------------------------------------------
// Links and dialogs
// ---------------------------------------------------------------------------

void App::openLink(const QString& link)
{
    QDesktopServices::openUrl(QUrl(link, QUrl::TolerantMode));
}

namespace {
QString siteRoot()
{
    return QString::fromLatin1(MakerLinks::SiteRoot);
}

// The application name as the maker's page paths spell it.
QString pageName()
{
    return QCoreApplication::applicationName().toLower();
}
}  // namespace

void App::initWebLinks()
{
    const QString app = siteRoot() + QStringLiteral("/apps/") + pageName();
    m_supportPageUrl = app;
    m_facebookPageUrl = app + QLatin1Char('/') + pageName() + QStringLiteral("facebook.php");
    m_twitterPageUrl = app + QLatin1Char('/') + pageName() + QStringLiteral("twitter.php");
    m_vkontaktePageUrl = app + QLatin1Char('/') + pageName() + QStringLiteral("vkontakte.php");
}

QString App::osName()
{
    return currentOsName();
}

HelpDialog* App::helpDialog() const
{
    return m_helpDialog.data();
}

void App::showHelpOnStart()
{
    if (HelpDialog::showOnStart())
        QTimer::singleShot(500, instance(), SLOT(slotHelp()));
}

void App::slotShowCssEditor()
{
    // A window of its own that nobody owns: closing it only hides it.
    auto* editor = new CssEditor(nullptr);
    editor->show();
}

void App::slotContactUs()
{
    const QString tag = isStoreEdition() ? QString() : QStringLiteral("I");
    const QString details = osName() + QLatin1Char(' ') + language() + QLatin1Char(' ') + tag;
    openLink(QStringLiteral("mailto:") + QString::fromLatin1(MakerLinks::ContactAddress)
             + QStringLiteral("?subject=Contact (") + QCoreApplication::applicationName() + QLatin1Char(' ')
             + QCoreApplication::applicationVersion() + QStringLiteral(") ") + details + QStringLiteral("&body="));
}

void App::slotTellFriend()
{
    QString page = siteRoot() + QStringLiteral("/apps/") + pageName() + QStringLiteral(".html");
    if (!m_supportPageUrl.isEmpty())
        page = m_supportPageUrl;
    else if (isStoreEdition())
        page.clear();
    const QString name = QCoreApplication::applicationName();
    openLink(QStringLiteral("mailto:?subject=Check out the cool ") + name + QStringLiteral(" app!&body=Hi, check out this cool ")
             + name + QStringLiteral(" app - available in the App Stores: ") + page);
}

void App::slotShowMoreApps()
{
    openLink(siteRoot() + QStringLiteral("/apps"));
}

void App::slotRateApp()
{
    // There is no rating page: an empty link opens nothing.
    openLink(QString());
}

void App::slotSupportPage()
{
    openLink(m_supportPageUrl.isEmpty() ? siteRoot() : m_supportPageUrl);
}

void App::slotHelp()
{
    // The dialog lives with the window it was opened over; once that window is gone it is built anew.
    if (m_helpDialog) {
        m_helpDialog->exec();
        return;
    }
    m_helpDialog = new HelpDialog(QApplication::activeWindow());
    for (const QString& slide : m_helpSlides)
        m_helpDialog->addSlide(slide);
    m_helpDialog->exec();
}

namespace {
// Runs a dialog made for one showing and deletes it, unless its parent took it along meanwhile.
void runOnce(QDialog* dialog)
{
    QPointer<QDialog> guard(dialog);
    dialog->exec();
    delete guard.data();
}
}  // namespace

void App::slotShareApp()
{
    runOnce(new TellDialog(QApplication::activeWindow()));
}

void App::slotJoin()
{
    runOnce(new JoinDialog(QApplication::activeWindow()));
}

void App::slotAbout()
{
    runOnce(new AboutDialog(m_mainWidget));
}

// ---------------------------------------------------------------------------
// Reminders and first-start counter
// ---------------------------------------------------------------------------

namespace {
constexpr int RateKind = 1;
constexpr int TellKind = 2;
constexpr int JoinKind = 4;
constexpr int EditionKindMask = 8;

struct FirstStartCounterConfig
{
    QString firstRoot;
    QString secondRoot;
    int firstTimeoutMs = 10000;
    // The spare server gets a limit too, so a silent server cannot keep a request open for ever.
    int secondTimeoutMs = QMRequest::Downloader::StandardAbortMs;
};

FirstStartCounterConfig& firstStartCounter()
{
    static FirstStartCounterConfig config;
    return config;
}

QString decodedLink(const char* encoded)
{
    return MTools::fromBase64Utf16(QString::fromLatin1(encoded));
}
}  // namespace

int App::chooseReminderKind(int kindMask, quint32 random)
{
    if (kindMask == EditionKindMask)
        return isStoreEdition() ? RateKind : TellKind;
    const bool rate = kindMask & RateKind;
    const bool tell = kindMask & TellKind;
    const bool join = kindMask & JoinKind;
    if (rate && tell && join) {
        static const int kinds[] = {RateKind, TellKind, JoinKind};
        return kinds[random % 3];
    }
    if (rate && tell)
        return random % 2 == 0 ? RateKind : TellKind;
    if (join && rate)
        return random % 2 == 0 ? RateKind : JoinKind;
    if (join && tell)
        return random % 2 == 0 ? JoinKind : TellKind;
    return kindMask;
}

void App::startAutoReminder(int period, int kindMask)
{
    int kind = kindMask;
    if (kindMask == EditionKindMask) {
        kind = chooseReminderKind(kindMask, 0);
    } else {
        QRandomGenerator generator(quint32(QTime::currentTime().msec()));
        kind = chooseReminderKind(kindMask, generator.generate());
    }
    m_reminderKind = kind;
    m_reminderPeriod = period;
    QTimer::singleShot(m_reminderDelay, this, SLOT(slotCallRateReminderInternal()));
}

void App::startRateReminder(int period) { startAutoReminder(period, RateKind); }
void App::startTellReminder(int period) { startAutoReminder(period, TellKind); }
void App::startJoinReminder(int period) { startAutoReminder(period, JoinKind); }

void App::slotCallRateReminder()
{
    m_reminderKind = RateKind;
    QTimer::singleShot(m_reminderDelay, this, SLOT(slotCallRateReminderInternal()));
}

void App::slotCallTellReminder()
{
    m_reminderKind = TellKind;
    QTimer::singleShot(m_reminderDelay, this, SLOT(slotCallRateReminderInternal()));
}

void App::slotCallJoinReminder()
{
    m_reminderKind = JoinKind;
    QTimer::singleShot(m_reminderDelay, this, SLOT(slotCallRateReminderInternal()));
}

void App::slotCallRateReminderInternal()
{
    if (!setting(QStringLiteral("AutoReminder"), true).toBool())
        return;
    const int count = setting(QStringLiteral("AutoReminderCount"), 1).toInt();
    // A period of 0 or less never shows a dialog; the checks are still counted.
    if (m_reminderPeriod > 0 && count % m_reminderPeriod == 0)
        runReminderDialog();
    setSetting(QStringLiteral("AutoReminderCount"), count == INT_MAX ? 1 : count + 1);
}

void App::runReminderDialog()
{
    QWidget* parent = QApplication::activeWindow();
    QPointer<ReminderDialog> dialog;
    if (m_reminderKind == RateKind)
        dialog = new RateReminderDialog(parent);
    else if (m_reminderKind == TellKind)
        dialog = new TellReminderDialog(parent);
    else
        dialog = new JoinReminderDialog(parent);
    dialog->exec();
    // The parent window may have taken the dialog along while it was open.
    const int answer = dialog ? dialog->answer() : 0;
    delete dialog.data();
    if (answer == 1)
        slotRateApp();
    if (answer == 1 || answer == 3)
        setSetting(QStringLiteral("AutoReminder"), false);
}

void App::countFirstStart()
{
    if (isStoreEdition() || setting(QStringLiteral("Initialized"), false).toBool())
        return;
    QTimer::singleShot(1000, this, SLOT(slotStartCount()));
    setSetting(QStringLiteral("Initialized"), true);
}

void App::setFirstStartCounterRoots(const QString& first, const QString& second)
{
    firstStartCounter().firstRoot = first;
    firstStartCounter().secondRoot = second;
}

void App::setFirstStartCounterTimeouts(int firstMs, int secondMs)
{
    firstStartCounter().firstTimeoutMs = firstMs;
    firstStartCounter().secondTimeoutMs = secondMs;
}

void App::slotStartCount()
{
    const FirstStartCounterConfig& config = firstStartCounter();
    const QString first = config.firstRoot.isEmpty() ? decodedLink(MakerLinks::CounterRootEncoded) : config.firstRoot;
    const QString second = config.secondRoot.isEmpty() ? decodedLink(MakerLinks::CounterRoot2Encoded) : config.secondRoot;
    const QString path = decodedLink(MakerLinks::CounterPathEncoded) + QCoreApplication::applicationName().toLower();
    // The answers carry nothing the program needs; only reaching one of the servers counts.
    if (QMRequest::Downloader::downloadText(first + path, config.firstTimeoutMs).isEmpty())
        QMRequest::Downloader::downloadText(second + path, config.secondTimeoutMs);
}

// ---------------------------------------------------------------------------
// Update check: programs override it
// ---------------------------------------------------------------------------

void App::slotCheckUpdate()
{
    qDebug() << "Not implemented";
}

}  // namespace QMWidgets
