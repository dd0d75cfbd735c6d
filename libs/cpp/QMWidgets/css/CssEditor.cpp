/*
 * Puts a window with menus and a tool bar around a CssDoc. The file actions go straight to the
 * document's slots, while applying, resetting and labelling act on the whole application from
 * here. The document reports its path through changeWindowTitle, and that path becomes the
 * window's title. Neither applying nor resetting touches the text or its file.
 */
#include <QMWidgets/css/CssEditor.h>

#include <QMWidgets/application/App.h>
#include <QMWidgets/css/CssDoc.h>

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QStatusBar>
#include <QToolBar>

namespace QMWidgets {

namespace {
QKeySequence nativeKeys(const char* text)
{
    return QKeySequence(QString::fromLatin1(text), QKeySequence::NativeText);
}

// Class name, object name, then whatever the tool tip said before.
void labelWithInfo(QWidget* widget)
{
    widget->setToolTip(QString::fromLatin1(widget->metaObject()->className()) + QLatin1Char('\n')
                       + widget->objectName() + QLatin1Char('\n') + widget->toolTip());
}
}  // namespace

CssEditor::CssEditor(QWidget* parent)
    : QMainWindow(parent)
{
    auto* fileMenu = new QMenu(QStringLiteral("&File"), this);
    auto* helpMenu = new QMenu(QStringLiteral("&Help"), this);
    // Has no parent at first; setCentralWidget hands it to the window. It must exist before the
    // menu actions that connect to it.
    m_doc = new CssDoc(nullptr);

    QAction* open = fileMenu->addAction(QStringLiteral("&Open..."), m_doc, SLOT(slotLoad()), nativeKeys("CTRL+O"));
    QAction* save = fileMenu->addAction(QStringLiteral("&Save"), m_doc, SLOT(slotSave()), nativeKeys("CTRL+S"));
    QAction* setInfo =
        fileMenu->addAction(QStringLiteral("&SetInfo"), this, SLOT(slotApplyToolTipsInfo()), nativeKeys("CTRL+I"));
    QAction* apply = fileMenu->addAction(QStringLiteral("&Apply"), this, SLOT(slotApply()), nativeKeys("CTRL+A"));
    fileMenu->addAction(QStringLiteral("S&ave As..."), m_doc, SLOT(slotSaveAs()));
    fileMenu->addSeparator();
    helpMenu->addAction(QStringLiteral("&About"), this, SLOT(slotAbout()), QKeySequence(Qt::Key_F1));
    QAction* reset = helpMenu->addAction(QStringLiteral("&Reset"), this, SLOT(slotReset()), nativeKeys("R"));

    menuBar()->addMenu(fileMenu);
    menuBar()->addMenu(helpMenu);

    auto* toolBar = new QToolBar(QStringLiteral("Operations"), this);
    // The tool bar shows the same action objects as the menus, so a change to one, such as
    // disabling it, shows in both places.
    for (QAction* action : {open, save, apply, reset, setInfo})
        toolBar->addAction(action);
    addToolBar(Qt::TopToolBarArea, toolBar);

    setCentralWidget(m_doc);
    connect(m_doc, SIGNAL(changeWindowTitle(QString)), this, SLOT(slotChangeWindowTitle(QString)));
    statusBar()->showMessage(QStringLiteral("Ready"), 2000);
}

CssEditor::~CssEditor() = default;

void CssEditor::slotApply()
{
    qApp->setStyleSheet(m_doc->toPlainText());
    // Comes after the application's sheet is set, so the editor's font and colours are put back
    // over whatever the new sheet did to them.
    m_doc->setupLook();
}

void CssEditor::slotAbout()
{
    QMessageBox::about(this, QStringLiteral("About"), QStringLiteral("CSS Style Editor"));
}

void CssEditor::slotReset()
{
    // An empty sheet takes the styling off the application. The text stays in the editor, so Apply
    // can bring it back.
    qApp->setStyleSheet(QString());
}

void CssEditor::slotChangeWindowTitle(const QString& str)
{
    setWindowTitle(str);
}

void CssEditor::slotApplyToolTipsInfo()
{
    for (QWidget* topLevel : QApplication::topLevelWidgets()) {
        if (!topLevel)
            continue;
        // Widgets without an object name get no label, here and in the loop below.
        if (!topLevel->objectName().isEmpty())
            labelWithInfo(topLevel);
        // The editor's own text is left alone, with everything inside it.
        for (QWidget* widget : topLevel->findChildren<QWidget*>()) {
            if (widget == m_doc || App::isDescendant(widget, m_doc) || widget->objectName().isEmpty())
                continue;
            // The old tip is kept as the last part: a QPushButton named "okButton" with the tip
            // "Close" then shows "QPushButton", "okButton" and "Close" on three lines.
            labelWithInfo(widget);
        }
    }
}

}  // namespace QMWidgets
