/*
 * Builds the window shared by the reminder dialogs and records how the user answered. The
 * constructor leaves two things open for a subclass: the text label holds HTML whose heading and
 * CENTER tags are not yet closed, and the Now button has no caption. A click on an answer button
 * reaches its slot, which goes through answerWith() to store the code and close the dialog.
 */
#include <QMWidgets/reminders/ReminderDialog.h>

#include <QMWidgets/application/App.h>
#include <QMWidgets/application/WidgetFunctions.h>

#include <QBoxLayout>
#include <QFocusEvent>
#include <QLabel>
#include <QPushButton>

namespace QMWidgets {

namespace {
QPushButton* answerButton(const QString& text)
{
    auto* button = new QPushButton(text);
    styleAsPushButton(button);
    return button;
}
}  // namespace

ReminderDialog::ReminderDialog(QWidget* parent)
    : QDialog(parent)
{
    const QString app = QCoreApplication::applicationName();
    const bool small = App::isSmallScreen();
    setWindowTitle(tr("Help Spread the Word about \"") + app + QLatin1Char('"'));
    setObjectName(QStringLiteral("Dialog"));

    m_nowButton = answerButton(QString());
    m_maybeLaterButton = answerButton(tr("&Maybe Later"));
    // The same answer is offered on both sides of Never; a subclass sets its position by hiding
    // one of the pair.
    m_maybeLaterButton2 = answerButton(tr("&Maybe Later"));
    m_neverButton = answerButton(tr("&Never Ask Me Again"));
    connect(m_nowButton, SIGNAL(clicked()), this, SLOT(slotNow()));
    connect(m_maybeLaterButton, SIGNAL(clicked()), this, SLOT(slotMaybeLater()));
    connect(m_maybeLaterButton2, SIGNAL(clicked()), this, SLOT(slotMaybeLater()));
    connect(m_neverButton, SIGNAL(clicked()), this, SLOT(slotNeverAskMeAgain()));

    m_textLabel = new QLabel(QStringLiteral("<CENTER>") + (small ? QStringLiteral("<H4>") : QStringLiteral("<H3>"))
                             + tr("If you like ") + app + tr("-App,"));
    m_textLabel->setMinimumHeight(90);

    m_logoLabel = new QLabel;
    m_logoLabel->setObjectName(QStringLiteral("LogoLabel"));
    m_logoLabel->setFixedSize(90, 90);

    m_extraRow = new QHBoxLayout;
    m_extraRow->setContentsMargins(0, 0, 0, 0);
    m_extraRow->setSpacing(0);

    QBoxLayout* top = nullptr;
    if (small) {
        top = new QVBoxLayout;
        auto* logoRow = new QHBoxLayout;
        logoRow->addStretch(0);
        logoRow->addWidget(m_logoLabel);
        logoRow->addStretch(0);
        top->addLayout(logoRow);
    } else {
        top = new QHBoxLayout;
        top->addWidget(m_logoLabel);
    }
    top->setContentsMargins(0, 0, 0, 0);
    top->setSpacing(5);
    top->addWidget(m_textLabel);

    QBoxLayout* buttons = small ? static_cast<QBoxLayout*>(new QVBoxLayout) : new QHBoxLayout;
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(5);
    buttons->addWidget(m_maybeLaterButton);
    buttons->addWidget(m_neverButton);
    buttons->addWidget(m_maybeLaterButton2);
    buttons->addWidget(m_nowButton);

    auto* main = new QVBoxLayout;
    main->setContentsMargins(6, 6, 6, 6);
    main->setSpacing(1);
    main->addLayout(top);
    main->addLayout(m_extraRow);
    main->addLayout(buttons);
    // The widgets were created without a parent; installing the layout makes the dialog their
    // owner.
    setLayout(main);
}

ReminderDialog::~ReminderDialog() = default;

// Must pick the heading level that the constructor opened, hence the same small-screen test.
QString ReminderDialog::closingHeading()
{
    return App::isSmallScreen() ? QStringLiteral("</H4>") : QStringLiteral("</H3>");
}

// The code is stored before accept(), because that call ends exec() and emits finished(), where
// answer() may be read. Later and Never are accepted as well, so the dialog's result does not tell
// the answers apart.
void ReminderDialog::answerWith(int code)
{
    m_answer = code;
    accept();
}

void ReminderDialog::slotNow()
{
    answerWith(1);
}

void ReminderDialog::slotMaybeLater()
{
    answerWith(2);
}

void ReminderDialog::slotNeverAskMeAgain()
{
    answerWith(3);
}

void ReminderDialog::focusInEvent(QFocusEvent* event)
{
    QDialog::focusInEvent(event);
    // A subclass may have hidden either button, so the second is tried first and the first is the
    // fallback.
    QPushButton* later = m_maybeLaterButton2->isVisible() ? m_maybeLaterButton2 : m_maybeLaterButton;
    later->setFocus(Qt::OtherFocusReason);
}

}  // namespace QMWidgets
