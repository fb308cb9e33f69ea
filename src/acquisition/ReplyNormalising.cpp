// The cleaning of a reply before it is compared.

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

}  // namespace velora::acquisition
