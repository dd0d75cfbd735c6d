/*
 * Builds the list of picture jobs for the metronome: full scenes with a face, and round or
 * free-standing faces for the control buttons. A job holds its names and a function, and nothing
 * is painted until that function runs and returns the encoded bytes. Scenes share one set of fixed
 * coordinates and differ only by gaze and the sound-off mark, so the face stays in place when one
 * replaces another. The loudspeaker is drawn by one routine in both groups.
 */
#include "MetronomePictures.h"

#include "Drawing.h"
#include "ImageBytes.h"

#include <QMMusic/metronome/MetronomeStyleSheet.h>

#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>

namespace MetronomePictures {

namespace {

// Landscape art at twice the size it is usually shown; every scene has this size, because the
// widget scales each one separately and lays them over each other.
constexpr int SceneWidth = 1024;
constexpr int SceneHeight = 768;
// The control buttons are shown at 36 to 44 pixels.
constexpr int ButtonSide = 96;

// Eyes in the upper half, clear of the controls at the bottom.
const QPointF FaceCentre(512, 262);
// The face spans y = 90 to 434. The rays of paintFlash end 84 further out, 256 from the centre, so
// the topmost one stops at y = 6: a larger radius or a higher centre would cut it off.
constexpr double FaceRadius = 172;
// The eyes lie 66 to either side of the face's centre line at x = 512. With a radius of 46 they
// leave a gap of 40 between them, which shrinks to about 23 when the accent enlarges them.
const QPointF LeftEye(446, 226);
const QPointF RightEye(578, 226);
constexpr double EyeRadiusX = 46;
constexpr double EyeRadiusY = 58;
constexpr double PupilRadius = 22;
// Starts at x = 836, to the right of the rays, which end at about 775 with their round caps, so
// the mark and the flash never overlap.
const QRectF SoundOffMark(836, 60, 136, 136);

// Left and Right move only the pupils and Closed replaces the eyes with lids, while Accent also
// brings the flash, a brighter face and an open mouth.
enum class Gaze
{
    Left,
    Right,
    Accent,
    Closed
};

PictureJob job(const QString& alias, std::function<QByteArray()> render)
{
    PictureJob picture;
    picture.fileName = QStringLiteral("metronome/") + QString(alias).remove(QLatin1Char('@'));
    picture.aliases = QStringList(alias);
    picture.render = std::move(render);
    return picture;
}

// Has to run first in a scene: it covers every pixel of an image whose memory is still undefined.
void paintBackground(QPainter& painter)
{
    QRadialGradient glow(FaceCentre, SceneWidth * 0.7);
    glow.setColorAt(0.0, QColor(44, 48, 66));
    glow.setColorAt(1.0, QColor(8, 8, 14));
    painter.fillRect(QRectF(0, 0, SceneWidth, SceneHeight), glow);
}

// Rays and a bright ring around the face: the first beat of the bar.
void paintFlash(QPainter& painter)
{
    // The flash changes both pen and brush; save and restore keep that from its caller.
    painter.save();
    painter.setPen(QPen(Drawing::Colour::accent, 14, Qt::SolidLine, Qt::RoundCap));
    constexpr int rays = 16;
    for (int i = 0; i < rays; ++i) {
        // Sixteen rays stand 22.5 degrees apart. Each runs from 208 to 256 from the centre, just
        // outside the ring, which covers 181 to 199 with its pen width of 18.
        const double angle = 2 * M_PI * i / rays;
        const QPointF direction(std::cos(angle), std::sin(angle));
        painter.drawLine(FaceCentre + direction * (FaceRadius + 36), FaceCentre + direction * (FaceRadius + 84));
    }
    painter.setPen(QPen(QColor(255, 228, 160), 18));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(FaceCentre, FaceRadius + 18, FaceRadius + 18);
    painter.restore();
}

void paintFace(QPainter& painter, bool accent)
{
    // The light centre is moved up and to the left, which makes the flat disc look round.
    QRadialGradient skin(FaceCentre - QPointF(60, 70), FaceRadius * 1.4);
    skin.setColorAt(0.0, accent ? QColor(255, 214, 120) : QColor(236, 180, 96));
    skin.setColorAt(1.0, accent ? QColor(214, 128, 30) : QColor(150, 92, 30));
    painter.setPen(QPen(QColor(60, 34, 10), 6));
    painter.setBrush(skin);
    painter.drawEllipse(FaceCentre, FaceRadius, FaceRadius);

    // The mouth: a small smile, open wide on the accent.
    QPainterPath mouth;
    const double mouthY = FaceCentre.y() + 66;
    mouth.moveTo(FaceCentre.x() - 60, mouthY);
    // A quadratic curve reaches only half as far as its control point, so the mouth drops 35 on
    // the accent and 20 otherwise. The path stays open: the brush fills up to the straight line
    // between the corners, but no upper lip is stroked.
    mouth.quadTo(FaceCentre.x(), mouthY + (accent ? 70 : 40), FaceCentre.x() + 60, mouthY);
    painter.setPen(QPen(QColor(60, 34, 10), 8, Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(accent ? QBrush(QColor(120, 30, 20)) : QBrush(Qt::NoBrush));
    painter.drawPath(mouth);
}

void paintEye(QPainter& painter, const QPointF& centre, Gaze gaze)
{
    const QColor outline(40, 24, 8);
    // A closed eye is a single lid curve, sagging 18 below the centre; returning here leaves out
    // the white and the pupil.
    if (gaze == Gaze::Closed) {
        QPainterPath lid;
        lid.moveTo(centre.x() - EyeRadiusX, centre.y());
        lid.quadTo(centre.x(), centre.y() + 36, centre.x() + EyeRadiusX, centre.y());
        painter.setPen(QPen(outline, 10, Qt::SolidLine, Qt::RoundCap));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(lid);
        return;
    }
    const double grow = gaze == Gaze::Accent ? 1.18 : 1.0;
    painter.setPen(QPen(outline, 5));
    painter.setBrush(Qt::white);
    painter.drawEllipse(centre, EyeRadiusX * grow, EyeRadiusY * grow);

    // Stays 0 for the accent, which looks straight ahead. To the sides it is 46 - 22 - 6 = 18, so
    // the pupil's edge comes to 40 from the centre and keeps about 6 of white beside it.
    double shift = 0;
    if (gaze == Gaze::Left)
        shift = -(EyeRadiusX - PupilRadius - 6);
    else if (gaze == Gaze::Right)
        shift = EyeRadiusX - PupilRadius - 6;
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(24, 18, 14));
    painter.drawEllipse(centre + QPointF(shift, 6), PupilRadius, PupilRadius);
    painter.setBrush(Qt::white);
    // The glint sits 7 left of and 8 above the pupil's centre and moves with it, so it stays
    // inside the pupil for every gaze.
    painter.drawEllipse(centre + QPointF(shift - 7, -2), 6, 6);
}

// A loudspeaker, drawn into a square; struck through in red when its sound is off.
void paintSpeaker(QPainter& painter, const QRectF& box, bool off)
{
    // All measures are twelfths of the box's width, so one drawing fits both uses: the unit is 9
    // in a scene's mark, whose box is 108 wide, and 5 on a button, whose box is 60. The box must
    // be square.
    const double unit = box.width() / 12;
    const QPointF origin = box.topLeft();
    QPainterPath body;
    body.moveTo(origin + QPointF(1.5 * unit, 4.5 * unit));
    body.lineTo(origin + QPointF(3.8 * unit, 4.5 * unit));
    body.lineTo(origin + QPointF(6.8 * unit, 1.8 * unit));
    body.lineTo(origin + QPointF(6.8 * unit, 10.2 * unit));
    body.lineTo(origin + QPointF(3.8 * unit, 7.5 * unit));
    body.lineTo(origin + QPointF(1.5 * unit, 7.5 * unit));
    body.closeSubpath();
    painter.setPen(QPen(Drawing::Colour::ink, unit * 0.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Drawing::Colour::glyph);
    painter.drawPath(body);
    // The red cross takes the place of the sound waves, hence the return before they are drawn.
    if (off) {
        painter.setPen(QPen(QColor(228, 40, 36), unit * 1.1, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(origin + QPointF(8 * unit, 4 * unit), origin + QPointF(11 * unit, 8 * unit));
        painter.drawLine(origin + QPointF(11 * unit, 4 * unit), origin + QPointF(8 * unit, 8 * unit));
        return;
    }
    painter.setPen(QPen(Drawing::Colour::glyph, unit * 0.7, Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(Qt::NoBrush);
    for (int wave = 1; wave <= 2; ++wave) {
        const double radius = wave * 1.9 * unit;
        // Qt counts arc angles in sixteenths of a degree: from -45 degrees over 90, opening to the
        // right. The radii are 1.9 and 3.8 units around the cone's mouth, so the outer wave ends
        // at 10.6 of the 12 units.
        painter.drawArc(QRectF(origin + QPointF(6.8 * unit - radius, 6 * unit - radius), QSizeF(2 * radius, 2 * radius)),
                        -45 * 16, 90 * 16);
    }
}

// The sound-off mark of the scenes: a struck-through speaker on a dark disc.
void paintSoundOff(QPainter& painter)
{
    painter.setPen(QPen(QColor(228, 40, 36), 6));
    painter.setBrush(QColor(0, 0, 0, 170));
    painter.drawEllipse(SoundOffMark);
    paintSpeaker(painter, SoundOffMark.adjusted(14, 14, -14, -14), true);
}

QImage scene(Gaze gaze, bool soundOff)
{
    // The format has no alpha, so a scene laid over another hides it completely. The layers go
    // from back to front, with the flash behind the face and the mark on top.
    QImage image(SceneWidth, SceneHeight, QImage::Format_RGB32);
    QPainter painter(&image);
    Drawing::prepare(painter);
    paintBackground(painter);
    if (gaze == Gaze::Accent)
        paintFlash(painter);
    paintFace(painter, gaze == Gaze::Accent);
    paintEye(painter, LeftEye, gaze);
    paintEye(painter, RightEye, gaze);
    if (soundOff)
        paintSoundOff(painter);
    return image;
}

QImage buttonImage()
{
    return Drawing::transparentImage(ButtonSide, ButtonSide);
}

void paintButtonDisc(QPainter& painter)
{
    // The pen is centred on the disc's edge, 4 from the border, so the ring ends 2 short of it and
    // is not clipped.
    painter.setPen(QPen(QColor(255, 255, 255, 140), 4));
    painter.setBrush(QColor(0, 0, 0, 150));
    painter.drawEllipse(QRectF(4, 4, ButtonSide - 8, ButtonSide - 8));
}

QImage tempoStep(bool up)
{
    QImage image = buttonImage();
    QPainter painter(&image);
    Drawing::prepare(painter);
    paintButtonDisc(painter);
    // The minus is the plus without its upright; both bars run from 26 to 70.
    painter.setPen(QPen(Drawing::Colour::accent, 12, Qt::SolidLine, Qt::RoundCap));
    const double middle = ButtonSide / 2.0;
    painter.drawLine(QPointF(26, middle), QPointF(ButtonSide - 26, middle));
    if (up)
        painter.drawLine(QPointF(middle, 26), QPointF(middle, ButtonSide - 26));
    return image;
}

// Belongs on top of a finished face, so it is called last. The loudspeaker needs no strike,
// because paintSpeaker draws its own cross.
void paintStrike(QPainter& painter)
{
    painter.setPen(QPen(QColor(228, 40, 36), 9, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(20, ButtonSide - 20), QPointF(ButtonSide - 20, 20));
}

QImage visibleTickFace(bool off)
{
    QImage image = buttonImage();
    QPainter painter(&image);
    Drawing::prepare(painter);
    paintButtonDisc(painter);
    QPainterPath eye;
    const double middle = ButtonSide / 2.0;
    eye.moveTo(18, middle);
    // The control points lie 34 from the middle, so the lids peak at 17 and leave 6 around the
    // pupil of radius 11. The second curve ends where the first began and closes the shape.
    eye.quadTo(middle, middle - 34, ButtonSide - 18, middle);
    eye.quadTo(middle, middle + 34, 18, middle);
    painter.setPen(QPen(Drawing::Colour::glyph, 5));
    painter.setBrush(off ? QColor(90, 90, 96) : QColor(255, 255, 255));
    painter.drawPath(eye);
    painter.setPen(Qt::NoPen);
    painter.setBrush(off ? QColor(50, 50, 54) : Drawing::Colour::accentDark);
    painter.drawEllipse(QPointF(middle, middle), 11, 11);
    if (off)
        paintStrike(painter);
    return image;
}

QImage audibleTickFace(bool off)
{
    QImage image = buttonImage();
    QPainter painter(&image);
    Drawing::prepare(painter);
    paintButtonDisc(painter);
    paintSpeaker(painter, QRectF(18, 18, ButtonSide - 36, ButtonSide - 36), off);
    return image;
}

// A small pendulum metronome beside the beat count.
QImage beatMarkerFace()
{
    QImage image = buttonImage();
    QPainter painter(&image);
    Drawing::prepare(painter);
    // There is no disc behind this face; the area around the body stays transparent.
    QPainterPath body;
    body.moveTo(36, 10);
    body.lineTo(60, 10);
    body.lineTo(80, 88);
    body.lineTo(16, 88);
    body.closeSubpath();
    painter.setPen(QPen(Drawing::Colour::ink, 3));
    painter.setBrush(Drawing::Colour::accent);
    painter.drawPath(body);
    painter.setPen(QPen(Drawing::Colour::ink, 6, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(48, 78), QPointF(66, 24));
    painter.setBrush(Drawing::Colour::glyph);
    // The weight sits exactly on the rod, two thirds of the way up: from (48, 78) towards (66, 24)
    // that is (60, 42). Moving either end of the rod means moving the weight too.
    painter.drawEllipse(QPointF(60, 42), 7, 7);
    return image;
}

QString controlAlias(const char* name)
{
    return QLatin1String(name);
}

// Unlike job(), this uses the name unchanged as both file name and alias, with no folder added.
// The drawing function is captured by value, because the job outlives this call.
PictureJob controlJob(const char* name, std::function<QImage()> draw)
{
    PictureJob picture;
    picture.fileName = controlAlias(name);
    picture.aliases = QStringList(controlAlias(name));
    picture.render = [draw] { return ImageBytes::png(draw()); };
    return picture;
}

}  // namespace

QVector<PictureJob> jobs()
{
    using namespace QMMusic::MetronomeControlPictures;
    // Each alias's ending must agree with the encoder in its function, since job() does not
    // compare them. The first scene is the only JPEG, at quality 90.
    return {
        job(QStringLiteral("BaseEyesLeft@2x.jpg"), [] { return ImageBytes::jpeg(scene(Gaze::Left, false), 90); }),
        job(QStringLiteral("EyesRight@2x.png"), [] { return ImageBytes::png(scene(Gaze::Right, false)); }),
        job(QStringLiteral("Beat@2x.png"), [] { return ImageBytes::png(scene(Gaze::Accent, false)); }),
        job(QStringLiteral("MuteEyesLeft@2x.png"), [] { return ImageBytes::png(scene(Gaze::Left, true)); }),
        // This one's name has always been written without the at sign.
        job(QStringLiteral("MuteEyesRight2x.png"), [] { return ImageBytes::png(scene(Gaze::Right, true)); }),
        job(QStringLiteral("MuteBeat@2x.png"), [] { return ImageBytes::png(scene(Gaze::Accent, true)); }),
        job(QStringLiteral("EyesClosed@2x.png"), [] { return ImageBytes::png(scene(Gaze::Closed, false)); }),
        job(QStringLiteral("EyesClosedMute@2x.png"), [] { return ImageBytes::png(scene(Gaze::Closed, true)); }),
        controlJob(tempoInc, [] { return tempoStep(true); }),
        controlJob(tempoDec, [] { return tempoStep(false); }),
        controlJob(visibleTick, [] { return visibleTickFace(false); }),
        controlJob(visibleTickOff, [] { return visibleTickFace(true); }),
        controlJob(audibleTick, [] { return audibleTickFace(false); }),
        controlJob(audibleTickOff, [] { return audibleTickFace(true); }),
        controlJob(beatMarker, [] { return beatMarkerFace(); }),
    };
}

}  // namespace MetronomePictures
