/*
 * Tests the link codec against fixed bytes: a real is LinkRealSize bytes made of a sign byte, an
 * exponent byte and packed decimal digits; a list is a two-byte count followed by reals; and a
 * packet carries a command and a length, with a checksum after any data. Each real is encoded and
 * checked against its table entry, then the entry is decoded, so each case tests both directions.
 * The packet reader is fed every growing prefix of an exchange, to show it reports Incomplete
 * until a packet's last byte has come.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

#include "instruments/LinkBytes.h"
#include "instruments/LinkCodec.h"

namespace velora::instruments {
namespace {

using test::Bytes;

// Copies the encoded real into a QByteArray so the bytes can be compared as hex text.
QByteArray RealBytes(const LinkReal& r) {
    return QByteArray(reinterpret_cast<const char*>(r.data()), LinkRealSize);
}

// The value to encode, its expected bytes, and what decoding those bytes gives back, which differs
// from Value where digits are rounded off.
struct RealCase {
    const char* Name;
    double Value;
    QByteArray Expected;
    double ReadBack;
};

TEST(LinkCodecTest, RealsHaveTheSignExponentAndPackedDigits) {
    // -1234.5 shows the layout plainly: 0x80 for the sign, exponent 3, then the digits 1 2 3 4 5,
    // two to a byte; minus pi keeps fourteen digits and reads back as -3.1415926535898.
    const RealCase cases[] = {
        {"zero", 0.0, Bytes({0, 0x00, 0xFC, 0, 0, 0, 0, 0, 0, 0}), 0.0},
        {"one", 1.0, Bytes({0, 0x00, 0xFC, 0x10, 0, 0, 0, 0, 0, 0}), 1.0},
        {"ten", 10.0, Bytes({0, 0x01, 0xFC, 0x10, 0, 0, 0, 0, 0, 0}), 10.0},
        {"1e-5", 1e-5, Bytes({0, 0xFB, 0xFB, 0x10, 0, 0, 0, 0, 0, 0}), 1e-5},
        {"quarter", 0.25, Bytes({0, 255, 251, 0x25, 0, 0, 0, 0, 0, 0}), 0.25},
        // Rounded to fourteen digits it is ten.
        {"rounds up", 9.999999999999999, Bytes({0, 0x01, 0xFC, 0x10, 0, 0, 0, 0, 0, 0}), 10.0},
        {"minus pi", -std::numbers::pi,
         Bytes({0x80, 0x00, 0xFC, 0x31, 0x41, 0x59, 0x26, 0x53, 0x58, 0x98}), -3.1415926535898},
        {"negative", -1234.5, Bytes({0x80, 0x03, 0xFC, 0x12, 0x34, 0x50, 0, 0, 0, 0}), -1234.5},
        {"largest exponent", 9.5e99, Bytes({0, 0x63, 0xFC, 0x95, 0, 0, 0, 0, 0, 0}), 9.5e99},
    };
    for (const RealCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const auto real = EncodeLinkReal(c.Value);
        ASSERT_TRUE(real.has_value());
        // Hex with spaces makes a failure point to the byte that differs.
        EXPECT_EQ(RealBytes(*real).toHex(' '), c.Expected.toHex(' '));
        const auto back = DecodeLinkReal(c.Expected);
        ASSERT_TRUE(back.has_value());
        EXPECT_DOUBLE_EQ(*back, c.ReadBack);
    }
}

TEST(LinkCodecTest, ValuesThatCannotBeWrittenAreRefused) {
    // Infinity, NaN, and exponents above 99 or below -99 cannot be written.
    for (const double v : {std::numeric_limits<double>::infinity(),
                           std::numeric_limits<double>::quiet_NaN(), 1e100, -2.5e-100}) {
        EXPECT_FALSE(EncodeLinkReal(v).has_value()) << v;
    }
    // One element that cannot be written refuses the whole list.
    EXPECT_FALSE(EncodeLinkList(std::vector<double>{1.0, 1e100}).has_value());
}

TEST(LinkCodecTest, RealsThatCannotBeReadAreRefused) {
    // A nibble above 9, too few bytes.
    EXPECT_FALSE(DecodeLinkReal(Bytes({0, 0x00, 0xFC, 0x1A, 0, 0, 0, 0, 0, 0})).has_value());
    EXPECT_FALSE(DecodeLinkReal(Bytes({0, 0x00, 0xFC, 0x10, 0, 0, 0, 0, 0, 0xA0})).has_value());
    EXPECT_FALSE(DecodeLinkReal(Bytes({0, 0x00, 0xFC, 0x10})).has_value());
}

TEST(LinkCodecTest, ChecksumOfTheDataRequest) {
    const QByteArray data = VariableHeaderData(0, "cbldata");
    EXPECT_EQ(data, Bytes({0, 0, 4, 7}) + "cbldata");
    // 726 is 214 + 2 * 256, the two bytes that close the packet, low byte first, and the 11 in the
    // header is the length of the data.
    EXPECT_EQ(LinkChecksum(data), 726);
    EXPECT_EQ(LinkPacket(LinkRequestVariable, data),
              Bytes({0x85, 0xA2, 11, 0}) + data + Bytes({214, 2}));
    // A packet without data is just its four header bytes, with no checksum.
    EXPECT_EQ(LinkPacket(LinkAcknowledge), Bytes({0x85, 0x56, 0, 0}));
}

TEST(LinkCodecTest, ListsGoAndComeBack) {
    const std::vector<std::vector<double>> lists = {
        {3, 0.25, 1}, {0}, {-1e-5, 12345678901234.0, 7.5e-99}, {}};
    for (const auto& list : lists) {
        const auto data = EncodeLinkList(list);
        ASSERT_TRUE(data.has_value());
        // Two bytes of count plus LinkRealSize per element, so the empty list is only its count.
        ASSERT_EQ(data->size(), 2 + LinkRealSize * static_cast<qsizetype>(list.size()));
        const auto count = LinkListCount(*data);
        ASSERT_TRUE(count.has_value());
        EXPECT_EQ(*count, list.size());
        std::vector<double> back;
        ASSERT_TRUE(DecodeLinkElements(*data, *count, back));
        EXPECT_EQ(back, list);
        // One byte short of the last element.
        if (!list.empty()) {
            // chopped(1) drops the final byte, which leaves the last element one byte short.
            EXPECT_FALSE(DecodeLinkElements(data->chopped(1), *count, back));
        }
    }
}

TEST(LinkCodecTest, PacketReaderWaitsForWholePacketsAndChecksTheSum) {
    const auto list = EncodeLinkList(std::vector<double>{3, 0.25, 1});
    ASSERT_TRUE(list.has_value());
    const QByteArray data = LinkPacket(LinkData, *list);
    const QByteArray exchange = LinkPacket(LinkAcknowledge) + data;
    // Every prefix of an acknowledge followed by a data packet: the first packet is whole from
    // four bytes on, the second only when its checksum has come.
    for (qsizetype n = 0; n <= exchange.size(); ++n) {
        const QByteArrayView prefix = QByteArrayView(exchange).first(n);
        const LinkPacketRead first = ReadLinkPacket(prefix);
        EXPECT_EQ(first.Status, n >= 4 ? PacketStatus::Complete : PacketStatus::Incomplete) << n;
        if (n < 4)
            continue;
        EXPECT_EQ(first.Command, LinkAcknowledge);
        // The second packet is read from where the first ends, using the Size the first read
        // reports.
        const LinkPacketRead second = ReadLinkPacket(prefix.sliced(first.Size));
        EXPECT_EQ(second.Status,
                  n == exchange.size() ? PacketStatus::Complete : PacketStatus::Incomplete)
            << n;
    }
    const LinkPacketRead whole = ReadLinkPacket(data);
    EXPECT_EQ(whole.Command, LinkData);
    EXPECT_EQ(whole.Data, *list);
    EXPECT_EQ(whole.Size, data.size());
    QByteArray wrong = data;
    // Adding one to the second-last byte, which belongs to the checksum, must give BadChecksum
    // rather than Incomplete.
    wrong[wrong.size() - 2] = static_cast<char>(wrong[wrong.size() - 2] + 1);
    EXPECT_EQ(ReadLinkPacket(wrong).Status, PacketStatus::BadChecksum);
}

}  // namespace
}  // namespace velora::instruments
