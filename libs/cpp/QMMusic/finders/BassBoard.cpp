/*
 * Builds the bass's note lists and answers its presses from one shared table of positions.
 */
#include <QMMusic/finders/BassBoard.h>

#include <QMMusic/finders/BoardLayouts.h>
#include <QMMusic/finders/BoardNotes.h>

namespace QMMusic {

namespace {

const QString BassBoardName = QStringLiteral("Bass");

const FingerboardLayout& bassLayout()
{
    // Dereferenced unchecked: the name must match a table entry exactly, capital included, or the
    // lookup returns null.
    return *fingerboardLayout(BassBoardName);
}

}  // namespace

BassBoard::BassBoard(QWidget* parent) : BoardBase(BassBoardName, parent)
{
    initNotes();
    initHighlightPictures();
}

void BassBoard::initNotes()
{
    const QVector<int>& notes = bassLayout().notes;
    highlightNotes = textSorted(sampleForms(notes));
    // Training runs through naturals before sharps, each in the letter order given.
    trainingNotes += naturalsThenSharps(notes, QStringLiteral("CDEFGAB"), QStringLiteral("GACDF")).toVector();
}

QString BassBoard::noteAt(int x, int y) const
{
    return noteAtLayout(bassLayout(), x, y);
}

}  // namespace QMMusic
