/*
 * Checks the drawing calls of GraphX, the image buffers with byte, float and double samples, and
 * the progress counter. Shapes are drawn either on a RecordingCanvas, which shows the pixels set
 * and the number of calls, or into an ImageProcess, whose pixels are read back as rows of digits.
 * Expected shapes are sorted point lists, because the canvas returns its pixels sorted by row and
 * then column. Where listing pixels by hand is not practical, the result is compared with a second
 * way of getting it, such as an unclipped line or a breadth-first search. The random tests use
 * fixed seeds, so a failure can be repeated.
 */
#include "RecordingCanvas.h"

#include <TestMain.h>

#include <MGraphX/ImageProcess.h>
#include <MGraphX/ImageProcessDouble.h>
#include <MGraphX/ImageProcessFloat.h>
#include <MGraphX/ProgressLine.h>

#include <QElapsedTimer>
#include <QImage>
#include <QTemporaryDir>

#include <queue>
#include <random>

using TestSupport::RecordingCanvas;
using TestSupport::sortedPoints;
using Points = QList<QPoint>;

namespace {

// Every point mirrored into the four quadrants around the origin.
Points mirrored(const Points& points)
{
    // A point on an axis is its own mirror image and is added twice. sortedPoints removes the
    // repeats and gives the order in which RecordingCanvas::pixels() lists its points.
    Points all;
    for (const QPoint& p : points)
        for (int sx : {1, -1})
            for (int sy : {1, -1})
                all.append(QPoint(sx * p.x(), sy * p.y()));
    return sortedPoints(all);
}

Points rowSpan(int y, int fromX, int toX)
{
    // Both ends are included, unlike the spans of drawHLine, so a span from 2 to 5 is written here
    // as 2 to 4. If toX is below fromX the list is empty.
    Points points;
    for (int x = fromX; x <= toX; ++x)
        points.append(QPoint(x, y));
    return points;
}

Points transposed(const Points& points)
{
    // Swapping the coordinates breaks the order by rows, so the result is sorted again.
    Points result;
    for (const QPoint& p : points)
        result.append(QPoint(p.y(), p.x()));
    return sortedPoints(result);
}

// The image as rows of text, one character per pixel colour, for readable comparisons.
QStringList rowsOf(const MGraphX::GraphX& canvas, int width, int height)
{
    // Colours must be single digits here. A colour of 10 or more would take two characters and
    // shift the rest of its row.
    QStringList rows;
    for (int y = 0; y < height; ++y) {
        QString row;
        for (int x = 0; x < width; ++x)
            row.append(QString::number(canvas.getPixel(x, y)));
        rows.append(row);
    }
    return rows;
}

// A hook that records the position update() hands it.
class HookedImage : public MGraphX::ImageProcess
{
public:
    using MGraphX::ImageProcess::ImageProcess;
    void updateAt(int& x, int& y) override
    {
        // Counting the calls shows that update() reaches the override exactly once.
        ++calls;
        seen = QPoint(x, y);
    }
    int calls = 0;
    // Starts at a position that update() does not hand over, so that 0,0 in the test can only come
    // from a call.
    QPoint seen{-1, -1};
};

template <typename Image>
void checkSamples(const QString& type)
{
    using Sample = std::remove_pointer_t<decltype(std::declval<Image&>().plane(0))>;
    // Byte samples wrap at 256 while float and double samples keep a larger value. The expected
    // numbers below depend on this.
    const bool isByte = std::is_same_v<Sample, unsigned char>;

    Image grey(8, 3, 2, 300);
    QCOMPARE(grey.depth(), 8);
    // Index 5 is column 2 of row 1 in a picture 3 wide: 2 + 1 * 3. The constructor's 300 is stored
    // as 300 - 256 = 44 in a byte and as it is in the wider types.
    QCOMPARE(double(grey.plane(0)[5]), isByte ? 44.0 : 300.0);
    QCOMPARE(grey.getPixel(2, 1), isByte ? 44 : 300);
    grey.setPixel(1, 1, 300);
    // setPixel, unlike the constructor, cuts the colour to its low byte for every sample type, so
    // even the float and double images read 44.
    QCOMPARE(grey.getPixel(1, 1), 44);
    // An 8-bit image has a single plane. Its palette starts as a ramp in which each entry equals
    // its index.
    QCOMPARE(grey.plane(1), nullptr);
    QCOMPARE(int(grey.palette(2)[77]), 77);

    Image bits(1, 3, 2, 1);
    // A 1-bit image stores 0 or 255 in its plane but takes and returns 0 or 1, so code that reads
    // the plane directly must expect 255.
    QCOMPARE(double(bits.plane(0)[0]), 255.0);
    QCOMPARE(bits.getPixel(0, 0), 1);
    bits.setPixel(2, 1, 0);
    QCOMPARE(bits.getPixel(2, 1), 0);
    QCOMPARE(double(bits.plane(0)[5]), 0.0);
    bits.setPixel(2, 1, 1);
    QCOMPARE(bits.getPixel(2, 1), 1);

    Image colour(24, 3, 2, 0x102030);
    QCOMPARE(colour.getPixel(0, 0), 0x102030);
    // Colours are packed as 0xRRGGBB and split over planes 0, 1 and 2: 0xFF8001 becomes 255, 128
    // and 1.
    colour.setPixel(1, 0, 0xFF8001);
    QCOMPARE(colour.getPixel(1, 0), 0xFF8001);
    QCOMPARE(double(colour.plane(0)[1]), 255.0);
    QCOMPARE(double(colour.plane(1)[1]), 128.0);
    QCOMPARE(double(colour.plane(2)[1]), 1.0);
    // An image built from a size has no alpha plane. One built from a QImage does, as
    // imageFromThirtyTwoBitPixels checks.
    QCOMPARE(colour.plane(3), nullptr);

    // Outside the image nothing is written and 0 is read, negative coordinates included.
    for (const QPoint& outside : {QPoint(-1, 0), QPoint(0, -1), QPoint(3, 0), QPoint(0, 2), QPoint(INT_MIN, INT_MAX)}) {
        // The range must be checked on x and y, not on the index: column 3 of row 0 has index 3,
        // which is the valid first pixel of row 1.
        colour.setPixel(outside.x(), outside.y(), 0xFFFFFF);
        QVERIFY2(colour.getPixel(outside.x(), outside.y()) == 0, qPrintable(type));
    }
    // The last pixel still has its first colour after all the writes outside.
    QCOMPARE(colour.getPixel(2, 1), 0x102030);
}

}  // namespace

class TestRaster : public QObject
{
    Q_OBJECT

private slots:
    void lines_data();
    void lines();
    void clippedLinesKeepTheirPixels();
    void farLinesCostNothing();
    void horizontalAndVerticalSpans_data();
    void horizontalAndVerticalSpans();
    void rectangles_data();
    void rectangles();
    void filledRectangleRunsFromTheBottomRow();
    void circles_data();
    void circles();
    void ellipseOfEqualRadiiIsTheCircle();
    void ellipseTurnedOnItsSide();
    void ellipseWithoutRadiusDrawsNothing();
    void floodFillFillsInsideAnOutline();
    void floodFillReachesTheEdgesAndStops();
    void floodFillStopsWhenTheColourIsTheTarget_data();
    void floodFillStopsWhenTheColourIsTheTarget();
    void floodFillIsFourConnected();
    void floodFillMatchesAComponentSearch();
    void floodFillOfATallRegion();
    void samplesOfEveryTypeAndDepth();
    void imageFromThirtyTwoBitPixels();
    void imageFromOtherFormats_data();
    void imageFromOtherFormats();
    void imageFromFile();
    void blackAndWhite();
    void blackAndWhiteOfFloatSamplesBeyondThePalette();
    void paletteBrightness();
    void copiesAndAssignmentsAreDeep();
    void updateHandsItsPosition();
    void progressLine();
};

void TestRaster::lines_data()
{
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<Points>("expected");

    QTest::newRow("horizontal") << QPoint(0, 0) << QPoint(10, 0) << rowSpan(0, 0, 10);
    // Both ends belong to a line, so a line from a point to itself is one pixel and not empty.
    QTest::newRow("point") << QPoint(2, 2) << QPoint(2, 2) << Points{{2, 2}};
    QTest::newRow("diagonal") << QPoint(0, 0) << QPoint(3, 3) << Points{{0, 0}, {1, 1}, {2, 2}, {3, 3}};
    QTest::newRow("anti-diagonal") << QPoint(0, 3) << QPoint(3, 0) << Points{{3, 0}, {2, 1}, {1, 2}, {0, 3}};
    QTest::newRow("vertical") << QPoint(1, -2) << QPoint(1, 2) << Points{{1, -2}, {1, -1}, {1, 0}, {1, 1}, {1, 2}};
    // One line in each octant, starting at the origin.
    QTest::newRow("octant 1") << QPoint(0, 0) << QPoint(4, 1) << Points{{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 1}};
    // Halfway along, each of these lines runs exactly between two pixels. Flat lines then take the
    // pixel nearer their right end, steep ones the pixel nearer their lower end, whichever end is
    // given first. From 0,0 to 4,1 the height at column 2 is 0.5 and becomes 1; from 0,0 to -4,1
    // it is also 0.5 at column -2 but becomes 0, the row of the right end.
    QTest::newRow("octant 2") << QPoint(0, 0) << QPoint(1, 4) << Points{{0, 0}, {0, 1}, {1, 2}, {1, 3}, {1, 4}};
    QTest::newRow("octant 3") << QPoint(0, 0) << QPoint(-1, 4) << Points{{0, 0}, {0, 1}, {-1, 2}, {-1, 3}, {-1, 4}};
    QTest::newRow("octant 4") << QPoint(0, 0) << QPoint(-4, 1) << Points{{-4, 1}, {-3, 1}, {-2, 0}, {-1, 0}, {0, 0}};
    QTest::newRow("octant 5") << QPoint(0, 0) << QPoint(-4, -1)
                              << Points{{-4, -1}, {-3, -1}, {-2, 0}, {-1, 0}, {0, 0}};
    QTest::newRow("octant 6") << QPoint(0, 0) << QPoint(-1, -4)
                              << Points{{-1, -4}, {-1, -3}, {0, -2}, {0, -1}, {0, 0}};
    QTest::newRow("octant 7") << QPoint(0, 0) << QPoint(1, -4) << Points{{1, -4}, {1, -3}, {0, -2}, {0, -1}, {0, 0}};
    QTest::newRow("octant 8") << QPoint(0, 0) << QPoint(4, -1) << Points{{0, 0}, {1, 0}, {2, -1}, {3, -1}, {4, -1}};
}

void TestRaster::lines()
{
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    QFETCH(Points, expected);
    RecordingCanvas forward;
    forward.drawLine(from.x(), from.y(), to.x(), to.y(), 7);
    // The rows may list their points in any order, as the anti-diagonal does, so they are sorted
    // before the comparison.
    QCOMPARE(forward.pixels(), sortedPoints(expected));
    // As many calls as points means that no pixel is set twice.
    QCOMPARE(forward.calls(), expected.size());
    // Drawn the other way round, a line sets the same pixels.
    RecordingCanvas backward;
    backward.drawLine(to.x(), to.y(), from.x(), from.y(), 7);
    QCOMPARE(backward.pixels(), forward.pixels());
}

// On a canvas with a size only the part inside is walked, and it is the same pixels the
// whole line sets there.
void TestRaster::clippedLinesKeepTheirPixels()
{
    // A fixed seed gives the same lines on every run. The coordinates reach well past the 23 by 17
    // area on each side, so lines enter, cross and miss it.
    std::mt19937 random(12345);
    std::uniform_int_distribution<int> coordinate(-60, 80);
    const QRect area(0, 0, 23, 17);
    for (int round = 0; round < 400; ++round) {
        const int x1 = coordinate(random), y1 = coordinate(random), x2 = coordinate(random), y2 = coordinate(random);
        // Without a size canvasSize returns false, so this canvas receives the whole line and
        // serves as the reference.
        RecordingCanvas whole;
        whole.drawLine(x1, y1, x2, y2, 1);
        Points inside;
        for (const QPoint& p : whole.pixels())
            if (area.contains(p))
                inside.append(p);
        // Clipping may not simply restart the line at the edge, because a new start would round
        // differently and move some pixels.
        RecordingCanvas clipped(area.width(), area.height());
        clipped.drawLine(x1, y1, x2, y2, 1);
        QVERIFY2(clipped.pixels() == inside, qPrintable(QStringLiteral("line %1,%2 %3,%4").arg(x1).arg(y1).arg(x2).arg(y2)));
        // A flat line sets at most one pixel per column and a steep one at most one per row. The
        // canvas also counts calls outside its edges, so pixels walked out there would break the
        // limit.
        QVERIFY(clipped.calls() <= area.width() || clipped.calls() <= area.height());
    }
}

void TestRaster::farLinesCostNothing()
{
    RecordingCanvas canvas(20, 10);
    QElapsedTimer timer;
    timer.start();
    // The ends lie 4000000000 columns apart, more than an int can hold, so the differences need a
    // wider type. Walking each column would also take far longer than the time limit.
    canvas.drawLine(-2000000000, 5, 2000000000, 7, 1);
    canvas.drawLine(INT_MIN, INT_MIN, INT_MAX, INT_MAX, 2);
    canvas.drawHLine(INT_MIN, INT_MAX, 0, 3);
    canvas.fillRect(-1000000000, -1000000000, 2000000000, 2000000000, 4);
    QVERIFY(timer.elapsed() < 2000);
    // The limit is one pixel per column for each of the three lines and 20 * 10 for the rectangle.
    QVERIFY(canvas.calls() <= 20 + 20 + 20 + 200);
    QCOMPARE(canvas.colourAt(0, 0), 4);

    // The rectangle has painted over the first canvas, so the line is drawn again on a new one.
    // Near column 0 it is halfway between rows 5 and 7, which puts all 20 pixels on row 6.
    RecordingCanvas far(20, 10);
    far.drawLine(-2000000000, 5, 2000000000, 7, 1);
    QCOMPARE(far.pixels(), rowSpan(6, 0, 19));
}

void TestRaster::horizontalAndVerticalSpans_data()
{
    QTest::addColumn<bool>("vertical");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<Points>("expected");
    QTest::newRow("empty row") << false << 2 << 2 << Points{};
    // A span whose end lies before its start draws nothing. It is not turned round as a line would
    // be.
    QTest::newRow("backwards row") << false << 5 << 2 << Points{};
    // The end is left out: from 2 to 5 sets columns 2, 3 and 4.
    QTest::newRow("row") << false << 2 << 5 << rowSpan(3, 2, 4);
    QTest::newRow("empty column") << true << 2 << 2 << Points{};
    QTest::newRow("column") << true << 2 << 5 << transposed(rowSpan(3, 2, 4));
}

void TestRaster::horizontalAndVerticalSpans()
{
    QFETCH(bool, vertical);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(Points, expected);
    RecordingCanvas canvas;
    if (vertical)
        canvas.drawVLine(from, to, 3, 1);
    else
        canvas.drawHLine(from, to, 3, 1);
    QCOMPARE(canvas.pixels(), sortedPoints(expected));
}

void TestRaster::rectangles_data()
{
    QTest::addColumn<QRect>("box");
    QTest::addColumn<bool>("filled");
    QTest::addColumn<QStringList>("rows");
    // Width and height count pixels: from column 1 with width 4 the right side is on column 4, and
    // from row 1 with height 3 the bottom is on row 3.
    QTest::newRow("outline") << QRect(1, 1, 4, 3) << false
                             << QStringList{"000000", "011110", "010010", "011110", "000000"};
    // With a single pixel all four sides fall together, and it must still be drawn.
    QTest::newRow("one pixel") << QRect(2, 2, 1, 1) << false
                               << QStringList{"000000", "000000", "001000", "000000", "000000"};
    QTest::newRow("no width") << QRect(2, 1, 0, 3) << false
                              << QStringList{"000000", "000000", "000000", "000000", "000000"};
    QTest::newRow("filled") << QRect(1, 1, 4, 3) << true
                            << QStringList{"000000", "011110", "011110", "011110", "000000"};
    // Covers columns -2 to 2 and rows 3 to 11, of which columns 0 to 2 of rows 3 and 4 are inside
    // the image.
    QTest::newRow("filled past the edge") << QRect(-2, 3, 5, 9) << true
                                          << QStringList{"000000", "000000", "000000", "111000", "111000"};
}

void TestRaster::rectangles()
{
    QFETCH(QRect, box);
    QFETCH(bool, filled);
    QFETCH(QStringList, rows);
    MGraphX::ImageProcess image(8, 6, 5, 0);
    if (filled)
        image.fillRect(box.x(), box.y(), box.width(), box.height(), 1);
    else
        image.drawRect(box.x(), box.y(), box.width(), box.height(), 1);
    QCOMPARE(rowsOf(image, 6, 5), rows);
}

void TestRaster::filledRectangleRunsFromTheBottomRow()
{
    RecordingCanvas canvas;
    canvas.fillRect(1, 2, 2, 3, 1);
    // order() keeps the calls in sequence, which the sorted pixels() would hide: rows go from the
    // bottom up, and each row from left to right.
    QCOMPARE(canvas.order(), (Points{{1, 4}, {2, 4}, {1, 3}, {2, 3}, {1, 2}, {2, 2}}));
}

void TestRaster::circles_data()
{
    QTest::addColumn<int>("radius");
    QTest::addColumn<bool>("filled");
    QTest::addColumn<Points>("expected");
    QTest::addColumn<int>("calls");
    // Each step of the outline sets eight mirrored points even when they coincide, so radius 0
    // makes 8 calls for one pixel, radius 1 makes 16 and radius 2 makes 24.
    QTest::newRow("centre") << 0 << false << Points{{0, 0}} << 8;
    QTest::newRow("ring of one") << 1 << false << mirrored({{0, 1}, {1, 0}, {1, 1}}) << 16;
    QTest::newRow("ring of two") << 2 << false << mirrored({{0, 2}, {2, 0}, {1, 2}, {2, 1}}) << 24;
    QTest::newRow("filled nothing") << 0 << true << Points{} << 0;
    // Spans are half-open, so filled circles lean to the left.
    QTest::newRow("filled one") << 1 << true << Points{{-1, 0}, {0, 0}} << 8;
    // The rows hold 2 + 4 + 4 + 4 + 2 = 16 pixels and there are 32 calls, so pixels are set more
    // than once. A canvas that blended colours instead of replacing them would show this.
    QTest::newRow("filled two") << 2 << true
                                << sortedPoints(rowSpan(-2, -1, 0) + rowSpan(-1, -2, 1) + rowSpan(0, -2, 1) +
                                                rowSpan(1, -2, 1) + rowSpan(2, -1, 0))
                                << 32;
}

void TestRaster::circles()
{
    QFETCH(int, radius);
    QFETCH(bool, filled);
    QFETCH(Points, expected);
    QFETCH(int, calls);
    RecordingCanvas canvas;
    if (filled)
        canvas.fillCircle(0, 0, radius, 1);
    else
        canvas.drawCircle(0, 0, radius, 1);
    // The expected points are not sorted here, so each data row has to give them sorted and
    // without repeats.
    QCOMPARE(canvas.pixels(), expected);
    QCOMPARE(canvas.calls(), calls);
}

void TestRaster::ellipseOfEqualRadiiIsTheCircle()
{
    // Radius 0 is left out because the two shapes differ there: the circle sets its centre and the
    // ellipse draws nothing.
    for (int r = 1; r <= 9; ++r) {
        RecordingCanvas circle;
        circle.drawCircle(5, -3, r, 1);
        RecordingCanvas ellipse;
        ellipse.drawEllipse(5, -3, r, r, 1);
        QVERIFY2(ellipse.pixels() == circle.pixels(), qPrintable(QString::number(r)));
    }
}

void TestRaster::ellipseTurnedOnItsSide()
{
    RecordingCanvas wide;
    wide.drawEllipse(0, 0, 4, 2, 1);
    QCOMPARE(wide.pixels(), mirrored({{0, 2}, {4, 0}, {1, 2}, {2, 2}, {4, 1}, {3, 1}}));
    RecordingCanvas tall;
    tall.drawEllipse(0, 0, 2, 4, 1);
    // Swapping the radii must give exactly the same shape with rows and columns exchanged, so the
    // two halves of the curve have to round alike.
    QCOMPARE(tall.pixels(), transposed(wide.pixels()));

    RecordingCanvas filled;
    filled.fillEllipse(0, 0, 4, 2, 1);
    // The filled rows are half-open like the circle's: the outline reaches column 4, but the
    // filling stops at column 3.
    QCOMPARE(filled.pixels(), sortedPoints(rowSpan(-2, -2, 1) + rowSpan(-1, -4, 3) + rowSpan(0, -4, 3) +
                                           rowSpan(1, -4, 3) + rowSpan(2, -2, 1)));
}

void TestRaster::ellipseWithoutRadiusDrawsNothing()
{
    RecordingCanvas canvas;
    canvas.drawEllipse(3, 3, 0, 0, 1);
    canvas.fillEllipse(3, 3, -2, -5, 1);
    QCOMPARE(canvas.calls(), 0);
    // With only one radius at zero the ellipse shrinks to a straight line through its centre, here
    // rows 3 - 2 to 3 + 2.
    canvas.drawEllipse(3, 3, 0, 2, 1);
    QCOMPARE(canvas.pixels(), (Points{{3, 1}, {3, 2}, {3, 3}, {3, 4}, {3, 5}}));
}

void TestRaster::floodFillFillsInsideAnOutline()
{
    MGraphX::ImageProcess image(8, 7, 7, 0);
    image.drawRect(1, 1, 5, 5, 1);
    // The outline covers columns and rows 1 to 5, which leaves a 3 by 3 inside for the fill.
    image.floodFill(3, 3, 2);
    QCOMPARE(rowsOf(image, 7, 7),
             (QStringList{"0000000", "0111110", "0122210", "0122210", "0122210", "0111110", "0000000"}));
}

void TestRaster::floodFillReachesTheEdgesAndStops()
{
    // The outside touches every edge, and getPixel reads 0 beyond them, like the target.
    MGraphX::ImageProcess image(8, 7, 6, 0);
    image.drawRect(2, 1, 3, 3, 1);
    image.floodFill(0, 0, 5);
    // The 0 in the middle of the ring has the target colour but is cut off by the outline, so it
    // must stay.
    QCOMPARE(rowsOf(image, 7, 6), (QStringList{"5555555", "5511155", "5510155", "5511155", "5555555", "5555555"}));

    // Pixels that were never set read as 0, so on a canvas without edges the region to fill would
    // have no end. This one needs its size.
    RecordingCanvas canvas(4, 3);
    canvas.floodFill(3, 2, 9);
    QCOMPARE(canvas.pixels().size(), 12);
    QCOMPARE(canvas.calls(), 13);  // every pixel once, the seed twice

    canvas.floodFill(-1, 0, 4);  // a seed outside changes nothing
    QCOMPARE(canvas.colourAt(0, 0), 9);
}

void TestRaster::floodFillStopsWhenTheColourIsTheTarget_data()
{
    QTest::addColumn<int>("fill");
    QTest::addColumn<int>("colour");
    QTest::newRow("same colour") << 3 << 3;
    // The buffer keeps only the low byte: 300 reads back as 44 and -1 as 255. Comparing the given
    // colour with the target would find them different, yet a pixel just written still looks
    // unfilled, and a fill that goes by colour would never finish.
    QTest::newRow("stored as the same byte") << 44 << 300;
    QTest::newRow("stored as the same byte below zero") << 255 << -1;
}

void TestRaster::floodFillStopsWhenTheColourIsTheTarget()
{
    QFETCH(int, fill);
    QFETCH(int, colour);
    MGraphX::ImageProcess image(8, 5, 4, fill);
    image.setPixel(2, 2, 7);
    image.floodFill(0, 0, colour);
    // The far corner still has the starting colour, and the pixel of another colour is untouched.
    QCOMPARE(image.getPixel(4, 3), fill & 0xFF);
    QCOMPARE(image.getPixel(2, 2), 7);
}

void TestRaster::floodFillIsFourConnected()
{
    MGraphX::ImageProcess image(8, 5, 5, 0);
    image.drawLine(0, 4, 4, 0, 1);
    image.floodFill(0, 0, 2);
    // The line's pixels touch only at their corners. A fill that also stepped diagonally would
    // slip from 1,2 to 2,3 and colour the lower right half.
    QCOMPARE(rowsOf(image, 5, 5), (QStringList{"22221", "22210", "22100", "21000", "10000"}));
}

// The fill must give the 4-connected region of the seed's colour on shapes with pockets,
// overhangs and holes: compared with a breadth-first search on random walls.
void TestRaster::floodFillMatchesAComponentSearch()
{
    std::mt19937 random(2024);
    std::bernoulli_distribution wall(0.42);
    const int width = 31;
    const int height = 23;
    for (int round = 0; round < 40; ++round) {
        MGraphX::ImageProcess image(8, width, height, 0);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (wall(random))
                    image.setPixel(x, y, 1);
        // The seed moves with each round and may land on a wall. The target is then 1 and the
        // region is that piece of wall.
        const QPoint seed(round % width, (round * 7) % height);
        const int target = image.getPixel(seed.x(), seed.y());

        std::vector<std::vector<bool>> reached(height, std::vector<bool>(width, false));
        std::queue<QPoint> queue;
        queue.push(seed);
        reached[seed.y()][seed.x()] = true;
        while (!queue.empty()) {
            const QPoint p = queue.front();
            queue.pop();
            for (const QPoint& step : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
                const QPoint n = p + step;
                // The limits are tested before reached is indexed, since n can lie one step
                // outside the grid.
                if (n.x() < 0 || n.y() < 0 || n.x() >= width || n.y() >= height || reached[n.y()][n.x()] ||
                    image.getPixel(n.x(), n.y()) != target)
                    continue;
                // Marked when queued and not when taken out, so that no point enters the queue
                // twice.
                reached[n.y()][n.x()] = true;
                queue.push(n);
            }
        }

        // The fill works on a copy because the original is still needed for the pixels that should
        // not change.
        MGraphX::ImageProcess filled(image);
        filled.floodFill(seed.x(), seed.y(), 2);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const int expected = reached[y][x] ? 2 : image.getPixel(x, y);
                QVERIFY2(filled.getPixel(x, y) == expected,
                         qPrintable(QStringLiteral("round %1 pixel %2,%3").arg(round).arg(x).arg(y)));
            }
    }
}

void TestRaster::floodFillOfATallRegion()
{
    // A serpentine of one-pixel corridors, 1500 rows tall: a recursive fill would go very deep.
    const int width = 5;
    const int height = 1500;
    MGraphX::ImageProcess image(8, width, height, 0);
    // The end column is left out, so rows 1, 5, 9 and so on have their gap at column 4 and rows 3,
    // 7, 11 and so on at column 0. The only way down runs through each corridor from one side to
    // the other.
    for (int y = 1; y < height; y += 2)
        image.drawHLine(y % 4 == 1 ? 0 : 1, y % 4 == 1 ? width - 1 : width, y, 1);
    image.floodFill(0, 0, 3);
    int filled = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            filled += image.getPixel(x, y) == 3 ? 1 : 0;
    // 750 open rows of 5 pixels give 3750, and one gap in each of the 750 wall rows brings the
    // total to 4500.
    QCOMPARE(filled, width * height / 2 + height / 2);

    MGraphX::ImageProcess large(8, 600, 2000, 0);
    // One open area of 1200000 pixels, filled from its middle, must reach opposite corners without
    // running out of stack.
    large.floodFill(300, 1000, 1);
    QCOMPARE(large.getPixel(0, 0), 1);
    QCOMPARE(large.getPixel(599, 1999), 1);
}

void TestRaster::samplesOfEveryTypeAndDepth()
{
    checkSamples<MGraphX::ImageProcess>(QStringLiteral("byte"));
    checkSamples<MGraphX::ImageProcessFloat>(QStringLiteral("float"));
    checkSamples<MGraphX::ImageProcessDouble>(QStringLiteral("double"));

    MGraphX::ImageProcessFloat odd(8, 1, 1, 0);
    // Converting a float that does not fit into an int is undefined in C++, so getPixel has to
    // limit the value first. NaN passes no ordinary range comparison and needs its own answer, 0.
    odd.plane(0)[0] = 1e30f;
    QCOMPARE(odd.getPixel(0, 0), INT_MAX);
    odd.plane(0)[0] = std::numeric_limits<float>::quiet_NaN();
    QCOMPARE(odd.getPixel(0, 0), 0);
}

void TestRaster::imageFromThirtyTwoBitPixels()
{
    QImage picture(2, 2, QImage::Format_ARGB32);
    picture.setPixel(0, 0, qRgba(10, 20, 30, 40));
    picture.setPixel(1, 0, qRgba(255, 0, 128, 255));
    picture.setPixel(0, 1, qRgba(1, 2, 3, 0));
    picture.setPixel(1, 1, qRgba(200, 150, 100, 50));
    MGraphX::ImageProcess image(picture, 0);
    // The depth counts only the three colour planes, although plane 3 holds the alpha values.
    QCOMPARE(image.depth(), 24);
    QCOMPARE(image.width(), 2u);
    QCOMPARE(image.height(), 2u);
    // One row per plane in the order red, green, blue, alpha; within it the pixels go row by row.
    // The pixel with alpha 0 keeps its colours 1, 2, 3, so the planes are not premultiplied.
    const int expected[4][4] = {{10, 255, 1, 200}, {20, 0, 2, 150}, {30, 128, 3, 100}, {40, 255, 0, 50}};
    for (int plane = 0; plane < 4; ++plane)
        for (int i = 0; i < 4; ++i)
            QCOMPARE(int(image.plane(plane)[i]), expected[plane][i]);
    QCOMPARE(image.getPixel(1, 1), 0xC89664);
    QCOMPARE(image.highValue(), 255);
    QCOMPARE(image.lowValue(), 0);

    const MGraphX::ImageProcessDouble doubles(picture);
    QCOMPARE(doubles.plane(3)[3], 50.0);

    // A null picture gives an image of size 0 by 0 that can still be read and answers 0.
    const MGraphX::ImageProcess empty{QImage()};
    QCOMPARE(empty.width(), 0u);
    QCOMPARE(empty.height(), 0u);
    QCOMPARE(empty.getPixel(0, 0), 0);
}

void TestRaster::imageFromOtherFormats_data()
{
    QTest::addColumn<QImage>("picture");
    QImage indexed(3, 3, QImage::Format_Indexed8);
    // The second colour is half transparent, which shows that alpha is taken from the table too.
    indexed.setColorTable({qRgb(255, 0, 0), qRgba(0, 255, 0, 128), qRgb(9, 8, 7)});
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x)
            indexed.setPixel(x, y, static_cast<uint>((x + y) % 3));
    QTest::newRow("indexed") << indexed;
    QImage grey(3, 3, QImage::Format_Grayscale8);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x)
            grey.setPixel(x, y, qRgb(x * 40 + y, x * 40 + y, x * 40 + y));
    QTest::newRow("grey") << grey;
    QImage wide(3, 2, QImage::Format_RGBA64);
    wide.fill(QColor(12, 34, 56, 78));
    QTest::newRow("64-bit") << wide;
    // QImage pads its rows to a multiple of four bytes: 5 pixels take 15 bytes in a row of 16.
    // Reading must therefore go by rows and by the real pixel size.
    QImage packed(5, 1, QImage::Format_RGB888);
    packed.fill(QColor(100, 110, 120));
    QTest::newRow("24-bit") << packed;
}

// Whatever its format, a picture gives the planes of its 32-bit form, read within its rows.
void TestRaster::imageFromOtherFormats()
{
    QFETCH(QImage, picture);
    const QImage reference = picture.convertToFormat(QImage::Format_ARGB32);
    const MGraphX::ImageProcess image(picture);
    QCOMPARE(int(image.width()), picture.width());
    QCOMPARE(int(image.height()), picture.height());
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb pixel = reference.pixel(x, y);
            // The planes have no padding, so a row starts every width samples.
            const int i = x + y * picture.width();
            QCOMPARE(int(image.plane(0)[i]), qRed(pixel));
            QCOMPARE(int(image.plane(1)[i]), qGreen(pixel));
            QCOMPARE(int(image.plane(2)[i]), qBlue(pixel));
            QCOMPARE(int(image.plane(3)[i]), qAlpha(pixel));
        }
}

void TestRaster::imageFromFile()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QImage picture(4, 3, QImage::Format_Grayscale8);
    picture.fill(Qt::gray);
    picture.setPixel(3, 2, qRgb(255, 255, 255));
    // A name outside ASCII checks that the constructor decodes the path with the same local 8-bit
    // encoding that toLocal8Bit uses below.
    const QString path = folder.filePath(QString::fromUtf8("Ноты.png"));
    QVERIFY(picture.save(path));
    const MGraphX::ImageProcess image(path.toLocal8Bit().constData());
    QCOMPARE(image.width(), 4u);
    QCOMPARE(image.height(), 3u);
    QCOMPARE(image.getPixel(3, 2), 0xFFFFFF);
    // The picture was saved without transparency, so its alpha plane must be filled with 255.
    QCOMPARE(int(image.plane(3)[0]), 255);

    // A file that cannot be read gives an empty image, and so does a null path. The caller can
    // tell a failure by the size of 0.
    const MGraphX::ImageProcess missing(folder.filePath(QStringLiteral("none.png")).toLocal8Bit().constData());
    QCOMPARE(missing.width(), 0u);
    QCOMPARE(missing.height(), 0u);
    // The cast selects the constructor that takes a path.
    const MGraphX::ImageProcess nothing(static_cast<const char*>(nullptr));
    QCOMPARE(nothing.width(), 0u);
}

void TestRaster::blackAndWhite()
{
    MGraphX::ImageProcess colour(24, 2, 1, 0);
    colour.setPixel(0, 0, 0xC86400);  // (200, 100, 0): grey 100
    colour.setPixel(1, 0, 0xC8C800);  // (200, 200, 0): grey 133
    QVERIFY(!colour.isBlackWhite());
    // With threshold 127 a grey of 100 turns black and 133 turns white. The call returns the image
    // itself, so calls can be chained.
    QCOMPARE(colour.convertToBlackWhite(127), &colour);
    QVERIFY(colour.isBlackWhite());
    QCOMPARE(colour.getPixel(0, 0), 0x000000);
    QCOMPARE(colour.getPixel(1, 0), 0xFFFFFF);
    // A second call only applies the threshold: red alone stays red.
    colour.setPixel(0, 0, 0xFF0000);
    colour.convertToBlackWhite(127);
    QCOMPARE(colour.getPixel(0, 0), 0xFF0000);

    MGraphX::ImageProcess indexed(8, 2, 1, 10);
    indexed.setPixel(1, 0, 11);
    indexed.palette(0)[10] = 30;
    indexed.palette(1)[10] = 60;
    indexed.palette(2)[10] = 90;  // grey 60
    indexed.palette(0)[11] = 0;   // grey (0 + 11 + 11) / 3 = 7
    // The two results are written as highValue and lowValue, not as a fixed 255 and 0. Grey 60 is
    // above the threshold of 50 and gives 200, grey 7 is below it and gives 5.
    indexed.highValue() = 200;
    indexed.lowValue() = 5;
    indexed.convertToBlackWhite(50);
    QCOMPARE(indexed.getPixel(0, 0), 200);
    QCOMPARE(indexed.getPixel(1, 0), 5);
    // The conversion puts the palette back to the plain ramp. The samples now hold final
    // brightness values, which the old palette would map a second time.
    QCOMPARE(int(indexed.palette(0)[10]), 10);

    MGraphX::ImageProcess bits(1, 2, 1, 0);
    bits.setPixel(1, 0, 1);
    bits.convertToBlackWhite(127);
    // A 1-bit image is left as it is and is not marked as converted.
    QVERIFY(!bits.isBlackWhite());
    QCOMPARE(int(bits.plane(0)[0]), 0);
    QCOMPARE(int(bits.plane(0)[1]), 255);
}

void TestRaster::blackAndWhiteOfFloatSamplesBeyondThePalette()
{
    MGraphX::ImageProcessFloat image(8, 2, 1, 300);
    image.setPixel(1, 0, 20);
    image.plane(0)[1] = -7.0f;
    image.convertToBlackWhite(127);
    // Samples outside 0-255 must be limited before they index the palette. Wrapped to a byte, 300
    // would be 44 and turn black, and -7 would be 249 and turn white, the reverse of what is
    // expected.
    QCOMPARE(image.plane(0)[0], 255.0f);
    QCOMPARE(image.plane(0)[1], 0.0f);
}

void TestRaster::paletteBrightness()
{
    MGraphX::ImageProcess image(8, 1, 1, 0);
    image.changePaletteBrightness(100);
    QCOMPARE(int(image.palette(0)[0]), 100);
    // 200 + 100 is cut to 255, while entry 155 reaches 255 exactly.
    QCOMPARE(int(image.palette(1)[200]), 255);
    QCOMPARE(int(image.palette(2)[155]), 255);
    image.changePaletteBrightness(-150);
    QCOMPARE(int(image.palette(0)[0]), 0);
    // Changes add up on the stored entries: 100 + 100 - 150 = 50. What was cut off is lost, so
    // entry 200 is now 255 - 150 = 105 and not 150.
    QCOMPARE(int(image.palette(0)[100]), 50);
    image.highValue() = 60;
    // Adding INT_MAX to an entry above 0 does not fit into an int, so the sum must be limited
    // without overflowing. The upper limit is highValue, now 60.
    image.changePaletteBrightness(INT_MAX);
    QCOMPARE(int(image.palette(1)[0]), 60);

    MGraphX::ImageProcess colour(24, 1, 1, 0x010203);
    colour.changePaletteBrightness(50);
    // A 24-bit image has no palette, and the call must leave its pixels alone.
    QCOMPARE(colour.palette(0), nullptr);
    QCOMPARE(colour.getPixel(0, 0), 0x010203);
}

void TestRaster::copiesAndAssignmentsAreDeep()
{
    auto* original = new MGraphX::ImageProcess(8, 3, 2, 9);
    original->palette(0)[1] = 77;
    // Turns the 9s into 0, resets the palette entry changed above and sets the black-and-white
    // mark, all of which the copies have to carry over.
    original->convertToBlackWhite(100);
    original->setPixel(0, 0, 12);
    const MGraphX::ImageProcess copy(*original);
    // Starts with another depth and size, so the assignment has to replace the planes and not just
    // copy into them.
    MGraphX::ImageProcess assigned(24, 10, 10, 0xFFFFFF);
    assigned = *original;
    original->setPixel(0, 0, 99);
    original->palette(1)[3] = 1;
    // The copies are read after the original is gone, so a shared plane or palette would be a read
    // of freed memory.
    delete original;

    for (const MGraphX::ImageProcess* image : {&copy, static_cast<const MGraphX::ImageProcess*>(&assigned)}) {
        QCOMPARE(image->depth(), 8);
        QCOMPARE(image->width(), 3u);
        QCOMPARE(image->getPixel(0, 0), 12);
        QCOMPARE(image->getPixel(2, 1), 0);
        QVERIFY(image->isBlackWhite());
        QCOMPARE(int(image->palette(1)[3]), 3);
    }
    // Assigning an image to itself must not release the planes before they are copied.
    assigned = assigned;
    QCOMPARE(assigned.getPixel(0, 0), 12);

    const MGraphX::ImageProcessFloat colour(24, 2, 2, 0x112233);
    MGraphX::ImageProcessFloat other(1, 1, 1, 1);
    // Going from 1 bit to 24 bits, one plane has to become three.
    other = colour;
    QCOMPARE(other.getPixel(1, 1), 0x112233);
    QCOMPARE(other.palette(0), nullptr);
}

void TestRaster::updateHandsItsPosition()
{
    HookedImage image(8, 2, 2, 0);
    image.update();
    QCOMPARE(image.calls, 1);
    QCOMPARE(image.seen, QPoint(0, 0));
}

void TestRaster::progressLine()
{
    struct Step
    {
        char operation;
        int value;
        int expected;
    };
    // Progress only moves forward: setting 30 after 50 is ignored, and so are negative values. 50
    // + 70 is cut to 100.
    const std::vector<Step> steps = {{'s', 50, 50},  {'s', 30, 50},  {'a', 70, 100}, {'s', -5, 100},
                                     {'a', -5, 100}, {'s', 100, 100}};
    MGraphX::ProgressLine line(1, 2, 3, 4, 5);
    QCOMPARE(line.progress(), 0);
    // Settings are numbered from 0 in the order of the constructor's arguments, so number 4 is the
    // fifth.
    QCOMPARE(line.setting(4), 5);
    for (const Step& step : steps) {
        if (step.operation == 's')
            line.setProgress(step.value);
        else
            line.addProgress(step.value);
        QCOMPARE(line.progress(), step.expected);
    }
    MGraphX::ProgressLine other(0, 0, 0, 0, 0);
    other.setProgress(250);
    QCOMPARE(other.progress(), 100);
    MGraphX::ProgressLine third(0, 0, 0, 0, 0);
    third.setProgress(-1);
    third.addProgress(30);
    // 30 + INT_MAX does not fit into an int. The sum has to be limited before it wraps to a
    // negative number.
    third.addProgress(INT_MAX);
    QCOMPARE(third.progress(), 100);
}

// As the class is declared in this .cpp file, its meta-object code must be included afterwards.
STRUMBRELLA_TEST_MAIN(TestRaster)
#include "tst_Raster.moc"
