/*
 * Plays one stream into the server's recording. Frames pulled through the callbacks are kept in
 * m_written, and the server's thread reads them at m_readFrame: play() reads on, fill() tops up
 * what is ahead, and replaceHeld() rewrites what is written but not yet read. The server's count
 * of downs, noted at prepare() and close(), tells later whether a stream was lost meanwhile.
 */
#include "FakeSoundDevice.h"

#include "FakeSoundServer.h"

#include <algorithm>

FakeSoundDevice::~FakeSoundDevice()
{
    close();
}

void FakeSoundDevice::prepare(int)
{
    m_server.prepareDevice(this);
}

void FakeSoundDevice::open(int, Callbacks callbacks)
{
    // A stream made ahead serves one opening only. If it was made at count 0 and the count is now
    // 1, -1 is passed on and the full start delay applies.
    const bool prepared = m_downsWhenPrepared >= 0 && m_downsWhenPrepared == m_server.downs();
    m_downsWhenPrepared = -1;
    close();
    m_callbacks = std::move(callbacks);
    m_state = State::Opening;
    m_bufferMs = firstTriedBufferMs;
    m_readFrame = 0;
    m_written.clear();
    m_told = false;
    // Has to follow close(), which may just have set it for the stream before.
    m_downsWhenClosed = -1;
    m_server.connectDevice(this, prepared ? m_preparedAtFrame : -1);
}

void FakeSoundDevice::close()
{
    {
        std::lock_guard<std::mutex> lock(m_server.m_mutex);
        if (m_state == State::Opening && m_server.m_reportsStartWhenClosed && m_callbacks.stateChanged)
            m_callbacks.stateChanged(State::Running);
        m_downsWhenClosed = m_state == State::Running ? m_server.downs() : -1;
    }
    // The lock is released by now because disconnectDevice() takes the same mutex. Once it
    // returns, the server's thread no longer reaches this device, so the callbacks can be cleared.
    m_server.disconnectDevice(this);
    m_state = State::Closed;
    m_callbacks = Callbacks();
}

// With 4800 frames written, 3840 read, the server on time and a sink delay of 480, the answer is
// 960 + 480 = 1440. On false, frames is left untouched.
bool FakeSoundDevice::latencyFrames(qint64* frames) const
{
    if (m_server.frameNow() < m_startsAtFrame + m_server.firstWordAfterFrames())
        return false;
    // Played on since the server's thread last looked, when it is late.
    const qint64 readNow = m_readFrame + std::max<qint64>(m_server.frameNow() - m_server.playedUpTo(), 0);
    // After running short the server reads ahead of what it was given: frames handed over then are
    // heard never, which it tells as a latency below zero.
    *frames = qint64(m_written.size()) - readNow + m_server.toldSinkDelayFrames(m_server.frameNow());
    return true;
}

void FakeSoundDevice::report(State state)
{
    m_state = state;
    if (state == State::Running)
        m_bufferMs = m_server.bufferMs();
    if (m_callbacks.stateChanged)
        m_callbacks.stateChanged(state);
}

void FakeSoundDevice::play(std::vector<float>& heard, qint64 from, qint64 count)
{
    const qint64 delay = m_server.sinkDelayFrames();
    // Frames not yet written sound as silence, but m_readFrame moves on all the same, so a
    // shortfall is skipped and not made up later.
    for (qint64 i = 0; i < count; ++i, ++m_readFrame) {
        const qint64 sounding = m_readFrame - delay;
        if (sounding >= 0 && sounding < qint64(m_written.size()))
            heard[size_t(from + i)] += m_written[size_t(sounding)];
    }
}

void FakeSoundDevice::fill(qint64 bufferFrames)
{
    // With 1000 read, a buffer of 1920 and 2500 written, 420 are wanted. After a shortfall, with
    // only 900 written, it is 2020, of which the first 100 are already passed.
    const qint64 wanted = m_readFrame + bufferFrames - qint64(m_written.size());
    if (wanted <= 0)
        return;
    m_block.resize(size_t(wanted * 2));
    m_callbacks.pull(m_block.data(), int(wanted));
    for (qint64 frame = 0; frame < wanted; ++frame)
        m_written.push_back(m_block[size_t(frame * 2)]);
}

void FakeSoundDevice::takeNewSounds()
{
    std::lock_guard<std::mutex> lock(m_server.m_mutex);
    if (m_state != State::Running || !m_server.m_replacesHeldFrames)
        return;
    m_remixPending = m_server.stallsAt(m_server.frameNow()) && !m_server.m_answersInStall;
    if (!m_remixPending)
        replaceHeld();
}

void FakeSoundDevice::replaceHeld()
{
    m_remixPending = false;
    const qint64 held = qint64(m_written.size()) - m_readFrame;
    if (held <= 0)
        return;
    m_block.resize(size_t(held * 2));
    const int count = m_callbacks.remix(int(held), m_block.data());
    // The new frames go to the end of what is held: with 960 held and a count of 900, the oldest
    // 60 stay as they were.
    for (int frame = 0; frame < count; ++frame)
        m_written[m_written.size() - size_t(count - frame)] = m_block[size_t(frame * 2)];
}

bool FakeSoundDevice::replacesHeldFrames() const
{
    return m_server.m_replacesHeldFrames;
}

bool FakeSoundDevice::lostPausedStream() const
{
    return m_downsWhenClosed >= 0 && m_server.downs() != m_downsWhenClosed;
}

void FakeSoundDevice::tellOnce(qint64 frame)
{
    if (m_told || frame < m_startsAtFrame + m_server.firstWordAfterFrames() || !m_callbacks.told)
        return;
    m_told = true;
    // A true answer from told() asks for the held frames to be replaced at once.
    if (m_callbacks.told() && m_server.m_replacesHeldFrames)
        replaceHeld();
}
