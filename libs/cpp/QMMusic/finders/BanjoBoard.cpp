/*
 * Ties the banjo's table of positions to the shared board: the table's notes fill the note lists,
 * and presses are looked up in the same table.
 */
#include <QMMusic/finders/BanjoBoard.h>

#include <QMMusic/finders/BoardLayouts.h>
#include <QMMusic/finders/BoardNotes.h>

namespace QMMusic {

namespace {

const QString BanjoBoardName = QStringLiteral("Banjo");

const FingerboardLayout& banjoLayout()
{
    return *fingerboardLayout(BanjoBoardName);
}

}  // namespace

BanjoBoard::BanjoBoard(QWidget* parent) : BoardBase(BanjoBoardName, parent)
{
    initNotes();
    initHighlightPictures();
}

void BanjoBoard::initNotes()
{
    const QVector<int>& notes = banjoLayout().notes;
    highlightNotes = textSorted(sampleForms(notes));
    // Appends, so a second call would repeat every training note.
    trainingNotes += letterByLetter(notes).toVector();
}

QString BanjoBoard::noteAt(int x, int y) const
{
    return noteAtLayout(banjoLayout(), x, y);
}

}  // namespace QMMusic
