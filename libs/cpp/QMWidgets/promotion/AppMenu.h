#pragma once

#include <QMenu>

class QAction;

namespace QMWidgets {

// The application menu: sharing, joining, the maker's pages, the update check or
// rating, the about box and Quit. Every entry but Quit goes to a slot of the
// application object, reached by name.
class AppMenu : public QMenu
{
    Q_OBJECT
public:
    explicit AppMenu(QWidget* parent);

    void hideSupportPage();
    // Hides "Rate this App" or "Check Updates", whichever the edition shows.
    void hideRate();
    void hideMoreApps();
    void hideShare();
    void hideJoin();

signals:
    void quitPressed();

private:
    QAction* addAppEntry(const QString& icon, const QString& text, const char* appSlot);
    static void hideEntry(QAction* action);

    QAction* m_rateOrUpdateAction = nullptr;
    QAction* m_shareAction = nullptr;
    QAction* m_joinAction = nullptr;
    QAction* m_moreAppsAction = nullptr;
    QAction* m_supportPageAction = nullptr;
};

}  // namespace QMWidgets
