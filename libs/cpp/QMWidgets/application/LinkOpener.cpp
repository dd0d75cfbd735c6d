/*
 * Passes a usable URL to the desktop services and falls back on a modal message box with the
 * address when they refuse it. Showing the box does not turn the failure into success: the caller
 * still gets false.
 */
#include <QMWidgets/application/LinkOpener.h>

#include <QMWidgets/dialogs/MMessageBox.h>

#include <QApplication>
#include <QDesktopServices>
#include <QPointer>
#include <QUrl>

namespace QMWidgets {

bool LinkOpener::open(const QUrl& url)
{
    if (url.isEmpty() || !url.isValid())
        return false;
    if (QDesktopServices::openUrl(url))
        return true;
    showAddress(url);
    return false;
}

void LinkOpener::showAddress(const QUrl& url)
{
    // Both texts go into one arg() call, so a "%20" in the address is not mistaken for a place
    // marker. Escaping keeps "&" and "<" literal in the rich text.
    const QString text = QStringLiteral("<p>%1</p><p>%2</p>")
                             .arg(tr("No program on this computer opens this address. You can copy it from here:"),
                                  url.toString().toHtmlEscaped());
    // Deleted afterwards; guarded, because a window that dies during exec() takes the box along.
    QPointer<MMessageBox> box =
        new MMessageBox(2, tr("Open Link"), text, QMessageBox::Ok, QApplication::activeWindow());
    box->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    box->exec();
    delete box;
}

}  // namespace QMWidgets
