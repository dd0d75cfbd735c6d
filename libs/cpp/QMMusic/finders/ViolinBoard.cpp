#include <QMMusic/finders/ViolinBoard.h>

#include <QMMusic/finders/BoardLayouts.h>
#include <QMMusic/finders/BoardNotes.h>

namespace QMMusic {

namespace {

const QString BoardName = QStringLiteral("Violin");

const FingerboardLayout& boardLayout()
{
    return *fingerboardLayout(BoardName);
}

}  // namespace

ViolinBoard::ViolinBoard(QWidget* parent) : BoardBase(BoardName, parent)
{
    initNotes();
    initHighlightPictures();
}

void ViolinBoard::initNotes()
{
    const QVector<int>& notes = boardLayout().notes;
    highlightNotes = textSorted(sampleForms(notes));
    trainingNotes += naturalsThenSharps(notes, QStringLiteral("CDEFGAB"), QStringLiteral("GACDF")).toVector();
}

QString ViolinBoard::noteAt(int x, int y) const
{
    return noteAtLayout(boardLayout(), x, y);
}

}  // namespace QMMusic
