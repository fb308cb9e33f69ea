#pragma once
// How the terminal shows what some instruments send: their own line layouts and blocks.

#include <QByteArrayView>
#include <QChar>
#include <QString>
#include <QStringList>

namespace velora::instruments::listing {

// Columns separated by runs of spaces become TAB-separated cells, so that a paste lands in cells.
QString Tabulated(const QString& line);
// The ion meter's listing: ETX bytes dropped, a space after the first '*', runs of two or more
// spaces a TAB.
QString IonCheckLine(const QString& line);
// The energy generator's 63-byte block: its 13 little-endian floats from byte 9, two decimals.
void EnergyFloats(QByteArrayView bytes, QChar decimal, QStringList& lines);

}  // namespace velora::instruments::listing
