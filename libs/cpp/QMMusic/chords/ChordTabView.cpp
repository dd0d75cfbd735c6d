#include <QMMusic/chords/ChordTabView.h>

#include <QMMusic/chords/ChordTables.h>

#include <QFontMetrics>
#include <QPainter>

namespace QMMusic {

ChordTabView::ChordTabView(QWidget* parent)
    : ChordBaseView(parent)
{
}

QString ChordTabView::picturePath() const
{
    return chordPicturePath(pianoTabPictureFileName(m_vecValues));
}

void ChordTabView::paintEvent(QPaintEvent* event)
{
    ChordBaseView::paintEvent(event);
    QPainter painter(this);
    if (m_strInstrument == QLatin1String("piano"))
        drawPianoChord(&painter);
    else
        drawStringChord(&painter);
}

void ChordTabView::drawStringChord(QPainter* painter)
{
    const int w = width();
    const int h = height();
    const int n = m_vecValues.size();
    const int c = h / 7;

    QFont font = this->font();
    font.setPixelSize(qMax(1, c + 7));
    painter->setFont(font);
    painter->setPen(QPen(Qt::black, h / 50));
    painter->drawText(QRect(0, 0, w, h), Qt::AlignHCenter | Qt::AlignTop, m_strName);
    if (n == 0)
        return;

    const int s = (h - 10) / (n + 1);
    font.setPixelSize(qMax(1, c + n / 4));
    painter->setFont(font);
    painter->drawText(QRect(40, s + 15, w - 80, (n - 1) * s), Qt::AlignRight | Qt::AlignVCenter,
                      QStringLiteral("T\nA\nB"));
    font.setPixelSize(qMax(1, c));
    painter->setFont(font);

    // The top line carries the last value, the bottom line the first. As in printed tablature
    // each number breaks its line: it stands on a white patch a little larger than its digits.
    const QFontMetrics metrics(font);
    const int margin = qMax(2, c / 8);
    for (int i = 1; i <= n; ++i) {
        const int y = i * s + 15;
        painter->drawLine(40, y, w - 40, y);
        const int value = m_vecValues.at(n - i);
        if (value < 0)
            continue;
        const QString digits = QString::number(value);
        const QPoint baseline(w / 2, y + c / 2 - 1);
        const QRect patch =
            metrics.tightBoundingRect(digits).translated(baseline).adjusted(-margin, -margin, margin, margin);
        painter->fillRect(patch, Qt::white);
        painter->drawText(baseline, digits);
    }

    painter->drawLine(40, s + 15, 40, n * s + 15);
    painter->drawLine(44, s + 15, 44, n * s + 15);
}

void ChordTabView::drawPianoChord(QPainter* painter)
{
    drawPianoPicture(painter, picturePath());
}

}  // namespace QMMusic
