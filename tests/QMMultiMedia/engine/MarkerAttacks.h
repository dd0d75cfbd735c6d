#pragma once

#include "ShapedTone.h"

#include <QStringList>

#include <vector>

class MonitorRecording;

// Judges short markers asked for at known moments by the attack heard in a recording: a marker
// whose start fell into frames the server had already taken begins abruptly, part way into its
// attack, where the sample rises smoothly.
class MarkerAttacks
{
public:
    // How far the heard attack may stray from the sample's, in parts of the marker's full level: an
    // attack cut by a few milliseconds strays by a fifth.
    static constexpr double tolerance = 0.15;

    struct Verdict
    {
        QStringList cut;              // each marker heard without its whole attack, or not at all
        std::vector<size_t> cutMarkers;  // their places among the markers asked for
        std::vector<double> delaysMs;  // from each marker asked for to its attack heard halfway
    };

    // The marker's attack should be whole numbers of periods of its frequency over a millisecond.
    explicit MarkerAttacks(const ShapedTone& marker);

    // The markers asked for at these moments, each searched for from leadSeconds before it was asked
    // for (a null sink's monitor may hear a sound before the sink plays it) until the next one, or at
    // most 0.3 s.
    Verdict judge(const MonitorRecording& recording, const std::vector<double>& asked, double leadSeconds) const;

private:
    struct Attack
    {
        std::vector<double> levels;  // against the highest
        double halfway = -1;         // where it first rises past half, in steps between two of them

        Attack(std::vector<double> envelope, double audibleLevel);
        bool found() const { return halfway >= 0; }
        double levelAt(double position) const;
    };

    double strayed(const Attack& heard) const;

    ShapedTone m_marker;
    int m_window;
    Attack m_expected;
    double m_lastStep;
};
