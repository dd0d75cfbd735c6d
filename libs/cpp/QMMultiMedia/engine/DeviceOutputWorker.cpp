#include <QMMultiMedia/engine/DeviceOutputWorker.h>

#include <QMMultiMedia/engine/AudioMixer.h>
#include <QMMultiMedia/engine/MixerStream.h>

#include <QAudioOutput>

#include <algorithm>
#include <iterator>

namespace QMMultiMedia {

namespace {

// The first is short enough that a chord is heard at once, and no shorter than the 21 ms a
// desktop sound server (PipeWire) pulls at a time by default, below which the stream runs dry at
// once; the longer ones are for machines too busy to refill it in time.
constexpr int bufferLengthsMs[] = {30, 40, 60, 80, 120};
constexpr qint64 calmMsBeforeShorterBuffer = 60000;
constexpr int clockTickMs = 5;
constexpr int quietCheckMs = 250;
constexpr int clockBlockFrames = 1024;
// After a longer stall the silent clock skips ahead instead of rendering all it missed.
constexpr qint64 longestCatchUpSeconds = 10;
// A device that ran dry for longer than this has the silence skipped on the timeline.
constexpr int stallToleranceMs = 8;

QAudioFormat wantedFormat(int sampleRate)
{
    QAudioFormat format;
    format.setSampleRate(sampleRate);
    format.setChannelCount(2);
    format.setSampleSize(16);
    format.setSampleType(QAudioFormat::SignedInt);
    format.setByteOrder(QAudioFormat::LittleEndian);
    format.setCodec(QStringLiteral("audio/pcm"));
    return format;
}

}  // namespace

DeviceOutputWorker::DeviceOutputWorker(DeviceChooser chooser, int sampleRate, int quietMsBeforeClosing)
    : m_chooser(std::move(chooser))
    , m_sampleRate(sampleRate)
    , m_quietMsBeforeClosing(quietMsBeforeClosing)
    , m_pacer(sampleRate, stallToleranceMs)
    , m_clockTimer(this)
    , m_clockBlock(size_t(clockBlockFrames * 2))
    , m_quietTimer(this)
    , m_bufferMs(bufferLengthsMs[0])
{
    m_clockTimer.setTimerType(Qt::PreciseTimer);
    m_clockTimer.setInterval(clockTickMs);
    connect(&m_clockTimer, &QTimer::timeout, this, &DeviceOutputWorker::pullForClock);
    m_quietTimer.setInterval(quietCheckMs);
    connect(&m_quietTimer, &QTimer::timeout, this, &DeviceOutputWorker::checkQuiet);
}

DeviceOutputWorker::~DeviceOutputWorker() = default;

void DeviceOutputWorker::wake(AudioMixer* mixer)
{
    m_mixer = mixer;
    m_quietSince.invalidate();
    if (m_open)
        return;
    m_open = true;
    // After a pause nothing was late: the stream starts a new comparison with the wall clock.
    m_pacer.restart();
    shortenBufferWhenCalm();
    if (!openDevice())
        startClock();
    m_quietTimer.start();
}

void DeviceOutputWorker::close()
{
    m_quietTimer.stop();
    m_clockTimer.stop();
    closeDevice();
    m_quietSince.invalidate();
    m_open = false;
}

bool DeviceOutputWorker::openDevice()
{
    const QAudioDeviceInfo info = m_chooser ? m_chooser() : QAudioDeviceInfo();
    if (info.isNull())
        return false;
    QAudioFormat format = wantedFormat(m_sampleRate);
    if (!info.isFormatSupported(format))
        format = info.nearestFormat(format);
    if (format.sampleRate() != m_sampleRate || !MixerStream::canWrite(format))
        return false;

    ++m_openings;
    m_stream = std::make_unique<MixerStream>(*m_mixer, format, &m_pacer);
    m_stream->open(QIODevice::ReadOnly);
    m_device = std::make_unique<QAudioOutput>(info, format);
    // The low-latency category lets the server run a short period; with the default one a
    // buffer this short is never refilled and the stream stalls without a word.
    m_device->setCategory(QStringLiteral("game"));
    m_device->setBufferSize(format.bytesForDuration(m_bufferMs * 1000));
    connect(m_device.get(), &QAudioOutput::stateChanged, this, &DeviceOutputWorker::onDeviceStateChanged);
    m_device->start(m_stream.get());
    if (m_device->state() == QAudio::StoppedState || m_device->error() != QAudio::NoError) {
        closeDevice();
        return false;
    }
    m_pacer.setDeviceBuffer(m_device->bufferSize() / format.bytesPerFrame());
    m_audible = true;
    return true;
}

void DeviceOutputWorker::closeDevice()
{
    if (m_device) {
        m_device->disconnect(this);
        m_device->stop();
        m_device.reset();
    }
    m_stream.reset();
    m_audible = false;
}

void DeviceOutputWorker::onDeviceStateChanged(QAudio::State state)
{
    if (!m_device)
        return;
    // Both are handled outside the device's own signal, as the device is deleted on the way, and
    // only for the device that reported: a report queued behind a reopening is stale.
    const int opening = m_openings;
    if (state == QAudio::IdleState && m_device->error() == QAudio::UnderrunError) {
        QMetaObject::invokeMethod(
            this,
            [this, opening] {
                if (opening == m_openings)
                    lengthenBuffer();
            },
            Qt::QueuedConnection);
    } else if (state == QAudio::StoppedState && m_device->error() != QAudio::NoError) {
        QMetaObject::invokeMethod(
            this,
            [this, opening] {
                if (opening == m_openings)
                    fallBackToClock();
            },
            Qt::QueuedConnection);
    }
}

void DeviceOutputWorker::lengthenBuffer()
{
    const auto longer = std::find_if(std::begin(bufferLengthsMs), std::end(bufferLengthsMs),
                                     [this](int length) { return length > m_bufferMs; });
    if (!m_open || !m_device || longer == std::end(bufferLengthsMs))
        return;
    m_bufferMs = *longer;
    m_sinceRunningDry.start();
    closeDevice();
    if (!openDevice())
        startClock();
}

void DeviceOutputWorker::shortenBufferWhenCalm()
{
    if (!m_sinceRunningDry.isValid() || m_sinceRunningDry.elapsed() < calmMsBeforeShorterBuffer)
        return;
    const auto current = std::find(std::begin(bufferLengthsMs), std::end(bufferLengthsMs), m_bufferMs.load());
    if (current != std::begin(bufferLengthsMs) && current != std::end(bufferLengthsMs))
        m_bufferMs = *(current - 1);
    m_sinceRunningDry.start();
}

void DeviceOutputWorker::fallBackToClock()
{
    if (!m_open || !m_device)
        return;
    closeDevice();
    startClock();
}

void DeviceOutputWorker::startClock()
{
    m_clock.start();
    m_clockFrames = 0;
    m_clockTimer.start();
}

void DeviceOutputWorker::pullForClock()
{
    const qint64 due = m_clock.nsecsElapsed() / 1000 * m_sampleRate / 1000000;
    qint64 missing = due - m_clockFrames;
    if (missing > longestCatchUpSeconds * m_sampleRate) {
        m_clockFrames = due - longestCatchUpSeconds * m_sampleRate;
        missing = due - m_clockFrames;
    }
    while (missing > 0) {
        const int count = int(qMin<qint64>(missing, clockBlockFrames));
        m_mixer->render(m_clockBlock.data(), count);
        m_clockFrames += count;
        missing -= count;
    }
}

void DeviceOutputWorker::checkQuiet()
{
    if (!m_mixer || m_mixer->soundCount() > 0) {
        m_quietSince.invalidate();
        return;
    }
    if (!m_quietSince.isValid())
        m_quietSince.start();
    else if (m_quietSince.elapsed() >= m_quietMsBeforeClosing)
        close();
}

}  // namespace QMMultiMedia
