#pragma once
// The typed fields of the titration model: blanks removed, a trailing "," or "." completed with
// "0", a comma read as the decimal point, and the value inside the field's range.

#include <QString>
#include <optional>

namespace velora::graph {

struct FieldRange {
    double Min = 0.0;
    double Max = 0.0;
    bool Positive = false;  // the value divides: 0 is refused as well
};

inline constexpr FieldRange VolumeRange{0.0, 999.999, true};
inline constexpr FieldRange XmaxAcidRange{0.0, 999.9999, true};  // "Xmaks." with acid titrands
inline constexpr FieldRange ConcentrationRange{0.0, 99.999, false};
inline constexpr FieldRange TitrantPkRange{-20.0, 20.0, false};

std::optional<double> ReadModelField(const QString& text, FieldRange range);

}  // namespace velora::graph
