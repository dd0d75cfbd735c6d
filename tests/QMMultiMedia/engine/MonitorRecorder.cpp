#include "MonitorRecorder.h"

#include <QMMultiMedia/engine/RealtimeScheduling.h>

#include <pulse/error.h>
#include <pulse/simple.h>

#include <algorithm>
#include <chrono>
#include <cmath>

namespace {

// 64 samples per read: a whole number of reads fills every period a server runs at (powers of two
// from 64 frames up), so each period's last sample ends a read that returns as the period arrives.
// A PipeWire server runs every program at the shortest period a stream asks for, and a recording
// stream asks for its fragment: 50 ms is well above the server's usual 1024 frames at 48 kHz
// (21.3 ms), so the recorder leaves the period to the programs measured.
constexpr int blockSamples = 64;
constexpr int fragmentMs = 50;
// How many reads after a block may tell its moment: a quarter second, several of the longest
// periods. Longer, and a server whose period grows (its blocks then arrive a period later after
// their last sample) would seem to have played the sound before it by as much.
constexpr size_t lookAhead = MonitorRecorder::rate / 4 / blockSamples;

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

}  // namespace

double MonitorRecorder::now()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

MonitorRecorder::~MonitorRecorder()
{
    stop();
}

bool MonitorRecorder::start(const QString& source, QString* error)
{
    m_source = source;
    m_stream = connect(error);
    if (!m_stream)
        return false;
    m_lastReadAt = now();
    m_thread = std::thread([this] { run(); });
    return true;
}

pa_simple* MonitorRecorder::connect(QString* error) const
{
    const pa_sample_spec spec{PA_SAMPLE_S16LE, rate, 1};
    pa_buffer_attr buffer;
    buffer.maxlength = uint32_t(-1);
    buffer.tlength = uint32_t(-1);
    buffer.prebuf = uint32_t(-1);
    buffer.minreq = uint32_t(-1);
    buffer.fragsize = uint32_t(pa_usec_to_bytes(fragmentMs * 1000, &spec));
    int status = 0;
    pa_simple* stream = pa_simple_new(nullptr, "Strumbrella audio benchmark", PA_STREAM_RECORD,
                                      m_source.toUtf8().constData(), "monitor", &spec, nullptr, &buffer, &status);
    if (!stream && error)
        *error = QString::fromUtf8(pa_strerror(status));
    return stream;
}

void MonitorRecorder::stop()
{
    if (!m_thread.joinable())
        return;
    m_stopping = true;
    m_thread.join();
    if (m_stream)
        pa_simple_free(m_stream);
    m_stream = nullptr;
    fitClock();
}

void MonitorRecorder::run()
{
    // The ear, as a sound card's reader is: busy programs must not make it lose what the server played.
    QMMultiMedia::RealtimeScheduling::promoteCurrentThread();
    std::vector<qint16> block(blockSamples);
    while (!m_stopping && m_stream) {
        int status = 0;
        if (pa_simple_read(m_stream, block.data(), block.size() * sizeof(qint16), &status) < 0) {
            reconnect();
            continue;
        }
        const double readAt = now();
        m_lastReadAt = readAt;
        std::lock_guard<std::mutex> lock(m_mutex);
        m_samples.insert(m_samples.end(), block.begin(), block.end());
        m_stamps.emplace_back(qint64(m_samples.size()) - 1, readAt);
    }
}

void MonitorRecorder::reconnect()
{
    pa_simple_free(m_stream);
    m_stream = nullptr;
    while (!m_stopping && !m_stream) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        m_stream = connect(nullptr);
    }
    if (!m_stream)
        return;
    // Silence for the time away, a little short of it: the clock fit takes the earliest moment
    // any later block allows, so too little is corrected and too much would not be.
    const auto away = qint64((now() - m_lastReadAt - 0.005) * rate);
    std::lock_guard<std::mutex> lock(m_mutex);
    m_awayFrom.push_back(qint64(m_samples.size()));
    m_samples.insert(m_samples.end(), size_t(std::max<qint64>(away, 0)), qint16(0));
}

std::vector<qint64> MonitorRecorder::awayFrom() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_awayFrom;
}

void MonitorRecorder::fitClock()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<double> raw;
    for (const auto& stamp : m_stamps)
        raw.push_back(stamp.second - double(stamp.first) / rate);
    m_offsets.resize(raw.size());
    std::vector<double> delays;
    for (size_t i = 0; i < raw.size(); ++i) {
        const auto end = raw.begin() + qint64(std::min(raw.size(), i + lookAhead));
        m_offsets[i] = *std::min_element(raw.begin() + qint64(i), end);
        delays.push_back((raw[i] - m_offsets[i]) * 1000);
    }
    m_readDelayMs = median(delays);
}

double MonitorRecorder::lostMsBetween(double from, double to) const
{
    const auto blockAt = [this](double seconds) {
        size_t block = 0;
        while (block + 1 < m_stamps.size() && double(m_stamps[block].first) / rate + m_offsets[block] < seconds)
            ++block;
        return block;
    };
    if (m_offsets.empty())
        return 0;
    return (m_offsets[blockAt(to)] - m_offsets[blockAt(from)]) * 1000;
}

std::vector<float> MonitorRecorder::samples() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<float> result;
    result.reserve(m_samples.size());
    for (const qint16 sample : m_samples)
        result.push_back(float(sample) / 32768.0f);
    return result;
}

double MonitorRecorder::secondsAt(qint64 index) const
{
    if (m_offsets.empty())
        return 0;
    const auto block =
        std::lower_bound(m_stamps.begin(), m_stamps.end(), index,
                         [](const std::pair<qint64, double>& stamp, qint64 at) { return stamp.first < at; });
    const size_t at = std::min(size_t(block - m_stamps.begin()), m_offsets.size() - 1);
    return double(index) / rate + m_offsets[at];
}

qint64 MonitorRecorder::indexAt(double seconds) const
{
    for (size_t block = 0; block < m_stamps.size(); ++block) {
        const double end = double(m_stamps[block].first) / rate + m_offsets[block];
        if (end >= seconds)
            return m_stamps[block].first - qint64(std::llround((end - seconds) * rate));
    }
    return m_stamps.empty() ? 0 : m_stamps.back().first;
}
