/*
 * Gives settings pages a common base whose slotApply() does nothing until overridden.
 */
#include <QMWidgets/settings/SettingsWidget.h>

namespace QMWidgets {

SettingsWidget::SettingsWidget(QWidget* parent)
    : QWidget(parent)
{
}

SettingsWidget::~SettingsWidget() = default;

void SettingsWidget::slotApply()
{
}

}  // namespace QMWidgets
