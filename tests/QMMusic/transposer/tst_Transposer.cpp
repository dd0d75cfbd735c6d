/*
 * Checks the strip of chord tabs alone and joined to the chord chooser: adding, removing, clicking
 * and transposing tabs, and the stored sound switch. Page puts the two in one window and records
 * chord changes and play requests in a single list, so a test can compare what was sent and in
 * which order. A tab holds its chord as root, line break and type, while the chooser's name has no
 * break. Settings are cleared before every case, and favourites a strip is to load are stored
 * before it is built.
 */
#include <TestMain.h>

#include <QMMusic/chords/ChordsButtonsPanel.h>
#include <QMMusic/transposer/ChordsTabBar.h>
#include <QMMusic/transposer/Transposer.h>

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QVBoxLayout>

using QMMusic::ChordsButtonsPanel;
using QMMusic::Transposer;

namespace {

// "C|,F #|m" -> {"C\n", "F #\nm"}: tab texts written with a bar for the line break.
QStringList tabs(const QString& text)
{
    QStringList result;
    // Splitting an empty text gives one empty item, not none; without this return the transposing
    // row with no tabs would ask for a single blank tab.
    if (text.isEmpty())
        return result;
    for (QString tab : text.split(QLatin1Char(',')))
        result.append(tab.replace(QLatin1Char('|'), QLatin1Char('\n')));
    return result;
}

// Finds a button by the text it shows now. The sound button changes its text, so "Sound On" gives
// null while the switch is off; a test that clicks it twice keeps the pointer instead.
QPushButton* button(Transposer* strip, const QString& text)
{
    for (auto* candidate : strip->findChildren<QPushButton*>()) {
        if (candidate->text() == text)
            return candidate;
    }
    return nullptr;
}

QAction* transposeEntry(Transposer* strip, const QString& text)
{
    for (QAction* entry : strip->transposeMenu()->actions()) {
        if (entry->text() == text)
            return entry;
    }
    return nullptr;
}

// Gives an invalid variant for a key that is not stored, which sets it apart from a stored false.
QVariant storedSetting(const char* key)
{
    return QMWidgets::App::instance()->setting(QString::fromLatin1(key), QVariant());
}

}  // namespace

class TestTransposer : public QObject
{
    Q_OBJECT

    // A strip with its chooser, shown, as on a page.
    struct Page
    {
        QWidget window;
        ChordsButtonsPanel* panel = new ChordsButtonsPanel;
        Transposer* strip = new Transposer;
        QStringList events;  // "chord <index> <name>" and "play", in the order they came

        // Adding the widgets to the layout makes the window their parent, so it deletes panel and
        // strip. The strip needs setButtonsPanel(), as without a chooser it adds, transposes and
        // plays nothing. The window is shown and awaited because tests click at positions taken
        // from the laid-out tabs.
        Page()
        {
            auto* layout = new QVBoxLayout(&window);
            layout->addWidget(panel);
            layout->addWidget(strip);
            strip->setButtonsPanel(panel);
            QObject::connect(panel, &ChordsButtonsPanel::chordChanged, [this](int index, const QString& name) {
                events.append(QStringLiteral("chord %1 %2").arg(index).arg(name));
            });
            QObject::connect(strip, &Transposer::play, [this] { events.append(QStringLiteral("play")); });
            window.resize(640, 400);
            window.show();
            if (!QTest::qWaitForWindowExposed(&window))
                qWarning("strip not exposed");
        }

        QMMusic::ChordsTabBar* bar() const { return strip->tabBar(); }
        void clickTab(int index) { QTest::mouseClick(bar(), Qt::LeftButton, {}, bar()->tabRect(index).center()); }
    };

private slots:
    void init()
    {
        QMWidgets::App::instance()->settings()->clear();
    }

    void startsEmptyWithItsButtons()
    {
        Transposer strip;
        QCOMPARE(strip.objectName(), QStringLiteral("Transposer"));
        QCOMPARE(strip.currentTabIndex(), -1);
        QVERIFY(strip.chords().isEmpty());
        QVERIFY(strip.tabBar()->isMovable());
        QVERIFY(strip.tabBar()->usesScrollButtons());
        QVERIFY(strip.findChild<QFrame*>(QStringLiteral("TransposerFrame")));

        auto* add = strip.findChild<QPushButton*>(QStringLiteral("PushButtonAdd"));
        auto* remove = strip.findChild<QPushButton*>(QStringLiteral("PushButtonRemove"));
        QCOMPARE(add->text(), QStringLiteral("+"));
        QCOMPARE(add->toolTip(), QStringLiteral("Add chord"));
        QCOMPARE(remove->text(), QStringLiteral("-"));
        QCOMPARE(remove->toolTip(), QStringLiteral("Remove selected chord"));
        QCOMPARE(add->minimumSize(), QSize(40, 40));
        QCOMPARE(add->maximumSize(), QSize(40, 40));
        for (const char* text : {"Sound On", "Transpose", "Favorites"}) {
            QPushButton* b = button(&strip, QString::fromLatin1(text));
            QVERIFY2(b, text);
            QCOMPARE(b->objectName(), QStringLiteral("TransposerButton"));
            QCOMPARE(b->minimumHeight(), 40);
            QCOMPARE(b->maximumHeight(), 40);
        }
        for (auto* b : strip.findChildren<QPushButton*>())
            QVERIFY(b->isFlat());
    }

    // There is no entry for 0 or 12 steps, as either would leave the roots where they are. Steps
    // up and down overlap: "11 #" reaches the same roots as "1 b".
    void transposeMenuOffersElevenStepsEachWay()
    {
        Transposer strip;
        QCOMPARE(strip.transposeMenu()->objectName(), QStringLiteral("TransposerMenu"));
        QStringList texts;
        for (QAction* entry : strip.transposeMenu()->actions())
            texts.append(entry->text());
        QCOMPARE(texts, QStringList({"11 #", "10 #", "9 #", "8 #", "7 #", "6 #", "5 #", "4 #", "3 #", "2 #", "1 #",
                                     "1 b", "2 b", "3 b", "4 b", "5 b", "6 b", "7 b", "8 b", "9 b", "10 b", "11 b"}));
        QCOMPARE(button(&strip, QStringLiteral("Transpose"))->menu(), strip.transposeMenu());
    }

    // The chooser's "G #maj7" becomes "G #\nmaj7" on the tab, and "A" becomes "A\n" with nothing
    // after the break. The first tab becomes current by itself; the second is appended without
    // being selected, so the index stays 0.
    void addAppendsTheChoosersChord()
    {
        Page page;
        page.panel->setChord(QStringLiteral("G #maj7"));
        QTest::mouseClick(page.strip->findChild<QPushButton*>(QStringLiteral("PushButtonAdd")), Qt::LeftButton);
        QCOMPARE(page.strip->chords(), tabs("G #|maj7"));
        QCOMPARE(page.strip->currentTabIndex(), 0);

        page.panel->setChord(QStringLiteral("A"));
        page.strip->slotAddChord();
        QCOMPARE(page.strip->chords(), tabs("G #|maj7,A|"));
        QCOMPARE(page.strip->currentTabIndex(), 0);
    }

    void buttonsFollowTheNumberOfTabs()
    {
        Page page;
        auto enabled = [&page] {
            QStringList on;
            for (const char* text : {"-", "Sound On", "Transpose", "+", "Favorites"}) {
                if (button(page.strip, QString::fromLatin1(text))->isEnabled())
                    on.append(QString::fromLatin1(text));
            }
            // Index 1 is the "&Save..." entry, after "&New". It follows the number of tabs as "-",
            // "Sound On" and "Transpose" do, while "+" and "Favorites" stay enabled, being the
            // ways to fill an empty strip.
            if (page.strip->favoritesMenu()->actions().at(1)->isEnabled())
                on.append(QStringLiteral("save"));
            return on;
        };
        QCOMPARE(enabled(), QStringList({"+", "Favorites"}));
        page.strip->slotAddChord();
        QCOMPARE(enabled(), QStringList({"-", "Sound On", "Transpose", "+", "Favorites", "save"}));
        QTest::mouseClick(button(page.strip, QStringLiteral("-")), Qt::LeftButton);
        QVERIFY(page.strip->chords().isEmpty());
        QCOMPARE(enabled(), QStringList({"+", "Favorites"}));
        // The sound switch keeps its state while disabled.
        QVERIFY(page.strip->isSoundOn());
    }

    void removeTakesTheCurrentTab()
    {
        Page page;
        page.strip->setChords(tabs("C|,D|m,E|7"));
        page.strip->setCurrentTabIndex(1);
        page.strip->slotRemoveChord();
        QCOMPARE(page.strip->chords(), tabs("C|,E|7"));
        page.strip->setCurrentTabIndex(7);  // not a tab: ignored
        QVERIFY(page.strip->currentTabIndex() >= 0);
    }

    // play() carries no chord, so the chord change has to arrive first; in the other order a
    // listener would still have the chord from before the click.
    void clickingATabSetsTheChordThenPlays()
    {
        Page page;
        page.strip->setChords(tabs("C|,F #|m7"));
        page.clickTab(1);
        QCOMPARE(page.events, QStringList({"chord 129 F #m7", "play"}));
        QCOMPARE(page.panel->chordName(), QStringLiteral("F #m7"));
        QCOMPARE(page.strip->currentTabIndex(), 1);
    }

    // The strip highlights the loaded favourite's first chord, and the page shows that chord
    // without sounding it.
    void loadingAFavoriteShowsItsFirstChord()
    {
        QMWidgets::App* app = QMWidgets::App::instance();
        app->setSetting(QStringLiteral("FavoritesCount"), 1);
        app->setSetting(QStringLiteral("Favorite0"), QStringLiteral("Blues:E\n7,A\n7,B\n7"));
        Page page;
        page.panel->setChord(QStringLiteral("C"));
        // Setting the chooser to C may itself have been recorded, and the exact comparison below
        // needs a list that starts empty.
        page.events.clear();
        QAction* entry = nullptr;
        for (QAction* candidate : page.strip->favoritesMenu()->actions()) {
            if (candidate->text() == QLatin1String("Blues"))
                entry = candidate;
        }
        QVERIFY(entry);
        entry->trigger();
        QCOMPARE(page.strip->chords(), tabs("E|7,A|7,B|7"));
        QCOMPARE(page.strip->currentTabIndex(), 0);
        QCOMPARE(page.panel->chordName(), QStringLiteral("E7"));
        QCOMPARE(page.events, QStringList({QStringLiteral("chord %1 E7").arg(ChordsButtonsPanel::chordIndex("E7"))}));
    }

    // The click still hands the chord to the chooser; the switch holds back only the "play" that
    // would follow it.
    void soundOffClicksDoNotPlay()
    {
        Page page;
        page.strip->setChords(tabs("C|,D|"));
        QTest::mouseClick(button(page.strip, QStringLiteral("Sound On")), Qt::LeftButton);
        page.clickTab(1);
        QCOMPARE(page.events, QStringList({"chord 55 D"}));
    }

    void releaseBesideTheTabsDoesNothing()
    {
        Page page;
        page.strip->setChords(tabs("E|"));
        // The strip's tabs fill the bar; narrow ones leave room beside them.
        page.bar()->setExpanding(false);
        const QRect tab = page.bar()->tabRect(0);
        // The click lands 10 pixels to the right of the tab, so the bar must reach further than
        // that; otherwise the click could miss the bar and the test would pass without having
        // tried anything.
        QVERIFY(page.bar()->width() > tab.right() + 20);
        QSignalSpy clicked(page.bar(), SIGNAL(tabClicked()));
        QTest::mouseClick(page.bar(), Qt::LeftButton, {}, QPoint(tab.right() + 10, tab.center().y()));
        QCOMPARE(clicked.size(), 0);
        QVERIFY(page.events.isEmpty());

        page.strip->slotNewFavorite();
        QTest::mouseClick(page.bar(), Qt::LeftButton, {}, QPoint(5, 5));
        QVERIFY(page.events.isEmpty());
        // Nothing to hand over even when asked directly.
        page.strip->slotTabClicked();
        QVERIFY(page.events.isEmpty());
    }

    // The signal carries the new number of tabs, not the index of the one that changed: two
    // additions and a removal give 1, 2 and 1.
    void tabBarCountsInsertionsAndRemovals()
    {
        QMMusic::ChordsTabBar bar;
        QSignalSpy counts(&bar, SIGNAL(countChanged(int)));
        bar.addTab(QStringLiteral("A\n"));
        bar.addTab(QStringLiteral("B\n"));
        bar.removeTab(0);
        QCOMPARE(counts.size(), 3);
        QCOMPARE(QList<int>({counts.at(0).at(0).toInt(), counts.at(1).at(0).toInt(), counts.at(2).at(0).toInt()}),
                 QList<int>({1, 2, 1}));
    }

    // Empty, the bar is as tall as a row of chord tabs, with or without scroll buttons, so the
    // strip does not grow when its first chord comes.
    void emptyBarKeepsTheHeightOfAChordTab_data()
    {
        QTest::addColumn<bool>("scrollButtons");
        QTest::newRow("scroll buttons") << true;
        QTest::newRow("no scroll buttons") << false;
    }

    void emptyBarKeepsTheHeightOfAChordTab()
    {
        QFETCH(bool, scrollButtons);
        QMMusic::ChordsTabBar bar;
        bar.setUsesScrollButtons(scrollButtons);
        const int emptyHeight = bar.sizeHint().height();
        const int emptyMinimum = bar.minimumSizeHint().height();
        bar.addTab(QStringLiteral("G #\nmaj7"));
        // Without this the comparisons below could hold between heights that are both zero. The
        // empty bar's heights had to be taken before the tab was added.
        QVERIFY(bar.sizeHint().height() > 20);
        QCOMPARE(emptyHeight, bar.sizeHint().height());
        QCOMPARE(emptyMinimum, bar.minimumSizeHint().height());
    }

    void soundSwitchIsStoredAndShared()
    {
        Page page;
        // The sound button is disabled on an empty strip and would ignore the click, so a tab
        // comes first.
        page.strip->slotAddChord();
        QPushButton* sound = button(page.strip, QStringLiteral("Sound On"));
        QVERIFY(sound->isCheckable());
        QVERIFY(sound->isChecked());
        // On is the state when nothing is stored, and showing it does not write it.
        QVERIFY(!storedSetting("TransposerSoundOn").isValid());

        QTest::mouseClick(sound, Qt::LeftButton);
        QCOMPARE(sound->text(), QStringLiteral("Sound Off"));
        QCOMPARE(storedSetting("TransposerSoundOn"), QVariant(false));

        // A new strip reads the stored switch while it is built; one that already exists is told
        // with loadSoundSetting(), as below once the value has changed back.
        Transposer other;
        QVERIFY(!other.isSoundOn());
        QVERIFY(button(&other, QStringLiteral("Sound Off")));

        QTest::mouseClick(sound, Qt::LeftButton);
        QCOMPARE(sound->text(), QStringLiteral("Sound On"));
        QCOMPARE(storedSetting("TransposerSoundOn"), QVariant(true));
        other.loadSoundSetting();
        QVERIFY(other.isSoundOn());
        QVERIFY(button(&other, QStringLiteral("Sound On")));
    }

    // A known root moves by the entry's number of semitones and the type after the bar stays.
    // Counting C as 0, "2 #" takes B b from 10 to 12, which wraps to 0, C, and G # from 8 to 10,
    // spelled A # because it had a sharp. "1 b" takes C from 0 to -1, which wraps to 11, B. Going
    // n steps down equals 12 - n up, so "5 b" and "7 #" expect the same tabs.
    void transposesEveryTab_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        // Roots without a sharp move along C, D b, D, E b, ...; roots with one along C, C #, D, D #, ...
        QTest::newRow("1 #") << "1 #" << "C|,F #|m,B b|7,G #|maj7,E|dim" << "D b|,G|m,B|7,A|maj7,F|dim";
        QTest::newRow("2 #") << "2 #" << "C|,F #|m,B b|7,G #|maj7,E|dim" << "D|,G #|m,C|7,A #|maj7,G b|dim";
        QTest::newRow("3 #") << "3 #" << "C|,F #|m,B b|7,G #|maj7,E|dim" << "E b|,A|m,D b|7,B|maj7,G|dim";
        QTest::newRow("4 #") << "4 #" << "C|,F #|m,B b|7,G #|maj7,E|dim" << "E|,A #|m,D|7,C|maj7,A b|dim";
        QTest::newRow("5 #") << "5 #" << "C|,F #|m,B b|7,G #|maj7,E|dim" << "F|,B|m,E b|7,C #|maj7,A|dim";
        QTest::newRow("6 #") << "6 #" << "C|,F #|m,B b|7,G #|maj7,E|dim" << "G b|,C|m,E|7,D|maj7,B b|dim";
        QTest::newRow("7 #") << "7 #" << "C|,F #|m,B b|7,G #|maj7,E|dim" << "G|,C #|m,F|7,D #|maj7,B|dim";
        QTest::newRow("8 #") << "8 #" << "C|,F #|m,B b|7,G #|maj7,E|dim" << "A b|,D|m,G b|7,E|maj7,C|dim";
        QTest::newRow("9 #") << "9 #" << "C|,F #|m,B b|7,G #|maj7,E|dim" << "A|,D #|m,G|7,F|maj7,D b|dim";
        QTest::newRow("10 #") << "10 #" << "C|,F #|m,B b|7,G #|maj7,E|dim" << "B b|,E|m,A b|7,F #|maj7,D|dim";
        QTest::newRow("11 #") << "11 #" << "C|,F #|m,B b|7,G #|maj7,E|dim" << "B|,F|m,A|7,G|maj7,E b|dim";
        QTest::newRow("1 b") << "1 b" << "C|,F #|m,B b|7,G #|maj7,E|dim" << "B|,F|m,A|7,G|maj7,E b|dim";
        QTest::newRow("2 b") << "2 b" << "C|,F #|m,B b|7,G #|maj7,E|dim" << "B b|,E|m,A b|7,F #|maj7,D|dim";
        QTest::newRow("3 b") << "3 b" << "C|,F #|m,B b|7,G #|maj7,E|dim" << "A|,D #|m,G|7,F|maj7,D b|dim";
        QTest::newRow("4 b") << "4 b" << "C|,F #|m,B b|7,G #|maj7,E|dim" << "A b|,D|m,G b|7,E|maj7,C|dim";
        QTest::newRow("5 b") << "5 b" << "C|,F #|m,B b|7,G #|maj7,E|dim" << "G|,C #|m,F|7,D #|maj7,B|dim";
        QTest::newRow("6 b") << "6 b" << "C|,F #|m,B b|7,G #|maj7,E|dim" << "G b|,C|m,E|7,D|maj7,B b|dim";
        QTest::newRow("7 b") << "7 b" << "C|,F #|m,B b|7,G #|maj7,E|dim" << "F|,B|m,E b|7,C #|maj7,A|dim";
        QTest::newRow("8 b") << "8 b" << "C|,F #|m,B b|7,G #|maj7,E|dim" << "E|,A #|m,D|7,C|maj7,A b|dim";
        QTest::newRow("9 b") << "9 b" << "C|,F #|m,B b|7,G #|maj7,E|dim" << "E b|,A|m,D b|7,B|maj7,G|dim";
        QTest::newRow("10 b") << "10 b" << "C|,F #|m,B b|7,G #|maj7,E|dim" << "D|,G #|m,C|7,A #|maj7,G b|dim";
        QTest::newRow("11 b") << "11 b" << "C|,F #|m,B b|7,G #|maj7,E|dim" << "D b|,G|m,B|7,A|maj7,F|dim";
        // The four spellings the root lists lack are moved through their equivalents.
        QTest::newRow("1 # from C b F b E # B #") << "1 #" << "C b|m,F b|,E #|7,B #|sus4" << "C|m,F|,F #|7,C #|sus4";
        QTest::newRow("1 b from C b F b E # B #") << "1 b" << "C b|m,F b|,E #|7,B #|sus4" << "B b|m,E b|,E|7,B|sus4";
        QTest::newRow("11 # from C b F b E # B #") << "11 #" << "C b|m,F b|,E #|7,B #|sus4" << "B b|m,E b|,E|7,B|sus4";
        QTest::newRow("5 b from C b F b E # B #") << "5 b" << "C b|m,F b|,E #|7,B #|sus4" << "G b|m,B|,C|7,G|sus4";
        // H is in neither root list and stays, while D beside it still moves 3 steps to F.
        QTest::newRow("text that is no chord") << "3 #" << "H|m,D|" << "H|m,F|";
        QTest::newRow("no tabs") << "3 #" << "" << "";
    }

    void transposesEveryTab()
    {
        QFETCH(QString, entry);
        QFETCH(QString, before);
        QFETCH(QString, after);
        Page page;
        page.strip->setChords(tabs(before));
        // Tab 1 instead of 0, so that a fall back to the first tab would be noticed. The row
        // without tabs keeps index -1.
        if (page.strip->tabBar()->count() > 1)
            page.strip->setCurrentTabIndex(1);
        const int current = page.strip->currentTabIndex();
        const QString chord = page.panel->chordName();
        QAction* action = transposeEntry(page.strip, entry);
        QVERIFY(action);
        action->trigger();
        QCOMPARE(page.strip->chords(), tabs(after));
        // Only the texts change: the tab and the chooser stay until a tab is clicked.
        QCOMPARE(page.strip->currentTabIndex(), current);
        QCOMPARE(page.panel->chordName(), chord);
        QVERIFY(page.events.isEmpty());
    }

    // The number of steps is read from the action's text. "x #" has none, a new action has no text
    // and a null one has nothing to read; in all three cases the tabs stay.
    void entryWithoutANumberChangesNothing()
    {
        Page page;
        page.strip->setChords(tabs("C|,D|"));
        QAction odd(QStringLiteral("x #"));
        page.strip->transpose(&odd, true);
        QAction empty;
        page.strip->transpose(&empty, false);
        page.strip->transpose(nullptr, true);
        QCOMPARE(page.strip->chords(), tabs("C|,D|"));
    }

    // Adding takes its chord from the chooser, and transposing and clicking also do nothing
    // without one. setChords() and the current index work on their own.
    void withoutAChooserTheStripOnlyHoldsTabs()
    {
        Transposer strip;
        QSignalSpy play(&strip, SIGNAL(play()));
        strip.slotAddChord();
        QVERIFY(strip.chords().isEmpty());
        strip.setChords(tabs("C|,D|"));
        strip.transpose(transposeEntry(&strip, QStringLiteral("2 #")), true);
        QCOMPARE(strip.chords(), tabs("C|,D|"));
        strip.setCurrentTabIndex(1);
        strip.slotTabClicked();
        QCOMPARE(play.size(), 0);
    }

    void chordsCarryOverToAnotherStrip()
    {
        Page first;
        first.strip->setChords(tabs("D|m7,A|,B b|sus4"));
        first.strip->setCurrentTabIndex(2);
        Page second;
        // The earlier tab shows that setChords() replaces the strip's tabs and does not append to
        // them.
        second.strip->setChords(tabs("E|"));
        second.strip->setChords(first.strip->chords());
        // Set after the chords, since index 2 is not a tab while the strip holds just one, and
        // would be ignored.
        second.strip->setCurrentTabIndex(first.strip->currentTabIndex());
        QCOMPARE(second.strip->chords(), tabs("D|m7,A|,B b|sus4"));
        QCOMPARE(second.strip->currentTabIndex(), 2);
        // Carrying over plays nothing.
        QVERIFY(second.events.isEmpty());
    }
};

// Provides main() for this test. The .moc file is included after the class because a Q_OBJECT
// class declared in a .cpp gets its meta-object code from there.
STRUMBRELLA_TEST_MAIN(TestTransposer)
#include "tst_Transposer.moc"
