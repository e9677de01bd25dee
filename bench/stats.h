// The summary figures of the benchmark: the spread of a set of timings and
// the growth exponent fitted to timings over a growing size.
#pragma once

#include <vector>

struct SPREAD {
    double min, median, max;
};

// Min, median (the mean of the middle two for an even count) and max of
// `values`, which must not be empty.
SPREAD SpreadOf(std::vector<double> values);

// The exponent k of time = c * size^k fitted by least squares on the
// logarithms of the pairs (sizes[i], times[i]); all must be positive.
double GrowthExponent(const std::vector<double>& sizes, const std::vector<double>& times);
