#pragma once

#include <QMMultiMedia/engine/DecodedSample.h>

#include <QByteArray>
#include <QString>

namespace QMMultiMedia {

// RIFF WAVE files: integer PCM of 8, 16, 24 or 32 bits and float PCM of 32 or 64 bits, plain or
// in the extensible layout. More than two channels keep the first two (front left and right).
class WaveReader
{
public:
    // Whether the first bytes of a file announce a WAVE file.
    static bool isWave(const QByteArray& head);
    // At most maxSeconds of sound; an empty sample and the reason in error when the file is no
    // WAVE file this reader understands.
    static DecodedSample read(const QString& path, int maxSeconds, QString* error);
};

}  // namespace QMMultiMedia
