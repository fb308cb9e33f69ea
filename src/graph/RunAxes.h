#pragma once
// The axes for a new run: the frame "Reset XY" returns to, the names and frame the instrument
// starts with (through its own start step), the rolling view's time axis and the table headings
// that follow the axis names.

#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "core/GraphState.h"

namespace velora::core {
class AppState;
}

namespace velora::graph {

struct RunAxesResult;

struct RunAxesOptions {
    bool ResponseTime = false;           // the response-time column is written beside the y column
    bool DateTimeColumns = false;        // the table starts with "Dato" and "kl"
    std::optional<QString> SensorYName;  // the chosen sensor's y text
    bool AutoscaleOnStart = true;
    std::optional<core::AxisFrame> KeptFrame;  // the axes the graph had when the dialog opened
    bool XYGraphRun = false;                   // chosen with "(&x, y)- Graf ..."
    bool PulleyAxes = false;                   // the instrument's axes start as t/s and s/m
    // The instrument's own start step: may talk to the instrument, set XName/YName, load a
    // preset frame and add table headings and the y column's decimals to the result.
    std::function<void(core::AppState&, RunAxesResult&)> InstrumentStartStep;
};

struct TableHeading {
    int Column = 1;
    QString Text;
    int Decimals = -1;  // -1: unchanged
    bool operator==(const TableHeading&) const = default;
};

struct RunAxesResult {
    std::vector<TableHeading> Headings;  // for the table window to apply
    int YDecimals = -1;                  // the y column's decimals; -1: unchanged
    bool IndicatorButtonOn = false;      // the pH-indicator button is enabled and visible
    bool IndicatorButtonDown = false;
};

// PrepareRunAxes: called when a run is prepared and when a continuous run starts.
RunAxesResult PrepareRunAxes(core::AppState& state, const RunAxesOptions& options);

}  // namespace velora::graph
