#include <QMMultiMedia/engine/ReadIndexEnvelope.h>

#include <algorithm>

namespace QMMultiMedia {

void ReadIndexEnvelope::reset(int sampleRate)
{
    m_sampleRate = sampleRate;
    m_answers.clear();
}

void ReadIndexEnvelope::add(double frame, qint64 atNs)
{
    while (!m_answers.empty() && atNs - m_answers.front().atNs > windowNs)
        m_answers.pop_front();
    m_answers.push_back(Answer{frame, atNs});
}

bool ReadIndexEnvelope::frameAt(qint64 nowNs, double* frame) const
{
    bool found = false;
    for (const Answer& answer : m_answers) {
        if (nowNs - answer.atNs > windowNs)
            continue;
        const double placed = answer.frame + double(nowNs - answer.atNs) * m_sampleRate / 1e9;
        *frame = found ? std::min(*frame, placed) : placed;
        found = true;
    }
    return found;
}

}  // namespace QMMultiMedia
