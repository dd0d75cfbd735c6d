#include <QMMusic/finders/MandolinBoard.h>

#include <QMMusic/finders/BoardLayouts.h>
#include <QMMusic/finders/BoardNotes.h>

namespace QMMusic {

namespace {

const QString BoardName = QStringLiteral("Mandolin");

const FingerboardLayout& boardLayout()
{
    return *fingerboardLayout(BoardName);
}

}  // namespace

MandolinBoard::MandolinBoard(QWidget* parent) : BoardBase(BoardName, parent)
{
    initNotes();
    initHighlightPictures();
}

void MandolinBoard::initNotes()
{
    const QVector<int>& notes = boardLayout().notes;
    highlightNotes = textSorted(sampleForms(notes));
    trainingNotes += letterByLetter(notes).toVector();
}

QString MandolinBoard::noteAt(int x, int y) const
{
    return noteAtLayout(boardLayout(), x, y);
}

}  // namespace QMMusic
