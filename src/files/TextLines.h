#pragma once
// Splitting the bytes of a text file into lines: CR LF, LF or CR end a line. A line longer than
// the cap is cut there and the rest of it dropped, so a file without line ends cannot make one
// huge line.

#include <QByteArray>
#include <QByteArrayView>
#include <vector>

namespace velora::files {

inline constexpr qsizetype MaxLineLength = 65536;

std::vector<QByteArray> SplitLines(QByteArrayView bytes, qsizetype maxLineLength = MaxLineLength);

}  // namespace velora::files
