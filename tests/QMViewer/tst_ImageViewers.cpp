/*
 * Checks how thumbnails and three picture widgets load, scale and paint images and answer input,
 * largely by grabbing a widget and counting wrong pixels. initTestCase writes small PNG files to a
 * temporary folder, and later tests name them through picture() and recognise the solid ones by
 * colour. The path a widget holds is read through editedPath, which triggers the edit slot and
 * catches its signal. Viewer tests show an item first and then set the list, because the list
 * position is derived from the shown item. Tests that open a menu need a PopupCloser alive
 * beforehand, since the press returns only once the menu is closed.
 */
#include <TestMain.h>

#include <QMViewer/PreviewArea.h>
#include <QMViewer/SimpleViewer.h>
#include <QMViewer/Thumbnail.h>
#include <QMViewer/Viewer.h>

#include <QDir>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QTemporaryDir>
#include <QTimer>

using QMViewer::PreviewArea;
using QMViewer::SimpleViewer;
using QMViewer::Thumbnail;
using QMViewer::Viewer;

namespace {

// The colour expected wherever a picture leaves part of a thumbnail or widget uncovered.
const QColor kGround(Qt::darkGray);

QImage solidImage(int width, int height, const QColor& color)
{
    // A new QImage holds undefined pixels, so the fill below is needed before anything reads or
    // paints on it.
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(color);
    return image;
}

// Left half red, right half blue.
QImage twoColourImage(int width, int height)
{
    QImage image = solidImage(width, height, Qt::red);
    QPainter painter(&image);
    // With an odd width the extra column goes to the blue side: for width 5, red covers columns 0
    // and 1 and blue covers 2 to 4.
    painter.fillRect(width / 2, 0, width - width / 2, height, Qt::blue);
    return image;
}

// Counts the pixels of an area that do not have the expected colour.
int pixelsDifferentFrom(const QImage& image, const QRect& area, const QColor& color)
{
    int count = 0;
    // QRect's bottom and right are the last row and column inside it, hence <=. A null rectangle
    // has them at -1, so the loops do not run and the count is 0.
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            // rgb() leaves the alpha value out, so only red, green and blue are compared.
            if (image.pixelColor(x, y).rgb() != color.rgb())
                ++count;
        }
    }
    return count;
}

QImage grabbed(QWidget& widget)
{
    // grab() paints the widget even when it was never shown, so the pixel tests need no visible
    // window. The fixed format lets two grabs be compared as whole images.
    return widget.grab().toImage().convertToFormat(QImage::Format_ARGB32);
}

QMouseEvent mouseEvent(QEvent::Type type, QWidget& widget, Qt::MouseButton button)
{
    const QPointF local(widget.width() / 2.0, widget.height() / 2.0);
    // The same button is given as the cause of the event and as the buttons held down, which suits
    // a press or double click but not a release.
    return QMouseEvent(type, local, widget.mapToGlobal(local.toPoint()), button, button, Qt::NoModifier);
}

// Delivers exactly one event, synchronously, so the effect can be checked on the next line. A
// double click sent this way comes without the press and release that normally precede it.
void send(QWidget& widget, QEvent::Type type, Qt::MouseButton button)
{
    QMouseEvent event = mouseEvent(type, widget, button);
    QApplication::sendEvent(&widget, &event);
}

// Closes every pop-up menu that opens while it lives and counts them.
class PopupCloser : public QObject
{
public:
    PopupCloser()
    {
        // Using this as the context ends the connection when the object is destroyed. The timer
        // keeps firing inside the menu's own event loop, which is how a blocked mouse press gets
        // released.
        connect(&m_timer, &QTimer::timeout, this, [this] {
            // Null when no pop-up is open or when the pop-up is not a menu; such a tick does
            // nothing.
            if (auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                ++m_closed;
                m_titles << actionTexts(popup);
                popup->close();
            }
        });
        m_timer.start(10);
    }
    int closed() const { return m_closed; }
    // Holds the texts of all the menus closed so far in one list, so it describes a single menu
    // only while closed() is 1.
    QStringList lastTexts() const { return m_titles; }

    static QStringList actionTexts(const QMenu* menu)
    {
        QStringList texts;
        for (const QAction* action : menu->actions())
            texts << action->text();
        return texts;
    }

private:
    QTimer m_timer;
    int m_closed = 0;
    QStringList m_titles;
};

// Works for a Viewer too, which is passed here as a PreviewArea. The signal must be emitted during
// the slot call. The "<no signal>" text keeps a missing or repeated signal apart from an empty
// path, which is a valid result before anything is loaded.
QString editedPath(PreviewArea& area)
{
    QSignalSpy edit(&area, SIGNAL(editItem(QString)));
    area.slotEditItem();
    return edit.count() == 1 ? edit.first().first().toString() : QStringLiteral("<no signal>");
}

}  // namespace

class TestImageViewers : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this once before the other slots. If it fails they are not run, so they can
    // count on the files being there.
    void initTestCase();

    void thumbnailFitsAndCentres_data();
    void thumbnailFitsAndCentres();
    void thumbnailDefaultSizes();

    void previewShowsPictureInsideItsFrame();
    void previewKeepsPictureWhenLoadFails_data();
    void previewKeepsPictureWhenLoadFails();
    void previewDisplayPixmap();
    void previewMenuEntriesAreSignals();
    void previewRightPressOpensMenu();
    void previewDoubleClick_data();
    void previewDoubleClick();

    void viewerStepping_data();
    void viewerStepping();
    void viewerPositionsOnFirstOccurrence();
    void viewerTakesItemsBySignatureText();
    void viewerStepsOnPastAPictureThatFails();
    void viewerSlideShowStepsBackwards();
    void viewerInputStopsSlideShow_data();
    void viewerInputStopsSlideShow();
    void viewerDoubleClick_data();
    void viewerDoubleClick();
    void viewerMenuHoldsOnlySlideShow();
    void viewerWithoutPicturesIgnoresNavigation();

    void simpleViewerStretchesPicture();
    void simpleViewerBadPathIsGround();
    void viewersLoadPathsWithCyrillicLetters();

signals:
    // Used to connect by signature text. The parameter type is compared as written, so QStringList
    // here would not match a slot declared with QList<QString>.
    void itemsChosen(QList<QString>);

private:
    // Only builds the path and does not check that the file exists; picture("P2") names a file
    // that initTestCase does not create.
    QString picture(const QString& name) const { return m_folder.filePath(name + QStringLiteral(".png")); }
    // Meaningful for the solid pictures only, as the centre of "wide" lies on the border between
    // its two colours.
    QColor colourShownBy(Viewer& viewer) { return grabbed(viewer).pixelColor(viewer.width() / 2, viewer.height() / 2); }

    // Removes the folder and its files when the test object is destroyed.
    QTemporaryDir m_folder;
    // Maps file names to colours: initTestCase writes one picture per entry, and the viewer tests
    // look up the colour they expect to see.
    const QMap<QString, QColor> m_colours{{"p1", Qt::red}, {"p2", Qt::green}, {"p3", Qt::blue},
                                          {"other", Qt::yellow}};
};

void TestImageViewers::initTestCase()
{
    QVERIFY(m_folder.isValid());
    for (auto it = m_colours.cbegin(); it != m_colours.cend(); ++it)
        QVERIFY(solidImage(40, 40, it.value()).save(picture(it.key())));
    QVERIFY(twoColourImage(400, 100).save(picture(QStringLiteral("wide"))));
    QFile text(m_folder.filePath(QStringLiteral("notes.png")));
    QVERIFY(text.open(QIODevice::WriteOnly));
    // Gives a file that exists and has a picture's extension but cannot be decoded. The text
    // reaches the disk when the QFile closes at the end of the function.
    text.write("not a picture");
}

void TestImageViewers::thumbnailFitsAndCentres_data()
{
    QTest::addColumn<QSize>("source");
    QTest::addColumn<QSize>("thumbnail");
    QTest::addColumn<QRect>("pictureArea");
    // The smaller ratio decides: 200/400 = 0.5 gives a 200 by 50 picture, and (200 - 50) / 2 = 75
    // is the top margin.
    QTest::newRow("wide in square") << QSize(400, 100) << QSize(200, 200) << QRect(0, 75, 200, 50);
    QTest::newRow("tall in square") << QSize(100, 400) << QSize(200, 200) << QRect(75, 0, 50, 200);
    QTest::newRow("small source is enlarged") << QSize(50, 50) << QSize(100, 100) << QRect(0, 0, 100, 100);
    // The picture becomes 50 by 50, leaving 51 columns: 25 go to the left and 26 to the right.
    QTest::newRow("odd margin rounds down") << QSize(100, 100) << QSize(101, 50) << QRect(25, 0, 50, 50);
    // With no picture the expected area is empty, so all of the 60 by 40 thumbnail must be ground.
    QTest::newRow("null source") << QSize() << QSize(60, 40) << QRect();
}

void TestImageViewers::thumbnailFitsAndCentres()
{
    QFETCH(QSize, source);
    QFETCH(QSize, thumbnail);
    QFETCH(QRect, pictureArea);
    // A default QSize is -1 by -1 and thus invalid, which selects the null image; the pixmap made
    // from it is null as well.
    const QImage image = source.isValid() ? solidImage(source.width(), source.height(), Qt::red) : QImage();
    const QPixmap pixmap = QPixmap::fromImage(image);
    // Runs the image and the pixmap constructor through the same expectations.
    const QList<QPixmap> thumbnails{Thumbnail(thumbnail.width(), thumbnail.height(), image),
                                    Thumbnail(thumbnail.width(), thumbnail.height(), pixmap)};
    for (const QPixmap& result : thumbnails) {
        QCOMPARE(result.size(), thumbnail);
        const QImage pixels = result.toImage().convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(pixelsDifferentFrom(pixels, pictureArea, Qt::red), 0);
        // What remains around the picture is a set of rectangles, each checked for the ground
        // colour. Together with the check above this covers every pixel of the thumbnail.
        QRegion ground = QRegion(pixels.rect()).subtracted(pictureArea);
        for (const QRect& rect : ground)
            QCOMPARE(pixelsDifferentFrom(pixels, rect, kGround), 0);
    }
}

void TestImageViewers::thumbnailDefaultSizes()
{
    QCOMPARE(Thumbnail().size(), QSize(30, 30));
    QCOMPARE(Thumbnail(12, 7).size(), QSize(12, 7));
    // A transparent source shows the ground through it.
    QImage clear(10, 10, QImage::Format_ARGB32);
    clear.fill(Qt::transparent);
    const QImage pixels = Thumbnail(10, 10, clear).toImage().convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(pixelsDifferentFrom(pixels, pixels.rect(), kGround), 0);
    // A size of zero gives a null pixmap even though the source is valid.
    QVERIFY(Thumbnail(0, 0, clear).isNull());
}

void TestImageViewers::previewShowsPictureInsideItsFrame()
{
    PreviewArea area(nullptr);
    area.resize(200, 200);
    area.displayItem(picture(QStringLiteral("wide")));
    QCOMPARE(editedPath(area), picture(QStringLiteral("wide")));
    // The pixmap has the widget's size, not the 400 by 100 of the source.
    QCOMPARE(area.pixmap().size(), QSize(200, 200));

    const QImage pixels = grabbed(area);
    // The 2-pixel frame lies on top of the picture's edge.
    QCOMPARE(pixelsDifferentFrom(pixels, QRect(2, 2, 196, 73), kGround), 0);
    // The source shrinks to 200 by 50 at rows 75 to 124, with red in columns 0 to 99. The frame
    // hides columns 0 and 1, so the check starts at 2 and is 98 wide.
    QCOMPARE(pixelsDifferentFrom(pixels, QRect(2, 75, 98, 50), Qt::red), 0);
    QCOMPARE(pixelsDifferentFrom(pixels, QRect(100, 75, 98, 50), Qt::blue), 0);
    QCOMPARE(pixelsDifferentFrom(pixels, QRect(2, 125, 196, 73), kGround), 0);
    const QColor frame = area.palette().color(QPalette::WindowText);
    QCOMPARE(pixelsDifferentFrom(pixels, QRect(0, 0, 200, 2), frame), 0);
    // Row 100 lies inside the picture's band, so frame colour here shows that the frame is painted
    // over the picture and not beside it.
    QCOMPARE(pixelsDifferentFrom(pixels, QRect(0, 100, 2, 1), frame), 0);

    // Fitting follows the widget's size at every paint.
    area.resize(100, 300);
    const QImage tall = grabbed(area);
    // Now 100/400 = 0.25 gives 100 by 25, and (300 - 25) / 2 = 137.5 is rounded down to a top
    // margin of 137.
    QCOMPARE(pixelsDifferentFrom(tall, QRect(2, 137, 48, 25), Qt::red), 0);
    QCOMPARE(pixelsDifferentFrom(tall, QRect(2, 2, 96, 135), kGround), 0);
}

void TestImageViewers::previewKeepsPictureWhenLoadFails_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("missing file") << m_folder.filePath(QStringLiteral("missing.png"));
    QTest::newRow("not a picture") << m_folder.filePath(QStringLiteral("notes.png"));
    QTest::newRow("empty path") << QString();
}

void TestImageViewers::previewKeepsPictureWhenLoadFails()
{
    QFETCH(QString, path);
    PreviewArea area(nullptr);
    area.resize(80, 80);
    area.displayItem(picture(QStringLiteral("p1")));
    const QImage before = grabbed(area);

    // The quotation marks belong to the expected text because qDebug prints a QString in quotes.
    // With the empty path the message reads "Cannot load .".
    QTest::ignoreMessage(QtDebugMsg, qPrintable(QStringLiteral("\"Cannot load %1.\"").arg(path)));
    area.displayItem(path);
    QCOMPARE(editedPath(area), picture(QStringLiteral("p1")));
    QCOMPARE(grabbed(area), before);

    // One ignoreMessage accounts for one message, so the second failing load needs its own.
    QTest::ignoreMessage(QtDebugMsg, qPrintable(QStringLiteral("\"Cannot load %1.\"").arg(path)));
    area.displayItem(path);
    // Reloading after a failure must still show p1, since the failed path did not replace the kept
    // one.
    area.reloadItem();
    QCOMPARE(grabbed(area), before);
}

void TestImageViewers::previewDisplayPixmap()
{
    PreviewArea area(nullptr);
    area.resize(60, 60);
    // Before anything is loaded the area is plain ground and the path is empty.
    QCOMPARE(pixelsDifferentFrom(grabbed(area), QRect(2, 2, 56, 56), kGround), 0);
    QCOMPARE(editedPath(area), QString(""));

    area.displayPixmap(QPixmap::fromImage(solidImage(10, 10, Qt::green)));
    // The square source fills the square area, so everything inside the 2-pixel frame is green: 60
    // - 2 * 2 = 56.
    QCOMPARE(pixelsDifferentFrom(grabbed(area), QRect(2, 2, 56, 56), Qt::green), 0);
    // Showing a pixmap sets no path, so the edit signal still carries an empty one.
    QCOMPARE(editedPath(area), QString(""));
}

void TestImageViewers::previewMenuEntriesAreSignals()
{
    PreviewArea area(nullptr);
    // Looks only at menus directly under the area, so a submenu nested deeper is not taken for the
    // context menu.
    auto* menu = area.findChild<QMenu*>(QString(), Qt::FindDirectChildrenOnly);
    QVERIFY(menu);
    QCOMPARE(PopupCloser::actionTexts(menu), (QStringList{"&Edit", "&Operations", "&Empty2"}));
    QVERIFY(qFuzzyCompare(menu->windowOpacity(), 0.6));
    QMenu* operations = menu->actions().at(1)->menu();
    QVERIFY(operations);
    QCOMPARE(PopupCloser::actionTexts(operations),
             (QStringList{"&Rotate", "&Negate", "&Contrast/Brightnes/Intensity"}));
    QVERIFY(qFuzzyCompare(operations->windowOpacity(), 0.6));

    area.displayItem(picture(QStringLiteral("p2")));
    QSignalSpy edit(&area, SIGNAL(editItem(QString)));
    QSignalSpy operate(&area, SIGNAL(operateItem(QString,QString)));
    // trigger() runs an entry without opening the menu, so no PopupCloser is needed here.
    menu->actions().at(0)->trigger();
    for (QAction* action : operations->actions())
        action->trigger();
    // Triggering this entry must add nothing: the counts below stay at one edit and three
    // operations.
    menu->actions().at(2)->trigger();
    QCOMPARE(edit.count(), 1);
    QCOMPARE(edit.first().first().toString(), picture(QStringLiteral("p2")));
    QCOMPARE(operate.count(), 3);
    // The second argument is the entry's text with its ampersand. Receivers get the operation as
    // that text, so rewording an entry also changes the signal's value.
    QCOMPARE(operate.at(0), (QVariantList{picture(QStringLiteral("p2")), QStringLiteral("&Rotate")}));
    QCOMPARE(operate.at(2).at(1).toString(), QStringLiteral("&Contrast/Brightnes/Intensity"));

    // Called other than from a menu entry, the slot does nothing.
    area.slotOperateItem();
    QCOMPARE(operate.count(), 3);
}

void TestImageViewers::previewRightPressOpensMenu()
{
    PreviewArea area(nullptr);
    area.resize(100, 100);
    area.show();
    QVERIFY(QTest::qWaitForWindowExposed(&area));
    // Must exist before the press, which does not return while the menu is open.
    PopupCloser closer;
    QTest::mousePress(&area, Qt::RightButton, Qt::NoModifier, QPoint(50, 50));
    QCOMPARE(closer.closed(), 1);
    QCOMPARE(closer.lastTexts(), (QStringList{"&Edit", "&Operations", "&Empty2"}));
    QTest::mouseRelease(&area, Qt::RightButton, Qt::NoModifier, QPoint(50, 50));

    QTest::mousePress(&area, Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));
    // Long enough for about three of the closer's 10 ms ticks, so a menu opened by the left button
    // would have been counted.
    QTest::qWait(30);
    QCOMPARE(closer.closed(), 1);
}

void TestImageViewers::previewDoubleClick_data()
{
    // The button is stored as an int and cast back when the event is sent.
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("shown");
    QTest::newRow("left") << int(Qt::LeftButton) << 1;
    QTest::newRow("right") << int(Qt::RightButton) << 0;
    QTest::newRow("middle") << int(Qt::MiddleButton) << 0;
}

void TestImageViewers::previewDoubleClick()
{
    QFETCH(int, button);
    QFETCH(int, shown);
    PreviewArea area(nullptr);
    area.resize(50, 50);
    area.displayItem(picture(QStringLiteral("p3")));
    QSignalSpy show(&area, SIGNAL(showItem(QString)));
    send(area, QEvent::MouseButtonDblClick, Qt::MouseButton(button));
    QCOMPARE(show.count(), shown);
    // The spy holds no entry to read when no signal is expected.
    if (shown)
        QCOMPARE(show.first().first().toString(), picture(QStringLiteral("p3")));
}

void TestImageViewers::viewerStepping_data()
{
    // "next", "previous" and "tick" in the steps stand for slot calls; other words are key names
    // looked up in the map in viewerStepping.
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("expected");
    // The last of three has index 2, and one step on wraps round to index 0.
    QTest::newRow("next wraps to the first") << "p3" << QStringList{"next"} << "p1";
    QTest::newRow("next") << "p1" << QStringList{"next"} << "p2";
    QTest::newRow("previous wraps to the last") << "p1" << QStringList{"previous"} << "p3";
    QTest::newRow("previous") << "p3" << QStringList{"previous"} << "p2";
    // A timer tick moves the same way as previous, so the slide show runs backwards through the
    // list.
    QTest::newRow("tick wraps to the last") << "p1" << QStringList{"tick"} << "p3";
    QTest::newRow("once round forwards") << "p2" << QStringList{"next", "next", "next"} << "p2";
    // Goes p2, p1, p3, p2, mixing the slot and the tick to show that both move one shared
    // position.
    QTest::newRow("once round backwards") << "p2" << QStringList{"previous", "tick", "previous"} << "p2";
    // Page Up moves forwards and Page Down backwards.
    QTest::newRow("Page Up is next") << "p2" << QStringList{"PageUp"} << "p3";
    QTest::newRow("Page Down is previous") << "p2" << QStringList{"PageDown"} << "p1";
    QTest::newRow("Space is previous") << "p1" << QStringList{"Space"} << "p3";
    QTest::newRow("other keys do nothing") << "p2" << QStringList{"Right", "Left", "Return"} << "p2";
    QTest::newRow("not in list, previous gives the last") << "other" << QStringList{"previous"} << "p3";
    QTest::newRow("not in list, tick gives the last") << "other" << QStringList{"tick"} << "p3";
    QTest::newRow("not in list, next gives the first") << "other" << QStringList{"next"} << "p1";
    // The first step lands on p3, which is in the list, so the next step wraps round to p1 like an
    // ordinary one.
    QTest::newRow("not in list, then back and forth") << "other" << QStringList{"previous", "next"} << "p1";
}

void TestImageViewers::viewerStepping()
{
    QFETCH(QString, shown);
    QFETCH(QStringList, steps);
    QFETCH(QString, expected);
    Viewer viewer(nullptr);
    viewer.resize(60, 60);
    viewer.displayItem(picture(shown));
    // The list is set after the item is shown so that the viewer can find its position. The check
    // below confirms that setting a list does not change the picture.
    viewer.slotSetItems(QList<QString>{picture("p1"), picture("p2"), picture("p3")});
    QCOMPARE(editedPath(viewer), picture(shown));

    // A key name missing from this map yields key value 0, which would act like a key that does
    // nothing, so the names used in the rows must be listed here.
    const QMap<QString, Qt::Key> keys{{"PageUp", Qt::Key_PageUp}, {"PageDown", Qt::Key_PageDown},
                                      {"Space", Qt::Key_Space}, {"Right", Qt::Key_Right},
                                      {"Left", Qt::Key_Left}, {"Return", Qt::Key_Return}};
    for (const QString& step : steps) {
        if (step == QLatin1String("next"))
            viewer.slotShowNext();
        else if (step == QLatin1String("previous"))
            viewer.slotShowPrevious();
        else if (step == QLatin1String("tick"))
            viewer.slotTimeOut();
        else
            QTest::keyClick(&viewer, keys.value(step));
    }
    // Path and colour are checked separately, as the viewer could hold the right path and still
    // paint an old picture.
    QCOMPARE(editedPath(viewer), picture(expected));
    QCOMPARE(colourShownBy(viewer), m_colours.value(expected));
}

void TestImageViewers::viewerPositionsOnFirstOccurrence()
{
    Viewer viewer(nullptr);
    viewer.displayItem(picture("p1"));
    // p1 is at indexes 0 and 2. Starting from 0 the next picture is p2; starting from 2 it would
    // be p3.
    viewer.slotSetItems(QList<QString>{picture("p1"), picture("p2"), picture("p1"), picture("p3")});
    viewer.slotShowNext();
    QCOMPARE(editedPath(viewer), picture("p2"));

    // Positioning compares the text exactly.
    viewer.slotSetItems(QList<QString>{picture("P2"), picture("p3"), picture("p2"), picture("p1")});
    viewer.slotShowNext();
    QCOMPARE(editedPath(viewer), picture("p1"));
}

void TestImageViewers::viewerTakesItemsBySignatureText()
{
    Viewer viewer(nullptr);
    viewer.displayItem(picture("p2"));
    // A text connection is checked only at run time and returns false when the signatures do not
    // match, hence the QVERIFY.
    QVERIFY(connect(this, SIGNAL(itemsChosen(QList<QString>)), &viewer, SLOT(slotSetItems(QList<QString>))));
    emit itemsChosen(QList<QString>{picture("p1"), picture("p2"), picture("p3")});
    viewer.slotShowNext();
    QCOMPARE(editedPath(viewer), picture("p3"));
}

void TestImageViewers::viewerStepsOnPastAPictureThatFails()
{
    Viewer viewer(nullptr);
    viewer.resize(60, 60);
    const QString missing = m_folder.filePath(QStringLiteral("gone.png"));
    viewer.displayItem(picture("p1"));
    // The position must advance even when the load fails. From index 0 the first step goes to 1
    // and keeps p1 on screen, and the second goes to 2 and shows p3. If the position stayed
    // behind, the viewer would try the missing file again at each step.
    viewer.slotSetItems(QList<QString>{picture("p1"), missing, picture("p3")});

    QTest::ignoreMessage(QtDebugMsg, qPrintable(QStringLiteral("\"Cannot load %1.\"").arg(missing)));
    viewer.slotShowNext();
    QCOMPARE(editedPath(viewer), picture("p1"));
    QCOMPARE(colourShownBy(viewer), m_colours.value("p1"));
    viewer.slotShowNext();
    QCOMPARE(editedPath(viewer), picture("p3"));
}

void TestImageViewers::viewerSlideShowStepsBackwards()
{
    Viewer viewer(nullptr);
    viewer.resize(60, 60);
    viewer.displayItem(picture("p3"));
    viewer.slotSetItems(QList<QString>{picture("p1"), picture("p2"), picture("p3")});
    auto* timer = viewer.findChild<QTimer*>();
    QVERIFY(timer);
    QVERIFY(!timer->isActive());

    viewer.slotSlideShow();
    QVERIFY(timer->isActive());
    QCOMPARE(timer->interval(), 5000);
    QVERIFY(!timer->isSingleShot());

    // Recorded after each of the viewer's own steps.
    QStringList shown;
    // Slots run in the order of connection, and the viewer connected first, so the path read here
    // is already the one after its step.
    connect(timer, &QTimer::timeout, this, [&] { shown << editedPath(viewer); });
    // Changing the interval of a running timer restarts it with the new value, which spares the
    // test four waits of 5 seconds.
    timer->setInterval(20);
    QTRY_VERIFY_WITH_TIMEOUT(shown.size() >= 4, 5000);
    // Only the first four steps are compared because more may have arrived by now. From p3 they go
    // p2, p1, then wrap to p3 and on to p2.
    QCOMPARE(shown.mid(0, 4), (QStringList{picture("p2"), picture("p1"), picture("p3"), picture("p2")}));

    // The slot is a toggle: a second call stops the show.
    viewer.slotSlideShow();
    QVERIFY(!timer->isActive());
}

void TestImageViewers::viewerInputStopsSlideShow_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("expected");
    // The number of hideMe signals expected, which is 1 for Escape and 0 for the other inputs.
    QTest::addColumn<int>("hides");
    QTest::newRow("Space steps back") << "Space" << "p1" << 0;
    QTest::newRow("Page Down steps back") << "PageDown" << "p1" << 0;
    QTest::newRow("Page Up steps on") << "PageUp" << "p3" << 0;
    QTest::newRow("Escape hides") << "Escape" << "p2" << 1;
    // A key without a function of its own still stops the show but leaves the picture alone.
    QTest::newRow("any key") << "A" << "p2" << 0;
    QTest::newRow("left press") << "leftPress" << "p2" << 0;
}

void TestImageViewers::viewerInputStopsSlideShow()
{
    QFETCH(QString, input);
    QFETCH(QString, expected);
    QFETCH(int, hides);
    Viewer viewer(nullptr);
    viewer.resize(60, 60);
    viewer.displayItem(picture("p2"));
    viewer.slotSetItems(QList<QString>{picture("p1"), picture("p2"), picture("p3")});
    viewer.slotSlideShow();
    auto* timer = viewer.findChild<QTimer*>();
    QVERIFY(timer->isActive());
    QSignalSpy hide(&viewer, SIGNAL(hideMe()));

    const QMap<QString, Qt::Key> keys{{"Space", Qt::Key_Space}, {"PageDown", Qt::Key_PageDown},
                                      {"PageUp", Qt::Key_PageUp}, {"Escape", Qt::Key_Escape}, {"A", Qt::Key_A}};
    if (input == QLatin1String("leftPress"))
        send(viewer, QEvent::MouseButtonPress, Qt::LeftButton);
    else
        QTest::keyClick(&viewer, keys.value(input));
    // Holds for all rows, including the keys that also step or hide.
    QVERIFY(!timer->isActive());
    QCOMPARE(editedPath(viewer), picture(expected));
    QCOMPARE(hide.count(), hides);
}

void TestImageViewers::viewerDoubleClick_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("shown");
    // Both buttons hide the viewer and stop the show, but only the left one also emits showItem.
    QTest::newRow("left") << int(Qt::LeftButton) << 1;
    QTest::newRow("right") << int(Qt::RightButton) << 0;
}

void TestImageViewers::viewerDoubleClick()
{
    QFETCH(int, button);
    QFETCH(int, shown);
    Viewer viewer(nullptr);
    viewer.resize(60, 60);
    viewer.displayItem(picture("p1"));
    viewer.slotSetItems(QList<QString>{picture("p1"), picture("p2")});
    viewer.slotSlideShow();
    QSignalSpy hide(&viewer, SIGNAL(hideMe()));
    QSignalSpy show(&viewer, SIGNAL(showItem(QString)));
    // No press comes before this event, so it is the double click itself that has to stop the
    // timer.
    send(viewer, QEvent::MouseButtonDblClick, Qt::MouseButton(button));
    QVERIFY(!viewer.findChild<QTimer*>()->isActive());
    QCOMPARE(hide.count(), 1);
    QCOMPARE(show.count(), shown);
}

void TestImageViewers::viewerMenuHoldsOnlySlideShow()
{
    Viewer viewer(nullptr);
    viewer.resize(100, 100);
    viewer.show();
    QVERIFY(QTest::qWaitForWindowExposed(&viewer));
    viewer.slotSetItems(QList<QString>{picture("p1")});
    auto* timer = viewer.findChild<QTimer*>();

    PopupCloser closer;
    QTest::mousePress(&viewer, Qt::RightButton, Qt::NoModifier, QPoint(50, 50));
    QCOMPARE(closer.closed(), 1);
    // The inherited entries for editing and operations must not appear in the viewer's menu.
    QCOMPARE(closer.lastTexts(), QStringList{"&Slide show"});

    auto* menu = viewer.findChild<QMenu*>(QString(), Qt::FindDirectChildrenOnly);
    QVERIFY(menu);
    // The same entry starts the show and then stops it.
    menu->actions().first()->trigger();
    QVERIFY(timer->isActive());
    menu->actions().first()->trigger();
    QVERIFY(!timer->isActive());
}

void TestImageViewers::viewerWithoutPicturesIgnoresNavigation()
{
    Viewer viewer(nullptr);
    viewer.resize(60, 60);
    // Covers the slots and the stepping keys in one go. With an empty list there is no index to
    // take and no size to wrap by, so each of them must leave early.
    auto everyStep = [&viewer] {
        viewer.slotShowNext();
        viewer.slotShowPrevious();
        viewer.slotTimeOut();
        for (Qt::Key key : {Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Space})
            QTest::keyClick(&viewer, key);
    };
    // Before any list, and with an empty one: nothing is read, nothing changes.
    everyStep();
    QCOMPARE(editedPath(viewer), QString(""));
    viewer.displayItem(picture("p2"));
    viewer.slotSetItems(QList<QString>());
    everyStep();
    QCOMPARE(editedPath(viewer), picture("p2"));
    QCOMPARE(colourShownBy(viewer), m_colours.value("p2"));

    // A one-picture list stays on that picture.
    viewer.slotSetItems(QList<QString>{picture("p1")});
    everyStep();
    // p2 was shown and is not in the new list, so the first step goes to p1. Later steps wrap from
    // index 0 back to 0.
    QCOMPARE(editedPath(viewer), picture("p1"));
}

void TestImageViewers::simpleViewerStretchesPicture()
{
    SimpleViewer viewer(nullptr);
    viewer.slotSetItem(picture(QStringLiteral("wide")));
    // Resized after the item is set, so the picture has to be fitted to the new size when it is
    // painted.
    viewer.resize(200, 200);
    const QImage pixels = grabbed(viewer);
    // Stretched over the whole widget, aspect ratio ignored.
    QCOMPARE(pixelsDifferentFrom(pixels, QRect(0, 0, 99, 200), Qt::red), 0);
    // The colours meet at x = 100. Columns 99 and 100 are left out of both checks because scaling
    // may blend them.
    QCOMPARE(pixelsDifferentFrom(pixels, QRect(101, 0, 99, 200), Qt::blue), 0);

    viewer.slotSetItem(picture(QStringLiteral("p3")));
    viewer.resize(30, 90);
    // The area starts at 0, so this widget has no frame of its own, unlike the preview.
    QCOMPARE(pixelsDifferentFrom(grabbed(viewer), QRect(0, 0, 30, 90), Qt::blue), 0);
}

void TestImageViewers::simpleViewerBadPathIsGround()
{
    SimpleViewer viewer(nullptr);
    viewer.resize(40, 40);
    QCOMPARE(pixelsDifferentFrom(grabbed(viewer), QRect(0, 0, 40, 40), kGround), 0);
    // This file exists but does not decode, and the result must look the same as before any item
    // was set.
    viewer.slotSetItem(m_folder.filePath(QStringLiteral("notes.png")));
    QCOMPARE(pixelsDifferentFrom(grabbed(viewer), QRect(0, 0, 40, 40), kGround), 0);
}

void TestImageViewers::viewersLoadPathsWithCyrillicLetters()
{
    const QString folder = m_folder.filePath(QStringLiteral("Снимки"));
    QVERIFY(QDir().mkpath(folder));
    // Combines Cyrillic letters with a musical note, a mix that the usual 8-bit code pages cannot
    // hold, so a path converted to one on the way to the file would no longer find it.
    const QString path = folder + QStringLiteral("/фото ♫.png");
    QVERIFY(solidImage(20, 20, Qt::green).save(path));

    Viewer viewer(nullptr);
    viewer.resize(40, 40);
    viewer.displayItem(path);
    QCOMPARE(editedPath(viewer), path);
    QCOMPARE(colourShownBy(viewer), QColor(Qt::green));

    SimpleViewer simple(nullptr);
    simple.slotSetItem(path);
    simple.resize(40, 40);
    QCOMPARE(pixelsDifferentFrom(grabbed(simple), QRect(0, 0, 40, 40), Qt::green), 0);
}

STRUMBRELLA_TEST_MAIN(TestImageViewers)
#include "tst_ImageViewers.moc"
