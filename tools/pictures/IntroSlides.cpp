#include "IntroSlides.h"

#include "ChordPhotoPainter.h"
#include "Drawing.h"
#include "Emblem.h"
#include "ImageBytes.h"
#include "InstrumentArt.h"
#include "InterfacePictures.h"
#include "PianoPictures.h"
#include "SlideTexts.h"

#include <QMMusic/chords/ChordTables.h>

#include <QPainterPath>
#include <QtMath>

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
    painter.setBrush(Drawing::Colour::panel);
    painter.drawRoundedRect(stage, 10, 10);

    painter.setFont(Drawing::font(22));
    painter.setPen(QColor(228, 228, 222));
    painter.drawText(QRectF(56, 452, Width - 112, 136), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text.body);
}

void drawImage(QPainter& painter, const QRectF& target, const QImage& image)
{
    const QSizeF fitted = QSizeF(image.size()).scaled(target.size(), Qt::KeepAspectRatio);
    painter.drawImage(QRectF(target.center().x() - fitted.width() / 2, target.center().y() - fitted.height() / 2,
                             fitted.width(), fitted.height()),
                      image);
}

void drawButton(QPainter& painter, const QRectF& rect, const QString& text, bool checked, int fontSize = 18)
{
    QLinearGradient face(0, rect.bottom(), 0, rect.top());
    face.setColorAt(0.0, checked ? QColor(120, 120, 120) : QColor(50, 50, 50));
    face.setColorAt(0.6, checked ? QColor(30, 30, 30) : QColor(10, 10, 10));
    face.setColorAt(0.9, checked ? QColor(120, 120, 120) : QColor(50, 50, 50));
    painter.setPen(checked ? QPen(Drawing::Colour::accent, 2.5) : QPen(QColor(90, 90, 90), 1));
    painter.setBrush(face);
    painter.drawRoundedRect(rect, 6, 6);
    painter.setFont(Drawing::font(fontSize, true));
    painter.setPen(checked ? QColor(255, 255, 255) : QColor(211, 211, 211));
    painter.drawText(rect, Qt::AlignCenter, text);
}

void drawArrow(QPainter& painter, const QPointF& from, const QPointF& to)
{
    painter.setPen(QPen(Drawing::Colour::accent, 4, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(from, to);
    const double angle = std::atan2(to.y() - from.y(), to.x() - from.x());
    const QPointF left = to - QPointF(std::cos(angle - 0.45) * 16, std::sin(angle - 0.45) * 16);
    const QPointF right = to - QPointF(std::cos(angle + 0.45) * 16, std::sin(angle + 0.45) * 16);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Drawing::Colour::accent);
    painter.drawPolygon(QPolygonF({to, left, right}));
}

void drawMenuBar(QPainter& painter, const QRectF& bar)
{
    painter.drawImage(bar, InterfacePictures::image(QStringLiteral("backgroundbar.png")));
}

void welcome(QPainter& painter, const QString&)
{
    Emblem::paint(painter, QRectF(stage.left() + 30, stage.top() + 25, 280, 280));
    const QStringList instruments{QStringLiteral("piano"),  QStringLiteral("guitar"),   QStringLiteral("bass"),
                                  QStringLiteral("ukulele"), QStringLiteral("banjo"),   QStringLiteral("mandolin"),
                                  QStringLiteral("balalaika")};
    for (int i = 0; i < instruments.size(); ++i)
        InstrumentArt::draw(painter, instruments.at(i), QRectF(stage.left() + 340 + i * 50, stage.top() + 60, 46, 210));
}

void chooseInstrument(QPainter& painter, const QString&)
{
    const QRectF bar(stage.left() + 2, stage.top() + 2, stage.width() - 4, 52);
    drawMenuBar(painter, bar);
    const QRectF instrumentsButton(bar.center().x() - 75, bar.top() + 6, 150, 40);
    painter.drawImage(instrumentsButton, InterfacePictures::image(QStringLiteral("InstrumentsButton.png")));
    const QStringList items{QStringLiteral("PianoItem"), QStringLiteral("BassItem"),   QStringLiteral("BanjoItem"),
                            QStringLiteral("GuitarItem"), QStringLiteral("MandolinItem"),
                            QStringLiteral("UkuleleItem"), QStringLiteral("BalalaikaItem")};
    const QRectF dialog(stage.left() + 150, stage.top() + 90, 400, 224);
    painter.setPen(QPen(QColor(128, 128, 128), 2));
    painter.setBrush(QColor(40, 40, 40));
    painter.drawRoundedRect(dialog, 8, 8);
    for (int i = 0; i < items.size(); ++i) {
        const int row = i / 4;
        const int column = row == 0 ? i : i - 4;
        const double left = dialog.left() + 24 + column * 92 + (row == 1 ? 46 : 0);
        const QString name = items.at(i) + (i == 3 ? QStringLiteral("_checked.png") : QStringLiteral(".png"));
        painter.drawImage(QRectF(left, dialog.top() + 20 + row * 100, 80, 80), InterfacePictures::image(name));
    }
    drawArrow(painter, QPointF(instrumentsButton.center().x(), instrumentsButton.bottom() + 6),
              QPointF(instrumentsButton.center().x(), dialog.top() - 6));
}

void pickChord(QPainter& painter, const QString&)
{
    const QStringList roots{QStringLiteral("A"),   QStringLiteral("A b"), QStringLiteral("B"),
                            QStringLiteral("B b"), QStringLiteral("C"),   QStringLiteral("C #"),
                            QStringLiteral("D"),   QStringLiteral("E b"), QStringLiteral("E"),
                            QStringLiteral("F"),   QStringLiteral("F #"), QStringLiteral("G")};
    const QStringList types{QStringLiteral("major"), QStringLiteral("m"),   QStringLiteral("aug"),
                            QStringLiteral("dim"),   QStringLiteral("6"),   QStringLiteral("m6"),
                            QStringLiteral("7"),     QStringLiteral("m7"),  QStringLiteral("maj7"),
                            QStringLiteral("9"),     QStringLiteral("sus4")};
    const double width = 96;
    for (int i = 0; i < roots.size(); ++i) {
        const QRectF button(stage.left() + 24 + (i % 6) * (width + 12), stage.top() + 26 + (i / 6) * 58, width, 46);
        drawButton(painter, button, roots.at(i), roots.at(i) == QLatin1String("C"));
    }
    painter.fillRect(QRectF(stage.left() + 24, stage.top() + 158, stage.width() - 48, 2), QColor(110, 110, 110));
    for (int i = 0; i < types.size(); ++i) {
        const QRectF button(stage.left() + 24 + (i % 6) * (width + 12), stage.top() + 180 + (i / 6) * 58, width, 46);
        drawButton(painter, button, types.at(i), types.at(i) == QLatin1String("7"));
    }
}

void drawDiagram(QPainter& painter, const QRectF& box, const QVector<int>& values, const QString& name)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawRect(box);
    painter.setFont(Drawing::font(20, true));
    painter.setPen(Qt::black);
    painter.drawText(box.adjusted(0, 4, 0, 0), Qt::AlignHCenter | Qt::AlignTop, name);
    const QRectF grid(box.left() + 26, box.top() + 40, box.width() - 44, box.height() - 52);
    const int strings = values.size();
    const double rowStep = grid.height() / (strings - 1);
    const double fretStep = grid.width() / 5;
    painter.setPen(QPen(Qt::black, 1.5));
    for (int s = 0; s < strings; ++s)
        painter.drawLine(QPointF(grid.left(), grid.bottom() - s * rowStep), QPointF(grid.right(), grid.bottom() - s * rowStep));
    for (int f = 0; f <= 5; ++f)
        painter.drawLine(QPointF(grid.left() + f * fretStep, grid.top()), QPointF(grid.left() + f * fretStep, grid.bottom()));
    painter.fillRect(QRectF(grid.left() - 3, grid.top(), 5, grid.height()), Qt::black);
    for (int s = 0; s < strings; ++s) {
        const double y = grid.bottom() - s * rowStep;
        if (values.at(s) > 0) {
            painter.setBrush(Qt::black);
            painter.drawEllipse(QPointF(grid.left() + (values.at(s) - 0.5) * fretStep, y), 7, 7);
        } else if (values.at(s) == 0) {
            painter.setBrush(Qt::NoBrush);
            painter.drawEllipse(QPointF(grid.left() - 14, y), 5, 5);
        }
    }
}

void drawTablature(QPainter& painter, const QRectF& box, const QVector<int>& values, const QString& name)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawRect(box);
    painter.setPen(Qt::black);
    painter.setFont(Drawing::font(20, true));
    painter.drawText(box.adjusted(0, 4, 0, 0), Qt::AlignHCenter | Qt::AlignTop, name);
    const int strings = values.size();
    const QRectF lines(box.left() + 14, box.top() + 42, box.width() - 28, box.height() - 54);
    const double step = lines.height() / (strings - 1);
    painter.setFont(Drawing::font(13, true));
    for (int s = 0; s < strings; ++s) {
        const double y = lines.bottom() - s * step;
        painter.drawLine(QPointF(lines.left(), y), QPointF(lines.right(), y));
        if (values.at(s) >= 0) {
            const QRectF cell(lines.center().x() - 9, y - 8, 18, 16);
            painter.fillRect(cell, Qt::white);
            painter.drawText(cell, Qt::AlignCenter, QString::number(values.at(s)));
        }
    }
    painter.drawLine(QPointF(lines.right(), lines.top()), QPointF(lines.right(), lines.bottom()));
    painter.drawLine(QPointF(lines.right() - 4, lines.top()), QPointF(lines.right() - 4, lines.bottom()));
}

QVector<int> guitarChord(int root, int type)
{
    return QMMusic::chordInstrument(QStringLiteral("guitar"))->chords.at(root * QMMusic::ChordTypeCount + type);
}

void threeViews(QPainter& painter, const QString&)
{
    const QVector<int> c7 = guitarChord(4, 6);  // "C" "7"
    drawDiagram(painter, QRectF(stage.left() + 24, stage.top() + 18, 320, 142), c7, QStringLiteral("C7"));
    drawTablature(painter, QRectF(stage.left() + 24, stage.top() + 170, 320, 142), c7, QStringLiteral("C7"));
    const QImage photo = ChordPhotoPainter::render(*QMMusic::chordInstrument(QStringLiteral("guitar")), c7);
    drawImage(painter, QRectF(stage.left() + 364, stage.top() + 18, 312, 294), photo);
}

void listen(QPainter& painter, const QString&)
{
    const QRectF button(stage.left() + 140, stage.top() + 85, 160, 160);
    painter.drawImage(button, InterfacePictures::image(QStringLiteral("Play_hvr.png")));
    painter.setBrush(Qt::NoBrush);
    for (int i = 0; i < 3; ++i) {
        painter.setPen(QPen(QColor(242, 166, 52, 220 - i * 60), 8, Qt::SolidLine, Qt::RoundCap));
        const double radius = 110 + i * 50;
        painter.drawArc(QRectF(button.center().x() - radius, button.center().y() - radius, 2 * radius, 2 * radius),
                        -40 * 16, 80 * 16);
    }
    const QImage keys = PianoPictures::markedKeyboard(
        QMMusic::chordInstrument(QStringLiteral("piano"))->chords.at(4 * QMMusic::ChordTypeCount));
    drawImage(painter, QRectF(stage.left() + 470, stage.top() + 200, 200, 100), keys);
    InstrumentArt::draw(painter, QStringLiteral("guitar"), QRectF(stage.left() + 520, stage.top() + 20, 100, 170));
}

void drawTab(QPainter& painter, const QRectF& rect, const QString& text, bool selected)
{
    QLinearGradient face(0, rect.bottom(), 0, rect.top());
    face.setColorAt(0.0, selected ? QColor(120, 120, 120) : QColor(50, 50, 50));
    face.setColorAt(0.6, selected ? QColor(30, 30, 30) : QColor(10, 10, 10));
    face.setColorAt(0.9, selected ? QColor(120, 120, 120) : QColor(50, 50, 50));
    painter.setPen(QPen(selected ? Drawing::Colour::accent : QColor(80, 80, 80), selected ? 2.5 : 1));
    painter.setBrush(face);
    painter.drawRoundedRect(rect, 4, 4);
    painter.setFont(Drawing::font(16, true));
    painter.setPen(QColor(211, 211, 211));
    painter.drawText(rect, Qt::AlignCenter, text);
}

void sequence(QPainter& painter, const QString&)
{
    const QStringList chords{QStringLiteral("C"), QStringLiteral("A\nm"), QStringLiteral("F"), QStringLiteral("G\n7"),
                             QStringLiteral("C")};
    const double top = stage.top() + 60;
    painter.fillRect(QRectF(stage.left() + 20, top - 10, stage.width() - 40, 84), QColor(40, 40, 44));
    for (int i = 0; i < chords.size(); ++i)
        drawTab(painter, QRectF(stage.left() + 150 + i * 64, top, 60, 64), chords.at(i), i == 3);
    drawButton(painter, QRectF(stage.left() + 40, top + 8, 44, 44), QStringLiteral("+"), false, 28);
    drawButton(painter, QRectF(stage.left() + 92, top + 8, 44, 44), QStringLiteral("−"), false, 28);
    drawButton(painter, QRectF(stage.left() + 500, top + 12, 160, 40), QStringLiteral("Transpose"), false, 18);
    const QRectF menu(stage.left() + 500, top + 90, 160, 150);
    painter.setPen(QPen(QColor(128, 128, 128), 2));
    QLinearGradient menuFace(menu.bottomRight(), menu.topLeft());
    menuFace.setColorAt(0.0, QColor(10, 10, 10));
    menuFace.setColorAt(1.0, QColor(80, 80, 80));
    painter.setBrush(menuFace);
    painter.drawRoundedRect(menu, 5, 5);
    const QStringList steps{QStringLiteral("3 #"), QStringLiteral("2 #"), QStringLiteral("1 #"),
                            QStringLiteral("1 b"), QStringLiteral("2 b")};
    painter.setFont(Drawing::font(16, true));
    for (int i = 0; i < steps.size(); ++i) {
        const QRectF item(menu.left() + 6, menu.top() + 6 + i * 28, menu.width() - 12, 26);
        if (i == 1) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(QColor(0, 0, 155));
            painter.drawRoundedRect(item, 5, 5);
        }
        painter.setPen(Qt::white);
        painter.drawText(item.adjusted(20, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, steps.at(i));
    }
    drawArrow(painter, QPointF(stage.left() + 62, top + 140), QPointF(stage.left() + 62, top + 60));
    drawArrow(painter, QPointF(stage.left() + 62, top + 140), QPointF(stage.left() + 470, top + 140));
}

void favourites(QPainter& painter, const QString&)
{
    drawButton(painter, QRectF(stage.left() + 200, stage.top() + 30, 160, 40), QStringLiteral("Favorites"), true);
    const QRectF menu(stage.left() + 200, stage.top() + 76, 300, 220);
    painter.setPen(QPen(QColor(128, 128, 128), 2));
    QLinearGradient menuFace(menu.bottomRight(), menu.topLeft());
    menuFace.setColorAt(0.0, QColor(10, 10, 10));
    menuFace.setColorAt(1.0, QColor(80, 80, 80));
    painter.setBrush(menuFace);
    painter.drawRoundedRect(menu, 5, 5);
    const QStringList entries{QStringLiteral("New"), QStringLiteral("Save..."), QStringLiteral("Delete..."),
                              QString(), QStringLiteral("Lanterns on the Quay"), QStringLiteral("Evening Song")};
    const QStringList icons{QStringLiteral("new.png"), QStringLiteral("save.png"), QStringLiteral("delete.png")};
    double y = menu.top() + 10;
    painter.setFont(Drawing::font(18));
    for (int i = 0; i < entries.size(); ++i) {
        if (entries.at(i).isEmpty()) {
            painter.fillRect(QRectF(menu.left() + 14, y + 6, menu.width() - 24, 1.5), QColor(211, 211, 211));
            y += 14;
            continue;
        }
        const QRectF item(menu.left() + 6, y, menu.width() - 12, 34);
        if (i == 4) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(QColor(0, 0, 155));
            painter.drawRoundedRect(item, 5, 5);
        }
        if (i < icons.size())
            painter.drawImage(QRectF(item.left() + 8, item.top() + 5, 24, 24), InterfacePictures::image(icons.at(i)));
        painter.setPen(Qt::white);
        painter.drawText(item.adjusted(44, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, entries.at(i));
        y += 38;
    }
}

void menuBar(QPainter& painter, const QString& language)
{
    const QRectF bar(stage.left() + 2, stage.top() + 120, stage.width() - 4, 56);
    drawMenuBar(painter, bar);
    const QStringList faces{QStringLiteral("Help.png"), QStringLiteral("More.png"), QStringLiteral("share.png"),
                            QStringLiteral("join.png"), QStringLiteral("AppButton.png")};
    const QStringList labels = SlideTexts::menuBarLabels(language);
    const double lefts[] = {40, 110, 440, 506, 620};
    painter.drawImage(QRectF(bar.center().x() - 75, bar.top() + 8, 150, 40),
                      InterfacePictures::image(QStringLiteral("InstrumentsButton.png")));
    painter.setFont(Drawing::font(17, true));
    for (int i = 0; i < faces.size(); ++i) {
        const QRectF button(bar.left() + lefts[i], bar.top() + 10, 60, 32);
        painter.drawImage(button, InterfacePictures::image(i == 0 ? QStringLiteral("Help_hover.png") : faces.at(i)));
        const bool above = i % 2 == 0;
        const QPointF labelAnchor(button.center().x(), above ? bar.top() - 60 : bar.bottom() + 60);
        drawArrow(painter, labelAnchor + QPointF(0, above ? 14 : -14),
                  QPointF(button.center().x(), above ? button.top() - 4 : button.bottom() + 4));
        QRectF label(labelAnchor.x() - 80, labelAnchor.y() - (above ? 30 : -2), 160, 28);
        label.moveLeft(qBound(stage.left() + 6, label.left(), stage.right() - 6 - label.width()));
        painter.setPen(QColor(250, 250, 246));
        painter.drawText(label, Qt::AlignCenter, labels.at(i));
    }
}

using Illustration = void (*)(QPainter&, const QString&);
const Illustration illustrations[SlideTexts::SlideCount] = {welcome, chooseInstrument, pickChord, threeViews,
                                                            listen,  sequence,         favourites, menuBar};

QImage slide(const QString& language, int index)
{
    QImage image(Width, Height, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    Drawing::prepare(painter);
    paintFrame(painter, index, SlideTexts::slide(language, index));
    painter.save();
    painter.setClipRect(stage.adjusted(2, 2, -2, -2));
    illustrations[index](painter, language);
    painter.restore();
    return image;
}

}  // namespace

QVector<PictureJob> jobs()
{
    QVector<PictureJob> all;
    for (const QString& language : SlideTexts::languages()) {
        for (int index = 0; index < SlideTexts::SlideCount; ++index) {
            PictureJob job;
            job.fileName = QStringLiteral("SBSlide%1_%2.jpg").arg(index).arg(language);
            job.destination = PictureJob::Destination::ResourcesFolder;
            job.render = [language, index] { return ImageBytes::jpeg(slide(language, index), 90); };
            all.append(job);
        }
    }
    return all;
}

}  // namespace IntroSlides
