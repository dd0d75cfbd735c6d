/*
 * Builds a WAVE file in memory from the fields a test sets, and turns sample values into raw bytes
 * for its data. bytes() gathers the format fields in one buffer and the chunks in a body, and puts
 * RIFF and the body's size in front last, when that size is known. Fields are not checked against
 * each other, so contradicting ones are written as they stand.
 */
#include "WaveBytes.h"

#include <cstring>

namespace {

// Lowest byte first: 44100 (0xAC44) in four bytes becomes 44 AC 00 00. Bytes above byteCount are
// dropped, so a negative sample cast to quint64 keeps its two's complement form at the narrower
// width.
void appendLittleEndian(QByteArray& bytes, quint64 value, int byteCount)
{
    for (int i = 0; i < byteCount; ++i)
        bytes.append(char((value >> (8 * i)) & 0xFF));
}

void appendChunk(QByteArray& bytes, const QByteArray& id, const QByteArray& content)
{
    bytes.append(id);
    appendLittleEndian(bytes, quint64(content.size()), 4);
    bytes.append(content);
    // RIFF chunks start at even offsets. The padding byte is not counted in the size: three bytes
    // of content are stored as size 3 and four bytes.
    if (content.size() % 2)
        bytes.append('\0');
}

}  // namespace

QByteArray WaveBytes::bytes() const
{
    // Zero is written as given; only a negative value is replaced. Two channels of 16 bits give 4,
    // and at 44100 Hz a byte rate of 176400.
    const int align = blockAlign >= 0 ? blockAlign : channels * bitsPerSample / 8;
    QByteArray format;
    appendLittleEndian(format, extensible ? 0xFFFE : tag, 2);
    appendLittleEndian(format, quint64(channels), 2);
    appendLittleEndian(format, quint64(sampleRate), 4);
    appendLittleEndian(format, quint64(sampleRate) * quint64(align), 4);
    appendLittleEndian(format, quint64(align), 2);
    appendLittleEndian(format, quint64(bitsPerSample), 2);
    if (extensible) {
        // Counts the bytes after this field: 2 + 4 + 2 + 14 = 22.
        appendLittleEndian(format, 22, 2);
        appendLittleEndian(format, quint64(bitsPerSample), 2);
        appendLittleEndian(format, 3, 4);  // front left and right
        appendLittleEndian(format, tag, 2);
        // The length is given because the literal holds zero bytes, at which append() would
        // otherwise stop.
        format.append("\x00\x00\x00\x00\x10\x00\x80\x00\x00\xAA\x00\x38\x9B\x71", 14);
    }

    QByteArray body("WAVE");
    for (const auto& chunk : chunksBeforeFormat)
        appendChunk(body, chunk.first, chunk.second);
    if (withFormat)
        appendChunk(body, "fmt ", format);
    for (const auto& chunk : chunksBeforeData)
        appendChunk(body, chunk.first, chunk.second);
    body.append("data");
    appendLittleEndian(body, quint64(dataSize < 0 ? data.size() : dataSize), 4);
    body.append(data);

    QByteArray file("RIFF");
    appendLittleEndian(file, quint64(body.size()), 4);
    return file + body;
}

QByteArray WaveBytes::integers(const QVector<qint64>& values, int bits)
{
    QByteArray bytes;
    for (const qint64 value : values)
        appendLittleEndian(bytes, quint64(value), bits / 8);
    return bytes;
}

QByteArray WaveBytes::floats(const QVector<double>& values, int bits)
{
    QByteArray bytes;
    for (const double value : values) {
        if (bits == 32) {
            const auto single = float(value);
            quint32 raw;
            std::memcpy(&raw, &single, sizeof raw);
            appendLittleEndian(bytes, raw, 4);
        } else {
            quint64 raw;
            std::memcpy(&raw, &value, sizeof raw);
            appendLittleEndian(bytes, raw, 8);
        }
    }
    return bytes;
}
