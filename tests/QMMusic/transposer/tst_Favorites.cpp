#include <ModalAnswerer.h>
#include <TestMain.h>

#include <QMMusic/transposer/DefaultFavorite.h>
#include <QMMusic/transposer/FavoritesDeleteDlg.h>
#include <QMMusic/transposer/Transposer.h>

#include <QMWidgets/dialogs/MMessageBox.h>

#include <QAction>
#include <QFile>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>

using QMMusic::Transposer;
using TestSupport::ModalAnswerer;

namespace {

const QString BuiltInName = QStringLiteral("Lanterns on the Quay");

QStringList tabs(const QString& text)
{
    QStringList result;
    for (QString tab : text.split(QLatin1Char(',')))
        result.append(tab.replace(QLatin1Char('|'), QLatin1Char('\n')));
    return result;
}

QMWidgets::App* app()
{
    return QMWidgets::App::instance();
}

QStringList menuTexts(Transposer* strip)
{
    QStringList texts;
    for (QAction* entry : strip->favoritesMenu()->actions())
        texts.append(entry->isSeparator() ? QStringLiteral("--") : entry->text());
    return texts;
}

QAction* menuEntry(Transposer* strip, const QString& text)
{
    for (QAction* entry : strip->favoritesMenu()->actions()) {
        if (entry->text() == text)
            return entry;
    }
    return nullptr;
}

void storeFavorites(const QStringList& values)
{
    app()->setSetting(QStringLiteral("FavoritesCount"), values.size());
    for (int i = 0; i < values.size(); ++i)
        app()->setSetting(QStringLiteral("Favorite%1").arg(i), values.at(i));
}

// Clicks the button of that text, or closes the window when it has none, so a test never hangs.
ModalAnswerer::Answer clickOrClose(const QString& text)
{
    return [text](QWidget* modal) {
        if (QAbstractButton* button = ModalAnswerer::findButton(modal, text))
            QTest::mouseClick(button, Qt::LeftButton);
        else
            modal->close();
    };
}

QString labelTexts(QWidget* window)
{
    QStringList texts;
    for (auto* label : window->findChildren<QLabel*>())
        texts.append(label->text());
    return texts.join(QLatin1Char('|'));
}

// What the user saw after typing a name into the save dialog.
struct SaveOutcome
{
    bool asked = false;
    QString dialogTitle;
    QString warningTitle;
    QString warningText;
};

// Chooses "&Save..." in the favourites menu and answers the name dialog; a warning that
// follows is recorded and confirmed.
SaveOutcome saveThroughMenu(Transposer* strip, const QString& name, bool accept = true)
{
    SaveOutcome outcome;
    std::unique_ptr<ModalAnswerer> warning;
    ModalAnswerer input([&](QWidget* modal) {
        auto* dialog = qobject_cast<QInputDialog*>(modal);
        QVERIFY(dialog);
        outcome.asked = true;
        outcome.dialogTitle = dialog->windowTitle() + QLatin1Char('|') + dialog->labelText();
        dialog->findChild<QLineEdit*>()->setText(name);
        warning = std::make_unique<ModalAnswerer>(ModalAnswerer::inspectThen(
            [&](QWidget* box) {
                outcome.warningTitle = box->windowTitle();
                outcome.warningText = labelTexts(box);
            },
            clickOrClose(QStringLiteral("Ok"))));
        if (accept)
            dialog->accept();
        else
            dialog->reject();
    });
    menuEntry(strip, QStringLiteral("&Save..."))->trigger();
    // A warning, if any, was answered while the slot ran.
    return outcome;
}

}  // namespace

class TestFavorites : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        app()->settings()->clear();
    }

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
        QVERIFY(!app()->settings()->contains(QStringLiteral("Strumbrella/FavoritesCount")));
        QCOMPARE(strip.favorites().keys(), QStringList({BuiltInName}));
    }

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
        QCOMPARE(bool(confirm && confirm->answered()), chooseDelete);
        QCOMPARE(strip.favorites().keys(), QStringList({"Keep"}));
        QCOMPARE(app()->setting(QStringLiteral("Favorite0"), QString()).toString(), QStringLiteral("Keep:A\n"));
    }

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
        ModalAnswerer question(ModalAnswerer::reject(), 300);
        next.slotDeleteFavorite();
        QVERIFY(chooser.answered());
        QTRY_VERIFY(question.timedOut());
        QVERIFY(!question.answered());
    }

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
        app()->setSetting(QStringLiteral("FavoritesCount"), count);
        Transposer strip;
        QCOMPARE(strip.favorites().keys(), names);
        if (!names.isEmpty())
            QCOMPARE(strip.favorites().first(), firstChords);
    }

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
        app()->settings()->sync();
        QCOMPARE(app()->settings()->status(), QSettings::NoError);

        // Read back from a copy of the file, so no settings object of this process answers from memory.
        QTemporaryDir folder;
        const QString copy = folder.filePath(QStringLiteral("copy.conf"));
        QVERIFY(QFile::copy(app()->settings()->fileName(), copy));
        QSettings reread(copy, QSettings::IniFormat);
        QCOMPARE(reread.value(QStringLiteral("Strumbrella/FavoritesCount")).toInt(), expected.size());
        int i = 0;
        for (auto it = expected.constBegin(); it != expected.constEnd(); ++it, ++i) {
            QCOMPARE(reread.value(QStringLiteral("Strumbrella/Favorite%1").arg(i)).toString(),
                     it.key() + QLatin1Char(':') + it.value().join(QLatin1Char(',')));
        }

        Transposer afterRestart;
        QCOMPARE(afterRestart.favorites(), expected);
        QCOMPARE(afterRestart.favoritesMenu()->actions().size(), 4 + expected.size());
    }
};

STRUMBRELLA_TEST_MAIN(TestFavorites)
#include "tst_Favorites.moc"
