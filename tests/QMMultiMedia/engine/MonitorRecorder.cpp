#include "MonitorRecorder.h"

#include <pulse/error.h>
#include <pulse/simple.h>

#include <algorithm>
#include <chrono>

namespace {

// Ten milliseconds per read; the server is asked for fragments no shorter than the engine's own
// buffer, so the recorder does not shorten the server's period below what the player asks for.
constexpr int blockSamples = MonitorRecorder::rate / 100;
constexpr int fragmentMs = 20;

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
    const pa_sample_spec spec{PA_SAMPLE_S16LE, rate, 1};
    pa_buffer_attr buffer;
    buffer.maxlength = uint32_t(-1);
    buffer.tlength = uint32_t(-1);
    buffer.prebuf = uint32_t(-1);
    buffer.minreq = uint32_t(-1);
    buffer.fragsize = uint32_t(pa_usec_to_bytes(fragmentMs * 1000, &spec));
    int status = 0;
    m_stream = pa_simple_new(nullptr, "Strumbrella audio benchmark", PA_STREAM_RECORD, source.toUtf8().constData(),
                             "monitor", &spec, nullptr, &buffer, &status);
    if (!m_stream) {
        *error = QString::fromUtf8(pa_strerror(status));
        return false;
    }
    m_thread = std::thread([this] { run(); });
    return true;
}

void MonitorRecorder::stop()
{
    if (!m_stream)
        return;
    m_stopping = true;
    m_thread.join();
    pa_simple_free(m_stream);
    m_stream = nullptr;
    fitClock();
}

void MonitorRecorder::run()
{
    std::vector<qint16> block(blockSamples);
    while (!m_stopping) {
        int status = 0;
        if (pa_simple_read(m_stream, block.data(), block.size() * sizeof(qint16), &status) < 0)
            return;
        const double readAt = now();
        const pa_usec_t latency = pa_simple_get_latency(m_stream, &status);
        std::lock_guard<std::mutex> lock(m_mutex);
        m_samples.insert(m_samples.end(), block.begin(), block.end());
        m_stamps.emplace_back(qint64(m_samples.size()) - 1, readAt - double(latency) / 1e6);
    }
}

// A straight line through the stamps (the sink's clock and the steady clock may differ by a few
// parts per million), then its offset moved to the median of the stamps' own offsets, so a few
// late reads do not pull it.
void MonitorRecorder::fitClock()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_stamps.size() < 2)
        return;
    double meanIndex = 0, meanTime = 0;
    for (const auto& stamp : m_stamps) {
        meanIndex += double(stamp.first);
        meanTime += stamp.second;
    }
    meanIndex /= double(m_stamps.size());
    meanTime /= double(m_stamps.size());
    double covariance = 0, variance = 0;
    for (const auto& stamp : m_stamps) {
        covariance += (double(stamp.first) - meanIndex) * (stamp.second - meanTime);
        variance += (double(stamp.first) - meanIndex) * (double(stamp.first) - meanIndex);
    }
    m_secondsPerSample = variance > 0 ? covariance / variance : 1.0 / rate;
    std::vector<double> offsets;
    for (const auto& stamp : m_stamps)
        offsets.push_back(stamp.second - double(stamp.first) * m_secondsPerSample);
    m_offset = median(offsets);
    std::vector<double> strays;
    for (const double offset : offsets)
        strays.push_back(std::abs(offset - m_offset) * 1000.0);
    std::sort(strays.begin(), strays.end());
    m_clockSpreadMs = strays[strays.size() * 3 / 4];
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
    return m_offset + double(index) * m_secondsPerSample;
}

qint64 MonitorRecorder::indexAt(double seconds) const
{
    return qint64(std::llround((seconds - m_offset) / m_secondsPerSample));
}
