/*
 * Passes each constructor's arguments on to QListWidgetItem, which adds the item to the view if
 * one is given.
 */
#include <QMWidgets/views/ListWidgetItem.h>

namespace QMWidgets {

ListWidgetItem::ListWidgetItem(QListWidget* view, int type) : QListWidgetItem(view, type)
{
}

ListWidgetItem::ListWidgetItem(const QString& text, QListWidget* view, int type) : QListWidgetItem(text, view, type)
{
}

ListWidgetItem::ListWidgetItem(const QIcon& icon, const QString& text, QListWidget* view, int type)
    : QListWidgetItem(icon, text, view, type)
{
}

// QListWidgetItem copies neither the type nor the owning view, so the copy belongs to no list.
ListWidgetItem::ListWidgetItem(const QListWidgetItem& other) : QListWidgetItem(other)
{
}

ListWidgetItem::~ListWidgetItem() = default;

}  // namespace QMWidgets
