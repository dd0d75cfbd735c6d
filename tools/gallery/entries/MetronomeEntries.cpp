// The metronome page with either tick switched off, ticked to a chosen beat of the bar.

#include "GalleryEntry.h"

#include <QMMusic/metronome/Metronome.h>
#include <QMMusic/metronome/MetronomeBeats.h>
#include <QMMusic/metronome/MetronomeControls.h>
#include <QMMusic/metronome/MetronomeMainPage.h>
#include <QMMusic/metronome/MetronomeStyleSheet.h>

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QTextStream>

namespace MetronomeEntries {
namespace {

// Builds the metronome page in a state picked on the command line, and the beat row on its own.
// The page's arguments are first parsed into a MetronomeState, which is then applied by working
// the page's own controls: the beats menu, the two switches, the ticks and last the tempo. Each
// step acts on what the earlier ones left, so their order matters. Bad arguments print a usage
// line and give null before any widget is made.
constexpr int WindowWidth = 640;
constexpr int WindowHeight = 600;

// The defaults leave the page as it opens: no switch clicked, no tick sent, the beats menu
// untouched. The beat count stays text because it is compared with the menu captions.
struct MetronomeState
{
    bool hidden = false;
    bool muted = false;
    int ticks = 0;
    QString beats;
};

// Words may come in any order. A count is the word after its keyword, taken by the extra ++i: with
// "ticks 3 hidden", i goes from 0 to 1 for the 3 and the loop resumes at 2. A keyword in last
// place has no value and is refused. After false, state may be half filled.
bool parse(const QStringList& arguments, MetronomeState& state)
{
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        // Serves as the verdict on any word, not just on numbers: only a bad tick count or an
        // unknown word clears it.
        bool isNumber = true;
        if (argument == QLatin1String("hidden"))
            state.hidden = true;
        else if (argument == QLatin1String("muted"))
            state.muted = true;
        else if (argument == QLatin1String("ticks") && i + 1 < arguments.size())
            state.ticks = arguments.at(++i).toInt(&isNumber);
        else if (argument == QLatin1String("beats") && i + 1 < arguments.size())
            state.beats = arguments.at(++i);
        else
            isNumber = false;
        if (!isNumber)
            return false;
    }
    return true;
}

// Triggers the entry whose caption equals count, as a user's choice would. A count that the menu
// does not offer changes nothing and is not reported.
void chooseBeats(QWidget* window, const QString& count)
{
    auto* button = window->findChild<QPushButton*>(QStringLiteral("BeatCombo"));
    for (QAction* action : button->menu()->actions()) {
        if (action->text() == count)
            action->trigger();
    }
}

QWidget* makeMetronome(const QStringList& arguments)
{
    MetronomeState state;
    if (!parse(arguments, state)) {
        QTextStream(stderr) << "metronome: [hidden] [muted] [ticks N] [beats N]\n";
        return nullptr;
    }
    auto* window = new QMMusic::MetronomeMainPage(nullptr);
    window->resize(WindowWidth, WindowHeight);
    // Before the ticks, so that "ticks 9 beats 12" counts all nine in the longer bar.
    if (!state.beats.isEmpty())
        chooseBeats(window, state.beats);
    // The switches first, so the ticks that follow choose their pictures in the switched state.
    if (state.hidden)
        window->findChild<QPushButton*>(QStringLiteral("VisibleTickButton"))->click();
    if (state.muted)
        window->findChild<QPushButton*>(QStringLiteral("AudiableTickButton"))->click();
    // A count of zero or below sends no tick at all.
    auto* metronome = window->findChild<QMMusic::Metronome*>();
    for (int tick = 0; tick < state.ticks; ++tick)
        metronome->slotTick();
    // The same tempo again restarts the timer: a whole interval before its own next tick, which
    // the first sound players' start-up would otherwise bring into the picture.
    auto* controls = window->findChild<QMMusic::MetronomeControls*>();
    controls->setTempo(controls->tempo());
    return window;
}

// Has to stand above the registration that uses it: objects at namespace scope in one file are
// initialised in the order they are defined.
const QList<QStringList> examples = {
    {},
    {QStringLiteral("ticks"), QStringLiteral("2")},
    {QStringLiteral("ticks"), QStringLiteral("3")},
    {QStringLiteral("ticks"), QStringLiteral("5")},
    {QStringLiteral("ticks"), QStringLiteral("2"), QStringLiteral("muted")},
    {QStringLiteral("ticks"), QStringLiteral("5"), QStringLiteral("muted")},
    {QStringLiteral("ticks"), QStringLiteral("3"), QStringLiteral("hidden")},
    {QStringLiteral("ticks"), QStringLiteral("3"), QStringLiteral("hidden"), QStringLiteral("muted")},
    {QStringLiteral("ticks"), QStringLiteral("9"), QStringLiteral("beats"), QStringLiteral("12")},
    {QStringLiteral("ticks"), QStringLiteral("4"), QStringLiteral("beats"), QStringLiteral("0")},
};

// The beat row on its own: N beats, the second one lit.
QWidget* makeBeats(const QStringList& arguments)
{
    bool isNumber = false;
    // A failed toInt also returns 0, which is a valid count here, so isNumber has to tell the two
    // apart.
    const int beats = arguments.value(0, QStringLiteral("4")).toInt(&isNumber);
    if (!isNumber || beats < 0 || beats > 12) {
        QTextStream(stderr) << "metronomebeats: give a beat count from 0 to 12\n";
        return nullptr;
    }
    auto* row = new QMMusic::MetronomeBeats(nullptr);
    row->setStyleSheet(QMMusic::metronomeStyleSheet());
    row->slotSetBeats(beats);
    // Counted from zero, so 1 is the second beat.
    row->setCurrentBeat(1);
    row->resize(640, 60);
    return row;
}

const Gallery::Registration metronome({QStringLiteral("metronome"),
                                       QStringLiteral("metronome [hidden] [muted] [ticks N] [beats N]"), examples,
                                       makeMetronome});
const Gallery::Registration metronomeBeats({QStringLiteral("metronomebeats"), QStringLiteral("metronomebeats [N]"),
                                            {{}, {QStringLiteral("12")}}, makeBeats});

}  // namespace
}  // namespace MetronomeEntries
