/*
 * A label with a fixed text whose private slots each re-emit their arguments as the matching
 * signal, which NativeWebView passes on.
 */
#include <QMWidgets/web/NativeWebViewInternal.h>

namespace QMWidgets {

NativeWebViewInternal::NativeWebViewInternal(QWidget* parent)
    : QLabel(parent)
{
    setText(QStringLiteral("<CENTER><H1>TODO: IMPLEMENT!!!!</H1><CENTER>"));
}

NativeWebViewInternal::~NativeWebViewInternal() = default;

// Emits nothing either, so a caller that waits for loadFinish or loadError after this call gets
// neither.
void NativeWebViewInternal::load(const QString&)
{
}

void NativeWebViewInternal::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
}

void NativeWebViewInternal::slotLoadStart(QString url, QString html)
{
    emit loadStart(url, html);
}

void NativeWebViewInternal::slotLoadFinish(QString url, QString html)
{
    emit loadFinish(url, html);
}

void NativeWebViewInternal::slotLoadError()
{
    emit loadError();
}

void NativeWebViewInternal::slotUrlChanged(QString strUrl)
{
    emit urlChanged(strUrl);
}

}  // namespace QMWidgets
