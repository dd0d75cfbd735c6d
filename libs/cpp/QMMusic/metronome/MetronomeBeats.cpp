/*
 * Creates the full row of labels once, then only shows, hides, enables or disables them, so a
 * change of bar length builds nothing new.
 */
#include <QMMusic/metronome/MetronomeBeats.h>

#include <QHBoxLayout>
#include <QLabel>

namespace QMMusic {

namespace {

constexpr int rowHeight = 60;
constexpr int labelSide = 50;

}  // namespace

MetronomeBeats::MetronomeBeats(QWidget* parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("MetronomeBeats"));
    setFixedHeight(rowHeight);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(5, 5, 5, 5);
    row->setSpacing(7);
    for (int i = 0; i < maximumBeats; ++i) {
        auto* label = new QLabel;
        label->setObjectName(QStringLiteral("Beat"));
        label->setFixedSize(labelSide, labelSide);
        // No beat is marked until the first setCurrentBeat.
        label->setEnabled(false);
        label->setAlignment(Qt::AlignCenter);
        m_labels.append(label);
        row->addWidget(label);
    }
    row->addStretch(1);
}

MetronomeBeats::~MetronomeBeats() = default;

void MetronomeBeats::setCurrentBeat(int i)
{
    // The limit is the whole row, not m_count, so a hidden label can be enabled too.
    if (i < 0 || i >= maximumBeats)
        return;
    for (QLabel* label : qAsConst(m_labels))
        label->setEnabled(false);
    m_labels.at(i)->setEnabled(true);
}

// With n = 4, labels 0 to 3 stay visible; 0 is valid and hides the whole row.
void MetronomeBeats::slotSetBeats(int n)
{
    if (n < 0 || n > maximumBeats)
        return;
    m_count = n;
    for (int i = 0; i < maximumBeats; ++i)
        m_labels.at(i)->setVisible(i < n);
}

}  // namespace QMMusic
