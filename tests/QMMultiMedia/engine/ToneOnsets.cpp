/*
 * Correlates a recording with a cosine and a sine of one frequency to get its level every 12
 * samples, then searches those levels for edges. Onsets are upward crossings of half the loudest
 * level, holes are runs below half the median level. Level indexes turn back into sample positions
 * by multiplying by step, adding the clamped start of the stretch and half a window.
 */
#include "ToneOnsets.h"

#include <algorithm>
#include <cmath>

// Only a reference to the samples is kept, so they must outlive this object.
ToneOnsets::ToneOnsets(const std::vector<float>& samples, int rate) : m_samples(samples), m_rate(rate)
{
}

std::vector<double> ToneOnsets::levels(double frequency, qint64 from, qint64 to) const
{
    return envelope(frequency, from, to, window);
}

std::vector<double> ToneOnsets::envelope(double frequency, qint64 from, qint64 to, int windowSamples) const
{
    const auto length = size_t(windowSamples);
    std::vector<double> cosines(length), sines(length);
    for (int i = 0; i < windowSamples; ++i) {
        const double phase = 2.0 * M_PI * frequency * i / m_rate;
        cosines[size_t(i)] = std::cos(phase);
        sines[size_t(i)] = std::sin(phase);
    }
    from = std::max<qint64>(from, 0);
    // Every window must fit inside the recording. One no longer than the window gives an empty
    // result, which the callers check for.
    to = std::min<qint64>(to, qint64(m_samples.size()) - windowSamples);
    std::vector<double> result;
    for (qint64 start = from; start < to; start += step) {
        double real = 0, imaginary = 0;
        for (int i = 0; i < windowSamples; ++i) {
            const double sample = m_samples[size_t(start + i)];
            real += sample * cosines[size_t(i)];
            imaginary += sample * sines[size_t(i)];
        }
        // A sine of amplitude A over whole periods correlates to A times half the window, so this
        // gives A back: 0.1 over 240 samples sums to 12, and 2 * 12 / 240 is 0.1.
        result.push_back(2.0 * std::hypot(real, imaginary) / windowSamples);
    }
    return result;
}

double ToneOnsets::crossing(const std::vector<double>& levels, size_t i, double threshold)
{
    if (i == 0)
        return 0.0;
    const double rise = levels[i] - levels[i - 1];
    // Interpolates between two steps: levels 0.02 and 0.06 with threshold 0.05 give 0.75, so for i
    // = 5 the result is 4.75 * 12 = 57 samples after the first window's start.
    const double part = rise > 0 ? (threshold - levels[i - 1]) / rise : 1.0;
    return (double(i - 1) + part) * step;
}

qint64 ToneOnsets::firstOnset(double frequency, qint64 from, qint64 to, double minimumLevel) const
{
    const std::vector<double> found = levels(frequency, from, to);
    if (found.empty())
        return -1;
    const double highest = *std::max_element(found.begin(), found.end());
    if (highest < minimumLevel)
        return -1;
    // A rise from below: a tone still sounding when the stretch begins is an earlier one.
    const double threshold = highest / 2;
    for (size_t i = 1; i < found.size(); ++i) {
        if (found[i - 1] < threshold && found[i] >= threshold)
            return std::max<qint64>(from, 0) + std::llround(crossing(found, i, threshold)) + window / 2;
    }
    return -1;
}

std::vector<qint64> ToneOnsets::onsets(double frequency, qint64 from, qint64 to, double minimumLevel, qint64 gap) const
{
    const std::vector<double> found = levels(frequency, from, to);
    std::vector<qint64> result;
    if (found.empty())
        return result;
    const double highest = *std::max_element(found.begin(), found.end());
    if (highest < minimumLevel)
        return result;
    const double threshold = highest / 2;
    for (size_t i = 1; i < found.size(); ++i) {
        if (found[i - 1] >= threshold || found[i] < threshold)
            continue;
        const qint64 onset = std::max<qint64>(from, 0) + std::llround(crossing(found, i, threshold)) + window / 2;
        // The gap counts from the last onset kept, not the last one found: with a gap of 12000,
        // onsets at 0, 5000 and 13000 leave 0 and 13000.
        if (result.empty() || onset - result.back() >= gap)
            result.push_back(onset);
    }
    return result;
}

std::vector<ToneOnsets::Hole> ToneOnsets::holes(double frequency, qint64 from, qint64 to, qint64 minimumLength) const
{
    const std::vector<double> found = levels(frequency, from, to);
    std::vector<Hole> result;
    if (found.empty())
        return result;
    std::vector<double> sorted = found;
    // Works on a copy, because nth_element reorders and the scan below needs the levels in time
    // order. The median stands for the tone's usual level only if it sounds for more than half of
    // the stretch.
    std::nth_element(sorted.begin(), sorted.begin() + qint64(sorted.size() / 2), sorted.end());
    const double usual = sorted[sorted.size() / 2];
    if (usual <= 0)
        return result;
    const double threshold = usual / 2;
    size_t i = 0;
    while (i < found.size()) {
        if (found[i] >= threshold) {
            ++i;
            continue;
        }
        const size_t first = i;
        double lowest = found[i];
        while (i < found.size() && found[i] < threshold)
            lowest = std::min(lowest, found[i++]);
        // From the window that first reads low to the one that first reads high again, each
        // half a window after its start.
        const qint64 start = std::max<qint64>(from, 0) + qint64(first) * step + window / 2;
        // A run that reaches the end of the stretch is measured up to there. Four low levels in a
        // row make 48 samples.
        const qint64 length = qint64(i - first) * step;
        if (length > minimumLength)
            result.push_back({start, length, lowest / usual});
    }
    return result;
}
