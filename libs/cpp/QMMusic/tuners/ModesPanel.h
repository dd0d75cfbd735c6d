#pragma once

#include <QMMusic/tuners/TunersCommonPanel.h>

#include <QString>

class QAction;
class QMenu;
class QPixmap;
class QSignalMapper;

namespace QMMusic {

// The bar at the top of every tuner page: the common Repeat, Pitch and App buttons, a Modes
// button a page may give a menu of its own, and More, whose menu holds links to the maker's
// other applications, the instrument's music-shop pages and its encyclopedia article.
class ModesPanel : public TunersCommonPanel
{
    Q_OBJECT
public:
    explicit ModesPanel(QWidget* parent);
    ~ModesPanel() override;

    void setMustHaveUrl(const QString& url) { m_strMustHaveUrl = url; }
    void setNiceToHaveUrl(const QString& url) { m_strNiceToHaveUrl = url; }
    void setReadUrl(const QString& url) { m_strReadUrl = url; }
    void setHearUrl(const QString& url) { m_strHearUrl = url; }
    void setSeeUrl(const QString& url) { m_strSeeUrl = url; }
    void setWikipediaUrl(const QString& url) { m_strWikipediaUrl = url; }

    // "Must Have", "Nice to Have", "Read", "Hear", "See", a separator and "Wikipedia".
    void addShopActions();
    void addApp(const QPixmap& icon, const QString& title, const QString& url);
    void addStoreApp(const QPixmap& icon, const QString& title, const QString& name, const QString& id);
    QAction* addMenuSeparator();
    void addMenuAction(QAction* action);

    // Hidden until a page shows it and gives it a menu.
    QPushButton* modesButton() const { return m_pModesButton; }
    // Leaves Modes and More: the pitch, repeat and application menu are then offered elsewhere.
    void hideCommonButtons();

public slots:
    void slotMustHave();
    void slotNiceToHave();
    void slotRead();
    void slotHear();
    void slotSee();
    void slotWikipedia();
    void slotCallUrl(const QString& url);

private:
    void addShopAction(const QString& icon, const QString& text, const char* slot);

    QPushButton* m_pModesButton = nullptr;
    QPushButton* m_pMoreButton = nullptr;
    QMenu* m_pMoreMenu = nullptr;
    QSignalMapper* m_pMapper = nullptr;
    QString m_strMustHaveUrl;
    QString m_strNiceToHaveUrl;
    QString m_strReadUrl;
    QString m_strHearUrl;
    QString m_strSeeUrl;
    QString m_strWikipediaUrl;
};

}  // namespace QMMusic
