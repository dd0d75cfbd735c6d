/*
 * Builds four share buttons and routes their clicks. The three social slots go through openPage,
 * which asks App for an address and hands it to LinkOpener, while the e-mail slot calls App
 * directly. Each address is read twice: the constructor only tests whether it is empty, and the
 * click reads it afresh for opening.
 */
#include <QMWidgets/share/TellWidget.h>

#include <QMWidgets/application/App.h>
#include <QMWidgets/application/LinkOpener.h>
#include <QMWidgets/share/SocialButtons.h>

#include <QBoxLayout>
#include <QPushButton>
#include <QUrl>

namespace QMWidgets {

namespace {
// A pointer to the getter lets one function serve three pages. Without an App the result is an
// empty string, the same as for a page with no address.
QString pageLink(QString (App::*getter)() const)
{
    const App* app = App::instance();
    return app ? (app->*getter)() : QString();
}

void openPage(QString (App::*getter)() const)
{
    LinkOpener::open(QUrl(pageLink(getter), QUrl::TolerantMode));
}
}  // namespace

TellWidget::TellWidget(QWidget* parent)
    : QFrame(parent)
{
    // App must exist before this widget is built: otherwise these three flags are false, and
    // nothing here works them out again.
    QPushButton* facebook =
        createSocialButton(QStringLiteral("FaceBookShareButton"), !pageLink(&App::facebookPageUrl).isEmpty());
    QPushButton* twitter =
        createSocialButton(QStringLiteral("TwitterShareButton"), !pageLink(&App::twitterPageUrl).isEmpty());
    QPushButton* vkontakte =
        createSocialButton(QStringLiteral("VKontakteShareButton"), !pageLink(&App::vkontaktePageUrl).isEmpty());
    QPushButton* email = createSocialButton(QStringLiteral("EmailShareButton"), true);

    connect(facebook, SIGNAL(clicked()), this, SLOT(slotFaceBookClicked()));
    connect(twitter, SIGNAL(clicked()), this, SLOT(slotTwitterClicked()));
    connect(vkontakte, SIGNAL(clicked()), this, SLOT(slotVKontakteClicked()));
    connect(email, SIGNAL(clicked()), this, SLOT(slotEmailClicked()));

    setLayout(socialButtonColumn(facebook, twitter, vkontakte, email));
}

void TellWidget::slotFaceBookClicked()
{
    openPage(&App::facebookPageUrl);
}

void TellWidget::slotTwitterClicked()
{
    openPage(&App::twitterPageUrl);
}

void TellWidget::slotVKontakteClicked()
{
    openPage(&App::vkontaktePageUrl);
}

void TellWidget::slotEmailClicked()
{
    if (App* app = App::instance())
        app->slotTellFriend();
}

}  // namespace QMWidgets
