/*
 * Feeds an audio output from the mixer on demand. A read first lets the pacer drop late frames,
 * then renders the mix block by block into a float buffer the object owns and converts each block
 * straight into the caller's memory. The mixer and the pacer are borrowed, so both must outlive
 * the stream.
 */
#include <QMMultiMedia/engine/MixerStream.h>

#include <QMMultiMedia/engine/AudioMixer.h>
#include <QMMultiMedia/engine/TimelinePacer.h>

#include <QtEndian>

#include <cmath>

namespace QMMultiMedia {

namespace {

constexpr int blockFrames = 1024;

bool isFloat(const QAudioFormat& format)
{
    return format.sampleType() == QAudioFormat::Float;
}

// Moves out past the sample it wrote, so successive calls lay samples side by side.
void writeSample(float value, bool floatFormat, char*& out)
{
    if (floatFormat) {
        qToLittleEndian(value, out);
        out += sizeof(float);
    } else {
        // Clamped before the cast, since a mix louder than full scale would not fit 16 bits: 1.5
        // becomes 32767, not 49151.
        qToLittleEndian(qint16(std::lround(qBound(-1.0f, value, 1.0f) * 32767.0f)), out);
        out += sizeof(qint16);
    }
}

}  // namespace

MixerStream::MixerStream(AudioMixer& mixer, const QAudioFormat& format, TimelinePacer* pacer, QObject* parent)
    : QIODevice(parent)
    , m_mixer(mixer)
    , m_format(format)
    , m_pacer(pacer)
    , m_block(size_t(blockFrames * AudioMixer::channels))
{
}

bool MixerStream::canWrite(const QAudioFormat& format)
{
    if (format.codec() != QLatin1String("audio/pcm") || format.byteOrder() != QAudioFormat::LittleEndian)
        return false;
    if (format.channelCount() != 1 && format.channelCount() != 2)
        return false;
    return (format.sampleType() == QAudioFormat::SignedInt && format.sampleSize() == 16)
           || (format.sampleType() == QAudioFormat::Float && format.sampleSize() == 32);
}

void MixerStream::convert(const float* stereo, int frames, const QAudioFormat& format, char* out)
{
    const bool floatFormat = isFloat(format);
    for (int frame = 0; frame < frames; ++frame) {
        const float left = stereo[frame * 2];
        const float right = stereo[frame * 2 + 1];
        if (format.channelCount() == 1) {
            writeSample((left + right) * 0.5f, floatFormat, out);
        } else {
            writeSample(left, floatFormat, out);
            writeSample(right, floatFormat, out);
        }
    }
}

qint64 MixerStream::readData(char* data, qint64 maxSize)
{
    const int frameBytes = m_format.bytesPerFrame();
    // A format without a frame size would divide by zero below.
    if (frameBytes <= 0)
        return -1;
    const qint64 frames = maxSize / frameBytes;
    // Asked once per read and before any rendering, so the skip applies to the first frame
    // delivered; a read too small for one frame leaves the pacer untouched.
    if (m_pacer && frames > 0)
        m_mixer.skip(m_pacer->framesToSkip());
    for (qint64 done = 0; done < frames;) {
        const int count = int(qMin<qint64>(blockFrames, frames - done));
        m_mixer.render(m_block.data(), count);
        convert(m_block.data(), count, m_format, data + done * frameBytes);
        done += count;
    }
    // Whole frames only: with 8-byte frames, a request for 8203 bytes renders blocks of 1024 and 1
    // frames and returns 8200.
    return frames * frameBytes;
}

qint64 MixerStream::writeData(const char*, qint64)
{
    return -1;
}

}  // namespace QMMultiMedia
