#include <MGraphX/ProgressLine.h>

#include <algorithm>

namespace MGraphX {

ProgressLine::ProgressLine(const int& first, const int& second, const int& third, const int& fourth, const int& fifth)
    : m_settings{first, second, third, fourth, fifth}
{
}

ProgressLine::~ProgressLine() = default;

void ProgressLine::progressStarted()
{
}

void ProgressLine::progressFinished()
{
}

void ProgressLine::setProgress(const int& value)
{
    if (value < 0 || value <= m_progress)
        return;
    m_progress = std::min(value, 100);
}

void ProgressLine::addProgress(const int& step)
{
    if (step < 0)
        return;
    m_progress = static_cast<int>(std::clamp(static_cast<long long>(m_progress) + step, 0LL, 100LL));
}

}  // namespace MGraphX
