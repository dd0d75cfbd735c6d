#pragma once

#include <QMWidgets/reminders/ReminderDialog.h>

namespace QMWidgets {

// Asks the user to share the program, with the share buttons below the text.
class TellReminderDialog : public ReminderDialog
{
    Q_OBJECT
public:
    explicit TellReminderDialog(QWidget* parent);
    ~TellReminderDialog() override;
};

}  // namespace QMWidgets
