// Cost of starting a six-note chord through the sample pool, against a bare loop that makes
// six media players for the same files, and resident memory across a thousand chords.
// Run from the folder that holds Resources/ (the build's bin/ folder), with the silent sink:
//   QT_GSTREAMER_PLAYBIN_AUDIOSINK=fakesink QT_QPA_PLATFORM=offscreen bench_pool_player
#include <QMMultiMedia/AudioPlayersPool.h>
#include <QMMultiMedia/AudioPoolPlayer.h>
#include <QMMultiMedia/NativeAudioPlayer.h>

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMediaPlayer>

#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

const QStringList chordPaths = {"Resources/guitar_440_E2.mp3",  "Resources/guitar_440_B2.mp3",
                                "Resources/guitar_440_E3.mp3",  "Resources/guitar_440_Gd3.mp3",
                                "Resources/guitar_440_B3.mp3",  "Resources/guitar_440_E4.mp3"};

QMMultiMedia::AudioPlayersPool* pool()
{
    return QMMultiMedia::AudioPoolPlayer::instance()->pool();
}

// Lets every sample of the pool end and its player be deleted.
void drainPool()
{
    while (!pool()->players().isEmpty())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

double secondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// What the pool does at the least: one media player per sample, started at once.
// Returns the seconds spent starting them; the players are gone when it returns.
double bareChord()
{
    std::vector<std::unique_ptr<QMediaPlayer>> players;
    int ended = 0;
    const auto start = std::chrono::steady_clock::now();
    for (const QString& path : chordPaths) {
        players.push_back(std::make_unique<QMediaPlayer>());
        QMediaPlayer* mediaPlayer = players.back().get();
        QObject::connect(mediaPlayer, &QMediaPlayer::mediaStatusChanged, [&ended](QMediaPlayer::MediaStatus status) {
            if (status == QMediaPlayer::EndOfMedia || status == QMediaPlayer::InvalidMedia)
                ++ended;
        });
        mediaPlayer->setVolume(50);
        mediaPlayer->setMedia(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
        mediaPlayer->play();
    }
    const double seconds = secondsSince(start);
    while (ended < chordPaths.size())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return seconds;
}

// Returns the seconds spent starting the chord; its players are gone when it returns.
double poolChord()
{
    const auto start = std::chrono::steady_clock::now();
    for (const QString& path : chordPaths)
        QMMultiMedia::AudioPoolPlayer::instance()->play(path);
    const double seconds = secondsSince(start);
    drainPool();
    return seconds;
}

void bareChordStart(benchmark::State& state)
{
    for (auto _ : state)
        state.SetIterationTime(bareChord());
}

void poolChordStart(benchmark::State& state)
{
    QMMultiMedia::AudioPoolPlayer::instance()->setVolume(50);
    for (auto _ : state)
        state.SetIterationTime(poolChord());
}

BENCHMARK(bareChordStart)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(200)->Repetitions(3);
BENCHMARK(poolChordStart)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(200)->Repetitions(3);

long residentKilobytes()
{
    QFile statm("/proc/self/statm");
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields.at(1).toLong() * (sysconf(_SC_PAGESIZE) / 1024) : -1;
}

// Bytes the program holds on the heap now (not what the allocator keeps in reserve).
long heapKilobytes()
{
    return long(mallinfo2().uordblks / 1024);
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

// Alternating chords share whatever else the machine is doing, so their ratio is steadier.
void reportInterleavedRatio(int rounds)
{
    std::vector<double> bare, pooled;
    for (int i = 0; i < rounds; ++i) {
        bare.push_back(bareChord());
        pooled.push_back(poolChord());
    }
    const double bareMedian = median(bare) * 1e3, poolMedian = median(pooled) * 1e3;
    std::printf("\ninterleaved, %d chords each: median start bare %.2f ms, pool %.2f ms, ratio %.3f\n", rounds,
                bareMedian, poolMedian, poolMedian / bareMedian);
}

// Resident memory after a warm-up, then after each further block of chords.
void reportMemoryAcrossChords(const char* name, double (*chord)())
{
    for (int i = 0; i < 100; ++i)
        chord();
    const long before = residentKilobytes();
    const long heapBefore = heapKilobytes();
    std::printf("\n%s: after 100 warm-up chords: resident %ld kB, heap in use %ld kB\n", name, before, heapBefore);
    QElapsedTimer timer;
    timer.start();
    for (int block = 1; block <= 4; ++block) {
        for (int i = 0; i < 250; ++i)
            chord();
        const long now = residentKilobytes();
        const long heapNow = heapKilobytes();
        std::printf("%s: after %4d more chords: resident %ld kB (%+ld kB), heap in use %ld kB (%+ld kB), "
                    "pool players listed: %d\n",
                    name, block * 250, now, now - before, heapNow, heapNow - heapBefore, int(pool()->players().size()));
    }
    std::printf("%s: 1000 chords played to their end in %.1f s\n", name, timer.elapsed() / 1000.0);
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_GSTREAMER_PLAYBIN_AUDIOSINK", qgetenv("QT_GSTREAMER_PLAYBIN_AUDIOSINK").isEmpty()
                                                  ? QByteArray("fakesink")
                                                  : qgetenv("QT_GSTREAMER_PLAYBIN_AUDIOSINK"));
    QCoreApplication application(argc, argv);
    for (const QString& path : chordPaths) {
        if (!QFileInfo::exists(path)) {
            std::fprintf(stderr, "%s is missing; run from the folder that holds Resources/\n", qPrintable(path));
            return 1;
        }
    }
    QMMultiMedia::AudioPoolPlayer::instance()->setVolume(50);
    for (int i = 0; i < 5; ++i)  // the media back end loads its plugins once
        poolChord();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    reportInterleavedRatio(200);
    reportMemoryAcrossChords("pool", poolChord);
    reportMemoryAcrossChords("bare", bareChord);
    // A second pool run tells lasting growth from what the first chords of a process warm up.
    reportMemoryAcrossChords("pool again", poolChord);
    benchmark::Shutdown();
    return 0;
}
