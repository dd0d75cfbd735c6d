/*
 * Shows the piano keyboard and links its keys with notes in both directions. A press is handed to
 * BoardSupport::takePress, while a note pair from outside becomes a key number that the next paint
 * looks up among the highlight pictures. The aspect ratio is taken from the board picture in the
 * constructor, so that each resize can pass it to followWidth.
 */
#include <QMMusic/finders/PianoBoard.h>

#include <QMMusic/finders/BoardSupport.h>

namespace QMMusic {

PianoBoard::PianoBoard(QWidget* parent) : QFrame(parent)
{
    BoardSupport::setPoolVolume();
    picture = QPixmap(QStringLiteral(":/Piano_0@2x.jpg"));
    for (int key = 1; key <= PianoKeyCount; ++key) {
        highlightPictures.insert(QStringLiteral(":/Piano_%1.png").arg(key),
                                 QStringLiteral(":/Piano_") + QString::number(key) + QStringLiteral(".png"));
    }
    aspectRatio = BoardSupport::aspectRatioOf(picture);
}

QString PianoBoard::noteAt(int x, int y) const
{
    const QPointF reference = BoardSupport::referencePosition(x, y, size());
    return pianoKeyNote(pianoKeyAtReference(reference.x(), reference.y()));
}

void PianoBoard::slotSetNote(const QString& note, int accidental)
{
    currentNote = QString::number(pianoKeyNumber(note, accidental));
    update();
}

void PianoBoard::paintEvent(QPaintEvent*)
{
    QPixmap highlight;
    if (!currentNote.isEmpty()) {
        // A number outside 1 to PianoKeyCount has no entry, so the board is then painted without a
        // highlight.
        const QString file = highlightPictures.value(QStringLiteral(":/Piano_%1.png").arg(currentNote));
        if (!file.isEmpty())
            highlight = QPixmap(file);
    }
    BoardSupport::paintBoard(this, picture, highlight);
}

void PianoBoard::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    BoardSupport::followWidth(this, aspectRatio);
}

void PianoBoard::mousePressEvent(QMouseEvent* event)
{
    BoardSupport::takePress(*this, event, QStringLiteral("Piano"));
}

}  // namespace QMMusic
