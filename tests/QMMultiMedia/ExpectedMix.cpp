/*
 * Builds a reference stream by summing decoded files in plain arithmetic and measures how far a
 * given stream is from it. The search in differenceFromTogether uses the other pieces: it finds
 * the first nonzero value, mixes the sounds anew for each candidate start frame up to there, and
 * keeps the smallest error. Decoded files stay in a static cache, so those repeated mixes do not
 * decode again while a file's stamp is unchanged.
 */
#include "ExpectedMix.h"

#include <QMMultiMedia/engine/AudioEngine.h>
#include <QMMultiMedia/engine/SampleCache.h>
#include <QMMultiMedia/engine/SampleDecoder.h>

#include <QHash>
#include <QPair>

#include <algorithm>
#include <cmath>
#include <limits>

using QMMultiMedia::AudioEngine;
using QMMultiMedia::AudioMixer;
using QMMultiMedia::DecodedSample;
using QMMultiMedia::FileStamp;
using QMMultiMedia::SampleDecoder;

namespace {

// Decoded once per version of a file.
const DecodedSample& decoded(const QString& path)
{
    static QHash<QString, QPair<FileStamp, DecodedSample>> samples;
    const FileStamp stamp = FileStamp::of(path);
    auto entry = samples.find(path);
    if (entry == samples.end() || entry->first != stamp)
        entry = samples.insert(path, qMakePair(stamp, SampleDecoder::decodeForRate(path, AudioEngine::sampleRate)));
    // The reference points into the hash and a later insert may invalidate it; expectedMix is done
    // with one sample before it asks for the next.
    return entry->second;
}

}  // namespace

std::vector<float> expectedMix(const QVector<ExpectedSound>& sounds, int frames)
{
    std::vector<float> stream(size_t(frames) * AudioMixer::channels, 0.0f);
    for (const ExpectedSound& sound : sounds) {
        const DecodedSample& sample = decoded(sound.path);
        // With 100 frames, offset -30 and a 50-frame sample, end is 20: stream frames 0 to 19 take
        // sample frames 30 to 49.
        const qint64 end = std::min<qint64>(frames, sound.offset + sample.frames());
        for (qint64 frame = std::max<qint64>(0, sound.offset); frame < end; ++frame) {
            const size_t at = size_t(frame - sound.offset) * size_t(sample.channels);
            const float left = sample.samples[at] * sound.gain;
            // A mono sample feeds both sides equally; channels past the second are ignored.
            const float right = sample.channels > 1 ? sample.samples[at + 1] * sound.gain : left;
            stream[size_t(frame) * 2] += left;
            stream[size_t(frame) * 2 + 1] += right;
        }
    }
    return stream;
}

double largestDifference(const std::vector<float>& a, const std::vector<float>& b)
{
    if (a.size() != b.size())
        return std::numeric_limits<double>::infinity();
    double largest = 0;
    for (size_t i = 0; i < a.size(); ++i)
        largest = std::max(largest, double(std::fabs(a[i] - b[i])));
    return largest;
}

double peakOf(const std::vector<float>& stream)
{
    double peak = 0;
    for (const float value : stream)
        peak = std::max(peak, double(std::fabs(value)));
    return peak;
}

double differenceFromTogether(const std::vector<float>& stream, QVector<ExpectedSound> sounds)
{
    const auto firstSounding = std::find_if(stream.begin(), stream.end(), [](float value) { return value != 0.0f; });
    // A silent stream has no start to align to, so it counts as no match at all.
    if (firstSounding == stream.end())
        return std::numeric_limits<double>::infinity();
    // Dividing drops the channel: index 201 of a stereo stream lies in frame 100.
    const qint64 firstFrame = qint64(firstSounding - stream.begin()) / AudioMixer::channels;
    const int frames = int(stream.size() / AudioMixer::channels);
    double best = std::numeric_limits<double>::infinity();
    // Samples may begin with a few silent frames.
    for (qint64 start = std::max<qint64>(0, firstFrame - 64); start <= firstFrame; ++start) {
        // A fresh copy for each try keeps the shifts from adding up.
        QVector<ExpectedSound> placed = sounds;
        for (ExpectedSound& sound : placed)
            sound.offset += start;
        best = std::min(best, largestDifference(stream, expectedMix(placed, frames)));
    }
    return best;
}
