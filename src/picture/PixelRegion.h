#pragma once
// A region of the picture between two corner columns and rows; the pixels strictly between the
// corners are the ones measured. Drag corners are unsigned 16-bit values that wrap when the
// mouse leaves the picture, so every region is clamped to the picture before a pixel is read.

#include <algorithm>

namespace velora::picture {

struct PixelRegion {
    int X1 = 0;
    int X2 = 0;
    int Y1 = 0;
    int Y2 = 0;
    int Columns() const { return std::max(0, X2 - X1 - 1); }
    int Rows() const { return std::max(0, Y2 - Y1 - 1); }
    bool operator==(const PixelRegion&) const = default;
};

// The corners sorted and clamped to 0..w - 1 and 0..h - 1.
inline PixelRegion ClampRegion(int xa, int ya, int xb, int yb, int w, int h) {
    const auto cx = [w](int v) { return std::clamp(v, 0, std::max(0, w - 1)); };
    const auto cy = [h](int v) { return std::clamp(v, 0, std::max(0, h - 1)); };
    return {cx(std::min(xa, xb)), cx(std::max(xa, xb)), cy(std::min(ya, yb)), cy(std::max(ya, yb))};
}

inline PixelRegion ClampRegion(const PixelRegion& r, int w, int h) {
    return ClampRegion(r.X1, r.Y1, r.X2, r.Y2, w, h);
}

}  // namespace velora::picture

namespace velora::picture {

// A drag corner as the mouse tools keep it (unsigned 16 bits): a drag past the left or top edge
// wrapped to a large value, which is a negative position, not one beyond the far edge.
inline int CornerPosition(unsigned short stored) {
    return stored >= 0x8000 ? static_cast<int>(stored) - 0x10000 : static_cast<int>(stored);
}

}  // namespace velora::picture
