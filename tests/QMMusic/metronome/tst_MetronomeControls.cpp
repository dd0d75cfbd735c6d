// The metronome's control panel and beat row with real presses: tempo steps and their limits,
// the tempo rows, the beat-count menu, the name column on small screens, the beat labels.
#include <ScreenSizeOverride.h>
#include <TestMain.h>

#include <QMMusic/metronome/MetronomeBeats.h>
#include <QMMusic/metronome/MetronomeControls.h>

#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTreeWidget>

#include <memory>

using QMMusic::MetronomeBeats;
using QMMusic::MetronomeControls;

namespace {

// Matches by object name through the whole widget tree, so the names passed in must equal the ones
// the panel sets, letter for letter.
QPushButton* button(QWidget* controls, const char* name)
{
    return controls->findChild<QPushButton*>(QLatin1String(name));
}

// No name is given, so this yields the first tree found; the tests rely on the panel holding just
// one.
QTreeWidget* listOf(QWidget* controls)
{
    return controls->findChild<QTreeWidget*>();
}

// Reads the label rather than tempo(), so a test can tell what the user sees from what the panel
// holds.
QString shownTempo(QWidget* controls)
{
    return controls->findChild<QLabel*>(QStringLiteral("TempoLabel"))->text();
}

// With no current row the result is an empty string, which fails a comparison with a readable
// message instead of crashing.
QString currentRow(QWidget* controls)
{
    QTreeWidgetItem* item = listOf(controls)->currentItem();
    return item ? item->text(0) : QString();
}

void clickRow(QWidget* controls, const QString& name)
{
    QTreeWidget* list = listOf(controls);
    // value(0) gives null for an empty result, which the next check catches before the item is
    // used.
    QTreeWidgetItem* item = list->findItems(name, Qt::MatchExactly, 0).value(0);
    QVERIFY(item);
    const QRect cell = list->visualItemRect(item);
    // The click goes to the viewport because visualItemRect() answers in viewport coordinates; the
    // tree widget itself would take them with a different origin.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
}

// As a user gets there: a click on the row that holds the tempo, then steps up from its start.
void reachTempo(QWidget* controls, const QString& row, int rowStart, int tempo)
{
    // rowStart has to be the lowest tempo of the row, since the loop counts its presses from
    // there: Allegro from 109 to 120 takes eleven.
    clickRow(controls, row);
    for (int t = rowStart; t < tempo; ++t)
        button(controls, "TempoIncButton")->click();
    // Stops a wrong rowStart here, before the step under test could be blamed for it.
    QCOMPARE(shownTempo(controls), QString::number(tempo));
}

// Keeps the order and the repeats of the emissions, so a tempo reported twice appears twice.
QList<int> emittedTempos(const QSignalSpy& spy)
{
    QList<int> tempos;
    for (const QList<QVariant>& call : spy)
        tempos << call.at(0).toInt();
    return tempos;
}

std::unique_ptr<MetronomeControls> shownControls()
{
    // Built without a parent, so the returned pointer is the sole owner and the panel goes away at
    // the end of each test.
    auto controls = std::make_unique<MetronomeControls>(nullptr);
    controls->resize(320, 320);
    controls->show();
    return controls;
}

}  // namespace

class TestMetronomeControls : public QObject
{
    Q_OBJECT

private slots:
    void startsAtLargoWithFourBeats();
    void tempoRowsCoverTheWholeRange();
    // Qt Test calls the function ending in _data first, then runs its namesake once for each row
    // added there.
    void tempoSteps_data();
    void tempoSteps();
    void clickingRowJumpsToItsStart();
    void beatCountMenu_data();
    void beatCountMenu();
    void nameColumnNarrowsOnSmallScreens_data();
    void nameColumnNarrowsOnSmallScreens();
    void beatRowShowsAndHighlights();
};

void TestMetronomeControls::startsAtLargoWithFourBeats()
{
    auto controls = shownControls();
    // Read before any press, so these are the panel's own defaults; other tests build on them,
    // such as the one that steps down from 38.
    QCOMPARE(controls->tempo(), 38);
    QCOMPARE(shownTempo(controls.get()), QStringLiteral("38"));
    QCOMPARE(currentRow(controls.get()), QStringLiteral("Largo"));
    QCOMPARE(controls->beatsCount(), 4);
    QCOMPARE(button(controls.get(), "BeatCombo")->text(), QStringLiteral("4"));
    QVERIFY(!button(controls.get(), "VisibleTickButton")->isChecked());
    QVERIFY(!button(controls.get(), "AudiableTickButton")->isChecked());
    QCOMPARE(button(controls.get(), "AudiableTickButton")->toolTip(), QStringLiteral("Audiable Tick"));
    QVERIFY(listOf(controls.get())->isHeaderHidden());
}

// Each row's range continues where the previous one ends, and a click on it sets its lowest tempo.
void TestMetronomeControls::tempoRowsCoverTheWholeRange()
{
    auto controls = shownControls();
    QTreeWidget* list = listOf(controls.get());
    QCOMPARE(list->topLevelItemCount(), 6);
    const QStringList names = {QStringLiteral("Largo"),    QStringLiteral("Adagio"),  QStringLiteral("Andante"),
                               QStringLiteral("Moderato"), QStringLiteral("Allegro"), QStringLiteral("Presto")};
    // Carries the tempo at which the next row has to begin. Largo ends at 56, so Adagio must begin
    // at 57; a gap or an overlap fails at the row where it occurs.
    int nextLowest = MetronomeControls::slowestTempo;
    for (int row = 0; row < list->topLevelItemCount(); ++row) {
        QTreeWidgetItem* item = list->topLevelItem(row);
        QCOMPARE(item->text(0), names.at(row));
        const QStringList range = item->text(1).split(QLatin1Char('-'));
        // Makes sure both ends of the range exist before they are read.
        QCOMPARE(range.size(), 2);
        QCOMPARE(range.at(0).toInt(), nextLowest);
        nextLowest = range.at(1).toInt() + 1;

        clickRow(controls.get(), item->text(0));
        QCOMPARE(controls->tempo(), range.at(0).toInt());
    }
    // After the last row the counter stands one past its upper end, hence the step back before
    // comparing.
    QCOMPARE(nextLowest - 1, MetronomeControls::fastestTempo);
}

void TestMetronomeControls::tempoSteps_data()
{
    // The first three columns bring the panel to its starting tempo, the fourth names the button
    // pressed once, and the rest describe the state and signals after that press.
    QTest::addColumn<QString>("row");
    QTest::addColumn<int>("rowStart");
    QTest::addColumn<int>("start");
    QTest::addColumn<QByteArray>("step");
    QTest::addColumn<int>("expectedTempo");
    QTest::addColumn<QString>("expectedRow");
    QTest::addColumn<QList<int>>("expectedSignals");

    QTest::newRow("plus inside a row") << "Moderato" << 97 << 100 << QByteArray("TempoIncButton") << 101
                                       << "Moderato" << QList<int>{101};
    QTest::newRow("minus inside a row") << "Moderato" << 97 << 100 << QByteArray("TempoDecButton") << 99
                                        << "Moderato" << QList<int>{99};
    QTest::newRow("plus at the top stays and still reports")
        << "Presto" << 169 << 208 << QByteArray("TempoIncButton") << 208 << "Presto" << QList<int>{208};
    QTest::newRow("minus at the bottom stays and still reports")
        << "Largo" << 38 << 38 << QByteArray("TempoDecButton") << 38 << "Largo" << QList<int>{38};
    // The new row's start is the step itself, reported a second time.
    QTest::newRow("plus into the next row") << "Largo" << 38 << 56 << QByteArray("TempoIncButton") << 57
                                            << "Adagio" << QList<int>{57, 57};
    // Not back to the lower row's start of 38.
    QTest::newRow("minus into the previous row") << "Adagio" << 57 << 57 << QByteArray("TempoDecButton") << 56
                                                 << "Largo" << QList<int>{56};
    // The same downward crossing at the upper end of the scale: the tempo becomes 168, not
    // Allegro's start of 109.
    QTest::newRow("minus from Presto to Allegro") << "Presto" << 169 << 169 << QByteArray("TempoDecButton") << 168
                                                  << "Allegro" << QList<int>{168};
}

void TestMetronomeControls::tempoSteps()
{
    QFETCH(QString, row);
    QFETCH(int, rowStart);
    QFETCH(int, start);
    QFETCH(QByteArray, step);
    QFETCH(int, expectedTempo);
    QFETCH(QString, expectedRow);
    QFETCH(QList<int>, expectedSignals);

    auto controls = shownControls();
    reachTempo(controls.get(), row, rowStart, start);
    // Created only after the starting tempo is reached, so the presses that led there are not
    // counted.
    QSignalSpy intervals(controls.get(), SIGNAL(intervalChanged(int)));
    button(controls.get(), step.constData())->click();

    QCOMPARE(controls->tempo(), expectedTempo);
    QCOMPARE(currentRow(controls.get()), expectedRow);
    QCOMPARE(emittedTempos(intervals), expectedSignals);
}

void TestMetronomeControls::clickingRowJumpsToItsStart()
{
    auto controls = shownControls();
    reachTempo(controls.get(), QStringLiteral("Allegro"), 109, 120);
    QSignalSpy intervals(controls.get(), SIGNAL(intervalChanged(int)));

    // Allegro is already the current row, so this click neither resets the tempo to 109 nor emits
    // anything.
    clickRow(controls.get(), QStringLiteral("Allegro"));
    QCOMPARE(controls->tempo(), 120);
    QVERIFY(intervals.isEmpty());

    clickRow(controls.get(), QStringLiteral("Andante"));
    QCOMPARE(controls->tempo(), 71);
    // Coming back from another row does set the start: 109, not the 120 held earlier.
    clickRow(controls.get(), QStringLiteral("Allegro"));
    QCOMPARE(controls->tempo(), 109);
    QCOMPARE(emittedTempos(intervals), (QList<int>{71, 109}));
}

void TestMetronomeControls::beatCountMenu_data()
{
    QTest::addColumn<QString>("choice");
    QTest::newRow("no accent") << "0";
    QTest::newRow("two") << "2";
    QTest::newRow("seven") << "7";
    QTest::newRow("twelve") << "12";
}

void TestMetronomeControls::beatCountMenu()
{
    QFETCH(QString, choice);
    auto controls = shownControls();
    QPushButton* countButton = button(controls.get(), "BeatCombo");
    QMenu* menu = countButton->menu();
    QVERIFY(menu);
    QStringList offered;
    for (QAction* action : menu->actions())
        offered << action->text();
    // Also guarantees that the lookup below finds the choice. There is no entry for 1, so position
    // and count differ: "7" sits at index 6.
    QCOMPARE(offered, QString("0 2 3 4 5 6 7 8 9 10 11 12").split(QLatin1Char(' ')));

    QSignalSpy counts(controls.get(), SIGNAL(beatsCountChanged(int)));
    // Triggers the action directly, without opening the popup.
    menu->actions().at(offered.indexOf(choice))->trigger();
    QCOMPARE(countButton->text(), choice);
    QCOMPARE(controls->beatsCount(), choice.toInt());
    QCOMPARE(counts.count(), 1);
    QCOMPARE(counts.at(0).at(0).toInt(), choice.toInt());
}

void TestMetronomeControls::nameColumnNarrowsOnSmallScreens_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<int>("width");
    QTest::newRow("desktop") << QSize(1280, 800) << 115;
    // One side below 480 is enough to narrow the column, whichever side it is; both must reach 480
    // for the wide one.
    QTest::newRow("narrow") << QSize(479, 800) << 65;
    QTest::newRow("low") << QSize(800, 479) << 65;
    QTest::newRow("just large enough") << QSize(480, 480) << 115;
}

void TestMetronomeControls::nameColumnNarrowsOnSmallScreens()
{
    QFETCH(QSize, screen);
    QFETCH(int, width);
    // Has to stand before the panel is constructed, because the width is read straight after
    // construction with no show or resize between.
    TestSupport::ScreenSizeOverride override(screen);
    MetronomeControls controls(nullptr);
    QCOMPARE(listOf(&controls)->columnWidth(0), width);
}

void TestMetronomeControls::beatRowShowsAndHighlights()
{
    MetronomeBeats beats(nullptr);
    // Needed for the counts below: isVisible() is false for a child as long as its window is not
    // shown.
    beats.show();
    const QList<QLabel*> labels = beats.findChildren<QLabel*>(QStringLiteral("Beat"));
    QCOMPARE(labels.size(), 12);
    const auto visibleCount = [&labels] {
        return int(std::count_if(labels.cbegin(), labels.cend(), [](QLabel* l) { return l->isVisible(); }));
    };
    // The highlight is read from the enabled state; returning every enabled index also exposes a
    // previous beat left highlighted.
    const auto enabled = [&labels] {
        QList<int> indexes;
        for (int i = 0; i < labels.size(); ++i) {
            if (labels.at(i)->isEnabled())
                indexes << i;
        }
        return indexes;
    };
    QVERIFY(enabled().isEmpty());

    beats.slotSetBeats(5);
    QCOMPARE(visibleCount(), 5);
    QVERIFY(labels.at(4)->isVisible() && !labels.at(5)->isVisible());
    // Beats are indexed from zero, so 2 is the third of the five labels.
    beats.setCurrentBeat(2);
    QCOMPARE(enabled(), QList<int>{2});

    // Hidden labels may be the highlighted one: nothing is seen.
    beats.slotSetBeats(2);
    beats.setCurrentBeat(3);
    QCOMPARE(enabled(), QList<int>{3});
    QCOMPARE(visibleCount(), 2);

    // Counts and indexes outside the row change nothing.
    for (int wrong : {13, -1}) {
        beats.slotSetBeats(wrong);
        beats.setCurrentBeat(wrong);
    }
    // Twelve is a valid count but one past the last index, 11, so it is tried as an index only.
    beats.setCurrentBeat(12);
    QCOMPARE(beats.beatsCount(), 2);
    QCOMPARE(visibleCount(), 2);
    QCOMPARE(enabled(), QList<int>{3});

    // Zero, unlike the rejected counts above, is accepted and empties the row.
    beats.slotSetBeats(0);
    QCOMPARE(visibleCount(), 0);
}

STRUMBRELLA_TEST_MAIN(TestMetronomeControls)
#include "tst_MetronomeControls.moc"
