// The pixmap label fits or fills its picture at the screen's full sharpness. The same cases run
// once at the normal scale and once on a screen of twice the density.
#include <TestMain.h>

#include <QMWidgets/application/App.h>
#include <QMWidgets/labels/Label.h>

#include <QPainter>

namespace {
// The logical rectangle that the picture covers in a grabbed label, found by its colour.
QRect pictureArea(const QImage& grabbed, const QColor& colour)
{
    // The scan runs over device pixels, while the expected rectangles are in label units, hence
    // the division at the end.
    const qreal ratio = grabbed.devicePixelRatio();
    // A default QRect is null, and uniting it with a first pixel gives just that pixel. If no
    // pixel matches it stays null, which the callers see as isEmpty().
    QRect device;
    for (int y = 0; y < grabbed.height(); ++y) {
        for (int x = 0; x < grabbed.width(); ++x) {
            // Only exact matches count, so edge pixels blended with the background are left out of
            // the area.
            if (grabbed.pixelColor(x, y) == colour)
                device |= QRect(x, y, 1, 1);
        }
    }
    // At a ratio of 2, a device area starting at x = 100 and 200 wide becomes x = 50 and 100 wide.
    return QRect(qRound(device.x() / ratio), qRound(device.y() / ratio), qRound(device.width() / ratio),
                 qRound(device.height() / ratio));
}

// Counts how often the label is painted.
class CountingLabel : public QMWidgets::Label
{
public:
    using QMWidgets::Label::Label;
    // Lets a test tell whether a call led to a repaint. A grab() raises it too, as it renders
    // through the same handler, so compare the count before grabbing.
    int paints = 0;

protected:
    // The base class still does the drawing, so a grabbed CountingLabel shows what a plain Label
    // would.
    void paintEvent(QPaintEvent* event) override
    {
        ++paints;
        QMWidgets::Label::paintEvent(event);
    }
};

QPixmap filled(const QSize& size, const QColor& colour)
{
    QPixmap picture(size);
    picture.fill(colour);
    return picture;
}
}  // namespace

class TestPixmapLabel : public QObject
{
    Q_OBJECT

private slots:
    void fitsOrFillsThePicture_data();
    void fitsOrFillsThePicture();
    void pictureIsDrawnOneDevicePixelPerPicturePixel();
    void nothingToDrawIsNoFault();
    void newFillModeShowsAtTheNextPaint();
};

void TestPixmapLabel::fitsOrFillsThePicture_data()
{
    QTest::addColumn<QSize>("labelSize");
    QTest::addColumn<QSize>("pictureSize");
    // 0 fits the whole picture into the label. The table uses both 1 and 2 for filling, and in
    // both cases the entire label must be covered.
    QTest::addColumn<int>("mode");
    QTest::addColumn<QRect>("covered");
    // The height limits the fit: the picture stays 100 x 100 and is centred, with (200 - 100) / 2
    // = 50 free on the left.
    QTest::newRow("fit, square in wide") << QSize(200, 100) << QSize(100, 100) << 0 << QRect(50, 0, 100, 100);
    QTest::newRow("fill, square in wide") << QSize(200, 100) << QSize(100, 100) << 1 << QRect(0, 0, 200, 100);
    // The width limits the fit: 100 / 400 shrinks the picture to 100 x 25. The free height of 75
    // halves to 37.5, which counts as 37.
    QTest::newRow("fit, wide in square") << QSize(100, 100) << QSize(400, 100) << 0 << QRect(0, 37, 100, 25);
    QTest::newRow("fill, wide in square") << QSize(100, 100) << QSize(400, 100) << 2 << QRect(0, 0, 100, 100);
    // The picture grows tenfold to 100 x 100, so fitting does not stop at its own size.
    QTest::newRow("fit, small picture grows") << QSize(200, 100) << QSize(10, 10) << 0 << QRect(50, 0, 100, 100);
}

void TestPixmapLabel::fitsOrFillsThePicture()
{
    QFETCH(QSize, labelSize);
    QFETCH(QSize, pictureSize);
    QFETCH(int, mode);
    QFETCH(QRect, covered);
    QMWidgets::Label label(nullptr);
    label.setFixedSize(labelSize);
    label.setFillMode(mode);
    label.setPixmap(filled(pictureSize, Qt::red));

    // The label is never shown here; grab() renders it all the same.
    const QImage grabbed = label.grab().toImage();

    // Confirms the grab has the screen's density. A grab at ratio 1 on a dense screen could give
    // the right rectangle and still be blurred.
    QCOMPARE(grabbed.devicePixelRatio(), QMWidgets::App::devicePixelRatio());
    QCOMPARE(pictureArea(grabbed, Qt::red), covered);
}

void TestPixmapLabel::pictureIsDrawnOneDevicePixelPerPicturePixel()
{
    // A fine stripe pattern survives only when the picture is not resampled.
    const qreal ratio = QMWidgets::App::devicePixelRatio();
    // The label is 100 units high, so at a ratio of 2 the picture has 200 pixels for 200 device
    // pixels and needs no scaling.
    const int side = qRound(100 * ratio);
    QImage stripes(side, side, QImage::Format_RGB32);
    for (int x = 0; x < side; ++x) {
        // Stripes one pixel wide: even columns blue, odd ones white. Scaling or a shift by one
        // pixel would change the colours.
        for (int y = 0; y < side; ++y)
            stripes.setPixelColor(x, y, x % 2 ? Qt::white : Qt::blue);
    }
    QMWidgets::Label label(nullptr);
    label.setFixedSize(200, 100);
    label.setPixmap(QPixmap::fromImage(stripes));

    const QImage grabbed = label.grab().toImage();

    // The same centring as for a square picture in a wide label: 50 units on the left, 100 device
    // pixels at a ratio of 2.
    const int left = qRound(50 * ratio);
    // The stripes run vertically, so one row through the middle tells as much as all of them.
    for (int x = 0; x < side; ++x)
        QCOMPARE(grabbed.pixelColor(left + x, side / 2), stripes.pixelColor(x, side / 2));
}

void TestPixmapLabel::nothingToDrawIsNoFault()
{
    QMWidgets::Label label(nullptr);
    label.setFixedSize(200, 100);
    // A label that was never given a picture must still paint, and show none of the colour.
    QVERIFY(pictureArea(label.grab().toImage(), Qt::red).isEmpty());

    label.setPixmap(filled(QSize(100, 100), Qt::red));
    // Now there is a picture but no room: the label has zero width and height, so the fit has
    // nothing to scale into.
    label.setFixedSize(0, 0);
    QVERIFY(pictureArea(label.grab().toImage(), Qt::red).isEmpty());
}

void TestPixmapLabel::newFillModeShowsAtTheNextPaint()
{
    CountingLabel label(nullptr);
    label.setFixedSize(200, 100);
    label.setPixmap(filled(QSize(100, 100), Qt::red));
    label.show();
    QVERIFY(QTest::qWaitForWindowExposed(&label));
    QTRY_VERIFY(label.paints > 0);
    // Lets late paints from showing the window finish, so they fall into paintsBefore and not into
    // the comparison below.
    QTest::qWait(50);
    const int paintsBefore = label.paints;

    // Changing the mode alone schedules no paint: after 100 ms of running the event loop the count
    // is unchanged.
    label.setFillMode(1);
    QTest::qWait(100);
    QCOMPARE(label.paints, paintsBefore);

    // Setting a picture does schedule a paint, and that paint takes up the mode set earlier: the
    // square picture covers all 200 x 100 and not just the middle 100.
    label.setPixmap(filled(QSize(100, 100), Qt::red));
    QTRY_VERIFY(label.paints > paintsBefore);
    QCOMPARE(pictureArea(label.grab().toImage(), Qt::red), QRect(0, 0, 200, 100));
}

STRUMBRELLA_TEST_MAIN(TestPixmapLabel)
#include "tst_PixmapLabel.moc"
