#include "TunerPictures.h"

#include "Drawing.h"
#include "Emblem.h"
#include "Glyphs.h"
#include "ImageBytes.h"
#include "Textures.h"
#include "TunerPortraits.h"

#include <QMMusic/tuners/TunerInstrument.h>
#include <QMMusic/tuners/TunersStyleSheet.h>

namespace TunerPictures {

namespace {

// The page draws its picture at twice its own size; 960 x 1440 stays sharp up to a page of
// 480 x 720 and well beyond the window's default.
constexpr int PortraitWidth = 960;
// The explorer's buttons are 92 x 92; their faces are drawn twice as large.
constexpr int FaceSide = 184;

enum class FaceState
{
    Normal,
    Hover,
    Checked,
    CheckedHover
};

struct FaceLook
{
    const char* suffix;
    FaceState state;
};

const FaceLook FaceLooks[] = {
    {".png", FaceState::Normal},
    {"_hvr.png", FaceState::Hover},
    {"_pressed.png", FaceState::Checked},
    {"_pressed_hvr.png", FaceState::CheckedHover},
};

PictureJob job(const QString& fileName, const QString& alias, std::function<QByteArray()> render)
{
    PictureJob picture;
    picture.fileName = QStringLiteral("tuners/") + fileName;
    picture.aliases = QStringList(alias);
    picture.render = std::move(render);
    return picture;
}

// A rounded tile: dark grey at rest, lighter under the pointer, amber-framed when it is the
// instrument on screen.
void paintTile(QPainter& painter, FaceState state)
{
    const bool hover = state == FaceState::Hover || state == FaceState::CheckedHover;
    const bool checked = state == FaceState::Checked || state == FaceState::CheckedHover;
    QLinearGradient tile(0, 0, 0, FaceSide);
    if (checked) {
        tile.setColorAt(0.0, hover ? QColor(136, 96, 40) : QColor(110, 76, 30));
        tile.setColorAt(1.0, hover ? QColor(62, 42, 18) : QColor(46, 32, 14));
    } else {
        tile.setColorAt(0.0, hover ? QColor(96, 96, 104) : QColor(64, 64, 70));
        tile.setColorAt(1.0, hover ? QColor(50, 50, 56) : QColor(28, 28, 32));
    }
    const QColor border = checked ? (hover ? QColor(255, 204, 120) : Drawing::Colour::accent)
                                  : (hover ? QColor(180, 180, 186) : QColor(96, 96, 102));
    painter.setPen(QPen(border, checked ? 7 : 3));
    painter.setBrush(tile);
    painter.drawRoundedRect(QRectF(5, 5, FaceSide - 10, FaceSide - 10), 24, 24);
}

QImage instrumentFace(const QString& instrument, FaceState state)
{
    QImage image = Drawing::transparentImage(FaceSide, FaceSide);
    QPainter painter(&image);
    Drawing::prepare(painter);
    paintTile(painter, state);
    // Turned across the tile, so the long instrument fills the square.
    painter.translate(FaceSide / 2.0, FaceSide / 2.0);
    painter.rotate(38);
    const double height = FaceSide * 1.08;
    const QRectF target(-height / 3, -height / 2, height * 2 / 3, height);
    TunerPortraits::drawInstrument(painter, instrument, target, height / TunerPortraits::FrameHeight);
    return image;
}

QImage linkFace(FaceState state)
{
    QImage image = Drawing::transparentImage(FaceSide, FaceSide);
    QPainter painter(&image);
    Drawing::prepare(painter);
    paintTile(painter, state);
    Emblem::paint(painter, QRectF(26, 26, FaceSide - 52, FaceSide - 52));
    return image;
}

void addPortraits(QVector<PictureJob>& jobs)
{
    for (const QMMusic::TunerInstrument& instrument : QMMusic::tunerInstruments()) {
        const QString name = instrument.name;
        const QString alias = instrument.picture.mid(2);  // past ":/"
        jobs.append(
            job(alias, alias, [name] { return ImageBytes::jpeg(TunerPortraits::portrait(name, PortraitWidth), 88); }));
    }
}

void addExplorerFaces(QVector<PictureJob>& jobs)
{
    for (const QMMusic::TunerInstrument& instrument : QMMusic::tunerInstruments()) {
        const QString name = instrument.name;
        const QString button = name + QStringLiteral("Button");
        for (const FaceLook& look : FaceLooks) {
            const QString fileName = button + QLatin1String(look.suffix);
            // The cello's resting face has always lived in the library's picture folder.
            const QString alias = fileName == QLatin1String("CelloButton.png")
                                      ? QStringLiteral("_resources/imgs/CelloButton.png")
                                      : fileName;
            const FaceState state = look.state;
            jobs.append(job(fileName, alias, [name, state] { return ImageBytes::png(instrumentFace(name, state)); }));
        }
    }
    const QString link = QLatin1String(QMMusic::TunersLinkButtonName);
    for (const FaceLook& look : FaceLooks) {
        if (look.state == FaceState::CheckedHover)
            continue;  // the link button is never checked
        const QString fileName = link + QLatin1String(look.suffix);
        const FaceState state = look.state;
        jobs.append(job(fileName, fileName, [state] { return ImageBytes::png(linkFace(state)); }));
    }
}

void addWindowPictures(QVector<PictureJob>& jobs)
{
    const QString background = QStringLiteral("background.png");
    jobs.append(job(background, background, [] {
        return ImageBytes::png(Textures::tileableNoise(256, QColor(26, 26, 30), 10, QStringLiteral("tuners")));
    }));
    const QString aboutBackground = QStringLiteral("aboutbackground.png");
    jobs.append(job(aboutBackground, aboutBackground, [] {
        return ImageBytes::png(Textures::tileableNoise(256, QColor(40, 38, 46), 12, QStringLiteral("about")));
    }));
    const QString indicator = QStringLiteral("spinbox_button_dw.png");
    jobs.append(job(indicator, indicator, [] {
        QImage image = Drawing::transparentImage(9, 9);
        QPainter painter(&image);
        Drawing::prepare(painter);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Drawing::Colour::glyph);
        painter.drawPolygon(QPolygonF({QPointF(0.5, 2), QPointF(8.5, 2), QPointF(4.5, 7.5)}));
        return ImageBytes::png(image);
    }));
    const QString recommend = QStringLiteral("recommend.png");
    jobs.append(job(recommend, recommend, [] {
        QImage image = Drawing::transparentImage(32, 32);
        QPainter painter(&image);
        Drawing::prepare(painter);
        Glyphs::place(painter, QRectF(0, 0, 32, 32));
        Glyphs::share(painter, Drawing::Colour::accent);
        return ImageBytes::png(image);
    }));
}

}  // namespace

QVector<PictureJob> jobs()
{
    QVector<PictureJob> all;
    addPortraits(all);
    addExplorerFaces(all);
    addWindowPictures(all);
    return all;
}

}  // namespace TunerPictures
