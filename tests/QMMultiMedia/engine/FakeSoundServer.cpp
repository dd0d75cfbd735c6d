#include "FakeSoundServer.h"

#include "FakeSoundDevice.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace {
constexpr int periodMs = 2;
}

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
    for (FakeSoundDevice* device : m_devices)
        device->report(QMMultiMedia::SoundDevice::State::Failed);
    m_devices.clear();
}

void FakeSoundServer::overstateLatency(int mostMs, int overMs)
{
    m_overstatedMs = mostMs;
    m_overstatingMs = std::max(overMs, 1);
}

qint64 FakeSoundServer::overstatementFrames(qint64 startedAtFrame) const
{
    const qint64 most = qint64(m_overstatedMs) * rate / 1000;
    const qint64 over = qint64(m_overstatingMs) * rate / 1000;
    const qint64 since = std::clamp<qint64>(frameNow() - startedAtFrame, 0, over);
    return most * since / over;
}

void FakeSoundServer::stallFor(int milliseconds)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_stallFromFrame = frameNow();
    m_stallUntilFrame = m_stallFromFrame + qint64(milliseconds) * rate / 1000;
}

std::vector<float> FakeSoundServer::heard() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_heard;
}

qint64 FakeSoundServer::frameNow() const
{
    return m_clock.nsecsElapsed() * rate / 1000000000;
}

std::vector<FakeSoundServer::Onset> FakeSoundServer::onsets(float threshold, int gapMs) const
{
    const std::vector<float> sound = heard();
    const qint64 gap = qint64(gapMs) * rate / 1000;
    std::vector<Onset> found;
    qint64 lastLoud = -gap - 1;
    for (qint64 frame = 0; frame < qint64(sound.size()); ++frame) {
        if (std::abs(sound[size_t(frame)]) <= threshold)
            continue;
        if (frame - lastLoud > gap)
            found.push_back({frame, sound[size_t(frame)]});
        lastLoud = frame;
    }
    return found;
}

void FakeSoundServer::connectDevice(FakeSoundDevice* device)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    ++m_openings;
    if (!m_up) {
        device->report(QMMultiMedia::SoundDevice::State::Failed);
        return;
    }
    device->m_connected = true;
    device->m_startsAtFrame = frameNow() + qint64(m_startDelayMs) * rate / 1000;
    m_devices.push_back(device);
}

void FakeSoundServer::disconnectDevice(FakeSoundDevice* device)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_devices.erase(std::remove(m_devices.begin(), m_devices.end(), device), m_devices.end());
    device->m_connected = false;
}

void FakeSoundServer::run()
{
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
        m_heard.resize(size_t(to), 0.0f);
        for (FakeSoundDevice* device : m_devices) {
            if (device->m_state != QMMultiMedia::SoundDevice::State::Running && to >= device->m_startsAtFrame) {
                device->m_readFrame = 0;
                device->report(QMMultiMedia::SoundDevice::State::Running);
            }
            if (device->m_state == QMMultiMedia::SoundDevice::State::Running) {
                const qint64 start = std::max(from, device->m_startsAtFrame);
                device->play(m_heard, start, to - start);
            }
        }
        if (to > m_stallFromFrame && to < m_stallUntilFrame)
            continue;
        for (FakeSoundDevice* device : m_devices) {
            if (device->m_state == QMMultiMedia::SoundDevice::State::Running)
                device->fill(m_bufferFrames);
        }
    }
}
