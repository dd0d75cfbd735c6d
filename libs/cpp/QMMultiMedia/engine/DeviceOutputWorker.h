#pragma once

#include <QMMultiMedia/engine/TimelinePacer.h>

#include <QAudio>
#include <QAudioDeviceInfo>
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

class QAudioOutput;

namespace QMMultiMedia {

class AudioMixer;
class MixerStream;

// Lives in the output thread of a DeviceOutput and does all its work there: opens the sound
// device when sounds arrive, pulls the mixer through it, and closes it after a quiet while.
// The device's buffer starts short, for a short way from a play call to the ear; each time the
// stream runs dry (a busy machine, a sound server that is slow to ask) the device is opened again
// with a longer buffer. After a minute without running dry, the next opening is a step shorter.
// When no device can be opened, or the one in use fails, a silent clock pulls the mixer at the
// same pace, so sounds still start and end on time; the device is tried again at the next opening.
class DeviceOutputWorker : public QObject
{
    Q_OBJECT
public:
    using DeviceChooser = std::function<QAudioDeviceInfo()>;

    DeviceOutputWorker(DeviceChooser chooser, int sampleRate, int quietMsBeforeClosing);
    ~DeviceOutputWorker() override;

    void wake(AudioMixer* mixer);
    void close();

    bool isAudible() const { return m_audible.load(); }
    bool isOpen() const { return m_open.load(); }
    // The length of the device's buffer now, or of the next one opened.
    int bufferMs() const { return m_bufferMs.load(); }

private:
    bool openDevice();
    void closeDevice();
    void startClock();
    void pullForClock();
    void onDeviceStateChanged(QAudio::State state);
    void fallBackToClock();
    void lengthenBuffer();
    void shortenBufferWhenCalm();
    void checkQuiet();

    DeviceChooser m_chooser;
    const int m_sampleRate;
    const int m_quietMsBeforeClosing;
    AudioMixer* m_mixer = nullptr;
    std::unique_ptr<MixerStream> m_stream;
    TimelinePacer m_pacer;
    std::unique_ptr<QAudioOutput> m_device;
    int m_openings = 0;
    QTimer m_clockTimer;
    QElapsedTimer m_clock;
    qint64 m_clockFrames = 0;
    std::vector<float> m_clockBlock;
    QTimer m_quietTimer;
    QElapsedTimer m_quietSince;
    QElapsedTimer m_sinceRunningDry;
    std::atomic<bool> m_audible{false};
    std::atomic<bool> m_open{false};
    std::atomic<int> m_bufferMs;
};

}  // namespace QMMultiMedia
