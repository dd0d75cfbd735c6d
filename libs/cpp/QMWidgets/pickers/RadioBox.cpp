#include <QMWidgets/pickers/RadioBox.h>

#include <QAbstractButton>

namespace QMWidgets {

RadioBox::RadioBox(QBoxLayout::Direction direction, QWidget* parent)
    : QWidget(parent)
    , m_layout(new QBoxLayout(direction))
{
    // Shows only where the toolkit fills the background, e.g. when the box is a window.
    QPalette green;
    green.setBrush(backgroundRole(), QBrush(Qt::green));
    setPalette(green);

    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    setLayout(m_layout);
}

RadioBox::~RadioBox() = default;

void RadioBox::addButton(QAbstractButton* button)
{
    button->setCheckable(true);
    m_layout->addWidget(button);
    connect(button, SIGNAL(clicked()), this, SLOT(slotButtonClicked()));
}

// Every checkable button inside the box takes part, also those placed there without addButton.
void RadioBox::slotButtonClicked()
{
    auto* clicked = qobject_cast<QAbstractButton*>(sender());
    if (!clicked)
        return;
    for (QAbstractButton* button : findChildren<QAbstractButton*>())
        button->setChecked(false);
    clicked->setChecked(true);
}

}  // namespace QMWidgets
