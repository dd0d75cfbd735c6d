/*
 * Works the Favorites menu of a Transposer strip and the dialogs behind it, then compares what the
 * strip, its menu and the settings store hold. The store is a count plus numbered "name:chords"
 * texts; cases either write it by hand before building a strip, or act through a strip and read it
 * back. It is cleared before every case, since leftovers would change what the next strip loads.
 * Dialogs block the code that opens them, so their answers are arranged beforehand. For changes
 * made side by side, a second strip or a helper process plays the other window.
 */
#include "FavoritesDriver.h"

#include <ModalAnswerer.h>
#include <TestMain.h>

#include <QMMusic/transposer/DefaultFavorite.h>
#include <QMMusic/transposer/FavoritesDeleteDlg.h>
#include <QMMusic/transposer/Transposer.h>

#include <QMWidgets/dialogs/MMessageBox.h>

#include <QAccessible>
#include <QAction>
#include <QFile>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QKeySequence>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>

#include <algorithm>

using QMMusic::Transposer;
using TestSupport::ModalAnswerer;
using namespace FavoritesDriver;

namespace {

const QString BuiltInName = QStringLiteral("Lanterns on the Quay");

QMWidgets::App* app()
{
    return QMWidgets::App::instance();
}

// Writes Favorite0, Favorite1 and so on in the order given, which need not be sorted. An empty
// list still stores a count of 0, which differs from no count at all: without one a strip offers
// the built-in favourite. Call it before building the strip under test.
void storeFavorites(const QStringList& values)
{
    app()->setSetting(QStringLiteral("FavoritesCount"), values.size());
    for (int i = 0; i < values.size(); ++i)
        app()->setSetting(QStringLiteral("Favorite%1").arg(i), values.at(i));
}

// The chords a test stores under a name, different for every name.
QString songOf(const QString& name)
{
    // The length of the name becomes the root of the first chord: "Verse" has 5 letters and gives
    // "5|7,D|m,G #|", which tabs() turns into "5\n7", "D\nm" and "G #\n".
    return QStringLiteral("%1|7,D|m,G #|").arg(name.size());
}

// A second program window on the same settings store: another page of this program, or
// another program started beside this test.
class OtherWindow
{
public:
    virtual ~OtherWindow() = default;
    virtual void save(const QString& name) = 0;
    virtual bool remove(const QString& name) = 0;
    // True when the window ended without a fault.
    virtual bool close() { return true; }
};

// Lives in the same process as the strip under test, but its own Transposer keeps its own copy of
// the list. There is no process to end, so it inherits close().
class OtherPage : public OtherWindow
{
public:
    void save(const QString& name) override
    {
        m_strip.setChords(tabs(songOf(name)));
        saveThroughMenu(&m_strip, name);
    }
    bool remove(const QString& name) override { return deleteThroughMenu(&m_strip, name).found; }

private:
    Transposer m_strip;
};

// Runs the helper in a process of its own, so the two lists can meet only through the store.
// Commands go to its standard input, one per line, and save() and remove() wait for a one-line
// answer, which keeps a script's steps in order across both processes.
class OtherProgram : public OtherWindow
{
public:
    OtherProgram()
    {
        // The helper's error output goes straight to this test's own, leaving standard output to
        // the answers; a message mixed in there would be taken for one.
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(TestSupport::buildPath(QStringLiteral(FAVORITES_PEER)), QStringList());
        // Waits for the greeting before any command is sent. A helper that fails to start or stays
        // silent gives "no answer" and leaves m_ready false.
        m_ready = answer() == QLatin1String("ready");
    }
    ~OtherProgram() override
    {
        // Still running here means close() was not reached or did not succeed, as when a failed
        // check left the test early. Killing it keeps the helper from outliving the test.
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }
    bool ready() const { return m_ready; }
    void save(const QString& name) override
    {
        // A tab stands between name and chords because both may hold spaces. The chords travel in
        // their form with bars, as a real line break would end the command too early.
        m_process.write((QStringLiteral("save ") + name + QLatin1Char('\t') + songOf(name) + QLatin1Char('\n')).toUtf8());
        m_lastAnswer = answer();
    }
    bool remove(const QString& name) override
    {
        m_process.write((QStringLiteral("delete ") + name + QLatin1Char('\n')).toUtf8());
        m_lastAnswer = answer();
        return m_lastAnswer == QLatin1String("deleted");
    }
    bool close() override
    {
        m_process.write("quit\n");
        m_process.closeWriteChannel();
        // save() returns nothing, so a last save that got no answer comes to light here. With no
        // command sent, m_lastAnswer is still null and passes.
        return m_process.waitForFinished(20000) && m_process.exitStatus() == QProcess::NormalExit
               && m_process.exitCode() == 0 && m_lastAnswer != QLatin1String("no answer");
    }

private:
    // Gives the next line without its line break. Output may arrive in pieces, so a wake-up with
    // half a line goes round again; the limit of 20 seconds starts anew with each wait. A process
    // that has ended also gives "no answer".
    QString answer()
    {
        while (!m_process.canReadLine()) {
            if (!m_process.waitForReadyRead(20000))
                return QStringLiteral("no answer");
        }
        return QString::fromUtf8(m_process.readLine()).trimmed();
    }

    QProcess m_process;
    QString m_lastAnswer;
    bool m_ready = false;
};

}  // namespace

class TestFavorites : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and each data row. With the count gone, the
    // next strip offers the built-in favourite, which many expected lists rely on.
    void init()
    {
        app()->settings()->clear();
    }

    // Four fixed entries, the separator "--" included, come before the names; the sizes written "4
    // + ..." further on count them. Saving is enabled only once the strip has tabs.
    void builtInFavoriteWhenNoneIsStored()
    {
        Transposer strip;
        QCOMPARE(strip.favoritesMenu()->objectName(), QStringLiteral("FavoritesMenu"));
        QCOMPARE(menuTexts(&strip), QStringList({"&New", "&Save...", "&Delete...", "--", BuiltInName}));
        QVERIFY(!menuEntry(&strip, QStringLiteral("&Save..."))->isEnabled());
        QCOMPARE(strip.deleteDialog()->names(), QStringList({BuiltInName}));

        menuEntry(&strip, BuiltInName)->trigger();
        QCOMPARE(strip.chords(), tabs("B|m,E|m,F #|7,A|7,D|,D|m,G|m,A|7,C|7,F|"));
        QVERIFY(menuEntry(&strip, QStringLiteral("&Save..."))->isEnabled());
    }

    // The text has the stored form: name, colon, chords parted by commas. A chord is root, line
    // break and type, so a plain major chord still ends in its line break, like "D\n" at index 4.
    void builtInFavoriteText()
    {
        const QStringList parts = QMMusic::defaultFavoriteText.split(QLatin1Char(':'));
        QCOMPARE(parts.size(), 2);
        QCOMPARE(parts.first(), BuiltInName);
        const QStringList chords = parts.last().split(QLatin1Char(','));
        QCOMPARE(chords.size(), 10);
        QCOMPARE(chords.at(4), QStringLiteral("D\n"));
        QCOMPARE(chords.last(), QStringLiteral("F\n"));
    }

    void newEmptiesTheStrip()
    {
        Transposer strip;
        strip.setChords(tabs("A|,B|,C|"));
        menuEntry(&strip, QStringLiteral("&New"))->trigger();
        QVERIFY(strip.chords().isEmpty());
        QVERIFY(!menuEntry(&strip, QStringLiteral("&Save..."))->isEnabled());
    }

    // The first save also writes the built-in favourite, which was offered but not stored until
    // then: the count becomes 2, and "Lanterns on the Quay" is Favorite0 because it sorts before
    // "Song".
    void saveStoresTheTabsInNameOrder()
    {
        Transposer strip;
        strip.setChords(tabs("A|,E|7,D|"));
        const SaveOutcome outcome = saveThroughMenu(&strip, QStringLiteral("Song"));
        QVERIFY(outcome.asked);
        QCOMPARE(outcome.dialogTitle, QStringLiteral("Save Favorite|Favorite's Name:"));
        QVERIFY(outcome.warningTitle.isEmpty());

        QCOMPARE(app()->setting(QStringLiteral("FavoritesCount"), 0).toInt(), 2);
        QCOMPARE(app()->setting(QStringLiteral("Favorite0"), QString()).toString(), QMMusic::defaultFavoriteText);
        QCOMPARE(app()->setting(QStringLiteral("Favorite1"), QString()).toString(),
                 QStringLiteral("Song:A\n,E\n7,D\n"));
        QCOMPARE(menuTexts(&strip), QStringList({"&New", "&Save...", "&Delete...", "--", BuiltInName, "Song"}));

        strip.slotNewFavorite();
        menuEntry(&strip, QStringLiteral("Song"))->trigger();
        QCOMPARE(strip.chords(), tabs("A|,E|7,D|"));
    }

    void savingUnderAnExistingNameReplacesIt()
    {
        Transposer strip;
        strip.setChords(tabs("A|"));
        saveThroughMenu(&strip, QStringLiteral("Song"));
        strip.setChords(tabs("G|m,C|"));
        const SaveOutcome outcome = saveThroughMenu(&strip, QStringLiteral("Song"));
        QVERIFY(outcome.warningTitle.isEmpty());
        QCOMPARE(app()->setting(QStringLiteral("FavoritesCount"), 0).toInt(), 2);
        QCOMPARE(strip.favorites().value(QStringLiteral("Song")), tabs("G|m,C|"));
    }

    void unusableNamesAreRefused_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("accept");
        QTest::addColumn<QString>("warning");
        QTest::newRow("cancelled") << QStringLiteral("Song") << false << QString();
        QTest::newRow("empty") << QString() << true << QStringLiteral("Can not create the favorite without name");
        // The stored form separates name and chords with ":"; such a name would come back cut.
        QTest::newRow("with a colon") << QStringLiteral("Verse: 1") << true
                                      << QStringLiteral("The name of a favorite can not contain \":\"");
        QTest::newRow("only a colon") << QStringLiteral(":") << true
                                      << QStringLiteral("The name of a favorite can not contain \":\"");
    }

    void unusableNamesAreRefused()
    {
        QFETCH(QString, name);
        QFETCH(bool, accept);
        QFETCH(QString, warning);
        Transposer strip;
        strip.setChords(tabs("A|,D|"));
        const SaveOutcome outcome = saveThroughMenu(&strip, name, accept);
        QVERIFY(outcome.asked);
        QCOMPARE(outcome.warningTitle, warning.isEmpty() ? QString() : QStringLiteral("Warning"));
        QVERIFY2(outcome.warningText.contains(warning), qPrintable(outcome.warningText));
        // A refused save must not write even the built-in favourite. The settings object is asked
        // directly here, so the key needs its group in front, which app()->setting() does without.
        QVERIFY(!app()->settings()->contains(QStringLiteral("Strumbrella/FavoritesCount")));
        QCOMPARE(strip.favorites().keys(), QStringList({BuiltInName}));
    }

    // A name refused for its ":" is not lost: the dialog comes back holding it, to be mended.
    void refusedNameComesBackToBeMended()
    {
        Transposer strip;
        strip.setChords(tabs("A|,D|"));
        // Each string answers one opening of the dialog, and offered records the text found there:
        // nothing at first, then "Verse: 1" after its colon had it refused. The second name is
        // accepted and gets the chords still on the strip.
        const SaveOutcome outcome =
            saveThroughMenu(&strip, QStringList({QStringLiteral("Verse: 1"), QStringLiteral("Verse 1")}));
        QVERIFY2(outcome.warningText.contains(QStringLiteral("The name of a favorite can not contain \":\"")),
                 qPrintable(outcome.warningText));
        QCOMPARE(outcome.offered, QStringList({QString(), QStringLiteral("Verse: 1")}));
        QCOMPARE(strip.favorites().keys(), QStringList({BuiltInName, QStringLiteral("Verse 1")}));
        QCOMPARE(strip.favorites().value(QStringLiteral("Verse 1")), tabs("A|,D|"));
    }

    // The store is written as b, a, C. The menu sorts by character code, capitals first, giving C,
    // a, b; the dialog lists the reverse, so its row 1 is "a". After the deletion the rest are
    // numbered afresh, "C" as Favorite0 and "b" as Favorite1.
    void deleteShowsNamesInReverseOrderAndRemovesTheChosenOne()
    {
        storeFavorites({QStringLiteral("b:B\n"), QStringLiteral("a:A\nm"), QStringLiteral("C:C\n7")});
        Transposer strip;
        QCOMPARE(menuTexts(&strip), QStringList({"&New", "&Save...", "&Delete...", "--", "C", "a", "b"}));

        QStringList listed;
        QString preselected;
        QString focused;
        QString question;
        std::unique_ptr<ModalAnswerer> confirm;
        ModalAnswerer chooser([&](QWidget* modal) {
            auto* dialog = qobject_cast<QMMusic::FavoritesDeleteDlg*>(modal);
            QVERIFY(dialog);
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Delete the chords"));
            listed = dialog->names();
            preselected = dialog->selectedName();
            if (auto* focus = qobject_cast<QPushButton*>(dialog->focusWidget()))
                focused = focus->text();
            dialog->findChild<QListWidget*>()->setCurrentRow(1);
            // Must be waiting before the click below, which opens the question and does not return
            // until it is answered. It is held outside the callback so that it does not end with
            // the callback's scope.
            confirm = std::make_unique<ModalAnswerer>(ModalAnswerer::inspectThen(
                [&](QWidget* box) { question = labelTexts(box); }, clickOrClose(QStringLiteral("Yes"))));
            QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("DeleteButton")), Qt::LeftButton);
        });
        menuEntry(&strip, QStringLiteral("&Delete..."))->trigger();

        QCOMPARE(listed, QStringList({"b", "a", "C"}));
        QCOMPARE(preselected, QStringLiteral("b"));
        QCOMPARE(focused, QStringLiteral("&Cancel"));
        QVERIFY2(question.contains(QStringLiteral("Remove the favorite:\n \"a\"?")), qPrintable(question));
        QCOMPARE(strip.favorites().keys(), QStringList({"C", "b"}));
        QCOMPARE(menuTexts(&strip), QStringList({"&New", "&Save...", "&Delete...", "--", "C", "b"}));
        QCOMPARE(app()->setting(QStringLiteral("FavoritesCount"), 0).toInt(), 2);
        QCOMPARE(app()->setting(QStringLiteral("Favorite0"), QString()).toString(), QStringLiteral("C:C\n7"));
        QCOMPARE(app()->setting(QStringLiteral("Favorite1"), QString()).toString(), QStringLiteral("b:B\n"));
    }

    void deleteKeepsTheFavoriteUnlessConfirmed_data()
    {
        QTest::addColumn<bool>("chooseDelete");
        QTest::addColumn<QString>("answer");
        QTest::newRow("dialog cancelled") << false << QString();
        QTest::newRow("question answered No") << true << QStringLiteral("No");
        QTest::newRow("question closed") << true << QString();
    }

    void deleteKeepsTheFavoriteUnlessConfirmed()
    {
        QFETCH(bool, chooseDelete);
        QFETCH(QString, answer);
        storeFavorites({QStringLiteral("Keep:A\n")});
        Transposer strip;
        std::unique_ptr<ModalAnswerer> confirm;
        ModalAnswerer chooser([&](QWidget* modal) {
            if (!chooseDelete) {
                QTest::mouseClick(ModalAnswerer::findButton(modal, QStringLiteral("&Cancel")), Qt::LeftButton);
                return;
            }
            confirm = std::make_unique<ModalAnswerer>(answer.isEmpty() ? ModalAnswerer::close()
                                                                       : clickOrClose(answer));
            QTest::mouseClick(ModalAnswerer::findButton(modal, QStringLiteral("&Delete")), Qt::LeftButton);
        });
        strip.slotDeleteFavorite();
        QVERIFY(chooser.answered());
        // When the dialog is cancelled, confirm stays null because the question must not come up;
        // in the two other rows it must have been met.
        QCOMPARE(bool(confirm && confirm->answered()), chooseDelete);
        QCOMPARE(strip.favorites().keys(), QStringList({"Keep"}));
        QCOMPARE(app()->setting(QStringLiteral("Favorite0"), QString()).toString(), QStringLiteral("Keep:A\n"));
    }

    // A stored count of 0 means an emptied list, while a missing count brings the built-in
    // favourite back; the fallback of -1 below tells the two apart. The inner block ends the first
    // strip, so the next one starts from the store alone.
    void deletingTheLastFavoriteKeepsTheBuiltInAway()
    {
        {
            Transposer strip;
            std::unique_ptr<ModalAnswerer> confirm;
            ModalAnswerer chooser([&](QWidget* modal) {
                confirm = std::make_unique<ModalAnswerer>(clickOrClose(QStringLiteral("Yes")));
                QTest::mouseClick(ModalAnswerer::findButton(modal, QStringLiteral("&Delete")), Qt::LeftButton);
            });
            strip.slotDeleteFavorite();
            QVERIFY(confirm && confirm->answered());
            QVERIFY(strip.favorites().isEmpty());
            QCOMPARE(menuTexts(&strip), QStringList({"&New", "&Save...", "&Delete...", "--"}));
        }
        QCOMPARE(app()->setting(QStringLiteral("FavoritesCount"), -1).toInt(), 0);
        Transposer next;
        QVERIFY(next.favorites().isEmpty());
        QVERIFY(next.deleteDialog()->names().isEmpty());

        // With nothing to choose, "&Delete" in the dialog asks nothing further.
        ModalAnswerer chooser(clickOrClose(QStringLiteral("&Delete")));
        // Watches for a question that must not come. It has to be set up before the slot runs, and
        // the wait below keeps events going until it times out, so a late question would still be
        // noticed.
        ModalAnswerer question(ModalAnswerer::reject(), 300);
        next.slotDeleteFavorite();
        QVERIFY(chooser.answered());
        QTRY_VERIFY(question.timedOut());
        QVERIFY(!question.answered());
    }

    // Count and values are separate columns so that they can disagree: a count of 3 with one value
    // leaves Favorite1 and Favorite2 missing. Text without a colon serves as both the name and the
    // single chord. A count of 0 or less brings no built-in favourite.
    void storedValuesAreReadAsStored_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("firstChords");
        // Keys counted but missing read as the built-in favourite, which shows once.
        QTest::newRow("missing keys") << 3 << QStringList({"X:A\n"}) << QStringList({BuiltInName, "X"})
                                      << tabs("B|m,E|m,F #|7,A|7,D|,D|m,G|m,A|7,C|7,F|");
        QTest::newRow("no colon") << 1 << QStringList({"Plain"}) << QStringList({"Plain"}) << QStringList({"Plain"});
        QTest::newRow("count 0") << 0 << QStringList() << QStringList() << QStringList();
        QTest::newRow("negative count") << -2 << QStringList() << QStringList() << QStringList();
    }

    void storedValuesAreReadAsStored()
    {
        QFETCH(int, count);
        QFETCH(QStringList, values);
        QFETCH(QStringList, names);
        QFETCH(QStringList, firstChords);
        storeFavorites(values);
        // Overrides the count storeFavorites() has just set to the number of values; in the other
        // order the row's own count would be lost.
        app()->setSetting(QStringLiteral("FavoritesCount"), count);
        Transposer strip;
        QCOMPARE(strip.favorites().keys(), names);
        // QMap::first() must not be called on an empty map.
        if (!names.isEmpty())
            QCOMPARE(strip.favorites().first(), firstChords);
    }

    // The slot learns the chosen entry from its sender, hence the connection from a foreign
    // action. Neither a name that is not stored nor a direct call without a sender may touch the
    // tabs.
    void entryOfAnUnknownFavoriteChangesNothing()
    {
        Transposer strip;
        strip.setChords(tabs("A|"));
        QAction stranger(QStringLiteral("Nobody"));
        connect(&stranger, SIGNAL(triggered()), &strip, SLOT(slotLoadFavorite()));
        stranger.trigger();
        strip.slotLoadFavorite();  // no sender at all
        QCOMPARE(strip.chords(), tabs("A|"));
    }

    // The names hold a comma, accents and an ampersand, which a settings file or a menu could
    // treat specially. The second chord takes the root three places on, wrapping round: i = 0
    // gives "A\nm7" and "D\n", i = 13 gives "D b\nm7" and, from place 16 % 14 = 2, "C #\n".
    void manyFavoritesSurviveARestart()
    {
        QMap<QString, QStringList> expected{{BuiltInName, tabs("B|m,E|m,F #|7,A|7,D|,D|m,G|m,A|7,C|7,F|")}};
        {
            Transposer strip;
            const QStringList roots{"A", "B b", "C #", "D", "E b", "F #", "G", "A b", "B", "C", "E", "F", "G b", "D b"};
            for (int i = 0; i < roots.size(); ++i) {
                const QString name = QStringLiteral("Song %1, \u00E9t\u00E9 & more").arg(i);
                const QStringList chords = tabs(roots.at(i) + QStringLiteral("|m7,") + roots.at((i + 3) % roots.size())
                                                + QStringLiteral("|"));
                strip.setChords(chords);
                saveThroughMenu(&strip, name);
                expected.insert(name, chords);
            }
            QCOMPARE(strip.favorites(), expected);
        }
        // QSettings may hold changes back, so they are written out before the file is copied.
        app()->settings()->sync();
        QCOMPARE(app()->settings()->status(), QSettings::NoError);

        // Read back from a copy of the file, so no settings object of this process answers from memory.
        QTemporaryDir folder;
        const QString copy = folder.filePath(QStringLiteral("copy.conf"));
        QVERIFY(QFile::copy(app()->settings()->fileName(), copy));
        QSettings reread(copy, QSettings::IniFormat);
        QCOMPARE(reread.value(QStringLiteral("Strumbrella/FavoritesCount")).toInt(), expected.size());
        // Stored numbers follow the map's order by character: Favorite1 is "Song 0", Favorite2
        // "Song 1" and Favorite3 "Song 10", as the comma after the 1 sorts before a 0.
        int i = 0;
        for (auto it = expected.constBegin(); it != expected.constEnd(); ++it, ++i) {
            QCOMPARE(reread.value(QStringLiteral("Strumbrella/Favorite%1").arg(i)).toString(),
                     it.key() + QLatin1Char(':') + it.value().join(QLatin1Char(',')));
        }

        Transposer afterRestart;
        QCOMPARE(afterRestart.favorites(), expected);
        QCOMPARE(afterRestart.favoritesMenu()->actions().size(), 4 + expected.size());
    }

    // Each window keeps its own copy of the list; whatever one saves or deletes, the other
    // must neither lose it nor bring it back. Steps: "here" or "there", "save" or "delete", name.
    void otherWindowsKeepTheirChanges_data()
    {
        QTest::addColumn<QString>("otherWindow");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("expected");
        // In the second script "here" was built before Chorus was saved, yet its delete must leave
        // Chorus stored. In the third "here" still has Verse in its own copy when it saves Bridge;
        // writing that copy out whole would bring Verse back. The expected names may stand in any
        // order, as the test sorts them.
        const struct
        {
            const char* name;
            QStringList steps;
            QStringList expected;
        } scripts[] = {
            {"saves in both", {"here save Verse", "there save Chorus", "here save Bridge"},
             {BuiltInName, "Bridge", "Chorus", "Verse"}},
            {"a delete keeps the other's save", {"there save Chorus", "here delete " + BuiltInName}, {"Chorus"}},
            {"a deleted one stays deleted", {"here save Verse", "there delete Verse", "here save Bridge"},
             {BuiltInName, "Bridge"}},
            {"the other's save can be deleted", {"there save Chorus", "here delete Chorus"}, {BuiltInName}},
            {"same name saved twice", {"there save Verse", "here save Verse", "there save Coda"},
             {BuiltInName, "Coda", "Verse"}},
        };
        for (const char* other : {"page", "program"}) {
            for (const auto& script : scripts)
                QTest::addRow("%s: %s", other, script.name) << other << script.steps << script.expected;
        }
    }

    void otherWindowsKeepTheirChanges()
    {
        QFETCH(QString, otherWindow);
        QFETCH(QStringList, steps);
        QFETCH(QStringList, expected);
        Transposer here;
        std::unique_ptr<OtherWindow> there;
        if (otherWindow == QLatin1String("program")) {
            auto program = std::make_unique<OtherProgram>();
            QVERIFY(program->ready());
            there = std::move(program);
        } else {
            there = std::make_unique<OtherPage>();
        }

        for (const QString& step : steps) {
            const QString window = step.section(QLatin1Char(' '), 0, 0);
            const QString action = step.section(QLatin1Char(' '), 1, 1);
            // Takes the whole rest of the step, as a name may have spaces: "here delete Lanterns
            // on the Quay" ends in the name "Lanterns on the Quay".
            const QString name = step.section(QLatin1Char(' '), 2);
            if (window == QLatin1String("here") && action == QLatin1String("save")) {
                here.setChords(tabs(songOf(name)));
                saveThroughMenu(&here, name);
            } else if (window == QLatin1String("here")) {
                QVERIFY2(deleteThroughMenu(&here, name).found, qPrintable(step));
            } else if (action == QLatin1String("save")) {
                there->save(name);
            } else {
                QVERIFY2(there->remove(name), qPrintable(step));
            }
        }
        // Comes before the store is read, so that the helper has ended and its writes are done.
        QVERIFY(there->close());
        std::sort(expected.begin(), expected.end());  // the favourites' own order

        // What the store holds, read by a strip built now, as at the next start.
        Transposer next;
        QCOMPARE(next.favorites().keys(), expected);
        for (const QString& name : expected) {
            if (name != BuiltInName)
                QCOMPARE(next.favorites().value(name), tabs(songOf(name)));
        }
        // Opening the menu here shows the store, not this window's old copy.
        here.favoritesMenu()->popup(QPoint(0, 0));
        here.favoritesMenu()->close();
        QStringList listed;
        for (const QString& name : expected)
            listed.append(favoriteEntry(&here, name) ? name : QStringLiteral("(missing) ") + name);
        QCOMPARE(listed, expected);
        // Catches entries that should be gone, which the search by expected name cannot see.
        QCOMPARE(menuTexts(&here).size(), 4 + expected.size());
    }

    // A name is shown, loaded and deleted exactly as it was typed.
    void namesShowAsWritten_data()
    {
        QTest::addColumn<QString>("name");
        // In a menu text "&" marks the next character as a shortcut and "&&" draws a single "&",
        // so a name put there unchanged would lose characters or gain a shortcut.
        QTest::newRow("ampersand") << QStringLiteral("&");
        QTest::newRow("two ampersands") << QStringLiteral("&&");
        QTest::newRow("words joined by an ampersand") << QStringLiteral("a & b");
        QTest::newRow("looks like a menu entry") << QStringLiteral("&Save...");
        QTest::newRow("HTML") << QStringLiteral("<b>Bold</b> &amp; <i>italic</i>");
        QTest::newRow("placeholders") << QStringLiteral("%1 and %2");
        QTest::newRow("quotes") << QStringLiteral("\"Hey\" it's 'me'");
        QTest::newRow("non-Latin") << QStringLiteral("\u041d\u043e\u0447\u044c \u591c \u039d\u03cd\u03c7\u03c4\u03b1");
    }

    void namesShowAsWritten()
    {
        QFETCH(QString, name);
        Transposer strip;
        strip.setChords(tabs("C|,G|7"));
        QVERIFY(saveThroughMenu(&strip, name).warningTitle.isEmpty());

        QAction* entry = favoriteEntry(&strip, name);
        QVERIFY(entry);
        // What the menu draws: the entry's text with its shortcut marks resolved.
        QAccessibleInterface* menu = QAccessible::queryAccessibleInterface(strip.favoritesMenu());
        QVERIFY(menu);
        const int row = strip.favoritesMenu()->actions().indexOf(entry);
        QCOMPARE(menu->child(row)->text(QAccessible::Name), name);
        // An ampersand left undoubled would show up here: "&Save..." taken as it stands gives
        // Alt+S.
        QVERIFY2(QKeySequence::mnemonic(entry->text()).isEmpty(), qPrintable(entry->text()));

        strip.slotNewFavorite();
        entry->trigger();
        QCOMPARE(strip.chords(), tabs("C|,G|7"));
        {
            Transposer afterRestart;
            QVERIFY(afterRestart.favorites().contains(name));
        }

        const DeleteOutcome deleted = deleteThroughMenu(&strip, name);
        QVERIFY2(deleted.found, qPrintable(deleted.listed.join(QLatin1Char('|'))));
        // The name must stand unchanged between its quotes: the HTML row fails if its tags are
        // escaped, the placeholder row if "%1" is filled in.
        QVERIFY2(deleted.question.contains(QLatin1Char('"') + name + QStringLiteral("\"?")), qPrintable(deleted.question));
        QVERIFY(deleted.questionPlain);
        QVERIFY(!strip.favorites().contains(name));
        QVERIFY(!favoriteEntry(&strip, name));
    }
};

STRUMBRELLA_TEST_MAIN(TestFavorites)
#include "tst_Favorites.moc"
