#include "DesktopFit.h"

#include <algorithm>

QSize insideSizeOnDesktop(const QSize& wanted, const QSize& available, const QMargins& frame, const QSize& smallest)
{
    return wanted.boundedTo(available.shrunkBy(frame).expandedTo(smallest));
}

QPoint framePositionOnDesktop(const QRect& frame, const QRect& available)
{
    const int x = std::min(frame.x(), available.x() + available.width() - frame.width());
    const int y = std::min(frame.y(), available.y() + available.height() - frame.height());
    return {std::max(x, available.x()), std::max(y, available.y())};
}
