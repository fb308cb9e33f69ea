#pragma once
// Link packets and reals written out byte by byte in the tests.

#include <QByteArray>
#include <initializer_list>

namespace velora::test {

inline QByteArray Bytes(std::initializer_list<int> values) {
    QByteArray out;
    for (const int v : values)
        out.append(static_cast<char>(v));
    return out;
}

}  // namespace velora::test
