#pragma once

#include <QMWidgets/reminders/ReminderDialog.h>

namespace QMWidgets {

// Asks the user to join the maker's news; the join buttons carry the words.
class JoinReminderDialog : public ReminderDialog
{
    Q_OBJECT
public:
    explicit JoinReminderDialog(QWidget* parent);
    ~JoinReminderDialog() override;
};

}  // namespace QMWidgets
