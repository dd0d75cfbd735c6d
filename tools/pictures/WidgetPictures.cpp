#include "WidgetPictures.h"

#include "Drawing.h"
#include "Glyphs.h"
#include "ImageBytes.h"

namespace WidgetPictures {

namespace {

// A light magnifier, drawn for the dark edit fields of the style sheet; the filter scales it to
// its own height.
QImage magnifier()
{
    constexpr int side = 32;
    QImage image = Drawing::transparentImage(side, side);
    QPainter painter(&image);
    Drawing::prepare(painter);
    Glyphs::place(painter, QRectF(0, 0, side, side));
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Drawing::Colour::glyph, 6, Qt::SolidLine, Qt::RoundCap));
    painter.drawEllipse(QPointF(27, 27), 14, 14);
    painter.setPen(QPen(Drawing::Colour::glyph, 9, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(38, 38), QPointF(52, 52));
    return image;
}

}  // namespace

QVector<PictureJob> jobs()
{
    PictureJob search;
    search.fileName = QStringLiteral("ui/pix/search.png");
    search.aliases = QStringList(QStringLiteral("pix/search.png"));
    search.render = [] { return ImageBytes::png(magnifier()); };
    return {search};
}

}  // namespace WidgetPictures
