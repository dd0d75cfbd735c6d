#pragma once

#include <QString>

class QMenu;
class QObject;
class QPixmap;
class QSignalMapper;

// Menu entries that open web links; shared by the promotion bar and the more-apps button.
namespace QMWidgets {

// The app store's page of an application: the name lower-cased, the id as given.
QString storeAppLink(const QString& name, const QString& id);

// Appends an entry owned by owner; choosing it makes the mapper send the url text.
void addLinkEntry(QMenu* menu, QSignalMapper* mapper, QObject* owner, const QPixmap& icon, const QString& title,
                  const QString& url);

}  // namespace QMWidgets
