#pragma once
// Reads a simulator script: one directive per line, '#' at the start of a line for comments,
// escapes \r \n \t \\ \xHH in requests and replies:
//   name Digital multimeter        baud 2400 9600          pace baud|fast
//   request-end \r                 (or "none")
//   exact ID? => DMM-01\r          prefix MEAS => +1.234E+00\r
//   regex ^SET [0-9]+$ => OK\r     every 500 +0.998E+00\r
//   fault split 4 50               (fault name, then size and gap where they apply)

#include <QByteArray>
#include <QString>
#include <optional>

#include "sim/SimScript.h"

namespace velora::sim {

// The script, or nothing with a one-line error (with the line number) in error.
std::optional<SimScript> ReadSimScript(const QByteArray& text, QString& error);

QByteArray Unescape(QByteArrayView text);

}  // namespace velora::sim
