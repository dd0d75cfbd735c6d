#include <QMMusic/finders/BalalaikaBoard.h>

#include <QMMusic/finders/BoardLayouts.h>
#include <QMMusic/finders/BoardNotes.h>

namespace QMMusic {

namespace {

const QString BoardName = QStringLiteral("Balalaika");

const FingerboardLayout& boardLayout()
{
    return *fingerboardLayout(BoardName);
}

}  // namespace

BalalaikaBoard::BalalaikaBoard(QWidget* parent) : BoardBase(BoardName, parent)
{
    initNotes();
    initHighlightPictures();
}

void BalalaikaBoard::initNotes()
{
    const QVector<int>& notes = boardLayout().notes;
    highlightNotes = textSorted(sampleForms(notes));
    trainingNotes += letterByLetter(notes).toVector();
}

QString BalalaikaBoard::noteAt(int x, int y) const
{
    return noteAtLayout(boardLayout(), x, y);
}

}  // namespace QMMusic
