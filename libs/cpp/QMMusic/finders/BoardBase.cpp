/*
 * Holds what the instrument boards share: the current note, the training flag and the pictures.
 * Setting a note stores its sample form and asks for a repaint, which finds the highlight by that
 * form and lays it over the instrument's picture. Presses go on to the shared support code unless
 * training is on.
 */
#include <QMMusic/finders/BoardBase.h>

#include <QMMusic/finders/BoardSupport.h>
#include <QMWidgets/application/App.h>

#include <QPushButton>

namespace QMMusic {

BoardBase::BoardBase(const QString& name, QWidget* parent) : QFrame(parent), name(name)
{
    setMinimumSize(800, 250);
    BoardSupport::setPoolVolume();
    picture = QPixmap(QStringLiteral(":/") + name + QStringLiteral("_0@2x.jpg"));
    initHighlightPictures();
    // Needs the picture already loaded, since the ratio is read from it; each later resize uses
    // this ratio.
    aspectRatio = BoardSupport::aspectRatioOf(picture);
    trainingButton = BoardSupport::addModeButtons(this, tr("Find Note"), tr("Training"));
}

bool BoardBase::hitTest(const int& x, const int& y, const QPoint& point) const
{
    return referenceBoxHolds(QPoint(x, y), point);
}

QPixmap BoardBase::trainingMask(const QPixmap& highlight) const
{
    return BoardSupport::maskedForTraining(highlight, QMWidgets::App::devicePixelRatio());
}

void BoardBase::checkTrainingButton()
{
    trainingButton->setChecked(true);
}

bool BoardBase::isInTraining() const
{
    return inTraining;
}

void BoardBase::initHighlightPictures()
{
    for (const QString& note : qAsConst(highlightNotes)) {
        highlightPictures.insert(QStringLiteral(":/") + name + QStringLiteral("_%1.png").arg(note),
                                 QStringLiteral(":/") + name + QStringLiteral("_") + note + QStringLiteral("@2x.png"));
    }
}

void BoardBase::slotSetNote(const QString& note, int accidental)
{
    currentNote = respelledSampleForm(note, accidental);
    update();
}

void BoardBase::slotNextNote()
{
    BoardSupport::askTrainingNote(*this, trainingNotes);
}

void BoardBase::slotSetInTraining(bool training)
{
    inTraining = training;
}

void BoardBase::paintEvent(QPaintEvent*)
{
    QPixmap highlight;
    if (!currentNote.isEmpty()) {
        // Must be built exactly as in initHighlightPictures. A note without an entry yields an
        // empty file name, so no highlight is loaded.
        const QString key = QStringLiteral(":/") + name + QStringLiteral("_%1.png").arg(currentNote);
        const QString file = highlightPictures.value(key);
        if (!file.isEmpty())
            highlight = QPixmap(file);
        if (inTraining)
            highlight = trainingMask(highlight);
    }
    BoardSupport::paintBoard(this, picture, highlight);
}

void BoardBase::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    BoardSupport::followWidth(this, aspectRatio);
}

void BoardBase::mousePressEvent(QMouseEvent* event)
{
    if (inTraining) {
        // QFrame leaves the press unaccepted, so Qt offers it to the parent widget.
        QFrame::mousePressEvent(event);
        return;
    }
    BoardSupport::takePress(*this, event, name);
}

QString BoardBase::noteAtLayout(const FingerboardLayout& layout, int x, int y) const
{
    return BoardSupport::lookUpPress(*this, layout, x, y);
}

}  // namespace QMMusic
