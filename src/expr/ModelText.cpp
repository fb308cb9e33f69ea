#include "expr/ModelText.h"

#include <charconv>
#include <cmath>
#include <string>

#include "core/NumberText.h"

namespace velora::expr {

namespace {

QString WithDecimal(const char* first, const char* last, QChar decimal) {
    QString text = QString::fromLatin1(first, static_cast<qsizetype>(last - first));
    text.replace(u'.', decimal);
    return text;
}

}  // namespace

QString FixedNumberText(double v, int decimals, QChar decimal) {
    if (!std::isfinite(v))
        return QString();
    QString text = core::FixedText(v, decimals, decimal);
    // A value that rounds to zero is shown without a sign.
    if (text.startsWith(u'-') && text.mid(1).count(u'0') == text.size() - 2)
        text.remove(0, 1);
    return text;
}

QString SignificantText(double v, int digits, QChar decimal) {
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, digits);
    return r.ec == std::errc() ? WithDecimal(buf, r.ptr, decimal) : QString();
}

std::string ShortestNumberText(double v) {
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

QString ExactNumberText(double v) {
    return QString::fromStdString(ShortestNumberText(v));
}

std::optional<double> ReadNumber(const QString& text) {
    std::string ascii;
    for (QChar c : text.trimmed()) {
        if (c.unicode() > 0x7F)
            return std::nullopt;
        ascii.push_back(c == u',' ? '.' : static_cast<char>(c.unicode()));
    }
    const char* first = ascii.data();
    const char* last = first + ascii.size();
    if (first != last && *first == '+')
        ++first;
    double v = 0.0;
    const auto r = std::from_chars(first, last, v);
    if (first == last || r.ec != std::errc() || r.ptr != last || !std::isfinite(v)) {
        return std::nullopt;
    }
    return v;
}

}  // namespace velora::expr
