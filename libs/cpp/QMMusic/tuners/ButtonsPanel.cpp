/*
 * Holds a fixed row of string buttons and, in repeat mode, sounds the checked one again at each
 * timer tick. A press restarts the timer, and the click that follows settles which button is
 * checked, at most one at a time.
 */
#include <QMMusic/tuners/ButtonsPanel.h>

#include <QMMusic/tuners/TuneButton.h>

#include <QMWidgets/application/App.h>

#include <QHBoxLayout>
#include <QResizeEvent>
#include <QTimer>

namespace QMMusic {

namespace {

constexpr int ButtonCount = 10;
constexpr int RepeatIntervalMs = 1000;
constexpr int FirstButtonSide = 46;
// A row as wide as six and a half buttons gives each button its side.
constexpr double WidthPerButtonSide = 6.5;

}  // namespace

ButtonsPanel::ButtonsPanel(QWidget* parent) : QFrame(parent)
{
    m_pTimer = new QTimer(this);
    m_pTimer->setInterval(RepeatIntervalMs);
    connect(m_pTimer, SIGNAL(timeout()), this, SLOT(slotTimeOut()));

    setObjectName(QStringLiteral("TuneButtonsPanel"));

    auto* layout = new QHBoxLayout;
    layout->setContentsMargins(20, 20, 20, 20);
    layout->addStretch(1);
    for (int index = 0; index < ButtonCount; ++index) {
        auto* button = new TuneButton(nullptr);
        button->setObjectName(QStringLiteral("TuneButton"));
        button->setFlat(true);
        // Hidden buttons take no room in the layout, and the stretches at both ends keep the shown
        // ones centred.
        button->hide();
        button->setFixedSize(FirstButtonSide, FirstButtonSide);
        m_buttons.insert(index, button);
        connect(button, SIGNAL(pressed()), this, SLOT(slotPressed()));
        connect(button, SIGNAL(clicked(bool)), this, SLOT(slotClicked(bool)));
        layout->addWidget(button);
    }
    layout->addStretch(1);
    setLayout(layout);

    // This comes last because it uses the timer and walks over the finished buttons.
    slotSetRepeatMode(QMWidgets::App::instance()->setting(QStringLiteral("Repeat"), false).toBool());
}

ButtonsPanel::~ButtonsPanel() = default;

TuneButton* ButtonsPanel::button(int index) const
{
    // An index outside 0 to 9 gives null.
    return m_buttons.value(index, nullptr);
}

void ButtonsPanel::slotClicked(bool checked)
{
    if (!m_bRepeatMode)
        return;
    for (TuneButton* button : qAsConst(m_buttons))
        button->setChecked(false);
    auto* clicked = qobject_cast<TuneButton*>(sender());
    if (!clicked)
        return;
    // Clicking another button moves the check to it; clicking the checked one passes false and
    // leaves none checked, which ends the repeats although the timer runs on.
    clicked->setChecked(checked);
}

void ButtonsPanel::slotPressed()
{
    // The press has just sounded its note: the next repeat is due one full interval after it,
    // not whenever the free-running clock happens to fire, nor counted from the release.
    if (m_bRepeatMode)
        m_pTimer->start();
}

void ButtonsPanel::slotTimeOut()
{
    for (TuneButton* button : qAsConst(m_buttons)) {
        if (button->isChecked()) {
            button->emitPlay();
            return;
        }
    }
}

void ButtonsPanel::slotSetRepeatMode(bool on)
{
    m_bRepeatMode = on;
    for (TuneButton* button : qAsConst(m_buttons)) {
        button->setCheckable(on);
        button->repaint();
    }
    if (on)
        m_pTimer->start(RepeatIntervalMs);
    else
        m_pTimer->stop();
}

void ButtonsPanel::resizeEvent(QResizeEvent* event)
{
    // A width of 650 gives a side of 100; fractions are cut off. Hidden buttons are resized too,
    // so one shown later already fits.
    const int side = int(event->size().width() / WidthPerButtonSide);
    for (TuneButton* button : qAsConst(m_buttons))
        button->setFixedSize(side, side);
    QWidget::resizeEvent(event);
}

}  // namespace QMMusic
