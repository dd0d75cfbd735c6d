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
// The other way round: the position of a natural note ("C4" gives 30), or -1 for a text that
// is no natural note from C0 to E8.
int staffNotePosition(const QString& note);

// The smallest position (the highest note) a press can name: one half spacing above the
// first drawn line, where the note head still fits under the widget's top edge.
int highestNamedStaffPosition(const StaffLayout& layout);

// The largest position whose line or space lies above the widget's bottom edge. A pointer
// height names the position whose line or space is nearest, and below this one it names this
// one: the note head of the next would be cut in half by the edge.
int lowestStaffPositionInView(const StaffLayout& layout);

// The largest position (the lowest note) a press can name: the lowest in view, or C0.
int lowestNamedStaffPosition(const StaffLayout& layout);

}  // namespace QMMusic
