// The choice pickers: the radio box's exclusivity and the compact chooser with its drop-down list,
// face pictures, tool tip, signals, position and transparency setting.
#include <TestMain.h>

#include <QMWidgets/pickers/RadioBox.h>
#include <QMWidgets/pickers/UltraRadioBox.h>
#include <QMWidgets/pickers/UltraRadioBoxPopup.h>

#include <QAbstractButton>
#include <QAction>
#include <QPainter>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>

using QMWidgets::App;
using QMWidgets::RadioBox;
using QMWidgets::UltraRadioBox;
using QMWidgets::UltraRadioBoxPopup;

namespace {
// The chooser's box takes over this size, and the expected arrow pixels are counted from its right
// and bottom edges.
constexpr int ChoiceWidth = 40;
constexpr int ChoiceHeight = 30;

// A choice painted in one flat colour: light when unchecked, dark when checked, so a picture of
// the chooser's face tells which choice it shows and in which look.
class SwatchButton : public QAbstractButton
{
public:
    // The hue is an angle on the colour circle; 0, 120 and 240 give red, green and blue, which
    // can't be mistaken for one another.
    explicit SwatchButton(int hue) : m_hue(hue) { setFixedSize(ChoiceWidth, ChoiceHeight); }

    // Converted to RGB because QColor's comparison also looks at the colour model: an HSV colour
    // would not equal the RGB one read from an image.
    QColor look(bool checked) const { return QColor::fromHsv(m_hue, 255, checked ? 110 : 250).toRgb(); }

protected:
    // The checked state is read at paint time, so a picture taken of the button shows the look it
    // had at that moment.
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), look(isChecked()));
    }

private:
    int m_hue;
};

// A chooser with three choices, set up anew for each test that needs one. The box is held by
// value, while the swatches are created without a parent and handed to it, so the struct does not
// delete them.
struct Chooser
{
    UltraRadioBox box{nullptr};
    SwatchButton* a = new SwatchButton(0);
    SwatchButton* b = new SwatchButton(120);
    SwatchButton* c = new SwatchButton(240);

    Chooser()
    {
        box.addButton(a, QStringLiteral("Alpha"));
        box.addButton(b, QStringLiteral("Beta"));
        box.addButton(c, QStringLiteral("Gamma"));
        // Placed away from the screen's origin, so a list that ignored the box's position would
        // open in a visibly wrong place.
        box.move(30, 40);
        box.show();
    }

    // The list is a window of its own but still a child object of the box, so it can be found from
    // there.
    UltraRadioBoxPopup* popup() const { return box.findChild<UltraRadioBoxPopup*>(); }

    QPushButton* textButton(const QString& text) const
    {
        // Swatches derive from QAbstractButton and are not matched here, which leaves the text
        // buttons. The result is null when no button bears the text.
        for (QPushButton* button : popup()->findChildren<QPushButton*>()) {
            if (button->text() == text)
                return button;
        }
        return nullptr;
    }

    // The face away from the arrow in its lower right corner.
    QColor face() { return box.grab().toImage().pixelColor(5, 5); }
};

// Opacity is stored in whole steps of 1 / 255, so expected values are given as step counts: 153
// stands for 0.6.
qreal opacityStep(int steps)
{
    return steps / 255.0;
}
}  // namespace

class TestChoicePickers : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void radioBoxKeepsOneCheckedAmongAllItsButtons();
    void sendersThatAreNotButtonsChangeNothing();
    void faceShowsTheLastAddedUntilAChoice();
    void pickingInTheListTakesTheChoice();
    void textButtonActsLikeItsChoice();
    void faceLightensUnderTheMouse();
    void facePressTogglesTheListBelowTheBox();
    void listOpacityFollowsTheSetting_data();
    void listOpacityFollowsTheSetting();
    void listHidesWhenItsWindowIsDeactivated();
    void unknownButtonsAreNeitherListedNorStored();
    void unsizedChoiceGivesTheBoxItsNaturalSize();
};

// Qt Test calls this after each test and each data row, so a stored opacity can't leak into the
// next one. The full key starts with Strumbrella/, which setSetting is not given.
void TestChoicePickers::cleanup()
{
    App::instance()->settings()->remove(QStringLiteral("Strumbrella/TransparencyParameters/UltraRadioPopups"));
}

void TestChoicePickers::radioBoxKeepsOneCheckedAmongAllItsButtons()
{
    RadioBox box(QBoxLayout::TopToBottom, nullptr);
    auto* first = new QPushButton(QStringLiteral("first"));
    auto* second = new QPushButton(QStringLiteral("second"));
    box.addButton(first);
    box.addButton(second);
    // A checkable button placed in a child widget without addButton.
    auto* inner = new QWidget(&box);
    // Sits one level deeper than the added buttons and starts out checked, so the box has to
    // search below its direct children to clear it.
    auto* nested = new QPushButton(QStringLiteral("nested"), inner);
    nested->setCheckable(true);
    nested->setChecked(true);
    box.show();
    // The button was never made checkable here; addButton has done it.
    QVERIFY(first->isCheckable());
    QCOMPARE(box.palette().brush(box.backgroundRole()).color(), QColor(Qt::green));
    // Only the buttons passed to addButton are in the layout, although the inner widget is a child
    // of the box as well.
    QCOMPARE(box.layout()->count(), 2);

    QTest::mouseClick(first, Qt::LeftButton);
    QVERIFY(first->isChecked());
    QVERIFY(!nested->isChecked());
    // A second click would normally uncheck a lone checkable button; in the box it has to stay
    // checked, so that a choice remains.
    QTest::mouseClick(first, Qt::LeftButton);
    QVERIFY(first->isChecked());
    QTest::mouseClick(second, Qt::LeftButton);
    QVERIFY(second->isChecked());
    QVERIFY(!first->isChecked());
}

void TestChoicePickers::sendersThatAreNotButtonsChangeNothing()
{
    RadioBox box(QBoxLayout::LeftToRight, nullptr);
    auto* button = new QPushButton;
    box.addButton(button);
    button->setChecked(true);
    // An action is a QObject that can emit a signal but is no button, so the slot can't treat its
    // sender as one.
    QAction notAButton(nullptr);
    connect(&notAButton, SIGNAL(triggered()), &box, SLOT(slotButtonClicked()));
    notAButton.trigger();
    QVERIFY(button->isChecked());

    Chooser chooser;
    chooser.box.setCurrentButton(chooser.a);
    // Attached after the choice was set, so the count of 0 below concerns the action alone.
    QSignalSpy clicked(&chooser.box, SIGNAL(buttonClicked()));
    connect(&notAButton, SIGNAL(triggered()), &chooser.box, SLOT(slotButtonClicked()));
    notAButton.trigger();
    QCOMPARE(clicked.count(), 0);
    QCOMPARE(chooser.box.currentButton(), chooser.a);
}

void TestChoicePickers::faceShowsTheLastAddedUntilAChoice()
{
    Chooser chooser;
    QCOMPARE(chooser.box.size(), QSize(ChoiceWidth, ChoiceHeight));
    // There is no current choice yet, although the face already shows a picture: that of the
    // button added last, in its unchecked look.
    QVERIFY(chooser.box.currentButton() == nullptr);
    QCOMPARE(chooser.face(), chooser.c->look(false));
    // The arrow: a white triangle 8 wide and 4 high, 2 pixels from the right and 4 from the bottom.
    const QImage face = chooser.box.grab().toImage();
    // The triangle spans x from 40 - 2 - 8 = 30 to 38 and y from 30 - 4 - 4 = 22 to 26. The point
    // (34, 23) lies in its middle just below the top edge, and (34, 27) in the next check is
    // already beneath the tip.
    QCOMPARE(face.pixelColor(ChoiceWidth - 6, ChoiceHeight - 7), QColor(Qt::white));
    QCOMPARE(face.pixelColor(ChoiceWidth - 6, ChoiceHeight - 3), chooser.c->look(false));
    // Hovering changes nothing before the first choice.
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(&chooser.box, &enter);
    QCOMPARE(chooser.face(), chooser.c->look(false));
}

void TestChoicePickers::pickingInTheListTakesTheChoice()
{
    Chooser chooser;
    QSignalSpy clicked(&chooser.box, SIGNAL(buttonClicked()));
    // The first click on the face opens the list; only then can a choice in it be clicked.
    QTest::mouseClick(&chooser.box, Qt::LeftButton);
    QVERIFY(chooser.popup()->isVisible());
    QTest::mouseClick(chooser.b, Qt::LeftButton);

    QCOMPARE(clicked.count(), 1);
    QCOMPARE(chooser.box.currentButton(), chooser.b);
    QVERIFY(!chooser.popup()->isVisible());
    // The face now shows the checked look, so its picture has to be taken after the button was
    // checked.
    QCOMPARE(chooser.face(), chooser.b->look(true));
    QCOMPARE(chooser.box.toolTip(), QStringLiteral("Beta"));
    QVERIFY(chooser.b->isChecked());

    // The list is opened again to see its rows: the current choice is left out, both its swatch
    // and its text button, and the others are offered.
    QTest::mouseClick(&chooser.box, Qt::LeftButton);
    QVERIFY(chooser.a->isVisible());
    QVERIFY(chooser.textButton(QStringLiteral("Alpha"))->isVisible());
    QVERIFY(chooser.c->isVisible());
    QVERIFY(!chooser.b->isVisible());
    QVERIFY(!chooser.textButton(QStringLiteral("Beta"))->isVisible());
    // Gamma and Alpha share a list with Beta, and only the picked one may be checked.
    QVERIFY(!chooser.a->isChecked());
    // The popup's other rows sit below one another.
    QVERIFY(chooser.a->geometry().bottom() < chooser.c->geometry().top());
}

void TestChoicePickers::textButtonActsLikeItsChoice()
{
    Chooser chooser;
    // Starts with Beta chosen, so its row is hidden and has to come back once Alpha is picked.
    chooser.box.setCurrentButton(chooser.b);
    QSignalSpy clicked(&chooser.box, SIGNAL(buttonClicked()));
    QTest::mouseClick(&chooser.box, Qt::LeftButton);
    QPushButton* alpha = chooser.textButton(QStringLiteral("Alpha"));
    QVERIFY(alpha && alpha->isVisible());
    QTest::mouseClick(alpha, Qt::LeftButton);
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(chooser.box.currentButton(), chooser.a);
    QCOMPARE(chooser.box.toolTip(), QStringLiteral("Alpha"));
    // The list has closed by now, so isVisible() would be false for each row. isHidden() still
    // tells which rows were hidden themselves and which are merely in a closed window.
    QVERIFY(!chooser.b->isHidden());
    QVERIFY(chooser.a->isHidden());
}

void TestChoicePickers::faceLightensUnderTheMouse()
{
    Chooser chooser;
    QSignalSpy clicked(&chooser.box, SIGNAL(buttonClicked()));
    chooser.box.setCurrentButton(chooser.a);
    // A choice set from code is not reported; buttonClicked is for clicks by the user.
    QCOMPARE(clicked.count(), 0);
    QCOMPARE(chooser.face(), chooser.a->look(true));
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(&chooser.box, &enter);
    // Under the mouse the face switches to the unchecked look, whose brightness is 250 against
    // 110, though the choice itself stays as it is.
    QCOMPARE(chooser.face(), chooser.a->look(false));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&chooser.box, &leave);
    QCOMPARE(chooser.face(), chooser.a->look(true));
}

void TestChoicePickers::facePressTogglesTheListBelowTheBox()
{
    Chooser chooser;
    QList<bool> visibleAtSignal;
    // Records the list's state at the moment of the signal. The expected true, then false, means
    // the list is shown or hidden before the signal goes out.
    connect(&chooser.box, &UltraRadioBox::actionPerformed, this,
            [&] { visibleAtSignal.append(chooser.popup()->isVisible()); });
    QTest::mouseClick(&chooser.box, Qt::LeftButton);
    // The list's upper left corner meets the box's lower left one, at (0, 30) in the box's own
    // coordinates.
    QCOMPARE(chooser.popup()->pos(), chooser.box.mapToGlobal(QPoint(0, chooser.box.height())));
    QVERIFY(chooser.popup()->isWindow());
    QVERIFY(chooser.popup()->windowFlags().testFlag(Qt::FramelessWindowHint));
    QTest::mouseClick(&chooser.box, Qt::LeftButton);
    QCOMPARE(visibleAtSignal, QList<bool>({true, false}));

    // The box moves while the list is closed, so the position has to be worked out anew at the
    // next opening.
    chooser.box.move(200, 150);
    QTest::mouseClick(&chooser.box, Qt::LeftButton);
    QCOMPARE(chooser.popup()->pos(), chooser.box.mapToGlobal(QPoint(0, chooser.box.height())));
    chooser.box.hidePopup();
    QVERIFY(!chooser.popup()->isVisible());
}

void TestChoicePickers::listOpacityFollowsTheSetting_data()
{
    QTest::addColumn<QVariant>("setting");
    QTest::addColumn<int>("steps");
    // Opacity is kept in 255 steps, rounded down; 1.3 is taken in single precision.
    QTest::newRow("default") << QVariant() << 242;
    // 1.3 - 0.35 = 0.95, and 0.95 * 255 = 242.25 is rounded down to 242. The row without a setting
    // gives the same value.
    QTest::newRow("35") << QVariant(35) << 242;
    // In single precision 1.3 is slightly too small, so 1.3 - 0.30 ends just below 1 and its
    // 254.99 steps are cut to 254.
    QTest::newRow("30, just under opaque") << QVariant(30) << 254;
    // 1.3 - 0.29 = 1.01 is above full opacity and ends at 255 steps.
    QTest::newRow("29, opaque") << QVariant(29) << 255;
    // 1.3 - 1.00 = 0.30, and 0.30 * 255 = 76.5 is rounded down to 76.
    QTest::newRow("100") << QVariant(100) << 76;
    // Text that is no number counts as 0, which gives 1.3 and therefore full opacity.
    QTest::newRow("not a number") << QVariant(QStringLiteral("abc")) << 255;
}

void TestChoicePickers::listOpacityFollowsTheSetting()
{
    QFETCH(QVariant, setting);
    QFETCH(int, steps);
    // An invalid variant stores nothing, which leaves the default row to the fallback for a
    // missing setting.
    if (setting.isValid())
        App::instance()->setSetting(QStringLiteral("TransparencyParameters/UltraRadioPopups"), setting);
    Chooser chooser;
    // Before its first opening the list has a fixed opacity of 0.6, whatever the setting says;
    // opening it applies the setting.
    QCOMPARE(chooser.popup()->windowOpacity(), opacityStep(153));
    QTest::mouseClick(&chooser.box, Qt::LeftButton);
    QCOMPARE(chooser.popup()->windowOpacity(), opacityStep(steps));
    // A value set directly replaces the one from the setting for now: 0.5 * 255 = 127.5 is rounded
    // down to 127.
    chooser.box.setPopupOpacity(0.5f);
    QCOMPARE(chooser.popup()->windowOpacity(), opacityStep(127));
    // Closing by the face reads the setting again.
    QTest::mouseClick(&chooser.box, Qt::LeftButton);
    QCOMPARE(chooser.popup()->windowOpacity(), opacityStep(steps));
}

void TestChoicePickers::listHidesWhenItsWindowIsDeactivated()
{
    Chooser chooser;
    QTest::mouseClick(&chooser.box, Qt::LeftButton);
    QVERIFY(chooser.popup()->isVisible());
    QVERIFY(!chooser.popup()->isHovered());
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(chooser.popup(), &enter);
    QVERIFY(chooser.popup()->isHovered());
    // Sent while the list still counts as hovered, so it has to close even with the mouse over it.
    QEvent deactivate(QEvent::WindowDeactivate);
    QApplication::sendEvent(chooser.popup(), &deactivate);
    QVERIFY(!chooser.popup()->isVisible());
}

void TestChoicePickers::unknownButtonsAreNeitherListedNorStored()
{
    Chooser chooser;
    QPushButton stranger(QStringLiteral("stranger"));
    // The box was never given this button, so hiding it must affect none of the known rows.
    chooser.box.setButtonVisible(&stranger, false);
    chooser.box.setCurrentButton(&stranger);
    // An unknown button is accepted as the current one all the same, but it has no stored text, so
    // the tool tip is empty.
    QCOMPARE(chooser.box.currentButton(), &stranger);
    QCOMPARE(chooser.box.toolTip(), QString());
    // The known choices keep their own text buttons.
    chooser.box.setCurrentButton(chooser.c);
    QCOMPARE(chooser.box.toolTip(), QStringLiteral("Gamma"));
    QTest::mouseClick(&chooser.box, Qt::LeftButton);
    QVERIFY(chooser.textButton(QStringLiteral("Alpha"))->isVisible());
    // One text button for each added choice. The stranger brought no fourth, and the swatches are
    // not push buttons.
    QCOMPARE(chooser.popup()->findChildren<QPushButton*>().size(), 3);
}

void TestChoicePickers::unsizedChoiceGivesTheBoxItsNaturalSize()
{
    UltraRadioBox box(nullptr);
    // No size is set on this button, unlike on the swatches, so the box has to fall back on its
    // size hint.
    auto* button = new QPushButton(QStringLiteral("X"));
    box.addButton(button, QStringLiteral("Ex"));
    QCOMPARE(box.size(), button->sizeHint());
    // Guards against a box that keeps the 640 pixel width Qt gives a new window.
    QVERIFY(box.width() < 200);
}

STRUMBRELLA_TEST_MAIN(TestChoicePickers)
#include "tst_ChoicePickers.moc"
