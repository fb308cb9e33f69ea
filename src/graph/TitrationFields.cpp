/*
 * Reads a typed model value: the normalised text must be consumed entirely by from_chars, must be
 * finite and must lie inside the field's range, or nothing is returned.
 */
#include "graph/TitrationFields.h"

#include <charconv>
#include <cmath>

namespace velora::graph {

std::optional<double> ReadModelField(const QString& text, FieldRange range) {
    QString t = text;
    t.remove(u' ');
    // "3," becomes "3,0" and then "3.0", which reads as 3.
    if (t.endsWith(u',') || t.endsWith(u'.'))
        t.append(u'0');
    t.replace(u',', u'.');
    const QByteArray ascii = t.toLatin1();
    // toLatin1 turns characters outside Latin-1 into '?', so a '?' refuses the field.
    if (ascii.isEmpty() || ascii.contains('?'))
        return std::nullopt;
    double v = 0.0;
    const char* end = ascii.constData() + ascii.size();
    const auto [ptr, ec] = std::from_chars(ascii.constData(), end, v);
    if (ec != std::errc() || ptr != end || !std::isfinite(v))
        return std::nullopt;
    if (v < range.Min || v > range.Max || (range.Positive && v <= 0.0))
        return std::nullopt;
    return v;
}

}  // namespace velora::graph
