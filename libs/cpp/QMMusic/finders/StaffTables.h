#pragma once

#include <QString>
#include <QVector>

namespace QMMusic {

// Where a staff shows a note that its board announces: for each instrument, its natural notes
// from the lowest up, each with the pointer height that names it on a staff 324 pixels high
// laid out as that instrument's finder lays it out. Other heights scale it.
struct StaffTableRow
{
    QString instrument;  // lower case
    QString lowestNote;  // a natural note, letter and octave ("A0")
    QVector<int> heights;
};

const QVector<StaffTableRow>& staffTableRows();

// The row's notes, letter and octave, lowest first.
QStringList staffTableNotes(const StaffTableRow& row);

}  // namespace QMMusic
