/*
 * Ties the recorder's clock to the tone search: moments are turned into sample indexes, searched,
 * and the onsets found turned back into moments. The onset queries need finish to have run, since
 * it creates the object they search.
 */
#include "MonitorRecording.h"

#include <algorithm>
#include <cmath>

bool MonitorRecording::start(const QString& source, QString* error)
{
    return m_recorder.start(source, error);
}

void MonitorRecording::finish()
{
    // Stopping comes first: it ends the reading thread and fits the clock that indexAt and
    // secondsAt rely on.
    m_recorder.stop();
    m_samples = m_recorder.samples();
    m_onsets = std::make_unique<ToneOnsets>(m_samples, MonitorRecorder::rate);
}

std::vector<double> MonitorRecording::onsetsOf(const std::vector<double>& frequencies, double from, double to,
                                               double gap, double minimumLevel) const
{
    std::vector<qint64> found;
    for (const double frequency : frequencies) {
        const std::vector<qint64> more = m_onsets->onsets(frequency, indexAt(from), indexAt(to), minimumLevel,
                                                          qint64(gap * MonitorRecorder::rate));
        found.insert(found.end(), more.begin(), more.end());
    }
    std::sort(found.begin(), found.end());
    std::vector<double> result;
    for (const qint64 onset : found) {
        const double at = secondsAt(onset);
        // Measured from the last onset kept, across all frequencies: with a gap of 0.1, onsets at
        // 1.00, 1.06 and 1.12 s leave 1.00 and 1.12.
        if (result.empty() || at - result.back() >= gap)
            result.push_back(at);
    }
    return result;
}

double MonitorRecording::firstOnset(double frequency, double from, double to, double minimumLevel) const
{
    const qint64 onset = m_onsets->firstOnset(frequency, indexAt(from), indexAt(to), minimumLevel);
    return onset < 0 ? std::nan("") : secondsAt(onset);
}

double MonitorRecording::peakOver(qint64 from, qint64 to) const
{
    // Indexes outside the recording are clamped; an empty or reversed range gives 0.
    const auto first = m_samples.begin() + std::clamp<qint64>(from, 0, sampleCount());
    const auto last = m_samples.begin() + std::clamp<qint64>(to, 0, sampleCount());
    double peak = 0;
    for (auto sample = first; sample < last; ++sample)
        peak = std::max(peak, double(std::fabs(*sample)));
    return peak;
}
