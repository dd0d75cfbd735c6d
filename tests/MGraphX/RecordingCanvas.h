#pragma once

#include <MGraphX/GraphX.h>

#include <QList>
#include <QMap>
#include <QPoint>

#include <algorithm>

// Points ordered by row, then column, so they can key a map and lists of them can be sorted.
inline bool operator<(const QPoint& a, const QPoint& b)
{
    return a.y() != b.y() ? a.y() < b.y() : a.x() < b.x();
}

namespace TestSupport {

// Points sorted by row, then column, without repeats.
inline QList<QPoint> sortedPoints(QList<QPoint> points)
{
    std::sort(points.begin(), points.end());
    points.erase(std::unique(points.begin(), points.end()), points.end());
    return points;
}

// A canvas that remembers every pixel set, with or without edges. Without edges it accepts any
// coordinate; with a size it ignores pixels outside, like the image buffers.
class RecordingCanvas : public MGraphX::GraphX
{
public:
    RecordingCanvas() = default;
    RecordingCanvas(int width, int height) : m_bounded(true), m_width(width), m_height(height) {}

    void setPixel(int x, int y, int colour) override
    {
        ++m_calls;
        m_order.append(QPoint(x, y));
        if (m_bounded && (x < 0 || y < 0 || x >= m_width || y >= m_height))
            return;
        m_pixels.insert(QPoint(x, y), colour);
    }

    int getPixel(int x, int y) const override { return m_pixels.value(QPoint(x, y), 0); }

    bool canvasSize(int& width, int& height) const override
    {
        width = m_width;
        height = m_height;
        return m_bounded;
    }

    // The pixels set so far, sorted by row, then column.
    QList<QPoint> pixels() const { return m_pixels.keys(); }
    int colourAt(int x, int y) const { return m_pixels.value(QPoint(x, y), -1); }
    int calls() const { return m_calls; }
    const QList<QPoint>& order() const { return m_order; }

private:
    bool m_bounded = false;
    int m_width = 0;
    int m_height = 0;
    int m_calls = 0;
    QMap<QPoint, int> m_pixels;
    QList<QPoint> m_order;
};

}  // namespace TestSupport
