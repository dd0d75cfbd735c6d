#pragma once

#include <QFrame>

class QAction;
class QHBoxLayout;
class QMenu;
class QPushButton;
class QSignalMapper;

namespace QMWidgets {

class AppButton;

// The button bar across the top of a page: More (a menu the page fills), a centre and a
// right row for the page's own widgets, then Introduction, Share, Join Us and the
// application menu. Rate and More Apps exist but start hidden. Every button reaches a
// slot of the application object by name.
class PromoMenuBar : public QFrame
{
    Q_OBJECT
public:
    explicit PromoMenuBar(QWidget* parent);

    void addCenterWidget(QWidget* widget);
    void addRightWidget(QWidget* widget);
    void addApp(const QPixmap& icon, const QString& title, const QString& url);
    void addStoreApp(const QPixmap& icon, const QString& title, const QString& name, const QString& id);
    void addMoreAppsEntry();
    void addMenuSeparator();
    void addMenuAction(QAction* action);
    QMenu* moreMenu() const { return m_moreMenu; }

    // The first of each pair also hides the matching entry of the application menu.
    void hideSupportPage();
    void hideIntro();
    void hideIntroButton();
    void hideMore();
    void hideMoreButton();
    void hideRate();
    void hideRateButton();
    void hideMoreApps();
    void hideMoreAppsButton();
    void hideShare();
    void hideShareButton();
    void hideJoin();
    void hideJoinButton();

public slots:
    void slotCallUrl(const QString& strUrl);

private:
    QPushButton* createButton(const QString& name, const QString& toolTip);
    void connectToApp(QPushButton* button, const char* appSlot);
    void layOut();
    void hidePromotion();

    QMenu* m_moreMenu = nullptr;
    QSignalMapper* m_mapper = nullptr;
    QHBoxLayout* m_rightRow = nullptr;
    QHBoxLayout* m_centerRow = nullptr;
    QPushButton* m_introButton = nullptr;
    QPushButton* m_moreButton = nullptr;
    QPushButton* m_rateButton = nullptr;
    QPushButton* m_moreAppsButton = nullptr;
    QPushButton* m_shareButton = nullptr;
    QPushButton* m_joinButton = nullptr;
    AppButton* m_appButton = nullptr;
};

}  // namespace QMWidgets
