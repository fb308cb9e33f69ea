#pragma once
// The titration model's pH curve without the window: pKw, the pK values in use with their
// equivalence volumes, the equivalence points the search finds and on request the curve: the
// report of "velora-cli titrate".

#include <QString>
#include <optional>

#include "expr/VerbOutput.h"

namespace velora::core {
class AppState;
}

namespace velora::graph {

struct TitrationRequest {
    // An entry of the acid or base list (its name, case-insensitive), a pK text ("*4.76",
    // "2.15/7.20/12.15") or "stærk".
    QString Acid, Base;
    double AcidConc = 0.0, BaseConc = 0.0;
    bool AcidTitrated = true;  // the acid titrated with the base; else the base with the acid
    double Volume = 0.0;       // of the titrand
    double MaxVolume = 100.0;  // of the titrant, the curve's end
    double Temperature = 25.0;
    std::optional<double> Points;  // the model's points; the model's default when not given
    bool IonicStrength = false;
    bool Curve = false;
};

// Exit 0, 1 an unknown name or a value out of range (the Danish reason on stderr).
expr::VerbOutput ReportTitration(core::AppState& state, const TitrationRequest& request);

}  // namespace velora::graph
