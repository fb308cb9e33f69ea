#pragma once
// The link side of a calculator-lab interface: it takes the program's packets off the line and
// answers them. A variable header gets acknowledge + clear to send, data and end of transmission
// an acknowledge, the "cbldata" request acknowledge + header, clear to send acknowledge + the
// list's data. It records every list it receives. Its reals are written from the script's
// decimal text digit by digit, independently of the program's encoder.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>
#include <vector>

#include "sim/LinkScript.h"

namespace velora::sim {

class LinkResponder {
  public:
    explicit LinkResponder(LinkScript script);

    // Takes every whole packet off the front of input; returns what to send back, in order.
    std::vector<QByteArray> Take(QByteArray& input);
    // The lists received so far, each element as a number.
    const std::vector<std::vector<double>>& Received() const { return m_received; }

  private:
    std::vector<QByteArray> Answer(std::uint8_t command, QByteArrayView data);
    QByteArray Packet(std::uint8_t command, QByteArrayView data = {}) const;
    QByteArray ListData(std::size_t from, std::size_t count, std::size_t claimed) const;

    LinkScript m_script;
    std::vector<std::vector<double>> m_received;
    bool m_secondHalfDue = false;
    bool m_oneValueDue = false;   // the last list asked for one reading now
    std::size_t m_nextValue = 0;  // the list's element that reading gives
};

// A "protocol", "link-data" or "link-fault" line of a script; an error text, or empty.
bool IsLinkDirective(const QByteArray& word);
QString ReadLinkDirective(std::optional<LinkScript>& link, const QByteArray& word,
                          const QByteArray& rest);

// The 10-byte real of a decimal text ("-0.25", "1e-5"); nothing when it does not read.
std::optional<QByteArray> LinkRealFromText(QByteArrayView text);

}  // namespace velora::sim
