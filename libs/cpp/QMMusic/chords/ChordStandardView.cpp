#include <QMMusic/chords/ChordStandardView.h>

#include <QMMusic/chords/ChordTables.h>

#include <QPainter>

#include <algorithm>

namespace QMMusic {

namespace {

constexpr int BanjoNumbersLift = 3;

}  // namespace

ChordStandardView::ChordStandardView(QWidget* parent)
    : ChordBaseView(parent)
{
}

QString ChordStandardView::picturePath() const
{
    return chordPicturePath(pianoStandardPictureFileName(m_vecValues));
}

void ChordStandardView::paintEvent(QPaintEvent* event)
{
    ChordBaseView::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    if (m_strInstrument == QLatin1String("piano"))
        drawPianoChord(&painter);
    else
        drawStringChord(&painter);
}

void ChordStandardView::drawStringChord(QPainter* painter)
{
    const int w = width();
    const int h = height();
    const int n = m_vecValues.size();
    const bool isBass2 = m_strInstrument == QLatin1String("bass2");
    const bool isBanjo = m_strInstrument == QLatin1String("banjo");

    const int s = (h - 10) / (n + 1);
    const int d = int(h / 10.0);

    // The name stands above the marks of the top string (their outline reaches half a pen
    // beyond them), in a smaller font where its own size would reach down to them.
    drawChordName(painter, n == 0 ? h : 10 + s - d / 2 - h / 50 - 1);
    if (n == 0)
        return;

    QFont font = this->font();
    font.setPixelSize(qMax(1, h / 7 - 2));
    painter->setFont(font);

    for (int i = 1; i <= n; ++i)
        painter->drawLine(30, 10 + i * s, w - 30, 10 + i * s);

    // The second bass shows frets 5 to 12; the banjo's short string has no frets of its own.
    // A shape held beyond the last of those frets gets a longer grid, or its dot would fall
    // off the diagram.
    const int firstFret = isBass2 ? 4 : 0;
    const int highestValue = *std::max_element(m_vecValues.cbegin(), m_vecValues.cend());
    const int fretLines = qMax(isBass2 ? 9 : 7, highestValue - firstFret + 1);
    const int f = (w - 60) / (fretLines - 1);
    const int gridBottom = 10 + (n - (isBanjo ? 1 : 0)) * s;
    // The banjo's numbers stand between the grid and the short string, just clear of its line,
    // which would otherwise run along the foot of their digits.
    const int numbersBaseline = gridBottom + s - (isBanjo ? BanjoNumbersLift : 0);
    for (int k = 0; k < fretLines; ++k) {
        const int x = 30 + k * f;
        painter->drawLine(x, 10 + s, x, gridBottom);
        if (k >= 1)
            painter->drawText(QPoint(x - f / 2 - 3, numbersBaseline), QString::number(isBass2 ? k + 4 : k));
    }

    const int markLeft = 30 - d - h / 40;
    for (int j = 0; j < n; ++j) {
        const int v = m_vecValues.at(j);
        const int y = 10 + (n - j) * s;
        const int top = y - d / 2;
        painter->save();
        if (v >= 1) {
            painter->setBrush(Qt::black);
            painter->drawEllipse(30 + (v - firstFret) * f - f / 2 - d / 2, top, d, d);
        } else if (v == 0) {
            painter->setBrush(Qt::NoBrush);
            painter->drawEllipse(markLeft, top, d, d);
        } else {
            painter->drawLine(markLeft, top, markLeft + d - 1, top + d - 1);
            painter->drawLine(markLeft + d - 1, top, markLeft, top + d - 1);
        }
        painter->restore();
    }

    if (!isBass2) {
        painter->setPen(QPen(Qt::black, h / 20));
        painter->drawLine(30, 10 + s, 30, gridBottom);
    }
}

void ChordStandardView::drawPianoChord(QPainter* painter)
{
    drawPianoPicture(painter, picturePath());
}

}  // namespace QMMusic
