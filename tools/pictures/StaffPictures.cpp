#include "StaffPictures.h"

#include "Drawing.h"
#include "ImageBytes.h"

#include <QFontMetricsF>
#include <QPainterPath>

namespace StaffPictures {

namespace {

constexpr uint TrebleClefGlyph = 0x1D11E;
constexpr uint BassClefGlyph = 0x1D122;
constexpr int TrebleSide = 256;
constexpr int BassSide = 128;
constexpr int NoteWidth = 110;
constexpr int NoteHeight = 60;
constexpr int SignFaceSide = 74;  // twice the 37-pixel buttons
const QColor Ink(20, 20, 24);

QFont clefFont()
{
    QFont font(QStringLiteral("FreeSerif"));
    font.setPixelSize(200);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

// The glyph's outline scaled so that its bounding box spans [top, bottom] of the square's
// height (as fractions), its left edge at `left`.
QImage clef(uint glyph, int side, double left, double top, double bottom)
{
    const QFont font = clefFont();
    if (!QFontMetricsF(font).inFontUcs4(glyph))
        return QImage();
    QPainterPath outline;
    outline.addText(0, 0, font, QString::fromUcs4(&glyph, 1));
    const QRectF bounds = outline.boundingRect();
    const double factor = (bottom - top) * side / bounds.height();

    QImage image = Drawing::transparentImage(side, side);
    QPainter painter(&image);
    Drawing::prepare(painter);
    painter.translate(left * side, top * side);
    painter.scale(factor, factor);
    painter.translate(-bounds.topLeft());
    painter.fillPath(outline, Ink);
    return image;
}

PictureJob pngJob(const QString& name, std::function<QImage()> draw)
{
    PictureJob picture;
    picture.fileName = name;
    picture.aliases = QStringList(name);
    picture.render = [draw] {
        const QImage image = draw();
        return image.isNull() ? QByteArray() : ImageBytes::png(image);
    };
    return picture;
}

}  // namespace

// The square runs from line 8 to line 16: the staff's lines lie at 2/8 to 6/8 and the G line,
// which the clef's curl wraps, at 5/8.
QImage trebleClef()
{
    return clef(TrebleClefGlyph, TrebleSide, 0.12, 0.03, 0.97);
}

// The square holds exactly the five lines; the F line between the dots lies at 1/4.
QImage bassClef()
{
    return clef(BassClefGlyph, BassSide, 0.1, 0.0, 0.8);
}

QImage noteHead()
{
    QImage image = Drawing::transparentImage(NoteWidth, NoteHeight);
    QPainter painter(&image);
    Drawing::prepare(painter);
    painter.translate(NoteWidth / 2.0, NoteHeight / 2.0);
    painter.rotate(-20);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Ink);
    painter.drawEllipse(QPointF(0, 0), NoteWidth * 0.42, NoteHeight * 0.4);
    return image;
}

QImage signButtonFace(int accidental)
{
    const QChar sign(accidental < 0 ? 0x266D : accidental > 0 ? 0x266F : 0x266E);
    QImage image = Drawing::transparentImage(SignFaceSide, SignFaceSide);
    QPainter painter(&image);
    Drawing::prepare(painter);
    painter.setPen(Ink);
    painter.setFont(Drawing::font(52));
    painter.drawText(QRectF(0, 0, SignFaceSide, SignFaceSide), Qt::AlignCenter, QString(sign));
    return image;
}

QVector<PictureJob> jobs()
{
    return {
        pngJob(QStringLiteral("note.png"), noteHead),
        pngJob(QStringLiteral("violinkey.png"), trebleClef),
        pngJob(QStringLiteral("basskey.png"), bassClef),
        pngJob(QStringLiteral("flatsign.png"), [] { return signButtonFace(-1); }),
        pngJob(QStringLiteral("sharpsign.png"), [] { return signButtonFace(1); }),
        pngJob(QStringLiteral("naturalsign.png"), [] { return signButtonFace(0); }),
    };
}

}  // namespace StaffPictures
