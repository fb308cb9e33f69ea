#pragma once
// The mouse tools of the graph picture: which tool the panel's two buttons chose, the drag in
// progress, the last straight line in pixels and the straight lines kept for redraws. Positions
// are picture pixels (origin top left, y downward); stored lines are world coordinates.

#include <QPoint>
#include <array>
#include <cstdint>

namespace velora::core {

// MouseTool: the values the program has always used for the two tools.
enum MouseToolCode : std::uint8_t { MouseToolLine = 0, MouseToolRectangle = 1 };

inline constexpr int StraightLineLimit = 14;

struct StoredLine {
    double X1 = 0.0, Y1 = 0.0, X2 = 0.0, Y2 = 0.0;
    std::uint32_t Colour = 0;
};

// Two pixel ends of a line.
struct PixelLine {
    QPoint P1;
    QPoint P2;
    bool operator==(const PixelLine&) const = default;
};

struct MouseToolState {
    std::uint8_t MouseTool = MouseToolRectangle;
    bool DragActive = false;
    QPoint DragStart;
    QPoint DragCurrent;
    bool MovingLine = false;
    bool EndGrabbed = false;  // the drag moves one end of the last line
    PixelLine LastLinePixels;
    std::array<StoredLine, StraightLineLimit> StoredLines{};  // entry k is StoredLines[k - 1]
    std::uint16_t LineCount = 0;
    // 1 in the graph view; the picture view shows a picture shrunk 2 or 3 times.
    std::uint16_t PictureZoom = 1;

    // The lines are forgotten: nothing is left to move or to grab by an end.
    void ForgetLines() {
        LineCount = 0;
        LastLinePixels = {};
    }
};

}  // namespace velora::core
