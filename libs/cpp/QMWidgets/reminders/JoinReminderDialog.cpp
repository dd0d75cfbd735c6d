/*
 * Turns the general reminder into a frame for a JoinWidget by hiding the base dialog's text and
 * two of its buttons.
 */
#include <QMWidgets/reminders/JoinReminderDialog.h>

#include <QMWidgets/share/JoinWidget.h>

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace QMWidgets {

JoinReminderDialog::JoinReminderDialog(QWidget* parent)
    : ReminderDialog(parent)
{
    setWindowTitle(tr("Join Us"));
    m_textLabel->hide();
    m_maybeLaterButton->hide();
    m_nowButton->hide();
    // The stretches on both sides keep the widget centred; the row's layout gives it its parent.
    m_extraRow->addStretch(1);
    m_extraRow->addWidget(new JoinWidget(nullptr));
    m_extraRow->addStretch(1);
}

JoinReminderDialog::~JoinReminderDialog() = default;

}  // namespace QMWidgets
