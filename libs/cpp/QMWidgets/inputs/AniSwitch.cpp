#include <QMWidgets/inputs/AniSwitch.h>

#include <QMWidgets/buttons/CheckButton.h>

#include <QBoxLayout>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QSignalTransition>
#include <QState>
#include <QStateMachine>

namespace QMWidgets {

namespace {
constexpr int SlideMilliseconds = 400;

// An area may shrink to whatever the switch's size leaves it: the switch is built to the size
// its owner gave it, not to the sizes buttons usually ask for.
QPushButton* makeArea(const QString& name)
{
    auto* area = new QPushButton;
    area->setObjectName(name);
    area->setMinimumSize(1, 1);
    return area;
}
}  // namespace

AniSwitch::AniSwitch(QWidget* parent) : QWidget(parent)
{
}

AniSwitch::~AniSwitch() = default;

void AniSwitch::init(bool withIcon, bool on)
{
    if (m_built)
        return;
    m_built = true;
    const int w = width();
    const int h = height();

    m_iconButton = new CheckButton(nullptr);
    m_iconButton->setFixedSize(h, h);
    m_iconButton->setFlat(true);
    m_iconButton->setObjectName(QStringLiteral("AniSwitchIcon"));
    connect(m_iconButton, SIGNAL(toggled(bool)), this, SIGNAL(toggled(bool)));

    // The knob covers the off area while on and the on area while off, so the area the user
    // sees, and clicks, is the one that switches.
    m_track = new QWidget;
    QPushButton* onArea = makeArea(QStringLiteral("AniSwitchOnArea"));
    QPushButton* offArea = makeArea(QStringLiteral("AniSwitchOffArea"));
    connect(onArea, SIGNAL(clicked()), this, SLOT(slotSetOff()));
    connect(offArea, SIGNAL(clicked()), this, SLOT(slotSetOn()));
    auto* trackLayout = new QHBoxLayout;
    trackLayout->setContentsMargins(0, 0, 0, 0);
    trackLayout->setSpacing(0);
    trackLayout->addWidget(onArea);
    trackLayout->addStretch(1);
    trackLayout->addWidget(offArea);
    m_track->setLayout(trackLayout);

    m_knob = new QPushButton(m_track);
    m_knob->setAutoFillBackground(true);
    m_knob->setFlat(true);
    m_knob->setObjectName(QStringLiteral("AniSwitchHandler"));
    if (withIcon) {
        m_knob->setFixedSize(w / 2 - h / 2, h);
    } else {
        m_iconButton->hide();
        m_knob->setFixedSize(w / 2, h);
    }
    m_knob->show();
    m_knob->raise();

    buildStateMachine(on);

    auto* layout = new QHBoxLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_iconButton);
    layout->addWidget(m_track);
    setLayout(layout);
}

// Each state sets the icon button's checked state on entry, which is what reports toggled().
void AniSwitch::buildStateMachine(bool on)
{
    m_stateMachine = new QStateMachine(this);
    auto* offState = new QState(m_stateMachine);
    offState->assignProperty(m_knob, "pos", QPoint(0, 0));
    offState->assignProperty(m_iconButton, "checked", false);
    auto* onState = new QState(m_stateMachine);
    onState->assignProperty(m_knob, "pos", QPoint(m_knob->width(), 0));
    onState->assignProperty(m_iconButton, "checked", true);
    m_stateMachine->setInitialState(on ? onState : offState);

    auto* slideOn = new QPropertyAnimation(m_knob, "pos", this);
    slideOn->setDuration(SlideMilliseconds);
    auto* slideOff = new QPropertyAnimation(m_knob, "pos", this);
    slideOff->setDuration(SlideMilliseconds);

    offState->addTransition(m_knob, SIGNAL(clicked()), onState)->addAnimation(slideOn);
    onState->addTransition(m_knob, SIGNAL(clicked()), offState)->addAnimation(slideOff);
    offState->addTransition(m_iconButton, SIGNAL(onClicked()), onState)->addAnimation(slideOn);
    onState->addTransition(m_iconButton, SIGNAL(offClicked()), offState)->addAnimation(slideOff);
    m_stateMachine->start();
}

bool AniSwitch::isOn() const
{
    return m_built && m_iconButton->isChecked();
}

void AniSwitch::setOn(bool on)
{
    if (m_built)
        m_iconButton->setChecked(on);
}

void AniSwitch::slotSetOn()
{
    setOn(true);
}

void AniSwitch::slotSetOff()
{
    setOn(false);
}

}  // namespace QMWidgets
