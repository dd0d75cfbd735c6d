/*
 * Fills a drop-down menu with links. Choosing an entry makes the shared mapper send its url text
 * to slotCallUrl, which hands it to LinkOpener; store applications take the same path once their
 * link is built from name and id.
 */
#include <QMWidgets/promotion/MoreAppsButton.h>

#include <QMWidgets/application/LinkOpener.h>
#include <QMWidgets/promotion/LinkEntries.h>

#include <QMenu>
#include <QSignalMapper>
#include <QUrl>

namespace QMWidgets {

MoreAppsButton::MoreAppsButton(QWidget* parent)
    : QPushButton(parent)
{
    m_mapper = new QSignalMapper(this);
    connect(m_mapper, SIGNAL(mappedString(const QString&)), this, SLOT(slotCallUrl(const QString&)));
    m_menu = new QMenu(this);
    setMenu(m_menu);
}

void MoreAppsButton::addApp(const QPixmap& icon, const QString& title, const QString& url)
{
    addLinkEntry(m_menu, m_mapper, this, icon, title, url);
}

void MoreAppsButton::addStoreApp(const QPixmap& icon, const QString& title, const QString& name, const QString& id)
{
    addApp(icon, title, storeAppLink(name, id));
}

void MoreAppsButton::addMenuSeparator()
{
    m_menu->addSeparator();
}

void MoreAppsButton::addMenuAction(QAction* action)
{
    // Bypasses the mapper: the action's own connections decide what it does, and its owner stays
    // the same.
    m_menu->addAction(action);
}

void MoreAppsButton::slotCallUrl(const QString& strUrl)
{
    LinkOpener::open(QUrl(strUrl));
}

}  // namespace QMWidgets
