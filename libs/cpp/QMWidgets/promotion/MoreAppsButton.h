#pragma once

#include <QPushButton>

class QAction;
class QMenu;
class QSignalMapper;

namespace QMWidgets {

// A push button whose drop-down menu links to the maker's other applications.
class MoreAppsButton : public QPushButton
{
    Q_OBJECT
public:
    explicit MoreAppsButton(QWidget* parent);

    void addApp(const QPixmap& icon, const QString& title, const QString& url);
    void addStoreApp(const QPixmap& icon, const QString& title, const QString& name, const QString& id);
    void addMenuSeparator();
    void addMenuAction(QAction* action);

public slots:
    void slotCallUrl(const QString& strUrl);

private:
    QMenu* m_menu = nullptr;
    QSignalMapper* m_mapper = nullptr;
};

}  // namespace QMWidgets
