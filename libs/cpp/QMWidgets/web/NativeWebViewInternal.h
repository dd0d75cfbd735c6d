#pragma once

#include <QLabel>

namespace QMWidgets {

// The inside of the web view. This platform has no web engine behind it: it shows a fixed
// heading and ignores every address. A back end would call the four slots to report its progress.
class NativeWebViewInternal : public QLabel
{
    Q_OBJECT
public:
    explicit NativeWebViewInternal(QWidget* parent);
    ~NativeWebViewInternal() override;

    void load(const QString& address);

signals:
    void loadStart(QString strUrl, QString strHtml);
    void loadFinish(QString strUrl, QString strHtml);
    void loadError();
    void urlChanged(QString strUrl);

protected:
    void resizeEvent(QResizeEvent* event) override;

private slots:
    void slotLoadStart(QString url, QString html);
    void slotLoadFinish(QString url, QString html);
    void slotLoadError();
    void slotUrlChanged(QString strUrl);
};

}  // namespace QMWidgets
