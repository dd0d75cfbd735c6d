// The annotation editor window: its tool column, thickness and colour choices, the histories'
// buttons, its size for a picture, the two questions that guard unsaved work, the thumbnail that
// drags the result out, and the pictures on its buttons.
#include <ModalAnswerer.h>
#include <MouseEvents.h>
#include <ScreenSizeOverride.h>
#include <TestMain.h>

#include <QMWidgets/_ImageNoteEditor/ImageNoteEditor.h>
#include <QMWidgets/_ImageNoteEditor/ImageNoteIcons.h>
#include <QMWidgets/_ImageNoteEditor/ImageNoteWorkArea.h>
#include <QMWidgets/_ImageNoteEditor/NoteEditDragPreview.h>
#include <QMWidgets/_ImageNoteEditor/NoteEditWidget.h>
#include <QMWidgets/application/App.h>
#include <QMWidgets/pickers/ColorWidget.h>

#include <QAction>
#include <QBoxLayout>
#include <QDir>
#include <QFileDialog>
#include <QHash>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTimer>

#include <memory>

using Mode = QMWidgets::ImageNoteWorkArea::Mode;
using TestSupport::ModalAnswerer;

namespace {

// One flat colour on purpose: tests read single pixels back, so whatever differs from the fill
// must come from drawing. The default has a red value of 90, which is what lets a yellow line,
// with red 255, be told apart by its red channel alone.
QPixmap picture(const QSize& size, const QColor& colour = QColor(90, 140, 200))
{
    QPixmap pixmap(size);
    pixmap.fill(colour);
    return pixmap;
}

// Searches the editor's children at every depth by type and gives null when there is none. Most
// callers use the result unchecked, so an editor without a work area ends in a crash here, not in
// a reported failure.
QMWidgets::ImageNoteWorkArea* workAreaOf(QMWidgets::ImageNoteEditor& editor)
{
    return editor.findChild<QMWidgets::ImageNoteWorkArea*>();
}

QMWidgets::NoteEditDragPreview* previewOf(QMWidgets::ImageNoteEditor& editor)
{
    return editor.findChild<QMWidgets::NoteEditDragPreview*>();
}

// The object names are the link between these tests and the editor: a renamed button gives null.
// Hidden buttons are found as well, because the search doesn't look at visibility.
QPushButton* buttonOf(QMWidgets::ImageNoteEditor& editor, const QString& name)
{
    return editor.findChild<QPushButton*>(name);
}

// A line across the work area, each event followed by its paint.
void drawLine(QMWidgets::ImageNoteEditor& editor)
{
    QMWidgets::ImageNoteWorkArea* area = workAreaOf(editor);
    // Both ends lie well inside the smallest picture used with this helper, 200 x 150. The
    // midpoint is (35, 25), and the preview test reads exactly that pixel, so moving the line
    // means moving that check too.
    TestSupport::drag(area, {{10, 10}, {60, 40}}, Qt::LeftButton, Qt::NoModifier, [area] { area->repaint(); });
}

// Types the path into the save dialog and takes it, or cancels it when the path is empty.
ModalAnswerer::Answer answerSaveDialog(const QString& path)
{
    // The path is captured by value because the answer runs later, when the modal dialog is up and
    // the caller's string may be gone. QVERIFY inside the lambda leaves only the lambda; the test
    // itself goes on to its next statement.
    return [path](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        QVERIFY(dialog);
        if (path.isEmpty()) {
            dialog->reject();
            return;
        }
        // This is the name field of Qt's own file dialog, addressed by the object name Qt gives
        // it; a dialog drawn by the platform would not have it.
        dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(path);
        // QFileDialog declares accept() as protected, so it is called by name through the
        // meta-object.
        QMetaObject::invokeMethod(dialog, "accept");
    };
}

// Number 0 stands for the name without a number: 0 gives a name ending in "Drag.png", 3 one ending
// in "Drag3.png". No separator is put between folder and name here.
QString dragFile(int number)
{
    return QMWidgets::App::instance()->dataFolder(false) + QStringLiteral("VureRizOrozDrag")
           + (number > 0 ? QString::number(number) : QString()) + QStringLiteral(".png");
}

// Pixels that stand out from the button's plate (its most frequent colour).
int inkedPixels(const QImage& image)
{
    // First pass: a histogram of the exact colours, from which the most frequent one is taken as
    // the plate. This needs a plate that is one flat colour; a gradient would split its count over
    // many entries.
    QHash<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            ++counts[image.pixel(x, y)];
    }
    // Starting at 0 works even if that colour isn't in the picture: value() then returns a count
    // of 0 without inserting an entry, and the first real colour replaces it. On a tie the colour
    // met first in the hash's order stays.
    QRgb plate = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > counts.value(plate))
            plate = it.key();
    }
    int inked = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            // The differences of the three channels are added up and alpha is left out. Against a
            // plate of (240, 240, 240), a pixel of (210, 210, 210) adds up to exactly 90 and
            // doesn't count, while (209, 210, 210) gives 91 and does. Slight shading is ignored
            // this way.
            inked += qAbs(qRed(pixel) - qRed(plate)) + qAbs(qGreen(pixel) - qGreen(plate))
                                 + qAbs(qBlue(pixel) - qBlue(plate))
                             > 90
                         ? 1
                         : 0;
        }
    }
    return inked;
}

}  // namespace

// Every test builds its own editor without a parent on the stack, so no window state passes from
// one to the next. What could carry over are the drag files on disk, which init() removes. A slot
// ending in _data supplies the rows for the test of the same name, and Qt Test matches the two by
// that name.
class TestImageNoteEditor : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void toolColumnShowsTenTools();
    void eachToolButtonChoosesItsTool_data();
    void eachToolButtonChoosesItsTool();
    void thicknessMenu_data();
    void thicknessMenu();
    void toolChosenAfterANoteStaysChosen();
    void noteOpensInsideTheVisiblePart_data();
    void noteOpensInsideTheVisiblePart();
    void colourReachesTheDrawingAndTheNote();
    void undoAndRedoButtonsFollowTheHistories();
    void windowFitsThePicture_data();
    void windowFitsThePicture();
    void previewIsUpToDateBeforeListenersHear();

    void closeQuestion_data();
    void closeQuestion();
    void newScreenShotQuestion_data();
    void newScreenShotQuestion();
    void quitEndsTheApplicationOnlyAfterTheClose_data();
    void quitEndsTheApplicationOnlyAfterTheClose();

    void dragOutWritesAFile_data();
    void dragOutWritesAFile();

    void everyTextlessButtonHasAPicture();
};

// Qt Test calls this before each test function and again before each of its data rows, so a drag
// file written by one row can't be mistaken for the output of the next.
void TestImageNoteEditor::init()
{
    for (int number = 0; number < 32; ++number) {
        // Two removals, because a name may be taken by either kind of entry: the row whose first
        // name can't be written puts a folder there, which QFile::remove does not delete.
        // Whichever call doesn't apply has no effect.
        QFile::remove(dragFile(number));
        QDir(dragFile(number)).removeRecursively();
    }
}

// ---------------------------------------------------------------------------------------------
// Controls

void TestImageNoteEditor::toolColumnShowsTenTools()
{
    QMWidgets::ImageNoteEditor editor(nullptr);
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    auto* column = editor.findChild<QFrame*>(QStringLiteral("ImageNoteEditorTools"));
    QVERIFY(column);
    QStringList shown;
    // Walking the layout, not the list of children, gives the buttons in the order they are laid
    // out, so the comparison below pins the order as well as the set. Spacers have no widget and
    // fall out at the cast.
    for (int i = 0; i < column->layout()->count(); ++i) {
        auto* button = qobject_cast<QPushButton*>(column->layout()->itemAt(i)->widget());
        // isVisible() is true only once the window itself is shown, hence the show and the wait
        // above. The same test leaves out the filled oval's button, which exists but is hidden.
        if (button && button->isCheckable() && button->isVisible())
            shown << button->objectName();
    }
    QCOMPARE(shown, QStringList({"ImageNoteEditorPen", "ImageNoteEditorEraser", "ImageNoteEditorHighlighter",
                                 "ImageNoteEditorRectangle", "ImageNoteEditorFilledRectangle", "ImageNoteEditorOval",
                                 "ImageNoteEditorBlur", "ImageNoteEditorLine", "ImageNoteEditorArrow",
                                 "ImageNoteEditorText"}));
    QVERIFY(buttonOf(editor, QStringLiteral("ImageNoteEditorPen"))->isChecked());
    QCOMPARE(workAreaOf(editor)->mode(), Mode::Pen);
}

void TestImageNoteEditor::eachToolButtonChoosesItsTool_data()
{
    QTest::addColumn<QString>("button");
    // The mode travels as an int, so the enum needs no registration as a meta type and a mismatch
    // prints as a number.
    QTest::addColumn<int>("mode");
    QTest::newRow("pen") << "ImageNoteEditorPen" << int(Mode::Pen);
    QTest::newRow("eraser") << "ImageNoteEditorEraser" << int(Mode::Eraser);
    QTest::newRow("highlighter") << "ImageNoteEditorHighlighter" << int(Mode::Highlighter);
    QTest::newRow("rectangle") << "ImageNoteEditorRectangle" << int(Mode::Rectangle);
    QTest::newRow("filled rectangle") << "ImageNoteEditorFilledRectangle" << int(Mode::FilledRectangle);
    QTest::newRow("oval") << "ImageNoteEditorOval" << int(Mode::Oval);
    QTest::newRow("blur") << "ImageNoteEditorBlur" << int(Mode::BlurRectangle);
    // The button isn't shown in the column but must still work: click() acts on a hidden button,
    // where a simulated mouse click would not be a fair test.
    QTest::newRow("filled oval, hidden") << "ImageNoteEditorFilledOval" << int(Mode::FilledOval);
    QTest::newRow("line") << "ImageNoteEditorLine" << int(Mode::Line);
    QTest::newRow("arrow") << "ImageNoteEditorArrow" << int(Mode::Arrow);
    QTest::newRow("text") << "ImageNoteEditorText" << int(Mode::Text);
}

void TestImageNoteEditor::eachToolButtonChoosesItsTool()
{
    QFETCH(QString, button);
    QFETCH(int, mode);
    QMWidgets::ImageNoteEditor editor(nullptr);
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    // Start from another tool, so a button that reached no slot would be noticed.
    buttonOf(editor,
             mode == Mode::Line ? QStringLiteral("ImageNoteEditorArrow") : QStringLiteral("ImageNoteEditorLine"))
        ->click();
    QPushButton* chosen = buttonOf(editor, button);
    QVERIFY(chosen);
    chosen->click();
    QCOMPARE(int(workAreaOf(editor)->mode()), mode);
    // Covers the checkable buttons of the whole editor, not just the tool column, so exactly one
    // may be checked at a time. A checkable button added elsewhere in the window would have to be
    // exempted here once it can be checked independently.
    for (QPushButton* other : editor.findChildren<QPushButton*>()) {
        if (other->isCheckable())
            QCOMPARE(other->isChecked(), other == chosen);
    }
}

void TestImageNoteEditor::thicknessMenu_data()
{
    QTest::addColumn<QStringList>("chosen");
    QTest::addColumn<int>("thickness");
    QTest::addColumn<bool>("dashed");
    QTest::addColumn<QString>("checkedWidth");
    // Pins the starting state: 1 pixel, solid, with the 1px entry already checked although nothing
    // was triggered.
    QTest::newRow("nothing chosen") << QStringList() << 1 << false << "1px";
    QTest::newRow("10px") << QStringList({"10px"}) << 10 << false << "10px";
    QTest::newRow("15px, then 2px") << QStringList({"15px", "2px"}) << 2 << false << "2px";
    QTest::newRow("Dash keeps the width") << QStringList({"5px", "Dash"}) << 5 << true << "5px";
    // Dash is a toggle that is independent of the width. Traced: the first Dash turns dashes on,
    // 3px sets the width and leaves them on, the second Dash turns them off, which ends at 3 and
    // solid.
    QTest::newRow("Dash twice is solid again") << QStringList({"Dash", "3px", "Dash"}) << 3 << false << "3px";
}

void TestImageNoteEditor::thicknessMenu()
{
    QFETCH(QStringList, chosen);
    QFETCH(int, thickness);
    QFETCH(bool, dashed);
    QFETCH(QString, checkedWidth);
    QMWidgets::ImageNoteEditor editor(nullptr);
    // The menu is read and its actions are triggered without ever being opened, so no popup has to
    // be handled and the editor needn't be shown.
    QMenu* menu = buttonOf(editor, QStringLiteral("ImageNoteEditorThikness"))->menu();
    QVERIFY(menu);
    QStringList entries;
    for (QAction* action : menu->actions())
        entries << (action->isSeparator() ? QStringLiteral("-") : action->text());
    QCOMPARE(entries, QStringList({"1px", "2px", "3px", "4px", "5px", "10px", "15px", "-", "Dash"}));
    for (const QString& text : chosen) {
        // Entries are matched by their text. A text that matches none triggers nothing and isn't
        // reported here; the comparisons below have to catch it.
        for (QAction* action : menu->actions()) {
            if (action->text() == text)
                action->trigger();
        }
    }
    QCOMPARE(workAreaOf(editor)->thickness(), thickness);
    QCOMPARE(workAreaOf(editor)->isDashLine(), dashed);
    // Gathers all checked widths, so two checked at once fail just as none does. Dash is left out
    // because it may be checked beside a width.
    QStringList checked;
    for (QAction* action : menu->actions()) {
        if (action->isChecked() && action->text() != QLatin1String("Dash"))
            checked << action->text();
    }
    QCOMPARE(checked, QStringList(checkedWidth));
}

void TestImageNoteEditor::toolChosenAfterANoteStaysChosen()
{
    QMWidgets::ImageNoteEditor editor(nullptr);
    editor.slotSetPixmap(picture({300, 200}));
    editor.show();
    // Waits for the window to be active, not merely exposed, since text is typed into the note
    // further down.
    QVERIFY(QTest::qWaitForWindowActive(&editor));
    QMWidgets::ImageNoteWorkArea* area = workAreaOf(editor);
    QTest::mouseClick(buttonOf(editor, QStringLiteral("ImageNoteEditorText")), Qt::LeftButton);
    // A path of a single point: the tool gets a click at (20, 20) and opens its note there.
    TestSupport::drag(area, {{20, 20}}, Qt::LeftButton, Qt::NoModifier, [area] { area->repaint(); });
    QMWidgets::NoteEditWidget* note = area->noteEditor();
    QVERIFY(note->isVisible());
    QTest::keyClicks(note->textEdit(), QStringLiteral("first note"));
    QTest::mouseClick(note->findChild<QPushButton*>(QStringLiteral("NoteEditWidgetAccept")), Qt::LeftButton);
    // The Pen is chosen at once, before the work area goes back to the Text tool by itself.
    QTest::mouseClick(buttonOf(editor, QStringLiteral("ImageNoteEditorPen")), Qt::LeftButton);
    auto* switchBack = area->findChild<QTimer*>(QStringLiteral("NoteSwitchBack"));
    QVERIFY(switchBack);
    // Keeps the event loop running until the timer has stopped. Asking for the mode straight away
    // would prove nothing, because a switch back to Text could still be pending and override the
    // Pen afterwards.
    QTRY_VERIFY(!switchBack->isActive());
    QCOMPARE(area->mode(), Mode::Pen);
    QVERIFY(buttonOf(editor, QStringLiteral("ImageNoteEditorPen"))->isChecked());
    // And the Pen draws: a stroke below the note lands in the layer.
    TestSupport::drag(area, {{20, 170}, {200, 170}}, Qt::LeftButton, Qt::NoModifier, [area] { area->repaint(); });
    const QImage layer = area->drawingLayer().toImage();
    // x = 110 is halfway along the stroke from 20 to 200. The two rows are added because an
    // antialiased line of 1 pixel at y = 170 may be spread over rows 169 and 170: alphas of 128
    // and 127 pass together, though neither would alone.
    QVERIFY(qAlpha(layer.pixel(110, 169)) + qAlpha(layer.pixel(110, 170)) > 200);
    QVERIFY(!note->isVisible());
}

void TestImageNoteEditor::noteOpensInsideTheVisiblePart_data()
{
    // Where the note is clicked, from the visible part's lower right corner; scrolled: the
    // picture is scrolled to its far end first.
    QTest::addColumn<QPoint>("fromCorner");
    QTest::addColumn<bool>("scrolled");
    // From here only some 20 pixels remain to the right and 15 below, too few in both directions
    // for a note of 220 x 90, so it has to give way both ways.
    QTest::newRow("near the lower right corner") << QPoint(-20, -15) << false;
    // Here 300 pixels to the right are enough for the width of 220, but 10 below are not enough
    // for the height of 90, so only the vertical position is put to the test.
    QTest::newRow("near the bottom") << QPoint(-300, -10) << false;
    QTest::newRow("scrolled, near the lower right corner") << QPoint(-20, -15) << true;
}

// The note editor, its text box and its buttons, opens wholly inside the part of the picture
// the scroll area shows, and the accepted note is drawn where the editor stood.
void TestImageNoteEditor::noteOpensInsideTheVisiblePart()
{
    QFETCH(QPoint, fromCorner);
    QFETCH(bool, scrolled);
    QMWidgets::ImageNoteEditor editor(nullptr);
    editor.slotSetPixmap(picture({1600, 1000}, Qt::white));
    editor.resize(700, 500);
    editor.show();
    QVERIFY(QTest::qWaitForWindowActive(&editor));
    auto* scroll = editor.findChild<QScrollArea*>();
    QVERIFY(scroll);
    if (scrolled) {
        // The scroll bars get their ranges from the laid-out window, so this has to come after the
        // show; earlier, the maximum might still be 0 and the row would test the unscrolled case
        // again.
        scroll->horizontalScrollBar()->setValue(scroll->horizontalScrollBar()->maximum());
        scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
    }
    QMWidgets::ImageNoteWorkArea* area = workAreaOf(editor);
    QWidget* viewport = scroll->viewport();
    // The visible part in the work area's own coordinates, which are also those of the note's
    // geometry. Scrolled 900 to the right, the viewport's origin maps to x = 900. It must be taken
    // after the scrolling, as it is a snapshot.
    const QRect visible(area->mapFrom(viewport, QPoint(0, 0)), viewport->size());
    QTest::mouseClick(buttonOf(editor, QStringLiteral("ImageNoteEditorText")), Qt::LeftButton);
    // bottomRight() is the last pixel inside the rectangle. For a visible part of 600 x 400 at the
    // origin it is (599, 399), so an offset of (-20, -15) clicks at (579, 384).
    const QPoint at = visible.bottomRight() + fromCorner;
    TestSupport::drag(area, {at}, Qt::LeftButton, Qt::NoModifier, [area] { area->repaint(); });
    QMWidgets::NoteEditWidget* note = area->noteEditor();
    QVERIFY(note->isVisible());
    QCOMPARE(note->size(), QSize(220, 90));
    QVERIFY2(visible.contains(note->geometry()),
             qPrintable(QStringLiteral("%1,%2 in %3,%4 %5x%6")
                            .arg(note->x())
                            .arg(note->y())
                            .arg(visible.x())
                            .arg(visible.y())
                            .arg(visible.width())
                            .arg(visible.height())));
    QTest::keyClicks(note->textEdit(), QStringLiteral("Here"));
    QTest::mouseClick(note->findChild<QPushButton*>(QStringLiteral("NoteEditWidgetAccept")), Qt::LeftButton);
    const QImage layer = area->drawingLayer().toImage();
    // Starts as a null rectangle, which a union ignores, and grows to the bounding box of the
    // drawn text. The threshold of 100 leaves out the faint edge pixels of antialiased letters.
    QRect inked;
    for (int y = 0; y < layer.height(); ++y) {
        for (int x = 0; x < layer.width(); ++x) {
            if (qAlpha(layer.pixel(x, y)) > 100)
                inked |= QRect(x, y, 1, 1);
        }
    }
    QVERIFY(!inked.isEmpty());
    // The accepted note is hidden but keeps its geometry, and the layer shares the work area's
    // coordinates, so the two rectangles can be compared without any mapping.
    QVERIFY(note->geometry().contains(inked));
}

void TestImageNoteEditor::colourReachesTheDrawingAndTheNote()
{
    QMWidgets::ImageNoteEditor editor(nullptr);
    auto* swatch = editor.findChild<QMWidgets::ColorWidget*>();
    QVERIFY(swatch);
    QCOMPARE(swatch->color(), QColor(Qt::yellow));
    QCOMPARE(swatch->size(), QSize(22, 22));
    QCOMPARE(workAreaOf(editor)->color(), QColor(Qt::yellow));
    // Calls the swatch's slot directly, which spares the test a colour dialog; what is checked is
    // that the new colour travels on to the work area and to the note's text box.
    swatch->slotColorChanged(QColor(0, 0, 255));
    QCOMPARE(workAreaOf(editor)->color(), QColor(0, 0, 255));
    // The search is case-sensitive, so the style sheet has to carry the colour in lower case, the
    // form QColor::name() produces.
    QVERIFY(workAreaOf(editor)->noteEditor()->textEdit()->styleSheet().contains(QStringLiteral("#0000ff")));
}

void TestImageNoteEditor::undoAndRedoButtonsFollowTheHistories()
{
    QMWidgets::ImageNoteEditor editor(nullptr);
    QPushButton* undo = buttonOf(editor, QStringLiteral("ImageNoteEditorUndo"));
    QPushButton* redo = buttonOf(editor, QStringLiteral("ImageNoteEditorRedo"));
    // Before the first picture both buttons are enabled. Setting a picture is what brings them in
    // line with the empty histories, as the check after the show expects.
    QVERIFY(undo->isEnabled() && redo->isEnabled());
    editor.slotSetPixmap(picture({200, 150}));
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    QVERIFY(!undo->isEnabled() && !redo->isEnabled());
    drawLine(editor);
    QVERIFY(undo->isEnabled() && !redo->isEnabled());
    // Undo moves the one step to the other history, so the two buttons swap states; redo swaps
    // them back. With a single step, exactly one of them is enabled at any time after the line is
    // drawn.
    QTest::mouseClick(undo, Qt::LeftButton);
    QVERIFY(!undo->isEnabled() && redo->isEnabled());
    QTest::mouseClick(redo, Qt::LeftButton);
    QVERIFY(undo->isEnabled() && !redo->isEnabled());
}

void TestImageNoteEditor::windowFitsThePicture_data()
{
    QTest::addColumn<QSize>("desktop");  // invalid: the offscreen screen of 800 x 600
    QTest::addColumn<QSize>("pictureSize");
    QTest::addColumn<QSize>("window");
    // The window is the picture plus 100 in width and 90 in height: 1000 + 100 = 1100 and 500 + 90
    // = 590.
    QTest::newRow("room to spare") << QSize(1920, 1080) << QSize(1000, 500) << QSize(1100, 590);
    // The limit is two thirds of the screen: 1280 x 720 for 1920 x 1080. The picture with its
    // margins, 1180 + 100 and 630 + 90, meets it exactly and still fits.
    QTest::newRow("exactly the limit") << QSize(1920, 1080) << QSize(1180, 630) << QSize(1280, 720);
    // 1200 + 100 = 1300 exceeds 1280, whereas 600 + 90 = 690 would fit below 720. The height is
    // raised to the limit all the same, so one side too large decides for both.
    QTest::newRow("too wide: both sides take the limit") << QSize(1920, 1080) << QSize(1200, 600) << QSize(1280, 720);
    QTest::newRow("too high") << QSize(1920, 1080) << QSize(300, 700) << QSize(1280, 720);
    QTest::newRow("small screen") << QSize() << QSize(300, 200) << QSize(400, 290);
    // Two thirds of 800 are 533.3, cut to 533, and two thirds of 600 are 400.
    QTest::newRow("small screen, large picture") << QSize() << QSize(1920, 1080) << QSize(533, 400);
}

void TestImageNoteEditor::windowFitsThePicture()
{
    QFETCH(QSize, desktop);
    QFETCH(QSize, pictureSize);
    QFETCH(QSize, window);
    // Declared before the editor, so the replaced screen size is in force while the editor works
    // out its size and lasts until the editor is gone.
    TestSupport::ScreenSizeOverride screen(desktop);
    QMWidgets::ImageNoteEditor editor(nullptr);
    editor.slotSetPixmap(picture(pictureSize));
    QCOMPARE(editor.size(), window);
    // The work area keeps the full size of the picture even where the window is held to the limit;
    // what doesn't fit is reached by scrolling.
    QCOMPARE(workAreaOf(editor)->size(), pictureSize);
}

void TestImageNoteEditor::previewIsUpToDateBeforeListenersHear()
{
    QMWidgets::ImageNoteEditor editor(nullptr);
    editor.slotSetPixmap(picture({200, 150}));
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    int heard = 0;
    bool upToDate = true;
    // The comparison is made inside the listener, at the moment of each signal. A check after the
    // drawing would see only the final state and miss a thumbnail that was refreshed after the
    // signal.
    connect(&editor, &QMWidgets::ImageNoteEditor::changed, this, [&] {
        ++heard;
        // Once false, it stays false, so a single stale thumbnail among several signals is enough
        // to fail the test.
        upToDate = upToDate && previewOf(editor)->pixmap().toImage() == workAreaOf(editor)->resultPixmap().toImage();
    });
    drawLine(editor);
    // Without a minimum, the test would also pass if the signal never came, since the flag starts
    // as true.
    QVERIFY(heard >= 3);
    QVERIFY(upToDate);
    // The last thumbnail shows the finished yellow line over the blue picture.
    const QImage thumbnail = previewOf(editor)->pixmap().toImage();
    // (35, 25) is the middle of the line from (10, 10) to (60, 40). The thumbnail's pixmap has the
    // full size of the result, so picture coordinates apply. The point (35, 60) lies clear of the
    // line and must still have the plain fill.
    QVERIFY2(qRed(thumbnail.pixel(35, 25)) > 200, qPrintable(QColor(thumbnail.pixel(35, 25)).name()));
    QCOMPARE(QColor(thumbnail.pixel(35, 60)), QColor(90, 140, 200));
}

// ---------------------------------------------------------------------------------------------
// Questions

void TestImageNoteEditor::closeQuestion_data()
{
    // save: the answer to the save dialog after Yes ("" cancels it); saved first: the work was
    // saved before the close, so nothing is asked.
    QTest::addColumn<bool>("savedFirst");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("saveIt");
    QTest::addColumn<bool>("stillShown");
    QTest::addColumn<bool>("stillModified");
    // An empty answer means that no question may appear at all.
    QTest::newRow("nothing unsaved: closes at once") << true << "" << false << false << false;
    QTest::newRow("Yes, save dialog cancelled") << false << "Yes" << false << true << true;
    // Saving doesn't also close: the window stays open with nothing unsaved, and only the next
    // close hides it.
    QTest::newRow("Yes, saved") << false << "Yes" << true << true << false;
    // No gives up the saving, not the drawing, so the hidden editor still reports unsaved work.
    QTest::newRow("No: hides, keeps the drawing") << false << "No" << false << false << true;
    QTest::newRow("Cancel") << false << "Cancel" << false << true << true;
    QTest::newRow("Escape") << false << "Escape" << false << true << true;
}

void TestImageNoteEditor::closeQuestion()
{
    QFETCH(bool, savedFirst);
    QFETCH(QString, answer);
    QFETCH(bool, saveIt);
    QFETCH(bool, stillShown);
    QFETCH(bool, stillModified);
    QTemporaryDir folder;
    QMWidgets::ImageNoteEditor editor(nullptr);
    editor.slotSetPixmap(picture({200, 150}));
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    drawLine(editor);
    if (savedFirst) {
        // The answerer has to exist before slotSave(), which doesn't return until its dialog is
        // finished. Its scope ends with this block, so it is gone before the close question is
        // awaited.
        ModalAnswerer saver(answerSaveDialog(folder.filePath(QStringLiteral("before.png"))));
        workAreaOf(editor)->slotSave();
        QVERIFY(!workAreaOf(editor)->isModified());
    }
    const QString savePath = saveIt ? folder.filePath(QStringLiteral("on-close.png")) : QString();
    // Lives outside the lambda because the save dialog opens only after the lambda has clicked
    // Yes; an answerer local to the lambda would be destroyed too early.
    std::unique_ptr<ModalAnswerer> saveDialog;
    ModalAnswerer question(
        [&](QWidget* box) {
            if (answer == QLatin1String("Escape")) {
                ModalAnswerer::pressKey(Qt::Key_Escape)(box);
                return;
            }
            // Yes leads straight to a second modal dialog, so its answerer is set up before the
            // button is clicked.
            if (answer == QLatin1String("Yes"))
                saveDialog = std::make_unique<ModalAnswerer>(answerSaveDialog(savePath));
            ModalAnswerer::clickButton(answer)(box);
        },
        answer.isEmpty() ? 300 : 10000);
    editor.close();
    // Works in both directions: a question that was expected but missing fails, and so does one
    // that came although nothing was unsaved.
    QCOMPARE(question.answered(), !answer.isEmpty());
    if (saveDialog)
        QVERIFY(saveDialog->answered());
    QCOMPARE(editor.isVisible(), stillShown);
    QCOMPARE(workAreaOf(editor)->isModified(), stillModified);
    QCOMPARE(QFileInfo::exists(folder.filePath(QStringLiteral("on-close.png"))), saveIt);
    if (saveIt) {
        // Saved: a second close goes without a question.
        editor.close();
        QVERIFY(!editor.isVisible());
    }
}

void TestImageNoteEditor::newScreenShotQuestion_data()
{
    QTest::addColumn<bool>("modified");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("goesOn");
    QTest::newRow("nothing unsaved: no question") << false << "" << true;
    QTest::newRow("Yes") << true << "Yes" << true;
    QTest::newRow("No") << true << "No" << false;
    QTest::newRow("Escape keeps the work") << true << "Escape" << false;
}

void TestImageNoteEditor::newScreenShotQuestion()
{
    QFETCH(bool, modified);
    QFETCH(QString, answer);
    QFETCH(bool, goesOn);
    QTemporaryDir folder;
    QMWidgets::ImageNoteEditor editor(nullptr);
    editor.slotSetPixmap(picture({200, 150}));
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    // A picture that was just set already counts as unsaved, so the rows with unsaved work need no
    // drawing, while the others have to save first.
    if (!modified) {
        ModalAnswerer saver(answerSaveDialog(folder.filePath(QStringLiteral("saved.png"))));
        workAreaOf(editor)->slotSave();
        QVERIFY(!workAreaOf(editor)->isModified());
    }
    QSignalSpy requests(&editor, SIGNAL(doNewScreenShot()));
    // Recorded inside the listener, because only there can the order be seen: the editor must
    // already be hidden when the request goes out. It stays false when no signal comes, so it can
    // be compared with goesOn in every row.
    bool hiddenWhenAsked = false;
    connect(&editor, &QMWidgets::ImageNoteEditor::doNewScreenShot, this,
            [&] { hiddenWhenAsked = !editor.isVisible(); });
    ModalAnswerer question(answer == QLatin1String("Escape") ? ModalAnswerer::pressKey(Qt::Key_Escape)
                                                             : ModalAnswerer::clickButton(answer),
                           answer.isEmpty() ? 300 : 10000);
    QTest::mouseClick(buttonOf(editor, QStringLiteral("NewScreenShowButton")), Qt::LeftButton);
    QCOMPARE(question.answered(), !answer.isEmpty());
    QCOMPARE(requests.count(), goesOn ? 1 : 0);
    QCOMPARE(editor.isVisible(), !goesOn);
    QCOMPARE(hiddenWhenAsked, goesOn);
}

void TestImageNoteEditor::quitEndsTheApplicationOnlyAfterTheClose_data()
{
    // control: the Quit button or the application menu's Quit; answer: to the save question,
    // empty when none may come ("Yes" then cancels the save dialog).
    QTest::addColumn<QString>("control");
    QTest::addColumn<bool>("modified");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("ends");
    QTest::newRow("button, nothing unsaved") << "button" << false << "" << true;
    QTest::newRow("button, No") << "button" << true << "No" << true;
    QTest::newRow("button, Cancel") << "button" << true << "Cancel" << false;
    QTest::newRow("button, Escape") << "button" << true << "Escape" << false;
    QTest::newRow("button, Yes, save dialog cancelled") << "button" << true << "Yes" << false;
    QTest::newRow("menu, Cancel") << "menu" << true << "Cancel" << false;
    QTest::newRow("menu, No") << "menu" << true << "No" << true;
}

void TestImageNoteEditor::quitEndsTheApplicationOnlyAfterTheClose()
{
    QFETCH(QString, control);
    QFETCH(bool, modified);
    QFETCH(QString, answer);
    QFETCH(bool, ends);
    QTemporaryDir folder;
    QMWidgets::ImageNoteEditor editor(nullptr);
    editor.slotSetPixmap(picture({200, 150}));
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    drawLine(editor);
    if (!modified) {
        ModalAnswerer saver(answerSaveDialog(folder.filePath(QStringLiteral("saved.png"))));
        workAreaOf(editor)->slotSave();
        QVERIFY(!workAreaOf(editor)->isModified());
    }
    // The menu's Quit has no object name to go by here, so it is looked up by its text among the
    // application button's actions.
    QAction* menuQuit = nullptr;
    for (QAction* action : buttonOf(editor, QStringLiteral("ImageNoteEditorApp"))->menu()->actions()) {
        if (action->text() == QLatin1String("Quit"))
            menuQuit = action;
    }
    QVERIFY(menuQuit);
    std::unique_ptr<ModalAnswerer> saveDialog;
    ModalAnswerer question(
        [&](QWidget* box) {
            if (answer == QLatin1String("Escape")) {
                ModalAnswerer::pressKey(Qt::Key_Escape)(box);
                return;
            }
            if (answer == QLatin1String("Yes"))
                saveDialog = std::make_unique<ModalAnswerer>(answerSaveDialog(QString()));
            ModalAnswerer::clickButton(answer)(box);
        },
        answer.isEmpty() ? 300 : 10000);
    // The request runs in the application's own event loop: a quit ends it with 0; otherwise
    // the call queued behind the request ends it with a code of its own.
    constexpr int StillRunning = 7;
    // Deferred until exec() is running, because ending an event loop that hasn't started has no
    // effect and the quit would be lost.
    QTimer::singleShot(0, &editor, [&] {
        if (control == QLatin1String("button"))
            QTest::mouseClick(buttonOf(editor, QStringLiteral("ImageNoteEditorQuit")), Qt::LeftButton);
        else
            menuQuit->trigger();
        // Queued only after the click or trigger has returned. The question and the save dialog
        // run event loops of their own, and an exit queued earlier could be delivered in one of
        // those, before the answer was given.
        QMetaObject::invokeMethod(
            qApp, [] { QCoreApplication::exit(StillRunning); }, Qt::QueuedConnection);
    });
    const int code = QCoreApplication::exec();
    QCOMPARE(question.answered(), !answer.isEmpty());
    // Together the two comparisons allow only the codes 0 and 7. Any other code, say 5, would pass
    // the first with ends false but then fail the second.
    QCOMPARE(code == 0, ends);
    QCOMPARE(code == StillRunning, !ends);
    QCOMPARE(editor.isVisible(), !ends);
    // Quitting leaves the unsaved state as it was, even after No: the answer decides whether the
    // application ends, not whether the work counts as saved.
    QCOMPARE(workAreaOf(editor)->isModified(), modified);
}

// ---------------------------------------------------------------------------------------------
// Dragging the result out

void TestImageNoteEditor::dragOutWritesAFile_data()
{
    QTest::addColumn<bool>("withPicture");
    QTest::addColumn<int>("beyondDragDistance");
    QTest::addColumn<bool>("firstNameTaken");
    QTest::addColumn<int>("written");  // number of the drag file written; -1 none
    // The distance has to be exceeded, not just reached.
    QTest::newRow("exactly the drag distance: no drag") << true << 0 << false << -1;
    QTest::newRow("one pixel more") << true << 1 << false << 0;
    // A name that can't be written isn't the end of the drag: the next number is tried, so the
    // file is number 1.
    QTest::newRow("first name cannot be written") << true << 1 << true << 1;
    QTest::newRow("no picture yet: nothing to hand over") << false << 5 << false << -1;
}

void TestImageNoteEditor::dragOutWritesAFile()
{
    QFETCH(bool, withPicture);
    QFETCH(int, beyondDragDistance);
    QFETCH(bool, firstNameTaken);
    QFETCH(int, written);
    QMWidgets::ImageNoteEditor editor(nullptr);
    if (withPicture)
        editor.slotSetPixmap(picture({200, 150}, QColor(200, 30, 60)));
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    // A folder under the first name makes writing a file there fail. init() clears it away before
    // the next row.
    if (firstNameTaken)
        QVERIFY(QDir().mkpath(dragFile(0)));
    QMWidgets::NoteEditDragPreview* preview = previewOf(editor);
    const QPoint press(20, 20);
    // The move is purely horizontal, so its length is the same however the distance is measured.
    // With a drag distance of 10 and one pixel beyond, it goes from (20, 20) to (31, 20).
    const QPoint moved = press + QPoint(QApplication::startDragDistance() + beyondDragDistance, 0);
    TestSupport::sendMouse(preview, QEvent::MouseButtonPress, press, Qt::LeftButton, Qt::LeftButton);
    // A move names no button as its cause; the left one appears only among those held, as in a
    // real drag.
    TestSupport::sendMouse(preview, QEvent::MouseMove, moved, Qt::NoButton, Qt::LeftButton);
    TestSupport::sendMouse(preview, QEvent::MouseButtonRelease, moved, Qt::LeftButton, Qt::NoButton);
    // Checks the first three names, not just the expected one, so a file written twice under
    // different numbers fails too. The name taken by the folder is skipped.
    for (int number = 0; number < 3; ++number) {
        if (number == 0 && firstNameTaken)
            continue;
        QCOMPARE(QFileInfo(dragFile(number)).isFile(), number == written);
    }
    if (written >= 0) {
        const QImage dragged(dragFile(written));
        // The file holds the picture at full size, and PNG is lossless, so the colour at its
        // centre can be compared exactly.
        QCOMPARE(dragged.size(), QSize(200, 150));
        QCOMPARE(QColor(dragged.pixel(100, 75)), QColor(200, 30, 60));
    }
}

// ---------------------------------------------------------------------------------------------
// Pictures

void TestImageNoteEditor::everyTextlessButtonHasAPicture()
{
    // First the resources themselves: each button needs its base picture, and those that can be
    // checked or disabled need one more for that state. A missing resource loads as a null image,
    // and the message names its path.
    for (const auto& icon : QMWidgets::ImageNoteIcons::Buttons) {
        const QString base =
            QStringLiteral(":/") + QLatin1String(QMWidgets::ImageNoteIcons::Folder) + QLatin1String(icon.picture);
        QVERIFY2(!QImage(base + QStringLiteral(".png")).isNull(), qPrintable(base));
        if (icon.states == QMWidgets::ImageNoteIcons::States::Checkable)
            QVERIFY2(!QImage(base + QStringLiteral("_checked.png")).isNull(), qPrintable(base));
        if (icon.states == QMWidgets::ImageNoteIcons::States::Disableable)
            QVERIFY2(!QImage(base + QStringLiteral("_disabled.png")).isNull(), qPrintable(base));
    }
    QMWidgets::ImageNoteEditor editor(nullptr);
    editor.slotSetPixmap(picture({300, 200}));
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    for (const auto& icon : QMWidgets::ImageNoteIcons::Buttons) {
        QPushButton* button = editor.findChild<QPushButton*>(QLatin1String(icon.objectName));
        QVERIFY2(button, icon.objectName);
        QVERIFY2(button->text().isEmpty(), icon.objectName);
        // Hidden buttons have had their existence and empty text checked by now; their size and
        // rendering are left out because they aren't on screen.
        if (!button->isVisible())
            continue;
        QVERIFY2(button->width() >= 24 && button->height() >= 24, icon.objectName);
        // A picture on the plate: an empty button is the plate alone.
        const int inked = inkedPixels(button->grab().toImage());
        QVERIFY2(inked >= 12, qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(icon.objectName)).arg(inked)));
    }
}

// The moc include after this line is needed because the Q_OBJECT class is defined in this source
// file: its generated code has to be compiled where the class definition is visible.
STRUMBRELLA_TEST_MAIN(TestImageNoteEditor)
#include "tst_ImageNoteEditor.moc"
