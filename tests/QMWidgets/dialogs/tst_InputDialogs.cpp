// The input dialog's text and number modes and the link dialog's remembered choice and link.
#include <ModalAnswerer.h>
#include <ScreenSizeOverride.h>
#include <TestMain.h>
#include <UrlRecorder.h>

#include <QMWidgets/dialogs/InputDialog.h>
#include <QMWidgets/dialogs/LinkDialog.h>

#include <QCheckBox>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>

using namespace TestSupport;
using QMWidgets::App;
using QMWidgets::InputDialog;
using QMWidgets::LinkDialog;

namespace {
// Must match letter for letter the key under which the link dialog stores its choice; a different
// spelling would read the default instead of the stored value.
const QString kShowKey = QStringLiteral("ShowTutoralDialog");
const QString kSite = QStringLiteral("http://www.zarvell.example");

// Gives null both when no button has this text and when the one found is not a QPushButton;
// runInput relies on that to notice a missing button.
QPushButton* button(QWidget* root, const QString& text)
{
    return qobject_cast<QPushButton*>(ModalAnswerer::findButton(root, text));
}

// What the user does in the input dialog: type, then leave by a button or key.
struct InputSteps
{
    QString typed;
    QString leaveBy;  // "Ok", "Cancel" or "Escape"
};

// Records the title, what the editor showed and whether it had the focus; never stops half-way,
// so a failed check cannot leave the dialog open.
struct InputSeen
{
    QString title;
    QString shown;
    bool editorHasFocus = false;
};

// Builds the answer that plays the user: it records the untouched dialog, types, then leaves. The
// steps are captured by value because callers pass a temporary, while seen has to outlive the
// answerer.
ModalAnswerer::Answer runInput(const InputSteps& steps, InputSeen* seen)
{
    return [steps, seen](QWidget* modal) {
        auto* dialog = qobject_cast<InputDialog*>(modal);
        if (!dialog) {
            modal->close();
            return;
        }
        // Mode 0 is the number mode; other values are treated as text here.
        const bool numbers = dialog->mode() == 0;
        // The cast gives both branches a common type, since QSpinBox and QLineEdit pointers do not
        // convert to each other.
        QWidget* editor = numbers ? static_cast<QWidget*>(dialog->spinBox()) : dialog->lineEdit();
        seen->title = dialog->windowTitle();
        seen->shown = numbers ? dialog->spinBox()->text() : dialog->lineEdit()->text();
        // Asks for the dialog's own focus widget, which does not need an active window as
        // hasFocus() would. For numbers, focus on a child inside the spin box counts as well.
        seen->editorHasFocus = dialog->focusWidget() == editor || editor->isAncestorOf(dialog->focusWidget());
        // Selected so that the typed digits replace the shown number. The text field is left alone
        // on purpose, because the text cases test that the dialog itself selects the given text.
        if (numbers && !steps.typed.isEmpty())
            dialog->spinBox()->selectAll();
        QWidget* target = numbers ? dialog->spinBox()->findChild<QLineEdit*>() : dialog->lineEdit();
        QTest::keyClicks(target, steps.typed);
        // Escape goes to the dialog as a key. A button that cannot be found ends in done(-1),
        // which is neither Accepted nor Rejected but still lets the blocked call return.
        if (steps.leaveBy == QLatin1String("Escape"))
            QTest::keyClick(dialog, Qt::Key_Escape);
        else if (QPushButton* leave = button(dialog, steps.leaveBy))
            QTest::mouseClick(leave, Qt::LeftButton);
        else
            dialog->done(-1);
    };
}

// With nothing stored this gives true, meaning that the dialog is still wanted.
bool storedShowSetting()
{
    return App::instance()->setting(kShowKey, true).toBool();
}
}  // namespace

// Qt Test keeps column values in QVariant, so the enum has to be a registered type before
// addColumn and QFETCH can use it.
Q_DECLARE_METATYPE(QLineEdit::EchoMode)

class TestInputDialogs : public QObject
{
    Q_OBJECT

private slots:
    void getTextReturnsTheTextAndTellsHowTheDialogEnded_data();
    void getTextReturnsTheTextAndTellsHowTheDialogEnded();
    void getIntShowsTheClampedValue_data();
    void getIntShowsTheClampedValue();
    void parentDyingDuringTheDialogEndsTheCall_data();
    void parentDyingDuringTheDialogEndsTheCall();
    void modesChooseTheEditor();
    void buttonsStackOnASmallScreen_data();
    void buttonsStackOnASmallScreen();

    void linkDialogCheckBoxShowsTheStoredChoice_data();
    void linkDialogCheckBoxShowsTheStoredChoice();
    void linkDialogStoresTheChoiceAtEveryToggle();
    void yesOpensTheTutorialInTheUsersLanguage_data();
    void yesOpensTheTutorialInTheUsersLanguage();
    void noOpensNothing();
};

void TestInputDialogs::getTextReturnsTheTextAndTellsHowTheDialogEnded_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<QLineEdit::EchoMode>("echo");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("leaveBy");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("ok");

    // The given text starts selected, so typing replaces it.
    QTest::newRow("typed, Ok") << "Am" << QLineEdit::Normal << "Dm7" << "Ok" << "Dm7" << true;
    // Cancel and Escape still return the typed text; only the flag tells that the user backed out,
    // so callers have to look at it.
    QTest::newRow("typed, Cancel") << "" << QLineEdit::Normal << "My song" << "Cancel" << "My song" << false;
    QTest::newRow("typed, Escape") << "x" << QLineEdit::Normal << "y" << "Escape" << "y" << false;
    QTest::newRow("password, Ok") << "" << QLineEdit::Password << "secret" << "Ok" << "secret" << true;
    QTest::newRow("unchanged, Ok") << "G b" << QLineEdit::Normal << "" << "Ok" << "G b" << true;
}

void TestInputDialogs::getTextReturnsTheTextAndTellsHowTheDialogEnded()
{
    QFETCH(QString, start);
    QFETCH(QLineEdit::EchoMode, echo);
    QFETCH(QString, typed);
    QFETCH(QString, leaveBy);
    QFETCH(QString, answer);
    QFETCH(bool, ok);

    InputSeen seen;
    QLineEdit::EchoMode seenEcho = QLineEdit::NoEcho;
    // The echo mode can only be read while the dialog is open, so it is picked up by a separate
    // inspecting function next to the shared steps of runInput.
    ModalAnswerer answerer(ModalAnswerer::inspectThen(
        [&seenEcho](QWidget* modal) {
            if (auto* dialog = qobject_cast<InputDialog*>(modal))
                seenEcho = dialog->lineEdit()->echoMode();
        },
        runInput({typed, leaveBy}, &seen)));
    // Starts as the opposite of the expected value, so the check passes only if the call really
    // wrote the flag.
    bool accepted = !ok;
    const QString result = InputDialog::getText(nullptr, QStringLiteral("Favourite"), QStringLiteral("Name:"), echo,
                                                start, &accepted);
    QVERIFY(answerer.answered());
    QCOMPARE(result, answer);
    QCOMPARE(accepted, ok);
    QCOMPARE(seen.title, QStringLiteral("Favourite"));
    QCOMPARE(seen.shown, start);
    QVERIFY(seen.editorHasFocus);
    QCOMPARE(seenEcho, echo);
    // The dialog lives only for the call.
    QTRY_VERIFY(answerer.modal() == nullptr);
}

void TestInputDialogs::getIntShowsTheClampedValue_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("leaveBy");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("ok");

    QTest::newRow("in range") << 150 << 0 << 1000 << "" << "Ok" << "150" << 150 << true;
    // A start value outside the range is moved to the nearer end: 5 in 10 to 20 is shown and
    // returned as 10, and in the next row 99 becomes 20.
    QTest::newRow("below the range") << 5 << 10 << 20 << "" << "Ok" << "10" << 10 << true;
    QTest::newRow("above the range") << 99 << 10 << 20 << "" << "Ok" << "20" << 20 << true;
    QTest::newRow("typed, Ok") << 150 << 0 << 1000 << "440" << "Ok" << "150" << 440 << true;
    // The first 9 replaces the selected 1. A second 9 would make 99, above the maximum of 20, so
    // the spin box refuses that key and 9 remains.
    QTest::newRow("typed past the maximum") << 1 << 0 << 20 << "99" << "Ok" << "1" << 9 << true;
    // As with text, the number typed before Cancel is returned, together with a false flag.
    QTest::newRow("typed, Cancel") << 150 << 0 << 1000 << "7" << "Cancel" << "150" << 7 << false;
    QTest::newRow("Escape") << 3 << 0 << 10 << "" << "Escape" << "3" << 3 << false;
}

void TestInputDialogs::getIntShowsTheClampedValue()
{
    QFETCH(int, value);
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    QFETCH(QString, typed);
    QFETCH(QString, leaveBy);
    QFETCH(QString, shown);
    QFETCH(int, answer);
    QFETCH(bool, ok);

    InputSeen seen;
    ModalAnswerer answerer(runInput({typed, leaveBy}, &seen));
    bool accepted = !ok;
    const int result = InputDialog::getInt(nullptr, QStringLiteral("Tempo"), QStringLiteral("Beats:"), value,
                                           minimum, maximum, &accepted);
    QVERIFY(answerer.answered());
    QCOMPARE(seen.shown, shown);
    QCOMPARE(result, answer);
    QCOMPARE(accepted, ok);
    QCOMPARE(seen.title, QStringLiteral("Tempo"));
    QVERIFY(seen.editorHasFocus);
}

void TestInputDialogs::parentDyingDuringTheDialogEndsTheCall_data()
{
    QTest::addColumn<bool>("numbers");
    QTest::newRow("text") << false;
    QTest::newRow("number") << true;
}

// Deleting the parent also deletes the dialog, its child, while the static call is still waiting
// in it. The call must then return the start value and clear the flag without touching the dead
// dialog.
void TestInputDialogs::parentDyingDuringTheDialogEndsTheCall()
{
    QFETCH(bool, numbers);
    // On the heap because the answerer deletes it in the middle of the call.
    auto* parent = new QWidget;
    ModalAnswerer answerer([parent](QWidget* modal) {
        // Something typed first, so a dialog read after its death would not give the start value.
        if (auto* dialog = qobject_cast<InputDialog*>(modal)) {
            dialog->lineEdit()->setText(QStringLiteral("typed"));
            // 9 lies within the 0 to 10 passed below, so it is not clamped, and it differs from
            // the start value 3 that must come back.
            dialog->spinBox()->setValue(9);
        }
        delete parent;
    });
    // Starts as true so that the call has to write false.
    bool accepted = true;
    if (numbers) {
        QCOMPARE(InputDialog::getInt(parent, QStringLiteral("Tempo"), QStringLiteral("Beats:"), 3, 0, 10, &accepted), 3);
    } else {
        QCOMPARE(InputDialog::getText(parent, QStringLiteral("Favourite"), QStringLiteral("Name:"), QLineEdit::Normal,
                                      QStringLiteral("Am"), &accepted),
                 QStringLiteral("Am"));
    }
    QVERIFY(answerer.answered());
    QVERIFY(!accepted);
    QVERIFY(!QApplication::activeModalWidget());
}

void TestInputDialogs::modesChooseTheEditor()
{
    // Mode 1 shows the line edit and mode 0 the spin box. Both editors exist from the start, and
    // the stack only chooses which one is in front.
    InputDialog dialog(QStringLiteral("Label"), nullptr, 1);
    QCOMPARE(dialog.objectName(), QStringLiteral("InputDialog"));
    auto* stack = dialog.findChild<QStackedWidget*>();
    QCOMPARE(stack->currentWidget(), dialog.lineEdit());
    QCOMPARE(dialog.lineEdit()->height(), 32);
    dialog.setMode(0);
    QCOMPARE(stack->currentWidget(), dialog.spinBox());
    // An unknown mode leaves the editor as it was.
    dialog.setMode(7);
    QCOMPARE(stack->currentWidget(), dialog.spinBox());
}

void TestInputDialogs::buttonsStackOnASmallScreen_data()
{
    QTest::addColumn<QSize>("desktop");
    QTest::addColumn<bool>("stacked");
    QTest::newRow("normal screen") << QSize(800, 600) << false;
    // The width is the same in both rows, so the height alone decides between a row and a column.
    QTest::newRow("small screen") << QSize(800, 479) << true;
}

void TestInputDialogs::buttonsStackOnASmallScreen()
{
    QFETCH(QSize, desktop);
    QFETCH(bool, stacked);
    // In place before the dialog is constructed, so the layout is chosen for this screen size.
    ScreenSizeOverride screen(desktop);
    InputDialog dialog(QStringLiteral("Label"), nullptr, 1);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const QRect ok = button(&dialog, QStringLiteral("Ok"))->geometry();
    const QRect cancel = button(&dialog, QStringLiteral("Cancel"))->geometry();
    if (stacked) {
        // QRect::bottom() is the last row inside the rectangle, so a strictly greater top means
        // that the buttons do not overlap. The same holds for right() in the other branch.
        QVERIFY(cancel.top() > ok.bottom());
    } else {
        QCOMPARE(cancel.top(), ok.top());
        QVERIFY(cancel.left() > ok.right());
    }
}

// The setting says whether to show the dialog and the box says not to, so they are opposites: a
// stored true leaves the box clear, a stored false ticks it. An invalid QVariant marks the row
// with nothing stored.
void TestInputDialogs::linkDialogCheckBoxShowsTheStoredChoice_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<bool>("checked");
    QTest::newRow("nothing stored") << QVariant() << false;
    QTest::newRow("still wanted") << QVariant(true) << false;
    QTest::newRow("switched off") << QVariant(false) << true;
}

void TestInputDialogs::linkDialogCheckBoxShowsTheStoredChoice()
{
    QFETCH(QVariant, stored);
    QFETCH(bool, checked);
    // Earlier rows may have left a value, so it is removed first. This goes to the QSettings
    // object directly and needs the full key with its group, while setSetting() takes the bare
    // key.
    App::instance()->settings()->remove(QStringLiteral("Strumbrella/") + kShowKey);
    if (stored.isValid())
        App::instance()->setSetting(kShowKey, stored);
    LinkDialog dialog(nullptr);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Strumbrella Information"));
    QCOMPARE(dialog.findChild<QCheckBox*>()->isChecked(), checked);
}

void TestInputDialogs::linkDialogStoresTheChoiceAtEveryToggle()
{
    App::instance()->setSetting(kShowKey, true);
    QList<bool> storedAfterEachClick;
    ModalAnswerer answerer([&storedAfterEachClick](QWidget* modal) {
        auto* box = modal->findChild<QCheckBox*>();
        // From a stored true the box starts clear. The three clicks tick it, clear it and tick it
        // again, which stores false, true and false.
        for (int click = 0; box && click < 3; ++click) {
            QTest::mouseClick(box, Qt::LeftButton);
            storedAfterEachClick << storedShowSetting();
        }
        // One of the branches has to end exec(), or the test would hang. close() returns a bool,
        // so it is cast to void to match the type of the other branch.
        modal->findChild<QPushButton*>() ? QTest::mouseClick(button(modal, QStringLiteral("No")), Qt::LeftButton)
                                         : void(modal->close());
    });
    LinkDialog dialog(nullptr);
    QCOMPARE(dialog.exec(), int(QDialog::Rejected));
    QVERIFY(answerer.answered());
    QCOMPARE(storedAfterEachClick, (QList<bool>{false, true, false}));
    // The choice stands although the dialog was left with "No".
    QCOMPARE(storedShowSetting(), false);
    // Pending changes are written out before a second QSettings object, opened by name, looks for
    // the value under its full key.
    App::instance()->settings()->sync();
    QSettings store(QStringLiteral("Zarvell"), QStringLiteral("Strumbrella"));
    QCOMPARE(store.value(QStringLiteral("Strumbrella/ShowTutoralDialog")).toBool(), false);
}

void TestInputDialogs::yesOpensTheTutorialInTheUsersLanguage_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("link");
    // English has no language folder in its address; the other two rows put their language code
    // right after the host.
    QTest::newRow("en") << "en" << kSite + "/tutorial/tutorial.htm";
    QTest::newRow("ru") << "ru" << kSite + "/ru/tutorial/tutorial.htm";
    QTest::newRow("zh_CN") << "zh_CN" << kSite + "/zh_CN/tutorial/tutorial.htm";
}

void TestInputDialogs::yesOpensTheTutorialInTheUsersLanguage()
{
    QFETCH(QString, language);
    QFETCH(QString, link);
    App::instance()->language();
    App::instance()->setLanguage(language);
    // Has to exist before the dialog runs, so that the link opened by "Yes" is recorded.
    UrlRecorder links;
    ModalAnswerer answerer(ModalAnswerer::clickButton(QStringLiteral("Yes")));
    LinkDialog dialog(nullptr);
    QCOMPARE(dialog.exec(), int(QDialog::Accepted));
    // Restored before the link is compared, because a failing QCOMPARE leaves the function at once
    // and would carry the language into the next test.
    App::instance()->setLanguage(QStringLiteral("en"));
    QCOMPARE(links.count(), 1);
    QCOMPARE(links.last(), QUrl(link));
}

void TestInputDialogs::noOpensNothing()
{
    UrlRecorder links;
    ModalAnswerer answerer(ModalAnswerer::clickButton(QStringLiteral("No")));
    LinkDialog dialog(nullptr);
    QCOMPARE(dialog.exec(), int(QDialog::Rejected));
    // The count is meaningful because the same recorder does see one link in the test for "Yes".
    QCOMPARE(links.count(), 0);
}

STRUMBRELLA_TEST_MAIN(TestInputDialogs)
#include "tst_InputDialogs.moc"
