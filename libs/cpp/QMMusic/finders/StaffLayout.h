#pragma once

#include <QString>

namespace QMMusic {

// How a notes finder lays out its grand staff: the line spacing is the widget height times
// `scale` divided by `lineCount`, lines `firstLine` up to `lineCount` (exclusive) are drawn,
// and the whole staff is shifted up by `lineOffset` spacings.
// Plain data (QtCore only) so that build-time generators can read it too.
struct StaffLayout
{
    float scale = 1.0f;
    int firstLine = 0;
    int lineCount = 27;
    int lineOffset = 0;
    bool bassStaffHidden = false;
    bool trebleStaffHidden = false;
};

// Staff positions count half line spacings from line 0 downwards: position 30 is C4 (the
// ledger line between the staves), 0 is E8 and 58 is C0. Returns letter and octave ("C4"),
// or an empty text for a position that names no note.
QString staffPositionNote(int position);

// The smallest position (the highest note) a press can name: one half spacing above the
// first drawn line, where the note head still fits under the widget's top edge.
int highestNamedStaffPosition(const StaffLayout& layout);

// The largest position (the lowest note) a press can name: the last half spacing that begins
// above the widget's bottom edge. It grows towards this bound as the widget grows taller.
int lowestNamedStaffPosition(const StaffLayout& layout);

}  // namespace QMMusic
