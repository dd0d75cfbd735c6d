#pragma once

#include <QString>

namespace QMWidgets {

// The annotation editor's own look: a dark frame with the tool column darker still, the tools'
// pictures on their text-less buttons and the chosen tool lit in amber. The pictures come from
// the image tools' picture resources (":/imagenote/"); a program that shows the editor links them.
QString imageNoteEditorStyleSheet();

}  // namespace QMWidgets
