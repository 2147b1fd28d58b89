// Angles in degrees, normalised to (-180, 180].
#ifndef RCSC_GEOM_ANGLE_DEG_H
#define RCSC_GEOM_ANGLE_DEG_H

#include <cmath>
#include <ostream>

namespace rcsc {

/// An angle in degrees, always kept in (-180, 180]; -180 is stored as 180 so that every
/// direction has exactly one representation. Positive angles turn clockwise on the
/// monitor (towards +y).
class AngleDeg {
public:
    /// pi.
    static constexpr double PI = 3.14159265358979323846;
    /// Degrees to radians factor.
    static constexpr double DEG2RAD = PI / 180.0;
    /// Radians to degrees factor.
    static constexpr double RAD2DEG = 180.0 / PI;
    /// Tolerance used by the arc tests, in degrees.
    static constexpr double EPSILON = 1.0e-6;

    /// The angle `deg`, normalised.
    AngleDeg(double deg = 0.0) : degree_(normalize(deg)) {}

    /// The value in degrees, in (-180, 180].
    double degree() const { return degree_; }
    /// Absolute value in degrees, in [0, 180].
    double abs() const { return std::fabs(degree_); }
    /// The value in radians.
    double radian() const { return degree_ * DEG2RAD; }

    /// Cosine.
    double cos() const { return std::cos(radian()); }
    /// Sine.
    double sin() const { return std::sin(radian()); }
    /// Tangent.
    double tan() const { return std::tan(radian()); }

    /// The opposite angle (180 stays 180).
    AngleDeg operator-() const { return AngleDeg(-degree_); }
    /// Adds and normalises.
    AngleDeg& operator+=(const AngleDeg& a) { degree_ = normalize(degree_ + a.degree_); return *this; }
    /// Subtracts and normalises.
    AngleDeg& operator-=(const AngleDeg& a) { degree_ = normalize(degree_ - a.degree_); return *this; }
    /// Adds degrees and normalises.
    AngleDeg& operator+=(double d) { degree_ = normalize(degree_ + d); return *this; }
    /// Subtracts degrees and normalises.
    AngleDeg& operator-=(double d) { degree_ = normalize(degree_ - d); return *this; }
    /// Scales and normalises.
    AngleDeg& operator*=(double d) { degree_ = normalize(degree_ * d); return *this; }
    /// Divides and normalises.
    AngleDeg& operator/=(double d) { degree_ = normalize(degree_ / d); return *this; }

    /// True when this direction lies less than a half turn anticlockwise on the monitor
    /// (at a smaller angle) from `o`: normalise(this - o) in (-180, 0).
    bool isLeftOf(const AngleDeg& o) const {
        const double d = normalize(degree_ - o.degree_);
        return d < 0.0 && d > -180.0;
    }
    /// True when normalise(this - o) lies in (0, 180).
    bool isRightOf(const AngleDeg& o) const {
        const double d = normalize(degree_ - o.degree_);
        return d > 0.0 && d < 180.0;
    }
    /// True when this direction lies on the arc swept in increasing angle from `left` to
    /// `right`, both ends included. left == right is the single direction `left`.
    bool isWithin(const AngleDeg& left, const AngleDeg& right) const {
        const double rel = positive_mod(degree_ - left.degree_);
        const double span = positive_mod(right.degree_ - left.degree_);
        return rel <= span + EPSILON || rel >= 360.0 - EPSILON;
    }

    /// Bisector of the arc swept in increasing angle from `left` to `right`;
    /// bisect(350, 10) = 0, bisect(10, 350) = 180, bisect(a, a) = a.
    static AngleDeg bisect(const AngleDeg& left, const AngleDeg& right) {
        return AngleDeg(left.degree_ + positive_mod(right.degree_ - left.degree_) * 0.5);
    }

    /// `deg` brought into (-180, 180]; a non-finite value gives 0.
    static double normalize(double deg) {
        if (!std::isfinite(deg)) return 0.0;
        if (deg > 180.0 || deg <= -180.0) {
            deg = std::fmod(deg, 360.0);
            if (deg > 180.0) deg -= 360.0;
            if (deg <= -180.0) deg += 360.0;
        }
        return deg;
    }

    /// Sine of an angle in degrees.
    static double sin_deg(double deg) { return std::sin(deg * DEG2RAD); }
    /// Cosine of an angle in degrees.
    static double cos_deg(double deg) { return std::cos(deg * DEG2RAD); }
    /// Tangent of an angle in degrees.
    static double tan_deg(double deg) { return std::tan(deg * DEG2RAD); }
    /// asin in degrees; the argument is clamped into [-1, 1] so rounding never gives NaN.
    static double asin_deg(double x) { return std::asin(clamp_unit(x)) * RAD2DEG; }
    /// acos in degrees; the argument is clamped into [-1, 1].
    static double acos_deg(double x) { return std::acos(clamp_unit(x)) * RAD2DEG; }
    /// atan2 in degrees; (0, 0) gives 0.
    static double atan2_deg(double y, double x) {
        return (x == 0.0 && y == 0.0) ? 0.0 : std::atan2(y, x) * RAD2DEG;
    }

private:
    static double clamp_unit(double x) { return x < -1.0 ? -1.0 : (x > 1.0 ? 1.0 : x); }
    /// x mod 360 in [0, 360).
    static double positive_mod(double x) {
        double r = std::fmod(x, 360.0);
        if (r < 0.0) r += 360.0;
        return r;
    }

    double degree_;
};

/// Normalised sum.
inline AngleDeg operator+(const AngleDeg& a, const AngleDeg& b) { return AngleDeg(a.degree() + b.degree()); }
/// Normalised difference; (a - b).abs() is the gap between two directions, in [0, 180].
inline AngleDeg operator-(const AngleDeg& a, const AngleDeg& b) { return AngleDeg(a.degree() - b.degree()); }
/// Normalised sum.
inline AngleDeg operator+(const AngleDeg& a, double d) { return AngleDeg(a.degree() + d); }
/// Normalised difference.
inline AngleDeg operator-(const AngleDeg& a, double d) { return AngleDeg(a.degree() - d); }
/// Normalised sum.
inline AngleDeg operator+(double d, const AngleDeg& a) { return AngleDeg(d + a.degree()); }
/// Normalised difference.
inline AngleDeg operator-(double d, const AngleDeg& a) { return AngleDeg(d - a.degree()); }
/// Normalised product.
inline AngleDeg operator*(const AngleDeg& a, double d) { return AngleDeg(a.degree() * d); }
/// Normalised quotient.
inline AngleDeg operator/(const AngleDeg& a, double d) { return AngleDeg(a.degree() / d); }

/// Exact comparison of the normalised values.
inline bool operator==(const AngleDeg& a, const AngleDeg& b) { return a.degree() == b.degree(); }
inline bool operator!=(const AngleDeg& a, const AngleDeg& b) { return !(a == b); }

/// Prints the degree value.
inline std::ostream& operator<<(std::ostream& os, const AngleDeg& a) { return os << a.degree(); }

}  // namespace rcsc

#endif
