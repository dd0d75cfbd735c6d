#include <QMMusic/finders/BassBoard.h>

#include <QMMusic/finders/BoardLayouts.h>
#include <QMMusic/finders/BoardNotes.h>

namespace QMMusic {

namespace {

const QString BoardName = QStringLiteral("Bass");

const FingerboardLayout& boardLayout()
{
    return *fingerboardLayout(BoardName);
}

}  // namespace

BassBoard::BassBoard(QWidget* parent) : BoardBase(BoardName, parent)
{
    initNotes();
    initHighlightPictures();
}

void BassBoard::initNotes()
{
    const QVector<int>& notes = boardLayout().notes;
    highlightNotes = textSorted(sampleForms(notes));
    trainingNotes += naturalsThenSharps(notes, QStringLiteral("CDEFGAB"), QStringLiteral("GACDF")).toVector();
}

QString BassBoard::noteAt(int x, int y) const
{
    return noteAtLayout(boardLayout(), x, y);
}

}  // namespace QMMusic
