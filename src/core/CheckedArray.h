#pragma once
// Fixed-size arrays whose every index is checked. An index outside the block is an internal
// error: it throws IndexError, which the operation that caused it catches and reports, instead
// of reading or writing memory that is not ours.

#include <algorithm>
#include <array>
#include <cstddef>
#include <stdexcept>
#include <string>

namespace velora::core {

class IndexError : public std::out_of_range {
  public:
    using std::out_of_range::out_of_range;
};

[[noreturn]] void ThrowIndexError(long long index, std::size_t size);

template <typename T, std::size_t N>
class CheckedArray {
  public:
    static constexpr std::size_t Size = N;

    T& operator[](long long i) {
        if (i < 0 || static_cast<unsigned long long>(i) >= N)
            ThrowIndexError(i, N);
        return m_items[static_cast<std::size_t>(i)];
    }
    const T& operator[](long long i) const {
        if (i < 0 || static_cast<unsigned long long>(i) >= N)
            ThrowIndexError(i, N);
        return m_items[static_cast<std::size_t>(i)];
    }

    void Fill(const T& v) { m_items.fill(v); }
    // Sets entries first..last (inclusive) to v; both ends are checked.
    void Fill(long long first, long long last, const T& v) {
        if (last < first)
            return;
        (*this)[first];
        (*this)[last];
        std::fill(m_items.begin() + first, m_items.begin() + last + 1, v);
    }
    // Moves entries from..to (inclusive) down to start at dest (dest <= from).
    void MoveDown(long long from, long long to, long long dest) {
        if (to < from)
            return;
        (*this)[from];
        (*this)[to];
        (*this)[dest];
        std::copy(m_items.begin() + from, m_items.begin() + to + 1, m_items.begin() + dest);
    }

    T* data() { return m_items.data(); }
    const T* data() const { return m_items.data(); }
    constexpr std::size_t size() const { return N; }
    auto begin() { return m_items.begin(); }
    auto end() { return m_items.end(); }
    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

    bool operator==(const CheckedArray&) const = default;

  private:
    std::array<T, N> m_items{};
};

}  // namespace velora::core
