#pragma once

#include <QtGlobal>

#include <array>

namespace QMMultiMedia {

// How long a stream's buffer at a sound server is, in milliseconds: long enough for the server to
// play on while the program, the server's protocol thread or the machine is held up, short enough
// that a sound written with the next frames is heard soon.
//
// A stream starts a while beyond the server's period, as long as the stream's messages are held up
// now and then on a busy machine. It grows on every sign that the server ran short, or nearly did:
// the server's word that it found the buffer empty, an answer telling that it holds less than a period,
// or a request for more frames a good while later than its requests usually come. A server whose
// own threads were held up along with the program's may never say that it ran short, and runs the
// buffer out on the next hold-up all the same. It grows at least a step, and far enough to cover a
// period and the longest of the stream's recent deliveries with half as much to spare. After a quiet
// while without such signs it shrinks a step again.
//
// Called from the thread that writes to the server, at real-time priority: nothing here allocates.
class StreamBufferLength
{
public:
    // The lengths a buffer takes; one is never lengthened beyond the last.
    static constexpr std::array<int, 4> lengthsMs{{50, 60, 80, 120}};
    // How much longer than the server's period a stream starts: messages to and from a server on a
    // busy machine are held up now and then for 25 ms and more.
    static constexpr int beyondPeriodMs = 26;
    // A request this much later than the usual interval after the one before tells of a hold-up.
    static constexpr qint64 lateRequestMarginNs = 4000000;
    // How many requests tell the usual interval between them; until then no request counts as late.
    static constexpr int requestsForInterval = 5;
    // One hold-up gives several signs (a short answer, a late request, the server's word): the signs
    // of this while after a lengthening belong to the same one.
    static constexpr qint64 settleNs = 100000000;
    // A lengthened buffer shrinks a step after this long without a sign.
    static constexpr qint64 quietWhileNs = 20LL * 1000 * 1000 * 1000;
    // The stream's messages are taken to reach the server this many times the longest delivery of late.
    static constexpr double deliverySafety = 1.5;

    // What a lengthening covers: the server's period as its requests tell it (0 when not known yet),
    // and the longest delivery of the stream's messages lately (0 when none is known).
    struct Stall
    {
        double periodMs = 0;
        qint64 longestDeliveryNs = 0;
    };

    // A stream starting or resuming: the first length, at least the given one (the server's period
    // and the margin beyond it), and nothing known of its requests.
    void start(int shortestMs, qint64 nowNs);
    int ms() const { return m_ms; }

    // The signs that the server ran short or nearly did; each tells whether the buffer was lengthened.
    bool underflow(qint64 nowNs, const Stall& stall);
    // A request of the server's for more frames, at the moment.
    bool request(qint64 nowNs, const Stall& stall);
    // An answer of the server's: the frames it holds and the frames it asks for at a time (less than one
    // when not known). A longer buffer may have the server ask for several periods at a time, and
    // hold less than that in between: the fewest it asked for at a time since the stream started is
    // its period.
    bool answer(qint64 heldFrames, double periodFrames, qint64 nowNs, const Stall& stall);

    // Whether a quiet while has passed since the last sign and the last change.
    bool mayShrink(qint64 nowNs) const;
    // A step shorter, at least the given length (the period of whoever plays now may have grown);
    // whether it shrank.
    bool shrink(int shortestMs, qint64 nowNs);

private:
    bool lengthen(qint64 nowNs, const Stall& stall);
    bool knowsTheRequests() const { return m_intervalCount >= size_t(requestsForInterval - 1); }
    // The median interval between the server's requests lately.
    qint64 usualIntervalNs() const;
    void forgetRequests();

    int m_ms = lengthsMs.front();
    double m_periodFrames = 0;
    int m_shortestMs = lengthsMs.front();
    qint64 m_lastSignNs = 0;
    qint64 m_lastChangeNs = 0;
    qint64 m_lastLengthenedNs = -1;
    qint64 m_lastRequestNs = -1;
    static constexpr size_t intervalsKept = 15;
    std::array<qint64, intervalsKept> m_intervalsNs{};
    size_t m_intervalCount = 0;
    size_t m_nextInterval = 0;
};

}  // namespace QMMultiMedia
