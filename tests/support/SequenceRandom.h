#pragma once
// A random source for tests that answers from a repeating list of values (each taken modulo the
// range asked for) and counts the draws.

#include <cstdint>
#include <vector>

#include "core/IRandom.h"

namespace velora::test {

class SequenceRandom final : public core::IRandom {
  public:
    explicit SequenceRandom(std::vector<std::uint32_t> values) : m_values(std::move(values)) {}
    std::uint32_t Below(std::uint32_t n) override {
        const std::uint32_t v = m_values.empty() ? 0 : m_values[Calls % m_values.size()];
        ++Calls;
        return n == 0 ? 0 : v % n;
    }
    std::size_t Calls = 0;

  private:
    std::vector<std::uint32_t> m_values;
};

}  // namespace velora::test
