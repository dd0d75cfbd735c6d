// The progress combination: label while idle, bar and stop button while working.
#include <TestMain.h>

#include <QMWidgets/progress/ComboProgress.h>

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

using QMWidgets::ComboProgress;

namespace {
// "label" or "bar" for what a user of the shown widget sees.
QString shown(const ComboProgress& progress)
{
    // isVisible() is true only if the parents are shown too, so a progress widget that is not
    // shown itself gives "mixed", never "label".
    const bool label = progress.label()->isVisible();
    const bool bar = progress.findChild<QProgressBar*>()->isVisible();
    const bool stop = progress.findChild<QPushButton*>()->isVisible();
    if (label && !bar && !stop)
        return QStringLiteral("label");
    if (!label && bar && stop)
        return QStringLiteral("bar");
    return QStringLiteral("mixed");
}

QPushButton* stopButton(ComboProgress& progress)
{
    // Looked up by object name; the result is null if no such child exists.
    return progress.findChild<QPushButton*>(QStringLiteral("ComboProgressStop"));
}
}  // namespace

class TestComboProgress : public QObject
{
    Q_OBJECT

private slots:
    void workRunsUntilStoppedOrFinished();
    void finishedValuesKeepTheLastProgress_data();
    void finishedValuesKeepTheLastProgress();
    void hiddenWidgetStaysIdle();
    void stopButtonLook();
};

void TestComboProgress::workRunsUntilStoppedOrFinished()
{
    ComboProgress progress(nullptr);
    progress.label()->setText(QStringLiteral("Ready"));
    progress.show();
    QCOMPARE(shown(progress), QStringLiteral("label"));

    progress.slotSetProgress(40);
    QCOMPARE(shown(progress), QStringLiteral("bar"));
    QCOMPARE(progress.value(), 40);
    QVERIFY(!progress.isStopped());

    // Stopping returns to the label and raises the stopped flag.
    QTest::mouseClick(stopButton(progress), Qt::LeftButton);
    QCOMPARE(shown(progress), QStringLiteral("label"));
    QVERIFY(progress.isStopped());

    // The next unfinished value starts work again: the bar returns and the flag is cleared.
    progress.slotSetProgress(41);
    QCOMPARE(shown(progress), QStringLiteral("bar"));
    QVERIFY(!progress.isStopped());

    // 100 means finished. It brings the label back but is not stored, so the value stays at 41.
    progress.slotSetProgress(100);
    QCOMPARE(shown(progress), QStringLiteral("label"));
    QCOMPARE(progress.value(), 41);
}

void TestComboProgress::finishedValuesKeepTheLastProgress_data()
{
    QTest::addColumn<int>("finish");
    QTest::newRow("100") << 100;
    // Values above 100 finish the work just as 100 does.
    QTest::newRow("250") << 250;
}

void TestComboProgress::finishedValuesKeepTheLastProgress()
{
    QFETCH(int, finish);
    ComboProgress progress(nullptr);
    progress.show();
    progress.slotSetProgress(10);
    progress.slotStopPressed();
    // A finishing value after a stop leaves both the stored 10 and the stopped flag alone, unlike
    // a lower value, which would clear the flag.
    progress.slotSetProgress(finish);
    QCOMPARE(shown(progress), QStringLiteral("label"));
    QCOMPARE(progress.value(), 10);
    QVERIFY(progress.isStopped());
    // 99 is the highest value that still counts as work in progress.
    progress.slotSetProgress(99);
    QCOMPARE(progress.value(), 99);
    QCOMPARE(shown(progress), QStringLiteral("bar"));
}

void TestComboProgress::hiddenWidgetStaysIdle()
{
    ComboProgress progress(nullptr);
    // Before the widget is shown, the value is stored but the bar is not switched on, so showing
    // it later still gives the label.
    progress.slotSetProgress(30);
    QCOMPARE(progress.value(), 30);
    progress.show();
    QCOMPARE(shown(progress), QStringLiteral("label"));
    // The mode can also be switched by hand, without a new progress value.
    progress.setIdle(false);
    QCOMPARE(shown(progress), QStringLiteral("bar"));
}

void TestComboProgress::stopButtonLook()
{
    ComboProgress progress(nullptr);
    QPushButton* stop = stopButton(progress);
    QVERIFY(stop);
    // The size is read without showing the widget, so it must already hold after construction.
    QCOMPARE(stop->size(), QSize(20, 20));
    QVERIFY(stop->isFlat());
    QCOMPARE(stop->toolTip(), QStringLiteral("Stop"));
    QVERIFY(stop->text().isEmpty() && stop->icon().isNull());
}

STRUMBRELLA_TEST_MAIN(TestComboProgress)
#include "tst_ComboProgress.moc"
