#pragma once
// Which instruments the reading steps treat specially, and the MetraHIT's request frame.

#include <QByteArray>
#include <QByteArrayView>

namespace velora::acquisition {

bool InFlushSet(int number);         // waiting input is discarded before each request
bool InNoQuerySet(int number);       // the query command is not sent
int SettleMs(int number);            // the pause between a complete reply and reading it
bool InArrivalStampSet(int number);  // the point's time is when the reply is read
bool InReReadSet(int number);        // a failed conversion gets one more reply
bool InSecondValueSet(int number);
bool InThirdValueSet(int number);

// The MetraHIT's request: 14 characters (13 and a check character) each sent as three bytes,
// one per bit pair. Empty for a command the meter does not know.
QByteArray MetraHitRequest(int command, int mode);

// The meter's answer to command 6 as a text ("MetraHIT 26M, batteri: 3.0V"); an answer of 13
// bytes or fewer comes back as it is, an empty one as "error" and 27 spaces.
QByteArray MetraHitIdentity(QByteArrayView reply);

}  // namespace velora::acquisition
