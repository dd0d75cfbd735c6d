#pragma once

#include <QFrame>
#include <QString>
#include <QTime>

class QLabel;
class QPushButton;
class QTimer;

namespace QMMusic {

class NotesLernStatistic;

// The note-naming trainer. While a run goes on (its start button is checked) it asks for a
// question with needNextNote(), receives it through setNote, and judges the learner's answer on
// twelve keys, one per pitch class: each press counts as right or wrong, is recorded under the
// pressed key and asks for the next question. It shows the run's elapsed time and its score.
class NotesTrainerWidget : public QFrame
{
    Q_OBJECT
public:
    explicit NotesTrainerWidget(QWidget* parent);

    // The question: the note text of a note pair ("F4") and its accidental.
    void setNote(const QString& note, int accidental);
    bool isTraining() const;
    void setKeysDisabled(bool disabled);

    // The time from start to now as "hh:mm:ss", both times of day. A run that has passed
    // midnight counts on (times of day cannot tell whole days apart).
    static QString elapsedText(const QTime& start, const QTime& now);

signals:
    void needNextNote();
    void trainingStarted(bool started);

public slots:
    void slotStartClicked(bool checked);
    void slotTimeOut();
    void slotCClicked();
    void slotCDClicked();
    void slotDClicked();
    void slotDDClicked();
    void slotEClicked();
    void slotFClicked();
    void slotFDClicked();
    void slotGClicked();
    void slotGDClicked();
    void slotAClicked();
    void slotADClicked();
    void slotBClicked();

private:
    // Judges the question against the key of the given chromatic index (0 for C).
    void answerWithKey(int keyIndex);
    QPushButton* keyAt(int keyIndex) const;

    QTimer* timer = nullptr;
    QLabel* timeLabel = nullptr;
    QPushButton* startButton = nullptr;
    QTime startTime;
    QString note;
    int accidental = 0;
    NotesLernStatistic* statistic = nullptr;
    QPushButton* keyC = nullptr;
    QPushButton* keyCD = nullptr;
    QPushButton* keyD = nullptr;
    QPushButton* keyDD = nullptr;
    QPushButton* keyE = nullptr;
    QPushButton* keyF = nullptr;
    QPushButton* keyFD = nullptr;
    QPushButton* keyG = nullptr;
    QPushButton* keyGD = nullptr;
    QPushButton* keyA = nullptr;
    QPushButton* keyAD = nullptr;
    QPushButton* keyB = nullptr;
};

}  // namespace QMMusic
