#pragma once

#include "PictureJob.h"

#include <QVector>

// Pictures the toolkit widgets draw themselves: the search filter's magnifier.
namespace WidgetPictures {

QVector<PictureJob> jobs();

}  // namespace WidgetPictures
