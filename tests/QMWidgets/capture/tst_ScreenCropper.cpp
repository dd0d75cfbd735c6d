// The screen cropper and measurer on a frozen desktop. Offscreen, a desktop grab returns the
// picture of the one exposed window that covers the whole screen, so a full-screen window with a
// pattern in which every pixel names its own position stands in for the desktop: a crop then
// tells exactly which pixels it holds.
#include <DrawnTexts.h>
#include <ModalAnswerer.h>
#include <MouseEvents.h>
#include <TestMain.h>
#include <UrlRecorder.h>

#include <QMWidgets/_ImageNoteEditor/ImageNoteWorkArea.h>
#include <QMWidgets/capture/ScreenCropper.h>
#include <QMWidgets/capture/ScreenMeasurer.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QLabel>
#include <QPainter>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>

#include <memory>

using TestSupport::ModalAnswerer;

namespace {

// Red and green are the position's low bytes, blue counts the whole 256-pixel blocks.
QRgb patternPixel(int x, int y)
{
    // Position (300, 520) becomes red 44, green 8 and blue 1 * 4 + 2 = 6. The blue value leaves
    // room for four blocks of height, so positions are unique only while y stays below 1024 and x
    // below 16384.
    return qRgb(x % 256, y % 256, (x / 256) * 4 + y / 256);
}

// Undoes patternPixel(): with red 44, green 8 and blue 6 the blocks are 6 / 4 = 1 across and 6 % 4
// = 2 down, which gives back (300, 520). It needs the exact colour, so any scaling, blending or
// lossy storage of the picture would yield a wrong position.
QPoint positionOf(QRgb pixel)
{
    const int blocks = qBlue(pixel);
    return QPoint((blocks / 4) * 256 + qRed(pixel), (blocks % 4) * 256 + qGreen(pixel));
}

// Paints the position pattern over its whole area. The pattern is built anew from the current size
// at each paint, so it always starts at (0, 0) in the widget's own corner.
class FakeDesktop : public QWidget
{
protected:
    void paintEvent(QPaintEvent*) override
    {
        // This format stores one QRgb per pixel, which is what makes the cast of the scan line
        // below valid.
        QImage pattern(size(), QImage::Format_RGB32);
        for (int y = 0; y < pattern.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(pattern.scanLine(y));
            for (int x = 0; x < pattern.width(); ++x)
                line[x] = patternPixel(x, y);
        }
        QPainter(this).drawImage(0, 0, pattern);
    }
};

// The area of the desktop a crop shows, read from its corner pixels.
QRect desktopAreaOf(const QPixmap& crop)
{
    // Only two corners are read, so the crop must not be empty, and its size has to be compared
    // separately to notice a scaled picture. The QRect is built from inclusive corners: (10, 20)
    // and (50, 60) give 41 x 41.
    const QImage image = crop.toImage();
    return QRect(positionOf(image.pixel(0, 0)), positionOf(image.pixel(image.width() - 1, image.height() - 1)));
}

QString desktopFolder()
{
    return QStandardPaths::standardLocations(QStandardPaths::DesktopLocation).value(0);
}

// Matches by the name's prefix and lists plain files only, so other files in the folder do not
// disturb the counts.
QStringList screenShotsIn(const QString& folder)
{
    return QDir(folder).entryList({QStringLiteral("ScreenShot_*")}, QDir::Files);
}

// The tests leave either a folder or a plain file at this path. Each of the two calls handles one
// kind and has no effect on the other. The folder goes with everything in it.
void removeDesktop()
{
    QDir(desktopFolder()).removeRecursively();
    QFile::remove(desktopFolder());
}

}  // namespace

// All tests share one fake desktop, shown once at the start, and make their own cropper or
// measurer on top of it. What outlives such a tool, namely saved files and the application's
// override cursor, is dealt with in cleanup(), which runs after each test and each data row.
class TestScreenCropper : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void cropsTheDraggedPixels_data();
    void cropsTheDraggedPixels();
    void cropIsHandedOverAfterTheFrameHid();
    void escapeClosesBeforeItReports();
    void crossCursorIsGivenBackOnClose();
    void eachToolTakesBackOnlyItsOwnCursor_data();
    void eachToolTakesBackOnlyItsOwnCursor();
    void savesIntoAFolderThatExists_data();
    void savesIntoAFolderThatExists();
    void failedSaveWarnsAndLeavesNoFile_data();
    void failedSaveWarnsAndLeavesNoFile();
    void fileManagerOpensAfterReturnOrAlt_data();
    void fileManagerOpensAfterReturnOrAlt();
    void instructionsStayInsideTheirBox_data();
    void instructionsStayInsideTheirBox();

    void measuresBothCornerPixels_data();
    void measuresBothCornerPixels();
    void measurerShowsTheSizeInsideTheSelection();
    void measurerSizeIsNeverCutOff_data();
    void measurerSizeIsNeverCutOff();
    void measurerWritesInTheProgramsLetters_data();
    void measurerWritesInTheProgramsLetters();
    void measurerEscapeQuitsBeforeItReports();
    void measurerCursorFollowsTheMouseInAndOut();

private:
    // Takes the cropper through the grab to the point where it can receive mouse and key events.
    void grabWith(QMWidgets::ScreenCropper& cropper);

    // Must stay shown for as long as tests grab the screen, since its picture is what they get as
    // the desktop.
    std::unique_ptr<FakeDesktop> m_desktop;
};

void TestScreenCropper::initTestCase()
{
    m_desktop = std::make_unique<FakeDesktop>();
    m_desktop->showFullScreen();
    // A grab taken before the window is exposed would not hold the pattern.
    QVERIFY(QTest::qWaitForWindowExposed(m_desktop.get()));
    // The data rows rely on this size: the far corner at (799, 599) exists only on a screen of 800
    // x 600.
    QCOMPARE(m_desktop->size(), QSize(800, 600));
}

void TestScreenCropper::cleanup()
{
    // Screenshots land in the desktop folder or in the home folder, so both are cleared. A file
    // left behind would spoil the next row's count of exactly one, and a desktop folder left
    // behind would change where the next cropper saves.
    removeDesktop();
    for (const QString& name : screenShotsIn(QDir::homePath()))
        QFile::remove(QDir::home().filePath(name));
    // Override cursors belong to the whole application and would leak into the next test if a tool
    // failed to take its own back.
    QVERIFY(!QApplication::overrideCursor());
}

// Waits for activation, not just for exposure, because key clicks such as Escape and Return need
// the active window. A failed wait marks the test as failed but returns from this function only,
// so the caller still runs on.
void TestScreenCropper::grabWith(QMWidgets::ScreenCropper& cropper)
{
    cropper.grabScreen();
    QVERIFY(QTest::qWaitForWindowActive(&cropper));
}

void TestScreenCropper::cropsTheDraggedPixels_data()
{
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<QRect>("area");
    // Both the pressed and the released pixel belong to the crop, so the width is 50 - 10 + 1 =
    // 41. Every direction of the drag must give the same inclusive area.
    QTest::newRow("down and right") << QPoint(10, 20) << QPoint(50, 60) << QRect(10, 20, 41, 41);
    QTest::newRow("up and left") << QPoint(50, 60) << QPoint(10, 20) << QRect(10, 20, 41, 41);
    QTest::newRow("down and left") << QPoint(300, 20) << QPoint(260, 300) << QRect(260, 20, 41, 281);
    QTest::newRow("click") << QPoint(30, 40) << QPoint(30, 40) << QRect(30, 40, 1, 1);
    // A drag back by a single pixel is a case of its own: QRect(QPoint(11, 5), QPoint(10, 5)) has
    // a width of 0, not a negative one, and normalized() leaves it empty. The expected crop is
    // still two pixels wide.
    QTest::newRow("one pixel left") << QPoint(11, 5) << QPoint(10, 5) << QRect(10, 5, 2, 1);
    QTest::newRow("one pixel right") << QPoint(10, 5) << QPoint(11, 5) << QRect(10, 5, 2, 1);
    QTest::newRow("one pixel up") << QPoint(7, 9) << QPoint(7, 8) << QRect(7, 8, 1, 2);
    QTest::newRow("whole screen, from the far corner") << QPoint(799, 599) << QPoint(0, 0) << QRect(0, 0, 800, 600);
}

void TestScreenCropper::cropsTheDraggedPixels()
{
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    QFETCH(QRect, area);
    QMWidgets::ScreenCropper cropper(nullptr);
    // The signal has two overloads, with and without the pixmap, and the written signature picks
    // the one that carries the crop.
    QSignalSpy crops(&cropper, SIGNAL(done(QPixmap)));
    grabWith(cropper);
    TestSupport::drag(&cropper, {from, (from + to) / 2, to});
    QCOMPARE(crops.count(), 1);
    const QPixmap crop = crops.first().first().value<QPixmap>();
    QCOMPARE(crop.size(), area.size());
    QCOMPARE(desktopAreaOf(crop), area);
    // The crop can also be fetched after the signal, and must be the same picture.
    QCOMPARE(cropper.croppedPixmap().toImage(), crop.toImage());
}

void TestScreenCropper::cropIsHandedOverAfterTheFrameHid()
{
    QMWidgets::ScreenCropper cropper(nullptr);
    QStringList events;
    connect(&cropper, &QMWidgets::ScreenCropper::closed, this, [&] { events << "closed"; });
    // Visibility is read at the moment the signal arrives. A crop sent while the frame still
    // covers the screen would show up in the list as a different text and fail the comparison.
    connect(&cropper, qOverload<QPixmap>(&QMWidgets::ScreenCropper::done), this,
            [&](const QPixmap&) { events << (cropper.isVisible() ? "crop while shown" : "crop"); });
    connect(&cropper, qOverload<>(&QMWidgets::ScreenCropper::done), this, [&] { events << "done"; });
    grabWith(cropper);
    QVERIFY(cropper.isFullScreen());
    TestSupport::drag(&cropper, {QPoint(5, 5), QPoint(20, 20)});
    QCOMPARE(events, QStringList({"closed", "crop", "done"}));
}

void TestScreenCropper::escapeClosesBeforeItReports()
{
    QMWidgets::ScreenCropper cropper(nullptr);
    QStringList events;
    connect(&cropper, &QMWidgets::ScreenCropper::closed, this, [&] { events << "closed"; });
    connect(&cropper, &QMWidgets::ScreenCropper::escaped, this, [&] { events << "escaped"; });
    // Connected to prove an absence: Escape must not deliver a crop, and one sent by mistake would
    // appear in the list.
    connect(&cropper, qOverload<QPixmap>(&QMWidgets::ScreenCropper::done), this, [&] { events << "crop"; });
    grabWith(cropper);
    QTest::keyClick(&cropper, Qt::Key_Escape);
    QCOMPARE(events, QStringList({"closed", "escaped"}));
    QVERIFY(!cropper.isVisible());
}

void TestScreenCropper::crossCursorIsGivenBackOnClose()
{
    QMWidgets::ScreenCropper cropper(nullptr);
    grabWith(cropper);
    QVERIFY(QApplication::overrideCursor());
    QCOMPARE(QApplication::overrideCursor()->shape(), Qt::CrossCursor);
    // A second grab before closing changes the same cursor instead of stacking another.
    grabWith(cropper);
    // This drag closes the cropper once. Override cursors form a stack, so if the second grab had
    // pushed another cursor, one would remain here and the next check would fail.
    TestSupport::drag(&cropper, {QPoint(5, 5), QPoint(9, 9)});
    QVERIFY(!QApplication::overrideCursor());
}

void TestScreenCropper::eachToolTakesBackOnlyItsOwnCursor_data()
{
    // Steps: the mouse enters or leaves a work area (whose tool cursor is the arrow here, without
    // its pictures), a cropper grabs the screen or closes. Then the cursor in force, "none" when
    // no override is left.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("cursors");
    // QApplication::restoreOverrideCursor() removes the top cursor, whoever set it. When the mouse
    // leaves the work area below the cropper, the cross must stay, and the arrow beneath it must
    // not come back when the cropper closes.
    QTest::newRow("work area left while the cropper is up")
        << QStringList{"enter", "grab", "leave", "close"} << QStringList{"arrow", "cross", "cross", "none"};
    // The reverse order: the closing cropper removes its cross and uncovers the arrow, which
    // remains until the mouse leaves.
    QTest::newRow("cropper closed while over the work area")
        << QStringList{"enter", "grab", "close", "leave"} << QStringList{"arrow", "cross", "arrow", "none"};
    // Entering again below the cropper must neither cover the cross nor leave a second arrow
    // behind, so nothing remains after the close.
    QTest::newRow("work area entered again below the cropper")
        << QStringList{"enter", "grab", "enter", "leave", "close"}
        << QStringList{"arrow", "cross", "cross", "cross", "none"};
}

void TestScreenCropper::eachToolTakesBackOnlyItsOwnCursor()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, cursors);
    QMWidgets::ImageNoteWorkArea area(nullptr);
    area.slotSetPixmap(QPixmap(QSize(80, 60)));
    QMWidgets::ScreenCropper cropper(nullptr);
    // Both events can be sent again and again from the stack, because sendEvent() delivers at once
    // and does not take ownership as postEvent() would.
    QEvent enter(QEvent::Enter);
    QEvent leave(QEvent::Leave);
    QStringList shown;
    for (const QString& step : steps) {
        if (step == QLatin1String("enter"))
            QApplication::sendEvent(&area, &enter);
        else if (step == QLatin1String("leave"))
            QApplication::sendEvent(&area, &leave);
        else if (step == QLatin1String("grab"))
            grabWith(cropper);
        else
            cropper.slotClose();
        // Read after every step, so the two columns of a row must have the same length. It is null
        // when no override is in force.
        const QCursor* cursor = QApplication::overrideCursor();
        shown << (!cursor                                ? QStringLiteral("none")
                  : cursor->shape() == Qt::CrossCursor ? QStringLiteral("cross")
                  : cursor->shape() == Qt::ArrowCursor ? QStringLiteral("arrow")
                                                       : QStringLiteral("other"));
    }
    QCOMPARE(shown, cursors);
}

void TestScreenCropper::savesIntoAFolderThatExists_data()
{
    QTest::addColumn<QString>("desktop");  // what lies at the desktop's path
    QTest::addColumn<bool>("onDesktop");
    QTest::newRow("no desktop folder") << "nothing" << false;
    QTest::newRow("desktop folder") << "folder" << true;
    // The path exists here but is no folder, so checking for existence alone would choose a place
    // where no file can be written.
    QTest::newRow("a file named like the desktop") << "file" << false;
}

void TestScreenCropper::savesIntoAFolderThatExists()
{
    QFETCH(QString, desktop);
    QFETCH(bool, onDesktop);
    if (desktop == "folder")
        QVERIFY(QDir().mkpath(desktopFolder()));
    // Opening for writing is enough to create the file. It is closed at the end of the block,
    // before the cropper is made.
    if (desktop == "file") {
        QFile file(desktopFolder());
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    QMWidgets::ScreenCropper cropper(nullptr);
    const QString folder = onDesktop ? desktopFolder() : QDir::homePath();
    QCOMPARE(cropper.saveFolder(), folder);
    QVERIFY(cropper.defaultText().contains(onDesktop ? "on Desktop" : "in Home Location"));

    QSignalSpy saved(&cropper, SIGNAL(saved()));
    grabWith(cropper);
    // The corners are inclusive: 139 - 100 + 1 = 40 pixels wide and 219 - 200 + 1 = 20 high, the
    // size expected of the written file below.
    TestSupport::drag(&cropper, {QPoint(100, 200), QPoint(139, 219)});
    cropper.slotSave();
    QCOMPARE(saved.count(), 1);
    const QStringList files = screenShotsIn(folder);
    QCOMPARE(files.size(), 1);
    QVERIFY2(QRegularExpression(QStringLiteral("^ScreenShot_\\d{4}-\\d\\d-\\d\\d_\\d\\d-\\d\\d-\\d\\d\\.png$"))
                 .match(files.first())
                 .hasMatch(),
             qPrintable(files.first()));
    // Read back from disk. PNG keeps colours exactly, so the pattern still tells which part of the
    // desktop was saved.
    const QImage written(QDir(folder).filePath(files.first()));
    QCOMPARE(written.size(), QSize(40, 20));
    QCOMPARE(desktopAreaOf(QPixmap::fromImage(written)), QRect(100, 200, 40, 20));
}

void TestScreenCropper::failedSaveWarnsAndLeavesNoFile_data()
{
    QTest::addColumn<bool>("grabbed");
    QTest::addColumn<bool>("folderGone");
    // Two separate causes of failure: here there is a picture but no folder to put it in, while in
    // the next row the folder exists but there is no picture.
    QTest::newRow("save folder removed after start") << true << true;
    QTest::newRow("nothing cropped yet") << false << false;
}

void TestScreenCropper::failedSaveWarnsAndLeavesNoFile()
{
    QFETCH(bool, grabbed);
    QFETCH(bool, folderGone);
    // Made before the cropper, so that the cropper picks the desktop. The first row then removes
    // the folder behind its back.
    QVERIFY(QDir().mkpath(desktopFolder()));
    QMWidgets::ScreenCropper cropper(nullptr);
    QCOMPARE(cropper.saveFolder(), desktopFolder());
    if (grabbed) {
        grabWith(cropper);
        TestSupport::drag(&cropper, {QPoint(1, 1), QPoint(30, 30)});
    }
    if (folderGone)
        QVERIFY(QDir(desktopFolder()).removeRecursively());
    QSignalSpy saved(&cropper, SIGNAL(saved()));
    QString warning;
    // Set up before slotSave(), because the warning is modal and has to be answered while that
    // call is still running. The label texts are gathered first, as the dialog may be gone after
    // the click on Ok.
    ModalAnswerer answerer(ModalAnswerer::inspectThen(
        [&](QWidget* modal) {
            for (QLabel* label : modal->findChildren<QLabel*>())
                warning += label->text();
        },
        ModalAnswerer::clickButton(QStringLiteral("Ok"))));
    cropper.slotSave();
    QVERIFY(answerer.answered());
    QVERIFY2(warning.contains(QStringLiteral("ScreenShot_")), qPrintable(warning));
    QCOMPARE(saved.count(), 0);
    // A failed save must not fall back to the home folder, nor leave an empty or partial file in
    // either place.
    QVERIFY(screenShotsIn(QDir::homePath()).isEmpty());
    QVERIFY(screenShotsIn(desktopFolder()).isEmpty());
}

void TestScreenCropper::fileManagerOpensAfterReturnOrAlt_data()
{
    QTest::addColumn<bool>("pressReturn");
    // Passed as an int to keep the column a plain type, and turned back into modifiers for the
    // drag.
    QTest::addColumn<int>("releaseModifiers");
    QTest::addColumn<bool>("opens");
    QTest::newRow("plain drag") << false << int(Qt::NoModifier) << false;
    QTest::newRow("Return before the drag") << true << int(Qt::NoModifier) << true;
    QTest::newRow("released with Alt") << false << int(Qt::AltModifier) << true;
    // Shows that Alt is what counts, not just any modifier held at the release.
    QTest::newRow("released with Shift") << false << int(Qt::ShiftModifier) << false;
}

void TestScreenCropper::fileManagerOpensAfterReturnOrAlt()
{
    QFETCH(bool, pressReturn);
    QFETCH(int, releaseModifiers);
    QFETCH(bool, opens);
    TestSupport::UrlRecorder links;
    QMWidgets::ScreenCropper cropper(nullptr);
    grabWith(cropper);
    if (pressReturn)
        QTest::keyClick(&cropper, Qt::Key_Return);
    TestSupport::drag(&cropper, {QPoint(3, 3), QPoint(8, 8)}, Qt::LeftButton, Qt::KeyboardModifiers(releaseModifiers));
    // Once set, every later save of this cropper opens the folder too.
    for (int save = 0; save < 2; ++save) {
        cropper.slotSave();
        // With opening switched on, the count is 1 after the first save and 2 after the second.
        // Otherwise it stays 0 throughout.
        QCOMPARE(links.count(), opens ? save + 1 : 0);
    }
    // No desktop folder is made in this test, so the cropper saves into the home folder, and that
    // folder is what must open.
    if (opens)
        QCOMPARE(links.last(), QUrl::fromLocalFile(QDir::homePath()));
}

void TestScreenCropper::instructionsStayInsideTheirBox_data()
{
    QTest::addColumn<bool>("measurer");
    QTest::addColumn<QSize>("frame");
    QTest::addColumn<QString>("text");
    // Each line as tall as the font reaches, above and below.
    const QString eightLines = QStringLiteral("|Hg|\n").repeated(7) + QStringLiteral("|Hg|");
    QTest::newRow("cropper, small screen") << false << QSize(800, 600) << QString();
    QTest::newRow("measurer, small screen") << true << QSize(800, 600) << QString();
    QTest::newRow("cropper, long text") << false << QSize(1000, 800) << eightLines;
    QTest::newRow("measurer, long text") << true << QSize(1000, 800) << eightLines;
}

// Every line of the text shows whole: between the box's outline and the text lies a dark gap,
// at the top and at the bottom.
void TestScreenCropper::instructionsStayInsideTheirBox()
{
    QFETCH(bool, measurer);
    QFETCH(QSize, frame);
    QFETCH(QString, text);
    // The measurer is used through the cropper's type, so both tools run through exactly the same
    // steps and checks.
    std::unique_ptr<QMWidgets::ScreenCropper> tool(measurer ? new QMWidgets::ScreenMeasurer(nullptr)
                                                            : new QMWidgets::ScreenCropper(nullptr));
    tool->setText(text);
    tool->resize(frame);
    tool->show();
    QVERIFY(QTest::qWaitForWindowExposed(tool.get()));
    const QImage shown = tool->grab().toImage();
    // Only the middle third of each row is examined, which keeps the box's sides and the frame's
    // left and right edges out of the count. At a width of 800 this is x from 266 to 532.
    const int left = shown.width() / 3;
    const int right = shown.width() * 2 / 3;
    const auto lightIn = [&](int y) {
        int light = 0;
        for (int x = left; x < right; ++x)
            light += shown.pixelColor(x, y).lightness() > 150 ? 1 : 0;
        return light;
    };
    // An outline fills nearly the whole row with light pixels, while a row of letters has gaps.
    // For the 267 pixels examined on the small screen, a row needs more than 240 light ones to
    // count.
    const auto isOutline = [&](int y) { return lightIn(y) > (right - left) * 9 / 10; };
    // Inside the light border the cropper draws along the frame's edges.
    const int border = 8;
    // The two scans run inwards from the top and from the bottom until each meets an outline.
    int top = border;
    while (top < shown.height() && !isOutline(top))
        ++top;
    int bottom = shown.height() - 1 - border;
    while (bottom > top && !isOutline(bottom))
        --bottom;
    // Also catches a box that was not found at all: the first scan then ends at the picture's
    // height, 600, while the second starts at 591, so the difference is negative.
    QVERIFY2(bottom - top > 40, "no instruction box");
    // Steps over the thickness of the outline to the first row inside the box, and below likewise
    // from the other end.
    while (isOutline(top))
        ++top;
    while (isOutline(bottom))
        --bottom;
    // A single light pixel here means that a letter touches the outline or was cut off at it.
    QCOMPARE(lightIn(top), 0);
    QCOMPARE(lightIn(bottom), 0);
}

void TestScreenCropper::measuresBothCornerPixels_data()
{
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<QString>("text");
    // Both corner pixels count, so 199 - 100 + 1 = 100 and 149 - 100 + 1 = 50, whichever corner
    // the drag starts from.
    QTest::newRow("down and right") << QPoint(100, 100) << QPoint(199, 149) << "100x50";
    QTest::newRow("up and left") << QPoint(199, 149) << QPoint(100, 100) << "100x50";
    QTest::newRow("up and right") << QPoint(100, 149) << QPoint(199, 100) << "100x50";
    QTest::newRow("down and left") << QPoint(199, 100) << QPoint(100, 149) << "100x50";
    QTest::newRow("ten pixels to the left") << QPoint(20, 5) << QPoint(11, 5) << "10x1";
    QTest::newRow("click") << QPoint(40, 40) << QPoint(40, 40) << "1x1";
}

void TestScreenCropper::measuresBothCornerPixels()
{
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    QFETCH(QString, text);
    QMWidgets::ScreenMeasurer measurer(nullptr);
    measurer.showFullScreen();
    QVERIFY(QTest::qWaitForWindowExposed(&measurer));
    measurer.grabScreen();
    // Press, move and release are sent one by one so that the text can be read while the button is
    // still held.
    TestSupport::sendMouse(&measurer, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    // As in Qt's own move events, no button caused the event, while the left one is reported as
    // held.
    TestSupport::sendMouse(&measurer, QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
    QCOMPARE(measurer.measurementText(), text);
    // The measurement stays readable after the release.
    TestSupport::sendMouse(&measurer, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
    QCOMPARE(measurer.measurementText(), text);
    measurer.slotClose();
}

void TestScreenCropper::measurerShowsTheSizeInsideTheSelection()
{
    QMWidgets::ScreenMeasurer measurer(nullptr);
    measurer.resize(400, 300);
    measurer.show();
    QVERIFY(QTest::qWaitForWindowExposed(&measurer));
    measurer.grabScreen();
    // The selection runs from (50, 50) to (349, 249), 300 x 200 pixels, so its middle lies near
    // (200, 150). The area counted below is 160 x 60 pixels around that point.
    TestSupport::sendMouse(&measurer, QEvent::MouseButtonPress, QPoint(50, 50), Qt::LeftButton, Qt::LeftButton);
    TestSupport::sendMouse(&measurer, QEvent::MouseMove, QPoint(349, 249), Qt::NoButton, Qt::LeftButton);
    const QImage shown = measurer.grab().toImage();
    // Selection fill over the dark ground, with the light text of the size in its middle.
    const QColor ground = shown.pixelColor(10, 10);
    // The point (10, 10) lies outside the selection and shows the plain ground.
    QCOMPARE(ground, QColor(71, 71, 71));
    int light = 0;
    for (int y = 120; y < 180; ++y) {
        for (int x = 120; x < 280; ++x)
            light += shown.pixelColor(x, y).lightness() > 150 ? 1 : 0;
    }
    // Neither the ground nor the fill may pass the lightness limit of 150, so this many light
    // pixels can only come from the text.
    QVERIFY2(light > 50, qPrintable(QString::number(light)));
    measurer.slotClose();
}

void TestScreenCropper::measurerSizeIsNeverCutOff_data()
{
    // above: the selection is too small for the size, which stands in a label above the press.
    QTest::addColumn<QPoint>("press");
    QTest::addColumn<QPoint>("current");
    QTest::addColumn<bool>("above");
    // The row names give the inclusive size: 340 - 100 + 1 = 241 and 250 - 100 + 1 = 151. The
    // text's own width matters as well as the selection's, as the rows 41 and 31 pixels wide show:
    // the first still holds its size, the second does not.
    QTest::newRow("241x151, wide digits") << QPoint(100, 100) << QPoint(340, 250) << false;
    QTest::newRow("300x200") << QPoint(50, 50) << QPoint(349, 249) << false;
    QTest::newRow("300x200 dragged up and left") << QPoint(349, 249) << QPoint(50, 50) << false;
    QTest::newRow("41x200, tall and narrow") << QPoint(100, 100) << QPoint(140, 299) << false;
    QTest::newRow("31x200, too narrow for the size") << QPoint(100, 100) << QPoint(130, 299) << true;
    QTest::newRow("4x21, narrower than 5") << QPoint(100, 100) << QPoint(103, 120) << true;
    // Wide enough but too low, so the height alone must send the size into the label.
    QTest::newRow("241x4, flat") << QPoint(100, 100) << QPoint(340, 103) << true;
}

// The size's light grey letters lie wholly inside the selection, clear of its outline, or
// wholly above it in the label: none is cut off at an edge.
void TestScreenCropper::measurerSizeIsNeverCutOff()
{
    QFETCH(QPoint, press);
    QFETCH(QPoint, current);
    QFETCH(bool, above);
    QMWidgets::ScreenMeasurer measurer(nullptr);
    measurer.resize(400, 300);
    measurer.show();
    QVERIFY(QTest::qWaitForWindowExposed(&measurer));
    measurer.grabScreen();
    TestSupport::sendMouse(&measurer, QEvent::MouseButtonPress, press, Qt::LeftButton, Qt::LeftButton);
    TestSupport::sendMouse(&measurer, QEvent::MouseMove, current, Qt::NoButton, Qt::LeftButton);
    const QImage shown = measurer.grab().toImage();
    // Normalized for the row dragged up and left, where the press is the bottom right corner.
    const QRect selection = QRect(press, current).normalized();
    // The letters are the only grey this light: the desktop's pattern has almost no blue.
    QRect letters;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            const QColor pixel = shown.pixelColor(x, y);
            // A one-pixel pen outlines a rectangle one pixel beyond its right and bottom edges.
            const bool outline =
                selection.adjusted(0, 0, 1, 1).contains(x, y) && !selection.adjusted(1, 1, 0, 0).contains(x, y);
            // The lowest of the three channels must be high, which rules out the pattern's bright
            // reds and greens: on a screen of 800 x 600 its blue reaches just 3 * 4 + 2 = 14. The
            // outline is skipped because it may be as light as the letters. For a selection from
            // (100, 100) to (340, 250) it covers columns 100 and 341 and rows 100 and 251.
            if (!outline && qMin(pixel.red(), qMin(pixel.green(), pixel.blue())) > 170)
                letters |= QRect(x, y, 1, 1);
        }
    }
    const auto where = [&] {
        return QStringLiteral("letters at %1,%2 %3x%4")
            .arg(letters.x())
            .arg(letters.y())
            .arg(letters.width())
            .arg(letters.height());
    };
    // Without this, a size that was not drawn at all would leave an empty rectangle and could slip
    // through the checks of position.
    QVERIFY(letters.width() >= 8 && letters.height() >= 5);
    if (above) {
        // In the rows that expect the label the drag goes down and right, so the press is the top
        // left corner of the selection. Letters may reach two pixels further left than that.
        QVERIFY2(letters.bottom() < press.y() && letters.left() >= press.x() - 2, qPrintable(where()));
    } else {
        // Demands a margin of two pixels on every side: for the selection 41 pixels wide, from 100
        // to 140, the letters must lie between columns 102 and 138.
        QVERIFY2(selection.adjusted(2, 2, -2, -2).contains(letters), qPrintable(where()));
    }
    measurer.slotClose();
}

void TestScreenCropper::measurerWritesInTheProgramsLetters_data()
{
    QTest::addColumn<QPoint>("press");
    QTest::addColumn<QPoint>("current");
    // The size is drawn in one of two places depending on the room in the selection, and both must
    // use the same letters.
    QTest::newRow("inside the selection") << QPoint(50, 50) << QPoint(349, 249);
    QTest::newRow("above a small selection") << QPoint(100, 100) << QPoint(103, 120);
}

// The size is written in the face the rest of the program uses, bold, not in a serif face.
void TestScreenCropper::measurerWritesInTheProgramsLetters()
{
    QFETCH(QPoint, press);
    QFETCH(QPoint, current);
    QMWidgets::ScreenMeasurer measurer(nullptr);
    measurer.resize(400, 300);
    measurer.show();
    QVERIFY(QTest::qWaitForWindowExposed(&measurer));
    measurer.grabScreen();
    TestSupport::sendMouse(&measurer, QEvent::MouseButtonPress, press, Qt::LeftButton, Qt::LeftButton);
    TestSupport::sendMouse(&measurer, QEvent::MouseMove, current, Qt::NoButton, Qt::LeftButton);
    // QFontInfo tells the face that is really used after font matching, not the one asked for, so
    // both sides are compared after any substitution.
    const QString programFace = QFontInfo(QApplication::font()).family();
    int sizes = 0;
    for (const TestSupport::DrawnText& text : TestSupport::drawnTexts(&measurer)) {
        if (text.text != measurer.measurementText())
            continue;
        ++sizes;
        const QFontInfo face(text.font);
        QCOMPARE(face.family(), programFace);
        QVERIFY(face.bold());
    }
    // Needed because the loop passes when it finds nothing. It also fails if the size is drawn
    // twice.
    QCOMPARE(sizes, 1);
    measurer.slotClose();
}

void TestScreenCropper::measurerEscapeQuitsBeforeItReports()
{
    QMWidgets::ScreenMeasurer measurer(nullptr);
    QStringList events;
    connect(&measurer, &QMWidgets::ScreenMeasurer::doQuit, this, [&] { events << "quit"; });
    connect(&measurer, &QMWidgets::ScreenMeasurer::escaped, this, [&] { events << "escaped"; });
    // Listens for the signal that the cropper sends on Escape. The measurer must send doQuit in
    // its place, so "closed" may not appear in the list.
    connect(&measurer, &QMWidgets::ScreenCropper::closed, this, [&] { events << "closed"; });
    measurer.showFullScreen();
    QVERIFY(QTest::qWaitForWindowActive(&measurer));
    measurer.grabScreen();
    QTest::keyClick(&measurer, Qt::Key_Escape);
    QCOMPARE(events, QStringList({"quit", "escaped"}));
    QVERIFY(!measurer.isVisible());
}

void TestScreenCropper::measurerCursorFollowsTheMouseInAndOut()
{
    QMWidgets::ScreenMeasurer measurer(nullptr);
    measurer.show();
    QVERIFY(QTest::qWaitForWindowExposed(&measurer));
    QEvent enter(QEvent::Enter);
    QEvent leave(QEvent::Leave);
    // Several rounds show that each entering is matched by one leaving. A cursor pushed twice or
    // taken back once too seldom would remain after a leave.
    for (int round = 0; round < 3; ++round) {
        QApplication::sendEvent(&measurer, &enter);
        QCOMPARE(QApplication::overrideCursor()->shape(), Qt::CrossCursor);
        QApplication::sendEvent(&measurer, &leave);
        QVERIFY(!QApplication::overrideCursor());
    }
    QApplication::sendEvent(&measurer, &enter);
    // Closing while the mouse is still inside must give the cursor back by itself, as no leave
    // event is sent here.
    measurer.slotClose();
    QVERIFY(!QApplication::overrideCursor());
}

STRUMBRELLA_TEST_MAIN(TestScreenCropper)
#include "tst_ScreenCropper.moc"
