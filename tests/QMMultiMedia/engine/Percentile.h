#pragma once

#include <vector>

// The value below which this fraction of the values lie (0.5: the median, 1: the largest); NaN for none.
double percentile(std::vector<double> values, double fraction);
