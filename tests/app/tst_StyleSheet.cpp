// The application style sheet: placeholders filled per kind of screen, the installed sheet
// really styling the widgets (Qt drops a sheet that fails to parse, silently), and the text of
// fields and lists standing out from what the sheet draws behind it.
#include "ColourContrast.h"
#include "DrawnTexts.h"
#include "ModalAnswerer.h"
#include "MouseEvents.h"
#include "ScreenSizeOverride.h"
#include "StyleSheet.h"
#include "TestMain.h"
#include "WidgetLookup.h"

#include <QMMusic/metronome/Metronome.h>
#include <QMMusic/transposer/FavoritesDeleteDlg.h>
#include <QMMusic/transposer/Transposer.h>
#include <QMRequest/FtpGuiClient.h>
#include <QMWidgets/_ImageNoteEditor/ImageNoteEditor.h>
#include <QMWidgets/_ImageNoteEditor/ImageNoteWorkArea.h>
#include <QMWidgets/_ImageNoteEditor/NoteEditWidget.h>
#include <QMWidgets/css/CssDoc.h>
#include <QMWidgets/dialogs/InputDialog.h>
#include <QMWidgets/dialogs/LicenseDialog.h>
#include <QMWidgets/inputs/SearchFilter.h>
#include <QMWidgets/pickers/DateWidget.h>
#include <QMWidgets/views/DirView.h>
#include <QMWidgets/views/IconView.h>

#include <QComboBox>
#include <QCompleter>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFontDialog>
#include <QFrame>
#include <QHash>
#include <QImage>
#include <QInputDialog>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeView>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <functional>
#include <map>
#include <memory>
#include <vector>

using TestSupport::ModalAnswerer;

namespace {

// A text field with all its text selected and with none, as grabbed from the screen.
struct SelectionPictures
{
    // Stays empty when the field was never reached, which the test notices before it looks at the
    // pictures.
    QString selectedText;
    // Both pictures show the same field at the same size, so where they differ is where the
    // selection was drawn.
    QImage selected;
    QImage unselected;
};

// A selection the field already has is kept for the first picture, since a dialog may hand its
// text back selected and that state is the one to judge. Without one, all the text is selected.
SelectionPictures selectionPictures(QLineEdit* field)
{
    SelectionPictures pictures;
    if (!field->hasSelectedText())
        field->selectAll();
    pictures.selectedText = field->selectedText();
    pictures.selected = field->grab().toImage();
    field->deselect();
    pictures.unselected = field->grab().toImage();
    // The field is left with all its text selected, whatever was selected before.
    field->selectAll();
    return pictures;
}

// The same for a text edit, whose selection lives in its cursor. Only the viewport is grabbed, as
// the text is drawn there and the frame and scroll bars would add nothing.
SelectionPictures selectionPictures(QTextEdit* field)
{
    SelectionPictures pictures;
    // textCursor() returns a copy, so each change to the selection shows only after
    // setTextCursor() hands it back.
    QTextCursor cursor = field->textCursor();
    cursor.select(QTextCursor::Document);
    field->setTextCursor(cursor);
    pictures.selectedText = cursor.selectedText();
    pictures.selected = field->viewport()->grab().toImage();
    cursor.clearSelection();
    field->setTextCursor(cursor);
    pictures.unselected = field->viewport()->grab().toImage();
    return pictures;
}

// The pixels of an area of the picture that stand out from the area's background, its
// commonest colour, by the contrast large text needs (3).
int legiblePixels(const QImage& picture, const QRect& area)
{
    // The area is cut to the picture, so pixel() is never asked for a point outside. An empty area
    // leaves both loops without a turn and the result is 0.
    const QRect inside = area & picture.rect();
    QHash<QRgb, int> counts;
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x)
            ++counts[picture.pixel(x, y)];
    }
    // The search starts from fully transparent black. The callers pass RGB32 pictures, whose
    // pixels are opaque, so this colour is not in the table, counts as 0 and gives way to the
    // first real one.
    QRgb background = 0;
    for (auto count = counts.cbegin(); count != counts.cend(); ++count) {
        if (count.value() > counts.value(background))
            background = count.key();
    }
    int legible = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        // A pixel of the background colour has a contrast of 1 with itself and is not counted. The
        // blended edges of a glyph count only where they reach 3.
        for (int x = inside.left(); x <= inside.right(); ++x)
            legible += TestSupport::contrast(picture.pixel(x, y), background) >= 3.0 ? 1 : 0;
    }
    return legible;
}

// The selected glyphs' pixels that stand out from the selection behind them. The selection
// lies where the picture changes when the text is selected.
int legibleSelectedPixels(const SelectionPictures& pictures)
{
    // Both pictures go to one format without transparency, so that pixels compare by colour alone
    // and the background search below can rely on opaque values.
    const QImage selected = pictures.selected.convertToFormat(QImage::Format_RGB32);
    const QImage unselected = pictures.unselected.convertToFormat(QImage::Format_RGB32);
    // Pictures of different size cannot be compared point by point. The 0 makes the test fail
    // rather than pass on a guess.
    if (selected.size() != unselected.size())
        return 0;
    // Grows to the smallest rectangle round all changed pixels: changes at (10, 4) and (49, 19)
    // give an area 40 wide and 16 high. It stays null when nothing changed, which counts as 0
    // legible pixels.
    QRect changed;
    for (int y = 0; y < selected.height(); ++y) {
        for (int x = 0; x < selected.width(); ++x) {
            if (selected.pixel(x, y) != unselected.pixel(x, y))
                changed |= QRect(x, y, 1, 1);
        }
    }
    return legiblePixels(selected, changed);
}

// The favourite's name that comes back, selected, after the name was refused for its ":".
SelectionPictures refusedFavoriteName()
{
    // Three dialogs follow one another: the name is entered, a box refuses it, and the name dialog
    // returns. Each step arms the answerer for the next dialog before it closes its own, because
    // the next one opens while that call is still running.
    QWidget window;
    auto* strip = new QMMusic::Transposer;
    (new QVBoxLayout(&window))->addWidget(strip);
    strip->setChords({QStringLiteral("A\n"), QStringLiteral("D\n")});
    window.show();
    SelectionPictures pictures;
    // The answerers are kept until the function returns, since each new one is added from inside
    // the callback of an earlier one, which must not be destroyed while it runs. Growing the
    // vector moves only the pointers.
    std::vector<std::unique_ptr<ModalAnswerer>> answerers;
    // Last step: the pictures are taken while the dialog is still open, then it is rejected, which
    // ends the chain.
    const auto again = [&](QWidget* dialog) {
        if (auto* field = dialog->findChild<QLineEdit*>())
            pictures = selectionPictures(field);
        ModalAnswerer::reject()(dialog);
    };
    const auto warned = [&](QWidget* box) {
        answerers.push_back(std::make_unique<ModalAnswerer>(again));
        // If no such button is found the box is closed all the same, as an open modal box would
        // block the test.
        if (QAbstractButton* ok = ModalAnswerer::findButton(box, QStringLiteral("Ok")))
            ok->click();
        else
            box->close();
    };
    // First step, armed before the menu entry is triggered below: the call to trigger() returns
    // only after the dialogs have been answered.
    answerers.push_back(std::make_unique<ModalAnswerer>([&](QWidget* dialog) {
        dialog->findChild<QLineEdit*>()->setText(QStringLiteral("Verse: 1"));
        answerers.push_back(std::make_unique<ModalAnswerer>(warned));
        ModalAnswerer::accept()(dialog);
    }));
    TestSupport::menuEntry(strip->favoritesMenu(), QStringLiteral("&Save..."))->trigger();
    return pictures;
}

SelectionPictures inputDialogText()
{
    SelectionPictures pictures;
    // getText() runs its own event loop and returns only when the dialog closes, so the field has
    // to be reached from a callback. A modal window of another kind is just rejected, and the
    // pictures stay empty.
    ModalAnswerer answerer([&](QWidget* modal) {
        if (auto* dialog = qobject_cast<QMWidgets::InputDialog*>(modal))
            pictures = selectionPictures(dialog->lineEdit());
        ModalAnswerer::reject()(modal);
    });
    // The answer itself does not matter: the dialog is always rejected, after the pictures have
    // been taken.
    bool ok = false;
    QMWidgets::InputDialog::getText(nullptr, QStringLiteral("Name"), QStringLiteral("Name:"), QLineEdit::Normal,
                                    QStringLiteral("Verse 1"), &ok);
    return pictures;
}

// The file name the annotation editor's save dialog suggests.
SelectionPictures annotationFileName()
{
    QMWidgets::ImageNoteWorkArea area(nullptr);
    QPixmap picture(240, 120);
    picture.fill(Qt::darkCyan);
    area.slotSetPixmap(picture);
    SelectionPictures pictures;
    ModalAnswerer answerer([&](QWidget* modal) {
        // "fileNameEdit" is the object name Qt's own file dialog gives its name field. A dialog
        // without such a field leaves the pictures empty, and the test fails on the missing text.
        if (auto* name = modal->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
            pictures = selectionPictures(name);
        ModalAnswerer::reject()(modal);
    });
    // Blocks until the answerer above has dealt with the dialog.
    area.slotSave();
    return pictures;
}

SelectionPictures searchFilter()
{
    QMWidgets::SearchFilter filter(nullptr);
    filter.setText(QStringLiteral("guitar"));
    filter.show();
    return selectionPictures(&filter);
}

// A note being typed on the picture, in the note colour the editor starts with.
SelectionPictures annotationNote()
{
    QMWidgets::ImageNoteWorkArea area(nullptr);
    QPixmap picture(240, 120);
    picture.fill(Qt::darkCyan);
    area.slotSetPixmap(picture);
    area.show();
    // The mode is set before the mouse is used, so that the stroke at (10, 20) starts a note,
    // which noteEditor() then gives access to.
    area.slotSetMode(QMWidgets::ImageNoteWorkArea::Text);
    TestSupport::drag(&area, {QPoint(10, 20)}, Qt::LeftButton, Qt::NoModifier, [&area] { area.repaint(); });
    QTextEdit* note = area.noteEditor()->textEdit();
    note->setPlainText(QStringLiteral("Look here"));
    return selectionPictures(note);
}

// The widget lives only inside this function. The text and images handed back are copies and stay
// valid after it is gone.
SelectionPictures styleSheetEditor()
{
    QMWidgets::CssDoc document(nullptr);
    document.setPlainText(QStringLiteral("QLabel { color: white; }"));
    document.show();
    return selectionPictures(&document);
}

SelectionPictures licenceAgreement()
{
    QMWidgets::LicenseDialog dialog(nullptr);
    // The selected text is what the reader sees, without the markup: "Terms of use", 12
    // characters.
    dialog.setAgreementHtml(QStringLiteral("<p>Terms of use</p>"));
    dialog.show();
    return selectionPictures(dialog.findChild<QTextEdit*>());
}

// The names serve twice, as row names for the test data and as keys when a row runs. The table
// holds functions rather than finished pictures because the widgets must be built after the style
// sheet is applied.
const std::map<QString, std::function<SelectionPictures()>>& textFields()
{
    static const std::map<QString, std::function<SelectionPictures()>> fields = {
        {QStringLiteral("favourite name refused for its colon"), refusedFavoriteName},
        {QStringLiteral("input dialog"), inputDialogText},
        {QStringLiteral("annotation save dialog file name"), annotationFileName},
        {QStringLiteral("search filter"), searchFilter},
        {QStringLiteral("annotation note"), annotationNote},
        {QStringLiteral("style sheet editor"), styleSheetEditor},
        {QStringLiteral("licence agreement"), licenceAgreement},
    };
    return fields;
}

// A list or tree as the user sees it: its whole window grabbed (a translucent view shows what
// lies behind it), and the texts its items drew, in the window's pixels.
struct ListPicture
{
    // Kept in RGB32, as legiblePixels expects opaque colours.
    QImage window;
    QVector<TestSupport::DrawnText> texts;
};

// Texts of entries greyed out as not selectable (a heading in a drop-down list) are left out:
// they are meant to recede.
ListPicture listPicture(QAbstractItemView* view)
{
    ListPicture picture;
    // A view that was not found or never opened gives an empty picture. The test treats a picture
    // without texts as a failure, so nothing is passed over.
    if (!view)
        return picture;
    QWidget* viewport = view->viewport();
    // Rows a model adds after the view shows are laid out with a delay.
    QTest::qWait(100);
    // window() is the top-level widget the view sits in: the dialog for a plain list, but the
    // popup for a list that drops down.
    picture.window = viewport->window()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // The place of the viewport's top left corner in its window, needed because the texts are
    // reported in viewport coordinates and the picture is of the window.
    const QPoint offset = viewport->mapTo(viewport->window(), QPoint());
    // Each text is taken as a copy, since its box is moved below.
    for (TestSupport::DrawnText text : TestSupport::drawnTexts(viewport)) {
        // indexAt() expects viewport coordinates, so the entry is looked up before the box is
        // translated.
        const QModelIndex entry = view->indexAt(text.box.center().toPoint());
        // A text that belongs to no entry is kept and judged like the others. Only an entry that
        // exists and is disabled is left out.
        if (entry.isValid() && !entry.flags().testFlag(Qt::ItemIsEnabled))
            continue;
        text.box.translate(offset);
        picture.texts.append(text);
    }
    return picture;
}

// The annotation editor's save dialog in the folder it opens in, which holds pictures and a
// folder, with the view that pick finds in it once the folder's rows are in.
ListPicture saveDialogList(const std::function<QAbstractItemView*(QFileDialog*)>& pick)
{
    // The files are put where the dialog will open, before it opens. One folder and two files make
    // the three rows waited for below.
    QDir folder(QMWidgets::App::instance()->lastSaveDir());
    folder.mkpath(QStringLiteral("Songs"));
    for (const QString& name : {QStringLiteral("Verse 1.png"), QStringLiteral("Chorus.png")}) {
        QFile file(folder.filePath(name));
        // Opening for writing is enough to create the file. It is empty and closes at the end of
        // the turn.
        file.open(QIODevice::WriteOnly);
    }
    QMWidgets::ImageNoteWorkArea area(nullptr);
    QPixmap drawing(240, 120);
    drawing.fill(Qt::darkCyan);
    area.slotSetPixmap(drawing);
    ListPicture picture;
    ModalAnswerer answerer([&](QWidget* modal) {
        if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
            // "treeView" is the name of the detail view in Qt's file dialog. It shares its model
            // with the list view, so waiting on its rows serves whichever view is picked.
            auto* files = dialog->findChild<QAbstractItemView*>(QStringLiteral("treeView"));
            // The file system model reads the folder in the background, so the rows arrive some
            // time after the dialog opens. If they do not come in time the picture stays empty.
            if (QTest::qWaitFor([files] { return files->model()->rowCount(files->rootIndex()) >= 3; }))
                picture = listPicture(pick(dialog));
        }
        // Rejected on every path, also when the rows never came, because slotSave() waits for the
        // dialog to close.
        ModalAnswerer::reject()(modal);
    });
    area.slotSave();
    return picture;
}

ListPicture saveDialogPlaces()
{
    // "sidebar" is the name Qt's file dialog gives its list of places.
    return saveDialogList(
        [](QFileDialog* dialog) { return dialog->findChild<QAbstractItemView*>(QStringLiteral("sidebar")); });
}

// The folder's files as the dialog's "Detail View" and "List View" buttons show them.
ListPicture saveDialogFiles(const QString& modeButton, const QString& view)
{
    return saveDialogList([modeButton, view](QFileDialog* dialog) {
        // The button is clicked before the view is fetched, so that the view is the page on show
        // when it is grabbed. The other page would be hidden behind it.
        dialog->findChild<QToolButton*>(modeButton)->click();
        return dialog->findChild<QAbstractItemView*>(view);
    });
}

// The folders the dialog's "Look in" box offers, opened.
ListPicture saveDialogFolders()
{
    return saveDialogList([](QFileDialog* dialog) {
        auto* box = dialog->findChild<QComboBox*>(QStringLiteral("lookInCombo"));
        // The list exists before the popup opens but has no window on screen yet. Once open, it
        // sits in the popup, and that is what listPicture grabs.
        box->showPopup();
        return box->view();
    });
}

// The file names the dialog offers while a name is typed.
ListPicture saveDialogCompletions()
{
    return saveDialogList([](QFileDialog* dialog) {
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        // The suggested name is removed first, so that "C" is the whole text and matches
        // "Chorus.png".
        name->clear();
        // The letter is typed with key events because a line edit offers completions for typing,
        // not for text set by the program.
        QTest::keyClicks(name, QStringLiteral("C"));
        QAbstractItemView* offered = name->completer()->popup();
        // A popup that does not appear becomes a null view and so an empty picture.
        return QTest::qWaitFor([offered] { return offered->isVisible(); }) ? offered : nullptr;
    });
}

// The font dialog the annotation editor offers its owner; which: its family, style or size list.
ListPicture fontDialogList(int which)
{
    QMWidgets::ImageNoteEditor editor(nullptr);
    ListPicture picture;
    ModalAnswerer answerer([&](QWidget* modal) {
        if (auto* dialog = qobject_cast<QFontDialog*>(modal))
            picture = listPicture(dialog->findChildren<QListView*>().value(which));
        ModalAnswerer::reject()(modal);
    });
    // Opens the dialog and returns only after the answerer has rejected it.
    editor.slotSetFont();
    return picture;
}

ListPicture favouritesToDelete()
{
    QMMusic::FavoritesDeleteDlg dialog(nullptr);
    for (const QString& name : {QStringLiteral("Verse"), QStringLiteral("Chorus"), QStringLiteral("Bridge")})
        dialog.addName(name);
    dialog.show();
    // A window that never appears gives an empty picture, which the test reports as a failure.
    if (!QTest::qWaitForWindowExposed(&dialog))
        return {};
    return listPicture(dialog.findChild<QListWidget*>());
}

ListPicture pictureIcons()
{
    QDir home = QDir::home();
    // The picture files have to be on disk before addItems() is given their folder.
    home.mkpath(QStringLiteral("Pictures"));
    for (const QString& name : {QStringLiteral("verse.png"), QStringLiteral("chorus.png")}) {
        QPixmap picture(80, 60);
        picture.fill(Qt::darkCyan);
        picture.save(home.filePath(QStringLiteral("Pictures/") + name));
    }
    QMWidgets::IconView view(nullptr);
    view.resize(400, 300);
    view.addItems(home.filePath(QStringLiteral("Pictures")));
    // Makes the first entry current, so that one entry in the picture is drawn in that state and
    // the other is not.
    view.setCurrentRow(0);
    view.show();
    if (!QTest::qWaitForWindowExposed(&view))
        return {};
    return listPicture(&view);
}

ListPicture folderTree()
{
    QMWidgets::DirView view(nullptr);
    view.resize(300, 300);
    view.show();
    if (!QTest::qWaitForWindowExposed(&view))
        return {};
    return listPicture(view.findChild<QTreeView*>());
}

ListPicture ftpFiles()
{
    QMRequest::FtpGuiClient client(nullptr);
    client.slotRefresh();
    client.show();
    if (!QTest::qWaitForWindowExposed(&client))
        return {};
    return listPicture(client.findChild<QTreeWidget*>());
}

ListPicture metronomeTempi()
{
    QMMusic::Metronome metronome(nullptr);
    metronome.show();
    if (!QTest::qWaitForWindowExposed(&metronome))
        return {};
    return listPicture(metronome.findChild<QTreeWidget*>());
}

// The month box of the date picker, opened.
ListPicture monthList()
{
    QMWidgets::DateWidget date(0, nullptr);
    date.show();
    if (!QTest::qWaitForWindowExposed(&date))
        return {};
    // The month box is the second combo box among the picker's children, hence index 1. Another
    // box created before it would shift this.
    QComboBox* months = date.findChildren<QComboBox*>().value(1);
    months->showPopup();
    return listPicture(months->view());
}

// Used like textFields(): the names become rows, and each function runs only after the sheet is in
// place. Of the font dialog's three lists, the families (0) and the sizes (2) have a row.
const std::map<QString, std::function<ListPicture()>>& listViews()
{
    static const std::map<QString, std::function<ListPicture()>> views = {
        {QStringLiteral("file dialog places"), saveDialogPlaces},
        {QStringLiteral("file dialog details"),
         [] { return saveDialogFiles(QStringLiteral("detailModeButton"), QStringLiteral("treeView")); }},
        {QStringLiteral("file dialog list"),
         [] { return saveDialogFiles(QStringLiteral("listModeButton"), QStringLiteral("listView")); }},
        {QStringLiteral("file dialog look in"), saveDialogFolders},
        {QStringLiteral("file dialog completions"), saveDialogCompletions},
        {QStringLiteral("font families"), [] { return fontDialogList(0); }},
        {QStringLiteral("font sizes"), [] { return fontDialogList(2); }},
        {QStringLiteral("favourites to delete"), favouritesToDelete},
        {QStringLiteral("picture icons"), pictureIcons},
        {QStringLiteral("folder tree"), folderTree},
        {QStringLiteral("ftp files"), ftpFiles},
        {QStringLiteral("metronome tempi"), metronomeTempi},
        {QStringLiteral("date months"), monthList},
    };
    return views;
}

}  // namespace

class TestStyleSheet : public QObject
{
    Q_OBJECT

private:
    // Works line by line, so a rule is found only when it starts its line and it is returned only
    // as far as that line goes. The " {" after the selector keeps "QTabBar::tab" from matching
    // "QTabBar::tab:selected". The first match wins, and without one the result is empty.
    static QString ruleOf(const QString& sheet, const QString& selector)
    {
        for (const QString& line : sheet.split(QLatin1Char('\n'))) {
            if (line.startsWith(selector + QStringLiteral(" {")))
                return line;
        }
        return QString();
    }

    // The value of one property in the rule of the selector, comments left out; empty when absent.
    static QString declaredValue(const QString& sheet, const QString& selector, const QString& property)
    {
        QString rule = ruleOf(sheet, selector);
        // Comments go first, since a ":" or ";" inside one would upset the splitting below. The
        // match is the shortest possible, so a declaration between two comments survives.
        rule.remove(QRegularExpression(QStringLiteral("/\\*.*?\\*/")));
        // What lies between the braces. From "QTabBar::tab { height: 40px; width: 55px; }" this
        // leaves " height: 40px; width: 55px; ", which then splits at each semicolon.
        const QString body = rule.section(QLatin1Char('{'), 1).section(QLatin1Char('}'), 0, 0);
        for (const QString& declaration : body.split(QLatin1Char(';'))) {
            // The whole name must agree, so "height" is not answered by "min-height". The value is
            // all that follows the first colon, which keeps further colons, as in a resource path.
            if (declaration.section(QLatin1Char(':'), 0, 0).trimmed() == property)
                return declaration.section(QLatin1Char(':'), 1).trimmed();
        }
        return QString();
    }

private slots:
    // Runs after every row, also after a failed one, so no test starts with the sheet of the one
    // before.
    void cleanup() { qApp->setStyleSheet(QString()); }

    void everyPlaceholderIsFilled_data()
    {
        QTest::addColumn<bool>("smallScreen");
        QTest::newRow("normal") << false;
        QTest::newRow("small") << true;
    }
    void everyPlaceholderIsFilled()
    {
        QFETCH(bool, smallScreen);
        // Shows that the template does use this form of mark. Without it, finding no "<!" in the
        // built sheet would prove nothing.
        QVERIFY(styleSheetTemplate().contains(QStringLiteral("<!PlayButtonSize!>")));
        const QString sheet = buildStyleSheet(smallScreen);
        QVERIFY(!sheet.isEmpty());
        // The message quotes 40 characters from the first mark left over, enough to name it.
        QVERIFY2(!sheet.contains(QStringLiteral("<!")), qPrintable(sheet.mid(sheet.indexOf(QStringLiteral("<!")), 40)));
    }

    // Each placeholder with one rule that uses it; an empty selector: no rule uses it.
    void everyPlaceholderTakesItsValue_data()
    {
        QTest::addColumn<QString>("placeholder");
        QTest::addColumn<QString>("selector");
        QTest::addColumn<QString>("property");
        QTest::addColumn<QString>("normal");
        QTest::addColumn<QString>("small");
        const struct
        {
            const char* placeholder;
            const char* selector;
            const char* property;
            const char* normal;
            const char* small;
        } rows[] = {
            {"PANEL_BUTTON_MINWIDTH", "QPushButton#PanelButton", "min-width", "32px", "28px"},
            {"PANEL_BUTTON_MINHEIGHT", "QPushButton#PanelButton", "min-height", "32px", "28px"},
            {"MENU_FONTSIZE", "", "", "", ""},
            {"TRANSPOSER_MENU_FONTSIZE", "", "", "", ""},
            {"FAVORITES_MENU_FONTSIZE", "", "", "", ""},
            {"PUSHBUTTON_FONTSIZE", "QPushButton#PushButton", "font", "14px bold", "14px bold"},
            {"TRANSPOSER_BUTTON_FONTSIZE", "QPushButton#TransposerButton", "font", "14px bold", "11px bold"},
            {"TabHeight", "QTabBar::tab", "height", "40px", "40px"},
            {"TabWidth", "QTabBar::tab", "width", "55px", "55px"},
            {"TabFontSize", "QTabBar::tab", "font", "12px", "12px"},
            {"PlayButtonSize", "QPushButton#PlayButton", "max-height", "48px", "48px"},
            {"PanelButtonFontSize", "QPushButton#PanelButton", "font", "16px bold", "16px bold"},
            {"ToolButonHeight", "QPushButton#InstrumentsButton", "min-height", "32px", "32px"},
            {"ToolButonWidth", "QPushButton#ShareButton", "min-width", "50px", "50px"},
            {"PushButtonHeight", "QLineEdit", "max-height", "32px", "32px"},
            {"ToolMenuSize", "QFrame#MenuBar", "min-height", "44px", "44px"},
            {"ItemSize", "QPushButton#GuitarItem", "max-width", "64px", "64px"},
            {"InstrumentsButonWidth", "QPushButton#InstrumentsButton", "min-width", "128px", "128px"},
            {"TabScrollerWidth", "QTabBar::scroller", "width", "40px", "40px"},
        };
        // Every placeholder gives two rows. Each fills in the value for one kind of screen and
        // leaves the other empty, and the test reads the kind of screen from that.
        for (const auto& row : rows) {
            QTest::addRow("%s, normal screen", row.placeholder)
                << QString::fromLatin1(row.placeholder) << QString::fromLatin1(row.selector)
                << QString::fromLatin1(row.property) << QString::fromLatin1(row.normal) << QString();
            QTest::addRow("%s, small screen", row.placeholder)
                << QString::fromLatin1(row.placeholder) << QString::fromLatin1(row.selector)
                << QString::fromLatin1(row.property) << QString() << QString::fromLatin1(row.small);
        }
    }
    void everyPlaceholderTakesItsValue()
    {
        QFETCH(QString, placeholder);
        QFETCH(QString, selector);
        QFETCH(QString, property);
        QFETCH(QString, normal);
        QFETCH(QString, small);
        const QString marked = QStringLiteral("<!%1!>").arg(placeholder);
        // The entries without a selector are held to be absent from the template. If a rule starts
        // to use one, this check fails and the entry needs a selector, a property and values.
        if (selector.isEmpty()) {
            QVERIFY(!styleSheetTemplate().contains(marked));
            return;
        }
        // For "PANEL_BUTTON_MINWIDTH, small screen" the small value is "28px" and the normal one
        // empty, so the small sheet is built and 28px expected.
        const bool smallScreen = !small.isEmpty();
        // Ties the property to this very placeholder before its value is checked, as several
        // placeholders come out with the same size. Text may follow the mark in the declaration.
        QVERIFY2(declaredValue(styleSheetTemplate(), selector, property).startsWith(marked),
                 qPrintable(ruleOf(styleSheetTemplate(), selector)));
        QCOMPARE(declaredValue(buildStyleSheet(smallScreen), selector, property), smallScreen ? small : normal);
    }

    // Every picture a rule names is compiled in: a rule naming one that is not would only have
    // the toolkit warn, on every widget it styles, that it cannot load it.
    void everyPictureOfTheSheetResolves()
    {
        const QString sheet = buildStyleSheet(false);
        // A set, because several rules may name the same picture and one check of each is enough.
        QSet<QString> named;
        QRegularExpressionMatchIterator urls = QRegularExpression(QStringLiteral("url\\(([^)]*)\\)")).globalMatch(sheet);
        while (urls.hasNext())
            named.insert(urls.next().captured(1).trimmed());
        // Guards against a pattern that no longer matches the sheet: with few or no names the loop
        // below would pass unnoticed.
        QVERIFY(named.size() > 40);
        for (const QString& picture : qAsConst(named))
            QVERIFY2(!QImage(picture).isNull(), qPrintable(picture));
    }

    void selectedTextIsLegible_data()
    {
        QTest::addColumn<QString>("field");
        for (const auto& field : textFields())
            QTest::newRow(qPrintable(field.first)) << field.first;
    }

    // Under the program's style sheet, with its text selected as the user selects it.
    void selectedTextIsLegible()
    {
        QFETCH(QString, field);
        // Applied before the field is made, so that the widgets are created and polished under the
        // sheet.
        applyStyleSheet();
        const SelectionPictures pictures = textFields().at(field)();
        // A field that was never reached has no text and fails here, before its pictures are
        // judged. The shortest sample, "guitar", has exactly six letters.
        QVERIFY2(pictures.selectedText.size() >= 6, qPrintable(pictures.selectedText));
        const int legible = legibleSelectedPixels(pictures);
        // A word of six letters shows well over a hundred glyph pixels at the sheet's size.
        QVERIFY2(legible >= 60, qPrintable(QStringLiteral("%1 legible pixels").arg(legible)));
    }

    void listTextIsLegible_data()
    {
        QTest::addColumn<QString>("view");
        for (const auto& view : listViews())
            QTest::newRow(qPrintable(view.first)) << view.first;
    }

    // Under the program's style sheet every entry's text stands out from what is drawn behind it,
    // whether the list is one of ours on its dark background or one of the toolkit's on white.
    void listTextIsLegible()
    {
        QFETCH(QString, view);
        applyStyleSheet();
        const ListPicture picture = listViews().at(view)();
        // A loop over no texts would pass, so a view that failed to open has to be caught here.
        QVERIFY(!picture.texts.isEmpty());
        for (const TestSupport::DrawnText& text : picture.texts) {
            // Spaces draw nothing and are not counted: "Verse 1.png" has 10 letters and so needs
            // 20 legible pixels. The text is copied first because remove() changes the string it
            // is called on.
            const int letters = QString(text.text).remove(QRegularExpression(QStringLiteral("\\s"))).size();
            // The box has fractional edges. It is widened to whole pixels, so the border of a
            // glyph is not cut off.
            const int legible = legiblePixels(picture.window, text.box.toAlignedRect());
            // Even a dot shows more than two pixels in full contrast at the lists' sizes.
            QVERIFY2(legible >= 2 * letters,
                     qPrintable(QStringLiteral("\"%1\": %2 legible pixels").arg(text.text).arg(legible)));
        }
    }

    void screenSizesDiffer_data()
    {
        QTest::addColumn<bool>("smallScreen");
        QTest::addColumn<QString>("panelMinimum");
        QTest::addColumn<QString>("transposerFont");
        QTest::newRow("normal") << false << "32px" << "14px";
        QTest::newRow("small") << true << "28px" << "11px";
    }
    void screenSizesDiffer()
    {
        QFETCH(bool, smallScreen);
        QFETCH(QString, panelMinimum);
        QFETCH(QString, transposerFont);
        const QString sheet = buildStyleSheet(smallScreen);
        const QString panel = ruleOf(sheet, QStringLiteral("QPushButton#PanelButton"));
        // The space after the colon is part of the text looked for, so the spacing in the template
        // matters here, unlike in declaredValue().
        QVERIFY(panel.contains(QStringLiteral("min-width: ") + panelMinimum));
        QVERIFY(panel.contains(QStringLiteral("min-height: ") + panelMinimum));
        QVERIFY(ruleOf(sheet, QStringLiteral("QPushButton#TransposerButton"))
                    .contains(QStringLiteral("font: ") + transposerFont + QStringLiteral(" bold")));
    }

    // Only the panel and transposer buttons change size on a small screen: the menu font
    // placeholders occur nowhere in the sheet.
    void smallScreenChangesOnlyItsRules()
    {
        const QStringList normal = buildStyleSheet(false).split(QLatin1Char('\n'));
        const QStringList small = buildStyleSheet(true).split(QLatin1Char('\n'));
        // Filling in the values must not add or drop a line. This also keeps the index below valid
        // for both lists.
        QCOMPARE(normal.size(), small.size());
        QStringList changed;
        for (int i = 0; i < normal.size(); ++i) {
            // Rules are noted by line, so the panel button appears once although both its minimum
            // width and its minimum height change.
            if (normal[i] != small[i])
                changed << normal[i].section(QLatin1Char('{'), 0, 0).trimmed();
        }
        // The names come in the order of the sheet, so moving one of the two rules past the other
        // changes this list.
        QCOMPARE(changed, QStringList({QStringLiteral("QPushButton#PanelButton"),
                                       QStringLiteral("QPushButton#TransposerButton")}));
    }

    void installedSheetStylesNamedWidgets()
    {
        applyStyleSheet();
        QFrame page;
        // The sheet picks widgets by object name, so plain frames and buttons can stand in for the
        // program's own.
        page.setObjectName(QStringLiteral("MainPage"));
        auto* layout = new QVBoxLayout(&page);
        auto* play = new QPushButton;
        play->setObjectName(QStringLiteral("PlayButton"));
        auto* item = new QPushButton;
        item->setObjectName(QStringLiteral("PianoItem"));
        auto* instruments = new QPushButton;
        instruments->setObjectName(QStringLiteral("InstrumentsButton"));
        auto* menuBar = new QFrame;
        menuBar->setObjectName(QStringLiteral("MenuBar"));
        // The widgets are created without a parent. Adding them to the layout gives them to the
        // page, which deletes them.
        for (QWidget* widget : {static_cast<QWidget*>(play), static_cast<QWidget*>(item),
                                static_cast<QWidget*>(instruments), static_cast<QWidget*>(menuBar)})
            layout->addWidget(widget);
        page.resize(300, 400);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));

        // The sizes are read only after the page is on screen, because the sheet sets them on a
        // widget when it is polished.
        QCOMPARE(play->minimumSize(), QSize(48, 48));
        QCOMPARE(play->maximumSize(), QSize(48, 48));
        QCOMPARE(item->minimumSize(), QSize(64, 64));
        QCOMPARE(instruments->minimumWidth(), 128);
        // The rule's bottom padding comes on top of the 44 pixels it asks for.
        QCOMPARE(menuBar->minimumHeight(), 51);
        // Minimum and maximum agree at 44 + 7 = 51, so the bar has a fixed height.
        QCOMPARE(menuBar->maximumHeight(), 51);

        const QImage image = page.grab().toImage();
        // Five pixels above the bottom edge, halfway across: for a page of 300 by 400 that is
        // (150, 395), in the margin below the last widget, where only the page's own background is
        // drawn.
        QCOMPARE(QColor(image.pixel(image.width() / 2, image.height() - 5)), QColor(71, 71, 71));
    }

    void smallScreenSheetShrinksPanelButtons()
    {
        // Has to come before the sheet is applied, since the screen's size decides which sheet is
        // built. The override lasts until the end of the test.
        TestSupport::ScreenSizeOverride smallDesktop(QSize(800, 470));
        applyStyleSheet();
        QPushButton button;
        button.setObjectName(QStringLiteral("PanelButton"));
        // The button is never shown, so it is polished by hand. Until then it would not have the
        // size the sheet gives.
        button.ensurePolished();
        QCOMPARE(button.minimumSize(), QSize(28, 28));
    }

    void screenSideFractionNeverDividesByZero_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("expected");
        // The fraction is taken of the shorter side: of 800 by 600 that is 600, and 600 / 4 = 150.
        QTest::newRow("quarter") << 4 << 150;
        QTest::newRow("whole") << 1 << 600;
        // A divisor below 1 gives the whole side, the same as 1 does.
        QTest::newRow("zero") << 0 << 600;
        QTest::newRow("negative") << -3 << 600;
    }
    void screenSideFractionNeverDividesByZero()
    {
        QFETCH(int, n);
        QFETCH(int, expected);
        TestSupport::ScreenSizeOverride desktop(QSize(800, 600));
        QCOMPARE(screenSideFraction(n), expected);
    }
};

STRUMBRELLA_TEST_MAIN(TestStyleSheet)
#include "tst_StyleSheet.moc"
