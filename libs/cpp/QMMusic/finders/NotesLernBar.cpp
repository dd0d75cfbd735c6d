#include <QMMusic/finders/NotesLernBar.h>

#include <QLinearGradient>
#include <QPainter>

namespace QMMusic {

namespace {

constexpr int BarHeight = 24;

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
        painter.setPen(Qt::white);
        painter.drawText(QRect(0, 0, w, h), Qt::AlignCenter, QString::number(int(percent)) + QLatin1Char('%'));
    }
    QFrame::paintEvent(event);
}

}  // namespace QMMusic
