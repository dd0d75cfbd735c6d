/*
 * Keeps a line through one known point, a frame and its moment, and extends it at the sample rate
 * to answer for other moments. The setters move that point under the lock.
 */
#include <QMMultiMedia/engine/PlayPosition.h>

#include <algorithm>
#include <cmath>

namespace QMMultiMedia {

void PlayPosition::set(qint64 frame, qint64 atNs)
{
    std::lock_guard<PriorityInheritingMutex> lock(m_mutex);
    m_frame = double(frame);
    m_atNs = atNs;
    m_known = true;
}

void PlayPosition::setFirst(qint64 frame, qint64 atNs)
{
    std::lock_guard<PriorityInheritingMutex> lock(m_mutex);
    if (m_known)
        return;
    m_frame = double(frame);
    m_atNs = atNs;
    m_known = true;
}

void PlayPosition::follow(qint64 frame, qint64 atNs)
{
    std::lock_guard<PriorityInheritingMutex> lock(m_mutex);
    if (!m_known) {
        m_frame = double(frame);
        m_atNs = atNs;
        m_known = true;
        return;
    }
    const double expected = frameAtLocked(atNs);
    // Reports 10 ms apart at 48 kHz cover 480 frames, so the correction is at most 0.96 frames; a
    // report no newer than the last corrects nothing.
    const double mostMove = double(std::max<qint64>(atNs - m_atNs, 0)) * m_sampleRate / 1e9 * slewPpm / 1e6;
    m_frame = expected + std::clamp(double(frame) - expected, -mostMove, mostMove);
    m_atNs = atNs;
}

// The caller must hold the lock.
double PlayPosition::frameAtLocked(qint64 nowNs) const
{
    return m_frame + double(nowNs - m_atNs) * m_sampleRate / 1e9;
}

qint64 PlayPosition::frameAt(qint64 nowNs) const
{
    std::lock_guard<PriorityInheritingMutex> lock(m_mutex);
    return std::llround(frameAtLocked(nowNs));
}

}  // namespace QMMultiMedia
