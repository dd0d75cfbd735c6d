/*
 * Wraps a NativeWebViewInternal so that it fills the whole widget. Addresses go inward through
 * load, either as given or rewritten by translationUrl, and the inner view's four signals come
 * back out under the same names.
 */
#include <QMWidgets/web/NativeWebView.h>

#include <QMWidgets/application/MakerLinks.h>
#include <QMWidgets/web/NativeWebViewInternal.h>

#include <QBoxLayout>

namespace QMWidgets {

NativeWebView::NativeWebView(QWidget* parent)
    : QWidget(parent)
{
    m_internalView = new NativeWebViewInternal(this);
    auto* layout = new QVBoxLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_internalView);
    setLayout(layout);

    // Signals are chained to signals, with no slot between. These string-based connections are
    // checked only at run time, so a signature changed in one class must be changed in the other
    // and here.
    connect(m_internalView, SIGNAL(loadStart(QString, QString)), this, SIGNAL(loadStart(QString, QString)));
    connect(m_internalView, SIGNAL(loadFinish(QString, QString)), this, SIGNAL(loadFinish(QString, QString)));
    connect(m_internalView, SIGNAL(loadError()), this, SIGNAL(loadError()));
    connect(m_internalView, SIGNAL(urlChanged(QString)), this, SIGNAL(urlChanged(QString)));
}

NativeWebView::~NativeWebView() = default;

void NativeWebView::load(const QString& address)
{
    m_internalView->load(address);
}

void NativeWebView::loadTranslated(const QString& pageAddress, const QString& sourceLanguage,
                                   const QString& targetLanguage)
{
    m_internalView->load(translationUrl(pageAddress, sourceLanguage, targetLanguage));
}

QString NativeWebView::translationUrl(const QString& pageAddress, const QString& sourceLanguage,
                                      const QString& targetLanguage)
{
    // The target language goes in twice, as "hl" and as "tl". For page P from "en" to "de" the
    // part after the service address is "/translate?hl=de&u=P&sl=en&tl=de".
    return QString::fromLatin1(MakerLinks::TranslationService) + QStringLiteral("/translate?hl=") + targetLanguage
           + QStringLiteral("&u=") + pageAddress + QStringLiteral("&sl=") + sourceLanguage + QStringLiteral("&tl=")
           + targetLanguage;
}

}  // namespace QMWidgets
