/*
 * Offers a chord as two exclusive choices, a root spelling and a type, and reports it as an index
 * plus a name. A click joins the captions of the two checked buttons into a name, while setChord
 * goes the other way and checks the buttons that a given name calls for. Both paths end in
 * chordIndex and the chordChanged signal. Captions double as lookup keys, so the text tables, the
 * grid and the buttons must agree on every string.
 */
#include <QMMusic/chords/ChordsButtonsPanel.h>

#include <QMMusic/chords/ChordTables.h>

#include <QMWidgets/application/App.h>

#include <QButtonGroup>
#include <QGridLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace QMMusic {

namespace {

// Naturals, flats and sharps, each from "A" to "G": the captions of the root buttons.
const char* const RootSpellings[] = {"A",   "B",   "C",   "D",   "E",   "F",   "G",   "A b", "B b", "C b", "D b",
                                     "E b", "F b", "G b", "A #", "B #", "C #", "D #", "E #", "F #", "G #"};
// Root index of each spelling above: the naturals and flats in alphabetical order, every
// spelling of one pitch class sharing its index.
const int RootIndexOfSpelling[] = {0, 2, 4, 5, 7, 9, 10, 1, 3, 2, 6, 8, 7, 11, 3, 4, 6, 8, 9, 11, 1};
// Three runs of seven; both spelling tables must keep this length and the same order.
constexpr int SpellingCount = 21;
// Also the stride between the runs: letter 2 is "C", 2 + 7 is "C b" and 2 + 14 is "C #".
constexpr int LetterCount = 7;

// Type texts by type index.
const char* const TypeTexts[ChordTypeCount] = {"", "m", "aug", "dim", "6", "m6", "7", "maj7", "m7", "9", "sus4"};
// The order of the type buttons.
const char* const TypeButtonTexts[ChordTypeCount] = {"", "m", "aug", "dim", "6", "m6", "7", "m7", "maj7", "9", "sus4"};

// Where each type button lies in the two rows of six; row 1 column 0 stays empty.
struct GridCell
{
    const char* typeText;
    int row;
    int column;
};
// Cells are matched to buttons by text, not position, so each text here must also occur in
// TypeButtonTexts.
const GridCell TypeGrid[ChordTypeCount] = {{"", 0, 0},   {"m", 0, 1},    {"m6", 0, 2}, {"m7", 0, 3},
                                           {"maj7", 0, 4}, {"aug", 0, 5},  {"6", 1, 1},  {"7", 1, 2},
                                           {"9", 1, 3},    {"dim", 1, 4},  {"sus4", 1, 5}};

// A name's type is the first of these it ends with (longer texts before their endings), else major.
const char* const TypeSuffixOrder[] = {"m7", "maj7", "7", "dim", "m", "aug", "sus4", "m6", "6", "9"};

}  // namespace

ChordsButtonsPanel::ChordsButtonsPanel(QWidget* parent)
    : QFrame(parent)
{
    for (const char* spelling : RootSpellings)
        m_rootTexts.append(QLatin1String(spelling));
    setObjectName(QStringLiteral("ChordsButtonsPanel"));

    for (const QString& text : qAsConst(m_rootTexts))
        m_rootButtons.append(createButton(text));
    for (const char* text : TypeButtonTexts)
        m_typeButtons.append(createButton(QLatin1String(text)));

    // The groups have the panel as parent, so they go with it.
    m_pRootGroup = new QButtonGroup(this);
    m_pRootGroup->setExclusive(true);
    for (QPushButton* button : qAsConst(m_rootButtons))
        m_pRootGroup->addButton(button);
    // With "A" and the empty type checked, chordName gives "A" from the start; no chordChanged is
    // emitted for it.
    m_rootButtons.first()->setChecked(true);
    // buttonClicked fires for user clicks, not for setChecked, and also when the checked button is
    // clicked again, which reports the same chord once more.
    connect(m_pRootGroup, SIGNAL(buttonClicked(QAbstractButton*)), this, SLOT(slotButtonClicked()));

    m_pTypeGroup = new QButtonGroup(this);
    m_pTypeGroup->setExclusive(true);
    for (QPushButton* button : qAsConst(m_typeButtons))
        m_pTypeGroup->addButton(button);
    m_typeButtons.first()->setChecked(true);
    connect(m_pTypeGroup, SIGNAL(buttonClicked(QAbstractButton*)), this, SLOT(slotButtonClicked()));

    // Both frames place existing buttons, so the button lists have to be filled before this point.
    QFrame* typesFrame = createTypesFrame();
    QFrame* rootsFrame = createRootsFrame();

    auto* layout = new QVBoxLayout;
    if (QMWidgets::App::isSmallScreen()) {
        layout->setContentsMargins(1, 1, 1, 1);
        layout->setSpacing(3);
    }
    layout->addWidget(rootsFrame);
    layout->addWidget(typesFrame);
    setLayout(layout);
}

// The button starts without a parent; the grid of the frame it is placed in gives it one.
QPushButton* ChordsButtonsPanel::createButton(const QString& text)
{
    auto* button = new QPushButton(text);
    button->setFlat(true);
    button->setObjectName(QStringLiteral("PanelButton"));
    button->setCheckable(true);
    return button;
}

// Finds a button by its exact caption, the empty text being major. Returns null when no caption
// matches, which the callers here do not test for, so they must pass texts from TypeButtonTexts.
QPushButton* ChordsButtonsPanel::typeButton(const QString& typeText) const
{
    for (QPushButton* button : m_typeButtons) {
        if (button->text() == typeText)
            return button;
    }
    return nullptr;
}

QFrame* ChordsButtonsPanel::createTypesFrame()
{
    auto* frame = new QFrame;
    frame->setObjectName(QStringLiteral("ChordOptionsFrame"));
    auto* grid = new QGridLayout;
    const int margin = QMWidgets::App::isSmallScreen() ? 1 : 3;
    grid->setContentsMargins(margin, margin, margin, margin);
    grid->setSpacing(3);
    for (const GridCell& cell : TypeGrid)
        grid->addWidget(typeButton(QLatin1String(cell.typeText)), cell.row, cell.column);
    frame->setLayout(grid);
    return frame;
}

// Relies on m_rootButtons having the order of RootSpellings: entry 9, "C b", lands in row 1,
// column 2.
QFrame* ChordsButtonsPanel::createRootsFrame()
{
    auto* frame = new QFrame;
    frame->setObjectName(QStringLiteral("ChordButtonsFrame"));
    auto* grid = new QGridLayout;
    const int margin = QMWidgets::App::isSmallScreen() ? 1 : 3;
    grid->setContentsMargins(margin, margin, margin, margin);
    grid->setSpacing(3);
    // Naturals, flats and sharps in rows, the letter in the column.
    for (int i = 0; i < SpellingCount; ++i)
        grid->addWidget(m_rootButtons.at(i), i / LetterCount, i % LetterCount);
    frame->setLayout(grid);
    return frame;
}

// Needs an exact match of root plus type. Naturals come first, yet "C #m7" is not taken for "C":
// the rest " #m7" is no type, so the search moves on to "C #", root 6, with "m7", type 8, giving 6
// * 11 + 8 = 74. Enharmonic spellings share an index, so "D bm7" gives 74 too.
int ChordsButtonsPanel::chordIndex(const QString& name)
{
    for (int root = 0; root < SpellingCount; ++root) {
        const QLatin1String spelling(RootSpellings[root]);
        if (!name.startsWith(spelling))
            continue;
        const QStringRef type = name.midRef(spelling.size());
        for (int typeIndex = 0; typeIndex < ChordTypeCount; ++typeIndex) {
            if (type == QLatin1String(TypeTexts[typeIndex]))
                return RootIndexOfSpelling[root] * ChordTypeCount + typeIndex;
        }
    }
    // A name that matches nothing gets the last index, 131, so callers cannot tell it from a real
    // "G bsus4".
    return ChordCount - 1;
}

// Checks the buttons for the name and then emits chordChanged exactly once, since setChecked does
// not trigger slotButtonClicked. The name is passed on as given, not rebuilt from the captions.
void ChordsButtonsPanel::setChord(const QString& name)
{
    // For each letter the flat and sharp are tried before the natural, so "A bm" is not "A".
    for (int letter = 0; letter < LetterCount; ++letter) {
        // For letter 0 these are 7, 14 and 0: "A b", "A #", "A".
        const int candidates[] = {letter + LetterCount, letter + 2 * LetterCount, letter};
        bool found = false;
        for (int spelling : candidates) {
            if (name.startsWith(QLatin1String(RootSpellings[spelling]))) {
                m_rootButtons.at(spelling)->setChecked(true);
                found = true;
                break;
            }
        }
        if (found)
            break;
    }

    // Major has an empty text, which every name ends with, so it serves as the default instead of
    // standing in the suffix list. Order matters there: "dim" must be tried before "m", and "m7"
    // and "maj7" before "7".
    QPushButton* type = m_typeButtons.first();
    for (const char* suffix : TypeSuffixOrder) {
        if (name.endsWith(QLatin1String(suffix))) {
            type = typeButton(QLatin1String(suffix));
            break;
        }
    }
    type->setChecked(true);

    emit chordChanged(chordIndex(name), name);
}

// Gives the caption of the checked root, or an empty text if none is checked.
QString ChordsButtonsPanel::rootText() const
{
    QAbstractButton* button = m_pRootGroup->checkedButton();
    return button ? button->text() : QString();
}

QString ChordsButtonsPanel::typeText() const
{
    QAbstractButton* button = m_pTypeGroup->checkedButton();
    return button ? button->text() : QString();
}

QString ChordsButtonsPanel::chordName() const
{
    return rootText() + typeText();
}

// The group has already moved the check mark when this runs, so chordName reads the new choice.
void ChordsButtonsPanel::slotButtonClicked()
{
    const QString name = chordName();
    emit chordChanged(chordIndex(name), name);
}

// Hiding changes visibility only: the button stays in its group, so setChord can still check it
// and chordName still includes its text. The same holds for the other hide methods below.
void ChordsButtonsPanel::hideMajorButton() { typeButton(QString())->hide(); }
void ChordsButtonsPanel::hideMButton() { typeButton(QStringLiteral("m"))->hide(); }
void ChordsButtonsPanel::hideAugButton() { typeButton(QStringLiteral("aug"))->hide(); }
void ChordsButtonsPanel::hideDimButton() { typeButton(QStringLiteral("dim"))->hide(); }
void ChordsButtonsPanel::hide6Button() { typeButton(QStringLiteral("6"))->hide(); }
void ChordsButtonsPanel::hideM6Button() { typeButton(QStringLiteral("m6"))->hide(); }
void ChordsButtonsPanel::hide7Button() { typeButton(QStringLiteral("7"))->hide(); }
void ChordsButtonsPanel::hideM7Button() { typeButton(QStringLiteral("m7"))->hide(); }
void ChordsButtonsPanel::hideMaj7Button() { typeButton(QStringLiteral("maj7"))->hide(); }
void ChordsButtonsPanel::hide9Button() { typeButton(QStringLiteral("9"))->hide(); }
void ChordsButtonsPanel::hideSus4Button() { typeButton(QStringLiteral("sus4"))->hide(); }

}  // namespace QMMusic
