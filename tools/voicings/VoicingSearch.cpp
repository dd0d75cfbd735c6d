#include "VoicingSearch.h"

#include "ChordTones.h"
#include "Fingering.h"

#include <cstdlib>
#include <functional>
#include <tuple>

namespace Voicings {

namespace {

using Rank = std::tuple<bool, int, int, int, int, QVector<int>>;

Rank rank(const QMMusic::ChordInstrument& instrument, int chordIndex, const QVector<int>& given,
          const QVector<int>& candidate)
{
    int changed = 0;
    int silencedOrBroughtIn = 0;
    int movement = 0;
    for (int string = 0; string < given.size(); ++string) {
        const int before = given.at(string);
        const int after = candidate.at(string);
        changed += before != after ? 1 : 0;
        if ((before < 0) != (after < 0))
            ++silencedOrBroughtIn;
        else if (before >= 0)
            movement += std::abs(after - before);
    }
    return Rank(!rootIsLowest(instrument, chordIndex, candidate), changed, movement, silencedOrBroughtIn,
                fingersNeeded(candidate), candidate);
}

// Every combination of the strings' choices whose held frets stay within the span, depth first.
void forEachShape(const QVector<QVector<int>>& choices, const std::function<void(const QVector<int>&)>& visit)
{
    QVector<int> shape(choices.size());
    std::function<void(int, int, int)> place = [&](int string, int lowest, int highest) {
        if (string == choices.size()) {
            visit(shape);
            return;
        }
        for (int value : choices.at(string)) {
            int nextLowest = lowest;
            int nextHighest = highest;
            if (value > 0) {
                nextLowest = lowest == 0 ? value : std::min(lowest, value);
                nextHighest = std::max(highest, value);
                if (nextHighest - nextLowest > WidestSpan)
                    continue;
            }
            shape[string] = value;
            place(string + 1, nextLowest, nextHighest);
        }
    };
    place(0, 0, 0);
}

}  // namespace

QVector<int> closestVoicing(const QMMusic::ChordInstrument& instrument, int chordIndex, const QVector<int>& given)
{
    bool found = false;
    Rank best;
    forEachShape(stringChoices(instrument), [&](const QVector<int>& shape) {
        if (!keepsPromises(instrument, chordIndex, shape) || !isFingerable(shape))
            return;
        const Rank candidate = rank(instrument, chordIndex, given, shape);
        if (!found || candidate < best) {
            best = candidate;
            found = true;
        }
    });
    return found ? std::get<5>(best) : QVector<int>();
}

}  // namespace Voicings
