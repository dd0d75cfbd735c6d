/*
 * Draws the chord views into images and checks the pixels, picture paths, drags and child widgets
 * that result. Most drawing tests take one path: set instrument, chord and size, grab the view,
 * then probe points or compare two grabs that differ in a single input. initTestCase sets up what
 * the rest share, namely flat coloured pictures under the test's own prefix, the library path
 * leading to them and a drag runner that fills the global dragRecord. A test that changes the path
 * has to put it back, and one that counts drags has to reset the record first.
 */
#include "TestPictures.h"

#include <ChordCells.h>
#include <ScreenSizeOverride.h>
#include <TestMain.h>

#include <QMMusic/chords/ChordPhotoView.h>
#include <QMMusic/chords/ChordStandardView.h>
#include <QMMusic/chords/ChordTabView.h>
#include <QMMusic/chords/ChordView.h>

#include <QDrag>
#include <QFile>
#include <QFontMetrics>
#include <QMimeData>
#include <QPushButton>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>

using namespace QMMusic;
using TestSupport::cellValues;

namespace {

// The test's own pictures live under this library prefix, apart from the program's.
const QString TestPrefix = QStringLiteral("chordviewstest/");
// This repeats TestPrefix inside the full resource path, so the two constants have to change
// together.
const QString PictureFolder = QStringLiteral(":/chordviewstest/_resources/imgs/Chords/");

// One character per pitch class starting at C, with 0 for pressed and X for not pressed. C major
// presses C, E and G, which are positions 0, 4 and 7.
const QString CMajorCode = QStringLiteral("0XXX0XX0XXXX");

// Builds the values of a piano chord: 24 keys over two octaves from C, -1 for a key at rest and 0
// for a pressed one. Keys must lie in 0 to 23; key 12 is the C above key 0.
QVector<int> pianoFlags(std::initializer_list<int> pressedKeys)
{
    QVector<int> flags(24, -1);
    for (int key : pressedKeys)
        flags[key] = 0;
    return flags;
}

// Together with isLight this leaves greys from 110 to 200 undecided. A half covered edge pixel,
// say grey 150, fails both checks, so probe points have to lie well inside a shape or well outside
// it.
bool isDark(const QImage& image, const QPoint& point)
{
    return qGray(image.pixel(point)) < 110;
}

bool isLight(const QImage& image, const QPoint& point)
{
    return qGray(image.pixel(point)) > 200;
}

// The fixed format matters to the callers: images are compared whole, which needs equal formats,
// and single pixels are compared with opaque qRgb values.
QImage grabbed(QWidget& widget)
{
    return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Each picture is one flat colour, so a single pixel tells which one a view has drawn: red for
// "a_", green for "b_", blue for photos. Other tests rely on gaps in this list, so do not add
// guitar_002210.jpg or the keyboard picture of A major.
QList<TestPicture> testPictures()
{
    return {
        {QStringLiteral("a_") + CMajorCode + QStringLiteral(".png"), {600, 280}, Qt::red, "PNG"},
        {QStringLiteral("b_") + CMajorCode + QStringLiteral(".png"), {600, 280}, Qt::green, "PNG"},
        {QStringLiteral("piano_") + CMajorCode + QStringLiteral(".jpg"), {100, 100}, Qt::blue, "JPG"},
        {QStringLiteral("guitar_002220.jpg"), {100, 100}, Qt::blue, "JPG"},
    };
}

// What the replaced drag runner saw.
struct DragRecord
{
    // Counts the calls of the runner, so a test can tell no drag from one drag and from several.
    int runs = 0;
    QImage mimeImage;
    QSize pixmapSize;
    Qt::DropActions actions;
};
// The runner is a free function with no object to write to, hence the global. Assign a fresh
// DragRecord before an action whose drags are to be counted.
DragRecord dragRecord;

// Stands in for running the drag, so no test waits for a drop. The mime data belongs to the drag,
// so what is needed is copied out before the drag goes. deleteLater() puts the deletion off, which
// keeps the pointer valid until control is back in the event loop.
void recordDrag(QDrag* drag)
{
    ++dragRecord.runs;
    dragRecord.mimeImage = qvariant_cast<QImage>(drag->mimeData()->imageData());
    dragRecord.pixmapSize = drag->pixmap().size();
    drag->deleteLater();
}

// The right-most dark column in a band of rows; -1 when the band has no dark pixel.
int rightmostDark(const QImage& image, int left, int right, int top, int bottom)
{
    // The column range excludes right, but the row range includes bottom.
    int found = -1;
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x < right; ++x) {
            if (isDark(image, QPoint(x, y)))
                found = qMax(found, x);
        }
    }
    return found;
}

// Pixels dark in the first picture and light in the second: what drawing more added.
QVector<QPoint> addedInk(const QImage& with, const QImage& without)
{
    // Both images must have the same size. A pixel already dark in the second picture is not
    // reported, so a stroke that lies on top of a line counts only where it leaves the line. Greys
    // from 230 to 240 are ignored as noise between the two limits.
    QVector<QPoint> ink;
    for (int y = 0; y < with.height(); ++y) {
        for (int x = 0; x < with.width(); ++x) {
            if (qGray(with.pixel(x, y)) < 230 && qGray(without.pixel(x, y)) > 240)
                ink.append(QPoint(x, y));
        }
    }
    return ink;
}

QRect boundsOf(const QVector<QPoint>& points)
{
    // The union starts from a null rectangle, which adds nothing of its own. For an empty list the
    // result stays null, with width 0, and callers use this to notice that nothing was drawn.
    QRect bounds;
    for (const QPoint& point : points)
        bounds |= QRect(point, QSize(1, 1));
    return bounds;
}

// The top row holding any not quite white pixel; -1 for a white picture.
int topInkRow(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) < 230)
                return y;
        }
    }
    return -1;
}

// Takes the view as an argument so that one view can be drawn twice with a single input changed.
// The difference between the two grabs is then due to that input alone.
QImage drawnChord(ChordBaseView& view, const QString& instrument, const QVector<int>& values, const QString& name,
                  const QSize& size)
{
    view.setInstrument(instrument);
    view.setChord(0, values, name);
    view.resize(size);
    return grabbed(view);
}

}  // namespace

Q_DECLARE_METATYPE(QVector<int>)

class TestChordViews : public QObject
{
    Q_OBJECT

    QTemporaryDir m_pictures;

private slots:
    // Qt Test runs this slot before all the others and skips them if it fails. The folder is a
    // member, so the picture files last as long as the test object.
    void initTestCase()
    {
        QVERIFY(m_pictures.isValid());
        QVERIFY(registerTestPictures(m_pictures.path(), TestPrefix, testPictures()));
        QMWidgets::App::instance()->setLibraryResourcesPath(TestPrefix);
        ChordBaseView::setDragRunner(&recordDrag);
    }

    // The runner is set for the class and not for one view, so it would otherwise stay in place
    // after this test object is done.
    void cleanupTestCase()
    {
        ChordBaseView::setDragRunner(nullptr);
    }

    void keyCodeNamesPressedPitchClasses_data()
    {
        QTest::addColumn<QVector<int>>("flags");
        QTest::addColumn<QString>("code");
        QTest::newRow("C major") << pianoFlags({0, 4, 7}) << CMajorCode;
        // A major is C sharp, E and A, keys 1, 4 and 9.
        QTest::newRow("A major") << pianoFlags({1, 4, 9}) << QStringLiteral("X0XX0XXXX0XX");
        // Key 12 folds onto pitch class 0, so the code cannot tell the octaves apart: keys 0, 12
        // and both together give the same text.
        QTest::newRow("C in the upper octave only") << pianoFlags({12}) << QStringLiteral("0XXXXXXXXXXX");
        QTest::newRow("C in both octaves") << pianoFlags({0, 12}) << QStringLiteral("0XXXXXXXXXXX");
        QTest::newRow("B at the top") << pianoFlags({23}) << QStringLiteral("XXXXXXXXXXX0");
        // Flags missing from a short vector count as not pressed.
        QTest::newRow("no flags") << QVector<int>() << QStringLiteral("XXXXXXXXXXXX");
        QTest::newRow("lower octave only") << QVector<int>{-1, -1, -1, -1, 0} << QStringLiteral("XXXX0XXXXXXX");
    }

    void keyCodeNamesPressedPitchClasses()
    {
        QFETCH(QVector<int>, flags);
        QFETCH(QString, code);
        // No instrument is set here, as the key code depends on the values alone.
        ChordStandardView view;
        view.setChord(0, flags, QStringLiteral("C"));
        QCOMPARE(view.pianoKeyCode(), code);
    }

    void viewsAskForThePictureOfTheirCode_data()
    {
        QTest::addColumn<QString>("instrument");
        QTest::addColumn<QVector<int>>("values");
        QTest::addColumn<QString>("photo");
        QTest::addColumn<QString>("keyboard");  // standard view "a_", tab view "b_"; piano only
        QTest::newRow("guitar") << "guitar" << QVector<int>{0, 0, 2, 2, 1, 0} << "guitar_002210.jpg" << QString();
        // A silent string is written as X in the picture name, while an open one is written as 0.
        QTest::newRow("silent string") << "guitar" << QVector<int>{-1, 0, 3, 2, 2, 1} << "guitar_X03221.jpg"
                                       << QString();
        // The frets are joined without a separator: 9, 11, 9, 10 becomes 911910.
        QTest::newRow("two-digit frets") << "bass2" << QVector<int>{9, 11, 9, 10} << "bass2_911910.jpg" << QString();
        QTest::newRow("balalaika") << "balalaika" << QVector<int>{5, 0, 4} << "balalaika_504.jpg" << QString();
        QTest::newRow("piano") << "piano" << pianoFlags({0, 4, 7, 12}) << "piano_0XXX0XX0XXXX.jpg" << CMajorCode;
    }

    void viewsAskForThePictureOfTheirCode()
    {
        QFETCH(QString, instrument);
        QFETCH(QVector<int>, values);
        QFETCH(QString, photo);
        QFETCH(QString, keyboard);
        ChordView view;
        view.setInstrument(instrument);
        view.setChord(3, values, QStringLiteral("X"));
        QCOMPARE(view.photoView()->picturePath(), PictureFolder + photo);
        // Only the piano has keyboard pictures. The rows of string instruments leave the column
        // empty and check the photo alone.
        if (!keyboard.isEmpty()) {
            QCOMPARE(view.standardView()->picturePath(), PictureFolder + QStringLiteral("a_") + keyboard + ".png");
            QCOMPARE(view.tabView()->picturePath(), PictureFolder + QStringLiteral("b_") + keyboard + ".png");
        }
    }

    void pictureNamesUseTheProgramsLibraryPrefix()
    {
        auto* app = QMWidgets::App::instance();
        app->setLibraryResourcesPath(QStringLiteral("libs/cpp/QMMusic/"));
        ChordPhotoView view;
        view.setInstrument(QStringLiteral("guitar"));
        view.setChord(0, {0, 0, 2, 2, 1, 0}, QStringLiteral("E"));
        // The path is read while the other prefix is set but compared after the prefix is
        // restored. QCOMPARE leaves the function when it fails, so comparing first could leave the
        // wrong prefix for the tests that follow.
        const QString path = view.picturePath();
        app->setLibraryResourcesPath(TestPrefix);
        QCOMPARE(path, QStringLiteral(":/libs/cpp/QMMusic/_resources/imgs/Chords/guitar_002210.jpg"));
    }

    // Geometry of the fret diagram: dots in their fret space, rings and crosses left of the nut,
    // fret lines and nut only where the instrument has them.
    void diagramMarksAndGrid_data()
    {
        QTest::addColumn<QString>("instrument");
        QTest::addColumn<QVector<int>>("values");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<bool>("dark");
        const QSize size(300, 280);
        // Value 0 belongs to the lowest line, y = 238, and value 5 to the top one, y = 48. Value 2
        // therefore sits at 238 - 2 * 38 = 162, and its fret 2 lies in the space from 70 to 110,
        // centred on x = 90.
        const QVector<int> aMajor{0, 0, 2, 2, 2, 0};
        // Strings at y = 48 .. 238 (spacing 38), fret lines at x = 30, 70, .. 270, dots 28 wide.
        QTest::newRow("dot, third string") << "guitar" << aMajor << size << QPoint(90, 162) << true;
        QTest::newRow("dot, fourth string") << "guitar" << aMajor << size << QPoint(90, 124) << true;
        QTest::newRow("dot, fifth string") << "guitar" << aMajor << size << QPoint(90, 86) << true;
        QTest::newRow("no dot on an open string") << "guitar" << aMajor << size << QPoint(90, 219) << false;
        // The middle of the third fret space, halfway between the strings at 124 and 162, where
        // neither a line nor a dot reaches.
        QTest::newRow("empty fret space") << "guitar" << aMajor << size << QPoint(130, 143) << false;
        // The ring is centred on its string at (9, 238), and its top edge lies half a dot's width
        // higher, at 238 - 14 = 224. The strings begin further right, so the centre stays blank.
        QTest::newRow("open ring is hollow") << "guitar" << aMajor << size << QPoint(9, 238) << false;
        QTest::newRow("open ring's top") << "guitar" << aMajor << size << QPoint(9, 224) << true;
        // The same point as the ring's centre: a cross is dark there and a ring is light, so it
        // tells the two marks apart.
        QTest::newRow("silent string's cross") << "guitar" << QVector<int>{-1, 0, 3, 2, 2, 1} << size << QPoint(9, 238)
                                               << true;
        QTest::newRow("fret line") << "guitar" << aMajor << size << QPoint(70, 105) << true;
        // Centred on the line at x = 30, the nut covers about 23 to 37. The points at 24 and 36
        // test both edges, and 40 is just outside. At y = 105 no string is in the way.
        QTest::newRow("nut, 14 wide") << "guitar" << aMajor << size << QPoint(24, 105) << true;
        QTest::newRow("nut's other side") << "guitar" << aMajor << size << QPoint(36, 105) << true;
        QTest::newRow("beside the nut") << "guitar" << aMajor << size << QPoint(40, 105) << false;
        // Second bass: frets 5 to 12 on nine lines 30 apart, strings at 64 .. 226, no nut.
        QTest::newRow("bass2 fret 5 in the first space") << "bass2" << QVector<int>{5, 7, 7, 6} << size
                                                         << QPoint(45, 226) << true;
        // Fret f is centred on 45 + 30 * (f - 5), so fret 5 is at 45 and fret 6 at 75.
        QTest::newRow("bass2 fret 6") << "bass2" << QVector<int>{5, 7, 7, 6} << size << QPoint(75, 64) << true;
        // A line at x = 60 exists only with a spacing of 30; the guitar's spacing of 40 would put
        // the nearest ones at 30 and 70.
        QTest::newRow("bass2 ninth fret line") << "bass2" << QVector<int>{5, 7, 7, 6} << size << QPoint(60, 100) << true;
        QTest::newRow("bass2 has no nut") << "bass2" << QVector<int>{5, 7, 7, 6} << size << QPoint(24, 100) << false;
        // Banjo: strings at 55 .. 235; grid and nut stop at the fourth line (190).
        const QVector<int> banjo{-1, 2, 0, 1, 2};
        // The strings are 45 apart: 55, 100, 145, 190 and 235. y = 167 lies between the third and
        // fourth, y = 212 between the fourth and the short one, so the same fret line is seen at
        // one and missing at the other.
        QTest::newRow("banjo grid above the fourth line") << "banjo" << banjo << size << QPoint(70, 167) << true;
        QTest::newRow("banjo grid ends at the fourth line") << "banjo" << banjo << size << QPoint(70, 212) << false;
        QTest::newRow("banjo nut ends at the fourth line") << "banjo" << banjo << size << QPoint(24, 212) << false;
        QTest::newRow("banjo short string drawn") << "banjo" << banjo << size << QPoint(70, 235) << true;
        // A shape reaching past the sixth fret gets a grid long enough to hold it: balalaika
        // (0, 7, 4) on eight fret lines 34 apart, strings at 77, 144, 211.
        const QVector<int> balalaika{0, 7, 4};
        QTest::newRow("dot on the seventh fret is drawn") << "balalaika" << balalaika << size << QPoint(251, 134) << true;
        QTest::newRow("dot on the fourth fret moves in") << "balalaika" << balalaika << size << QPoint(149, 67) << true;
        // At the usual spacing of 40 a line would stand at 30 + 5 * 40 = 230. At 34 the nearest
        // one is at 234.
        QTest::newRow("fret lines respaced") << "balalaika" << balalaika << size << QPoint(230, 110) << false;
    }

    void diagramMarksAndGrid()
    {
        QFETCH(QString, instrument);
        QFETCH(QVector<int>, values);
        QFETCH(QSize, size);
        QFETCH(QPoint, point);
        QFETCH(bool, dark);
        ChordStandardView view;
        view.setInstrument(instrument);
        view.setChord(0, values, QStringLiteral("A"));
        view.resize(size);
        const QImage image = grabbed(view);
        QVERIFY2(dark ? isDark(image, point) : isLight(image, point),
                 qPrintable(QStringLiteral("grey %1").arg(qGray(image.pixel(point)))));
    }

    // Each line of the tablature carries its string's fret (top line the last value), nothing for
    // a silent string, and two digits for frets from 10.
    void tablatureWritesFretsOnTheirLines()
    {
        ChordTabView view;
        view.setInstrument(QStringLiteral("guitar"));
        // Lines at y = 53, 91, 129, 167, 205, 243 show values 5 down to 0.
        view.setChord(0, {-1, 12, 2, 0, 1, 3}, QStringLiteral("X"));
        view.resize(300, 280);
        const QImage image = grabbed(view);
        // Indexed by string, so the order is the reverse of the lines from top to bottom.
        const int lineY[] = {243, 205, 167, 129, 91, 53};
        // The band from 5 to 17 below a line misses the line itself and catches the lower part of
        // its number. Its right edge then gives the number's width, with -1 for no number.
        auto numberRight = [&](int value) { return rightmostDark(image, 150, 230, lineY[value] + 5, lineY[value] + 17); };
        QCOMPARE(numberRight(0), -1);
        // These strings carry one digit each. The 12 on string 1 has to reach further right, past
        // 185, where a lone digit would stop short of 180.
        for (int string : {2, 3, 4, 5}) {
            QVERIFY2(numberRight(string) > 150 && numberRight(string) < 180,
                     qPrintable(QStringLiteral("string %1: %2").arg(string).arg(numberRight(string))));
        }
        QVERIFY2(numberRight(1) > 185, qPrintable(QString::number(numberRight(1))));
        // The double bar line at the left end of the lines.
        QVERIFY(isDark(image, QPoint(38, 150)) && isDark(image, QPoint(45, 150)));
        // Below the lowest line at 243 the bar must have ended.
        QVERIFY(isLight(image, QPoint(38, 262)));
    }

    void chordNameStandsAboveTheStrings_data()
    {
        QTest::addColumn<bool>("tablature");
        QTest::addColumn<QString>("instrument");
        QTest::addColumn<QVector<int>>("values");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QSize>("size");
        // Diagrams with a dot, a ring or a cross on the top string, in the page's view size and
        // in smaller and larger ones.
        QTest::newRow("diagram, guitar E b aug, dot on top")
            << false << "guitar" << cellValues("x x 1 0 0 3") << "E baug" << QSize(300, 280);
        QTest::newRow("diagram, guitar in a wide flat view")
            << false << "guitar" << cellValues("x x 1 0 0 3") << "E baug" << QSize(420, 160);
        QTest::newRow("diagram, guitar in a small view")
            << false << "guitar" << cellValues("x x 1 0 0 3") << "E baug" << QSize(160, 120);
        // The last value is the top string. Its ring rises above the line, so the name has to
        // clear the mark and not merely the string.
        QTest::newRow("diagram, guitar ring on top")
            << false << "guitar" << cellValues("0 2 2 1 0 0") << "Egg" << QSize(300, 280);
        QTest::newRow("diagram, ukulele cross on top")
            << false << "ukulele" << cellValues("0 0 0 x") << "C maj7" << QSize(300, 280);
        QTest::newRow("diagram, banjo") << false << "banjo" << cellValues("0 2 1 1 4") << "G b sus4" << QSize(300, 280);
        QTest::newRow("diagram, bass2") << false << "bass2" << cellValues("6 8 6 7") << "B b7" << QSize(300, 200);
        QTest::newRow("diagram, balalaika") << false << "balalaika" << cellValues("3 7 4") << "A 9" << QSize(300, 280);
        // Tablature with a number on the top line, in the page's view size, in a small view and
        // in the views of a large window.
        const QVector<int> eMajor = cellValues("0 2 2 1 0 0");
        QTest::newRow("tablature, guitar") << true << "guitar" << eMajor << "E bmaj7" << QSize(300, 280);
        QTest::newRow("tablature, guitar, small") << true << "guitar" << eMajor << "E bmaj7" << QSize(160, 120);
        QTest::newRow("tablature, guitar, large") << true << "guitar" << eMajor << "E bmaj7" << QSize(1400, 480);
        QTest::newRow("tablature, guitar, very large") << true << "guitar" << eMajor << "E bmaj7" << QSize(2900, 1000);
        // With no number on the top line, the line itself is the highest ink the name has to stay
        // above.
        QTest::newRow("tablature, guitar, top string silent")
            << true << "guitar" << cellValues("0 2 2 1 0 x") << "E bmaj7" << QSize(1400, 480);
        QTest::newRow("tablature, bass2, two digits")
            << true << "bass2" << cellValues("13 12 13 11") << "E bmaj7" << QSize(1400, 480);
        QTest::newRow("tablature, banjo")
            << true << "banjo" << cellValues("0 2 1 1 4") << "E bmaj7" << QSize(1400, 480);
        QTest::newRow("tablature, balalaika")
            << true << "balalaika" << cellValues("3 7 4") << "E bmaj7" << QSize(1400, 480);
    }

    // The chord's name lies wholly above the top string and its marks or number, whatever the
    // view's size.
    void chordNameStandsAboveTheStrings()
    {
        QFETCH(bool, tablature);
        QFETCH(QString, instrument);
        QFETCH(QVector<int>, values);
        QFETCH(QString, name);
        QFETCH(QSize, size);
        ChordStandardView diagram;
        ChordTabView tab;
        // The cast gives both branches one common type, so the reference binds to the chosen view
        // itself; without it the two unrelated types would not combine.
        ChordBaseView& view = tablature ? static_cast<ChordBaseView&>(tab) : diagram;
        // What the named picture adds to the nameless one is the name's ink, and the nameless
        // picture alone tells where the strings and their marks begin.
        const QImage withoutName = drawnChord(view, instrument, values, QString(), size);
        const QImage named = drawnChord(view, instrument, values, name, size);
        const QRect nameBox = boundsOf(addedInk(named, withoutName));
        // Guards against a pass with no name at all: a missing name gives a width of 0, while a
        // view 300 wide asks for more than 30.
        QVERIFY2(nameBox.width() > size.width() / 10, qPrintable(QStringLiteral("name %1 wide").arg(nameBox.width())));
        const int stringsTop = topInkRow(withoutName);
        QVERIFY2(nameBox.bottom() < stringsTop,
                 qPrintable(QStringLiteral("name down to %1, strings from %2").arg(nameBox.bottom()).arg(stringsTop)));
    }

    // Where the name has room above the marks it keeps its full size: at a height of 280 the
    // balalaika's top string lies low enough for the name's pixel size of 280 / 7 + 7.
    void diagramNameKeepsItsSizeWhereItHasRoom()
    {
        ChordStandardView view;
        const QImage withoutName =
            drawnChord(view, QStringLiteral("balalaika"), cellValues("3 7 4"), QString(), {300, 280});
        const QImage named =
            drawnChord(view, QStringLiteral("balalaika"), cellValues("3 7 4"), QStringLiteral("H"), {300, 280});
        // Starting from the view's own font leaves the pixel size, 40 + 7 = 47, as the only thing
        // set here. The letter H has a flat top and foot, so its ink height can be compared
        // directly, with one pixel allowed for soft edges.
        QFont font = view.font();
        font.setPixelSize(280 / 7 + 7);
        const QRect nameBox = boundsOf(addedInk(named, withoutName));
        QVERIFY2(qAbs(nameBox.height() - QFontMetrics(font).tightBoundingRect(QStringLiteral("H")).height()) <= 1,
                 qPrintable(QString::number(nameBox.height())));
    }

    void tablatureNumbersBreakTheirLines_data()
    {
        QTest::addColumn<QString>("instrument");
        QTest::addColumn<QVector<int>>("values");
        QTest::addColumn<QSize>("size");
        QTest::newRow("guitar") << "guitar" << cellValues("x 12 2 0 1 3") << QSize(300, 280);
        QTest::newRow("guitar, small") << "guitar" << cellValues("3 2 0 0 0 3") << QSize(200, 140);
        QTest::newRow("balalaika") << "balalaika" << cellValues("3 7 4") << QSize(300, 280);
        QTest::newRow("bass2, two digits") << "bass2" << cellValues("13 12 13 11") << QSize(300, 280);
    }

    // Each number stands in a gap of its line, as in printed tablature: on the line's rows,
    // beside and between the strokes of the digits, no line shows; away from the numbers the
    // line runs on.
    void tablatureNumbersBreakTheirLines()
    {
        QFETCH(QString, instrument);
        QFETCH(QVector<int>, values);
        QFETCH(QSize, size);
        ChordTabView view;
        const QImage image = drawnChord(view, instrument, values, QStringLiteral("X"), size);
        for (int string = 0; string < values.size(); ++string) {
            // A silent string has no number, so there is no gap to look for.
            if (values.at(string) < 0)
                continue;
            // Muting just this string gives a reference picture in which its line runs unbroken
            // while the other numbers stay as they are.
            QVector<int> muted = values;
            muted[string] = -1;
            const QImage plainLine = drawnChord(view, instrument, muted, QStringLiteral("X"), size);
            const QVector<QPoint> digits = addedInk(image, plainLine);
            const QRect digitsBox = boundsOf(digits);
            QVERIFY2(!digitsBox.isEmpty(), qPrintable(QStringLiteral("string %1 shows no number").arg(string)));
            // Strokes on the line's own rows are dark in both pictures and therefore missing from
            // digits. For this reason whole columns that hold a stroke anywhere are exempt below,
            // and not single points.
            QSet<int> strokeColumns;
            for (const QPoint& point : digits)
                strokeColumns.insert(point.x());
            const int besideLeft = digitsBox.left() - 12;
            const int besideRight = digitsBox.right() + 12;
            int lineRows = 0;
            for (int y = digitsBox.top(); y <= digitsBox.bottom(); ++y) {
                // Rows that are dark on both sides in the reference picture are the rows of the
                // line; the remaining rows of the digits are not of interest.
                if (!isDark(plainLine, QPoint(besideLeft, y)) || !isDark(plainLine, QPoint(besideRight, y)))
                    continue;
                ++lineRows;
                // Twelve pixels away from the digits the line must be back, which limits how wide
                // the gap may be.
                QVERIFY2(isDark(image, QPoint(besideLeft, y)) && isDark(image, QPoint(besideRight, y)),
                         qPrintable(QStringLiteral("string %1: the line stops short of its number").arg(string)));
                // The gap must also leave two blank columns on each side of the number.
                for (int x = digitsBox.left() - 2; x <= digitsBox.right() + 2; ++x) {
                    QVERIFY2(
                        strokeColumns.contains(x) || isLight(image, QPoint(x, y)),
                        qPrintable(
                            QStringLiteral("string %1: line through the number at %2, %3").arg(string).arg(x).arg(y)));
                }
            }
            // Without this count a number drawn clear of its line would pass, because no row would
            // have been examined.
            QVERIFY2(lineRows > 0, qPrintable(QStringLiteral("string %1: number beside its line").arg(string)));
        }
    }

    void pianoViewsDrawTheirKeyboardPicturesUnderTheName()
    {
        ChordStandardView standard;
        ChordTabView tab;
        struct Case
        {
            // Points to one of the two views on the stack above, so nothing is owned here.
            ChordBaseView* view;
            QRgb colour;
        };
        for (const Case& c : {Case{&standard, qRgb(255, 0, 0)}, Case{&tab, qRgb(0, 255, 0)}}) {
            c.view->setInstrument(QStringLiteral("piano"));
            c.view->setChord(48, pianoFlags({0, 4, 7}), QStringLiteral("C"));
            // Half the size of the 600 x 280 picture, so it fills the view without a margin. The
            // pictures are flat PNG files, which lose no colour, so the pixels can be compared
            // exactly.
            c.view->resize(300, 140);
            const QImage image = grabbed(*c.view);
            QCOMPARE(image.pixel(150, 120), c.colour);
            QCOMPARE(image.pixel(20, 2), c.colour);
            // The translucent white box behind the name, over the picture's top line.
            const QRgb boxed = image.pixel(141, 2);
            // The pictures have at least two channels at 0. All three above 180 show that white
            // lies over them.
            QVERIFY2(qRed(boxed) > 180 && qGreen(boxed) > 180 && qBlue(boxed) > 180, qPrintable(QString::number(boxed, 16)));
        }
    }

    void pianoViewWithoutPictureStillShowsTheName()
    {
        ChordStandardView view;
        view.setInstrument(QStringLiteral("piano"));
        view.setChord(0, pianoFlags({1, 4, 9}), QStringLiteral("A"));
        view.resize(300, 140);
        const QImage image = grabbed(view);
        // No picture is registered for this chord, so the place where the keyboard would be stays
        // light, and the name still has to show in the top rows.
        QVERIFY(isLight(image, QPoint(150, 120)));
        // The search begins at column 100 and answers -1 for none, so any positive result means
        // ink was found.
        QVERIFY(rightmostDark(image, 100, 200, 0, 35) > 0);
    }

    void photoViewDrawsItsPictureFittedAndCentred()
    {
        ChordPhotoView view;
        view.setInstrument(QStringLiteral("guitar"));
        view.setChord(0, {0, 0, 2, 2, 2, 0}, QStringLiteral("A"));
        // A square picture in a tall view: scaled to 200 x 200, from y = 50 to 250.
        view.resize(200, 300);
        const QImage image = grabbed(view);
        const QRgb middle = image.pixel(100, 150);
        // The photo is a JPG, whose colours may shift a little, so limits are used in place of an
        // exact match. The bars above and below are plain background and are compared exactly.
        QVERIFY2(qBlue(middle) > 200 && qRed(middle) < 60 && qGreen(middle) < 60, qPrintable(QString::number(middle, 16)));
        QVERIFY(qBlue(image.pixel(100, 55)) > 200);
        QCOMPARE(image.pixel(100, 40), qRgb(71, 71, 71));
        QCOMPARE(image.pixel(100, 260), qRgb(71, 71, 71));
    }

    void photoViewWithoutPictureShowsItsBackground_data()
    {
        QTest::addColumn<QString>("instrument");
        QTest::addColumn<QVector<int>>("values");
        // This name, guitar_002210.jpg, is not among the registered pictures, and neither is any
        // picture of the bass.
        QTest::newRow("chord without picture") << "guitar" << QVector<int>{0, 0, 2, 2, 1, 0};
        QTest::newRow("instrument without pictures") << "bass" << QVector<int>{0, 0, 2, 2};
        QTest::newRow("nothing set yet") << QString() << QVector<int>();
    }

    void photoViewWithoutPictureShowsItsBackground()
    {
        QFETCH(QString, instrument);
        QFETCH(QVector<int>, values);
        ChordPhotoView view;
        view.setInstrument(instrument);
        view.setChord(0, values, QStringLiteral("E"));
        view.resize(120, 90);
        const QImage image = grabbed(view);
        // The two outer corners and the middle: 119 and 89 are the last column and row of a 120 x
        // 90 view.
        for (const QPoint& point : {QPoint(0, 0), QPoint(60, 45), QPoint(119, 89)})
            QCOMPARE(image.pixel(point), qRgb(71, 71, 71));
    }

    void viewsWithoutValuesPaintSafely_data()
    {
        QTest::addColumn<QString>("instrument");
        // The empty name covers a view that has been given no usable instrument.
        for (const char* name : {"guitar", "piano", "banjo", "bass2", ""})
            QTest::newRow(name) << QString::fromLatin1(name);
    }

    void viewsWithoutValuesPaintSafely()
    {
        QFETCH(QString, instrument);
        ChordView view;
        view.setInstrument(instrument);
        view.resize(400, 300);
        // Grabbing forces a paint, once before any chord has been set and once after setting an
        // empty one. The point is to get through both without reading values that are not there.
        QVERIFY(!view.grab().isNull());
        view.setChord(0, {}, QString());
        QVERIFY(!view.grab().isNull());
    }

    void dragCarriesTheRenderedView()
    {
        ChordStandardView view;
        view.setInstrument(QStringLiteral("guitar"));
        view.setChord(0, {0, 0, 2, 2, 2, 0}, QStringLiteral("A"));
        view.resize(160, 120);
        const QImage shown = grabbed(view);

        // No QDrag exists here to take over the mime data, so the test owns it.
        std::unique_ptr<QMimeData> mimeData(view.createDragMimeData(view.renderedPicture()));
        QVERIFY(mimeData->hasImage());
        // Images of different formats never compare equal, so the carried picture is first brought
        // to the format of the grab.
        const QImage carried = qvariant_cast<QImage>(mimeData->imageData()).convertToFormat(QImage::Format_RGB32);
        QCOMPARE(carried, shown);

        // Clears what earlier tests left behind, since the count below has to be exactly one.
        dragRecord = DragRecord();
        view.startDrag();
        QCOMPARE(dragRecord.runs, 1);
        QCOMPARE(dragRecord.mimeImage.convertToFormat(QImage::Format_RGB32), shown);
        QCOMPARE(dragRecord.pixmapSize, QSize(160, 120));
    }

    void dragStartsBeyondTheDragDistance_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<QPoint>("offset");
        QTest::addColumn<int>("drags");
        const int distance = QApplication::startDragDistance();
        QTest::newRow("exactly the distance") << int(Qt::LeftButton) << QPoint(distance, 0) << 0;
        // The distance has to be exceeded: reaching it exactly, as in the row before, starts
        // nothing.
        QTest::newRow("one pixel more") << int(Qt::LeftButton) << QPoint(distance + 1, 0) << 1;
        // Both directions add up. With a distance of 10 the offset is (6, -6): neither part
        // reaches 10, but their sum of 12 exceeds it.
        QTest::newRow("manhattan length") << int(Qt::LeftButton) << QPoint(distance / 2 + 1, -(distance / 2 + 1)) << 1;
        QTest::newRow("right button held") << int(Qt::RightButton) << QPoint(3 * distance, 0) << 0;
    }

    void dragStartsBeyondTheDragDistance()
    {
        QFETCH(int, button);
        QFETCH(QPoint, offset);
        QFETCH(int, drags);
        const auto mouseButton = Qt::MouseButton(button);
        // The list type is spelled out because the three pointers have different types and would
        // not be deduced to the common base.
        for (ChordBaseView* view : std::initializer_list<ChordBaseView*>{new ChordStandardView, new ChordTabView,
                                                                         new ChordPhotoView}) {
            std::unique_ptr<ChordBaseView> owner(view);
            view->resize(200, 150);
            dragRecord = DragRecord();
            const QPoint start(60, 60);
            QMouseEvent press(QEvent::MouseButtonPress, start, mouseButton, mouseButton, Qt::NoModifier);
            QApplication::sendEvent(view, &press);
            // A move is not caused by a button, so the changed button is NoButton and the held one
            // goes into the buttons argument. sendEvent() delivers at once, so the record can be
            // read straight after.
            QMouseEvent move(QEvent::MouseMove, start + offset, Qt::NoButton, mouseButton, Qt::NoModifier);
            QApplication::sendEvent(view, &move);
            QCOMPARE(dragRecord.runs, drags);
        }
    }

    void appendUniqueLineKeepsEachLineOnceInUtf8()
    {
        const QString name = QStringLiteral("unique-lines.txt");
        const QString path = QMWidgets::App::instance()->homeFolder(false) + name;
        // The file lies in the program's home folder and outlives a run, so lines left by an
        // earlier run have to go first.
        QFile::remove(path);
        const QString greeting = QStringLiteral("Grüße \u2603 \u4F60\u597D");
        QMMusic::appendUniqueLine(name, greeting);
        QMMusic::appendUniqueLine(name, QStringLiteral("plain"));
        QMMusic::appendUniqueLine(name, greeting);
        // Lines that differ only in case are different lines, so this one is added while the
        // second greeting is not.
        QMMusic::appendUniqueLine(name, QStringLiteral("PLAIN"));
        // Opened without the Text flag, so the raw bytes are compared: UTF-8, and a single "\n"
        // after each line.
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), (greeting + QStringLiteral("\nplain\nPLAIN\n")).toUtf8());
    }

    void chordViewHandsTheChordToItsThreeViews()
    {
        ChordView view;
        view.setInstrument(QStringLiteral("mandolin"));
        const QVector<int> values{2, 2, 4, 5};
        view.setChord(17, values, QStringLiteral("B b6"));
        // The index, values, name and instrument are set on the parent only, so each child can
        // have them only if the parent passed them on.
        for (ChordBaseView* child : std::initializer_list<ChordBaseView*>{view.standardView(), view.tabView(), view.photoView()}) {
            QCOMPARE(child->parentWidget(), &view);
            QCOMPARE(child->chordIndex(), 17);
            QCOMPARE(child->chordValues(), values);
            QCOMPARE(child->chordName(), QStringLiteral("B b6"));
            QCOMPARE(child->instrument(), QStringLiteral("mandolin"));
            QCOMPARE(child->toolTip(), QStringLiteral("Drag&Drop this picture to any editor"));
        }
    }

    void instrumentNamesTheLabel()
    {
        ChordView view;
        QCOMPARE(view.objectName(), QStringLiteral("ChordView"));
        view.setInstrument(QStringLiteral("ukulele"));
        QCOMPARE(view.instrumentLabel()->objectName(), QStringLiteral("InstrumentLabel_ukulele"));
        // Equal minimum and maximum sizes fix the label at 40 x 105, whatever room the layout
        // offers.
        QCOMPARE(view.instrumentLabel()->minimumSize(), QSize(40, 105));
        QCOMPARE(view.instrumentLabel()->maximumSize(), QSize(40, 105));
    }

    void playButtonAsksToPlay()
    {
        ChordView view;
        view.show();
        // The window has to be up before the click, so that the button is laid out and visible.
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        // The SIGNAL() text is matched at run time, so renaming play() would not be caught by the
        // compiler here.
        QSignalSpy spy(&view, SIGNAL(play()));
        auto* button = view.findChild<QPushButton*>(QStringLiteral("PlayButton"));
        QVERIFY(button);
        QVERIFY(button->text().isEmpty());
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(spy.size(), 1);
    }

    void optionsColumnIsNarrowerOnSmallScreens()
    {
        for (const bool small : {false, true}) {
            // The override has to be in place before the view is built, as the width is read right
            // after construction. It is made anew in each pass and goes out of scope after the
            // view, so the two sizes do not mix.
            TestSupport::ScreenSizeOverride screen(small ? QSize(320, 470) : QSize(1920, 1080));
            ChordView view;
            auto* column = view.findChild<QFrame*>(QStringLiteral("ViewOptionsFrame"));
            QVERIFY(column);
            QCOMPARE(column->maximumWidth(), small ? 56 : 64);
        }
    }
};

STRUMBRELLA_TEST_MAIN(TestChordViews)
#include "tst_ChordViews.moc"
