/*
 * Shows the invitation text above a column of join buttons and opens a web page when one is
 * clicked. The constructor prepares a link template once; each click slot passes its own network
 * word to openJoinLink(), which fills the template and hands the address to LinkOpener.
 */
#include <QMWidgets/share/JoinWidget.h>

#include <QMWidgets/application/App.h>
#include <QMWidgets/application/LinkOpener.h>
#include <QMWidgets/application/MakerLinks.h>
#include <QMWidgets/share/SocialButtons.h>

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QUrl>

namespace QMWidgets {

JoinWidget::JoinWidget(QWidget* parent)
    : QFrame(parent)
{
    // Stays a template with its placeholders unfilled, since the network is not known until a
    // click.
    m_joinLinkTemplate =
        QString::fromLatin1(MakerLinks::SiteRoot) + QString::fromLatin1(MakerLinks::JoinPathTemplate);

    // The page addresses decide just whether a button is shown; a click opens the join link
    // instead. Without an App the three network buttons are hidden and e-mail remains.
    const App* app = App::instance();
    QPushButton* facebook =
        createSocialButton(QStringLiteral("FaceBookJoinButton"), app && !app->facebookPageUrl().isEmpty());
    QPushButton* twitter =
        createSocialButton(QStringLiteral("TwitterJoinButton"), app && !app->twitterPageUrl().isEmpty());
    QPushButton* vkontakte =
        createSocialButton(QStringLiteral("VKontakteJoinButton"), app && !app->vkontaktePageUrl().isEmpty());
    QPushButton* email = createSocialButton(QStringLiteral("EmailJoinButton"), true);

    connect(facebook, SIGNAL(clicked()), this, SLOT(slotFaceBookClicked()));
    connect(twitter, SIGNAL(clicked()), this, SLOT(slotTwitterClicked()));
    connect(vkontakte, SIGNAL(clicked()), this, SLOT(slotVKontakteClicked()));
    connect(email, SIGNAL(clicked()), this, SLOT(slotEmailClicked()));

    auto* heading = new QLabel(headingText());

    auto* centredColumn = new QHBoxLayout;
    centredColumn->setSpacing(0);
    centredColumn->setContentsMargins(0, 0, 0, 0);
    centredColumn->addStretch(0);
    centredColumn->addLayout(socialButtonColumn(facebook, twitter, vkontakte, email));
    centredColumn->addStretch(0);

    auto* layout = new QVBoxLayout;
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(heading);
    layout->addLayout(centredColumn);
    setLayout(layout);
}

// Two headings follow each other, each choosing its opening and closing tag by the same flag: H5
// then H4 on a small screen, H1 then H2 otherwise.
QString JoinWidget::headingText()
{
    const bool small = App::isSmallScreen();
    return (small ? QStringLiteral("<H5>") : QStringLiteral("<H1>")) + tr("Join us and stay informed<br>about our")
           + (small ? QStringLiteral("</H5>") : QStringLiteral("</H1>"))
           + (small ? QStringLiteral("<H4>") : QStringLiteral("<H2>")) + tr("   1. FREE APP Actions<br>")
           + tr("   2. APP Updates<br>") + tr("   3. New APPs<br>") + tr("   4. Important News<br>")
           + tr("   and more...") + (small ? QStringLiteral("</H4>") : QStringLiteral("</H2>"));
}

// Each arg() call fills the lowest-numbered placeholder left, so the application name must come
// first and the network second.
void JoinWidget::openJoinLink(const QString& social) const
{
    // The application name goes in as reported, capitals included.
    const QString link = m_joinLinkTemplate.arg(QCoreApplication::applicationName()).arg(social);
    // Tolerant parsing accepts characters such as the space in a name like "My App", which is
    // encoded as %20.
    LinkOpener::open(QUrl(link, QUrl::TolerantMode));
}

void JoinWidget::slotFaceBookClicked()
{
    openJoinLink(QStringLiteral("facebook"));
}

void JoinWidget::slotTwitterClicked()
{
    openJoinLink(QStringLiteral("twitter"));
}

void JoinWidget::slotVKontakteClicked()
{
    openJoinLink(QStringLiteral("vkontakte"));
}

// E-mail is handled like a network: it opens the join page with "email" in the network's place.
void JoinWidget::slotEmailClicked()
{
    openJoinLink(QStringLiteral("email"));
}

}  // namespace QMWidgets
