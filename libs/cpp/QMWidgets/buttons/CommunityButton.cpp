/*
 * Builds the drop-down menu once, in the constructor, and connects its entries to slots. Each site
 * slot hands its own stored address to openPage(), which passes it on to LinkOpener. The address
 * is read at the click, so the setters may be called at any time after construction.
 */
#include <QMWidgets/buttons/CommunityButton.h>

#include <QMWidgets/application/App.h>
#include <QMWidgets/application/LinkOpener.h>

#include <QMenu>
#include <QUrl>

namespace QMWidgets {

namespace {
QIcon pictureIcon(const QString& resource)
{
    return QIcon(QPixmap(resource));
}

// An address that was never set opens nothing.
void openPage(const QString& address)
{
    const QUrl url(address, QUrl::TolerantMode);
    // Text that cannot be parsed as a URL is dropped here in the same way as an empty one.
    if (url.isValid() && !url.isEmpty())
        LinkOpener::open(url);
}
}  // namespace

CommunityButton::CommunityButton(QWidget* parent) : QPushButton(parent)
{
    auto* menu = new QMenu(this);
    QAction* share = menu->addAction(pictureIcon(QStringLiteral(":/share_hover.png")), tr("Share"));
    // Without an App at construction the Share entry still appears but is connected to nothing.
    if (App* app = App::instance())
        connect(share, SIGNAL(triggered()), app, SLOT(slotShareApp()));
    menu->addSeparator();
    menu->addAction(pictureIcon(QStringLiteral(":/pix/facebook.png")), QStringLiteral("FaceBook"), this,
                    SLOT(slotFaceBook()));
    menu->addAction(pictureIcon(QStringLiteral(":/pix/youtube.png")), QStringLiteral("YouTube"), this,
                    SLOT(slotYouTube()));
    menu->addAction(pictureIcon(QStringLiteral(":/pix/twitter.png")), QStringLiteral("Twitter"), this,
                    SLOT(slotTwitter()));
    menu->addAction(pictureIcon(QStringLiteral(":/pix/xing.png")), QStringLiteral("Xing"), this, SLOT(slotXing()));
    menu->addAction(pictureIcon(QStringLiteral(":/pix/mailru.png")), QStringLiteral("MoiMir"), this,
                    SLOT(slotMoiMir()));
    // setMenu() does not take ownership; the menu is freed as a child of this button.
    setMenu(menu);
}

CommunityButton::~CommunityButton() = default;

void CommunityButton::slotFaceBook()
{
    openPage(m_faceBookUrl);
}

void CommunityButton::slotYouTube()
{
    openPage(m_youTubeUrl);
}

void CommunityButton::slotTwitter()
{
    openPage(m_twitterUrl);
}

void CommunityButton::slotXing()
{
    openPage(m_xingUrl);
}

void CommunityButton::slotMoiMir()
{
    openPage(m_moiMirUrl);
}

}  // namespace QMWidgets
