#pragma once

#include <QAudioFormat>
#include <QIODevice>

#include <vector>

namespace QMMultiMedia {

class AudioMixer;
class TimelinePacer;

// A mixer's stream as a device that a QAudioOutput pulls from: every read renders the next frames
// of the timeline in the output's sample format, after skipping what a stall of the device made
// late when a pacer is given.
class MixerStream : public QIODevice
{
    Q_OBJECT
public:
    MixerStream(AudioMixer& mixer, const QAudioFormat& format, TimelinePacer* pacer = nullptr, QObject* parent = nullptr);

    // One or two channels of little-endian 16-bit integers or 32-bit floats.
    static bool canWrite(const QAudioFormat& format);
    // Stereo float frames into that format (one channel gets the mean of left and right).
    static void convert(const float* stereo, int frames, const QAudioFormat& format, char* out);

    bool isSequential() const override { return true; }
    // Always unbuffered: a read-ahead would mix frames early and add its length to the latency.
    bool open(OpenMode mode) override { return QIODevice::open(mode | Unbuffered); }

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 maxSize) override;

private:
    AudioMixer& m_mixer;
    QAudioFormat m_format;
    TimelinePacer* m_pacer;
    std::vector<float> m_block;
};

}  // namespace QMMultiMedia
