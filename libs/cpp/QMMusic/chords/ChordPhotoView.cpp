/*
 * Paints the chord's photograph over a background covering the whole widget. The base class's
 * paintEvent is not called, so this background is all that shows when the picture cannot be
 * loaded; the path is rebuilt from instrument and values at each paint.
 */
#include <QMMusic/chords/ChordPhotoView.h>

#include <QMMusic/chords/ChordTables.h>

#include <QMWidgets/application/App.h>

#include <QPainter>

namespace QMMusic {

ChordPhotoView::ChordPhotoView(QWidget* parent)
    : ChordBaseView(parent)
{
}

QString ChordPhotoView::picturePath() const
{
    return chordPicturePath(chordPhotoFileName(m_strInstrument, m_vecValues));
}

void ChordPhotoView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(Qt::NoPen);
    if (QMWidgets::App::isSmallScreen())
        painter.setBrush(QBrush(QPixmap(QStringLiteral(":/panelbackground.png"))));
    else
        painter.setBrush(QColor(71, 71, 71));
    painter.drawRect(0, 0, width(), height());
    drawFittedPicture(&painter, picturePath());
}

}  // namespace QMMusic
