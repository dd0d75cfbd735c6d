#pragma once

#include <QtGlobal>

#include <deque>
#include <vector>

namespace QMMultiMedia {

// Which frame of a stream is heard, from the sound server's answers to timing requests: each gives
// the frame its read index had reached, less the delay of its sink, and when it answered.
//
// A server that takes a period's frames at a time answers with the index after the period it took
// last (PipeWire's PulseAudio service does, at every length of buffer), so an answer places the heard
// frame ahead of the truth by anything up to a period, depending on where in its period it was given,
// and never further; now and then one falls behind, when the server answered before it had counted
// the period it just took. With answers asked for on a clock of their own, their placements spread
// evenly over the period: the middle half of them spans half of it, and the heard frame lies three
// quarters of the period below the last quarter of them, which the answers behind move least. A
// server that counts what its sink holds (PulseAudio) places the heard frame alike in every answer,
// and nothing is taken off.
class ReadIndexEnvelope
{
public:
    // How long an answer counts: long enough to hold answers from every part of the longest period,
    // short enough that a stream whose play position or period changed is followed soon.
    static constexpr qint64 windowNs = 400000000;

    // The answers of this last while, when there are a few of them, show a step in where the server
    // plays once they all place the heard frame well apart from the answers held: the server ran late
    // and plays on from where it stopped, or skipped ahead. The answers from before the step are
    // dropped then, rather than outvoting the new ones for most of the window.
    static constexpr qint64 recentNs = 40000000;
    static constexpr int recentAnswers = 5;
    // A step smaller than this (in milliseconds), or than most of the server's period, is left to the
    // window, which follows it in good time.
    static constexpr double smallestStepMs = 3;

    // How long the stream's messages took to reach the server lately: the longest of this while counts.
    // A busy machine holds them up now and then by far more than the usual margin (25 ms and more with
    // busy processes beside at the same priority), and the next one may be held up as long without
    // warning; a while of half a minute keeps that in view for as long as the machine is that busy.
    static constexpr qint64 deliveryWindowNs = 30000000000;
    // Until the deliveries have been watched this long, how long one may take is not known: new frames
    // go after the server's next period, which leaves them a period and more to reach it.
    static constexpr qint64 deliveriesKnownAfterNs = 2000000000;
    // Frames written now are taken to arrive this many times the longest delivery of that while later.
    static constexpr double deliverySafety = 1.5;
    // PipeWire holds its read index at its first take for 20 to 45 ms; one that holds it far longer than
    // that plays from it after all.
    static constexpr qint64 firstTakeHeldAtMostNs = 150000000;
    // How narrow (in milliseconds) the bounds the answers set to the heard frame must be for the first
    // word: a word within half of this is followed without a step.
    static constexpr double firstWordBoundsMs = 3;

    // Forgets every answer; frames are counted at the given rate from now on. The deliveries are kept:
    // a machine busy for one stream is as busy for the next.
    //
    // A server may take a stream's first frames well ahead of its pace and then hold its read index
    // until its pace catches up (PipeWire's PulseAudio service does, by up to most of a period, as the
    // stream starts): the answers given meanwhile all place the heard frame too early. Told so, the
    // envelope tells no word while the read index stands, and keeps of those answers only the ones given
    // within a period before it moved on, which the server's next take followed within a period as it
    // does in its steady pace. Every answer held then bounds the heard frame: it lies below where the
    // answer places it, and less than a period below. The first word is the middle of what all of them
    // allow, told once that is narrow (answers asked for often enough, on either side of the move) or the
    // answers after the move cover a period; so few answers spread too unevenly over the period for their
    // quartiles to place the heard frame as the steady ones do. The quartiles take over once the answers
    // held are all from after the move. A read index that stands longer than a server holds it at its
    // first take is taken as it is.
    void reset(int sampleRate, bool firstTakeMayBeEarly = false);
    // A message of the stream, sent at the moment less delayNs, was handled by the server at the moment
    // (nanoseconds of the steady clock).
    void addDelivery(qint64 delayNs, qint64 atNs);
    // The longest delivery of the last deliveryWindowNs before the moment, 0 when none is known.
    qint64 longestDeliveryNs(qint64 nowNs) const;
    // An answer: the frame heard, as the server counts it, at the moment (nanoseconds of the steady
    // clock), given the frames the server takes at a time (or less than one when that is not known).
    void add(double frame, qint64 atNs, double periodFrames = 0);
    bool isEmpty() const { return m_answers.empty(); }
    // Whether the stream's first word waits for answers on either side of its read index leaving the
    // first take: the sooner they come, the nearer the word to the heard frame.
    bool firstWordAwaited() const;
    // The frame heard at the moment, given the frames the server takes at a time (or less than one
    // when that is not known), and whether any recent answer tells it.
    bool frameAt(qint64 nowNs, double periodFrames, double* frame) const { return estimate(nowNs, periodFrames, frame, nullptr); }
    // The same, with what the answers show of the server: the frames it takes at a time (0 for a
    // server that counts what its sink holds), and how far its latest answers fell behind the heard
    // frame, which is how late it ran behind its own period when it was busy.
    struct Shown
    {
        double period = 0;
        double lag = 0;
        // The lowest frame the answers place the heard frame at, the lowest twentieth of them set aside
        // (those that fell behind).
        double lowest = 0;
        // How long a while the answers cover, in frames.
        double span = 0;
    };
    bool estimate(qint64 nowNs, double periodFrames, double* frame, Shown* shown) const;
    // Of the frames from the read index the server answered with at answeredAtNs on, how many it may
    // take before frames written now reach it, when they take marginFrames to reach a server that is
    // not busy, or as long as the deliveries of late with some to spare when that is longer (and a busy
    // server handles them as much later again as its answers lately fell behind). None when the answers
    // tell that it takes its next frames later than that and the deliveries have been watched for a
    // while; otherwise its next period and that margin, after what it took since it answered.
    //
    // From a server that takes a period at a time, the next take is placed no later than the answers
    // given last before a take place it: each answer places the heard frame above the truth by what
    // was left of the period when it was given. Asked for on a clock nearly in step with the period,
    // the answers fall at a few places in it only, and the quartiles alone may place the take most of
    // an interval between answers too late.
    double framesTakenBefore(qint64 nowNs, double readFrame, qint64 answeredAtNs, double periodFrames,
                             double marginFrames) const;

private:
    struct Answer
    {
        double frame;
        qint64 atNs;
    };

    void dropAnswersBeforeAStep(qint64 nowNs, double periodFrames);
    void followTheFirstTake(double frame, qint64 atNs, double periodFrames);
    // Whether this answer is the first after the read index left the stream's first take.
    bool leavesTheFirstTake(double frame, double periodFrames) const;
    void keepAnswersNextToTheMove(qint64 movedAtNs, double periodFrames);
    void noteAnswersAfterTheMove(bool dropped, double periodFrames);
    // Where every answer held allows the heard frame to be at the moment: not above the lowest
    // placement, and less than a period below the highest.
    struct Bounds
    {
        double lowest = 0;
        double highest = 0;
    };
    Bounds boundsAt(qint64 nowNs, double periodFrames) const;
    // Where the answers from the first given on place the heard frame at the moment, in order.
    std::vector<double> placements(qint64 nowNs, size_t first = 0) const;

    struct Delivery
    {
        qint64 delayNs;
        qint64 atNs;
    };

    int m_sampleRate = 0;
    std::deque<Answer> m_answers;
    // Where the answers stand with the stream's first take: the read index still stands at it; it moved
    // on, and the bounds of every answer held tell the heard frame (once they are narrow enough, or
    // cover a period after the move); or the first take is behind them.
    enum class FirstTake { Standing, Moved, Behind };
    FirstTake m_firstTake = FirstTake::Behind;
    double m_firstTakeFrame = 0;
    qint64 m_firstAnswerNs = 0;
    qint64 m_movedAtNs = 0;
    bool m_boundsTell = false;
    // Each longer than every delivery after it, oldest first: the first is the longest of the while.
    std::deque<Delivery> m_longestDeliveries;
    qint64 m_firstDeliveryNs = -1;
};

}  // namespace QMMultiMedia
