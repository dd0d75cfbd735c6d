#pragma once

#include <QColor>
#include <QtGlobal>

#include <cmath>

// Relative luminance and contrast ratio as the web's accessibility guidelines define them: 1 for
// two equal colours, 21 for black on white; large text wants 3, body text 4.5.
namespace TestSupport {

inline double luminance(QRgb colour)
{
    const auto linear = [](int channel) {
        const double value = channel / 255.0;
        return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(qRed(colour)) + 0.7152 * linear(qGreen(colour)) + 0.0722 * linear(qBlue(colour));
}

inline double contrast(QRgb first, QRgb second)
{
    const double a = luminance(first);
    const double b = luminance(second);
    return (qMax(a, b) + 0.05) / (qMin(a, b) + 0.05);
}

}  // namespace TestSupport
