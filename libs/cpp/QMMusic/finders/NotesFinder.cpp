/*
 * Joins a fingerboard and the staff panel into one finder: mode clicks travel from the board to
 * this frame and on to the panel, while requests for the next note and the training state travel
 * from the panel to the board.
 */
#include <QMMusic/finders/NotesFinder.h>

#include <QMMusic/finders/DecoratedNotesWidget.h>
#include <QMMusic/finders/FinderAssembly.h>
#include <QMWidgets/dialogs/MMessageBox.h>

namespace QMMusic {

NotesFinder::NotesFinder(QWidget* parent)
    : QFrame(parent)
    , staffPanel(new DecoratedNotesWidget(nullptr))
{
}

void NotesFinder::assemble(QFrame* board, const QString& boardName)
{
    // The board comes as a plain QFrame, so its signals and slots are found by name at run time; a
    // board class must declare them with exactly these spellings.
    connect(board, SIGNAL(traningSelected()), this, SLOT(slotSetTraningMode()));
    connect(board, SIGNAL(findNoteSelected()), this, SLOT(slotSetFindNoteMode()));
    connect(staffPanel, SIGNAL(needNextNote()), board, SLOT(slotNextNote()));
    connect(staffPanel, SIGNAL(trainingStarted(bool)), board, SLOT(slotSetInTraining(bool)));
    FinderAssembly::configureStaffPanel(staffPanel, FinderAssembly::instrument(boardName));
    FinderAssembly::connectNoteRoads(staffPanel, board);
    FinderAssembly::layOut(this, staffPanel, board, boardName);
    slotSetFindNoteMode();
}

void NotesFinder::slotSetFindNoteMode()
{
    // The panel is asked whether a run goes on; this class keeps no flag of its own.
    if (!staffPanel->isTraining()) {
        staffPanel->slotSetFindNoteMode();
        return;
    }
    // The click on Find Note has just checked it; the run goes on, so Training is checked again.
    checkBoardTrainingButton();
    QMWidgets::MMessageBox::information(this, tr("Info"),
                                        tr("Please, stop the training to be able to do other actions."),
                                        QMessageBox::Ok, QMessageBox::NoButton);
}

void NotesFinder::slotSetTraningMode()
{
    staffPanel->slotSetTraningMode();
}

}  // namespace QMMusic
