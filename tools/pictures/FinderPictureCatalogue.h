#pragma once

#include "PictureJob.h"

#include <QVector>

// The notes finders' pictures: the eight boards, a highlight per note of every fingerboard and
// per key of the keyboard, and the two pictures beside each finder's staff. They belong to the
// library's notes finders, not to the chord program, and go into a resource list of their own.
namespace FinderPictureCatalogue {

QVector<PictureJob> jobs();

}  // namespace FinderPictureCatalogue
