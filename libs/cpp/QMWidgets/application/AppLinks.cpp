// The application object's links and dialogs: the maker's pages, mail, help, sharing, about.

#include <QMWidgets/application/App.h>

#include <QMWidgets/application/LinkOpener.h>
#include <QMWidgets/application/MakerLinks.h>
#include <QMWidgets/application/OsName.h>
#include <QMWidgets/css/CssEditor.h>
#include <QMWidgets/dialogs/AboutDialog.h>
#include <QMWidgets/help/HelpDialog.h>
#include <QMWidgets/share/JoinDialog.h>
#include <QMWidgets/share/TellDialog.h>

#include <QPointer>
#include <QTimer>
#include <QUrl>

namespace QMWidgets {

// ---------------------------------------------------------------------------
// Links and dialogs
// ---------------------------------------------------------------------------

void App::openLink(const QString& link)
{
    LinkOpener::open(QUrl(link, QUrl::TolerantMode));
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

}  // namespace QMWidgets
