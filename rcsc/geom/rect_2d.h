// Axis-aligned boxes in field coordinates.
#ifndef RCSC_GEOM_RECT_2D_H
#define RCSC_GEOM_RECT_2D_H

#include <rcsc/geom/ray_2d.h>
#include <rcsc/geom/region_2d.h>
#include <rcsc/geom/size_2d.h>
#include <rcsc/geom/vector_2d.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace rcsc {

/// An axis-aligned box. "Top-left" is the corner with the smallest x and the smallest y in
/// field coordinates (y grows towards the bottom of the monitor); length runs along x,
/// width along y. Every constructor normalises its input, so two opposite corners in any
/// order or a negative size give the same box. Edges belong to the box.
class Rect2D : public Region2D {
public:
    /// The empty box at (0, 0).
    Rect2D() = default;
    /// The box with the given top-left corner and size.
    Rect2D(const Vector2D& top_left, const Size2D& size) { set(top_left.x, top_left.y, size.length(), size.width()); }
    /// The box with the given top-left corner, length (x) and width (y).
    Rect2D(const Vector2D& top_left, double length, double width) { set(top_left.x, top_left.y, length, width); }
    /// The box with left edge x = `left`, top edge y = `top`, length (x) and width (y).
    Rect2D(double left, double top, double length, double width) { set(left, top, length, width); }
    /// The box spanned by two opposite corners, given in any order.
    Rect2D(const Vector2D& a, const Vector2D& b) { set(a.x, a.y, b.x - a.x, b.y - a.y); }

    /// The box of the given size centred on (cx, cy).
    static Rect2D from_center(double cx, double cy, double length, double width) {
        return Rect2D(cx - std::fabs(length) * 0.5, cy - std::fabs(width) * 0.5, std::fabs(length), std::fabs(width));
    }
    /// The box of the given size centred on `center`.
    static Rect2D from_center(const Vector2D& center, double length, double width) {
        return from_center(center.x, center.y, length, width);
    }
    /// The box spanned by two opposite corners, given in any order.
    static Rect2D from_corners(const Vector2D& a, const Vector2D& b) { return Rect2D(a, b); }

    /// Smallest x.
    double left() const { return top_left_.x; }
    /// Largest x.
    double right() const { return top_left_.x + size_.length(); }
    /// Smallest y.
    double top() const { return top_left_.y; }
    /// Largest y.
    double bottom() const { return top_left_.y + size_.width(); }
    /// Smallest x (alias of left()).
    double minX() const { return left(); }
    /// Largest x (alias of right()).
    double maxX() const { return right(); }
    /// Smallest y (alias of top()).
    double minY() const { return top(); }
    /// Largest y (alias of bottom()).
    double maxY() const { return bottom(); }

    /// Corner with the smallest x and y.
    const Vector2D& topLeft() const { return top_left_; }
    /// Corner with the largest x and smallest y.
    Vector2D topRight() const { return Vector2D(right(), top()); }
    /// Corner with the smallest x and largest y.
    Vector2D bottomLeft() const { return Vector2D(left(), bottom()); }
    /// Corner with the largest x and y.
    Vector2D bottomRight() const { return Vector2D(right(), bottom()); }
    /// Centre point.
    Vector2D center() const { return Vector2D(left() + size_.length() * 0.5, top() + size_.width() * 0.5); }
    /// Size (never negative).
    const Size2D& size() const { return size_; }

    /// True when p lies in the box or on its edges.
    bool contains(const Vector2D& p) const override {
        return left() <= p.x && p.x <= right() && top() <= p.y && p.y <= bottom();
    }
    /// length * width.
    double area() const override { return size_.length() * size_.width(); }

    /// Crossings of the ray with the box's boundary, nearest first. A ray whose origin lies in
    /// the box (edges included) gives exactly 1, the exit point; a ray from outside gives 0
    /// or 2 (1 when it only touches a corner). Writes only as many points as it returns;
    /// null output pointers are allowed.
    int intersection(const Ray2D& ray, Vector2D* p1, Vector2D* p2) const {
        const Vector2D o = ray.origin();
        const Vector2D u(ray.dir().cos(), ray.dir().sin());
        double t_min = -std::numeric_limits<double>::infinity();
        double t_max = std::numeric_limits<double>::infinity();
        if (!clipSlab(o.x, u.x, left(), right(), &t_min, &t_max)) return 0;
        if (!clipSlab(o.y, u.y, top(), bottom(), &t_min, &t_max)) return 0;
        if (t_min > t_max || t_max < 0.0) return 0;
        if (contains(o) || t_min <= 0.0) {
            if (p1) *p1 = o + u * t_max;
            return 1;
        }
        if (p1) *p1 = o + u * t_min;
        if (t_max - t_min <= SLAB_EPSILON) return 1;
        if (p2) *p2 = o + u * t_max;
        return 2;
    }

private:
    /// Direction components smaller than this count as parallel to an axis.
    static constexpr double SLAB_EPSILON = 1.0e-12;

    void set(double left, double top, double length, double width) {
        if (length < 0.0) { left += length; length = -length; }
        if (width < 0.0) { top += width; width = -width; }
        top_left_.assign(left, top);
        size_.assign(length, width);
    }

    /// Narrows [t_min, t_max] to the parameters where o + t*u lies between lo and hi along one
    /// axis; false when the ray runs parallel to the slab outside it.
    static bool clipSlab(double o, double u, double lo, double hi, double* t_min, double* t_max) {
        if (std::fabs(u) < SLAB_EPSILON) return lo <= o && o <= hi;
        double t1 = (lo - o) / u;
        double t2 = (hi - o) / u;
        if (t1 > t2) std::swap(t1, t2);
        *t_min = std::max(*t_min, t1);
        *t_max = std::min(*t_max, t2);
        return true;
    }

    Vector2D top_left_;
    Size2D size_;
};

}  // namespace rcsc

#endif
