#include <MGraphX/GraphX.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <utility>
#include <vector>

namespace MGraphX {

int GraphX::s_classValueA = 0;
int GraphX::s_classValueB = 0;
unsigned char GraphX::s_classFlag = 0;

GraphX::~GraphX() = default;

int GraphX::classValueA()
{
    return s_classValueA;
}

int GraphX::classValueB()
{
    return s_classValueB;
}

unsigned char GraphX::classFlag()
{
    return s_classFlag;
}

bool GraphX::canvasSize(int&, int&) const
{
    return false;
}

bool GraphX::isInside(int x, int y) const
{
    int width = 0;
    int height = 0;
    if (!canvasSize(width, height))
        return true;
    return x >= 0 && y >= 0 && x < width && y < height;
}

// Bresenham's line: the first pixel is (x1, y1), the last (x2, y2); a line steeper than
// 45 degrees, or exactly 45, steps along y.
void GraphX::drawLine(int x1, int y1, int x2, int y2, int colour)
{
    const long long dx = static_cast<long long>(x2) - x1;
    const long long dy = static_cast<long long>(y2) - y1;
    if (std::llabs(dy) < std::llabs(dx))
        drawMajorLine(x1, y1, x2, y2, colour, false);
    else
        drawMajorLine(y1, x1, y2, x2, colour, true);
}

// a is the coordinate that steps by one pixel, b the one that follows the error term.
// On a canvas with a size only the steps inside it are walked; the error term at the first
// of them is computed directly, so the pixels are exactly those of the whole walk.
void GraphX::drawMajorLine(int a1, int b1, int a2, int b2, int colour, bool yMajor)
{
    if (a2 < a1) {
        std::swap(a1, a2);
        std::swap(b1, b2);
    }
    const long long run = static_cast<long long>(a2) - a1;
    const long long rise = std::llabs(static_cast<long long>(b2) - b1);
    const int step = b2 < b1 ? -1 : 1;

    long long first = 0;
    long long last = run;
    int width = 0;
    int height = 0;
    if (canvasSize(width, height)) {
        const long long extent = yMajor ? height : width;
        first = std::max(first, -static_cast<long long>(a1));
        last = std::min(last, extent - 1 - a1);
        if (first > last)
            return;
    }

    // After k steps the minor coordinate has moved n = floor((2 rise k - run) / (2 run)) + 1 times.
    long long moves = 0;
    long long error = run;
    if (run > 0 && first > 0) {
        const __int128 numerator = static_cast<__int128>(2) * rise * first - run;
        const __int128 denominator = static_cast<__int128>(2) * run;
        __int128 quotient = numerator / denominator;
        if (numerator % denominator != 0 && numerator < 0)
            --quotient;
        moves = static_cast<long long>(quotient + 1);
        error = static_cast<long long>(run - static_cast<__int128>(2) * rise * first + denominator * moves);
    }

    for (long long k = first; k <= last; ++k) {
        const int a = static_cast<int>(a1 + k);
        const int b = static_cast<int>(b1 + step * moves);
        if (yMajor)
            setPixel(b, a, colour);
        else
            setPixel(a, b, colour);
        error -= 2 * rise;
        if (error <= 0) {
            error += 2 * run;
            ++moves;
        }
    }
}

void GraphX::drawHLine(int x1, int x2, int y, int colour)
{
    int width = 0;
    int height = 0;
    if (canvasSize(width, height)) {
        if (y < 0 || y >= height)
            return;
        x1 = std::max(x1, 0);
        x2 = std::min(x2, width);
    }
    for (int x = x1; x < x2; ++x)
        setPixel(x, y, colour);
}

void GraphX::drawVLine(int y1, int y2, int x, int colour)
{
    int width = 0;
    int height = 0;
    if (canvasSize(width, height)) {
        if (x < 0 || x >= width)
            return;
        y1 = std::max(y1, 0);
        y2 = std::min(y2, height);
    }
    for (int y = y1; y < y2; ++y)
        setPixel(x, y, colour);
}

namespace {

// Sums of coordinates and sizes that cannot overflow an int.
int clampedSum(long long a, long long b)
{
    return static_cast<int>(std::clamp(a + b, static_cast<long long>(INT_MIN), static_cast<long long>(INT_MAX)));
}

}  // namespace

void GraphX::drawRect(int x, int y, int w, int h, int colour)
{
    if (w <= 0)
        return;
    const int right = clampedSum(x, w);
    const int bottom = clampedSum(y, h);
    drawHLine(x, right, y, colour);
    drawHLine(x, right, clampedSum(bottom, -1), colour);
    drawVLine(clampedSum(y, 1), bottom, x, colour);
    drawVLine(clampedSum(y, 1), clampedSum(bottom, -1), clampedSum(right, -1), colour);
}

void GraphX::fillRect(int x, int y, int w, int h, int colour)
{
    const int right = clampedSum(x, w);
    int top = y;
    int bottom = clampedSum(y, h);
    int width = 0;
    int height = 0;
    if (canvasSize(width, height)) {
        top = std::max(top, 0);
        bottom = std::min(bottom, height);
    }
    for (int row = bottom - 1; row >= top; --row)
        drawHLine(x, right, row, colour);
}

void GraphX::drawCircle(int cx, int cy, int r, int colour)
{
    long long i = 0;
    long long j = r;
    long long d = r;
    while (i <= j) {
        if (d < 0) {
            --j;
            d += 2 * j;
        }
        const int ii = static_cast<int>(i);
        const int jj = static_cast<int>(j);
        setPixel(cx + ii, cy + jj, colour);
        setPixel(cx - ii, cy + jj, colour);
        setPixel(cx + ii, cy - jj, colour);
        setPixel(cx - ii, cy - jj, colour);
        setPixel(cx + jj, cy + ii, colour);
        setPixel(cx - jj, cy + ii, colour);
        setPixel(cx + jj, cy - ii, colour);
        setPixel(cx - jj, cy - ii, colour);
        d -= 2 * i + 1;
        ++i;
    }
}

void GraphX::fillCircle(int cx, int cy, int r, int colour)
{
    long long i = 0;
    long long j = r;
    long long d = r;
    while (i <= j) {
        if (d < 0) {
            --j;
            d += 2 * j;
        }
        const int ii = static_cast<int>(i);
        const int jj = static_cast<int>(j);
        drawHLine(cx - jj, cx + jj, cy - ii, colour);
        drawHLine(cx - jj, cx + jj, cy + ii, colour);
        drawHLine(cx - ii, cx + ii, cy - jj, colour);
        drawHLine(cx - ii, cx + ii, cy + jj, colour);
        d -= 2 * i + 2;
        ++i;
    }
}

void GraphX::drawEllipse(int cx, int cy, int a, int b, int colour)
{
    plotEllipse(cx, cy, a, b, colour, false);
}

void GraphX::fillEllipse(int cx, int cy, int a, int b, int colour)
{
    plotEllipse(cx, cy, a, b, colour, true);
}

// The circle stepping on the larger radius; the other axis is scaled by a 16.16 fixed-point ratio.
void GraphX::plotEllipse(int cx, int cy, int a, int b, int colour, bool filled)
{
    const bool wide = b < a;
    const long long major = wide ? a : b;
    const long long minor = wide ? b : a;
    if (major <= 0)
        return;
    const long long ratio = (minor * 65536) / major;

    // Four mirrored points, or two mirrored rows, at horizontal offset h and vertical offset v.
    const auto draw = [&](long long h, long long v) {
        const int left = static_cast<int>(cx - h);
        const int right = static_cast<int>(cx + h);
        const int top = static_cast<int>(cy - v);
        const int bottom = static_cast<int>(cy + v);
        if (filled) {
            drawHLine(left, right, top, colour);
            drawHLine(left, right, bottom, colour);
        } else {
            setPixel(right, bottom, colour);
            setPixel(left, bottom, colour);
            setPixel(right, top, colour);
            setPixel(left, top, colour);
        }
    };

    long long i = 0;
    long long j = major;
    long long d = major;
    long long q = 0;
    while (i <= j) {
        if (d < 0) {
            --j;
            d += 2 * j;
        }
        const long long scaledJ = (j * ratio) >> 16;
        const long long scaledQ = q >> 16;
        if (wide) {
            draw(i, scaledJ);
            draw(j, scaledQ);
        } else {
            draw(scaledQ, j);
            draw(scaledJ, i);
        }
        q += ratio;
        d -= 2 * i + 1;
        ++i;
    }
}

// A scan-line fill with an explicit stack: the same pixels as the recursive span fill,
// without its recursion depth, and never outside a canvas that has a size.
void GraphX::floodFill(int x, int y, int colour)
{
    if (!isInside(x, y))
        return;
    const int target = getPixel(x, y);
    setPixel(x, y, colour);
    if (getPixel(x, y) == target)
        return;

    int width = 0;
    int height = 0;
    const bool bounded = canvasSize(width, height);
    const int minX = bounded ? 0 : INT_MIN;
    const int maxX = bounded ? width - 1 : INT_MAX;
    const int minY = bounded ? 0 : INT_MIN;
    const int maxY = bounded ? height - 1 : INT_MAX;

    std::vector<std::pair<int, int>> seeds;
    const auto queueRow = [&](int left, int right, int row) {
        bool inRun = false;
        for (int i = left; i <= right; ++i) {
            const bool matches = getPixel(i, row) == target;
            if (matches && !inRun)
                seeds.emplace_back(i, row);
            inRun = matches;
            if (i == INT_MAX)
                break;
        }
    };
    const auto fillSpan = [&](int sx, int sy) {
        int left = sx;
        int right = sx;
        while (left > minX && getPixel(left - 1, sy) == target)
            --left;
        while (right < maxX && getPixel(right + 1, sy) == target)
            ++right;
        for (int i = left; i <= right; ++i) {
            setPixel(i, sy, colour);
            if (i == INT_MAX)
                break;
        }
        if (sy > minY)
            queueRow(left, right, sy - 1);
        if (sy < maxY)
            queueRow(left, right, sy + 1);
    };

    fillSpan(x, y);
    while (!seeds.empty()) {
        const auto [sx, sy] = seeds.back();
        seeds.pop_back();
        if (getPixel(sx, sy) == target)
            fillSpan(sx, sy);
    }
}

}  // namespace MGraphX
