/*
 * Turns the common reminder into a request for a rating: it completes the half-open HTML of the
 * base, captions the Now button and gives it the focus.
 */
#include <QMWidgets/reminders/RateReminderDialog.h>

#include <QLabel>
#include <QPushButton>

namespace QMWidgets {

RateReminderDialog::RateReminderDialog(QWidget* parent)
    : ReminderDialog(parent)
{
    m_maybeLaterButton2->hide();
    m_nowButton->setText(tr("&Rate It Now"));
    // The base text ends inside an open heading, so the heading is closed before CENTER.
    m_textLabel->setText(m_textLabel->text() + tr("<br>please rate it in the App Store.<br>Thanks!") + closingHeading()
                         + QStringLiteral("</CENTER>"));
    m_nowButton->setFocus(Qt::OtherFocusReason);
}

RateReminderDialog::~RateReminderDialog() = default;

}  // namespace QMWidgets
