/*
 * Extends the common bar with Modes and More and opens the links behind More through LinkOpener. A
 * shop entry runs a fixed slot that reads its stored URL at the moment of the click, so the
 * setters may be called before or after addShopActions. Application entries share one signal
 * mapper, whose string arrives in slotCallUrl. Entries stand in the menu in the order of the add
 * calls.
 */
#include <QMMusic/tuners/ModesPanel.h>

#include <QMWidgets/application/LinkOpener.h>
#include <QMWidgets/promotion/LinkEntries.h>

#include <QAction>
#include <QHBoxLayout>
#include <QIcon>
#include <QMenu>
#include <QPixmap>
#include <QPushButton>
#include <QSignalMapper>
#include <QUrl>

namespace QMMusic {

namespace {

constexpr int ButtonMinimumHeight = 32;

void openLink(const QString& url)
{
    QMWidgets::LinkOpener::open(QUrl(url, QUrl::TolerantMode));
}

}  // namespace

ModesPanel::ModesPanel(QWidget* parent) : TunersCommonPanel(parent)
{
    setObjectName(QStringLiteral("ModesPanel"));

    m_pMapper = new QSignalMapper(this);
    connect(m_pMapper, SIGNAL(mappedString(const QString&)), this, SLOT(slotCallUrl(const QString&)));

    m_pModesButton = new QPushButton(tr("Modes"));
    m_pMoreButton = new QPushButton(tr("More"));
    for (QPushButton* button : {m_pModesButton, m_pMoreButton}) {
        button->setMinimumHeight(ButtonMinimumHeight);
        button->setFlat(true);
        button->setObjectName(QStringLiteral("PanelButton"));
    }
    // An explicit hide survives the move into the layout below, so showing the bar does not bring
    // the button up.
    m_pModesButton->hide();

    m_pMoreMenu = new QMenu(m_pMoreButton);
    m_pMoreButton->setMenu(m_pMoreMenu);

    // The base constructor has already installed this layout, so adding the buttons also makes the
    // panel their parent.
    m_pLayout->addWidget(m_pModesButton);
    m_pLayout->addWidget(m_pMoreButton);
}

ModesPanel::~ModesPanel() = default;

void ModesPanel::addShopActions()
{
    addShopAction(QStringLiteral(":/musthave.png"), tr("Must Have"), SLOT(slotMustHave()));
    addShopAction(QStringLiteral(":/nicetohave.png"), tr("Nice to Have"), SLOT(slotNiceToHave()));
    addShopAction(QStringLiteral(":/read.png"), tr("Read"), SLOT(slotRead()));
    addShopAction(QStringLiteral(":/ohr.png"), tr("Hear"), SLOT(slotHear()));
    addShopAction(QStringLiteral(":/eye.png"), tr("See"), SLOT(slotSee()));
    m_pMoreMenu->addSeparator();
    addShopAction(QStringLiteral(":/wikipedia.png"), tr("Wikipedia"), SLOT(slotWikipedia()));
}

// The slot is a string made by SLOT() and looked up on this panel at run time: a misspelled name
// still compiles, and the entry then does nothing but leave a warning.
void ModesPanel::addShopAction(const QString& icon, const QString& text, const char* slot)
{
    QAction* action = m_pMoreMenu->addAction(QIcon(QPixmap(icon)), text);
    connect(action, SIGNAL(triggered()), this, slot);
}

void ModesPanel::addApp(const QPixmap& icon, const QString& title, const QString& url)
{
    QMWidgets::addLinkEntry(m_pMoreMenu, m_pMapper, this, icon, title, url);
}

void ModesPanel::addStoreApp(const QPixmap& icon, const QString& title, const QString& name, const QString& id)
{
    addApp(icon, title, QMWidgets::storeAppLink(name, id));
}

QAction* ModesPanel::addMenuSeparator()
{
    return m_pMoreMenu->addSeparator();
}

void ModesPanel::addMenuAction(QAction* action)
{
    m_pMoreMenu->addAction(action);
}

// The buttons are hidden, not removed: the base class goes on updating them and emitting
// repeatModeChangedTo.
void ModesPanel::hideCommonButtons()
{
    m_pPitchButton->hide();
    m_pRepeatButton->hide();
    m_pAppButton->hide();
}

void ModesPanel::slotMustHave()
{
    openLink(m_strMustHaveUrl);
}
void ModesPanel::slotNiceToHave()
{
    openLink(m_strNiceToHaveUrl);
}
void ModesPanel::slotRead()
{
    openLink(m_strReadUrl);
}
void ModesPanel::slotHear()
{
    openLink(m_strHearUrl);
}
void ModesPanel::slotSee()
{
    openLink(m_strSeeUrl);
}
void ModesPanel::slotWikipedia()
{
    openLink(m_strWikipediaUrl);
}

void ModesPanel::slotCallUrl(const QString& url)
{
    openLink(url);
}

}  // namespace QMMusic
