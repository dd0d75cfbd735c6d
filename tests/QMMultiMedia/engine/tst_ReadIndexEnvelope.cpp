// Where the heard frame lies, from a sound server's answers about its read index: answers asked for at
// every part of the server's period, some of them off because the server was late itself.
#include <QMMultiMedia/engine/ReadIndexEnvelope.h>

#include <TestMain.h>

#include <QtTest>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

using QMMultiMedia::ReadIndexEnvelope;

namespace {

constexpr int rate = 44100;
constexpr qint64 askEveryNs = 7000000;

// The frame truly heard at a moment: the stream plays on at its rate from frame 1000 at time 0.
double truthAt(qint64 atNs)
{
    return 1000.0 + double(atNs) * rate / 1e9;
}

}  // namespace

class ReadIndexEnvelopeTest : public QObject
{
    Q_OBJECT

private slots:
    void heardFrameFromSpreadAnswers_data();
    void heardFrameFromSpreadAnswers();
    void oldAnswersTellNothing();
    void theFirstWordPlacesTheHeardFrameAsTheSteadyOnes_data();
    void theFirstWordPlacesTheHeardFrameAsTheSteadyOnes();
    void aFirstTakeHeldOnIsTakenAsItIs();
    void aStepInThePlayPositionIsFollowedSoon_data();
    void aStepInThePlayPositionIsFollowedSoon();
    void newFramesGoFromTheReadIndexWhenTheNextTakeIsFarEnough_data();
    void newFramesGoFromTheReadIndexWhenTheNextTakeIsFarEnough();
    void newFramesGoAfterWhatTheServerTakesBeforeTheyReachIt_data();
    void newFramesGoAfterWhatTheServerTakesBeforeTheyReachIt();
    void newFramesGoAfterTakesTheAnswersLeaveUnseen_data();
    void newFramesGoAfterTakesTheAnswersLeaveUnseen();
};

void ReadIndexEnvelopeTest::heardFrameFromSpreadAnswers_data()
{
    QTest::addColumn<double>("periodFrames");  // what the server takes at a time; 0: it counts what it holds
    QTest::addColumn<double>("toldPeriod");    // what the device passes in (from the sizes asked for)
    QTest::addColumn<int>("lateEvery");        // every n-th answer given a quarter period behind; 0: none
    QTest::addColumn<int>("pastEvery");        // every n-th answer a millisecond past the period; 0: none

    QTest::newRow("counts what it holds") << 0.0 << 1058.0 << 0 << 0;
    QTest::newRow("period of 1024 frames at 48 kHz") << 940.8 << 941.0 << 0 << 0;
    QTest::newRow("period of 2048 frames at 48 kHz") << 1881.6 << 1882.0 << 0 << 0;
    QTest::newRow("period not known yet") << 940.8 << 0.0 << 0 << 0;
    QTest::newRow("some answers late") << 1881.6 << 1882.0 << 9 << 0;
    QTest::newRow("some answers past the period") << 940.8 << 941.0 << 0 << 11;
    QTest::newRow("both") << 1881.6 << 1882.0 << 7 << 13;
}

// Answers every 7 ms for a second, each ahead of the truth by where in the server's period it was
// given; the heard frame told then lies within a few milliseconds of the truth.
void ReadIndexEnvelopeTest::heardFrameFromSpreadAnswers()
{
    QFETCH(double, periodFrames);
    QFETCH(double, toldPeriod);
    QFETCH(int, lateEvery);
    QFETCH(int, pastEvery);

    ReadIndexEnvelope envelope;
    envelope.reset(rate);
    const double periodNs = periodFrames / rate * 1e9;
    double worstMs = 0;
    for (int answer = 1; answer <= 140; ++answer) {
        const qint64 at = answer * askEveryNs;
        // The index after the period taken last, when the server takes a period at a time.
        double ahead = periodFrames > 0 ? periodFrames - std::fmod(double(at), periodNs) / 1e9 * rate : 0;
        if (lateEvery > 0 && answer % lateEvery == 0)
            ahead = -periodFrames / 4;
        if (pastEvery > 0 && answer % pastEvery == 0)
            ahead = periodFrames + rate / 1000.0;
        envelope.add(truthAt(at) + ahead, at, toldPeriod);
        // Once the window is full, no answer is taken for a step that drops the ones before it.
        double told = 0;
        if (at >= ReadIndexEnvelope::windowNs && envelope.frameAt(at, toldPeriod, &told))
            worstMs = std::max(worstMs, std::abs(told - truthAt(at)) * 1000 / rate);
    }
    // Late answers move it a little; an estimate from the few answers left after a step would be
    // off by a good part of a period.
    QVERIFY2(worstMs <= 5.0, qPrintable(QStringLiteral("%1 ms off the heard frame at worst").arg(worstMs)));
    const qint64 now = 140 * askEveryNs + 3000000;
    double frame = 0;
    ReadIndexEnvelope::Shown shown;
    QVERIFY(envelope.estimate(now, toldPeriod, &frame, &shown));
    const double offMs = (frame - truthAt(now)) * 1000 / rate;
    QVERIFY2(std::abs(offMs) <= 3.0, qPrintable(QStringLiteral("%1 ms off the heard frame").arg(offMs)));
    // Answers that fall behind show how late the server runs; the others show none of it.
    const double lagMs = shown.lag * 1000 / rate;
    const double lateMs = lateEvery > 0 ? periodFrames / 4 * 1000 / rate : 0;
    QVERIFY2(std::abs(lagMs - lateMs) <= 3.0, qPrintable(QStringLiteral("lag %1 ms, answers %2 ms late").arg(lagMs).arg(lateMs)));
}

void ReadIndexEnvelopeTest::oldAnswersTellNothing()
{
    ReadIndexEnvelope envelope;
    envelope.reset(rate);
    double frame = 0;
    QVERIFY(!envelope.frameAt(0, 941, &frame));
    envelope.add(truthAt(0), 0);
    QVERIFY(envelope.frameAt(ReadIndexEnvelope::windowNs, 941, &frame));
    QVERIFY(!envelope.frameAt(ReadIndexEnvelope::windowNs + 1, 941, &frame));
    envelope.reset(rate);
    QVERIFY(envelope.isEmpty());
}

void ReadIndexEnvelopeTest::theFirstWordPlacesTheHeardFrameAsTheSteadyOnes_data()
{
    QTest::addColumn<double>("firstTakeFrames");   // what the server takes first; 0: it counts what it holds
    QTest::addColumn<double>("firstHeldMs");       // how long its read index stands at its first take
    QTest::addColumn<bool>("firstTakeMayBeEarly"); // what the device tells the envelope of the server
    QTest::addColumn<double>("askOftenMs");        // how often it is asked while the first word waits; 0: steadily
    QTest::addColumn<double>("offMs");             // how far any word may lie from where the steady ones place it

    // As logged on PipeWire after each stream start: 973 frames taken 15 ms ahead of its pace, held
    // 30 to 45 ms; answers every 1.5 ms while the device waits for the first word.
    QTest::newRow("first take early") << 973.0 << 35.0 << true << 1.5 << 1.5;
    QTest::newRow("first take early, held a while longer") << 973.0 << 45.0 << true << 1.5 << 1.5;
    QTest::newRow("first take on pace") << 941.0 << 941 * 1000.0 / rate << true << 1.5 << 1.5;
    // Answers a third of a period apart bound the heard frame within a third of a period only.
    QTest::newRow("first take early, asked steadily") << 973.0 << 35.0 << true << 0.0 << 4.0;
    QTest::newRow("counts what it holds") << 0.0 << 0.0 << false << 0.0 << 1.0;
}

// A server that takes 941 frames at a time, answered every 7.3 ms (the device's clock of 7 ms, and the
// answer's way back), so the answers fall on every part of its period within the window; the first
// answer comes anywhere in the first of them after the first take. From the first word on, every word
// lies where the answers of a full window later place the heard frame, give or take their wander over
// the period: the timeline, which takes the first word at once, has no step to take after it. And the
// first word comes soon after the read index leaves the first take (at once from a server that counts
// what it holds).
void ReadIndexEnvelopeTest::theFirstWordPlacesTheHeardFrameAsTheSteadyOnes()
{
    QFETCH(double, firstTakeFrames);
    QFETCH(double, firstHeldMs);
    QFETCH(bool, firstTakeMayBeEarly);
    QFETCH(double, askOftenMs);
    QFETCH(double, offMs);

    constexpr double periodFrames = 941;
    constexpr qint64 answerEveryNs = 7300000;
    const qint64 periodNs = qint64(periodFrames / rate * 1e9);
    const qint64 movesOnAt = qint64(firstHeldMs * 1e6);
    // The heard frame reaches the read index as the server takes its next period.
    const auto heardAt = [&](qint64 atNs) { return firstTakeFrames + double(atNs - movesOnAt) * rate / 1e9; };
    const auto readIndexAt = [&](qint64 atNs) {
        if (firstTakeFrames == 0)
            return heardAt(atNs);
        return atNs < movesOnAt ? firstTakeFrames
                                : firstTakeFrames + periodFrames * double((atNs - movesOnAt) / periodNs + 1);
    };
    for (qint64 firstAnswerAt = 500000; firstAnswerAt < answerEveryNs; firstAnswerAt += 500000) {
        ReadIndexEnvelope envelope;
        envelope.reset(rate, firstTakeMayBeEarly);
        std::vector<std::pair<qint64, double>> words;
        for (qint64 at = firstAnswerAt; at < movesOnAt + 1000 * 1000000LL;) {
            envelope.add(readIndexAt(at), at, periodFrames);
            double frame = 0;
            if (envelope.frameAt(at, periodFrames, &frame))
                words.push_back({at, (frame - heardAt(at)) * 1000 / rate});
            at += askOftenMs > 0 && envelope.firstWordAwaited() ? qint64(askOftenMs * 1e6) : answerEveryNs;
        }
        QVERIFY(!words.empty());
        const double steadyOffMs = words.back().second;
        for (const auto& word : words) {
            QVERIFY2(std::abs(word.second - steadyOffMs) <= offMs,
                     qPrintable(QStringLiteral("first answer %1 ms after the first take: %2 ms off the heard frame "
                                               "%3 ms after it, the steady words %4 ms")
                                    .arg(double(firstAnswerAt) / 1e6)
                                    .arg(word.second)
                                    .arg(double(word.first) / 1e6)
                                    .arg(steadyOffMs)));
        }
        const qint64 toldBy = firstTakeFrames == 0 ? firstAnswerAt
                              : askOftenMs > 0     ? movesOnAt + qint64(2 * askOftenMs * 1e6)
                                                   : movesOnAt + periodNs + answerEveryNs;
        const double firstWordMs = double(words.front().first) / 1e6;
        QVERIFY2(words.front().first <= toldBy,
                 qPrintable(QStringLiteral("first word %1 ms after the first take").arg(firstWordMs)));
    }
}

// A server that never moves its read index on from its first take plays from it after all: a word
// comes all the same, within a while longer than the server holds it at its first take.
void ReadIndexEnvelopeTest::aFirstTakeHeldOnIsTakenAsItIs()
{
    constexpr double firstTakeFrames = 973;
    ReadIndexEnvelope envelope;
    envelope.reset(rate, true);
    double frame = 0;
    qint64 at = 1000000;
    for (; at < 1000 * 1000000LL && !envelope.frameAt(at, 941, &frame); at += 1500000)
        envelope.add(firstTakeFrames, at, 941);
    QVERIFY2(at <= ReadIndexEnvelope::firstTakeHeldAtMostNs + 5000000,
             qPrintable(QStringLiteral("no word until %1 ms after the first take").arg(double(at) / 1e6)));
    QVERIFY(envelope.frameAt(at, 941, &frame));
}

void ReadIndexEnvelopeTest::aStepInThePlayPositionIsFollowedSoon_data()
{
    QTest::addColumn<double>("periodFrames");  // what the server takes at a time; 0: it counts what it holds
    QTest::addColumn<double>("stepMs");        // how much later it plays from the step on

    QTest::newRow("one late period of 1024 frames") << 940.8 << 21.3;
    QTest::newRow("period of 2048 frames, stopped for a while") << 1881.6 << 60.0;
    QTest::newRow("counts what it holds, stopped for a while") << 0.0 << 40.0;
    QTest::newRow("counts what it holds, skipped ahead") << 0.0 << -10.0;
}

// A server that ran late and played on from where it stopped plays everything later by as much
// (one that skipped ahead, earlier): soon after the step the heard frame tells it, long before the
// answers from before the step are out of the window.
void ReadIndexEnvelopeTest::aStepInThePlayPositionIsFollowedSoon()
{
    QFETCH(double, periodFrames);
    QFETCH(double, stepMs);

    ReadIndexEnvelope envelope;
    envelope.reset(rate);
    const double periodNs = periodFrames / rate * 1e9;
    const auto answerAt = [&](qint64 at, double step) {
        const double ahead = periodFrames > 0 ? periodFrames - std::fmod(double(at), periodNs) / 1e9 * rate : 0;
        envelope.add(truthAt(at) - step + ahead, at, periodFrames);
    };
    const qint64 stepAt = 1000000000;
    qint64 at = 0;
    for (; at < stepAt; at += askEveryNs)
        answerAt(at, 0);
    const double step = stepMs * rate / 1000;
    const qint64 followedBy = stepAt + ReadIndexEnvelope::recentNs + 3 * askEveryNs;
    for (; at < followedBy; at += askEveryNs)
        answerAt(at, step);
    double frame = 0;
    QVERIFY(envelope.frameAt(at, periodFrames, &frame));
    const double offMs = (frame - (truthAt(at) - step)) * 1000 / rate;
    QVERIFY2(std::abs(offMs) <= 3.0, qPrintable(QStringLiteral("%1 ms off the heard frame after the step").arg(offMs)));
}

void ReadIndexEnvelopeTest::newFramesGoFromTheReadIndexWhenTheNextTakeIsFarEnough_data()
{
    QTest::addColumn<double>("periodFrames");    // what the server takes at a time; 0: it counts what it holds
    QTest::addColumn<int>("answeredForMs");      // how long it has answered
    QTest::addColumn<double>("nextTakeInMs");    // when it takes frames from its read index on
    QTest::addColumn<int>("watchedForMs");       // how long the stream's messages have been watched
    QTest::addColumn<double>("slowDeliveryMs");  // how long the slowest of them took to reach the server
    QTest::addColumn<int>("slowDeliveryAgoMs");  // how long before the sound that was
    QTest::addColumn<bool>("fromTheReadIndex");  // whether new frames may go from its read index on

    const int watched = 40000;
    QTest::newRow("counts what it holds, next take far enough") << 0.0 << 400 << 10.0 << watched << 0.5 << 0 << true;
    QTest::newRow("counts what it holds, next take further than it takes at a time")
        << 0.0 << 400 << 25.0 << watched << 0.5 << 0 << true;
    QTest::newRow("counts what it holds, next take too near") << 0.0 << 400 << 2.0 << watched << 0.5 << 0 << false;
    QTest::newRow("counts what it holds, answered for a moment only")
        << 0.0 << 21 << 10.0 << watched << 0.5 << 0 << false;
    QTest::newRow("takes a period at a time, next take far enough")
        << 940.8 << 400 << 10.0 << watched << 0.5 << 0 << true;
    QTest::newRow("takes a period at a time, next take too near")
        << 940.8 << 400 << 2.0 << watched << 0.5 << 0 << false;
    // A busy machine held a message up: frames written now may be held up as long.
    QTest::newRow("takes a period at a time, a message held up longer than the next take is far")
        << 940.8 << 400 << 10.0 << watched << 9.0 << 20000 << false;
    QTest::newRow("counts what it holds, a message held up longer than the next take is far")
        << 0.0 << 400 << 10.0 << watched << 9.0 << 20000 << false;
    QTest::newRow("takes a period at a time, a message held up long ago")
        << 940.8 << 400 << 10.0 << watched << 9.0 << 35000 << true;
    QTest::newRow("takes a period at a time, messages held up less than the next take is far")
        << 940.8 << 400 << 16.0 << watched << 6.0 << 100 << true;
    QTest::newRow("takes a period at a time, messages watched for a moment only")
        << 940.8 << 400 << 10.0 << 500 << 0.5 << 0 << false;
    // Never more than a period from the heard frame: an answer that says so is not to be trusted.
    QTest::newRow("takes a period at a time, read index over a period ahead")
        << 940.8 << 400 << 30.0 << watched << 0.5 << 0 << false;
}

// A sound asked for while the stream plays goes into the frames the server holds: from its read index
// on where the answers tell that the server takes none of them before new frames reach it (4 ms here,
// or half as long again as the slowest of the stream's messages of the last while), else a period and
// that margin later, after what it may take first; so too while the messages have been watched for a
// moment only. A server that counts what its sink holds tells it as well as one that takes a period
// at a time, once it has answered alike for a while.
void ReadIndexEnvelopeTest::newFramesGoFromTheReadIndexWhenTheNextTakeIsFarEnough()
{
    QFETCH(double, periodFrames);
    QFETCH(int, answeredForMs);
    QFETCH(double, nextTakeInMs);
    QFETCH(int, watchedForMs);
    QFETCH(double, slowDeliveryMs);
    QFETCH(int, slowDeliveryAgoMs);
    QFETCH(bool, fromTheReadIndex);

    constexpr double takenAtATime = 882;  // what the server asked for at a time: 20 ms
    constexpr double marginFrames = rate * 0.004;
    constexpr qint64 usualDeliveryNs = 300000;
    constexpr qint64 msNs = 1000000;
    const qint64 soundAt = qint64(watchedForMs) * msNs;
    const qint64 slowAt = soundAt - qint64(slowDeliveryAgoMs) * msNs;
    const qint64 answeredFrom = soundAt - qint64(answeredForMs) * msNs;
    const double periodNs = periodFrames / rate * 1e9;
    ReadIndexEnvelope envelope;
    envelope.reset(rate);
    qint64 at = 0;
    for (; at <= soundAt; at += askEveryNs) {
        envelope.addDelivery(at >= slowAt && at < slowAt + askEveryNs ? qint64(slowDeliveryMs * msNs) : usualDeliveryNs,
                             at);
        if (at < answeredFrom)
            continue;
        const double ahead = periodFrames > 0 ? periodFrames - std::fmod(double(at), periodNs) / 1e9 * rate : 0;
        envelope.add(truthAt(at) + ahead, at, takenAtATime);
    }
    const double readFrame = truthAt(at) + nextTakeInMs * rate / 1000;
    const double taken = envelope.framesTakenBefore(at, readFrame, at, takenAtATime, marginFrames);
    if (fromTheReadIndex)
        QCOMPARE(taken, 0.0);
    else
        QVERIFY2(taken >= takenAtATime + marginFrames, qPrintable(QString::number(taken)));
}

void ReadIndexEnvelopeTest::newFramesGoAfterWhatTheServerTakesBeforeTheyReachIt_data()
{
    QTest::addColumn<double>("nextTakeInMs");      // when the server takes its next period, from now
    QTest::addColumn<int>("answeredMsAgo");        // when it gave the answer the new frames are placed by
    QTest::addColumn<bool>("answerFellBehind");    // whether that answer's read index is a period behind

    QTest::newRow("answered just now, next take far enough") << 15.0 << 0 << false;
    QTest::newRow("answered just now, next take at once") << 1.0 << 0 << false;
    QTest::newRow("answered a while ago, next take at once") << 1.0 << 10 << false;
    QTest::newRow("answered a while ago, a period taken since") << 15.0 << 10 << false;
    // Given before the server counted the period it had just taken: the next one may go at any moment.
    QTest::newRow("answer a period behind, next take at once") << 1.0 << 0 << true;
    QTest::newRow("answer a period behind, next take far enough") << 15.0 << 0 << true;
    QTest::newRow("answer a period behind and a while ago, next take at once") << 1.0 << 10 << true;
}

// A server that takes a period at a time (1024 frames at 48 kHz) answers where it reads. New frames,
// which take 4 ms to reach it, go after every frame it may have taken by then, whatever answer they are
// placed by, and no more than a period and a little later than that: a sound written into frames taken
// before it came would begin part way into itself.
void ReadIndexEnvelopeTest::newFramesGoAfterWhatTheServerTakesBeforeTheyReachIt()
{
    QFETCH(double, nextTakeInMs);
    QFETCH(int, answeredMsAgo);
    QFETCH(bool, answerFellBehind);

    constexpr double periodFrames = 940.8;
    constexpr double takenAtATime = 941;
    constexpr double marginFrames = rate * 0.004;
    constexpr qint64 msNs = 1000000;
    constexpr qint64 periodNs = qint64(periodFrames / rate * 1e9);
    // Where it reads at a moment, counted as the heard frame is: it takes its next period as the heard
    // frame reaches it.
    const auto readIndexAt = [](qint64 atNs) { return truthAt(periodNs * (atNs / periodNs + 1)); };
    const qint64 watchedNs = 3000 * msNs;
    const qint64 now = periodNs * (watchedNs / periodNs + 1) - qint64(nextTakeInMs * msNs);
    ReadIndexEnvelope envelope;
    envelope.reset(rate);
    for (qint64 at = 0; at <= now; at += askEveryNs) {
        envelope.addDelivery(300000, at);
        if (now - at <= ReadIndexEnvelope::windowNs)
            envelope.add(readIndexAt(at), at, takenAtATime);
    }
    const qint64 answeredAt = now - answeredMsAgo * msNs;
    const double readFrame = readIndexAt(answeredAt) - (answerFellBehind ? periodFrames : 0);
    const double firstNew = readFrame + envelope.framesTakenBefore(now, readFrame, answeredAt, takenAtATime, marginFrames);
    const double takenBeforeTheyCome = readIndexAt(now + qint64(marginFrames / rate * 1e9));
    const QString placed = QStringLiteral("new frames from %1 frames past what the server takes before they come")
                               .arg(firstNew - takenBeforeTheyCome);
    QVERIFY2(firstNew >= takenBeforeTheyCome, qPrintable(placed));
    QVERIFY2(firstNew <= takenBeforeTheyCome + periodFrames + 2 * marginFrames, qPrintable(placed));
}

void ReadIndexEnvelopeTest::newFramesGoAfterTakesTheAnswersLeaveUnseen_data()
{
    QTest::addColumn<double>("periodFrames");  // what the server takes at a time
    QTest::addColumn<int>("askEveryUs");       // how far apart the answers are asked for
    QTest::addColumn<int>("behindEvery");      // of the answers given just after a take, every n-th is
                                               // a period behind; 0: none
    QTest::addColumn<int>("lateEvery");        // every n-th answer a period behind, wherever it falls; 0: none

    // Graph periods of 2048 and 1024 frames at 48 kHz and of 1024 at 44.1 kHz, with answers asked for
    // about every 7 ms, which the program's clock and a busy machine move a little.
    QTest::newRow("a period of 42.7 ms, answers every 7.07 ms") << 1881.6 << 7070 << 0 << 0;
    QTest::newRow("a period of 42.7 ms, answers every 6.9 ms") << 1881.6 << 6900 << 0 << 0;
    QTest::newRow("a period of 21.3 ms, answers every 6.9 ms") << 940.8 << 6900 << 0 << 0;
    QTest::newRow("a period of 23.2 ms, answers every 7 ms") << 1024.0 << 7000 << 0 << 0;
    QTest::newRow("a period of 23.2 ms, answers every 7.2 ms") << 1024.0 << 7200 << 0 << 0;
    // Given before the server counted the period it had just taken, or held up while it ran late: they
    // place the heard frame lowest of all, and no take is to be placed by them.
    QTest::newRow("a period of 42.7 ms, answers every 7.07 ms, some just after a take behind")
        << 1881.6 << 7070 << 2 << 0;
    QTest::newRow("a period of 42.7 ms, answers every 7.07 ms, one in a while late") << 1881.6 << 7070 << 0 << 29;
    QTest::newRow("a period of 23.2 ms, answers every 7 ms, one in a while late") << 1024.0 << 7000 << 0 << 29;
    QTest::newRow("a period of 21.3 ms, answers every 6.9 ms, one in a while late") << 940.8 << 6900 << 0 << 29;
}

// Answers asked for on a clock nearly in step with the server's period see its takes at a few places
// in the period only, which the quartiles take for an even spread. A sound decided on at any answer
// goes after what the server takes before its frames reach it (4 ms later), and still from the read
// index wherever the next take is well further than that: at most a third of the sounds wait a period,
// where a margin as wide as the answers come apart would make half of them wait on a short period.
void ReadIndexEnvelopeTest::newFramesGoAfterTakesTheAnswersLeaveUnseen()
{
    QFETCH(double, periodFrames);
    QFETCH(int, askEveryUs);
    QFETCH(int, behindEvery);
    QFETCH(int, lateEvery);

    constexpr double marginFrames = rate * 0.004;
    constexpr qint64 marginNs = 4000000;
    const double takenAtATime = std::round(periodFrames);
    const double periodNs = periodFrames / rate * 1e9;
    const auto readIndexAt = [&](qint64 atNs) {
        return truthAt(qint64(periodNs * (std::floor(double(atNs) / periodNs) + 1)));
    };
    const qint64 askNs = qint64(askEveryUs) * 1000;
    ReadIndexEnvelope envelope;
    envelope.reset(rate);
    int decisions = 0;
    int fromTheReadIndex = 0;
    int justAfterATake = 0;
    int answers = 0;
    for (qint64 at = 0; at <= 4000000000; at += askNs) {
        const bool takeJustNow = std::fmod(double(at), periodNs) < 2000000;
        const bool behind = behindEvery > 0 && takeJustNow && ++justAfterATake % behindEvery == 0;
        const bool late = lateEvery > 0 && ++answers % lateEvery == 0;
        const double readFrame = readIndexAt(at) - (behind || late ? periodFrames : 0);
        envelope.addDelivery(300000, at);
        envelope.add(readFrame, at, takenAtATime);
        if (at < 2000000000)
            continue;
        const double taken = envelope.framesTakenBefore(at, readFrame, at, takenAtATime, marginFrames);
        const double takenBeforeTheyCome = readIndexAt(at + marginNs);
        const QString placed = QStringLiteral("at %1 ms, new frames from %2 frames past what the server takes first")
                                   .arg(double(at) / 1e6)
                                   .arg(readFrame + taken - takenBeforeTheyCome);
        QVERIFY2(readFrame + taken >= takenBeforeTheyCome, qPrintable(placed));
        ++decisions;
        fromTheReadIndex += taken == 0 ? 1 : 0;
    }
    QVERIFY2(fromTheReadIndex > decisions * 2 / 3,
             qPrintable(QStringLiteral("%1 of %2 from the read index").arg(fromTheReadIndex).arg(decisions)));
}

STRUMBRELLA_TEST_MAIN(ReadIndexEnvelopeTest)
#include "tst_ReadIndexEnvelope.moc"
