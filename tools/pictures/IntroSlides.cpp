#include "IntroSlides.h"

#include "Drawing.h"
#include "SlideScenes.h"
#include "SlideTexts.h"

#include <QPolygonF>

#include <cmath>

namespace IntroSlides {

namespace {

const QRectF stage(50, 104, 700, 330);

void paintFrame(QPainter& painter, int index, const SlideTexts::Slide& text)
{
    QLinearGradient background(0, 0, 0, Height);
    background.setColorAt(0.0, QColor(56, 56, 62));
    background.setColorAt(1.0, QColor(20, 20, 24));
    painter.fillRect(QRectF(0, 0, Width, Height), background);
    painter.fillRect(QRectF(0, 0, Width, 4), Drawing::Colour::accent);

    painter.setPen(Qt::NoPen);
    painter.setBrush(Drawing::Colour::accent);
    painter.drawEllipse(QPointF(66, 54), 28, 28);
    painter.setFont(Drawing::font(30, true));
    painter.setPen(QColor(40, 26, 8));
    painter.drawText(QRectF(38, 26, 56, 56), Qt::AlignCenter, QString::number(index + 1));
    painter.setFont(Drawing::font(index == 0 ? 32 : 34, true));
    painter.setPen(QColor(250, 250, 246));
    painter.drawText(QRectF(112, 20, Width - 140, 68), Qt::AlignVCenter | Qt::AlignLeft, text.title);

    painter.setPen(QPen(QColor(128, 128, 128), 2));
    painter.setBrush(QColor(30, 30, 34));
    painter.drawRoundedRect(stage, 10, 10);

    painter.setFont(Drawing::font(22));
    painter.setPen(QColor(228, 228, 222));
    painter.drawText(QRectF(56, 452, Width - 112, 136), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text.body);
}

// A rendered part of the program placed on the slide: the target it was scaled into, and
// where a rectangle of the part lands.
struct Placed
{
    QRectF drawn;   // where the drawn part lies on the slide
    QRectF target;  // where the whole image would lie
    double scale = 1;

    QRectF map(const QRect& part) const
    {
        return QRectF(target.left() + part.left() * scale, target.top() + part.top() * scale, part.width() * scale,
                      part.height() * scale);
    }
};

// Draws the image (or a part of it) as large as fits in the box, centred.
Placed place(QPainter& painter, const QRectF& box, const QImage& image, QRect part = QRect())
{
    if (part.isNull())
        part = image.rect();
    const double scale = std::min(box.width() / part.width(), box.height() / part.height());
    Placed placed;
    placed.scale = scale;
    placed.target = QRectF(box.center().x() - part.width() * scale / 2, box.center().y() - part.height() * scale / 2,
                           part.width() * scale, part.height() * scale);
    painter.drawImage(placed.target, image, part);
    placed.drawn = placed.target;
    // Places are given in the whole image; shift them as if the whole image were drawn.
    placed.target.translate(-part.left() * scale, -part.top() * scale);
    return placed;
}

void ring(QPainter& painter, const QRectF& around)
{
    painter.save();
    painter.setPen(QPen(Drawing::Colour::accent, 4));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(around.adjusted(-5, -5, 5, 5), 8, 8);
    painter.restore();
}

void arrow(QPainter& painter, const QPointF& from, const QPointF& to)
{
    painter.save();
    painter.setPen(QPen(Drawing::Colour::accent, 4, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(from, to);
    const double angle = std::atan2(to.y() - from.y(), to.x() - from.x());
    const QPointF left = to - QPointF(std::cos(angle - 0.45) * 16, std::sin(angle - 0.45) * 16);
    const QPointF right = to - QPointF(std::cos(angle + 0.45) * 16, std::sin(angle + 0.45) * 16);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Drawing::Colour::accent);
    painter.drawPolygon(QPolygonF({to, left, right}));
    painter.restore();
}

QRectF inner()
{
    return stage.adjusted(14, 14, -14, -14);
}

void welcome(QPainter& painter, const SlideScenes& scenes, const QString&)
{
    painter.drawImage(QRectF(stage.left() + 30, stage.top() + 25, 280, 280), QImage(QStringLiteral(":/app.png")));
    place(painter, QRectF(stage.left() + 340, stage.top() + 12, 340, stage.height() - 24), scenes.window().image);
}

void chooseInstrument(QPainter& painter, const SlideScenes& scenes, const QString&)
{
    const SlideScenes::Scene bar = scenes.menuBar();
    const Placed barPlaced = place(painter, QRectF(inner().left(), inner().top(), inner().width(), 52), bar.image);
    const QRectF button = barPlaced.map(bar.places.value(QStringLiteral("InstrumentsButton")));
    ring(painter, button);
    const QRectF dialogBox(inner().left(), inner().top() + 92, inner().width(), inner().height() - 92);
    const Placed dialog = place(painter, dialogBox, scenes.instrumentChooser().image);
    arrow(painter, QPointF(button.center().x(), button.bottom() + 8), QPointF(button.center().x(), dialog.drawn.top() - 4));
}

void pickChord(QPainter& painter, const SlideScenes& scenes, const QString&)
{
    const SlideScenes::Scene panel = scenes.chordPanel();
    const Placed placed = place(painter, inner(), panel.image);
    ring(painter, placed.map(panel.places.value(QStringLiteral("C"))));
    ring(painter, placed.map(panel.places.value(QStringLiteral("7"))));
}

void threeViews(QPainter& painter, const SlideScenes& scenes, const QString&)
{
    place(painter, inner(), scenes.chordView().image);
}

void listen(QPainter& painter, const SlideScenes& scenes, const QString&)
{
    const SlideScenes::Scene view = scenes.pianoChordView();
    const Placed placed = place(painter, inner(), view.image);
    const QRectF play = placed.map(view.places.value(QStringLiteral("PlayButton")));
    ring(painter, play);
    painter.save();
    painter.setBrush(Qt::NoBrush);
    for (int i = 0; i < 3; ++i) {
        painter.setPen(QPen(QColor(242, 166, 52, 220 - i * 60), 5, Qt::SolidLine, Qt::RoundCap));
        const double radius = play.width() * 0.8 + i * 14;
        painter.drawArc(QRectF(play.center().x() - radius, play.center().y() - radius, 2 * radius, 2 * radius),
                        -40 * 16, 80 * 16);
    }
    painter.restore();
}

// The part of a menu around its lit entry, so that a long menu still reads on the slide.
QRect aroundLitEntry(const SlideScenes::Scene& menu, int entriesAbove, int entriesBelow)
{
    const QRect lit = menu.places.value(QStringLiteral("lit"));
    if (lit.isNull())
        return menu.image.rect();
    const int top = std::max(0, lit.top() - entriesAbove * lit.height());
    const int bottom = std::min(menu.image.height(), lit.bottom() + 1 + entriesBelow * lit.height());
    return QRect(0, top, menu.image.width(), bottom - top);
}

void sequence(QPainter& painter, const SlideScenes& scenes, const QString&)
{
    const SlideScenes::Scene strip = scenes.transposer();
    const Placed placed = place(painter, QRectF(inner().left(), inner().top(), inner().width(), 120), strip.image);
    ring(painter, placed.map(strip.places.value(QStringLiteral("PushButtonAdd"))));
    const QRectF transpose = placed.map(strip.places.value(QStringLiteral("Transpose")));
    ring(painter, transpose);
    const SlideScenes::Scene menu = scenes.transposeMenu();
    const double top = placed.drawn.bottom() + 36;
    const QRectF menuBox(transpose.center().x() - 120, top, 240, inner().bottom() - top);
    const Placed menuPlaced = place(painter, menuBox, menu.image, aroundLitEntry(menu, 2, 2));
    arrow(painter, QPointF(transpose.center().x(), transpose.bottom() + 8),
          QPointF(transpose.center().x(), menuPlaced.drawn.top() - 4));
}

void favourites(QPainter& painter, const SlideScenes& scenes, const QString&)
{
    const SlideScenes::Scene strip = scenes.transposer();
    const Placed placed = place(painter, QRectF(inner().left(), inner().top(), inner().width(), 110), strip.image);
    const QRectF button = placed.map(strip.places.value(QStringLiteral("Favorites")));
    ring(painter, button);
    const SlideScenes::Scene menu = scenes.favoritesMenu();
    const double top = placed.drawn.bottom() + 36;
    const double scale = std::min(1.6, (inner().bottom() - top) / menu.image.height());
    const QRectF target(button.right() - menu.image.width() * scale, top, menu.image.width() * scale,
                        menu.image.height() * scale);
    painter.drawImage(target, menu.image);
    arrow(painter, QPointF(button.center().x(), button.bottom() + 8), QPointF(button.center().x(), top - 4));
}

void menuBar(QPainter& painter, const SlideScenes& scenes, const QString& language)
{
    const SlideScenes::Scene bar = scenes.menuBar();
    const Placed placed = place(painter, QRectF(inner().left(), stage.top() + 120, inner().width(), 60), bar.image);
    const QStringList labels = SlideTexts::menuBarLabels(language);
    const QStringList buttons{QStringLiteral("IntroButton"), QStringLiteral("MoreButton"), QStringLiteral("ShareButton"),
                              QStringLiteral("JoinButton"), QStringLiteral("AppButton")};
    painter.setFont(Drawing::font(17, true));
    // Left to right as the bar holds them; labels alternate above and below the bar, and
    // neighbours on one side stand at two heights, so no two labels meet.
    const QList<int> order = {1, 0, 2, 3, 4};
    for (int n = 0; n < order.size(); ++n) {
        const int i = order.at(n);
        const QRectF button = placed.map(bar.places.value(buttons.at(i)));
        const bool above = n % 2 == 1;
        const double reach = (n / 2) % 2 == 0 ? 40 : 90;
        const QPointF anchor(button.center().x(), above ? button.top() - reach : button.bottom() + reach);
        arrow(painter, anchor + QPointF(0, above ? 4 : -4),
              QPointF(button.center().x(), above ? button.top() - 4 : button.bottom() + 4));
        const double width = QFontMetricsF(painter.font()).horizontalAdvance(labels.at(i)) + 12;
        QRectF label(anchor.x() - width / 2, above ? anchor.y() - 30 : anchor.y() + 2, width, 28);
        label.moveLeft(qBound(stage.left() + 6, label.left(), stage.right() - 6 - label.width()));
        painter.setPen(QColor(250, 250, 246));
        painter.drawText(label, Qt::AlignCenter, labels.at(i));
    }
}

using Illustration = void (*)(QPainter&, const SlideScenes&, const QString&);
const Illustration illustrations[SlideTexts::SlideCount] = {welcome, chooseInstrument, pickChord, threeViews,
                                                            listen,  sequence,         favourites, menuBar};

}  // namespace

QImage render(const SlideScenes& scenes, const QString& language, int index)
{
    QImage image(Width, Height, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    Drawing::prepare(painter);
    paintFrame(painter, index, SlideTexts::slide(language, index));
    painter.save();
    painter.setClipRect(stage.adjusted(2, 2, -2, -2));
    illustrations[index](painter, scenes, language);
    painter.restore();
    return image;
}

}  // namespace IntroSlides
