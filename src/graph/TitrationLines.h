#pragma once
// What the titration model shows besides its curve: the equivalence volumes and half-equivalence
// pK values as lines in world coordinates with their labels, and the summary for the memo.

#include <QChar>
#include <QString>
#include <QStringList>
#include <vector>

#include "core/GraphState.h"
#include "core/TitrationSettings.h"

namespace velora::graph {

// One line of the pK picture. A vertical line stands at an equivalence volume from yorigin to
// ymax, labelled with the volume; a horizontal one runs at a pK value (acids) or 14 - pKb (bases)
// from xmin to the half-equivalence volume, labelled with its height.
struct PkSegment {
    bool Vertical = false;
    double X1 = 0.0, Y1 = 0.0, X2 = 0.0, Y2 = 0.0;
    QString Label;
};

// The lines for the settings and frame; the horizontal ones are left out while the derivative is
// shown. A line whose volume would divide by a concentration of 0 is left out.
std::vector<PkSegment> PkSegments(const core::TitrationSettings& t, const core::AxisFrame& frame,
                                  bool derivativeShown, QChar decimal);

// The equivalence volumes of the pK values in use: i * sample volume * concentration / titrant
// concentration; empty when the titrant concentration is 0.
std::vector<double> EquivalenceVolumes(const core::PkValues& pk, double sampleVolume,
                                       double concentration, double titrantConcentration);

// The memo lines of "Memo".
QStringList MemoSummary(const core::TitrationSettings& t, QChar decimal);

}  // namespace velora::graph
