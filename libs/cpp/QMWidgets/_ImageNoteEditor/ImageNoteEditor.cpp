#include <QMWidgets/_ImageNoteEditor/ImageNoteEditor.h>

#include <QMWidgets/_ImageNoteEditor/ImageNoteEditorStyle.h>
#include <QMWidgets/_ImageNoteEditor/ImageNoteWorkArea.h>
#include <QMWidgets/_ImageNoteEditor/NoteEditDragPreview.h>
#include <QMWidgets/application/App.h>
#include <QMWidgets/dialogs/MMessageBox.h>
#include <QMWidgets/pickers/ColorWidget.h>
#include <QMWidgets/promotion/AppButton.h>
#include <QMWidgets/promotion/MoreAppsButton.h>

#include <MTools/Os.h>

#include <QActionGroup>
#include <QBoxLayout>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QFontDialog>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>

namespace QMWidgets {

namespace {

struct ToolButton
{
    const char* objectName;
    const char* toolTip;
    const char* slot;
};

// In the column's order; Oval comes before Blur here, and Filled Oval is made but not shown.
QVector<ToolButton> toolButtons()
{
    return {
        {"ImageNoteEditorPen", QT_TRANSLATE_NOOP("QMWidgets::ImageNoteEditor", "Pen"), SLOT(slotSetPenTool())},
        {"ImageNoteEditorEraser", QT_TRANSLATE_NOOP("QMWidgets::ImageNoteEditor", "Eraser"), SLOT(slotSetEraserTool())},
        {"ImageNoteEditorHighlighter", QT_TRANSLATE_NOOP("QMWidgets::ImageNoteEditor", "Highlighter"),
         SLOT(slotSetHighlighterTool())},
        {"ImageNoteEditorRectangle", QT_TRANSLATE_NOOP("QMWidgets::ImageNoteEditor", "Rectangle"),
         SLOT(slotSetRectangleTool())},
        {"ImageNoteEditorFilledRectangle", QT_TRANSLATE_NOOP("QMWidgets::ImageNoteEditor", "Filled Rectangle"),
         SLOT(slotSetFilledRectangleTool())},
        {"ImageNoteEditorOval", QT_TRANSLATE_NOOP("QMWidgets::ImageNoteEditor", "Oval"), SLOT(slotSetOvalTool())},
        {"ImageNoteEditorBlur", QT_TRANSLATE_NOOP("QMWidgets::ImageNoteEditor", "Blur"),
         SLOT(slotSetBlurRectangleTool())},
        {"ImageNoteEditorFilledOval", QT_TRANSLATE_NOOP("QMWidgets::ImageNoteEditor", "Filled Oval"),
         SLOT(slotSetFilledOvalTool())},
        {"ImageNoteEditorLine", QT_TRANSLATE_NOOP("QMWidgets::ImageNoteEditor", "Line"), SLOT(slotSetLineTool())},
        {"ImageNoteEditorArrow", QT_TRANSLATE_NOOP("QMWidgets::ImageNoteEditor", "Arrow"), SLOT(slotSetArrowTool())},
        {"ImageNoteEditorText", QT_TRANSLATE_NOOP("QMWidgets::ImageNoteEditor", "Text"), SLOT(slotSetTextTool())},
    };
}

constexpr int ThicknessChoices[] = {1, 2, 3, 4, 5, 10, 15};

// Widgets side by side with no room between them.
QHBoxLayout* tightRow(const QList<QWidget*>& widgets)
{
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    for (QWidget* widget : widgets)
        row->addWidget(widget);
    return row;
}

}  // namespace

ImageNoteEditor::ImageNoteEditor(QWidget* parent) : QFrame(parent)
{
    m_workArea = new ImageNoteWorkArea(nullptr);
    m_scrollArea = new QScrollArea;
    m_scrollArea->setWidget(m_workArea);
    m_dragPreview = new NoteEditDragPreview(nullptr);
    m_dragPreview->setToolTip(tr("Drag&Drop this into Skype, Mail, GoogleDrive-Folder etc."));

    QHBoxLayout* topBar = buildTopBar();
    buildToolColumn();
    connect(m_workArea, SIGNAL(changed()), this, SLOT(slotChanged()));
    connect(m_workArea, SIGNAL(changed()), this, SIGNAL(changed()));

    auto* rightSide = new QVBoxLayout;
    rightSide->addLayout(topBar);
    rightSide->addWidget(m_scrollArea);
    auto* window = new QHBoxLayout;
    window->setContentsMargins(0, 0, 0, 0);
    window->setSpacing(0);
    window->addWidget(m_toolColumn);
    window->addLayout(rightSide);
    setLayout(window);

    setStyleSheet(imageNoteEditorStyleSheet());
}

ImageNoteEditor::~ImageNoteEditor() = default;

QHBoxLayout* ImageNoteEditor::buildTopBar()
{
    auto* colour = new ColorWidget(nullptr);
    colour->setFixedSize(22, 22);
    colour->setColor(Qt::yellow);
    connect(colour, SIGNAL(colorChanged(QColor)), m_workArea, SLOT(slotSetColor(QColor)));
    auto* colourFrame = new QWidget;
    colourFrame->setObjectName(QStringLiteral("ImageNoteEditorColorDecor"));
    auto* colourLayout = new QHBoxLayout;
    colourLayout->setContentsMargins(5, 5, 5, 5);
    colourLayout->addWidget(colour);
    colourFrame->setLayout(colourLayout);

    QPushButton* undo = imageNoteFlatButton(QStringLiteral("ImageNoteEditorUndo"), tr("Undo"));
    connect(undo, SIGNAL(clicked()), m_workArea, SLOT(slotUndo()));
    connect(m_workArea, SIGNAL(undoAvailable(bool)), undo, SLOT(setEnabled(bool)));
    QPushButton* redo = imageNoteFlatButton(QStringLiteral("ImageNoteEditorRedo"), tr("Redo"));
    connect(redo, SIGNAL(clicked()), m_workArea, SLOT(slotRedo()));
    connect(m_workArea, SIGNAL(redoAvailable(bool)), redo, SLOT(setEnabled(bool)));
    QPushButton* save = imageNoteFlatButton(QStringLiteral("ImageNoteEditorSave"), tr("Save"));
    connect(save, SIGNAL(clicked()), m_workArea, SLOT(slotSave()));

    auto* moreApps = new MoreAppsButton(nullptr);
    moreApps->setFlat(true);
    moreApps->setObjectName(QStringLiteral("ImageNoteEditorMoreApps"));
    moreApps->setToolTip(tr("MoreApps"));
    auto* appButton = new AppButton(nullptr);
    appButton->setFlat(true);
    appButton->setObjectName(QStringLiteral("ImageNoteEditorApp"));
    appButton->setToolTip(tr("App"));
    connect(appButton, SIGNAL(quitPressed()), this, SLOT(slotQuit()));
    QPushButton* quit = imageNoteFlatButton(QStringLiteral("ImageNoteEditorQuit"), tr("Quit"));
    connect(quit, SIGNAL(clicked()), this, SLOT(slotQuit()));

    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(12, 12, 12, 12);
    bar->setSpacing(5);
    bar->addLayout(tightRow({colourFrame, buildThicknessButton()}));
    bar->addStretch(1);
    bar->addLayout(tightRow({undo, redo}));
    bar->addStretch(1);
    bar->addLayout(tightRow({save, moreApps, appButton, quit}));
    return bar;
}

QPushButton* ImageNoteEditor::buildThicknessButton()
{
    QPushButton* button = imageNoteFlatButton(QStringLiteral("ImageNoteEditorThikness"), QString());
    auto* menu = new QMenu(button);
    auto* widths = new QActionGroup(this);
    widths->setExclusive(true);
    for (const int width : ThicknessChoices) {
        const QString name = QStringLiteral("%1px").arg(width);
        QAction* action = menu->addAction(QIcon(QStringLiteral(":/") + name + QStringLiteral(".png")), name);
        action->setCheckable(true);
        action->setData(width);
        action->setChecked(width == 1);
        widths->addAction(action);
    }
    connect(widths, SIGNAL(triggered(QAction*)), this, SLOT(slotSetThikness(QAction*)));
    menu->addSeparator();
    QAction* dash = menu->addAction(QIcon(QStringLiteral(":/dash.png")), QStringLiteral("Dash"));
    dash->setCheckable(true);
    connect(dash, SIGNAL(triggered(bool)), this, SLOT(slotSetDashLine(bool)));
    button->setMenu(menu);
    return button;
}

void ImageNoteEditor::buildToolColumn()
{
    m_toolColumn = new QFrame;
    m_toolColumn->setObjectName(QStringLiteral("ImageNoteEditorTools"));
    auto* column = new QVBoxLayout;
    column->setSpacing(0);
    column->addWidget(m_dragPreview);
    column->addStretch(1);
    auto* tools = new QButtonGroup(this);
    tools->setExclusive(true);
    for (const ToolButton& tool : toolButtons()) {
        QPushButton* button = imageNoteFlatButton(QLatin1String(tool.objectName), tr(tool.toolTip));
        button->setCheckable(true);
        button->setFixedSize(32, 32);
        tools->addButton(button);
        connect(button, SIGNAL(clicked()), this, tool.slot);
        column->addWidget(button);
        if (button->objectName() == QLatin1String("ImageNoteEditorPen"))
            button->setChecked(true);
        if (button->objectName() == QLatin1String("ImageNoteEditorFilledOval"))
            button->hide();
    }
    column->addStretch(1);
    auto* newScreenShot = new QPushButton(QStringLiteral("New\nScreen\nShot"));
    newScreenShot->setObjectName(QStringLiteral("NewScreenShowButton"));
    newScreenShot->setFixedSize(64, 64);
    connect(newScreenShot, SIGNAL(clicked()), this, SLOT(slotNewScreenShot()));
    column->addWidget(newScreenShot);
    m_toolColumn->setLayout(column);
}

void ImageNoteEditor::slotSetPixmap(const QPixmap& pixmap)
{
    const double k = Os::scaleFactor();
    const QPixmap picture = k == 1.0 ? pixmap
                                     : pixmap.scaled(qRound(pixmap.width() / k), qRound(pixmap.height() / k),
                                                     Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const QSize desktop = App::desktopSize();
    const QSize limit(static_cast<int>(desktop.width() / 1.5), static_cast<int>(desktop.height() / 1.5));
    const QSize wanted = picture.size() + QSize(100, 90);
    resize(wanted.width() > limit.width() || wanted.height() > limit.height() ? limit : wanted);
    m_workArea->slotSetPixmap(picture);
    m_dragPreview->slotSetPixmap(picture);
    m_dragPreview->repaint();
}

void ImageNoteEditor::slotAbout()
{
    QMessageBox::about(this, QStringLiteral("About"), QStringLiteral("Note Editor"));
}

void ImageNoteEditor::slotSetThikness(QAction* action)
{
    if (action)
        m_workArea->slotSetThikness(action->data().toInt());
}

void ImageNoteEditor::slotSetDashLine(bool dashed)
{
    m_workArea->slotSetDashLine(dashed);
}

void ImageNoteEditor::slotSetDrawTool(QAction* action)
{
    if (action)
        setMode(action->data().toInt());
}

void ImageNoteEditor::slotSetFont()
{
    bool chosen = false;
    const QFont font = QFontDialog::getFont(&chosen);
    if (chosen)
        m_workArea->slotSetFont(font);
}

void ImageNoteEditor::setMode(int mode)
{
    m_workArea->slotSetMode(static_cast<ImageNoteWorkArea::Mode>(mode));
}

void ImageNoteEditor::slotSetPenTool()
{
    setMode(ImageNoteWorkArea::Pen);
}

void ImageNoteEditor::slotSetEraserTool()
{
    setMode(ImageNoteWorkArea::Eraser);
}

void ImageNoteEditor::slotSetHighlighterTool()
{
    setMode(ImageNoteWorkArea::Highlighter);
}

void ImageNoteEditor::slotSetRectangleTool()
{
    setMode(ImageNoteWorkArea::Rectangle);
}

void ImageNoteEditor::slotSetFilledRectangleTool()
{
    setMode(ImageNoteWorkArea::FilledRectangle);
}

void ImageNoteEditor::slotSetBlurRectangleTool()
{
    setMode(ImageNoteWorkArea::BlurRectangle);
}

void ImageNoteEditor::slotSetOvalTool()
{
    setMode(ImageNoteWorkArea::Oval);
}

void ImageNoteEditor::slotSetFilledOvalTool()
{
    setMode(ImageNoteWorkArea::FilledOval);
}

void ImageNoteEditor::slotSetLineTool()
{
    setMode(ImageNoteWorkArea::Line);
}

void ImageNoteEditor::slotSetArrowTool()
{
    setMode(ImageNoteWorkArea::Arrow);
}

void ImageNoteEditor::slotSetTextTool()
{
    setMode(ImageNoteWorkArea::Text);
}

void ImageNoteEditor::slotChanged()
{
    // Called from the work area's paint: the thumbnail is painted in a later turn, not inside it.
    m_dragPreview->slotSetPixmap(m_workArea->resultPixmap());
}

void ImageNoteEditor::slotNewScreenShot()
{
    if (m_workArea->isModified()) {
        MMessageBox question(1, QString(),
                             tr("The changes of the curent image are not saved.\nAfter creation of the new screen "
                                "shot these changes will be lost.\nContinue?"),
                             QMessageBox::Yes | QMessageBox::No, this);
        // Only a clear Yes gives up the work; Escape or closing the box keeps it.
        if (question.exec() != QMessageBox::Yes)
            return;
    }
    hide();
    emit doNewScreenShot();
}

void ImageNoteEditor::slotQuit()
{
    // Answered No, the close question hides the window without accepting the close: the
    // drawing is given up all the same, so that ends the application too.
    if (close() || isHidden())
        QCoreApplication::quit();
}

void ImageNoteEditor::closeEvent(QCloseEvent* event)
{
    if (!m_workArea->isModified())
        return;
    MMessageBox question(1, QString(), tr("Do you want to save the current changes to the file?"),
                         QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, this);
    const int answer = question.exec();
    event->ignore();
    if (answer == QMessageBox::Yes) {
        m_workArea->slotSave();
        show();
    } else if (answer == QMessageBox::No) {
        hide();
    } else {
        show();
    }
}

void ImageNoteEditor::showEvent(QShowEvent* event)
{
    QFrame::showEvent(event);
    emit shown();
}

}  // namespace QMWidgets
