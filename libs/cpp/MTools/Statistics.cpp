#include <MTools/Statistics.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace MTools {

namespace {

// Not-a-number values sort last, so the order stays strict and the sort stays in bounds.
QVector<float> sortedCopy(const QVector<float>& values)
{
    QVector<float> sorted = values;
    std::sort(sorted.begin(), sorted.end(), [](float a, float b) {
        if (std::isnan(a))
            return false;
        return std::isnan(b) || a < b;
    });
    return sorted;
}

float medianOfSorted(const float* sorted, int count)
{
    if (count == 0)
        return 0.0f;
    const int k = (count + 1) / 2;
    if (count % 2 == 1)
        return sorted[k - 1];
    return (sorted[k] + sorted[k - 1]) / 2.0f;
}

constexpr float kNotANumber = std::numeric_limits<float>::quiet_NaN();

}  // namespace

float sum(const QVector<float>& values)
{
    double total = 0.0;
    for (float value : values)
        total += value;
    return static_cast<float>(total);
}

float sumOfSquares(const QVector<float>& values)
{
    double total = 0.0;
    for (float value : values)
        total += static_cast<double>(value) * value;
    return static_cast<float>(total);
}

float minimum(const QVector<float>& values)
{
    if (values.isEmpty())
        return 0.0f;
    float smallest = values.first();
    for (float value : values)
        if (value < smallest)
            smallest = value;
    return smallest;
}

float maximum(const QVector<float>& values)
{
    if (values.isEmpty())
        return 0.0f;
    float largest = values.first();
    for (float value : values)
        if (value > largest)
            largest = value;
    return largest;
}

float mean(const QVector<float>& values)
{
    if (values.isEmpty())
        return kNotANumber;
    double total = 0.0;
    for (float value : values)
        total += value;
    return static_cast<float>(total / values.size());
}

float variance(const QVector<float>& values)
{
    const int n = values.size();
    if (n < 2)
        return kNotANumber;
    double s1 = 0.0;
    double s2 = 0.0;
    for (float value : values) {
        s1 += value;
        s2 += static_cast<double>(value) * value;
    }
    return static_cast<float>((s2 - s1 * s1 / n) / (n - 1));
}

float standardDeviation(const QVector<float>& values)
{
    return std::sqrt(variance(values));
}

float standardError(const QVector<float>& values)
{
    return standardDeviation(values) / std::sqrt(static_cast<float>(values.size()));
}

float median(const QVector<float>& values)
{
    const QVector<float> sorted = sortedCopy(values);
    return medianOfSorted(sorted.constData(), sorted.size());
}

BoxPlotValues boxPlot(const QVector<float>& values)
{
    BoxPlotValues result;
    const int n = values.size();
    if (n < 3)
        return result;
    const QVector<float> sorted = sortedCopy(values);
    const float* s = sorted.constData();

    result.lowerQuartile = medianOfSorted(s, n / 2);
    result.upperQuartile = medianOfSorted(s + (n + 1) / 2, n / 2);
    const float lowerFence = 2.0f * result.lowerQuartile - result.upperQuartile;
    const float upperFence = 2.0f * result.upperQuartile - result.lowerQuartile;

    // Without a value inside a fence (only possible with not-a-number values) the whisker
    // stays at the extreme value.
    const auto lowest = std::find_if(sorted.cbegin(), sorted.cend(), [=](float v) { return v >= lowerFence; });
    const auto highest = std::find_if(sorted.crbegin(), sorted.crend(), [=](float v) { return v <= upperFence; });
    result.lowerWhisker = lowest != sorted.cend() ? *lowest : sorted.first();
    result.upperWhisker = highest != sorted.crend() ? *highest : sorted.last();
    for (float value : sorted)
        if (value < result.lowerWhisker || value > result.upperWhisker)
            result.outliers.append(value);

    result.median = medianOfSorted(s, n);
    result.mean = mean(values);
    return result;
}

QVector<float> ranks(const QVector<float>& values)
{
    const QVector<float> sorted = sortedCopy(values);
    const int n = sorted.size();
    QVector<float> result(n);
    for (int first = 0; first < n;) {
        int end = first + 1;
        while (end < n && sorted[end] == sorted[first])
            ++end;
        // Positions first .. end-1 hold equal values: each gets the mean of ranks first+1 .. end.
        const float sharedRank = static_cast<float>(first + 1 + end) / 2.0f;
        for (int p = first; p < end; ++p)
            result[p] = sharedRank;
        first = end;
    }
    return result;
}

}  // namespace MTools
