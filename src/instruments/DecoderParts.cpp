/*
 * Small helpers shared by the decoder families. They cut a reply by text or by count, and turn a
 * missing number into the error word. In simulation they read field k as the number k. They map
 * the meters' code page 437 degree and micro signs to their Windows-1252 codes before decoding a
 * name, and they mark a reading failed.
 */
#include "instruments/DecoderParts.h"

#include <algorithm>

#include "core/text/Windows1252.h"

namespace velora::instruments::decoders {

using namespace acquisition;

// Only the first match is removed; when what does not occur, the text comes back unchanged.
QByteArray DeleteFirst(QByteArrayView text, QByteArrayView what) {
    QByteArray out = text.toByteArray();
    if (const qsizetype at = out.indexOf(what); at >= 0)
        out.remove(at, what.size());
    return out;
}

QByteArray DeleteLeading(QByteArrayView text, qsizetype n) {
    return text.sliced(std::min(n, text.size())).toByteArray();
}

QByteArray OrError(const std::optional<QByteArray>& number) {
    return number ? *number : QByteArray(ErrorWord);
}

QByteArray FieldText(QByteArrayView field) {
    return OrError(NumberField(field));
}

QByteArray SimulatedField(const DecodeInput& in, const QList<QByteArray>& fields, qsizetype k) {
    if (in.Simulation)
        return Shortest(static_cast<double>(k));
    return FieldAt(fields, k);
}

std::optional<double> FieldValue(const DecodeInput& in, const QList<QByteArray>& fields,
                                 qsizetype k) {
    return ReadField(SimulatedField(in, fields, k));
}

QString NameText(QByteArrayView bytes) {
    QByteArray t = bytes.toByteArray();
    t.replace(kDegree, '\xb0');
    t.replace(kMicro, '\xb5');
    return core::text::DecodeWindows1252(t);
}

void Fail(Decoded& out) {
    out.Text = ErrorWord;
    out.Failed = true;
}

}  // namespace velora::instruments::decoders
