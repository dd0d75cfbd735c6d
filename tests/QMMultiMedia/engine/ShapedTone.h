#pragma once

#include <QByteArray>

#include <vector>

// A sine that rises over its attack and falls over its release along half a cosine each: the sounds
// whose onsets and attacks the measurements through a real sound server find in a recording.
struct ShapedTone
{
    double frequency = 1000;
    double amplitude = 0.1;
    double milliseconds = 100;
    double attackMs = 2;
    double releaseMs = 10;

    // The tone at this rate.
    std::vector<float> samples(int rate) const;
    // The tone as a sound file (mono, 44.1 kHz).
    QByteArray wav() const;
};
