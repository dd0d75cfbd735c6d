/*
 * Ties the violin's fingerboard layout, looked up by name, to the shared board base. Point lookups
 * and both note lists come from that one layout, with the highlight notes sorted by text.
 */
#include <QMMusic/finders/ViolinBoard.h>

#include <QMMusic/finders/BoardLayouts.h>
#include <QMMusic/finders/BoardNotes.h>

namespace QMMusic {

namespace {

const QString ViolinBoardName = QStringLiteral("Violin");

const FingerboardLayout& violinLayout()
{
    return *fingerboardLayout(ViolinBoardName);
}

}  // namespace

ViolinBoard::ViolinBoard(QWidget* parent) : BoardBase(ViolinBoardName, parent)
{
    initNotes();
    initHighlightPictures();
}

void ViolinBoard::initNotes()
{
    const QVector<int>& notes = violinLayout().notes;
    highlightNotes = textSorted(sampleForms(notes));
    // Appends, so a second call would repeat these notes.
    trainingNotes += naturalsThenSharps(notes, QStringLiteral("CDEFGAB"), QStringLiteral("GACDF")).toVector();
}

QString ViolinBoard::noteAt(int x, int y) const
{
    return noteAtLayout(violinLayout(), x, y);
}

}  // namespace QMMusic
