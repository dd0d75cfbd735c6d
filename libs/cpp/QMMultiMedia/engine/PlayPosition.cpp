#include <QMMultiMedia/engine/PlayPosition.h>

#include <cmath>

namespace QMMultiMedia {

void PlayPosition::set(qint64 frame, qint64 atNs)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_frame = frame;
    m_atNs = atNs;
    m_known = true;
}

void PlayPosition::setFirst(qint64 frame, qint64 atNs)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_known)
        return;
    m_frame = frame;
    m_atNs = atNs;
    m_known = true;
}

qint64 PlayPosition::frameAt(qint64 nowNs) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_frame + std::llround(double(nowNs - m_atNs) * m_sampleRate / 1e9);
}

}  // namespace QMMultiMedia
