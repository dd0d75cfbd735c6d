#include "FakeSoundServer.h"

#include "FakeSoundDevice.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include <sched.h>

namespace {
constexpr int periodMs = 2;
// PulseAudio's own real-time priority: above the engine's threads, as a real server's.
constexpr int serverPriority = 5;

// A sound server runs ahead of ordinary work, and of the programs that feed it; so does this one
// where the system lets it. Held up behind other real-time threads on a busy machine, it would
// start a stream on frames it was not yet given, a shortfall no real server has there.
void runAsASoundServer()
{
    sched_param parameters{};
    parameters.sched_priority = serverPriority;
    sched_setscheduler(0, SCHED_FIFO | SCHED_RESET_ON_FORK, &parameters);
}
}  // namespace

FakeSoundServer::FakeSoundServer(int bufferMs) : m_bufferFrames(qint64(bufferMs) * rate / 1000)
{
    m_clock.start();
    m_thread = std::thread([this] { run(); });
}

FakeSoundServer::~FakeSoundServer()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_ending = true;
    }
    m_wakeUp.notify_all();
    m_thread.join();
}

QMMultiMedia::DeviceOutput::DeviceFactory FakeSoundServer::factory()
{
    return [this] { return std::make_unique<FakeSoundDevice>(*this); };
}

void FakeSoundServer::setUp(bool up)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_up = up;
    if (up)
        return;
    ++m_downs;
    for (FakeSoundDevice* device : m_devices)
        device->report(QMMultiMedia::SoundDevice::State::Failed);
    m_devices.clear();
}

void FakeSoundServer::stallFor(int milliseconds, AfterStall after, bool answers)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_stallFromFrame = frameNow();
    m_stallUntilFrame = m_stallFromFrame + qint64(milliseconds) * rate / 1000;
    m_afterStall = after;
    m_answersInStall = answers;
}

void FakeSoundServer::changeSinkDelayAt(qint64 frame, int milliseconds)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_sinkDelayChangeFrame = frame;
    m_changedSinkDelayMs = milliseconds;
}

void FakeSoundServer::misstateDelayBetween(qint64 fromFrame, qint64 untilFrame, int byMs)
{
    // Read without the lock by the streams: the window is emptied first, so no answer sees half of it.
    m_misstatedUntilFrame = 0;
    m_misstatedByMs = byMs;
    m_misstatedFromFrame = fromFrame;
    m_misstatedUntilFrame = untilFrame;
}

qint64 FakeSoundServer::toldSinkDelayFrames(qint64 frame) const
{
    const bool misstated = frame >= m_misstatedFromFrame && frame < m_misstatedUntilFrame;
    return sinkDelayFrames() + (misstated ? qint64(m_misstatedByMs) * rate / 1000 : 0);
}

std::vector<float> FakeSoundServer::heard() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_heard;
}

qint64 FakeSoundServer::played() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return playedUpTo();
}

qint64 FakeSoundServer::frameNow() const
{
    return m_clock.nsecsElapsed() * rate / 1000000000;
}

// Tests ask for the onsets again and again while they wait; scanning the whole recording each time
// kept the waiting thread busy long enough to hold up the very timers a test measures. Frames
// once played never change, so each scan goes on from where the last one with the same settings
// stopped.
std::vector<FakeSoundServer::Onset> FakeSoundServer::onsets(float threshold, int gapMs) const
{
    const qint64 gap = qint64(gapMs) * rate / 1000;
    std::lock_guard<std::mutex> lock(m_mutex);
    OnsetScan& scan = m_onsetScans.try_emplace({threshold, gapMs}, OnsetScan{0, -gap - 1, {}}).first->second;
    for (; scan.scannedUpTo < playedUpTo(); ++scan.scannedUpTo) {
        const float level = m_heard[size_t(scan.scannedUpTo)];
        if (std::abs(level) <= threshold)
            continue;
        if (scan.scannedUpTo - scan.lastLoud > gap)
            scan.found.push_back({scan.scannedUpTo, level});
        scan.lastLoud = scan.scannedUpTo;
    }
    return scan.found;
}

void FakeSoundServer::prepareDevice(FakeSoundDevice* device)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_up)
        return;
    device->m_downsWhenPrepared = m_downs;
    device->m_preparedAtFrame = frameNow() + qint64(m_startDelayMs) * rate / 1000;
}

void FakeSoundServer::connectDevice(FakeSoundDevice* device, qint64 madeAtFrame)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    ++m_openings;
    if (!m_up) {
        device->report(QMMultiMedia::SoundDevice::State::Failed);
        return;
    }
    device->m_connected = true;
    device->m_startsAtFrame =
        madeAtFrame >= 0 ? std::max(madeAtFrame, frameNow()) : frameNow() + qint64(m_startDelayMs) * rate / 1000;
    m_devices.push_back(device);
    device->report(QMMultiMedia::SoundDevice::State::Opening);
}

void FakeSoundServer::disconnectDevice(FakeSoundDevice* device)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_devices.erase(std::remove(m_devices.begin(), m_devices.end(), device), m_devices.end());
    device->m_connected = false;
}

void FakeSoundServer::run()
{
    runAsASoundServer();
    std::unique_lock<std::mutex> lock(m_mutex);
    while (!m_ending) {
        playUpTo(frameNow());
        m_wakeUp.wait_for(lock, std::chrono::milliseconds(periodMs));
    }
}

// In steps of the server's period, as if it had looked on time even when its thread was late.
void FakeSoundServer::playUpTo(qint64 frame)
{
    const qint64 periodFrames = qint64(periodMs) * rate / 1000;
    for (qint64 from = qint64(m_heard.size()); from < frame; from = qint64(m_heard.size())) {
        const qint64 to = std::min(frame, from + periodFrames);
        if (m_sinkDelayChangeFrame >= 0 && from >= m_sinkDelayChangeFrame) {
            m_sinkDelayMs = m_changedSinkDelayMs;
            m_sinkDelayChangeFrame = -1;
        }
        m_heard.resize(size_t(to), 0.0f);
        const bool stalled = stallsAt(to);
        const bool reading = !stalled || m_afterStall == AfterStall::KeepsItsPlace;
        for (FakeSoundDevice* device : m_devices) {
            if (device->m_state != QMMultiMedia::SoundDevice::State::Running && to >= device->m_startsAtFrame) {
                device->m_readFrame = 0;
                device->report(QMMultiMedia::SoundDevice::State::Running);
            }
            if (device->m_state == QMMultiMedia::SoundDevice::State::Running && reading) {
                const qint64 start = std::max(from, device->m_startsAtFrame);
                device->play(m_heard, start, to - start);
            }
        }
        if (stalled)
            continue;
        for (FakeSoundDevice* device : m_devices) {
            if (device->m_state != QMMultiMedia::SoundDevice::State::Running)
                continue;
            if (device->m_remixPending)
                device->replaceHeld();
            device->tellOnce(to);
            device->fill(m_bufferFrames);
        }
    }
}
