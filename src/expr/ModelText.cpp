/*
 * Turns doubles into dialog and message texts with a caller-chosen decimal character, and reads
 * typed numbers that use a comma or a point.
 */
#include "expr/ModelText.h"

#include <charconv>
#include <cmath>
#include <string>

#include "core/NumberText.h"
#include "core/text/NumberRead.h"

namespace velora::expr {

namespace {

QString WithDecimal(const char* first, const char* last, QChar decimal) {
    QString text = QString::fromLatin1(first, static_cast<qsizetype>(last - first));
    // to_chars always writes '.' as the decimal point, so it is swapped for the caller's
    // character; exponent digits are left as they are.
    text.replace(u'.', decimal);
    return text;
}

}  // namespace

QString FixedNumberText(double v, int decimals, QChar decimal) {
    // NaN and infinities give an empty text.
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
    // Example: 1234567 with 3 digits gives "1.23e+06"; a text too long for the buffer gives an
    // empty result.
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
    return core::text::ReadNumber(QStringView(text).trimmed(), core::text::DecimalComma::Accepted);
}

}  // namespace velora::expr
