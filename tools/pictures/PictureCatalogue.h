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

// The pictures of one resource set: "program" (allPictures) or "tuners", which the chord
// program never links; empty for any other name.
QVector<PictureJob> pictureSet(const QString& name);

}  // namespace PictureCatalogue
