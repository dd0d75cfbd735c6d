/*
 * Loads a style sheet file into the editor and writes the text back, with m_fileName linking the
 * slots. While that name is empty, slotSave turns to slotSaveAs, which sets it and calls slotSave
 * again. A cancelled file dialog changes nothing, and a failure is shown in a message box and ends
 * the slot before changeWindowTitle is emitted.
 */
#include <QMWidgets/css/CssDoc.h>

#include <QMWidgets/css/CssSyntaxHighlighter.h>
#include <QMWidgets/dialogs/FileDialog.h>
#include <QMWidgets/dialogs/MMessageBox.h>

#include <QFile>
#include <QSaveFile>
#include <QTextStream>

namespace QMWidgets {

namespace {
const char* const kEditorTitle = "CSS Style Editor";
}

CssDoc::CssDoc(QWidget* parent)
    : QTextEdit(parent)
{
    // The document becomes the highlighter's parent and deletes it, so no pointer is kept.
    new CssSyntaxHighlighter(document());
    setupLook();
}

CssDoc::~CssDoc() = default;

void CssDoc::setupLook()
{
    QFont font(QStringLiteral("Lucida Console"), 12, QFont::Normal, false);
    // Where that family is missing the fallback should still be monospaced.
    font.setStyleHint(QFont::TypeWriter);
    document()->setDefaultFont(font);
    setStyleSheet(QStringLiteral("QTextEdit{background: #000060; color: yellow;}"));
}

void CssDoc::warn(const QString& text)
{
    MMessageBox::warning(this, QString::fromLatin1(kEditorTitle), text, QMessageBox::Ok, QMessageBox::Ok);
}

void CssDoc::slotLoad()
{
    const QString path = FileDialog::getOpenFileName(this, QString(), QString(), QString(), nullptr, {});
    if (path.isEmpty())
        return;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        // Both texts go into one arg call, so a "%2" inside the path is not taken for a place
        // marker.
        warn(QStringLiteral("The file \"%1\" could not be opened:\n%2").arg(path, file.errorString()));
        return;
    }
    QTextStream stream(&file);
    const QString text = stream.readAll();
    // Checked before the text is replaced, so a failed read leaves the present text and file name
    // as they were.
    if (stream.status() != QTextStream::Ok || file.error() != QFileDevice::NoError) {
        warn(QStringLiteral("The file \"%1\" could not be read:\n%2").arg(path, file.errorString()));
        return;
    }
    setPlainText(text);
    file.close();
    m_fileName = path;
    emit changeWindowTitle(m_fileName);
}

void CssDoc::slotSave()
{
    if (m_fileName.isEmpty()) {
        slotSaveAs();
        return;
    }
    // Written beside the file and put in its place only when complete, so a failed save keeps the old file.
    QSaveFile file(m_fileName);
    // Where no temporary file can be created in the folder, the named file is written directly
    // instead of the open failing.
    file.setDirectWriteFallback(true);
    if (!file.open(QIODevice::WriteOnly)) {
        warn(QStringLiteral("The file \"%1\" could not be opened for writing:\n%2").arg(m_fileName, file.errorString()));
        return;
    }
    {
        QTextStream stream(&file);
        stream << toPlainText();
        // The stream buffers its output, so a write error may show in its status only after the
        // flush.
        stream.flush();
        if (stream.status() != QTextStream::Ok)
            file.cancelWriting();
    }
    // Also fails after cancelWriting, so a stream error is reported here too.
    if (!file.commit()) {
        warn(QStringLiteral("The file \"%1\" could not be saved:\n%2").arg(m_fileName, file.errorString()));
        return;
    }
    emit changeWindowTitle(m_fileName);
}

void CssDoc::slotSaveAs()
{
    const QString path = FileDialog::getSaveFileName(this, m_fileName, QString(), QString(), nullptr, {});
    if (path.isEmpty())
        return;
    m_fileName = path;
    // The name is not empty now, so slotSave cannot come back here.
    slotSave();
}

}  // namespace QMWidgets
