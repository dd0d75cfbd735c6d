#include "SampleFiles.h"

#include "WaveBytes.h"

#include <QFile>
#include <QTest>

#include <cmath>

namespace {

constexpr int sampleRate = 44100;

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
    QVector<qint64> values;
    values.reserve(count);
    for (int i = 0; i < count; ++i) {
        const double t = double(i) / sampleRate;
        const double value = 0.25 * std::sin(2.0 * M_PI * frequency * t) * std::exp(-3.0 * t);
        values.append(qint64(value * 32767));
    }
    WaveBytes wave;
    wave.sampleRate = sampleRate;
    wave.data = WaveBytes::integers(values, 16);
    return write(name, wave.bytes());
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

QString SampleFiles::unplayable(const QString& kind)
{
    if (kind == QLatin1String("missing"))
        return missing(QStringLiteral("nothing here.mp3"));
    if (kind == QLatin1String("empty"))
        return empty(QStringLiteral("empty.mp3"));
    if (kind == QLatin1String("corrupt"))
        return corrupt(QStringLiteral("noise.mp3"));
    if (kind == QLatin1String("folder"))
        return folder();
    return QString();
}

void SampleFiles::addUnplayableRows()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("missing file") << "missing";
    QTest::newRow("empty file") << "empty";
    QTest::newRow("noise named .mp3") << "corrupt";
    QTest::newRow("a folder") << "folder";
    QTest::newRow("empty path") << "no path";
}
