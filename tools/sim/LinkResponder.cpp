// The simulated interface's packets. It checks what it is sent as loosely as a device would:
// a packet whose checksum is wrong is dropped without an answer.

#include "sim/LinkResponder.h"

#include <QList>
#include <charconv>

namespace velora::sim {

namespace {

constexpr std::uint8_t kInterfaceId = 0x12;
constexpr std::uint8_t kHeader = 0x06;
constexpr std::uint8_t kContinue = 0x09;
constexpr std::uint8_t kData = 0x15;
constexpr std::uint8_t kAcknowledge = 0x56;
constexpr std::uint8_t kEnd = 0x92;
constexpr std::uint8_t kRequest = 0xA2;
constexpr std::uint8_t kWrongAcknowledge = 0x5A;
constexpr int kRealSize = 10;
constexpr int kDigits = 14;

// Reads the byte as unsigned so that values of 0x80 and up are not sign-extended in the shifts.
std::uint8_t Byte(QByteArrayView b, qsizetype i) {
    return static_cast<std::uint8_t>(b[i]);
}

// Writes a little-endian 16-bit word: 0x1234 appends 0x34 then 0x12, and bits above 16 are
// dropped.
void AppendWord(QByteArray& out, unsigned word) {
    out.append(static_cast<char>(word & 0xFF));
    out.append(static_cast<char>((word >> 8) & 0xFF));
}

// The checksum is the unsigned byte sum, kept to its low 16 bits.
unsigned Sum(QByteArrayView data) {
    unsigned sum = 0;
    for (const char c : data)
        sum += static_cast<std::uint8_t>(c);
    return sum & 0xFFFF;
}

// Byte 0 bit 0x80 is the sign, bytes 1-2 a little-endian exponent biased by 0xFC00, and bytes 3-9
// fourteen digits, two per byte with the high nibble first, with the point after the first. An
// exponent word 0xFC01 with digits 25 00… reads as 2.5e1, which is 25.
std::optional<double> RealValue(QByteArrayView real) {
    std::string text;
    if (Byte(real, 0) & 0x80)
        text += '-';
    for (int k = 0; k < kDigits / 2; ++k) {
        const std::uint8_t b = Byte(real, 3 + k);
        text += static_cast<char>('0' + (b >> 4));
        if (k == 0)
            text += '.';
        text += static_cast<char>('0' + (b & 0x0F));
    }
    const int exponent = static_cast<int>(Byte(real, 1) | (Byte(real, 2) << 8)) - 0xFC00;
    text += 'e' + std::to_string(exponent);
    double v = 0;
    // from_chars fails only when no number starts the text, and then nothing is returned.
    if (std::from_chars(text.data(), text.data() + text.size(), v).ec != std::errc())
        return std::nullopt;
    return v;
}

}  // namespace

// Traced for "-0.25": the sign is set and the digits are "025" with the point after one digit.
// Stripping the zero leaves "25" with the point at 0, so the exponent is 0-1 = -1, stored as
// 0xFBFF, giving the bytes 80 FF FB 25 00 00 00 00 00 00.
std::optional<QByteArray> LinkRealFromText(QByteArrayView text) {
    QByteArray t = text.toByteArray().trimmed();
    bool negative = false;
    if (t.startsWith('-') || t.startsWith('+')) {
        negative = t.front() == '-';
        t.remove(0, 1);
    }
    int power = 0;
    // Whichever of e and E is present gives the split, because the absent one reports -1. The
    // exponent must be whole integer text with an optional plus sign.
    const qsizetype e = std::max(t.indexOf('e'), t.indexOf('E'));
    if (e >= 0) {
        QByteArray x = t.mid(e + 1);
        if (x.startsWith('+'))
            x.remove(0, 1);
        const auto r = std::from_chars(x.constData(), x.constData() + x.size(), power);
        if (x.isEmpty() || r.ec != std::errc() || r.ptr != x.constData() + x.size())
            return std::nullopt;
        t.truncate(e);
    }
    QByteArray digits;
    qsizetype point = -1;
    for (const char c : t) {
        // Only the first point counts; a second point or any other non-digit makes the text
        // unreadable.
        if (c == '.' && point < 0)
            point = digits.size();
        else if (c >= '0' && c <= '9')
            digits.append(c);
        else
            return std::nullopt;
    }
    if (digits.isEmpty())
        return std::nullopt;
    if (point < 0)
        point = digits.size();
    while (!digits.isEmpty() && digits.front() == '0') {
        digits.remove(0, 1);
        --point;
    }
    int exponent = 0;
    // All-zero digits give zero with a positive sign and exponent 0.
    if (digits.isEmpty()) {
        negative = false;
    } else {
        exponent = static_cast<int>(point) - 1 + power;
    }
    // Pads to fourteen digits with zeros and cuts longer text without rounding.
    digits = digits.leftJustified(kDigits, '0', true);
    QByteArray real;
    real.append(static_cast<char>(negative ? 0x80 : 0));
    AppendWord(real, static_cast<unsigned>(0xFC00 + exponent));
    for (int k = 0; k < kDigits / 2; ++k)
        real.append(static_cast<char>(((digits[2 * k] - '0') << 4) | (digits[2 * k + 1] - '0')));
    return real;
}

LinkResponder::LinkResponder(LinkScript script) : m_script(std::move(script)) {}

// A packet is the interface id, the command and the length word, followed by data and its checksum
// only when there is data, so an empty packet is four bytes. Under WrongCommand only acknowledges
// carry the wrong byte.
QByteArray LinkResponder::Packet(std::uint8_t command, QByteArrayView data) const {
    QByteArray out;
    out.append(static_cast<char>(kInterfaceId));
    const bool wrong = command == kAcknowledge && m_script.fault == LinkFault::WrongCommand;
    out.append(static_cast<char>(wrong ? kWrongAcknowledge : command));
    AppendWord(out, static_cast<unsigned>(data.size()));
    if (!data.isEmpty()) {
        out.append(data);
        AppendWord(out, Sum(data));
    }
    return out;
}

// Starts with the claimed count, which need not match the reals that follow; ShortList claims n
// and sends n-1. Reals past the script's data are left out, and unreadable text becomes ten zero
// bytes.
QByteArray LinkResponder::ListData(std::size_t from, std::size_t count, std::size_t claimed) const {
    QByteArray out;
    AppendWord(out, static_cast<unsigned>(claimed));
    for (std::size_t i = from; i < from + count && i < m_script.data.size(); ++i)
        out.append(LinkRealFromText(m_script.data[i]).value_or(QByteArray(kRealSize, '\0')));
    return out;
}

std::vector<QByteArray> LinkResponder::Answer(std::uint8_t command, QByteArrayView data) {
    const QByteArray ack = Packet(kAcknowledge);
    const std::size_t n = m_script.data.size();
    // Replies to every command but an acknowledge begin with an acknowledge; unknown commands get
    // nothing.
    switch (command) {
        case kHeader:
            return {ack + Packet(kContinue)};
        case kData: {
            std::vector<double> list;
            // The data is a count word followed by that many reals. Decoding stops early when the
            // data runs out, and an unreadable real counts as 0.
            const qsizetype count = data.size() >= 2 ? (Byte(data, 0) | (Byte(data, 1) << 8)) : 0;
            for (qsizetype i = 0; i < count && 2 + (i + 1) * kRealSize <= data.size(); ++i)
                list.push_back(RealValue(data.sliced(2 + i * kRealSize, kRealSize)).value_or(0));
            // "12,41,0" asks for one reading of the first channel now: the next data request
            // gets one value, the next of the script's list, so a run draws its curve.
            m_oneValueDue = list == std::vector<double>{12, 41, 0} && n > 0;
            m_received.push_back(std::move(list));
            return {ack};
        }
        case kEnd:
            return {ack};
        case kRequest: {
            QByteArray header;
            // Announces the size of the coming list: 2 count bytes plus 10 per real, with one real
            // when a single reading is due.
            AppendWord(header, static_cast<unsigned>(2 + kRealSize * (m_oneValueDue ? 1 : n)));
            header.append(static_cast<char>(4));
            header.append(static_cast<char>(7));
            header.append("cbldata");
            return {ack + Packet(kHeader, header)};
        }
        case kContinue: {
            if (m_oneValueDue) {
                m_oneValueDue = false;
                // The single reading walks the script's list and wraps, so with three values the
                // fourth such reading gives the first again. n is above 0 because m_oneValueDue
                // requires it.
                const std::size_t i = m_nextValue++ % n;
                return {ack + Packet(kData, ListData(i, 1, 1))};
            }
            if (m_script.fault == LinkFault::ShortList && n > 0)
                return {ack + Packet(kData, ListData(0, n - 1, n))};
            // Sends the first half now and the rest after the program's acknowledge: with five
            // values, 2 now and then 3.
            if (m_script.fault == LinkFault::MoreData && n > 1) {
                m_secondHalfDue = true;
                return {ack + Packet(kData, ListData(0, n / 2, n / 2))};
            }
            return {ack + Packet(kData, ListData(0, n, n))};
        }
        case kAcknowledge:
            if (m_secondHalfDue) {
                m_secondHalfDue = false;
                // The second half follows an end packet in the same reply.
                return {Packet(kEnd) + Packet(kData, ListData(n / 2, n - n / 2, n - n / 2))};
            }
            return {};
        default:
            return {};
    }
}

// A packet is a 4-byte head, with a little-endian data length in bytes 2-3, then data and a 2-byte
// checksum when the length is above 0. An incomplete packet stays in input for the next call; a
// complete one is removed whether its checksum holds or not.
std::vector<QByteArray> LinkResponder::Take(QByteArray& input) {
    std::vector<QByteArray> out;
    while (input.size() >= 4) {
        const qsizetype length = Byte(input, 2) | (Byte(input, 3) << 8);
        const qsizetype size = length == 0 ? 4 : 4 + length + 2;
        if (input.size() < size)
            break;
        const QByteArrayView data = QByteArrayView(input).sliced(4, length);
        const bool good =
            length == 0 || Sum(data) == static_cast<unsigned>(Byte(input, 4 + length) |
                                                              (Byte(input, 5 + length) << 8));
        if (good) {
            for (QByteArray& reply : Answer(Byte(input, 1), data)) {
                // NoAcknowledge withholds every answer, not only acknowledges; ShortReply keeps
                // the first three bytes of each.
                if (m_script.fault == LinkFault::NoAcknowledge)
                    continue;
                if (m_script.fault == LinkFault::ShortReply)
                    reply.truncate(3);
                out.push_back(std::move(reply));
            }
        }
        input.remove(0, size);
    }
    return out;
}

bool IsLinkDirective(const QByteArray& word) {
    return word == "protocol" || word == "link-data" || word == "link-fault";
}

// Returns an empty string on success. "protocol link" must come first, and a repeated one starts a
// fresh LinkScript without the earlier data and fault.
QString ReadLinkDirective(std::optional<LinkScript>& link, const QByteArray& word,
                          const QByteArray& rest) {
    if (word == "protocol") {
        if (rest != "link")
            return QStringLiteral("the only protocol is link");
        link.emplace();
        return {};
    }
    if (!link)
        return QStringLiteral("link directives follow \"protocol link\"");
    if (word == "link-data") {
        // Each whitespace-separated number is checked and then stored as text. An empty rest
        // splits into one empty word, which does not read, so a link-data line with no numbers is
        // an error.
        for (const QByteArray& number : rest.simplified().split(' ')) {
            if (!LinkRealFromText(number))
                return QStringLiteral("link-data takes decimal numbers");
            link->data.push_back(number);
        }
        return {};
    }
    static const std::pair<const char*, LinkFault> kFaults[] = {
        {"none", LinkFault::None},
        {"no-ack", LinkFault::NoAcknowledge},
        {"wrong-command", LinkFault::WrongCommand},
        {"short-reply", LinkFault::ShortReply},
        {"short-list", LinkFault::ShortList},
        {"more-data", LinkFault::MoreData},
    };
    // Fault names must match exactly.
    for (const auto& [name, fault] : kFaults) {
        if (rest == name) {
            link->fault = fault;
            return {};
        }
    }
    return QStringLiteral("unknown link fault");
}

}  // namespace velora::sim
