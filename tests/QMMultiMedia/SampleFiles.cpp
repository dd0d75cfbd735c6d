#include "SampleFiles.h"

#include <QFile>
#include <QtEndian>

#include <cmath>

namespace {

constexpr int sampleRate = 44100;

void appendLittleEndian32(QByteArray& bytes, quint32 value)
{
    char buffer[4];
    qToLittleEndian(value, buffer);
    bytes.append(buffer, 4);
}

void appendLittleEndian16(QByteArray& bytes, quint16 value)
{
    char buffer[2];
    qToLittleEndian(value, buffer);
    bytes.append(buffer, 2);
}

QByteArray waveFile(const QByteArray& pcm)
{
    QByteArray bytes("RIFF");
    appendLittleEndian32(bytes, 36 + pcm.size());
    bytes.append("WAVEfmt ");
    appendLittleEndian32(bytes, 16);
    appendLittleEndian16(bytes, 1);  // PCM
    appendLittleEndian16(bytes, 1);  // mono
    appendLittleEndian32(bytes, sampleRate);
    appendLittleEndian32(bytes, sampleRate * 2);
    appendLittleEndian16(bytes, 2);
    appendLittleEndian16(bytes, 16);
    bytes.append("data");
    appendLittleEndian32(bytes, pcm.size());
    return bytes + pcm;
}

}  // namespace

SampleFiles::SampleFiles() = default;

QString SampleFiles::write(const QString& name, const QByteArray& bytes)
{
    const QString path = m_dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return QString();
    return path;
}

QString SampleFiles::tone(const QString& name, int milliseconds, double frequency)
{
    const int count = int(qint64(sampleRate) * milliseconds / 1000);
    QByteArray pcm;
    pcm.reserve(count * 2);
    for (int i = 0; i < count; ++i) {
        const double t = double(i) / sampleRate;
        const double value = 0.25 * std::sin(2.0 * M_PI * frequency * t) * std::exp(-3.0 * t);
        appendLittleEndian16(pcm, quint16(qint16(value * 32767)));
    }
    return write(name, waveFile(pcm));
}

QString SampleFiles::empty(const QString& name)
{
    return write(name, QByteArray());
}

QString SampleFiles::corrupt(const QString& name)
{
    QByteArray noise;
    quint32 state = 12345;
    for (int i = 0; i < 4096; ++i) {
        state = state * 1103515245u + 12345u;
        noise.append(char(state >> 24));
    }
    return write(name, noise);
}

QString SampleFiles::missing(const QString& name) const
{
    return m_dir.filePath(name);
}
