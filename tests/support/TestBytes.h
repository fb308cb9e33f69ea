#pragma once
// Bytes written as text in the tests.

#include <QByteArray>
#include <string_view>

namespace velora::test {

// The characters of s as bytes (embedded NULs included).
inline QByteArray B(std::string_view s) {
    return QByteArray(s.data(), static_cast<qsizetype>(s.size()));
}

// n digits "0123456789012…", a reply of a known length.
inline QByteArray Digits(int n) {
    QByteArray b;
    for (int i = 0; i < n; ++i)
        b.append(static_cast<char>('0' + i % 10));
    return b;
}

}  // namespace velora::test
