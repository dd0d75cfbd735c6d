#pragma once

#include <QMMusic/finders/FinderInstrument.h>
#include <QMMusic/finders/NotesWidget.h>

namespace StaffTests {

// Lays a bare staff out as the finder of the given instrument lays out its own.
inline void layOutAs(QMMusic::NotesWidget* staff, const QMMusic::FinderInstrument& finder)
{
    staff->setInstrument(finder.staffInstrument);
    staff->setScale(finder.staff.scale);
    staff->setFirstLine(finder.staff.firstLine);
    staff->setLineCount(finder.staff.lineCount);
    staff->setLineOffset(finder.staff.lineOffset);
    staff->setBassStaffHidden(finder.staff.bassStaffHidden);
    staff->setTrebleStaffHidden(finder.staff.trebleStaffHidden);
}

}  // namespace StaffTests
