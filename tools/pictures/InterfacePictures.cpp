#include "InterfacePictures.h"

#include "Drawing.h"
#include "Emblem.h"
#include "GifWriter.h"
#include "Glyphs.h"
#include "ImageBytes.h"
#include "InstrumentArt.h"
#include "Textures.h"

#include <QPainterPath>
#include <QtMath>

namespace InterfacePictures {

namespace {

using GlyphPainter = std::function<void(QPainter&, const QColor&)>;
using Drawer = std::function<void(QPainter&)>;

QImage drawn(int width, int height, const Drawer& draw)
{
    QImage image = Drawing::transparentImage(width, height);
    QPainter painter(&image);
    Drawing::prepare(painter);
    draw(painter);
    return image;
}

PictureJob pngJob(const QString& name, int width, int height, const Drawer& draw)
{
    PictureJob job;
    job.fileName = QStringLiteral("ui/") + name;
    job.aliases = QStringList(name);
    job.render = [width, height, draw] { return ImageBytes::png(drawn(width, height, draw)); };
    return job;
}

PictureJob iconJob(const QString& name, int width, int height, const GlyphPainter& glyph, const QColor& colour)
{
    return pngJob(name, width, height, [=](QPainter& painter) {
        Glyphs::place(painter, QRectF(0, 0, width, height));
        glyph(painter, colour);
    });
}

// Menu-bar buttons: 60 x 32 on screen, drawn twice as large. Light glyph on the dark bar; on
// hover a soft lit plate and the glyph in the program's amber.
void addMenuBarButton(QVector<PictureJob>& jobs, const QString& name, const QString& hoverName,
                      const GlyphPainter& glyph)
{
    constexpr int width = 120;
    constexpr int height = 64;
    jobs.append(pngJob(name, width, height, [glyph](QPainter& painter) {
        Glyphs::place(painter, QRectF(0, 10, width, height - 20));
        glyph(painter, Drawing::Colour::glyph);
    }));
    jobs.append(pngJob(hoverName, width, height, [glyph](QPainter& painter) {
        QLinearGradient plate(0, 0, 0, height);
        plate.setColorAt(0.0, QColor(255, 255, 255, 52));
        plate.setColorAt(1.0, QColor(255, 255, 255, 14));
        painter.setPen(QPen(QColor(255, 255, 255, 70), 2));
        painter.setBrush(plate);
        painter.drawRoundedRect(QRectF(3, 3, width - 6, height - 6), 12, 12);
        Glyphs::place(painter, QRectF(0, 6, width, height - 12));
        glyph(painter, Drawing::Colour::accent);
    }));
}

// Share and join buttons: 190 x 35, drawn twice as large; a coloured bar with a glyph and words.
void addSocialBar(QVector<PictureJob>& jobs, const QString& name, const QString& words, const QColor& colour,
                  const GlyphPainter& glyph)
{
    constexpr int width = 380;
    constexpr int height = 70;
    for (const bool hover : {false, true}) {
        const QString fileName = hover ? name + QStringLiteral("_hover.png") : name + QStringLiteral(".png");
        jobs.append(pngJob(fileName, width, height, [=](QPainter& painter) {
            const QColor base = hover ? colour.lighter(125) : colour;
            QLinearGradient fill(0, 0, 0, height);
            fill.setColorAt(0.0, base.lighter(125));
            fill.setColorAt(0.5, base);
            fill.setColorAt(1.0, base.darker(135));
            painter.setPen(QPen(hover ? Drawing::Colour::accent : base.lighter(150), hover ? 4 : 2));
            painter.setBrush(fill);
            painter.drawRoundedRect(QRectF(3, 3, width - 6, height - 6), 16, 16);
            painter.save();
            Glyphs::place(painter, QRectF(14, 12, 46, 46));
            glyph(painter, QColor(255, 255, 255));
            painter.restore();
            painter.setFont(Drawing::font(26, true));
            painter.setPen(QColor(0, 0, 0, 90));
            painter.drawText(QRectF(72, 2, width - 84, height), Qt::AlignVCenter | Qt::AlignLeft, words);
            painter.setPen(QColor(255, 255, 255));
            painter.drawText(QRectF(70, 0, width - 84, height), Qt::AlignVCenter | Qt::AlignLeft, words);
        }));
    }
}

void addSocialBars(QVector<PictureJob>& jobs)
{
    struct Network
    {
        const char* file;
        const char* name;
        QColor colour;
    };
    const Network networks[] = {{"facebook", "Facebook", QColor(52, 82, 136)},
                                {"twitter", "Twitter", QColor(30, 118, 150)},
                                {"vkontakte", "VKontakte", QColor(66, 96, 128)},
                                {"email", nullptr, QColor(150, 92, 28)}};
    for (const Network& network : networks) {
        const bool mail = network.name == nullptr;
        const QString file = QLatin1String(network.file);
        const GlyphPainter shareGlyph = mail ? GlyphPainter(Glyphs::envelope) : GlyphPainter(Glyphs::share);
        const GlyphPainter joinGlyph = mail ? GlyphPainter(Glyphs::envelope) : GlyphPainter(Glyphs::join);
        addSocialBar(jobs, file + QStringLiteral("share"),
                     mail ? QStringLiteral("Share by E-mail") : QStringLiteral("Share on %1").arg(network.name),
                     network.colour, shareGlyph);
        addSocialBar(jobs, file + QStringLiteral("join"),
                     mail ? QStringLiteral("Join by E-mail") : QStringLiteral("Join on %1").arg(network.name),
                     network.colour, joinGlyph);
    }
}

void addMenuBar(QVector<PictureJob>& jobs)
{
    addMenuBarButton(jobs, QStringLiteral("AppButton.png"), QStringLiteral("AppButton_hover.png"), Glyphs::menu);
    addMenuBarButton(jobs, QStringLiteral("MoreAppsButton.png"), QStringLiteral("MoreAppsButton_hover.png"),
                     Glyphs::grid);
    addMenuBarButton(jobs, QStringLiteral("RateButton.png"), QStringLiteral("RateButton_hover.png"), Glyphs::star);
    addMenuBarButton(jobs, QStringLiteral("share.png"), QStringLiteral("share_hover.png"), Glyphs::share);
    addMenuBarButton(jobs, QStringLiteral("Help.png"), QStringLiteral("Help_hover.png"), Glyphs::question);
    addMenuBarButton(jobs, QStringLiteral("More.png"), QStringLiteral("More_hover.png"), Glyphs::more);
    addMenuBarButton(jobs, QStringLiteral("join.png"), QStringLiteral("join_hover.png"), Glyphs::join);

    jobs.append(pngJob(QStringLiteral("backgroundbar.png"), 64, 88, [](QPainter& painter) {
        QLinearGradient bar(0, 0, 0, 88);
        bar.setColorAt(0.0, QColor(66, 66, 70));
        bar.setColorAt(0.45, QColor(36, 36, 40));
        bar.setColorAt(1.0, QColor(18, 18, 20));
        painter.fillRect(QRectF(0, 0, 64, 88), bar);
        painter.fillRect(QRectF(0, 0, 64, 2), QColor(110, 110, 116));
        painter.fillRect(QRectF(0, 85, 64, 3), QColor(0, 0, 0));
    }));
    // The menu mark of the text buttons, shown 9 x 5 under their words; drawn twice as large.
    jobs.append(pngJob(QStringLiteral("spinbox_button2.png"), 18, 10, [](QPainter& painter) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(200, 200, 200));
        painter.drawPolygon(QPolygonF({QPointF(1, 1), QPointF(17, 1), QPointF(9, 9.5)}));
    }));
}

void addApplicationMenuIcons(QVector<PictureJob>& jobs)
{
    jobs.append(iconJob(QStringLiteral("star.png"), 32, 32, Glyphs::star, Drawing::Colour::accent));
    jobs.append(iconJob(QStringLiteral("moreappsicon.png"), 32, 32, Glyphs::grid, Drawing::Colour::glyph));
    jobs.append(iconJob(QStringLiteral("feedback.png"), 32, 32, Glyphs::bubble, Drawing::Colour::glyph));
    jobs.append(iconJob(QStringLiteral("webpage.png"), 32, 32, Glyphs::globe, Drawing::Colour::glyph));
    jobs.append(pngJob(QStringLiteral("appicon.png"), 64, 64, [](QPainter& painter) {
        Emblem::paint(painter, QRectF(0, 0, 64, 64));
    }));
    jobs.append(pngJob(QStringLiteral("app.png"), 580, 580, [](QPainter& painter) {
        Emblem::paint(painter, QRectF(0, 0, 580, 580));
    }));
}

QImage updatePicture(bool available)
{
    return drawn(128, 128, [available](QPainter& painter) {
        const QColor base = available ? Drawing::Colour::accent : QColor(74, 156, 92);
        QRadialGradient disc(QPointF(50, 44), 70);
        disc.setColorAt(0.0, base.lighter(130));
        disc.setColorAt(1.0, base.darker(140));
        painter.setPen(QPen(base.darker(170), 3));
        painter.setBrush(disc);
        painter.drawEllipse(QPointF(64, 64), 58, 58);
        Glyphs::place(painter, QRectF(24, 24, 80, 80));
        if (available)
            Glyphs::downArrow(painter, QColor(255, 255, 255));
        else
            Glyphs::check(painter, QColor(255, 255, 255));
    });
}

void addUpdatePictures(QVector<PictureJob>& jobs)
{
    for (const bool available : {true, false}) {
        const QString name = available ? QStringLiteral("update_available.png")
                                       : QStringLiteral("update_not_available.png");
        PictureJob job;
        job.fileName = QStringLiteral("ui/") + name;
        job.aliases = QStringList{name, QStringLiteral("pix/") + name};
        job.render = [available] { return ImageBytes::png(updatePicture(available)); };
        jobs.append(job);
    }
}

void addMakerLogo(QVector<PictureJob>& jobs)
{
    jobs.append(pngJob(QStringLiteral("pix/zarvelllogo.png"), 120, 28, [](QPainter& painter) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(Drawing::Colour::accent);
        painter.drawPolygon(QPolygonF({QPointF(12, 3), QPointF(21, 14), QPointF(12, 25), QPointF(3, 14)}));
        painter.setBrush(QColor(0, 0, 0, 120));
        painter.drawPolygon(QPolygonF({QPointF(12, 9), QPointF(16, 14), QPointF(12, 19), QPointF(8, 14)}));
        painter.setFont(Drawing::font(20, true));
        painter.setPen(QColor(232, 232, 228));
        painter.drawText(QRectF(27, 0, 93, 28), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("zarvell"));
    }));
}

QVector<QImage> spinnerFrames()
{
    constexpr int side = 48;
    constexpr int dots = 12;
    QVector<QImage> frames;
    for (int frame = 0; frame < dots; ++frame) {
        frames.append(drawn(side, side, [frame](QPainter& painter) {
            painter.setPen(Qt::NoPen);
            for (int dot = 0; dot < dots; ++dot) {
                // The brightest dot leads; the ones behind it fade toward grey.
                const int behind = (frame - dot + dots) % dots;
                const double t = 1.0 - behind / double(dots);
                const QColor colour(int(90 + 150 * t), int(90 + 76 * t), int(90 - 38 * t));
                const double angle = 2 * M_PI * dot / dots - M_PI / 2;
                painter.setBrush(colour);
                const double radius = 2.6 + 2.2 * t;
                painter.drawEllipse(QPointF(24 + 17 * std::cos(angle), 24 + 17 * std::sin(angle)), radius, radius);
            }
        }));
    }
    return frames;
}

void addLoadingAnimation(QVector<PictureJob>& jobs)
{
    PictureJob job;
    job.fileName = QStringLiteral("ui/pix/loading.gif");
    job.aliases = QStringList(QStringLiteral("pix/loading.gif"));
    job.render = [] { return GifWriter::animation(spinnerFrames(), 8); };
    jobs.append(job);
}

void addShopAndFavouriteIcons(QVector<PictureJob>& jobs)
{
    const QColor light = Drawing::Colour::glyph;
    jobs.append(iconJob(QStringLiteral("musthave.png"), 16, 16,
                        [](QPainter& p, const QColor& c) { Glyphs::digit(p, c, 1); }, light));
    jobs.append(iconJob(QStringLiteral("nicetohave.png"), 16, 16,
                        [](QPainter& p, const QColor& c) { Glyphs::digit(p, c, 2); }, light));
    jobs.append(iconJob(QStringLiteral("read.png"), 16, 11, Glyphs::book, light));
    jobs.append(iconJob(QStringLiteral("ohr.png"), 16, 16, Glyphs::ear, light));
    jobs.append(iconJob(QStringLiteral("eye.png"), 16, 16, Glyphs::eye, light));
    jobs.append(pngJob(QStringLiteral("wikipedia.png"), 64, 64, [](QPainter& painter) {
        QRadialGradient sphere(QPointF(24, 22), 40);
        sphere.setColorAt(0.0, QColor(250, 250, 250));
        sphere.setColorAt(1.0, QColor(150, 150, 156));
        painter.setPen(Qt::NoPen);
        painter.setBrush(sphere);
        painter.drawEllipse(QPointF(32, 32), 29, 29);
        Glyphs::place(painter, QRectF(2, 2, 60, 60));
        Glyphs::globe(painter, QColor(60, 60, 66));
    }));
    jobs.append(pngJob(QStringLiteral("new.png"), 24, 24, [light](QPainter& painter) {
        Glyphs::place(painter, QRectF(0, 0, 24, 24));
        Glyphs::newPage(painter, light, Drawing::Colour::accent);
    }));
    jobs.append(pngJob(QStringLiteral("save.png"), 24, 24, [light](QPainter& painter) {
        Glyphs::place(painter, QRectF(0, 0, 24, 24));
        Glyphs::save(painter, light, Drawing::Colour::accent);
    }));
    jobs.append(pngJob(QStringLiteral("delete.png"), 24, 24, [light](QPainter& painter) {
        Glyphs::place(painter, QRectF(0, 0, 24, 24));
        Glyphs::bin(painter, light, QColor(200, 60, 50));
    }));
}

void paintPlayButton(QPainter& painter, bool pressed, bool hover)
{
    const QPointF centre(48, 48);
    QRadialGradient face(QPointF(38, 34), 60);
    if (pressed) {
        face.setColorAt(0.0, hover ? QColor(255, 204, 120) : QColor(248, 178, 72));
        face.setColorAt(1.0, Drawing::Colour::accentDark);
    } else {
        face.setColorAt(0.0, hover ? QColor(104, 104, 110) : QColor(84, 84, 90));
        face.setColorAt(1.0, QColor(26, 26, 30));
    }
    painter.setPen(QPen(hover ? Drawing::Colour::accent : QColor(150, 150, 156), 3));
    painter.setBrush(face);
    painter.drawEllipse(centre, 44, 44);
    Glyphs::place(painter, QRectF(12, 12, 72, 72));
    const QColor triangle = pressed ? QColor(46, 28, 6) : (hover ? QColor(255, 255, 255) : Drawing::Colour::glyph);
    Glyphs::playTriangle(painter, triangle);
}

void addPlayButton(QVector<PictureJob>& jobs)
{
    const struct
    {
        const char* name;
        bool pressed;
        bool hover;
    } faces[] = {{"Play.png", false, false},
                 {"Play_hvr.png", false, true},
                 {"Play_prs.png", true, false},
                 {"Play_prs_hvr.png", true, true}};
    for (const auto& face : faces) {
        const bool pressed = face.pressed;
        const bool hover = face.hover;
        jobs.append(pngJob(QLatin1String(face.name), 96, 96,
                           [pressed, hover](QPainter& painter) { paintPlayButton(painter, pressed, hover); }));
    }
}

void addPanelPictures(QVector<PictureJob>& jobs)
{
    PictureJob panel;
    panel.fileName = QStringLiteral("ui/panelbackground.png");
    panel.aliases = QStringList(QStringLiteral("panelbackground.png"));
    panel.render = [] {
        return ImageBytes::png(Textures::tileableNoise(64, QColor(54, 54, 58), 12, QStringLiteral("panel")));
    };
    jobs.append(panel);
    for (const bool right : {false, true}) {
        jobs.append(pngJob(right ? QStringLiteral("arrowright.png") : QStringLiteral("arrowleft.png"), 40, 80,
                           [right](QPainter& painter) {
                               Glyphs::place(painter, QRectF(0, 20, 40, 40));
                               Glyphs::chevron(painter, Drawing::Colour::glyph, right);
                           }));
    }
}

// The chooser's item buttons are named after the instrument with a capital ("PianoItem").
void addInstrumentPictures(QVector<PictureJob>& jobs)
{
    const QStringList instruments{QStringLiteral("piano"),  QStringLiteral("bass"),   QStringLiteral("balalaika"),
                                  QStringLiteral("banjo"),  QStringLiteral("guitar"), QStringLiteral("mandolin"),
                                  QStringLiteral("ukulele")};
    for (const QString& instrument : instruments) {
        jobs.append(pngJob(instrument + QStringLiteral(".png"), 80, 210, [instrument](QPainter& painter) {
            InstrumentArt::draw(painter, instrument, QRectF(2, 2, 76, 206));
        }));
        const QString item = instrument.left(1).toUpper() + instrument.mid(1) + QStringLiteral("Item");
        const struct
        {
            QString suffix;
            QColor top, bottom, border;
            double borderWidth;
        } states[] = {{QString(), QColor(64, 64, 70), QColor(30, 30, 34), QColor(96, 96, 102), 2},
                      {QStringLiteral("_hover"), QColor(92, 92, 100), QColor(48, 48, 54), QColor(170, 170, 176), 2},
                      {QStringLiteral("_checked"), QColor(110, 76, 30), QColor(46, 32, 14), Drawing::Colour::accent, 5}};
        for (const auto& state : states) {
            const auto look = state;
            jobs.append(pngJob(item + state.suffix + QStringLiteral(".png"), 128, 128, [instrument, look](QPainter& painter) {
                QLinearGradient tile(0, 0, 0, 128);
                tile.setColorAt(0.0, look.top);
                tile.setColorAt(1.0, look.bottom);
                painter.setPen(QPen(look.border, look.borderWidth));
                painter.setBrush(tile);
                painter.drawRoundedRect(QRectF(4, 4, 120, 120), 18, 18);
                painter.translate(64, 64);
                painter.rotate(35);
                InstrumentArt::draw(painter, instrument, QRectF(-60, -60, 120, 120).adjusted(14, 2, -14, -2));
            }));
        }
    }
    jobs.append(pngJob(QStringLiteral("InstrumentsButton.png"), 300, 80, [](QPainter& painter) {
        QLinearGradient face(0, 0, 0, 80);
        face.setColorAt(0.0, QColor(74, 74, 80));
        face.setColorAt(0.55, QColor(34, 34, 38));
        face.setColorAt(1.0, QColor(54, 54, 58));
        painter.setPen(QPen(QColor(130, 130, 136), 2));
        painter.setBrush(face);
        painter.drawRoundedRect(QRectF(2, 2, 296, 76), 14, 14);
        painter.save();
        painter.translate(44, 40);
        painter.rotate(35);
        InstrumentArt::draw(painter, QStringLiteral("guitar"), QRectF(-30, -34, 60, 68));
        painter.restore();
        painter.setFont(Drawing::font(30, true));
        painter.setPen(QColor(0, 0, 0, 120));
        painter.drawText(QRectF(86, 2, 206, 80), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("Instruments"));
        painter.setPen(QColor(244, 244, 240));
        painter.drawText(QRectF(84, 0, 206, 80), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("Instruments"));
    }));
}

}  // namespace

QVector<PictureJob> jobs()
{
    QVector<PictureJob> all;
    addMenuBar(all);
    addSocialBars(all);
    addApplicationMenuIcons(all);
    addUpdatePictures(all);
    addMakerLogo(all);
    addLoadingAnimation(all);
    addShopAndFavouriteIcons(all);
    addPlayButton(all);
    addPanelPictures(all);
    addInstrumentPictures(all);
    return all;
}

QImage image(const QString& alias)
{
    for (const PictureJob& job : jobs()) {
        if (job.aliases.contains(alias))
            return QImage::fromData(job.render());
    }
    return QImage();
}

}  // namespace InterfacePictures
