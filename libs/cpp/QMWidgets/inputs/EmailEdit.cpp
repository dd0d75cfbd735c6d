/*
 * Joins a line edit with two send buttons and keeps the buttons in step with the text. Each edit
 * passes through slotTextChanged(), which reports the text and then checks it against the shared
 * address pattern. A click on a button emits the current text in the matching signal, and the
 * sending itself is left to whoever is connected.
 */
#include <QMWidgets/inputs/EmailEdit.h>

#include <QMWidgets/application/WidgetFunctions.h>

#include <MTools/TextEncoding.h>

#include <QBoxLayout>
#include <QLineEdit>
#include <QPushButton>

namespace QMWidgets {

namespace {
QPushButton* makeSendButton(const QString& name, const QString& toolTip)
{
    auto* button = new QPushButton;
    setNameAndToolTip(button, name, toolTip);
    button->setFixedSize(24, 24);
    button->setFlat(true);
    // The buttons start disabled because the initial empty text causes no textChanged() that would
    // have it checked.
    button->setEnabled(false);
    return button;
}
}  // namespace

EmailEdit::EmailEdit(QWidget* parent)
    : QWidget(parent)
    , m_lineEdit(new QLineEdit)
    , m_eCardButton(makeSendButton(QStringLiteral("CardEditButton"), tr("Send an ecard")))
    , m_emailButton(makeSendButton(QStringLiteral("EmailEditButton"), tr("Send an email")))
{
    connect(m_lineEdit, SIGNAL(textChanged(const QString&)), this, SLOT(slotTextChanged()));
    connect(m_eCardButton, SIGNAL(clicked()), this, SLOT(slotSendECard()));
    connect(m_emailButton, SIGNAL(clicked()), this, SLOT(slotSendEmail()));

    auto* layout = new QHBoxLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_lineEdit);
    layout->addWidget(m_eCardButton);
    layout->addWidget(m_emailButton);
    setLayout(layout);
}

EmailEdit::~EmailEdit() = default;

void EmailEdit::setText(const QString& text)
{
    m_lineEdit->setText(text);
    // A changed text has already been checked through slotTextChanged(). This call also covers
    // setting the text that is already there, for which the line edit reports no change.
    enableButtonsForText();
}

QString EmailEdit::text() const
{
    return m_lineEdit->text();
}

void EmailEdit::slotSendEmail()
{
    // The text is not checked here. Only the disabled button holds back an incomplete address, so
    // a direct call of this slot emits any text.
    emit sendEmail(text());
}

void EmailEdit::slotSendECard()
{
    emit sendECard(text());
}

void EmailEdit::slotTextChanged()
{
    // Listeners run before the buttons are updated, so during this signal the buttons still
    // reflect the previous text.
    emit textChanged(text());
    enableButtonsForText();
}

void EmailEdit::enableButtonsForText()
{
    const bool isAddress = MTools::emailRegExp().exactMatch(text());
    m_eCardButton->setEnabled(isAddress);
    m_emailButton->setEnabled(isAddress);
}

}  // namespace QMWidgets
