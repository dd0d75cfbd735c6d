#pragma once

#include <QMMultiMedia/engine/AudioMixer.h>
#include <QMMultiMedia/engine/SampleCache.h>

#include <QObject>
#include <QSet>
#include <QString>
#include <QThreadPool>

#include <list>
#include <memory>
#include <vector>

namespace QMMultiMedia {

class MixerOutput;

// Plays sound files through one mixed output stream. Each file is decoded once, on a worker
// thread, and kept in a bounded cache; any number of sounds may overlap. Sounds asked for
// before control returns to the event loop start on the same frame of the stream, and a sound
// may be placed on a given frame of it, so sounds that must keep time do, whatever the event
// loop is doing. Without a sound device everything happens the same way, silently.
// Used from the thread that created it.
class AudioEngine : public QObject
{
    Q_OBJECT
public:
    // Frames per second of the output timeline; every sound is converted to this rate.
    static constexpr int sampleRate = 44100;
    static constexpr qint64 defaultCacheBytes = 64 * 1024 * 1024;

    // The process-wide engine, made on first use and never deleted; its output stops when the
    // application object goes.
    static AudioEngine* instance();

    explicit AudioEngine(QObject* parent = nullptr);
    ~AudioEngine() override;

    // A sound file (absolute, or relative to the working folder now) played from its start to
    // its end at a gain from 0 to 1, starting as soon as possible: on the same frame as every
    // other sound asked for in this turn of the event loop. A file that is missing or holds no
    // sound gives nothing. While the sound server takes no frames, a sound asked for later
    // supersedes it: only the last one starts once it takes frames again.
    void play(const QString& path, double gain);
    // The same, starting on the given frame of the output timeline. A frame already passed
    // when the sound is ready starts it at once, whole.
    void playAt(const QString& path, qint64 frame, double gain);
    // Decodes a file into the cache ahead of its first use, so that use is not late.
    void preload(const QString& path);
    // Gets the output ready ahead of the first sound, so that sound is not late either: it reaches the
    // sound server and makes its stream, paused, on the output's own thread. Returns at once.
    void prepareOutput();

    // The first frame of the output timeline not yet mixed: the earliest a sound can start.
    qint64 nextFrame() const { return m_mixer.nextFrame(); }
    // The frame of the output timeline heard at this moment; while the stream is closed, the one
    // that would be. It moves on with time whether anything sounds or not.
    qint64 heardFrame();
    // The earliest frame a sound asked for now can be heard on: later than nextFrame() while the
    // stream is being opened or waits for its device to come back.
    qint64 earliestFrame();
    // The frame that lies the given time after another one, to the nearest frame.
    static qint64 frameAfter(qint64 frame, double milliseconds);

    // Sounds asked for that have not ended: waiting for their turn or their file, or in the mixer.
    int activeSounds() const;
    // Files being decoded now.
    int decodesUnderWay() const { return m_decoding.size(); }

    // Sends the stream to another output from now on (the default one is the system's sound device).
    void setOutput(std::unique_ptr<MixerOutput> output);
    // The output, made when first needed.
    MixerOutput& output();
    AudioMixer& mixer() { return m_mixer; }
    const SampleCache& cache() const { return m_cache; }
    void setCacheLimit(qint64 bytes) { m_cache.setByteLimit(bytes); }

    // Stops the output and waits for the decoding under way; sounds asked for later are dropped.
    void shutDown();

signals:
    // A sound was asked for: the file as resolved, and its frame (AudioMixer::asSoonAsPossible
    // for one that starts with the others of its turn). Emitted whether or not the file plays.
    void soundRequested(const QString& absolutePath, qint64 frame);

private:
    struct Request
    {
        QString path;
        qint64 frame = AudioMixer::asSoonAsPossible;
        float gain = 0.0f;
        std::shared_ptr<const DecodedSample> sample;
        bool waitingForDecoder = false;
    };
    using Batch = std::vector<Request>;

    void request(const QString& path, qint64 frame, double gain);
    void startTurnBatch();
    void decode(const QString& path, const FileStamp& stamp);
    void decoded(const QString& path, const FileStamp& stamp, std::shared_ptr<const DecodedSample> sample);
    void commit(const Batch& batch);
    static bool isWaiting(const Request& request);

    AudioMixer m_mixer;
    std::unique_ptr<MixerOutput> m_output;
    SampleCache m_cache{defaultCacheBytes};
    QThreadPool m_decoders;
    QSet<QString> m_decoding;
    Batch m_thisTurn;
    std::list<Batch> m_waitingForDecoder;
    bool m_turnBatchQueued = false;
    bool m_shutDown = false;
};

}  // namespace QMMultiMedia
