/*
 * Switches one row between two looks, the bar with its stop button or the label, as progress
 * values come in. The code doing the work feeds slotSetProgress and polls isStopped(), because a
 * press on the stop button only sets a flag and interrupts nothing.
 */
#include <QMWidgets/progress/ComboProgress.h>

#include <QMWidgets/application/WidgetFunctions.h>

#include <QBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

namespace QMWidgets {

namespace {
constexpr int Finished = 100;
}  // namespace

ComboProgress::ComboProgress(QWidget* parent)
    : QWidget(parent)
    , m_bar(new QProgressBar)
    , m_stopButton(new QPushButton)
    , m_label(new QLabel)
{
    // Styled by its object name; it has neither text nor icon.
    setNameAndToolTip(m_stopButton, QStringLiteral("ComboProgressStop"), tr("Stop"));
    m_stopButton->setFixedSize(20, 20);
    m_stopButton->setFlat(true);
    connect(m_stopButton, SIGNAL(clicked()), this, SLOT(slotStopPressed()));

    auto* layout = new QHBoxLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_bar);
    layout->addWidget(m_stopButton);
    layout->addWidget(m_label);
    setLayout(layout);
    setIdle(true);
}

ComboProgress::~ComboProgress() = default;

void ComboProgress::setIdle(bool idle)
{
    m_label->setVisible(idle);
    m_bar->setVisible(!idle);
    m_stopButton->setVisible(!idle);
}

int ComboProgress::value() const
{
    return m_bar->value();
}

void ComboProgress::slotSetProgress(int value)
{
    // Returns before touching the bar or the flag: after 40, 99 and 100, value() still gives 99,
    // and an earlier stop press stays readable.
    if (value >= Finished) {
        setIdle(true);
        return;
    }
    if (m_label->isVisible())
        setIdle(false);
    // Any value below 100 clears a stop press, so the work has to read isStopped() before it
    // reports again.
    m_stopped = false;
    m_bar->setValue(value);
}

void ComboProgress::slotStopPressed()
{
    m_stopped = true;
    if (!m_label->isVisible())
        setIdle(true);
}

}  // namespace QMWidgets
