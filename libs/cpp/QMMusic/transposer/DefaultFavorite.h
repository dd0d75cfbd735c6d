#pragma once

#include <QString>

namespace QMMusic {

// The favourite offered before the user stores any: its name, ":", then ten tab texts
// (root, "\n", type) joined with ",".
extern const QString defaultFavoriteText;

}  // namespace QMMusic
