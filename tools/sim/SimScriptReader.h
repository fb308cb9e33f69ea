#pragma once
// Reads a simulator script: one directive per line, '#' at the start of a line for comments,
// escapes \r \n \t \\ \xHH in requests and replies (\x20 for a space at either end):
//   name Digital multimeter        baud 2400 9600          pace baud|fast
//   line 9600 N 8 2                (may be repeated: the instrument answers at any of them)
//   switch B9600 => line 9600 N 8 1
//   request-end \r                 (or "none": a request is whatever the input ends with)
//   exact ID? => DMM-01\r          prefix MEAS => +1.234E+00\r
//   regex ^SET [0-9]+$ => OK\r     every 500 +0.998E+00\r | +1.002E+00\r
//   then 200 SNR 0123456\r\n       (one more reply to the rule above, 200 ms after the last)
//   every 500 after START\r A\r | B\r  (unasked frames only once that request came)
//   exact D =>                     (a rule without a reply: the request is taken, unanswered)
//   from series-3.bin              (the rule above answers with that file's bytes; the file
//                                  lies in the script's folder)
//   fault split 4 50               (fault name, then size and gap where they apply)
//   protocol link                  (a calculator-lab interface: answers link packets)
//   link-data 3 0.25 -1e-5         (the list it sends for "cbldata"; may be repeated)
//   link-fault no-ack|wrong-command|short-reply|short-list|more-data
// With "request-end none" the input is a request as soon as it ends in an exact request or a
// switch, or as soon as a regex rule matches up to its end (write "$" at the regex's end): the
// request is then what the regex matched, and the input before it is dropped. So a command
// followed by binary bytes ("X" and two bytes: regex X[\s\S]{2}$) is taken, and the exact
// requests after it are not blocked.
// "line" answers only while the pseudo-terminal has that speed and those stop bits (it keeps no
// parity or data bits, so those only document the instrument); "switch" moves the instrument to
// another line after the request, and after its reply if a rule gives one.

#include <QByteArray>
#include <QString>
#include <optional>

#include "sim/SimScript.h"

namespace velora::sim {

// The script, or nothing with a one-line error (with the line number) in error. folder is where
// "from" finds its files; without it a "from" is an error.
std::optional<SimScript> ReadSimScript(const QByteArray& text, QString& error,
                                       const QString& folder = QString());

QByteArray Unescape(QByteArrayView text);

}  // namespace velora::sim
