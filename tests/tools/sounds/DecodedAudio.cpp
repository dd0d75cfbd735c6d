/*
 * Decodes a sound file into one float per frame, choosing the decoder by the file name's ending.
 * Both decoders fill in the rate, channel count and samples, and report failure through m_error
 * instead of throwing, so callers check isValid() first. Only the first channel is kept, while
 * m_channels still tells how many the file had.
 */
#include "DecodedAudio.h"

#include <QFile>
#include <QtEndian>

#include <mpg123.h>

#include <cmath>
#include <memory>

namespace {

// Lets unique_ptr release the handle on every return path of fromMp3(); the file is closed before
// the handle itself goes.
struct HandleCloser
{
    void operator()(mpg123_handle* handle) const
    {
        mpg123_close(handle);
        mpg123_delete(handle);
    }
};

}  // namespace

DecodedAudio DecodedAudio::fromFile(const QString& path)
{
    return path.endsWith(QLatin1String(".wav")) ? fromWav(path) : fromMp3(path);
}

double DecodedAudio::peak() const
{
    double result = 0;
    for (const float value : m_samples)
        result = std::max(result, double(std::abs(value)));
    return result;
}

DecodedAudio DecodedAudio::fromMp3(const QString& path)
{
    DecodedAudio audio;
    int status = MPG123_OK;
    std::unique_ptr<mpg123_handle, HandleCloser> handle(mpg123_new(nullptr, &status));
    if (!handle) {
        audio.m_error = QStringLiteral("mpg123_new failed");
        return audio;
    }
    mpg123_param(handle.get(), MPG123_FLAGS, MPG123_GAPLESS | MPG123_QUIET, 0.0);
    // Clears the default formats so that only 32-bit float output is left to choose, which the
    // float buffer below relies on.
    mpg123_format_none(handle.get());
    for (const long rate : {44100L, 48000L, 32000L, 22050L})
        mpg123_format(handle.get(), rate, MPG123_MONO | MPG123_STEREO, MPG123_ENC_FLOAT_32);
    if (mpg123_open(handle.get(), QFile::encodeName(path).constData()) != MPG123_OK) {
        audio.m_error = QStringLiteral("cannot open %1").arg(path);
        return audio;
    }
    long rate = 0;
    int channels = 0, encoding = 0;
    if (mpg123_getformat(handle.get(), &rate, &channels, &encoding) != MPG123_OK) {
        audio.m_error = QStringLiteral("no audio format in %1").arg(path);
        return audio;
    }
    audio.m_sampleRate = int(rate);
    audio.m_channels = channels;

    const off_t expectedLength = mpg123_length(handle.get());
    if (expectedLength > 0)
        audio.m_samples.reserve(int(expectedLength));
    std::vector<float> buffer(8192);
    for (;;) {
        size_t done = 0;
        status = mpg123_read(handle.get(), buffer.data(), buffer.size() * sizeof(float), &done);
        // `done` counts bytes: a full buffer of 8192 floats is 4096 stereo frames. Frames are
        // stored before the status is looked at, since the last read may also deliver data.
        const size_t frames = done / sizeof(float) / size_t(channels);
        for (size_t i = 0; i < frames; ++i)
            audio.m_samples.append(buffer[i * size_t(channels)]);  // the first channel
        if (status == MPG123_DONE)
            break;
        if (status != MPG123_OK && status != MPG123_NEW_FORMAT) {
            audio.m_error = QStringLiteral("decoding %1: %2").arg(path, QString::fromUtf8(mpg123_strerror(handle.get())));
            break;
        }
    }
    return audio;
}

DecodedAudio DecodedAudio::fromWav(const QString& path)
{
    DecodedAudio audio;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        audio.m_error = QStringLiteral("cannot open %1").arg(path);
        return audio;
    }
    const QByteArray bytes = file.readAll();
    const auto u16 = [&](int at) { return qFromLittleEndian<quint16>(bytes.constData() + at); };
    const auto u32 = [&](int at) { return qFromLittleEndian<quint32>(bytes.constData() + at); };
    // The size test comes first because the fixed offsets after it read within the 44-byte header.
    if (bytes.size() < 44 || !bytes.startsWith("RIFF") || bytes.mid(8, 8) != "WAVEfmt " || u16(20) != 1 ||
        u16(34) != 16 || bytes.mid(36, 4) != "data") {
        audio.m_error = QStringLiteral("%1 is not a plain 16-bit PCM WAV file").arg(path);
        return audio;
    }
    audio.m_channels = u16(22);
    audio.m_sampleRate = int(u32(24));
    // A header may claim more than the file holds: 2000 bytes claimed in a 1000-byte file gives
    // 956.
    const int dataBytes = int(std::min<quint32>(u32(40), quint32(bytes.size() - 44)));
    // Steps a whole frame, 4 bytes for stereo.
    for (int at = 44; at + 1 < 44 + dataBytes; at += 2 * audio.m_channels)
        audio.m_samples.append(float(qint16(u16(at))) / 32768.0f);
    return audio;
}
