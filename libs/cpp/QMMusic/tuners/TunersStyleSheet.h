#pragma once

#include <QString>

namespace QMMusic {

// The look of the tuner window, installed for the whole application when the window is built:
// dark translucent bars over the instrument picture, grey gradient buttons with the repeating
// note in yellow, and a picture in four states for each button of the instrument explorer.
QString tunersStyleSheet();

// Object name and picture names of the explorer's button that links to another application.
extern const char TunersLinkButtonName[];

}  // namespace QMMusic
