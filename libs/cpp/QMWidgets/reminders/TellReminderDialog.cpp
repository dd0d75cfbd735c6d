/*
 * Completes the common reminder as an invitation to share. The share buttons go into the base's
 * extra row, centred by equal stretches, and of the answer buttons Never and the second Maybe
 * Later remain.
 */
#include <QMWidgets/reminders/TellReminderDialog.h>

#include <QMWidgets/share/TellWidget.h>

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace QMWidgets {

TellReminderDialog::TellReminderDialog(QWidget* parent)
    : ReminderDialog(parent)
{
    setWindowTitle(tr("Share"));
    m_textLabel->setText(m_textLabel->text() + tr("<br>Share it with Your Friends.<br>Thanks!") + closingHeading()
                         + QStringLiteral("</CENTER>"));
    m_maybeLaterButton->hide();
    m_nowButton->hide();
    m_extraRow->addStretch(1);
    m_extraRow->addWidget(new TellWidget(nullptr));
    m_extraRow->addStretch(1);
}

TellReminderDialog::~TellReminderDialog() = default;

}  // namespace QMWidgets
