// The busy dialog closes itself ten seconds after each showing.
#include <TestMain.h>

#include <QMWidgets/update/UpdateIndicationDialog.h>

#include <QLabel>
#include <QMovie>

class TestUpdateIndicationDialog : public QObject
{
    Q_OBJECT

private slots:
    void isATranslucentFramelessWindowWithText();
    void closesItselfTenSecondsAfterTheLastShowing();
};

void TestUpdateIndicationDialog::isATranslucentFramelessWindowWithText()
{
    QMWidgets::UpdateIndicationDialog dialog(nullptr);
    dialog.setText(QStringLiteral("Looking for updates"));
    QVERIFY(dialog.windowFlags().testFlag(Qt::FramelessWindowHint));
    QVERIFY(dialog.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    // Allows for opacity being held in steps of 1/255, so the value read back may be one step away
    // from 0.8.
    QVERIFY(qAbs(dialog.windowOpacity() - 0.8) <= 1.0 / 255);
    QCOMPARE(dialog.minimumHeight(), 70);
    QVERIFY(!dialog.isVisible());

    QStringList texts;
    QMovie* animation = nullptr;
    for (QLabel* label : dialog.findChildren<QLabel*>()) {
        texts << label->text();
        if (label->movie())
            animation = label->movie();
    }
    QVERIFY(texts.contains(QStringLiteral("Looking for updates")));
    QVERIFY(animation);
    // The speed is a percentage, so 300 is three times the normal rate.
    QCOMPARE(animation->speed(), 300);

    dialog.show();
    // A movie that cannot be read, for instance without a plugin for its format, never runs, so
    // its start is checked only when it is valid.
    if (animation->isValid())
        QCOMPARE(animation->state(), QMovie::Running);
    dialog.hide();
    QCOMPARE(animation->state(), QMovie::NotRunning);
}

void TestUpdateIndicationDialog::closesItselfTenSecondsAfterTheLastShowing()
{
    QMWidgets::UpdateIndicationDialog dialog(nullptr);
    QSignalSpy accepted(&dialog, &QDialog::accepted);
    dialog.show();
    // Uses up part of the first countdown. If that one went on after hiding, the dialog would
    // close about 8.5 seconds into the second showing, under the 9500 ms demanded below.
    QTest::qWait(1500);
    dialog.hide();

    // Shown again, it counts the full ten seconds from then on.
    QElapsedTimer clock;
    clock.start();
    dialog.show();
    // Two seconds beyond the expected ten leave room for a slow machine.
    QTRY_VERIFY_WITH_TIMEOUT(!dialog.isVisible(), 12000);
    // The timer may fire up to 5% early.
    QVERIFY2(clock.elapsed() >= 9500, qPrintable(QString::number(clock.elapsed())));
    // Hiding the dialog by hand did not count as accepting it.
    QCOMPARE(accepted.count(), 1);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));

    // Once per showing.
    QTest::qWait(300);
    QCOMPARE(accepted.count(), 1);
}

STRUMBRELLA_TEST_MAIN(TestUpdateIndicationDialog)
#include "tst_UpdateIndicationDialog.moc"
