/*
 * Exercises the decoder and the sample cache from the outside, through real files and through
 * hand-made samples. In the WAV tests a WaveBytes describes a file, m_files writes its bytes to
 * disk, and decodeFile turns the path back into interleaved floats that are compared with the
 * expected ones. The MP3 tests read from a relative Resources folder, so the working directory
 * must hold it. Resampling and most cache tests decode nothing: they build samples of a chosen
 * length, because the cache figures depend on exact byte counts. Qt Test runs each function ending
 * in _data first and then its namesake once per row.
 */
#include "SampleFiles.h"
#include "WaveBytes.h"

#include <QMMultiMedia/engine/SampleCache.h>
#include <QMMultiMedia/engine/SampleDecoder.h>

#include <TestMain.h>

#include <QFile>
#include <QtTest>

#include <cmath>
#include <limits>

using QMMultiMedia::DecodedSample;
using QMMultiMedia::FileStamp;
using QMMultiMedia::SampleCache;
using QMMultiMedia::SampleDecoder;

// Qt Test keeps column values in a QVariant, so the type must be known to the meta-type system
// before addColumn and QFETCH use it.
Q_DECLARE_METATYPE(WaveBytes)

namespace {

DecodedSample sampleOf(int rate, int channels, std::vector<float> samples)
{
    DecodedSample sample;
    sample.sampleRate = rate;
    sample.channels = channels;
    sample.samples = std::move(samples);
    return sample;
}

// Four bytes per float: 400 bytes give 100 samples. The cache tests add these figures up exactly,
// so they also pin down that the cache counts sample data alone, without overhead for paths or
// entries.
std::shared_ptr<const DecodedSample> floatsOfBytes(qint64 bytes)
{
    return std::make_shared<DecodedSample>(sampleOf(44100, 1, std::vector<float>(size_t(bytes / 4), 0.1f)));
}

// The lengths are compared first, so one sample too many or too few fails and the loop may index
// both containers.
bool sameSamples(const std::vector<float>& actual, const QVector<float>& expected, float tolerance)
{
    if (actual.size() != size_t(expected.size()))
        return false;
    for (int i = 0; i < expected.size(); ++i) {
        if (std::fabs(actual[size_t(i)] - expected[i]) > tolerance)
            return false;
    }
    return true;
}

// Stops after 16 values so that a failure message stays readable even for a long sample.
QString describe(const std::vector<float>& samples)
{
    QStringList values;
    for (size_t i = 0; i < samples.size() && i < 16; ++i)
        values << QString::number(double(samples[i]));
    return values.join(QLatin1Char(' '));
}

}  // namespace

class SampleDecoderTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void decodesEveryWaveEncoding_data();
    void decodesEveryWaveEncoding();
    void refusesWhatHoldsNoSound_data();
    void refusesWhatHoldsNoSound();
    void decodesTheGeneratedMp3Samples_data();
    void decodesTheGeneratedMp3Samples();
    void keepsWhatDecodedBeforeAStreamBreaksOff();
    void cutsVeryLongFiles();
    void resamplesByInterpolation_data();
    void resamplesByInterpolation();

    void cacheDropsTheLeastRecentlyUsed();
    void cacheKeepsNothingLargerThanItsLimit();
    void cacheShrinksWithItsLimit();
    void rewrittenFileIsAMiss();
    void stampsOnlyRegularFiles();

private:
    // One instance serves the whole run, and rows of the same test write to the same file name
    // again.
    SampleFiles m_files;
};

// A failure here makes Qt Test skip the remaining test functions, which could not write their
// files.
void SampleDecoderTest::initTestCase()
{
    QVERIFY(m_files.isValid());
}

void SampleDecoderTest::decodesEveryWaveEncoding_data()
{
    QTest::addColumn<WaveBytes>("wave");
    QTest::addColumn<int>("channels");
    QTest::addColumn<QVector<float>>("expected");

    WaveBytes wave;
    wave.bitsPerSample = 8;
    // 8-bit WAV samples are unsigned around 128: 192 gives (192 - 128) / 128 = 0.5, and 0 gives
    // -1. The highest byte, 255, reaches only 127 / 128.
    wave.data = WaveBytes::integers({128, 192, 64, 0, 255}, 8);
    QTest::newRow("8-bit, unsigned") << wave << 1 << QVector<float>{0.0f, 0.5f, -0.5f, -1.0f, 127.0f / 128};

    wave = WaveBytes();
    wave.data = WaveBytes::integers({0, 16384, -16384, -32768, 32767}, 16);
    QTest::newRow("16-bit") << wave << 1 << QVector<float>{0.0f, 0.5f, -0.5f, -1.0f, 32767.0f / 32768};

    // Only the rate changes from the row before. The same five values are expected, since
    // decodeFile keeps the file's rate and leaves resampling to others.
    wave.sampleRate = 22050;
    QTest::newRow("16-bit at its own rate") << wave << 1 << QVector<float>{0.0f, 0.5f, -0.5f, -1.0f, 32767.0f / 32768};

    wave = WaveBytes();
    wave.bitsPerSample = 24;
    // Full scale is 2^23 = 8388608, so 4194304 becomes 0.5. The negative values also check that
    // the sign survives widening from three bytes.
    wave.data = WaveBytes::integers({0, 4194304, -8388608, -4194304}, 24);
    QTest::newRow("24-bit") << wave << 1 << QVector<float>{0.0f, 0.5f, -1.0f, -0.5f};

    wave = WaveBytes();
    wave.bitsPerSample = 32;
    wave.data = WaveBytes::integers({1073741824, -2147483648LL, -1073741824}, 32);
    QTest::newRow("32-bit integers") << wave << 1 << QVector<float>{0.5f, -1.0f, -0.5f};

    wave = WaveBytes();
    wave.tag = 3;
    wave.bitsPerSample = 32;
    // Finite values are clamped to the range from -1 to 1, so 2.0 becomes 1 and -3.0 becomes -1,
    // while NaN becomes silence.
    wave.data = WaveBytes::floats({0.25, -0.75, 2.0, std::numeric_limits<double>::quiet_NaN(), -3.0}, 32);
    QTest::newRow("32-bit floats, out of range and NaN tamed")
        << wave << 1 << QVector<float>{0.25f, -0.75f, 1.0f, 0.0f, -1.0f};

    // The float tag stays set from the row before. Infinity is expected as 0, not 1, so values
    // that are not finite must be caught before clamping.
    wave.bitsPerSample = 64;
    wave.data = WaveBytes::floats({0.125, -1.5, std::numeric_limits<double>::infinity()}, 64);
    QTest::newRow("64-bit floats") << wave << 1 << QVector<float>{0.125f, -1.0f, 0.0f};

    wave = WaveBytes();
    wave.extensible = true;
    wave.channels = 2;
    wave.data = WaveBytes::integers({16384, -16384, 8192, 0}, 16);
    QTest::newRow("extensible layout, stereo") << wave << 2 << QVector<float>{0.5f, -0.5f, 0.25f, 0.0f};

    wave = WaveBytes();
    wave.channels = 4;
    // Two frames of four channels. The third and fourth value of each, 100 and 200, then 300 and
    // 400, must vanish, and the result reports two channels.
    wave.data = WaveBytes::integers({16384, -16384, 100, 200, 8192, 0, 300, 400}, 16);
    QTest::newRow("four channels keep the front pair") << wave << 2 << QVector<float>{0.5f, -0.5f, 0.25f, 0.0f};

    wave = WaveBytes();
    wave.data = WaveBytes::integers({8192, -8192}, 16);
    // RIFF pads a chunk of odd size with a byte that its size does not count. A reader that
    // skipped 3 bytes for "abc" instead of 4 would look for the next chunk one byte too early.
    wave.chunksBeforeFormat = {{"LIST", "abc"}};
    wave.chunksBeforeData = {{"fact", "\x02\x00\x00\x00"}, {"junk", "odd"}};
    QTest::newRow("other chunks, odd sizes padded") << wave << 1 << QVector<float>{0.25f, -0.25f};

    wave = WaveBytes();
    wave.data = WaveBytes::integers({8192, -8192, 16384}, 16);
    // The declared size is far beyond the end of the file, so decoding has to go by the bytes that
    // are there: all three samples.
    wave.dataSize = 0xFFFFFFFFLL;
    QTest::newRow("streamed, size unknown") << wave << 1 << QVector<float>{0.25f, -0.25f, 0.5f};

    // Four bytes are two 16-bit mono frames, so the third sample, though present in the file, lies
    // outside the chunk.
    wave.dataSize = 4;
    QTest::newRow("data beyond its chunk ignored") << wave << 1 << QVector<float>{0.25f, -0.25f};

    wave = WaveBytes();
    wave.data = WaveBytes::integers({8192, -8192}, 16) + "\x01";
    QTest::newRow("half a frame at the end dropped") << wave << 1 << QVector<float>{0.25f, -0.25f};
}

void SampleDecoderTest::decodesEveryWaveEncoding()
{
    QFETCH(WaveBytes, wave);
    QFETCH(int, channels);
    QFETCH(QVector<float>, expected);

    // A name that says nothing: the bytes decide.
    const QString path = m_files.write(QStringLiteral("sound.bin"), wave.bytes());
    QString error;
    const DecodedSample sample = SampleDecoder::decodeFile(path, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(sample.sampleRate, wave.sampleRate);
    QCOMPARE(sample.channels, channels);
    // The tolerance is well below one 16-bit step, about 0.00003, so a 16-bit value that is off by
    // one still fails.
    QVERIFY2(sameSamples(sample.samples, expected, 1e-6f), qPrintable(describe(sample.samples)));
}

void SampleDecoderTest::refusesWhatHoldsNoSound_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // An empty kind means that the row's bytes are written to a file. Otherwise m_files supplies
    // the path for that kind and the bytes column is not used.
    QTest::addColumn<QString>("kind");

    QTest::newRow("missing file") << QByteArray() << "missing";
    QTest::newRow("a folder") << QByteArray() << "folder";
    QTest::newRow("empty file") << QByteArray() << "empty";
    QTest::newRow("noise") << QByteArray() << "corrupt";

    WaveBytes wave;
    wave.data = WaveBytes::integers({1, 2, 3}, 16);
    QTest::newRow("RIFF header only") << wave.bytes().left(12) << "";
    // The RIFF header takes 12 bytes and the chunk header 8, which leaves 10 bytes of a format
    // body that needs at least 16.
    QTest::newRow("cut inside the format") << wave.bytes().left(30) << "";
    WaveBytes noFormat = wave;
    noFormat.withFormat = false;
    QTest::newRow("no format chunk") << noFormat.bytes() << "";
    WaveBytes compressed = wave;
    compressed.tag = 2;
    compressed.bitsPerSample = 4;
    compressed.blockAlign = 256;
    QTest::newRow("compressed encoding") << compressed.bytes() << "";
    WaveBytes twelveBits = wave;
    twelveBits.bitsPerSample = 12;
    // Two bytes per frame would suit a mono sample stored in 16 bits, so the bit depth is the
    // reason left to refuse it.
    twelveBits.blockAlign = 2;
    QTest::newRow("12-bit samples") << twelveBits.bytes() << "";
    WaveBytes wrongAlign = wave;
    wrongAlign.blockAlign = 3;
    QTest::newRow("frame size that does not fit") << wrongAlign.bytes() << "";
    WaveBytes noChannels = wave;
    noChannels.channels = 0;
    noChannels.blockAlign = 2;
    QTest::newRow("no channels") << noChannels.bytes() << "";
    WaveBytes noData = wave;
    noData.data.clear();
    QTest::newRow("empty data chunk") << noData.bytes() << "";
    // The depth stays at 16 bits, which is accepted for integers, so the refusal must come from
    // the pair of tag and depth.
    WaveBytes halfFloats = wave;
    halfFloats.tag = 3;
    QTest::newRow("16-bit floats") << halfFloats.bytes() << "";

    QFile mp3(QStringLiteral("Resources/guitar_440_A2.mp3"));
    QVERIFY(mp3.open(QIODevice::ReadOnly));
    QTest::newRow("MP3 cut before its first frame ends") << mp3.read(200) << "";
}

void SampleDecoderTest::refusesWhatHoldsNoSound()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, kind);

    const QString path = kind.isEmpty() ? m_files.write(QStringLiteral("broken.wav"), bytes) : m_files.unplayable(kind);

    QString error;
    const DecodedSample sample = SampleDecoder::decodeFile(path, &error);
    // What a failure looks like to callers: an empty sample with zero channels and a message.
    // decodeForRate, called here without an error string, signals it by the empty sample alone.
    QVERIFY(sample.isEmpty());
    QCOMPARE(sample.channels, 0);
    QVERIFY(!error.isEmpty());
    QVERIFY(SampleDecoder::decodeForRate(path, 44100).isEmpty());
}

void SampleDecoderTest::decodesTheGeneratedMp3Samples_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("lowest guitar string") << "Resources/guitar_440_E2.mp3";
    QTest::newRow("piano") << "Resources/piano_440_C4.mp3";
    QTest::newRow("tuner at another pitch") << "Resources/violine_415_A4.mp3";
}

// Generated samples: mono, 44.1 kHz, sound from the first frame, peaks near -12 dBFS.
void SampleDecoderTest::decodesTheGeneratedMp3Samples()
{
    QFETCH(QString, path);
    QVERIFY2(QFileInfo::exists(path), qPrintable(path));
    QString error;
    const DecodedSample sample = SampleDecoder::decodeFile(path, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(sample.sampleRate, 44100);
    QCOMPARE(sample.channels, 1);
    QVERIFY(sample.frames() > 44100);
    QVERIFY(sample.frames() < 44100 * 5);
    float peak = 0, firstMillisecondsPeak = 0;
    for (size_t i = 0; i < sample.samples.size(); ++i) {
        peak = std::max(peak, std::fabs(sample.samples[i]));
        // 441 samples are 10 ms at 44.1 kHz. Index and frame agree only because the sample was
        // checked to be mono above.
        if (i < 441)
            firstMillisecondsPeak = std::max(firstMillisecondsPeak, std::fabs(sample.samples[i]));
    }
    // -12 dBFS is an amplitude of about 0.25, so 0.3 leaves a little room above it, and the lower
    // bound rules out near silence.
    QVERIFY2(peak > 0.05f && peak <= 0.3f, qPrintable(QString::number(double(peak))));
    // Gapless: the encoder's delay is gone, so the attack is within the first 10 ms.
    QVERIFY2(firstMillisecondsPeak > 0.01f, qPrintable(QString::number(double(firstMillisecondsPeak))));
}

void SampleDecoderTest::keepsWhatDecodedBeforeAStreamBreaksOff()
{
    QFile mp3(QStringLiteral("Resources/guitar_440_E2.mp3"));
    QVERIFY(mp3.open(QIODevice::ReadOnly));
    const QByteArray whole = mp3.readAll();
    const QString half = m_files.write(QStringLiteral("half.mp3"), whole.left(whole.size() / 2));
    const DecodedSample full = SampleDecoder::decodeFile(mp3.fileName());
    const DecodedSample cut = SampleDecoder::decodeFile(half);
    QVERIFY(!cut.isEmpty());
    // Half the bytes need not hold exactly half the frames, so a quarter to three quarters of the
    // full length is accepted.
    QVERIFY(cut.frames() > full.frames() / 4);
    QVERIFY(cut.frames() < full.frames() * 3 / 4);
}

void SampleDecoderTest::cutsVeryLongFiles()
{
    WaveBytes wave;
    wave.sampleRate = 8000;
    wave.bitsPerSample = 8;
    // One second more than the limit. At 8 bits mono a frame is one byte, which keeps the file
    // small, and 192 decodes to 0.5.
    wave.data = QByteArray(8000 * (SampleDecoder::longestSeconds + 1), char(128 + 64));
    const QString path = m_files.write(QStringLiteral("long.wav"), wave.bytes());
    const DecodedSample sample = SampleDecoder::decodeFile(path);
    QCOMPARE(sample.frames(), qint64(8000) * SampleDecoder::longestSeconds);
    // The last frame kept is still the file's own sound, neither faded nor padded. 64 / 128 is
    // exact in a float.
    QCOMPARE(sample.samples.back(), 0.5f);
}

void SampleDecoderTest::resamplesByInterpolation_data()
{
    QTest::addColumn<int>("fromRate");
    QTest::addColumn<int>("channels");
    QTest::addColumn<QVector<float>>("input");
    QTest::addColumn<int>("toRate");
    QTest::addColumn<QVector<float>>("expected");

    // Output frame n lies at input position n * 22050 / 44100, so frame 1 falls halfway between
    // 0.0 and 0.2. The output ends on the last input frame, hence five frames and not six.
    QTest::newRow("up by two") << 22050 << 1 << QVector<float>{0.0f, 0.2f, 0.4f} << 44100
                               << QVector<float>{0.0f, 0.1f, 0.2f, 0.3f, 0.4f};
    // Positions 0 and 2 of four stereo frames are read directly. The frames between them are
    // passed over, not averaged in, and each channel keeps to itself.
    QTest::newRow("down by two, stereo") << 88200 << 2 << QVector<float>{0.0f, 1.0f, 0.1f, 0.9f, 0.2f, 0.8f, 0.3f, 0.7f}
                                         << 44100 << QVector<float>{0.0f, 1.0f, 0.2f, 0.8f};
    QTest::newRow("same rate") << 44100 << 1 << QVector<float>{0.3f, -0.3f} << 44100 << QVector<float>{0.3f, -0.3f};
    // With no second frame to interpolate towards, the single one is returned under the new rate.
    QTest::newRow("one frame") << 48000 << 1 << QVector<float>{0.5f} << 44100 << QVector<float>{0.5f};
}

void SampleDecoderTest::resamplesByInterpolation()
{
    QFETCH(int, fromRate);
    QFETCH(int, channels);
    QFETCH(QVector<float>, input);
    QFETCH(int, toRate);
    QFETCH(QVector<float>, expected);

    const DecodedSample result =
        SampleDecoder::resampled(sampleOf(fromRate, channels, std::vector<float>(input.begin(), input.end())), toRate);
    QCOMPARE(result.sampleRate, toRate);
    QCOMPARE(result.channels, channels);
    QVERIFY2(sameSamples(result.samples, expected, 1e-6f), qPrintable(describe(result.samples)));
}

void SampleDecoderTest::cacheDropsTheLeastRecentlyUsed()
{
    SampleCache cache(1000);
    // Made-up paths and a made-up stamp suffice: the cache compares stamps it is handed and needs
    // no file on disk.
    const FileStamp stamp{10, 1};
    cache.insert("/a", stamp, floatsOfBytes(400));
    cache.insert("/b", stamp, floatsOfBytes(400));
    QVERIFY(cache.find("/a", stamp));  // a is now the more recent
    // 800 bytes are held, and 400 more would make 1200 of the 1000 allowed, so one entry has to
    // go.
    cache.insert("/c", stamp, floatsOfBytes(400));

    QVERIFY(cache.contains("/a"));
    QVERIFY(!cache.contains("/b"));
    QVERIFY(cache.contains("/c"));
    QCOMPARE(cache.bytes(), qint64(800));
    QCOMPARE(cache.count(), 2);

    // Replacing a path counts its bytes once.
    cache.insert("/c", stamp, floatsOfBytes(200));
    QCOMPARE(cache.bytes(), qint64(600));
}

void SampleDecoderTest::cacheKeepsNothingLargerThanItsLimit()
{
    SampleCache cache(1000);
    const FileStamp stamp{10, 1};
    cache.insert("/small", stamp, floatsOfBytes(400));
    auto huge = floatsOfBytes(1200);
    cache.insert("/huge", stamp, huge);
    QVERIFY(!cache.contains("/huge"));
    QVERIFY(cache.contains("/small"));  // nothing was evicted for it
    QCOMPARE(cache.bytes(), qint64(400));
    // The local pointer is the only owner left, so the cache kept no reference to the sample it
    // turned away.
    QCOMPARE(huge.use_count(), 1L);
}

void SampleDecoderTest::cacheShrinksWithItsLimit()
{
    SampleCache cache(2000);
    const FileStamp stamp{10, 1};
    auto first = floatsOfBytes(800);
    cache.insert("/first", stamp, first);
    cache.insert("/second", stamp, floatsOfBytes(800));
    // Lowering the limit evicts at once, without waiting for an insert: 1600 bytes are held, and
    // dropping the older 800 is enough.
    cache.setByteLimit(1000);
    QVERIFY(!cache.contains("/first"));
    QVERIFY(cache.contains("/second"));
    QVERIFY(cache.bytes() <= 1000);
    // Whoever still holds an evicted sample keeps it whole.
    QCOMPARE(first->samples.size(), size_t(200));
}

void SampleDecoderTest::rewrittenFileIsAMiss()
{
    const QString path = m_files.tone(QStringLiteral("rewritten.wav"), 100);
    const FileStamp before = FileStamp::of(path);
    // Far more room than the 400 bytes inserted, so the entry can disappear only because of its
    // stamp.
    SampleCache cache(1 << 20);
    cache.insert(path, before, floatsOfBytes(400));
    QVERIFY(cache.find(path, before));

    m_files.tone(QStringLiteral("rewritten.wav"), 120);
    const FileStamp after = FileStamp::of(path);
    QVERIFY(after != before);
    // A lookup with a different stamp also removes the outdated entry, so this must come before
    // the two checks below.
    QVERIFY(!cache.find(path, after));
    QVERIFY(!cache.contains(path));
    QCOMPARE(cache.bytes(), qint64(0));
}

void SampleDecoderTest::stampsOnlyRegularFiles()
{
    const QString file = m_files.tone(QStringLiteral("stamped.wav"), 50);
    const FileStamp stamp = FileStamp::of(file);
    QVERIFY(stamp.isValid());
    QCOMPARE(stamp.size, QFileInfo(file).size());
    QVERIFY(!FileStamp::of(m_files.folder()).isValid());
    QVERIFY(!FileStamp::of(m_files.missing(QStringLiteral("gone.wav"))).isValid());
    // An empty file still gets a valid stamp; it is the decoder that refuses it, as the "empty
    // file" row shows.
    QVERIFY(FileStamp::of(m_files.empty(QStringLiteral("zero.wav"))).isValid());
}

STRUMBRELLA_TEST_MAIN(SampleDecoderTest)
#include "tst_SampleDecoder.moc"
