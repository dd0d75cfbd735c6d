/*
 * Reduces the latency strings to one period: each is rescaled to the graph's rate, the shortest is
 * capped and rounded down to a power of two frames, then divided by the rate into seconds.
 * Unusable strings are passed over.
 */
#include <QMMultiMedia/engine/GraphPeriod.h>

#include <algorithm>

namespace QMMultiMedia {

namespace {

// "frames/rate" in frames at the given rate, or 0 when it says nothing usable.
double framesAt(const QString& latency, int rate)
{
    const QStringList parts = latency.split(QLatin1Char('/'));
    if (parts.size() != 2)
        return 0;
    bool framesRead = false, rateRead = false;
    const double frames = parts[0].trimmed().toDouble(&framesRead);
    const double ownRate = parts[1].trimmed().toDouble(&rateRead);
    if (!framesRead || !rateRead || frames <= 0 || ownRate <= 0)
        return 0;
    return frames * rate / ownRate;
}

qint64 largestPowerOfTwoUpTo(double frames)
{
    qint64 power = 1;
    while (double(power * 2) <= frames)
        power *= 2;
    return power;
}

}  // namespace

double GraphPeriod::seconds(const QStringList& latencies, int graphRate)
{
    if (graphRate <= 0)
        return 0;
    double shortest = 0;
    for (const QString& latency : latencies) {
        const double frames = framesAt(latency, graphRate);
        // Below one frame no power of two fits; unusable strings arrive here as 0.
        if (frames >= 1)
            shortest = shortest > 0 ? std::min(shortest, frames) : frames;
    }
    if (shortest <= 0)
        return 0;
    // At 44100 the cap is 1881.6 frames, so a request of 4096/44100 gives 1024 frames, about 23.2
    // ms.
    const double largest = double(largestFrames) * graphRate / largestRate;
    return double(largestPowerOfTwoUpTo(std::min(shortest, largest))) / graphRate;
}

}  // namespace QMMultiMedia
