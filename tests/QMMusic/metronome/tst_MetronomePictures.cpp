// The metronome's generated pictures: eight scenes of one size whose overlays line up, the eyes
// in the upper half, a sound-off mark that changes only its corner, a clear accent, and the faces
// of the control buttons.
#include <TestMain.h>

#include <QMMusic/metronome/MetronomeStyleSheet.h>

#include <QImage>

namespace {

const QStringList& sceneNames()
{
    static const QStringList names = {
        QStringLiteral(":/BaseEyesLeft@2x.jpg"), QStringLiteral(":/EyesRight@2x.png"),
        QStringLiteral(":/Beat@2x.png"),         QStringLiteral(":/MuteEyesLeft@2x.png"),
        QStringLiteral(":/MuteEyesRight2x.png"), QStringLiteral(":/MuteBeat@2x.png"),
        QStringLiteral(":/EyesClosed@2x.png"),   QStringLiteral(":/EyesClosedMute@2x.png")};
    return names;
}

bool differ(QRgb a, QRgb b)
{
    // The JPEG base is only nearly what was drawn.
    return qAbs(qRed(a) - qRed(b)) + qAbs(qGreen(a) - qGreen(b)) + qAbs(qBlue(a) - qBlue(b)) > 120;
}

// The box around every pixel that differs, and how many do.
QRect differenceBox(const QImage& a, const QImage& b, int* count)
{
    QRect box;
    *count = 0;
    for (int y = 0; y < a.height(); y += 2) {
        const auto* lineA = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* lineB = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); x += 2) {
            if (differ(lineA[x], lineB[x])) {
                box |= QRect(x, y, 2, 2);
                ++*count;
            }
        }
    }
    return box;
}

QImage scene(const QString& name)
{
    return QImage(name).convertToFormat(QImage::Format_RGB32);
}

}  // namespace

class TestMetronomePictures : public QObject
{
    Q_OBJECT

private slots:
    void scenesShareOneLandscapeSize();
    void eyesMoveInTheUpperHalf_data();
    void eyesMoveInTheUpperHalf();
    void soundOffMarkChangesOnlyItsCorner_data();
    void soundOffMarkChangesOnlyItsCorner();
    void accentIsClear();
    void controlFacesDifferWhenSwitchedOff();
};

void TestMetronomePictures::scenesShareOneLandscapeSize()
{
    const QSize size = QImage(sceneNames().first()).size();
    QVERIFY(size.width() > size.height());
    QVERIFY(size.width() >= 800);
    for (const QString& name : sceneNames()) {
        const QImage image(name);
        QVERIFY2(!image.isNull(), qPrintable(name));
        QCOMPARE(image.size(), size);
        // Opaque, so each overlay covers the base entirely.
        QVERIFY2(!image.hasAlphaChannel() || image.convertToFormat(QImage::Format_ARGB32).pixelColor(5, 5).alpha() == 255,
                 qPrintable(name));
    }
}

void TestMetronomePictures::eyesMoveInTheUpperHalf_data()
{
    QTest::addColumn<QString>("left");
    QTest::addColumn<QString>("right");
    QTest::newRow("sound on") << ":/BaseEyesLeft@2x.jpg" << ":/EyesRight@2x.png";
    QTest::newRow("sound off") << ":/MuteEyesLeft@2x.png" << ":/MuteEyesRight2x.png";
    QTest::newRow("closed") << ":/EyesRight@2x.png" << ":/EyesClosed@2x.png";
}

void TestMetronomePictures::eyesMoveInTheUpperHalf()
{
    QFETCH(QString, left);
    QFETCH(QString, right);
    const QImage a = scene(left);
    int count = 0;
    const QRect box = differenceBox(a, scene(right), &count);
    QVERIFY(count > 100);
    QVERIFY2(box.bottom() < a.height() / 2, qPrintable(QStringLiteral("bottom %1").arg(box.bottom())));
    // Both eyes, on either side of the middle.
    QVERIFY(box.left() < a.width() / 2 && box.right() > a.width() / 2);
}

void TestMetronomePictures::soundOffMarkChangesOnlyItsCorner_data()
{
    QTest::addColumn<QString>("soundOn");
    QTest::addColumn<QString>("soundOff");
    QTest::newRow("eyes left") << ":/BaseEyesLeft@2x.jpg" << ":/MuteEyesLeft@2x.png";
    QTest::newRow("eyes right") << ":/EyesRight@2x.png" << ":/MuteEyesRight2x.png";
    QTest::newRow("accent") << ":/Beat@2x.png" << ":/MuteBeat@2x.png";
    QTest::newRow("closed") << ":/EyesClosed@2x.png" << ":/EyesClosedMute@2x.png";
}

void TestMetronomePictures::soundOffMarkChangesOnlyItsCorner()
{
    QFETCH(QString, soundOn);
    QFETCH(QString, soundOff);
    const QImage on = scene(soundOn);
    int count = 0;
    const QRect box = differenceBox(on, scene(soundOff), &count);
    // Large enough to see: a strong change over half a per cent of the picture.
    QVERIFY2(count * 4 > on.width() * on.height() / 200, qPrintable(QString::number(count)));
    QVERIFY(box.left() > on.width() * 3 / 4);
    QVERIFY(box.bottom() < on.height() / 3);
}

void TestMetronomePictures::accentIsClear()
{
    const QImage ordinary = scene(QStringLiteral(":/EyesRight@2x.png"));
    int count = 0;
    differenceBox(ordinary, scene(QStringLiteral(":/Beat@2x.png")), &count);
    // A twentieth of the picture changes strongly on the first beat.
    QVERIFY2(count * 4 > ordinary.width() * ordinary.height() / 20, qPrintable(QString::number(count)));
}

void TestMetronomePictures::controlFacesDifferWhenSwitchedOff()
{
    using namespace QMMusic::MetronomeControlPictures;
    const char* pairs[][2] = {{visibleTick, visibleTickOff}, {audibleTick, audibleTickOff}, {tempoInc, tempoDec}};
    for (const auto& pair : pairs) {
        const QImage on(QStringLiteral(":/") + QLatin1String(pair[0]));
        const QImage off(QStringLiteral(":/") + QLatin1String(pair[1]));
        QVERIFY2(!on.isNull() && !off.isNull(), pair[0]);
        QCOMPARE(on.size(), off.size());
        QVERIFY2(on != off, pair[0]);
    }
    QVERIFY(!QImage(QStringLiteral(":/") + QLatin1String(beatMarker)).isNull());
}

STRUMBRELLA_TEST_MAIN(TestMetronomePictures)
#include "tst_MetronomePictures.moc"
