// Circles: open discs for containment, circles for intersections.
#ifndef RCSC_GEOM_CIRCLE_2D_H
#define RCSC_GEOM_CIRCLE_2D_H

#include <rcsc/geom/angle_deg.h>
#include <rcsc/geom/line_2d.h>
#include <rcsc/geom/ray_2d.h>
#include <rcsc/geom/region_2d.h>
#include <rcsc/geom/segment_2d.h>
#include <rcsc/geom/vector_2d.h>

#include <algorithm>
#include <cmath>

namespace rcsc {

/// A circle of `radius()` around `center()`. `contains` is strict: a point on the circle
/// is outside. The intersection functions return the number of solutions (0, 1 or 2) and
/// write only that many of the output points; null output pointers are allowed.
class Circle2D : public Region2D {
public:
    /// Distance (metres) within which a line touching the circle counts as a tangent (one point).
    static constexpr double EPSILON = 1.0e-6;

    /// The circle of radius 0 at (0, 0).
    Circle2D() = default;
    /// The circle of radius r around `center`; a negative radius is taken as its absolute value.
    Circle2D(const Vector2D& center, double r) : center_(center), radius_(std::fabs(r)) {}

    /// Centre.
    const Vector2D& center() const { return center_; }
    /// Radius.
    double radius() const { return radius_; }

    /// True when p is strictly inside (distance < radius); a point on the circle is outside.
    bool contains(const Vector2D& p) const override { return p.dist2(center_) < radius_ * radius_; }
    /// pi * r^2.
    double area() const override { return AngleDeg::PI * radius_ * radius_; }

    /// Crossings with the infinite line `l`, s1 first along the line's direction; a tangent
    /// gives 1; a degenerate line gives 0.
    int intersection(const Line2D& l, Vector2D* s1, Vector2D* s2) const {
        const double n = std::sqrt(l.a() * l.a() + l.b() * l.b());
        if (n == 0.0) return 0;
        const Vector2D foot = l.projection(center_);
        const double d = foot.dist(center_);
        if (d > radius_ + EPSILON) return 0;
        if (std::fabs(d - radius_) <= EPSILON) {
            if (s1) *s1 = foot;
            return 1;
        }
        const double h = std::sqrt(radius_ * radius_ - d * d);
        const Vector2D u(l.b() / n, -l.a() / n);
        if (s1) *s1 = foot - u * h;
        if (s2) *s2 = foot + u * h;
        return 2;
    }

    /// Crossings with the ray (only points at or ahead of its origin), nearest first.
    int intersection(const Ray2D& ray, Vector2D* s1, Vector2D* s2) const {
        Vector2D p[2];
        const int n = intersection(ray.line(), &p[0], &p[1]);
        return keep(n, p, [&](const Vector2D& q) { return ray.along(q) >= -Ray2D::EPSILON; }, s1, s2);
    }

    /// Crossings with the segment (only points on it), s1 nearest to the segment's origin.
    /// A zero-length segment gives 1 when its point lies on the circle.
    int intersection(const Segment2D& seg, Vector2D* s1, Vector2D* s2) const {
        if (seg.length() == 0.0) {
            if (std::fabs(seg.origin().dist(center_) - radius_) > EPSILON) return 0;
            if (s1) *s1 = seg.origin();
            return 1;
        }
        Vector2D p[2];
        const int n = intersection(seg.line(), &p[0], &p[1]);
        return keep(n, p, [&](const Vector2D& q) { return seg.contains(q); }, s1, s2);
    }

    /// Crossings with another circle; tangent circles give 1; concentric or identical
    /// circles give 0. Seen from this centre towards the other one, s1 lies at the smaller
    /// angle (the left on the monitor), s2 at the larger.
    int intersection(const Circle2D& c, Vector2D* s1, Vector2D* s2) const {
        const double d = center_.dist(c.center_);
        if (d < EPSILON) return 0;
        const double sum = radius_ + c.radius_;
        const double diff = std::fabs(radius_ - c.radius_);
        if (d > sum + EPSILON || d < diff - EPSILON) return 0;
        const Vector2D u = (c.center_ - center_) / d;
        const double a = (d * d + radius_ * radius_ - c.radius_ * c.radius_) / (2.0 * d);
        const Vector2D base = center_ + u * a;
        if (std::fabs(d - sum) <= EPSILON || std::fabs(d - diff) <= EPSILON) {
            if (s1) *s1 = base;
            return 1;
        }
        const double h = std::sqrt(std::max(0.0, radius_ * radius_ - a * a));
        const Vector2D normal(-u.y, u.x);  // u turned by +90 degrees
        if (s1) *s1 = base - normal * h;
        if (s2) *s2 = base + normal * h;
        return 2;
    }

private:
    /// Copies the solutions that pass `ok` to s1, s2 in order; returns how many passed.
    template <typename Pred>
    static int keep(int n, const Vector2D* p, Pred ok, Vector2D* s1, Vector2D* s2) {
        int count = 0;
        for (int i = 0; i < n; ++i) {
            if (!ok(p[i])) continue;
            Vector2D* out = (count == 0) ? s1 : s2;
            if (out) *out = p[i];
            ++count;
        }
        return count;
    }

    Vector2D center_;
    double radius_ = 0.0;
};

}  // namespace rcsc

#endif
