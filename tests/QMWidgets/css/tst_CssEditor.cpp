// The style-sheet editor: colouring, loading, saving (with warnings when a file fails), applying,
// clearing, and the class and object names put into tool tips.
#include <ModalAnswerer.h>
#include <TestMain.h>

#include <QMWidgets/css/CssDoc.h>
#include <QMWidgets/css/CssEditor.h>
#include <QMWidgets/css/CssSyntaxHighlighter.h>

#include <QFileDialog>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextLayout>
#include <QToolBar>

using namespace TestSupport;
using QMWidgets::CssDoc;
using QMWidgets::CssEditor;

namespace {
// The document's own style sheet, separate from the application's. Apply and Reset must leave it
// alone, and it also serves as a sample text for the highlighter.
const QString kLook = QStringLiteral("QTextEdit{background: #000060; color: yellow;}");

// One mark per character: w white, c cyan, g dark grey, G green, . uncoloured.
QString colourMarks(const QTextBlock& block)
{
    // Every character starts as uncoloured and is overwritten by the ranges that cover it, so the
    // result has the length of the line.
    QString marks(block.text().length(), QLatin1Char('.'));
    // A syntax highlighter stores its colours in the block's layout and not in the document's
    // character formats, so they have to be read from there.
    for (const QTextLayout::FormatRange& range : block.layout()->formats()) {
        const QColor colour = range.format.foreground().color();
        // A colour outside the known four shows up as a question mark and fails the comparison,
        // instead of passing as uncoloured.
        QChar mark = QLatin1Char('?');
        if (colour == QColor(Qt::white))
            mark = QLatin1Char('w');
        else if (colour == QColor(Qt::cyan))
            mark = QLatin1Char('c');
        else if (colour == QColor(Qt::darkGray))
            mark = QLatin1Char('g');
        else if (colour == QColor(Qt::green))
            mark = QLatin1Char('G');
        for (int i = range.start; i < range.start + range.length && i < marks.length(); ++i)
            marks[i] = mark;
    }
    return marks;
}

QStringList colourMarks(const QString& text)
{
    QTextDocument document;
    document.setPlainText(text);
    QMWidgets::CssSyntaxHighlighter highlighter(&document);
    // A new highlighter leaves its first pass to the event loop, which does not run here. Without
    // this call the blocks would still be uncoloured.
    highlighter.rehighlight();
    QStringList lines;
    // One string per line of text, with an empty one for an empty line, so the expected lists must
    // have an entry for it.
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        lines << colourMarks(block);
    return lines;
}

CssDoc* documentOf(CssEditor& editor)
{
    // Gives null if the central widget is of another type. newWindowIsEmptyAndReady checks this;
    // the other tests use the result directly.
    return qobject_cast<CssDoc*>(editor.centralWidget());
}

QString readFile(const QString& path)
{
    QFile file(path);
    // The marker keeps a file that cannot be opened apart from an empty one. QVERIFY is no option
    // here because it returns without a value.
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("<unreadable>");
    return QString::fromUtf8(file.readAll());
}

void writeFile(const QString& path, const QString& text)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The file is closed, and so flushed, when the function ends, which lets the editor read the
    // full text right afterwards.
    file.write(text.toUtf8());
}

// Types the path into the file dialog and takes it; then runs what should follow.
ModalAnswerer::Answer choose(const QString& path, QString* caption = nullptr, std::function<void()> after = {})
{
    // The answer runs later, inside the event loop of the modal dialog, so path and follow-up are
    // captured by value. The caption is captured as a pointer and must outlive the dialog.
    return [path, caption, after](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        QVERIFY(dialog);
        if (caption)
            *caption = dialog->windowTitle();
        // This is the object name of the line edit in Qt's own file dialog. A native dialog has no
        // such child, so the tests depend on the Qt one being used.
        dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(path);
        // QFileDialog declares accept as protected, so it is invoked by name through the
        // meta-object.
        QMetaObject::invokeMethod(dialog, "accept");
        // At this point the name is chosen, but the slot that opened the dialog has not resumed. A
        // follow-up can therefore change the disk before the editor touches the file.
        if (after)
            after();
    };
}
}  // namespace

class TestCssEditor : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void keywordsMatchInListOrderAnywhere_data();
    void keywordsMatchInListOrderAnywhere();
    void highlighting_data();
    void highlighting();

    void newWindowIsEmptyAndReady();
    void menusToolBarAndShortcuts();
    void lettersTypedInTheDocumentAreText();
    void loadShowsTheFileAndItsPath();
    void cancelledDialogsChangeNothing();
    void loadWarnsWhenTheFileCannotBeOpened();
    void saveOnANewDocumentAsksForANameFirst();
    void saveWritesToTheKnownFileWithoutAsking();
    void saveWarnsAndKeepsTheTitleWhenWritingFails();
    void applyAndResetTheApplicationsStyleSheet();
    void setInfoLabelsNamedWidgetsButNotTheEditorsText();

private:
    std::unique_ptr<QTemporaryDir> m_folder;
};

void TestCssEditor::init()
{
    // Runs before every test and data row, so each starts with an empty folder of its own.
    m_folder = std::make_unique<QTemporaryDir>();
    QVERIFY(m_folder->isValid());
}

void TestCssEditor::cleanup()
{
    // The style sheet belongs to the application and would otherwise carry over into the next
    // test.
    qApp->setStyleSheet(QString());
    // A dialog still closing could be taken for the next test's own, so wait until none is left.
    QTRY_VERIFY(!ModalAnswerer::currentModal());
}

void TestCssEditor::keywordsMatchInListOrderAnywhere_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("keyword");
    // The first keyword in the list that fits at the position wins, so a longer symbol must come
    // before its own beginning. With "-" listed ahead of "->", this row would yield "-".
    QTest::newRow("arrow before minus") << "a->b" << 1 << "->";
    QTest::newRow("shift right before greater") << "x>>y" << 1 << ">>";
    QTest::newRow("shift left before less") << "x<<y" << 1 << "<<";
    QTest::newRow("foreach before for") << "foreach" << 0 << "foreach";
    // Word boundaries play no part, so "int" is found at the start of "interface".
    QTest::newRow("inside a longer word") << "interface" << 0 << "int";
    QTest::newRow("exact case only") << "Foreach" << 0 << "";
    QTest::newRow("last of the list") << "signals:" << 0 << "signals";
    QTest::newRow("no keyword") << "zzz" << 0 << "";
    // Position 5 lies beyond the two characters of "if" and must give an empty result.
    QTest::newRow("past the end") << "if" << 5 << "";
}

void TestCssEditor::keywordsMatchInListOrderAnywhere()
{
    QFETCH(QString, text);
    QFETCH(int, position);
    QFETCH(QString, keyword);
    // The document stays empty and only lets the highlighter be built; the text to search is
    // passed in directly.
    QTextDocument document;
    QMWidgets::CssSyntaxHighlighter highlighter(&document);
    QCOMPARE(highlighter.matchKeyword(text, position), keyword);
}

void TestCssEditor::highlighting_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("marks");
    // A hash colours the rest of the line even when it begins a colour value: the 24 characters
    // from "#000060" to the closing brace are all green, so "color" and its colon get no marks of
    // their own.
    QTest::newRow("rule with a colour") << kLook << QStringList({"........." "w" ".........." "w" "." + QString(24, 'G')});
    QTest::newRow("symbols and numbers") << "border-width: 2px;" << QStringList({"......w.....w.c..w"});
    QTest::newRow("keyword inside a word") << "interface" << QStringList({"www......"});
    QTest::newRow("arrow") << "a->b" << QStringList({".ww."});
    QTest::newRow("comment over two lines") << "a /* b\nc */ d" << QStringList({"..gggg", "gggg.."});
    // The star that opens the comment also counts for closing it. The comment ends after three
    // characters, and the next line is coloured as ordinary text.
    QTest::newRow("slash star slash closes") << "/*/\nx+1" << QStringList({"ggg", ".wc"});
    QTest::newRow("empty line inside a comment") << "/* a\n\nb */ c" << QStringList({"gggg", "", "gggg.."});
    // Either quote character closes a string. The apostrophe at index 3 ends the first one, "c"
    // stays plain, and the last double quote opens a new string that takes the remaining three
    // characters.
    QTest::newRow("string ends at either quote") << "\"ab'c\" x" << QStringList({"cccc.ccc"});
    QTest::newRow("escaped quote goes on") << "\"a\\\"b\" c" << QStringList({"cccccc.."});
    QTest::newRow("string over two lines") << "\"abc\ndef\" g" << QStringList({"cccc", "cccc.."});
    // A string left open continues on the next line, where the leading quote closes it rather than
    // opening another, so "b" is plain.
    QTest::newRow("quote first on a line ends the string") << "\"a\n\"b" << QStringList({"cc", "c."});
    // The comment opener behind the slashes must not count, or the "y" on the next line would be
    // grey.
    QTest::newRow("line comment hides the rest") << "x // a \"b\" /* c\ny" << QStringList({"..ggggggggggggg", "."});
    QTest::newRow("hash to the end") << "# x \"y\" /*\nz" << QStringList({"GGGGGGGGGG", "."});
    QTest::newRow("digits") << "x 12" << QStringList({"..cc"});
}

void TestCssEditor::highlighting()
{
    QFETCH(QString, text);
    QFETCH(QStringList, marks);
    QCOMPARE(colourMarks(text), marks);
}

void TestCssEditor::newWindowIsEmptyAndReady()
{
    CssEditor editor(nullptr);
    // The editors here live on the stack, so closing one must not delete it.
    QVERIFY(!editor.testAttribute(Qt::WA_DeleteOnClose));
    QVERIFY(editor.windowTitle().isEmpty());
    QVERIFY(documentOf(editor));
    QVERIFY(documentOf(editor)->toPlainText().isEmpty());
    QVERIFY(documentOf(editor)->fileName().isEmpty());
    QCOMPARE(editor.statusBar()->currentMessage(), QStringLiteral("Ready"));
    QCOMPARE(documentOf(editor)->styleSheet(), kLook);
    QCOMPARE(documentOf(editor)->document()->defaultFont().family(), QStringLiteral("Lucida Console"));
    QCOMPARE(documentOf(editor)->document()->defaultFont().pointSize(), 12);
}

void TestCssEditor::menusToolBarAndShortcuts()
{
    CssEditor editor(nullptr);
    QStringList menus;
    QStringList entries;
    for (QAction* menu : editor.menuBar()->actions()) {
        menus << menu->text();
        // An action without a shortcut leaves a trailing space, as in "S&ave As... ", and
        // separators are written as a bar.
        for (QAction* action : menu->menu()->actions())
            entries << (action->isSeparator() ? QStringLiteral("|") : action->text() + " " + action->shortcut().toString());
    }
    QCOMPARE(menus, QStringList({"&File", "&Help"}));
    QCOMPARE(entries, QStringList({"&Open... Ctrl+O", "&Save Ctrl+S", "&SetInfo Ctrl+I", "&Apply Ctrl+A",
                                   "S&ave As... ", "|", "&About F1", "&Reset R"}));

    auto* toolBar = editor.findChild<QToolBar*>();
    QCOMPARE(toolBar->windowTitle(), QStringLiteral("Operations"));
    QCOMPARE(editor.toolBarArea(toolBar), Qt::TopToolBarArea);
    QStringList tools;
    for (QAction* action : toolBar->actions())
        tools << action->text();
    QCOMPARE(tools, QStringList({"&Open...", "&Save", "&Apply", "&Reset", "&SetInfo"}));
}

void TestCssEditor::lettersTypedInTheDocumentAreText()
{
    // Reset sits on the plain R key; inside the text that key must still type a letter.
    const QString sheet = QStringLiteral("QLabel { color: red; }");
    // Set to something non-empty first, so that a Reset triggered by the typed letters would be
    // noticed.
    qApp->setStyleSheet(sheet);
    CssEditor editor(nullptr);
    editor.show();
    // Shortcuts take part only in the active window. Without this wait the test could pass without
    // the R key ever competing with the text.
    QVERIFY(QTest::qWaitForWindowActive(&editor));
    documentOf(editor)->setFocus();

    QTest::keyClicks(documentOf(editor), QStringLiteral("border: 2px; R r"));

    QCOMPARE(documentOf(editor)->toPlainText(), QStringLiteral("border: 2px; R r"));
    QCOMPARE(qApp->styleSheet(), sheet);
}

void TestCssEditor::loadShowsTheFileAndItsPath()
{
    const QString path = m_folder->filePath("look.css");
    const QString text = QStringLiteral("QLabel { color: red; }\n/* Grüße */");
    writeFile(path, text);
    CssEditor editor(nullptr);

    // The answerer has to exist before slotLoad is called, because that call blocks in the file
    // dialog until it is answered. The umlauts in the text check that the file is read as UTF-8.
    ModalAnswerer answerer(choose(path));
    documentOf(editor)->slotLoad();

    QVERIFY(answerer.answered());
    QCOMPARE(documentOf(editor)->toPlainText(), text);
    QCOMPARE(documentOf(editor)->fileName(), path);
    QCOMPARE(editor.windowTitle(), path);
}

void TestCssEditor::cancelledDialogsChangeNothing()
{
    const QString path = m_folder->filePath("look.css");
    writeFile(path, QStringLiteral("QLabel {}"));
    CssEditor editor(nullptr);
    ModalAnswerer load(choose(path));
    documentOf(editor)->slotLoad();
    // The text now differs from the file on disk, so both an unwanted reload and an unwanted write
    // would show.
    documentOf(editor)->setPlainText(QStringLiteral("QLabel { color: blue; }"));

    for (const char* slot : {"slotLoad", "slotSaveAs"}) {
        ModalAnswerer cancel(ModalAnswerer::reject());
        QVERIFY(QMetaObject::invokeMethod(documentOf(editor), slot));
        QVERIFY(cancel.answered());
        QCOMPARE(documentOf(editor)->toPlainText(), QStringLiteral("QLabel { color: blue; }"));
        QCOMPARE(documentOf(editor)->fileName(), path);
        QCOMPARE(editor.windowTitle(), path);
        QCOMPARE(readFile(path), QStringLiteral("QLabel {}"));
    }
}

void TestCssEditor::loadWarnsWhenTheFileCannotBeOpened()
{
    const QString path = m_folder->filePath("vanishing.css");
    writeFile(path, QStringLiteral("QLabel {}"));
    CssEditor editor(nullptr);
    documentOf(editor)->setPlainText(QStringLiteral("kept"));

    // The file goes away between choosing it and reading it.
    std::unique_ptr<ModalAnswerer> warning;
    ModalAnswerer answerer(choose(path, nullptr, [&] {
        QFile::remove(path);
        // Created only after the file dialog was accepted, so it meets the warning that follows.
        // It is held outside the lambda because it must live on until that warning has been
        // answered.
        warning = std::make_unique<ModalAnswerer>(ModalAnswerer::reject());
    }));
    documentOf(editor)->slotLoad();

    QVERIFY(answerer.answered());
    QVERIFY(warning && warning->answered());
    QCOMPARE(warning->modalClassName(), QStringLiteral("QMWidgets::MMessageBox"));
    QCOMPARE(warning->modalTitle(), QStringLiteral("CSS Style Editor"));
    QCOMPARE(documentOf(editor)->toPlainText(), QStringLiteral("kept"));
    // Name and title are taken over only after a successful read, so a failed load leaves the
    // document as it was.
    QVERIFY(documentOf(editor)->fileName().isEmpty());
    QVERIFY(editor.windowTitle().isEmpty());
}

void TestCssEditor::saveOnANewDocumentAsksForANameFirst()
{
    const QString path = m_folder->filePath("new.css");
    CssEditor editor(nullptr);
    editor.show();
    QVERIFY(QTest::qWaitForWindowActive(&editor));
    documentOf(editor)->setPlainText(QStringLiteral("QPushButton { border: 1px; }\n/* ½ */"));

    ModalAnswerer answerer(choose(path));
    // The shortcut reaches Save through the window's menu. The document has no file name yet, so
    // Save has to ask for one before writing.
    QTest::keyClick(documentOf(editor), Qt::Key_S, Qt::ControlModifier);

    QVERIFY(answerer.answered());
    QCOMPARE(readFile(path), QStringLiteral("QPushButton { border: 1px; }\n/* ½ */"));
    QCOMPARE(editor.windowTitle(), path);

    // Save As offers the current file name as the dialog's title.
    const QString other = m_folder->filePath("other.css");
    QString caption;
    ModalAnswerer saveAs(choose(other, &caption));
    documentOf(editor)->slotSaveAs();
    QCOMPARE(caption, path);
    QCOMPARE(readFile(other), readFile(path));
    QCOMPARE(editor.windowTitle(), other);
}

void TestCssEditor::saveWritesToTheKnownFileWithoutAsking()
{
    const QString path = m_folder->filePath("look.css");
    // Longer than the new text, so an overwrite that did not truncate the file would leave a tail
    // behind.
    writeFile(path, QStringLiteral("a much longer old text that must not survive anywhere"));
    CssEditor editor(nullptr);
    ModalAnswerer load(choose(path));
    documentOf(editor)->slotLoad();
    // Cleared so that the final check proves that saving sets the title, not just that loading
    // did.
    editor.setWindowTitle(QString());

    documentOf(editor)->setPlainText(QStringLiteral("QLabel { color: green; }"));
    // This one is expected to run out unused. If Save did open a dialog, it would be rejected and
    // reported instead of blocking the test.
    ModalAnswerer none(ModalAnswerer::reject(), 300);
    documentOf(editor)->slotSave();

    QTRY_VERIFY(none.timedOut());
    QVERIFY(!none.answered());
    QCOMPARE(readFile(path), QStringLiteral("QLabel { color: green; }"));
    QCOMPARE(editor.windowTitle(), path);
}

void TestCssEditor::saveWarnsAndKeepsTheTitleWhenWritingFails()
{
    const QString kept = m_folder->filePath("kept.css");
    writeFile(kept, QStringLiteral("QLabel {}"));
    const QString folder = m_folder->filePath("gone");
    QVERIFY(QDir().mkpath(folder));
    const QString lost = folder + QStringLiteral("/lost.css");
    CssEditor editor(nullptr);
    ModalAnswerer load(choose(kept));
    documentOf(editor)->slotLoad();

    // The folder goes away between choosing the name and writing.
    std::unique_ptr<ModalAnswerer> warning;
    ModalAnswerer answerer(choose(lost, nullptr, [&] {
        // With its folder gone the file cannot be created, so the write fails after the name was
        // accepted.
        QDir(folder).removeRecursively();
        warning = std::make_unique<ModalAnswerer>(ModalAnswerer::reject());
    }));
    documentOf(editor)->slotSaveAs();

    QVERIFY(answerer.answered());
    QVERIFY(warning && warning->answered());
    QCOMPARE(warning->modalClassName(), QStringLiteral("QMWidgets::MMessageBox"));
    // The title still names the last file that was loaded or saved successfully, while fileName
    // has already moved on to the chosen one.
    QCOMPARE(editor.windowTitle(), kept);
    QVERIFY(!QFile::exists(lost));
    // The chosen name stays, so the next Save tries it again, and warns again.
    QCOMPARE(documentOf(editor)->fileName(), lost);
    // The name is known by now, so no file dialog comes first and the next modal window is the
    // warning itself.
    ModalAnswerer again(ModalAnswerer::reject());
    documentOf(editor)->slotSave();
    QVERIFY(again.answered());
    QCOMPARE(again.modalClassName(), QStringLiteral("QMWidgets::MMessageBox"));
    QCOMPARE(editor.windowTitle(), kept);
}

void TestCssEditor::applyAndResetTheApplicationsStyleSheet()
{
    CssEditor editor(nullptr);
    const QString sheet = QStringLiteral("QPushButton { color: red; }");
    documentOf(editor)->setPlainText(sheet);

    editor.slotApply();
    QCOMPARE(qApp->styleSheet(), sheet);
    QCOMPARE(documentOf(editor)->styleSheet(), kLook);
    QCOMPARE(documentOf(editor)->document()->defaultFont().family(), QStringLiteral("Lucida Console"));

    editor.slotReset();
    QVERIFY(qApp->styleSheet().isEmpty());
    // Reset clears the application's style sheet only; the text stays and can be applied again.
    QCOMPARE(documentOf(editor)->toPlainText(), sheet);
    QCOMPARE(documentOf(editor)->styleSheet(), kLook);
}

void TestCssEditor::setInfoLabelsNamedWidgetsButNotTheEditorsText()
{
    // None of these widgets belongs to the editor, and none is shown. The slot has to find them
    // across the whole application.
    QWidget panel;
    panel.setObjectName(QStringLiteral("Panel"));
    auto* play = new QPushButton(&panel);
    play->setObjectName(QStringLiteral("PlayButton"));
    play->setToolTip(QStringLiteral("Play"));
    auto* nameless = new QPushButton(&panel);
    nameless->setToolTip(QStringLiteral("Stop"));
    QWidget anonymous;
    CssEditor editor(nullptr);
    documentOf(editor)->setObjectName(QStringLiteral("Document"));
    // The viewport carries an object name of its own, as checked below. Having a name is therefore
    // not enough to be labelled; the document and what lies inside it must be left out.
    QWidget* inside = documentOf(editor)->viewport();

    editor.slotApplyToolTipsInfo();
    // Each call puts class and object name in front of the present tip without looking for an
    // earlier label, so two calls turn "Play" into two labels followed by "Play".
    editor.slotApplyToolTipsInfo();

    QCOMPARE(play->toolTip(), QStringLiteral("QPushButton\nPlayButton\nQPushButton\nPlayButton\nPlay"));
    // A widget without a tip is labelled as well, and the text then ends with the line break that
    // would have preceded the tip.
    QCOMPARE(panel.toolTip(), QStringLiteral("QWidget\nPanel\nQWidget\nPanel\n"));
    QCOMPARE(nameless->toolTip(), QStringLiteral("Stop"));
    QVERIFY(anonymous.toolTip().isEmpty());
    QVERIFY(documentOf(editor)->toolTip().isEmpty());
    QVERIFY(!inside->objectName().isEmpty());
    QVERIFY(inside->toolTip().isEmpty());
    // Only the document's part of the editor is exempt. The status bar is labelled like other
    // widgets if it has a name.
    QVERIFY(editor.statusBar()->objectName().isEmpty() || editor.statusBar()->toolTip().startsWith("QStatusBar\n"));
}

STRUMBRELLA_TEST_MAIN(TestCssEditor)
#include "tst_CssEditor.moc"
