#pragma once
// The graph picture's description: the world rectangle (AxisFrame) and the frame a run started
// with, the plot area in pixels, axis and grid styles, the styles of the 19 y columns, the alarm
// lines and the model curve's style. Plain data; the graph engine draws from it.

#include <QFont>
#include <cstdint>

#include "core/CheckedArray.h"
#include "core/Codes.h"
#include "core/StoreLimits.h"

namespace velora::core {

// Colours are 0x00BBGGRR values, as stored in the program's files.
using ColourValue = std::uint32_t;
inline constexpr ColourValue ColourBlack = 0x000000;
inline constexpr ColourValue ColourNavy = 0x800000;
inline constexpr ColourValue ColourSilver = 0xC0C0C0;
inline constexpr ColourValue ColourGreen = 0x008000;
inline constexpr ColourValue ColourRed = 0x0000FF;
inline constexpr ColourValue ColourBlue = 0xFF0000;

// The default leaves room left of and below the axes for their labels.
struct AxisFrame {
    double xmin = -1.0;
    double xmax = 10.0;
    double xorigin = 0.0;
    double xunit = 1.0;
    double ymin = -1.0;
    double ymax = 10.0;
    double yorigin = 0.0;
    double yunit = 1.0;
    bool operator==(const AxisFrame&) const = default;
};

struct Viewport {
    std::uint16_t PlotWidth = 600;
    std::uint16_t PlotHeight = 440;
    std::uint16_t PlotLeft = 0;
    std::uint16_t PlotTop = 0;
    std::uint16_t FrameMarginLeft = 0;  // room for labels with the box axes
    std::uint16_t FrameMarginBottom = 0;
};

// Line types: 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot, 5 none.
// Marker types: 0 plus, 1 diagonal cross, 2 diamond, 3 filled square, 4 small cross, 5 pixel,
// 6 none; 7 (off for regression) and 8 (end mark) are drawn by the program only.
inline constexpr std::uint16_t LineNone = 5;
inline constexpr std::uint16_t MarkerNone = 6;
inline constexpr std::uint16_t MarkerOff = 7;
inline constexpr std::uint16_t MarkerEnd = 8;

// The style block of the y columns, copied whole by the format dialog for cancel.
struct GraphSet {
    CheckedArray<ColourValue, ColumnCount + 1> LineColour;  // index 1..19
    CheckedArray<ColourValue, ColumnCount + 1> MarkerColour;
    CheckedArray<std::uint16_t, ColumnCount + 1> LineType;
    CheckedArray<std::uint16_t, ColumnCount + 1> MarkerType;
    CheckedArray<std::uint8_t, ColumnCount + 1> MarkerShown;
    CheckedArray<std::uint8_t, ColumnCount + 1> LineShown;

    GraphSet();
    // MarkerShown and LineShown follow the types.
    void UpdateShown(int k) {
        MarkerShown[k] = MarkerType[k] < MarkerNone ? 1 : 0;
        LineShown[k] = LineType[k] < LineNone ? 1 : 0;
    }
    bool operator==(const GraphSet&) const = default;
};

struct AlarmSettings {
    std::uint8_t YminAlarmOn = 0;
    std::uint8_t YmaxAlarmOn = 0;
    double YminAlarm = 0.0;
    double YmaxAlarm = 0.0;
    ColourValue YminAlarmColour = ColourBlue;
    ColourValue YmaxAlarmColour = ColourRed;
    std::uint16_t YminAlarmAction = 0;  // 0 "ingen", 1 "lydsignal", 2 "stop måling"
    std::uint16_t YmaxAlarmAction = 0;
    bool operator==(const AlarmSettings&) const = default;
};

struct GraphState {
    AxisFrame Frame;
    AxisFrame StartFrame;
    Viewport View;
    std::uint16_t PlotFirst = 1;
    std::uint16_t PlotLast = 0;
    std::uint16_t AxisType = AxisCross;  // AxisTypeCode
    std::uint16_t GridType = GridDots;   // GridTypeCode
    ColourValue AxisColour = ColourBlack;
    ColourValue ToolColour = ColourNavy;
    ColourValue GridColour = ColourSilver;
    int MinorTicksX = 5;
    int MinorTicksY = 5;
    int GridDivX = 1;
    int GridDivY = 1;
    double LabelFactorX = 1.0;
    double LabelFactorY = 1.0;
    std::uint8_t HoldAxes = 0;
    GraphSet Styles;
    AlarmSettings Alarms;
    ColourValue ModelColour = ColourGreen;
    std::uint8_t ModelShown = 0;
    std::uint8_t ModelEdges = 0;
    QFont Font;  // the graph font ("&Skrifttype for graf ...")
};

// The default colours of the 19 columns.
ColourValue DefaultColumnColour(int k);

}  // namespace velora::core
