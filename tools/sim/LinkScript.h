#pragma once
// What a simulated calculator-lab interface holds: the list it answers a data request with, and
// the fault it is told to show on the link.

#include <QByteArray>
#include <vector>

namespace velora::sim {

enum class LinkFault {
    None,
    NoAcknowledge,  // answers nothing
    WrongCommand,   // its acknowledge carries another command byte
    ShortReply,     // every reply stops after three bytes
    ShortList,      // the data holds one element less than its count says
    MoreData,       // the list comes in two packets, an end of transmission between them
};

struct LinkScript {
    std::vector<QByteArray> data;  // the list's elements as decimal texts ("0.25", "-1e-5")
    LinkFault fault = LinkFault::None;
};

}  // namespace velora::sim
