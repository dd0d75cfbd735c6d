#pragma once

#include <QVector>

// The fundamental frequency of a stretch of sound by YIN (de Cheveigné and Kawahara): the
// cumulative-mean-normalised difference function picks the period, which is then measured
// again at the largest multiple of it that fits the window, to a small fraction of a cent.
class PitchEstimator
{
public:
    PitchEstimator(int sampleRate, double lowestHz, double highestHz);

    // 0 when no period is found or the stretch is too short.
    double frequency(const QVector<float>& samples, int start) const;

private:
    double difference(const QVector<float>& samples, int start, int lag) const;
    double refinedLag(const QVector<float>& samples, int start, int roughLag) const;

    int m_sampleRate;
    int m_shortestLag;
    int m_longestLag;
    int m_window;
    int m_reach;  // the longest lag the refinement may use
};
