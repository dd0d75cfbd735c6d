#include "Application.h"

#include "AppUpdateDialog.h"
#include "LegalNotices.h"

#include <QMRequest/Downloader.h>
#include <QMWidgets/dialogs/MMessageBox.h>
#include <QMWidgets/application/MakerLinks.h>

#include <QTimer>

namespace {
const QString DateFormat = QStringLiteral("yyyy-MM-dd");
// Kept in the settings store with the program's other per-user values.
const QString LastCheckKey = QStringLiteral("LastUpdateCheck");
constexpr int DaysBetweenChecks = 5;

struct UpdateConfig
{
    QString primaryHost;
    QString fallbackHost;
    int timeoutMs = 7000;
};

UpdateConfig& updateConfig()
{
    static UpdateConfig config;
    return config;
}
}  // namespace

Application::Application(int& argc, char** argv, const QString& organization, const QString& application)
    : QMWidgets::App(argc, argv, organization, application)
{
    setIndependentEdition(true);
    setAboutUsesText(legalNotices(aboutUsesText()));
    installSilentMessageHandler();
    if (AppUpdateDialog::checkUpdatesOnStart())
        QTimer::singleShot(2000, this, SLOT(nop_cuos()));
}

void Application::setUpdateHosts(const QString& primary, const QString& fallback)
{
    updateConfig().primaryHost = primary;
    updateConfig().fallbackHost = fallback;
}

QString Application::primaryUpdateHost()
{
    const QString& host = updateConfig().primaryHost;
    return host.isEmpty() ? QString::fromLatin1(QMWidgets::MakerLinks::UpdateHost) : host;
}

QString Application::fallbackUpdateHost()
{
    const QString& host = updateConfig().fallbackHost;
    return host.isEmpty() ? QString::fromLatin1(QMWidgets::MakerLinks::UpdateFallbackHost) : host;
}

void Application::setUpdateRequestTimeout(int msecs)
{
    updateConfig().timeoutMs = msecs;
}

QString Application::requestUpdateInfo(const QString& host)
{
    const QString url = host + QStringLiteral("/apps/appscontrol/updaterequest.php?appname=")
        + QCoreApplication::applicationName().toLower();
    return QMRequest::Downloader::downloadText(url, updateConfig().timeoutMs);
}

QString Application::requestUpdateInfoAnyHost()
{
    const QString answer = requestUpdateInfo(primaryUpdateHost());
    return answer.isEmpty() ? requestUpdateInfo(fallbackUpdateHost()) : answer;
}

int Application::updateStateOfAnswer(const QString& answer, const QDate& buildDate)
{
    if (!answer.contains(QLatin1String("!date!")))
        return 0;
    const QString field = answer.split(QStringLiteral(";;;"), Qt::KeepEmptyParts).last().trimmed();
    const QDate newest = QDate::fromString(field, DateFormat);
    // An unreadable date is invalid, and an invalid date is never later.
    return newest.isValid() && newest > buildDate ? 1 : -1;
}

int Application::queryUpdateState()
{
    return updateStateOfAnswer(requestUpdateInfoAnyHost(), instance()->buildDate());
}

void Application::showUpdateResult(bool newer)
{
    AppUpdateDialog dialog(nullptr);
    if (newer) {
        dialog.setText(tr("<CENTER><H2>The newer version of ") + QCoreApplication::applicationName()
                       + tr(" is available.<br>Go to the updates web page?</H2></CENTER>"));
        dialog.setPicture(QPixmap(QStringLiteral(":/update_available.png")));
    } else {
        dialog.setText(tr("<CENTER><H2>You are using the latest version available.<br>Go to the updates web page "
                          "anyway?</H2></CENTER>"));
        dialog.setPicture(QPixmap(QStringLiteral(":/update_not_available.png")));
    }
    dialog.exec();
}

void Application::slotCheckUpdate()
{
    const int state = queryUpdateState();
    if (state != 0) {
        showUpdateResult(state == 1);
        return;
    }
    QMWidgets::MMessageBox::critical(
        mainWidget(), QCoreApplication::applicationName() + tr(" Updates Check Error"),
        tr("<H3>No internet connection is available,<br>please, check the firewall settings and make sure that<br>"
           "you are not using the the internet connection via the proxy server.</H3>"),
        QMessageBox::Ok, QMessageBox::Ok);
}

QDate Application::lastUpdateCheck() const
{
    return QDate::fromString(setting(LastCheckKey, QString()).toString(), DateFormat);
}

void Application::storeLastUpdateCheck(const QDate& day)
{
    setSetting(LastCheckKey, day.toString(DateFormat));
}

void Application::nop_cuos()
{
    const QDate today = QDate::currentDate();
    const QDate last = lastUpdateCheck();
    if (!last.isValid()) {
        storeLastUpdateCheck(today);
        return;
    }
    if (last.daysTo(today) <= DaysBetweenChecks)
        return;
    const int state = queryUpdateState();
    if (state == 0)
        return;  // no answer: the next start asks again
    if (state == 1)
        showUpdateResult(true);
    storeLastUpdateCheck(today);
}
