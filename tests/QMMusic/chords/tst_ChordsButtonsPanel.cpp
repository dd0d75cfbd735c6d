/*
 * Checks a chord panel built from root and type buttons through its public calls, its chordChanged
 * signal and the real buttons found inside its frames. The two string lists at the top fix the
 * button order, and most expected grid cells and chord indexes are worked out from them. A chord
 * index is root index * 11 + type index, and texts that are no chord name give 131. Tests that
 * click or look at visibility work on a shown panel; the others use one that was never shown.
 * Spies are created after any preparing step, so they record only the action under test.
 */
#include <ScreenSizeOverride.h>
#include <TestMain.h>

#include <QMMusic/chords/ChordsButtonsPanel.h>

#include <QGridLayout>
#include <QPushButton>
#include <QSignalSpy>

using QMMusic::ChordsButtonsPanel;

namespace {

// The order matters twice: position i gives the grid cell (column i % 7, row i / 7), and a table
// of root indexes further down runs parallel to it. A blank separates the letter from its
// accidental, and chord names use the same spelling, as in "A bdim".
const QStringList RootSpellings{"A",   "B",   "C",   "D",   "E",   "F",   "G",   "A b", "B b", "C b", "D b",
                                "E b", "F b", "G b", "A #", "B #", "C #", "D #", "E #", "F #", "G #"};
// Type texts by type index ("maj7" before "m7").
const QStringList TypeTexts{"", "m", "aug", "dim", "6", "m6", "7", "maj7", "m7", "9", "sus4"};

// Looks only inside the named frame and compares the whole text, so an empty text finds the type
// button without a label, the major chord. Gives nullptr when the frame or the button is missing,
// which callers must check or rule out.
QPushButton* buttonWithText(ChordsButtonsPanel* panel, const QString& frameName, const QString& text)
{
    auto* frame = panel->findChild<QFrame*>(frameName);
    if (!frame)
        return nullptr;
    for (auto* button : frame->findChildren<QPushButton*>()) {
        if (button->text() == text)
            return button;
    }
    return nullptr;
}

QPushButton* rootButton(ChordsButtonsPanel* panel, const QString& text)
{
    return buttonWithText(panel, QStringLiteral("ChordButtonsFrame"), text);
}

QPushButton* typeButton(ChordsButtonsPanel* panel, const QString& text)
{
    return buttonWithText(panel, QStringLiteral("ChordOptionsFrame"), text);
}

// Gives a text only if exactly one button is checked. Any other count comes back as a marker such
// as "<0 checked>"; otherwise a frame with nothing checked would look like the major type, whose
// text is empty too. The frame must exist, as its pointer is used directly.
QString checkedText(ChordsButtonsPanel* panel, const QString& frameName)
{
    QStringList checked;
    for (auto* button : panel->findChild<QFrame*>(frameName)->findChildren<QPushButton*>()) {
        if (button->isChecked())
            checked.append(button->text());
    }
    return checked.size() == 1 ? checked.first() : QStringLiteral("<%1 checked>").arg(checked.size());
}

// The point holds the column as x and the row as y. A button that is not in the grid gives (-1,
// -1), which matches no expected cell. The frame must have a QGridLayout, or the cast yields null.
QPoint cellOf(ChordsButtonsPanel* panel, const QString& frameName, QPushButton* button)
{
    auto* grid = qobject_cast<QGridLayout*>(panel->findChild<QFrame*>(frameName)->layout());
    int row = -1, column = -1, rowSpan = 0, columnSpan = 0;
    const int index = grid->indexOf(button);
    if (index >= 0)
        grid->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
    return QPoint(column, row);
}

}  // namespace

// Qt Test runs the private slots and pairs each one with the slot of the same name plus "_data",
// repeating the test once per row. Every test builds its own panel, so rows and tests do not
// depend on their order.
class TestChordsButtonsPanel : public QObject
{
    Q_OBJECT

private:
    // Mouse clicks and isVisible() need a panel that is really on screen, since a child of a
    // hidden window never counts as visible. If the window is not exposed in time there is only a
    // warning, and the test goes on with the panel.
    std::unique_ptr<ChordsButtonsPanel> shownPanel()
    {
        auto panel = std::make_unique<ChordsButtonsPanel>();
        panel->show();
        if (!QTest::qWaitForWindowExposed(panel.get()))
            qWarning("panel not exposed");
        return panel;
    }

private slots:
    void startsOnAMajorWithStyledButtons()
    {
        ChordsButtonsPanel panel;
        QCOMPARE(panel.objectName(), QStringLiteral("ChordsButtonsPanel"));
        QCOMPARE(panel.rootText(), QStringLiteral("A"));
        // A null and an empty QString compare equal, so this accepts either for the major type.
        QCOMPARE(panel.typeText(), QString());
        QCOMPARE(panel.chordName(), QStringLiteral("A"));
        const auto buttons = panel.findChildren<QPushButton*>();
        // 21 root spellings plus 11 types.
        QCOMPARE(buttons.size(), 32);
        for (auto* button : buttons) {
            // The buttons share one object name, which is why the helpers tell them apart by frame
            // and text.
            QCOMPARE(button->objectName(), QStringLiteral("PanelButton"));
            QVERIFY(button->isFlat());
            QVERIFY(button->isCheckable());
            QVERIFY(button->toolTip().isEmpty());
        }
    }

    void buttonsLieInTheirGridCells_data()
    {
        QTest::addColumn<QString>("frame");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QPoint>("cell");  // column, row
        const QString roots = QStringLiteral("ChordButtonsFrame");
        const QString types = QStringLiteral("ChordOptionsFrame");
        // Seven per row: naturals, then flats, then sharps. "A b" is entry 7 and lies in column 0
        // of row 1; "G #" is entry 20 and lies in column 6 of row 2.
        for (int i = 0; i < RootSpellings.size(); ++i)
            QTest::addRow("root %s", qPrintable(RootSpellings.at(i))) << roots << RootSpellings.at(i) << QPoint(i % 7, i / 7);
        // The type cells are written out because they do not follow the type index: "aug" has
        // index 2 but lies in column 5 of row 0.
        const QList<QPair<QString, QPoint>> typeCells{
            {"", {0, 0}},   {"m", {1, 0}}, {"m6", {2, 0}}, {"m7", {3, 0}},  {"maj7", {4, 0}}, {"aug", {5, 0}},
            {"6", {1, 1}},  {"7", {2, 1}}, {"9", {3, 1}},  {"dim", {4, 1}}, {"sus4", {5, 1}},
        };
        for (const auto& cell : typeCells)
            QTest::addRow("type \"%s\"", qPrintable(cell.first)) << types << cell.first << cell.second;
    }

    void buttonsLieInTheirGridCells()
    {
        QFETCH(QString, frame);
        QFETCH(QString, text);
        QFETCH(QPoint, cell);
        ChordsButtonsPanel panel;
        QPushButton* button = buttonWithText(&panel, frame, text);
        QVERIFY(button);
        QCOMPARE(cellOf(&panel, frame, button), cell);
    }

    // Every spelling with every type: the index, and setChord checking the right buttons,
    // announcing the name unchanged and giving it back as chordName.
    void everyChordNameMapsToItsIndexAndRoundTrips_data()
    {
        QTest::addColumn<QString>("root");
        QTest::addColumn<int>("rootIndex");
        // Spellings of the same pitch share an index, so 21 spellings map to 12 roots. The numbers
        // do not rise by semitone: "A b" is 1 and "B b" is 3, each following its natural.
        const QList<QPair<QString, int>> roots{
            {"A", 0},   {"A b", 1}, {"G #", 1}, {"B", 2},   {"C b", 2},  {"B b", 3}, {"A #", 3},
            {"C", 4},   {"B #", 4}, {"D", 5},   {"D b", 6}, {"C #", 6},  {"E", 7},   {"F b", 7},
            {"E b", 8}, {"D #", 8}, {"F", 9},   {"E #", 9}, {"G", 10},  {"G b", 11}, {"F #", 11},
        };
        for (const auto& root : roots)
            QTest::newRow(qPrintable(root.first)) << root.first << root.second;
    }

    void everyChordNameMapsToItsIndexAndRoundTrips()
    {
        QFETCH(QString, root);
        QFETCH(int, rootIndex);
        ChordsButtonsPanel panel;
        QSignalSpy spy(&panel, SIGNAL(chordChanged(int, QString)));
        // One panel serves all types of a root, so each round also shows that the type button
        // checked in the round before is released.
        for (int type = 0; type < TypeTexts.size(); ++type) {
            const QString name = root + TypeTexts.at(type);
            // "G #maj7" gives 1 * 11 + 7 = 18.
            const int expected = rootIndex * 11 + type;
            QCOMPARE(ChordsButtonsPanel::chordIndex(name), expected);

            // Drops the signal of the previous round, so that the count of one and entry 0 belong
            // to this call.
            spy.clear();
            panel.setChord(name);
            QCOMPARE(spy.size(), 1);
            QCOMPARE(spy.at(0).at(0).toInt(), expected);
            QCOMPARE(spy.at(0).at(1).toString(), name);
            QCOMPARE(panel.rootText(), root);
            QCOMPARE(panel.typeText(), TypeTexts.at(type));
            QCOMPARE(panel.chordName(), name);
            QCOMPARE(checkedText(&panel, QStringLiteral("ChordButtonsFrame")), root);
            QCOMPARE(checkedText(&panel, QStringLiteral("ChordOptionsFrame")), TypeTexts.at(type));
        }
    }

    void textsThatAreNoChordNamesGive131_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << QString();
        QTest::newRow("sharp without blank") << QStringLiteral("C#");
        QTest::newRow("trailing blank") << QStringLiteral("Cm ");
        QTest::newRow("blank before type") << QStringLiteral("C m");
        QTest::newRow("lower-case letter") << QStringLiteral("am");
        QTest::newRow("unknown type") << QStringLiteral("Cmaj");
        QTest::newRow("two types") << QStringLiteral("C7sus4");
        QTest::newRow("no such letter") << QStringLiteral("H");
        QTest::newRow("leading blank") << QStringLiteral(" A");
    }

    // 131 is also the index of "G bsus4" and "F #sus4", 11 * 11 + 10, so the number alone does not
    // tell an unknown text from these chords.
    void textsThatAreNoChordNamesGive131()
    {
        QFETCH(QString, text);
        QCOMPARE(ChordsButtonsPanel::chordIndex(text), 131);
    }

    // For an unknown name the signal carries 131 and the text as given, yet the panel still takes
    // over what it can. "C#m" selects root "C" and type "m", "Hm7" keeps the earlier root but
    // takes "m7", and an empty name keeps the root and resets the type to major.
    void setChordWithUnknownNameFollowsTheSpellingRules_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("root");
        QTest::addColumn<QString>("type");
        QTest::newRow("empty keeps the root") << QStringLiteral("Ddim") << QString() << QStringLiteral("D") << QString();
        QTest::newRow("sharp without blank") << QStringLiteral("A") << QStringLiteral("C#m") << QStringLiteral("C")
                                             << QStringLiteral("m");
        QTest::newRow("unknown root keeps it") << QStringLiteral("E b7") << QStringLiteral("Hm7") << QStringLiteral("E b")
                                               << QStringLiteral("m7");
    }

    void setChordWithUnknownNameFollowsTheSpellingRules()
    {
        QFETCH(QString, before);
        QFETCH(QString, name);
        QFETCH(QString, root);
        QFETCH(QString, type);
        ChordsButtonsPanel panel;
        // Sets the starting chord before the spy exists, so its own signal is not counted.
        panel.setChord(before);
        QSignalSpy spy(&panel, SIGNAL(chordChanged(int, QString)));
        panel.setChord(name);
        QCOMPARE(spy.size(), 1);
        QCOMPARE(spy.at(0).at(0).toInt(), 131);
        QCOMPARE(spy.at(0).at(1).toString(), name);
        QCOMPARE(panel.rootText(), root);
        QCOMPARE(panel.typeText(), type);
    }

    // A new panel already stands on "A", so neither call changes the selection, and both must
    // still emit.
    void setChordAnnouncesEvenWhenNothingChanges()
    {
        ChordsButtonsPanel panel;
        QSignalSpy spy(&panel, SIGNAL(chordChanged(int, QString)));
        panel.setChord(QStringLiteral("A"));
        panel.setChord(QStringLiteral("A"));
        QCOMPARE(spy.size(), 2);
        QCOMPARE(spy.at(1), QVariantList({0, QStringLiteral("A")}));
    }

    void clickingEveryRootButtonAnnouncesItsChord_data()
    {
        QTest::addColumn<QString>("root");
        QTest::addColumn<int>("index");
        // Runs parallel to RootSpellings and must keep its order and length. The added 6 is the
        // index of "7": "C #" is entry 16, has root index 6 and so gives 6 * 11 + 6 = 72.
        const int rootIndex[] = {0, 2, 4, 5, 7, 9, 10, 1, 3, 2, 6, 8, 7, 11, 3, 4, 6, 8, 9, 11, 1};
        for (int i = 0; i < RootSpellings.size(); ++i)
            QTest::newRow(qPrintable(RootSpellings.at(i))) << RootSpellings.at(i) << rootIndex[i] * 11 + 6;
    }

    // With "7" chosen first, so the type part of the index shows too.
    void clickingEveryRootButtonAnnouncesItsChord()
    {
        QFETCH(QString, root);
        QFETCH(int, index);
        auto panel = shownPanel();
        // Chosen before the spy is created, so only the click on the root is recorded.
        QTest::mouseClick(typeButton(panel.get(), QStringLiteral("7")), Qt::LeftButton);
        QSignalSpy spy(panel.get(), SIGNAL(chordChanged(int, QString)));
        QPushButton* button = rootButton(panel.get(), root);
        QVERIFY(button);
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(spy.size(), 1);
        QCOMPARE(spy.at(0), QVariantList({index, root + QStringLiteral("7")}));
        QVERIFY(button->isChecked());
        QCOMPARE(checkedText(panel.get(), QStringLiteral("ChordButtonsFrame")), root);
    }

    void clickingEveryTypeButtonAnnouncesItsChord_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("index");
        // Root "E b" (index 8): 88 + type index.
        for (int type = 0; type < TypeTexts.size(); ++type)
            QTest::addRow("\"%s\"", qPrintable(TypeTexts.at(type))) << TypeTexts.at(type) << 88 + type;
    }

    // The row with the empty type clicks a button that is already checked, and it too must
    // announce the chord once.
    void clickingEveryTypeButtonAnnouncesItsChord()
    {
        QFETCH(QString, type);
        QFETCH(int, index);
        auto panel = shownPanel();
        QTest::mouseClick(rootButton(panel.get(), QStringLiteral("E b")), Qt::LeftButton);
        QSignalSpy spy(panel.get(), SIGNAL(chordChanged(int, QString)));
        QTest::mouseClick(typeButton(panel.get(), type), Qt::LeftButton);
        QCOMPARE(spy.size(), 1);
        QCOMPARE(spy.at(0), QVariantList({index, QStringLiteral("E b") + type}));
        QCOMPARE(checkedText(panel.get(), QStringLiteral("ChordOptionsFrame")), type);
    }

    void clickOnTheCheckedButtonAnnouncesTheChordAgain()
    {
        auto panel = shownPanel();
        panel->setChord(QStringLiteral("A bdim"));
        QSignalSpy spy(panel.get(), SIGNAL(chordChanged(int, QString)));
        QPushButton* dim = typeButton(panel.get(), QStringLiteral("dim"));
        QTest::mouseClick(dim, Qt::LeftButton);
        QTest::mouseClick(dim, Qt::LeftButton);
        QCOMPARE(spy.size(), 2);
        // Root "A b" has index 1 and "dim" has index 3, so 1 * 11 + 3 = 14.
        QCOMPARE(spy.at(0), QVariantList({14, QStringLiteral("A bdim")}));
        QCOMPARE(spy.at(1), spy.at(0));
        // A plain checkable button would toggle off on a click; here the chosen one has to stay
        // checked after both.
        QVERIFY(dim->isChecked());
    }

    void hidingATypeButtonKeepsTheGridAndItsState()
    {
        auto panel = shownPanel();
        QPushButton* maj7 = typeButton(panel.get(), QStringLiteral("maj7"));
        QPushButton* aug = typeButton(panel.get(), QStringLiteral("aug"));
        // Taken before hiding. "aug" lies directly to the right of "maj7", so it would move if the
        // hidden button's column collapsed.
        const QRect augGeometry = aug->geometry();
        panel->setChord(QStringLiteral("Cmaj7"));
        panel->hideMaj7Button();
        QVERIFY(!maj7->isVisible());
        QVERIFY(maj7->isChecked());
        // Layout changes are carried out through posted events. Without this the geometry would be
        // compared before any new layout had happened, and the check would prove nothing.
        QCoreApplication::processEvents();
        QCOMPARE(aug->geometry(), augGeometry);

        // Moves the selection away first, so that the next call has to check the hidden button
        // anew: hiding removes it from view, not from what setChord can select.
        panel->setChord(QStringLiteral("D"));
        panel->setChord(QStringLiteral("Dmaj7"));
        QVERIFY(maj7->isChecked());
        QCOMPARE(panel->typeText(), QStringLiteral("maj7"));
    }

    void eachHideOperationHidesItsOwnButton_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("type");
        const QList<QPair<const char*, const char*>> operations{
            {"hideMajorButton", ""}, {"hideMButton", "m"},   {"hideAugButton", "aug"},   {"hideDimButton", "dim"},
            {"hide6Button", "6"},    {"hideM6Button", "m6"}, {"hide7Button", "7"},       {"hideM7Button", "m7"},
            {"hideMaj7Button", "maj7"}, {"hide9Button", "9"}, {"hideSus4Button", "sus4"},
        };
        for (const auto& operation : operations)
            QTest::newRow(operation.first) << QString::fromLatin1(operation.first) << QString::fromLatin1(operation.second);
    }

    void eachHideOperationHidesItsOwnButton()
    {
        QFETCH(QString, operation);
        QFETCH(QString, type);
        auto panel = shownPanel();
        using Hide = void (ChordsButtonsPanel::*)();
        // Test data carries the operation as text, and this map turns it into a member function.
        // The keys must match the names in the data rows, because value() gives a null pointer for
        // an unknown key and that must not be called.
        const QMap<QString, Hide> operations{
            {"hideMajorButton", &ChordsButtonsPanel::hideMajorButton}, {"hideMButton", &ChordsButtonsPanel::hideMButton},
            {"hideAugButton", &ChordsButtonsPanel::hideAugButton},     {"hideDimButton", &ChordsButtonsPanel::hideDimButton},
            {"hide6Button", &ChordsButtonsPanel::hide6Button},         {"hideM6Button", &ChordsButtonsPanel::hideM6Button},
            {"hide7Button", &ChordsButtonsPanel::hide7Button},         {"hideM7Button", &ChordsButtonsPanel::hideM7Button},
            {"hideMaj7Button", &ChordsButtonsPanel::hideMaj7Button},   {"hide9Button", &ChordsButtonsPanel::hide9Button},
            {"hideSus4Button", &ChordsButtonsPanel::hideSus4Button},
        };
        (panel.get()->*operations.value(operation))();
        // Looks at all type buttons, so an operation that hides the wrong one or more than one
        // fails as well.
        for (const QString& text : TypeTexts)
            QCOMPARE(typeButton(panel.get(), text)->isVisible(), text != type);
    }

    void smallScreenUsesNarrowMargins()
    {
        for (const bool small : {false, true}) {
            // Put in place before the panel is built, as the margins are read from a new panel in
            // each round. The small size expects margins of 1 and the large one 3, while the
            // spacing stays 3 in both.
            TestSupport::ScreenSizeOverride screen(small ? QSize(320, 470) : QSize(1920, 1080));
            ChordsButtonsPanel panel;
            const int expected = small ? 1 : 3;
            for (const char* frame : {"ChordButtonsFrame", "ChordOptionsFrame"}) {
                const QMargins margins = panel.findChild<QFrame*>(frame)->layout()->contentsMargins();
                QCOMPARE(margins, QMargins(expected, expected, expected, expected));
                QCOMPARE(panel.findChild<QFrame*>(frame)->layout()->spacing(), 3);
            }
        }
    }
};

// The .moc include has to follow the class, because Q_OBJECT is used in a .cpp file and the
// generated code needs the full definition.
STRUMBRELLA_TEST_MAIN(TestChordsButtonsPanel)
#include "tst_ChordsButtonsPanel.moc"
