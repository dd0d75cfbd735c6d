#pragma once

#include <QString>

class QPushButton;

namespace QMWidgets {

// The annotation editor's own look: a dark frame with the tool column darker still, the tools'
// pictures on their text-less buttons and the chosen tool lit in amber. The pictures come from
// the image tools' picture resources (":/imagenote/"); a program that shows the editor links them.
QString imageNoteEditorStyleSheet();

// A text-less tool button the style sheet finds by its object name; the tip is left unset when
// empty.
QPushButton* imageNoteFlatButton(const QString& objectName, const QString& toolTip);

}  // namespace QMWidgets
