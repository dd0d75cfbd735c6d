#pragma once

#include "PictureJob.h"

#include <QVector>

// The metronome's pictures, kept out of the chord program: eight full scenes of one size (a face
// whose eyes look left or right, flash on the accent or close when the visible tick is off, each
// with and without the sound-off mark) and the faces of its text-less control buttons.
namespace MetronomePictures {

QVector<PictureJob> jobs();

}  // namespace MetronomePictures
