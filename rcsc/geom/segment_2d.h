// Line segments between two points.
#ifndef RCSC_GEOM_SEGMENT_2D_H
#define RCSC_GEOM_SEGMENT_2D_H

#include <rcsc/geom/angle_deg.h>
#include <rcsc/geom/line_2d.h>
#include <rcsc/geom/vector_2d.h>

#include <algorithm>
#include <cmath>

namespace rcsc {

/// The closed segment from `origin()` to `terminal()`. A zero-length segment behaves as a
/// single point.
class Segment2D {
public:
    /// Distance (metres) within which a point counts as lying on the segment.
    static constexpr double EPSILON = 1.0e-6;

    /// The segment from (0, 0) to (0, 0).
    Segment2D() = default;
    /// The segment from p1 to p2.
    Segment2D(const Vector2D& p1, const Vector2D& p2) : origin_(p1), terminal_(p2) {}
    /// The segment starting at `origin` with the given length and direction.
    Segment2D(const Vector2D& origin, double length, const AngleDeg& dir)
        : origin_(origin), terminal_(origin + Vector2D::polar2vector(length, dir)) {}

    /// Start point.
    const Vector2D& origin() const { return origin_; }
    /// End point.
    const Vector2D& terminal() const { return terminal_; }
    /// Length.
    double length() const { return origin_.dist(terminal_); }
    /// Mid point.
    Vector2D center() const { return (origin_ + terminal_) * 0.5; }
    /// Direction from origin to terminal (0 for a zero-length segment).
    AngleDeg direction() const { return (terminal_ - origin_).th(); }
    /// The infinite line through the segment, directed from origin to terminal.
    Line2D line() const { return Line2D(origin_, terminal_); }

    /// The point of the segment nearest to p (the origin for a zero-length segment).
    Vector2D nearestPoint(const Vector2D& p) const {
        const Vector2D d = terminal_ - origin_;
        const double len2 = d.r2();
        if (len2 == 0.0) return origin_;
        const double t = std::clamp((p - origin_).innerProduct(d) / len2, 0.0, 1.0);
        return origin_ + d * t;
    }
    /// Foot of the perpendicular from p when it falls on the segment, else INVALIDATED.
    Vector2D projection(const Vector2D& p) const {
        const Vector2D d = terminal_ - origin_;
        const double len2 = d.r2();
        if (len2 == 0.0) return origin_;
        const double t = (p - origin_).innerProduct(d) / len2;
        if (t < 0.0 || t > 1.0) return Vector2D::INVALIDATED;
        return origin_ + d * t;
    }
    /// Distance from p to the nearest point of the segment.
    double dist(const Vector2D& p) const { return p.dist(nearestPoint(p)); }
    /// True when p lies on the segment within EPSILON.
    bool contains(const Vector2D& p) const { return dist(p) <= EPSILON; }

    /// True when the two segments share at least one point (touching ends and collinear
    /// overlaps included).
    bool intersects(const Segment2D& s) const {
        const double d1 = cross(s.origin_, s.terminal_, origin_);
        const double d2 = cross(s.origin_, s.terminal_, terminal_);
        const double d3 = cross(origin_, terminal_, s.origin_);
        const double d4 = cross(origin_, terminal_, s.terminal_);
        if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) return true;
        // Touching or collinear cases: one end point lies on the other segment.
        return s.contains(origin_) || s.contains(terminal_) || contains(s.origin_) || contains(s.terminal_);
    }

    /// The common point of the two segments; Vector2D::INVALIDATED when they do not meet.
    /// For collinear overlapping segments, the shared end point nearest to this origin.
    Vector2D intersection(const Segment2D& s) const {
        const Vector2D p = Line2D::intersection(line(), s.line());
        if (p.isValid()) return (contains(p) && s.contains(p)) ? p : Vector2D::INVALIDATED;
        // Parallel or degenerate: look for shared end points.
        Vector2D best = Vector2D::INVALIDATED;
        double best_d2 = 0.0;
        for (const Vector2D& q : {origin_, terminal_, s.origin_, s.terminal_}) {
            if (!contains(q) || !s.contains(q)) continue;
            const double d2 = q.dist2(origin_);
            if (!best.isValid() || d2 < best_d2) {
                best = q;
                best_d2 = d2;
            }
        }
        return best;
    }

    /// Where the segment crosses the line `l`; INVALIDATED when it does not (or lies on it).
    Vector2D intersection(const Line2D& l) const {
        const Vector2D p = Line2D::intersection(line(), l);
        return (p.isValid() && contains(p)) ? p : Vector2D::INVALIDATED;
    }

private:
    /// z of (b - a) x (p - a): the side of line a-b on which p lies.
    static double cross(const Vector2D& a, const Vector2D& b, const Vector2D& p) {
        return (b - a).outerProduct(p - a);
    }

    Vector2D origin_;
    Vector2D terminal_;
};

}  // namespace rcsc

#endif
