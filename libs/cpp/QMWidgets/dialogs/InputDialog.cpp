/*
 * One dialog serves two kinds of question by holding a number field and a text field as pages of a
 * stack and showing the page the mode selects. The static functions build it on the heap, fill in
 * the field, block in exec() and read the answer back before deleting it. They report acceptance
 * through ok, which may be null.
 */
#include <QMWidgets/dialogs/InputDialog.h>

#include <QMWidgets/application/App.h>
#include <QMWidgets/application/WidgetFunctions.h>

#include <QBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>

namespace QMWidgets {

namespace {
// The values match the order in which the constructor adds the pages to the stack, so the two must
// change together.
enum Mode { IntegerMode = 0, TextMode = 1 };
}  // namespace

InputDialog::InputDialog(const QString& label, QWidget* parent, int mode)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("InputDialog"));

    m_stack = new QStackedWidget;
    m_spinBox = new QSpinBox;
    m_lineEdit = new QLineEdit;
    m_lineEdit->setFixedHeight(32);
    m_stack->addWidget(m_spinBox);
    m_stack->addWidget(m_lineEdit);
    // Comes after both pages are added, because an index chosen on an empty stack has no effect.
    setMode(mode);

    m_okButton = new QPushButton(tr("Ok"));
    m_cancelButton = new QPushButton(QStringLiteral("Cancel"));
    styleAsPushButton(m_okButton);
    styleAsPushButton(m_cancelButton);
    connect(m_okButton, SIGNAL(clicked()), this, SLOT(accept()));
    connect(m_cancelButton, SIGNAL(clicked()), this, SLOT(reject()));

    // The casts give both branches one type; without them the conditional expression would not
    // compile.
    QBoxLayout* buttonBox = App::isSmallScreen() ? static_cast<QBoxLayout*>(new QVBoxLayout)
                                                 : static_cast<QBoxLayout*>(new QHBoxLayout);
    buttonBox->addStretch();
    buttonBox->addWidget(m_okButton);
    buttonBox->addWidget(m_cancelButton);

    auto* contentBox = new QVBoxLayout;
    contentBox->addWidget(new QLabel(label));
    contentBox->addWidget(m_stack);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(10, 10, 10, 10);
    outer->setSpacing(7);
    outer->addLayout(contentBox);
    outer->addLayout(buttonBox);
}

InputDialog::~InputDialog() = default;

void InputDialog::setMode(int mode)
{
    m_mode = mode;
    if (mode == IntegerMode) {
        m_stack->setCurrentIndex(0);
        m_spinBox->setFocus();
    } else if (mode == TextMode) {
        m_stack->setCurrentIndex(1);
    }
}

QString InputDialog::getText(QWidget* parent, const QString& title, const QString& label, QLineEdit::EchoMode echo,
                             const QString& text, bool* ok)
{
    // Guarded: a parent that dies during exec() takes the dialog with it.
    QPointer<InputDialog> dialog = new InputDialog(label, parent, TextMode);
    dialog->setWindowTitle(title);
    dialog->lineEdit()->setEchoMode(echo);
    dialog->lineEdit()->setText(text);
    dialog->lineEdit()->setFocus();
    const int result = dialog->exec();
    // The guard turns null if the dialog was destroyed during exec(), so it is tested before the
    // result counts as an acceptance.
    if (ok)
        *ok = dialog && result == QDialog::Accepted;
    const QString answer = dialog ? dialog->lineEdit()->text() : text;
    delete dialog.data();
    return answer;
}

int InputDialog::getInt(QWidget* parent, const QString& title, const QString& label, int value, int minimum,
                        int maximum, bool* ok)
{
    QPointer<InputDialog> dialog = new InputDialog(label, parent, IntegerMode);
    dialog->setWindowTitle(title);
    // The range goes first because setValue() clamps to the range in force. A new spin box allows
    // 0 to 99, so a value of 500 set before a range of 0 to 1000 would become 99.
    dialog->spinBox()->setRange(minimum, maximum);
    dialog->spinBox()->setValue(value);
    // Kept as the answer in case the dialog does not survive exec(). It is read back after
    // clamping: 150 with a range of 0 to 100 gives 100 here.
    const int shown = dialog->spinBox()->value();
    // Asked for again once the dialog is whole: the request made while it was being built can be
    // lost, and the window's activation then gives the focus to its first button.
    dialog->spinBox()->setFocus();
    const int result = dialog->exec();
    if (ok)
        *ok = dialog && result == QDialog::Accepted;
    const int answer = dialog ? dialog->spinBox()->value() : shown;
    // Deleting a null pointer does nothing, so this also holds when the parent has already taken
    // the dialog along.
    delete dialog.data();
    return answer;
}

void InputDialog::accept()
{
    QDialog::accept();
}

void InputDialog::reject()
{
    QDialog::reject();
}

}  // namespace QMWidgets
