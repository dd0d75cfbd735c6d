/*
 * Builds its buttons, menus and connections in the constructor, after which the page adds its own
 * widgets and links. Buttons without a menu send their clicks by slot name to the App object,
 * while links in the More menu go through the mapper to slotCallUrl and LinkOpener. The hide
 * methods act on the bar's buttons, on the entries of the application menu behind m_appButton, or
 * on both.
 */
#include <QMWidgets/promotion/PromoMenuBar.h>

#include <QMWidgets/application/App.h>
#include <QMWidgets/application/LinkOpener.h>
#include <QMWidgets/promotion/AppButton.h>
#include <QMWidgets/promotion/LinkEntries.h>
#include <QMWidgets/promotion/MenuHoverReset.h>

#include <QAction>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QSignalMapper>
#include <QUrl>

namespace QMWidgets {

namespace {
constexpr int kButtonWidth = 60;
constexpr int kButtonHeight = 32;
}  // namespace

PromoMenuBar::PromoMenuBar(QWidget* parent)
    : QFrame(parent)
{
    // Qt style sheets can select widgets by object name, so renaming one here or below detaches
    // any rule written for the old name.
    setObjectName(QStringLiteral("MenuBar"));
    m_mapper = new QSignalMapper(this);
    connect(m_mapper, SIGNAL(mappedString(const QString&)), this, SLOT(slotCallUrl(const QString&)));

    m_introButton = createButton(QStringLiteral("IntroButton"), tr("Introduction"));
    m_moreButton = createButton(QStringLiteral("MoreButton"), tr("More"));
    m_rateButton = createButton(QStringLiteral("RateButton"), tr("Rate App"));
    m_moreAppsButton = createButton(QStringLiteral("MoreAppsButton"), tr("More Apps"));
    m_shareButton = createButton(QStringLiteral("ShareButton"), tr("Share"));
    m_joinButton = createButton(QStringLiteral("JoinButton"), tr("Join Us"));

    m_moreMenu = new QMenu(m_moreButton);
    // Must happen before MenuHoverReset::install below, which ignores a button without a menu.
    m_moreButton->setMenu(m_moreMenu);
    // An explicit hide() survives the later move into the layout, whereas a button left alone
    // appears together with the bar. Hidden buttons take no room in the row.
    m_moreAppsButton->hide();
    m_rateButton->hide();

    m_appButton = new AppButton(nullptr);
    m_appButton->setFlat(true);
    m_appButton->setObjectName(QStringLiteral("AppButton"));
    m_appButton->setToolTip(tr("App Menu"));

    // The cast gives the braced list a single element type, without which the loop would not
    // compile.
    for (QPushButton* button : {static_cast<QPushButton*>(m_appButton), m_shareButton, m_joinButton,
                                m_moreAppsButton, m_rateButton, m_introButton, m_moreButton})
        button->setFixedSize(kButtonWidth, kButtonHeight);

    // Connected by hand because connectToApp listens to clicked(), and this button's click opens
    // its menu.
    connect(m_appButton, SIGNAL(quitPressed()), App::instance(), SLOT(quit()));
    connectToApp(m_rateButton, SLOT(slotRateApp()));
    connectToApp(m_introButton, SLOT(slotHelp()));
    connectToApp(m_moreAppsButton, SLOT(slotShowMoreApps()));
    connectToApp(m_shareButton, SLOT(slotShareApp()));
    connectToApp(m_joinButton, SLOT(slotJoin()));

    MenuHoverReset::install(m_moreButton);
    MenuHoverReset::install(m_appButton);

    layOut();
    // Asked only once, at construction; a later change of the answer does not reach a bar that
    // already exists.
    if (App::instance() && App::instance()->isPromotionHidden())
        hidePromotion();
}

QPushButton* PromoMenuBar::createButton(const QString& name, const QString& toolTip)
{
    // Has no parent yet; setLayout in layOut makes the bar the parent.
    auto* button = new QPushButton;
    button->setObjectName(name);
    button->setFlat(true);
    button->setToolTip(toolTip);
    return button;
}

void PromoMenuBar::connectToApp(QPushButton* button, const char* appSlot)
{
    connect(button, SIGNAL(clicked()), App::instance(), appSlot);
}

void PromoMenuBar::layOut()
{
    // This row and the centre row start empty and take no room until the page adds widgets.
    m_rightRow = new QHBoxLayout;
    m_centerRow = new QHBoxLayout;
    m_centerRow->setContentsMargins(0, 0, 0, 0);
    m_centerRow->setSpacing(0);

    auto* mainRow = new QHBoxLayout;
    mainRow->setContentsMargins(5, 5, 5, 5);
    mainRow->setSpacing(0);
    mainRow->addWidget(m_moreButton);
    // The two equal stretches centre the middle row between More and the right-hand group, not in
    // the whole bar. With a bar 1000 wide, a centre widget of 90 and four buttons on the right,
    // 990 - 60 - 240 - 90 = 600 is left, 300 on each side; the widget then spans 365 to 455, left
    // of the bar's middle at 500.
    mainRow->addStretch(1);
    mainRow->addLayout(m_centerRow);
    mainRow->addStretch(1);
    mainRow->addLayout(m_rightRow);
    for (QPushButton* button : {m_introButton, m_shareButton, m_joinButton, m_moreAppsButton, m_rateButton,
                                static_cast<QPushButton*>(m_appButton)})
        mainRow->addWidget(button);
    setLayout(mainRow);
}

// Of the bar's own buttons only Introduction is left alone. Widgets that the page adds are not
// affected.
void PromoMenuBar::hidePromotion()
{
    m_appButton->hide();
    m_appButton->hideSupportPage();
    m_moreButton->hide();
    m_appButton->hideRate();
    m_rateButton->hide();
    m_appButton->hideMoreApps();
    m_moreAppsButton->hide();
    m_shareButton->hide();
    m_appButton->hideShare();
    m_joinButton->hide();
    m_appButton->hideJoin();
}

void PromoMenuBar::addCenterWidget(QWidget* widget)
{
    // Widgets stand from left to right in the order of the calls, and the bar becomes their
    // parent.
    m_centerRow->addWidget(widget);
}

void PromoMenuBar::addRightWidget(QWidget* widget)
{
    m_rightRow->addWidget(widget);
}

void PromoMenuBar::addApp(const QPixmap& icon, const QString& title, const QString& url)
{
    // The bar owns the new action, and its url comes back through the mapper to slotCallUrl.
    addLinkEntry(m_moreMenu, m_mapper, this, icon, title, url);
}

void PromoMenuBar::addStoreApp(const QPixmap& icon, const QString& title, const QString& name, const QString& id)
{
    addApp(icon, title, storeAppLink(name, id));
}

void PromoMenuBar::addMoreAppsEntry()
{
    // Entries are appended, so the order of calls is the order in the menu. By default QMenu
    // collapses separators that stand at an end or next to each other, so these two leave no stray
    // lines.
    m_moreMenu->addSeparator();
    QAction* moreApps = m_moreMenu->addAction(QIcon(QPixmap(QStringLiteral(":/moreappsicon.png"))), tr("More Apps"));
    // Goes directly to the application object, as there is no url for the mapper to send.
    connect(moreApps, SIGNAL(triggered()), App::instance(), SLOT(slotShowMoreApps()));
    m_moreMenu->addSeparator();
}

void PromoMenuBar::addMenuSeparator()
{
    m_moreMenu->addSeparator();
}

void PromoMenuBar::addMenuAction(QAction* action)
{
    m_moreMenu->addAction(action);
}

// The bar has no button for this page, so only the menu entry is concerned.
void PromoMenuBar::hideSupportPage() { m_appButton->hideSupportPage(); }
// Introduction and More have no entry in the application menu, so both methods of each pair do the
// same.
void PromoMenuBar::hideIntro() { m_introButton->hide(); }
void PromoMenuBar::hideIntroButton() { m_introButton->hide(); }
void PromoMenuBar::hideMore() { m_moreButton->hide(); }
void PromoMenuBar::hideMoreButton() { m_moreButton->hide(); }

void PromoMenuBar::hideRate()
{
    // Outside the store edition this entry is Check Updates, so the call hides the update check
    // there.
    m_appButton->hideRate();
    m_rateButton->hide();
}

void PromoMenuBar::hideRateButton() { m_rateButton->hide(); }

void PromoMenuBar::hideMoreApps()
{
    m_appButton->hideMoreApps();
    m_moreAppsButton->hide();
}

// Leaves the entry in the application menu, as do the other methods here that hide only the Rate,
// Share or Join button.
void PromoMenuBar::hideMoreAppsButton() { m_moreAppsButton->hide(); }

void PromoMenuBar::hideShare()
{
    m_shareButton->hide();
    m_appButton->hideShare();
}

void PromoMenuBar::hideShareButton() { m_shareButton->hide(); }

void PromoMenuBar::hideJoin()
{
    m_joinButton->hide();
    m_appButton->hideJoin();
}

void PromoMenuBar::hideJoinButton() { m_joinButton->hide(); }

void PromoMenuBar::slotCallUrl(const QString& strUrl)
{
    // The mapper carries plain text, so the url is parsed only here.
    LinkOpener::open(QUrl(strUrl));
}

}  // namespace QMWidgets
