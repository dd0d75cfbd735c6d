#pragma once

#include <QFrame>
#include <QMap>
#include <QString>
#include <QStringList>

class QAction;
class QMenu;
class QPushButton;

namespace QMMusic {

class ChordsButtonsPanel;
class ChordsTabBar;
class FavoritesDeleteDlg;

// The strip under the chord view: a sequence of chords as tabs (text root + "\n" + type), buttons
// to add the chooser's chord, remove the selected one, switch sound on tab clicks, transpose the
// whole sequence by 1 to 11 semitones, and the favourites menu of named sequences kept in the
// settings ("FavoritesCount", "Favorite%1"; sound switch "TransposerSoundOn").
class Transposer : public QFrame
{
    Q_OBJECT
public:
    explicit Transposer(QWidget* parent = nullptr);

    void setButtonsPanel(ChordsButtonsPanel* panel);

    int currentTabIndex() const;
    void setCurrentTabIndex(int index);
    QStringList chords() const;
    void setChords(const QStringList& texts);

    void loadSoundSetting();
    bool isSoundOn() const;

    void loadFavorites();
    void saveFavorites();
    void updateFavoritesMenu();
    QMap<QString, QStringList> favorites() const { return m_mapFavorites; }

    // Moves every tab's root by the step in the entry's text ("3 #" or "3 b").
    void transpose(QAction* entry, bool up);

    ChordsTabBar* tabBar() const { return m_pTabBar; }
    QMenu* favoritesMenu() const { return m_pFavoritesMenu; }
    QMenu* transposeMenu() const;
    FavoritesDeleteDlg* deleteDialog() const { return m_pDeleteDialog; }

signals:
    // The page should sound its current chord.
    void play();

public slots:
    void slotSoundClicked();
    void slotTransposeD();
    void slotTransposeB();
    void slotNewFavorite();
    void slotSaveFavorite();
    void slotLoadFavorite();
    void slotDeleteFavorite();
    void slotTabClicked();
    void slotAddChord();
    void slotRemoveChord();
    void slotChordsCountChanged(int count);

private:
    void createButtons();
    void createTransposeMenu();
    void layOut();
    // Hands the current tab's chord to the chooser panel; false when there is none to hand.
    bool showCurrentTabChord();

    ChordsTabBar* m_pTabBar = nullptr;
    ChordsButtonsPanel* m_pButtonsPanel = nullptr;
    QStringList m_lstFlatRoots;
    QStringList m_lstSharpRoots;
    QMenu* m_pFavoritesMenu = nullptr;
    QMap<QString, QStringList> m_mapFavorites;
    QPushButton* m_pTransposeButton = nullptr;
    QAction* m_pSaveAction = nullptr;
    QPushButton* m_pRemoveButton = nullptr;
    QPushButton* m_pSoundButton = nullptr;
    FavoritesDeleteDlg* m_pDeleteDialog = nullptr;
    QPushButton* m_pAddButton = nullptr;
    QPushButton* m_pFavoritesButton = nullptr;
    QMenu* m_pTransposeMenu = nullptr;
};

}  // namespace QMMusic
