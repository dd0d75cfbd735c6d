/*
 * Runs a quiz in which the user names a note by pressing one of twelve keys. Start emits
 * needNextNote(), the question arrives through setNote(), and a key press is judged against that
 * note, scored in the statistic and followed by the next needNextNote(). The start button's
 * checked state is the record of whether a run goes on. The keys are addressed by an index from 0
 * for C to 11 for B, and the tables of slots, members and trainer keys must all follow that order.
 */
#include <QMMusic/finders/NotesTrainerWidget.h>

#include <MTools/Calendar.h>
#include <QMMusic/finders/NotesLernStatistic.h>
#include <QMMusic/finders/TrainerKeys.h>

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <array>

namespace QMMusic {

namespace {

// Two ticks a second, so a slightly late one does not make the shown clock skip a second.
constexpr int TickMs = 500;
constexpr int StartButtonSide = 64;
constexpr int KeySide = 44;
// Where the black key between E and F would stand in the row of sharp keys.
constexpr int GapBetweenEAndF = 42;
constexpr qint64 MsecsPerDay = 24LL * 60 * 60 * 1000;
constexpr int KeyCount = 12;

// Entry i belongs to trainerKeys().at(i); a changed order here would score a press as another key.
const char* const KeySlots[KeyCount] = {
    SLOT(slotCClicked()),  SLOT(slotCDClicked()), SLOT(slotDClicked()),  SLOT(slotDDClicked()),
    SLOT(slotEClicked()),  SLOT(slotFClicked()),  SLOT(slotFDClicked()), SLOT(slotGClicked()),
    SLOT(slotGDClicked()), SLOT(slotAClicked()),  SLOT(slotADClicked()), SLOT(slotBClicked()),
};

QString timeText(const QString& time)
{
    return QStringLiteral("<FONT COLOR='black'><H3>") + time + QStringLiteral("</H3></FONT>");
}

// Start button and time label each sit centred in a row of their own.
QHBoxLayout* centredRow(QWidget* widget)
{
    auto* inner = new QVBoxLayout;
    inner->setContentsMargins(1, 1, 1, 1);
    inner->setSpacing(2);
    inner->addWidget(widget);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addStretch(1);
    row->addLayout(inner);
    row->addStretch(1);
    return row;
}

// Adds only the leading stretch; the caller closes the row with a second one, which keeps the keys
// centred.
QHBoxLayout* keyRow()
{
    auto* row = new QHBoxLayout;
    row->setContentsMargins(1, 1, 1, 1);
    row->setSpacing(2);
    row->addStretch(1);
    return row;
}

}  // namespace

NotesTrainerWidget::NotesTrainerWidget(QWidget* parent)
    : QFrame(parent)
{
    statistic = new NotesLernStatistic(nullptr);

    timer = new QTimer(this);
    timer->setInterval(TickMs);
    connect(timer, SIGNAL(timeout()), this, SLOT(slotTimeOut()));

    QPushButton** const keyMembers[KeyCount] = {&keyC, &keyCD, &keyD, &keyDD, &keyE,  &keyF,
                                                &keyFD, &keyG, &keyGD, &keyA, &keyAD, &keyB};
    for (int i = 0; i < KeyCount; ++i)
        *keyMembers[i] = new QPushButton(tr(trainerKeys().at(i).text));
    // All twelve keys must exist by now, as this call goes through every one of them.
    setKeysDisabled(true);

    timeLabel = new QLabel(timeText(QStringLiteral("00:00:00")));

    startButton = new QPushButton(QStringLiteral("Start"));
    startButton->setFlat(true);
    startButton->setFixedSize(StartButtonSide, StartButtonSide);
    startButton->setObjectName(QStringLiteral("RoundButton"));
    startButton->setCheckable(true);
    connect(startButton, SIGNAL(clicked(bool)), this, SLOT(slotStartClicked(bool)));

    for (int i = 0; i < KeyCount; ++i) {
        QPushButton* key = keyAt(i);
        key->setFlat(true);
        key->setFixedSize(KeySide, KeySide);
        key->setObjectName(trainerKeys().at(i).natural ? QStringLiteral("Key") : QStringLiteral("Keyd"));
        // pressed() scores the answer as the mouse goes down, without waiting for the release.
        connect(key, SIGNAL(pressed()), this, KeySlots[i]);
    }

    QHBoxLayout* sharpRow = keyRow();
    sharpRow->addWidget(keyCD);
    sharpRow->addWidget(keyDD);
    sharpRow->addSpacing(GapBetweenEAndF);
    sharpRow->addWidget(keyFD);
    sharpRow->addWidget(keyGD);
    sharpRow->addWidget(keyAD);
    sharpRow->addStretch(1);

    QHBoxLayout* naturalRow = keyRow();
    for (QPushButton* key : {keyC, keyD, keyE, keyF, keyG, keyA, keyB})
        naturalRow->addWidget(key);
    naturalRow->addStretch(1);

    auto* mainLayout = new QVBoxLayout;
    mainLayout->setContentsMargins(1, 1, 1, 1);
    mainLayout->setSpacing(2);
    mainLayout->addWidget(statistic);
    mainLayout->addStretch(1);
    mainLayout->addLayout(centredRow(startButton));
    mainLayout->addLayout(centredRow(timeLabel));
    mainLayout->addStretch(1);
    mainLayout->addLayout(sharpRow);
    mainLayout->addLayout(naturalRow);
    setLayout(mainLayout);
}

QPushButton* NotesTrainerWidget::keyAt(int keyIndex) const
{
    const std::array<QPushButton*, KeyCount> keys = {keyC, keyCD, keyD, keyDD, keyE,  keyF,
                                                     keyFD, keyG, keyGD, keyA, keyAD, keyB};
    // at() throws for an index outside 0 to 11; a negative one becomes a huge size_t and fails the
    // same way.
    return keys.at(size_t(keyIndex));
}

void NotesTrainerWidget::setNote(const QString& newNote, int newAccidental)
{
    note = newNote;
    accidental = newAccidental;
}

bool NotesTrainerWidget::isTraining() const
{
    // Already true while slotStartClicked() handles the starting click, because the button toggles
    // before it emits clicked().
    return startButton->isChecked();
}

void NotesTrainerWidget::setKeysDisabled(bool disabled)
{
    for (QPushButton* key : {keyC, keyD, keyE, keyF, keyG, keyA, keyB, keyCD, keyDD, keyFD, keyGD, keyAD})
        key->setDisabled(disabled);
}

QString NotesTrainerWidget::elapsedText(const QTime& start, const QTime& now)
{
    qint64 elapsed = start.msecsTo(now);
    // QTime knows no date, so a run over midnight comes out negative: from 23:59:50 to 00:00:10 is
    // -86,380,000 ms, and adding a day's 86,400,000 gives 20,000 ms. After a full 24 hours the
    // count starts again from zero.
    if (elapsed < 0)
        elapsed += MsecsPerDay;
    return MTools::msecsToTime(elapsed).toString(QStringLiteral("hh:mm:ss"));
}

void NotesTrainerWidget::slotStartClicked(bool checked)
{
    startButton->setText(checked ? tr("Stop") : tr("Start"));
    if (checked) {
        // The first question arrives before the score of the previous run is cleared.
        emit needNextNote();
        statistic->reset();
        // Set before the timer starts, as each tick measures from it.
        startTime = QTime::currentTime();
        timer->start();
        setKeysDisabled(false);
        emit trainingStarted(true);
    } else {
        // The time label and the score keep their last values after the stop, so they can still be
        // read.
        timer->stop();
        setKeysDisabled(true);
        emit trainingStarted(false);
    }
}

void NotesTrainerWidget::slotTimeOut()
{
    timeLabel->setText(timeText(elapsedText(startTime, QTime::currentTime())));
}

void NotesTrainerWidget::answerWithKey(int keyIndex)
{
    if (!startButton->isChecked())
        return;
    const TrainerKey& key = trainerKeys().at(keyIndex);
    // Judged before needNextNote() is emitted, because a directly connected receiver may replace
    // the note through setNote() during that signal.
    const bool right = key.answers(note, accidental);
    if (right)
        statistic->addRight();
    else
        statistic->addWrong();
    emit needNextNote();
    // Counted under the pressed key, not the asked note: a wrong press of C adds (0, 1) to C's
    // entry.
    statistic->addResult(key.name, right ? qMakePair(1, 0) : qMakePair(0, 1));
}

// The slots take no arguments, so each one carries its key as a fixed index.
void NotesTrainerWidget::slotCClicked() { answerWithKey(0); }
void NotesTrainerWidget::slotCDClicked() { answerWithKey(1); }
void NotesTrainerWidget::slotDClicked() { answerWithKey(2); }
void NotesTrainerWidget::slotDDClicked() { answerWithKey(3); }
void NotesTrainerWidget::slotEClicked() { answerWithKey(4); }
void NotesTrainerWidget::slotFClicked() { answerWithKey(5); }
void NotesTrainerWidget::slotFDClicked() { answerWithKey(6); }
void NotesTrainerWidget::slotGClicked() { answerWithKey(7); }
void NotesTrainerWidget::slotGDClicked() { answerWithKey(8); }
void NotesTrainerWidget::slotAClicked() { answerWithKey(9); }
void NotesTrainerWidget::slotADClicked() { answerWithKey(10); }
void NotesTrainerWidget::slotBClicked() { answerWithKey(11); }

}  // namespace QMMusic
