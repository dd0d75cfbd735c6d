// The tuner window's compiled-in pictures: every portrait a tuner page loads, upright on a dark
// ground and large enough to be drawn from twice the page's pixels, showing as many strings as
// the instrument has; the explorer's faces in their four states; the window's smaller pictures.
#include <TestMain.h>

#include <QMMusic/tuners/TunerInstrument.h>
#include <QMMusic/tuners/TunersStyleSheet.h>

#include <QImage>
#include <QImageReader>
#include <QSet>

#include <algorithm>

namespace {

// A string as the picture shows it: a thin light line, nearly without colour.
bool isStringPixel(QRgb pixel)
{
    const QColor colour = QColor::fromRgb(pixel);
    // HSV value is the brightest channel and both figures run from 0 to 255. The RGB colour (200,
    // 190, 180) has value 200 and saturation about 25, so it counts as string; warm wood at (200,
    // 120, 40) is as bright, but its saturation of 204 rules it out.
    return colour.value() > 170 && colour.hsvSaturation() < 100;
}

// Thin light runs across one row: the strings that row crosses.
int thinLightRuns(const QImage& image, int y)
{
    int runs = 0;
    int length = 0;
    // The loop goes one step past the last column, so that a run touching the right edge is closed
    // and counted too. The width test must come before pixel() is called.
    for (int x = 0; x <= image.width(); ++x) {
        if (x < image.width() && isStringPixel(image.pixel(x, y))) {
            ++length;
            continue;
        }
        // Wider light areas, such as a pale part of the body, are not strings. Light runs of 3, 9
        // and 2 pixels give a count of 2.
        if (length > 0 && length <= 6)
            ++runs;
        length = 0;
    }
    return runs;
}

// The strings along the neck: the count most rows there agree on.
int stringsAcrossTheNeck(const QImage& image)
{
    QMap<int, int> votes;
    // Each row in this band casts one vote. At a height of 1350 that is rows 513 to 620, so 108
    // votes, and a few rows disturbed by a fret or a reflection are outvoted.
    for (int y = image.height() * 38 / 100; y < image.height() * 46 / 100; ++y)
        ++votes[thinLightRuns(image, y)];
    int best = 0;
    for (auto it = votes.cbegin(); it != votes.cend(); ++it) {
        // value() yields 0 for a count without votes, so starting from 0 works even when no row
        // voted for it. Keys come in ascending order and the comparison is strict, so a tie goes
        // to the smaller count.
        if (it.value() > votes.value(best))
            best = it.key();
    }
    return best;
}

// The brightest channel decides, from 0 to 255, so a pure blue is as bright here as white. The
// dark-ground limits therefore also reject strongly coloured pixels.
int brightness(QRgb pixel)
{
    return QColor::fromRgb(pixel).value();
}

QString facePath(const QString& button, const QString& suffix)
{
    // This one face is stored under a longer resource path. The other three Cello faces follow the
    // common pattern below.
    if (button == QLatin1String("CelloButton") && suffix == QLatin1String(".png"))
        return QStringLiteral(":/_resources/imgs/CelloButton.png");
    return QStringLiteral(":/") + button + suffix;
}

// The faces that begin with "_pressed" are the checked ones; the amber test relies on that prefix.
const QStringList FaceSuffixes = {".png", "_hvr.png", "_pressed.png", "_pressed_hvr.png"};

}  // namespace

class TestTunerPictures : public QObject
{
    Q_OBJECT

private slots:
    void portraitsAreUprightOnDarkGround_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("strings");
        // The keys must match the instruments' names exactly. An instrument without an entry gets
        // 0 from value() below, so its portrait would be expected to show no strings; add a line
        // here along with a new instrument.
        const QMap<QString, int> strings = {{"Violin", 4},    {"Viola", 4},      {"Cello", 4},   {"DoubleBass", 4},
                                            {"Guitar", 6},    {"BassGuitar", 5}, {"Ukulele", 4}, {"Banjo", 5},
                                            {"Balalaika", 3}, {"Mandolin", 8},   {"Dombra", 2}};
        for (const QMMusic::TunerInstrument& instrument : QMMusic::tunerInstruments())
            QTest::newRow(qPrintable(instrument.name)) << instrument.picture << strings.value(instrument.name);
    }

    void portraitsAreUprightOnDarkGround()
    {
        QFETCH(QString, path);
        QFETCH(int, strings);
        QImageReader reader(path);
        QCOMPARE(reader.format(), QByteArray("jpeg"));
        const QImage portrait = reader.read();
        QVERIFY2(!portrait.isNull(), qPrintable(path));
        QVERIFY(portrait.width() >= 900 && portrait.height() >= 1350);
        // Cross-multiplying checks the 2:3 shape exactly, without the rounding of an integer
        // division: 900 by 1350 gives 2700 on both sides.
        QCOMPARE(portrait.height() * 2, portrait.width() * 3);
        for (const QPoint& corner : {QPoint(2, 2), QPoint(portrait.width() - 3, 2), QPoint(2, portrait.height() - 3),
                                     QPoint(portrait.width() - 3, portrait.height() - 3)})
            QVERIFY2(brightness(portrait.pixel(corner)) < 40, qPrintable(path));
        // The instrument stands in the middle: every row of the middle strip shows something
        // lit, while the outer strips stay dark ground.
        const auto brightestIn = [&portrait](int y, int fromPercent, int toPercent) {
            // The percent range excludes its end. At a width of 900, 40 to 60 covers columns 360
            // to 539, and 95 to 100 covers 855 to 899, so pixel() stays inside the image.
            int brightest = 0;
            for (int x = portrait.width() * fromPercent / 100; x < portrait.width() * toPercent / 100; ++x)
                brightest = std::max(brightest, brightness(portrait.pixel(x, y)));
            return brightest;
        };
        // Every tenth row is enough, and the top and bottom 15 percent are left out. For a height
        // of 1350 this samples 95 rows, from 202 to 1142.
        for (int y = portrait.height() * 15 / 100; y < portrait.height() * 85 / 100; y += 10) {
            // The two limits leave a gap: a brightness from 50 to 60 is too dim for the instrument
            // and too bright for the ground.
            QVERIFY2(brightestIn(y, 40, 60) > 60, qPrintable(QStringLiteral("row %1").arg(y)));
            QVERIFY2(brightestIn(y, 0, 5) < 50 && brightestIn(y, 95, 100) < 50,
                     qPrintable(QStringLiteral("row %1").arg(y)));
        }
        QCOMPARE(stringsAcrossTheNeck(portrait), strings);
    }

    void explorerFacesInFourStates_data()
    {
        QTest::addColumn<QString>("button");
        for (const QMMusic::TunerInstrument& instrument : QMMusic::tunerInstruments())
            QTest::newRow(qPrintable(instrument.name)) << instrument.name + QStringLiteral("Button");
    }

    // Four different faces of one size; the checked ones framed in amber, the others not.
    void explorerFacesInFourStates()
    {
        QFETCH(QString, button);
        QSet<QByteArray> distinct;
        QSize size;
        for (const QString& suffix : FaceSuffixes) {
            const QImage face(facePath(button, suffix));
            QVERIFY2(!face.isNull(), qPrintable(facePath(button, suffix)));
            // A default QSize is empty, so the first face sets the size that the later ones must
            // match.
            if (size.isEmpty())
                size = face.size();
            QCOMPARE(face.size(), size);
            // One common format makes the bytes comparable even if the files store their pixels
            // differently. At four bytes a pixel the rows need no padding, so only pixel data is
            // compared.
            const QImage pixels = face.convertToFormat(QImage::Format_ARGB32);
            // This constructor copies the bytes, which the set needs because the image is gone
            // after this pass.
            distinct.insert(QByteArray(reinterpret_cast<const char*>(pixels.constBits()), int(pixels.sizeInBytes())));
            // The sample lies in the middle of the upper edge, seven pixels down, where a checked
            // face has its frame.
            const QColor frame = QColor::fromRgb(face.pixel(face.width() / 2, 6));
            // Hue is in degrees: (255, 170, 0) has hue 40 and saturation 255 and passes. A grey
            // has hue -1 and fails.
            const bool amber = frame.hue() >= 25 && frame.hue() <= 45 && frame.hsvSaturation() > 120;
            // This works both ways: a checked face without amber fails, and so does an unchecked
            // one with it.
            QCOMPARE(amber, suffix.startsWith(QLatin1String("_pressed")));
        }
        // Equal images collapse into one entry of the set, so 4 means that no two states look the
        // same.
        QCOMPARE(distinct.size(), 4);
        QVERIFY(size.width() >= 92 && size.width() == size.height());
    }

    void linkButtonFaces()
    {
        const QString link = QLatin1String(QMMusic::TunersLinkButtonName);
        // Three states are expected here, without the checked and hovered one, and each face is
        // measured by itself.
        for (const char* suffix : {".png", "_hvr.png", "_pressed.png"}) {
            const QImage face(QStringLiteral(":/") + link + QLatin1String(suffix));
            QVERIFY2(!face.isNull(), suffix);
            QVERIFY(face.width() >= 92 && face.width() == face.height());
        }
    }

    void windowPictures_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QSize>("size");
        QTest::newRow("background") << ":/background.png" << QSize(256, 256);
        QTest::newRow("about background") << ":/aboutbackground.png" << QSize(256, 256);
        QTest::newRow("menu indicator") << ":/spinbox_button_dw.png" << QSize(9, 9);
        QTest::newRow("share icon") << ":/recommend.png" << QSize(32, 32);
    }

    void windowPictures()
    {
        QFETCH(QString, path);
        QFETCH(QSize, size);
        const QImage picture(path);
        // Checked ahead of the size so that a picture that fails to load is reported by its path.
        QVERIFY2(!picture.isNull(), qPrintable(path));
        QCOMPARE(picture.size(), size);
    }

    // The textures tile: the first column continues the last one, and the rows likewise.
    void backgroundsTileWithoutSeams_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("background") << ":/background.png";
        QTest::newRow("about background") << ":/aboutbackground.png";
    }

    void backgroundsTileWithoutSeams()
    {
        QFETCH(QString, path);
        const QImage texture(path);
        // Averages over all rows how much the brightness changes between two neighbouring columns.
        // At a width of 256, the seam compares column 255 with column 0, and the reference
        // compares columns 128 and 129.
        const auto averageStep = [&](bool acrossTheSeam) {
            double total = 0;
            for (int y = 0; y < texture.height(); ++y) {
                const int from = acrossTheSeam ? texture.width() - 1 : texture.width() / 2;
                const int to = acrossTheSeam ? 0 : texture.width() / 2 + 1;
                total += qAbs(brightness(texture.pixel(from, y)) - brightness(texture.pixel(to, y)));
            }
            return total / texture.height();
        };
        // The texture's own grain sets the limit: an average step of 4 in the middle allows 8 at
        // the seam. The added 2 leaves room for a flat texture, whose middle step is 0. If the
        // image did not load, both averages are 0 divided by 0, and comparing NaN fails the test.
        QVERIFY(averageStep(true) <= averageStep(false) * 1.5 + 2);
    }
};

// The moc file is included below because the Q_OBJECT class is declared in this source file, not
// in a header.
STRUMBRELLA_TEST_MAIN(TestTunerPictures)
#include "tst_TunerPictures.moc"
