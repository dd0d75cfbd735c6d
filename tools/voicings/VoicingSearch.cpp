#include "VoicingSearch.h"

#include "ChordTones.h"
#include "Fingering.h"

#include <cstdlib>
#include <functional>
#include <tuple>

namespace Voicings {

namespace {

using Rank = std::tuple<bool, int, int, int, int, int, QVector<int>>;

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
    return Rank(!rootIsLowest(instrument, chordIndex, candidate), changed, dampedStrings(candidate), movement,
                silencedOrBroughtIn, fingersNeeded(candidate), candidate);
}

// Every combination of the strings' choices whose held frets stay within the span, depth first.
void forEachShape(const QVector<QVector<int>>& choices, int widestSpan,
                  const std::function<void(const QVector<int>&)>& visit)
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
                if (nextHighest - nextLowest > widestSpan)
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
    const QVector<QVector<int>> choices = stringChoices(instrument);
    for (int widestSpan : spansToTry(instrument)) {
        bool found = false;
        Rank best;
        forEachShape(choices, widestSpan, [&](const QVector<int>& shape) {
            if (!keepsPromises(instrument, chordIndex, shape) || !isFingerable(shape, widestSpan))
                return;
            const Rank candidate = rank(instrument, chordIndex, given, shape);
            if (!found || candidate < best) {
                best = candidate;
                found = true;
            }
        });
        if (found)
            return std::get<6>(best);
    }
    return {};
}

}  // namespace Voicings
