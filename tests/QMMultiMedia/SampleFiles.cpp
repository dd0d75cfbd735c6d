/*
 * Generates test inputs in a temporary directory that lives as long as the object, so returned
 * paths are good only until then. A failed open or short write gives an empty path.
 */
#include "SampleFiles.h"

#include <sounds/WavWriter.h>

#include <QFile>

#include <cmath>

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
    constexpr int sampleRate = 44100;
    // The product is taken in 64 bits because 44100 times anything above 48695 ms overflows an
    // int.
    const int count = int(qint64(sampleRate) * milliseconds / 1000);
    std::vector<float> samples(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        const double t = double(i) / sampleRate;
        // The sine starts at zero, so the first frame is silent; the decay keeps later peaks below
        // 0.25.
        samples[size_t(i)] = float(0.25 * std::sin(2.0 * M_PI * frequency * t) * std::exp(-3.0 * t));
    }
    return write(name, WavWriter::encode(samples));
}

QString SampleFiles::empty(const QString& name)
{
    return write(name, QByteArray());
}

QString SampleFiles::corrupt(const QString& name)
{
    QByteArray noise;
    // A fixed seed and wrapping unsigned arithmetic give the same bytes on every run.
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
