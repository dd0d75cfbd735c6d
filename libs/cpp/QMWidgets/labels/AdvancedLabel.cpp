/*
 * Paints a picture and a text over it, and reports mouse presses. The setters store a value and
 * repaint at once, while the enter and leave handlers do the same with the hover flag.
 * paintEvent() derives everything from these fields each time: it scales a copy of the picture and
 * brightens that copy under the mouse, so the stored picture never changes.
 */
#include <QMWidgets/labels/AdvancedLabel.h>

#include <MGraphX/ImageProcess.h>

#include <QPainter>

namespace QMWidgets {

namespace {
constexpr int HoverBrightening = 30;

// Lighter by a fixed step in red, green and blue. The result is opaque: under the mouse the
// picture's transparency is given up.
QImage brightened(const QImage& image)
{
    MGraphX::ImageProcess planes(image);
    const int low = planes.lowValue();
    const int high = planes.highValue();
    // The samples of a channel are taken as one run, row after row without padding. The index y *
    // width + x below relies on the same layout.
    const std::size_t samples = std::size_t(planes.width()) * planes.height();
    // Only the first three planes are changed and read back.
    for (int channel = 0; channel < 3; ++channel) {
        unsigned char* plane = planes.plane(channel);
        // The sum is computed as an int, so it cannot wrap: 240 + 30 gives 270, which is cut to
        // the upper limit before it goes back into a byte.
        for (std::size_t i = 0; i < samples; ++i)
            plane[i] = static_cast<unsigned char>(qBound(low, plane[i] + HoverBrightening, high));
    }
    QImage result(image.size(), QImage::Format_RGB32);
    const int width = image.width();
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < width; ++x) {
            const std::size_t at = std::size_t(y) * width + x;
            // Plane 0 becomes the highest of the three colour bytes: the samples 10, 20, 30 give
            // 655360 + 5120 + 30 = 660510, which is 0x0A141E.
            result.setPixel(x, y, planes.plane(0)[at] * 65536 + planes.plane(1)[at] * 256 + planes.plane(2)[at]);
        }
    }
    return result;
}
}  // namespace

AdvancedLabel::AdvancedLabel(QWidget* parent) : QWidget(parent)
{
    setMinimumSize(16, 16);
}

AdvancedLabel::~AdvancedLabel() = default;

void AdvancedLabel::setText(const QString& text)
{
    m_text = text;
    repaint();
}

void AdvancedLabel::setPixmap(const QPixmap& pixmap)
{
    m_picture = pixmap;
    repaint();
}

void AdvancedLabel::setMargin(int margin)
{
    m_margin = margin;
    repaint();
}

void AdvancedLabel::mousePressEvent(QMouseEvent* event)
{
    // Listeners run before the base class sees the press. The base handler ignores the event, so
    // the press then travels on to the parent widget.
    emit clicked();
    QWidget::mousePressEvent(event);
}

void AdvancedLabel::enterEvent(QEvent* event)
{
    // The flag must be set before repaint(), which paints at once and reads it.
    m_hovered = true;
    setCursor(Qt::PointingHandCursor);
    QWidget::enterEvent(event);
    repaint();
}

void AdvancedLabel::leaveEvent(QEvent* event)
{
    m_hovered = false;
    setCursor(Qt::ArrowCursor);
    QWidget::leaveEvent(event);
    repaint();
}

void AdvancedLabel::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The picture is stretched to the room inside the margin without keeping its proportions: at
    // 100 by 60 with margin 10 it becomes 80 by 40, drawn at (10, 10).
    if (!m_picture.isNull()) {
        // A margin of half the widget or more leaves no room: nothing is drawn.
        QImage picture = m_picture.toImage().scaled(width() - 2 * m_margin, height() - 2 * m_margin,
                                                    Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        // A margin that leaves no room gives a null image, which has no samples to brighten.
        if (m_hovered && !picture.isNull())
            picture = brightened(picture);
        painter.drawImage(m_margin, m_margin, picture);
    }
    if (!m_text.isEmpty()) {
        painter.setFont(QFont(QStringLiteral("Courier"), 8, QFont::Bold, false));
        // The text starts at the top edge, ignores the margin and wraps at the widget's width.
        painter.drawText(QRect(0, 0, width(), height()), Qt::AlignHCenter | Qt::TextWordWrap, m_text);
    }
    QWidget::paintEvent(event);
}

}  // namespace QMWidgets
