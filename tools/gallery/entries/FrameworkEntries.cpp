// Windows of the application framework that the program opens only on request or not at all.

#include "GalleryEntry.h"

#include <QMWidgets/css/CssEditor.h>
#include <QMWidgets/settings/SettingsDialog.h>
#include <QMWidgets/update/UpdaterDialog.h>

namespace FrameworkEntries {
namespace {

// Each maker here builds one framework window without a parent and ignores its arguments, so
// ownership passes to whoever called it. The registrations at the end tie each maker to its
// gallery name, its usage text and a single example without arguments.
QWidget* makeUpdaterDialog(const QStringList&)
{
    return new QMWidgets::UpdaterDialog(nullptr);
}

QWidget* makeCssEditor(const QStringList&)
{
    auto* editor = new QMWidgets::CssEditor(nullptr);
    // Only the editor is given a size; the other two windows keep the one they start with.
    editor->resize(800, 600);
    return editor;
}

QWidget* makeSettingsDialog(const QStringList&)
{
    return new QMWidgets::SettingsDialog(nullptr);
}

const Gallery::Registration updater({QStringLiteral("updater"), QStringLiteral("updater"), {{}}, makeUpdaterDialog});
const Gallery::Registration cssEditor({QStringLiteral("csseditor"), QStringLiteral("csseditor"), {{}}, makeCssEditor});
const Gallery::Registration settings({QStringLiteral("settings"), QStringLiteral("settings"), {{}},
                                      makeSettingsDialog});

}  // namespace
}  // namespace FrameworkEntries
