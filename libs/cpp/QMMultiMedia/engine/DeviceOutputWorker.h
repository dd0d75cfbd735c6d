#pragma once

#include <QMMultiMedia/engine/PlayPosition.h>
#include <QMMultiMedia/engine/PriorityInheritingMutex.h>
#include <QMMultiMedia/engine/SoundDevice.h>

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace QMMultiMedia {

class AudioMixer;

// Lives in the output thread of a DeviceOutput and does all its work there: opens the sound
// device when sounds arrive, lets it pull the mixer, and closes it after a quiet while.
// The output timeline keeps pace with time throughout: when the device starts, the mixer moves on
// to the frame that is due to be heard, so sounds placed on the timeline keep their times across
// pauses, failures and reopenings. While the device is down (no sound server, or one that went
// away) a silent clock pulls the mixer at the same pace, so sounds asked for then pass unheard
// instead of waiting to burst out later, and the device is tried again every little while for as
// long as sounds keep coming.
class DeviceOutputWorker : public QObject
{
    Q_OBJECT
public:
    using DeviceFactory = std::function<std::unique_ptr<SoundDevice>()>;
    // Until a device runs, sounds are placed this far ahead of the frame heard: longer than a
    // device takes to open and start (80 to 130 ms measured through a desktop sound server).
    static constexpr int startUpMs = 150;

    DeviceOutputWorker(DeviceFactory factory, int sampleRate, int quietMsBeforeClosing);
    ~DeviceOutputWorker() override;

    // Before the first sound: the device makes its stream, paused, for that sound to resume.
    void prepare();
    void wake(AudioMixer* mixer);
    void close();
    // A sound is being asked for (any thread, before it is handed over): a device that failed is tried
    // again for it soon, and the sound may be heard then.
    void noteSoundAsked();

    // Whether a device plays the stream now, or is being opened to play it.
    bool isAudible() const { return m_audible.load() || m_opening.load(); }
    // Whether a sound asked for now is to be heard: there is a device, and the last one opened did
    // not fail, or one opened again has reached its server (a closed stream is opened again for
    // the sound), or it is about to be tried again for a sound just asked for.
    bool willHearNewSounds() const { return m_device && (!m_deviceFailed.load() || m_tryDue.load()); }
    bool isOpen() const { return m_open.load(); }
    // The length of the buffer of the stream that plays, or that played last; 0 before one played.
    int bufferMs() const { return m_bufferMs.load(); }
    // The frame of the timeline heard now, or that would be if the stream ran (any thread).
    qint64 heardFrame(const AudioMixer& mixer);
    // The earliest frame a sound asked for now can be heard on (any thread).
    qint64 earliestFrame(const AudioMixer& mixer);
    // How many frames later than its place on the timeline a frame is heard, as the device told: one
    // it was handed before it said that it plays later than the timeline promised (any thread). False
    // while it cannot tell yet: it is being opened, or runs and has not said where it plays, or says
    // that it plays later and the frame may still be handed to it before the timeline catches up.
    bool heardLateBy(qint64 frame, qint64* late);

private:
    void openDevice();
    void onDeviceState(SoundDevice::State state, int opening);
    void pullForDevice(float* frames, int count);
    void followDevice(qint64 latency, qint64 now);
    bool disagreedLongEnough(qint64 off, qint64 now) const;
    qint64 stepToTakeBack(qint64 now) const;
    void noteStepOn(qint64 frames, qint64 now);
    bool onDeviceTold();
    bool takePositionFromDevice();
    int remixForDevice(int held, float* frames);
    void deviceStopped();
    void noteFramesHeardLate(qint64 told, qint64 off, bool confirmed);
    void notePull(int count);
    bool takenByTheServer(qint64 frame) const;
    void deviceFailed();
    void tryAgainSoon();
    void startClock();
    void stopClock();
    void pullForClock();
    void catchUpTo(qint64 frame);
    void checkQuiet();
    qint64 nowNs() const { return m_wall.nsecsElapsed(); }
    qint64 framesOf(qint64 milliseconds) const { return milliseconds * m_sampleRate / 1000; }

    // Made at once, so whether there is one is known before the first sound; used in this thread only,
    // but for framesTaken(), which any thread may ask.
    const std::unique_ptr<SoundDevice> m_device;
    const int m_sampleRate;
    const int m_quietMsBeforeClosing;
    AudioMixer* m_mixer = nullptr;
    QElapsedTimer m_wall;
    PlayPosition m_position;
    int m_openings = 0;
    // An opening that has not said yet whether it reached the server, when the last one was made, and
    // the frame heard then.
    bool m_attemptUnderWay = false;
    qint64 m_lastAttemptNs = 0;
    qint64 m_attemptFrame = 0;
    QTimer m_clockTimer;
    QTimer m_retryTimer;
    QTimer m_openTimer;
    QTimer m_quietTimer;
    QElapsedTimer m_quietSince;
    std::vector<float> m_clockBlock;

    // Guards the mixer's pulling, which moves from the clock to the device's thread and back.
    PriorityInheritingMutex m_pullMutex;
    bool m_deviceRunning = false;
    bool m_clockRunning = false;
    // The first frame the clock pulled since it last started.
    qint64 m_clockFromFrame = 0;
    bool m_alignPending = false;
    // Whether the running device has placed the play position yet, and since when it runs.
    bool m_positionFromDevice = false;
    qint64 m_deviceStartedNs = 0;
    // Whether new sounds wait until it has, and whether a device has since the output first opened
    // or last failed (a sink it plays on then runs already).
    bool m_holdingUntilPlaced = false;
    bool m_placedSinceFailure = false;
    // Sounds asked for before this frame were asked while the server was away: a device that takes
    // over from the clock does not start them again.
    qint64 m_awayUntilFrame = 0;
    // Since when the device's word has differed from the timeline by more than a little, or -1.
    qint64 m_disagreeingSinceNs = -1;
    // How far the timeline last stepped on for a device that played earlier (with the steps just
    // before it), and when: all of it that a later word has not taken back yet.
    struct Step
    {
        qint64 atNs = 0;
        qint64 frames = 0;
    };
    Step m_recentStep;
    // Frames from `from` until `until` are heard `by` frames later than the timeline places them.
    struct LateFrames
    {
        qint64 from = 0;
        qint64 until = 0;
        qint64 by = 0;
    };
    // Those handed over before the timeline last caught up with a device that played later than it
    // promised; and, while the device says so but is not believed yet, every frame from where it plays.
    LateFrames m_caughtUpLate;
    LateFrames m_saidLate;
    // Where the last pulls of the running device began on the timeline, and how many frames it had
    // pulled before each: a frame the server has not taken yet is not heard yet.
    struct Pull
    {
        qint64 frame = 0;
        qint64 pulledBefore = 0;
        int count = 0;
    };
    std::array<Pull, 64> m_pulls{};
    size_t m_pullCount = 0;
    qint64 m_pulledFrames = 0;

    std::atomic<bool> m_audible{false};
    std::atomic<bool> m_deviceFailed{false};
    std::atomic<bool> m_tryDue{false};
    std::atomic<bool> m_opening{false};
    std::atomic<bool> m_open{false};
    std::atomic<int> m_bufferMs{0};
};

}  // namespace QMMultiMedia
