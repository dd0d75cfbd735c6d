#pragma once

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

private:
    bool openDevice();
    void closeDevice();
    void startClock();
    void pullForClock();
    void onDeviceStateChanged(QAudio::State state);
    void fallBackToClock();
    void checkQuiet();

    DeviceChooser m_chooser;
    const int m_sampleRate;
    const int m_quietMsBeforeClosing;
    AudioMixer* m_mixer = nullptr;
    std::unique_ptr<MixerStream> m_stream;
    std::unique_ptr<QAudioOutput> m_device;
    QTimer m_clockTimer;
    QElapsedTimer m_clock;
    qint64 m_clockFrames = 0;
    std::vector<float> m_clockBlock;
    QTimer m_quietTimer;
    QElapsedTimer m_quietSince;
    std::atomic<bool> m_audible{false};
    std::atomic<bool> m_open{false};
};

}  // namespace QMMultiMedia
