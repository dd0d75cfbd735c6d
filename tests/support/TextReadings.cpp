#include "TextReadings.h"

#include "ColourContrast.h"
#include "DrawnTexts.h"

#include <QWidget>

#include <algorithm>

namespace TestSupport {

namespace {

// The share of a text's letters that may lie on a ground it does not read on before the text
// counts as unreadable: a line or a picture's edge may cross a few pixels of a letter.
constexpr double IgnoredShare = 0.05;

// A text drawn in a translucent colour shows that colour laid over its ground.
QRgb laidOver(const QColor& ink, QRgb ground)
{
    const double alpha = ink.alphaF();
    const auto mix = [alpha](int top, int bottom) { return qRound(top * alpha + bottom * (1.0 - alpha)); };
    return qRgb(mix(ink.red(), qRed(ground)), mix(ink.green(), qGreen(ground)), mix(ink.blue(), qBlue(ground)));
}

// Whether the text may show at the pixel: a text can be drawn whole and clipped to a part.
bool shows(const DrawnText& text, int x, int y)
{
    return text.clip.isEmpty() || text.clip.contains(QPointF(x + 0.5, y + 0.5));
}

bool enabledUpTo(const QWidget* widget, const QWidget* window)
{
    for (const QWidget* w = widget; w && w != window; w = w->parentWidget()) {
        if (!w->isEnabled())
            return false;
    }
    return window->isEnabled();
}

QWidget* widgetUnder(QWidget* window, const QRect& area)
{
    QWidget* child = window->childAt(area.center());
    return child ? child : window;
}

}  // namespace

QVector<TextReading> readTexts(QWidget* window)
{
    const TextLayers layers = textLayers(window, false);
    const QImage& marked = layers.marked;
    const QImage& without = layers.withoutTexts;
    QVector<TextReading> readings;
    for (const DrawnText& drawn : layers.texts) {
        if (drawn.text.trimmed().isEmpty())
            continue;
        const QRect around = drawn.box.toAlignedRect().adjusted(-1, -1, 1, 1) & marked.rect();
        QVector<double> contrasts;
        QRect letters;
        for (int y = around.top(); y <= around.bottom(); ++y) {
            for (int x = around.left(); x <= around.right(); ++x) {
                const QRgb ground = without.pixel(x, y);
                if (marked.pixel(x, y) == ground || !shows(drawn, x, y))
                    continue;
                contrasts.append(contrast(laidOver(drawn.colour, ground), ground));
                letters |= QRect(x, y, 1, 1);
            }
        }
        if (contrasts.isEmpty())
            continue;
        QWidget* widget = widgetUnder(window, letters);
        if (!enabledUpTo(widget, window))
            continue;
        const int weakestCounted = int(contrasts.size() * IgnoredShare);
        std::nth_element(contrasts.begin(), contrasts.begin() + weakestCounted, contrasts.end());
        readings.append({drawn.text, widget, drawn.colour, letters, contrasts.at(weakestCounted)});
    }
    return readings;
}

}  // namespace TestSupport
