// The application style sheet: placeholders filled per kind of screen, and the installed sheet
// really styling the widgets (Qt drops a sheet that fails to parse, silently).
#include "ScreenSizeOverride.h"
#include "StyleSheet.h"
#include "TestMain.h"

#include <QFile>
#include <QFrame>
#include <QImage>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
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

    // The value of one property in the rule of the selector, comments left out; empty when absent.
    static QString declaredValue(const QString& sheet, const QString& selector, const QString& property)
    {
        QString rule = ruleOf(sheet, selector);
        rule.remove(QRegularExpression(QStringLiteral("/\\*.*?\\*/")));
        const QString body = rule.section(QLatin1Char('{'), 1).section(QLatin1Char('}'), 0, 0);
        for (const QString& declaration : body.split(QLatin1Char(';'))) {
            if (declaration.section(QLatin1Char(':'), 0, 0).trimmed() == property)
                return declaration.section(QLatin1Char(':'), 1).trimmed();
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

    // Each placeholder with one rule that uses it; an empty selector: no rule uses it.
    void everyPlaceholderTakesItsValue_data()
    {
        QTest::addColumn<QString>("placeholder");
        QTest::addColumn<QString>("selector");
        QTest::addColumn<QString>("property");
        QTest::addColumn<QString>("normal");
        QTest::addColumn<QString>("small");
        const struct
        {
            const char* placeholder;
            const char* selector;
            const char* property;
            const char* normal;
            const char* small;
        } rows[] = {
            {"PANEL_BUTTON_MINWIDTH", "QPushButton#PanelButton", "min-width", "32px", "28px"},
            {"PANEL_BUTTON_MINHEIGHT", "QPushButton#PanelButton", "min-height", "32px", "28px"},
            {"MENU_FONTSIZE", "", "", "", ""},
            {"TRANSPOSER_MENU_FONTSIZE", "", "", "", ""},
            {"FAVORITES_MENU_FONTSIZE", "", "", "", ""},
            {"PUSHBUTTON_FONTSIZE", "QPushButton#PushButton", "font", "14px bold", "14px bold"},
            {"TRANSPOSER_BUTTON_FONTSIZE", "QPushButton#TransposerButton", "font", "14px bold", "11px bold"},
            {"TabHeight", "QTabBar::tab", "height", "40px", "40px"},
            {"TabWidth", "QTabBar::tab", "width", "55px", "55px"},
            {"TabFontSize", "QTabBar::tab", "font", "12px", "12px"},
            {"PlayButtonSize", "QPushButton#PlayButton", "max-height", "48px", "48px"},
            {"PanelButtonFontSize", "QPushButton#PanelButton", "font", "16px bold", "16px bold"},
            {"ToolButonHeight", "QPushButton#InstrumentsButton", "min-height", "32px", "32px"},
            {"ToolButonWidth", "QPushButton#ShareButton", "min-width", "50px", "50px"},
            {"PushButtonHeight", "QLineEdit", "max-height", "32px", "32px"},
            {"ToolMenuSize", "QFrame#MenuBar", "min-height", "44px", "44px"},
            {"ItemSize", "QPushButton#GuitarItem", "max-width", "64px", "64px"},
            {"InstrumentsButonWidth", "QPushButton#InstrumentsButton", "min-width", "128px", "128px"},
            {"TabScrollerWidth", "QTabBar::scroller", "width", "40px", "40px"},
        };
        for (const auto& row : rows) {
            QTest::addRow("%s, normal screen", row.placeholder)
                << QString::fromLatin1(row.placeholder) << QString::fromLatin1(row.selector)
                << QString::fromLatin1(row.property) << QString::fromLatin1(row.normal) << QString();
            QTest::addRow("%s, small screen", row.placeholder)
                << QString::fromLatin1(row.placeholder) << QString::fromLatin1(row.selector)
                << QString::fromLatin1(row.property) << QString() << QString::fromLatin1(row.small);
        }
    }
    void everyPlaceholderTakesItsValue()
    {
        QFETCH(QString, placeholder);
        QFETCH(QString, selector);
        QFETCH(QString, property);
        QFETCH(QString, normal);
        QFETCH(QString, small);
        const QString marked = QStringLiteral("<!%1!>").arg(placeholder);
        if (selector.isEmpty()) {
            QVERIFY(!styleSheetTemplate().contains(marked));
            return;
        }
        const bool smallScreen = !small.isEmpty();
        QVERIFY2(declaredValue(styleSheetTemplate(), selector, property).startsWith(marked),
                 qPrintable(ruleOf(styleSheetTemplate(), selector)));
        QCOMPARE(declaredValue(buildStyleSheet(smallScreen), selector, property), smallScreen ? small : normal);
    }

    // Every picture a rule names is compiled in: a rule naming one that is not would only have
    // the toolkit warn, on every widget it styles, that it cannot load it.
    void everyPictureOfTheSheetResolves()
    {
        const QString sheet = buildStyleSheet(false);
        QSet<QString> named;
        QRegularExpressionMatchIterator urls = QRegularExpression(QStringLiteral("url\\(([^)]*)\\)")).globalMatch(sheet);
        while (urls.hasNext())
            named.insert(urls.next().captured(1).trimmed());
        QVERIFY(named.size() > 40);
        for (const QString& picture : qAsConst(named))
            QVERIFY2(!QImage(picture).isNull(), qPrintable(picture));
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
