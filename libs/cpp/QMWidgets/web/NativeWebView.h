#pragma once

#include <QWidget>

namespace QMWidgets {

class NativeWebViewInternal;

// A widget that stands for a platform web view and passes on its signals. It can also build
// the address under which a translation service shows a page in another language.
class NativeWebView : public QWidget
{
    Q_OBJECT
public:
    explicit NativeWebView(QWidget* parent);
    ~NativeWebView() override;

    void load(const QString& address);
    void loadTranslated(const QString& pageAddress, const QString& sourceLanguage, const QString& targetLanguage);
    // Nothing is percent-encoded: a page's own query stays as it is.
    static QString translationUrl(const QString& pageAddress, const QString& sourceLanguage,
                                  const QString& targetLanguage);

signals:
    void loadStart(QString strUrl, QString strHtml);
    void loadFinish(QString strUrl, QString strHtml);
    void loadError();
    void urlChanged(QString strUrl);

private:
    NativeWebViewInternal* m_internalView = nullptr;
};

}  // namespace QMWidgets
