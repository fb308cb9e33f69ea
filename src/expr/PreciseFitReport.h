#pragma once
// What "Præcis fit" tells: the memo lines and the message of a fit that gave no result, and
// the press itself, which takes the parameters only from a converged fit.

#include <QChar>
#include <QString>
#include <QStringList>
#include <array>

#include "expr/PreciseFit.h"

namespace velora::core {
class AppState;
}

namespace velora::expr {

// v ± u as a reader writes it: u to 2 significant digits and v rounded to the same place
// ("214 ± 12", "0,55 ± 0,10").
QString UncertainValueText(double v, double u, QChar decimal);

// "± 12": u as UncertainValueText writes it beside v.
QString UncertaintyText(double v, double u, QChar decimal);

// "Præcis fit: f(t) = ...", a line per parameter that took part, then E, the degrees of
// freedom and s with 5 significant digits.
QStringList PreciseFitMemoLines(const PreciseFitResult& r, const QString& formula, QChar decimal);

// Why a fit gave no result, for the message dialog; empty when it converged.
QString PreciseFitFailureText(const PreciseFitResult& r);

// The button: fits the parameters that take part from their current values. Converged, the
// parameters take the result, the curve is drawn at them and the memo gets the report; else a
// message says why and the parameters stay as they were.
PreciseFitResult PressPreciseFit(core::AppState& state, const std::array<bool, 4>& takesPart);

}  // namespace velora::expr
