#include "Fingering.h"

#include <algorithm>

namespace Voicings {

namespace {

int lowestHeldFret(const QVector<int>& values)
{
    int lowest = 0;
    for (int value : values) {
        if (value > 0 && (lowest == 0 || value < lowest))
            lowest = value;
    }
    return lowest;
}

// Strings the best barre at the fret holds: the most strings at that fret within one run of
// neighbours held at that fret or higher.
int stringsUnderBarre(const QVector<int>& values, int fret)
{
    int best = 0;
    int inRun = 0;
    for (int value : values) {
        if (value >= fret) {
            inRun += value == fret ? 1 : 0;
            best = std::max(best, inRun);
        } else {
            inRun = 0;
        }
    }
    return best;
}

}  // namespace

int fretSpan(const QVector<int>& values)
{
    const int lowest = lowestHeldFret(values);
    if (lowest == 0)
        return 0;
    return *std::max_element(values.cbegin(), values.cend()) - lowest;
}

int fingersNeeded(const QVector<int>& values)
{
    const int held = int(std::count_if(values.cbegin(), values.cend(), [](int value) { return value > 0; }));
    const int lowest = lowestHeldFret(values);
    if (lowest == 0)
        return 0;
    const int barred = stringsUnderBarre(values, lowest);
    return barred >= 2 ? held - barred + 1 : held;
}

bool isFingerable(const QVector<int>& values, int widestSpan)
{
    return fretSpan(values) <= widestSpan && fingersNeeded(values) <= Fingers;
}

int dampedStrings(const QVector<int>& values)
{
    const auto sounds = [](int value) { return value >= 0; };
    const auto first = std::find_if(values.cbegin(), values.cend(), sounds);
    const auto last = std::find_if(values.crbegin(), values.crend(), sounds).base();
    return first < last ? int(std::count_if(first, last, [&](int value) { return !sounds(value); })) : 0;
}

QVector<int> spansToTry(const QMMusic::ChordInstrument& instrument)
{
    if (instrument.name == QLatin1String("balalaika"))
        return {WidestSpan, WidestShortNeckSpan};
    return {WidestSpan};
}

int widestSpanOn(const QMMusic::ChordInstrument& instrument)
{
    return spansToTry(instrument).constLast();
}

QVector<QVector<int>> stringChoices(const QMMusic::ChordInstrument& instrument)
{
    const bool everyStringSounds =
        instrument.name == QLatin1String("ukulele") || instrument.name == QLatin1String("balalaika");
    const int lowestHeld = instrument.name == QLatin1String("bass2") ? 5 : 1;
    QVector<QVector<int>> choices;
    for (int string = 0; string < instrument.stringCount(); ++string) {
        QVector<int> values;
        if (!everyStringSounds)
            values << -1;
        values << 0;
        const bool shortBanjoString = instrument.name == QLatin1String("banjo") && string == 0;
        if (!shortBanjoString) {
            for (int fret = lowestHeld; fret <= instrument.highestFret; ++fret)
                values << fret;
        }
        choices << values;
    }
    return choices;
}

}  // namespace Voicings
