/*
 * Checks how a G3D model projects, turns, scales and draws its points and edges. Models come from
 * cube() or onePoint() or are built in place; they draw on a RecordingCanvas, whose pixels,
 * colours and number of calls the tests compare. Turned and scaled coordinates are read back from
 * points() through compareRow(), before any projection. The projection settings are shared by all
 * models, so a test that changes them would shift the pixels of later tests if cleanup() did not
 * put them back.
 */
#include "RecordingCanvas.h"

#include <TestMain.h>

#include <MGraphX/G3D.h>

#include <QElapsedTimer>

#include <memory>

using TestSupport::RecordingCanvas;
using Points = QList<QPoint>;

namespace {

// A cube of side 100 around the origin, drawn around (200, 200).
const float kCubeCorners[] = {-50, -50, -50, 50, -50, -50, 50, 50, -50, -50, 50, -50,
                              -50, -50, 50,  50, -50, 50,  50, 50, 50,  -50, 50, 50};
const int kCubeEdges[] = {0, 1, 1, 2, 2, 3, 3, 0, 4, 5, 5, 6, 6, 7, 7, 4, 0, 4, 1, 5, 2, 6, 3, 7};

std::unique_ptr<MGraphX::G3D> cube()
{
    // The counts are points and index pairs, not array lengths: 24 floats make 8 points and 24
    // ints make 12 edges. Colour 1 belongs to the First drawing methods, colour 2 to the Second
    // ones.
    return std::make_unique<MGraphX::G3D>(8u, kCubeCorners, 12u, kCubeEdges, 1, 2, 200.0f, 200.0f, 0.0f);
}

std::unique_ptr<MGraphX::G3D> onePoint(float x, float y, float z, float xOffset = 200.0f, float yOffset = 200.0f)
{
    const float point[] = {x, y, z};
    const int edge[] = {0, 0};
    return std::make_unique<MGraphX::G3D>(1u, point, 1u, edge, 1, 2, xOffset, yOffset, 0.0f);
}

// Where the model draws point 0: an edge from the point to itself is one pixel.
QPoint projectionOf(MGraphX::G3D& model)
{
    RecordingCanvas canvas;
    model.drawEdge(&canvas, 0, 0, 1);
    // Anything but exactly one pixel gives a point that no test expects, so a model that draws
    // nothing fails the comparison.
    return canvas.pixels().size() == 1 ? canvas.pixels().first() : QPoint(INT_MIN, INT_MIN);
}

void compareRow(MGraphX::G3D& model, int row, float x, float y, float z)
{
    // The tolerance grows with the coordinates, as float rounding does: (200, -120, 16) allows
    // 0.00336. A failed QVERIFY leaves only this helper; the calling test goes on.
    const float tolerance = 1e-5f * std::max(1.0f, std::abs(x) + std::abs(y) + std::abs(z));
    QVERIFY(std::abs(model.points()(row, 0) - x) < tolerance);
    QVERIFY(std::abs(model.points()(row, 1) - y) < tolerance);
    QVERIFY(std::abs(model.points()(row, 2) - z) < tolerance);
}

}  // namespace

class TestWireFrame : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void projectionOfACube();
    void cornersAsRings();
    void projectionTruncatesTowardZero_data();
    void projectionTruncatesTowardZero();
    void rotations_data();
    void rotations();
    void fourQuarterTurnsReturn();
    void scaleAndMoves();
    void instanceCount();
    void projectionIsSharedByAllModels();
    void pointsBehindTheViewerAreNotDrawn();
    void edgesReachingBehindTheViewerAreCut();
    void edgesFarOutsideTheCanvas();
};

void TestWireFrame::cleanup()
{
    // Any model will do, since the settings are not its own. Qt Test calls cleanup() after a
    // failed test too. The first test runs before any cleanup, so its pixels depend on the
    // starting values.
    onePoint(0, 0, 0)->setProjection(20000, 19950);
}

// The near face (z = -50) projects 50.25 pixels from the centre, the far face exactly 50.
void TestWireFrame::projectionOfACube()
{
    const auto model = cube();
    RecordingCanvas drawn;
    model->drawEdgesFirst(&drawn);

    const QPoint near[4] = {{149, 149}, {250, 149}, {250, 250}, {149, 250}};
    const QPoint far[4] = {{150, 150}, {250, 150}, {250, 250}, {150, 250}};
    RecordingCanvas expected;
    // The corners pair up by index: i to next runs round a face, near i to far i joins the faces.
    // The order differs from kCubeEdges, so the comparison relies on pixels() not depending on
    // drawing order.
    for (int i = 0; i < 4; ++i) {
        const int next = (i + 1) % 4;
        expected.drawLine(near[i].x(), near[i].y(), near[next].x(), near[next].y(), 1);
        expected.drawLine(far[i].x(), far[i].y(), far[next].x(), far[next].y(), 1);
        expected.drawLine(near[i].x(), near[i].y(), far[i].x(), far[i].y(), 1);
    }
    QCOMPARE(drawn.pixels(), expected.pixels());
    QCOMPARE(drawn.colourAt(149, 149), 1);

    RecordingCanvas second;
    model->drawEdgesSecond(&second);
    QCOMPARE(second.pixels(), expected.pixels());
    QCOMPARE(second.colourAt(250, 250), 2);
}

void TestWireFrame::cornersAsRings()
{
    const auto model = cube();
    RecordingCanvas drawn;
    model->drawPointsSecond(&drawn);
    RecordingCanvas expected;
    // Eight corners give seven rings: (50, 50) lands on (250, 250) from both faces, as 250.25 is
    // cut to 250.
    for (const QPoint& corner : {QPoint(149, 149), QPoint(250, 149), QPoint(250, 250), QPoint(149, 250),
                                 QPoint(150, 150), QPoint(250, 150), QPoint(150, 250)})
        expected.drawCircle(corner.x(), corner.y(), 1, 2);
    QCOMPARE(drawn.pixels(), expected.pixels());
    QCOMPARE(drawn.colourAt(149, 148), 2);
    QCOMPARE(drawn.colourAt(149, 149), 2);  // the centre of one ring lies on another
    QCOMPARE(drawn.colourAt(251, 251), 2);

    RecordingCanvas first;
    model->drawPointsFirst(&first);
    QCOMPARE(first.colourAt(251, 251), 1);
}

// With the settings 20000 and 19950 a coordinate c at depth z lands at offset + c * 20000 / (19950
// + z). The offset is added before the fraction is cut: -100 gives 200 - 100.25 = 99.75, so 99,
// where cutting first would give 100.
void TestWireFrame::projectionTruncatesTowardZero_data()
{
    QTest::addColumn<QVector<float>>("point");
    QTest::addColumn<QPoint>("expected");
    QTest::newRow("100.25 right and down") << QVector<float>{100, 100, 0} << QPoint(300, 300);
    QTest::newRow("left of the offset") << QVector<float>{-100, -100, 0} << QPoint(99, 99);
    QTest::newRow("further away") << QVector<float>{100, -40, 30050} << QPoint(240, 184);
    QTest::newRow("on the axis") << QVector<float>{0, 0, -19000} << QPoint(200, 200);
}

void TestWireFrame::projectionTruncatesTowardZero()
{
    QFETCH(QVector<float>, point);
    QFETCH(QPoint, expected);
    const auto model = onePoint(point[0], point[1], point[2]);
    QCOMPARE(projectionOf(*model), expected);
}

void TestWireFrame::rotations_data()
{
    QTest::addColumn<QString>("axis");
    QTest::addColumn<int>("degrees");
    QTest::addColumn<QVector<float>>("from");
    QTest::addColumn<QVector<float>>("to");
    QTest::newRow("z 90") << "z" << 90 << QVector<float>{1, 0, 0} << QVector<float>{0, 1, 0};
    QTest::newRow("z 180") << "z" << 180 << QVector<float>{1, 2, 3} << QVector<float>{-1, -2, 3};
    // The x and y turns run against the sense of the z turn: by the right-hand rule that z
    // follows, y would go to +z here and x to -z in the next row.
    QTest::newRow("x 90") << "x" << 90 << QVector<float>{0, 1, 0} << QVector<float>{0, 0, -1};
    QTest::newRow("y 90") << "y" << 90 << QVector<float>{1, 0, 0} << QVector<float>{0, 0, 1};
    QTest::newRow("y 0") << "y" << 0 << QVector<float>{4, 5, 6} << QVector<float>{4, 5, 6};
    // Angles outside 0 to 359 are taken modulo 360.
    QTest::newRow("z -90") << "z" << -90 << QVector<float>{1, 0, 0} << QVector<float>{0, -1, 0};
    QTest::newRow("z 450") << "z" << 450 << QVector<float>{1, 0, 0} << QVector<float>{0, 1, 0};
    QTest::newRow("x 720") << "x" << 720 << QVector<float>{0, 1, 0} << QVector<float>{0, 1, 0};
}

void TestWireFrame::rotations()
{
    QFETCH(QString, axis);
    QFETCH(int, degrees);
    QFETCH(QVector<float>, from);
    QFETCH(QVector<float>, to);
    const auto model = onePoint(from[0], from[1], from[2]);
    if (axis == QLatin1String("x"))
        model->rotateX(degrees);
    else if (axis == QLatin1String("y"))
        model->rotateY(degrees);
    else
        model->rotateZ(degrees);
    compareRow(*model, 0, to[0], to[1], to[2]);
}

void TestWireFrame::fourQuarterTurnsReturn()
{
    const auto model = cube();
    for (int turn = 0; turn < 4; ++turn)
        model->rotateZ(90);
    for (int turn = 0; turn < 4; ++turn)
        model->rotateX(-90);
    for (int row = 0; row < 8; ++row)
        compareRow(*model, row, kCubeCorners[3 * row], kCubeCorners[3 * row + 1], kCubeCorners[3 * row + 2]);
    // Rotations accumulate: 30 degrees three times is a quarter turn.
    const auto point = onePoint(10, 0, 0);
    for (int step = 0; step < 3; ++step)
        point->rotateY(30);
    compareRow(*point, 0, 0, 0, 10);
}

void TestWireFrame::scaleAndMoves()
{
    const auto model = onePoint(100, -60, 8);
    model->scale(2.0f);
    compareRow(*model, 0, 200, -120, 16);
    model->scale(0.5f);
    compareRow(*model, 0, 100, -60, 8);

    const QPoint before = projectionOf(*model);
    model->moveZ(5000.0f);
    QCOMPARE(model->zOffset(), 5000.0f);
    // Were the z offset part of the depth, 100 would shrink to about 80 and land on 280 instead of
    // 300.
    QCOMPARE(projectionOf(*model), before);
    model->moveX(10.0f);
    model->moveY(-3.0f);
    QCOMPARE(projectionOf(*model), before + QPoint(10, -3));
}

void TestWireFrame::instanceCount()
{
    auto first = cube();
    const int before = first->instanceCount();
    {
        const auto second = cube();
        QCOMPARE(first->instanceCount(), before + 1);
    }
    QCOMPARE(first->instanceCount(), before);
    // The old model has to go before the new one is built, otherwise the count would be one higher
    // than before.
    first.reset();
    const auto replacement = onePoint(0, 0, 0);
    QCOMPARE(replacement->instanceCount(), before);
}

void TestWireFrame::projectionIsSharedByAllModels()
{
    const auto a = onePoint(100, 40, 0, 0, 0);
    const auto b = onePoint(-80, 200, 0, 0, 0);
    // Equal settings make the factor 1 at z = 0, and with offsets of 0 the pixel is the coordinate
    // itself. The change is made through b and read through a.
    b->setProjection(19950, 19950);
    QCOMPARE(projectionOf(*a), QPoint(100, 40));
    b->setProjection(9975, 19950);
    QCOMPARE(projectionOf(*a), QPoint(50, 20));
    QCOMPARE(projectionOf(*b), QPoint(-40, 100));
}

void TestWireFrame::pointsBehindTheViewerAreNotDrawn()
{
    // At z = -19950 the divisor 19950 + z is 0; below that it is negative and would mirror the
    // point to the other side of the centre.
    for (float z : {-19950.0f, -19951.0f, -1e9f}) {
        const auto model = onePoint(10, 10, z);
        RecordingCanvas canvas;
        model->drawPointsFirst(&canvas);
        model->drawEdgesFirst(&canvas);
        QVERIFY2(canvas.calls() == 0, qPrintable(QString::number(z)));
    }
    // Just in front of the viewer a point lands far off the canvas and costs nothing.
    const auto close = onePoint(10, 10, -19949.999f);
    RecordingCanvas canvas(400, 400);
    close->drawPointsFirst(&canvas);
    close->drawEdgesFirst(&canvas);
    QCOMPARE(canvas.pixels(), Points{});
}

void TestWireFrame::edgesReachingBehindTheViewerAreCut()
{
    // The depths 19950 + z are 19950, -10050 and -20050: the first edge crosses the plane of the
    // viewer, the second lies behind it.
    const float points[] = {0, 0, 0, 0, 100, -30000, 0, 100, -40000};
    const int edges[] = {0, 1, 1, 2};
    MGraphX::G3D model(3u, points, 2u, edges, 1, 2, 200.0f, 200.0f, 0.0f);
    RecordingCanvas canvas(400, 400);
    QElapsedTimer timer;
    timer.start();
    model.drawEdgesFirst(&canvas);
    QVERIFY(timer.elapsed() < 2000);
    // From the front point straight down to the bottom edge; the edge wholly behind draws nothing.
    Points expected;
    for (int y = 200; y < 400; ++y)
        expected.append(QPoint(200, y));
    QCOMPARE(canvas.pixels(), expected);
    QVERIFY(canvas.calls() <= 400);
}

void TestWireFrame::edgesFarOutsideTheCanvas()
{
    // Both ends in front but projected billions of pixels away: the lines crossing the canvas
    // are still drawn. (At that size the float projection loses the y offset of the diagonal.)
    const float points[] = {-1e12f, 0, 0, 1e12f, 0, 0, -1e12f, -1e12f, 0, 1e12f, 1e12f, 0};
    const int edges[] = {0, 1, 2, 3};
    // The first edge projects onto row 100. On the diagonal, floats near 1e12 lie 65536 apart, so
    // adding 100 changes nothing and the line passes through (50, 50).
    MGraphX::G3D model(4u, points, 2u, edges, 1, 2, 0.0f, 100.0f, 0.0f);
    RecordingCanvas canvas(400, 300);
    QElapsedTimer timer;
    timer.start();
    model.drawEdgesFirst(&canvas);
    QVERIFY(timer.elapsed() < 2000);
    for (int x = 0; x < 400; ++x)
        QCOMPARE(canvas.colourAt(x, 100), 1);
    QCOMPARE(canvas.colourAt(50, 50), 1);
    QCOMPARE(canvas.colourAt(250, 250), 1);
    // Row and diagonal cover 400 and 300 pixels of this canvas, so the bound fails if the parts
    // outside it are drawn pixel by pixel.
    QVERIFY(canvas.calls() <= 800);
}

STRUMBRELLA_TEST_MAIN(TestWireFrame)
#include "tst_WireFrame.moc"
