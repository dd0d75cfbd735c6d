/*
 * The parent pointer decides how a request is served: null forwards all the arguments to the
 * QFileDialog static of the same name, while a window gets a dialog built on the stack and run
 * with exec(). The single-name functions reduce the resulting list to its first entry, and the
 * multi-file one returns it whole.
 */
#include <QMWidgets/dialogs/FileDialog.h>

namespace QMWidgets {

namespace {
// Runs a dialog over the parent; the selected-filter argument is not used on this path.
QStringList runModal(QWidget* parent, const QString& caption, const QString& startPath, const QString& filter,
                     QFileDialog::FileMode mode, bool save, QFileDialog::Options options)
{
    QFileDialog dialog(parent, caption, startPath, filter);
    dialog.setFileMode(mode);
    // A QFileDialog starts in open mode, so only saving has to switch it.
    if (save)
        dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setOptions(options);
    if (dialog.exec() != QDialog::Accepted)
        return QStringList();
    return dialog.selectedFiles();
}

// A cancelled dialog gives an empty list, on which first() must not be called; a null QString
// stands for it instead.
QString firstOf(const QStringList& files)
{
    return files.isEmpty() ? QString() : files.first();
}
}  // namespace

FileDialog::~FileDialog() = default;

QString FileDialog::getOpenFileName(QWidget* parent, const QString& caption, const QString& startPath,
                                    const QString& filter, QString* selectedFilter, QFileDialog::Options options)
{
    if (!parent)
        return QFileDialog::getOpenFileName(nullptr, caption, startPath, filter, selectedFilter, options);
    return firstOf(runModal(parent, caption, startPath, filter, QFileDialog::ExistingFile, false, options));
}

QString FileDialog::getSaveFileName(QWidget* parent, const QString& caption, const QString& startPath,
                                    const QString& filter, QString* selectedFilter, QFileDialog::Options options)
{
    if (!parent)
        return QFileDialog::getSaveFileName(nullptr, caption, startPath, filter, selectedFilter, options);
    // AnyFile admits a name that does not exist yet, which ExistingFile would refuse. The mode
    // also keeps the result to one name.
    return firstOf(runModal(parent, caption, startPath, filter, QFileDialog::AnyFile, true, options));
}

QStringList FileDialog::getOpenFileNames(QWidget* parent, const QString& caption, const QString& startPath,
                                         const QString& filter, QString* selectedFilter,
                                         QFileDialog::Options options)
{
    if (!parent)
        return QFileDialog::getOpenFileNames(nullptr, caption, startPath, filter, selectedFilter, options);
    // ExistingFiles is what permits a selection of several; cancelling leaves the list empty.
    return runModal(parent, caption, startPath, filter, QFileDialog::ExistingFiles, false, options);
}

}  // namespace QMWidgets
