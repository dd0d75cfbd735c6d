#include <QMMultiMedia/engine/StreamBufferLength.h>

#include <algorithm>
#include <cmath>

namespace QMMultiMedia {

void StreamBufferLength::start(int shortestMs, qint64 nowNs)
{
    m_shortestMs = shortestMs;
    m_ms = std::max(lengthsMs.front(), shortestMs);
    m_lastSignNs = m_lastChangeNs = nowNs;
    m_lastLengthenedNs = -1;
    m_periodFrames = 0;
    forgetRequests();
}

bool StreamBufferLength::underflow(qint64 nowNs, const Stall& stall)
{
    return lengthen(nowNs, stall);
}

bool StreamBufferLength::request(qint64 nowNs, const Stall& stall)
{
    const qint64 intervalNs = m_lastRequestNs >= 0 ? nowNs - m_lastRequestNs : -1;
    const bool late = knowsTheRequests() && intervalNs > usualIntervalNs() + lateRequestMarginNs;
    m_lastRequestNs = nowNs;
    if (intervalNs >= 0) {
        m_intervalsNs[m_nextInterval] = intervalNs;
        m_nextInterval = (m_nextInterval + 1) % intervalsKept;
        m_intervalCount = std::min(m_intervalCount + 1, intervalsKept);
    }
    return late && lengthen(nowNs, stall);
}

// Until the server has asked a few times the stream may be filling still, and holds little for that.
bool StreamBufferLength::answer(qint64 heldFrames, double periodFrames, qint64 nowNs, const Stall& stall)
{
    if (!knowsTheRequests() || periodFrames < 1)
        return false;
    m_periodFrames = m_periodFrames > 0 ? std::min(m_periodFrames, periodFrames) : periodFrames;
    return double(heldFrames) < m_periodFrames && lengthen(nowNs, stall);
}

bool StreamBufferLength::lengthen(qint64 nowNs, const Stall& stall)
{
    if (m_lastLengthenedNs >= 0 && nowNs - m_lastLengthenedNs < settleNs)
        return false;
    m_lastSignNs = nowNs;
    const auto longer = std::find_if(lengthsMs.begin(), lengthsMs.end(), [this](int length) { return length > m_ms; });
    if (longer == lengthsMs.end())
        return false;
    const double periodMs = std::max(stall.periodMs, knowsTheRequests() ? usualIntervalNs() / 1e6 : 0.0);
    const int covering = int(std::ceil(periodMs + deliverySafety * double(stall.longestDeliveryNs) / 1e6));
    m_ms = std::max(m_shortestMs, std::min(std::max(*longer, covering), lengthsMs.back()));
    m_lastChangeNs = m_lastLengthenedNs = nowNs;
    // A longer buffer may have the server ask for more at a time, and so less often.
    forgetRequests();
    return true;
}

bool StreamBufferLength::mayShrink(qint64 nowNs) const
{
    return m_ms > lengthsMs.front() && nowNs - m_lastSignNs >= quietWhileNs && nowNs - m_lastChangeNs >= quietWhileNs;
}

bool StreamBufferLength::shrink(int shortestMs, qint64 nowNs)
{
    m_shortestMs = shortestMs;
    m_lastChangeNs = nowNs;
    const auto shorter =
        std::find_if(lengthsMs.rbegin(), lengthsMs.rend(), [this](int length) { return length < m_ms; });
    const int length = shorter == lengthsMs.rend() ? m_ms : std::max(*shorter, shortestMs);
    if (length >= m_ms)
        return false;
    m_ms = length;
    forgetRequests();
    return true;
}

qint64 StreamBufferLength::usualIntervalNs() const
{
    std::array<qint64, intervalsKept> intervals = m_intervalsNs;
    const auto middle = intervals.begin() + qint64(m_intervalCount / 2);
    std::nth_element(intervals.begin(), middle, intervals.begin() + qint64(m_intervalCount));
    return *middle;
}

void StreamBufferLength::forgetRequests()
{
    m_lastRequestNs = -1;
    m_intervalCount = 0;
    m_nextInterval = 0;
}

}  // namespace QMMultiMedia
