#pragma once

#include "MonitorRecorder.h"
#include "ToneOnsets.h"

#include <QString>

#include <memory>
#include <vector>

// A recording of a sink's monitor over one measurement, read once it ends: where tones begin in it,
// told in moments of the steady clock (MonitorRecorder::now).
class MonitorRecording
{
public:
    bool start(const QString& source, QString* error);
    void finish();

    const MonitorRecorder& recorder() const { return m_recorder; }
    const ToneOnsets& onsets() const { return *m_onsets; }
    qint64 indexAt(double seconds) const { return m_recorder.indexAt(seconds); }
    double secondsAt(qint64 index) const { return m_recorder.secondsAt(index); }

    // Onsets of any of these frequencies between two moments, at least gap seconds apart, as moments;
    // quieter than minimumLevel counts as not heard.
    std::vector<double> onsetsOf(const std::vector<double>& frequencies, double from, double to, double gap,
                                 double minimumLevel) const;
    // The moment the first tone of this frequency between two moments begins, or NaN when none does.
    double firstOnset(double frequency, double from, double to, double minimumLevel) const;
    // The largest magnitude of the samples from one index up to another: how loud what sounds
    // there peaks.
    double peakOver(qint64 from, qint64 to) const;
    qint64 sampleCount() const { return qint64(m_samples.size()); }

private:
    MonitorRecorder m_recorder;
    std::vector<float> m_samples;
    std::unique_ptr<ToneOnsets> m_onsets;
};
