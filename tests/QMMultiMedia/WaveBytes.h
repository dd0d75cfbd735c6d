#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QVector>

// The bytes of a WAVE file laid out as a test needs them, including layouts a sound file should
// never have.
struct WaveBytes
{
    quint16 tag = 1;  // 1 integer PCM, 3 float PCM, 2 a compressed encoding
    int channels = 1;
    int sampleRate = 44100;
    int bitsPerSample = 16;
    int blockAlign = -1;  // -1: channels times bytes per sample
    bool extensible = false;
    bool withFormat = true;
    QByteArray data;
    qint64 dataSize = -1;  // -1: the size of data
    QList<QPair<QByteArray, QByteArray>> chunksBeforeFormat;
    QList<QPair<QByteArray, QByteArray>> chunksBeforeData;

    QByteArray bytes() const;

    static QByteArray integers(const QVector<qint64>& values, int bits);
    static QByteArray floats(const QVector<double>& values, int bits);
};
