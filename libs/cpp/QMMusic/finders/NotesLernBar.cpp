#include <QMMusic/finders/NotesLernBar.h>

#include <QLinearGradient>
#include <QPainter>

namespace QMMusic {

namespace {

constexpr int BarHeight = 24;
// The white figure is written on a dark plate: the bar's light middle, green or red, would
// otherwise swallow it. The plate leaves the bar's top and bottom rows showing its colours.
constexpr int PlatePadding = 3;
constexpr int PlateMargin = 3;
constexpr int PlateRadius = 4;
const QColor PlateColour(0, 0, 0, 150);

QBrush shadedBrush(int height, const QColor& edge, const QColor& middle)
{
    QLinearGradient gradient(0, 0, 0, height);
    gradient.setColorAt(0, edge);
    gradient.setColorAt(0.5, middle);
    gradient.setColorAt(1, edge);
    return QBrush(gradient);
}

}  // namespace

NotesLernBar::NotesLernBar(QWidget* parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("NotesLernBar"));
    setFixedHeight(BarHeight);
}

void NotesLernBar::reset()
{
    wrongAnswers = 0;
    rightAnswers = 0;
}

void NotesLernBar::paintEvent(QPaintEvent* event)
{
    const int answers = rightAnswers + wrongAnswers;
    if (answers > 0) {
        const float percent = float(rightAnswers * 100.0 / answers);
        const float share = percent / 100;
        const int w = width();
        const int h = height();
        const int greenWidth = int(w * share);

        QPainter painter(this);
        painter.setPen(Qt::NoPen);
        painter.setBrush(shadedBrush(h, QColor(20, 90, 20), QColor(90, 220, 90)));
        painter.drawRect(0, 0, greenWidth, h);
        // The red part is cut, not rounded, so it may end a pixel short of the right edge.
        painter.setBrush(shadedBrush(h, QColor(90, 20, 20), QColor(220, 90, 90)));
        painter.drawRect(greenWidth, 0, int(w - w * share), h);
        const QString figure = QString::number(int(percent)) + QLatin1Char('%');
        drawPlate(painter, figure);
        painter.setPen(Qt::white);
        painter.drawText(QRect(0, 0, w, h), Qt::AlignCenter, figure);
    }
    QFrame::paintEvent(event);
}

void NotesLernBar::drawPlate(QPainter& painter, const QString& figure) const
{
    const QFontMetrics metrics = painter.fontMetrics();
    const int plateWidth = metrics.horizontalAdvance(figure) + 2 * PlatePadding;
    const int plateHeight = qMin(metrics.height() + PlatePadding, height() - 2 * PlateMargin);
    QRect plate(0, 0, plateWidth, plateHeight);
    plate.moveCenter(rect().center());
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(PlateColour);
    painter.drawRoundedRect(plate, PlateRadius, PlateRadius);
    painter.restore();
}

}  // namespace QMMusic
