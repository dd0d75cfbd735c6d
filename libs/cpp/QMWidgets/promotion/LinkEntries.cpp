/*
 * Builds store links and menu entries whose choice travels through a signal mapper, which turns
 * the action into its url text.
 */
#include <QMWidgets/promotion/LinkEntries.h>

#include <QMWidgets/application/MakerLinks.h>

#include <QAction>
#include <QMenu>
#include <QSignalMapper>

namespace QMWidgets {

QString storeAppLink(const QString& name, const QString& id)
{
    // The name "MyApp" with the id "id5" gives the path /app/myapp/id5 below the store root.
    return QLatin1String(MakerLinks::AppStoreRoot) + QStringLiteral("/app/") + name.toLower() + QLatin1Char('/') + id
           + QStringLiteral("?ls=1&mt=12");
}

void addLinkEntry(QMenu* menu, QSignalMapper* mapper, QObject* owner, const QPixmap& icon, const QString& title,
                  const QString& url)
{
    auto* action = new QAction(QIcon(icon), title, owner);
    QObject::connect(action, SIGNAL(triggered()), mapper, SLOT(map()));
    // map() looks up the action that called it, so one mapper serves many entries, each with its
    // own url.
    mapper->setMapping(action, url);
    menu->addAction(action);
}

}  // namespace QMWidgets
