#pragma once
// The limit a file or listing of numbers is measured against: a plain loop of the library's
// number conversions over the same numbers, with a separator after each, and nothing else.

#include <benchmark/benchmark.h>

#include <charconv>
#include <string>
#include <vector>

// Writes every number as its shortest text (or, with decimals >= 0, with that many decimals)
// into one buffer; returns the buffer.
inline std::string NumbersToChars(const std::vector<double>& numbers, int decimals = -1) {
    std::string out(numbers.size() * 26, '\0');
    char* p = out.data();
    char* const end = p + out.size();
    for (const double v : numbers) {
        p = (decimals < 0 ? std::to_chars(p, end, v)
                          : std::to_chars(p, end, v, std::chars_format::fixed, decimals))
                .ptr;
        *p++ = '\t';
    }
    out.resize(static_cast<std::size_t>(p - out.data()));
    return out;
}

// Reads back every number of such a buffer; returns their sum.
inline double NumbersFromChars(const std::string& text) {
    double sum = 0.0;
    const char* p = text.data();
    const char* const end = p + text.size();
    while (p < end) {
        double v = 0.0;
        p = std::from_chars(p, end, v).ptr + 1;
        sum += v;
    }
    return sum;
}

inline void RunToCharsLimit(benchmark::State& bs, const std::vector<double>& numbers,
                            int decimals = -1) {
    for (auto _ : bs)
        benchmark::DoNotOptimize(NumbersToChars(numbers, decimals));
    bs.counters["numbers"] = static_cast<double>(numbers.size());
}

inline void RunFromCharsLimit(benchmark::State& bs, const std::vector<double>& numbers) {
    const std::string text = NumbersToChars(numbers);
    for (auto _ : bs)
        benchmark::DoNotOptimize(NumbersFromChars(text));
    bs.counters["numbers"] = static_cast<double>(numbers.size());
}
