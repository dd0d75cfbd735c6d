/*
 * Supplies BoardBase with the mandolin's notes and with the layout for looking up a press;
 * painting and press handling are not overridden here.
 */
#include <QMMusic/finders/MandolinBoard.h>

#include <QMMusic/finders/BoardLayouts.h>
#include <QMMusic/finders/BoardNotes.h>

namespace QMMusic {

namespace {

const QString MandolinBoardName = QStringLiteral("Mandolin");

const FingerboardLayout& mandolinLayout()
{
    return *fingerboardLayout(MandolinBoardName);
}

}  // namespace

MandolinBoard::MandolinBoard(QWidget* parent) : BoardBase(MandolinBoardName, parent)
{
    // Called here because a virtual call in BoardBase's constructor would not reach this override.
    initNotes();
    initHighlightPictures();
}

void MandolinBoard::initNotes()
{
    const QVector<int>& notes = mandolinLayout().notes;
    highlightNotes = textSorted(sampleForms(notes));
    trainingNotes += letterByLetter(notes).toVector();
}

QString MandolinBoard::noteAt(int x, int y) const
{
    return noteAtLayout(mandolinLayout(), x, y);
}

}  // namespace QMMusic
