#pragma once
// The MetraHIT's request frame and its identity answer.

#include <QByteArray>
#include <QByteArrayView>

namespace velora::acquisition {

// The MetraHIT's request: 14 characters (13 and a check character) each sent as three bytes,
// one per bit pair. Empty for a command the meter does not know.
QByteArray MetraHitRequest(int command, int mode);

// The meter's answer to command 6 as a text ("MetraHIT 26M, batteri: 3.0V"); an answer of 13
// bytes or fewer comes back as it is, an empty one as "error" and 27 spaces.
QByteArray MetraHitIdentity(QByteArrayView reply);

}  // namespace velora::acquisition
