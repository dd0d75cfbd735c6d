#pragma once

#include <QFrame>
#include <QString>

namespace QMMusic {

class NotesTrainerWidget;
class NotesWidget;

// The staff panel of a notes finder: the staff note picker (find mode) or the note trainer
// (training mode), one of them shown at a time, behind one object. It forwards the staff's
// settings, hands a note from outside to both, and passes their signals on. Whether a switch
// of mode is allowed is its owner's decision.
class DecoratedNotesWidget : public QFrame
{
    Q_OBJECT
public:
    explicit DecoratedNotesWidget(QWidget* parent);

    // A training run goes on (the trainer's start button is down).
    bool isTraining() const;

    void setScale(const float& value);
    void setFirstLine(const int& value);
    void setLineCount(const int& value);
    void setLineOffset(const int& value);
    void setBassStaffHidden(bool hidden);
    void setTrebleStaffHidden(bool hidden);
    void setInstrument(const QString& name);

    NotesWidget* notesWidget() const { return staffWidget; }

signals:
    void noteChanged(const QString& note, int accidental);
    void needNextNote();
    void trainingStarted(bool started);

public slots:
    void slotShowNote(const QString& note, int accidental);
    void slotSetTraningMode();
    void slotSetFindNoteMode();

private:
    NotesWidget* staffWidget = nullptr;
    NotesTrainerWidget* trainerWidget = nullptr;
};

}  // namespace QMMusic
