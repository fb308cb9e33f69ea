#pragma once
// The MetraHIT's identity answer; its request frame, which the reading source sends, is declared
// with the instrument table.

#include <QByteArray>
#include <QByteArrayView>

#include "instruments/InstrumentTable.h"

namespace velora::instruments {

// The meter's answer to command 6 as a text ("MetraHIT 26M, batteri: 3.0V"); an answer of 13
// bytes or fewer comes back as it is, an empty one as "error" and 27 spaces.
QByteArray MetraHitIdentity(QByteArrayView reply);

}  // namespace velora::instruments
