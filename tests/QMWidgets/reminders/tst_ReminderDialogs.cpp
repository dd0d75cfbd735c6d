/*
 * Checks the three reminder dialogs (rate, tell and join) as a user meets them: what they show,
 * where it stands and what a click, Escape or the focus does. Tests that cover several kinds build
 * the dialog from a short name, show it and wait until it is exposed, because the helpers that
 * find buttons filter by isVisible() and by position. The answer buttons are recognised by their
 * shared object name and told apart by their text without mnemonics. Screen-dependent tests put a
 * size override in place before the dialog is built.
 */
#include <ScreenSizeOverride.h>
#include <TestMain.h>

#include <QMWidgets/reminders/JoinReminderDialog.h>
#include <QMWidgets/share/JoinWidget.h>
#include <QMWidgets/reminders/RateReminderDialog.h>
#include <QMWidgets/reminders/TellReminderDialog.h>
#include <QMWidgets/share/TellWidget.h>

#include <QLabel>
#include <QPushButton>

#include <algorithm>
#include <memory>

using QMWidgets::ReminderDialog;
using TestSupport::ScreenSizeOverride;

namespace {

// A name other than "rate" or "tell" yields the join dialog, so a misspelt kind in a data row does
// not fail here; it shows up as wrong texts or buttons later. The dialog has no parent, so the
// unique_ptr is its sole owner.
std::unique_ptr<ReminderDialog> makeDialog(const QString& kind)
{
    if (kind == "rate")
        return std::make_unique<QMWidgets::RateReminderDialog>(nullptr);
    if (kind == "tell")
        return std::make_unique<QMWidgets::TellReminderDialog>(nullptr);
    return std::make_unique<QMWidgets::JoinReminderDialog>(nullptr);
}

// Takes the string by value because QString::remove edits in place. A label such as "&Maybe Later"
// becomes "Maybe Later", so the tests do not depend on which letter carries the shortcut.
QString plain(QString text)
{
    return text.remove(QLatin1Char('&'));
}

// The dialog's own answer buttons (not the share or join buttons), in layout order.
QList<QPushButton*> answerButtons(QWidget* dialog)
{
    QList<QPushButton*> buttons;
    // findChildren searches the whole tree, so buttons inside the embedded share and join widgets
    // turn up as well; the object name is what keeps them out.
    for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
        if (button->objectName() == QLatin1String("PushButton"))
            buttons.append(button);
    }
    return buttons;
}

// Visible answer buttons sorted as the user reads them: left to right, then top to bottom.
QList<QPushButton*> visibleAnswerButtons(QWidget* dialog)
{
    // Call this after show(): a child of a hidden dialog reports isVisible() as false, and the
    // list would come back empty.
    QList<QPushButton*> visible;
    for (QPushButton* button : answerButtons(dialog)) {
        if (button->isVisible())
            visible.append(button);
    }
    // The row decides first and the column breaks ties: buttons at (0,40), (100,0) and (0,0) sort
    // to (0,0), (100,0), (0,40). The same list therefore comes out for a single row and for a
    // stack. x() and y() are relative to the parent, so the order has meaning only among buttons
    // sharing one parent widget.
    std::sort(visible.begin(), visible.end(), [](QPushButton* a, QPushButton* b) {
        return a->y() != b->y() ? a->y() < b->y() : a->x() < b->x();
    });
    return visible;
}

QStringList texts(const QList<QPushButton*>& buttons)
{
    QStringList result;
    for (QPushButton* button : buttons)
        result.append(plain(button->text()));
    return result;
}

// Finds the message by its leading markup, whether or not the label is visible, and returns null
// when there is none. The join dialog depends on this: its label exists but stays hidden.
QLabel* textLabel(QWidget* dialog)
{
    for (QLabel* label : dialog->findChildren<QLabel*>()) {
        if (label->text().startsWith(QLatin1String("<CENTER>")))
            return label;
    }
    return nullptr;
}

}  // namespace

// Qt Test runs each slot once for every row its _data partner adds, so each row gets a freshly
// built dialog.
class TestReminderDialogs : public QObject
{
    Q_OBJECT

private slots:
    void answerFollowsTheButton_data();
    void answerFollowsTheButton();
    void textsAndButtons_data();
    void textsAndButtons();
    void commonFrame_data();
    void commonFrame();
    void smallScreenStacksTheLayout_data();
    void smallScreenStacksTheLayout();
    void focusGoesToTheVisibleMaybeLater_data();
    void focusGoesToTheVisibleMaybeLater();
};

void TestReminderDialogs::answerFollowsTheButton_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("button");  // empty: Escape
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("result");
    // Three rows for each of the three kinds, plus the one below that applies to the rate dialog
    // alone, make ten.
    for (const QString kind : {"rate", "tell", "join"}) {
        // Expected codes: 0 for no answer, 1 for now, 2 for later, 3 for never. Every button
        // accepts the dialog, even the refusing one, so callers must read answer() and not
        // result() to learn what was chosen.
        QTest::addRow("%s later", qPrintable(kind)) << kind << "Maybe Later" << 2 << int(QDialog::Accepted);
        QTest::addRow("%s never", qPrintable(kind)) << kind << "Never Ask Me Again" << 3 << int(QDialog::Accepted);
        QTest::addRow("%s escape", qPrintable(kind)) << kind << QString() << 0 << int(QDialog::Rejected);
    }
    QTest::newRow("rate now") << "rate" << "Rate It Now" << 1 << int(QDialog::Accepted);
}

void TestReminderDialogs::answerFollowsTheButton()
{
    QFETCH(QString, kind);
    QFETCH(QString, button);
    QFETCH(int, answer);
    QFETCH(int, result);
    auto dialog = makeDialog(kind);
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    // Zero before any input matters for the Escape rows: they expect 0 again, and only the
    // Rejected result and the closed window show that the key arrived.
    QCOMPARE(dialog->answer(), 0);
    if (button.isEmpty()) {
        QTest::keyClick(dialog.get(), Qt::Key_Escape);
    } else {
        const QList<QPushButton*> visible = visibleAnswerButtons(dialog.get());
        // indexOf gives -1 for a missing text. The check below stops the test before at() is
        // reached and prints the texts that were found.
        const int index = texts(visible).indexOf(button);
        QVERIFY2(index >= 0, qPrintable(texts(visible).join(", ")));
        QTest::mouseClick(visible.at(index), Qt::LeftButton);
    }
    QCOMPARE(dialog->answer(), answer);
    QCOMPARE(dialog->result(), result);
    // The dialog has to close itself; nothing in the test hides it.
    QVERIFY(!dialog->isVisible());
}

void TestReminderDialogs::textsAndButtons_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");  // empty: no text label shown
    QTest::addColumn<QStringList>("buttons");
    const QSize normal(800, 600);
    // One pixel under the 480 limit, so these rows pin the boundary: the heading drops from H3 to
    // H4 while the words and the buttons stay the same.
    const QSize small(800, 479);
    const QString spread = QStringLiteral("Help Spread the Word about \"Strumbrella\"");
    // "Maybe Later" comes first here but second in the other list. Each dialog holds two buttons
    // with that text and shows the one in the right place, so the order is part of what is tested.
    const QStringList rateButtons{"Maybe Later", "Never Ask Me Again", "Rate It Now"};
    const QStringList otherButtons{"Never Ask Me Again", "Maybe Later"};
    QTest::newRow("rate") << "rate" << normal << spread
                          << "<CENTER><H3>If you like Strumbrella-App,<br>please rate it in the App Store.<br>Thanks!</H3></CENTER>"
                          << rateButtons;
    QTest::newRow("rate, small") << "rate" << small << spread
                                 << "<CENTER><H4>If you like Strumbrella-App,<br>please rate it in the App Store.<br>Thanks!</H4></CENTER>"
                                 << rateButtons;
    QTest::newRow("tell") << "tell" << normal << "Share"
                          << "<CENTER><H3>If you like Strumbrella-App,<br>Share it with Your Friends.<br>Thanks!</H3></CENTER>"
                          << otherButtons;
    QTest::newRow("tell, small") << "tell" << small << "Share"
                                 << "<CENTER><H4>If you like Strumbrella-App,<br>Share it with Your Friends.<br>Thanks!</H4></CENTER>"
                                 << otherButtons;
    QTest::newRow("join") << "join" << normal << "Join Us" << QString() << otherButtons;
}

void TestReminderDialogs::textsAndButtons()
{
    QFETCH(QString, kind);
    QFETCH(QSize, screen);
    QFETCH(QString, title);
    QFETCH(QString, text);
    QFETCH(QStringList, buttons);
    // Declared before the dialog, so it is in force during construction and, as locals die in
    // reverse order, until after the dialog is destroyed.
    ScreenSizeOverride size(screen);
    auto dialog = makeDialog(kind);
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    QCOMPARE(dialog->windowTitle(), title);
    QLabel* label = textLabel(dialog.get());
    // Required for the join row too, where the label must exist and yet be hidden; it also guards
    // the uses of the pointer below.
    QVERIFY(label);
    if (text.isEmpty()) {
        QVERIFY(!label->isVisible());
    } else {
        QVERIFY(label->isVisible());
        QCOMPARE(label->text(), text);
        QVERIFY(label->minimumHeight() >= 90);
    }
    QCOMPARE(texts(visibleAnswerButtons(dialog.get())), buttons);
}

void TestReminderDialogs::commonFrame_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("shareButtons");
    QTest::addColumn<bool>("joinButtons");
    QTest::newRow("rate") << "rate" << false << false;
    QTest::newRow("tell") << "tell" << true << false;
    QTest::newRow("join") << "join" << false << true;
}

void TestReminderDialogs::commonFrame()
{
    QFETCH(QString, kind);
    QFETCH(bool, shareButtons);
    QFETCH(bool, joinButtons);
    auto dialog = makeDialog(kind);
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    QCOMPARE(dialog->objectName(), QStringLiteral("Dialog"));
    auto* logo = dialog->findChild<QLabel*>(QStringLiteral("LogoLabel"));
    QVERIFY(logo);
    QCOMPARE(logo->size(), QSize(90, 90));
    // Four for every kind, although two or three are visible: the hidden "Maybe Later" twin is
    // counted, and so is the rate button in the dialogs that do not show it.
    QCOMPARE(answerButtons(dialog.get()).size(), 4);
    for (QPushButton* button : answerButtons(dialog.get())) {
        QVERIFY(button->isFlat());
        QVERIFY(button->minimumHeight() >= 32);
    }
    auto* tell = dialog->findChild<QMWidgets::TellWidget*>();
    auto* join = dialog->findChild<QMWidgets::JoinWidget*>();
    // A widget that is absent and one that is merely hidden both count as not shown, since
    // findChild returns null for the former and the && stops there.
    QCOMPARE(tell != nullptr && tell->isVisible(), shareButtons);
    QCOMPARE(join != nullptr && join->isVisible(), joinButtons);
    if (tell || join) {
        // The extra widgets stand centred between the text and the buttons.
        QWidget* extra = tell ? static_cast<QWidget*>(tell) : join;
        // Mapped into dialog coordinates so that the centre can be compared with half the dialog's
        // width. The 2 pixels of tolerance absorb integer rounding: a 301 pixel wide dialog gives
        // 150, not 150.5.
        const int centre = extra->mapTo(dialog.get(), extra->rect().center()).x();
        QVERIFY(qAbs(centre - dialog->width() / 2) <= 2);
        QVERIFY(extra->y() < visibleAnswerButtons(dialog.get()).first()->mapTo(dialog.get(), QPoint()).y());
    }
}

void TestReminderDialogs::smallScreenStacksTheLayout_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<bool>("stacked");
    QTest::newRow("normal") << QSize(800, 600) << false;
    // The shorter side counts, whichever it is: min(800, 479) is 479 here and min(470, 900) is 470
    // in the next row, both under 480, while the normal screen has 600.
    QTest::newRow("short side under 480") << QSize(800, 479) << true;
    QTest::newRow("narrow") << QSize(470, 900) << true;
}

void TestReminderDialogs::smallScreenStacksTheLayout()
{
    QFETCH(QSize, screen);
    QFETCH(bool, stacked);
    ScreenSizeOverride size(screen);
    QMWidgets::RateReminderDialog dialog(nullptr);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto* logo = dialog.findChild<QLabel*>(QStringLiteral("LogoLabel"));
    QLabel* text = textLabel(&dialog);
    // Both rectangles are moved into the dialog's coordinates, so the comparison holds even if the
    // labels sit in different parent widgets.
    const QRect logoRect(logo->mapTo(&dialog, QPoint()), logo->size());
    const QRect textRect(text->mapTo(&dialog, QPoint()), text->size());
    const QList<QPushButton*> buttons = visibleAnswerButtons(&dialog);
    QCOMPARE(buttons.size(), 3);
    if (stacked) {
        // QRect::bottom() is top + height - 1, so the strict comparison still lets the two touch:
        // a 90 pixel logo at y 10 ends at 99, and text starting at 100 passes. right() works the
        // same way below.
        QVERIFY(logoRect.bottom() < textRect.top());
        QVERIFY(qAbs(logoRect.center().x() - dialog.width() / 2) <= 2);
        // Comparing the outer two for an equal x and then all three for a rising y proves one
        // column; the other branch swaps the axes to prove one row.
        QCOMPARE(buttons.at(0)->x(), buttons.at(2)->x());
        QVERIFY(buttons.at(0)->y() < buttons.at(1)->y() && buttons.at(1)->y() < buttons.at(2)->y());
    } else {
        QVERIFY(logoRect.right() < textRect.left());
        QCOMPARE(buttons.at(0)->y(), buttons.at(2)->y());
        QVERIFY(buttons.at(0)->x() < buttons.at(1)->x() && buttons.at(1)->x() < buttons.at(2)->x());
    }
}

void TestReminderDialogs::focusGoesToTheVisibleMaybeLater_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("rate") << "rate";
    QTest::newRow("tell") << "tell";
    QTest::newRow("join") << "join";
}

void TestReminderDialogs::focusGoesToTheVisibleMaybeLater()
{
    QFETCH(QString, kind);
    auto dialog = makeDialog(kind);
    // focusWidget() names the child that last asked for the focus even while the window is hidden,
    // so this can be read before show(). A null result compares as an empty string and fails
    // cleanly.
    if (kind == "rate") {
        // Before the dialog itself gets the focus, the rate button holds it.
        QCOMPARE(plain(dialog->focusWidget() ? static_cast<QPushButton*>(dialog->focusWidget())->text() : QString()),
                 QStringLiteral("Rate It Now"));
    }
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    // The event is sent by hand, and sendEvent delivers it before returning. The outcome therefore
    // does not depend on whether the platform activates the window, and can be read on the next
    // line.
    QFocusEvent focusIn(QEvent::FocusIn, Qt::OtherFocusReason);
    QApplication::sendEvent(dialog.get(), &focusIn);
    auto* focused = qobject_cast<QPushButton*>(dialog->focusWidget());
    QVERIFY(focused);
    // Text alone would not do, because the hidden twin reads "Maybe Later" too and cannot be seen
    // or clicked.
    QVERIFY(focused->isVisible());
    QCOMPARE(plain(focused->text()), QStringLiteral("Maybe Later"));
    // Pressing the focused button answers "later".
    QTest::keyClick(focused, Qt::Key_Space);
    QCOMPARE(dialog->answer(), 2);
}

// The moc file is included below because the Q_OBJECT class is defined in a source file, not in a
// header.
STRUMBRELLA_TEST_MAIN(TestReminderDialogs)

#include "tst_ReminderDialogs.moc"
