#include <QMWidgets/capture/ScreenMeasurer.h>

#include <QMWidgets/application/WidgetFunctions.h>

#include <MTools/Os.h>

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

#include <cstdlib>

namespace QMWidgets {

namespace {

// Point sizes of 0 or less are refused by the toolkit; it keeps its default then.
constexpr int DefaultPointSize = 12;
// Room between the size shown and the outline of the selection around it.
constexpr int TextMargin = 3;
// The size is read on a dark plate of its own: through the translucent selection the picture
// being measured may be as light as the letters.
const QColor PlateColour(10, 10, 80, 210);

// The label is written in the program's own letters, bold.
QFont boldFont(QFont font, int pointSize)
{
    font.setWeight(QFont::Bold);
    font.setItalic(false);
    font.setPointSize(pointSize > 0 ? pointSize : DefaultPointSize);
    return font;
}

// Whether the text, drawn in the font, stays clear of the selection's outline.
bool fitsInside(const QFont& font, const QString& text, const QRect& area)
{
    const QFontMetrics metrics(font);
    return metrics.horizontalAdvance(text) <= area.width() - 2 * TextMargin && metrics.height() <= area.height();
}

// The size is shown in letters as large as the selection allows: a quarter of its width at
// most, less when the selection is flat, and never wider than the selection, which would cut
// off its first and last digits.
QFont fittingFont(const QFont& base, const QRect& area, const QString& text)
{
    QFont font = boldFont(base, static_cast<int>(area.width() / 4.5));
    if (QFontMetrics(font).height() > area.height())
        font = boldFont(base, static_cast<int>(area.height() / 1.5));
    const int width = QFontMetrics(font).horizontalAdvance(text);
    const int room = area.width() - 2 * TextMargin;
    // Letters narrow in proportion to their size; the steps after that only settle the rounding.
    if (width > room && width > 0)
        font.setPointSize(qMax(1, font.pointSize() * qMax(room, 0) / width));
    while (font.pointSize() > 1 && !fitsInside(font, text, area))
        font.setPointSize(font.pointSize() - 1);
    return font;
}

}  // namespace

ScreenMeasurer::ScreenMeasurer(QWidget* parent) : ScreenCropper(parent)
{
}

ScreenMeasurer::~ScreenMeasurer() = default;

void ScreenMeasurer::updateSaveLocation()
{
}

QString ScreenMeasurer::measurementText() const
{
    const QRect area = selection();
    const double factor = m_measuringFactor / Os::scaleFactor();
    return QStringLiteral("%1x%2")
        .arg(static_cast<int>(std::abs(area.width() * factor)))
        .arg(static_cast<int>(std::abs(area.height() * factor)));
}

void ScreenMeasurer::slotClose()
{
    m_overrideCursor.release();
    showNormal();
    hide();
    emit doQuit();
}

void ScreenMeasurer::grabScreen()
{
    m_selecting = false;
    m_screenGrab = grabDesktop();
    emit done();
    repaint();
    setFocus();
    takeCrossCursor();
}

void ScreenMeasurer::mousePressEvent(QMouseEvent* event)
{
    ScreenCropper::mousePressEvent(event);
}

void ScreenMeasurer::mouseReleaseEvent(QMouseEvent* event)
{
    QFrame::mouseReleaseEvent(event);
    // No repaint: the last measurement stays on screen.
    m_selecting = false;
}

void ScreenMeasurer::mouseMoveEvent(QMouseEvent* event)
{
    if (m_selecting) {
        m_x2 = event->pos().x();
        m_y2 = event->pos().y();
        repaint();
    }
    QFrame::mouseMoveEvent(event);
}

void ScreenMeasurer::enterEvent(QEvent* event)
{
    m_overrideCursor.set(Qt::CrossCursor);
    ScreenCropper::enterEvent(event);
}

void ScreenMeasurer::leaveEvent(QEvent* event)
{
    m_overrideCursor.release();
    ScreenCropper::leaveEvent(event);
}

void ScreenMeasurer::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(71, 71, 71));
    painter.drawRect(0, 0, width(), height());
    painter.drawPixmap((width() - m_background.width()) / 2, (height() - m_background.height()) / 2, m_background);
    if (m_selecting)
        paintMeasurement(painter);
    else
        paintInstructions(painter, 24, 3.5, false);
}

void ScreenMeasurer::changeEvent(QEvent* event)
{
    QFrame::changeEvent(event);
}

void ScreenMeasurer::paintMeasurement(QPainter& painter)
{
    const QRect area = selection();
    painter.setPen(QPen(QColor(210, 210, 210), 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter.setBrush(QColor(10, 10, 80, 100));
    painter.drawRect(area);
    painter.setRenderHint(QPainter::Antialiasing, true);

    const QString text = measurementText();
    const QFont font = fittingFont(this->font(), area, text);
    if (QFontMetrics(font).height() <= 8) {
        paintLabelAbovePress(painter, text);
        return;
    }
    painter.setFont(font);
    const QRect letters = QFontMetrics(font).boundingRect(area, Qt::AlignCenter, text);
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(PlateColour);
    painter.drawRect(letters.adjusted(-2, -1, 2, 1) & area.adjusted(1, 1, 0, 0));
    painter.restore();
    painter.drawText(area, Qt::AlignCenter, text);
}

void ScreenMeasurer::paintLabelAbovePress(QPainter& painter, const QString& text)
{
    const QFont font = boldFont(this->font(), 13);
    const QFontMetrics metrics(font);
    const int textWidth = metrics.horizontalAdvance(text);
    const int lineHeight = metrics.height();
    painter.setFont(font);
    painter.setPen(Qt::NoPen);
    painter.setBrush(PlateColour);
    const QPoint baseline(m_x1, m_y1 - 3);
    // Bold digits reach a little beyond their advance; the box takes in their whole ink.
    const QRect box = QRect(QPoint(m_x1 - 2, m_y1 - lineHeight - 3), QPoint(m_x1 + textWidth + 1, m_y1))
                          .united(metrics.boundingRect(text).translated(baseline).adjusted(-2, -1, 2, 1));
    painter.drawRect(box);
    painter.setPen(QPen(QColor(210, 210, 210), 1));
    painter.drawText(baseline, text);
}

}  // namespace QMWidgets
