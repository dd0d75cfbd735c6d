/*
 * Renders a sine under a cosine-shaped fade into float samples and encodes them as a WAV at 44.1
 * kHz.
 */
#include "ShapedTone.h"

#include <sounds/WavWriter.h>

#include <algorithm>
#include <cmath>

std::vector<float> ShapedTone::samples(int rate) const
{
    const auto frames = qint64(std::llround(milliseconds * rate / 1000));
    std::vector<float> result;
    result.reserve(size_t(frames));
    for (qint64 i = 0; i < frames; ++i) {
        const double attack = std::min(1.0, double(i) * 1000 / (attackMs * rate));
        const double release = std::min(1.0, double(frames - i) * 1000 / (releaseMs * rate));
        // The smaller ramp rules, so a tone shorter than its two fades together never reaches full
        // amplitude; a ramp of 0.5 gives a shape of 0.5.
        const double shape = 0.5 - 0.5 * std::cos(M_PI * std::min(attack, release));
        result.push_back(float(amplitude * shape * std::sin(2 * M_PI * frequency * double(i) / rate)));
    }
    return result;
}

QByteArray ShapedTone::wav() const
{
    return WavWriter::encode(samples(44100));
}
