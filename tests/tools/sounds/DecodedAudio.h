#pragma once

#include <QString>
#include <QVector>

// A sound file decoded to mono floats in [-1, 1]: MP3 through libmpg123 (gapless, so the
// encoder's delay and padding are gone and sample 0 is the first sample the encoder was
// given) and 16-bit PCM WAV read directly.
class DecodedAudio
{
public:
    static DecodedAudio fromFile(const QString& path);

    bool isValid() const { return m_error.isEmpty(); }
    QString error() const { return m_error; }
    int sampleRate() const { return m_sampleRate; }
    int channels() const { return m_channels; }
    const QVector<float>& samples() const { return m_samples; }
    double seconds() const { return m_sampleRate > 0 ? double(m_samples.size()) / m_sampleRate : 0.0; }
    double peak() const;

private:
    static DecodedAudio fromMp3(const QString& path);
    static DecodedAudio fromWav(const QString& path);

    QVector<float> m_samples;
    int m_sampleRate = 0;
    int m_channels = 0;
    QString m_error;
};
