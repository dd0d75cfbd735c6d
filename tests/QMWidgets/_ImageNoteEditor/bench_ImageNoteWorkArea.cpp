// The paint cost of the annotation tools on a full-HD picture, each next to a bare widget that
// paints a picture of the same size, which is the floor any paint of that picture costs.
#include <MouseEvents.h>
#include <PeakMemory.h>
#include <TestMain.h>

#include <QMWidgets/_ImageNoteEditor/ImageNoteTools.h>
#include <QMWidgets/_ImageNoteEditor/ImageNoteWorkArea.h>

#include <MGraphX/ImageEffects.h>

#include <QPainter>

using Mode = QMWidgets::ImageNoteWorkArea::Mode;

namespace {

const QSize PictureSize(1920, 1080);
constexpr int StrokePoints = 200;

QPixmap busyPicture()
{
    QImage picture(PictureSize, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x)
            line[x] = qRgb(x % 256, y % 256, (x * y) % 256);
    }
    return QPixmap::fromImage(picture);
}

class BarePicture : public QWidget
{
public:
    explicit BarePicture(const QPixmap& picture) : m_picture(picture) { setFixedSize(picture.size()); }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).drawPixmap(0, 0, m_picture); }

private:
    QPixmap m_picture;
};

void send(QWidget* widget, QEvent::Type type, const QPoint& at, Qt::MouseButtons held)
{
    TestSupport::sendMouse(widget, type, at, Qt::LeftButton, held);
}

}  // namespace

class BenchImageNoteWorkArea : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { m_picture = busyPicture(); }

    // Press, 198 moves and the release, each followed by its paint: the stroke's 200 points.
    void penStroke()
    {
        QMWidgets::ImageNoteWorkArea area(nullptr);
        area.slotSetPixmap(m_picture);
        area.slotSetThikness(3);
        area.show();
        QVERIFY(QTest::qWaitForWindowExposed(&area));
        QBENCHMARK {
            // A fresh layer each time, so the undo history does not grow by a full-HD layer per round.
            area.slotSetPixmap(m_picture);
            send(&area, QEvent::MouseButtonPress, {100, 100}, Qt::LeftButton);
            area.repaint();
            for (int point = 1; point < StrokePoints - 1; ++point) {
                send(&area, QEvent::MouseMove, {100 + point * 8, 100 + (point % 40) * 20}, Qt::LeftButton);
                area.repaint();
            }
            send(&area, QEvent::MouseButtonRelease, {1700, 900}, Qt::NoButton);
            area.repaint();
        }
    }

    void barePaintsForAStroke()
    {
        BarePicture bare(m_picture);
        bare.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bare));
        QBENCHMARK {
            for (int point = 0; point < StrokePoints; ++point)
                bare.repaint();
        }
    }

    // One paint while a 400 x 300 rectangle is being blurred.
    void blurPreview()
    {
        QMWidgets::ImageNoteWorkArea area(nullptr);
        area.slotSetPixmap(m_picture);
        area.slotSetMode(Mode::BlurRectangle);
        area.show();
        QVERIFY(QTest::qWaitForWindowExposed(&area));
        send(&area, QEvent::MouseButtonPress, {700, 400}, Qt::LeftButton);
        area.repaint();
        int wiggle = 0;
        QBENCHMARK {
            wiggle = 1 - wiggle;
            send(&area, QEvent::MouseMove, {1099 + wiggle, 699}, Qt::LeftButton);
            area.repaint();
        }
    }

    // For comparison: the blur alone, done on the whole picture (converted for every paint)
    // instead of on the cut-out of the rectangle.
    void wholePictureBlur()
    {
        const QRect area(700, 400, 400, 300);
        QBENCHMARK {
            const QImage blurred = MGraphX::blurRect(m_picture.toImage(), area, 10, false);
            QVERIFY(!blurred.isNull());
        }
    }

    void cutOutBlur()
    {
        const QRect area(700, 400, 400, 300);
        QBENCHMARK {
            const QImage blurred = QMWidgets::ImageNoteTools::blurredPatch(m_picture, area);
            QVERIFY(!blurred.isNull());
        }
    }

    // How far the resident memory climbs over 50 strokes, each of which keeps an undo step of
    // the full-HD layer; reported, not benchmarked (figures of a sanitizer build include its
    // shadow memory and quarantine).
    void memoryOfFiftyStrokes()
    {
        QMWidgets::ImageNoteWorkArea area(nullptr);
        area.slotSetPixmap(m_picture);
        area.slotSetThikness(3);
        area.show();
        QVERIFY(QTest::qWaitForWindowExposed(&area));
        const TestSupport::PeakMemory peak;
        if (!peak.isAvailable())
            QSKIP("the kernel offers no peak of the resident memory");
        for (int stroke = 1; stroke <= 50; ++stroke) {
            send(&area, QEvent::MouseButtonPress, {100, 20 * stroke}, Qt::LeftButton);
            area.repaint();
            send(&area, QEvent::MouseMove, {1800, 20 * stroke}, Qt::LeftButton);
            area.repaint();
            send(&area, QEvent::MouseButtonRelease, {1800, 20 * stroke}, Qt::NoButton);
            area.repaint();
        }
        qInfo("resident memory grew by %lld MiB over 50 strokes", peak.growth() / (1024 * 1024));
    }

    void barePaint()
    {
        BarePicture bare(m_picture);
        bare.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bare));
        QBENCHMARK {
            bare.repaint();
        }
    }

private:
    QPixmap m_picture;
};

STRUMBRELLA_TEST_MAIN(BenchImageNoteWorkArea)
#include "bench_ImageNoteWorkArea.moc"
