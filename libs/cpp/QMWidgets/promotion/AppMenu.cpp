/*
 * Builds the menu once, in display order, and keeps pointers to the entries that can be hidden
 * later. Application entries are connected by slot name to the App object, while Quit leaves as a
 * signal for the menu's user to handle.
 */
#include <QMWidgets/promotion/AppMenu.h>

#include <QMWidgets/application/App.h>

#include <QAction>

namespace QMWidgets {

namespace {

// A picture made for a wide button face carries its glyph in the middle; a menu icon is square,
// and the whole face would shrink the glyph to a few pixels. The menu shows the middle square.
QIcon entryIcon(const QString& path)
{
    // A picture that cannot be loaded is 0 x 0; it skips the crop and gives an empty icon.
    QPixmap picture(path);
    if (picture.width() > picture.height()) {
        const int side = picture.height();
        // A 60 x 32 picture has side 32 and left edge (60 - 32) / 2 = 14, so columns 14 to 45
        // remain.
        picture = picture.copy((picture.width() - side) / 2, 0, side, side);
    }
    return QIcon(picture);
}

}  // namespace

AppMenu::AppMenu(QWidget* parent)
    : QMenu(parent)
{
    const bool store = App::isStoreEdition();
    // Rating comes first in the store edition, the update check after Support Page in the other.
    // Only one of them is created, so one member serves both and hideRate needs no test of the
    // edition.
    if (store)
        m_rateOrUpdateAction = addAppEntry(QStringLiteral(":/star.png"), tr("Rate this App"), SLOT(slotRateApp()));
    m_shareAction = addAppEntry(QStringLiteral(":/share_hover.png"), tr("Share"), SLOT(slotShareApp()));
    m_joinAction = addAppEntry(QStringLiteral(":/join_hover.png"), tr("Join Us"), SLOT(slotJoin()));
    m_moreAppsAction = addAppEntry(QStringLiteral(":/moreappsicon.png"), tr("More Apps"), SLOT(slotShowMoreApps()));
    addAppEntry(QStringLiteral(":/feedback.png"), tr("Contacts Us"), SLOT(slotContactUs()));
    m_supportPageAction = addAppEntry(QStringLiteral(":/webpage.png"), tr("Support Page"), SLOT(slotSupportPage()));
    if (!store)
        m_rateOrUpdateAction = addAppEntry(QStringLiteral(":/star.png"), tr("Check Updates"), SLOT(slotCheckUpdate()));
    addAppEntry(QStringLiteral(":/appicon.png"), tr("About"), SLOT(slotAbout()));
    addSeparator();
    QAction* quit = addAction(tr("Quit"));
    connect(quit, SIGNAL(triggered()), this, SIGNAL(quitPressed()));
}

QAction* AppMenu::addAppEntry(const QString& icon, const QString& text, const char* appSlot)
{
    QAction* action = addAction(entryIcon(icon), text);
    // The application object must exist before the menu is built. The slot name is checked only at
    // run time, where a wrong one leaves the entry without effect.
    connect(action, SIGNAL(triggered()), App::instance(), appSlot);
    return action;
}

void AppMenu::hideEntry(QAction* action)
{
    if (action)
        action->setVisible(false);
}

void AppMenu::hideSupportPage() { hideEntry(m_supportPageAction); }
void AppMenu::hideRate() { hideEntry(m_rateOrUpdateAction); }
void AppMenu::hideMoreApps() { hideEntry(m_moreAppsAction); }
void AppMenu::hideShare() { hideEntry(m_shareAction); }
void AppMenu::hideJoin() { hideEntry(m_joinAction); }

}  // namespace QMWidgets
