#pragma once

#include "PictureJob.h"

#include <QVector>

// The tuner window's pictures, kept out of the chord program: the eleven instrument portraits,
// the explorer's button faces in their four states and its link button, the window's background
// textures, the menu indicator and the share icon of its application menu.
namespace TunerPictures {

QVector<PictureJob> jobs();

}  // namespace TunerPictures
