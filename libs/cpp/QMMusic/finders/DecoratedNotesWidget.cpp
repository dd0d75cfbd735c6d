/*
 * Stacks the staff and the trainer in one frame and shows one of them at a time, beginning with
 * the staff. Layout settings go to the staff alone, while a note from outside goes to both.
 * Signals of the two children are connected directly to signals of the panel, so an owner never
 * has to connect to the children.
 */
#include <QMMusic/finders/DecoratedNotesWidget.h>

#include <QMMusic/finders/NotesTrainerWidget.h>
#include <QMMusic/finders/NotesWidget.h>

#include <QVBoxLayout>

namespace QMMusic {

namespace {

constexpr int MinimumWidth = 400;
constexpr int MinimumHeight = 300;
constexpr int Margin = 15;

}  // namespace

DecoratedNotesWidget::DecoratedNotesWidget(QWidget* parent)
    : QFrame(parent)
{
    setMinimumSize(MinimumWidth, MinimumHeight);
    setObjectName(QStringLiteral("DecoratedNotesWidget"));

    // Both children start without a parent and get the panel as theirs in setLayout.
    trainerWidget = new NotesTrainerWidget(nullptr);
    connect(trainerWidget, SIGNAL(needNextNote()), this, SIGNAL(needNextNote()));
    connect(trainerWidget, SIGNAL(trainingStarted(bool)), this, SIGNAL(trainingStarted(bool)));

    staffWidget = new NotesWidget(nullptr);
    connect(staffWidget, SIGNAL(noteChanged(const QString&, int)), this, SIGNAL(noteChanged(const QString&, int)));

    // A child hidden explicitly stays hidden when its parent is shown, so the panel opens in find
    // mode.
    trainerWidget->hide();

    auto* layout = new QVBoxLayout;
    layout->setContentsMargins(Margin, Margin, Margin, Margin);
    layout->setSpacing(Margin);
    layout->addWidget(staffWidget);
    layout->addWidget(trainerWidget);
    setLayout(layout);
}

bool DecoratedNotesWidget::isTraining() const
{
    // Which child is visible plays no part in the answer.
    return trainerWidget->isTraining();
}

void DecoratedNotesWidget::setScale(const float& value)
{
    staffWidget->setScale(value);
}

void DecoratedNotesWidget::setFirstLine(const int& value)
{
    staffWidget->setFirstLine(value);
}

void DecoratedNotesWidget::setLineCount(const int& value)
{
    staffWidget->setLineCount(value);
}

void DecoratedNotesWidget::setLineOffset(const int& value)
{
    staffWidget->setLineOffset(value);
}

void DecoratedNotesWidget::setBassStaffHidden(bool hidden)
{
    staffWidget->setBassStaffHidden(hidden);
}

void DecoratedNotesWidget::setTrebleStaffHidden(bool hidden)
{
    staffWidget->setTrebleStaffHidden(hidden);
}

void DecoratedNotesWidget::setInstrument(const QString& name)
{
    staffWidget->setInstrument(name);
}

void DecoratedNotesWidget::slotShowNote(const QString& note, int accidental)
{
    // The hidden child gets the note too, so it is not left with an older one when the mode
    // changes.
    staffWidget->slotShowNote(note, accidental);
    trainerWidget->setNote(note, accidental);
}

void DecoratedNotesWidget::slotSetTraningMode()
{
    // isVisible is also false while the panel itself is off screen. The calls below then run again
    // and lead to the same state.
    if (trainerWidget->isVisible())
        return;
    // Hiding comes first, so the layout never has to make room for both children.
    staffWidget->hide();
    trainerWidget->show();
}

void DecoratedNotesWidget::slotSetFindNoteMode()
{
    if (staffWidget->isVisible())
        return;
    trainerWidget->hide();
    staffWidget->show();
}

}  // namespace QMMusic
