#pragma once

#include <QString>

namespace QMMusic {

// The look of the metronome's text-less controls, which the metronome sets on itself: picture
// buttons for the tempo steps, the two tick switches (a struck-through face when checked, that
// is, switched off) and the beat marker; light text over the black scene; an amber square for
// the sounding beat and a dim one for the others.
QString metronomeStyleSheet();

// Resource names (below ":/") of the controls' pictures, shared with the picture generator.
namespace MetronomeControlPictures {
extern const char tempoInc[];
extern const char tempoDec[];
extern const char visibleTick[];
extern const char visibleTickOff[];
extern const char audibleTick[];
extern const char audibleTickOff[];
extern const char beatMarker[];
}  // namespace MetronomeControlPictures

}  // namespace QMMusic
