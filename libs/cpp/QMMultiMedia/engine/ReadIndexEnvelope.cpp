#include <QMMultiMedia/engine/ReadIndexEnvelope.h>

#include <algorithm>
#include <iterator>
#include <vector>

namespace QMMultiMedia {

void ReadIndexEnvelope::reset(int sampleRate, bool firstTakeMayBeEarly)
{
    m_sampleRate = sampleRate;
    m_answers.clear();
    m_firstTake = firstTakeMayBeEarly ? FirstTake::Standing : FirstTake::Behind;
    m_boundsTell = false;
}

bool ReadIndexEnvelope::firstWordAwaited() const
{
    return m_firstTake == FirstTake::Standing || (m_firstTake == FirstTake::Moved && !m_boundsTell);
}

namespace {

double quartile(const std::vector<double>& sorted, size_t which)
{
    return sorted[(sorted.size() - 1) * which / 4];
}

// How far the middle half of the placements spreads tells the server's period, which is at most
// what it takes at a time when that is known.
double periodOf(const std::vector<double>& sorted, double periodFrames)
{
    const double spread = 2 * (quartile(sorted, 3) - quartile(sorted, 1));
    return periodFrames >= 1 ? std::min(spread, periodFrames) : spread;
}

}  // namespace

void ReadIndexEnvelope::addDelivery(qint64 delayNs, qint64 atNs)
{
    delayNs = std::max<qint64>(delayNs, 0);
    if (m_firstDeliveryNs < 0)
        m_firstDeliveryNs = atNs;
    while (!m_longestDeliveries.empty() && m_longestDeliveries.back().delayNs <= delayNs)
        m_longestDeliveries.pop_back();
    m_longestDeliveries.push_back(Delivery{delayNs, atNs});
    while (atNs - m_longestDeliveries.front().atNs > deliveryWindowNs)
        m_longestDeliveries.pop_front();
}

qint64 ReadIndexEnvelope::longestDeliveryNs(qint64 nowNs) const
{
    const auto inWindow =
        std::find_if(m_longestDeliveries.begin(), m_longestDeliveries.end(),
                     [nowNs](const Delivery& delivery) { return nowNs - delivery.atNs <= deliveryWindowNs; });
    return inWindow == m_longestDeliveries.end() ? 0 : inWindow->delayNs;
}

void ReadIndexEnvelope::add(double frame, qint64 atNs, double periodFrames)
{
    if (m_firstTake == FirstTake::Standing)
        followTheFirstTake(frame, atNs, periodFrames);
    while (!m_answers.empty() && atNs - m_answers.front().atNs > windowNs)
        m_answers.pop_front();
    m_answers.push_back(Answer{frame, atNs});
    const size_t held = m_answers.size();
    dropAnswersBeforeAStep(atNs, periodFrames);
    if (m_firstTake == FirstTake::Moved)
        noteAnswersAfterTheMove(m_answers.size() < held, periodFrames);
}

// The latest answers all place the heard frame below the upper quarter of the answers held (the
// server ran late), or all above the lower quarter (it skipped ahead), by more than their place in
// the period can account for.
void ReadIndexEnvelope::dropAnswersBeforeAStep(qint64 nowNs, double periodFrames)
{
    const auto recent = std::find_if(m_answers.begin(), m_answers.end(),
                                     [nowNs](const Answer& answer) { return nowNs - answer.atNs <= recentNs; });
    if (recent == m_answers.begin() || std::distance(recent, m_answers.end()) < recentAnswers)
        return;
    const std::vector<double> all = placements(nowNs);
    const std::vector<double> latest = placements(nowNs, size_t(std::distance(m_answers.begin(), recent)));
    // Answers spread over a period lie within 0.4 of it from the quartiles, wherever they fell in it.
    const double apart = std::max(periodOf(all, periodFrames) * 0.4, smallestStepMs * m_sampleRate / 1000);
    const bool ranLate = latest.back() < quartile(all, 3) - apart;
    const bool skippedAhead = latest.front() > quartile(all, 1) + apart;
    if (ranLate || skippedAhead)
        m_answers.erase(m_answers.begin(), recent);
}

void ReadIndexEnvelope::followTheFirstTake(double frame, qint64 atNs, double periodFrames)
{
    if (m_answers.empty()) {
        m_firstTakeFrame = frame;
        m_firstAnswerNs = atNs;
    } else if (leavesTheFirstTake(frame, periodFrames)) {
        keepAnswersNextToTheMove(atNs, periodFrames);
    } else if (atNs - m_firstAnswerNs > firstTakeHeldAtMostNs) {
        m_firstTake = FirstTake::Behind;
    }
}

// The read index moves on by what the server takes at a time; the delay of its sink, taken off it,
// changes far less between answers.
bool ReadIndexEnvelope::leavesTheFirstTake(double frame, double periodFrames) const
{
    const double smallestStep = smallestStepMs * m_sampleRate / 1000;
    return frame - m_firstTakeFrame > std::max(periodFrames / 2, smallestStep);
}

// The server took its next frames after the answers before this one and at most at this one: those
// given less than a period before it were given within a period before that take, as in the steady
// pace. Without a period to go by, only the answers after the move are kept.
void ReadIndexEnvelope::keepAnswersNextToTheMove(qint64 movedAtNs, double periodFrames)
{
    const qint64 periodNs = periodFrames >= 1 ? qint64(periodFrames * 1e9 / m_sampleRate) : 0;
    while (!m_answers.empty() && movedAtNs - m_answers.front().atNs > periodNs)
        m_answers.pop_front();
    m_firstTake = periodFrames >= 1 ? FirstTake::Moved : FirstTake::Behind;
    m_movedAtNs = movedAtNs;
    m_boundsTell = false;
}

// The bounds tell the heard frame until the answers held are all from after the move, which spread
// over the period the steady way; or until the answers contradict each other (one fell behind the
// period the server had just taken, or the server stepped), when the quartiles set such answers aside.
void ReadIndexEnvelope::noteAnswersAfterTheMove(bool dropped, double periodFrames)
{
    const Answer& latest = m_answers.back();
    const Bounds bounds = boundsAt(latest.atNs, periodFrames);
    if (dropped || m_answers.front().atNs > m_movedAtNs || bounds.lowest > bounds.highest) {
        m_firstTake = FirstTake::Behind;
        return;
    }
    const bool narrow = bounds.highest - bounds.lowest <= firstWordBoundsMs * m_sampleRate / 1000;
    const bool coverAPeriod = double(latest.atNs - m_movedAtNs) * m_sampleRate / 1e9 >= periodFrames;
    m_boundsTell = m_boundsTell || narrow || coverAPeriod;
}

ReadIndexEnvelope::Bounds ReadIndexEnvelope::boundsAt(qint64 nowNs, double periodFrames) const
{
    const std::vector<double> placed = placements(nowNs);
    return placed.empty() ? Bounds() : Bounds{placed.back() - periodFrames, placed.front()};
}

std::vector<double> ReadIndexEnvelope::placements(qint64 nowNs, size_t first) const
{
    std::vector<double> placed;
    placed.reserve(m_answers.size() - std::min(first, m_answers.size()));
    for (size_t i = first; i < m_answers.size(); ++i) {
        const Answer& answer = m_answers[i];
        if (nowNs - answer.atNs <= windowNs)
            placed.push_back(answer.frame + double(nowNs - answer.atNs) * m_sampleRate / 1e9);
    }
    std::sort(placed.begin(), placed.end());
    return placed;
}

bool ReadIndexEnvelope::estimate(qint64 nowNs, double periodFrames, double* frame, Shown* shown) const
{
    if (firstWordAwaited())
        return false;
    const std::vector<double> placed = placements(nowNs);
    if (placed.empty())
        return false;
    const bool bounded = m_firstTake == FirstTake::Moved && periodFrames >= 1;
    const double period = bounded ? periodFrames : periodOf(placed, periodFrames);
    *frame = bounded ? (placed.front() + placed.back() - period) / 2 : quartile(placed, 3) - period * 3 / 4;
    if (shown) {
        shown->period = period;
        shown->lowest = placed[(placed.size() - 1) / 20];
        shown->lag = std::max(0.0, *frame - shown->lowest);
        const auto inWindow = std::find_if(m_answers.begin(), m_answers.end(),
                                           [nowNs](const Answer& answer) { return nowNs - answer.atNs <= windowNs; });
        shown->span = double(m_answers.back().atNs - inWindow->atNs) * m_sampleRate / 1e9;
    }
    return true;
}

// The server takes its next frames when the heard frame reaches its read index. Its answers tell
// when that is once they spread over its period (it takes a period at a time, and the heard frame lies
// within a period below the read index), or once they place the heard frame alike over a while of two
// periods and more (it counts what its sink holds, which its sink plays before it takes more).
double ReadIndexEnvelope::framesTakenBefore(qint64 nowNs, double readFrame, qint64 answeredAtNs,
                                            double periodFrames, double marginFrames) const
{
    double heard = 0;
    Shown shown;
    const bool known = estimate(nowNs, periodFrames, &heard, &shown);
    const double delivery = deliverySafety * double(longestDeliveryNs(nowNs)) * m_sampleRate / 1e9;
    const double margin = std::max(marginFrames, delivery) + (known ? shown.lag : 0);
    const bool takesPeriods = shown.period >= periodFrames / 2;
    if (known && takesPeriods)
        heard = std::max(heard, shown.lowest);
    const double untilNextTake = readFrame - heard;
    const bool told = takesPeriods
                          ? untilNextTake <= periodFrames
                          : shown.span >= 2 * periodFrames && shown.period < periodFrames / 8;
    const bool deliveriesKnown = m_firstDeliveryNs >= 0 && nowNs - m_firstDeliveryNs >= deliveriesKnownAfterNs;
    if (known && told && deliveriesKnown && untilNextTake > margin)
        return 0;
    // It has read on since it answered, as far as it played meanwhile; and further when the heard frame
    // has passed that read index by more: the answer fell behind (it was given before the server counted
    // the period it had just taken), and the period after that one may be taken at any moment.
    const double playedSince = double(std::max<qint64>(nowNs - answeredAtNs, 0)) * m_sampleRate / 1e9;
    const double readOnSince = known ? std::max(playedSince, -untilNextTake) : playedSince;
    return periodFrames + margin + readOnSince;
}

}  // namespace QMMultiMedia
