#pragma once

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <vector>

namespace Bench {

/// A measured span in microseconds.
inline double Micros(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double, std::micro>(d).count();
}

/// The value below which `share` of the samples lie.
inline double Quantile(std::vector<double> samples, double share) {
    const auto at = static_cast<long>(share * static_cast<double>(samples.size() - 1));
    std::nth_element(samples.begin(), samples.begin() + at, samples.end());
    return samples[static_cast<size_t>(at)];
}

} // namespace Bench
