#pragma once

#include <QCoreApplication>

class QUrl;

namespace QMWidgets {

// Hands a link to the desktop: the browser, the mail program or the file manager. Where no
// program on the machine takes it, a message over the active window gives the address as
// selectable text, so the user can copy it into one.
class LinkOpener
{
    Q_DECLARE_TR_FUNCTIONS(LinkOpener)
public:
    // Whether the desktop took the link. An empty or malformed link opens nothing and shows
    // nothing: there is no address to give.
    static bool open(const QUrl& url);

private:
    static void showAddress(const QUrl& url);
};

}  // namespace QMWidgets
