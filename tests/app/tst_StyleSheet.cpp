// The application style sheet: placeholders filled per kind of screen, and the installed sheet
// really styling the widgets (Qt drops a sheet that fails to parse, silently).
#include "ScreenSizeOverride.h"
#include "StyleSheet.h"
#include "TestMain.h"

#include <QFrame>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

class TestStyleSheet : public QObject
{
    Q_OBJECT

private:
    static QString ruleOf(const QString& sheet, const QString& selector)
    {
        for (const QString& line : sheet.split(QLatin1Char('\n'))) {
            if (line.startsWith(selector + QStringLiteral(" {")))
                return line;
        }
        return QString();
    }

private slots:
    void cleanup() { qApp->setStyleSheet(QString()); }

    void everyPlaceholderIsFilled_data()
    {
        QTest::addColumn<bool>("smallScreen");
        QTest::newRow("normal") << false;
        QTest::newRow("small") << true;
    }
    void everyPlaceholderIsFilled()
    {
        QFETCH(bool, smallScreen);
        QVERIFY(styleSheetTemplate().contains(QStringLiteral("<!PlayButtonSize!>")));
        const QString sheet = buildStyleSheet(smallScreen);
        QVERIFY(!sheet.isEmpty());
        QVERIFY2(!sheet.contains(QStringLiteral("<!")), qPrintable(sheet.mid(sheet.indexOf(QStringLiteral("<!")), 40)));
    }

    void screenSizesDiffer_data()
    {
        QTest::addColumn<bool>("smallScreen");
        QTest::addColumn<QString>("panelMinimum");
        QTest::addColumn<QString>("transposerFont");
        QTest::newRow("normal") << false << "32px" << "14px";
        QTest::newRow("small") << true << "28px" << "11px";
    }
    void screenSizesDiffer()
    {
        QFETCH(bool, smallScreen);
        QFETCH(QString, panelMinimum);
        QFETCH(QString, transposerFont);
        const QString sheet = buildStyleSheet(smallScreen);
        const QString panel = ruleOf(sheet, QStringLiteral("QPushButton#PanelButton"));
        QVERIFY(panel.contains(QStringLiteral("min-width: ") + panelMinimum));
        QVERIFY(panel.contains(QStringLiteral("min-height: ") + panelMinimum));
        QVERIFY(ruleOf(sheet, QStringLiteral("QPushButton#TransposerButton"))
                    .contains(QStringLiteral("font: ") + transposerFont + QStringLiteral(" bold")));
    }

    // Only the panel and transposer buttons change size on a small screen: the menu font
    // placeholders occur nowhere in the sheet.
    void smallScreenChangesOnlyItsRules()
    {
        const QStringList normal = buildStyleSheet(false).split(QLatin1Char('\n'));
        const QStringList small = buildStyleSheet(true).split(QLatin1Char('\n'));
        QCOMPARE(normal.size(), small.size());
        QStringList changed;
        for (int i = 0; i < normal.size(); ++i) {
            if (normal[i] != small[i])
                changed << normal[i].section(QLatin1Char('{'), 0, 0).trimmed();
        }
        QCOMPARE(changed, QStringList({QStringLiteral("QPushButton#PanelButton"),
                                       QStringLiteral("QPushButton#TransposerButton")}));
    }

    void installedSheetStylesNamedWidgets()
    {
        applyStyleSheet();
        QFrame page;
        page.setObjectName(QStringLiteral("MainPage"));
        auto* layout = new QVBoxLayout(&page);
        auto* play = new QPushButton;
        play->setObjectName(QStringLiteral("PlayButton"));
        auto* item = new QPushButton;
        item->setObjectName(QStringLiteral("PianoItem"));
        auto* instruments = new QPushButton;
        instruments->setObjectName(QStringLiteral("InstrumentsButton"));
        auto* menuBar = new QFrame;
        menuBar->setObjectName(QStringLiteral("MenuBar"));
        for (QWidget* widget : {static_cast<QWidget*>(play), static_cast<QWidget*>(item),
                                static_cast<QWidget*>(instruments), static_cast<QWidget*>(menuBar)})
            layout->addWidget(widget);
        page.resize(300, 400);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));

        QCOMPARE(play->minimumSize(), QSize(48, 48));
        QCOMPARE(play->maximumSize(), QSize(48, 48));
        QCOMPARE(item->minimumSize(), QSize(64, 64));
        QCOMPARE(instruments->minimumWidth(), 128);
        // The rule's bottom padding comes on top of the 44 pixels it asks for.
        QCOMPARE(menuBar->minimumHeight(), 51);
        QCOMPARE(menuBar->maximumHeight(), 51);

        const QImage image = page.grab().toImage();
        QCOMPARE(QColor(image.pixel(image.width() / 2, image.height() - 5)), QColor(71, 71, 71));
    }

    void smallScreenSheetShrinksPanelButtons()
    {
        TestSupport::ScreenSizeOverride smallDesktop(QSize(800, 470));
        applyStyleSheet();
        QPushButton button;
        button.setObjectName(QStringLiteral("PanelButton"));
        button.ensurePolished();
        QCOMPARE(button.minimumSize(), QSize(28, 28));
    }

    void screenSideFractionNeverDividesByZero_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("expected");
        QTest::newRow("quarter") << 4 << 150;
        QTest::newRow("whole") << 1 << 600;
        QTest::newRow("zero") << 0 << 600;
        QTest::newRow("negative") << -3 << 600;
    }
    void screenSideFractionNeverDividesByZero()
    {
        QFETCH(int, n);
        QFETCH(int, expected);
        TestSupport::ScreenSizeOverride desktop(QSize(800, 600));
        QCOMPARE(screenSideFraction(n), expected);
    }
};

STRUMBRELLA_TEST_MAIN(TestStyleSheet)
#include "tst_StyleSheet.moc"
