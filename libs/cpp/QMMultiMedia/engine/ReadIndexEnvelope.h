#pragma once

#include <QtGlobal>

#include <deque>

namespace QMMultiMedia {

// Which frame of a stream is heard, from the sound server's answers to timing requests: each gives
// the frame its read index had reached, less the delay of its sink, and when it answered. A server
// that takes a period's frames at a time answers with the index after the period it took last
// (PipeWire's PulseAudio service does, at every length of buffer), so an answer places the heard frame
// ahead of the truth by anything up to a period, depending on where in its period it was given. The
// earliest placement among the answers of the last second is the one given just as a period began:
// the heard frame. A server that counts what its sink holds (PulseAudio) places it the same with
// every answer.
class ReadIndexEnvelope
{
public:
    // How long an answer counts: long enough to hold answers from every part of a period, short
    // enough that a stream whose play position moved on is followed soon.
    static constexpr qint64 windowNs = 1000000000;

    // Forgets every answer; frames are counted at the given rate from now on.
    void reset(int sampleRate);
    // An answer: the frame heard, as the server counts it, at the moment (nanoseconds of the steady clock).
    void add(double frame, qint64 atNs);
    bool isEmpty() const { return m_answers.empty(); }
    // The frame heard at the moment, and whether any answer of the last second tells it.
    bool frameAt(qint64 nowNs, double* frame) const;

private:
    struct Answer
    {
        double frame;
        qint64 atNs;
    };

    int m_sampleRate = 0;
    std::deque<Answer> m_answers;
};

}  // namespace QMMultiMedia
