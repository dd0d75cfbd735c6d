/*
 * Builds a text box over a button row and passes the Accept and Cancel clicks on as its own
 * signals, leaving it to the owner to read the text and close the editor. Increase and Decrease
 * are handled here, by giving the whole text one new point size. The owner shows and hides the
 * editor through showEditor() and hideEditor(), which switch the inner widgets along with the
 * frame.
 */
#include <QMWidgets/_ImageNoteEditor/NoteEditWidget.h>

#include <QMWidgets/_ImageNoteEditor/ImageNoteEditorStyle.h>
#include <QMWidgets/application/App.h>

#include <QBoxLayout>
#include <QPushButton>
#include <QTextEdit>

namespace QMWidgets {

namespace {

constexpr int SizeStep = 5;

}  // namespace

NoteEditWidget::NoteEditWidget(QWidget* parent) : QWidget(parent)
{
    // Each new editor resets the last save folder. The data folder's path ends in "/", so
    // setLastSaveDir() keeps that folder itself and not its parent.
    if (App* app = App::instance())
        app->setLastSaveDir(app->dataFolder(true));

    m_acceptButton = imageNoteFlatButton(QStringLiteral("NoteEditWidgetAccept"), tr("Accept"));
    m_cancelButton = imageNoteFlatButton(QStringLiteral("NoteEditWidgetReject"), tr("Cancel"));
    setObjectName(QStringLiteral("NoteEditWidget"));
    QPushButton* increaseButton = imageNoteFlatButton(QStringLiteral("NoteEditWidgetInc"), tr("Increase"));
    QPushButton* decreaseButton = imageNoteFlatButton(QStringLiteral("NoteEditWidgetDec"), tr("Decrease"));

    connect(increaseButton, SIGNAL(clicked()), this, SLOT(slotIncrease()));
    connect(decreaseButton, SIGNAL(clicked()), this, SLOT(slotDecrease()));
    connect(m_cancelButton, SIGNAL(clicked()), this, SIGNAL(cancelClicked()));
    connect(m_acceptButton, SIGNAL(clicked()), this, SIGNAL(okClicked()));

    m_textEdit = new QTextEdit;
    m_textEdit->setAttribute(Qt::WA_TranslucentBackground);

    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(m_acceptButton);
    row->addWidget(m_cancelButton);
    row->addStretch(1);
    row->addWidget(increaseButton);
    row->addWidget(decreaseButton);

    auto* column = new QVBoxLayout;
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_textEdit);
    column->addLayout(row);
    // Gives the text box and the buttons this widget as parent, which then owns them.
    setLayout(column);
}

NoteEditWidget::~NoteEditWidget() = default;

// Children hidden explicitly stay hidden when their parent is shown again, so showEditor() has to
// show each of these by name. The two size buttons simply follow the parent.
void NoteEditWidget::hideEditor()
{
    hide();
    m_textEdit->hide();
    m_acceptButton->hide();
    m_cancelButton->hide();
}

void NoteEditWidget::showEditor()
{
    show();
    m_textEdit->show();
    m_acceptButton->show();
    m_cancelButton->show();
    m_textEdit->setFocus(Qt::OtherFocusReason);
}

double NoteEditWidget::fontPointSize() const
{
    return m_textEdit->fontPointSize();
}

void NoteEditWidget::slotIncrease()
{
    changeTextSize(SizeStep);
}

void NoteEditWidget::slotDecrease()
{
    changeTextSize(-SizeStep);
}

void NoteEditWidget::changeTextSize(int step)
{
    // Setting a size acts on the selection, so everything is selected first; text of mixed sizes
    // ends up in one size. From 12 points Increase gives 17; at 5 points Decrease would give 0 and
    // is ignored.
    m_textEdit->selectAll();
    // The edit's current font, not fontPointSize(): that reads 0 until a size was set explicitly.
    const qreal size = m_textEdit->currentFont().pointSizeF() + step;
    // The toolkit refuses sizes of 0 and less and would fall back to its default size, which
    // makes small text larger on Decrease; the text keeps its size instead.
    if (size < 1)
        return;
    m_textEdit->setFontPointSize(size);
}

}  // namespace QMWidgets
