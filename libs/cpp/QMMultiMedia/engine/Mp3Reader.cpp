/*
 * Decodes an MP3 file into memory as float samples. A handle is opened with float output as the
 * only encoding allowed, the stream's rate and channel count are taken from it, and the decoding
 * loop then fills the sample up to the time limit. The handle closes itself on every way out, and
 * failure shows as an empty sample with a reason.
 */
#include <QMMultiMedia/engine/Mp3Reader.h>

#include <QFile>

#include <mpg123.h>

#include <memory>
#include <mutex>

namespace QMMultiMedia {

namespace {

struct HandleCloser
{
    void operator()(mpg123_handle* handle) const
    {
        mpg123_close(handle);
        mpg123_delete(handle);
    }
};
using Handle = std::unique_ptr<mpg123_handle, HandleCloser>;

// Older library versions need one global set-up before the first handle; later ones ignore it.
void initialiseLibrary()
{
    static std::once_flag once;
    std::call_once(once, [] { mpg123_init(); });
}

// Writes to error unchecked, so the caller must pass a valid pointer; read() passes a string of
// its own, which lets its own error be null.
Handle openHandle(const QString& path, QString* error)
{
    initialiseLibrary();
    int status = MPG123_OK;
    Handle handle(mpg123_new(nullptr, &status));
    if (!handle) {
        *error = QString::fromUtf8(mpg123_plain_strerror(status));
        return nullptr;
    }
    mpg123_param(handle.get(), MPG123_FLAGS, MPG123_GAPLESS | MPG123_QUIET | MPG123_NO_RESYNC, 0.0);
    // Clears the default formats first; otherwise the library could pick an encoding other than
    // float, and the decoding loop would misread its bytes.
    mpg123_format_none(handle.get());
    const long* rates = nullptr;
    size_t rateCount = 0;
    mpg123_rates(&rates, &rateCount);
    for (size_t i = 0; i < rateCount; ++i)
        mpg123_format(handle.get(), rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_FLOAT_32);
    if (mpg123_open(handle.get(), QFile::encodeName(path).constData()) != MPG123_OK) {
        *error = QString::fromUtf8(mpg123_strerror(handle.get()));
        return nullptr;
    }
    return handle;
}

float inRange(float value)
{
    return value > 1.0f ? 1.0f : (value < -1.0f ? -1.0f : value);
}

// Reads until the end, an error, a change of format or maxFrames.
void decodeFrames(mpg123_handle* handle, qint64 maxFrames, DecodedSample* sample)
{
    // Serves only to reserve memory; a negative result means the length is unknown, and the vector
    // then grows as needed.
    const qint64 expected = mpg123_length(handle);
    if (expected > 0)
        sample->samples.reserve(size_t(qMin(expected, maxFrames) * sample->channels));
    std::vector<float> buffer(size_t(4096 * sample->channels));
    const size_t maxSamples = size_t(maxFrames * sample->channels);
    for (;;) {
        size_t bytes = 0;
        const int status = mpg123_read(handle, buffer.data(), buffer.size() * sizeof(float), &bytes);
        // Samples are kept before the status is looked at, because the read that reports the end
        // or an error may still carry some. With a limit of 2 s at 44100 Hz stereo, 176400
        // samples, 21 full reads of 8192 leave room for 4368 of the next.
        const size_t count = qMin(bytes / sizeof(float), maxSamples - sample->samples.size());
        for (size_t i = 0; i < count; ++i)
            sample->samples.push_back(inRange(buffer[i]));
        if (status != MPG123_OK || sample->samples.size() >= maxSamples)
            return;
    }
}

}  // namespace

DecodedSample Mp3Reader::read(const QString& path, int maxSeconds, QString* error)
{
    QString reason;
    DecodedSample sample;
    if (Handle handle = openHandle(path, &reason)) {
        long rate = 0;
        int channels = 0, encoding = 0;
        if (mpg123_getformat(handle.get(), &rate, &channels, &encoding) == MPG123_OK && rate > 0
            && (channels == 1 || channels == 2)) {
            sample.sampleRate = int(rate);
            sample.channels = channels;
            decodeFrames(handle.get(), qint64(maxSeconds) * rate, &sample);
        } else {
            reason = QString::fromUtf8(mpg123_strerror(handle.get()));
        }
    }
    sample.samples.resize(size_t(sample.frames() * sample.channels));  // whole frames only
    // Any decoded frame counts as success, and error is then left as it was.
    if (sample.isEmpty()) {
        if (error)
            *error = reason.isEmpty() ? QStringLiteral("no sound data") : reason;
        return DecodedSample();
    }
    return sample;
}

}  // namespace QMMultiMedia
