#include <QMMultiMedia/engine/DeviceOutputWorker.h>

#include <QMMultiMedia/engine/AudioMixer.h>

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace QMMultiMedia {

namespace {

constexpr int clockTickMs = 5;
constexpr int clockBlockFrames = 1024;
constexpr int quietCheckMs = 250;
// A device that has not started by then leaves the stream to the silent clock meanwhile; a
// server answers in well under that, even on a busy machine.
constexpr int openingPatienceMs = 1000;
// How often a device that failed is tried again while sounds keep coming: often enough that sound
// is back soon after the sound server, seldom enough to cost nothing.
constexpr int retryMs = 500;
// A sound asked for while the device failed has it tried again this soon at the latest: a sound asked
// for just after the server came back is heard, and one asked for while it was away, never.
constexpr int soonestRetryMs = 50;
// A device's word that differs from the timeline by more than this, for this long, is taken as it is.
constexpr int stepMs = 3;
// New sounds wait this long at the most for a device on a sink just started to tell where it plays.
// A server tells within a few milliseconds once it plays the stream; a sink that rendered far ahead
// when it started (two seconds at the most) plays it only once it has played what it rendered.
constexpr qint64 firstWordPatienceNs = 2500LL * 1000 * 1000;
constexpr qint64 disagreeingNs = 30 * 1000 * 1000;
// Passing frames to catch up with a device that plays later moves every later sound, for good. A busy
// server's answers wander by up to about 5 ms, either way, for a few hundred milliseconds at a time,
// while it plays on steadily: a word that it plays later by no more than this must hold this long.
constexpr int wanderMs = 8;
constexpr qint64 wanderNs = 500LL * 1000 * 1000;
// The timeline stepped on for a device that played earlier: a word this soon after that it plays
// later again takes that step back first, rather than pass frames.
constexpr qint64 stepTakenBackNs = 2000LL * 1000 * 1000;
// After a longer stall the silent clock skips ahead instead of rendering all it missed.
constexpr qint64 longestCatchUpSeconds = 10;

}  // namespace

DeviceOutputWorker::DeviceOutputWorker(DeviceFactory factory, int sampleRate, int quietMsBeforeClosing)
    : m_device(factory ? factory() : nullptr)
    , m_sampleRate(sampleRate)
    , m_quietMsBeforeClosing(quietMsBeforeClosing)
    , m_position(sampleRate)
    , m_clockTimer(this)
    , m_retryTimer(this)
    , m_openTimer(this)
    , m_quietTimer(this)
    , m_clockBlock(size_t(clockBlockFrames * 2))
{
    m_wall.start();
    m_clockTimer.setTimerType(Qt::PreciseTimer);
    m_clockTimer.setInterval(clockTickMs);
    connect(&m_clockTimer, &QTimer::timeout, this, &DeviceOutputWorker::pullForClock);
    m_retryTimer.setSingleShot(true);
    m_retryTimer.setInterval(retryMs);
    connect(&m_retryTimer, &QTimer::timeout, this, [this] {
        if (!m_open || m_audible || m_attemptUnderWay)
            return;
        m_device->close();
        openDevice();
    });
    m_openTimer.setSingleShot(true);
    m_openTimer.setInterval(openingPatienceMs);
    connect(&m_openTimer, &QTimer::timeout, this, [this] {
        m_opening = false;
        startClock();
    });
    m_quietTimer.setInterval(quietCheckMs);
    connect(&m_quietTimer, &QTimer::timeout, this, &DeviceOutputWorker::checkQuiet);
}

DeviceOutputWorker::~DeviceOutputWorker()
{
    close();
}

void DeviceOutputWorker::wake(AudioMixer* mixer)
{
    // The device's thread reads it under the lock; this thread is the only one to set it.
    if (m_mixer != mixer) {
        std::lock_guard<PriorityInheritingMutex> lock(m_pullMutex);
        m_mixer = mixer;
    }
    // The timeline goes on from where the mixer stands when this output first meets it.
    m_position.setFirst(mixer->nextFrame(), nowNs());
    m_quietSince.invalidate();
    if (m_open) {
        if (m_deviceFailed && !m_attemptUnderWay)
            tryAgainSoon();
        // Only once the device's first word on its delay has placed the frames it holds on the
        // timeline; that word is left to come by itself.
        if (m_mixer->remixExpected())
            m_device->takeNewSounds();
        return;
    }
    m_open = true;
    m_quietTimer.start();
    openDevice();
}

void DeviceOutputWorker::prepare()
{
    if (m_device && !m_open)
        m_device->prepare(m_sampleRate);
}

void DeviceOutputWorker::noteSoundAsked()
{
    if (m_deviceFailed)
        m_tryDue = true;
}

// The device that failed is tried again for a sound just asked for, as soon as the last try allows.
void DeviceOutputWorker::tryAgainSoon()
{
    const qint64 sinceMs = (nowNs() - m_lastAttemptNs) / 1000000;
    const int waitMs = int(std::max<qint64>(soonestRetryMs - sinceMs, 0));
    if (!m_retryTimer.isActive() || m_retryTimer.remainingTime() > waitMs)
        m_retryTimer.start(waitMs);
}

void DeviceOutputWorker::close()
{
    m_quietTimer.stop();
    m_retryTimer.stop();
    m_openTimer.stop();
    if (m_device)
        m_device->close();
    stopClock();
    deviceStopped();
    m_audible = false;
    m_opening = false;
    m_open = false;
    m_tryDue = false;
    m_attemptUnderWay = false;
    m_quietSince.invalidate();
}

qint64 DeviceOutputWorker::heardFrame(const AudioMixer& mixer)
{
    const qint64 now = nowNs();
    m_position.setFirst(mixer.nextFrame(), now);
    return m_position.frameAt(now);
}

qint64 DeviceOutputWorker::earliestFrame(const AudioMixer& mixer)
{
    const qint64 heard = heardFrame(mixer);
    if (m_audible)
        return mixer.nextFrame();
    // A device being opened, or one to come back: sounds placed now wait for it.
    return std::max(mixer.nextFrame(), heard + framesOf(startUpMs));
}

void DeviceOutputWorker::openDevice()
{
    if (!m_device) {
        startClock();
        return;
    }
    const int opening = ++m_openings;
    m_lastAttemptNs = nowNs();
    m_attemptFrame = m_position.frameAt(m_lastAttemptNs);
    m_attemptUnderWay = true;
    m_tryDue = false;
    // A new stream on a server that restarted while the stream was paused: its sink may have just started.
    if (m_device->lostPausedStream()) {
        std::lock_guard<PriorityInheritingMutex> lock(m_pullMutex);
        m_placedSinceFailure = false;
    }
    bool clockRunning = false;
    {
        std::lock_guard<PriorityInheritingMutex> lock(m_pullMutex);
        clockRunning = m_clockRunning;
    }
    // Sounds that start the stream wait for the device rather than pass unheard, for a while.
    if (!clockRunning) {
        m_opening = true;
        m_openTimer.start();
    }
    SoundDevice::Callbacks callbacks;
    callbacks.pull = [this](float* frames, int count) { pullForDevice(frames, count); };
    callbacks.remix = [this](int held, float* frames) { return remixForDevice(held, frames); };
    callbacks.told = [this] { return onDeviceTold(); };
    callbacks.stateChanged = [this, opening](SoundDevice::State state) {
        QMetaObject::invokeMethod(
            this, [this, state, opening] { onDeviceState(state, opening); }, Qt::QueuedConnection);
    };
    m_device->open(m_sampleRate, std::move(callbacks));
}

void DeviceOutputWorker::onDeviceState(SoundDevice::State state, int opening)
{
    // A report queued behind a later opening, or behind the closing, is stale.
    if (opening != m_openings || !m_open)
        return;
    m_attemptUnderWay = false;
    if (state == SoundDevice::State::Opening) {
        // The server is there again: a sound asked for now is heard on its frame, so a picture
        // waits for it, the first one after the server came back included.
        m_deviceFailed = false;
    } else if (state == SoundDevice::State::Running) {
        m_audible = true;
        m_deviceFailed = false;
        m_tryDue = false;
        m_opening = false;
        m_openTimer.stop();
        m_retryTimer.stop();
        m_clockTimer.stop();
        m_bufferMs = m_device->bufferMs();
    } else if (state == SoundDevice::State::Failed) {
        deviceFailed();
    }
}

void DeviceOutputWorker::deviceFailed()
{
    {
        std::lock_guard<PriorityInheritingMutex> lock(m_pullMutex);
        // The server may come back with its sinks started anew.
        m_placedSinceFailure = false;
        // It was away when the device that ran failed, or when this opening was tried.
        m_awayUntilFrame = std::max(m_awayUntilFrame, m_audible ? m_position.frameAt(nowNs()) : m_attemptFrame);
    }
    m_audible = false;
    m_deviceFailed = true;
    m_opening = false;
    m_openTimer.stop();
    m_device->close();
    deviceStopped();
    startClock();
    if (m_tryDue)
        tryAgainSoon();
    else
        m_retryTimer.start(retryMs);
}

// In the device's thread.
void DeviceOutputWorker::pullForDevice(float* frames, int count)
{
    std::lock_guard<PriorityInheritingMutex> lock(m_pullMutex);
    const qint64 now = nowNs();
    qint64 latency = 0;
    const bool latencyKnown = m_device->latencyFrames(&latency);
    if (!m_deviceRunning) {
        // Taken over from the clock, or started anew: the first frame written now is heard
        // after the device's latency, so it is the one due then.
        m_deviceRunning = true;
        m_deviceStartedNs = now;
        m_pullCount = 0;
        m_pulledFrames = 0;
        m_positionFromDevice = false;
        m_disagreeingSinceNs = -1;
        m_recentStep = Step();
        catchUpTo(m_position.frameAt(now) + (latencyKnown ? std::max<qint64>(latency, 0) : 0));
        // Sounds the clock started, heard from their middle on, would start abruptly, and on top of
        // the sounds asked for after them. Those asked for once the server may have been back start
        // again, the latest of them only; those asked for while it was away are never heard.
        if (m_clockRunning)
            m_mixer->endSoundsStartedFrom(m_clockFromFrame, m_awayUntilFrame);
        // A sink just started may render far ahead and play nothing of the stream for a while: new
        // sounds wait for the device to tell where it plays rather than sound then together with
        // those asked for later. A stream resumed on a sink that played it before plays at once, and
        // so does one on a sink that has not rendered far ahead, or on a server whose sinks never do.
        m_holdingUntilPlaced = (m_clockRunning || !m_placedSinceFailure) && m_device->sinkMayRenderAhead();
        m_clockRunning = false;
    }
    if (latencyKnown) {
        followDevice(latency, now);
        if (!m_positionFromDevice && takePositionFromDevice())
            QMetaObject::invokeMethod(
                this,
                [this] {
                    if (m_audible && m_mixer->remixExpected())
                        m_device->takeNewSounds();
                },
                Qt::QueuedConnection);
    }
    m_mixer->setHoldingNewSounds(m_holdingUntilPlaced && !m_positionFromDevice
                                 && now - m_deviceStartedNs < firstWordPatienceNs);
    notePull(count);
    m_mixer->render(frames, count);
}

// In the device's thread, the pulling lock held: the frames pulled now begin where the mixer stands.
void DeviceOutputWorker::notePull(int count)
{
    m_pulls[m_pullCount % m_pulls.size()] = Pull{m_mixer->nextFrame(), m_pulledFrames, count};
    ++m_pullCount;
    m_pulledFrames += count;
}

// The pulling lock held. A frame passed over while the timeline caught up with the device goes with
// the first frame pulled after it: a sound that began there carries on from there. One pulled too long
// ago to be remembered was taken long since.
bool DeviceOutputWorker::takenByTheServer(qint64 frame) const
{
    const qint64 taken = m_device->framesTaken();
    if (taken < 0)
        return true;
    if (frame >= m_mixer->nextFrame())
        return false;
    const Pull* holding = nullptr;
    for (size_t i = 0; i < std::min(m_pullCount, m_pulls.size()); ++i) {
        const Pull& pull = m_pulls[i];
        if (frame < pull.frame + pull.count && (!holding || pull.frame < holding->frame))
            holding = &pull;
    }
    if (!holding)
        return true;
    return holding->pulledBefore + std::max<qint64>(frame - holding->frame, 0) < taken;
}

// In the device's thread, as soon as the device can first tell where it plays: the sounds held until
// then go into the frames it holds at once. Whether it is to take them in now.
bool DeviceOutputWorker::onDeviceTold()
{
    std::lock_guard<PriorityInheritingMutex> lock(m_pullMutex);
    qint64 latency = 0;
    if (!m_deviceRunning || m_positionFromDevice || !m_device->latencyFrames(&latency))
        return false;
    followDevice(latency, nowNs());
    return takePositionFromDevice();
}

// In the device's thread, the pulling lock held, once the device first told where it plays: new
// sounds wait no longer, and the sounds held until then go into the frames it holds where it lets
// them be replaced, rather than wait for its next pull. Whether it does.
bool DeviceOutputWorker::takePositionFromDevice()
{
    m_positionFromDevice = true;
    m_placedSinceFailure = true;
    m_mixer->setHoldingNewSounds(false);
    const bool replaces = m_device->replacesHeldFrames();
    m_mixer->setRemixExpected(replaces);
    return replaces;
}

// In the device's thread. What the device says is heard now against what the timeline promised.
void DeviceOutputWorker::followDevice(qint64 latency, qint64 now)
{
    const qint64 promised = m_position.frameAt(now);
    const qint64 told = m_mixer->nextFrame() - latency;
    const qint64 off = told - promised;
    // Its first word is taken at once; later it must keep saying so for a while, since a server's
    // answers may wander for a moment when it is late itself.
    if (std::abs(off) <= framesOf(stepMs)) {
        m_disagreeingSinceNs = -1;
        m_saidLate = LateFrames();
    } else if (m_positionFromDevice && !disagreedLongEnough(off, now)) {
        // Not believed yet, it moves nothing: once believed, it is taken whole.
        if (m_disagreeingSinceNs < 0)
            m_disagreeingSinceNs = now;
        noteFramesHeardLate(told, off, false);
        return;
    } else if (off < 0 && stepToTakeBack(now) > 0) {
        // The word before, that it played earlier, was the one that wandered: nothing heard moves.
        const qint64 back = std::min(-off, stepToTakeBack(now));
        m_position.set(promised - back, now);
        m_recentStep.frames -= back;
        m_disagreeingSinceNs = -1;
        m_saidLate = LateFrames();
        return;
    } else if (off < 0) {
        // The device plays later than the timeline promised: it did not know its latency when it
        // started, or ran short and then played on from where it stopped. The frames between pass
        // unheard, so every sound placed keeps its time and the frame heard stays where it was.
        noteFramesHeardLate(told, off, true);
        catchUpTo(m_mixer->nextFrame() - off);
        m_disagreeingSinceNs = -1;
        return;
    } else {
        // It plays earlier than promised; what it was given already cannot wait, the timeline steps on.
        m_position.set(told, now);
        noteStepOn(off, now);
        m_disagreeingSinceNs = -1;
        m_saidLate = LateFrames();
        return;
    }
    // Within a few milliseconds, which a server's answers wander by: followed slowly, so the timeline
    // keeps its steady pace and a sound card's clock that strays is followed all the same.
    m_position.follow(told, now);
}

// The pulling lock held: whether the device has said for long enough that it plays off the timeline.
// Stepping on, or taking a step back, moves no sound and may be taken soon; passing frames, only once
// a wander of the server's answers would have ended.
bool DeviceOutputWorker::disagreedLongEnough(qint64 off, qint64 now) const
{
    if (m_disagreeingSinceNs < 0)
        return false;
    const bool passesFrames = off < 0 && -off <= framesOf(wanderMs) && stepToTakeBack(now) == 0;
    return now - m_disagreeingSinceNs >= (passesFrames ? wanderNs : disagreeingNs);
}

qint64 DeviceOutputWorker::stepToTakeBack(qint64 now) const
{
    return now - m_recentStep.atNs < stepTakenBackNs ? m_recentStep.frames : 0;
}

void DeviceOutputWorker::noteStepOn(qint64 frames, qint64 now)
{
    // The first word places the timeline where nothing placed it yet: only later ones wander.
    if (!m_positionFromDevice)
        return;
    m_recentStep = Step{now, frames + stepToTakeBack(now)};
}

// In the device's thread, the pulling lock held. The frames it holds from where it plays on sound
// late: until the timeline catches up with it, every frame handed over meanwhile does too.
void DeviceOutputWorker::noteFramesHeardLate(qint64 told, qint64 off, bool confirmed)
{
    m_saidLate = LateFrames();
    if (off >= 0)
        return;
    if (confirmed)
        m_caughtUpLate = LateFrames{told, m_mixer->nextFrame(), -off};
    else
        m_saidLate = LateFrames{told, std::numeric_limits<qint64>::max(), -off};
}

bool DeviceOutputWorker::heardLateBy(qint64 frame, qint64* late)
{
    *late = 0;
    if (!m_device || !m_open || m_deviceFailed)
        return true;
    if (m_opening)
        return false;
    if (!m_audible)
        return true;
    std::lock_guard<PriorityInheritingMutex> lock(m_pullMutex);
    if (!m_deviceRunning)
        return false;
    if (!m_positionFromDevice)
        return nowNs() - m_deviceStartedNs >= firstWordPatienceNs;
    // A server that stands still still answers, and its read index tells that it took nothing.
    if (!takenByTheServer(frame))
        return false;
    // What it holds plays as late as it says; what it is handed later does too, unless the timeline
    // catches up with it first.
    if (m_saidLate.by > 0 && frame >= m_saidLate.from) {
        if (frame >= m_mixer->nextFrame())
            return false;
        *late = m_saidLate.by;
    } else if (frame >= m_caughtUpLate.from && frame < m_caughtUpLate.until) {
        *late = m_caughtUpLate.by;
    }
    return true;
}

// No device pulls the mixer any more, and none will remix what it holds.
void DeviceOutputWorker::deviceStopped()
{
    std::lock_guard<PriorityInheritingMutex> lock(m_pullMutex);
    m_deviceRunning = false;
    m_caughtUpLate = LateFrames();
    m_saidLate = LateFrames();
    if (m_mixer) {
        m_mixer->setRemixExpected(false);
        m_mixer->setHoldingNewSounds(false);
    }
}

// In the device's thread.
int DeviceOutputWorker::remixForDevice(int held, float* frames)
{
    std::lock_guard<PriorityInheritingMutex> lock(m_pullMutex);
    return m_mixer->remixExpected() ? m_mixer->remix(held, frames) : 0;
}

void DeviceOutputWorker::startClock()
{
    {
        std::lock_guard<PriorityInheritingMutex> lock(m_pullMutex);
        if (m_deviceRunning || m_clockRunning)
            return;
        m_clockRunning = true;
        catchUpTo(m_position.frameAt(nowNs()));
        m_clockFromFrame = m_mixer->nextFrame();
    }
    m_clockTimer.start();
}

void DeviceOutputWorker::stopClock()
{
    m_clockTimer.stop();
    std::lock_guard<PriorityInheritingMutex> lock(m_pullMutex);
    m_clockRunning = false;
}

void DeviceOutputWorker::pullForClock()
{
    std::lock_guard<PriorityInheritingMutex> lock(m_pullMutex);
    if (!m_clockRunning)
        return;
    const qint64 due = m_position.frameAt(nowNs());
    catchUpTo(due - longestCatchUpSeconds * m_sampleRate);
    for (qint64 missing = due - m_mixer->nextFrame(); missing > 0;) {
        const int count = int(std::min<qint64>(missing, clockBlockFrames));
        m_mixer->render(m_clockBlock.data(), count);
        missing -= count;
    }
}

void DeviceOutputWorker::catchUpTo(qint64 frame)
{
    const qint64 behind = frame - m_mixer->nextFrame();
    if (behind <= 0)
        return;
    // Frames nobody will hear pass as if heard, so a tick due among them is not heard late, nor
    // together with the ticks after it; after a long stall, sounds under way carry on from where
    // they were rather than jump.
    if (behind <= m_sampleRate / 2)
        m_mixer->pass(behind);
    else
        m_mixer->skip(behind);
}

void DeviceOutputWorker::checkQuiet()
{
    // A device still being opened tells a length it has not settled yet: one that first asks the
    // server what the other programs play at makes its stream longer when they play at a long period.
    if (m_device && m_audible)
        m_bufferMs = m_device->bufferMs();
    if (!m_mixer || m_mixer->soundCount() > 0) {
        m_quietSince.invalidate();
        return;
    }
    if (!m_quietSince.isValid())
        m_quietSince.start();
    else if (m_quietSince.elapsed() >= m_quietMsBeforeClosing)
        close();
}

}  // namespace QMMultiMedia
