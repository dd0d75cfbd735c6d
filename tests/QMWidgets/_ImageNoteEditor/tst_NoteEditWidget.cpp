// The floating note editor: size steps over the whole text, its buttons and the save folder it
// resets.
#include <TestMain.h>

#include <QMWidgets/_ImageNoteEditor/NoteEditWidget.h>
#include <QMWidgets/application/App.h>

#include <QDir>
#include <QPushButton>
#include <QSignalSpy>
#include <QTextBlock>
#include <QTextEdit>

namespace {

// The point size every character of the text is shown in; 0 when they differ.
qreal uniformPointSize(QTextEdit* edit)
{
    // Text without an explicit size in its char format is drawn in the document's default font, so
    // that size stands in for it below.
    const qreal fallback = edit->document()->defaultFont().pointSizeF();
    // -1 marks that no fragment has been seen yet. A document without text has no fragments and
    // returns it unchanged, which keeps "empty" apart from the 0 for mixed sizes.
    qreal size = -1;
    for (QTextBlock block = edit->document()->begin(); block.isValid(); block = block.next()) {
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            const QTextCharFormat format = fragment.fragment().charFormat();
            // fontPointSize() gives 0 when the property is not set, which would look like a real
            // difference between fragments, hence the hasProperty() test.
            const qreal here = format.hasProperty(QTextFormat::FontPointSize) ? format.fontPointSize() : fallback;
            // The first fragment only sets the reference. With fragments of 12 and 17 pt, the
            // second pass compares 17 to 12 and returns 0.
            if (size >= 0 && here != size)
                return 0;
            size = here;
        }
    }
    return size;
}

// Looks the button up by object name among all descendants of the editor. The editor keeps
// ownership, and an unknown name gives null.
QPushButton* button(QMWidgets::NoteEditWidget& editor, const char* name)
{
    return editor.findChild<QPushButton*>(QLatin1String(name));
}

}  // namespace

// Qt Test runs each slot that has a "_data" partner once per row of that partner, so the two names
// must stay in step. Q_OBJECT sits in a .cpp here, which is why the .moc is included at the end.
class TestNoteEditWidget : public QObject
{
    Q_OBJECT

private slots:
    void sizeStepsFromTheCurrentFont_data();
    void sizeStepsFromTheCurrentFont();
    void buttonsReachTheirActions_data();
    void buttonsReachTheirActions();
    void showingFocusesTheTextAndHidingHidesEveryPart();
    void constructionResetsTheLastSaveFolder();
};

void TestNoteEditWidget::sizeStepsFromTheCurrentFont_data()
{
    QTest::addColumn<int>("start");  // 0: the edit's own font, as a new note has it
    QTest::addColumn<QString>("steps");
    // The expected total difference in points after all steps, not the size of one step.
    QTest::addColumn<int>("change");
    QTest::newRow("new note, increase") << 0 << "+" << 5;
    QTest::newRow("new note, increase and decrease") << 0 << "+-" << 0;
    QTest::newRow("12 pt, decrease") << 12 << "-" << -5;
    QTest::newRow("12 pt, three increases") << 12 << "+++" << 15;
    // The first decrease gives 7 - 5 = 2. The second would give 2 - 5 = -3, so it must leave the
    // text at 2, a total change of -5.
    QTest::newRow("7 pt, a second decrease would reach zero") << 7 << "--" << -5;
    QTest::newRow("5 pt, decrease to zero is refused") << 5 << "-" << 0;
}

void TestNoteEditWidget::sizeStepsFromTheCurrentFont()
{
    QFETCH(int, start);
    QFETCH(QString, steps);
    QFETCH(int, change);
    QMWidgets::NoteEditWidget editor(nullptr);
    QTextEdit* edit = editor.textEdit();
    edit->setPlainText(QStringLiteral("First line\nsecond line"));
    // For a start of 0 the text keeps no explicit size, so the steps have to begin from the edit's
    // own font.
    if (start > 0) {
        edit->selectAll();
        edit->setFontPointSize(start);
    }
    const qreal before = start > 0 ? start : edit->currentFont().pointSizeF();
    QVERIFY(before > 0);
    // Only a few letters are selected: the step applies to the whole text all the same.
    QTextCursor cursor = edit->textCursor();
    // Positions 2 to 5 select "rst" in "First line", leaving the rest of that line and the whole
    // second block outside the selection.
    cursor.setPosition(2);
    cursor.setPosition(5, QTextCursor::KeepAnchor);
    edit->setTextCursor(cursor);
    for (const QChar step : steps) {
        if (step == QLatin1Char('+'))
            editor.slotIncrease();
        else
            editor.slotDecrease();
    }
    // A step that reached only the selection would leave mixed sizes, and the helper's 0 would
    // fail this comparison.
    QCOMPARE(uniformPointSize(edit), before + change);
}

void TestNoteEditWidget::buttonsReachTheirActions_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("accepted");
    QTest::addColumn<int>("cancelled");
    QTest::addColumn<int>("sizeChange");
    QTest::newRow("accept") << "NoteEditWidgetAccept" << 1 << 0 << 0;
    QTest::newRow("cancel") << "NoteEditWidgetReject" << 0 << 1 << 0;
    QTest::newRow("increase") << "NoteEditWidgetInc" << 0 << 0 << 5;
    QTest::newRow("decrease") << "NoteEditWidgetDec" << 0 << 0 << -5;
}

void TestNoteEditWidget::buttonsReachTheirActions()
{
    QFETCH(QString, name);
    QFETCH(int, accepted);
    QFETCH(int, cancelled);
    QFETCH(int, sizeChange);
    QMWidgets::NoteEditWidget editor(nullptr);
    // Both spies must exist before the click, since a spy records only what is emitted after it is
    // connected.
    QSignalSpy ok(&editor, SIGNAL(okClicked()));
    QSignalSpy cancel(&editor, SIGNAL(cancelClicked()));
    editor.textEdit()->setPlainText(QStringLiteral("note"));
    editor.textEdit()->selectAll();
    // A fixed 20 pt makes the result independent of the platform font: 25 after an increase, 15
    // after a decrease.
    editor.textEdit()->setFontPointSize(20);
    editor.resize(220, 90);
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    QPushButton* pressed = button(editor, qPrintable(name));
    QVERIFY(pressed);
    QVERIFY(pressed->isFlat());
    QVERIFY(pressed->text().isEmpty());
    QTest::mouseClick(pressed, Qt::LeftButton);
    QCOMPARE(ok.count(), accepted);
    QCOMPARE(cancel.count(), cancelled);
    // Checked for accept and cancel too, where sizeChange is 0: they must leave the text size
    // alone.
    QCOMPARE(uniformPointSize(editor.textEdit()), 20.0 + sizeChange);
}

void TestNoteEditWidget::showingFocusesTheTextAndHidingHidesEveryPart()
{
    QWidget host;
    host.resize(300, 200);
    // The host owns the editor and deletes it when it goes out of scope.
    auto* editor = new QMWidgets::NoteEditWidget(&host);
    host.show();
    // Keyboard focus is only reported inside the active window, so the focus check at the end
    // depends on this wait.
    QVERIFY(QTest::qWaitForWindowActive(&host));
    const QList<QWidget*> parts = {editor,
                                   editor->textEdit(),
                                   button(*editor, "NoteEditWidgetAccept"),
                                   button(*editor, "NoteEditWidgetReject"),
                                   button(*editor, "NoteEditWidgetInc"),
                                   button(*editor, "NoteEditWidgetDec")};
    // Hiding comes first, so the visible state checked afterwards must come from showEditor().
    // isVisible() also needs every ancestor to be shown, which is why the host is shown before.
    editor->hideEditor();
    for (QWidget* part : parts)
        QVERIFY2(!part->isVisible(), qPrintable(part->objectName()));
    editor->showEditor();
    for (QWidget* part : parts)
        QVERIFY2(part->isVisible(), qPrintable(part->objectName()));
    QCOMPARE(QApplication::focusWidget(), editor->textEdit());
}

void TestNoteEditWidget::constructionResetsTheLastSaveFolder()
{
    QMWidgets::App* app = QMWidgets::App::instance();
    // Deletes the data folder with all its contents, so the isDir() check at the end cannot pass
    // on a folder left from earlier.
    QDir(app->dataFolder(false)).removeRecursively();
    // A different folder is stored first; otherwise the comparison could pass on a value that was
    // already right.
    app->setLastSaveDir(QDir::tempPath() + QStringLiteral("/elsewhere/picture.png"));
    // Nothing is shown or clicked: the constructor alone has to bring about the reset.
    QMWidgets::NoteEditWidget editor(nullptr);
    QCOMPARE(app->lastSaveDir(), QDir(app->dataFolder(false)).absolutePath());
    QVERIFY(QFileInfo(app->dataFolder(false)).isDir());
}

STRUMBRELLA_TEST_MAIN(TestNoteEditWidget)
#include "tst_NoteEditWidget.moc"
