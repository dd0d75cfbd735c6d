/*
 * Turns a marker's rising level into a curve scaled to its own peak, so that loudness drops out
 * and only the shape of the attack is compared. The constructor makes the reference curve from the
 * marker's own samples. For each moment asked for, judge takes a stretch of the recording, makes
 * the same kind of curve and measures how far it strays with both lined up at half level. The
 * recording must be finished first, since judge reads its onsets.
 */
#include "MarkerAttacks.h"

#include "MonitorRecorder.h"
#include "MonitorRecording.h"
#include "ToneOnsets.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int rate = MonitorRecorder::rate;
// Quieter than this at the monitor counts as not heard.
constexpr double audibleLevel = 0.005;

// The marker as the sample has it, after a silence as long as the window.
std::vector<double> sampleEnvelope(const ShapedTone& marker, int window)
{
    std::vector<float> samples(size_t(window), 0.0f);
    const std::vector<float> tone = marker.samples(rate);
    samples.insert(samples.end(), tone.begin(), tone.end());
    const ToneOnsets onsets(samples, rate);
    return onsets.envelope(marker.frequency, 0, qint64(samples.size()), window);
}

}  // namespace

// Too quiet an envelope leaves levels empty and halfway at -1, so found() has to hold before
// levelAt is called.
MarkerAttacks::Attack::Attack(std::vector<double> envelope, double minimumLevel)
{
    const double highest = envelope.empty() ? 0 : *std::max_element(envelope.begin(), envelope.end());
    if (highest < minimumLevel)
        return;
    for (double& level : envelope)
        level /= highest;
    levels = std::move(envelope);
    for (size_t i = 1; i < levels.size() && halfway < 0; ++i) {
        // Interpolated between two steps: 0.4 at step 3 and 0.6 at step 4 give 3.5.
        if (levels[i - 1] < 0.5 && levels[i] >= 0.5)
            halfway = double(i - 1) + (0.5 - levels[i - 1]) / (levels[i] - levels[i - 1]);
    }
}

double MarkerAttacks::Attack::levelAt(double position) const
{
    // Lining up can ask for positions off either end of the curve; those take the end's level.
    if (position <= 0)
        return levels.front();
    const auto below = size_t(position);
    if (below + 1 >= levels.size())
        return levels.back();
    const double part = position - double(below);
    return levels[below] * (1 - part) + levels[below + 1] * part;
}

MarkerAttacks::MarkerAttacks(const ShapedTone& marker)
    : m_marker(marker)
    , m_window(rate / 1000)
    , m_expected(sampleEnvelope(marker, m_window), audibleLevel)
    , m_lastStep(double(m_window + qint64(marker.attackMs * rate / 1000)) / ToneOnsets::step)
{
}

// The largest difference between the heard attack and the sample's, lined up where both pass half.
double MarkerAttacks::strayed(const Attack& heard) const
{
    double most = 0;
    // Stops where the sample's attack ends, so the rest of the tone does not count.
    for (double step = 0; step <= m_lastStep; step += 1)
        most = std::max(most, std::abs(heard.levelAt(heard.halfway + step - m_expected.halfway) - m_expected.levelAt(step)));
    return most;
}

MarkerAttacks::Verdict MarkerAttacks::judge(const MonitorRecording& recording, const std::vector<double>& asked,
                                           double leadSeconds) const
{
    Verdict verdict;
    if (!m_expected.found()) {
        verdict.cut << QStringLiteral("the marker's own attack not found");
        return verdict;
    }
    for (size_t marker = 0; marker < asked.size(); ++marker) {
        // With markers asked for at 1.0 and 1.2 s, the first search ends at 1.2 and the last at
        // 1.5.
        const double until = marker + 1 < asked.size() ? std::min(asked[marker + 1], asked[marker] + 0.3) : asked[marker] + 0.3;
        const qint64 from = recording.indexAt(asked[marker] - leadSeconds);
        const Attack heard(recording.onsets().envelope(m_marker.frequency, from, recording.indexAt(until), m_window),
                           audibleLevel);
        if (!heard.found()) {
            verdict.cut << QStringLiteral("%1 (not heard)").arg(marker);
            // No delay is kept for a marker not heard, so delaysMs can be shorter than asked.
            verdict.cutMarkers.push_back(marker);
            continue;
        }
        verdict.delaysMs.push_back((recording.secondsAt(from + qint64(heard.halfway * ToneOnsets::step)) - asked[marker]) * 1000);
        const double off = strayed(heard);
        if (off > tolerance) {
            verdict.cut << QStringLiteral("%1 (%2)").arg(marker).arg(off, 0, 'f', 2);
            verdict.cutMarkers.push_back(marker);
        }
    }
    return verdict;
}
