#pragma once

#include "PictureJob.h"

#include <QImage>
#include <QVector>

// The staff's pictures: the note head, the two clefs in the squares the staff draws them into,
// and the faces of the staff's three sign buttons. The clefs come from FreeSerif (Debian's
// fonts-freefont-ttf), whose musical symbols the other installed fonts lack.
namespace StaffPictures {

// Empty when the clef glyphs are missing, so the run fails instead of shipping blank clefs.
QImage trebleClef();
QImage bassClef();
QImage noteHead();
// '-1' flat, 1 sharp, 0 natural.
QImage signButtonFace(int accidental);

QVector<PictureJob> jobs();

}  // namespace StaffPictures
