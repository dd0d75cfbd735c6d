// The tuner bars: the pitch menu and its stored "Pitch", the Repeat switch and its stored
// "Repeat", the application menu, and the modes bar's More menu of links.
#include "TunerTestSupport.h"

#include <EditionApp.h>
#include <MenuEntries.h>
#include <ModalAnswerer.h>
#include <TestMain.h>
#include <UrlRecorder.h>

#include <QMMusic/tuners/ModesPanel.h>
#include <QMMusic/tuners/TunersCommonPanel.h>

#include <QAction>
#include <QDialog>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>

using QMMusic::ModesPanel;
using QMMusic::TunersCommonPanel;
using TestSupport::menuEntry;
using TunerTests::app;
using TunerTests::panelButton;
using TunerTests::pitchButton;
using TestSupport::menuTexts;

namespace {

// Ties a menu text to the number the tests expect from it, once in the pitch button's caption and
// once in the stored "Pitch". A row's position in the table is also its position in the menu, so
// rows must stay in menu order.
struct PitchEntry
{
    const char* text;
    int hertz;
};

// The menu as the user reads it, spelling and all.
const PitchEntry PitchMenu[] = {
    {"A4:415Hz (Baroque Pitch)", 415},
    {"A4:430Hz (Scintific Pitch)", 430},
    {"A4:435Hz (France1859 Pitch)", 435},
    {"A4:439Hz (New Philarmonic Pitch)", 439},
    {"A4:440Hz (Concert Pitch)", 440},
    {"A4:442Hz (Boston Symphony Orchestra Pitch)", 442},
    {"A4:443Hz (New Berliner Philharmonic Pitch)", 443},
    {"A4:445Hz (Old Berliner Philharmonic Pitch)", 445},
    {"A4:452Hz (Old Philarmonic Pitch)", 452},
    {"A4:460Hz (Renaissance Pitch)", 460},
};

// The expected menu as menuTexts returns it, with "-" for a separator. The store edition's list is
// made by putting one text in front of this one, so the order here counts.
const QStringList AppMenuWithoutRating = {
    QStringLiteral("Share"),        QStringLiteral("Join"),  QStringLiteral("More Apps"), QStringLiteral("Contacts Us"),
    QStringLiteral("Support Page"), QStringLiteral("About"), QStringLiteral("-"),         QStringLiteral("Quit")};

}  // namespace

// Each test builds its own panel, but the settings belong to the application and outlive them. Qt
// Test runs the slots in the order they are declared, which is what keeps quitEndsTheEventLoop at
// the end; new tests go above it.
class TestTunerPanels : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // Qt Test calls init before every data row as well as every test, so a pitch or a switch
        // left behind by one row can't decide the next.
        app()->setSetting(QStringLiteral("Pitch"), 440);
        app()->setSetting(QStringLiteral("Repeat"), false);
    }

    void pitchMenuStoresItsPitch_data()
    {
        QTest::addColumn<int>("entry");
        // The row carries the index rather than the text, because the test uses it both for the
        // menu's action and for the table entry.
        for (int i = 0; i < int(std::size(PitchMenu)); ++i)
            QTest::newRow(PitchMenu[i].text) << i;
    }

    void pitchMenuStoresItsPitch()
    {
        // The row for 439, for example, is index 3: triggering the fourth action must caption the
        // button "A4:439Hz" and store 439.
        QFETCH(int, entry);
        TunersCommonPanel panel(nullptr);
        QMenu* menu = pitchButton(&panel)->menu();
        QVERIFY(menu);
        QStringList expectedTexts;
        for (const PitchEntry& pitch : PitchMenu)
            expectedTexts << QLatin1String(pitch.text);
        // The whole menu is compared before any action is picked by index. A failing QCOMPARE
        // returns from the test, so at(entry) below is reached only when the menu has as many
        // entries as the table.
        QCOMPARE(menuTexts(menu), expectedTexts);
        QVERIFY(!menu->actions().at(entry)->isCheckable());

        menu->actions().at(entry)->trigger();
        const int hertz = PitchMenu[entry].hertz;
        QCOMPARE(pitchButton(&panel)->text(), QStringLiteral("A4:%1Hz").arg(hertz));
        // The fallback of 0 is no pitch in the table, so a missing setting fails here instead of
        // passing for a stored one.
        QCOMPARE(app()->setting(QStringLiteral("Pitch"), 0).toInt(), hertz);
    }

    void storedPitchIsShown_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("storedAfter");
        // An invalid QVariant tells the test to remove the key instead of storing a value.
        QTest::newRow("none: the concert pitch, written back") << QVariant() << "A4:440Hz" << 440;
        QTest::newRow("one of the menu") << QVariant(452) << "A4:452Hz" << 452;
        // 441 lies between two offered pitches, 440 and 442. It must be shown and kept as it is,
        // not moved to a neighbour.
        QTest::newRow("one the menu does not offer") << QVariant(441) << "A4:441Hz" << 441;
    }

    void storedPitchIsShown()
    {
        QFETCH(QVariant, stored);
        QFETCH(QString, shown);
        QFETCH(int, storedAfter);
        // settings() is addressed with the full key, application name first, while setSetting and
        // setting take the short name. The full key is needed to remove the value that init has
        // just stored.
        const QString key = QCoreApplication::applicationName() + QStringLiteral("/Pitch");
        if (stored.isValid())
            app()->setSetting(QStringLiteral("Pitch"), stored);
        else
            app()->settings()->remove(key);
        // The panel is built only after the store is prepared, because the caption is checked with
        // nothing else done to the panel.
        ModesPanel panel(nullptr);
        QCOMPARE(pitchButton(&panel)->text(), shown);
        // contains() looks for the key itself, so the row without a stored pitch passes only if
        // building the panel wrote one back.
        QVERIFY(app()->settings()->contains(key));
        QCOMPARE(app()->setting(QStringLiteral("Pitch"), 0).toInt(), storedAfter);
    }

    // The switch is announced first and stored after; building a bar announces nothing.
    void repeatSwitchAnnouncesThenStores()
    {
        app()->setSetting(QStringLiteral("Repeat"), false);
        TunersCommonPanel panel(nullptr);
        QList<QPair<bool, bool>> announced;  // (state, what the settings held at that moment)
        // The lambda reads the setting while the signal is being delivered, which makes the order
        // of announcing and storing visible. The first click must record (true, false): the switch
        // is on, the store still says off.
        connect(&panel, &TunersCommonPanel::repeatModeChangedTo, &panel,
                [&](bool on) { announced << qMakePair(on, app()->setting(QStringLiteral("Repeat"), false).toBool()); });
        QPushButton* repeat = panelButton(&panel, QStringLiteral("Repeat"));
        QVERIFY(repeat && repeat->isCheckable());
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        QTest::mouseClick(repeat, Qt::LeftButton);
        QCOMPARE(app()->setting(QStringLiteral("Repeat"), false).toBool(), true);
        QTest::mouseClick(repeat, Qt::LeftButton);
        // The fallback is the opposite of the expected value here, as it is after the first click,
        // so a setting that was never written can't pass.
        QCOMPARE(app()->setting(QStringLiteral("Repeat"), true).toBool(), false);
        QCOMPARE(announced, (QList<QPair<bool, bool>>{{true, false}, {false, true}}));

        QSignalSpy quiet(&panel, SIGNAL(repeatModeChangedTo(bool)));
        // From here on the stored value is on before a second panel is built, and that panel must
        // come up with its button checked.
        app()->setSetting(QStringLiteral("Repeat"), true);
        TunersCommonPanel stored(nullptr);
        QVERIFY(panelButton(&stored, QStringLiteral("Repeat"))->isChecked());
        QSignalSpy storedSpy(&stored, SIGNAL(repeatModeChangedTo(bool)));
        // Runs whatever the new panel has posted to the event loop, so that a delayed announcement
        // would still reach the spy before the count is read.
        QCoreApplication::processEvents();
        QCOMPARE(storedSpy.count(), 0);
    }

    void appMenuOffersRatingOnlyInTheStoreEdition_data()
    {
        QTest::addColumn<bool>("independent");
        QTest::addColumn<QStringList>("texts");
        // Adding two string lists joins them, so the rating entry is expected first, ahead of
        // "Share".
        QTest::newRow("store edition") << false << QStringList(QStringLiteral("Rate this App")) + AppMenuWithoutRating;
        QTest::newRow("independent edition") << true << AppMenuWithoutRating;
    }

    void appMenuOffersRatingOnlyInTheStoreEdition()
    {
        QFETCH(bool, independent);
        QFETCH(QStringList, texts);
        TestSupport::EditionApp::instance()->setIndependentEdition(independent);
        TunersCommonPanel panel(nullptr);
        // The flag is put back before the comparison, since a failing QCOMPARE would return and
        // leave the independent edition on for later tests. The menu is read after this reset, so
        // the panel must have settled its entries while it was being built.
        TestSupport::EditionApp::instance()->setIndependentEdition(false);
        QCOMPARE(menuTexts(panelButton(&panel, QStringLiteral("App"))->menu()), texts);
    }

    void appMenuLinksReachTheBrowser_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("scheme");
        // Only the beginning of the address is compared; whatever follows it, such as a query, is
        // left open.
        QTest::addColumn<QString>("start");
        QTest::newRow("More Apps") << "More Apps"
                                   << "http"
                                   << "http://www.zarvell.example/apps";
        QTest::newRow("Contacts Us") << "Contacts Us"
                                     << "mailto"
                                     << "mailto:contact@zarvell.example";
        QTest::newRow("Support Page") << "Support Page"
                                      << "http"
                                      << "http://www.zarvell.example";
    }

    void appMenuLinksReachTheBrowser()
    {
        QFETCH(QString, text);
        QFETCH(QString, scheme);
        QFETCH(QString, start);
        TestSupport::UrlRecorder recorder;
        TunersCommonPanel panel(nullptr);
        menuEntry(panelButton(&panel, QStringLiteral("App"))->menu(), text)->trigger();
        // The count comes first: it rules out a second opening and makes sure there is a last
        // address to look at.
        QCOMPARE(recorder.count(), 1);
        QCOMPARE(recorder.last().scheme(), scheme);
        QVERIFY2(recorder.last().toString().startsWith(start), qPrintable(recorder.last().toString()));
    }

    void appMenuDialogsOpenModally_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("dialogClass");
        // True asks for two more checks: that the dialog's parent is the panel, and that no dialog
        // remains among the panel's children. For the false rows neither is checked.
        QTest::addColumn<bool>("overThePanel");
        QTest::newRow("Share") << "Share"
                               << "QMWidgets::TellDialog" << false;
        QTest::newRow("Join") << "Join"
                              << "QMWidgets::JoinDialog" << false;
        QTest::newRow("About") << "About"
                               << "QMWidgets::AboutDialog" << true;
    }

    void appMenuDialogsOpenModally()
    {
        QFETCH(QString, text);
        QFETCH(QString, dialogClass);
        QFETCH(bool, overThePanel);
        TunersCommonPanel panel(nullptr);
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        panel.activateWindow();
        QWidget* parent = nullptr;
        // The answerer has to be waiting before the trigger, because a dialog run modally inside
        // it would hold the test until something closed it. The parent is noted while the dialog
        // is still open, then the dialog is closed.
        TestSupport::ModalAnswerer answerer(TestSupport::ModalAnswerer::inspectThen(
            [&](QWidget* modal) { parent = modal->parentWidget(); }, TestSupport::ModalAnswerer::close()));
        menuEntry(panelButton(&panel, QStringLiteral("App"))->menu(), text)->trigger();
        QVERIFY(answerer.answered());
        QCOMPARE(answerer.modalClassName(), dialogClass);
        // The child check below polls with QTRY_VERIFY because a deletion may be left to the event
        // loop and not be done when trigger() returns.
        if (overThePanel) {
            QCOMPARE(parent, &panel);
            // Deleted once closed: the panel keeps no box.
            QTRY_VERIFY(panel.findChildren<QDialog*>().isEmpty());
        }
    }

    // "Must Have" .. "Wikipedia" follow the applications and a separator, each opening its own link.
    void moreMenuHoldsAppsThenShops()
    {
        TestSupport::UrlRecorder recorder;
        ModesPanel panel(nullptr);
        // All six addresses differ, so an entry wired to the wrong setter shows up in the
        // comparison at the end.
        const QStringList links = {
            QStringLiteral("http://shop.example/1"), QStringLiteral("http://shop.example/2"),
            QStringLiteral("http://shop.example/3"), QStringLiteral("http://shop.example/4"),
            QStringLiteral("http://shop.example/5"), QStringLiteral("http://en.wikipedia.org/wiki/Lute")};
        panel.setMustHaveUrl(links.at(0));
        panel.setNiceToHaveUrl(links.at(1));
        panel.setReadUrl(links.at(2));
        panel.setHearUrl(links.at(3));
        panel.setSeeUrl(links.at(4));
        panel.setWikipediaUrl(links.at(5));
        panel.addApp(QPixmap(), QStringLiteral("First app"), QStringLiteral("http://apps.example/first"));
        // The name and the id become parts of the store link: "SecondApp" and "id42" must open
        // ".../app/secondapp/id42?ls=1&mt=12", with the name in lower case.
        panel.addStoreApp(QPixmap(), QStringLiteral("Second app"), QStringLiteral("SecondApp"), QStringLiteral("id42"));
        // Accounts for the first "-" in the expected menu. The second, between "See" and
        // "Wikipedia", comes from addShopActions.
        panel.addMenuSeparator();
        panel.addShopActions();
        auto* own = new QAction(QStringLiteral("Own entry"), &panel);
        panel.addMenuAction(own);

        QMenu* more = panelButton(&panel, QStringLiteral("More"))->menu();
        QCOMPARE(menuTexts(more), QStringList({"First app", "Second app", "-", "Must Have", "Nice to Have", "Read",
                                               "Hear", "See", "-", "Wikipedia", "Own entry"}));
        // Triggered in the order of the links above, with the two applications after them,
        // although the menu lists those first. The recorded addresses must follow this order of
        // triggering.
        const QStringList shopEntries = {"Must Have", "Nice to Have", "Read", "Hear", "See", "Wikipedia"};
        for (const QString& text : shopEntries)
            menuEntry(more, text)->trigger();
        menuEntry(more, QStringLiteral("First app"))->trigger();
        menuEntry(more, QStringLiteral("Second app"))->trigger();
        QStringList opened;
        for (const QUrl& url : recorder.urls())
            opened << url.toString();
        QCOMPARE(opened,
                 links
                     + QStringList({QStringLiteral("http://apps.example/first"),
                                    QStringLiteral("https://store.zarvell.example/app/secondapp/id42?ls=1&mt=12")}));
    }

    void hidingTheCommonButtonsLeavesMore_data()
    {
        QTest::addColumn<bool>("modesShown");
        // The buttons that must remain after hiding, in the order the panel holds them.
        QTest::addColumn<QStringList>("visible");
        QTest::newRow("plain page") << false << QStringList{QStringLiteral("More")};
        QTest::newRow("page with modes") << true << QStringList{QStringLiteral("Modes"), QStringLiteral("More")};
    }

    void hidingTheCommonButtonsLeavesMore()
    {
        QFETCH(bool, modesShown);
        QFETCH(QStringList, visible);
        ModesPanel panel(nullptr);
        // isHidden() asks whether the button itself was hidden, which can be told before the panel
        // is shown; isVisible() would be false for every button at this point.
        QVERIFY(panel.modesButton()->isHidden());
        QCOMPARE(panel.modesButton()->text(), QStringLiteral("Modes"));
        if (modesShown)
            panel.modesButton()->show();
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        QStringList before;
        for (QPushButton* button : panel.findChildren<QPushButton*>(QStringLiteral("PanelButton"))) {
            if (button->isVisible())
                before << button->text();
        }
        // Three common buttons are expected on top of those that stay: 1 + 3 = 4 on a plain page,
        // 2 + 3 = 5 with modes. Without this check the test could pass on a panel that never
        // showed them.
        QCOMPARE(before.size(), visible.size() + 3);
        panel.hideCommonButtons();
        QStringList after;
        for (QPushButton* button : panel.findChildren<QPushButton*>(QStringLiteral("PanelButton"))) {
            if (button->isVisible())
                after << button->text();
        }
        QCOMPARE(after, visible);
    }

    // Last: quitting leaves the thread's event loops unable to run again.
    void quitEndsTheEventLoop()
    {
        TunersCommonPanel panel(nullptr);
        QAction* quit = menuEntry(panelButton(&panel, QStringLiteral("App"))->menu(), QStringLiteral("Quit"));
        QVERIFY(quit);
        QEventLoop loop;
        // The zero timer fires from inside exec(), so the quit meets a running loop. Triggered
        // before exec(), it would have no loop to end.
        QTimer::singleShot(0, &loop, [quit] { quit->trigger(); });
        // A loop ended by quitting returns 0, so the 7 marks a timeout after five seconds. Both
        // timers have the loop as context and are dropped with it, so this lambda can't run on a
        // destroyed loop.
        QTimer::singleShot(5000, &loop, [&loop] { loop.exit(7); });
        QCOMPARE(loop.exec(), 0);
    }
};

// The application object is an EditionApp because the edition test switches it through
// EditionApp::instance().
STRUMBRELLA_TEST_MAIN_WITH_APP(TestSupport::EditionApp, TestTunerPanels)
#include "tst_TunerPanels.moc"
