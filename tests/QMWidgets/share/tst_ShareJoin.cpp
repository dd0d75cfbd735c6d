// The share and join buttons and their dialogs.
#include <ScreenSizeOverride.h>
#include <TestMain.h>
#include <UrlRecorder.h>

#include <QMWidgets/application/App.h>
#include <QMWidgets/share/JoinDialog.h>
#include <QMWidgets/share/JoinWidget.h>
#include <QMWidgets/share/TellDialog.h>
#include <QMWidgets/share/TellWidget.h>

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTranslator>
#include <QUrlQuery>

using namespace TestSupport;
using QMWidgets::App;

namespace {
// Listed from top to bottom as the buttons are expected. The spelling matters, since each entry is
// the first part of a button's object name.
const QStringList kNetworks = {QStringLiteral("FaceBook"), QStringLiteral("Twitter"), QStringLiteral("VKontakte"),
                               QStringLiteral("Email")};

// Built without a parent, so the returned pointer is the only owner. Both kinds are handed out as
// QWidget because the tests reach the buttons by object name alone.
std::unique_ptr<QWidget> makeWidget(bool join)
{
    if (join)
        return std::make_unique<QMWidgets::JoinWidget>(nullptr);
    return std::make_unique<QMWidgets::TellWidget>(nullptr);
}

QString buttonName(const QString& network, bool join)
{
    // For example, "Twitter" gives "TwitterJoinButton" when joining and "TwitterShareButton" when
    // sharing.
    return network + (join ? QStringLiteral("JoinButton") : QStringLiteral("ShareButton"));
}

// Searches the whole widget tree and gives null if there is no such button. A hidden button is
// still found.
QPushButton* button(QWidget* root, const QString& network, bool join)
{
    return root->findChild<QPushButton*>(buttonName(network, join));
}

// The box layout that holds the widget, searched from the root layout down.
QBoxLayout* layoutHolding(QLayout* layout, QWidget* widget)
{
    // Ends the recursion: an item that holds a widget or a spacer has no layout and arrives here
    // as null, as does a root without one.
    if (!layout)
        return nullptr;
    // indexOf() sees only the direct items of a layout, which is why nested layouts are searched
    // one by one below. A holder that is not a box layout gives null from the cast.
    if (layout->indexOf(widget) >= 0)
        return qobject_cast<QBoxLayout*>(layout);
    for (int i = 0; i < layout->count(); ++i) {
        if (QBoxLayout* found = layoutHolding(layout->itemAt(i)->layout(), widget))
            return found;
    }
    return nullptr;
}

// A translation into a made-up language: every text it is asked for comes back in brackets.
class BracketTranslator : public QTranslator
{
public:
    // A QTranslator with no file loaded calls itself empty, and installTranslator() reports
    // failure for an empty one, so the test could not install it without this override.
    bool isEmpty() const override { return false; }
    // Context, disambiguation and plural count are ignored, so "Join us" becomes "[Join us]"
    // wherever it is used. Text that never passes through translation stays without brackets and
    // can be told apart.
    QString translate(const char*, const char* sourceText, const char*, int) const override
    {
        return QLatin1Char('[') + QString::fromUtf8(sourceText) + QLatin1Char(']');
    }
};

// Joins the texts of all labels, one after another, so a test can search for a passage without
// knowing which label shows it.
QString labelText(QWidget* root)
{
    QStringList texts;
    for (QLabel* label : root->findChildren<QLabel*>())
        texts << label->text();
    return texts.join(QLatin1Char('\n'));
}
}  // namespace

class TestShareJoin : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup() { m_urls.reset(); }

    void buttonsAreFlatCheckableBarsInColumnOrder_data();
    void buttonsAreFlatCheckableBarsInColumnOrder();
    void networksWithoutAPageHaveNoButton_data();
    void networksWithoutAPageHaveNoButton();
    void shareButtonsOpenThePagesAndTheMail();
    void joinButtonsOpenTheJoinPage_data();
    void joinButtonsOpenTheJoinPage();
    void aClickedButtonStaysChecked();

    void dialogsHaveTheirTitlesAndTexts_data();
    void dialogsHaveTheirTitlesAndTexts();
    void closeAcceptsTheDialog_data();
    void closeAcceptsTheDialog();
    void onlyTheJoinTitleIsTranslated();

private:
    // Made anew in init() and dropped in cleanup(), so each test and each data row counts opened
    // addresses from zero.
    std::unique_ptr<UrlRecorder> m_urls;
};

void TestShareJoin::init()
{
    m_urls = std::make_unique<UrlRecorder>();
    // Some tests change the application name or blank the page addresses, and both live in
    // process-wide objects. The name is set before the links are initialised because the join
    // links contain it.
    QCoreApplication::setApplicationName(QStringLiteral("Strumbrella"));
    App::instance()->initWebLinks();
}

void TestShareJoin::buttonsAreFlatCheckableBarsInColumnOrder_data()
{
    QTest::addColumn<bool>("join");
    QTest::newRow("share") << false;
    QTest::newRow("join") << true;
}

void TestShareJoin::buttonsAreFlatCheckableBarsInColumnOrder()
{
    QFETCH(bool, join);
    const auto widget = makeWidget(join);
    // isVisible() is false for a child until its window is shown.
    widget->show();

    // Below any valid position, so the first bar passes even at y = 0; every later one must start
    // lower than the bar before it.
    int lastTop = -1;
    for (const QString& network : kNetworks) {
        QPushButton* bar = button(widget.get(), network, join);
        QVERIFY2(bar, qPrintable(buttonName(network, join)));
        QVERIFY(bar->isVisible());
        QVERIFY(bar->isFlat());
        QVERIFY(bar->isCheckable());
        QVERIFY(bar->text().isEmpty());
        QCOMPARE(bar->size(), QSize(190, 35));
        // Equal minimum and maximum sizes fix the bar, so a layout cannot stretch or shrink it.
        QCOMPARE(bar->minimumSize(), QSize(190, 35));
        QCOMPARE(bar->maximumSize(), QSize(190, 35));
        QVERIFY(bar->y() > lastTop);
        lastTop = bar->y();
    }
}

void TestShareJoin::networksWithoutAPageHaveNoButton_data()
{
    QTest::addColumn<bool>("join");
    QTest::addColumn<QStringList>("emptyPages");
    QTest::addColumn<QStringList>("shown");
    // Gives six rows, three for each kind of widget, with the same expectations for share and
    // join.
    for (bool join : {false, true}) {
        const char* kind = join ? "join" : "share";
        QTest::addRow("%s, all pages", kind) << join << QStringList() << kNetworks;
        // The mail button remains because it does not depend on a page address.
        QTest::addRow("%s, no pages", kind) << join << QStringList({"FaceBook", "Twitter", "VKontakte"})
                                            << QStringList({"Email"});
        // Takes out one from the middle, which shows that the others stay visible and keep their
        // order.
        QTest::addRow("%s, no Twitter page", kind)
            << join << QStringList({"Twitter"}) << QStringList({"FaceBook", "VKontakte", "Email"});
    }
}

void TestShareJoin::networksWithoutAPageHaveNoButton()
{
    QFETCH(bool, join);
    QFETCH(QStringList, emptyPages);
    QFETCH(QStringList, shown);
    App* app = App::instance();
    // The addresses are blanked before the widget is built, so it meets them already empty. The
    // next init() sets them up again for the following row.
    if (emptyPages.contains("FaceBook"))
        app->setFacebookPageUrl(QString());
    if (emptyPages.contains("Twitter"))
        app->setTwitterPageUrl(QString());
    if (emptyPages.contains("VKontakte"))
        app->setVkontaktePageUrl(QString());

    const auto widget = makeWidget(join);
    widget->show();
    QStringList visible;
    for (const QString& network : kNetworks) {
        // A button that is not offered is hidden, not absent: the lookup has to find one for every
        // network, as its result is used directly.
        if (button(widget.get(), network, join)->isVisible())
            visible << network;
    }
    QCOMPARE(visible, shown);
}

void TestShareJoin::shareButtonsOpenThePagesAndTheMail()
{
    const auto widget = makeWidget(false);
    widget->show();
    // Clicking in list order fixes the order of the recorded addresses: the three pages at 0 to 2,
    // the mail at 3.
    for (const QString& network : kNetworks)
        QTest::mouseClick(button(widget.get(), network, false), Qt::LeftButton);

    // Ends in the first part of the file name, not in a folder: adding "facebook.php" gives
    // "strumbrellafacebook.php".
    const QString pages = QStringLiteral("http://www.zarvell.example/apps/strumbrella/strumbrella");
    QCOMPARE(m_urls->count(), 4);
    QCOMPARE(m_urls->urls().mid(0, 3), QList<QUrl>({QUrl(pages + "facebook.php"), QUrl(pages + "twitter.php"),
                                                     QUrl(pages + "vkontakte.php")}));
    const QUrl mail = m_urls->urls().at(3);
    QCOMPARE(mail.scheme(), QStringLiteral("mailto"));
    // Fully decoded, so the percent-encoded spaces and punctuation of the mail link compare as
    // plain text.
    QCOMPARE(QUrlQuery(mail).queryItemValue("subject", QUrl::FullyDecoded),
             QStringLiteral("Check out the cool Strumbrella app!"));
}

void TestShareJoin::joinButtonsOpenTheJoinPage_data()
{
    QTest::addColumn<QString>("network");
    QTest::addColumn<QString>("applicationName");
    QTest::addColumn<QString>("link");
    const QString page = QStringLiteral("http://www.zarvell.example/apps/appscontrol/index.php");
    QTest::newRow("Facebook") << "FaceBook" << "Strumbrella" << page + "?app=Strumbrella&social=facebook";
    QTest::newRow("Twitter") << "Twitter" << "Strumbrella" << page + "?app=Strumbrella&social=twitter";
    QTest::newRow("VKontakte") << "VKontakte" << "Strumbrella" << page + "?app=Strumbrella&social=vkontakte";
    QTest::newRow("e-mail") << "Email" << "Strumbrella" << page + "?app=Strumbrella&social=email";
    // The app parameter follows the name the application reports instead of being a fixed text.
    QTest::newRow("name as reported") << "Email" << "ChordBox" << page + "?app=ChordBox&social=email";
}

void TestShareJoin::joinButtonsOpenTheJoinPage()
{
    QFETCH(QString, network);
    QFETCH(QString, applicationName);
    QFETCH(QString, link);
    QCoreApplication::setApplicationName(applicationName);
    // init() has already built the links with the default name, so they must be built again after
    // the name changes; otherwise the ChordBox row would still get "Strumbrella".
    App::instance()->initWebLinks();
    const auto widget = makeWidget(true);
    widget->show();

    QTest::mouseClick(button(widget.get(), network, true), Qt::LeftButton);

    QCOMPARE(m_urls->count(), 1);
    QCOMPARE(m_urls->last().toString(), link);
}

void TestShareJoin::aClickedButtonStaysChecked()
{
    for (bool join : {false, true}) {
        const auto widget = makeWidget(join);
        widget->show();
        QPushButton* bar = button(widget.get(), QStringLiteral("Twitter"), join);
        QTest::mouseClick(bar, Qt::LeftButton);
        QVERIFY(bar->isChecked());
        QTest::mouseClick(bar, Qt::LeftButton);
        QVERIFY(!bar->isChecked());
        // Both clicks open the address, the one that checks the button and the one that unchecks
        // it, so the checked state does not block a repeat.
        QCOMPARE(m_urls->count(), 2);
        // The recorder is shared by both passes of the loop, and the second one expects 2 again,
        // not 4.
        m_urls->clear();
    }
}

void TestShareJoin::dialogsHaveTheirTitlesAndTexts_data()
{
    QTest::addColumn<bool>("join");
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("closeInAColumn");
    const QSize normal(800, 600);
    // A height of 479 counts as small and 600 as normal. The width is the same in both, so height
    // alone makes the difference.
    const QSize small(800, 479);
    // The program's name stands inside the text, so the expected string holds for the name set in
    // init().
    const QString share = QStringLiteral("If you like<br>\"Strumbrella\",<br>please share it with your friends.<br>Thanks!");
    const QString join = QStringLiteral("Join us and stay informed<br>about our");
    const QString list = QStringLiteral("   1. FREE APP Actions<br>   2. APP Updates<br>   3. New APPs<br>"
                                        "   4. Important News<br>   and more...");
    QTest::newRow("share") << false << normal << "Share Strumbrella"
                           << QString("<CENTER><H1>" + share + "</H1></CENTER>") << false;
    // On a small screen the share text drops from H1 to H4, and the Close button moves into a
    // vertical layout.
    QTest::newRow("share, small screen") << false << small << "Share Strumbrella"
                                         << QString("<CENTER><H4>" + share + "</H4></CENTER>") << true;
    QTest::newRow("join") << true << normal << "Join us"
                          << QString("<H1>" + join + "</H1><H2>" + list + "</H2>") << false;
    // Here the two headings shrink by different amounts: the invitation from H1 to H5, the list
    // from H2 to H4.
    QTest::newRow("join, small screen") << true << small << "Join us"
                                        << QString("<H5>" + join + "</H5><H4>" + list + "</H4>") << true;
}

void TestShareJoin::dialogsHaveTheirTitlesAndTexts()
{
    QFETCH(bool, join);
    QFETCH(QSize, screen);
    QFETCH(QString, title);
    QFETCH(QString, text);
    QFETCH(bool, closeInAColumn);
    // Must exist before the dialog is built. The dialog is never shown in this test, so heading
    // sizes and layout have to be settled in its constructor.
    ScreenSizeOverride screenSize(screen);

    std::unique_ptr<QDialog> dialog;
    if (join)
        dialog = std::make_unique<QMWidgets::JoinDialog>(nullptr);
    else
        dialog = std::make_unique<QMWidgets::TellDialog>(nullptr);

    QCOMPARE(dialog->windowTitle(), title);
    QCOMPARE(dialog->objectName(), QStringLiteral("Dialog"));
    // A part match is enough, since the dialog may have other labels; on failure the whole text is
    // printed.
    QVERIFY2(labelText(dialog.get()).contains(text), qPrintable(labelText(dialog.get())));

    QPushButton* close = dialog->findChild<QPushButton*>(QStringLiteral("PushButton"));
    QVERIFY(close);
    // The ampersand marks the keyboard shortcut and is part of the text the button reports.
    QCOMPARE(close->text(), QStringLiteral("&Close"));
    QBoxLayout* closeRow = layoutHolding(dialog->layout(), close);
    QVERIFY(closeRow);
    // Compares two booleans, so the normal rows also check that the layout is not top to bottom.
    QCOMPARE(closeRow->direction() == QBoxLayout::TopToBottom, closeInAColumn);
}

void TestShareJoin::closeAcceptsTheDialog_data()
{
    QTest::addColumn<bool>("join");
    QTest::newRow("share") << false;
    QTest::newRow("join") << true;
}

void TestShareJoin::closeAcceptsTheDialog()
{
    QFETCH(bool, join);
    std::unique_ptr<QDialog> dialog;
    if (join)
        dialog = std::make_unique<QMWidgets::JoinDialog>(nullptr);
    else
        dialog = std::make_unique<QMWidgets::TellDialog>(nullptr);
    dialog->show();
    // A spy records only what is emitted after it is made, so it has to be in place before the
    // click.
    QSignalSpy accepted(dialog.get(), &QDialog::accepted);

    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("PushButton")), Qt::LeftButton);

    QCOMPARE(accepted.count(), 1);
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
    QVERIFY(!dialog->isVisible());
}

void TestShareJoin::onlyTheJoinTitleIsTranslated()
{
    BracketTranslator translator;
    // Installed before the dialogs are built, because they take their texts while being
    // constructed.
    QVERIFY(QCoreApplication::installTranslator(&translator));
    QMWidgets::TellDialog share(nullptr);
    QMWidgets::JoinDialog join(nullptr);
    // The texts are already set by then, so the checks below still find the brackets.
    QCoreApplication::removeTranslator(&translator);

    // The share title names the program in every language; the texts inside are translated.
    QCOMPARE(share.windowTitle(), QStringLiteral("Share Strumbrella"));
    // The bracket closes before the name: the sentence is put together from separately translated
    // pieces, with the program's name inserted untranslated between them.
    QVERIFY2(labelText(&share).contains(QStringLiteral("[If you like<br>\"]Strumbrella\",")), qPrintable(labelText(&share)));
    QCOMPARE(join.windowTitle(), QStringLiteral("[Join us]"));
    QCOMPARE(join.findChild<QPushButton*>(QStringLiteral("PushButton"))->text(), QStringLiteral("[&Close]"));
}

STRUMBRELLA_TEST_MAIN(TestShareJoin)
#include "tst_ShareJoin.moc"
