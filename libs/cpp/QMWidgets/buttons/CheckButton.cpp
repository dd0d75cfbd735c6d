/*
 * Splits the toggled signal of a checkable button into two signals without arguments, so a
 * receiver can connect to just one state.
 */
#include <QMWidgets/buttons/CheckButton.h>

namespace QMWidgets {

CheckButton::CheckButton(QWidget* parent) : QPushButton(parent)
{
    setCheckable(true);
    setChecked(false);
    connect(this, SIGNAL(toggled(bool)), this, SLOT(slotClicked(bool)));
}

CheckButton::~CheckButton() = default;

void CheckButton::slotClicked(bool checked)
{
    if (checked)
        emit onClicked();
    else
        emit offClicked();
}

}  // namespace QMWidgets
