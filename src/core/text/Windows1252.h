#pragma once
// The program's files are Windows-1252 text. This is our own table, so that no system codec or
// locale decides how "æøå°µ" are read. The five bytes that Windows-1252 leaves undefined map to
// the C1 controls of the same value, so every byte survives a round trip.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace velora::core::text {

QString DecodeWindows1252(QByteArrayView bytes);

// Characters that Windows-1252 cannot hold become '?'.
QByteArray EncodeWindows1252(QStringView text);

}  // namespace velora::core::text
