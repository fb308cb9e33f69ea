#pragma once
// The numeric codes that the store, the graph set and the data files hold as plain integers,
// named once here. The enums keep the stored integer type, so a field stays a std::uint16_t (as
// the files write it) and compares with the names directly.

#include <cstdint>

namespace velora::core {

// ShellState::RunMode: what "Mål" starts.
enum RunModeCode : std::uint16_t {
    RunModeTimed = 1,       // a timed measurement of MaxPoints points
    RunModeContinuous = 2,  // the rolling view that runs until "Stop"
};

// RunState::AcquisitionKind: what each tick of a run does. The kinds the program refers to by
// number; the instrument subsystems add theirs as they come.
enum AcquisitionKindCode : std::uint16_t {
    AcquireTimedReading = 0,       // one instrument (or the simulation), read at the interval
    AcquireMultiValue = 3,         // a logger's or handheld meter's several values a reading
    AcquireCountingHistogram = 9,  // "&Poisson ...": each reading adds a count to a bin
    AcquireTerminal = 19,          // the terminal's "&Send": other commands stop it silently
    AcquireTwoInstruments = 24,
    AcquireSoundCapture = 25,  // the sound card face: one capture, polled until complete
    AcquireSoundReading = 27,  // the sound-card menu's measurement, then the display step
    AcquireSeveralInstruments = 37,
};

// ShellState::ApparatusNumber while the two- or several-instrument mode is chosen.
inline constexpr std::uint16_t TwoInstrumentsNumber = 199;
inline constexpr std::uint16_t SeveralInstrumentsNumber = 198;

// The catalogue numbers whose commands the main window and the graph show or change by name:
// the instrument table's rows of the same numbers bring the decoders and menus behind them.
inline constexpr std::uint16_t LuminometerNumber = 29;  // "BioOrbit kontrol..."
inline constexpr std::uint16_t SoundCardNumber = 40;    // the sound-card face's commands
inline constexpr std::uint16_t AutoburetteNumber = 85;  // "ABU kontrol...", its own titration

// ShellState::PanelMode: the face of the main window (panel, tools menu and pop-up).
enum PanelModeCode : std::uint16_t {
    ModeNone = 0,  // nothing chosen, or an instrument chosen but not measured
    ModeAnalysis = 2,
    ModeMeasuring = 3,
    ModeMathematics = 4,
    ModeSound = 5,
    ModeGamma = 6,
    ModeTitration = 7,
    ModeSpectrumPicture = 8,
};

// RunState::TriggerKind: what a run waits for before its first point.
enum TriggerKindCode : std::uint16_t {
    TriggerOff = 0,
    TriggerBelow = 1,    // "Mindre": the reading at or below the level
    TriggerAbove = 2,    // "Større": at or above it
    TriggerFalling = 3,  // "Faldende": fallen by the level from the first reading
    TriggerRising = 4,   // "Stigende": risen by it
    TriggerClock = 5,    // "Ur": the clock reaches the time
};
inline constexpr std::uint16_t LastTriggerKind = TriggerClock;

// AlarmSettings' Ymin/YmaxAlarmAction, and what MeasurementCycle::CheckAlarms asks for.
enum AlarmActionCode : std::uint16_t {
    AlarmActionNone = 0,  // "ingen"
    AlarmActionTone = 1,  // "lydsignal"
    AlarmActionStop = 2,  // "stop måling"
};

// SoundViewState::ModifierState: the modifier of the window's last key (Alt also marks the
// Fourier dialog's scan).
enum ModifierCode : std::uint16_t {
    ModifierNone = 0,
    ModifierShift = 1,
    ModifierCtrl = 2,
    ModifierAlt = 3,
};

// MeasurementStore::GraphStyle: how a column is drawn.
enum GraphStyleCode : std::uint16_t {
    GraphStylePoints = 1,    // ordinary points and lines
    GraphStyleRunLine = 2,   // drawn continuously during a run; autoscale leaves room to the right
    GraphStyleCounting = 3,  // counting histogram: a bar per value, no markers
    GraphStyleFunction = 4,  // the mathematics mode's function plot
    GraphStyleBlocks = 5,    // block display: a new segment every 100 points
};
inline constexpr std::uint16_t LastGraphStyle = GraphStyleBlocks;

// GraphState::AxisType. 2, 3 and 4 are known to autoscale only (room below, left, or both).
enum AxisTypeCode : std::uint16_t {
    AxisCross = 1,          // arrowed cross, break marks on both axes
    AxisRoomBelow = 2,      // autoscale: room below the first axis
    AxisRoomLeft = 3,       // autoscale: room left of the second axis
    AxisRoomBoth = 4,       // autoscale: both
    AxisCrossZeroX = 5,     // the first axis' range includes 0
    AxisCrossZeroY = 6,     // the second axis' range includes 0, yorigin 0
    AxisCrossZeroBoth = 7,  // both ranges include 0, yorigin 0
    AxisBox = 8,            // a rectangle with ticks on its edges
};
// Every type above the cross types is drawn as a box.
inline bool IsBoxAxis(std::uint16_t axisType) {
    return axisType > AxisCrossZeroBoth;
}

// GraphState::GridType.
enum GridTypeCode : std::uint16_t {
    GridNone = 0,
    GridDots = 1,           // a pixel at each crossing
    GridCrosses = 2,        // a small cross at each crossing
    GridDashedRows = 3,     // dashed horizontal lines
    GridDashedColumns = 4,  // dashed vertical lines
    GridDashedBoth = 5,
};
inline constexpr std::uint16_t LastGridType = GridDashedBoth;

// MeasurementStore::AxisTransform: the first axis' part (bits 0-1), the second axis' part
// (bits 2-3), each none, ln or a logarithmic axis, or the derivative alone (bit 4).
enum AxisTransformKind : std::uint16_t {
    TransformNone = 0,
    TransformLn = 1,
    TransformLogAxis = 2,
};
inline constexpr std::uint16_t TransformLnX = 1;
inline constexpr std::uint16_t TransformLogX = 2;
inline constexpr std::uint16_t TransformLnY = 4;
inline constexpr std::uint16_t TransformLogY = 8;
inline constexpr std::uint16_t TransformDerivative = 16;

inline constexpr unsigned XTransformOf(std::uint16_t t) {
    return t & 3u;
}
inline constexpr unsigned YTransformOf(std::uint16_t t) {
    return (t >> 2) & 3u;
}
inline constexpr bool DerivativeOn(std::uint16_t t) {
    return (t & TransformDerivative) != 0;
}
inline constexpr bool LogXAxis(std::uint16_t t) {
    return XTransformOf(t) == TransformLogAxis;
}
inline constexpr bool LogYAxis(std::uint16_t t) {
    return YTransformOf(t) == TransformLogAxis;
}
// A logarithmic axis on either side: the graph is then drawn with box axes and no grid.
inline constexpr bool HasLogAxis(std::uint16_t t) {
    return LogXAxis(t) || LogYAxis(t);
}

}  // namespace velora::core
