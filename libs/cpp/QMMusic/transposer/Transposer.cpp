/*
 * Keeps a chord sequence as the texts of a tab bar and builds the rest on those texts: transposing
 * rewrites them, a favourite is a named copy of them, and a clicked tab is handed to the chooser
 * panel before play() is emitted. The tab bar's count signal switches the buttons that need a
 * chord on and off. Favourites pass through m_mapFavorites, which is reloaded from the settings
 * before a menu rebuild, a save or a delete, so that several windows can share one store. Adding,
 * showing and transposing chords do nothing until setButtonsPanel() has supplied a panel.
 */
#include <QMMusic/transposer/Transposer.h>

#include <QMMusic/chords/ChordsButtonsPanel.h>
#include <QMMusic/transposer/ChordsTabBar.h>
#include <QMMusic/transposer/DefaultFavorite.h>
#include <QMMusic/transposer/FavoritesDeleteDlg.h>

#include <QMWidgets/application/App.h>
#include <QMWidgets/dialogs/MMessageBox.h>
#include <QMWidgets/promotion/MenuHoverReset.h>

#include <QAction>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QVBoxLayout>

namespace QMMusic {

namespace {

const QString SoundSettingKey = QStringLiteral("TransposerSoundOn");
const QString FavoritesCountKey = QStringLiteral("FavoritesCount");
// %1 is a position counted from 0: with a count of 2, the entries read are Favorite0 and
// Favorite1.
const QString FavoriteKey = QStringLiteral("Favorite%1");
// Twelve semitones would lead back to the same root. The limit also keeps transpose() inside its
// two-octave lists.
constexpr int LargestStep = 11;

// Without the program's application object (a library user's own QApplication) the strip
// works with the defaults and stores nothing.
QVariant setting(const QString& key, const QVariant& defaultValue)
{
    auto* app = QMWidgets::App::instance();
    return app ? app->setting(key, defaultValue) : defaultValue;
}

void setSetting(const QString& key, const QVariant& value)
{
    if (auto* app = QMWidgets::App::instance())
        app->setSetting(key, value);
}

// Another program window may have written the store since this one last read it: take its
// changes in (and hand ours out) before the favourites are read or written.
void syncSettings()
{
    if (auto* app = QMWidgets::App::instance())
        app->settings()->sync();
}

// A menu entry's text marks its shortcut with "&" and starts right-aligned shortcut text at a
// tab; a favourite's name must show as the user wrote it.
QString menuEntryText(const QString& name)
{
    // Doubling "&" makes the menu draw one: "Rock & Roll" becomes "Rock && Roll". The result is
    // for display only and must not be used as a key into the favourites.
    QString text = name;
    text.replace(QLatin1Char('&'), QStringLiteral("&&"));
    text.replace(QLatin1Char('\t'), QLatin1Char(' '));
    return text;
}

QPushButton* createFlatButton(const QString& text, const QString& objectName)
{
    // The button has no parent yet; it gets one when layOut() installs the layouts.
    auto* button = new QPushButton(text);
    button->setFlat(true);
    button->setObjectName(objectName);
    return button;
}

// The spelling the root lists use for the four roots they do not hold, so that a sequence
// holding them is transposed whole.
QString listSpelling(const QString& root)
{
    static const QMap<QString, QString> equivalents{{QStringLiteral("C b"), QStringLiteral("B")},
                                                    {QStringLiteral("F b"), QStringLiteral("E")},
                                                    {QStringLiteral("E #"), QStringLiteral("F")},
                                                    {QStringLiteral("B #"), QStringLiteral("C")}};
    // "B #" gives "C"; a root that is not in the table comes back unchanged.
    return equivalents.value(root, root);
}

}  // namespace

// The order matters. The buttons must exist before the menus, which take them as parents, and the
// tab bar, the delete dialog and the favourites menu must exist before updateFavoritesMenu(),
// which uses all three. The closing slotChordsCountChanged(0) puts the buttons into the state for
// an empty strip, since no count signal has been sent yet.
Transposer::Transposer(QWidget* parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("Transposer"));

    m_pDeleteDialog = new FavoritesDeleteDlg(this);

    m_pTabBar = new ChordsTabBar;
    m_pTabBar->setMovable(true);
    m_pTabBar->setUsesScrollButtons(true);
    connect(m_pTabBar, SIGNAL(tabClicked()), this, SLOT(slotTabClicked()));
    connect(m_pTabBar, SIGNAL(countChanged(int)), this, SLOT(slotChordsCountChanged(int)));

    createButtons();
    createTransposeMenu();

    const QStringList octave{QStringLiteral("C"), QStringLiteral("D b"), QStringLiteral("D"), QStringLiteral("E b"),
                             QStringLiteral("E"), QStringLiteral("F"),   QStringLiteral("G b"), QStringLiteral("G"),
                             QStringLiteral("A b"), QStringLiteral("A"), QStringLiteral("B b"), QStringLiteral("B")};
    const QStringList sharpOctave{QStringLiteral("C"), QStringLiteral("C #"), QStringLiteral("D"),
                                  QStringLiteral("D #"), QStringLiteral("E"), QStringLiteral("F"),
                                  QStringLiteral("F #"), QStringLiteral("G"), QStringLiteral("G #"),
                                  QStringLiteral("A"), QStringLiteral("A #"), QStringLiteral("B")};
    // Two octaves in a row give 24 entries, with each root at positions p and p + 12, so a step up
    // or down needs no wrap-around. Both lists must keep the same semitone order from C.
    m_lstFlatRoots = octave + octave;
    m_lstSharpRoots = sharpOctave + sharpOctave;

    m_pTransposeButton->setMenu(m_pTransposeMenu);

    m_pFavoritesMenu = new QMenu(m_pFavoritesButton);
    m_pFavoritesMenu->setObjectName(QStringLiteral("FavoritesMenu"));
    updateFavoritesMenu();
    m_pFavoritesButton->setMenu(m_pFavoritesMenu);
    // Another window may have saved or deleted favourites since: the menu shows the store.
    connect(m_pFavoritesMenu, &QMenu::aboutToShow, this, &Transposer::updateFavoritesMenu);
    QMWidgets::MenuHoverReset::install(m_pTransposeButton);
    QMWidgets::MenuHoverReset::install(m_pFavoritesButton);

    layOut();
    slotChordsCountChanged(0);
}

void Transposer::createButtons()
{
    m_pAddButton = createFlatButton(QStringLiteral("+"), QStringLiteral("PushButtonAdd"));
    m_pFavoritesButton = createFlatButton(QStringLiteral("Favorites"), QStringLiteral("TransposerButton"));
    m_pSoundButton = createFlatButton(tr("Sound On"), QStringLiteral("TransposerButton"));
    m_pTransposeButton = createFlatButton(tr("Transpose"), QStringLiteral("TransposerButton"));
    m_pRemoveButton = createFlatButton(QStringLiteral("-"), QStringLiteral("PushButtonRemove"));

    m_pSoundButton->setCheckable(true);
    loadSoundSetting();

    connect(m_pAddButton, SIGNAL(clicked()), this, SLOT(slotAddChord()));
    connect(m_pRemoveButton, SIGNAL(clicked()), this, SLOT(slotRemoveChord()));
    connect(m_pSoundButton, SIGNAL(clicked()), this, SLOT(slotSoundClicked()));

    m_pAddButton->setToolTip(tr("Add chord"));
    m_pRemoveButton->setToolTip(tr("Remove selected chord"));
    m_pAddButton->setFixedSize(40, 40);
    m_pRemoveButton->setFixedSize(40, 40);
    m_pSoundButton->setFixedHeight(40);
    m_pTransposeButton->setFixedHeight(40);
    m_pFavoritesButton->setFixedHeight(40);
}

// The entries run from "11 #" down to "1 #", then from "1 b" to "11 b", so the small steps meet in
// the middle. transpose() reads the number back out of these texts, so their form must stay a
// number, a space and the sign.
void Transposer::createTransposeMenu()
{
    m_pTransposeMenu = new QMenu(m_pTransposeButton);
    m_pTransposeMenu->setObjectName(QStringLiteral("TransposerMenu"));
    for (int step = LargestStep; step >= 1; --step)
        m_pTransposeMenu->addAction(QString::number(step) + QStringLiteral(" #"), this, SLOT(slotTransposeD()));
    for (int step = 1; step <= LargestStep; ++step)
        m_pTransposeMenu->addAction(QString::number(step) + QStringLiteral(" b"), this, SLOT(slotTransposeB()));
}

void Transposer::layOut()
{
    auto* buttonsRow = new QHBoxLayout;
    buttonsRow->setSpacing(3);
    buttonsRow->setContentsMargins(1, 1, 1, 1);
    buttonsRow->addWidget(m_pAddButton);
    buttonsRow->addSpacing(4);
    buttonsRow->addWidget(m_pRemoveButton);
    buttonsRow->addSpacing(4);
    buttonsRow->addWidget(m_pSoundButton);
    buttonsRow->addStretch(1);
    buttonsRow->addWidget(m_pTransposeButton);
    buttonsRow->addStretch(1);
    buttonsRow->addWidget(m_pFavoritesButton);

    auto* tabsRow = new QHBoxLayout;
    tabsRow->setSpacing(0);
    tabsRow->setContentsMargins(0, 0, 0, 0);
    tabsRow->addWidget(m_pTabBar);

    const bool small = QMWidgets::App::isSmallScreen();
    auto* frame = new QFrame;
    frame->setObjectName(QStringLiteral("TransposerFrame"));
    auto* frameLayout = new QVBoxLayout;
    const int frameMargin = small ? 1 : 3;
    frameLayout->setSpacing(frameMargin);
    frameLayout->setContentsMargins(frameMargin, frameMargin, frameMargin, frameMargin);
    frameLayout->addLayout(buttonsRow);
    frameLayout->addLayout(tabsRow);
    frame->setLayout(frameLayout);

    auto* layout = new QHBoxLayout;
    if (small) {
        layout->setSpacing(1);
        layout->setContentsMargins(1, 1, 1, 1);
    }
    layout->addWidget(frame);
    setLayout(layout);
}

// The panel is not owned here and must stay alive as long as it is set.
void Transposer::setButtonsPanel(ChordsButtonsPanel* panel)
{
    m_pButtonsPanel = panel;
}

int Transposer::currentTabIndex() const
{
    return m_pTabBar->currentIndex();
}

void Transposer::setCurrentTabIndex(int index)
{
    m_pTabBar->setCurrentIndex(index);
}

QStringList Transposer::chords() const
{
    QStringList texts;
    for (int i = 0; i < m_pTabBar->count(); ++i)
        texts.append(m_pTabBar->tabText(i));
    return texts;
}

// Replaces the whole sequence. Each text must have the tab form, root, line break, type, because
// transpose() and the favourites rely on it.
void Transposer::setChords(const QStringList& texts)
{
    slotNewFavorite();
    for (const QString& text : texts)
        m_pTabBar->addTab(text);
}

QMenu* Transposer::transposeMenu() const
{
    return m_pTransposeMenu;
}

void Transposer::loadSoundSetting()
{
    const bool on = setting(SoundSettingKey, true).toBool();
    m_pSoundButton->setChecked(on);
    m_pSoundButton->setText(on ? tr("Sound On") : tr("Sound Off"));
}

bool Transposer::isSoundOn() const
{
    return m_pSoundButton->isChecked();
}

// A checkable button has already toggled when clicked() arrives, so isChecked() is the new state.
// loadSoundSetting() uses setChecked(), which sends no clicked(), so loading does not write the
// setting back.
void Transposer::slotSoundClicked()
{
    const bool on = m_pSoundButton->isChecked();
    m_pSoundButton->setText(on ? tr("Sound On") : tr("Sound Off"));
    setSetting(SoundSettingKey, on);
}

void Transposer::slotChordsCountChanged(int count)
{
    const bool any = count != 0;
    m_pTransposeButton->setEnabled(any);
    m_pRemoveButton->setEnabled(any);
    // The save action is null until updateFavoritesMenu() has built the menu, and it is replaced
    // at each rebuild.
    if (m_pSaveAction)
        m_pSaveAction->setEnabled(any);
    m_pSoundButton->setEnabled(any);
}

// The new tab goes to the end. The line break between root and type is what transpose() later
// splits at.
void Transposer::slotAddChord()
{
    if (!m_pButtonsPanel)
        return;
    m_pTabBar->addTab(m_pButtonsPanel->rootText() + QLatin1Char('\n') + m_pButtonsPanel->typeText());
}

void Transposer::slotRemoveChord()
{
    const int index = m_pTabBar->currentIndex();
    if (index >= 0)
        m_pTabBar->removeTab(index);
}

void Transposer::slotTabClicked()
{
    // The chord is set first, so that the page sounds the clicked chord.
    if (showCurrentTabChord() && m_pSoundButton->isChecked())
        emit play();
}

bool Transposer::showCurrentTabChord()
{
    // The index is -1 when the bar has no tabs.
    const int index = m_pTabBar->currentIndex();
    if (!m_pButtonsPanel || index < 0)
        return false;
    QString name = m_pTabBar->tabText(index);
    // The panel gets the name in one piece: "G #\nmaj7" is passed as "G #maj7".
    name.remove(QLatin1Char('\n'));
    m_pButtonsPanel->setChord(name);
    return true;
}

// One slot serves all the sharp entries, and sender() tells which was chosen. Called directly
// rather than by a signal, it passes null, and transpose() then does nothing.
void Transposer::slotTransposeD()
{
    transpose(qobject_cast<QAction*>(sender()), true);
}

void Transposer::slotTransposeB()
{
    transpose(qobject_cast<QAction*>(sender()), false);
}

// Rewrites each tab's root and keeps its type. With "3 #", "G\nm" is found at position 7 of the
// flat list and moves to 10, giving "B b\nm"; with "3 b" it is found at 19 and moves to 16, giving
// "E\nm". A tab whose root is in neither place looked up stays as it is, while the others still
// move.
void Transposer::transpose(QAction* entry, bool up)
{
    if (!entry || !m_pButtonsPanel)
        return;
    // The text before the separator is the number: "3 #" splits at the space into "3", and "3 b"
    // splits at the "b" into "3 ", which is then trimmed.
    const QString separator = up ? QStringLiteral(" ") : QStringLiteral("b");
    bool ok = false;
    const int step = entry->text().split(separator, Qt::KeepEmptyParts).first().trimmed().toInt(&ok);
    if (!ok)
        return;

    for (int i = 0; i < m_pTabBar->count(); ++i) {
        const QString text = m_pTabBar->tabText(i);
        const QStringList parts = text.split(QLatin1Char('\n'), Qt::KeepEmptyParts);
        const QString root = listSpelling(parts.first());
        const QString type = parts.size() >= 2 ? parts.last() : QString();
        // The spelling is chosen anew for each tab from its present text. "F #\n7" raised by 1
        // becomes "G\n7"; raised by 1 again, it has no "#" left and becomes "A b\n7".
        const QStringList& roots = text.contains(QLatin1Char('#')) ? m_lstSharpRoots : m_lstFlatRoots;
        // The first hit lies in the lower octave, the last in the upper, so the step stays inside.
        const int position = up ? roots.indexOf(root) : roots.lastIndexOf(root);
        if (position < 0)
            continue;
        // The extremes still fit: B going up 11 reaches 11 + 11 = 22, and C going down 11 reaches
        // 12 - 11 = 1.
        const int target = up ? position + step : position - step;
        if (target < 0 || target >= roots.size())
            continue;
        m_pTabBar->setTabText(i, roots.at(target) + QLatin1Char('\n') + type);
    }
}

// --- favourites ---------------------------------------------------------------

void Transposer::loadFavorites()
{
    syncSettings();
    m_mapFavorites.clear();
    // A store without a count yields one entry, which falls back to the default favourite. A
    // stored count of 0 yields none, so the default does not return once the user has deleted the
    // last favourite.
    const int count = setting(FavoritesCountKey, 1).toInt();
    for (int i = 0; i < count; ++i) {
        const QString value = setting(FavoriteKey.arg(i), defaultFavoriteText).toString();
        const QStringList parts = value.split(QLatin1Char(':'), Qt::KeepEmptyParts);
        // "Name:B\nm,E\nm" gives the key "Name" with the chords "B\nm" and "E\nm". If two entries
        // have the same name, the later one replaces the earlier.
        m_mapFavorites.insert(parts.first(), parts.last().split(QLatin1Char(','), Qt::KeepEmptyParts));
    }
}

// Numbers the entries afresh from 0 in the map's key order, so a deletion leaves no gap: removing
// one of three writes a count of 2 and entries 0 and 1. Entries past the count are not read by
// loadFavorites().
void Transposer::saveFavorites()
{
    setSetting(FavoritesCountKey, m_mapFavorites.size());
    int i = 0;
    for (auto it = m_mapFavorites.constBegin(); it != m_mapFavorites.constEnd(); ++it, ++i)
        setSetting(FavoriteKey.arg(i), it.key() + QLatin1Char(':') + it.value().join(QLatin1Char(',')));
    syncSettings();
}

void Transposer::updateFavoritesMenu()
{
    loadFavorites();

    // The menu may be rebuilt from one of its own entries' slots: delete the old entries later.
    const QList<QAction*> oldEntries = m_pFavoritesMenu->actions();
    for (QAction* entry : oldEntries) {
        m_pFavoritesMenu->removeAction(entry);
        // Only actions the menu owns are deleted; any other is merely taken out of it.
        if (entry->parent() == m_pFavoritesMenu)
            entry->deleteLater();
    }

    m_pFavoritesMenu->addAction(QIcon(QStringLiteral(":/new.png")), tr("&New"), this, SLOT(slotNewFavorite()));
    m_pSaveAction =
        m_pFavoritesMenu->addAction(QIcon(QStringLiteral(":/save.png")), tr("&Save..."), this, SLOT(slotSaveFavorite()));
    m_pFavoritesMenu->addAction(QIcon(QStringLiteral(":/delete.png")), tr("&Delete..."), this,
                                SLOT(slotDeleteFavorite()));
    m_pSaveAction->setEnabled(m_pTabBar->count() > 0);

    // The dialog is refilled together with the menu, so both list the same names.
    m_pDeleteDialog->clearNames();
    for (auto it = m_mapFavorites.constBegin(); it != m_mapFavorites.constEnd(); ++it)
        m_pDeleteDialog->addName(it.key());

    m_pFavoritesMenu->addSeparator();
    for (auto it = m_mapFavorites.constBegin(); it != m_mapFavorites.constEnd(); ++it) {
        QAction* entry = m_pFavoritesMenu->addAction(menuEntryText(it.key()), this, SLOT(slotLoadFavorite()));
        entry->setData(it.key());
    }
}

void Transposer::slotNewFavorite()
{
    // Removing a tab shifts the rest down, so index 0 is the right one each time. Each removal
    // also reports the new count, and the last one disables the buttons.
    for (int i = m_pTabBar->count(); i > 0; --i)
        m_pTabBar->removeTab(0);
}

void Transposer::slotLoadFavorite()
{
    auto* entry = qobject_cast<QAction*>(sender());
    if (!entry)
        return;
    // The entry's text is escaped for the menu; the name itself rides along as its data.
    const QString name = entry->data().isValid() ? entry->data().toString() : entry->text();
    const auto it = m_mapFavorites.constFind(name);
    if (it == m_mapFavorites.constEnd())
        return;
    // This passes a reference into the map. The count signals sent while the tabs change must
    // therefore not lead to a reload of the favourites.
    setChords(it.value());
    // The tab bar highlights the first loaded chord; the page shows that chord too.
    showCurrentTabChord();
}

void Transposer::slotSaveFavorite()
{
    QString name;
    for (;;) {
        bool ok = false;
        name = QInputDialog::getText(this, tr("Save Favorite"), tr("Favorite's Name:"), QLineEdit::Normal, name, &ok);
        if (!ok)
            return;
        if (name.isEmpty()) {
            QMWidgets::MMessageBox::warning(this, tr("Warning"), tr("Can not create the favorite without name"),
                                            QMessageBox::Ok, QMessageBox::NoButton);
            return;
        }
        // The stored form separates the name from the chords with ":"; such a name would come
        // back cut. The dialog asks again with what was typed, to be mended rather than retyped.
        if (!name.contains(QLatin1Char(':')))
            break;
        QMWidgets::MMessageBox::warning(this, tr("Warning"), tr("The name of a favorite can not contain \":\""),
                                        QMessageBox::Ok, QMessageBox::NoButton);
    }
    // The whole list is written back, so it is first read again: what another window stored
    // since this one last read the list stays.
    loadFavorites();
    // A name already in the map has its chords replaced without a question. Loading leaves the
    // tabs alone, so chords() is still the sequence on screen.
    m_mapFavorites.insert(name, chords());
    saveFavorites();
    updateFavoritesMenu();
}

void Transposer::slotDeleteFavorite()
{
    updateFavoritesMenu();  // lists what the store holds now, also what another window saved
    if (m_pDeleteDialog->exec() != QDialog::Accepted)
        return;
    const QString name = m_pDeleteDialog->selectedName();
    if (name.isEmpty())
        return;
    const QString question = tr("Remove the favorite:\n \"") + name + tr("\"?");
    const int answer = QMWidgets::MMessageBox::warning(this, tr("Warning"), question,
                                                       QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    if (answer != QMessageBox::Yes)
        return;
    // The store may have changed while the two dialogs were open, so it is read again before being
    // written back. Removing a name that has gone meanwhile does nothing.
    loadFavorites();
    m_mapFavorites.remove(name);
    saveFavorites();
    updateFavoritesMenu();
}

}  // namespace QMMusic
