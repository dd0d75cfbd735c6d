#pragma once

#include <QMMultiMedia/engine/DecodedSample.h>

#include <QString>

namespace QMMultiMedia {

// Turns sound files into samples a mixer can add up: MP3 and WAVE files, told apart by their
// first bytes, whatever their name says.
class SampleDecoder
{
public:
    // Longer files are cut here, so that one file cannot take the memory of hundreds of samples.
    static constexpr int longestSeconds = 60;

    // The file's sound at its own rate, one or two channels; an empty sample and the reason in
    // error when the file is missing, unreadable, or holds no sound in either format.
    static DecodedSample decodeFile(const QString& path, QString* error = nullptr);
    // The same sound at another rate, each new frame interpolated between its two neighbours.
    static DecodedSample resampled(const DecodedSample& sample, int rate);
    // decodeFile, then resampled to the given rate.
    static DecodedSample decodeForRate(const QString& path, int rate, QString* error = nullptr);
};

}  // namespace QMMultiMedia
