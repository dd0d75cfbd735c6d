#include <MGraphX/ImageEffects.h>

#include <QFontMetrics>
#include <QPainter>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>

namespace MGraphX {

namespace {

bool isThirtyTwoBit(const QImage& image)
{
    switch (image.format()) {
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied:
        return true;
    default:
        return false;
    }
}

// A copy whose pixels are 32-bit words; other formats are converted so no pixel read leaves a row.
QImage thirtyTwoBitCopy(const QImage& image)
{
    if (isThirtyTwoBit(image))
        return image.copy();
    return image.convertToFormat(QImage::Format_ARGB32);
}

int clampedChannel(float value)
{
    if (std::isnan(value))
        return 0;
    return static_cast<int>(std::clamp(value, 0.0f, 255.0f));
}

template <typename Change>
void changeEveryPixel(QImage& image, Change change)
{
    for (int y = 0; y < image.height(); ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            row[x] = change(row[x]);
    }
}

int blurWeight(int radius)
{
    static const int weights[17] = {14, 10, 8, 6, 5, 5, 4, 3, 3, 3, 3, 2, 2, 2, 2, 2, 2};
    if (radius < 1)
        return 16;
    if (radius > 17)
        return 1;
    return weights[radius - 1];
}

// The byte of a pixel word that holds alpha in memory.
constexpr int kAlphaByte = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? 3 : 0;

}  // namespace

void drawBadge(QPainter* painter, const QPoint& position, const QString& text, const QFont& font,
               const QColor& colour, bool outlined, float opacity)
{
    if (painter == nullptr)
        return;
    const QFontMetrics metrics(font);
    const int w = metrics.horizontalAdvance(text);
    const int h = metrics.height();
    const int x = position.x();
    const int y = position.y();

    painter->save();
    painter->setFont(font);
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setPen(Qt::NoPen);

    painter->setOpacity(0.6);
    painter->setBrush(QBrush(Qt::black, Qt::SolidPattern));
    painter->drawRoundedRect(QRect(x, y, w + 15, h + 6), 100, 100, Qt::RelativeSize);

    painter->setOpacity(1.0);
    painter->setOpacity(opacity);
    QRadialGradient gradient(QPointF(x + 2, y + 2), w + 12, QPointF(x + 2, y + 2));
    gradient.setColorAt(0, Qt::white);
    gradient.setColorAt(1, colour);
    painter->setBrush(gradient);
    if (outlined)
        painter->setPen(Qt::white);
    painter->drawRoundedRect(QRect(x, y, w + 12, h + 3), 100, 100, Qt::RelativeSize);

    painter->setPen(Qt::white);
    painter->drawText(QRect(QPoint(x, y), QPoint(x + w + 11, y + h + 2)), Qt::AlignCenter, text);
    painter->restore();
}

QImage toGrayscale(const QImage& image)
{
    QImage result = thirtyTwoBitCopy(image);
    changeEveryPixel(result, [](QRgb pixel) {
        const int grey = std::clamp((qRed(pixel) + qGreen(pixel) + qBlue(pixel)) / 3, 0, 255);
        return qRgba(grey, grey, grey, qAlpha(pixel));
    });
    return result;
}

QImage adjustBrightnessContrast(const QImage& image, int brightness, int contrast)
{
    QImage result = thirtyTwoBitCopy(image);
    const float factor = (static_cast<float>(contrast) + 127.0f) / 127.0f;
    const auto adjust = [&](int channel) { return clampedChannel((static_cast<float>(brightness) + channel) * factor); };
    changeEveryPixel(result, [&](QRgb pixel) {
        return qRgba(adjust(qRed(pixel)), adjust(qGreen(pixel)), adjust(qBlue(pixel)), qAlpha(pixel));
    });
    return result;
}

QImage recolorImage(const QImage& image, const QColor& from, const QColor& to)
{
    if (image.isNull())
        return QImage();
    QImage result = image.format() == QImage::Format_ARGB32 ? image.copy()
                                                           : image.convertToFormat(QImage::Format_ARGB32);
    int hueFrom = 0, saturationFrom = 0, valueFrom = 0;
    int hueTo = 0, saturationTo = 0, valueTo = 0;
    from.getHsv(&hueFrom, &saturationFrom, &valueFrom);
    to.getHsv(&hueTo, &saturationTo, &valueTo);
    const auto scaled = [](int amount, int toAmount, int fromAmount) {
        if (fromAmount == 0)
            return 0;
        return clampedChannel(static_cast<float>(amount) * (static_cast<float>(toAmount) / fromAmount));
    };

    changeEveryPixel(result, [&](QRgb pixel) {
        int hue = 0, saturation = 0, value = 0, alpha = 0;
        QColor::fromRgba(pixel).getHsv(&hue, &saturation, &value, &alpha);
        if (std::abs(hue - hueFrom) > 9)
            return pixel;
        const int newHue = (hue - hueFrom + hueTo + 359) % 359;
        return QColor::fromHsv(newHue, scaled(saturation, saturationTo, saturationFrom),
                               scaled(value, valueTo, valueFrom), alpha)
            .rgba();
    });
    return result.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

QImage blurRect(const QImage& image, const QRect& rect, int radius, bool alphaOnly)
{
    const int weight = blurWeight(radius);
    QImage result = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (result.isNull())
        return result;

    const QRect area = rect.normalized();
    const int r1 = std::max(area.top(), 0);
    const int c1 = std::max(area.left(), 0);
    const int r2 = std::min(area.bottom(), result.height() - 1);
    const int c2 = std::min(area.right(), result.width() - 1);
    if (r1 > r2 || c1 > c2)
        return result;

    const int firstByte = alphaOnly ? kAlphaByte : 0;
    const int lastByte = alphaOnly ? kAlphaByte : 3;
    const auto byteAt = [&](int row, int column, int channel) -> unsigned char& {
        return result.scanLine(row)[4 * column + channel];
    };
    // One line of pixels from (row, column) in steps of (rowStep, columnStep), count pixels long.
    const auto blurLine = [&](int row, int column, int rowStep, int columnStep, int count) {
        for (int channel = firstByte; channel <= lastByte; ++channel) {
            int accumulator = byteAt(row, column, channel) << 4;
            for (int k = 1; k < count; ++k) {
                unsigned char& byte = byteAt(row + k * rowStep, column + k * columnStep, channel);
                accumulator += ((byte << 4) - accumulator) * weight / 16;
                byte = static_cast<unsigned char>(accumulator >> 4);
            }
        }
    };

    const int rows = r2 - r1 + 1;
    const int columns = c2 - c1 + 1;
    for (int c = c1; c <= c2; ++c)
        blurLine(r1, c, 1, 0, rows);
    for (int r = r1; r <= r2; ++r)
        blurLine(r, c1, 0, 1, columns);
    for (int c = c1; c <= c2; ++c)
        blurLine(r2, c, -1, 0, rows);
    for (int r = r1; r <= r2; ++r)
        blurLine(r, c2, 0, -1, columns);
    return result;
}

QPixmap applyAlphaMask(const QPixmap& pixmap, const QPixmap& mask)
{
    if (pixmap.isNull() || mask.isNull())
        return pixmap;
    QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    const QImage maskImage = mask.toImage()
                                 .scaled(image.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation)
                                 .convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        const QRgb* maskRow = reinterpret_cast<const QRgb*>(maskImage.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            row[x] = qRgba(qRed(row[x]), qGreen(row[x]), qBlue(row[x]), qRed(maskRow[x]));
    }
    return QPixmap::fromImage(image);
}

}  // namespace MGraphX
