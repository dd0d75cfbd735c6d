#pragma once

#include <QMap>
#include <QString>
#include <QVector>

// Writes new cells into the chord data source, where the table of the instrument "bass2" is the
// array bass2Chords and its cells are the brace groups inside it, in chord-index order. Only
// the text inside a replaced cell's braces changes, so layout and comments stay as they are.
namespace Voicings {

// False, with the reason, when the table or one of the cells is not in the source; the source
// is then left unchanged.
bool rewriteCells(QString* source, const QString& instrument, const QMap<int, QVector<int>>& cells, QString* error);
// "x, 0, 3, 2" for {-1, 0, 3, 2}, as the tables spell a silent string.
QString cellText(const QVector<int>& values);

}  // namespace Voicings
