#pragma once

#include "PictureJob.h"

#include <QVector>

// The button pictures of the annotation editor, one per entry of the editor's icon list, with
// their pressed and switched-off variants. They go into a resource set of their own, linked only
// by the programs that show the image tools.
namespace ImageToolPictures {

QVector<PictureJob> jobs();

}  // namespace ImageToolPictures
