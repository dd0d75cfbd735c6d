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
    const char* objectName;
    const char* label;
    const char* signal;
    int row;
    int column;
};

// Guitar, bass guitar, ukulele and banjo down the first column, the bowed strings down the
// second, mandolin, balalaika and dombra down the third; each label in the row below its button.
const ExplorerButton InstrumentButtons[] = {
    {"ViolinButton", QT_TRANSLATE_NOOP("QMMusic::TunersExplorer", "<center>Violin</center>"), SIGNAL(showViolin()), 0, 1},
    {"ViolaButton", QT_TRANSLATE_NOOP("QMMusic::TunersExplorer", "<center>Viola</center>"), SIGNAL(showViola()), 2, 1},
    {"CelloButton", QT_TRANSLATE_NOOP("QMMusic::TunersExplorer", "<center>Cello</center>"), SIGNAL(showCello()), 4, 1},
    {"DoubleBassButton", QT_TRANSLATE_NOOP("QMMusic::TunersExplorer", "<center>DoubleBass</center>"),
     SIGNAL(showDoubleBass()), 6, 1},
    {"GuitarButton", QT_TRANSLATE_NOOP("QMMusic::TunersExplorer", "<center>Guitar</center>"), SIGNAL(showGuitar()), 0, 0},
    {"BassGuitarButton", QT_TRANSLATE_NOOP("QMMusic::TunersExplorer", "<center>BassGuitar</center>"),
     SIGNAL(showBassGuitar()), 2, 0},
    {"UkuleleButton", QT_TRANSLATE_NOOP("QMMusic::TunersExplorer", "<center>Ukulele</center>"),
     SIGNAL(showUkulele()), 4, 0},
    {"BanjoButton", QT_TRANSLATE_NOOP("QMMusic::TunersExplorer", "<center>Banjo</center>"), SIGNAL(showBanjo()), 6, 0},
    {"MandolinButton", QT_TRANSLATE_NOOP("QMMusic::TunersExplorer", "<center>Mandolin</center>"),
     SIGNAL(showMandolin()), 0, 2},
    {"BalalaikaButton", QT_TRANSLATE_NOOP("QMMusic::TunersExplorer", "<center>Balalaika</center>"),
     SIGNAL(showBalalaika()), 2, 2},
    {"DombraButton", QT_TRANSLATE_NOOP("QMMusic::TunersExplorer", "<center>Dombra</center>"), SIGNAL(showDombra()), 4, 2},
};

// The other application the last cell links to: the maker's chord reference.
const ExplorerButton LinkButton = {TunersLinkButtonName,
                                   QT_TRANSLATE_NOOP("QMMusic::TunersExplorer", "<center>Chords</center>"),
                                   SIGNAL(showMore()), 6, 2};

QPushButton* squareButton(const char* objectName)
{
    auto* button = new QPushButton;
    button->setObjectName(QLatin1String(objectName));
    button->setFixedSize(ButtonSide, ButtonSide);
    button->setFlat(true);
    return button;
}

}  // namespace

TunersExplorer::TunersExplorer(QWidget* parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("TunersExplorer"));
    setSizePolicy(QSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding, QSizePolicy::DefaultType));

    auto* commonPanel = new TunersCommonPanel(nullptr);
    connect(commonPanel, SIGNAL(repeatModeChangedTo(bool)), this, SIGNAL(repeatModeChangedTo(bool)));

    QList<QPushButton*> instrumentButtons;
    for (const ExplorerButton& entry : InstrumentButtons) {
        QPushButton* button = squareButton(entry.objectName);
        button->setCheckable(true);
        instrumentButtons.append(button);
    }
    QPushButton* linkButton = squareButton(LinkButton.objectName);

    auto* group = new QButtonGroup(this);
    group->setExclusive(true);
    for (QPushButton* button : instrumentButtons)
        group->addButton(button);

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
    setLayout(layout);
}

TunersExplorer::~TunersExplorer() = default;

}  // namespace QMMusic
