#pragma once

#include "PictureJob.h"

#include <QVector>

// The program's emblem in the sizes a Linux desktop's icon theme asks for, as files to install
// ("strumbrella_<size>.png"); the desktop entry names them as the icon "strumbrella".
namespace DesktopIcons {

QVector<int> sizes();
QVector<PictureJob> jobs();

}  // namespace DesktopIcons
