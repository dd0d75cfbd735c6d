// How long the stream's buffer at the sound server is: it grows on the signs that the server ran short
// or nearly did, its own word or not, and only on them.
#include <QMMultiMedia/engine/StreamBufferLength.h>

#include <TestMain.h>

#include <QtTest>

#include <vector>

using QMMultiMedia::StreamBufferLength;

namespace {

constexpr int sampleRate = 44100;
constexpr qint64 msNs = 1000000;

// What the server does, in turn: asks for frames a while after its previous request, answers with the
// frames it holds, says it ran short, or plays steadily for a number of periods (a request each period,
// a few tenths of a millisecond early or late, and an answer holding a period and more).
struct ServerEvent
{
    enum Kind
    {
        Steady,
        Request,
        Answer,
        Underflow,
        PeriodsAskedFor
    } kind;
    double value = 0;
};
using ServerEvents = std::vector<ServerEvent>;

ServerEvent steady(int periods)
{
    return {ServerEvent::Steady, double(periods)};
}
ServerEvent requestAfterMs(double ms)
{
    return {ServerEvent::Request, ms};
}
ServerEvent answerHolding(double frames)
{
    return {ServerEvent::Answer, frames};
}
ServerEvent underflow()
{
    return {ServerEvent::Underflow, 0};
}
// From now on the server asks for this many periods at a time, as it does for a longer buffer.
ServerEvent askingFor(int periods)
{
    return {ServerEvent::PeriodsAskedFor, double(periods)};
}

// A stream's buffer fed the server's doings at its period, the messages of late delivered within
// deliveryMs at the longest; the buffer's length at the end.
class StreamAtAServer
{
public:
    StreamAtAServer(double periodMs, double deliveryMs, int shortestMs) : m_periodMs(periodMs)
    {
        m_stall.periodMs = periodMs;
        m_stall.longestDeliveryNs = qint64(deliveryMs * msNs);
        m_length.start(shortestMs, m_nowNs);
    }

    int lengthAfter(const ServerEvents& events)
    {
        for (const ServerEvent& event : events)
            play(event);
        return m_length.ms();
    }

    StreamBufferLength& length() { return m_length; }
    qint64 nowNs() const { return m_nowNs; }

private:
    void play(const ServerEvent& event)
    {
        switch (event.kind) {
            case ServerEvent::Steady:
                for (int period = 0; period < int(event.value); ++period) {
                    request(m_periodsAskedFor * m_periodMs + (period % 2 ? 0.4 : -0.4));
                    answer(1.3 * periodFrames());
                }
                break;
            case ServerEvent::Request:
                request(event.value);
                break;
            case ServerEvent::Answer:
                answer(event.value);
                break;
            case ServerEvent::Underflow:
                m_length.underflow(m_nowNs, m_stall);
                break;
            case ServerEvent::PeriodsAskedFor:
                m_periodsAskedFor = int(event.value);
                break;
        }
    }

    void request(double afterMs)
    {
        m_nowNs += qint64(afterMs * msNs);
        m_length.request(m_nowNs, m_stall);
    }

    // A millisecond after the latest request.
    void answer(double heldFrames)
    {
        m_length.answer(qint64(heldFrames), m_periodsAskedFor * periodFrames(), m_nowNs + msNs, m_stall);
    }

    double periodFrames() const { return m_periodMs * sampleRate / 1000; }

    const double m_periodMs;
    int m_periodsAskedFor = 1;
    StreamBufferLength::Stall m_stall;
    StreamBufferLength m_length;
    qint64 m_nowNs = 1000 * msNs;
};

}  // namespace

Q_DECLARE_METATYPE(ServerEvents)

class StreamBufferLengthTest : public QObject
{
    Q_OBJECT

private slots:
    void growsOnSignsOfAHoldUpOnly_data();
    void growsOnSignsOfAHoldUpOnly();
    void shrinksAfterAQuietWhile();
};

void StreamBufferLengthTest::growsOnSignsOfAHoldUpOnly_data()
{
    QTest::addColumn<double>("periodMs");
    QTest::addColumn<double>("deliveryMs");  // the longest delivery of late
    QTest::addColumn<int>("shortestMs");
    QTest::addColumn<ServerEvents>("events");
    QTest::addColumn<int>("lengthMs");

    const double pulsePeriod = 20;
    const double pulseFrames = pulsePeriod * sampleRate / 1000;
    QTest::newRow("steady") << pulsePeriod << 1.0 << 50 << ServerEvents{steady(200)} << 50;
    QTest::newRow("steady beside a player at a long period") << 42.7 << 1.0 << 70 << ServerEvents{steady(200)} << 70;
    QTest::newRow("held below one period")
        << pulsePeriod << 1.0 << 50 << ServerEvents{steady(20), answerHolding(pulseFrames - 1), steady(20)} << 60;
    QTest::newRow("late write request") << pulsePeriod << 1.0 << 50
                                        << ServerEvents{steady(20), requestAfterMs(30.8), steady(20)} << 60;
    QTest::newRow("late write request at a long period")
        << 42.7 << 1.0 << 70 << ServerEvents{steady(20), requestAfterMs(67), steady(20)} << 80;
    // The server's protocol thread held up along with the program's: it held a frame and asked late,
    // and never said that it ran short.
    QTest::newRow("no underflow message")
        << pulsePeriod << 23.4 << 50 << ServerEvents{steady(20), answerHolding(1), requestAfterMs(31.4), steady(20)}
        << 60;
    QTest::newRow("underflow message") << pulsePeriod << 1.0 << 50 << ServerEvents{steady(20), underflow()} << 60;
    QTest::newRow("as long as the period and the deliveries of late need")
        << pulsePeriod << 30.0 << 50 << ServerEvents{steady(20), requestAfterMs(48.5), steady(20)} << 66;
    QTest::newRow("never longer than the longest length")
        << 42.7 << 100.0 << 70 << ServerEvents{steady(20), requestAfterMs(67), steady(20)} << 120;
    QTest::newRow("one hold-up lengthens once")
        << pulsePeriod << 1.0 << 50
        << ServerEvents{steady(20), answerHolding(0), requestAfterMs(48.5), underflow(), steady(20)} << 60;
    QTest::newRow("hold-ups a while apart lengthen each")
        << pulsePeriod << 1.0 << 50
        << ServerEvents{steady(20), requestAfterMs(48.5), steady(20), requestAfterMs(48.5), steady(20)} << 80;
    // Until the server asked a few times, the stream may be filling still.
    QTest::newRow("answers as the stream fills")
        << pulsePeriod << 1.0 << 50 << ServerEvents{answerHolding(0), steady(1), answerHolding(0), steady(20)} << 50;
    // A longer buffer may have the server ask every other period: that is its new usual interval.
    QTest::newRow("fewer requests after a lengthening")
        << pulsePeriod << 1.0 << 50
        << ServerEvents{steady(20),         underflow(),        steady(1),          requestAfterMs(40),
                        requestAfterMs(40), requestAfterMs(40), requestAfterMs(40), requestAfterMs(40),
                        requestAfterMs(40), requestAfterMs(40)}
        << 60;
    // Then it holds less than it asks for at a time before each request, and still more than a period.
    QTest::newRow("two periods asked for at a time")
        << pulsePeriod << 1.0 << 50 << ServerEvents{steady(20), underflow(), askingFor(2), steady(50)} << 60;
}

void StreamBufferLengthTest::growsOnSignsOfAHoldUpOnly()
{
    QFETCH(double, periodMs);
    QFETCH(double, deliveryMs);
    QFETCH(int, shortestMs);
    QFETCH(ServerEvents, events);
    QFETCH(int, lengthMs);

    StreamAtAServer stream(periodMs, deliveryMs, shortestMs);
    QCOMPARE(stream.lengthAfter(events), lengthMs);
}

// A buffer lengthened for a hold-up shrinks a step once the server played a quiet while without one,
// never below the shortest the stream may have.
void StreamBufferLengthTest::shrinksAfterAQuietWhile()
{
    StreamAtAServer stream(20, 1, 50);
    QCOMPARE(stream.lengthAfter({steady(20), underflow(), steady(20), requestAfterMs(48.5)}), 80);
    const int quietPeriods = int(StreamBufferLength::quietWhileNs / (20 * msNs));
    stream.lengthAfter({steady(quietPeriods / 2)});
    QVERIFY(!stream.length().mayShrink(stream.nowNs()));
    stream.lengthAfter({steady(quietPeriods)});
    QVERIFY(stream.length().mayShrink(stream.nowNs()));
    QVERIFY(stream.length().shrink(50, stream.nowNs()));
    QCOMPARE(stream.length().ms(), 60);
    // Not again before another quiet while.
    QVERIFY(!stream.length().mayShrink(stream.nowNs()));
    // The period of whoever plays now leaves it no shorter than this.
    QVERIFY(stream.length().shrink(55, stream.nowNs()));
    QCOMPARE(stream.length().ms(), 55);
    QVERIFY(!stream.length().shrink(55, stream.nowNs()));
    QCOMPARE(stream.length().ms(), 55);
}

STRUMBRELLA_TEST_MAIN(StreamBufferLengthTest)
#include "tst_StreamBufferLength.moc"
