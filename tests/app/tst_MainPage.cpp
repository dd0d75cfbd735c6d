// The main window: its pages, instrument switching with the chord state carried across,
// and the remembered window size.
#include "MainPage.h"
#include "ModalAnswerer.h"
#include "MouseEvents.h"
#include "PoolPathRecorder.h"
#include "TestMain.h"
#include "UrlRecorder.h"
#include "WidgetLookup.h"

#include <QMMusic/chords/ChordsMainPage.h>
#include <QMMusic/transposer/Transposer.h>
#include <QMWidgets/application/App.h>
#include <QMWidgets/dialogs/MMessageBox.h>
#include <QMWidgets/promotion/AppMenu.h>
#include <QMWidgets/promotion/PromoMenuBar.h>

#include <QAction>
#include <QClipboard>
#include <QInputDialog>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QStackedWidget>

using TestSupport::ModalAnswerer;

using TestSupport::buttonWithText;
using TestSupport::menuEntry;
using TestSupport::menuTexts;

// Checks the main window by building a real MainPage in each test and working it through its
// widgets: the stacked instrument pages, their menus and the modal chooser. Pages are told apart
// by the object name of a frame inside them, and chooseInstrument() takes the user's path from one
// page to another. The tests share the settings of the one App instance, so init() resets them
// first; a test that needs stored values writes them before it builds its window, and one that
// expects a modal window sets up its answerer before the action that opens it.
class TestMainPage : public QObject
{
    Q_OBJECT

private:
    static QMWidgets::App* app() { return QMWidgets::App::instance(); }

    // Reads the instrument from the object name of the page's label frame: the prefix is 16
    // characters long, so InstrumentLabel_bass2 gives bass2. The first match wins, and a page
    // without such a frame gives an empty string.
    static QString instrumentOf(QWidget* page)
    {
        for (QFrame* frame : page->findChildren<QFrame*>()) {
            if (frame->objectName().startsWith(QLatin1String("InstrumentLabel_")))
                return frame->objectName().mid(16);
        }
        return QString();
    }

    static QMMusic::ChordsMainPage* pageOf(MainPage& window, const QString& instrument)
    {
        auto* stack = window.findChild<QStackedWidget*>();
        for (int i = 0; i < stack->count(); ++i) {
            if (instrumentOf(stack->widget(i)) == instrument)
                return qobject_cast<QMMusic::ChordsMainPage*>(stack->widget(i));
        }
        return nullptr;
    }

    static QMMusic::ChordsMainPage* currentPage(MainPage& window)
    {
        return qobject_cast<QMMusic::ChordsMainPage*>(window.findChild<QStackedWidget*>()->currentWidget());
    }

    // Chooses an instrument the way a user does: the instrument button of the page in front,
    // then the item in the chooser.
    static void chooseInstrument(MainPage& window, const QString& item)
    {
        QPushButton* button = currentPage(window)->menuBar()->findChild<QPushButton*>(QStringLiteral("InstrumentsButton"));
        // A failed check leaves this helper and marks the test as failed, but the calling test
        // runs on.
        QVERIFY(button);
        // Has to stand before the click below, which does not return until the chooser closes. The
        // item is the button's object name, such as GuitarItem.
        ModalAnswerer answerer([item](QWidget* modal) {
            QTest::mouseClick(modal->findChild<QPushButton*>(item), Qt::LeftButton);
        });
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(answerer.answered());
    }

private slots:
    // Qt Test runs this before each test function and each data row. Clearing comes first, because
    // it would also wipe the flag set below.
    void init()
    {
        app()->settings()->clear();
        // The introduction would otherwise open over every window these tests build.
        app()->setSetting(QStringLiteral("NeverShowItAgain"), true);
    }

    void pagesInStackOrder()
    {
        MainPage window(nullptr);
        auto* stack = window.findChild<QStackedWidget*>();
        QVERIFY(stack);
        QStringList instruments;
        for (int i = 0; i < stack->count(); ++i) {
            auto* page = qobject_cast<QMMusic::ChordsMainPage*>(stack->widget(i));
            QVERIFY(page);
            instruments << instrumentOf(page);
        }
        QCOMPARE(instruments, QStringList({"piano", "bass2", "balalaika", "banjo", "guitar", "mandolin", "ukulele"}));
        QCOMPARE(stack->currentIndex(), 0);
        QCOMPARE(currentPage(window)->chordName(), QStringLiteral("A"));
    }

    void everyMenuBarOffersTheChooserAndHidesPromotion()
    {
        MainPage window(nullptr);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto* stack = window.findChild<QStackedWidget*>();
        for (int i = 0; i < stack->count(); ++i) {
            auto* page = qobject_cast<QMMusic::ChordsMainPage*>(stack->widget(i));
            QMWidgets::PromoMenuBar* bar = page->menuBar();
            auto* button = bar->findChild<QPushButton*>(QStringLiteral("InstrumentsButton"));
            QVERIFY2(button, qPrintable(instrumentOf(page)));
            QCOMPARE(button->size(), QSize(150, 40));
            for (const char* hidden : {"RateButton", "MoreAppsButton"}) {
                auto* promotion = bar->findChild<QPushButton*>(QLatin1String(hidden));
                // A promotion button may be missing or hidden; either passes.
                QVERIFY(!promotion || promotion->isHidden());
            }
        }
    }

    // The number says how many of the three titles the page lists, counted from the front: with 2,
    // Metronome is left out.
    void moreMenuListsTheMakersAppsBeforeTheShop_data()
    {
        QTest::addColumn<QString>("instrument");
        QTest::addColumn<int>("apps");
        QTest::newRow("guitar") << "guitar" << 3;
        QTest::newRow("ukulele") << "ukulele" << 3;
        QTest::newRow("piano") << "piano" << 3;
        QTest::newRow("second bass") << "bass2" << 3;
        QTest::newRow("balalaika") << "balalaika" << 2;
        QTest::newRow("banjo") << "banjo" << 2;
        QTest::newRow("mandolin") << "mandolin" << 2;
    }
    void moreMenuListsTheMakersAppsBeforeTheShop()
    {
        QFETCH(QString, instrument);
        QFETCH(int, apps);
        const QStringList titles{"Notes Finder", "Instrument Tuners", "Metronome"};
        const QStringList paths{"/apps/notesfinder", "/apps/tuners", "/apps/metronome"};
        MainPage window(nullptr);
        QMMusic::ChordsMainPage* page = pageOf(window, instrument);
        QVERIFY(page);
        const QList<QAction*> entries = page->menuBar()->moreMenu()->actions();
        QStringList texts;
        // A separator is written as a dash so that its place is compared along with the texts.
        for (QAction* entry : entries)
            texts << (entry->isSeparator() ? QStringLiteral("-") : entry->text());
        const QStringList shopBlock{"-", "Must Have", "Nice to Have", "Read", "Hear", "See", "-", "Wikipedia"};
        // The comparison is exact: 2 apps and the 8 entries of the shop block make 10, 3 make 11.
        // It also guards the loop below, which takes the first entries to be the apps.
        QCOMPARE(texts, titles.mid(0, apps) + shopBlock);

        TestSupport::UrlRecorder links;
        for (int i = 0; i < apps; ++i) {
            QVERIFY(!entries.at(i)->icon().isNull());
            entries.at(i)->trigger();
            QCOMPARE(links.last(), QUrl(QStringLiteral("http://www.zarvell.example") + paths.at(i)));
        }
        QCOMPARE(links.count(), apps);
    }

    void linkNoProgramOpensIsGivenToCopy_data()
    {
        QTest::addColumn<bool>("inAppMenu");
        QTest::addColumn<QString>("entry");
        QTest::newRow("Notes Finder") << false << "Notes Finder";
        QTest::newRow("Instrument Tuners") << false << "Instrument Tuners";
        QTest::newRow("Metronome") << false << "Metronome";
        QTest::newRow("Contacts Us") << true << "Contacts Us";
        QTest::newRow("Support Page") << true << "Support Page";
    }

    // Where the desktop has a program for the address the entry opens it and says nothing;
    // where it has none, a message gives the address, which the user can select and copy.
    void linkNoProgramOpensIsGivenToCopy()
    {
        QFETCH(bool, inAppMenu);
        QFETCH(QString, entry);
        MainPage window(nullptr);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QApplication::setActiveWindow(&window);
        QMMusic::ChordsMainPage* page = currentPage(window);
        QMenu* menu = inAppMenu ? static_cast<QMenu*>(page->menuBar()->findChild<QMWidgets::AppMenu*>())
                                : page->menuBar()->moreMenu();
        QVERIFY(menu);
        QAction* action = menuEntry(menu, entry);
        QVERIFY(action);

        QUrl address;
        {
            // While the recorder lives, the address counts as opened. It ends with this block, so
            // the same action triggered further down finds nothing to open the address and has to
            // show the message.
            TestSupport::UrlRecorder links;
            // No message is expected here. The answerer is there so that an unwanted one is closed
            // and named in the failure, where it would otherwise hold up the test.
            ModalAnswerer message(ModalAnswerer::close());
            action->trigger();
            QCOMPARE(links.count(), 1);
            QVERIFY2(!message.answered(), qPrintable(message.modalTitle()));
            address = links.last();
        }

        // Text left by an earlier row would otherwise let the last check pass without a copy.
        QApplication::clipboard()->clear();
        QWidget* shownOver = nullptr;
        const auto copyTheText = [&shownOver](QWidget* modal) {
            // A failure here leaves only the lambda, with shownOver still null, so the comparison
            // with the window fails as well.
            QVERIFY(qobject_cast<QMWidgets::MMessageBox*>(modal));
            shownOver = modal->parentWidget();
            // The text dragged over with the mouse from its first to its last corner, and copied.
            for (QLabel* label : modal->findChildren<QLabel*>()) {
                if (label->text().isEmpty())
                    continue;
                TestSupport::drag(label, {QPoint(1, 1), QPoint(label->width() - 2, label->height() - 2)});
                QTest::keyClick(label, Qt::Key_C, Qt::ControlModifier);
            }
        };
        ModalAnswerer answerer(
            ModalAnswerer::inspectThen(copyTheText, ModalAnswerer::clickButton(QStringLiteral("Ok"))));
        action->trigger();
        QVERIFY(answerer.answered());
        QCOMPARE(shownOver, &window);
        const QString copied = QApplication::clipboard()->text();
        QVERIFY2(copied.contains(address.toString()), qPrintable(copied));
    }

    void firstStartOpensAtDefaultSize()
    {
        MainPage window(nullptr);
        QCOMPARE(window.size(), QSize(620, 620));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The fallback of 0 differs from 620, so this passes only when the size was really stored.
        QCOMPARE(app()->setting(QStringLiteral("Width"), 0).toInt(), 620);
        QCOMPARE(app()->setting(QStringLiteral("Height"), 0).toInt(), 620);
    }

    void sizeIsStoredAndRestored()
    {
        {
            // The first window is gone before the next is built, so the size can reach the second
            // through the settings alone.
            MainPage window(nullptr);
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            window.resize(780, 600);
            // The size may be stored after resize() has returned, so the width is waited for. The
            // height is then read once, which relies on both being stored together.
            QTRY_COMPARE(app()->setting(QStringLiteral("Width"), 0).toInt(), 780);
            QCOMPARE(app()->setting(QStringLiteral("Height"), 0).toInt(), 600);
        }
        MainPage reopened(nullptr);
        QCOMPARE(reopened.size(), QSize(780, 600));
    }

    void corruptedSizeIsKeptOnTheDesktop_data()
    {
        QTest::addColumn<QVariant>("width");
        QTest::addColumn<QVariant>("height");
        QTest::newRow("huge") << QVariant(100000) << QVariant(90000);
        QTest::newRow("negative") << QVariant(-5) << QVariant(-1);
        // Text converts to the number 0, which must not be taken as a size either.
        QTest::newRow("text") << QVariant(QStringLiteral("wide")) << QVariant(QStringLiteral("tall"));
    }
    void corruptedSizeIsKeptOnTheDesktop()
    {
        QFETCH(QVariant, width);
        QFETCH(QVariant, height);
        app()->setSetting(QStringLiteral("Width"), width);
        app()->setSetting(QStringLiteral("Height"), height);
        MainPage window(nullptr);
        // A width of 100000 has to come down to 800 or less, and -5 has to come out above 0. The
        // height may reach 620, although the desktop is 600 high.
        QVERIFY(window.width() > 0 && window.width() <= 800);
        QVERIFY(window.height() > 0 && window.height() <= 620);
    }

    void sizeFromALargerDesktopFitsWithTheFrame()
    {
        app()->setSetting(QStringLiteral("Width"), 1920);
        app()->setSetting(QStringLiteral("Height"), 1056);
        MainPage window(nullptr);
        // Where a window manager might put a window that large.
        window.move(300, 100);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The offscreen desktop is 800 x 600 and draws a frame around each window.
        const QRect desktop = window.screen()->availableGeometry();
        const QRect frame = window.frameGeometry();
        // Makes sure that there is a frame at all; without one the checks below would say nothing
        // about fitting it in.
        QVERIFY(frame.width() > window.width());
        // right() is left + width - 1 in Qt, so for a desktop 800 wide starting at 0 the frame has
        // to lie within 0 to 799.
        QVERIFY2(frame.left() >= desktop.left() && frame.right() <= desktop.right(),
                 qPrintable(QStringLiteral("frame x %1 to %2").arg(frame.left()).arg(frame.right())));
        QCOMPARE(frame.width(), desktop.width());
        // Lower than the smallest usable window: the window keeps that height.
        QCOMPARE(window.height(), 620);

        // Fitted to this desktop, not chosen: the stored size stays for the larger one ...
        QCOMPARE(app()->setting(QStringLiteral("Width"), 0).toInt(), 1920);
        QCOMPARE(app()->setting(QStringLiteral("Height"), 0).toInt(), 1056);
        // ... until the window is resized.
        window.resize(700, 640);
        QTRY_COMPARE(app()->setting(QStringLiteral("Width"), 0).toInt(), 700);
        QCOMPARE(app()->setting(QStringLiteral("Height"), 0).toInt(), 640);
    }

    void switchingCarriesTheChordState_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("instrument");
        QTest::addColumn<QStringList>("chords");
        QTest::addColumn<int>("tab");
        QTest::addColumn<int>("expectedTab");
        QTest::newRow("three tabs to guitar") << "GuitarItem" << "guitar" << QStringList({"C", "Dm7", "G7"}) << 1 << 1;
        // With no chords there is no tab to select, and the index -1 has to survive the switch as
        // well.
        QTest::newRow("empty strip to balalaika") << "BalalaikaItem" << "balalaika" << QStringList() << -1 << -1;
        QTest::newRow("same instrument") << "PianoItem" << "piano" << QStringList({"E", "A b m"}) << 0 << 0;
        QTest::newRow("bass page") << "BassItem" << "bass2" << QStringList({"F #", "B"}) << 1 << 1;
    }
    void switchingCarriesTheChordState()
    {
        QFETCH(QString, item);
        QFETCH(QString, instrument);
        QFETCH(QStringList, chords);
        QFETCH(int, tab);
        QFETCH(int, expectedTab);
        MainPage window(nullptr);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QMMusic::ChordsMainPage* piano = currentPage(window);
        piano->setChord(QStringLiteral("Dm7"));
        piano->setChords(chords);
        // Comes after setChords(), since the index refers to a tab of the strip just filled.
        piano->setCurrentTabIndex(tab);

        // Set up after the chord calls, so that what they may play is not counted and the zero
        // below is about the switch alone.
        TestSupport::PoolPathRecorder played;
        chooseInstrument(window, item);

        QMMusic::ChordsMainPage* target = currentPage(window);
        QCOMPARE(instrumentOf(target), instrument);
        // In the row with E and A b m no tab holds Dm7, so the chord has to be kept apart from the
        // strip and its selected tab.
        QCOMPARE(target->chordName(), QStringLiteral("Dm7"));
        QCOMPARE(target->chords(), chords);
        QCOMPARE(target->currentTabIndex(), expectedTab);
        QCOMPARE(played.count(), 0);
    }

    void unknownItemChangesNothing()
    {
        MainPage window(nullptr);
        QMMusic::ChordsMainPage* piano = currentPage(window);
        piano->setChord(QStringLiteral("C"));
        // The slot is called by name, without the chooser. The check proves just that it was found
        // and called; the comparisons below show that nothing changed.
        QVERIFY(QMetaObject::invokeMethod(&window, "slotItemChanged", Q_ARG(QString, QStringLiteral("pianoitem"))));
        // Near misses: the match is on the exact name, so wrong case or a trailing space counts as
        // unknown.
        QVERIFY(QMetaObject::invokeMethod(&window, "slotItemChanged", Q_ARG(QString, QStringLiteral("GuitarItem "))));
        QCOMPARE(currentPage(window), piano);
        QCOMPARE(piano->chordName(), QStringLiteral("C"));
    }

    // The sound switch and the favourites travel through the settings, not from page to page:
    // switched and saved on one page, they are there on the page the chooser brings up.
    void soundSwitchAndFavouritesFollowTheSettings()
    {
        MainPage window(nullptr);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QMMusic::ChordsMainPage* piano = currentPage(window);
        QMMusic::ChordsMainPage* ukulele = pageOf(window, QStringLiteral("ukulele"));
        QMMusic::Transposer* pianoTransposer = piano->findChild<QMMusic::Transposer*>();
        QMMusic::Transposer* ukuleleTransposer = ukulele->findChild<QMMusic::Transposer*>();

        // Sound and saving are offered once the strip holds chords.
        piano->setChords({QStringLiteral("C\n"), QStringLiteral("G\n7")});
        // The button's text gives the present state, so a click on Sound On switches the sound
        // off.
        QTest::mouseClick(buttonWithText(pianoTransposer, QStringLiteral("Sound On")), Qt::LeftButton);
        QVERIFY(!pianoTransposer->isSoundOn());
        ModalAnswerer namer([](QWidget* modal) {
            auto* dialog = qobject_cast<QInputDialog*>(modal);
            QVERIFY(dialog);
            dialog->setTextValue(QStringLiteral("Evening song"));
            dialog->accept();
        });
        QAction* save = menuEntry(pianoTransposer->favoritesMenu(), QStringLiteral("&Save..."));
        QVERIFY(save);
        save->trigger();
        QVERIFY(namer.answered());
        // Nothing has reached the other page yet.
        QVERIFY(!menuTexts(ukuleleTransposer->favoritesMenu()).contains(QStringLiteral("Evening song")));
        // Together with the check above, this shows that the page is out of date until the switch;
        // without it the checks at the end could pass for another reason.
        QVERIFY(ukuleleTransposer->isSoundOn());

        chooseInstrument(window, QStringLiteral("UkuleleItem"));
        // The page held since before the save comes to the front, so what it shows now was
        // reloaded, not built afresh.
        QCOMPARE(currentPage(window), ukulele);
        QVERIFY(menuTexts(ukuleleTransposer->favoritesMenu()).contains(QStringLiteral("Evening song")));
        QVERIFY(!ukuleleTransposer->isSoundOn());
        QVERIFY(buttonWithText(ukuleleTransposer, QStringLiteral("Sound Off")));
    }
};

STRUMBRELLA_TEST_MAIN(TestMainPage)
#include "tst_MainPage.moc"
