/*
 * Lets the user set the tempo, the beats in a bar and the two tick switches, and reports each
 * change by a signal. The tempo is kept as the text of the tempo label: setTempo writes it and
 * emits intervalChanged, and the step buttons read it back. The step buttons and the tempo list
 * also drive each other, since a step may move the current row and choosing a row sets that row's
 * lowest tempo. List items and tempoRows share one order, which the lookups in both directions
 * rely on.
 */
#include <QMMusic/metronome/MetronomeControls.h>

#include <QMWidgets/application/App.h>

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace QMMusic {

namespace {

// A tempo the label cannot hold as a number; it never does.
constexpr int unreadableTempo = 1000;

// Both bounds are inclusive. The range text repeats them for display, so the two must be changed
// together.
struct TempoRow
{
    const char* name;
    const char* range;
    int lowest;
    int highest;
};

// The rows ascend without gaps or overlaps, so a whole tempo from 38 to 208 belongs to exactly one
// row.
const TempoRow tempoRows[] = {
    {QT_TRANSLATE_NOOP("QMMusic::MetronomeControls", "Largo"), "38-56", 38, 56},
    {QT_TRANSLATE_NOOP("QMMusic::MetronomeControls", "Adagio"), "57-70", 57, 70},
    {QT_TRANSLATE_NOOP("QMMusic::MetronomeControls", "Andante"), "71-96", 71, 96},
    {QT_TRANSLATE_NOOP("QMMusic::MetronomeControls", "Moderato"), "97-108", 97, 108},
    {QT_TRANSLATE_NOOP("QMMusic::MetronomeControls", "Allegro"), "109-168", 109, 168},
    {QT_TRANSLATE_NOOP("QMMusic::MetronomeControls", "Presto"), "169-208", 169, 208},
};

// The beat counts the menu offers; a bar of one beat would be all accents.
const int beatCounts[] = {0, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};

constexpr int smallScreenNameWidth = 65;
constexpr int nameWidth = 115;
constexpr int rangeWidth = 30;

const TempoRow* rowOfTempo(int tempo)
{
    for (const TempoRow& row : tempoRows) {
        if (tempo >= row.lowest && tempo <= row.highest)
            return &row;
    }
    return nullptr;
}

// The row has no parent until layOut adds it to the column, which then owns it.
QHBoxLayout* tightRow()
{
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    return row;
}

}  // namespace

MetronomeControls::MetronomeControls(QWidget* parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("MetronomeControls"));

    m_visibleTickButton = createButton(QStringLiteral("VisibleTickButton"));
    m_audibleTickButton = createButton(QStringLiteral("AudiableTickButton"));
    m_tempoList = new QTreeWidget;
    m_beatsCountButton = createButton(QStringLiteral("BeatCombo"));
    m_beatsCountButton->setText(QString::number(m_beatsPerBar));
    m_beatButton = createButton(QStringLiteral("BeatButton"));
    m_tempoLabel = new QLabel(QString::number(slowestTempo));
    m_tempoLabel->setObjectName(QStringLiteral("TempoLabel"));
    m_tempoLabel->setAlignment(Qt::AlignCenter);
    m_tempoIncButton = createButton(QStringLiteral("TempoIncButton"));
    m_tempoDecButton = createButton(QStringLiteral("TempoDecButton"));
    connect(m_tempoIncButton, SIGNAL(clicked()), this, SLOT(slotTempoInc()));
    connect(m_tempoDecButton, SIGNAL(clicked()), this, SLOT(slotTempoDec()));

    createBeatsMenu();

    m_visibleTickButton->setToolTip(tr("Visible Tick"));
    m_audibleTickButton->setToolTip(tr("Audiable Tick"));
    m_visibleTickButton->setCheckable(true);
    m_audibleTickButton->setCheckable(true);
    // The signals carry the checked state, which Metronome takes as hidden or muted: a checked
    // button switches its tick off.
    connect(m_visibleTickButton, SIGNAL(toggled(bool)), this, SIGNAL(visibleTickChanged(bool)));
    connect(m_audibleTickButton, SIGNAL(toggled(bool)), this, SIGNAL(audibleTickChanged(bool)));

    createTempoList();
    // The list is already connected, so this runs slotCurrentItemChanged and needs the tempo label
    // to exist. The resulting intervalChanged goes out before a creator can connect to it, which
    // is why Metronome reads tempo() itself.
    m_tempoList->setCurrentItem(m_largoItem);
    layOut();
}

MetronomeControls::~MetronomeControls() = default;

QPushButton* MetronomeControls::createButton(const QString& objectName)
{
    auto* button = new QPushButton;
    button->setObjectName(objectName);
    button->setFlat(true);
    return button;
}

void MetronomeControls::createBeatsMenu()
{
    // The button owns the menu as its parent; setMenu alone would not take ownership.
    auto* menu = new QMenu(m_beatsCountButton);
    for (int count : beatCounts) {
        QAction* action = menu->addAction(QString::number(count));
        connect(action, SIGNAL(triggered()), this, SLOT(slotBeatsCountChanged()));
    }
    m_beatsCountButton->setMenu(menu);
}

void MetronomeControls::createTempoList()
{
    m_tempoList->setHeaderHidden(true);
    m_tempoList->setColumnCount(2);
    // The style's usual smallest section is wider than the range column.
    m_tempoList->header()->setMinimumSectionSize(rangeWidth);
    m_tempoList->setColumnWidth(0, QMWidgets::App::isSmallScreen() ? smallScreenNameWidth : nameWidth);
    m_tempoList->setColumnWidth(1, rangeWidth);
    // Sorting would put Adagio before Largo, and an item's index would no longer name its row in
    // tempoRows.
    m_tempoList->setSortingEnabled(false);
    m_tempoList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_tempoList->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_tempoList->setRootIsDecorated(false);
    connect(m_tempoList, SIGNAL(currentItemChanged(QTreeWidgetItem*, QTreeWidgetItem*)), this,
            SLOT(slotCurrentItemChanged()));
    m_tempoList->setHeaderLabels({tr("Name"), tr("Range")});

    // Must match tempoRows in order and number, because the loop below fills these fields by
    // index; an extra tempo row would write past the array.
    QTreeWidgetItem** items[] = {&m_largoItem,    &m_adagioItem,  &m_andanteItem,
                                 &m_moderatoItem, &m_allegroItem, &m_prestoItem};
    int index = 0;
    for (const TempoRow& row : tempoRows) {
        auto* item = new QTreeWidgetItem({tr(row.name), QString::fromLatin1(row.range)});
        m_tempoList->addTopLevelItem(item);
        *items[index++] = item;
    }
}

void MetronomeControls::layOut()
{
    QHBoxLayout* top = tightRow();
    top->addStretch(1);
    top->addWidget(m_tempoDecButton);
    top->addWidget(m_tempoLabel);
    top->addWidget(m_tempoIncButton);
    top->addStretch(1);

    QHBoxLayout* middle = tightRow();
    middle->addStretch(1);
    middle->addWidget(m_tempoList);
    middle->addStretch(1);

    QHBoxLayout* bottom = tightRow();
    bottom->addStretch(0);
    bottom->addSpacing(5);
    bottom->addWidget(m_visibleTickButton);
    bottom->addSpacing(5);
    bottom->addWidget(m_audibleTickButton);
    bottom->addSpacing(5);
    bottom->addWidget(m_beatButton);
    bottom->addWidget(m_beatsCountButton);
    bottom->addStretch(0);

    // Set on this frame, so adding the rows makes their widgets, created without a parent, its
    // children.
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    column->addLayout(top);
    column->addLayout(middle);
    column->addLayout(bottom);
}

int MetronomeControls::tempo() const
{
    bool isNumber = false;
    const int value = m_tempoLabel->text().toInt(&isNumber);
    return isNumber ? value : unreadableTempo;
}

// The label is written before the signal, so a receiver that calls tempo() reads the new value.
// There is no range check here and an unchanged tempo is emitted too; the step slots limit their
// values first.
void MetronomeControls::setTempo(int tempo)
{
    m_tempoLabel->setText(QString::number(tempo));
    emit intervalChanged(tempo);
}

QTreeWidgetItem* MetronomeControls::itemForTempo(int tempo) const
{
    const TempoRow* row = rowOfTempo(tempo);
    // The distance from the start of the table is the item's index: 60 falls in Adagio, index 1. A
    // tempo outside the rows gives null, and selectTempoItem then leaves the list alone.
    return row ? m_tempoList->topLevelItem(int(row - tempoRows)) : nullptr;
}

void MetronomeControls::selectTempoItem(int tempo)
{
    QTreeWidgetItem* item = itemForTempo(tempo);
    if (item && item != m_tempoList->currentItem())
        m_tempoList->setCurrentItem(item);
}

// From 56 the label becomes 57 and Adagio becomes current, so intervalChanged is emitted twice
// with 57. At fastestTempo the value stays put but is still emitted, which restarts the
// metronome's timer.
void MetronomeControls::slotTempoInc()
{
    bool isNumber = false;
    const int current = m_tempoLabel->text().toInt(&isNumber);
    if (!isNumber)
        return;
    const int next = qMin(current + 1, fastestTempo);
    setTempo(next);
    // A step into the next row makes that row current, which sets its lowest tempo: the step itself.
    selectTempoItem(next);
}

// From 57 the label becomes 56 and Largo becomes current silently; with the list's signals on, the
// tempo would fall to 38. setTempo's own signal is unaffected by the block.
void MetronomeControls::slotTempoDec()
{
    bool isNumber = false;
    const int current = m_tempoLabel->text().toInt(&isNumber);
    if (!isNumber)
        return;
    const int next = qMax(current - 1, slowestTempo);
    setTempo(next);
    // Silenced, or a step down into the lower row would jump to that row's lowest tempo.
    const bool wasBlocked = m_tempoList->blockSignals(true);
    selectTempoItem(next);
    m_tempoList->blockSignals(wasBlocked);
}

// Runs only when the current row changes, so clicking Largo again at 50 keeps 50. Without a
// current item the index is -1 and the tempo stays.
void MetronomeControls::slotCurrentItemChanged()
{
    const int index = m_tempoList->indexOfTopLevelItem(m_tempoList->currentItem());
    if (index < 0)
        return;
    setTempo(tempoRows[index].lowest);
}

// The chosen count is read from the text of the action that sent the signal, so the menu texts
// must remain plain numbers; a direct call has no sender and changes nothing. A count of 0 is
// passed on as well: Metronome then plays ordinary ticks without a bell, and the beat row hides
// its labels.
void MetronomeControls::slotBeatsCountChanged()
{
    const auto* action = qobject_cast<QAction*>(sender());
    if (!action)
        return;
    bool isNumber = false;
    const int count = action->text().toInt(&isNumber);
    if (!isNumber)
        return;
    m_beatsCountButton->setText(action->text());
    m_beatsPerBar = count;
    emit beatsCountChanged(count);
}

}  // namespace QMMusic
