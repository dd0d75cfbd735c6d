#pragma once

#include "DecodedAudio.h"

#include <QSet>
#include <QString>

// What the sample tests share: where the files are, the names the program's rules give them,
// and equal temperament worked out independently of the library.
namespace SoundTest {

extern const QString kResources;
// -12 dBFS: six notes at half volume stay below full scale.
extern const double kNotePeakLimit;

double centsBetween(double measured, double expected);
// Equal temperament spelled out here rather than taken from the library.
double equalTempered(int concertPitch, int semitonesFromA4);

QSet<QString> chordPageNames();
// A board names each semitone of its range; a staff names its natural notes, which the flat
// and sharp buttons move a semitone down or up.
QSet<QString> notesFinderNames();
QSet<QString> tunerNames();

DecodedAudio load(const QString& fileName);

}  // namespace SoundTest
