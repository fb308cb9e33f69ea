// The frames of the frame protocol and the cleaning of a reply before it is compared.

#include "acquisition/ReplyNormalising.h"

#include <algorithm>

namespace velora::acquisition {

namespace {

constexpr int kShortReply = 5;
constexpr int kCleanLimit = 100;

}  // namespace

QByteArray CleanReply(QByteArrayView reply) {
    if (reply.size() <= kShortReply)
        return reply.toByteArray();
    qsizetype n = reply.size();
    if (reply[0] == Stx && static_cast<std::uint8_t>(reply[1]) > kShortReply)
        n = static_cast<std::uint8_t>(reply[1]);
    // A length byte may promise more than arrived.
    n = std::min({n, static_cast<qsizetype>(kCleanLimit), reply.size()});
    QByteArray kept;
    for (qsizetype i = 0; i < n; ++i) {
        const auto b = static_cast<std::uint8_t>(reply[i]);
        if (b >= 32 && b <= 150)
            kept.append(static_cast<char>(b));
    }
    if (kept.size() > 1 && kept[0] == '&')
        kept.remove(0, 1);
    return kept;
}

QByteArray BuildFrame(std::uint8_t command, QByteArrayView data) {
    constexpr qsizetype kMaxData = 250;
    data = data.first(std::min(data.size(), kMaxData));
    QByteArray frame;
    frame.append(Stx);
    frame.append(static_cast<char>(data.size() + 5));
    frame.append(static_cast<char>(command));
    frame.append(data.data(), data.size());
    unsigned sum = 0;
    for (const char c : frame)
        sum += static_cast<std::uint8_t>(c);
    sum += static_cast<std::uint8_t>(Etx);
    frame.append(static_cast<char>((256 - sum % 256) % 256));
    frame.append(Etx);
    return frame;
}

}  // namespace velora::acquisition
