#include <QMMultiMedia/engine/WaveReader.h>

#include <QFile>
#include <QtEndian>

#include <cmath>
#include <cstring>

namespace QMMultiMedia {

namespace {

constexpr quint16 integerTag = 1;
constexpr quint16 floatTag = 3;
constexpr quint16 extensibleTag = 0xFFFE;
constexpr int headerBytes = 12;
constexpr int chunkHeaderBytes = 8;
constexpr int highestRate = 768000;

struct WaveFormat
{
    quint16 tag = 0;
    int channels = 0;
    int sampleRate = 0;
    int blockAlign = 0;
    int bitsPerSample = 0;

    int bytesPerSample() const { return bitsPerSample / 8; }
};

quint16 u16(const char* at)
{
    return qFromLittleEndian<quint16>(at);
}

quint32 u32(const char* at)
{
    return qFromLittleEndian<quint32>(at);
}

bool isSupported(const WaveFormat& format)
{
    if (format.channels < 1 || format.sampleRate < 1 || format.sampleRate > highestRate)
        return false;
    if (format.blockAlign != format.channels * format.bytesPerSample())
        return false;
    if (format.tag == integerTag)
        return format.bitsPerSample == 8 || format.bitsPerSample == 16 || format.bitsPerSample == 24
               || format.bitsPerSample == 32;
    if (format.tag == floatTag)
        return format.bitsPerSample == 32 || format.bitsPerSample == 64;
    return false;
}

WaveFormat parseFormat(const QByteArray& chunk)
{
    WaveFormat format;
    if (chunk.size() < 16)
        return format;
    const char* data = chunk.constData();
    format.tag = u16(data);
    format.channels = u16(data + 2);
    format.sampleRate = int(qMin<quint32>(u32(data + 4), quint32(highestRate + 1)));
    format.blockAlign = u16(data + 12);
    format.bitsPerSample = u16(data + 14);
    // The extensible layout names the real encoding in the first two bytes of its sub-format.
    if (format.tag == extensibleTag)
        format.tag = chunk.size() >= 26 ? u16(data + 24) : 0;
    return format;
}

float finiteInRange(double value)
{
    if (!std::isfinite(value))
        return 0.0f;
    return float(qBound(-1.0, value, 1.0));
}

float decodeValue(const char* at, const WaveFormat& format)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(at);
    if (format.tag == floatTag) {
        if (format.bitsPerSample == 32) {
            float value;
            std::memcpy(&value, at, sizeof value);
            return finiteInRange(qFromLittleEndian(value));
        }
        double value;
        std::memcpy(&value, at, sizeof value);
        return finiteInRange(qFromLittleEndian(value));
    }
    switch (format.bitsPerSample) {
        case 8:
            return (int(bytes[0]) - 128) / 128.0f;
        case 16:
            return qint16(u16(at)) / 32768.0f;
        case 24: {
            const qint32 value =
                qint32(quint32(bytes[0]) << 8 | quint32(bytes[1]) << 16 | quint32(bytes[2]) << 24) >> 8;
            return float(value / 8388608.0);
        }
        default:
            return float(qint32(u32(at)) / 2147483648.0);
    }
}

DecodedSample convert(const QByteArray& data, const WaveFormat& format)
{
    DecodedSample sample;
    sample.sampleRate = format.sampleRate;
    sample.channels = qMin(format.channels, 2);
    const qint64 frames = data.size() / format.blockAlign;
    sample.samples.reserve(size_t(frames * sample.channels));
    for (qint64 frame = 0; frame < frames; ++frame) {
        const char* at = data.constData() + frame * format.blockAlign;
        for (int channel = 0; channel < sample.channels; ++channel)
            sample.samples.push_back(decodeValue(at + channel * format.bytesPerSample(), format));
    }
    return sample;
}

}  // namespace

bool WaveReader::isWave(const QByteArray& head)
{
    return head.size() >= headerBytes && head.startsWith("RIFF") && head.mid(8, 4) == "WAVE";
}

DecodedSample WaveReader::read(const QString& path, int maxSeconds, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return DecodedSample::failure(error, file.errorString());
    if (!isWave(file.read(headerBytes)))
        return DecodedSample::failure(error, QStringLiteral("not a WAVE file"));

    WaveFormat format;
    for (;;) {
        const QByteArray header = file.read(chunkHeaderBytes);
        if (header.size() < chunkHeaderBytes)
            return DecodedSample::failure(error, QStringLiteral("no sound data"));
        const QByteArray id = header.left(4);
        const qint64 size = u32(header.constData() + 4);
        const qint64 chunkStart = file.pos();
        if (id == "fmt ") {
            format = parseFormat(file.read(qMin<qint64>(size, 64)));
        } else if (id == "data") {
            if (!isSupported(format))
                return DecodedSample::failure(error, QStringLiteral("unsupported WAVE encoding"));
            // Streamed files may leave the size at its largest value; the file's end bounds it.
            const qint64 available = qMin(size, file.size() - file.pos());
            const qint64 frames = qMin(available / format.blockAlign, qint64(maxSeconds) * format.sampleRate);
            const DecodedSample sample = convert(file.read(frames * format.blockAlign), format);
            if (sample.isEmpty())
                return DecodedSample::failure(error, QStringLiteral("no sound data"));
            return sample;
        }
        // Chunks are padded to an even length.
        if (!file.seek(chunkStart + size + (size & 1)))
            return DecodedSample::failure(error, QStringLiteral("truncated WAVE file"));
    }
}

}  // namespace QMMultiMedia
