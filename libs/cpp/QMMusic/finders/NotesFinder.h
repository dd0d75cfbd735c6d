#pragma once

#include <QFrame>

namespace QMMusic {

class DecoratedNotesWidget;

// A notes finder with training: the instrument's fingerboard below, the staff panel above it.
// The board's "Find Note" and "Training" buttons switch the panel between note picker and
// trainer, the trainer's questions come from the board, and find mode is refused while a
// training run goes on. Each instrument's finder builds its own board (FinderWithBoard).
class NotesFinder : public QFrame
{
    Q_OBJECT
public slots:
    // Back to the note picker, unless a training run goes on: then the board's Training button
    // is checked again and the user is told to stop the run first.
    void slotSetFindNoteMode();
    void slotSetTraningMode();

protected:
    explicit NotesFinder(QWidget* parent);

    // Wires the board (a BoardBase or the GuitarBoard) and the staff panel, lays them out with
    // the side pictures of the board's name, and starts in find mode.
    void assemble(QFrame* board, const QString& boardName);
    virtual void checkBoardTrainingButton() = 0;

    DecoratedNotesWidget* staffPanel = nullptr;
};

}  // namespace QMMusic
