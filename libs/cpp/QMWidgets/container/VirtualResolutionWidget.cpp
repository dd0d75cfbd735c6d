/*
 * Shows a widget through a graphics scene: the widget is laid out at the virtual size, and the
 * view's transform stretches the result over the window. A resize of the window changes only that
 * transform, not the widget's layout. The widget has to be embedded before a size is given,
 * because a size that arrives earlier is stored but not applied by setWidget.
 */
#include <QMWidgets/container/VirtualResolutionWidget.h>

#include <QBoxLayout>
#include <QDebug>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsView>

namespace QMWidgets {

namespace {
constexpr int FirstSceneSide = 800;
constexpr int VisibleMargin = 50;
}  // namespace

VirtualResolutionWidget::VirtualResolutionWidget(QWidget* parent)
    : QWidget(parent)
    , m_scene(new QGraphicsScene(0, 0, FirstSceneSide, FirstSceneSide, this))
    , m_graphicsView(new QGraphicsView(m_scene))
{
    m_graphicsView->setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);

    QPalette green = palette();
    green.setBrush(backgroundRole(), QBrush(Qt::green));
    setPalette(green);

    auto* layout = new QVBoxLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_graphicsView);
    setLayout(layout);
}

VirtualResolutionWidget::~VirtualResolutionWidget() = default;

VirtualResolutionWidget* VirtualResolutionWidget::instance()
{
    // Made on the first call, so the QApplication must exist by then.
    static VirtualResolutionWidget* const shared = new VirtualResolutionWidget(nullptr);
    return shared;
}

void VirtualResolutionWidget::setWidget(QWidget* widget)
{
    m_proxy = m_scene->addWidget(widget);
    fitContent();
}

void VirtualResolutionWidget::slotSetSize(const QSize& size)
{
    m_virtualSize = size;
    applyVirtualSize();
}

void VirtualResolutionWidget::slotSetWidth(int width)
{
    // One side alone is not enough: a width of 1024 gives 1024 x -1, which isValid rejects, and
    // the content is laid out only once a height follows.
    m_virtualSize.setWidth(width);
    qDebug() << "Size1:" << m_virtualSize;
    applyVirtualSize();
}

void VirtualResolutionWidget::slotSetHeight(int height)
{
    m_virtualSize.setHeight(height);
    qDebug() << "Size2:" << m_virtualSize;
    applyVirtualSize();
}

void VirtualResolutionWidget::resizeEvent(QResizeEvent* event)
{
    // Resize events can arrive before a widget is embedded.
    if (m_proxy) {
        // The two directions scale apart: content of 1600 x 1200 in a view of 800 x 300 shrinks to
        // about a half across and a quarter down.
        m_graphicsView->fitInView(m_proxy, Qt::IgnoreAspectRatio);
        m_graphicsView->ensureVisible(m_proxy, VisibleMargin, VisibleMargin);
    }
    QWidget::resizeEvent(event);
}

// A side that was never given (or a widget never embedded) leaves the content as it is.
void VirtualResolutionWidget::applyVirtualSize()
{
    if (!m_proxy || !m_virtualSize.isValid())
        return;
    m_proxy->widget()->setFixedSize(m_virtualSize);
    // Covers exactly the content, which fitContent places at 0, 0.
    m_scene->setSceneRect(0, 0, m_virtualSize.width(), m_virtualSize.height());
    fitContent();
}

void VirtualResolutionWidget::fitContent()
{
    // Needs a proxy; both callers see to that.
    m_graphicsView->fitInView(m_proxy, Qt::IgnoreAspectRatio);
    m_proxy->setPos(0, 0);
}

}  // namespace QMWidgets
