#pragma once

#include <QString>

namespace QMMusic {

// The notes finders' own look, laid over the application's: a paper-coloured staff panel, the
// faces of the staff's sign buttons (pictures ":/flatsign.png", ":/sharpsign.png" and
// ":/naturalsign.png"), the trainer's piano-like keys and round start button, and the board's
// pair of mode buttons. A finder sets it on itself, so it reaches nothing outside the finder.
QString finderStyleSheet();

}  // namespace QMMusic
