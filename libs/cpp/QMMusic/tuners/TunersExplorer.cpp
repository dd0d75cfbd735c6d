/*
 * Builds a column with the common panel on top and a grid of picture buttons below, and turns
 * clicks into the class's own signals. Two tables drive the constructor: an entry gives a button's
 * cell, object name, signal and label, so layout and wiring come from the same row. Buttons are
 * created first, then grouped and connected, and placed last. No widget is kept in a member; Qt's
 * parent ownership holds them all.
 */
#include <QMMusic/tuners/TunersExplorer.h>

#include <QMMusic/tuners/TunersCommonPanel.h>
#include <QMMusic/tuners/TunersStyleSheet.h>

#include <QButtonGroup>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace QMMusic {

namespace {

constexpr int ButtonSide = 92;

struct ExplorerButton
{
    // Row of the button; its label goes to row + 1, so entries use the even rows 0 to 6 and labels
    // fill 1 to 7.
    int row;
    int column;
    // Has to equal a name used by the selectors in TunersStyleSheet.cpp, which give the flat,
    // textless button its picture.
    const char* objectName;
    // Text from SIGNAL(), resolved only at run time: a misspelt name still compiles, and connect()
    // then just warns.
    const char* signal;
    const char* label;
};

// Guitar, bass guitar, ukulele and banjo down the first column, the bowed strings down the
// second, mandolin, balalaika and dombra down the third; each label in the row below its button.
const ExplorerButton InstrumentButtons[] = {
    {0, 1, "ViolinButton", SIGNAL(showViolin()),
     QT_TRANSLATE_NOOP("QMMusic::TunersExplorer", "<center>Violin</center>")},
    {2, 1, "ViolaButton", SIGNAL(showViola()), QT_TRANSLATE_NOOP("QMMusic::TunersExplorer", "<center>Viola</center>")},
    {4, 1, "CelloButton", SIGNAL(showCello()), QT_TRANSLATE_NOOP("QMMusic::TunersExplorer", "<center>Cello</center>")},
    {6, 1, "DoubleBassButton", SIGNAL(showDoubleBass()),
     QT_TRANSLATE_NOOP("QMMusic::TunersExplorer", "<center>DoubleBass</center>")},
    {0, 0, "GuitarButton", SIGNAL(showGuitar()),
     QT_TRANSLATE_NOOP("QMMusic::TunersExplorer", "<center>Guitar</center>")},
    {2, 0, "BassGuitarButton", SIGNAL(showBassGuitar()),
     QT_TRANSLATE_NOOP("QMMusic::TunersExplorer", "<center>BassGuitar</center>")},
    {4, 0, "UkuleleButton", SIGNAL(showUkulele()),
     QT_TRANSLATE_NOOP("QMMusic::TunersExplorer", "<center>Ukulele</center>")},
    {6, 0, "BanjoButton", SIGNAL(showBanjo()), QT_TRANSLATE_NOOP("QMMusic::TunersExplorer", "<center>Banjo</center>")},
    {0, 2, "MandolinButton", SIGNAL(showMandolin()),
     QT_TRANSLATE_NOOP("QMMusic::TunersExplorer", "<center>Mandolin</center>")},
    {2, 2, "BalalaikaButton", SIGNAL(showBalalaika()),
     QT_TRANSLATE_NOOP("QMMusic::TunersExplorer", "<center>Balalaika</center>")},
    {4, 2, "DombraButton", SIGNAL(showDombra()),
     QT_TRANSLATE_NOOP("QMMusic::TunersExplorer", "<center>Dombra</center>")},
};

// The other application the last cell links to: the maker's chord reference.
const ExplorerButton LinkButton = {6, 2, TunersLinkButtonName, SIGNAL(showMore()),
                                   QT_TRANSLATE_NOOP("QMMusic::TunersExplorer", "<center>Chords</center>")};

QPushButton* squareButton(const char* objectName)
{
    auto* button = new QPushButton;
    button->setObjectName(QLatin1String(objectName));
    button->setFixedSize(ButtonSide, ButtonSide);
    button->setFlat(true);
    return button;
}

}  // namespace

TunersExplorer::TunersExplorer(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("TunersExplorer"));
    setSizePolicy(QSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding, QSizePolicy::DefaultType));

    auto* commonPanel = new TunersCommonPanel(nullptr);
    connect(commonPanel, SIGNAL(repeatModeChangedTo(bool)), this, SIGNAL(repeatModeChangedTo(bool)));

    // Filled in table order, so index i means the same entry in both lists; index 4, for instance,
    // is the guitar in cell (0, 0).
    QList<QPushButton*> instrumentButtons;
    for (const ExplorerButton& entry : InstrumentButtons) {
        QPushButton* button = squareButton(entry.objectName);
        button->setCheckable(true);
        instrumentButtons.append(button);
    }
    // Neither checkable nor in the group, so following the link leaves the current instrument's
    // button checked.
    QPushButton* linkButton = squareButton(LinkButton.objectName);

    auto* group = new QButtonGroup(this);
    group->setExclusive(true);
    for (QPushButton* button : instrumentButtons)
        group->addButton(button);

    // clicked() is not sent by setChecked(), so checking the guitar below emits no showGuitar();
    // the main page selects its guitar page itself.
    for (int i = 0; i < instrumentButtons.size(); ++i)
        connect(instrumentButtons.at(i), SIGNAL(clicked()), this, InstrumentButtons[i].signal);
    connect(linkButton, SIGNAL(clicked()), this, LinkButton.signal);

    // The window shows the guitar first.
    for (QPushButton* button : instrumentButtons) {
        if (button->objectName() == QLatin1String("GuitarButton"))
            button->setChecked(true);
    }

    auto* grid = new QGridLayout;
    grid->setContentsMargins(15, 15, 15, 15);
    const auto place = [this, grid](QPushButton* button, const ExplorerButton& entry) {
        grid->addWidget(button, entry.row, entry.column);
        grid->addWidget(new QLabel(tr(entry.label)), entry.row + 1, entry.column);
    };
    for (int i = 0; i < instrumentButtons.size(); ++i)
        place(instrumentButtons.at(i), InstrumentButtons[i]);
    place(linkButton, LinkButton);

    auto* layout = new QVBoxLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(commonPanel);
    layout->addStretch(1);
    layout->addLayout(grid, 0);
    // Makes the explorer the parent of the panel, buttons and labels, which were all created
    // without one.
    setLayout(layout);
}

TunersExplorer::~TunersExplorer() = default;

}  // namespace QMMusic
