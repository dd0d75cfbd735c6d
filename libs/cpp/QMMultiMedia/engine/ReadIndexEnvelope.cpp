#include <QMMultiMedia/engine/ReadIndexEnvelope.h>

#include <algorithm>
#include <vector>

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

bool ReadIndexEnvelope::estimate(qint64 nowNs, double periodFrames, double* frame, Shown* shown) const
{
    std::vector<double> placed;
    placed.reserve(m_answers.size());
    for (const Answer& answer : m_answers) {
        if (nowNs - answer.atNs <= windowNs)
            placed.push_back(answer.frame + double(nowNs - answer.atNs) * m_sampleRate / 1e9);
    }
    if (placed.empty())
        return false;
    std::sort(placed.begin(), placed.end());
    const auto quartile = [&placed](size_t which) { return placed[(placed.size() - 1) * which / 4]; };
    const double third = quartile(3);
    double period = 2 * (third - quartile(1));
    if (periodFrames >= 1)
        period = std::min(period, periodFrames);
    *frame = third - period * 3 / 4;
    if (shown) {
        shown->period = period;
        shown->lag = std::max(0.0, *frame - placed[(placed.size() - 1) / 20]);
    }
    return true;
}

}  // namespace QMMultiMedia
