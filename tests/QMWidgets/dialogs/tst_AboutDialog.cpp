// The about box: its information line and the switch to the legal notices.
#include <TestMain.h>

#include <QMWidgets/dialogs/AboutDialog.h>
#include <QMWidgets/application/App.h>

#include <QLabel>
#include <QPushButton>
#include <QTextBrowser>

using QMWidgets::App;

namespace {
// The label is recognised by its exact style sheet text, so even one changed space in the dialog's
// style makes this return null.
QLabel* informationLabel(QWidget* dialog)
{
    for (QLabel* label : dialog->findChildren<QLabel*>()) {
        if (label->styleSheet() == QLatin1String("background: black;"))
            return label;
    }
    return nullptr;
}

QLabel* logoLabel(QWidget* dialog)
{
    return dialog->findChild<QLabel*>(QStringLiteral("LogoLabel"));
}

// The text is compared as the button holds it, including the & that marks the shortcut letter, so
// a search for "Ok" without it finds nothing.
QPushButton* buttonWithText(QWidget* dialog, const QString& text)
{
    for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
        if (button->text() == text)
            return button;
    }
    return nullptr;
}
}  // namespace

class TestAboutDialog : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void titleAndWindowHints();
    void informationLineNamesVersionAndBuild_data();
    void informationLineNamesVersionAndBuild();
    void siteLinkReadsOnBlack();
    void legalNoticesToggleWithoutResizing();
    void okClosesAndReturnsToTheInformation();
};

// Qt Test runs this after each test function and each data row, failed ones included, so a row
// that hid the promotion cannot change what a later test sees.
void TestAboutDialog::cleanup()
{
    App::instance()->setPromotionHidden(false);
}

void TestAboutDialog::titleAndWindowHints()
{
    QWidget owner;
    QMWidgets::AboutDialog dialog(&owner);
    QCOMPARE(dialog.parentWidget(), &owner);
    QCOMPARE(dialog.objectName(), QStringLiteral("AboutDialog"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Strumbrella Info"));
    const Qt::WindowFlags flags = dialog.windowFlags();
    QVERIFY(flags.testFlag(Qt::WindowTitleHint));
    QVERIFY(flags.testFlag(Qt::WindowSystemMenuHint));
    // CustomizeWindowHint turns off the default title bar hints, so the dialog has to name the
    // ones it wants; the three checks below make sure the unwanted ones stayed out.
    QVERIFY(flags.testFlag(Qt::CustomizeWindowHint));
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowContextHelpButtonHint));

    QLabel* logo = logoLabel(&dialog);
    QVERIFY(logo);
    // The label measures 290 by 290 although its pixmap is null, so the size does not depend on a
    // picture having been loaded.
    QCOMPARE(logo->size(), QSize(290, 290));
    QVERIFY(logo->pixmap(Qt::ReturnByValue).isNull());
    QCOMPARE(informationLabel(&dialog)->height(), 85);
}

void TestAboutDialog::informationLineNamesVersionAndBuild_data()
{
    QTest::addColumn<bool>("promotionHidden");
    QTest::addColumn<QString>("address");
    const QString site = QStringLiteral("http://www.zarvell.example");
    QTest::newRow("with the site as a link") << false << "<A HREF=\"" + site + "\" STYLE=\"color:#8CC4FF\">" + site + "</A><BR>";
    // The text expected here runs from the company line straight into the address, so it matches
    // only when no anchor tag stands between them.
    QTest::newRow("promotion hidden: plain address") << true << ", ZARVELL <BR>" + site + "<BR>";
}

void TestAboutDialog::informationLineNamesVersionAndBuild()
{
    QFETCH(bool, promotionHidden);
    QFETCH(QString, address);
    // Set before the dialog is built, because the label's text is read straight after
    // construction.
    App::instance()->setPromotionHidden(promotionHidden);
    const QDate built = App::instance()->buildDate();
    // An invalid date turns into an empty string, which would make the searches below look for
    // less than they seem to.
    QVERIFY(built.isValid());

    QMWidgets::AboutDialog dialog(nullptr);
    const QString text = informationLabel(&dialog)->text();

    QVERIFY2(text.contains("<CENTER>Strumbrella v1.3 Build: " + built.toString("dd.MM.yyyy") + "<BR>"),
             qPrintable(text));
    QVERIFY2(text.contains(built.toString("yyyy") + ", ZARVELL <BR>"), qPrintable(text));
    QVERIFY2(text.contains(address), qPrintable(text));
    QCOMPARE(text.contains("HREF"), !promotionHidden);
    QVERIFY(text.endsWith("<IMG SRC=\":/pix/zarvelllogo.png\"></CENTER>"));
}

// The information lines stand on black: the site's link must read there. The link is the one
// underlined text, and its underline, the longest even run of lit pixels, shows its colour.
void TestAboutDialog::siteLinkReadsOnBlack()
{
    QMWidgets::AboutDialog dialog(nullptr);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const QImage lines = informationLabel(&dialog)->grab().toImage().convertToFormat(QImage::Format_RGB32);
    int longest = 0;
    QRgb underline = 0;
    for (int y = 0; y < lines.height(); ++y) {
        int run = 0;
        for (int x = 1; x < lines.width(); ++x) {
            const QRgb pixel = lines.pixel(x, y);
            // Blue carries little weight in qGray, so it has its own limit: (0, 0, 50) has a grey
            // value of only 7 but still counts as lit.
            const bool lit = qGray(pixel) > 8 || qBlue(pixel) > 40;
            // The run counts equal neighbours, not pixels: 41 lit pixels of one colour give 40.
            // That is why x starts at 1, each pixel being compared with the one on its left.
            run = lit && pixel == lines.pixel(x - 1, y) ? run + 1 : 0;
            if (run > longest) {
                longest = run;
                underline = pixel;
            }
        }
    }
    QVERIFY2(longest >= 40, qPrintable(QString::number(longest)));
    // A luminance of 0.18 against black gives a contrast of about 4.6.
    const QColor colour(underline);
    // A pure blue link (0, 0, 255) would come to 0.0722 here and fail, while #8CC4FF comes to
    // about 0.74.
    const double luminance = 0.2126 * colour.redF() + 0.7152 * colour.greenF() + 0.0722 * colour.blueF();
    QVERIFY2(luminance >= 0.18, qPrintable(colour.name()));
}

void TestAboutDialog::legalNoticesToggleWithoutResizing()
{
    QMWidgets::AboutDialog dialog(nullptr);
    dialog.show();
    // Taken after show(), which may still adjust the size; from here on neither switch may change
    // it.
    const QSize size = dialog.size();
    auto* browser = dialog.findChild<QTextBrowser*>();
    // Kept as a pointer because the first click changes the text to "&Hide", after which a search
    // for the old text would return null.
    QPushButton* notices = buttonWithText(&dialog, QStringLiteral("&Legal Notices"));
    QVERIFY(notices);
    QVERIFY(!browser->isVisible());

    QTest::mouseClick(notices, Qt::LeftButton);
    QVERIFY(browser->isVisible());
    QVERIFY(!logoLabel(&dialog)->isVisible());
    QVERIFY(!informationLabel(&dialog)->isVisible());
    QCOMPARE(notices->text(), QStringLiteral("&Hide"));
    QVERIFY(browser->isReadOnly());
    QVERIFY(browser->openExternalLinks());
    QVERIFY2(browser->toPlainText().contains(QLatin1String("This Application Uses")), qPrintable(browser->toPlainText()));
    QCOMPARE(dialog.size(), size);

    QTest::mouseClick(notices, Qt::LeftButton);
    QVERIFY(!browser->isVisible());
    QVERIFY(logoLabel(&dialog)->isVisible());
    QVERIFY(informationLabel(&dialog)->isVisible());
    QCOMPARE(notices->text(), QStringLiteral("&Legal Notices"));
    QCOMPARE(dialog.size(), size);
}

void TestAboutDialog::okClosesAndReturnsToTheInformation()
{
    QMWidgets::AboutDialog dialog(nullptr);
    dialog.show();
    // The dialog is closed while the notices are showing, so the checks after the second show()
    // prove that the information view was restored.
    QTest::mouseClick(buttonWithText(&dialog, QStringLiteral("&Legal Notices")), Qt::LeftButton);

    QTest::mouseClick(buttonWithText(&dialog, QStringLiteral("&Ok")), Qt::LeftButton);
    QVERIFY(!dialog.isVisible());

    dialog.show();
    QVERIFY(logoLabel(&dialog)->isVisible());
    QVERIFY(!dialog.findChild<QTextBrowser*>()->isVisible());
    QVERIFY(buttonWithText(&dialog, QStringLiteral("&Legal Notices")));
    // hasFocus() is true only in the active window, so the focus check has to wait for activation.
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    QVERIFY(buttonWithText(&dialog, QStringLiteral("&Ok"))->hasFocus());
}

STRUMBRELLA_TEST_MAIN(TestAboutDialog)
#include "tst_AboutDialog.moc"
