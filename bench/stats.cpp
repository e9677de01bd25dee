/*
 * Reduces timings to summary figures: the spread comes from a sorted copy, the exponent from sums
 * of logarithms gathered in one pass.
 */
#include "bench/stats.h"

#include <algorithm>
#include <cmath>

SPREAD SpreadOf(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    // For 1, 2, 4, 9 this takes (2 + 4) / 2 = 3.
    const double median = n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    return {values.front(), median, values.back()};
}

double GrowthExponent(const std::vector<double>& sizes, const std::vector<double>& times)
{
    const double n = static_cast<double>(sizes.size());
    double sumX = 0, sumY = 0, sumXX = 0, sumXY = 0;
    for (size_t i = 0; i < sizes.size(); ++i) {
        const double x = std::log(sizes[i]), y = std::log(times[i]);
        sumX += x;
        sumY += y;
        sumXX += x * x;
        sumXY += x * y;
    }
    // Needs at least two different sizes, or the divisor is zero.
    return (n * sumXY - sumX * sumY) / (n * sumXX - sumX * sumX);
}
