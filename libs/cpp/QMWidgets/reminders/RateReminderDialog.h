#pragma once

#include <QMWidgets/reminders/ReminderDialog.h>

namespace QMWidgets {

// Asks the user to rate the program: Maybe Later, Never Ask Me Again, Rate It Now.
class RateReminderDialog : public ReminderDialog
{
    Q_OBJECT
public:
    explicit RateReminderDialog(QWidget* parent);
    ~RateReminderDialog() override;
};

}  // namespace QMWidgets
