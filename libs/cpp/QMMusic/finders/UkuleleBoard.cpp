#include <QMMusic/finders/UkuleleBoard.h>

#include <QMMusic/finders/BoardLayouts.h>
#include <QMMusic/finders/BoardNotes.h>

namespace QMMusic {

namespace {

const QString BoardName = QStringLiteral("Ukulele");

const FingerboardLayout& boardLayout()
{
    return *fingerboardLayout(BoardName);
}

}  // namespace

UkuleleBoard::UkuleleBoard(QWidget* parent) : BoardBase(BoardName, parent)
{
    initNotes();
    initHighlightPictures();
}

void UkuleleBoard::initNotes()
{
    const QVector<int>& notes = boardLayout().notes;
    highlightNotes = sampleForms(notes);
    trainingNotes += naturalsThenSharps(notes, QStringLiteral("CDEFGAB"), QStringLiteral("GACDF")).toVector();
}

QString UkuleleBoard::noteAt(int x, int y) const
{
    return noteAtLayout(boardLayout(), x, y);
}

}  // namespace QMMusic
