/*
 * Keeps widths and heights in two parallel lists and lets a slider pick an index into them. A
 * slider move copies the preset into the spin boxes first and then emits what they hold, so a
 * listener gets the same size that resolution() returns. Presets have to be added in the order in
 * which the slider should run.
 */
#include <QMWidgets/container/ResolutionSetupWidget.h>

#include <QBoxLayout>
#include <QLabel>
#include <QSlider>
#include <QSpinBox>

namespace QMWidgets {

namespace {
// The spin boxes clamp to these limits, so a preset side of 50 would be shown, and returned, as
// 100.
constexpr int SmallestSide = 100;
constexpr int LargestSide = 30000;

QSpinBox* makeSideSpin()
{
    auto* spin = new QSpinBox;
    spin->setRange(SmallestSide, LargestSide);
    return spin;
}

QHBoxLayout* makeRow()
{
    auto* row = new QHBoxLayout;
    row->setContentsMargins(1, 1, 1, 1);
    row->setSpacing(1);
    return row;
}
}  // namespace

ResolutionSetupWidget::ResolutionSetupWidget(QWidget* parent)
    : QGroupBox(parent)
    , m_slider(new QSlider(Qt::Horizontal))
    , m_widthSpin(makeSideSpin())
    , m_heightSpin(makeSideSpin())
{
    m_slider->setTickInterval(1);
    m_slider->setTickPosition(QSlider::TicksBelow);
    connect(m_slider, SIGNAL(valueChanged(int)), this, SLOT(slotValueChanged(int)));

    // As wide as it may be, so the spin boxes beside it never squeeze its letter out of sight.
    auto* times = new QLabel(tr("x"));
    times->setFixedWidth(10);
    times->setAlignment(Qt::AlignCenter);

    auto* sliderRow = makeRow();
    sliderRow->addWidget(new QLabel(tr("Low")));
    sliderRow->addWidget(m_slider);
    sliderRow->addWidget(new QLabel(tr("High")));

    auto* sizeRow = makeRow();
    sizeRow->addWidget(m_widthSpin);
    sizeRow->addWidget(times);
    sizeRow->addWidget(m_heightSpin);

    auto* layout = new QVBoxLayout;
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(1);
    layout->addLayout(sliderRow);
    layout->addLayout(sizeRow);
    setLayout(layout);
}

ResolutionSetupWidget::~ResolutionSetupWidget() = default;

void ResolutionSetupWidget::addResolution(const QSize& size)
{
    m_widths.append(size.width());
    m_heights.append(size.height());
    // Keeps the slider on valid indexes: with 14 presets it runs from 0 to 13.
    m_slider->setRange(0, m_widths.size() - 1);
    // Filled in directly, because a slider that already stands at 0 sends no valueChanged.
    showPreset(0);
}

QSize ResolutionSetupWidget::resolution() const
{
    return QSize(m_widthSpin->value(), m_heightSpin->value());
}

void ResolutionSetupWidget::slotValueChanged(int index)
{
    showPreset(index);
    emit resolutionChanged(resolution());
}

void ResolutionSetupWidget::showPreset(int index)
{
    // Until the first preset arrives the slider has Qt's default range of 0 to 99, so an index may
    // have no preset behind it.
    if (index < 0 || index >= m_widths.size())
        return;
    m_widthSpin->setValue(m_widths.at(index));
    m_heightSpin->setValue(m_heights.at(index));
}

}  // namespace QMWidgets
