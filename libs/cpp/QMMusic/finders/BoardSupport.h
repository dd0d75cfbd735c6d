#pragma once

#include <QMMusic/finders/BoardLayouts.h>
#include <QMMusic/finders/BoardNotes.h>

#include <QMouseEvent>
#include <QPixmap>
#include <QPoint>
#include <QPointF>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVector>

class QFrame;
class QPushButton;
class QWidget;

// What the fingerboards and the keyboard do alike: the guitar board is a class of its own beside
// the board base, and the piano keyboard shares their pictures, presses and sounds, so the
// common steps live here once.
namespace QMMusic::BoardSupport {

// The two mode buttons, Find Note checked, centred at the top edge of the board over its
// picture, in an exclusive group the board owns. Their clicks are forwarded to the board's
// findNoteSelected() and traningSelected() signals. Returns the Training button.
QPushButton* addModeButtons(QFrame* board, const QString& findNoteText, const QString& trainingText);

// Width over height of the board picture; a missing picture gives the reference proportion, so
// the board still keeps a sensible height.
float aspectRatioOf(const QPixmap& picture);
// The height a board of this width takes, truncated.
int heightFor(int width, float aspectRatio);
// Makes the board's height follow its width in the picture's proportion.
void followWidth(QWidget* board, float aspectRatio);

// The press position of a mouse event, each coordinate rounded to the nearest pixel.
QPoint pressPosition(const QMouseEvent* event);
// A widget pixel mapped into the reference space, truncated toward zero; far outside every box
// when the widget has no area.
QPoint referencePoint(int x, int y, const QSize& widgetSize);
// The same, not rounded.
QPointF referencePosition(int x, int y, const QSize& widgetSize);

// A random index below count, from the process-wide generator reseeded with the milliseconds
// of the current time; -1 when there is nothing to draw from.
int seededDraw(int count);

// The highlight as training shows it: one vertical band, 80 device-independent pixels at the
// screen's ratio, around a mark found from a random column (searching left first); everything
// left and right of the band is cleared to transparent. A mark is a pixel whose red or blue
// is above 50. A picture without pixels comes back unchanged.
QPixmap maskedForTraining(const QPixmap& highlight, qreal devicePixelRatio);

// Draws the board picture stretched over the widget, then the highlight (when there is one)
// scaled to the widget's device pixels and drawn over the same rectangle.
void paintBoard(QWidget* board, const QPixmap& picture, const QPixmap& highlight);

// Hands the sample of a note in display form to the audio pool:
// resources folder + instrument in lower case + "_440_" + sample form + ".mp3".
void playNote(const QString& instrument, const QString& display);
// What every board asks of the pool when it is built.
void setPoolVolume();

// The note under a press on a fingerboard, in display form: the first point of the layout's
// lookup order whose box the board's hitTest finds the press in; empty when none does.
template <typename Board>
QString lookUpPress(const Board& board, const FingerboardLayout& layout, int x, int y)
{
    const QPoint reference = referencePoint(x, y, board.size());
    for (const BoardPoint& point : layout.lookupOrder) {
        if (board.hitTest(point.position.x(), point.position.y(), reference))
            return displayNoteName(point.note);
    }
    return QString();
}

// Names, highlights and plays the note under a press. False when the press hit no note, in
// which case nothing at all has happened.
template <typename Board>
bool takePress(Board& board, const QMouseEvent* event, const QString& instrument)
{
    const QPoint press = pressPosition(event);
    const QString display = board.noteAt(press.x(), press.y());
    if (display.isEmpty())
        return false;
    const NotePair pair = notePairOf(display);
    board.slotSetNote(pair.note, pair.accidental);
    emit board.noteChanged(pair.note, pair.accidental);
    playNote(instrument, display);
    return true;
}

// One training question: a random note of the list is highlighted and announced, not played.
// Nothing happens when the list is empty.
template <typename Board>
void askTrainingNote(Board& board, const QVector<QString>& trainingNotes)
{
    const int index = seededDraw(trainingNotes.size());
    if (index < 0)
        return;
    const NotePair pair = notePairOf(trainingNotes.at(index));
    board.slotSetNote(pair.note, pair.accidental);
    emit board.noteChanged(pair.note, pair.accidental);
}

}  // namespace QMMusic::BoardSupport
