#pragma once

#include <QtGlobal>

#include <vector>

// Finds where tones of known frequencies begin, and where a steady one breaks off, in a recording. The level of one frequency is
// measured over a sliding window of 5 ms; every tone of the benchmark is a multiple of 200 Hz,
// so a whole number of its periods fills the window and steady neighbours add nothing. A tone
// that starts at once makes the level rise straight over one window length, so the moment it
// passes half its height lies half a window after the tone's first sample.
class ToneOnsets
{
public:
    static constexpr int window = 240;  // 5 ms at 48 kHz
    static constexpr int step = 12;     // 0.25 ms

    ToneOnsets(const std::vector<float>& samples, int rate);

    // The first sample of the first tone that starts within [from, to), or -1 when none rises
    // from below half the loudest level there, or that level stays below minimumLevel (the
    // amplitude of a sine).
    qint64 firstOnset(double frequency, qint64 from, qint64 to, double minimumLevel) const;
    // The first sample of every tone within [from, to) that rises past half the loudest level
    // there (none when that stays below minimumLevel), each at least gap samples after the last.
    std::vector<qint64> onsets(double frequency, qint64 from, qint64 to, double minimumLevel, qint64 gap) const;

    struct Hole
    {
        qint64 start;
        qint64 length;
        double lowest;  // the lowest level within, against the tone's usual level
    };
    // Every stretch within [from, to) longer than minimumLength where a steady tone falls below
    // half its median level there. With the window's length a hole of silence in a tone that
    // goes on unbroken on either side reads as long as it is.
    std::vector<Hole> holes(double frequency, qint64 from, qint64 to, qint64 minimumLength) const;

    // The amplitude of one frequency over a sliding window of this many samples, one value every
    // step from `from` on: a tone's envelope, apart from other tones that fill the window with
    // whole periods as it does.
    std::vector<double> envelope(double frequency, qint64 from, qint64 to, int windowSamples) const;

private:
    std::vector<double> levels(double frequency, qint64 from, qint64 to) const;
    // The sample at which the level passes the threshold between steps i - 1 and i.
    static double crossing(const std::vector<double>& levels, size_t i, double threshold);

    const std::vector<float>& m_samples;
    int m_rate;
};
