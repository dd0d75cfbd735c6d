/*
 * Ties the ukulele's fingerboard layout, looked up by name, to the shared board base. The same
 * layout supplies the note lists and the answer to which note lies at a point.
 */
#include <QMMusic/finders/UkuleleBoard.h>

#include <QMMusic/finders/BoardLayouts.h>
#include <QMMusic/finders/BoardNotes.h>

namespace QMMusic {

namespace {

const QString UkuleleBoardName = QStringLiteral("Ukulele");

const FingerboardLayout& ukuleleLayout()
{
    return *fingerboardLayout(UkuleleBoardName);
}

}  // namespace

UkuleleBoard::UkuleleBoard(QWidget* parent) : BoardBase(UkuleleBoardName, parent)
{
    initNotes();
    initHighlightPictures();
}

void UkuleleBoard::initNotes()
{
    const QVector<int>& notes = ukuleleLayout().notes;
    highlightNotes = sampleForms(notes);
    // Appends, while highlightNotes is replaced, so a second call would repeat these notes.
    trainingNotes += naturalsThenSharps(notes, QStringLiteral("CDEFGAB"), QStringLiteral("GACDF")).toVector();
}

QString UkuleleBoard::noteAt(int x, int y) const
{
    return noteAtLayout(ukuleleLayout(), x, y);
}

}  // namespace QMMusic
