// The application object's reminders, first-start counter and update-check hook.

#include <QMWidgets/application/App.h>

#include <QMWidgets/application/MakerLinks.h>
#include <QMWidgets/reminders/JoinReminderDialog.h>
#include <QMWidgets/reminders/RateReminderDialog.h>
#include <QMWidgets/reminders/TellReminderDialog.h>

#include <MTools/TextEncoding.h>
#include <QMRequest/Downloader.h>

#include <QDebug>
#include <QPointer>
#include <QRandomGenerator>
#include <QTime>
#include <QTimer>

#include <climits>

namespace QMWidgets {

// ---------------------------------------------------------------------------
// Reminders and first-start counter
// ---------------------------------------------------------------------------

namespace {
// The kinds are single bits, so a caller can add them up to offer a choice: 3 means rate or tell,
// 7 means any of the three.
constexpr int RateKind = 1;
constexpr int TellKind = 2;
constexpr int JoinKind = 4;
// Compared as a whole value, not tested as a bit: it leaves the choice to the edition and is not
// meant to be added to the kinds above.
constexpr int EditionKindMask = 8;

struct FirstStartCounterConfig
{
    QString firstRoot;
    QString secondRoot;
    int firstTimeoutMs = 10000;
    // The spare server gets a limit too, so a silent server cannot keep a request open for ever.
    int secondTimeoutMs = QMRequest::Downloader::StandardAbortMs;
};

// One configuration for the whole process, built on first use. The reference is shared, so what
// the two setters write is what slotStartCount later reads.
FirstStartCounterConfig& firstStartCounter()
{
    static FirstStartCounterConfig config;
    return config;
}

QString decodedLink(const char* encoded)
{
    return MTools::fromBase64Utf16(QString::fromLatin1(encoded));
}
}  // namespace

// Picks one kind out of the mask. The random number comes in from the caller, so equal arguments
// give equal results within one edition: mask 7 with random 5 gives 5 % 3 = 2, the join kind,
// while mask 3 with random 5 is odd and gives the tell kind.
int App::chooseReminderKind(int kindMask, quint32 random)
{
    if (kindMask == EditionKindMask)
        return isStoreEdition() ? RateKind : TellKind;
    const bool rate = kindMask & RateKind;
    const bool tell = kindMask & TellKind;
    const bool join = kindMask & JoinKind;
    if (rate && tell && join) {
        static const int kinds[] = {RateKind, TellKind, JoinKind};
        return kinds[random % 3];
    }
    if (rate && tell)
        return random % 2 == 0 ? RateKind : TellKind;
    if (join && rate)
        return random % 2 == 0 ? RateKind : JoinKind;
    if (join && tell)
        return random % 2 == 0 ? JoinKind : TellKind;
    // A single kind needs no choice and comes back unchanged, as does a mask of 0.
    return kindMask;
}

// Settles the kind now but shows nothing yet: kind and period are stored, and
// slotCallRateReminderInternal decides after the delay whether a dialog is due.
void App::startAutoReminder(int period, int kindMask)
{
    int kind = kindMask;
    if (kindMask == EditionKindMask) {
        // The edition alone decides here, so the random argument is not used and 0 will do.
        kind = chooseReminderKind(kindMask, 0);
    } else {
        // The seed is the millisecond part of the current time, 0 to 999, so the choice varies
        // between starts.
        QRandomGenerator generator(quint32(QTime::currentTime().msec()));
        kind = chooseReminderKind(kindMask, generator.generate());
    }
    m_reminderKind = kind;
    m_reminderPeriod = period;
    // The timer carries no kind of its own. The kind is read when the dialog is built, so another
    // reminder started before then replaces it for both timers.
    QTimer::singleShot(m_reminderDelay, this, SLOT(slotCallRateReminderInternal()));
}

void App::startRateReminder(int period) { startAutoReminder(period, RateKind); }
void App::startTellReminder(int period) { startAutoReminder(period, TellKind); }
void App::startJoinReminder(int period) { startAutoReminder(period, JoinKind); }

// Sets the kind but leaves the period alone, so whether a dialog appears still depends on the
// period stored by an earlier startAutoReminder call. The tell and join slots below work the same
// way.
void App::slotCallRateReminder()
{
    m_reminderKind = RateKind;
    QTimer::singleShot(m_reminderDelay, this, SLOT(slotCallRateReminderInternal()));
}

void App::slotCallTellReminder()
{
    m_reminderKind = TellKind;
    QTimer::singleShot(m_reminderDelay, this, SLOT(slotCallRateReminderInternal()));
}

void App::slotCallJoinReminder()
{
    m_reminderKind = JoinKind;
    QTimer::singleShot(m_reminderDelay, this, SLOT(slotCallRateReminderInternal()));
}

// Shared end of all reminder timers, whatever the kind. The stored count starts at 1, so with a
// period of 5 the dialog comes on the 5th, 10th and 15th check. Once AutoReminder is false, it
// returns before counting.
void App::slotCallRateReminderInternal()
{
    if (!setting(QStringLiteral("AutoReminder"), true).toBool())
        return;
    const int count = setting(QStringLiteral("AutoReminderCount"), 1).toInt();
    // A period of 0 or less never shows a dialog; the checks are still counted.
    if (m_reminderPeriod > 0 && count % m_reminderPeriod == 0)
        runReminderDialog();
    // Written after the dialog has closed, whatever the answer was. The step back to 1 avoids a
    // signed overflow at INT_MAX.
    setSetting(QStringLiteral("AutoReminderCount"), count == INT_MAX ? 1 : count + 1);
}

void App::runReminderDialog()
{
    QWidget* parent = QApplication::activeWindow();
    QPointer<ReminderDialog> dialog;
    if (m_reminderKind == RateKind)
        dialog = new RateReminderDialog(parent);
    else if (m_reminderKind == TellKind)
        dialog = new TellReminderDialog(parent);
    else
        dialog = new JoinReminderDialog(parent);
    dialog->exec();
    // The parent window may have taken the dialog along while it was open.
    const int answer = dialog ? dialog->answer() : 0;
    delete dialog.data();
    if (answer == 1)
        slotRateApp();
    // Answers 1 and 3 end the automatic reminders of every kind, since all of them check this one
    // setting. Any other answer, including the 0 used when the dialog is already gone, leaves them
    // running.
    if (answer == 1 || answer == 3)
        setSetting(QStringLiteral("AutoReminder"), false);
}

// Schedules the count at most once per stored settings, and not at all in the store edition. The
// request waits for a timer, so it needs a running event loop.
void App::countFirstStart()
{
    if (isStoreEdition() || setting(QStringLiteral("Initialized"), false).toBool())
        return;
    QTimer::singleShot(1000, this, SLOT(slotStartCount()));
    // Set before the timer fires, without waiting for the result: a run that ends within the
    // second, or reaches no server, is not counted on the next start.
    setSetting(QStringLiteral("Initialized"), true);
}

// An empty root restores the built-in address for that server, because slotStartCount falls back
// on it.
void App::setFirstStartCounterRoots(const QString& first, const QString& second)
{
    firstStartCounter().firstRoot = first;
    firstStartCounter().secondRoot = second;
}

void App::setFirstStartCounterTimeouts(int firstMs, int secondMs)
{
    firstStartCounter().firstTimeoutMs = firstMs;
    firstStartCounter().secondTimeoutMs = secondMs;
}

// Asks the first server and turns to the second only when the first returns an empty text. An
// empty answer is thus treated like a failed request. Both get the same path, ending in the
// application name in lower case.
void App::slotStartCount()
{
    const FirstStartCounterConfig& config = firstStartCounter();
    const QString first = config.firstRoot.isEmpty() ? decodedLink(MakerLinks::CounterRootEncoded) : config.firstRoot;
    const QString second = config.secondRoot.isEmpty() ? decodedLink(MakerLinks::CounterRoot2Encoded) : config.secondRoot;
    const QString path = decodedLink(MakerLinks::CounterPathEncoded) + QCoreApplication::applicationName().toLower();
    // The answers carry nothing the program needs; only reaching one of the servers counts.
    if (QMRequest::Downloader::downloadText(first + path, config.firstTimeoutMs).isEmpty())
        QMRequest::Downloader::downloadText(second + path, config.secondTimeoutMs);
}

// ---------------------------------------------------------------------------
// Update check: programs override it
// ---------------------------------------------------------------------------

void App::slotCheckUpdate()
{
    qDebug() << "Not implemented";
}

}  // namespace QMWidgets
