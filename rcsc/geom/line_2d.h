// Infinite straight lines a*x + b*y + c = 0.
#ifndef RCSC_GEOM_LINE_2D_H
#define RCSC_GEOM_LINE_2D_H

#include <rcsc/geom/angle_deg.h>
#include <rcsc/geom/vector_2d.h>

#include <cmath>

namespace rcsc {

/// An infinite line a*x + b*y + c = 0 with an orientation: its direction vector is (b, -a),
/// which runs from p1 to p2 for the two-point form. The line also keeps one point on it
/// (`origin()`) so that a degenerate line (p1 == p2, a = b = 0) still answers distance and
/// projection questions as the point p1.
class Line2D {
public:
    /// Determinant below which two lines count as parallel.
    static constexpr double PARALLEL_EPSILON = 1.0e-9;

    /// The line a*x + b*y + c = 0. Its origin is the point nearest to (0, 0); (0, 0) when
    /// a = b = 0.
    Line2D(double a, double b, double c) : a_(a), b_(b), c_(c), origin_(0.0, 0.0) {
        const double n2 = a * a + b * b;
        if (n2 > 0.0) origin_.assign(-a * c / n2, -b * c / n2);
    }

    /// The line through p1 and p2, directed from p1 to p2: a = -(y2 - y1), b = x2 - x1,
    /// c = -(a*x1 + b*y1). p1 == p2 gives a degenerate line that behaves as the point p1.
    Line2D(const Vector2D& p1, const Vector2D& p2)
        : a_(-(p2.y - p1.y)), b_(p2.x - p1.x), c_(0.0), origin_(p1) {
        c_ = -(a_ * p1.x + b_ * p1.y);
    }

    /// The line through `origin` in direction `dir`; coefficients are unit size with
    /// a = -sin(dir), b = cos(dir).
    Line2D(const Vector2D& origin, const AngleDeg& dir)
        : a_(-dir.sin()), b_(dir.cos()), c_(0.0), origin_(origin) {
        c_ = -(a_ * origin.x + b_ * origin.y);
    }

    /// Coefficient of x.
    double a() const { return a_; }
    /// Coefficient of y.
    double b() const { return b_; }
    /// Constant term.
    double c() const { return c_; }
    /// Coefficient of x (long name).
    double getA() const { return a_; }
    /// Coefficient of y (long name); for the (origin, angle) form this is cos(angle).
    double getB() const { return b_; }
    /// Constant term (long name).
    double getC() const { return c_; }

    /// A point on the line (p1 of the two-point form, the origin of the angle form).
    const Vector2D& origin() const { return origin_; }
    /// True when a = b = 0 (built from two equal points).
    bool isDegenerate() const { return a_ == 0.0 && b_ == 0.0; }
    /// Direction of the line, from p1 towards p2; 0 for a degenerate line.
    AngleDeg dir() const { return AngleDeg(AngleDeg::atan2_deg(-a_, b_)); }

    /// y at the given x; Vector2D::ERROR_VALUE when the line is vertical (b == 0).
    double getY(double x) const { return b_ == 0.0 ? Vector2D::ERROR_VALUE : -(a_ * x + c_) / b_; }
    /// x at the given y; Vector2D::ERROR_VALUE when the line is horizontal (a == 0).
    double getX(double y) const { return a_ == 0.0 ? Vector2D::ERROR_VALUE : -(b_ * y + c_) / a_; }

    /// Squared distance from p to the line; for a degenerate line the squared distance to origin().
    double dist2(const Vector2D& p) const {
        const double n2 = a_ * a_ + b_ * b_;
        if (n2 == 0.0) return p.dist2(origin_);
        const double v = a_ * p.x + b_ * p.y + c_;
        return v * v / n2;
    }
    /// Distance from p to the line; for a degenerate line the distance to origin().
    double dist(const Vector2D& p) const { return std::sqrt(dist2(p)); }

    /// Foot of the perpendicular from p; origin() for a degenerate line.
    Vector2D projection(const Vector2D& p) const {
        const double n2 = a_ * a_ + b_ * b_;
        if (n2 == 0.0) return origin_;
        const double v = (a_ * p.x + b_ * p.y + c_) / n2;
        return Vector2D(p.x - a_ * v, p.y - b_ * v);
    }

    /// The line through p at right angles to this one, directed along this line's normal (a, b).
    Line2D perpendicular(const Vector2D& p) const {
        Line2D l(-b_, a_, b_ * p.x - a_ * p.y);
        l.origin_ = p;
        return l;
    }

    /// True when the two lines are parallel or identical (or one is degenerate).
    bool isParallel(const Line2D& l) const { return std::fabs(a_ * l.b_ - l.a_ * b_) < PARALLEL_EPSILON; }

    /// Crossing point of l1 and l2; Vector2D::INVALIDATED when they are parallel or
    /// identical (|det| < 1e-9). Callers must treat an invalid result as "no point".
    static Vector2D intersection(const Line2D& l1, const Line2D& l2) {
        const double det = l1.a_ * l2.b_ - l2.a_ * l1.b_;
        if (std::fabs(det) < PARALLEL_EPSILON) return Vector2D::INVALIDATED;
        return Vector2D((l1.b_ * l2.c_ - l2.b_ * l1.c_) / det, (l2.a_ * l1.c_ - l1.a_ * l2.c_) / det);
    }
    /// Crossing point with l; Vector2D::INVALIDATED when parallel or identical.
    Vector2D intersection(const Line2D& l) const { return intersection(*this, l); }

    /// The perpendicular bisector of the segment p1-p2 (degenerate when p1 == p2).
    static Line2D perpendicular_bisector(const Vector2D& p1, const Vector2D& p2) {
        const Vector2D mid = (p1 + p2) * 0.5;
        return Line2D(p1, p2).perpendicular(mid);
    }

private:
    double a_;
    double b_;
    double c_;
    Vector2D origin_;
};

}  // namespace rcsc

#endif
