/*
 * Checks the picture effects by comparing single pixels with numbers worked out by hand. The
 * helpers in the unnamed namespace build small pictures and turn results into lists of alphas or
 * HSV values. Each slot makes its own input, calls one or more MGraphX functions on it and
 * compares the returned picture, so the tests share no state and can run in any order. Slots
 * ending in _data supply the rows that Qt Test feeds to the slot of the same name through QFETCH.
 * Several tests also check that the input picture, or the painter's state, is the same afterwards.
 */
#include <TestMain.h>

#include <MGraphX/ImageEffects.h>

#include <QPainter>

namespace {

QImage filled(int width, int height, QImage::Format format, const QColor& colour)
{
    // A new QImage holds undefined pixels, so it is filled before anyone reads it.
    QImage image(width, height, format);
    image.fill(colour);
    return image;
}

QImage column(const QList<QRgb>& premultiplied)
{
    // setPixel and pixel pass the raw 32-bit value through for this format. The values given must
    // therefore already be premultiplied, with no colour channel above its alpha, and they read
    // back unscaled.
    QImage image(1, premultiplied.size(), QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < premultiplied.size(); ++y)
        image.setPixel(0, y, premultiplied.at(y));
    return image;
}

QList<int> alphasOf(const QImage& image)
{
    // Goes row by row, so the list for a picture one pixel wide runs from top to bottom.
    QList<int> alphas;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            alphas.append(qAlpha(image.pixel(x, y)));
    return alphas;
}

QList<int> hsvOf(QRgb pixel)
{
    // Whole-number HSV: hue 0 to 359, saturation and value 0 to 255. A grey has no hue and gives
    // -1.
    int h = 0, s = 0, v = 0;
    QColor::fromRgba(pixel).getHsv(&h, &s, &v);
    return {h, s, v};
}

}  // namespace

class TestImageEffects : public QObject
{
    Q_OBJECT

private slots:
    void grayscale_data();
    void grayscale();
    void brightnessAndContrast_data();
    void brightnessAndContrast();
    void recolourTurnsOneHue();
    void recolourLeavesOtherHuesAndKeepsAlpha();
    void recolourOfANullImage();
    void blurOfAColumn();
    void blurStrengthFollowsTheRadius_data();
    void blurStrengthFollowsTheRadius();
    void blurStaysInsideItsRectangle();
    void blurOfAlphaOnly();
    void alphaMask();
    void badge();
};

void TestImageEffects::grayscale_data()
{
    QTest::addColumn<QImage>("image");
    QTest::addColumn<QRgb>("expected");
    // The expected grey is the plain average with the fraction dropped, not a weighted one: (255 +
    // 0 + 0) / 3 = 85. Alpha 200 is carried over.
    QTest::newRow("ARGB32") << filled(3, 2, QImage::Format_ARGB32, QColor(255, 0, 0, 200)) << qRgba(85, 85, 85, 200);
    // 10 + 20 + 31 = 61, and 61 / 3 gives 20, so this row fails if the average is rounded up.
    QTest::newRow("RGB32") << filled(3, 2, QImage::Format_RGB32, QColor(10, 20, 31)) << qRgb(20, 20, 20);
    QTest::newRow("RGB888") << filled(3, 2, QImage::Format_RGB888, QColor(255, 0, 0)) << qRgb(85, 85, 85);
    QTest::newRow("Grayscale8") << filled(3, 2, QImage::Format_Grayscale8, QColor(90, 90, 90)) << qRgb(90, 90, 90);
    QImage indexed(3, 2, QImage::Format_Indexed8);
    // Pixels of this format are indexes, so the averaging has to reach the table's colours: (0 +
    // 30 + 90) / 3 = 40.
    indexed.setColorTable({qRgba(0, 30, 90, 255)});
    indexed.fill(0);
    QTest::newRow("Indexed8") << indexed << qRgb(40, 40, 40);
}

void TestImageEffects::grayscale()
{
    QFETCH(QImage, image);
    QFETCH(QRgb, expected);
    // copy() duplicates the pixel data. A plain assignment would share it, and a write that went
    // past the sharing would then change both pictures and go unnoticed.
    const QImage before = image.copy();
    const QImage grey = MGraphX::toGrayscale(image);
    QCOMPARE(grey.size(), image.size());
    for (int y = 0; y < grey.height(); ++y)
        for (int x = 0; x < grey.width(); ++x)
            QCOMPARE(grey.pixel(x, y), expected);
    QCOMPARE(image, before);
}

void TestImageEffects::brightnessAndContrast_data()
{
    QTest::addColumn<QImage>("image");
    QTest::addColumn<int>("brightness");
    QTest::addColumn<int>("contrast");
    QTest::addColumn<QRgb>("expected");
    // Each expected colour fits (channel + brightness) * (127 + contrast) / 127, cut to 0-255,
    // while alpha 77 never changes.
    const QImage sample = filled(2, 2, QImage::Format_ARGB32, QColor(50, 100, 250, 77));
    QTest::newRow("unchanged") << sample << 0 << 0 << qRgba(50, 100, 250, 77);
    QTest::newRow("brightest") << sample << 300 << 0 << qRgba(255, 255, 255, 77);
    // Contrast -127 makes the factor 0, so each channel drops to black rather than to a middle
    // grey.
    QTest::newRow("flat") << sample << 0 << -127 << qRgba(0, 0, 0, 77);
    // Brightness is added before the scaling: (50 + 10) * 2 = 120 and (100 + 10) * 2 = 220, while
    // (250 + 10) * 2 is cut to 255. Scaling first would give 110 for red.
    QTest::newRow("double contrast") << sample << 10 << 127 << qRgba(120, 220, 255, 77);
    QTest::newRow("darker") << sample << -60 << 0 << qRgba(0, 40, 190, 77);
    // The factor is 128 / 127: 250 becomes 251.97 and is stored as 251, 100 becomes 100.79 and
    // stays 100.
    QTest::newRow("fraction dropped") << sample << 0 << 1 << qRgba(50, 100, 251, 77);
    // Five bits of red can hold 16 or 24 but not 20, so an exact 20 shows that the result has a
    // wider format than the input.
    QTest::newRow("16-bit input") << filled(2, 2, QImage::Format_RGB16, QColor(0, 0, 0)) << 20 << 0
                                  << qRgb(20, 20, 20);
}

void TestImageEffects::brightnessAndContrast()
{
    QFETCH(QImage, image);
    QFETCH(int, brightness);
    QFETCH(int, contrast);
    QFETCH(QRgb, expected);
    const QImage result = MGraphX::adjustBrightnessContrast(image, brightness, contrast);
    // Opposite corners are checked, so a loop that stops short of the last row or column is
    // noticed.
    QCOMPARE(result.pixel(1, 1), expected);
    QCOMPARE(result.pixel(0, 0), expected);
}

void TestImageEffects::recolourTurnsOneHue()
{
    QImage image(3, 1, QImage::Format_ARGB32);
    image.setPixel(0, 0, qRgb(0, 0, 255));                         // hue 240
    image.setPixel(1, 0, QColor::fromHsv(240, 128, 200).rgb());    // same hue, half saturation
    // Still close enough to be turned. The next test uses hue 250, 10 degrees away, which is left
    // alone, so the two tests together fix the limit.
    image.setPixel(2, 0, QColor::fromHsv(231, 255, 255).rgb());    // 9 degrees away
    const QColor to = QColor::fromHsv(0, 128, 200);
    const QImage result = MGraphX::recolorImage(image, QColor(0, 0, 255), to);
    QCOMPARE(result.format(), QImage::Format_ARGB32_Premultiplied);
    // The source is fully saturated at full value, so it takes the target's own saturation and
    // value: 255 * 128 / 255 = 128 and 255 * 200 / 255 = 200.
    QCOMPARE(hsvOf(result.pixel(0, 0)), (QList<int>{0, 128, 200}));
    // Saturation and value scale by 128 / 255 and 200 / 255, fractions dropped.
    QCOMPARE(hsvOf(result.pixel(1, 0)), (QList<int>{0, 64, 156}));
    // Hues are taken modulo 359: 231 - 240 + 0 + 359 = 350.
    QCOMPARE(hsvOf(result.pixel(2, 0)).at(0), 350);
}

void TestImageEffects::recolourLeavesOtherHuesAndKeepsAlpha()
{
    QImage image(3, 1, QImage::Format_ARGB32);
    const QRgb farHue = QColor::fromHsv(250, 255, 255).rgb();
    image.setPixel(0, 0, farHue);
    // A grey has hue -1 and must not be matched by way of the modulo arithmetic.
    image.setPixel(1, 0, qRgb(90, 90, 90));
    image.setPixel(2, 0, qRgba(0, 0, 255, 128));
    // The result is premultiplied, where red at alpha 128 is stored as 128. Converting back to
    // plain ARGB32 gives the full 255 that the checks below expect.
    const QImage result = MGraphX::recolorImage(image, Qt::blue, Qt::red)
                              .convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(result.pixel(0, 0), farHue);
    QCOMPARE(result.pixel(1, 0), qRgb(90, 90, 90));
    QCOMPARE(qAlpha(result.pixel(2, 0)), 128);
    QCOMPARE(qRed(result.pixel(2, 0)), 255);
    QCOMPARE(qBlue(result.pixel(2, 0)), 0);

    // Pictures of other formats are converted first.
    QImage indexed(2, 2, QImage::Format_Indexed8);
    indexed.setColorTable({qRgb(0, 0, 255)});
    indexed.fill(0);
    QCOMPARE(MGraphX::recolorImage(indexed, Qt::blue, Qt::green).pixel(1, 1), qRgb(0, 255, 0));
}

// Besides recolouring, blur and greyscale must also hand back a null picture for a null picture.
void TestImageEffects::recolourOfANullImage()
{
    QVERIFY(MGraphX::recolorImage(QImage(), Qt::blue, Qt::red).isNull());
    QVERIFY(MGraphX::blurRect(QImage(), QRect(0, 0, 5, 5), 3, false).isNull());
    QVERIFY(MGraphX::toGrayscale(QImage()).isNull());
}

void TestImageEffects::blurOfAColumn()
{
    const QImage image = column({qRgba(0, 0, 0, 0), qRgba(160, 160, 160, 160), qRgba(0, 0, 0, 0)});
    const QImage result = MGraphX::blurRect(image, QRect(0, 0, 1, 3), 1, false);
    QCOMPARE(result.format(), QImage::Format_ARGB32_Premultiplied);
    // Radius 1 weighs 14 sixteenths. Going down, the middle becomes 160 * 14 / 16 = 140 and the
    // bottom keeps 2 / 16 of that, 17.5. Going up, the middle becomes 17.5 + (140 - 17.5) * 14 /
    // 16 = 124.7 and the top keeps 2 / 16 of that, 15.6. With the fractions dropped this is 15,
    // 124, 17, so the order of the passes shows in the uneven ends.
    QCOMPARE(alphasOf(result), (QList<int>{15, 124, 17}));
    QCOMPARE(qRed(result.pixel(0, 1)), 124);
    QCOMPARE(alphasOf(image), (QList<int>{0, 160, 0}));
}

void TestImageEffects::blurStrengthFollowsTheRadius_data()
{
    QTest::addColumn<int>("radius");
    QTest::addColumn<int>("lower");
    // Weight 16 of 16 takes each pixel entirely from itself. The other rows follow the same way:
    // 255 * 14 / 16 = 223, 255 * 3 / 16 = 47, 255 * 2 / 16 = 31 and 255 * 1 / 16 = 15.
    QTest::newRow("0 keeps the picture") << 0 << 255;
    QTest::newRow("1 weighs 14") << 1 << 223;
    QTest::newRow("10 weighs 3") << 10 << 47;
    QTest::newRow("17 weighs 2") << 17 << 31;
    QTest::newRow("40 weighs 1") << 40 << 15;
}

// Transparent above opaque: after the downward pass the lower pixel holds 255 times the weight
// in sixteenths; the upward pass starts on it and leaves it.
void TestImageEffects::blurStrengthFollowsTheRadius()
{
    QFETCH(int, radius);
    QFETCH(int, lower);
    const QImage image = column({qRgba(0, 0, 0, 0), qRgba(255, 255, 255, 255)});
    const QImage result = MGraphX::blurRect(image, QRect(0, 0, 1, 2), radius, false);
    QCOMPARE(qAlpha(result.pixel(0, 1)), lower);
    // Premultiplied white has equal colour and alpha, so both must come out of the blur alike.
    QCOMPARE(qGreen(result.pixel(0, 1)), lower);
    if (radius == 0)
        QCOMPARE(result.pixel(0, 0), 0u);
}

void TestImageEffects::blurStaysInsideItsRectangle()
{
    QImage image(6, 5, QImage::Format_ARGB32);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 6; ++x)
            image.setPixel(x, y, (x + y) % 2 ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
    // Given bottom-right to top-left and reaching past the image: cut to columns 3-5, rows 2-4.
    const QImage result = MGraphX::blurRect(image, QRect(QPoint(9, 8), QPoint(3, 2)), 4, false);
    // All pixels are opaque, so premultiplied and plain values are equal and can be compared
    // directly. Nine pixels lie inside the cut rectangle.
    int changed = 0;
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 6; ++x) {
            const bool inside = x >= 3 && y >= 2;
            if (!inside)
                QCOMPARE(result.pixel(x, y), image.pixel(x, y));
            else if (result.pixel(x, y) != image.pixel(x, y))
                ++changed;
        }
    QVERIFY(changed >= 6);

    // A rectangle one pixel wide is blurred only along its column.
    const QImage thin = MGraphX::blurRect(image, QRect(2, 0, 1, 5), 1, false);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 6; ++x)
            if (x != 2)
                QCOMPARE(thin.pixel(x, y), image.pixel(x, y));
    // The pixel at 2,1 is white, since 2 + 1 is odd, and has black above and below it, so blurring
    // the column has to darken it.
    QVERIFY(thin.pixel(2, 1) != image.pixel(2, 1));

    // A rectangle that misses the picture leaves it unchanged apart from its format. QImage's
    // comparison also looks at the format, hence the conversion.
    const QImage outside = MGraphX::blurRect(image, QRect(10, 10, 4, 4), 4, false);
    QCOMPARE(outside.convertToFormat(QImage::Format_ARGB32), image);
}

void TestImageEffects::blurOfAlphaOnly()
{
    const QImage image = column({qRgba(0, 0, 0, 255), qRgba(10, 20, 30, 40), qRgba(0, 0, 0, 255)});
    // With the last argument true the colour channels keep their stored values and only alpha is
    // blurred. The middle alpha of 40 lies between two of 255, so it must rise.
    const QImage result = MGraphX::blurRect(image, image.rect(), 2, true);
    for (int y = 0; y < 3; ++y) {
        QCOMPARE(qRed(result.pixel(0, y)), qRed(image.pixel(0, y)));
        QCOMPARE(qGreen(result.pixel(0, y)), qGreen(image.pixel(0, y)));
        QCOMPARE(qBlue(result.pixel(0, y)), qBlue(image.pixel(0, y)));
    }
    QVERIFY(qAlpha(result.pixel(0, 1)) > 40);
}

void TestImageEffects::alphaMask()
{
    QPixmap picture(4, 4);
    picture.fill(QColor(200, 10, 20));
    // The mask is smaller than the picture and is stretched to 4 by 4: each mask pixel covers two
    // columns. Columns 1 and 2 must be fully opaque and fully clear, so the stretching may not
    // blend the edge between them.
    QImage halves(2, 1, QImage::Format_RGB32);
    halves.setPixel(0, 0, qRgb(255, 255, 255));
    halves.setPixel(1, 0, qRgb(0, 0, 0));

    const QImage masked = MGraphX::applyAlphaMask(picture, QPixmap::fromImage(halves))
                              .toImage()
                              .convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(masked.size(), QSize(4, 4));
    for (int y = 0; y < 4; ++y) {
        QCOMPARE(masked.pixel(0, y), qRgba(200, 10, 20, 255));
        QCOMPARE(masked.pixel(1, y), qRgba(200, 10, 20, 255));
        QCOMPARE(qAlpha(masked.pixel(2, y)), 0);
        QCOMPARE(qAlpha(masked.pixel(3, y)), 0);
    }

    QPixmap grey(1, 1);
    // The channels differ on purpose. Alpha 128 can only come from red: the average would be 127
    // and Qt's weighted grey 83.
    grey.fill(QColor(128, 0, 255));
    const QImage half = MGraphX::applyAlphaMask(picture, grey).toImage().convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(qAlpha(half.pixel(3, 3)), 128);

    // A null mask leaves the picture opaque and unchanged.
    const QImage unmasked = MGraphX::applyAlphaMask(picture, QPixmap()).toImage();
    QCOMPARE(unmasked.pixel(2, 2), qRgb(200, 10, 20));
}

void TestImageEffects::badge()
{
    QImage canvas(240, 120, QImage::Format_ARGB32);
    // A new image has undefined pixels, and the count below relies on alpha 0 wherever the badge
    // did not paint.
    canvas.fill(Qt::transparent);
    const QFont font(QStringLiteral("DejaVu Sans"), 12);
    const QFontMetrics metrics(font);
    const QString text = QStringLiteral("Am7");
    // The badge is expected to be 15 pixels wider and 6 higher than its text. Measuring with the
    // same font keeps the test independent of the font actually found.
    const QRect box(20, 30, metrics.horizontalAdvance(text) + 15, metrics.height() + 6);
    {
        QPainter painter(&canvas);
        painter.setPen(Qt::red);
        // Pen, opacity and render hints are set or left at known values so that the checks after
        // the call show whether drawBadge puts them back.
        painter.setOpacity(0.25);
        MGraphX::drawBadge(&painter, box.topLeft(), text, font, QColor(0, 0, 200), true, 0.9f);
        QCOMPARE(painter.pen().color(), QColor(Qt::red));
        QCOMPARE(painter.opacity(), 0.25);
        QVERIFY(!painter.testRenderHint(QPainter::Antialiasing));
    }
    int inside = 0;
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x) {
            const int alpha = qAlpha(canvas.pixel(x, y));
            if (!box.adjusted(-1, -1, 1, 1).contains(x, y))
                QVERIFY2(alpha == 0, qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
            else if (alpha > 0)
                ++inside;
        }
    QVERIFY(inside > box.width() * box.height() / 2);
    // The centre holds the white text or the badge's colour, never the shadow alone.
    const QRgb centre = canvas.pixel(box.center());
    // The badge's own opacity of 0.9 gives about 229. Combined with the painter's 0.25 it would
    // stay below 64.
    QVERIFY(qAlpha(centre) > 200);

    // A null painter must be tolerated: the test passes if the call returns.
    MGraphX::drawBadge(nullptr, QPoint(), text, font, Qt::blue, false, 1.0f);
}

STRUMBRELLA_TEST_MAIN(TestImageEffects)
#include "tst_ImageEffects.moc"
