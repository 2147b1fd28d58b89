// Half-lines starting at a point.
#ifndef RCSC_GEOM_RAY_2D_H
#define RCSC_GEOM_RAY_2D_H

#include <rcsc/geom/angle_deg.h>
#include <rcsc/geom/line_2d.h>
#include <rcsc/geom/vector_2d.h>

namespace rcsc {

/// A half-line from `origin()` in direction `dir()`.
class Ray2D {
public:
    /// Parameter tolerance (metres along the ray) under which a point still counts as
    /// ahead of the origin, so a crossing exactly at the origin survives rounding.
    static constexpr double EPSILON = 1.0e-9;

    /// The ray from (0, 0) along +x.
    Ray2D() : origin_(0.0, 0.0), dir_(0.0) {}
    /// The ray from `origin` in direction `dir`.
    Ray2D(const Vector2D& origin, const AngleDeg& dir) : origin_(origin), dir_(dir) {}
    /// The ray from `origin` through `through`; direction 0 when the two points are equal.
    Ray2D(const Vector2D& origin, const Vector2D& through) : origin_(origin), dir_((through - origin).th()) {}

    /// Start point.
    const Vector2D& origin() const { return origin_; }
    /// Direction.
    const AngleDeg& dir() const { return dir_; }
    /// The infinite line carrying the ray, directed like it.
    Line2D line() const { return Line2D(origin_, dir_); }

    /// Signed distance of the projection of p along the ray (negative when p is behind).
    double along(const Vector2D& p) const { return (p.x - origin_.x) * dir_.cos() + (p.y - origin_.y) * dir_.sin(); }

    /// True when p lies within `thr_deg` (inclusive) of the ray's direction as seen from
    /// the origin. A point equal to the origin has direction 0.
    bool inRightDir(const Vector2D& p, double thr_deg = 10.0) const {
        return ((p - origin_).th() - dir_).abs() <= thr_deg;
    }

    /// Where the ray meets the infinite line `l`: valid only ahead of the origin (t >= 0);
    /// Vector2D::INVALIDATED when the lines are parallel or the crossing lies behind.
    Vector2D intersection(const Line2D& l) const {
        const Vector2D p = Line2D::intersection(line(), l);
        if (!p.isValid() || along(p) < -EPSILON) return Vector2D::INVALIDATED;
        return p;
    }

    /// Where the two rays meet; Vector2D::INVALIDATED when parallel or behind either origin.
    Vector2D intersection(const Ray2D& r) const {
        const Vector2D p = intersection(r.line());
        if (!p.isValid() || r.along(p) < -EPSILON) return Vector2D::INVALIDATED;
        return p;
    }

private:
    Vector2D origin_;
    AngleDeg dir_;
};

}  // namespace rcsc

#endif
