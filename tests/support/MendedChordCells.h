#pragma once

#include <QVector>

namespace TestSupport {

enum class MendedBy
{
    Hand,
    Search
};

// A cell of a chord table that the program holds differently from the table it was given,
// because the given voicing missed a tone its name promises or sounded one outside the chord.
// Values as the tables write them, bass side first, "x" for a silent string.
struct MendedChordCell
{
    const char* instrument;
    int index;
    const char* given;
    const char* mended;
    MendedBy by;  // Search: chosen by the voicing search in tools/voicings
};

const QVector<MendedChordCell>& mendedChordCells();

}  // namespace TestSupport
