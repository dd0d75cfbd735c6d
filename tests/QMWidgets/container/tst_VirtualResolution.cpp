// The virtual-resolution container: plain and virtual modes, its settings dialog with the
// preset slider, full screen, and destruction in either mode.
#include <TestMain.h>

#include <QMWidgets/container/HybridWidget.h>
#include <QMWidgets/container/MobileSimulator.h>
#include <QMWidgets/container/ResolutionSetupWidget.h>
#include <QMWidgets/container/VirtualResolutionDialog.h>
#include <QMWidgets/container/VirtualResolutionWidget.h>

#include <QComboBox>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QSpinBox>

using QMWidgets::HybridWidget;
using QMWidgets::ResolutionSetupWidget;
using QMWidgets::VirtualResolutionDialog;
using QMWidgets::VirtualResolutionWidget;

namespace {
// This size differs from the 1280x800 fallback and from the presets used below, so finding it
// again shows that no virtual layout was applied.
const QSize PlainSize(400, 300);

// A shown container of the plain size holding one label.
struct Container
{
    HybridWidget widget{nullptr};
    // Not deleted here: the container owns the label once addWidget has run, which
    // destroyingInEitherModeFreesOnce checks.
    QLabel* content = new QLabel(QStringLiteral("content"));

    Container()
    {
        widget.addWidget(content);
        widget.resize(PlainSize);
        widget.show();
    }
};

// The window that shows the container while the virtual mode is on.
QWidget* viewWindowOf(HybridWidget* container)
{
    // In the virtual mode the container is a child of a host widget that a proxy embeds in a
    // graphics scene, so the way to the real window leads through proxy, scene and first view. In
    // plain mode the container is itself a window and the result is null.
    QWidget* host = container->parentWidget();
    if (!host || !host->graphicsProxyWidget())
        return nullptr;
    return host->graphicsProxyWidget()->scene()->views().value(0)->window();
}

QGraphicsView* graphicsViewOf(HybridWidget* container)
{
    // Call this in the virtual mode only. Unlike viewWindowOf it tests nothing on the way, and a
    // plain container has no parent widget.
    return container->parentWidget()->graphicsProxyWidget()->scene()->views().value(0);
}

VirtualResolutionDialog* openDialog(HybridWidget* container)
{
    // The slot has to return with the dialog still open, because the callers go on to click in it.
    // The dialog is then looked up among the top-level windows, so a test should have just one
    // alive.
    container->slotShowSettingsDialog();
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* dialog = qobject_cast<VirtualResolutionDialog*>(window))
            return dialog;
    }
    return nullptr;
}

void clickButton(QWidget* dialog, const QString& text)
{
    for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
        // The comparison uses the raw text, so callers must pass the mnemonic mark too, as in
        // "&Apply".
        if (button->text() == text) {
            QTest::mouseClick(button, Qt::LeftButton);
            return;
        }
    }
    // QFAIL returns from this helper only. The calling test runs on, already marked as failed.
    QFAIL(qPrintable(QStringLiteral("no button ") + text));
}
}  // namespace

class TestVirtualResolution : public QObject
{
    Q_OBJECT

private slots:
    void enteringWithoutDialogLaysOutAt1280x800Stretched();
    void leavingRestoresSizeAtFiftyFifty();
    void askingForTheCurrentModeChangesNothing();
    void applyEntersThenResizesWithoutLeaving();
    void normalModelDisablesGroupAndApplyLeaves();
    void okAppliesNothing();
    void sizeSlotActsOnlyInTheMode();
    void settingsBeforeTheDialogExistChangeNothing_data();
    void settingsBeforeTheDialogExistChangeNothing();
    void fullScreenGoesToTheWindowShowingTheContent_data();
    void fullScreenGoesToTheWindowShowingTheContent();
    void destroyingInEitherModeFreesOnce_data();
    void destroyingInEitherModeFreesOnce();
    void viewWithoutWidgetSurvivesResizeAndSizes();
    void presetsFollowTheSlider_data();
    void presetsFollowTheSlider();
    void handEditedSpinsAreReadButNotReported();
    void mobileSimulatorRemembersTheNewestWidget();
};

void TestVirtualResolution::enteringWithoutDialogLaysOutAt1280x800Stretched()
{
    Container container;
    // No dialog has been opened, so there is no chosen resolution and the container falls back to
    // 1280x800.
    container.widget.slotSetVirtualResolutionMode(true);
    QVERIFY(container.widget.isVirtualResolutionMode());
    QWidget* host = container.widget.parentWidget();
    QVERIFY(host);
    // The host takes the virtual size and the container fills it from the origin, so both have to
    // agree.
    QCOMPARE(host->size(), QSize(1280, 800));
    QCOMPARE(container.widget.geometry(), QRect(0, 0, 1280, 800));
    QVERIFY(container.content->isVisible());

    QWidget* view = viewWindowOf(&container.widget);
    QVERIFY(view && view->isVisible());
    // The shape differs from 1280x800 on purpose. At 640x200 the factors are about 640/1280 = 0.5
    // across and 200/800 = 0.25 down, while a scale that kept the proportions would give the same
    // factor twice.
    view->resize(640, 200);
    QTRY_COMPARE(graphicsViewOf(&container.widget)->viewport()->width() > 0, true);
    // Each direction is scaled on its own to the window.
    QGraphicsView* graphics = graphicsViewOf(&container.widget);
    // The factors are computed from the viewport and not from 640x200, since a frame or the
    // platform may leave the view a different area.
    const QRect viewport = graphics->viewport()->rect();
    QVERIFY(qAbs(graphics->transform().m11() - viewport.width() / 1280.0) < 0.01);
    QVERIFY(qAbs(graphics->transform().m22() - viewport.height() / 800.0) < 0.01);
}

void TestVirtualResolution::leavingRestoresSizeAtFiftyFifty()
{
    Container container;
    container.widget.slotSetVirtualResolutionMode(true);
    // The window must be fetched before leaving: afterwards the container has no host and
    // viewWindowOf returns null. The last check still uses the pointer, so leaving may hide the
    // window but not delete it.
    QWidget* view = viewWindowOf(&container.widget);
    container.widget.slotSetVirtualResolutionMode(false);
    QVERIFY(!container.widget.isVirtualResolutionMode());
    QVERIFY(container.widget.isWindow());
    QVERIFY(container.widget.isVisible());
    QCOMPARE(container.widget.size(), PlainSize);
    QCOMPARE(container.widget.pos(), QPoint(50, 50));
    QVERIFY(!view->isVisible());
}

void TestVirtualResolution::askingForTheCurrentModeChangesNothing()
{
    Container container;
    // Leaving the mode puts the window at (50, 50). Starting from another position makes an
    // unwanted run of that step visible.
    container.widget.move(120, 80);
    container.widget.slotSetVirtualResolutionMode(false);
    QCOMPARE(container.widget.pos(), QPoint(120, 80));

    container.widget.slotSetVirtualResolutionMode(true);
    // With a size other than 1280x800, a second entry into the mode would show as a jump back to
    // the fallback size.
    container.widget.setVirtualSize(QSize(1024, 768));
    container.widget.slotSetMode(VirtualResolutionDialog::Virtual);
    QCOMPARE(container.widget.parentWidget()->size(), QSize(1024, 768));
}

void TestVirtualResolution::applyEntersThenResizesWithoutLeaving()
{
    Container container;
    VirtualResolutionDialog* dialog = openDialog(&container.widget);
    QVERIFY(dialog && dialog->isVisible());
    // The signal is matched by its text at run time, so renaming it or changing its parameter
    // breaks this spy without a compile error.
    QSignalSpy relayed(dialog, SIGNAL(changeVirtualResolution(const QSize&)));
    clickButton(dialog, QStringLiteral("&Apply"));
    QVERIFY(container.widget.isVirtualResolutionMode());
    // The slider is untouched and stands at position 0, whose preset is 1024x768. With a dialog
    // present its choice replaces the 1280x800 fallback.
    QCOMPARE(container.widget.size(), QSize(1024, 768));
    QCOMPARE(relayed.count(), 1);
    QCOMPARE(relayed.at(0).at(0).toSize(), QSize(1024, 768));

    // Position 11 is the 3840x2400 preset. This Apply finds the mode already on, so it must resize
    // host and container in place.
    dialog->findChild<QSlider*>()->setValue(11);
    clickButton(dialog, QStringLiteral("&Apply"));
    QVERIFY(container.widget.isVirtualResolutionMode());
    QCOMPARE(container.widget.size(), QSize(3840, 2400));
    QCOMPARE(container.widget.parentWidget()->size(), QSize(3840, 2400));
    // The same dialog comes back on the next request.
    QCOMPARE(openDialog(&container.widget), dialog);
}

void TestVirtualResolution::normalModelDisablesGroupAndApplyLeaves()
{
    Container container;
    container.widget.slotSetVirtualResolutionMode(true);
    VirtualResolutionDialog* dialog = openDialog(&container.widget);
    auto* combo = dialog->findChild<QComboBox*>();
    auto* group = dialog->findChild<ResolutionSetupWidget*>();
    // The key press goes through the combo box as a user would, moving from the virtual entry to
    // the one below it. A resolution has no use in normal mode, hence the disabled group.
    QTest::keyClick(combo, Qt::Key_Down);
    QCOMPARE(combo->currentText(), QStringLiteral("Normal Model"));
    QCOMPARE(dialog->mode(), VirtualResolutionDialog::Normal);
    QVERIFY(!group->isEnabled());

    clickButton(dialog, QStringLiteral("&Apply"));
    QVERIFY(!container.widget.isVirtualResolutionMode());
    QVERIFY(container.widget.isWindow());
    // The second Apply asks for a mode that is already current and must leave the container plain.
    clickButton(dialog, QStringLiteral("&Apply"));
    QVERIFY(!container.widget.isVirtualResolutionMode());

    QTest::keyClick(combo, Qt::Key_Up);
    QVERIFY(group->isEnabled());
}

void TestVirtualResolution::okAppliesNothing()
{
    Container container;
    VirtualResolutionDialog* dialog = openDialog(&container.widget);
    QSignalSpy settings(dialog, SIGNAL(changeSettings()));
    // Position 3 stands for 1280x1024, so a resolution applied by mistake could not be confused
    // with the plain size.
    dialog->findChild<QSlider*>()->setValue(3);
    clickButton(dialog, QStringLiteral("&Ok"));
    QVERIFY(!dialog->isVisible());
    // Ok closes the dialog as accepted, yet changeSettings stays silent. Only Apply carries the
    // settings to the container, so an accepted result must not be treated as a request to apply.
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
    QCOMPARE(settings.count(), 0);
    QVERIFY(!container.widget.isVirtualResolutionMode());
    QCOMPARE(container.widget.size(), PlainSize);
}

void TestVirtualResolution::sizeSlotActsOnlyInTheMode()
{
    Container container;
    // The same size is sent in both modes, so the mode alone decides whether it is taken or
    // ignored.
    container.widget.slotSetSize(QSize(2048, 1536));
    QCOMPARE(container.widget.size(), PlainSize);
    QVERIFY(!container.widget.isVirtualResolutionMode());

    container.widget.slotSetVirtualResolutionMode(true);
    container.widget.slotSetSize(QSize(2048, 1536));
    QCOMPARE(container.widget.size(), QSize(2048, 1536));
    QCOMPARE(container.widget.parentWidget()->size(), QSize(2048, 1536));
}

void TestVirtualResolution::settingsBeforeTheDialogExistChangeNothing_data()
{
    QTest::addColumn<bool>("virtualMode");
    QTest::newRow("plain") << false;
    QTest::newRow("virtual") << true;
}

void TestVirtualResolution::settingsBeforeTheDialogExistChangeNothing()
{
    QFETCH(bool, virtualMode);
    Container container;
    container.widget.slotSetVirtualResolutionMode(virtualMode);
    // Read after the mode is set: 400x300 in the plain row and 1280x800 in the virtual one.
    const QSize before = container.widget.size();
    // An owner may call the slot itself, before the settings dialog was ever opened.
    container.widget.slotSetSettings();
    QCOMPARE(container.widget.isVirtualResolutionMode(), virtualMode);
    QCOMPARE(container.widget.size(), before);
}

void TestVirtualResolution::fullScreenGoesToTheWindowShowingTheContent_data()
{
    QTest::addColumn<bool>("virtualMode");
    QTest::newRow("plain") << false;
    QTest::newRow("virtual") << true;
}

void TestVirtualResolution::fullScreenGoesToTheWindowShowingTheContent()
{
    QFETCH(bool, virtualMode);
    Container container;
    // The mode is entered even for the plain row, because this creates the view window. The row
    // then leaves again and can check that the hidden window is not the one going full screen.
    container.widget.slotSetVirtualResolutionMode(true);
    QWidget* view = viewWindowOf(&container.widget);
    container.widget.slotSetVirtualResolutionMode(virtualMode);

    container.widget.slotShowFullScreenMode(true);
    QCOMPARE(view->isFullScreen(), virtualMode);
    // In plain mode window() is the container itself and must be full screen. In the virtual mode
    // it lies inside the scene, where full screen would not reach the display, so the view window
    // takes the state instead.
    QCOMPARE(container.widget.window()->isFullScreen(), !virtualMode);
    if (virtualMode)
        QVERIFY(!container.widget.isFullScreen());

    container.widget.slotShowFullScreenMode(false);
    QVERIFY(!view->isFullScreen());
    QVERIFY(!container.widget.isFullScreen());
}

void TestVirtualResolution::destroyingInEitherModeFreesOnce_data()
{
    QTest::addColumn<bool>("virtualMode");
    QTest::addColumn<bool>("withDialog");
    QTest::newRow("plain") << false << false;
    QTest::newRow("virtual") << true << false;
    QTest::newRow("virtual with dialog") << true << true;
}

// The sanitizer reports a second deletion or a leak of the view window.
void TestVirtualResolution::destroyingInEitherModeFreesOnce()
{
    QFETCH(bool, virtualMode);
    QFETCH(bool, withDialog);
    // Created on the heap so that the test picks the moment of destruction and can look at the
    // guarded pointers afterwards.
    auto* container = new HybridWidget(nullptr);
    // QPointer becomes null when its object is destroyed, so it shows that the container deleted
    // the label without touching freed memory.
    QPointer<QLabel> content = new QLabel(QStringLiteral("content"));
    container->addWidget(content);
    container->show();
    if (withDialog)
        QVERIFY(openDialog(container));
    container->slotSetVirtualResolutionMode(virtualMode);
    // In the plain row this is null from the start, so the later check on the view says something
    // only for the virtual rows.
    QPointer<QWidget> view = virtualMode ? viewWindowOf(container) : nullptr;
    delete container;
    QVERIFY(content.isNull());
    QVERIFY(view.isNull());
    // The settings dialog is a top-level window and has to go with its container. A dialog left
    // behind by an earlier test would fail here too.
    for (QWidget* window : QApplication::topLevelWidgets())
        QVERIFY(!qobject_cast<VirtualResolutionDialog*>(window));
}

void TestVirtualResolution::viewWithoutWidgetSurvivesResizeAndSizes()
{
    // Nothing is placed in the shared view here. The calls that follow have no result to compare;
    // they only have to get through without a widget to resize.
    VirtualResolutionWidget* shared = VirtualResolutionWidget::instance();
    QCOMPARE(VirtualResolutionWidget::instance(), shared);
    shared->resize(300, 200);
    shared->show();
    shared->slotSetSize(QSize(1024, 768));
    shared->slotSetWidth(800);
    shared->slotSetHeight(600);
    shared->resize(320, 240);
    // Hidden again because the shared view is not destroyed with this test.
    shared->hide();

    VirtualResolutionWidget view(nullptr);
    auto* content = new QLabel(QStringLiteral("content"));
    view.setWidget(content);
    view.slotSetWidth(640);
    view.slotSetHeight(480);
    QCOMPARE(content->size(), QSize(640, 480));
    // Each one-sided slot keeps the other side: from 640x480, a width of 700 gives 700x480.
    view.slotSetWidth(700);
    QCOMPARE(content->size(), QSize(700, 480));
}

void TestVirtualResolution::presetsFollowTheSlider_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<QSize>("size");
    QTest::newRow("first") << 0 << QSize(1024, 768);
    QTest::newRow("1280x1024") << 3 << QSize(1280, 1024);
    QTest::newRow("1980x1250") << 8 << QSize(1980, 1250);
    QTest::newRow("2650x1600") << 10 << QSize(2650, 1600);
    QTest::newRow("3840x2400") << 11 << QSize(3840, 2400);
    QTest::newRow("last") << 13 << QSize(5300, 3200);
}

void TestVirtualResolution::presetsFollowTheSlider()
{
    QFETCH(int, position);
    QFETCH(QSize, size);
    VirtualResolutionDialog dialog(nullptr);
    QSignalSpy relayed(&dialog, SIGNAL(virtualResolutionChanged(const QSize&)));
    auto* slider = dialog.findChild<QSlider*>();
    // Positions run from 0 to 13, one for each preset. Adding or reordering presets shifts the
    // rows above and the positions used in other tests.
    QCOMPARE(slider->maximum(), 13);
    // A slider signals only real changes, and it starts at 0, so setting 0 directly would leave
    // the spy empty. Going to the mirrored position first forces a change: 0 is reached from 13,
    // and 3 from 10. As 13 is odd, the two positions never coincide.
    slider->setValue(13 - position);
    slider->setValue(position);
    QCOMPARE(dialog.virtualResolution(), size);
    QCOMPARE(relayed.last().at(0).toSize(), size);
}

void TestVirtualResolution::handEditedSpinsAreReadButNotReported()
{
    ResolutionSetupWidget group(nullptr);
    QSignalSpy changed(&group, SIGNAL(resolutionChanged(const QSize&)));
    group.addResolution(QSize(800, 600));
    group.addResolution(QSize(1024, 768));
    // The first preset added becomes the current resolution and the second does not displace it.
    // The spy already exists, so the zero count further down also covers these additions.
    QCOMPARE(group.resolution(), QSize(800, 600));

    // The order of the children decides which box is which: the first holds the width, the second
    // the height.
    const QList<QSpinBox*> spins = group.findChildren<QSpinBox*>();
    QCOMPARE(spins.size(), 2);
    // Both values lie outside the accepted range and are clamped, 50 up to 100 and 40000 down to
    // 30000.
    spins.at(0)->setValue(50);
    spins.at(1)->setValue(40000);
    QCOMPARE(group.resolution(), QSize(100, 30000));
    QCOMPARE(changed.count(), 0);

    // Moving the slider is reported once and overwrites what was typed into the boxes.
    group.findChild<QSlider*>()->setValue(1);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(group.resolution(), QSize(1024, 768));
}

void TestVirtualResolution::mobileSimulatorRemembersTheNewestWidget()
{
    QMWidgets::MobileSimulator frame(nullptr);
    auto* first = new QLabel(QStringLiteral("first"));
    auto* second = new QLabel(QStringLiteral("second"));
    frame.setWidget(first);
    // A second widget does not replace or delete the first. Both stay children of the frame, and
    // only widget() moves on to the newer one.
    frame.setWidget(second);
    QCOMPARE(frame.widget(), second);
    QCOMPARE(first->parentWidget(), &frame);
    QCOMPARE(second->parentWidget(), &frame);
    // Positions are compared only after showing, once the children have been laid out side by
    // side.
    frame.show();
    QVERIFY(first->geometry().right() < second->geometry().left());
}

STRUMBRELLA_TEST_MAIN(TestVirtualResolution)
#include "tst_VirtualResolution.moc"
