/*
 * A mask of standard buttons becomes a row of push buttons, and pressing one ends the dialog with
 * that button's own value as the result. The static functions differ in the kind number they pass
 * to one shared helper, which builds the box, blocks in exec(), deletes the box and hands the
 * result back. The kind selects nothing but the picture.
 */
#include <QMWidgets/dialogs/MMessageBox.h>

#include <QMWidgets/application/App.h>
#include <QMWidgets/application/WidgetFunctions.h>

#include <QApplication>
#include <QBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStyle>

namespace QMWidgets {

MMessageBox::MMessageBox(int kind, const QString& title, const QString& text, QMessageBox::StandardButtons buttons,
                         QWidget* parent)
    : QDialog(parent)
{
    setMinimumSize(300, 200);
    setObjectName(QStringLiteral("MessageBox"));
    setWindowTitle(title);

    m_textLabel = new QLabel;
    m_pictureLabel = new QLabel;
    m_textLabel->setWordWrap(true);
    m_textLabel->setText(text);
    const QPixmap picture = standardIconPixmap(kind);
    // The label is fixed five pixels larger than the picture each way, so a 32 by 32 picture gets
    // 37 by 37. A kind without a picture has a null pixmap of size 0, which leaves a 5 by 5 label.
    m_pictureLabel->setFixedSize(picture.width() + 5, picture.height() + 5);
    m_pictureLabel->setPixmap(picture);

    QBoxLayout* buttonRow = App::isSmallScreen() ? static_cast<QBoxLayout*>(new QVBoxLayout)
                                                 : static_cast<QBoxLayout*>(new QHBoxLayout);
    buttonRow->setContentsMargins(1, 1, 1, 1);
    buttonRow->setSpacing(3);
    // Equal stretches before and after the buttons keep them centred, so addButtons() has to run
    // between the two. On a small screen the same calls centre a column.
    buttonRow->addStretch(1);
    addButtons(buttons, buttonRow);
    buttonRow->addStretch(1);

    auto* topRow = new QHBoxLayout;
    topRow->setContentsMargins(1, 1, 1, 1);
    topRow->setSpacing(1);
    topRow->addWidget(m_pictureLabel);
    topRow->addWidget(m_textLabel);

    auto* mainLayout = new QVBoxLayout;
    mainLayout->setContentsMargins(5, 5, 5, 5);
    mainLayout->setSpacing(5);
    mainLayout->addLayout(topRow);
    mainLayout->addLayout(buttonRow);
    setLayout(mainLayout);
}

// Walks the table rather than the mask, so the table decides the order of the row. A flag that has
// no entry, such as QMessageBox::Save, produces no button, and an empty mask leaves the row empty.
void MMessageBox::addButtons(QMessageBox::StandardButtons buttons, QBoxLayout* row)
{
    struct ButtonKind
    {
        QMessageBox::StandardButton value;
        // QT_TR_NOOP merely marks the text for the translation tools; the lookup happens in tr()
        // when the button is made, so it follows the language in force at that moment.
        const char* text;
        // SLOT() yields a string that connect() resolves at run time. Renaming a slot without its
        // entry still compiles and leaves a button that does nothing.
        const char* slot;
    };
    // "No" before "Yes", whatever the numeric order of the values.
    static const ButtonKind kinds[] = {
        {QMessageBox::Ok, QT_TR_NOOP("Ok"), SLOT(slotOk())},
        {QMessageBox::Cancel, QT_TR_NOOP("Cancel"), SLOT(slotCancel())},
        {QMessageBox::No, QT_TR_NOOP("No"), SLOT(slotNo())},
        {QMessageBox::Yes, QT_TR_NOOP("Yes"), SLOT(slotYes())},
        {QMessageBox::Abort, QT_TR_NOOP("Abort"), SLOT(slotAbort())},
        {QMessageBox::Retry, QT_TR_NOOP("Retry"), SLOT(slotRetry())},
        {QMessageBox::Ignore, QT_TR_NOOP("Ignore"), SLOT(slotIgnore())},
        {QMessageBox::YesToAll, QT_TR_NOOP("YesAll"), SLOT(slotYesAll())},
        {QMessageBox::NoToAll, QT_TR_NOOP("NoAll"), SLOT(slotNoAll())},
    };
    for (const ButtonKind& kind : kinds) {
        if (!buttons.testFlag(kind.value))
            continue;
        auto* button = new QPushButton(tr(kind.text));
        row->addWidget(button);
        connect(button, SIGNAL(clicked()), this, kind.slot);
        styleAsPushButton(button);
    }
}

void MMessageBox::setTextInteractionFlags(Qt::TextInteractionFlags flags)
{
    m_textLabel->setTextInteractionFlags(flags);
}

QPixmap MMessageBox::standardIconPixmap(int kind)
{
    QStyle::StandardPixmap pixmap;
    switch (kind) {
    case 1: pixmap = QStyle::SP_MessageBoxInformation; break;
    case 2: pixmap = QStyle::SP_MessageBoxWarning; break;
    case 3: pixmap = QStyle::SP_MessageBoxCritical; break;
    case 4: pixmap = QStyle::SP_MessageBoxQuestion; break;
    // Returning here also ensures that the variable is set whenever the style is asked.
    default: return QPixmap();
    }
    return QApplication::style()->standardPixmap(pixmap);
}

// These values are all non-zero, which keeps a pressed button apart from a box closed with Escape,
// where the result is 0. A caller offering Cancel therefore has to expect two results for backing
// out: QMessageBox::Cancel from the button and 0 from Escape.
void MMessageBox::slotOk() { done(QMessageBox::Ok); }
void MMessageBox::slotCancel() { done(QMessageBox::Cancel); }
void MMessageBox::slotYes() { done(QMessageBox::Yes); }
void MMessageBox::slotNo() { done(QMessageBox::No); }
void MMessageBox::slotAbort() { done(QMessageBox::Abort); }
void MMessageBox::slotRetry() { done(QMessageBox::Retry); }
void MMessageBox::slotIgnore() { done(QMessageBox::Ignore); }
void MMessageBox::slotYesAll() { done(QMessageBox::YesToAll); }
void MMessageBox::slotNoAll() { done(QMessageBox::NoToAll); }

int MMessageBox::run(int kind, QWidget* parent, const QString& title, const QString& text,
                     QMessageBox::StandardButtons buttons)
{
    // Deleted afterwards, or every call would leave a hidden box behind (for ever without a
    // parent). Guarded, because a parent that dies during exec() takes the box with it.
    QPointer<MMessageBox> box = new MMessageBox(kind, title, text, buttons, parent);
    // The result is copied out first because the box is gone after the next line. If the parent
    // already destroyed it, the guard is null and the delete does nothing.
    const int result = box->exec();
    delete box;
    return result;
}

int MMessageBox::information(QWidget* parent, const QString& title, const QString& text,
                             QMessageBox::StandardButtons buttons, QMessageBox::StandardButton)
{
    return run(1, parent, title, text, buttons);
}

int MMessageBox::warning(QWidget* parent, const QString& title, const QString& text,
                         QMessageBox::StandardButtons buttons, QMessageBox::StandardButton)
{
    return run(2, parent, title, text, buttons);
}

int MMessageBox::critical(QWidget* parent, const QString& title, const QString& text,
                          QMessageBox::StandardButtons buttons, QMessageBox::StandardButton)
{
    return run(3, parent, title, text, buttons);
}

// Unlike its three siblings, this one takes no default button.
int MMessageBox::question(QWidget* parent, const QString& title, const QString& text,
                          QMessageBox::StandardButtons buttons)
{
    return run(4, parent, title, text, buttons);
}

}  // namespace QMWidgets
