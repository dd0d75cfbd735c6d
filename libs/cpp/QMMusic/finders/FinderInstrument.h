#pragma once

#include <QMMusic/finders/StaffLayout.h>

#include <QString>
#include <QVector>

namespace QMMusic {

// One notes finder: its board (fingerboard or keyboard) and the staff it shows above it.
// Plain data (QtCore only) shared by the finder pages and the sample generator.
struct FinderInstrument
{
    // Capitalised board name ("Ukulele"): pictures use it as it is, sample files in lower case.
    QString name;
    // Every semitone from the lowest to the highest note is on the board (sample form "Dd4").
    QString lowestNote;
    QString highestNote;
    // The instrument text the finder hands to its staff; it picks the staff's note table.
    QString staffInstrument;
    StaffLayout staff;
};

// The eight notes finders, piano first.
const QVector<FinderInstrument>& finderInstruments();

}  // namespace QMMusic
