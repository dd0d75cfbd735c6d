#pragma once

#include "PictureJob.h"

#include <QVector>

// Every picture the program shows: the chord pictures derived from the chord tables, the
// interface pictures the style sheet and the widgets ask for, and the introduction slides.
namespace PictureCatalogue {

// Resource folder of the chord pictures: ":/" + this + file name.
QString chordPictureFolder();

QVector<PictureJob> chordPictures();
QVector<PictureJob> allPictures();

}  // namespace PictureCatalogue
