/*
 * Puts the widgets it is given side by side in one horizontal row inside a frame, 5 pixels from
 * its edge and 3 pixels apart.
 */
#include <QMWidgets/container/MobileSimulator.h>

#include <QBoxLayout>

namespace QMWidgets {

MobileSimulator::MobileSimulator(QWidget* parent) : QFrame(parent), m_layout(new QHBoxLayout)
{
    setObjectName(QStringLiteral("MobileSimulator"));
    m_layout->setContentsMargins(5, 5, 5, 5);
    m_layout->setSpacing(3);
    setLayout(m_layout);
}

MobileSimulator::~MobileSimulator() = default;

void MobileSimulator::setWidget(QWidget* widget)
{
    m_widget = widget;
    m_layout->addWidget(widget);
}

}  // namespace QMWidgets
