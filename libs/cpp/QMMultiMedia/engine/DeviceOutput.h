#pragma once

#include <QMMultiMedia/engine/DeviceOutputWorker.h>
#include <QMMultiMedia/engine/MixerOutput.h>

class QThread;

namespace QMMultiMedia {

// Sends a mixer's stream to a sound device (the system's sound server unless told otherwise)
// from a thread of its own, so a busy event loop never starves it. Opened when sounds arrive (its
// stream may be made ahead of them), closed after a quiet while. Without a device it stays silent
// and keeps the stream's pace.
class DeviceOutput : public MixerOutput
{
public:
    using DeviceFactory = DeviceOutputWorker::DeviceFactory;
    static constexpr int defaultQuietMsBeforeClosing = 5000;

    // The system's sound server.
    static DeviceFactory systemDevice();
    // No device at all: the stream is pulled silently.
    static DeviceFactory noDevice();

    explicit DeviceOutput(int sampleRate, DeviceFactory factory = systemDevice(),
                          int quietMsBeforeClosing = defaultQuietMsBeforeClosing);
    ~DeviceOutput() override;
    DeviceOutput(const DeviceOutput&) = delete;
    DeviceOutput& operator=(const DeviceOutput&) = delete;

    void prepare() override;
    void wake(AudioMixer& mixer) override;
    void soundAsked() override;
    bool isAudible() const override;
    bool willHearNewSounds() const override;
    qint64 heardFrame(const AudioMixer& mixer) const override;
    qint64 earliestFrame(const AudioMixer& mixer) const override;
    bool heardLateBy(qint64 frame, qint64* late) const override;
    // Whether the stream is being pulled now, by the device or by the silent clock.
    bool isOpen() const;
    // The length of the buffer of the device's stream in milliseconds, once the stream plays (it grows
    // when the device runs short); the last one's after it stopped, 0 before any played.
    int bufferMs() const;
    // Closes the device and ends the thread; later sounds are not pulled any more.
    void shutDown();

private:
    void startThread();

    QThread* m_thread;
    DeviceOutputWorker* m_worker;
    bool m_shutDown = false;
};

}  // namespace QMMultiMedia
