#include "PitchEstimator.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr double kThreshold = 0.12;

// The vertex of the parabola through three equally spaced points, as an offset from the middle.
double parabolicOffset(double left, double middle, double right)
{
    const double denominator = left - 2 * middle + right;
    return std::abs(denominator) < 1e-30 ? 0.0 : 0.5 * (left - right) / denominator;
}

}  // namespace

PitchEstimator::PitchEstimator(int sampleRate, double lowestHz, double highestHz)
    : m_sampleRate(sampleRate),
      m_shortestLag(std::max(2, int(std::floor(sampleRate / highestHz)))),
      m_longestLag(int(std::ceil(sampleRate / lowestHz))),
      m_window(std::max(4096, 2 * m_longestLag)),
      m_reach(std::max(2048, m_longestLag + 2))
{
}

double PitchEstimator::difference(const QVector<float>& samples, int start, int lag) const
{
    double sum = 0;
    for (int j = 0; j < m_window; ++j) {
        const double delta = double(samples[start + j]) - double(samples[start + j + lag]);
        sum += delta * delta;
    }
    return sum;
}

double PitchEstimator::frequency(const QVector<float>& samples, int start) const
{
    if (start < 0 || start + m_window + m_reach + 2 > samples.size())
        return 0;

    // Cumulative-mean-normalised difference; the first dip under the threshold is the period.
    std::vector<double> normalised(std::size_t(m_longestLag + 2), 1.0);
    double running = 0;
    for (int lag = 1; lag <= m_longestLag + 1; ++lag) {
        const double d = difference(samples, start, lag);
        running += d;
        normalised[std::size_t(lag)] = running > 0 ? d * lag / running : 1.0;
    }
    int best = -1;
    for (int lag = m_shortestLag; lag <= m_longestLag; ++lag) {
        if (normalised[std::size_t(lag)] < kThreshold) {
            while (lag + 1 <= m_longestLag && normalised[std::size_t(lag + 1)] < normalised[std::size_t(lag)])
                ++lag;
            best = lag;
            break;
        }
    }
    if (best < 0) {
        best = m_shortestLag;
        for (int lag = m_shortestLag; lag <= m_longestLag; ++lag) {
            if (normalised[std::size_t(lag)] < normalised[std::size_t(best)])
                best = lag;
        }
    }
    const double lag = refinedLag(samples, start, best);
    return lag > 0 ? m_sampleRate / lag : 0.0;
}

// A lag error of a tenth of a sample is 7 cents at 1 kHz. The period is measured again at
// two, four, eight... periods: each step halves the error and its prediction of the next
// multiple is still far closer than the neighbouring dips one period away.
double PitchEstimator::refinedLag(const QVector<float>& samples, int start, int roughLag) const
{
    const auto localMinimum = [&](int around, int radius) {
        int best = around;
        double bestValue = difference(samples, start, around);
        for (int lag = std::max(2, around - radius); lag <= around + radius; ++lag) {
            const double d = difference(samples, start, lag);
            if (d < bestValue) {
                bestValue = d;
                best = lag;
            }
        }
        return best + parabolicOffset(difference(samples, start, best - 1), bestValue,
                                      difference(samples, start, best + 1));
    };
    double period = localMinimum(roughLag, 1);
    for (int multiple = 2; period * multiple + 3 <= m_reach; multiple *= 2)
        period = localMinimum(int(std::lround(period * multiple)), 2) / multiple;
    return period;
}
