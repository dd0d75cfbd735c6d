/*
 * Supplies the balalaika's layout to the shared board: its notes for highlighting and training,
 * and the note found at a point.
 */
#include <QMMusic/finders/BalalaikaBoard.h>

#include <QMMusic/finders/BoardLayouts.h>
#include <QMMusic/finders/BoardNotes.h>

namespace QMMusic {

namespace {

const QString BalalaikaBoardName = QStringLiteral("Balalaika");

const FingerboardLayout& balalaikaLayout()
{
    return *fingerboardLayout(BalalaikaBoardName);
}

}  // namespace

BalalaikaBoard::BalalaikaBoard(QWidget* parent) : BoardBase(BalalaikaBoardName, parent)
{
    // Called here because a virtual call in the BoardBase constructor would not reach this class's
    // override.
    initNotes();
    initHighlightPictures();
}

void BalalaikaBoard::initNotes()
{
    const QVector<int>& notes = balalaikaLayout().notes;
    highlightNotes = textSorted(sampleForms(notes));
    // Appends where the line above replaces, so a second call would add the training notes again.
    trainingNotes += letterByLetter(notes).toVector();
}

QString BalalaikaBoard::noteAt(int x, int y) const
{
    return noteAtLayout(balalaikaLayout(), x, y);
}

}  // namespace QMMusic
