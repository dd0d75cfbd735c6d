#include "ManualOutput.h"

#include <QMMultiMedia/engine/AudioMixer.h>

#include <TestMain.h>

#include <QtTest>

#include <cmath>
#include <cstring>
#include <functional>

using QMMultiMedia::AudioMixer;
using QMMultiMedia::DecodedSample;

namespace {

struct Placed
{
    QVector<float> samples;
    int channels = 1;
    qint64 startFrame = 0;
    float gain = 1.0f;
};
using Placements = QVector<Placed>;

std::shared_ptr<const DecodedSample> sampleOf(const QVector<float>& samples, int channels = 1)
{
    auto sample = std::make_shared<DecodedSample>();
    sample->sampleRate = 44100;
    sample->channels = channels;
    sample->samples.assign(samples.begin(), samples.end());
    return sample;
}

AudioMixer::Sound soundOf(const Placed& placed)
{
    return AudioMixer::Sound{sampleOf(placed.samples, placed.channels), placed.startFrame, placed.gain};
}

std::vector<AudioMixer::Sound> soundsOf(const Placements& placements)
{
    std::vector<AudioMixer::Sound> sounds;
    for (const Placed& placed : placements)
        sounds.push_back(soundOf(placed));
    return sounds;
}

// The stream rendered in blocks of the given size.
std::vector<float> renderInBlocks(AudioMixer& mixer, int frames, int block)
{
    std::vector<float> stream;
    for (int done = 0; done < frames; done += block) {
        const std::vector<float> part = renderFrames(mixer, std::min(block, frames - done));
        stream.insert(stream.end(), part.begin(), part.end());
    }
    return stream;
}

QString describe(const std::vector<float>& stream)
{
    QStringList values;
    for (const float value : stream)
        values << QString::number(double(value), 'g', 4);
    return values.join(QLatin1Char(' '));
}

bool near(const std::vector<float>& actual, const QVector<float>& expected)
{
    if (actual.size() != size_t(expected.size()))
        return false;
    for (int i = 0; i < expected.size(); ++i) {
        if (std::fabs(actual[size_t(i)] - expected[i]) > 1e-6f)
            return false;
    }
    return true;
}

// The first frame at which either side is not silent, or -1.
qint64 firstSoundingFrame(const std::vector<float>& stream)
{
    for (size_t i = 0; i < stream.size(); ++i) {
        if (stream[i] != 0.0f)
            return qint64(i / AudioMixer::channels);
    }
    return -1;
}

// A device that holds the last frames it was given until it plays them, and lets the mixer replace
// those it says can be: what it plays, as a listener hears it (both channels interleaved).
class HoldingDevice
{
public:
    static constexpr int block = 64;

    explicit HoldingDevice(AudioMixer& mixer) : m_mixer(mixer) {}
    void pull(int frames = block)
    {
        const std::vector<float> part = renderFrames(m_mixer, frames);
        m_played.insert(m_played.end(), part.begin(), part.end());
    }
    void replaceLast(int replaceable)
    {
        std::vector<float> frames(size_t(std::max(replaceable, 1)) * AudioMixer::channels);
        const int count = m_mixer.remix(replaceable, frames.data());
        std::copy(frames.begin(), frames.begin() + count * AudioMixer::channels,
                  m_played.end() - count * AudioMixer::channels);
    }
    // The frame of the timeline heard now: the first of those it holds.
    qint64 heardFrame() const { return m_mixer.nextFrame() - block; }
    const std::vector<float>& played() const { return m_played; }
    // The left channel of what it played, from a sample of played() on.
    std::vector<float> leftFrom(size_t firstPlayed) const
    {
        std::vector<float> left;
        for (size_t i = firstPlayed; i < m_played.size(); i += AudioMixer::channels)
            left.push_back(m_played[i]);
        return left;
    }

private:
    AudioMixer& m_mixer;
    std::vector<float> m_played;
};

// The last sound heard, at the given level throughout: the frame it begins on and how many it lasts.
std::pair<qint64, qint64> lastSoundAt(const std::vector<float>& left, float level)
{
    const auto lastHeard = std::find_if(left.rbegin(), left.rend(), [](float value) { return value != 0.0f; });
    const auto beforeIt = std::find_if(lastHeard, left.rend(), [level](float value) { return value != level; });
    return {qint64(left.rend() - beforeIt), qint64(beforeIt - lastHeard)};
}

const QVector<float> rising = {0.1f, 0.2f, 0.3f};
const QVector<float> stereoPair = {0.1f, -0.2f, 0.3f, -0.4f};

}  // namespace

Q_DECLARE_METATYPE(Placements)

class AudioMixerTest : public QObject
{
    Q_OBJECT

private slots:
    void soundsAddUpOnTheirStartFrames_data();
    void soundsAddUpOnTheirStartFrames();
    void soundsHandedOverTogetherShareTheirFirstFrame();
    void lateSoundStartsWholeOnTheNextFrame();
    void soundCountFollowsStartsAndEnds();
    void emptySoundsAreNotTaken();
    void loudSumsNeverPassFullScale_data();
    void loudSumsNeverPassFullScale();
    void clipperIsSmoothAndKeepsOrder();
    void soundsHandedOverFromAnotherThreadAllSound();
    void skipMovesTheTimelineOn_data();
    void skipMovesTheTimelineOn();
    void passMovesTheTimelineOnAsIfHeard_data();
    void passMovesTheTimelineOnAsIfHeard();
    void remixPutsNewSoundsIntoHeldFrames_data();
    void remixPutsNewSoundsIntoHeldFrames();
    void lateSoundsWaitForAnExpectedRemix_data();
    void lateSoundsWaitForAnExpectedRemix();
    void soundsAskedForMomentsApartNeverStack_data();
    void soundsAskedForMomentsApartNeverStack();
    void remixedSoundsAskedForApartNeverStack_data();
    void remixedSoundsAskedForApartNeverStack();
    void remixLeavesPassedFramesAlone();
    void placedSoundKeepsItsHeldFramesWhenALaterOneIsRemixed();
    void soundThatWaitedNeverStacksWithALaterOne_data();
    void soundThatWaitedNeverStacksWithALaterOne();
    void soundFadingForALaterOneNeverStartsAgain();
    void soundPutInWhileTheOutputStoodStillNeverStacksWithALaterOne_data();
    void soundPutInWhileTheOutputStoodStillNeverStacksWithALaterOne();

private:
    // Two frames are rendered, then the timeline moves on by count frames the given way, then three
    // frames are rendered and compared with the row's; the row's placements, whether they are handed
    // over late (after the first frames) and the sounds left after the move.
    void moveOnAndListen(qint64 count, const std::function<void(AudioMixer&, qint64)>& moveOn);
};

void AudioMixerTest::moveOnAndListen(qint64 count, const std::function<void(AudioMixer&, qint64)>& moveOn)
{
    QFETCH(Placements, placements);
    QFETCH(bool, handedOverLate);
    QFETCH(QVector<float>, expected);
    QFETCH(int, soundsLeft);

    AudioMixer mixer;
    const std::vector<AudioMixer::Sound> sounds = soundsOf(placements);
    if (!handedOverLate)
        mixer.add(sounds);
    renderFrames(mixer, 2);
    if (handedOverLate)
        mixer.add(sounds);
    moveOn(mixer, count);
    QCOMPARE(mixer.nextFrame(), 2 + count);
    QCOMPARE(mixer.soundCount(), soundsLeft);
    const std::vector<float> stream = renderFrames(mixer, 3);
    QVERIFY2(near(stream, expected), qPrintable(describe(stream)));
}

void AudioMixerTest::soundsAddUpOnTheirStartFrames_data()
{
    QTest::addColumn<Placements>("placements");
    QTest::addColumn<int>("frames");
    QTest::addColumn<QVector<float>>("expected");

    QTest::newRow("mono on both sides") << Placements{{rising, 1, 0, 1.0f}} << 4
                                        << QVector<float>{0.1f, 0.1f, 0.2f, 0.2f, 0.3f, 0.3f, 0, 0};
    QTest::newRow("stereo keeps its sides")
        << Placements{{stereoPair, 2, 1, 1.0f}} << 4 << QVector<float>{0, 0, 0.1f, -0.2f, 0.3f, -0.4f, 0, 0};
    QTest::newRow("two sounds on one frame add up")
        << Placements{{rising, 1, 2, 1.0f}, {rising, 1, 2, 0.5f}} << 5
        << QVector<float>{0, 0, 0, 0, 0.15f, 0.15f, 0.3f, 0.3f, 0.45f, 0.45f};
    QTest::newRow("overlapping sounds add where they meet")
        << Placements{{rising, 1, 0, 1.0f}, {rising, 1, 1, 1.0f}} << 4
        << QVector<float>{0.1f, 0.1f, 0.3f, 0.3f, 0.5f, 0.5f, 0.3f, 0.3f};
    QTest::newRow("gain scales one sound")
        << Placements{{rising, 1, 0, 0.25f}, {rising, 1, 3, 1.0f}} << 6
        << QVector<float>{0.025f, 0.025f, 0.05f, 0.05f, 0.075f, 0.075f, 0.1f, 0.1f, 0.2f, 0.2f, 0.3f, 0.3f};
    QTest::newRow("gain zero is silent") << Placements{{rising, 1, 0, 0.0f}} << 3 << QVector<float>{0, 0, 0, 0, 0, 0};
    QTest::newRow("placed ahead") << Placements{{rising, 1, 5, 1.0f}} << 7
                                  << QVector<float>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0.1f, 0.1f, 0.2f, 0.2f};
    QTest::newRow("mono and stereo together") << Placements{{rising, 1, 0, 1.0f}, {stereoPair, 2, 0, 1.0f}} << 3
                                              << QVector<float>{0.2f, -0.1f, 0.5f, -0.2f, 0.3f, 0.3f};
}

// Whatever the size of the blocks the output pulls, a sound starts on its frame and ends with its
// last sample.
void AudioMixerTest::soundsAddUpOnTheirStartFrames()
{
    QFETCH(Placements, placements);
    QFETCH(int, frames);
    QFETCH(QVector<float>, expected);

    for (const int block : {1, 2, 3, frames}) {
        AudioMixer mixer;
        mixer.add(soundsOf(placements));
        const std::vector<float> stream = renderInBlocks(mixer, frames, block);
        QVERIFY2(near(stream, expected),
                 qPrintable(QStringLiteral("blocks of %1: %2").arg(block).arg(describe(stream))));
        QCOMPARE(mixer.nextFrame(), qint64(frames));
    }
}

void AudioMixerTest::soundsHandedOverTogetherShareTheirFirstFrame()
{
    AudioMixer mixer;
    renderFrames(mixer, 100);
    mixer.add({{sampleOf({0.1f}), AudioMixer::asSoonAsPossible, 1.0f},
               {sampleOf({0.2f}), AudioMixer::asSoonAsPossible, 1.0f},
               {sampleOf({0.3f, 0.3f}), AudioMixer::asSoonAsPossible, 0.5f}});
    QCOMPARE(mixer.nextFrame(), qint64(100));  // nothing moves until the output pulls
    const std::vector<float> stream = renderFrames(mixer, 3);
    QVERIFY2(near(stream, {0.45f, 0.45f, 0.15f, 0.15f, 0, 0}), qPrintable(describe(stream)));
}

void AudioMixerTest::lateSoundStartsWholeOnTheNextFrame()
{
    AudioMixer mixer;
    renderFrames(mixer, 50);
    mixer.add({{sampleOf(rising), 10, 1.0f}});
    const std::vector<float> stream = renderFrames(mixer, 4);
    QVERIFY2(near(stream, {0.1f, 0.1f, 0.2f, 0.2f, 0.3f, 0.3f, 0, 0}), qPrintable(describe(stream)));
}

void AudioMixerTest::soundCountFollowsStartsAndEnds()
{
    AudioMixer mixer;
    mixer.add({{sampleOf(rising), 0, 1.0f}, {sampleOf(rising), 4, 1.0f}});
    QCOMPARE(mixer.soundCount(), 2);
    renderFrames(mixer, 2);
    QCOMPARE(mixer.soundCount(), 2);
    renderFrames(mixer, 1);  // the first sound's last frame
    QCOMPARE(mixer.soundCount(), 1);
    renderFrames(mixer, 3);  // frames 3 to 5: the second is still sounding
    QCOMPARE(mixer.soundCount(), 1);
    renderFrames(mixer, 1);
    QCOMPARE(mixer.soundCount(), 0);
    QCOMPARE(firstSoundingFrame(renderFrames(mixer, 10)), qint64(-1));
}

void AudioMixerTest::emptySoundsAreNotTaken()
{
    AudioMixer mixer;
    mixer.add({{nullptr, 0, 1.0f}, {std::make_shared<DecodedSample>(), 0, 1.0f}});
    QCOMPARE(mixer.soundCount(), 0);
    QCOMPARE(firstSoundingFrame(renderFrames(mixer, 4)), qint64(-1));
}

void AudioMixerTest::loudSumsNeverPassFullScale_data()
{
    QTest::addColumn<int>("sounds");
    QTest::addColumn<float>("value");
    QTest::addColumn<float>("lowest");
    QTest::addColumn<float>("highest");

    QTest::newRow("quiet chord untouched") << 6 << 0.125f << 0.75f << 0.75f;
    QTest::newRow("at the knee untouched") << 3 << 0.3f << 0.9f << 0.9f;
    QTest::newRow("just above the knee") << 2 << 0.5f << 0.9f << 0.99f;
    QTest::newRow("twelve loud notes") << 12 << 0.9f << 0.99f << 1.0f;
    QTest::newRow("negative side") << 12 << -0.9f << -1.0f << -0.99f;
}

void AudioMixerTest::loudSumsNeverPassFullScale()
{
    QFETCH(int, sounds);
    QFETCH(float, value);
    QFETCH(float, lowest);
    QFETCH(float, highest);

    AudioMixer mixer;
    std::vector<AudioMixer::Sound> chord;
    for (int i = 0; i < sounds; ++i)
        chord.push_back({sampleOf({value}), 0, 1.0f});
    mixer.add(chord);
    const std::vector<float> stream = renderFrames(mixer, 1);
    for (const float side : stream) {
        QVERIFY2(side >= lowest - 1e-6f && side <= highest + 1e-6f, qPrintable(QString::number(double(side))));
        QVERIFY(std::fabs(side) <= 1.0f);
    }
}

void AudioMixerTest::clipperIsSmoothAndKeepsOrder()
{
    float previous = AudioMixer::softClip(-20.0f);
    for (float x = -20.0f; x <= 20.0f; x += 0.001f) {
        const float y = AudioMixer::softClip(x);
        QVERIFY2(y >= previous, qPrintable(QString::number(double(x))));
        QVERIFY(std::fabs(y) <= 1.0f);
        QVERIFY(std::fabs(y - previous) <= 0.0011f);  // no jump, not even at the knee
        QCOMPARE(AudioMixer::softClip(-x), -y);
        previous = y;
    }
}

void AudioMixerTest::soundsHandedOverFromAnotherThreadAllSound()
{
    AudioMixer mixer;
    constexpr int handOvers = 200;
    std::unique_ptr<QThread> giver(QThread::create([&mixer] {
        for (int i = 0; i < handOvers; ++i)
            mixer.add({{sampleOf({0.001f}), AudioMixer::asSoonAsPossible, 1.0f}});
    }));
    giver->start();
    double total = 0;
    while (!giver->isFinished() || mixer.soundCount() > 0) {
        for (const float value : renderFrames(mixer, 7))
            total += double(value);
    }
    giver->wait();
    QVERIFY(qAbs(total - handOvers * 0.002) < 1e-6);
}

void AudioMixerTest::skipMovesTheTimelineOn_data()
{
    QTest::addColumn<Placements>("placements");
    QTest::addColumn<bool>("handedOverLate");  // after the first frames, just before the skip
    QTest::addColumn<int>("skipped");
    QTest::addColumn<QVector<float>>("expected");  // the three frames after the skip
    QTest::addColumn<int>("soundsLeft");

    const QVector<float> long_ = {0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f};
    QTest::newRow("sound under way carries on where it was")
        << Placements{{long_, 1, 0, 1.0f}} << false << 3 << QVector<float>{0.3f, 0.3f, 0.4f, 0.4f, 0.5f, 0.5f} << 1;
    QTest::newRow("sound placed and over within is never heard")
        << Placements{{rising, 1, 2, 1.0f}} << false << 3 << QVector<float>{0, 0, 0, 0, 0, 0} << 0;
    QTest::newRow("longer sound placed within goes on from there")
        << Placements{{long_, 1, 3, 1.0f}} << false << 3 << QVector<float>{0.3f, 0.3f, 0.4f, 0.4f, 0.5f, 0.5f} << 1;
    QTest::newRow("sound due after it keeps its frame")
        << Placements{{rising, 1, 6, 1.0f}} << false << 3 << QVector<float>{0, 0, 0.1f, 0.1f, 0.2f, 0.2f} << 1;
    QTest::newRow("sound under way ends after it")
        << Placements{{rising, 1, 0, 1.0f}} << false << 3 << QVector<float>{0.3f, 0.3f, 0, 0, 0, 0} << 1;
    QTest::newRow("under way carries on, placed within goes on from there")
        << Placements{{rising, 1, 0, 1.0f}, {rising, 1, 4, 1.0f}} << false << 3
        << QVector<float>{0.5f, 0.5f, 0.3f, 0.3f, 0, 0} << 2;
    QTest::newRow("handed over: as soon as possible after it, placed within passed")
        << Placements{{rising, 1, AudioMixer::asSoonAsPossible, 1.0f}, {rising, 1, 4, 0.5f}} << true << 100
        << QVector<float>{0.1f, 0.1f, 0.2f, 0.2f, 0.3f, 0.3f} << 1;
    QTest::newRow("nothing skipped") << Placements{{long_, 1, 0, 1.0f}} << false << 0
                                     << QVector<float>{0.3f, 0.3f, 0.4f, 0.4f, 0.5f, 0.5f} << 1;
}

// Two frames are rendered, then the skip, then three frames.
void AudioMixerTest::skipMovesTheTimelineOn()
{
    QFETCH(int, skipped);
    moveOnAndListen(skipped, [](AudioMixer& mixer, qint64 count) { mixer.skip(count); });
}

void AudioMixerTest::passMovesTheTimelineOnAsIfHeard_data()
{
    QTest::addColumn<Placements>("placements");
    QTest::addColumn<bool>("handedOverLate");  // after the first frames, just before the pass
    QTest::addColumn<int>("passed");
    QTest::addColumn<QVector<float>>("expected");  // the three frames after the pass
    QTest::addColumn<int>("soundsLeft");

    const QVector<float> long_ = {0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f};
    QTest::newRow("sound under way goes on where it would be")
        << Placements{{long_, 1, 0, 1.0f}} << false << 3 << QVector<float>{0.6f, 0.6f, 0.7f, 0.7f, 0.8f, 0.8f} << 1;
    QTest::newRow("sound due and over within is never heard")
        << Placements{{rising, 1, 2, 1.0f}} << false << 3 << QVector<float>{0, 0, 0, 0, 0, 0} << 0;
    QTest::newRow("longer sound due within goes on from there")
        << Placements{{long_, 1, 3, 1.0f}} << false << 3 << QVector<float>{0.3f, 0.3f, 0.4f, 0.4f, 0.5f, 0.5f} << 1;
    QTest::newRow("sound due after it keeps its frame")
        << Placements{{rising, 1, 6, 1.0f}} << false << 3 << QVector<float>{0, 0, 0.1f, 0.1f, 0.2f, 0.2f} << 1;
    QTest::newRow("as soon as possible: the first frame after it")
        << Placements{{rising, 1, AudioMixer::asSoonAsPossible, 1.0f}} << true << 100
        << QVector<float>{0.1f, 0.1f, 0.2f, 0.2f, 0.3f, 0.3f} << 1;
    QTest::newRow("placed late, handed over late: passed")
        << Placements{{rising, 1, 4, 1.0f}} << true << 100 << QVector<float>{0, 0, 0, 0, 0, 0} << 0;
    QTest::newRow("longer than a block of its own")
        << Placements{{QVector<float>(3000, 0.25f), 1, 0, 1.0f}} << false << 2990
        << QVector<float>{0.25f, 0.25f, 0.25f, 0.25f, 0.25f, 0.25f} << 1;
}

// Two frames are rendered, then the pass, then three frames.
void AudioMixerTest::passMovesTheTimelineOnAsIfHeard()
{
    QFETCH(int, passed);
    moveOnAndListen(passed, [](AudioMixer& mixer, qint64 count) { mixer.pass(count); });
}

void AudioMixerTest::remixPutsNewSoundsIntoHeldFrames_data()
{
    QTest::addColumn<Placements>("rendered");  // handed over before the first six frames
    QTest::addColumn<int>("skipped");  // after them
    QTest::addColumn<Placements>("handedOver");  // then
    QTest::addColumn<int>("held");  // what the device holds of the frames rendered
    QTest::addColumn<QVector<float>>("replaced");  // what remix gives for the last frames
    QTest::addColumn<QVector<float>>("after");  // the three frames rendered after it
    QTest::addColumn<int>("soundsLeft");  // after remix

    const QVector<float> long_ = {0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f};
    const QVector<float> loud = {0.8f, 0.8f, 0.8f, 0.8f, 0.8f, 0.8f, 0.8f, 0.8f, 0.8f};
    const float bent = AudioMixer::softClip(1.6f);
    const qint64 soon = AudioMixer::asSoonAsPossible;
    QTest::newRow("as soon as possible: on the first frame held")
        << Placements{} << 0 << Placements{{rising, 1, soon, 1.0f}} << 4
        << QVector<float>{0.1f, 0.1f, 0.2f, 0.2f, 0.3f, 0.3f, 0, 0} << QVector<float>{0, 0, 0, 0, 0, 0} << 0;
    QTest::newRow("placed on a held frame: there")
        << Placements{} << 0 << Placements{{rising, 1, 4, 1.0f}} << 4 << QVector<float>{0.1f, 0.1f, 0.2f, 0.2f}
        << QVector<float>{0.3f, 0.3f, 0, 0, 0, 0} << 1;
    QTest::newRow("placed before the held frames: on the first")
        << Placements{} << 0 << Placements{{rising, 1, 1, 1.0f}} << 2 << QVector<float>{0.1f, 0.1f, 0.2f, 0.2f}
        << QVector<float>{0.3f, 0.3f, 0, 0, 0, 0} << 1;
    QTest::newRow("added to what sounds there")
        << Placements{{long_, 1, 0, 1.0f}} << 0 << Placements{{rising, 1, soon, 1.0f}} << 3
        << QVector<float>{0.5f, 0.5f, 0.7f, 0.7f, 0.9f, 0.9f} << QVector<float>{0.7f, 0.7f, 0.8f, 0.8f, 0, 0} << 1;
    QTest::newRow("loud sums bend as rendered ones do")
        << Placements{{loud, 1, 0, 1.0f}} << 0 << Placements{{{0.8f, 0.8f, 0.8f}, 1, soon, 1.0f}} << 2
        << QVector<float>{bent, bent, bent, bent} << QVector<float>{bent, bent, 0.8f, 0.8f, 0.8f, 0.8f} << 2;
    QTest::newRow("two handed over together share their frame")
        << Placements{} << 0 << Placements{{rising, 1, soon, 1.0f}, {rising, 1, soon, 0.5f}} << 2
        << QVector<float>{0.15f, 0.15f, 0.3f, 0.3f} << QVector<float>{0.45f, 0.45f, 0, 0, 0, 0} << 2;
    QTest::newRow("placed after the held frames: left for rendering")
        << Placements{} << 0 << Placements{{rising, 1, 7, 1.0f}} << 4 << QVector<float>{}
        << QVector<float>{0, 0, 0.1f, 0.1f, 0.2f, 0.2f} << 1;
    QTest::newRow("nothing handed over") << Placements{{long_, 1, 0, 1.0f}} << 0 << Placements{} << 4
                                         << QVector<float>{} << QVector<float>{0.7f, 0.7f, 0.8f, 0.8f, 0, 0} << 1;
    QTest::newRow("more held than was rendered: from the first frame")
        << Placements{} << 0 << Placements{{rising, 1, soon, 1.0f}} << 100
        << QVector<float>{0.1f, 0.1f, 0.2f, 0.2f, 0.3f, 0.3f, 0, 0, 0, 0, 0, 0} << QVector<float>{0, 0, 0, 0, 0, 0}
        << 0;
    QTest::newRow("frames skipped were never rendered")
        << Placements{} << 5 << Placements{{rising, 1, soon, 1.0f}} << 4 << QVector<float>{}
        << QVector<float>{0.1f, 0.1f, 0.2f, 0.2f, 0.3f, 0.3f} << 1;
}

// Six frames are rendered (the device holds the last of them), sounds are handed over and mixed
// into the frames held, then three more frames are rendered.
void AudioMixerTest::remixPutsNewSoundsIntoHeldFrames()
{
    QFETCH(Placements, rendered);
    QFETCH(int, skipped);
    QFETCH(Placements, handedOver);
    QFETCH(int, held);
    QFETCH(QVector<float>, replaced);
    QFETCH(QVector<float>, after);
    QFETCH(int, soundsLeft);

    AudioMixer mixer;
    mixer.add(soundsOf(rendered));
    renderFrames(mixer, 6);
    mixer.skip(skipped);
    mixer.add(soundsOf(handedOver));

    std::vector<float> frames(size_t(held) * AudioMixer::channels, -1.0f);
    const int count = mixer.remix(held, frames.data());
    frames.resize(size_t(count) * AudioMixer::channels);
    QVERIFY2(near(frames, replaced), qPrintable(describe(frames)));
    QCOMPARE(mixer.nextFrame(), qint64(6 + skipped));
    QCOMPARE(mixer.soundCount(), soundsLeft);
    const std::vector<float> stream = renderFrames(mixer, 3);
    QVERIFY2(near(stream, after), qPrintable(describe(stream)));
}

void AudioMixerTest::lateSoundsWaitForAnExpectedRemix_data()
{
    QTest::addColumn<bool>("remixExpected");
    QTest::addColumn<int>("replaceable");  // the frames the remix may replace; -1: it never comes
    QTest::addColumn<qint64>("heardFrom");
    const qint64 handedOver = 100;
    QTest::newRow("no remix expected: on the next frame rendered") << false << -1 << handedOver;
    QTest::newRow("remix comes: on the first frame held") << true << 128 << handedOver + 64 - 128;
    QTest::newRow("remix comes, none of the frames held to be replaced: on the next frame rendered")
        << true << 0 << handedOver + 64;
    QTest::newRow("remix never comes: after a wait")
        << true << -1 << handedOver + (AudioMixer::remixWaitFrames + 63) / 64 * 64;
}

// A device pulls blocks of 64 frames and holds the last 128 frames it was given. A sound is handed
// over after 100 frames; the device pulls a block before it asks for the remix, if at all.
void AudioMixerTest::lateSoundsWaitForAnExpectedRemix()
{
    QFETCH(bool, remixExpected);
    QFETCH(int, replaceable);
    QFETCH(qint64, heardFrom);
    constexpr int block = 64;
    constexpr int held = 128;

    AudioMixer mixer;
    mixer.setRemixExpected(remixExpected);
    std::vector<float> stream = renderFrames(mixer, 100);
    mixer.add({{sampleOf({0.5f}), AudioMixer::asSoonAsPossible, 1.0f}});
    std::vector<float> next = renderFrames(mixer, block);
    stream.insert(stream.end(), next.begin(), next.end());
    if (replaceable >= 0) {
        std::vector<float> replaced(size_t(held) * AudioMixer::channels);
        const int count = mixer.remix(replaceable, replaced.data());
        std::copy(replaced.begin(), replaced.begin() + count * AudioMixer::channels,
                  stream.end() - count * AudioMixer::channels);
    }
    while (stream.size() < size_t((AudioMixer::remixWaitFrames + 1000) * AudioMixer::channels)) {
        next = renderFrames(mixer, block);
        stream.insert(stream.end(), next.begin(), next.end());
    }
    QCOMPARE(firstSoundingFrame(stream), heardFrom);
    QCOMPARE(mixer.soundCount(), 0);
}

void AudioMixerTest::soundsAskedForMomentsApartNeverStack_data()
{
    QTest::addColumn<qint64>("startFrame");        // of the first sound
    QTest::addColumn<qint64>("laterStartFrame");   // of the second
    QTest::addColumn<qint64>("apart");             // frames of the timeline heard between the asking
    QTest::addColumn<QString>("taken");            // how the timeline moves on after them
    QTest::addColumn<QVector<float>>("expected");  // the three frames rendered after that

    const qint64 soon = AudioMixer::asSoonAsPossible;
    const qint64 apart = AudioMixer::supersededAfterFrames + 1;
    const QVector<float> both = {0.2f, 0.2f, 0.4f, 0.4f, 0.6f, 0.6f};
    const QVector<float> one = {0.1f, 0.1f, 0.2f, 0.2f, 0.3f, 0.3f};
    QTest::newRow("asked for together: on one frame") << soon << soon << qint64(0) << "rendered" << both;
    QTest::newRow("asked for close together: on one frame")
        << soon << soon << qint64(AudioMixer::supersededAfterFrames) << "rendered" << both;
    QTest::newRow("asked for apart, then rendered: the later alone") << soon << soon << apart << "rendered" << one;
    QTest::newRow("asked for apart, then passed: the later alone") << soon << soon << apart << "passed" << one;
    QTest::newRow("asked for apart, then skipped: the later alone") << soon << soon << apart << "skipped" << one;
    QTest::newRow("placed apart: each on its frame") << qint64(2) << qint64(2) << apart << "rendered" << both;
    // A metronome's tick waiting for its frame is no chord asked again: it keeps its frame.
    QTest::newRow("placed, then one asked for apart as soon as possible: both")
        << qint64(2) << soon << apart << "rendered" << both;
}

// Nothing is taken between two hand-overs while the frame heard moves on, as when a server takes no
// frames for a while: sounds asked for as soon as possible at moments apart would all start on the
// first frame taken after, one loud burst; only the latest starts. Placed sounds keep their frames.
void AudioMixerTest::soundsAskedForMomentsApartNeverStack()
{
    QFETCH(qint64, startFrame);
    QFETCH(qint64, laterStartFrame);
    QFETCH(qint64, apart);
    QFETCH(QString, taken);
    QFETCH(QVector<float>, expected);

    AudioMixer mixer;
    renderFrames(mixer, 2);
    mixer.add({soundOf({rising, 1, startFrame, 1.0f})}, 500);
    mixer.add({soundOf({rising, 1, laterStartFrame, 1.0f})}, 500 + apart);
    if (taken == QLatin1String("passed"))
        mixer.pass(100);
    else if (taken == QLatin1String("skipped"))
        mixer.skip(100);
    const std::vector<float> stream = renderFrames(mixer, 3);
    QVERIFY2(near(stream, expected), qPrintable(describe(stream)));
    QCOMPARE(mixer.soundCount(), 0);  // a sound dropped is counted out
}

void AudioMixerTest::remixedSoundsAskedForApartNeverStack_data()
{
    QTest::addColumn<qint64>("apart");             // frames of the timeline heard between the asking
    QTest::addColumn<int>("heldLater");            // frames the device still holds at the second remix
    QTest::addColumn<int>("changed");              // frames the second remix gives
    QTest::addColumn<QVector<float>>("expected");  // the first three of them
    QTest::addColumn<int>("earlierFrames");        // how long the earlier sound lasts

    const qint64 apart = AudioMixer::supersededAfterFrames + 1;
    const QVector<float> one = {0.1f, 0.1f, 0.2f, 0.2f, 0.3f, 0.3f};
    QTest::newRow("nothing taken between: the later alone") << apart << 64 << 64 << one << 3;
    QTest::newRow("nothing taken, asked for close together: on one frame")
        << qint64(AudioMixer::supersededAfterFrames) << 64 << 64 << QVector<float>{0.2f, 0.2f, 0.4f, 0.4f, 0.6f, 0.6f}
        << 3;
    QTest::newRow("the earlier's start taken: each where it went") << apart << 32 << 32 << one << 3;
    // Still sounding beyond the frames held when it is superseded: it ends there, counted out.
    QTest::newRow("nothing taken between, the earlier longer than what is held: the later alone")
        << apart << 64 << 64 << one << 200;
}

// A device that holds the last 64 frames given and lets them be replaced, while its server takes
// none of them for a while: two sounds asked for apart are remixed into the same frames it holds.
// Only the later one sounds there, unless the device took the first one's start meanwhile.
void AudioMixerTest::remixedSoundsAskedForApartNeverStack()
{
    QFETCH(qint64, apart);
    QFETCH(int, heldLater);
    QFETCH(int, changed);
    QFETCH(QVector<float>, expected);
    QFETCH(int, earlierFrames);

    AudioMixer mixer;
    renderFrames(mixer, 100);
    std::vector<float> replaced(size_t(64) * AudioMixer::channels);
    QVector<float> earlier = rising;
    earlier.resize(earlierFrames);
    mixer.add({soundOf({earlier, 1, AudioMixer::asSoonAsPossible, 1.0f})}, 500);
    QCOMPARE(mixer.remix(64, replaced.data()), 64);
    mixer.add({soundOf({rising, 1, AudioMixer::asSoonAsPossible, 1.0f})}, 500 + apart);
    QCOMPARE(mixer.remix(heldLater, replaced.data()), changed);
    const std::vector<float> first(replaced.begin(), replaced.begin() + 3 * AudioMixer::channels);
    QVERIFY2(near(first, expected), qPrintable(describe(first)));
    QVERIFY2(std::all_of(replaced.begin() + 3 * AudioMixer::channels, replaced.begin() + changed * AudioMixer::channels,
                         [](float value) { return value == 0.0f; }),
             "the earlier sound is still in the frames the device holds");
    QCOMPARE(mixer.soundCount(), 0);
}

// Six frames are given to a device, then five pass unheard (the device plays later than promised),
// and a sound is handed over: the device holds none of the frames passed, so a remix rewrites none of
// them, whatever the device says it holds, and the sound waits for the next frame rendered.
void AudioMixerTest::remixLeavesPassedFramesAlone()
{
    AudioMixer mixer;
    renderFrames(mixer, 6);
    mixer.pass(5);
    mixer.add({{sampleOf(rising), AudioMixer::asSoonAsPossible, 1.0f}});
    constexpr int held = 8;
    std::vector<float> frames(size_t(held) * AudioMixer::channels);
    QCOMPARE(mixer.remix(held, frames.data()), 0);
    const std::vector<float> stream = renderFrames(mixer, 4);
    QVERIFY2(near(stream, {0.1f, 0.1f, 0.2f, 0.2f, 0.3f, 0.3f, 0, 0}), qPrintable(describe(stream)));
}

// A metronome's tick placed on a frame the device holds and has not taken yet, and a chord asked for
// well after it, remixed into those frames: a chord takes the place of one asked for before it that
// waits there, never that of a tick waiting for its frame. Both are heard, each on its frame.
void AudioMixerTest::placedSoundKeepsItsHeldFramesWhenALaterOneIsRemixed()
{
    constexpr float tickLevel = 0.1f;
    constexpr float chordLevel = 0.3f;
    AudioMixer mixer;
    HoldingDevice device(mixer);
    device.pull();
    const qint64 tickFrame = mixer.nextFrame() + HoldingDevice::block / 2;
    mixer.add({soundOf({QVector<float>(4, tickLevel), 1, tickFrame, 1.0f})}, device.heardFrame());
    device.pull();
    mixer.add({soundOf({QVector<float>(4, chordLevel), 1, AudioMixer::asSoonAsPossible, 1.0f})},
              device.heardFrame() + AudioMixer::supersededAfterFrames + 1);
    device.replaceLast(HoldingDevice::block);
    device.pull();
    QCOMPARE(mixer.soundCount(), 0);

    const std::vector<float> left = device.leftFrom(0);
    const qint64 chordFrame = tickFrame - HoldingDevice::block / 2;
    QVERIFY2(left[size_t(chordFrame)] == chordLevel, qPrintable(describe(left)));
    QVERIFY2(left[size_t(tickFrame)] == tickLevel, qPrintable(describe(left)));
}

void AudioMixerTest::soundThatWaitedNeverStacksWithALaterOne_data()
{
    QTest::addColumn<int>("heldPulls");      // pulls while new sounds are held for the device's first word
    QTest::addColumn<int>("passedUnheard");  // frames that pass unheard meanwhile
    QTest::addColumn<int>("replaceable");    // of those the device holds when the second sound comes
    QTest::addColumn<bool>("bothAsAsked");   // whether both sound, the later over the earlier

    const int replaceable = HoldingDevice::block / 2;
    QTest::newRow("held for the first word, the later put into what the device holds")
        << 40 << 0 << replaceable << false;
    QTest::newRow("held for the first word, nothing held replaceable: the later written next") << 40 << 0 << 0 << false;
    // As a sink that renders ahead when it starts, taking nothing for half a second.
    QTest::newRow("left waiting while frames passed unheard, the later put into what the device holds")
        << 0 << 20000 << replaceable << false;
    QTest::newRow("asked for apart while the stream plays: both, as asked") << 0 << 0 << replaceable << true;
}

// A long sound asked for while the device plays nothing of it starts once it does, much later than
// asked; a second one is asked for soon after, when the device has taken the first one's start
// already, so it cannot be taken out any more. Right behind it, the second would sound on top of the
// first, as loud as both. The first ends smoothly instead (no sudden step down), and the second is
// heard whole after it, never louder than one alone. Sounds asked for apart while the stream plays
// both sound, the later over the earlier, as they were asked.
void AudioMixerTest::soundThatWaitedNeverStacksWithALaterOne()
{
    QFETCH(int, heldPulls);
    QFETCH(int, passedUnheard);
    QFETCH(int, replaceable);
    QFETCH(bool, bothAsAsked);
    constexpr float level = 0.4f;
    constexpr int soundFrames = 4000;
    const QVector<float> sound(soundFrames, level);

    AudioMixer mixer;
    HoldingDevice device(mixer);
    for (int pull = 0; pull < 3; ++pull)
        device.pull();
    const qint64 firstAsked = device.heardFrame();
    mixer.setHoldingNewSounds(heldPulls > 0);
    mixer.add({soundOf({sound, 1, AudioMixer::asSoonAsPossible, 1.0f})}, firstAsked);
    for (int pull = 0; pull < heldPulls; ++pull)
        device.pull();
    mixer.pass(passedUnheard);
    mixer.setHoldingNewSounds(false);
    const size_t firstPlayed = device.played().size();
    // The first starts, and the device takes its start; the second is asked for apart from it.
    for (int pulls = 0; pulls < 2 || device.heardFrame() <= firstAsked + AudioMixer::supersededAfterFrames; ++pulls)
        device.pull();
    mixer.add({soundOf({sound, 1, AudioMixer::asSoonAsPossible, 1.0f})}, device.heardFrame());
    device.replaceLast(replaceable);
    for (int pulls = 0; mixer.soundCount() > 0 && pulls < 1000; ++pulls)
        device.pull();
    QCOMPARE(mixer.soundCount(), 0);

    const std::vector<float> left = device.leftFrom(firstPlayed);
    const float loudest = *std::max_element(left.begin(), left.end());
    if (bothAsAsked) {
        QVERIFY2(loudest > level * 1.5f, qPrintable(QStringLiteral("the later peaked at %1").arg(double(loudest))));
        return;
    }
    QVERIFY2(loudest <= level + 1e-6f,
             qPrintable(QStringLiteral("stacked: %1 against %2 alone").arg(double(loudest)).arg(double(level))));
    // The later one whole: the last sound heard, at its level for all its length.
    const auto [laterFrom, laterFrames] = lastSoundAt(left, level);
    QCOMPARE(laterFrames, qint64(soundFrames));
    // Before it, the earlier one never steps down by much from one frame to the next.
    float steepest = 0;
    for (qint64 frame = 1; frame < laterFrom; ++frame)
        steepest = std::max(steepest, left[size_t(frame - 1)] - left[size_t(frame)]);
    QVERIFY2(steepest < level / 10,
             qPrintable(QStringLiteral("the earlier sound dropped by %1 at once").arg(double(steepest))));
}

// The silent clock rendered a sound that waited, and a later one that it fades out for; then a device
// takes over and starts again the sounds the clock started: the one fading out gave way for good and
// never starts again on top of the later one.
void AudioMixerTest::soundFadingForALaterOneNeverStartsAgain()
{
    constexpr float level = 0.4f;
    const QVector<float> sound(4000, level);
    AudioMixer mixer;
    HoldingDevice clock(mixer);
    clock.pull();
    const qint64 clockFrom = mixer.nextFrame();
    mixer.add({soundOf({sound, 1, AudioMixer::asSoonAsPossible, 1.0f})}, clock.heardFrame());
    mixer.pass(20000);
    clock.pull();
    clock.pull();
    mixer.add({soundOf({sound, 1, AudioMixer::asSoonAsPossible, 1.0f})}, clock.heardFrame());
    clock.pull();
    mixer.endSoundsStartedFrom(clockFrom, 0);
    HoldingDevice device(mixer);
    for (int pulls = 0; mixer.soundCount() > 0 && pulls < 1000; ++pulls)
        device.pull();
    QCOMPARE(mixer.soundCount(), 0);
    const float loudest = *std::max_element(device.played().begin(), device.played().end());
    QVERIFY2(loudest <= level + 1e-6f, qPrintable(QStringLiteral("stacked: %1").arg(double(loudest))));
}

void AudioMixerTest::soundPutInWhileTheOutputStoodStillNeverStacksWithALaterOne_data()
{
    QTest::addColumn<int>("soundFrames");
    QTest::newRow("long: still sounding when the later one comes") << 4000;
    QTest::newRow("short: over within the frames the device holds") << HoldingDevice::block * 3 / 4;
}

// The device stands still and takes nothing, while the timeline runs on; a sound asked for meanwhile
// goes into the frames it holds, and sounds when it plays on from where it stopped, much later than
// asked. A second one, asked for after it played on, when the device has taken the first one's start:
// the two never sound on top of each other, and the second is heard whole.
void AudioMixerTest::soundPutInWhileTheOutputStoodStillNeverStacksWithALaterOne()
{
    QFETCH(int, soundFrames);
    constexpr float level = 0.4f;
    constexpr qint64 stoodStill = 20000;
    const QVector<float> sound(soundFrames, level);

    AudioMixer mixer;
    HoldingDevice device(mixer);
    for (int pull = 0; pull < 3; ++pull)
        device.pull();
    const size_t firstPlayed = device.played().size() - HoldingDevice::block * AudioMixer::channels;
    mixer.add({soundOf({sound, 1, AudioMixer::asSoonAsPossible, 1.0f})}, device.heardFrame() + stoodStill / 2);
    device.replaceLast(HoldingDevice::block);
    // Played on: half of what it holds is taken, the rest can still be replaced.
    mixer.add({soundOf({sound, 1, AudioMixer::asSoonAsPossible, 1.0f})},
              device.heardFrame() + stoodStill + HoldingDevice::block / 2);
    device.replaceLast(HoldingDevice::block / 2);
    for (int pulls = 0; mixer.soundCount() > 0 && pulls < 1000; ++pulls)
        device.pull();
    QCOMPARE(mixer.soundCount(), 0);

    const std::vector<float> left = device.leftFrom(firstPlayed);
    QCOMPARE(left.front(), level);  // the first started where the device went on
    const float loudest = *std::max_element(left.begin(), left.end());
    QVERIFY2(loudest <= level + 1e-6f,
             qPrintable(QStringLiteral("stacked: %1 against %2 alone").arg(double(loudest)).arg(double(level))));
    QCOMPARE(lastSoundAt(left, level).second, qint64(soundFrames));
}

STRUMBRELLA_TEST_MAIN(AudioMixerTest)
#include "tst_AudioMixer.moc"
