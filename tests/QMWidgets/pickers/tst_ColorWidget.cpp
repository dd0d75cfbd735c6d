// The colour swatch and its drop-down grid of 48 colours.
#include <TestMain.h>

#include <QMWidgets/pickers/ColorWidget.h>
#include <QMWidgets/pickers/ColorWidgetPopup.h>

#include <QAction>
#include <QGridLayout>
#include <QPushButton>
#include <QSet>
#include <QSignalSpy>

using QMWidgets::ColorWidget;
using QMWidgets::ColorWidgetPopup;

namespace {
// A shown swatch of fixed size. The arrow's pixels and the grid's offset of 22 below the swatch
// are derived from that size.
struct Swatch
{
    ColorWidget widget{nullptr};

    Swatch()
    {
        widget.setFixedSize(22, 22);
        widget.move(60, 70);
        widget.show();
    }

    ColorWidgetPopup* grid() const { return widget.findChild<ColorWidgetPopup*>(); }

    // Looks the button up by its place in the layout, counted from 0. An empty place or an item
    // that is no push button gives null.
    QPushButton* cell(int row, int column) const
    {
        auto* layout = static_cast<QGridLayout*>(grid()->layout());
        QLayoutItem* item = layout->itemAtPosition(row, column);
        return item ? qobject_cast<QPushButton*>(item->widget()) : nullptr;
    }
};

// Reads the middle of the icon, away from a border that might be drawn around the colour.
QColor iconColour(QPushButton* button)
{
    return button->icon().pixmap(20, 20).toImage().pixelColor(10, 10);
}
}  // namespace

class TestColorWidget : public QObject
{
    Q_OBJECT

private slots:
    void gridHoldsSixRowsOfEightColours();
    void pickingAColourReportsIt_data();
    void pickingAColourReportsIt();
    void setColorPaintsWithoutReporting();
    void pressTogglesTheGridBelowTheSwatch();
    void leavingTheGridClosesItWithoutAChange();
    void arrowSitsInTheLowerRightCorner();
    void senderThatIsNotAButtonOnlyClosesTheGrid();
};

void TestColorWidget::gridHoldsSixRowsOfEightColours()
{
    Swatch swatch;
    QCOMPARE(swatch.widget.color(), QColor(Qt::green));
    QCOMPARE(swatch.grid()->findChildren<QPushButton*>().size(), 48);
    QCOMPARE(swatch.grid()->objectName(), QStringLiteral("ColorWidgetPopup"));
    QVERIFY(swatch.grid()->windowFlags().testFlag(Qt::Popup));
    // A set drops duplicates, so its final size of 48 proves that no two cells share a colour.
    QSet<QRgb> colours;
    // One above the highest channel value, so white with 255 passes the first comparison.
    int previousGrey = 256;
    for (int row = 0; row < 6; ++row) {
        // The first column runs from white to black through greys.
        const QColor grey = iconColour(swatch.cell(row, 0));
        QVERIFY(grey.red() == grey.green() && grey.green() == grey.blue());
        // Strictly darker from row to row; together with the final check for 0 this makes the
        // column end in black.
        QVERIFY(grey.red() < previousGrey);
        previousGrey = grey.red();
        for (int column = 0; column < 8; ++column) {
            QPushButton* button = swatch.cell(row, column);
            QVERIFY(button);
            QCOMPARE(button->size(), QSize(20, 20));
            QVERIFY(button->isFlat());
            colours.insert(iconColour(button).rgb());
        }
    }
    QCOMPARE(previousGrey, 0);
    QCOMPARE(colours.size(), 48);
}

void TestColorWidget::pickingAColourReportsIt_data()
{
    // Row and column are places in the grid's layout, as cell() takes them.
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QColor>("colour");
    QTest::newRow("white") << 0 << 0 << QColor(255, 255, 255);
    QTest::newRow("light orange") << 0 << 2 << QColor(255, 224, 192);
    QTest::newRow("light grey") << 1 << 0 << QColor(224, 224, 224);
    QTest::newRow("red") << 2 << 1 << QColor(255, 0, 0);
    QTest::newRow("orange") << 2 << 2 << QColor(255, 128, 0);
    QTest::newRow("dark orange") << 3 << 2 << QColor(192, 64, 0);
    QTest::newRow("teal") << 4 << 5 << QColor(0, 128, 128);
    QTest::newRow("black") << 5 << 0 << QColor(0, 0, 0);
    QTest::newRow("brown") << 5 << 2 << QColor(128, 64, 64);
    QTest::newRow("darkest magenta") << 5 << 7 << QColor(64, 0, 64);
}

void TestColorWidget::pickingAColourReportsIt()
{
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QColor, colour);
    Swatch swatch;
    // The grid reports the pick first and the swatch passes it on, so each is watched separately
    // and must report exactly once.
    QSignalSpy fromGrid(swatch.grid(), SIGNAL(colorChanged(const QColor&)));
    QSignalSpy fromSwatch(&swatch.widget, SIGNAL(colorChanged(const QColor&)));

    // The grid has to be open before one of its cells can be clicked.
    QTest::mouseClick(&swatch.widget, Qt::LeftButton);
    QVERIFY(swatch.grid()->isVisible());
    QTest::mouseClick(swatch.cell(row, column), Qt::LeftButton);

    QCOMPARE(fromGrid.count(), 1);
    QCOMPARE(fromGrid.at(0).at(0).value<QColor>(), colour);
    QCOMPARE(fromGrid.at(0).at(0).value<QColor>().alpha(), 255);
    QCOMPARE(fromSwatch.count(), 1);
    QCOMPARE(fromSwatch.at(0).at(0).value<QColor>(), colour);
    QCOMPARE(swatch.widget.color(), colour);
    // A pick also closes the grid.
    QVERIFY(!swatch.grid()->isVisible());
}

void TestColorWidget::setColorPaintsWithoutReporting()
{
    Swatch swatch;
    QSignalSpy changed(&swatch.widget, SIGNAL(colorChanged(const QColor&)));
    // Outside the gloss's core the swatch shows its colour half covered by grey.
    const QColor before = swatch.widget.grab().toImage().pixelColor(19, 2);
    // The grey mixed in keeps the pixel from being pure green, so the test only asks that green
    // leads red by more than 60. After the change to red the order has to be reversed.
    QVERIFY(before.green() > before.red() + 60);
    swatch.widget.setColor(Qt::red);
    const QColor after = swatch.widget.grab().toImage().pixelColor(19, 2);
    QVERIFY(after.red() > after.green() + 60);
    QCOMPARE(swatch.widget.color(), QColor(Qt::red));
    // A colour set from code is not reported, only one picked in the grid.
    QCOMPARE(changed.count(), 0);
}

void TestColorWidget::pressTogglesTheGridBelowTheSwatch()
{
    Swatch swatch;
    QVERIFY(!swatch.grid()->isVisible());
    QTest::mouseClick(&swatch.widget, Qt::LeftButton);
    QVERIFY(swatch.grid()->isVisible());
    // A press on the swatch while the grid is open closes it and does not open it afresh.
    QTest::mouseClick(&swatch.widget, Qt::LeftButton);
    QVERIFY(!swatch.grid()->isVisible());
    // The test platform frames a new window while creating it; from the second opening on the
    // grid sits where it was moved to.
    swatch.widget.move(90, 40);
    QTest::mouseClick(&swatch.widget, Qt::LeftButton);
    // The grid opens directly under the 22 pixel high swatch and follows its move to (90, 40).
    QCOMPARE(swatch.grid()->pos(), swatch.widget.mapToGlobal(QPoint(0, 22)));
    swatch.widget.setPopupOpacity(0.5f);
    // 0.5 * 255 = 127.5 is rounded down to 127 steps.
    QCOMPARE(swatch.grid()->windowOpacity(), 127 / 255.0);
}

void TestColorWidget::leavingTheGridClosesItWithoutAChange()
{
    Swatch swatch;
    QSignalSpy changed(&swatch.widget, SIGNAL(colorChanged(const QColor&)));
    QTest::mouseClick(&swatch.widget, Qt::LeftButton);
    // The mouse has to enter first, so that the leaving below really ends a hover.
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(swatch.grid(), &enter);
    QVERIFY(swatch.grid()->isHovered());
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(swatch.grid(), &leave);
    QVERIFY(!swatch.grid()->isVisible());
    // The hover state is cleared along with the closing, so the next opening does not start as
    // hovered.
    QVERIFY(!swatch.grid()->isHovered());
    QCOMPARE(changed.count(), 0);
    QCOMPARE(swatch.widget.color(), QColor(Qt::green));
}

void TestColorWidget::arrowSitsInTheLowerRightCorner()
{
    Swatch swatch;
    const QImage face = swatch.widget.grab().toImage();
    // Outlined in black from (12, 14) to (20, 14), white inside, pointing down to (16, 18).
    QCOMPARE(face.pixelColor(12, 14), QColor(Qt::black));
    QCOMPARE(face.pixelColor(20, 14), QColor(Qt::black));
    // One row below the top outline and in the middle between 12 and 20, so this is the filling
    // and not the outline.
    QCOMPARE(face.pixelColor(16, 15), QColor(Qt::white));
    // Two rows below the tip at (16, 18), so the white must have ended; the next check does the
    // same to the left of the outline's start at 12.
    QVERIFY(face.pixelColor(16, 20) != QColor(Qt::white));
    QVERIFY(face.pixelColor(11, 15) != QColor(Qt::white));
}

void TestColorWidget::senderThatIsNotAButtonOnlyClosesTheGrid()
{
    Swatch swatch;
    QSignalSpy changed(swatch.grid(), SIGNAL(colorChanged(const QColor&)));
    QTest::mouseClick(&swatch.widget, Qt::LeftButton);
    QAction notAButton(nullptr);
    // The string form of connect finds the slot by name at run time, which lets the test attach a
    // sender the grid never expects.
    connect(&notAButton, SIGNAL(triggered()), swatch.grid(), SLOT(slotColorChanged()));
    notAButton.trigger();
    // With no button there is no colour to report, yet the grid still closes.
    QCOMPARE(changed.count(), 0);
    QVERIFY(!swatch.grid()->isVisible());
}

STRUMBRELLA_TEST_MAIN(TestColorWidget)
#include "tst_ColorWidget.moc"
