#include "ImageToolPictures.h"

#include "Drawing.h"
#include "Glyphs.h"
#include "ImageBytes.h"

#include <QMWidgets/_ImageNoteEditor/ImageNoteIcons.h>

#include <QMap>
#include <QPainterPath>

#include <functional>

namespace ImageToolPictures {

namespace {

using Glyph = std::function<void(QPainter&, const QColor&)>;
namespace Icons = QMWidgets::ImageNoteIcons;

const QColor Light(226, 226, 222);  // on the dark editor
const QColor OnAmber(36, 36, 40);   // on the lit plate of the chosen tool
const QColor Off(105, 105, 110);    // a button that is switched off
const QColor Amber(242, 166, 52);
const QColor Rubber(236, 122, 140);
const QColor Marker(255, 221, 0, 175);
const QColor Accept(112, 204, 112);
const QColor Cancel(232, 104, 104);

QPen line(const QColor& colour, double width)
{
    return QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// Draws horizontally, turned so the tool points down and to the left like a held pen.
void held(QPainter& painter, const std::function<void()>& draw)
{
    painter.save();
    painter.translate(32, 32);
    painter.rotate(-45);
    draw();
    painter.restore();
}

void pen(QPainter& painter, const QColor& ink)
{
    held(painter, [&] {
        painter.setPen(line(ink, 3));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(QRectF(-10, -7, 34, 14), 3, 3);
        painter.setBrush(ink);
        painter.drawPolygon(QPolygonF({QPointF(-10, -7), QPointF(-26, 0), QPointF(-10, 7)}));
        painter.setPen(Qt::NoPen);
        painter.setBrush(Amber);
        painter.drawPolygon(QPolygonF({QPointF(-20, -2.7), QPointF(-26, 0), QPointF(-20, 2.7)}));
    });
}

void eraser(QPainter& painter, const QColor& ink)
{
    held(painter, [&] {
        painter.setPen(line(ink, 3));
        painter.setBrush(Rubber);
        painter.drawRoundedRect(QRectF(-22, -10, 18, 20), 3, 3);
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(QRectF(-4, -10, 26, 20), 3, 3);
    });
    painter.setPen(line(ink, 3));
    painter.drawLine(QPointF(30, 56), QPointF(56, 56));
}

void highlighter(QPainter& painter, const QColor& ink)
{
    painter.setPen(QPen(Marker, 12, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(QPointF(6, 54), QPointF(40, 54));
    held(painter, [&] {
        painter.setPen(line(ink, 3));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(QRectF(-8, -9, 32, 18), 3, 3);
        painter.setBrush(QColor(Marker.red(), Marker.green(), Marker.blue()));
        painter.drawPolygon(QPolygonF({QPointF(-8, -7), QPointF(-20, -4), QPointF(-20, 4), QPointF(-8, 7)}));
    });
}

// The outline tools, plain or filled with the colour half see-through.
void shape(QPainter& painter, const QColor& ink, bool oval, bool filled)
{
    QColor fill = ink;
    fill.setAlpha(130);
    painter.setPen(line(ink, 5));
    painter.setBrush(filled ? QBrush(fill) : QBrush(Qt::NoBrush));
    if (oval)
        painter.drawEllipse(QRectF(8, 15, 48, 34));
    else
        painter.drawRect(QRectF(10, 16, 44, 32));
}

// Soft dots that fade towards the edges: a picture seen through frosted glass.
void blur(QPainter& painter, const QColor& ink)
{
    painter.setPen(Qt::NoPen);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const QPointF centre(14 + column * 18, 14 + row * 18);
            QRadialGradient glow(centre, 10);
            QColor core = ink;
            core.setAlpha((row + column) % 2 ? 150 : 255);
            QColor edge = ink;
            edge.setAlpha(0);
            glow.setColorAt(0.0, core);
            glow.setColorAt(1.0, edge);
            painter.setBrush(glow);
            painter.drawEllipse(centre, 10, 10);
        }
    }
}

void straightLine(QPainter& painter, const QColor& ink)
{
    painter.setPen(line(ink, 5));
    painter.drawLine(QPointF(12, 52), QPointF(52, 12));
}

void arrow(QPainter& painter, const QColor& ink)
{
    painter.setPen(line(ink, 5));
    painter.drawLine(QPointF(12, 52), QPointF(50, 14));
    painter.drawPolyline(QPolygonF({QPointF(28, 14), QPointF(50, 14), QPointF(50, 36)}));
}

void text(QPainter& painter, const QColor& ink)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(ink);
    painter.drawRect(QRectF(12, 10, 40, 8));
    painter.drawRect(QRectF(28, 10, 8, 42));
    painter.drawRect(QRectF(21, 48, 22, 5));
}

// Lines of three widths, with the small drop-down mark of a button that opens a menu.
void thickness(QPainter& painter, const QColor& ink)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(ink);
    painter.drawRoundedRect(QRectF(4, 12, 42, 3), 1.5, 1.5);
    painter.drawRoundedRect(QRectF(4, 23, 42, 7), 3, 3);
    painter.drawRoundedRect(QRectF(4, 38, 42, 14), 4, 4);
    painter.drawPolygon(QPolygonF({QPointF(50, 40), QPointF(62, 40), QPointF(56, 48)}));
}

// A turn back to the left, its head at the left end.
void undo(QPainter& painter, const QColor& ink)
{
    QPainterPath turn;
    turn.moveTo(46, 50);
    turn.cubicTo(QPointF(62, 38), QPointF(50, 18), QPointF(32, 20));
    turn.lineTo(16, 20);
    painter.setPen(line(ink, 6));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(turn);
    painter.setPen(Qt::NoPen);
    painter.setBrush(ink);
    painter.drawPolygon(QPolygonF({QPointF(6, 20), QPointF(22, 8), QPointF(22, 32)}));
}

void redo(QPainter& painter, const QColor& ink)
{
    painter.save();
    painter.translate(64, 0);
    painter.scale(-1, 1);
    undo(painter, ink);
    painter.restore();
}

void save(QPainter& painter, const QColor& ink)
{
    Glyphs::save(painter, ink, Amber);
}

void quit(QPainter& painter, const QColor& ink)
{
    painter.setPen(line(ink, 6));
    painter.setBrush(Qt::NoBrush);
    // The arc leaves a gap at the top for the stroke.
    painter.drawArc(QRectF(12, 14, 40, 40), 60 * 16, -300 * 16);
    painter.drawLine(QPointF(32, 8), QPointF(32, 32));
}

void noteCancel(QPainter& painter, const QColor&)
{
    painter.setPen(line(Cancel, 8));
    painter.drawLine(QPointF(16, 16), QPointF(48, 48));
    painter.drawLine(QPointF(48, 16), QPointF(16, 48));
}

// The letter A with a plus or a minus beside it.
void letterSize(QPainter& painter, const QColor& ink, bool larger)
{
    painter.setPen(line(ink, 6));
    painter.setBrush(Qt::NoBrush);
    painter.drawPolyline(QPolygonF({QPointF(6, 54), QPointF(20, 12), QPointF(34, 54)}));
    painter.drawLine(QPointF(11, 40), QPointF(29, 40));
    painter.drawLine(QPointF(42, 32), QPointF(60, 32));
    if (larger)
        painter.drawLine(QPointF(51, 23), QPointF(51, 41));
}

const QMap<QString, Glyph>& glyphs()
{
    static const QMap<QString, Glyph> all = {
        {QStringLiteral("pen"), pen},
        {QStringLiteral("eraser"), eraser},
        {QStringLiteral("highlighter"), highlighter},
        {QStringLiteral("rectangle"), [](QPainter& painter, const QColor& ink) { shape(painter, ink, false, false); }},
        {QStringLiteral("filled_rectangle"),
         [](QPainter& painter, const QColor& ink) { shape(painter, ink, false, true); }},
        {QStringLiteral("oval"), [](QPainter& painter, const QColor& ink) { shape(painter, ink, true, false); }},
        {QStringLiteral("blur"), blur},
        {QStringLiteral("filled_oval"), [](QPainter& painter, const QColor& ink) { shape(painter, ink, true, true); }},
        {QStringLiteral("line"), straightLine},
        {QStringLiteral("arrow"), arrow},
        {QStringLiteral("text"), text},
        {QStringLiteral("thickness"), thickness},
        {QStringLiteral("undo"), undo},
        {QStringLiteral("redo"), redo},
        {QStringLiteral("save"), save},
        {QStringLiteral("more_apps"), Glyphs::grid},
        {QStringLiteral("app_menu"), Glyphs::menu},
        {QStringLiteral("quit"), quit},
        {QStringLiteral("note_accept"), [](QPainter& painter, const QColor&) { Glyphs::check(painter, Accept); }},
        {QStringLiteral("note_cancel"), noteCancel},
        {QStringLiteral("note_larger"), [](QPainter& painter, const QColor& ink) { letterSize(painter, ink, true); }},
        {QStringLiteral("note_smaller"), [](QPainter& painter, const QColor& ink) { letterSize(painter, ink, false); }},
    };
    return all;
}

PictureJob job(const QString& name, const Glyph& glyph, const QColor& ink)
{
    PictureJob picture;
    picture.fileName = QStringLiteral("imagetools/") + name + QStringLiteral(".png");
    picture.aliases = QStringList(QLatin1String(Icons::Folder) + name + QStringLiteral(".png"));
    picture.render = [glyph, ink] {
        QImage image = Drawing::transparentImage(Icons::PictureSide, Icons::PictureSide);
        QPainter painter(&image);
        Drawing::prepare(painter);
        Glyphs::place(painter, QRectF(0, 0, Icons::PictureSide, Icons::PictureSide));
        glyph(painter, ink);
        painter.end();
        return ImageBytes::png(image);
    };
    return picture;
}

}  // namespace

QVector<PictureJob> jobs()
{
    QVector<PictureJob> pictures;
    for (const Icons::ButtonIcon& button : Icons::Buttons) {
        const QString name = QLatin1String(button.picture);
        // A name without a drawing gives an empty job, which the generator reports as a failure.
        const Glyph glyph = glyphs().value(name);
        if (!glyph) {
            PictureJob missing;
            missing.fileName = QStringLiteral("imagetools/") + name + QStringLiteral(".png");
            missing.render = [] { return QByteArray(); };
            pictures.append(missing);
            continue;
        }
        pictures.append(job(name, glyph, Light));
        if (button.states == Icons::States::Checkable)
            pictures.append(job(name + QStringLiteral("_checked"), glyph, OnAmber));
        if (button.states == Icons::States::Disableable)
            pictures.append(job(name + QStringLiteral("_disabled"), glyph, Off));
    }
    return pictures;
}

}  // namespace ImageToolPictures
