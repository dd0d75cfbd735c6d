// The instrument chooser: which item is pressed, what a click reports, and that Cancel and
// Escape report nothing.
#include "ItemsPanel.h"
#include "ModalAnswerer.h"
#include "TestMain.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>

using TestSupport::ModalAnswerer;

// Drives a real chooser through its child widgets, found by object name or text, and judges it by
// its dialog result, its signal and its checked buttons. Tests that choose or cancel go through
// run(), which installs the answer before the modal loop starts; the others build the panel and
// inspect it directly. Each test makes its own panel, so a pressed item never carries over from
// one test to the next.
class TestItemsPanel : public QObject
{
    Q_OBJECT

private:
    static QPushButton* item(ItemsPanel& panel, const QString& name)
    {
        return panel.findChild<QPushButton*>(name);
    }

    // Opens the panel modally and lets the answer act on it.
    static int run(ItemsPanel& panel, ModalAnswerer::Answer answer)
    {
        // The answerer has to exist before exec(), which does not return until the dialog closes.
        ModalAnswerer answerer(std::move(answer));
        const int result = panel.exec();
        // Accepted is 1 and Rejected is 0, so -1 matches neither, and a panel that closed without
        // the answer having run fails the caller's comparison.
        return answerer.answered() ? result : -1;
    }

private slots:
    void itemsAreCheckableSquaresWithCaptions()
    {
        ItemsPanel panel(nullptr);
        QCOMPARE(panel.objectName(), QStringLiteral("ItemsPanelDlg"));
        const QStringList names = {"PianoItem", "BassItem", "BalalaikaItem", "BanjoItem",
                                   "GuitarItem", "MandolinItem", "UkuleleItem"};
        for (const QString& name : names) {
            QPushButton* button = item(panel, name);
            QVERIFY2(button, qPrintable(name));
            QVERIFY(button->isCheckable());
            // The panel is never shown here, so the size has to be set by construction and not by
            // a later layout.
            QCOMPARE(button->size(), QSize(64, 64));
            QCOMPARE(button->isChecked(), name == QLatin1String("PianoItem"));
        }
        QStringList captions;
        for (QLabel* label : panel.findChildren<QLabel*>()) {
            QCOMPARE(label->objectName(), QStringLiteral("SimpleText"));
            captions << label->text();
        }
        // findChildren follows the object tree, so sorting keeps the comparison free of the order
        // in which the captions were built.
        captions.sort();
        QCOMPARE(captions, QStringList({"Balalaika", "Banjo", "Bass", "Guitar", "Mandolin", "Piano", "Ukulele"}));
    }

    void clickReportsItemOnceAndIsRemembered()
    {
        ItemsPanel panel(nullptr);
        QSignalSpy changed(&panel, SIGNAL(itemChanged(const QString&)));
        const int result = run(panel, [&panel](QWidget*) {
            QTest::mouseClick(item(panel, QStringLiteral("MandolinItem")), Qt::LeftButton);
        });
        QCOMPARE(result, int(QDialog::Accepted));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(0).toString(), QStringLiteral("MandolinItem"));
        QVERIFY(item(panel, QStringLiteral("MandolinItem"))->isChecked());
        QVERIFY(!item(panel, QStringLiteral("PianoItem"))->isChecked());

        // The pressed item is clicked again: still reported.
        run(panel, [&panel](QWidget*) { QTest::mouseClick(item(panel, QStringLiteral("MandolinItem")), Qt::LeftButton); });
        // The spy still holds the first report, so two means one more. A report tied to a change
        // of the checked state would stay at one, because the item was already pressed.
        QCOMPARE(changed.count(), 2);
        QVERIFY(item(panel, QStringLiteral("MandolinItem"))->isChecked());
    }

    void cancelAndEscapeReportNothing_data()
    {
        QTest::addColumn<bool>("useEscape");
        QTest::newRow("cancel") << false;
        QTest::newRow("escape") << true;
    }
    void cancelAndEscapeReportNothing()
    {
        QFETCH(bool, useEscape);
        ItemsPanel panel(nullptr);
        QSignalSpy changed(&panel, SIGNAL(itemChanged(const QString&)));
        const int result = run(panel, [useEscape](QWidget* modal) {
            if (useEscape)
                QTest::keyClick(modal, Qt::Key_Escape);
            else
                QTest::mouseClick(ModalAnswerer::findButton(modal, QStringLiteral("Cancel")), Qt::LeftButton);
        });
        QCOMPARE(result, int(QDialog::Rejected));
        QCOMPARE(changed.count(), 0);
        QVERIFY(item(panel, QStringLiteral("PianoItem"))->isChecked());
    }

    void balalaikaSitsAloneAndCentredInThirdRow()
    {
        ItemsPanel panel(nullptr);
        panel.resize(400, 400);
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        // geometry() is relative to the parent and settles once the window is laid out, hence the
        // wait for exposure above.
        const QRect balalaika = item(panel, QStringLiteral("BalalaikaItem"))->geometry();
        for (const char* name : {"PianoItem", "GuitarItem", "BassItem", "UkuleleItem", "BanjoItem", "MandolinItem"})
            QVERIFY2(item(panel, QLatin1String(name))->geometry().bottom() < balalaika.top(), name);
        // The item is the button over its caption; together they sit in the middle.
        QRect balalaikaItem = balalaika;
        for (QLabel* caption : panel.findChildren<QLabel*>()) {
            if (caption->text() == QLatin1String("Balalaika"))
                balalaikaItem |= caption->geometry();
        }
        // At a width of 400 the middle is 200, so centres from 197 to 203 pass; the margin absorbs
        // integer rounding.
        QVERIFY(qAbs(balalaikaItem.center().x() - panel.width() / 2) <= 3);
        const QRect piano = item(panel, QStringLiteral("PianoItem"))->geometry();
        QCOMPARE(item(panel, QStringLiteral("GuitarItem"))->geometry().top(), piano.top());
        QVERIFY(item(panel, QStringLiteral("GuitarItem"))->geometry().left() > piano.left());
        // With the line above, this fixes the order from left to right as piano, guitar, bass.
        QVERIFY(item(panel, QStringLiteral("BassItem"))->geometry().left() > item(panel, QStringLiteral("GuitarItem"))->geometry().left());
    }
};

STRUMBRELLA_TEST_MAIN(TestItemsPanel)
#include "tst_ItemsPanel.moc"
