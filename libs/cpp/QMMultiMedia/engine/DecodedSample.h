#pragma once

#include <QString>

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

    // An empty sample, with <reason> given to the caller who asked for it.
    static DecodedSample failure(QString* error, const QString& reason)
    {
        if (error)
            *error = reason;
        return DecodedSample();
    }
};

}  // namespace QMMultiMedia
