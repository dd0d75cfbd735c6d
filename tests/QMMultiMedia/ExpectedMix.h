#pragma once

#include <QString>
#include <QVector>

#include <vector>

// A sound as a test expects to hear it in a stretch of the mixed stream.
struct ExpectedSound
{
    QString path;
    qint64 offset = 0;  // the frame of the stretch on which the sound starts (negative: started before)
    float gain = 1.0f;
};

// The stereo stretch the sounds should give, from files decoded apart from any engine.
std::vector<float> expectedMix(const QVector<ExpectedSound>& sounds, int frames);
// The largest difference between two streams; infinity when their lengths differ.
double largestDifference(const std::vector<float>& a, const std::vector<float>& b);
double peakOf(const std::vector<float>& stream);
// The difference between a stream and the sounds all started together on the frame that fits
// best near the stream's first sound (the sounds' own offsets count from that frame).
double differenceFromTogether(const std::vector<float>& stream, QVector<ExpectedSound> sounds);
