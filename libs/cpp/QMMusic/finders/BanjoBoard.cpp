#include <QMMusic/finders/BanjoBoard.h>

#include <QMMusic/finders/BoardLayouts.h>
#include <QMMusic/finders/BoardNotes.h>

namespace QMMusic {

namespace {

const QString BoardName = QStringLiteral("Banjo");

const FingerboardLayout& boardLayout()
{
    return *fingerboardLayout(BoardName);
}

}  // namespace

BanjoBoard::BanjoBoard(QWidget* parent) : BoardBase(BoardName, parent)
{
    initNotes();
    initHighlightPictures();
}

void BanjoBoard::initNotes()
{
    const QVector<int>& notes = boardLayout().notes;
    highlightNotes = textSorted(sampleForms(notes));
    trainingNotes += letterByLetter(notes).toVector();
}

QString BanjoBoard::noteAt(int x, int y) const
{
    return noteAtLayout(boardLayout(), x, y);
}

}  // namespace QMMusic
