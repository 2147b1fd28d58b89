// Extents of axis-aligned boxes.
#ifndef RCSC_GEOM_SIZE_2D_H
#define RCSC_GEOM_SIZE_2D_H

#include <cmath>

namespace rcsc {

/// Length (along x) and width (along y) of a box, in metres. A distinct type so that a
/// box built from a corner and a size never mixes up with one built from two corners.
/// Stored as given; Rect2D turns a negative extent into a box on the other side.
class Size2D {
public:
    /// 0 x 0.
    constexpr Size2D() = default;
    /// `length` along x, `width` along y.
    constexpr Size2D(double length, double width) : length_(length), width_(width) {}

    /// Extent along x.
    constexpr double length() const { return length_; }
    /// Extent along y.
    constexpr double width() const { return width_; }
    /// Sets both extents.
    Size2D& assign(double length, double width) { length_ = length; width_ = width; return *this; }
    /// Both extents made non-negative.
    Size2D absSize() const { return Size2D(std::fabs(length_), std::fabs(width_)); }

private:
    double length_ = 0.0;
    double width_ = 0.0;
};

/// Exact comparison.
inline bool operator==(const Size2D& a, const Size2D& b) { return a.length() == b.length() && a.width() == b.width(); }
/// Exact comparison.
inline bool operator!=(const Size2D& a, const Size2D& b) { return !(a == b); }

}  // namespace rcsc

#endif
