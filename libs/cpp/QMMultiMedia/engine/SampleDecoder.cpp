/*
 * Picks a reader by the first bytes of a file, then brings the sound to the rate asked for by
 * linear interpolation. No state is kept between calls. A failure travels as an empty sample,
 * which resampling hands through unchanged.
 */
#include <QMMultiMedia/engine/SampleDecoder.h>

#include <QMMultiMedia/engine/Mp3Reader.h>
#include <QMMultiMedia/engine/WaveReader.h>

#include <QFile>
#include <QFileInfo>

namespace QMMultiMedia {

namespace {

constexpr int headBytes = 12;

}  // namespace

DecodedSample SampleDecoder::decodeFile(const QString& path, QString* error)
{
    // A folder opens like a file on Linux and reads as nothing; say so plainly.
    if (!QFileInfo(path).isFile())
        return DecodedSample::failure(error, QStringLiteral("no such file"));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return DecodedSample::failure(error, file.errorString());
    // A file shorter than this gives fewer bytes; whatever is not taken for WAVE goes to the MP3
    // reader.
    const QByteArray head = file.read(headBytes);
    file.close();
    if (WaveReader::isWave(head))
        return WaveReader::read(path, longestSeconds, error);
    return Mp3Reader::read(path, longestSeconds, error);
}

DecodedSample SampleDecoder::resampled(const DecodedSample& sample, int rate)
{
    // Past this check there is at least one source frame and the division by rate is sound.
    if (sample.sampleRate == rate || sample.isEmpty() || rate <= 0)
        return sample;
    DecodedSample result;
    result.sampleRate = rate;
    result.channels = sample.channels;
    const qint64 sourceFrames = sample.frames();
    const double step = double(sample.sampleRate) / rate;
    // The last new frame lies at or before the last source frame: 4 frames from 22050 to 44100
    // give a step of 0.5 and 3 / 0.5 + 1 = 7 frames.
    const auto frames = qint64((sourceFrames - 1) / step) + 1;
    result.samples.resize(size_t(frames * sample.channels));
    for (qint64 frame = 0; frame < frames; ++frame) {
        const double position = frame * step;
        const auto before = qMin(qint64(position), sourceFrames - 1);
        // At the last source frame both neighbours are that frame, so nothing is read past the
        // end.
        const auto after = qMin(before + 1, sourceFrames - 1);
        const auto weight = float(position - double(before));
        for (int channel = 0; channel < sample.channels; ++channel) {
            const float a = sample.samples[size_t(before * sample.channels + channel)];
            const float b = sample.samples[size_t(after * sample.channels + channel)];
            result.samples[size_t(frame * sample.channels + channel)] = a + (b - a) * weight;
        }
    }
    return result;
}

DecodedSample SampleDecoder::decodeForRate(const QString& path, int rate, QString* error)
{
    return resampled(decodeFile(path, error), rate);
}

}  // namespace QMMultiMedia
