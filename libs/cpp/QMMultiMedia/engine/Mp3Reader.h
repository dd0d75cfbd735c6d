#pragma once

#include <QMMultiMedia/engine/DecodedSample.h>

#include <QString>

namespace QMMultiMedia {

// MPEG audio files through libmpg123, gapless: the encoder's delay and padding are removed, so
// the first frame is the first one the encoder was given. The stream must start at once (after
// an ID3 tag); a file that only holds something like a frame somewhere is not taken as sound.
class Mp3Reader
{
public:
    // At most maxSeconds of sound; an empty sample and the reason in error when nothing decodes.
    // A stream that breaks off keeps what was decoded before the break.
    static DecodedSample read(const QString& path, int maxSeconds, QString* error);
};

}  // namespace QMMultiMedia
