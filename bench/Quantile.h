#pragma once
// The q-quantile (0..1) of a sample, the nearest rank; 0 for an empty sample.

#include <algorithm>
#include <cstddef>
#include <vector>

inline double Quantile(std::vector<double> v, double q) {
    if (v.empty())
        return 0.0;
    std::sort(v.begin(), v.end());
    const auto i = static_cast<std::size_t>(q * static_cast<double>(v.size() - 1) + 0.5);
    return v[std::min(i, v.size() - 1)];
}
