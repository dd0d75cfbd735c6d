/*
 * Checks a message box built from a kind number, texts and a button mask, both as an object and
 * through its four static helpers. Since exec() and the helpers block, a ModalAnswerer is set up
 * before each such call; it acts on the box from inside the wait, and the test then checks the
 * returned value. Whatever a test needs from a helper's box is copied out during that wait,
 * because the box is gone when the helper returns. Layout tests instead show a box without
 * blocking and read positions once it is exposed.
 */
#include <ModalAnswerer.h>
#include <ScreenSizeOverride.h>
#include <TestMain.h>

#include <QMWidgets/dialogs/MMessageBox.h>

#include <QBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStyle>

using QMWidgets::MMessageBox;
using TestSupport::ModalAnswerer;

// Lets the button mask be stored in a QVariant, which is how Qt Test carries its data columns.
Q_DECLARE_METATYPE(QMessageBox::StandardButtons)

namespace {

// Lists the texts in the order of the child objects, which need not be the order on screen;
// buttonsInPlace sorts by position for that.
QStringList buttonTexts(QWidget* box)
{
    QStringList texts;
    for (QPushButton* button : box->findChildren<QPushButton*>())
        texts << button->text();
    return texts;
}

// The buttons as they sit on screen: left to right, or top to bottom.
QList<QPushButton*> buttonsInPlace(QWidget* box, bool vertical)
{
    QList<QPushButton*> buttons = box->findChildren<QPushButton*>();
    std::sort(buttons.begin(), buttons.end(), [vertical](QPushButton* a, QPushButton* b) {
        return vertical ? a->y() < b->y() : a->x() < b->x();
    });
    return buttons;
}

using StaticHelper = int (*)(QWidget*, const QString&, const QString&, QMessageBox::StandardButtons);

// This wrapper and the two after it fix the default button to NoButton, which brings the
// five-argument helpers to the StaticHelper signature. MMessageBox::question fits that signature
// as it is and needs no wrapper.
int information(QWidget* p, const QString& t, const QString& x, QMessageBox::StandardButtons b)
{
    return MMessageBox::information(p, t, x, b, QMessageBox::NoButton);
}
int warning(QWidget* p, const QString& t, const QString& x, QMessageBox::StandardButtons b)
{
    return MMessageBox::warning(p, t, x, b, QMessageBox::NoButton);
}
int critical(QWidget* p, const QString& t, const QString& x, QMessageBox::StandardButtons b)
{
    return MMessageBox::critical(p, t, x, b, QMessageBox::NoButton);
}

}  // namespace

class TestMessageBox : public QObject
{
    Q_OBJECT

private slots:
    void buildsTheBox();
    void picturePerKind_data();
    void picturePerKind();
    void buttonsInFixedOrder_data();
    void buttonsInFixedOrder();
    void pressedButtonEndsExecWithItsValue_data();
    void pressedButtonEndsExecWithItsValue();
    void helpersShowTheirKindAndReturnThePress_data();
    void helpersShowTheirKindAndReturnThePress();
    void escapeAndCloseReturnZero_data();
    void escapeAndCloseReturnZero();
    void defaultButtonChangesNothing();
    void helpersDeleteTheirBox();
    void helperSurvivesItsParentDying();
    void smallScreenStacksTheButtons();
    void normalScreenRowIsCentred();
};

void TestMessageBox::buildsTheBox()
{
    QWidget parent;
    MMessageBox box(2, QStringLiteral("Title"), QStringLiteral("<b>Some</b> text"), QMessageBox::Ok, &parent);
    QCOMPARE(box.parentWidget(), &parent);
    QCOMPARE(box.objectName(), QStringLiteral("MessageBox"));
    QCOMPARE(box.windowTitle(), QStringLiteral("Title"));
    QCOMPARE(box.minimumSize(), QSize(300, 200));
    // Constructing the box must not show it; that is left to show() or exec().
    QVERIFY(!box.isVisible());

    // The label is found by its raw text, markup included, because text() returns the string as it
    // was set and not as it is drawn.
    QLabel* text = nullptr;
    for (QLabel* label : box.findChildren<QLabel*>()) {
        if (label->text() == QStringLiteral("<b>Some</b> text"))
            text = label;
    }
    QVERIFY(text);
    QVERIFY(text->wordWrap());
    QPushButton* ok = box.findChild<QPushButton*>();
    QCOMPARE(ok->objectName(), QStringLiteral("PushButton"));
    QVERIFY(ok->isFlat());
    QCOMPARE(ok->minimumHeight(), 32);

    // Picture on the left of the text.
    box.show();
    // Positions are compared only after this wait, since the layout has not placed the children
    // before the box is shown.
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QLabel* picture = nullptr;
    for (QLabel* label : box.findChildren<QLabel*>()) {
        // The box has one label besides the text, so the remaining one is taken as the picture.
        if (label != text)
            picture = label;
    }
    QVERIFY(picture->x() < text->x());
    QVERIFY(picture->y() < ok->y());
}

void TestMessageBox::picturePerKind_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("standard");
    QTest::newRow("information") << 1 << int(QStyle::SP_MessageBoxInformation);
    QTest::newRow("warning") << 2 << int(QStyle::SP_MessageBoxWarning);
    QTest::newRow("critical") << 3 << int(QStyle::SP_MessageBoxCritical);
    QTest::newRow("question") << 4 << int(QStyle::SP_MessageBoxQuestion);
    // A standard of -1 marks kinds that have no picture. Numbers below and above the known range
    // are both tried.
    QTest::newRow("zero") << 0 << -1;
    QTest::newRow("nine") << 9 << -1;
}

void TestMessageBox::picturePerKind()
{
    QFETCH(int, kind);
    QFETCH(int, standard);
    const QPixmap picture = MMessageBox::standardIconPixmap(kind);
    MMessageBox box(kind, QString(), QStringLiteral("x"), QMessageBox::Ok, nullptr);
    QLabel* label = nullptr;
    for (QLabel* candidate : box.findChildren<QLabel*>()) {
        // The picture's label is whichever one does not carry the text "x", so it is found even
        // when it has no pixmap.
        if (candidate->text() != QStringLiteral("x"))
            label = candidate;
    }
    QVERIFY(label);
    if (standard < 0) {
        QVERIFY(picture.isNull());
        // A null pixmap measures 0 by 0, so the margin of 5 that is added to a picture's size is
        // all that remains.
        QCOMPARE(label->minimumSize(), QSize(5, 5));
        QCOMPARE(label->maximumSize(), QSize(5, 5));
        return;
    }
    const QImage expected =
        QApplication::style()->standardPixmap(QStyle::StandardPixmap(standard)).toImage();
    QVERIFY(!picture.isNull());
    // Compared as images because QPixmap has no comparison by content.
    QCOMPARE(picture.toImage(), expected);
    QCOMPARE(label->pixmap(Qt::ReturnByValue).toImage(), expected);
    // Equal minimum and maximum make the size fixed: a picture of 32 by 32 gives a label of 37 by
    // 37.
    const QSize fixed = picture.size() + QSize(5, 5);
    QCOMPARE(label->minimumSize(), fixed);
    QCOMPARE(label->maximumSize(), fixed);
}

void TestMessageBox::buttonsInFixedOrder_data()
{
    QTest::addColumn<QMessageBox::StandardButtons>("mask");
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("ok") << QMessageBox::StandardButtons(QMessageBox::Ok) << QStringList{"Ok"};
    // A mask carries no order, so the box decides: No stands before Yes although Yes is written
    // first here.
    QTest::newRow("yes and no") << (QMessageBox::Yes | QMessageBox::No) << QStringList{"No", "Yes"};
    QTest::newRow("all nine")
        << (QMessageBox::NoToAll | QMessageBox::YesToAll | QMessageBox::Ignore | QMessageBox::Retry
            | QMessageBox::Abort | QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel | QMessageBox::Ok)
        << QStringList{"Ok", "Cancel", "No", "Yes", "Abort", "Retry", "Ignore", "YesAll", "NoAll"};
    // Save and Help have no button in this box. Their bits are passed over without leaving a gap,
    // and the two known ones keep their usual order.
    QTest::newRow("unknown bits ignored")
        << (QMessageBox::Save | QMessageBox::Help | QMessageBox::Retry | QMessageBox::Cancel)
        << QStringList{"Cancel", "Retry"};
    QTest::newRow("none") << QMessageBox::StandardButtons(QMessageBox::NoButton) << QStringList();
}

void TestMessageBox::buttonsInFixedOrder()
{
    QFETCH(QMessageBox::StandardButtons, mask);
    QFETCH(QStringList, texts);
    MMessageBox box(1, QString(), QStringLiteral("x"), mask, nullptr);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    // Read from the positions on screen, so the test holds whatever order the child objects have.
    QStringList onScreen;
    for (QPushButton* button : buttonsInPlace(&box, false))
        onScreen << button->text();
    QCOMPARE(onScreen, texts);
}

void TestMessageBox::pressedButtonEndsExecWithItsValue_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value");
    QTest::newRow("Ok") << "Ok" << int(QMessageBox::Ok);
    QTest::newRow("Cancel") << "Cancel" << int(QMessageBox::Cancel);
    QTest::newRow("No") << "No" << int(QMessageBox::No);
    QTest::newRow("Yes") << "Yes" << int(QMessageBox::Yes);
    QTest::newRow("Abort") << "Abort" << int(QMessageBox::Abort);
    QTest::newRow("Retry") << "Retry" << int(QMessageBox::Retry);
    QTest::newRow("Ignore") << "Ignore" << int(QMessageBox::Ignore);
    // The label is shorter than the enum name: "YesAll" stands for YesToAll, and "NoAll" below for
    // NoToAll.
    QTest::newRow("YesAll") << "YesAll" << int(QMessageBox::YesToAll);
    QTest::newRow("NoAll") << "NoAll" << int(QMessageBox::NoToAll);
}

void TestMessageBox::pressedButtonEndsExecWithItsValue()
{
    QFETCH(QString, text);
    QFETCH(int, value);
    // The box has all nine buttons in each row, so the right value can only come from the button
    // that was pressed.
    const QMessageBox::StandardButtons all = QMessageBox::Ok | QMessageBox::Cancel | QMessageBox::No
                                             | QMessageBox::Yes | QMessageBox::Abort | QMessageBox::Retry
                                             | QMessageBox::Ignore | QMessageBox::YesToAll | QMessageBox::NoToAll;
    MMessageBox box(4, QString(), QStringLiteral("x"), all, nullptr);
    ModalAnswerer answerer(ModalAnswerer::clickButton(text));
    // exec() returns the value of the standard button, not Accepted or Rejected as a plain QDialog
    // would.
    QCOMPARE(box.exec(), value);
    QVERIFY(answerer.answered());
    QVERIFY(!box.isVisible());
}

void TestMessageBox::helpersShowTheirKindAndReturnThePress_data()
{
    QTest::addColumn<int>("helper");
    QTest::addColumn<int>("kind");
    // The first number is an index into the helpers array of the test, the second the kind whose
    // picture must appear; they differ by one because kinds start at 1.
    QTest::newRow("information") << 0 << 1;
    QTest::newRow("warning") << 1 << 2;
    QTest::newRow("critical") << 2 << 3;
    QTest::newRow("question") << 3 << 4;
}

void TestMessageBox::helpersShowTheirKindAndReturnThePress()
{
    QFETCH(int, helper);
    QFETCH(int, kind);
    const StaticHelper helpers[] = {information, warning, critical, MMessageBox::question};
    QWidget parent;
    QImage shown;
    QStringList texts;
    QWidget* boxParent = nullptr;
    ModalAnswerer answerer(ModalAnswerer::inspectThen(
        [&](QWidget* modal) {
            texts = buttonTexts(modal);
            boxParent = modal->parentWidget();
            for (QLabel* label : modal->findChildren<QLabel*>()) {
                // The text label has a null pixmap, so the only image kept is the picture. It is
                // copied here because the box no longer exists when the helper returns.
                if (!label->pixmap(Qt::ReturnByValue).isNull())
                    shown = label->pixmap(Qt::ReturnByValue).toImage();
            }
        },
        ModalAnswerer::clickButton(QStringLiteral("Yes"))));
    const int result = helpers[helper](&parent, QStringLiteral("Title"), QStringLiteral("Text"),
                                       QMessageBox::Yes | QMessageBox::No);
    QCOMPARE(result, int(QMessageBox::Yes));
    QCOMPARE(answerer.modalClassName(), QStringLiteral("QMWidgets::MMessageBox"));
    QCOMPARE(answerer.modalTitle(), QStringLiteral("Title"));
    QCOMPARE(boxParent, &parent);
    QCOMPARE(texts, QStringList({QStringLiteral("No"), QStringLiteral("Yes")}));
    QCOMPARE(shown, MMessageBox::standardIconPixmap(kind).toImage());
}

void TestMessageBox::escapeAndCloseReturnZero_data()
{
    QTest::addColumn<bool>("escape");
    QTest::newRow("Escape") << true;
    QTest::newRow("window closed") << false;
}

// Leaving without a button gives 0, which is also the value of NoButton, so callers can tell it
// from a real press.
void TestMessageBox::escapeAndCloseReturnZero()
{
    QFETCH(bool, escape);
    ModalAnswerer answerer(escape ? ModalAnswerer::pressKey(Qt::Key_Escape) : ModalAnswerer::close());
    QCOMPARE(critical(nullptr, QStringLiteral("Error"), QStringLiteral("x"), QMessageBox::Ok), 0);
    QVERIFY(answerer.answered());

    // A box without buttons can still be closed.
    ModalAnswerer closer(escape ? ModalAnswerer::pressKey(Qt::Key_Escape) : ModalAnswerer::close());
    // With an empty mask there is nothing to click, so Escape or closing the window is the only
    // way to end the call.
    QCOMPARE(information(nullptr, QString(), QStringLiteral("x"), QMessageBox::NoButton), 0);
    QVERIFY(closer.answered());
}

void TestMessageBox::defaultButtonChangesNothing()
{
    // Return goes to the focused auto-default button, the first one, whatever default was asked for.
    for (QMessageBox::StandardButton wanted : {QMessageBox::NoButton, QMessageBox::Yes, QMessageBox::No}) {
        QStringList defaults;
        ModalAnswerer answerer(ModalAnswerer::inspectThen(
            [&](QWidget* modal) {
                // Collects the buttons marked as default while the box is open, before Return is
                // pressed.
                for (QPushButton* button : modal->findChildren<QPushButton*>()) {
                    if (button->isDefault())
                        defaults << button->text();
                }
            },
            ModalAnswerer::pressKey(Qt::Key_Return)));
        const int result = MMessageBox::warning(nullptr, QString(), QStringLiteral("Remove?"),
                                                QMessageBox::Yes | QMessageBox::No, wanted);
        QVERIFY(answerer.answered());
        // Whether the focused button is also marked as default is left open; what matters is that
        // there are never two.
        QVERIFY2(defaults.size() <= 1, qPrintable(defaults.join(QLatin1Char(','))));
        // No comes before Yes in the fixed order and so has the focus. Return gives No even in the
        // round that asked for Yes, so a caller cannot rely on the default it passes.
        QCOMPARE(result, int(QMessageBox::No));
    }
}

void TestMessageBox::helpersDeleteTheirBox()
{
    QWidget parent;
    for (int i = 0; i < 3; ++i) {
        ModalAnswerer answerer(ModalAnswerer::clickButton(QStringLiteral("Ok")));
        QCOMPARE(information(&parent, QString(), QStringLiteral("x"), QMessageBox::Ok), int(QMessageBox::Ok));
    }
    // The parent is still alive, so boxes left to it would add up to three here.
    QCOMPARE(parent.findChildren<MMessageBox*>().size(), 0);

    // Without a parent nothing else would ever free the box.
    QPointer<QWidget> box;
    ModalAnswerer answerer(ModalAnswerer::inspectThen([&](QWidget* modal) { box = modal; },
                                                      ModalAnswerer::clickButton(QStringLiteral("Ok"))));
    QCOMPARE(warning(nullptr, QString(), QStringLiteral("x"), QMessageBox::Ok), int(QMessageBox::Ok));
    QVERIFY(answerer.answered());
    // Checked without giving the event loop another turn, so the box has to be destroyed by the
    // time the helper returns and not at some later point.
    QVERIFY(box.isNull());
}

// The box is a child of the parent and dies with it while the helper is still waiting. The helper
// has to notice this, return 0 and not delete the box a second time.
void TestMessageBox::helperSurvivesItsParentDying()
{
    auto* parent = new QWidget;
    ModalAnswerer answerer([parent](QWidget*) { delete parent; });
    QCOMPARE(warning(parent, QString(), QStringLiteral("x"), QMessageBox::Ok), 0);
    QVERIFY(answerer.answered());
}

void TestMessageBox::smallScreenStacksTheButtons()
{
    // One pixel less than the height of 480 that normalScreenRowIsCentred uses, so the two tests
    // hold the limit from both sides.
    TestSupport::ScreenSizeOverride smallScreen(QSize(800, 479));
    MMessageBox box(2, QString(), QStringLiteral("x"), QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                    nullptr);
    // Taller than the minimum of 200, so there is spare height for the stretches to share.
    box.resize(300, 400);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    const QList<QPushButton*> buttons = buttonsInPlace(&box, true);
    QCOMPARE(buttons.size(), 3);
    QCOMPARE(buttons.at(0)->text(), QStringLiteral("Cancel"));
    QCOMPARE(buttons.at(1)->text(), QStringLiteral("No"));
    QCOMPARE(buttons.at(2)->text(), QStringLiteral("Yes"));
    for (QPushButton* button : buttons)
        QCOMPARE(button->x(), buttons.first()->x());

    // Stretches above and below: the column floats in the middle of its row.
    auto* mainLayout = qobject_cast<QBoxLayout*>(box.layout());
    // The second item of the main layout holds the buttons. The cast gives null for a horizontal
    // row, so it also proves that the column was chosen.
    auto* row = qobject_cast<QVBoxLayout*>(mainLayout->itemAt(1)->layout());
    QVERIFY(row);
    // Three buttons and a stretch at either end make five items.
    QCOMPARE(row->count(), 5);
    QVERIFY(row->itemAt(0)->spacerItem());
    QVERIFY(row->itemAt(4)->spacerItem());
    const QRect area = row->geometry();
    const int above = buttons.first()->y() - area.top();
    // Both bottoms are the last row inside their rectangles, so the difference is the exact gap:
    // an area ending at 299 and a button ending at 261 leave 38. Two pixels of difference are
    // allowed for rounding.
    const int below = area.bottom() - buttons.last()->geometry().bottom();
    QVERIFY2(qAbs(above - below) <= 2, qPrintable(QStringLiteral("%1 above, %2 below").arg(above).arg(below)));
}

void TestMessageBox::normalScreenRowIsCentred()
{
    // A height of exactly 480 still counts as a normal screen, and a width as small as 480 does
    // not cause stacking either.
    TestSupport::ScreenSizeOverride normalScreen(QSize(480, 480));
    MMessageBox box(1, QString(), QStringLiteral("x"), QMessageBox::Yes | QMessageBox::No, nullptr);
    box.resize(400, 200);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    const QList<QPushButton*> buttons = buttonsInPlace(&box, false);
    QCOMPARE(buttons.at(0)->y(), buttons.at(1)->y());
    const int left = buttons.first()->x();
    // right() is the last column inside the button, hence the -1: in a box 400 wide, a button
    // ending at column 349 leaves 50 pixels free, which matches a first button at x = 50.
    const int right = box.width() - 1 - buttons.last()->geometry().right();
    QVERIFY2(qAbs(left - right) <= 2, qPrintable(QStringLiteral("%1 left, %2 right").arg(left).arg(right)));
}

STRUMBRELLA_TEST_MAIN(TestMessageBox)
#include "tst_MessageBox.moc"
