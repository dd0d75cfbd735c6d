// The sizes and places that keep a window, with the frame the window manager draws, on the desktop.
#include "DesktopFit.h"
#include "TestMain.h"

// QMargins is not among Qt's built-in metatypes, so addColumn and QFETCH need this declaration to
// carry it.
Q_DECLARE_METATYPE(QMargins)

namespace {
const QSize Laptop(1366, 768);
const QSize Smallest(620, 620);
// Openbox's usual frame: a one-pixel border and a title bar.
const QMargins TitleBar(1, 20, 1, 5);
}  // namespace

class TestDesktopFit : public QObject
{
    Q_OBJECT

private slots:
    void insideSize_data()
    {
        QTest::addColumn<QSize>("wanted");
        QTest::addColumn<QSize>("available");
        QTest::addColumn<QMargins>("frame");
        QTest::addColumn<QSize>("expected");
        QTest::newRow("fits with its frame") << QSize(800, 700) << Laptop << TitleBar << QSize(800, 700);
        // The frame leaves 1366 - 1 - 1 = 1364 in width and 768 - 20 - 5 = 743 in height.
        QTest::newRow("from a larger desktop") << QSize(1920, 1056) << Laptop << TitleBar << QSize(1364, 743);
        // Without its frame this size fits the desktop, so a comparison with 1366 x 768 alone
        // would leave it unchanged.
        QTest::newRow("inside fits, frame does not") << QSize(1366, 750) << Laptop << TitleBar << QSize(1364, 743);
        QTest::newRow("no frame") << QSize(1920, 1056) << Laptop << QMargins() << Laptop;
        // The frame leaves 796 x 596, but the height stops at the smallest size's 620 even though
        // that overhangs the desktop.
        QTest::newRow("desktop lower than the smallest")
            << QSize(1000, 1000) << QSize(800, 600) << QMargins(2, 2, 2, 2) << QSize(796, 620);
        // The smallest size limits shrinking only: a wish already below 620 x 620 is not enlarged.
        QTest::newRow("small wish kept") << QSize(300, 200) << QSize(800, 600) << TitleBar << QSize(300, 200);
    }
    void insideSize()
    {
        QFETCH(QSize, wanted);
        QFETCH(QSize, available);
        QFETCH(QMargins, frame);
        QFETCH(QSize, expected);
        QCOMPARE(insideSizeOnDesktop(wanted, available, frame, Smallest), expected);
    }

    void framePosition_data()
    {
        QTest::addColumn<QRect>("frame");
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QPoint>("expected");
        const QRect desktop(QPoint(0, 0), Laptop);
        QTest::newRow("inside stays") << QRect(100, 50, 700, 600) << desktop << QPoint(100, 50);
        QTest::newRow("below the bottom") << QRect(0, 100, 1366, 768) << desktop << QPoint(0, 0);
        QTest::newRow("above and left") << QRect(-1, -20, 1366, 768) << desktop << QPoint(0, 0);
        // The right edge would be at 900 + 700 = 1600, so x moves back to 1366 - 700 = 666 while y
        // stays.
        QTest::newRow("past the right") << QRect(900, 10, 700, 600) << desktop << QPoint(666, 10);
        // Aligning the right and bottom edges would give (-34, -32); the top left corner wins,
        // which keeps the title bar in view.
        QTest::newRow("larger than the desktop") << QRect(50, 50, 1400, 800) << desktop << QPoint(0, 0);
        // The upper limit is the available area's own top, 30, not zero.
        QTest::newRow("under a top panel") << QRect(0, 0, 600, 600) << QRect(0, 30, 1366, 738) << QPoint(0, 30);
    }
    void framePosition()
    {
        QFETCH(QRect, frame);
        QFETCH(QRect, available);
        QFETCH(QPoint, expected);
        QCOMPARE(framePositionOnDesktop(frame, available), expected);
    }
};

STRUMBRELLA_TEST_MAIN(TestDesktopFit)
#include "tst_DesktopFit.moc"
