// Ring slices around a centre point.
#ifndef RCSC_GEOM_SECTOR_2D_H
#define RCSC_GEOM_SECTOR_2D_H

#include <rcsc/geom/angle_deg.h>
#include <rcsc/geom/region_2d.h>
#include <rcsc/geom/vector_2d.h>

#include <cmath>

namespace rcsc {

/// The part of the ring min_r <= d <= max_r around `center()` whose directions lie on the
/// arc swept counter-clockwise on the maths circle (increasing angle) from `angleStart()`
/// to `angleEnd()`, both ends included. So (t - a, t + a) is the cone of width 2a around t
/// and (t + a, t - a) is everything outside that cone; start == end is the single
/// direction start, never the full circle. Radius bounds are inclusive; the centre point
/// itself is inside only when min_r == 0.
class Sector2D : public Region2D {
public:
    /// The sector with the given centre, radii and bounding directions. Negative radii
    /// count as 0; min_r > max_r gives an empty sector.
    Sector2D(const Vector2D& center, double min_r, double max_r, const AngleDeg& start, const AngleDeg& end)
        : center_(center),
          min_r_(min_r < 0.0 ? 0.0 : min_r),
          max_r_(max_r < 0.0 ? 0.0 : max_r),
          start_(start),
          end_(end) {}

    /// Centre.
    const Vector2D& center() const { return center_; }
    /// Inner radius.
    double radiusMin() const { return min_r_; }
    /// Outer radius.
    double radiusMax() const { return max_r_; }
    /// Direction where the arc starts.
    const AngleDeg& angleStart() const { return start_; }
    /// Direction where the arc ends.
    const AngleDeg& angleEnd() const { return end_; }
    /// Width of the arc in degrees, in [0, 360).
    double spanDegree() const {
        double span = std::fmod(end_.degree() - start_.degree(), 360.0);
        if (span < 0.0) span += 360.0;
        return span;
    }

    /// True when p lies within the radius bounds (inclusive) and its direction from the
    /// centre lies on the arc (inclusive, AngleDeg::EPSILON tolerance).
    bool contains(const Vector2D& p) const override {
        const Vector2D rel = p - center_;
        const double d2 = rel.r2();
        if (d2 < min_r_ * min_r_ || d2 > max_r_ * max_r_) return false;
        if (d2 == 0.0) return min_r_ == 0.0;
        return rel.th().isWithin(start_, end_);
    }

    /// Area of the ring slice; 0 for a single-direction sector.
    double area() const override {
        if (max_r_ <= min_r_) return 0.0;
        return AngleDeg::PI * (max_r_ * max_r_ - min_r_ * min_r_) * spanDegree() / 360.0;
    }

private:
    Vector2D center_;
    double min_r_;
    double max_r_;
    AngleDeg start_;
    AngleDeg end_;
};

}  // namespace rcsc

#endif
