#pragma once

#include <QSize>
#include <QWidget>

class QGraphicsProxyWidget;
class QGraphicsScene;
class QGraphicsView;

namespace QMWidgets {

// A window that shows one widget laid out at a virtual screen size and stretched, in both
// directions independently, over the whole window.
class VirtualResolutionWidget : public QWidget
{
    Q_OBJECT
public:
    explicit VirtualResolutionWidget(QWidget* parent);
    ~VirtualResolutionWidget() override;

    // One shared window, made on first use and kept for the rest of the run.
    static VirtualResolutionWidget* instance();

    // Embeds the widget; the view window owns it from then on. Call once.
    void setWidget(QWidget* widget);

public slots:
    void slotSetSize(const QSize& size);
    void slotSetWidth(int width);
    void slotSetHeight(int height);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void applyVirtualSize();
    void fitContent();

    QGraphicsScene* m_scene = nullptr;
    QGraphicsView* m_graphicsView = nullptr;
    QGraphicsProxyWidget* m_proxy = nullptr;
    QSize m_virtualSize{-1, -1};
};

}  // namespace QMWidgets
