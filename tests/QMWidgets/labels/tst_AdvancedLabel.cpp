// The clickable picture label: geometry of its picture, brightening under the mouse, its text
// and its click report.
#include <TestMain.h>

#include <QMWidgets/labels/AdvancedLabel.h>

#include <QSignalSpy>

using QMWidgets::AdvancedLabel;

namespace {
// One flat colour survives any scaling unchanged, so the tests can compare exact pixel values. The
// 10 x 10 picture has to be stretched or squeezed to fill the labels used here.
QPixmap filled(const QColor& colour)
{
    QPixmap picture(10, 10);
    picture.fill(colour);
    return picture;
}

// sendEvent delivers the event before it returns, so a caller can check the label's new state on
// the next line, wherever the real mouse pointer is.
void hover(QWidget* widget, bool inside)
{
    QEvent event(inside ? QEvent::Enter : QEvent::Leave);
    QApplication::sendEvent(widget, &event);
}

// grab() renders the widget through its own paint code, so the pixel shows the current state
// without waiting for a scheduled repaint.
QColor pixel(QWidget* widget, int x, int y)
{
    return widget->grab().toImage().pixelColor(x, y);
}
}  // namespace

class TestAdvancedLabel : public QObject
{
    Q_OBJECT

private slots:
    void pictureFillsTheInsideOfTheMargin_data();
    void pictureFillsTheInsideOfTheMargin();
    void hoverBrightensAndPointsTheCursor_data();
    void hoverBrightensAndPointsTheCursor();
    void marginOfHalfTheSizeDrawsOnlyTheText();
    void everyMouseButtonClicks_data();
    void everyMouseButtonClicks();
};

void TestAdvancedLabel::pictureFillsTheInsideOfTheMargin_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("margin");
    QTest::newRow("50 x 50, margin 5") << QSize(50, 50) << 5;
    QTest::newRow("80 x 40, margin 0") << QSize(80, 40) << 0;
    QTest::newRow("60 x 30, margin 12") << QSize(60, 30) << 12;
}

void TestAdvancedLabel::pictureFillsTheInsideOfTheMargin()
{
    QFETCH(QSize, size);
    QFETCH(int, margin);
    // Three different channel values, so swapped or altered channels would show up in the
    // comparison.
    const QColor colour(100, 200, 250);
    AdvancedLabel label(nullptr);
    label.setFixedSize(size);
    label.setPixmap(filled(colour));
    label.setMargin(margin);
    label.show();
    const QImage picture = label.grab().toImage();
    // The last column and row inside the margin. For 60 x 30 with margin 12 they are 60 - 12 - 1 =
    // 47 and 30 - 12 - 1 = 17, so the picture has to cover 12..47 by 12..17.
    const int right = size.width() - margin - 1;
    const int bottom = size.height() - margin - 1;
    QCOMPARE(picture.pixelColor(margin, margin), colour);
    QCOMPARE(picture.pixelColor(right, bottom), colour);
    // With margin 0 the neighbouring pixels would be at -1 and at the full width, outside the
    // image, so the margin is only probed where there is one.
    if (margin > 0) {
        QVERIFY(picture.pixelColor(margin - 1, margin - 1) != colour);
        QVERIFY(picture.pixelColor(right + 1, bottom + 1) != colour);
    }
}

void TestAdvancedLabel::hoverBrightensAndPointsTheCursor_data()
{
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<QColor>("brightened");
    // Each channel rises by 30 and stops at 255: 100 becomes 130, 200 becomes 230, and 250 + 30 =
    // 280 is cut to 255.
    QTest::newRow("clamped blue") << QColor(100, 200, 250) << QColor(130, 230, 255);
    QTest::newRow("black") << QColor(0, 0, 0) << QColor(30, 30, 30);
    QTest::newRow("white stays white") << QColor(255, 255, 255) << QColor(255, 255, 255);
    // The brightened picture is drawn opaque.
    QTest::newRow("transparent turns opaque") << QColor(0, 0, 0, 0) << QColor(30, 30, 30);
}

void TestAdvancedLabel::hoverBrightensAndPointsTheCursor()
{
    QFETCH(QColor, colour);
    QFETCH(QColor, brightened);
    AdvancedLabel label(nullptr);
    label.setFixedSize(50, 50);
    label.setMargin(5);
    label.setPixmap(filled(colour));
    label.show();
    // Read from the label and not taken from the colour column, because in the transparent row the
    // background shows through at this point. With margin 5 on 50 x 50 the picture covers 5..44,
    // so (20, 20) lies well inside it.
    const QColor before = pixel(&label, 20, 20);
    hover(&label, true);
    QCOMPARE(pixel(&label, 20, 20), brightened);
    QCOMPARE(label.cursor().shape(), Qt::PointingHandCursor);
    hover(&label, false);
    // Leaving has to restore the original picture. Brightening that had been applied to the stored
    // picture itself would still be visible here.
    QCOMPARE(pixel(&label, 20, 20), before);
    QCOMPARE(label.cursor().shape(), Qt::ArrowCursor);
}

void TestAdvancedLabel::marginOfHalfTheSizeDrawsOnlyTheText()
{
    AdvancedLabel label(nullptr);
    label.setFixedSize(60, 40);
    label.setPixmap(filled(QColor(200, 0, 0)));
    // Twice 20 uses up the whole height of 40, leaving an inside of 20 x 0 pixels, so there is no
    // area to draw the picture in.
    label.setMargin(20);
    label.show();
    const QImage empty = label.grab().toImage();
    // The whole image is searched, since a picture drawn despite the empty inside could turn up
    // anywhere.
    for (int y = 0; y < empty.height(); ++y) {
        for (int x = 0; x < empty.width(); ++x)
            QVERIFY(empty.pixelColor(x, y) != QColor(200, 0, 0));
    }
    label.setText(QStringLiteral("Text"));
    const QImage written = label.grab().toImage();
    QVERIFY(written != empty);
    // The text starts at the top, over the picture and the margin alike.
    bool topRowsDiffer = false;
    // Rows 0 to 11 lie wholly in the 20 pixel margin, so a difference here can't come from text
    // kept inside it. One changed pixel is enough to set the flag.
    for (int y = 0; y < 12; ++y) {
        for (int x = 0; x < written.width(); ++x)
            topRowsDiffer = topRowsDiffer || written.pixel(x, y) != empty.pixel(x, y);
    }
    QVERIFY(topRowsDiffer);
}

void TestAdvancedLabel::everyMouseButtonClicks_data()
{
    QTest::addColumn<int>("buttonValue");
    QTest::newRow("left") << int(Qt::LeftButton);
    QTest::newRow("right") << int(Qt::RightButton);
    QTest::newRow("middle") << int(Qt::MiddleButton);
}

void TestAdvancedLabel::everyMouseButtonClicks()
{
    QFETCH(int, buttonValue);
    // The table carries the button as a plain int, which is turned back into the enum here.
    const auto button = Qt::MouseButton(buttonValue);
    AdvancedLabel label(nullptr);
    label.resize(40, 40);
    label.show();
    // The label has neither picture nor text, so the click report can't depend on having something
    // to show.
    QSignalSpy clicked(&label, SIGNAL(clicked()));
    QTest::mousePress(&label, button);
    // The count is already 1 before the button is released, and the release below must not add a
    // second report.
    QCOMPARE(clicked.count(), 1);
    QTest::mouseRelease(&label, button);
    QCOMPARE(clicked.count(), 1);
}

STRUMBRELLA_TEST_MAIN(TestAdvancedLabel)
#include "tst_AdvancedLabel.moc"
