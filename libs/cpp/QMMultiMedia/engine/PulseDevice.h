#pragma once

#include <QMMultiMedia/engine/ReadIndexEnvelope.h>
#include <QMMultiMedia/engine/SoundDevice.h>

#include <QString>
#include <QStringList>

#include <array>
#include <atomic>
#include <vector>

struct pa_context;
struct pa_mainloop_api;
struct pa_timing_info;
struct pa_time_event;
struct pa_server_info;
struct pa_sink_info;
struct pa_sink_input_info;
struct pa_stream;
struct pa_threaded_mainloop;

namespace QMMultiMedia {

// The system's sound output through the PulseAudio client library, which every Linux desktop
// sound server speaks (PipeWire included).
//
// Each connection is its own, so a server that restarted is reached again by opening once more; a
// connection that breaks reports Failed. Closing a running stream only pauses it, and opening it
// again resumes it: making a stream keeps a server busy for a moment, long enough for a program
// playing at a short latency beside it to drop out. For the same reason a stream made ahead of the
// first opening is made paused, and the first opening resumes it, or takes it over while it is made.
//
// The stream never asks for a shorter period than the other programs playing have, nor changes the
// period when its buffer grows (PipeWire changes its period for everybody, with a dropout, when a
// stream asks for less than it runs at). When the program is too busy to keep the buffer filled, the
// server plays silence for the shortfall and keeps its place, and the buffer grows a step; after a
// quiet while without shortfalls it shrinks a step again.
//
// The frame heard is worked out from the server's read index, asked for as the stream plays. New
// sounds go into the frames the server holds but has not taken yet: from its read index on when its
// answers tell that it takes none of them before the new ones reach it, else a period of the server's
// later than where it reads by now (it may take that period first), so they are heard at most about a
// period after they are asked for, with their beginning whole, however long the buffer. How late such
// rewrites reach the server is watched, and new ones leave at least as long.
class PulseDevice : public SoundDevice
{
public:
    explicit PulseDevice(QString clientName);
    ~PulseDevice() override;
    PulseDevice(const PulseDevice&) = delete;
    PulseDevice& operator=(const PulseDevice&) = delete;

    void prepare(int sampleRate) override;
    void open(int sampleRate, Callbacks callbacks) override;
    void close() override;
    bool latencyFrames(qint64* frames) const override;
    int bufferMs() const override { return m_bufferMs.load(); }
    void takeNewSounds() override;
    bool replacesHeldFrames() const override { return true; }
    bool lostPausedStream() const override;
    qint64 framesTaken() const override { return m_framesTaken.load(); }
    bool sinkMayRenderAhead() const override { return m_sinkMayRenderAhead; }

private:
    enum class AfterNeighbours { CreateStream, Resume, Shrink };

    static void onContextState(pa_context* context, void* self);
    static void onStreamState(pa_stream* stream, void* self);
    static void onWrite(pa_stream* stream, size_t bytes, void* self);
    static void onUnderflow(pa_stream* stream, void* self);
    static void onLatencyUpdate(pa_stream* stream, void* self);
    static void onTimingAnswer(pa_stream* stream, int success, void* self);
    static void onRewriteLanded(pa_stream* stream, int success, void* self);
    static void onServerInfo(pa_context* context, const pa_server_info* info, void* self);
    static void onSinkInfo(pa_context* context, const pa_sink_info* info, int last, void* self);
    static void onSinkInput(pa_context* context, const pa_sink_input_info* info, int last, void* self);
    static void onPausedTiming(pa_stream* stream, int success, void* self);
    static void onUncorked(pa_stream* stream, int success, void* self);
    static void onAskTimer(pa_mainloop_api* api, pa_time_event* event, const struct timeval* when, void* self);
    static void onOutputWait(pa_mainloop_api* api, pa_time_event* event, const struct timeval* when, void* self);

    void connectToServer(int sampleRate, State state);
    bool resumeParked(int sampleRate, Callbacks& callbacks);
    void noteFailure();
    bool canPark() const;
    void park();
    void tearDown();
    void report(State state);
    void setStreamCallbacks(bool playing);
    void askNeighbours(AfterNeighbours next);
    void askSinkInputs();
    void neighboursKnown();
    void waitForOutput();
    void stopWaitingForOutput();
    void createStream();
    void askPausedTiming();
    void resume();
    void playOnFromPausedPlace();
    void uncork();
    void write(size_t bytes);
    void startAsking();
    void stopAsking();
    void askTiming();
    void noteAnswer();
    void replaceHeldFrames();
    qint64 framesTakenBeforeReplaced(const pa_timing_info* timing, int period) const;
    void lengthenBuffer();
    void shrinkAfterQuietWhile();
    void shrink();
    void setBufferMs(int milliseconds);
    double latencyMs() const;
    int atLeastTheGraphPeriod(int milliseconds) const;
    int serverPeriodFrames() const;
    void noteRequest(int frames);
    void forgetRequests();
    // The steady-clock moment of a moment of the wall clock given in microseconds.
    static qint64 steadyNsOf(qint64 wallClockUs);

    const QString m_clientName;
    int m_sampleRate = 0;
    Callbacks m_callbacks;
    pa_threaded_mainloop* m_loop = nullptr;
    pa_context* m_context = nullptr;
    pa_stream* m_stream = nullptr;
    State m_state = State::Closed;
    // A stream paused by close(), kept for the next opening; broken when the server went away meanwhile.
    bool m_parked = false;
    bool m_parkedBroken = false;
    // A stream being made ahead of the first opening, to be parked once it is; and whether the stream
    // was made paused.
    bool m_preparing = false;
    bool m_madePaused = false;

    AfterNeighbours m_afterNeighbours = AfterNeighbours::CreateStream;
    int m_graphRate = 0;
    // PipeWire's sinks take each period's frames as it plays them; PulseAudio's may render far ahead,
    // as one does that started with nobody asking for a latency: told as the stream starts or resumes.
    bool m_sinkMayRenderAhead = true;
    // PipeWire takes a stream's first frames ahead of its pace as the stream starts or resumes, and
    // holds its read index until its pace catches up: told as the stream starts or resumes.
    bool m_firstTakeMayBeEarly = false;
    // When the stream last started or resumed playing: the server is asked often for a while after.
    qint64 m_runningSinceNs = 0;
    // Whether the server has an output to play a stream to; the stream to be made waits until it has,
    // from a moment on, for a while.
    bool m_hasOutput = true;
    pa_time_event* m_outputWait = nullptr;
    qint64 m_outputWaitFromNs = -1;
    QStringList m_neighbourLatencies;
    double m_graphPeriodSeconds = 0;

    ReadIndexEnvelope m_heard;
    qint64 m_writtenFrames = 0;
    // Frames pulled since open(), and how many of them the server had taken at its latest answer.
    std::atomic<qint64> m_pulledFrames{0};
    std::atomic<qint64> m_framesTaken{-1};
    // The sizes the server asked for lately, which tell its period: a ring, so the writing thread
    // that keeps it, at real-time priority, never allocates.
    static constexpr size_t requestsKept = 15;
    std::array<int, requestsKept> m_requestFrames{};
    size_t m_requestCount = 0;
    size_t m_nextRequest = 0;
    pa_time_event* m_askTimer = nullptr;
    bool m_timingAsked = false;
    bool m_remixPending = false;
    // When the latest rewrite of the frames the server holds was decided on: the server's answer to the
    // request sent after it tells when it reached the server.
    qint64 m_rewriteDecidedNs = 0;
    // Where the paused server reads: asked for as a resumption begins, together with the other
    // programs' streams, and answered (or not to be had); the resumption waits for it.
    enum class PausedTiming { NotAsked, Asked, Known, Unknown };
    PausedTiming m_pausedTiming = PausedTiming::NotAsked;
    bool m_resumeWaitsForTiming = false;
    std::vector<float> m_remixBlock;

    std::atomic<int> m_bufferMs;
    qint64 m_lastShortfallNs = 0;
    qint64 m_lastBufferChangeNs = 0;
    bool m_shrinking = false;
};

}  // namespace QMMultiMedia
