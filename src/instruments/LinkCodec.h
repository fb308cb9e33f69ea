#pragma once
// The calculator link's bytes: packets (machine id, command, length, data, checksum), the
// 10-byte packed-decimal reals and the lists built from them. Pure functions, no I/O: the
// exchanges on the serial line use them, and so do the fuzz target and the benchmarks.

#include <QByteArray>
#include <QByteArrayView>
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace velora::instruments {

inline constexpr std::uint8_t LinkMachineId = 0x85;  // what the program calls itself
inline constexpr int LinkRealSize = 10;
inline constexpr std::uint8_t LinkListType = 4;
inline constexpr int LinkHeadSize = 4;  // machine id, command, two length bytes
inline constexpr int LinkMaxExponent = 99;

enum LinkCommand : std::uint8_t {
    LinkVariableHeader = 0x06,
    LinkContinue = 0x09,  // clear to send
    LinkData = 0x15,
    LinkAcknowledge = 0x56,
    LinkEndOfTransmission = 0x92,
    LinkRequestVariable = 0xA2,
};

using LinkReal = std::array<std::uint8_t, LinkRealSize>;

// The sum of the byte values, modulo 65536.
std::uint16_t LinkChecksum(QByteArrayView bytes);

// A whole packet: head, and the data with its checksum when there is any data.
QByteArray LinkPacket(std::uint8_t command, QByteArrayView data = {});
// The data part of a variable header (command 06) and of a request (command A2, size 0).
QByteArray VariableHeaderData(std::uint16_t size, QByteArrayView name);

enum class PacketStatus { Complete, Incomplete, BadChecksum };

struct LinkPacketRead {
    PacketStatus Status = PacketStatus::Incomplete;
    std::uint8_t Machine = 0;
    std::uint8_t Command = 0;
    QByteArrayView Data;  // into the caller's bytes
    qsizetype Size = 0;   // bytes the packet takes, checksum included
};

// Reads the packet at the start of bytes; never reads past them.
LinkPacketRead ReadLinkPacket(QByteArrayView bytes);

// Sign, exponent FC00 + e, 14 packed decimal digits. Nothing for a value that is not finite or
// whose exponent (of 14 significant digits) lies beyond +-99.
std::optional<LinkReal> EncodeLinkReal(double value);
// Nothing when fewer than ten bytes are given, a digit is above 9 or the value is out of range.
std::optional<double> DecodeLinkReal(QByteArrayView bytes);

// Element count, low byte first, then the reals; nothing when a value cannot be encoded or
// there are more than 65535.
std::optional<QByteArray> EncodeLinkList(std::span<const double> values);
// The element count of list data; nothing when fewer than two bytes are given.
std::optional<std::uint16_t> LinkListCount(QByteArrayView data);
// Decodes count elements that follow the two count bytes of data into out (cleared first);
// false when fewer than count elements arrived or one of them does not decode.
bool DecodeLinkElements(QByteArrayView data, int count, std::vector<double>& out);

}  // namespace velora::instruments
