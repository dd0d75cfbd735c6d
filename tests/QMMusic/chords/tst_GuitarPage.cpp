/*
 * Drives the guitar chords page with real clicks and with its public calls, then checks the chord
 * shown, the tabs in the strip and the sample paths handed to the pool. The helpers turn an
 * instrument, a chord index or a button caption into expected values or a click, and the tests
 * combine them. The application settings and the audio pool are shared by all tests in the
 * process, so settings are reset before each row. A recorder is created or cleared just before the
 * action whose sounds are to be checked.
 */
#include "PageProbe.h"

#include <ModalAnswerer.h>
#include <PoolPathRecorder.h>
#include <ScreenSizeOverride.h>
#include <TestMain.h>
#include <WidgetLookup.h>

#include <QMMultiMedia/AudioPoolPlayer.h>
#include <QMMusic/chords/ChordTables.h>
#include <QMMusic/transposer/ChordsTabBar.h>
#include <QMMusic/transposer/DefaultFavorite.h>
#include <QMMusic/chords/GuitarChordsMainPage.h>
#include <QMMusic/shops/MusicShopBase.h>
#include <QMMusic/chords/UkuleleChordsMainPage.h>
#include <QMWidgets/application/App.h>
#include <QMWidgets/promotion/PromoMenuBar.h>

#include <QInputDialog>
#include <QLineEdit>
#include <QMap>
#include <QMenu>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

using namespace PageTests;
using TestSupport::menuEntry;
using TestSupport::menuTexts;

namespace {

// Positions in an instrument's chord table and on the chooser alike. The same index means the same
// chord for the guitar and the ukulele, which the instrument switch test relies on.
const int CMajor = 44;
const int G7 = 116;
const int DMinorSeventh = 63;

// The guitar's samples of C major and A major, spelled out.
QStringList guitarPaths(const char* notes)
{
    // Notes are separated by exactly one space, lowest string first: "G2 C3" gives the absolute
    // paths of guitar_440_G2.mp3 and guitar_440_C3.mp3. The order matters, as the tests compare
    // whole lists.
    QStringList paths;
    for (const QString& note : QString::fromLatin1(notes).split(QLatin1Char(' ')))
        paths << absoluteSamplePath(QStringLiteral("guitar_440_") + note + QStringLiteral(".mp3"));
    return paths;
}

// The instrument must be one the lookup knows, because its result is dereferenced at once, and the
// index must lie inside the table.
QVector<int> valuesOf(const char* instrument, int index)
{
    return QMMusic::chordInstrument(QLatin1String(instrument))->chords.at(index);
}

// The tab must already exist. tabRect answers in the bar's own coordinates, which is what
// mouseClick expects for the bar.
void clickTab(QWidget* page, int tab)
{
    QMMusic::ChordsTabBar* bar = transposerOf(page)->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(tab).center());
}

// The caption is the key, so the sound button must be asked for by its present state, "Sound On"
// or "Sound Off".
QPushButton* transposerButton(QWidget* page, const QString& text)
{
    return TestSupport::buttonWithText(transposerOf(page), text);
}

// Chooses the chord on the chooser and appends it to the strip with "+".
void addTab(QWidget* page, int index)
{
    clickChord(page, index);
    QTest::mouseClick(transposerOf(page)->findChild<QPushButton*>(QStringLiteral("PushButtonAdd")), Qt::LeftButton);
}

// Where each of the strip's buttons lies in the page.
QMap<QString, QRect> stripButtonPlaces(QWidget* page)
{
    // Keyed by caption, so visible buttons need distinct texts or the later one replaces the
    // earlier. Places are mapped to the page, so a shift of the whole strip shows up as well as a
    // shift inside it.
    QMap<QString, QRect> places;
    for (QPushButton* button : transposerOf(page)->findChildren<QPushButton*>()) {
        if (button->isVisible())
            places.insert(button->text(), QRect(button->mapTo(page, QPoint()), button->size()));
    }
    return places;
}

// A click at a point of the page, on whatever lies there, as the pointer would give it.
QWidget* clickPageAt(QWidget* page, const QPoint& point)
{
    // childAt finds the deepest visible child, or null on bare page. If a button has moved away,
    // the click lands on its neighbour, and the caller notices by the returned widget's object
    // name.
    QWidget* target = page->childAt(point);
    if (target)
        QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, target->mapFrom(page, point));
    return target;
}

// Opens the favourites menu with the Favorites button and clicks the named entry in it;
// false when the menu did not show it.
bool pickFavorite(QWidget* page, const QString& name)
{
    // The result is read right after the click on the button, so this counts on that click not
    // returning while the menu is open. The timer does its work meanwhile, from the menu's event
    // loop.
    bool picked = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, page, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        // The menu is not up yet; the next tick, 10 ms later, looks again.
        if (!menu)
            return;
        // Stopped before the click, so that a further tick cannot pick a second time while the
        // click is being handled.
        poll.stop();
        for (QAction* entry : menu->actions()) {
            if (entry->text() == name) {
                QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(entry).center());
                picked = true;
                return;
            }
        }
        // Without this the menu would stay open when the entry is missing, and the click that
        // opened it would not come back to report false.
        menu->close();
    });
    poll.start(10);
    QTest::mouseClick(transposerButton(page, QStringLiteral("Favorites")), Qt::LeftButton);
    return picked;
}

// A page on screen, for tests that click: visibility and tab geometry are only meaningful once it
// is laid out. 620 by 620 lies above the 400 by 600 minimum, so the size is kept as asked.
struct GuitarPage
{
    GuitarPage()
    {
        page.resize(620, 620);
        page.show();
    }
    QMMusic::GuitarChordsMainPage page{nullptr};
};

}  // namespace

// Each private slot is a test, and a slot ending in _data supplies the rows for the test of the
// same name. Qt Test calls init before every row.
class TestGuitarPage : public QObject
{
    Q_OBJECT

private slots:
    // Tests here switch the sound off and store favourites, and those settings outlive the page
    // that wrote them. Only the favourites count is reset, so a test that needs a favourite writes
    // both the count and the entry.
    void init()
    {
        QMWidgets::App* app = QMWidgets::App::instance();
        app->setSetting(QStringLiteral("TransposerSoundOn"), true);
        app->setSetting(QStringLiteral("FavoritesCount"), 0);
    }

    void buildsTheColumn()
    {
        // A volume other than 50 is set first, so that the 50 read back below can only come from
        // building the page.
        QMMultiMedia::AudioPoolPlayer::instance()->setVolume(10);
        GuitarPage guitar;
        QMMusic::ChordsMainPage& page = guitar.page;
        QCOMPARE(QMMultiMedia::AudioPoolPlayer::instance()->volume(), 50);
        QCOMPARE(page.minimumSize(), QSize(400, 600));
        auto* layout = qobject_cast<QVBoxLayout*>(page.layout());
        QVERIFY(layout);
        QCOMPARE(layout->count(), 4);
        QCOMPARE(layout->itemAt(0)->widget(), page.menuBar());
        QCOMPARE(layout->itemAt(1)->widget(), panelOf(&page));
        QCOMPARE(layout->itemAt(2)->widget(), chordViewOf(&page));
        QCOMPARE(layout->itemAt(3)->widget(), transposerOf(&page));
        QCOMPARE(layout->spacing(), 0);
        QCOMPARE(layout->contentsMargins(), QMargins());
    }

    // One short side is enough to make a screen small: 470 by 800 and 800 by 470 both count, while
    // 1280 by 800 does not.
    void screenSizeDecidesPolicies_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<bool>("small");
        QTest::newRow("narrow desktop") << QSize(470, 800) << true;
        QTest::newRow("low desktop") << QSize(800, 470) << true;
        QTest::newRow("normal desktop") << QSize(1280, 800) << false;
    }

    void screenSizeDecidesPolicies()
    {
        QFETCH(QSize, screen);
        QFETCH(bool, small);
        // The pretended screen has to be in place before the page is built, since the policies are
        // read straight after construction with no further call.
        TestSupport::ScreenSizeOverride pretend(screen);
        const QMMusic::GuitarChordsMainPage page(nullptr);
        const QSizePolicy panel = panelOf(const_cast<QMMusic::GuitarChordsMainPage*>(&page))->sizePolicy();
        const QSizePolicy view = chordViewOf(const_cast<QMMusic::GuitarChordsMainPage*>(&page))->sizePolicy();
        // A fresh frame's policy stands for "left alone": on a normal screen the page must not
        // have changed the policy of the panel or the view.
        const QSizePolicy own = QFrame().sizePolicy();
        if (small) {
            QCOMPARE(panel.horizontalPolicy(), QSizePolicy::Expanding);
            QCOMPARE(panel.verticalPolicy(), QSizePolicy::Expanding);
            QCOMPARE(view.horizontalPolicy(), QSizePolicy::Preferred);
            QCOMPARE(view.verticalPolicy(), QSizePolicy::Fixed);
        } else {
            QCOMPARE(panel, own);
            QCOMPARE(view, own);
        }
    }

    // An empty path stands for a silent string. Four strings with two empty ones must yield two
    // paths, and the relative Resources paths come out absolute.
    void playHandsOnlySoundingPaths_data()
    {
        QTest::addColumn<QStringList>("paths");
        QTest::addColumn<QStringList>("played");
        const QString low = QStringLiteral("Resources/guitar_440_E2.mp3");
        const QString high = QStringLiteral("Resources/guitar_440_E4.mp3");
        QTest::newRow("silent strings between") << QStringList{QString(), low, QString(), high}
                                                << QStringList{absoluteSamplePath(QStringLiteral("guitar_440_E2.mp3")),
                                                               absoluteSamplePath(QStringLiteral("guitar_440_E4.mp3"))};
        // High before low is the reverse of the first row, so a player that sorted its paths would
        // fail here.
        QTest::newRow("order kept") << QStringList{high, low}
                                    << QStringList{absoluteSamplePath(QStringLiteral("guitar_440_E4.mp3")),
                                                   absoluteSamplePath(QStringLiteral("guitar_440_E2.mp3"))};
        QTest::newRow("only silent strings") << QStringList{QString(), QString()} << QStringList();
        QTest::newRow("nothing") << QStringList() << QStringList();
    }

    void playHandsOnlySoundingPaths()
    {
        QFETCH(QStringList, paths);
        QFETCH(QStringList, played);
        QMMusic::GuitarChordsMainPage page(nullptr);
        TestSupport::PoolPathRecorder recorder;
        page.slotPlayChord(paths);
        QCOMPARE(recorder.paths(), played);
    }

    // setChord goes through the chooser: buttons, views and the chord that play sounds.
    void setChordShowsAndPlaysThatChord()
    {
        GuitarPage guitar;
        // Recording starts before either setChord call. The final comparison expects only the six
        // samples of A, which also proves that setChord itself sounds nothing.
        TestSupport::PoolPathRecorder recorder;
        guitar.page.setChord(QStringLiteral("F #m7"));
        QCOMPARE(guitar.page.chordName(), QStringLiteral("F #m7"));
        QVERIFY(viewsShow(&guitar.page, 129, QStringLiteral("F #m7"), valuesOf("guitar", 129)));

        guitar.page.setChord(QStringLiteral("A"));
        QCOMPARE(guitar.page.chordName(), QStringLiteral("A"));
        QVERIFY(viewsShow(&guitar.page, 0, QStringLiteral("A"), valuesOf("guitar", 0)));
        clickPlay(&guitar.page);
        QCOMPARE(recorder.paths(), guitarPaths("E2 A2 E3 A3 Cd4 E4"));
        QCOMPARE(recorder.count(), 6);
    }

    // A tab click makes its chord the page's chord and, while Sound is on, plays it once.
    void tabClickShowsAndPlays()
    {
        GuitarPage guitar;
        addTab(&guitar.page, CMajor);
        addTab(&guitar.page, G7);
        // A tab's text is the root, a line break and the rest of the name, so G7 is "G\n7" and
        // plain C is "C\n" with nothing after the break.
        QCOMPARE(guitar.page.chords(), QStringList({QStringLiteral("C\n"), QStringLiteral("G\n7")}));

        // Created after the tabs are added, so the list compared below holds the sound of the tab
        // click alone.
        TestSupport::PoolPathRecorder recorder;
        clickTab(&guitar.page, 0);
        QCOMPARE(guitar.page.currentTabIndex(), 0);
        QVERIFY(viewsShow(&guitar.page, CMajor, QStringLiteral("C"), valuesOf("guitar", CMajor)));
        QCOMPARE(recorder.paths(), guitarPaths("G2 C3 E3 G3 C4 E4"));

        recorder.clear();
        // The caption tells the present state, so clicking "Sound On" switches the sound off. The
        // next tab click must then change the views and stay silent.
        QTest::mouseClick(transposerButton(&guitar.page, QStringLiteral("Sound On")), Qt::LeftButton);
        clickTab(&guitar.page, 1);
        QVERIFY(viewsShow(&guitar.page, G7, QStringLiteral("G7"), valuesOf("guitar", G7)));
        QCOMPARE(recorder.count(), 0);

        // The chord view's own play button still sounds the chord shown.
        clickPlay(&guitar.page);
        QCOMPARE(recorder.paths(), guitarPaths("G2 B2 D3 G3 B3 F4"));
    }

    void forwardersReachTheStrip()
    {
        QMMusic::GuitarChordsMainPage page(nullptr);
        // With no tabs in the strip there is no selection, which is reported as -1.
        QCOMPARE(page.currentTabIndex(), -1);
        QCOMPARE(page.chords(), QStringList());
        const QStringList tabs{QStringLiteral("C\n"), QStringLiteral("G\n7"), QStringLiteral("A\nm")};
        page.setChords(tabs);
        QCOMPARE(transposerOf(&page)->chords(), tabs);
        QCOMPARE(transposerOf(&page)->tabBar()->count(), 3);
        page.setCurrentTabIndex(2);
        QCOMPARE(transposerOf(&page)->tabBar()->currentIndex(), 2);
        // Only indexes 0 to 2 exist. An index out of range is ignored and the selection stays at
        // 2.
        page.setCurrentTabIndex(7);
        QCOMPARE(transposerOf(&page)->tabBar()->currentIndex(), 2);
        // And back: what the strip holds is what the page reports.
        transposerOf(&page)->setChords(tabs.mid(1));
        QCOMPARE(page.chords(), tabs.mid(1));
        transposerOf(&page)->setCurrentTabIndex(0);
        QCOMPARE(page.currentTabIndex(), 0);

        QMWidgets::App::instance()->setSetting(QStringLiteral("TransposerSoundOn"), false);
        // Writing the setting is not enough by itself; the page takes it over when it is told to
        // load it.
        page.loadSoundSetting();
        QVERIFY(!transposerOf(&page)->isSoundOn());
        QVERIFY(transposerButton(&page, QStringLiteral("Sound Off")));

        QMWidgets::App::instance()->setSetting(QStringLiteral("FavoritesCount"), 1);
        // A stored favourite is its name, a colon, and tab texts separated by commas. This one
        // holds two tabs, D and A7, and the menu shows only "Waltz".
        QMWidgets::App::instance()->setSetting(QStringLiteral("Favorite0"), QStringLiteral("Waltz:D\n,A\n7"));
        page.updateFavoritesMenu();
        QVERIFY(menuTexts(transposerOf(&page)->favoritesMenu()).contains(QStringLiteral("Waltz")));
    }

    // What the main window does when the user picks another instrument: the chord, the
    // sequence and its selected tab come over; favourites and sound are read again from the
    // settings the first page wrote; nothing sounds on the way.
    void instrumentSwitchCarriesTheState()
    {
        GuitarPage guitar;
        // Built before the guitar page changes anything, so it starts with the old sound state and
        // without the new favourite. That makes the later reloads visible.
        QMMusic::UkuleleChordsMainPage ukulele(nullptr);
        ukulele.resize(620, 620);
        ukulele.show();

        addTab(&guitar.page, CMajor);
        addTab(&guitar.page, G7);
        addTab(&guitar.page, DMinorSeventh);
        // The selected tab is G7, but the chooser then moves the page to Dm7. Chord and selected
        // tab differ on purpose, so the switch has to carry both and mixing them up would show.
        clickTab(&guitar.page, 1);
        clickChord(&guitar.page, DMinorSeventh);
        QTest::mouseClick(transposerButton(&guitar.page, QStringLiteral("Sound On")), Qt::LeftButton);

        // Must exist before the menu entry is triggered, because the name dialog is modal and
        // holds up the trigger until someone answers it.
        TestSupport::ModalAnswerer answerer([](QWidget* modal) {
            auto* dialog = qobject_cast<QInputDialog*>(modal);
            QVERIFY(dialog);
            dialog->setTextValue(QStringLiteral("Evening song"));
            dialog->accept();
        });
        menuEntry(transposerOf(&guitar.page)->favoritesMenu(), QStringLiteral("&Save..."))->trigger();
        QVERIFY(answerer.answered());
        QVERIFY(!menuTexts(transposerOf(&ukulele)->favoritesMenu()).contains(QStringLiteral("Evening song")));
        QVERIFY(transposerOf(&ukulele)->isSoundOn());

        TestSupport::PoolPathRecorder recorder;
        const QString name = guitar.page.chordName();
        const QStringList tabs = guitar.page.chords();
        const int tab = guitar.page.currentTabIndex();
        // The tabs go over before the index, since an index without a tab is ignored. The chord
        // follows the index, and the checks below expect Dm7 with tab 1 still selected.
        ukulele.setChords(tabs);
        ukulele.setCurrentTabIndex(tab);
        ukulele.updateFavoritesMenu();
        ukulele.setChord(name);
        ukulele.loadSoundSetting();

        QCOMPARE(name, QStringLiteral("Dm7"));
        QCOMPARE(ukulele.chordName(), name);
        QCOMPARE(ukulele.chords(), tabs);
        QCOMPARE(ukulele.currentTabIndex(), 1);
        QVERIFY(viewsShow(&ukulele, DMinorSeventh, name, valuesOf("ukulele", DMinorSeventh)));
        QVERIFY(menuTexts(transposerOf(&ukulele)->favoritesMenu()).contains(QStringLiteral("Evening song")));
        QVERIFY(!transposerOf(&ukulele)->isSoundOn());
        QCOMPARE(recorder.count(), 0);

        // The sound state came over as off, so even a real tab click on the second page changes
        // the views without playing.
        clickTab(&ukulele, 0);
        QVERIFY(viewsShow(&ukulele, CMajor, QStringLiteral("C"), valuesOf("ukulele", CMajor)));
        QCOMPARE(recorder.count(), 0);
    }

    // The empty row keeps the toolkit's own tab size. The other makes tabs 40 pixels high, where a
    // strip that grew with its first tab would move its buttons furthest.
    void firstChordKeepsTheStripsButtonsInPlace_data()
    {
        QTest::addColumn<QString>("styleSheet");
        QTest::newRow("toolkit's tabs") << QString();
        QTest::newRow("the program's tall tabs") << QStringLiteral("QTabBar::tab { height: 40px; width: 55px; }");
    }

    // The strip keeps its height when its first tab comes, so its buttons stay under the
    // pointer: a quick second click on "+" adds a second chord.
    void firstChordKeepsTheStripsButtonsInPlace()
    {
        QFETCH(QString, styleSheet);
        QMMusic::GuitarChordsMainPage page(nullptr);
        page.setStyleSheet(styleSheet);
        page.resize(620, 620);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        clickChord(&page, CMajor);
        // Lets pending layout work finish, so that the places measured next are settled ones.
        QCoreApplication::processEvents();
        const QMap<QString, QRect> before = stripButtonPlaces(&page);
        // One fixed point serves both clicks and is not worked out again, just as a resting
        // pointer would behave.
        const QPoint onAdd = before.value(QStringLiteral("+")).center();

        QWidget* first = clickPageAt(&page, onAdd);
        QVERIFY(first);
        QCOMPARE(first->objectName(), QStringLiteral("PushButtonAdd"));
        QCOMPARE(page.chords(), QStringList({QStringLiteral("C\n")}));
        // The layout has settled once the bar holds its tab in full.
        QMMusic::ChordsTabBar* bar = transposerOf(&page)->tabBar();
        QTRY_VERIFY(bar->height() >= bar->tabRect(0).height());
        QCOMPARE(stripButtonPlaces(&page), before);

        QWidget* second = clickPageAt(&page, onAdd);
        QVERIFY(second);
        QCOMPARE(second->objectName(), QStringLiteral("PushButtonAdd"));
        // The same chord may stand in the strip twice; the second click adds another C and does
        // not replace the first.
        QCOMPARE(page.chords(), QStringList({QStringLiteral("C\n"), QStringLiteral("C\n")}));
    }

    // The -1 is not used for the empty strip. In the other row tab 1 is selected beforehand, so
    // ending on tab 0 must be the work of the loading.
    void loadedFavoriteShowsTheHighlightedChord_data()
    {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<int>("selectedBefore");
        QTest::newRow("empty strip") << QStringList() << -1;
        QTest::newRow("another sequence, its last tab shown")
            << QStringList({QStringLiteral("C\n"), QStringLiteral("G\n7")}) << 1;
    }

    // Loading a favourite highlights its first chord, and the page shows that chord; nothing
    // sounds, as nothing was clicked in the sequence.
    void loadedFavoriteShowsTheHighlightedChord()
    {
        QFETCH(QStringList, before);
        QFETCH(int, selectedBefore);
        QMWidgets::App* app = QMWidgets::App::instance();
        app->setSetting(QStringLiteral("FavoritesCount"), 1);
        app->setSetting(QStringLiteral("Favorite0"), QStringLiteral("Waltz:D\nm7,A\n7,G\n"));
        GuitarPage guitar;
        QVERIFY(QTest::qWaitForWindowExposed(&guitar.page));
        if (!before.isEmpty()) {
            addTab(&guitar.page, CMajor);
            addTab(&guitar.page, G7);
            QCOMPARE(guitar.page.chords(), before);
            clickTab(&guitar.page, selectedBefore);
        }
        // The page is put on C, which is not in the favourite, so the Dm7 expected later cannot be
        // left over from before.
        clickChord(&guitar.page, CMajor);

        TestSupport::PoolPathRecorder recorder;
        QVERIFY(pickFavorite(&guitar.page, QStringLiteral("Waltz")));
        QCOMPARE(guitar.page.chords(),
                 QStringList({QStringLiteral("D\nm7"), QStringLiteral("A\n7"), QStringLiteral("G\n")}));
        QCOMPARE(guitar.page.currentTabIndex(), 0);
        QVERIFY(viewsShow(&guitar.page, DMinorSeventh, QStringLiteral("Dm7"), valuesOf("guitar", DMinorSeventh)));
        QCOMPARE(guitar.page.chordName(), QStringLiteral("Dm7"));
        QCOMPARE(recorder.count(), 0);
    }

    void builtInFavourite()
    {
        // Exactly one colon may occur in the text, and ten tabs follow it. A sharp root keeps its
        // space, as in "F #\n7".
        const QStringList parts = QMMusic::defaultFavoriteText.split(QLatin1Char(':'));
        QCOMPARE(parts.size(), 2);
        QCOMPARE(parts.first(), QStringLiteral("Lanterns on the Quay"));
        const QStringList tabs = parts.last().split(QLatin1Char(','));
        QCOMPARE(tabs.size(), 10);
        QCOMPARE(tabs.at(2), QStringLiteral("F #\n7"));
        QCOMPARE(tabs.at(4), QStringLiteral("D\n"));
        QCOMPARE(tabs.last(), QStringLiteral("F\n"));
    }

    // The page's children and its shop go with it; nothing deletes them by hand.
    void teardownTakesEverything()
    {
        auto* page = new QMMusic::GuitarChordsMainPage(nullptr);
        // The shop is created by this call, so it has to come before the lookup that takes a
        // pointer to it.
        page->initShop();
        const QList<QPointer<QObject>> parts{page->menuBar(), panelOf(page), chordViewOf(page), transposerOf(page),
                                             page->findChild<QMMusic::MusicShopBase*>()};
        // Every part must exist first; otherwise a pointer that was null from the start would pass
        // the check after the deletion.
        for (const QPointer<QObject>& part : parts)
            QVERIFY(part);
        delete page;
        for (const QPointer<QObject>& part : parts)
            QVERIFY(part.isNull());
    }
};

// The moc include that follows is needed because the Q_OBJECT class is declared in a .cpp file.
STRUMBRELLA_TEST_MAIN(TestGuitarPage)
#include "tst_GuitarPage.moc"
