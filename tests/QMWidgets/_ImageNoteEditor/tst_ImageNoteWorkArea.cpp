// The annotation work area on a small canvas: what every tool leaves in the drawing layer, the
// undo and redo histories, the note flow, saving and the cursor. Every mouse event is followed
// by a paint, as on screen, since the tools draw in the paint that follows an event.
#include <ModalAnswerer.h>
#include <MouseEvents.h>
#include <TestMain.h>

#include <QMWidgets/_ImageNoteEditor/ImageNoteTools.h>
#include <QMWidgets/_ImageNoteEditor/ImageNoteWorkArea.h>
#include <QMWidgets/_ImageNoteEditor/NoteEditWidget.h>
#include <QMWidgets/application/App.h>

#include <MGraphX/ImageEffects.h>

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPaintEngine>
#include <QPainterPath>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextEdit>

#include <cmath>
#include <memory>

using Mode = QMWidgets::ImageNoteWorkArea::Mode;
using TestSupport::ModalAnswerer;

namespace {

// Tables and expected rectangles below are worked out for this size, with x from 0 to 239 and y
// from 0 to 119. Another size would change such results as the note editor's place, where 240 -
// 220 = 20 and 120 - 90 = 30.
const QSize CanvasSize(240, 120);

// One mouse gesture together with the tool settings it is made with. A path of a single point is a
// click without a drag, which several tools treat as a case of its own.
struct Stroke
{
    Mode mode;
    // The value handed to the work area, not always the drawn width: the eraser cuts ten times as
    // wide, and the highlighter is eight pixels wide at thickness 1.
    int thickness;
    bool dashed;
    QVector<QPoint> path;  // press, moves, release at the last point
};

// Alpha of the drawing layer at a point must lie within [low, high].
struct Probe
{
    // A pixel of the layer, so it must lie inside the canvas.
    QPoint at;
    int low;
    int high;
};

// The floor of 230 instead of 255 leaves room for a pixel that the edge of a shape covers almost
// but not entirely.
Probe opaque(int x, int y)
{
    return {QPoint(x, y), 230, 255};
}

// Up to 5 is allowed, so a faint trace of smoothing at an edge does not count as drawing.
Probe clear(int x, int y)
{
    return {QPoint(x, y), 0, 5};
}

// The format is the one Canvas::layer() converts to, because images of different formats do not
// compare equal. The fill is needed since a new QImage has undefined content.
QImage emptyLayer()
{
    QImage empty(CanvasSize, QImage::Format_ARGB32);
    empty.fill(Qt::transparent);
    return empty;
}

// RGB32 has no alpha, so the picture is opaque throughout, which the blur rows of the tool table
// rely on.
QImage whitePicture()
{
    QImage picture(CanvasSize, QImage::Format_RGB32);
    picture.fill(Qt::white);
    return picture;
}

// One-pixel black and white columns: anything blurred there turns grey.
QImage stripedPicture()
{
    QImage picture(CanvasSize, QImage::Format_RGB32);
    for (int x = 0; x < picture.width(); ++x) {
        for (int y = 0; y < picture.height(); ++y)
            picture.setPixel(x, y, x % 2 ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
    }
    return picture;
}

// A work area on screen with a picture loaded and red as the drawing colour. Tests make strokes
// through draw() and read the result through layer() or alphaAt(); for undo, saving and notes they
// reach into the public area directly.
class Canvas
{
public:
    // The picture goes in before the window is shown. Whether the window was exposed in time is
    // only stored here, and draw() checks it before it sends any event.
    explicit Canvas(const QImage& picture = whitePicture())
    {
        area.slotSetPixmap(QPixmap::fromImage(picture));
        area.slotSetColor(Qt::red);
        area.show();
        exposed = QTest::qWaitForWindowExposed(&area);
    }

    // Sets mode, thickness and dashes anew for each stroke, so nothing carries over from the
    // stroke before. The colour is left alone and stays what the constructor or the test has set.
    void draw(const Stroke& stroke)
    {
        // When this fails, it marks the running test as failed and returns from draw() alone.
        QVERIFY(exposed);
        area.slotSetMode(stroke.mode);
        area.slotSetThikness(stroke.thickness);
        area.slotSetDashLine(stroke.dashed);
        // repaint() paints before it returns, while update() would only schedule a paint and could
        // merge several events into one. The tools need a paint per event to leave their marks.
        TestSupport::drag(&area, stroke.path, Qt::LeftButton, Qt::NoModifier, [this] { area.repaint(); });
    }

    // ARGB32 holds colours that are not multiplied by alpha, so a half-transparent red reads as
    // full red with a lower alpha. The common format also lets two layers be compared with each
    // other.
    QImage layer() const { return area.drawingLayer().toImage().convertToFormat(QImage::Format_ARGB32); }
    // Each call fetches and converts the whole layer. A scan over many pixels should take layer()
    // once and read from that, as firstGap() is made to do.
    int alphaAt(const QPoint& at) const { return qAlpha(layer().pixel(at)); }

    // Without a parent the area is a window of its own, which is what the waits for exposure and
    // activation need.
    QMWidgets::ImageNoteWorkArea area{nullptr};
    bool exposed = false;
};

// A press at one point and a release at another, the gesture from which the shape tools take their
// two corners or ends. The order matters: for an arrow the second point is the tip.
Stroke line(Mode mode, const QPoint& from, const QPoint& to, int thickness = 3, bool dashed = false)
{
    return {mode, thickness, dashed, {from, to}};
}

// The first sample where the layer's alpha falls below a quarter; (-1, -1) when there is none.
QPoint firstGap(const QImage& layer, const QVector<QPoint>& samples)
{
    for (const QPoint& at : samples) {
        // A quarter of 255 is about 64. Half-covered edge pixels pass as drawn, while the middle
        // of a gap between dashes does not.
        if (qAlpha(layer.pixel(at)) < 64)
            return at;
    }
    // A negative x cannot be a sample on the canvas, so callers test x to learn whether a gap was
    // found.
    return QPoint(-1, -1);
}

// Both ends are included: from 30 to 210 gives 181 points. The result is empty when fromX is
// greater than toX.
QVector<QPoint> horizontal(int fromX, int toX, int y)
{
    QVector<QPoint> points;
    for (int x = fromX; x <= toX; ++x)
        points.append(QPoint(x, y));
    return points;
}

// Points along a line from start in a direction, every pixel of its length.
QVector<QPoint> along(const QPointF& start, const QPointF& direction, int length)
{
    QVector<QPoint> points;
    // The direction may have any length except zero, by which this line would divide.
    const QPointF unit = direction / std::hypot(direction.x(), direction.y());
    // Two pixels are left out at either end, where a stroke's end covers pixels only in part. For
    // a head stroke from (220, 60) towards (-30, -12) the first sample is two pixels out at
    // (218.1, 59.3), rounded to (218, 59).
    for (int step = 2; step < length - 2; ++step)
        points.append((start + unit * step).toPoint());
    return points;
}

QVector<QPoint> ellipse(const QPointF& centre, double radiusX, double radiusY)
{
    QVector<QPoint> points;
    // A sample every two degrees gives 180 points. At a radius of 80.5 neighbours are at most 80.5
    // · 2π / 180, or about 2.8 pixels, apart, so a gap wider than that between two dashes cannot
    // slip through.
    for (int degree = 0; degree < 360; degree += 2) {
        const double angle = degree * M_PI / 180.0;
        points.append(
            QPointF(centre.x() + radiusX * std::cos(angle), centre.y() + radiusY * std::sin(angle)).toPoint());
    }
    return points;
}

// A paint device that keeps the end points of the lines painted on it, where they land after
// the painter's transformation.
class LineRecorder : public QPaintDevice
{
public:
    // QPainter wants a non-const engine from this const method, which is why the member is
    // mutable.
    QPaintEngine* paintEngine() const override { return &m_engine; }
    const QVector<QPointF>& ends() const { return m_engine.ends; }

protected:
    // QPainter asks the device for its size, resolution and depth when it begins. The figures need
    // only be plausible, as no pixels are kept.
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
            case PdmWidth:
            case PdmHeight:
                return 400;
            case PdmDpiX:
            case PdmDpiY:
            case PdmPhysicalDpiX:
            case PdmPhysicalDpiY:
                return 96;
            case PdmDepth:
                return 32;
            case PdmDevicePixelRatio:
                return 1;
            case PdmDevicePixelRatioScaled:
                // Metrics are integers, so Qt passes the fractional pixel ratio multiplied by a
                // fixed scale. Returning the scale itself means a ratio of exactly 1.
                return int(QPaintDevice::devicePixelRatioFScale());
            default:
                return 0;
        }
    }

private:
    // Takes the painter's calls and keeps coordinates instead of drawing. QPainter reports a
    // change of transformation through updateState() and then sends the lines, so the engine has
    // to remember the transformation in between.
    class Engine : public QPaintEngine
    {
    public:
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState& state) override
        {
            // The state carries flags for what has changed, and the transformation is taken over
            // only when it is among them. Missing this would record the arrow head as if it had
            // never been turned or moved.
            if (state.state() & DirtyTransform)
                m_transform = state.transform();
        }
        void drawLines(const QLineF* lines, int count) override
        {
            for (int i = 0; i < count; ++i)
                ends << m_transform.map(lines[i].p1()) << m_transform.map(lines[i].p2());
        }
        // QPainter may send lines with integer ends through this overload. They are converted and
        // passed on to the one above, so the mapping is done in a single place.
        void drawLines(const QLine* lines, int count) override
        {
            for (int i = 0; i < count; ++i) {
                const QLineF line(lines[i]);
                drawLines(&line, 1);
            }
        }
        // Shapes that reach the engine as paths are recorded by their elements. For a curve these
        // include the control points, which may lie off the curve itself.
        void drawPath(const QPainterPath& path) override
        {
            for (int i = 0; i < path.elementCount(); ++i)
                ends << m_transform.map(QPointF(path.elementAt(i)));
        }
        // QPaintEngine declares this as pure virtual, so it has to exist. Pixmaps have no line
        // ends to record.
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        Type type() const override { return User; }

        // Two points per line, in painting order. begin() does not clear them, so a recorder that
        // is painted on twice holds the ends of both.
        QVector<QPointF> ends;

    private:
        QTransform m_transform;
    };

    mutable Engine m_engine;
};

// The pixel that contains a point: (171, 48.4) lies in pixel (171, 48). Rounding would move a
// point such as (171, 48.6) into the next row.
QPoint pointOf(const QPointF& point)
{
    return QPoint(int(std::floor(point.x())), int(std::floor(point.y())));
}

// Types the path into the save dialog and takes it.
ModalAnswerer::Answer choosePath(const QString& path)
{
    // The path is captured by value, because the answer runs later, when the dialog is open and
    // choosePath() has long returned.
    return [path](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        QVERIFY(dialog);
        // This is the object name of the file name field in Qt's own file dialog. A native dialog
        // of the platform has no such child widget.
        dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(path);
        // accept() is protected in QFileDialog, but as a slot it can still be invoked by name.
        QMetaObject::invokeMethod(dialog, "accept");
    };
}

}  // namespace

// Needed before the types can be columns of a test table and be read back with QFETCH. The macro
// has to stand outside any namespace, hence its place after the unnamed one. QVector of a declared
// type then works without a declaration of its own.
Q_DECLARE_METATYPE(Stroke)
Q_DECLARE_METATYPE(Probe)

class TestImageNoteWorkArea : public QObject
{
    Q_OBJECT

private slots:
    void everyToolDrawsItsShape_data();
    void everyToolDrawsItsShape();
    void outlinesFollowTheDashSetting_data();
    void outlinesFollowTheDashSetting();
    void smallFilledOvalsKeepASolidOutline_data();
    void smallFilledOvalsKeepASolidOutline();
    void arrowHeadPointsBackAlongTheShaft_data();
    void arrowHeadPointsBackAlongTheShaft();
    void arrowWithoutLengthIsADotOnly_data();
    void arrowWithoutLengthIsADotOnly();
    void areaToolClickLeavesNothing_data();
    void areaToolClickLeavesNothing();
    void fillsAreSeeThroughAndOutlinesOpaque_data();
    void fillsAreSeeThroughAndOutlinesOpaque();
    void blurAlwaysStartsFromThePicture();
    void eraserLeavesThePictureAlone();

    void histories_data();
    void histories();
    void emptyHistoriesStillReport();
    void historyKeepsTheNewestStepsWithinItsMemory();
    void onlyTheLeftButtonDraws_data();
    void onlyTheLeftButtonDraws();
    void changesMarkTheWorkUnsaved();

    void notePlacement_data();
    void notePlacement();
    void acceptedNoteIsDrawnAndCanBeUndone();
    void cancelledNoteLeavesAnUndoStepOfTheSameLayer();
    void noteBoxContrastsWithTheTextColour_data();
    void noteBoxContrastsWithTheTextColour();

    void savesPictureAndDrawingAsPng();
    void failedSaveWarnsAndKeepsTheWorkUnsaved();
    void nameWithoutExtensionIsSavedAsPng_data();
    void nameWithoutExtensionIsSavedAsPng();
    void toolCursorIsGivenBackOnLeave();
};

// ---------------------------------------------------------------------------------------------
// Tools

void TestImageNoteWorkArea::everyToolDrawsItsShape_data()
{
    // The strokes of a row go onto the same canvas in order, so a later one, such as the eraser,
    // meets what the earlier ones left.
    QTest::addColumn<QVector<Stroke>>("strokes");
    // The alpha ranges for the highlighter follow from its strength: a tenth of 255 is about 25,
    // and two overlapping segments give 1 - 0.9 · 0.9 = 0.19, or about 48.
    QTest::addColumn<QVector<Probe>>("probes");

    QTest::newRow("pen") << QVector<Stroke>{{Mode::Pen, 3, false, {{20, 60}, {60, 60}, {100, 60}}}}
                         << QVector<Probe>{opaque(60, 59), opaque(60, 60), clear(60, 64), clear(60, 55),
                                           clear(110, 60)};
    // Round: a square dot of the same width would cover the corner pixels.
    QTest::newRow("pen click is a round dot")
        << QVector<Stroke>{{Mode::Pen, 8, false, {{40, 40}}}}
        << QVector<Probe>{opaque(40, 40), opaque(43, 40), opaque(39, 36), clear(43, 43), clear(36, 36)};
    // Single segments at a tenth of full strength, darker where two overlap.
    QTest::newRow("highlighter") << QVector<Stroke>{{Mode::Highlighter, 2, false, {{20, 60}, {120, 60}, {220, 60}}}}
                                 << QVector<Probe>{
                                        {{70, 60}, 20, 32}, {{70, 54}, 20, 32}, {{120, 60}, 40, 56}, clear(70, 70)};
    // Thickness 2 makes the eraser 20 pixels wide, from x = 110 to 130. The probe at 111 lies just
    // inside that edge, and those at 60 and 180 show that the pen stroke survives on both sides.
    QTest::newRow("eraser") << QVector<Stroke>{line(Mode::Pen, {20, 60}, {220, 60}, 5),
                                               line(Mode::Eraser, {120, 20}, {120, 100}, 2)}
                            << QVector<Probe>{clear(120, 60), clear(111, 60), opaque(60, 60), opaque(180, 60)};
    // One probe on each side of the outline, one in the empty middle and two outside.
    QTest::newRow("rectangle") << QVector<Stroke>{line(Mode::Rectangle, {40, 30}, {200, 90})}
                               << QVector<Probe>{opaque(40, 60), opaque(120, 30), opaque(200, 60), opaque(120, 90),
                                                 clear(120, 60), clear(30, 60),   clear(120, 95)};
    // The same corners in reverse order must give the same rectangle, so the tool may not rely on
    // the press being the top left corner.
    QTest::newRow("rectangle dragged up and left")
        << QVector<Stroke>{line(Mode::Rectangle, {200, 90}, {40, 30})}
        << QVector<Probe>{opaque(40, 60), opaque(120, 30), opaque(200, 60), opaque(120, 90), clear(120, 60)};
    // The range around 200 is the alpha of the fill, which lets the picture show through; the
    // outline at (40, 60) is opaque.
    QTest::newRow("filled rectangle") << QVector<Stroke>{line(Mode::FilledRectangle, {40, 30}, {200, 90})}
                                      << QVector<Probe>{opaque(40, 60), {{120, 60}, 195, 205}, clear(30, 60)};
    // (42, 22) is inside the corner of the surrounding rectangle but outside the oval, so it tells
    // the two shapes apart.
    QTest::newRow("oval") << QVector<Stroke>{line(Mode::Oval, {40, 20}, {200, 100})}
                          << QVector<Probe>{opaque(40, 60), opaque(120, 20), clear(120, 60), clear(42, 22)};
    QTest::newRow("filled oval") << QVector<Stroke>{line(Mode::FilledOval, {40, 20}, {200, 100})}
                                 << QVector<Probe>{opaque(40, 60), {{120, 60}, 195, 205}, clear(42, 22)};
    // The picture is opaque, so the blurred patch covers its rectangle completely.
    QTest::newRow("blur") << QVector<Stroke>{line(Mode::BlurRectangle, {200, 100}, {40, 20})}
                          << QVector<Probe>{opaque(40, 20), opaque(200, 100), opaque(120, 60),
                                            clear(39, 60),  clear(201, 60),   clear(120, 19)};
    // (20, 60) is left of the patch, which starts at x = 40, so the pen stroke must still be
    // there.
    QTest::newRow("blur covers the drawing below")
        << QVector<Stroke>{line(Mode::Pen, {20, 60}, {220, 60}, 5), line(Mode::BlurRectangle, {40, 20}, {200, 100})}
        << QVector<Probe>{opaque(120, 60), opaque(20, 60)};
    // (120, 60) is the midpoint between the two ends.
    QTest::newRow("line") << QVector<Stroke>{line(Mode::Line, {20, 20}, {220, 100})}
                          << QVector<Probe>{opaque(120, 60), clear(120, 20), clear(120, 100)};
    QTest::newRow("arrow without length")
        << QVector<Stroke>{{Mode::Arrow, 3, false, {{100, 60}}}}
        << QVector<Probe>{opaque(100, 60), clear(110, 60), clear(100, 45), clear(80, 70)};
}

void TestImageNoteWorkArea::everyToolDrawsItsShape()
{
    QFETCH(QVector<Stroke>, strokes);
    QFETCH(QVector<Probe>, probes);
    // Every row gets a new canvas, so its probes see nothing from another row.
    Canvas canvas;
    for (const Stroke& stroke : strokes)
        canvas.draw(stroke);
    for (const Probe& probe : probes) {
        const int alpha = canvas.alphaAt(probe.at);
        QVERIFY2(alpha >= probe.low && alpha <= probe.high,
                 qPrintable(QStringLiteral("alpha %1 at (%2, %3), wanted %4 to %5")
                                .arg(alpha)
                                .arg(probe.at.x())
                                .arg(probe.at.y())
                                .arg(probe.low)
                                .arg(probe.high)));
    }
    // However it was drawn on, the picture itself is untouched.
    QCOMPARE(canvas.area.resultPixmap().size(), CanvasSize);
    // No stroke in the table reaches the corner, so the pixel shown there must be the white of the
    // picture.
    QCOMPARE(canvas.area.grab(QRect(0, 0, 1, 1)).toImage().pixelColor(0, 0), QColor(Qt::white));
}

void TestImageNoteWorkArea::outlinesFollowTheDashSetting_data()
{
    QTest::addColumn<Stroke>("stroke");
    QTest::addColumn<QVector<QPoint>>("samples");
    // True when at least one sample must be see-through, false when none may be. A row without
    // samples is judged in another way by the test.
    QTest::addColumn<bool>("gaps");
    // The samples stay ten pixels away from both ends of the line, so an end is not mistaken for a
    // gap.
    const QVector<QPoint> middleOfLine = horizontal(30, 210, 60);
    QTest::newRow("line, solid") << line(Mode::Line, {20, 60}, {220, 60}, 2) << middleOfLine << false;
    QTest::newRow("line, dashed") << line(Mode::Line, {20, 60}, {220, 60}, 2, true) << middleOfLine << true;
    QTest::newRow("pen, dashed") << Stroke{Mode::Pen, 2, true, {{20, 60}, {120, 60}, {220, 60}}} << middleOfLine
                                 << true;
    // The samples run along the top edge and keep clear of its corners by ten pixels.
    QTest::newRow("rectangle, dashed") << line(Mode::Rectangle, {40, 30}, {200, 90}, 2, true) << horizontal(50, 190, 30)
                                       << true;
    QTest::newRow("rectangle, solid") << line(Mode::Rectangle, {40, 30}, {200, 90}, 2) << horizontal(50, 190, 30)
                                      << false;
    // The corners are pixels that belong to the shape, so the oval is 161 by 81 pixels, reaching
    // from 40 to 201 and from 20 to 101. That puts its centre at (120.5, 60.5) with radii of 80.5
    // and 40.5.
    QTest::newRow("oval, dashed") << line(Mode::Oval, {40, 20}, {200, 100}, 4, true)
                                  << ellipse({120.5, 60.5}, 80.5, 40.5) << true;
    QTest::newRow("oval, solid") << line(Mode::Oval, {40, 20}, {200, 100}, 4) << ellipse({120.5, 60.5}, 80.5, 40.5)
                                 << false;
    QTest::newRow("highlighter ignores dashes")
        << Stroke{Mode::Highlighter, 1, true, {{20, 60}, {220, 60}}} << QVector<QPoint>() << false;
    // The samples stop at x = 180, since the head reaches back 30 pixels from the tip to x = 190
    // and its solid strokes could hide a gap.
    QTest::newRow("arrow shaft, dashed") << line(Mode::Arrow, {20, 60}, {220, 60}, 2, true) << horizontal(30, 180, 60)
                                         << true;
    // The two head strokes run from the tip 30 back and 12 to either side, a length of √(30² +
    // 12²), or about 32. They must have no gap even though the dash setting is on.
    QTest::newRow("arrow head stays solid")
        << line(Mode::Arrow, {20, 60}, {220, 60}, 2, true)
        << along({220, 60}, {-30, -12}, 32) + along({220, 60}, {-30, 12}, 32) << false;
}

void TestImageNoteWorkArea::outlinesFollowTheDashSetting()
{
    QFETCH(Stroke, stroke);
    QFETCH(QVector<QPoint>, samples);
    QFETCH(bool, gaps);
    Canvas canvas;
    canvas.draw(stroke);
    // The highlighter is too faint for firstGap(), whose limit of 64 lies above its alpha of about
    // 25, so it has a limit of its own.
    if (samples.isEmpty()) {
        // Eight pixels wide at a tenth of full strength: never below 20 along the stroke.
        for (const QPoint& at : horizontal(30, 210, 60))
            QVERIFY2(canvas.alphaAt(at) >= 20, qPrintable(QString::number(at.x())));
        return;
    }
    const QPoint gap = firstGap(canvas.layer(), samples);
    // A single gap is enough for a dashed row, while a solid row may have none at all.
    QVERIFY2((gap.x() >= 0) == gaps,
             qPrintable(gaps ? QStringLiteral("no gap") : QStringLiteral("gap at %1, %2").arg(gap.x()).arg(gap.y())));
}

void TestImageNoteWorkArea::smallFilledOvalsKeepASolidOutline_data()
{
    // Both corners belong to the oval: from x = 50 to 54 it is 5 pixels wide, to 55 it is 6.
    QTest::addColumn<QPoint>("corner");  // the opposite corner to (50, 30)
    // True where the dash setting must make no difference. Five pixels in either direction are
    // enough for that, however long the other side is.
    QTest::addColumn<bool>("sameAsSolid");
    QTest::newRow("5 pixels wide") << QPoint(54, 100) << true;
    QTest::newRow("5 pixels high") << QPoint(200, 34) << true;
    QTest::newRow("6 by 6") << QPoint(55, 35) << false;
    QTest::newRow("large") << QPoint(200, 100) << false;
}

void TestImageNoteWorkArea::smallFilledOvalsKeepASolidOutline()
{
    QFETCH(QPoint, corner);
    QFETCH(bool, sameAsSolid);
    Canvas dashed;
    dashed.draw(line(Mode::FilledOval, {50, 30}, corner, 1, true));
    Canvas solid;
    solid.draw(line(Mode::FilledOval, {50, 30}, corner, 1, false));
    // Both canvases differ in the dash setting alone, so equal layers mean that the outline was
    // drawn solid.
    QCOMPARE(dashed.layer() == solid.layer(), sameAsSolid);
}

void TestImageNoteWorkArea::arrowHeadPointsBackAlongTheShaft_data()
{
    QTest::addColumn<QPoint>("tail");
    QTest::addColumn<QPoint>("tip");
    // The rows cover both axes in both directions as well as slanted shafts, because a sign or
    // quadrant mistaken in the angle of the head shows up only for some of them.
    QTest::newRow("right") << QPoint(20, 60) << QPoint(200, 60);
    QTest::newRow("left") << QPoint(200, 60) << QPoint(40, 60);
    QTest::newRow("up") << QPoint(120, 110) << QPoint(120, 10);
    QTest::newRow("down") << QPoint(120, 10) << QPoint(120, 110);
    QTest::newRow("down and right") << QPoint(40, 10) << QPoint(140, 110);
    QTest::newRow("up and left") << QPoint(200, 110) << QPoint(100, 10);
    QTest::newRow("up and right, steep") << QPoint(100, 110) << QPoint(130, 10);
}

void TestImageNoteWorkArea::arrowHeadPointsBackAlongTheShaft()
{
    QFETCH(QPoint, tail);
    QFETCH(QPoint, tip);
    Canvas canvas;
    canvas.draw(line(Mode::Arrow, tail, tip));
    // Each head stroke runs from the tip 30 pixels back along the shaft and 12 to one side.
    const QPointF back = QPointF(tail - tip) / std::hypot(tail.x() - tip.x(), tail.y() - tip.y());
    // The backward direction turned by a quarter. For the shaft from (20, 60) to (200, 60) back is
    // (-1, 0) and side is (0, -1), so sign 1 is the stroke above the shaft.
    const QPointF side(-back.y(), back.x());
    const QPointF origin(tip);
    for (const int sign : {1, -1}) {
        // The stroke moves 12 sideways over 30 back, which is 6 at 15. For the tip (200, 60) this
        // is (185, 54).
        const QPointF halfway = origin + back * 15 + side * (6 * sign);
        QVERIFY2(canvas.alphaAt(pointOf(halfway)) >= 120, qPrintable(QStringLiteral("head stroke %1").arg(sign)));
        // Just before the stroke ends: 29 · 12 / 30 = 11.6. The limit is lower than halfway along,
        // as the pixel may be covered only in part there.
        const QPointF end = origin + back * 29 + side * (11.6 * sign);
        QVERIFY2(canvas.alphaAt(pointOf(end)) >= 60, qPrintable(QStringLiteral("head end %1").arg(sign)));
        // Beyond the head's reach, beside the shaft, nothing is drawn.
        const QPointF beside = origin + back * 15 + side * (14 * sign);
        QVERIFY2(canvas.alphaAt(pointOf(beside)) <= 5, qPrintable(QStringLiteral("beside %1").arg(sign)));
        // On the straight continuation of the stroke, since 40 · 12 / 30 = 16. Drawing here would
        // mean that the head is longer than 30.
        const QPointF further = origin + back * 40 + side * (16 * sign);
        QVERIFY2(canvas.alphaAt(pointOf(further)) <= 5, qPrintable(QStringLiteral("further %1").arg(sign)));
    }
}

void TestImageNoteWorkArea::arrowWithoutLengthIsADotOnly_data()
{
    // A click with the arrow tool has no direction to point a head in: only the square end of
    // the shaft marks the spot.
    QTest::addColumn<int>("thickness");
    QTest::addColumn<bool>("dashed");
    QTest::newRow("3 px") << 3 << false;
    QTest::newRow("15 px") << 15 << false;
    QTest::newRow("dashed") << 3 << true;
}

void TestImageNoteWorkArea::arrowWithoutLengthIsADotOnly()
{
    QFETCH(int, thickness);
    QFETCH(bool, dashed);
    const QPoint click(100, 60);
    Canvas canvas;
    canvas.draw({Mode::Arrow, thickness, dashed, {click}});
    const QImage layer = canvas.layer();
    // Starts as a null rectangle; uniting it with the first pixel gives just that pixel, and from
    // then on it grows into the bounds of everything drawn.
    QRect drawn;
    for (int y = 0; y < layer.height(); ++y) {
        for (int x = 0; x < layer.width(); ++x) {
            if (qAlpha(layer.pixel(x, y)) > 0)
                drawn |= QRect(x, y, 1, 1);
        }
    }
    // A square around the click that reaches the thickness out on each side: for 3 it runs from
    // (97, 57) to (103, 63). A head stroke 30 pixels long would leave it even at thickness 15.
    const QRect spot(click - QPoint(thickness, thickness), QSize(2 * thickness + 1, 2 * thickness + 1));
    // contains() is false for a null rectangle, so an arrow that draws nothing fails here as well.
    QVERIFY2(spot.contains(drawn), qPrintable(QStringLiteral("drawn at %1,%2 %3x%4")
                                                  .arg(drawn.x())
                                                  .arg(drawn.y())
                                                  .arg(drawn.width())
                                                  .arg(drawn.height())));
    QVERIFY(canvas.alphaAt(click) > 200);

    // The same arrow as drawing commands, as a printer or an export receives them: every line
    // lies at the click, none turned by an angle that is not a number.
    LineRecorder recorder;
    {
        // The painter lives in a block of its own so that it has finished before the recorded ends
        // are read.
        QPainter painter(&recorder);
        painter.setPen(QMWidgets::ImageNoteTools::toolPen(Qt::red, thickness, dashed));
        QMWidgets::ImageNoteTools::drawArrow(painter, click, click);
    }
    // Without this the loop below would pass when nothing was recorded.
    QVERIFY(!recorder.ends().isEmpty());
    for (const QPointF& end : recorder.ends()) {
        // The check for finite values has to be there in its own right: comparisons with a value
        // that is not a number are false, so a range test need not reject it.
        QVERIFY2(qIsFinite(end.x()) && qIsFinite(end.y()) && QRectF(spot).contains(end),
                 qPrintable(QStringLiteral("a line ends at %1,%2").arg(end.x()).arg(end.y())));
    }
}

void TestImageNoteWorkArea::areaToolClickLeavesNothing_data()
{
    // The mode travels as an int, which Qt can store in a table as it is, and the test casts it
    // back to Mode.
    QTest::addColumn<int>("mode");
    QTest::newRow("rectangle") << int(Mode::Rectangle);
    QTest::newRow("filled rectangle") << int(Mode::FilledRectangle);
    QTest::newRow("blur") << int(Mode::BlurRectangle);
    QTest::newRow("oval") << int(Mode::Oval);
    QTest::newRow("filled oval") << int(Mode::FilledOval);
}

// A click without a drag gives a rectangle or an oval no size: it leaves no dot, no undo step,
// and the saved work stays saved.
void TestImageNoteWorkArea::areaToolClickLeavesNothing()
{
    QFETCH(int, mode);
    Canvas canvas;
    QTemporaryDir folder;
    // The answerer must exist before slotSave() is called, because it has to answer the dialog
    // while that call is still running.
    ModalAnswerer answerer(choosePath(folder.filePath(QStringLiteral("saved.png"))));
    // A new canvas counts as modified from the start. Only after a save can the test see whether
    // the click sets the flag.
    canvas.area.slotSave();
    QVERIFY(answerer.answered());
    QVERIFY(!canvas.area.isModified());
    // Both spies start after the save, so they count what the click causes and nothing earlier.
    QSignalSpy changed(&canvas.area, SIGNAL(changed()));
    QSignalSpy undo(&canvas.area, SIGNAL(undoAvailable(bool)));

    canvas.draw({Mode(mode), 3, false, {{100, 60}}});
    QCOMPARE(canvas.layer(), emptyLayer());
    QVERIFY(!canvas.area.isModified());
    QCOMPARE(changed.count(), 0);
    QCOMPARE(undo.count(), 0);
}

void TestImageNoteWorkArea::fillsAreSeeThroughAndOutlinesOpaque_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QColor>("colour");
    // At thickness 4 the outline reaches 2 pixels to either side of the edge. With the left edge
    // at x = 40 the pixel at 38 belongs to the outline but not to the fill, which would otherwise
    // be mixed into the result.
    QTest::addColumn<QPoint>("outline");  // a pixel of the outline outside the fill
    QTest::newRow("filled rectangle, blue") << int(Mode::FilledRectangle) << QColor(0, 0, 255) << QPoint(38, 60);
    QTest::newRow("filled oval, green") << int(Mode::FilledOval) << QColor(0, 160, 0) << QPoint(120, 18);
    QTest::newRow("filled rectangle, half-transparent colour")
        << int(Mode::FilledRectangle) << QColor(255, 0, 0, 128) << QPoint(38, 60);
}

void TestImageNoteWorkArea::fillsAreSeeThroughAndOutlinesOpaque()
{
    QFETCH(int, mode);
    QFETCH(QColor, colour);
    QFETCH(QPoint, outline);
    Canvas canvas;
    // Replaces the red that Canvas sets.
    canvas.area.slotSetColor(colour);
    canvas.draw(line(Mode(mode), {40, 20}, {200, 100}, 4));
    const QImage layer = canvas.layer();
    const QColor inside = layer.pixelColor(120, 60);
    // The fill has this alpha whatever the colour's own is, even for the row with alpha 128.
    QCOMPARE(inside.alpha(), 200);
    // The layer keeps its colours premultiplied: a step of rounding either way.
    QVERIFY(qAbs(inside.red() - colour.red()) <= 1 && qAbs(inside.green() - colour.green()) <= 1
            && qAbs(inside.blue() - colour.blue()) <= 1);
    // The outline, unlike the fill, takes its alpha from the colour: 255 for the opaque rows and
    // 128 for the half-transparent one.
    QCOMPARE(layer.pixelColor(outline).alpha(), colour.alpha());
}

void TestImageNoteWorkArea::blurAlwaysStartsFromThePicture()
{
    const QImage picture = stripedPicture();
    Canvas canvas(picture);
    // Covers x from 40 to 200 and y from 20 to 100. For a QRect bottomRight() is the last pixel
    // inside, here (200, 100), so dragging between its corners marks exactly this rectangle.
    const QRect area(40, 20, 161, 81);
    canvas.draw(line(Mode::BlurRectangle, area.bottomRight(), area.topLeft()));
    const QImage once = canvas.layer();
    // The patch is the picture blurred in exactly that rectangle, nothing else of the layer is set.
    const QImage expected =
        MGraphX::blurRect(picture, area, 10, false).copy(area).convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(once.copy(area), expected);
    const QColor middle = once.pixelColor(120, 60);
    // Sharp stripes would give 0 or 255 here. A value well between them shows that black and white
    // columns were mixed.
    QVERIFY2(middle.red() > 40 && middle.red() < 215, qPrintable(QString::number(middle.red())));
    QCOMPARE(qAlpha(once.pixel(area.left() - 1, 60)), 0);
    // A second blur of the same place does not blur the blur.
    canvas.draw(line(Mode::BlurRectangle, area.topLeft(), area.bottomRight()));
    // Equal pixel for pixel, which could not be so if the second patch were computed from the
    // first. The opposite drag direction makes no difference either.
    QCOMPARE(canvas.layer(), once);
}

void TestImageNoteWorkArea::eraserLeavesThePictureAlone()
{
    const QImage picture = stripedPicture();
    Canvas canvas(picture);
    canvas.draw(line(Mode::BlurRectangle, {40, 20}, {200, 100}));
    canvas.draw(line(Mode::Pen, {20, 60}, {220, 60}, 4));
    // Ten times the thickness: 30 pixels wide, through the blur and the pen stroke.
    canvas.draw(Stroke{Mode::Eraser, 3, true, {{120, 0}, {120, 60}, {120, 119}}});
    const QImage result = canvas.area.resultPixmap().toImage().convertToFormat(QImage::Format_RGB32);
    // The eraser reaches from x = 105 to 135. Three pixels at each side are left out, where its
    // edge may clear only in part.
    for (int x = 108; x <= 132; ++x) {
        // Row 10 lies above the blur, 30 and 90 cross the blur alone and 60 crosses the pen stroke
        // too. The eraser has the dash setting on, which must not leave any of them standing.
        for (const int y : {10, 30, 60, 90}) {
            QCOMPARE(qAlpha(canvas.layer().pixel(x, y)), 0);
            QCOMPARE(result.pixel(x, y), picture.pixel(x, y));
        }
    }
    // Away from the eraser the layer keeps its marks.
    QVERIFY(canvas.alphaAt({60, 60}) > 230);
}

// ---------------------------------------------------------------------------------------------
// Histories and the modified flag

void TestImageNoteWorkArea::histories_data()
{
    // s<n>: a pen stroke along row 10·n; u: undo; r: redo.
    QTest::addColumn<QString>("actions");
    // The digits of the strokes that can be seen, in rising order: "13" means strokes 1 and 3
    // without 2.
    QTest::addColumn<QString>("visible");  // strokes in the layer at the end
    QTest::addColumn<bool>("canUndo");
    QTest::addColumn<bool>("canRedo");
    QTest::newRow("one stroke") << "s1"
                                << "1" << true << false;
    QTest::newRow("undo it") << "s1 u"
                             << "" << false << true;
    QTest::newRow("undo and redo") << "s1 s2 u r"
                                   << "12" << true << false;
    QTest::newRow("two undos, one redo") << "s1 s2 u u r"
                                         << "1" << true << true;
    // A new stroke keeps the redo history; redo then brings back the undone layer.
    QTest::newRow("stroke after undo, then redo") << "s1 s2 u s3 r"
                                                  << "12" << true << false;
    // The redo before it put strokes 1 and 3 on the undo side and took back 1 and 2. This undo
    // returns to 1 and 3, and the layer with 1 and 2 can be redone once more.
    QTest::newRow("... and undo again") << "s1 s2 u s3 r u"
                                        << "13" << true << true;
    // The extra undos change nothing, and above all do not add steps that could be redone.
    QTest::newRow("undo past the start") << "s1 u u u"
                                         << "" << false << true;
    QTest::newRow("redo past the end") << "s1 u r r"
                                       << "1" << true << false;
}

void TestImageNoteWorkArea::histories()
{
    QFETCH(QString, actions);
    QFETCH(QString, visible);
    QFETCH(bool, canUndo);
    QFETCH(bool, canRedo);
    Canvas canvas;
    // The area reports what is possible through signals, so the test reads the last report of each
    // instead of asking for a state.
    QSignalSpy undo(&canvas.area, SIGNAL(undoAvailable(bool)));
    QSignalSpy redo(&canvas.area, SIGNAL(redoAvailable(bool)));
    for (const QString& action : actions.split(QLatin1Char(' '))) {
        if (action == QLatin1String("u"))
            canvas.area.slotUndo();
        else if (action == QLatin1String("r"))
            canvas.area.slotRedo();
        else
            canvas.draw(line(Mode::Pen, {20, 10 * action.mid(1).toInt()}, {220, 10 * action.mid(1).toInt()}));
    }
    QString shown;
    for (int stroke = 1; stroke <= 3; ++stroke) {
        // Samples the middle of each row. The strokes are 3 wide and 10 apart, so one cannot be
        // taken for another.
        if (canvas.alphaAt({120, 10 * stroke}) > 200)
            shown += QString::number(stroke);
    }
    QCOMPARE(shown, visible);
    QVERIFY(!undo.isEmpty());
    QCOMPARE(undo.last().first().toBool(), canUndo);
    // Only rows with an undo are sure to have caused a redo report; last() needs at least one.
    if (actions.contains(QLatin1Char('u')))
        QCOMPARE(redo.last().first().toBool(), canRedo);
}

void TestImageNoteWorkArea::emptyHistoriesStillReport()
{
    // The area has no picture yet and is never shown, so the first two calls meet it as it is
    // constructed.
    QMWidgets::ImageNoteWorkArea area(nullptr);
    QStringList reports;
    connect(&area, &QMWidgets::ImageNoteWorkArea::undoAvailable, this,
            [&](bool on) { reports << QStringLiteral("undo %1").arg(on); });
    connect(&area, &QMWidgets::ImageNoteWorkArea::redoAvailable, this,
            [&](bool on) { reports << QStringLiteral("redo %1").arg(on); });
    QSignalSpy changed(&area, SIGNAL(changed()));
    area.slotUndo();
    area.slotRedo();
    area.slotSetPixmap(QPixmap::fromImage(whitePicture()));
    // The list fixes the order of the reports as well as their values. A bool is written as 0 or
    // 1, and here every report says that nothing is available.
    QCOMPARE(reports, QStringList({"undo 0", "redo 0", "redo 0", "undo 0", "redo 0", "undo 0"}));
    QCOMPARE(changed.count(), 0);
}

void TestImageNoteWorkArea::historyKeepsTheNewestStepsWithinItsMemory()
{
    // Every undo step is a copy of the layer, 8 MB on a full-HD picture: of 50 strokes the
    // history keeps the 32 newest steps (256 MiB), and those undo and redo as usual.
    const QSize fullHd(1920, 1080);
    constexpr int Strokes = 50;
    // A step takes 1920 · 1080 · 4 = 8,294,400 bytes, and 256 MiB divided by that is 32.4, so 32
    // whole steps fit.
    constexpr int KeptSteps = 32;
    QPixmap picture(fullHd);
    picture.fill(Qt::white);
    QMWidgets::ImageNoteWorkArea area(nullptr);
    area.slotSetPixmap(picture);
    area.slotSetColor(Qt::red);
    area.slotSetThikness(3);
    area.show();
    QVERIFY(QTest::qWaitForWindowExposed(&area));
    // Rows 20 to 1000, all within the height of 1080 and far enough apart for strokes of thickness
    // 3 not to touch.
    const auto rowOf = [](int stroke) { return 20 * stroke; };
    // No mode is set here, so the strokes are made with the tool a new area starts with.
    for (int stroke = 1; stroke <= Strokes; ++stroke) {
        TestSupport::drag(&area, {{100, rowOf(stroke)}, {1800, rowOf(stroke)}}, Qt::LeftButton, Qt::NoModifier,
                          [&] { area.repaint(); });
    }
    const auto strokesShown = [&] {
        const QImage layer = area.drawingLayer().toImage();
        int shown = 0;
        for (int stroke = 1; stroke <= Strokes; ++stroke)
            shown += qAlpha(layer.pixel(960, rowOf(stroke))) > 200 ? 1 : 0;
        return shown;
    };
    QCOMPARE(strokesShown(), Strokes);
    QSignalSpy changed(&area, SIGNAL(changed()));
    QSignalSpy undoAvailable(&area, SIGNAL(undoAvailable(bool)));
    // More undos than there are steps: the first 32 each change the layer, and the other 18 must
    // not report a change.
    for (int step = 0; step < Strokes; ++step)
        area.slotUndo();
    QCOMPARE(changed.count(), KeptSteps);
    // The oldest 18 strokes have lost their undo steps and stay in the layer.
    QCOMPARE(strokesShown(), Strokes - KeptSteps);
    QCOMPARE(undoAvailable.last().first().toBool(), false);
    changed.clear();
    for (int step = 0; step < Strokes; ++step)
        area.slotRedo();
    QCOMPARE(changed.count(), KeptSteps);
    QCOMPARE(strokesShown(), Strokes);
}

void TestImageNoteWorkArea::onlyTheLeftButtonDraws_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("rectangle") << int(Mode::Rectangle);
    QTest::newRow("line") << int(Mode::Line);
    QTest::newRow("blur") << int(Mode::BlurRectangle);
}

void TestImageNoteWorkArea::onlyTheLeftButtonDraws()
{
    QFETCH(int, mode);
    Canvas canvas;
    // A finished shape from the left button comes first, so a tool that wrongly went on from its
    // old points would have something to draw with.
    canvas.draw(line(Mode(mode), {20, 20}, {60, 40}));
    const QImage before = canvas.layer();
    QSignalSpy undo(&canvas.area, SIGNAL(undoAvailable(bool)));
    QSignalSpy changed(&canvas.area, SIGNAL(changed()));
    for (const Qt::MouseButton button : {Qt::RightButton, Qt::MiddleButton}) {
        TestSupport::drag(&canvas.area, {{100, 80}, {200, 110}}, button, Qt::NoModifier,
                          [&] { canvas.area.repaint(); });
        // A release on its own, with no press before it, must not finish a shape either.
        TestSupport::sendMouse(&canvas.area, QEvent::MouseButtonRelease, {220, 100}, button, Qt::NoButton);
        canvas.area.repaint();
    }
    QCOMPARE(canvas.layer(), before);
    QCOMPARE(undo.count(), 0);
    QCOMPARE(changed.count(), 0);
}

void TestImageNoteWorkArea::changesMarkTheWorkUnsaved()
{
    Canvas canvas;
    // A picture that has just been loaded counts as unsaved before anything is drawn.
    QVERIFY(canvas.area.isModified());
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("first.png"));
    ModalAnswerer answerer(choosePath(path));
    canvas.area.slotSave();
    QVERIFY(answerer.answered());
    QVERIFY(!canvas.area.isModified());
    // Even a note frame being dragged, which draws nothing into the layer, counts as a change.
    QSignalSpy changed(&canvas.area, SIGNAL(changed()));
    canvas.area.slotSetMode(Mode::Text);
    // The press is not followed by a release, so the frame is still open and no note editor has
    // been asked for.
    TestSupport::sendMouse(&canvas.area, QEvent::MouseButtonPress, {10, 10}, Qt::LeftButton, Qt::LeftButton);
    // The paint is part of the step, as in Canvas::draw(), and comes before the count is read.
    canvas.area.repaint();
    QCOMPARE(changed.count(), 1);
    QVERIFY(canvas.area.isModified());
}

// ---------------------------------------------------------------------------------------------
// Notes

void TestImageNoteWorkArea::notePlacement_data()
{
    QTest::addColumn<QVector<QPoint>>("path");
    // The place of the editor within the work area. For the short drag from (100, 100) to (50, 50)
    // the top left corner would be (50, 50); 50 + 220 and 50 + 90 go beyond 240 and 120, so the
    // editor moves back to (20, 30).
    QTest::addColumn<QRect>("editor");
    QTest::newRow("click: standard size") << QVector<QPoint>{{10, 20}} << QRect(10, 20, 220, 90);
    QTest::newRow("short drag: standard size") << QVector<QPoint>{{10, 20}, {60, 70}} << QRect(10, 20, 220, 90);
    // The standard size would reach beyond the canvas there: it moves in, whole.
    QTest::newRow("short drag up and left near the corner: standard size, kept in view")
        << QVector<QPoint>{{100, 100}, {50, 50}} << QRect(20, 30, 220, 90);
    // Both corners belong to the frame, so its size is 200 - 20 + 1 = 181 by 110 - 10 + 1 = 101.
    QTest::newRow("long drag: the frame") << QVector<QPoint>{{20, 10}, {200, 110}} << QRect(20, 10, 181, 101);
    QTest::newRow("long drag up and left: the frame")
        << QVector<QPoint>{{200, 110}, {20, 10}} << QRect(20, 10, 181, 101);
}

void TestImageNoteWorkArea::notePlacement()
{
    QFETCH(QVector<QPoint>, path);
    QFETCH(QRect, editor);
    Canvas canvas;
    // Keyboard focus is given only in an active window, and the focus is checked below.
    QVERIFY(QTest::qWaitForWindowActive(&canvas.area));
    canvas.draw({Mode::Text, 1, false, path});
    QMWidgets::NoteEditWidget* note = canvas.area.noteEditor();
    QVERIFY(note->isVisible());
    QCOMPARE(note->geometry(), editor);
    QCOMPARE(QApplication::focusWidget(), note->textEdit());
    // Nothing of the frame goes into the drawing.
    QCOMPARE(canvas.layer(), emptyLayer());
}

void TestImageNoteWorkArea::acceptedNoteIsDrawnAndCanBeUndone()
{
    Canvas canvas;
    QVERIFY(QTest::qWaitForWindowActive(&canvas.area));
    // Opens the editor at (20, 10) with 181 by 101 pixels, the frame that the bounds of the text
    // are compared with further down.
    canvas.draw({Mode::Text, 1, false, {{200, 110}, {20, 10}}});
    QMWidgets::NoteEditWidget* note = canvas.area.noteEditor();
    QTest::keyClicks(note->textEdit(), QStringLiteral("Hello there"));
    QSignalSpy changed(&canvas.area, SIGNAL(changed()));
    QTest::mouseClick(note->findChild<QPushButton*>(QStringLiteral("NoteEditWidgetAccept")), Qt::LeftButton);
    QVERIFY(!note->isVisible());
    QVERIFY(note->textEdit()->toPlainText().isEmpty());
    QVERIFY(changed.count() >= 1);
    // The text lies inside the frame, below and right of its corner.
    const QImage layer = canvas.layer();
    QRect inked;
    // The most opaque pixel found so far, starting from fully transparent. Letters are smoothed at
    // their edges, so the colour is judged where the ink is strongest.
    QRgb strongest = 0;
    for (int y = 0; y < layer.height(); ++y) {
        for (int x = 0; x < layer.width(); ++x) {
            // Leaves out the faint edge pixels of the letters, which would widen the bounds.
            if (qAlpha(layer.pixel(x, y)) > 100)
                inked |= QRect(x, y, 1, 1);
            if (qAlpha(layer.pixel(x, y)) > qAlpha(strongest))
                strongest = layer.pixel(x, y);
        }
    }
    // An empty rectangle would mean that no text reached the layer.
    QVERIFY(!inked.isEmpty());
    QVERIFY2(
        QRect(23, 13, 178, 98).contains(inked),
        qPrintable(QStringLiteral("%1 %2 %3 %4").arg(inked.x()).arg(inked.y()).arg(inked.width()).arg(inked.height())));
    QVERIFY(qRed(strongest) > 200 && qGreen(strongest) < 60 && qBlue(strongest) < 60);
    QCOMPARE(canvas.area.mode(), Mode::TextAccepted);
    // TextAccepted lasts only for a moment. The area goes back to Text once events are processed,
    // which QTRY_COMPARE does while it waits.
    QTRY_COMPARE(canvas.area.mode(), Mode::Text);
    canvas.area.slotUndo();
    QCOMPARE(canvas.layer(), emptyLayer());
}

void TestImageNoteWorkArea::cancelledNoteLeavesAnUndoStepOfTheSameLayer()
{
    Canvas canvas;
    QVERIFY(QTest::qWaitForWindowActive(&canvas.area));
    // Runs from corner to corner and so through (120, 60), the point that is read at the end.
    canvas.draw(line(Mode::Line, {0, 0}, {239, 119}));
    const QImage withLine = canvas.layer();
    canvas.draw({Mode::Text, 1, false, {{30, 30}}});
    QTest::keyClicks(canvas.area.noteEditor()->textEdit(), QStringLiteral("never mind"));
    QSignalSpy undo(&canvas.area, SIGNAL(undoAvailable(bool)));
    QTest::mouseClick(canvas.area.noteEditor()->findChild<QPushButton*>(QStringLiteral("NoteEditWidgetReject")),
                      Qt::LeftButton);
    QVERIFY(canvas.area.noteEditor()->textEdit()->toPlainText().isEmpty());
    QCOMPARE(canvas.layer(), withLine);
    QCOMPARE(canvas.area.mode(), Mode::TextCanceled);
    QTRY_COMPARE(canvas.area.mode(), Mode::Text);
    // A direct call, from no widget, does nothing.
    canvas.area.slotEditCanceled();
    QCOMPARE(canvas.area.mode(), Mode::Text);
    // The first undo takes back the step that the cancelled note left, so nothing changes to the
    // eye. The second one removes the line.
    canvas.area.slotUndo();
    QCOMPARE(canvas.layer(), withLine);
    canvas.area.slotUndo();
    QCOMPARE(canvas.alphaAt({120, 60}), 0);
}

void TestImageNoteWorkArea::noteBoxContrastsWithTheTextColour_data()
{
    QTest::addColumn<QColor>("colour");
    QTest::newRow("yellow, the default") << QColor(Qt::yellow);
    QTest::newRow("white") << QColor(Qt::white);
    QTest::newRow("black") << QColor(Qt::black);
    QTest::newRow("red") << QColor(Qt::red);
    QTest::newRow("blue") << QColor(Qt::blue);
    QTest::newRow("grey") << QColor(128, 128, 128);
}

// What is typed in the note stands out from the box it is typed in: the box's ground and the
// text colour differ at least 3 to 1 in the usual contrast measure.
void TestImageNoteWorkArea::noteBoxContrastsWithTheTextColour()
{
    QFETCH(QColor, colour);
    Canvas canvas;
    canvas.area.slotSetColor(colour);
    // A click opens the editor at its standard size, with nothing typed in it yet.
    canvas.draw({Mode::Text, 1, false, {{10, 10}}});
    QTextEdit* edit = canvas.area.noteEditor()->textEdit();
    QVERIFY(edit->isVisible());
    // As on screen: the work area with the note over the picture.
    const QImage shown = canvas.area.grab().toImage();
    // The centre of the empty text field shows its plain ground, before any letters are typed that
    // could be hit instead.
    const QColor ground = shown.pixelColor(edit->mapTo(&canvas.area, edit->rect().center()));
    const auto luminance = [](const QColor& c) {
        // Turns a colour value from 0 to 1 into linear light, as needed before the three channels
        // may be weighted and added up.
        const auto linear = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
    };
    const double a = luminance(ground);
    const double b = luminance(colour);
    // The lighter one goes on top, so the ratio is at least 1 whichever way round the colours are;
    // the 0.05 keeps black from dividing by zero. Grey 128 has a luminance of about 0.22: on black
    // that gives 0.27 / 0.05, or about 5.3, and on white 1.05 / 0.27, or about 3.9.
    const double ratio = (qMax(a, b) + 0.05) / (qMin(a, b) + 0.05);
    QVERIFY2(ratio >= 3.0, qPrintable(QStringLiteral("%1 on %2: %3").arg(colour.name(), ground.name()).arg(ratio)));
    // The typed text is in the drawing colour.
    QTest::keyClicks(edit, QStringLiteral("MMMM"));
    const QImage typed = canvas.area.grab().toImage();
    bool found = false;
    for (int y = 0; y < typed.height() && !found; ++y) {
        // One pixel of exactly the colour is enough, as the edges of letters are blended with the
        // ground. Both loops stop at the first match.
        for (int x = 0; x < typed.width() && !found; ++x)
            found = typed.pixelColor(x, y) == colour;
    }
    QVERIFY(found);
}

// ---------------------------------------------------------------------------------------------
// Saving and the cursor

void TestImageNoteWorkArea::savesPictureAndDrawingAsPng()
{
    QMWidgets::App* app = QMWidgets::App::instance();
    Canvas canvas(stripedPicture());
    QVERIFY(QTest::qWaitForWindowActive(&canvas.area));
    // At row 30 with thickness 5, so (120, 30) is pure drawing colour while (60, 60) stays pure
    // picture.
    canvas.draw(line(Mode::Pen, {20, 30}, {220, 30}, 5));
    // A note being typed is not part of the saved picture.
    canvas.draw({Mode::Text, 1, false, {{10, 20}}});
    QVERIFY(canvas.area.noteEditor()->isVisible());
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("marked.png"));
    QString suggested;
    ModalAnswerer answerer(ModalAnswerer::inspectThen(
        [&](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            QVERIFY(dialog);
            // The suggested name has to be read before choosePath() overwrites the field.
            suggested = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
        },
        choosePath(path)));
    canvas.area.slotSave();
    QVERIFY(answerer.answered());
    QVERIFY2(suggested.startsWith(QStringLiteral("EditedScreenShot_")) && suggested.endsWith(QStringLiteral(".png")),
             qPrintable(suggested));
    const QImage written(path);
    // Both sides are brought to one format, since the file may load in a different one and would
    // then not compare equal.
    QCOMPARE(written.convertToFormat(QImage::Format_RGB32),
             canvas.area.resultPixmap().toImage().convertToFormat(QImage::Format_RGB32));
    QCOMPARE(QColor(written.pixel(120, 30)), QColor(Qt::red));
    QCOMPARE(QColor(written.pixel(60, 60)), QColor(stripedPicture().pixel(60, 60)));
    QVERIFY(!canvas.area.isModified());
    // The folder of the chosen path is remembered in the application object, not in the work area.
    QCOMPARE(app->lastSaveDir(), folder.path());
}

void TestImageNoteWorkArea::failedSaveWarnsAndKeepsTheWorkUnsaved()
{
    QMWidgets::App* app = QMWidgets::App::instance();
    Canvas canvas;
    canvas.draw(line(Mode::Line, {20, 30}, {220, 30}));
    QTemporaryDir folder;
    // Neither folder exists, so the file cannot be created there.
    const QString path = folder.filePath(QStringLiteral("missing/folder/marked.png"));
    QString warning;
    // Declared outside the first answer because it must outlive it: the warning box appears after
    // the path has been taken.
    std::unique_ptr<ModalAnswerer> second;
    ModalAnswerer first([&](QWidget* modal) {
        // The answerer for the warning is set up before the path is accepted. Once the dialog
        // closes, saving fails and the warning opens within the same slotSave() call, with no
        // chance to prepare for it then.
        second = std::make_unique<ModalAnswerer>(ModalAnswerer::inspectThen(
            [&](QWidget* box) {
                // Gathers the text of every label in the box, so the test does not depend on which
                // of them names the file.
                for (QLabel* label : box->findChildren<QLabel*>())
                    warning += label->text();
            },
            ModalAnswerer::clickButton(QStringLiteral("Ok"))));
        choosePath(path)(modal);
    });
    canvas.area.slotSave();
    QVERIFY(first.answered());
    QVERIFY(second && second->answered());
    QVERIFY2(warning.contains(QStringLiteral("marked.png")), qPrintable(warning));
    QVERIFY(!QFileInfo::exists(path));
    QVERIFY(canvas.area.isModified());
    // The folder is remembered even though saving there failed.
    QCOMPARE(app->lastSaveDir(), folder.filePath(QStringLiteral("missing/folder")));
}

void TestImageNoteWorkArea::nameWithoutExtensionIsSavedAsPng_data()
{
    // typed: the name entered in the dialog; existing: a file already at the written name, then
    // the answer to the question about replacing it.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("written");
    // The button to press when asked about replacing the file. An empty text means that no file
    // exists yet and that no question may come.
    QTest::addColumn<QString>("replace");
    QTest::addColumn<bool>("saved");
    QTest::newRow("no extension") << "practice & notes" << "practice & notes.png" << "" << true;
    QTest::newRow(".png") << "practice.png" << "practice.png" << "" << true;
    // What follows the last dot counts as an extension, even one that names no image format, and
    // the content is still PNG.
    QTest::newRow("another extension is kept") << "practice.v2" << "practice.v2" << "" << true;
    QTest::newRow("no extension, replacing agreed") << "notes" << "notes.png" << "Yes" << true;
    QTest::newRow("no extension, replacing declined") << "notes" << "notes.png" << "No" << false;
}

void TestImageNoteWorkArea::nameWithoutExtensionIsSavedAsPng()
{
    QFETCH(QString, typed);
    QFETCH(QString, written);
    QFETCH(QString, replace);
    QFETCH(bool, saved);
    Canvas canvas;
    canvas.draw(line(Mode::Line, {20, 30}, {220, 30}));
    QTemporaryDir folder;
    const QString path = folder.filePath(written);
    const QByteArray earlier("an earlier file");
    // Puts a file where the picture is going to be written. Its known content shows later whether
    // it was replaced or left alone.
    if (!replace.isEmpty()) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(earlier);
    }
    std::unique_ptr<ModalAnswerer> question;
    ModalAnswerer dialog([&](QWidget* modal) {
        // As the question comes up after the name has been accepted, its answerer must be in place
        // before that.
        if (!replace.isEmpty())
            question = std::make_unique<ModalAnswerer>(ModalAnswerer::clickButton(replace));
        choosePath(folder.filePath(typed))(modal);
    });
    canvas.area.slotSave();
    QVERIFY(dialog.answered());
    // With no earlier file there is no question object at all, and both sides are false.
    QCOMPARE(question && question->answered(), !replace.isEmpty());
    // Exactly one file under the expected name: no second one without the extension may be left
    // beside it.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList(written));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray content = file.readAll();
    // The first bytes of every PNG file. The escape ends after 89 because P is not a hexadecimal
    // digit.
    QCOMPARE(content.startsWith("\x89PNG"), saved);
    QCOMPARE(content == earlier, !saved);
    // When replacing is declined nothing has been written, so the work must still count as
    // unsaved.
    QCOMPARE(canvas.area.isModified(), !saved);
}

void TestImageNoteWorkArea::toolCursorIsGivenBackOnLeave()
{
    Canvas canvas;
    QEvent enter(QEvent::Enter);
    QEvent leave(QEvent::Leave);
    for (const Mode mode : {Mode::Pen, Mode::Eraser, Mode::FilledOval, Mode::Text}) {
        canvas.area.slotSetMode(mode);
        QApplication::sendEvent(&canvas.area, &enter);
        // Override cursors form a stack in QApplication. Two enters in a row may push only one
        // cursor, or the single leave below would not clear it.
        QApplication::sendEvent(&canvas.area, &enter);
        QVERIFY(QApplication::overrideCursor());
        // Without its picture among the resources every tool shows the arrow.
        QCOMPARE(QApplication::overrideCursor()->shape(), Qt::ArrowCursor);
        QApplication::sendEvent(&canvas.area, &leave);
        QVERIFY(!QApplication::overrideCursor());
    }
    QApplication::sendEvent(&canvas.area, &enter);
    // Hidden with the cursor still set and no leave event sent by the test. An override cursor
    // applies to the whole application, so it must be given back here too.
    canvas.area.hide();
    QVERIFY(!QApplication::overrideCursor());
}

// The moc file is included below because the class with Q_OBJECT is declared in this source and
// not in a header.
STRUMBRELLA_TEST_MAIN(TestImageNoteWorkArea)
#include "tst_ImageNoteWorkArea.moc"
