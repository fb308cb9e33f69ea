/*
 * Derives the axis labels and status-bar short names from the store's x and y names and its
 * transform code. AxisLabels gives the derivative label alone when the code is exactly
 * TransformDerivative; otherwise it wraps a name in ln() when that axis part is ln. AxisShortNames
 * applies the same rules to shortened names. RebuildAxisLabels stores the labels in XLabel/YLabel,
 * then ShowAxisNames puts the short names into the status bar.
 */
#include "core/AxisLabels.h"

#include "core/AppState.h"

namespace velora::core {

namespace {

QString Ln(const QString& name) {
    return QStringLiteral("ln(") + name + QStringLiteral(")");
}

// dy/dt: a "`" after the quantity's first character (second for pH), "/s" appended, and a
// "1" put into an empty unit so that "y`//s" reads "y`/1/s".
QString DerivativeLabel(const QString& yName) {
    QString label = yName;
    const qsizetype at = yName.startsWith(QStringLiteral("pH")) ? 2 : 1;
    // std::min keeps an empty name in range: the mark then goes at 0, giving "`/s".
    label.insert(std::min(at, label.size()), QLatin1Char('`'));
    label += QStringLiteral("/s");
    const qsizetype pair = label.indexOf(QStringLiteral("//"));
    if (pair >= 0)
        label.insert(pair + 1, QLatin1Char('1'));
    return label;
}

}  // namespace

std::pair<QString, QString> AxisLabels(const QString& xName, const QString& yName,
                                       std::uint16_t transform) {
    QString x = xName;
    QString y = yName;
    if (transform == TransformDerivative)
        return {x, DerivativeLabel(yName)};
    // A log axis (part 2) leaves the name unchanged.
    if ((transform & 3u) == TransformLnX)
        x = Ln(xName);
    if ((transform & 12u) == TransformLnY)
        y = Ln(yName);
    return {x, y};
}

std::pair<QString, QString> AxisShortNames(const QString& xName, const QString& yName,
                                           std::uint16_t transform) {
    QString x = xName.isEmpty() ? QStringLiteral("x") : xName.left(1);
    QString y;
    if (yName == QStringLiteral("pH") || yName == QStringLiteral("mV")) {
        y = yName;
    } else {
        // Keeps the text before the first '/', so "T/°C" gives "T"; pH and mV stay whole.
        const qsizetype slash = yName.indexOf(QLatin1Char('/'));
        y = slash >= 0 ? yName.left(slash) : yName;
        if (y.isEmpty())
            y = QStringLiteral("y");
    }
    if (y.endsWith(QLatin1Char(' ')))
        y.chop(1);
    // A name of a single space is empty after the chop.
    if (y.isEmpty())
        y = QStringLiteral("y");

    if (transform == TransformDerivative)
        return {x, y + QLatin1Char('`')};
    if ((transform & 3u) == TransformLnX)
        x = Ln(x);
    if ((transform & 12u) == TransformLnY)
        y = Ln(y);
    return {x, y};
}

void ShowAxisNames(AppState& state) {
    const auto& s = state.Store;
    const auto [x, y] = AxisShortNames(s.XName, s.YName, s.AxisTransform);
    state.Status().ShowAxisNames(x + QLatin1Char(':'), y + QLatin1Char(':'));
}

void RebuildAxisLabels(AppState& state) {
    auto& s = state.Store;
    std::tie(s.XLabel, s.YLabel) = AxisLabels(s.XName, s.YName, s.AxisTransform);
    ShowAxisNames(state);
}

}  // namespace velora::core
