// Two-dimensional vectors and points in metres.
#ifndef RCSC_GEOM_VECTOR_2D_H
#define RCSC_GEOM_VECTOR_2D_H

#include <rcsc/geom/angle_deg.h>

#include <cmath>
#include <ostream>

namespace rcsc {

/// A point or displacement in field coordinates (metres). A plain value type: the default
/// is (0, 0), members are public, comparison is exact.
class Vector2D {
public:
    /// Marker value of an invalid coordinate: large and finite, so that tests such as
    /// "x >= 100" stay meaningful (NaN would make every comparison false).
    static constexpr double ERROR_VALUE = 1.0e10;
    /// The invalid point (ERROR_VALUE, ERROR_VALUE).
    static const Vector2D INVALIDATED;

    /// x coordinate (metres; +x towards the opponents' goal in the player's frame).
    double x = 0.0;
    /// y coordinate (metres; +y towards the bottom of the monitor).
    double y = 0.0;

    /// (0, 0).
    constexpr Vector2D() = default;
    /// (xx, yy).
    constexpr Vector2D(double xx, double yy) : x(xx), y(yy) {}

    /// The vector of length `r` pointing in direction `dir`.
    static Vector2D polar2vector(double r, const AngleDeg& dir) { return Vector2D(r * dir.cos(), r * dir.sin()); }
    /// Same as polar2vector: the vector of length `r` in direction `dir`.
    static Vector2D from_polar(double r, const AngleDeg& dir) { return polar2vector(r, dir); }

    /// False when either coordinate is ERROR_VALUE.
    bool isValid() const { return x != ERROR_VALUE && y != ERROR_VALUE; }
    /// Marks this point invalid.
    Vector2D& invalidate() { x = y = ERROR_VALUE; return *this; }
    /// Sets both coordinates and returns *this.
    Vector2D& assign(double xx, double yy) { x = xx; y = yy; return *this; }

    /// Squared length.
    double r2() const { return x * x + y * y; }
    /// Length.
    double r() const { return std::sqrt(r2()); }
    /// Length (same as r()).
    double length() const { return r(); }
    /// Squared distance to p.
    double dist2(const Vector2D& p) const { return (x - p.x) * (x - p.x) + (y - p.y) * (y - p.y); }
    /// Distance to p.
    double dist(const Vector2D& p) const { return std::sqrt(dist2(p)); }
    /// |x|.
    double absX() const { return std::fabs(x); }
    /// |y|.
    double absY() const { return std::fabs(y); }

    /// Direction of this vector; (0, 0) gives 0 degrees.
    AngleDeg th() const { return AngleDeg(AngleDeg::atan2_deg(y, x)); }
    /// Same as th().
    AngleDeg dir() const { return th(); }

    /// (-x, -y).
    Vector2D operator-() const { return Vector2D(-x, -y); }
    /// Adds v.
    Vector2D& operator+=(const Vector2D& v) { x += v.x; y += v.y; return *this; }
    /// Subtracts v.
    Vector2D& operator-=(const Vector2D& v) { x -= v.x; y -= v.y; return *this; }
    /// Scales by s.
    Vector2D& operator*=(double s) { x *= s; y *= s; return *this; }
    /// Division by zero leaves the vector unchanged.
    Vector2D& operator/=(double s) { if (s != 0.0) { x /= s; y /= s; } return *this; }

    /// Rotates in place by `deg` (positive = increasing angle) and returns *this.
    Vector2D& rotate(double deg) { return rotate(AngleDeg(deg)); }
    /// Rotates in place by `a` (positive = increasing angle) and returns *this.
    Vector2D& rotate(const AngleDeg& a) {
        const double c = a.cos(), s = a.sin();
        const double nx = x * c - y * s;
        y = x * s + y * c;
        x = nx;
        return *this;
    }
    /// A copy rotated by `deg`.
    Vector2D rotatedVector(double deg) const { return Vector2D(*this).rotate(deg); }
    /// A copy rotated by `a`.
    Vector2D rotatedVector(const AngleDeg& a) const { return Vector2D(*this).rotate(a); }

    /// Scales to length `len` keeping the direction; a zero vector stays zero.
    Vector2D& setLength(double len) {
        const double m = r();
        if (m > 0.0) { x *= len / m; y *= len / m; }
        return *this;
    }
    /// A copy scaled to length `len`; a zero vector stays zero.
    Vector2D setLengthVector(double len) const { return Vector2D(*this).setLength(len); }
    /// Unit vector in the same direction; a zero vector stays zero.
    Vector2D& normalize() { return setLength(1.0); }
    /// A unit copy; a zero vector stays zero.
    Vector2D normalizedVector() const { return setLengthVector(1.0); }

    /// Dot product.
    double innerProduct(const Vector2D& v) const { return x * v.x + y * v.y; }
    /// z of the cross product (positive when v lies at an increasing angle from this).
    double outerProduct(const Vector2D& v) const { return x * v.y - y * v.x; }

    /// Both coordinates finite.
    bool isFinite() const { return std::isfinite(x) && std::isfinite(y); }
};

inline constexpr Vector2D Vector2D::INVALIDATED{Vector2D::ERROR_VALUE, Vector2D::ERROR_VALUE};

/// Sum.
inline Vector2D operator+(const Vector2D& a, const Vector2D& b) { return Vector2D(a.x + b.x, a.y + b.y); }
/// Difference.
inline Vector2D operator-(const Vector2D& a, const Vector2D& b) { return Vector2D(a.x - b.x, a.y - b.y); }
/// Scaled copy.
inline Vector2D operator*(const Vector2D& a, double s) { return Vector2D(a.x * s, a.y * s); }
/// Scaled copy.
inline Vector2D operator*(double s, const Vector2D& a) { return Vector2D(a.x * s, a.y * s); }
/// Division by zero returns the vector unchanged.
inline Vector2D operator/(const Vector2D& a, double s) { return s == 0.0 ? a : Vector2D(a.x / s, a.y / s); }
/// Exact comparison (callers compare with stored constants).
inline bool operator==(const Vector2D& a, const Vector2D& b) { return a.x == b.x && a.y == b.y; }
/// Exact comparison.
inline bool operator!=(const Vector2D& a, const Vector2D& b) { return !(a == b); }

/// Prints "(x, y)".
inline std::ostream& operator<<(std::ostream& os, const Vector2D& v) { return os << '(' << v.x << ", " << v.y << ')'; }

}  // namespace rcsc

#endif
