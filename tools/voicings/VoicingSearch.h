#pragma once

#include <QMMusic/chords/ChordInstrument.h>

#include <QVector>

namespace Voicings {

// The voicing of the chord that keeps every promise of its name, can be fingered (within four
// frets, or five on the balalaika when four hold none) and uses only the values the page's
// strings may take, chosen in this order: the root as the lowest note where any such voicing
// allows it, then the fewest strings changed from the given shape, the fewest strings damped
// between sounding ones (the movement that follows does not see a silenced string, yet a
// finger has to damp it there), the least fret movement on the strings that sound in both, the
// fewest strings silenced or brought in, the fewest fingers. Empty when no voicing qualifies.
QVector<int> closestVoicing(const QMMusic::ChordInstrument& instrument, int chordIndex, const QVector<int>& given);

}  // namespace Voicings
