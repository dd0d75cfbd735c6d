#pragma once

#include <QString>

class QFrame;
class QWidget;

namespace QMMusic {

class DecoratedNotesWidget;
struct FinderInstrument;

// How every notes finder puts its parts together: the staff panel above the board with a
// picture on each side of the panel, and a note chosen on either side shown on the other.
namespace FinderAssembly {

// The finder of the board named so ("Ukulele").
const FinderInstrument& instrument(const QString& boardName);

// Lays the staff out as the instrument's finder does and names the panel after the board.
void configureStaffPanel(DecoratedNotesWidget* panel, const FinderInstrument& instrument);

// The panel's noteChanged goes to the board's slotSetNote, the board's noteChanged to the
// panel's slotShowNote.
void connectNoteRoads(DecoratedNotesWidget* panel, QWidget* board);

// The side pictures left and right of the panel, and the board below; the finder becomes
// the parent of them all.
void layOut(QFrame* finder, DecoratedNotesWidget* panel, QWidget* board, const QString& boardName);

}  // namespace FinderAssembly

}  // namespace QMMusic
