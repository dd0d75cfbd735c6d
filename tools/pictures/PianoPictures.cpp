/*
 * Draws a chord on a piano keyboard in three ways: flat with dots on the pressed keys, flat in
 * blue for use with a name row, and as a photo-like view with fingertips. In each, the shared
 * layout turns the chord's flags into key rectangles marked black or white and pressed or not, and
 * the painters only read those. White keys are always painted before black ones, which overlap
 * them. The photo is first painted flat and then warped into perspective.
 */
#include "PianoPictures.h"

#include "Drawing.h"

#include <QPainterPath>
#include <QPolygonF>
#include <QTransform>

namespace PianoPictures {

namespace {

using QMMusic::PianoKeyboardLayout::Key;
namespace Layout = QMMusic::PianoKeyboardLayout;

constexpr int OctaveMarkPixels = 27;

QImage whiteCanvas()
{
    QImage image(KeyboardWidth, KeyboardHeight, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    return image;
}

// Paints keys by state only; the pressed colours come from the caller. It needs two passes over
// the list, because a white key painted later would cover part of its black neighbours.
void paintFlatKeys(QPainter& painter, const QVector<Key>& keys, const QColor& whitePressed, const QColor& blackPressed)
{
    painter.setPen(QPen(QColor(70, 70, 74), 1.4));
    for (const Key& key : keys) {
        if (key.black)
            continue;
        painter.setBrush(key.pressed ? whitePressed : QColor(255, 255, 255));
        // The top is raised by 4, as much as the corner radius, so the rounding lies above the
        // key's real rectangle and the key itself starts with straight sides.
        painter.drawRoundedRect(key.rect.adjusted(0, -4, 0, 0), 4, 4);
    }
    for (const Key& key : keys) {
        if (!key.black)
            continue;
        QLinearGradient shade(key.rect.topLeft(), key.rect.bottomLeft());
        const QColor base = key.pressed ? blackPressed : QColor(34, 34, 38);
        // The shade runs from a darker far end to a lighter strip over the last 15 percent, which
        // reads as the key's front edge. It is derived from the base colour, so pressed keys keep
        // the same relief.
        shade.setColorAt(0.0, base.darker(120));
        shade.setColorAt(0.85, base);
        shade.setColorAt(1.0, base.lighter(150));
        painter.setBrush(shade);
        painter.drawRoundedRect(key.rect.adjusted(0, -4, 0, 0), 3, 3);
    }
}

// The dark strip above the keys, with "C3" and "C4" over the two C keys.
void paintSlip(QPainter& painter, const QVector<Key>& keys)
{
    const QRectF slip = Layout::slipArea();
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(52, 52, 58));
    // Reaches 4 below its area to cover the raised tops of the keys, so it has to be painted after
    // them.
    painter.drawRoundedRect(slip.adjusted(0, 0, 0, 4), 4, 4);
    painter.setFont(Drawing::font(OctaveMarkPixels, true));
    painter.setPen(QColor(236, 236, 232));
    // The octave is not read from the key but counted: each C met in the list takes the next
    // number, which is right only while the keys come from left to right.
    int octave = 3;
    for (const Key& key : keys) {
        if (key.pitchClass != 0)
            continue;
        // The box is two keys wide so that the mark may run past the right edge of its C.
        const QRectF mark(key.rect.left(), slip.top(), key.rect.width() * 2, slip.height());
        painter.drawText(mark.adjusted(3, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("C%1").arg(octave));
        ++octave;
    }
}

}  // namespace

QImage markedKeyboard(const QVector<int>& flags)
{
    QImage image = whiteCanvas();
    QPainter painter(&image);
    Drawing::prepare(painter);
    const QVector<Key> keys = Layout::keys(Layout::keysArea(false), flags);
    // A pressed black key darker than its dot, so the dot stands out on it.
    paintFlatKeys(painter, keys, QColor(255, 214, 150), QColor(140, 76, 14));
    paintSlip(painter, keys);
    for (const Key& key : keys) {
        if (!key.pressed)
            continue;
        const double radius = key.rect.width() * (key.black ? 0.48 : 0.34);
        // The dot's lower edge stays 5 above the near end of a black key and 8 above that of a
        // white one, whatever its size. A black key 40 wide gets a radius of 19.2 and a centre
        // 24.2 above its end.
        const QPointF centre(key.rect.center().x(), key.rect.bottom() - radius - (key.black ? 5 : 8));
        painter.setPen(QPen(key.black ? QColor(255, 236, 200) : QColor(120, 60, 0), 2));
        painter.setBrush(key.black ? QColor(255, 190, 90) : Drawing::Colour::accent);
        painter.drawEllipse(centre, radius, radius);
    }
    return image;
}

QImage keyboardWithNameRow(const QVector<int>& flags)
{
    QImage image = whiteCanvas();
    QPainter painter(&image);
    Drawing::prepare(painter);
    // Asks for the key area that goes with a name row. The names themselves are not written here,
    // and the pressed keys show by colour alone, without dots.
    const QVector<Key> keys = Layout::keys(Layout::keysArea(true), flags);
    paintFlatKeys(painter, keys, QColor(178, 214, 250), QColor(40, 96, 170));
    paintSlip(painter, keys);
    return image;
}

namespace {

// The flat drawing measures 896 by 360, of which the keys get the lower 264. These units are its
// own; the warp in photo() fits them to the final size.
constexpr double FlatWidth = 14 * 64.0;
constexpr double FlatHeight = 360.0;
constexpr double KeysTop = 96.0;

void paintPianoBody(QPainter& painter)
{
    // Glossy black fallboard with a reflection, then the red felt strip.
    QLinearGradient lacquer(0, 0, 0, KeysTop);
    lacquer.setColorAt(0.0, QColor(8, 8, 10));
    lacquer.setColorAt(0.55, QColor(34, 34, 40));
    lacquer.setColorAt(0.8, QColor(14, 14, 16));
    lacquer.setColorAt(1.0, QColor(4, 4, 6));
    painter.fillRect(QRectF(0, 0, FlatWidth, KeysTop), lacquer);
    // The felt covers the last 10 of the lacquer, down to where the keys begin, and the next fill
    // gives it a lit upper edge 2 high.
    painter.fillRect(QRectF(0, KeysTop - 10, FlatWidth, 10), QColor(128, 20, 26));
    painter.fillRect(QRectF(0, KeysTop - 10, FlatWidth, 2), QColor(170, 50, 50));
}

void paintPhotoKeys(QPainter& painter, const QVector<Key>& keys)
{
    for (const Key& key : keys) {
        if (key.black)
            continue;
        QLinearGradient ivory(key.rect.topLeft(), key.rect.bottomLeft());
        // A pressed key dips: its far end falls into shadow.
        ivory.setColorAt(0.0, key.pressed ? QColor(150, 146, 138) : QColor(232, 228, 218));
        ivory.setColorAt(key.pressed ? 0.45 : 0.2, QColor(246, 243, 234));
        ivory.setColorAt(1.0, key.pressed ? QColor(226, 222, 212) : QColor(252, 250, 244));
        painter.setBrush(ivory);
        painter.setPen(QPen(QColor(90, 88, 84), 1.6));
        // A pressed key moves down by 3 at both ends, keeping its length; the strip this opens at
        // the far end shows the dark ground.
        painter.drawRect(key.rect.adjusted(0.8, key.pressed ? 3 : 0, -0.8, key.pressed ? 3 : 0));
    }
    for (const Key& key : keys) {
        if (!key.black)
            continue;
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0, 0, 0, 110));
        // The shadow falls to the right and below, onto white keys that are already painted.
        painter.drawRect(key.rect.adjusted(3, 0, 7, 8));
        QLinearGradient ebony(key.rect.topLeft(), key.rect.topRight());
        ebony.setColorAt(0.0, QColor(10, 10, 12));
        ebony.setColorAt(0.25, key.pressed ? QColor(40, 40, 44) : QColor(64, 64, 70));
        ebony.setColorAt(0.6, QColor(20, 20, 24));
        ebony.setColorAt(1.0, QColor(4, 4, 6));
        painter.setBrush(ebony);
        // A pressed black key ends 4 earlier and loses the glint on its front, as if it had tipped
        // out of the light.
        painter.drawRoundedRect(key.rect.adjusted(0, 0, 0, key.pressed ? -4 : 0), 4, 4);
        if (!key.pressed) {
            painter.setBrush(QColor(255, 255, 255, 40));
            painter.drawRect(QRectF(key.rect.left() + 5, key.rect.bottom() - 18, key.rect.width() - 10, 12));
        }
    }
}

void paintFingers(QPainter& painter, const QVector<Key>& keys)
{
    for (const Key& key : keys) {
        if (!key.pressed)
            continue;
        // The fingertip's size follows the key's width: a white key 64 wide gets radii of about 23
        // by 31. On a black key the finger is wider than the key, 1.24 times its width.
        const double radiusX = key.rect.width() * (key.black ? 0.62 : 0.36);
        const QPointF centre(key.rect.center().x(),
                             key.black ? key.rect.bottom() - 30 : key.rect.top() + key.rect.height() * 0.8);
        Drawing::paintFingertip(painter, centre, radiusX, radiusX * 1.35);
    }
}

}  // namespace

QImage photo(const QVector<int>& flags)
{
    QImage flat(int(FlatWidth), int(FlatHeight), QImage::Format_ARGB32_Premultiplied);
    flat.fill(QColor(12, 12, 14));  // the gaps between the keys
    {
        // This painter lives in its own block so that it has finished with the flat picture before
        // that is drawn into the photo.
        QPainter painter(&flat);
        Drawing::prepare(painter);
        paintPianoBody(painter);
        const QVector<Key> keys = Layout::keys(QRectF(0, KeysTop, FlatWidth, FlatHeight - KeysTop), flags, 0.64);
        paintPhotoKeys(painter, keys);
        paintFingers(painter, keys);
    }
    QImage image(PhotoWidth, PhotoHeight, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    Drawing::prepare(painter);
    QLinearGradient room(0, 0, 0, PhotoHeight);
    room.setColorAt(0.0, QColor(46, 40, 36));
    room.setColorAt(1.0, QColor(18, 16, 16));
    painter.fillRect(image.rect(), room);
    // Seen from the player's seat: the far end of the keys narrower than the near end.
    const QPolygonF flatCorners({QPointF(0, 0), QPointF(FlatWidth, 0), QPointF(FlatWidth, FlatHeight),
                                 QPointF(0, FlatHeight)});
    // The corners must be listed in the same order as in flatCorners: far left, far right, near
    // right, near left. The far edge is inset by 58 on each side and the near one by 4, which
    // gives the narrowing.
    const QPolygonF seen({QPointF(58, 26), QPointF(PhotoWidth - 58, 26), QPointF(PhotoWidth - 4, PhotoHeight - 22),
                          QPointF(4, PhotoHeight - 22)});
    QTransform perspective;
    // If no such mapping exists, the keyboard is left out and only the room and the front edge are
    // painted.
    if (QTransform::quadToQuad(flatCorners, seen, perspective)) {
        painter.setTransform(perspective);
        painter.drawImage(QPointF(0, 0), flat);
        // The front edge below is given in photo pixels and starts at PhotoHeight - 22, exactly
        // where the warped keys end, so the perspective must be gone by then.
        painter.resetTransform();
    }
    // The key bed's front edge.
    painter.fillRect(QRectF(4, PhotoHeight - 22, PhotoWidth - 8, 6), QColor(10, 10, 12));
    return image;
}

}  // namespace PianoPictures
