#pragma once

#include <QMMusic/finders/NotesFinder.h>

namespace QMMusic {

// A notes finder with training built around a board of the given class, which has the mode
// buttons and training slots of a fingerboard.
template <typename Board>
class FinderWithBoard : public NotesFinder
{
protected:
    FinderWithBoard(QWidget* parent, const QString& boardName)
        : NotesFinder(parent)
        , board(new Board(nullptr))
    {
        assemble(board, boardName);
    }

    void checkBoardTrainingButton() override { board->checkTrainingButton(); }

    Board* board = nullptr;
};

}  // namespace QMMusic
