#include "DrawnTexts.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QTransform>
#include <QWidget>

namespace TestSupport {

namespace {

// An area of the device that limits drawing: a region while it is made of whole pixels, a path
// once a clip came as a path or under a transform that is more than a shift. An area that does
// not limit lets everything through.
struct DeviceArea
{
    bool limits = false;
    bool isRegion = true;
    QRegion region;
    QPainterPath path;

    static DeviceArea of(const QRegion& region) { return {true, true, region, {}}; }
    static DeviceArea of(const QPainterPath& path) { return {true, false, {}, path}; }

    QPainterPath asPath() const
    {
        if (!isRegion)
            return path;
        QPainterPath area;
        area.addRegion(region);
        return area;
    }

    DeviceArea intersected(const DeviceArea& other) const
    {
        if (!limits)
            return other;
        if (!other.limits)
            return *this;
        if (isRegion && other.isRegion)
            return of(region.intersected(other.region));
        return of(asPath().intersected(other.asPath()));
    }

    void clip(QPainter* painter) const
    {
        if (limits && isRegion)
            painter->setClipRegion(region);
        else if (limits)
            painter->setClipPath(path);
    }

    // As a text's clip: empty where nothing limits it, a spot off the device where nothing shows.
    QPainterPath asTextClip() const
    {
        if (!limits)
            return QPainterPath();
        QPainterPath area = asPath();
        if (area.isEmpty())
            area.addRect(-2, -2, 1, 1);
        return area;
    }
};

// How the texts go onto the picture the engine hands its calls on to.
enum class Letters { Own, Left, Marked };

// Letters marked in a colour no window uses for anything, so every pixel they touch shows,
// whatever colour the text itself has.
const QColor Marker(255, 0, 255);

// Takes every drawing call and keeps the texts, mapped through the painter's transform. Given
// a painter, it also hands every call on to it, with the texts as told, so the picture it makes
// is the widget's own with its letters, without them, or with them in the marker's colour.
class TextRecordingEngine : public QPaintEngine
{
public:
    explicit TextRecordingEngine(QPainter* target = nullptr, Letters letters = Letters::Own)
        : QPaintEngine(QPaintEngine::AllFeatures)
        , m_target(target)
        , m_letters(letters)
    {
    }

    QVector<DrawnText> texts;

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }

    void updateState(const QPaintEngineState& state) override
    {
        const QPaintEngine::DirtyFlags dirty = state.state();
        if (dirty & DirtyTransform)
            m_transform = state.transform();
        if (dirty & DirtyPen)
            m_pen = state.pen();
        if (dirty & DirtyClipEnabled)
            m_clipEnabled = state.isClipEnabled();
        if (dirty & DirtyClipRegion)
            clipTo(deviceArea(state.clipRegion()), state.clipOperation());
        if (dirty & DirtyClipPath)
            clipTo(DeviceArea::of(m_transform.map(state.clipPath())), state.clipOperation());
        if (m_target)
            handOnState(state);
    }

    void drawTextItem(const QPointF& baseline, const QTextItem& item) override
    {
        const QRectF box(baseline.x(), baseline.y() - item.ascent(), item.width(), item.ascent() + item.descent());
        const QRectF ink = QFontMetricsF(item.font()).tightBoundingRect(item.text()).translated(baseline);
        texts.append({item.text(), m_transform.mapRect(box), m_transform.mapRect(ink), item.font(), m_pen.color(),
                     visibleArea().asTextClip()});
        if (m_letters == Letters::Left)
            return;
        onTarget([&] {
            if (m_letters == Letters::Marked)
                m_target->setPen(Marker);
            m_target->drawTextItem(baseline, item);
        });
    }

    void drawPixmap(const QRectF& r, const QPixmap& pixmap, const QRectF& source) override
    {
        onTarget([&] { m_target->drawPixmap(r, pixmap, source); });
    }
    void drawImage(const QRectF& r, const QImage& image, const QRectF& source, Qt::ImageConversionFlags flags) override
    {
        onTarget([&] { m_target->drawImage(r, image, source, flags); });
    }
    void drawTiledPixmap(const QRectF& r, const QPixmap& pixmap, const QPointF& offset) override
    {
        onTarget([&] { m_target->drawTiledPixmap(r, pixmap, offset); });
    }
    void drawPath(const QPainterPath& path) override
    {
        onTarget([&] { m_target->drawPath(path); });
    }
    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override
    {
        onTarget([&] {
            if (mode == PolylineMode)
                m_target->drawPolyline(points, count);
            else if (mode == ConvexMode)
                m_target->drawConvexPolygon(points, count);
            else
                m_target->drawPolygon(points, count, mode == OddEvenMode ? Qt::OddEvenFill : Qt::WindingFill);
        });
    }
    void drawPolygon(const QPoint* points, int count, PolygonDrawMode mode) override
    {
        onTarget([&] {
            if (mode == PolylineMode)
                m_target->drawPolyline(points, count);
            else if (mode == ConvexMode)
                m_target->drawConvexPolygon(points, count);
            else
                m_target->drawPolygon(points, count, mode == OddEvenMode ? Qt::OddEvenFill : Qt::WindingFill);
        });
    }
    void drawRects(const QRectF* rects, int count) override
    {
        onTarget([&] { m_target->drawRects(rects, count); });
    }
    void drawRects(const QRect* rects, int count) override
    {
        onTarget([&] { m_target->drawRects(rects, count); });
    }
    void drawLines(const QLineF* lines, int count) override
    {
        onTarget([&] { m_target->drawLines(lines, count); });
    }
    void drawLines(const QLine* lines, int count) override
    {
        onTarget([&] { m_target->drawLines(lines, count); });
    }
    void drawEllipse(const QRectF& r) override
    {
        onTarget([&] { m_target->drawEllipse(r); });
    }
    void drawEllipse(const QRect& r) override
    {
        onTarget([&] { m_target->drawEllipse(r); });
    }
    void drawPoints(const QPointF* points, int count) override
    {
        onTarget([&] { m_target->drawPoints(points, count); });
    }
    void drawPoints(const QPoint* points, int count) override
    {
        onTarget([&] { m_target->drawPoints(points, count); });
    }

private:
    // The painter's clip, kept in the device's pixels as it comes: a region or path under the
    // transform in force when it was set.
    void clipTo(const DeviceArea& area, Qt::ClipOperation operation)
    {
        if (operation == Qt::NoClip)
            m_clip = DeviceArea();
        else if (operation == Qt::IntersectClip)
            m_clip = m_clip.intersected(area);
        else
            m_clip = area;
        m_clipEnabled = true;
    }

    DeviceArea deviceArea(const QRegion& region) const
    {
        if (m_transform.type() <= QTransform::TxTranslate)
            return DeviceArea::of(region.translated(int(m_transform.dx()), int(m_transform.dy())));
        QPainterPath path;
        path.addRegion(region);
        return DeviceArea::of(m_transform.map(path));
    }

    void handOnState(const QPaintEngineState& state)
    {
        const QPaintEngine::DirtyFlags dirty = state.state();
        if (dirty & DirtyPen)
            m_target->setPen(state.pen());
        if (dirty & DirtyBrush)
            m_target->setBrush(state.brush());
        if (dirty & DirtyBrushOrigin)
            m_target->setBrushOrigin(state.brushOrigin());
        if (dirty & DirtyBackground)
            m_target->setBackground(state.backgroundBrush());
        if (dirty & DirtyBackgroundMode)
            m_target->setBackgroundMode(state.backgroundMode());
        if (dirty & DirtyFont)
            m_target->setFont(state.font());
        if (dirty & DirtyHints) {
            m_target->setRenderHints(m_target->renderHints(), false);
            m_target->setRenderHints(state.renderHints(), true);
        }
        if (dirty & DirtyCompositionMode)
            m_target->setCompositionMode(state.compositionMode());
        if (dirty & DirtyOpacity)
            m_target->setOpacity(state.opacity());
    }

    // Where a drawing shows, in the device's pixels: within the painter's clip and the part of the
    // device the widget being painted may cover; empty where nothing limits it.
    DeviceArea visibleArea() const
    {
        const DeviceArea painterClip = m_clipEnabled ? m_clip : DeviceArea();
        const QRegion system = systemClip();
        return system.isEmpty() ? painterClip : painterClip.intersected(DeviceArea::of(system));
    }

    // Draws on the target within the painter's clip and the part of the device the widget being
    // painted may cover (its children and the widgets above it left out), as the widget's own
    // backing store would.
    template <typename Drawing>
    void onTarget(Drawing draw)
    {
        if (!m_target)
            return;
        const DeviceArea area = visibleArea();
        m_target->save();
        m_target->resetTransform();
        area.clip(m_target);
        m_target->setTransform(m_transform);
        draw();
        m_target->restore();
    }

    QPainter* m_target;
    Letters m_letters;
    QTransform m_transform;
    QPen m_pen;
    DeviceArea m_clip;
    bool m_clipEnabled = false;
};

// A device of the widget's size and resolution that paints through the recording engine.
class TextRecordingDevice : public QPaintDevice
{
public:
    explicit TextRecordingDevice(const QWidget* widget, QPainter* target = nullptr, Letters letters = Letters::Own)
        : engine(target, letters)
        , m_widget(widget)
    {
    }

    TextRecordingEngine engine;

    QPaintEngine* paintEngine() const override { return const_cast<TextRecordingEngine*>(&engine); }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
            return m_widget->width();
        case PdmHeight:
            return m_widget->height();
        case PdmWidthMM:
            return m_widget->widthMM();
        case PdmHeightMM:
            return m_widget->heightMM();
        case PdmNumColors:
            return m_widget->colorCount();
        case PdmDepth:
            return m_widget->depth();
        case PdmDpiX:
            return m_widget->logicalDpiX();
        case PdmDpiY:
            return m_widget->logicalDpiY();
        case PdmPhysicalDpiX:
            return m_widget->physicalDpiX();
        case PdmPhysicalDpiY:
            return m_widget->physicalDpiY();
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        }
        return 0;
    }

private:
    const QWidget* m_widget;
};

// The window rendered as grab() renders it, through the recording engine onto a picture.
QImage paintedThrough(QWidget* window, Letters letters, QVector<DrawnText>* texts)
{
    QImage picture(window->size(), QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    TextRecordingDevice device(window, &painter, letters);
    window->render(&device, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    painter.end();
    if (texts)
        *texts = device.engine.texts;
    return picture.convertToFormat(QImage::Format_RGB32);
}

}  // namespace

QVector<DrawnText> drawnTexts(QWidget* widget)
{
    TextRecordingDevice device(widget);
    widget->render(&device, QPoint(), QRegion(), QWidget::DrawChildren);
    return device.engine.texts;
}

TextLayers textLayers(QWidget* window, bool withOwnLetters)
{
    TextLayers layers;
    if (withOwnLetters)
        layers.withTexts = paintedThrough(window, Letters::Own, nullptr);
    layers.withoutTexts = paintedThrough(window, Letters::Left, nullptr);
    layers.marked = paintedThrough(window, Letters::Marked, &layers.texts);
    return layers;
}

}  // namespace TestSupport
