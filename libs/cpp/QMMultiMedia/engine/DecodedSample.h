#pragma once

#include <QtGlobal>

#include <vector>

namespace QMMultiMedia {

// A sound decoded to floats in [-1, 1]: one channel, or two interleaved (left, right).
struct DecodedSample
{
    int sampleRate = 0;
    int channels = 0;
    std::vector<float> samples;

    qint64 frames() const { return channels > 0 ? qint64(samples.size()) / channels : 0; }
    qint64 bytes() const { return qint64(samples.size() * sizeof(float)); }
    bool isEmpty() const { return frames() == 0; }
};

}  // namespace QMMultiMedia
