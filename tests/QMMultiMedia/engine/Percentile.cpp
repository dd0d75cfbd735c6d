/*
 * Sorts its own copy and picks the nearest rank, without interpolating.
 */
#include "Percentile.h"

#include <algorithm>
#include <cmath>

double percentile(std::vector<double> values, double fraction)
{
    if (values.empty())
        return std::nan("");
    std::sort(values.begin(), values.end());
    // For four values, 0.5 gives 1.5, rounded to index 2.
    const auto at = size_t(std::lround(fraction * double(values.size() - 1)));
    return values[at];
}
