#pragma once
// The ENQ/ACK block exchange of the UV mini spectrophotometer (91): flush, ENQ, "d" and a NUL,
// then blocks acknowledged one by one until one ends in NUL, bounded by the reply time-out.
// The terminal's "&Send" uses it; the reading of 91 follows the same steps.

#include <QByteArray>

namespace velora::core {
class AppState;
}

namespace velora::acquisition {

// The collected blocks; empty when the instrument did not answer within 100 polls of 10 ms.
QByteArray UvMiniBlocks(core::AppState& state);

}  // namespace velora::acquisition
