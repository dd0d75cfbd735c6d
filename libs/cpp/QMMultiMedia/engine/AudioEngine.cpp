#include <QMMultiMedia/engine/AudioEngine.h>

#include <QMMultiMedia/engine/DeviceOutput.h>
#include <QMMultiMedia/engine/SampleDecoder.h>

#include <QCoreApplication>
#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace QMMultiMedia {

namespace {

AudioEngine* processEngine = nullptr;

void shutDownProcessEngine()
{
    if (processEngine)
        processEngine->shutDown();
}

float boundedGain(double gain)
{
    return (gain > 0.0) ? float(std::min(gain, 1.0)) : 0.0f;  // NaN gives 0 too
}

}  // namespace

AudioEngine* AudioEngine::instance()
{
    if (!processEngine) {
        processEngine = new AudioEngine;
        // The output thread must end while the application object still exists.
        qAddPostRoutine(shutDownProcessEngine);
    }
    return processEngine;
}

AudioEngine::AudioEngine(QObject* parent) : QObject(parent)
{
    m_decoders.setMaxThreadCount(std::max(1, std::min(4, QThread::idealThreadCount())));
}

AudioEngine::~AudioEngine()
{
    shutDown();
}

void AudioEngine::play(const QString& path, double gain)
{
    request(path, AudioMixer::asSoonAsPossible, gain);
}

void AudioEngine::playAt(const QString& path, qint64 frame, double gain)
{
    request(path, std::max<qint64>(frame, 0), gain);
}

void AudioEngine::preload(const QString& path)
{
    if (m_shutDown || path.isEmpty())
        return;
    const QString absolutePath = QFileInfo(path).absoluteFilePath();
    const FileStamp stamp = FileStamp::of(absolutePath);
    if (stamp.isValid() && !m_cache.find(absolutePath, stamp))
        decode(absolutePath, stamp);
}

void AudioEngine::prepareOutput()
{
    if (!m_shutDown)
        output().prepare();
}

qint64 AudioEngine::heardFrame()
{
    return output().heardFrame(m_mixer);
}

qint64 AudioEngine::earliestFrame()
{
    return output().earliestFrame(m_mixer);
}

qint64 AudioEngine::frameAfter(qint64 frame, double milliseconds)
{
    return frame + std::llround(milliseconds * sampleRate / 1000.0);
}

int AudioEngine::activeSounds() const
{
    int count = int(m_thisTurn.size()) + m_mixer.soundCount();
    for (const Batch& batch : m_waitingForDecoder)
        count += int(batch.size());
    return count;
}

void AudioEngine::setOutput(std::unique_ptr<MixerOutput> output)
{
    m_output = std::move(output);
    if (m_mixer.soundCount() > 0 && m_output)
        m_output->wake(m_mixer);
}

MixerOutput& AudioEngine::output()
{
    if (!m_output)
        m_output = std::make_unique<DeviceOutput>(sampleRate);
    return *m_output;
}

void AudioEngine::shutDown()
{
    m_shutDown = true;
    m_decoders.clear();
    m_decoders.waitForDone();
    m_output.reset();
    m_thisTurn.clear();
    m_waitingForDecoder.clear();
    m_decoding.clear();
}

void AudioEngine::request(const QString& path, qint64 frame, double gain)
{
    if (m_shutDown || path.isEmpty())
        return;
    Request request;
    // Resolved now: the working folder may change before the turn ends.
    request.path = QFileInfo(path).absoluteFilePath();
    request.frame = frame;
    request.gain = boundedGain(gain);
    emit soundRequested(request.path, request.frame);
    output().soundAsked();
    m_thisTurn.push_back(std::move(request));
    if (!m_turnBatchQueued) {
        m_turnBatchQueued = true;
        QMetaObject::invokeMethod(
            this, [this] { startTurnBatch(); }, Qt::QueuedConnection);
    }
}

// Everything asked for in one turn of the event loop goes to the mixer in one hand-over,
// once every file of it is decoded, so the sounds that start at once share their first frame.
void AudioEngine::startTurnBatch()
{
    m_turnBatchQueued = false;
    Batch batch;
    batch.swap(m_thisTurn);
    batch.erase(std::remove_if(batch.begin(), batch.end(),
                               [this](Request& request) {
                                   const FileStamp stamp = FileStamp::of(request.path);
                                   if (!stamp.isValid())
                                       return true;
                                   request.sample = m_cache.find(request.path, stamp);
                                   request.waitingForDecoder = !request.sample;
                                   if (request.waitingForDecoder)
                                       decode(request.path, stamp);
                                   return false;
                               }),
                batch.end());
    if (std::any_of(batch.begin(), batch.end(), isWaiting))
        m_waitingForDecoder.push_back(std::move(batch));
    else
        commit(batch);
}

void AudioEngine::decode(const QString& path, const FileStamp& stamp)
{
    if (m_decoding.contains(path))
        return;
    m_decoding.insert(path);
    // The engine waits for its decoders before it goes, so they may report to it.
    m_decoders.start([this, path, stamp] {
        auto sample = std::make_shared<DecodedSample>(SampleDecoder::decodeForRate(path, sampleRate));
        std::shared_ptr<const DecodedSample> result = sample->isEmpty() ? nullptr : std::move(sample);
        QMetaObject::invokeMethod(
            this, [this, path, stamp, result] { decoded(path, stamp, result); }, Qt::QueuedConnection);
    });
}

bool AudioEngine::isWaiting(const Request& request)
{
    return request.waitingForDecoder;
}

void AudioEngine::decoded(const QString& path, const FileStamp& stamp, std::shared_ptr<const DecodedSample> sample)
{
    if (m_shutDown)
        return;
    m_decoding.remove(path);
    if (sample)
        m_cache.insert(path, stamp, sample);
    for (auto batch = m_waitingForDecoder.begin(); batch != m_waitingForDecoder.end();) {
        for (Request& request : *batch) {
            if (request.waitingForDecoder && request.path == path) {
                request.sample = sample;
                request.waitingForDecoder = false;
            }
        }
        if (std::any_of(batch->begin(), batch->end(), isWaiting)) {
            ++batch;
        } else {
            commit(*batch);
            batch = m_waitingForDecoder.erase(batch);
        }
    }
}

void AudioEngine::commit(const Batch& batch)
{
    if (m_shutDown)
        return;
    std::vector<AudioMixer::Sound> sounds;
    for (const Request& request : batch) {
        if (request.sample)
            sounds.push_back(AudioMixer::Sound{request.sample, request.frame, request.gain});
    }
    if (sounds.empty())
        return;
    m_mixer.add(std::move(sounds), output().heardFrame(m_mixer));
    output().wake(m_mixer);
}

}  // namespace QMMultiMedia
