/*
 * Shows the guitar's picture with the current note's highlight and turns presses into notes, with
 * BoardSupport doing the layout lookup, masking and painting. A note given to slotSetNote is kept
 * in sample form, and paintEvent uses it to find the highlight in the map filled by the
 * constructor. While the training flag is set, the highlight is masked and presses are not taken.
 */
#include <QMMusic/finders/GuitarBoard.h>

#include <QMMusic/finders/BoardSupport.h>
#include <QMWidgets/application/App.h>

#include <QPushButton>

namespace QMMusic {

namespace {

const FingerboardLayout& guitar()
{
    // Relies on a layout being known under "Guitar", since the pointer is dereferenced directly.
    return *fingerboardLayout(QStringLiteral("Guitar"));
}

}  // namespace

GuitarBoard::GuitarBoard(QWidget* parent) : QFrame(parent)
{
    BoardSupport::setPoolVolume();
    picture = QPixmap(QStringLiteral(":/Guitar_0@2x.jpg"));
    const QVector<int>& notes = guitar().notes;
    for (const QString& note : sampleForms(notes)) {
        highlightPictures.insert(QStringLiteral(":/Guitar_%1.png").arg(note),
                                 QStringLiteral(":/Guitar_") + note + QStringLiteral("@2x.png"));
    }
    trainingNotes += displayNames(naturalsFirst(notes)).toVector();
    aspectRatio = BoardSupport::aspectRatioOf(picture);
    trainingButton = BoardSupport::addModeButtons(this, tr("Find Note"), tr("Training"));
}

bool GuitarBoard::hitTest(const int& x, const int& y, const QPoint& point) const
{
    return referenceBoxHolds(QPoint(x, y), point);
}

QPixmap GuitarBoard::trainingMask(const QPixmap& highlight) const
{
    return BoardSupport::maskedForTraining(highlight, QMWidgets::App::devicePixelRatio());
}

void GuitarBoard::checkTrainingButton()
{
    // setChecked() emits no clicked(), so this call does not report a mode change by itself.
    trainingButton->setChecked(true);
}

bool GuitarBoard::isInTraining() const
{
    return inTraining;
}

QString GuitarBoard::noteAt(int x, int y) const
{
    return BoardSupport::lookUpPress(*this, guitar(), x, y);
}

void GuitarBoard::slotSetNote(const QString& note, int accidental)
{
    // The note must be spelled as in the map's keys, or paintEvent finds no picture for it.
    currentNote = respelledSampleForm(note, accidental);
    update();
}

void GuitarBoard::slotNextNote()
{
    BoardSupport::askTrainingNote(*this, trainingNotes);
}

void GuitarBoard::slotSetInTraining(bool training)
{
    inTraining = training;
}

void GuitarBoard::paintEvent(QPaintEvent*)
{
    QPixmap highlight;
    if (!currentNote.isEmpty()) {
        // A note without a picture gives an empty file name, and the highlight is not loaded.
        const QString file = highlightPictures.value(QStringLiteral(":/Guitar_%1.png").arg(currentNote));
        if (!file.isEmpty())
            highlight = QPixmap(file);
        if (inTraining)
            highlight = trainingMask(highlight);
    }
    BoardSupport::paintBoard(this, picture, highlight);
}

void GuitarBoard::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    BoardSupport::followWidth(this, aspectRatio);
}

void GuitarBoard::mousePressEvent(QMouseEvent* event)
{
    if (inTraining) {
        // The base handler ignores the press, so it travels on to the parent widget.
        QFrame::mousePressEvent(event);
        return;
    }
    BoardSupport::takePress(*this, event, QStringLiteral("Guitar"));
}

}  // namespace QMMusic
