/*
 * Builds the bar of Repeat, Pitch and App and keeps it in step with TunerChoices, the state shared
 * by all bars. A choice goes to TunerChoices first; its signals come back to the slotShow slots of
 * every living bar, this one included, and those set the buttons. A repeat change is then passed
 * on as repeatModeChangedTo. Menu entries are connected by slot name, so renaming a slot can break
 * an entry without a compile error.
 */
#include <QMMusic/tuners/TunersCommonPanel.h>

#include <QMMusic/tuners/ConcertPitch.h>
#include <QMMusic/tuners/TunerChoices.h>

#include <QMWidgets/application/App.h>
#include <QMWidgets/dialogs/AboutDialog.h>

#include <QAction>
#include <QHBoxLayout>
#include <QIcon>
#include <QMenu>
#include <QPointer>
#include <QPushButton>

namespace QMMusic {

namespace {

constexpr int ButtonMinimumHeight = 32;

QPushButton* panelButton(const QString& text)
{
    auto* button = new QPushButton(text);
    button->setFlat(true);
    button->setObjectName(QStringLiteral("PanelButton"));
    return button;
}

}  // namespace

TunersCommonPanel::TunersCommonPanel(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("TunersCommonPanel"));

    m_pPitchButton = panelButton(tr("Pitch"));
    m_pRepeatButton = panelButton(tr("Repeat"));
    m_pAppButton = panelButton(tr("App"));
    m_pRepeatButton->setCheckable(true);
    m_pRepeatButton->setChecked(false);
    m_pPitchButton->setMinimumHeight(ButtonMinimumHeight);
    m_pAppButton->setMinimumHeight(ButtonMinimumHeight);
    // clicked comes from a user's click and not from setChecked. With toggled, each bar that
    // slotShowRepeat updates would call setRepeat again.
    connect(m_pRepeatButton, SIGNAL(clicked(bool)), this, SLOT(slotRepeatModeChanged(bool)));

    buildPitchMenu();
    buildAppMenu();

    m_pLayout = new QHBoxLayout;
    m_pLayout->setContentsMargins(10, 10, 10, 10);
    m_pLayout->setSpacing(5);
    m_pLayout->addWidget(m_pRepeatButton);
    m_pLayout->addStretch(1);
    m_pLayout->addWidget(m_pPitchButton);
    m_pLayout->addStretch(1);
    m_pLayout->addWidget(m_pAppButton);
    m_pLayout->addStretch(1);
    // Gives the buttons, created without a parent, to the panel.
    setLayout(m_pLayout);

    TunerChoices* choices = TunerChoices::instance();
    connect(choices, &TunerChoices::pitchChanged, this, &TunersCommonPanel::slotShowPitch);
    connect(choices, &TunerChoices::repeatChanged, this, &TunersCommonPanel::slotShowRepeat);
    // The pitch is written back, so a first start stores the default; building the bar
    // announces no repeat mode.
    slotShowPitch(choices->pitch());
    // Written through App instead of setPitch, so building one bar sends no pitchChanged to the
    // others.
    QMWidgets::App::instance()->setSetting(QStringLiteral("Pitch"), choices->pitch());
    m_pRepeatButton->setChecked(choices->repeat());
}

TunersCommonPanel::~TunersCommonPanel() = default;

void TunersCommonPanel::buildPitchMenu()
{
    auto* menu = new QMenu(m_pPitchButton);
    for (const ConcertPitch& pitch : concertPitches()) {
        QAction* action = menu->addAction(tr(pitch.menuText));
        // SLOT() puts a "1" in front of the signature, and this builds the same form by hand: 442
        // gives "1slotSetPitch442()". A pitch without such a slot would still appear in the menu,
        // but its connect would fail with just a run-time warning.
        const QByteArray slot = "1slotSetPitch" + QByteArray::number(pitch.hertz) + "()";
        connect(action, SIGNAL(triggered()), this, slot.constData());
    }
    m_pPitchButton->setMenu(menu);
}

// About is handled by the panel, which becomes the dialog's parent; the other entries call slots
// of the application object.
void TunersCommonPanel::buildAppMenu()
{
    auto* menu = new QMenu(m_pAppButton);
    QObject* app = QMWidgets::App::instance();
    const auto addEntry = [menu](const QString& icon, const QString& text, QObject* receiver, const char* slot) {
        QAction* action = menu->addAction(QIcon(QPixmap(icon)), text);
        connect(action, SIGNAL(triggered()), receiver, slot);
    };
    if (QMWidgets::App::isStoreEdition())
        addEntry(QStringLiteral(":/star.png"), tr("Rate this App"), app, SLOT(slotRateApp()));
    addEntry(QStringLiteral(":/recommend.png"), tr("Share"), app, SLOT(slotShareApp()));
    addEntry(QStringLiteral(":/join.png"), tr("Join"), app, SLOT(slotJoin()));
    addEntry(QStringLiteral(":/moreappsicon.png"), tr("More Apps"), app, SLOT(slotShowMoreApps()));
    addEntry(QStringLiteral(":/feedback.png"), tr("Contacts Us"), app, SLOT(slotContactUs()));
    addEntry(QStringLiteral(":/webpage.png"), tr("Support Page"), app, SLOT(slotSupportPage()));
    addEntry(QStringLiteral(":/appicon.png"), tr("About"), this, SLOT(slotAbout()));
    menu->addSeparator();
    QAction* quit = menu->addAction(tr("Quit"));
    connect(quit, SIGNAL(triggered()), app, SLOT(quit()));
    m_pAppButton->setMenu(menu);
}

void TunersCommonPanel::setPitch(int pitch)
{
    TunerChoices::instance()->setPitch(pitch);
}

// Only shows the value and stores nothing, so the constructor can use it for the first label: 440
// becomes "A4:440Hz".
void TunersCommonPanel::slotShowPitch(int pitch)
{
    m_pPitchButton->setText(QStringLiteral("A4:") + QString::number(pitch) + QStringLiteral("Hz"));
}

// triggered() carries no pitch, so each one has a slot of its own. buildPitchMenu finds these
// slots by name, which is why no direct call to them appears here.
void TunersCommonPanel::slotSetPitch415()
{
    setPitch(415);
}
void TunersCommonPanel::slotSetPitch430()
{
    setPitch(430);
}
void TunersCommonPanel::slotSetPitch435()
{
    setPitch(435);
}
void TunersCommonPanel::slotSetPitch439()
{
    setPitch(439);
}
void TunersCommonPanel::slotSetPitch440()
{
    setPitch(440);
}
void TunersCommonPanel::slotSetPitch442()
{
    setPitch(442);
}
void TunersCommonPanel::slotSetPitch443()
{
    setPitch(443);
}
void TunersCommonPanel::slotSetPitch445()
{
    setPitch(445);
}
void TunersCommonPanel::slotSetPitch452()
{
    setPitch(452);
}
void TunersCommonPanel::slotSetPitch460()
{
    setPitch(460);
}

// The clicked button has already flipped itself; the announcement sets the same state here again
// and brings the other bars into line.
void TunersCommonPanel::slotRepeatModeChanged(bool on)
{
    TunerChoices::instance()->setRepeat(on);
}

void TunersCommonPanel::slotShowRepeat(bool on)
{
    m_pRepeatButton->setChecked(on);
    // Emitted by every bar, not just the clicked one, so the buttons panel of each page follows.
    emit repeatModeChangedTo(on);
}

void TunersCommonPanel::slotAbout()
{
    // Closing the window while the box is open deletes the box with the panel.
    QPointer<QMWidgets::AboutDialog> dialog = new QMWidgets::AboutDialog(this);
    dialog->exec();
    // exec() runs an event loop of its own, so the panel may be gone when it returns and no member
    // may be touched after it. The QPointer is then null, and deleting null does nothing.
    delete dialog;
}

}  // namespace QMMusic
