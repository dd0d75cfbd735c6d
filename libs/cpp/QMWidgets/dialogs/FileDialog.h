#pragma once

#include <QFileDialog>
#include <QStringList>

namespace QMWidgets {

// Asks for files. With a parent the dialog runs modally over that window; without one the
// toolkit's own static functions are used (which also report the chosen filter).
class FileDialog : public QFileDialog
{
    Q_OBJECT
public:
    using QFileDialog::QFileDialog;
    ~FileDialog() override;

    // The chosen existing file, or an empty text when cancelled.
    static QString getOpenFileName(QWidget* parent, const QString& caption, const QString& startPath,
                                   const QString& filter, QString* selectedFilter, QFileDialog::Options options);
    // The chosen file name (it need not exist yet), or an empty text when cancelled.
    static QString getSaveFileName(QWidget* parent, const QString& caption, const QString& startPath,
                                   const QString& filter, QString* selectedFilter, QFileDialog::Options options);
    // The chosen existing files in the dialog's order, or an empty list when cancelled.
    static QStringList getOpenFileNames(QWidget* parent, const QString& caption, const QString& startPath,
                                        const QString& filter, QString* selectedFilter,
                                        QFileDialog::Options options);
};

}  // namespace QMWidgets
