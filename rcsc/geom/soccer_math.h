// Small numeric helpers for ball and player motion (geometric series of decaying speeds).
#ifndef RCSC_GEOM_SOCCER_MATH_H
#define RCSC_GEOM_SOCCER_MATH_H

#include <rcsc/geom/vector_2d.h>

#include <cmath>
#include <type_traits>

namespace rcsc {

/// min(max(lo, x), hi), in the common type of the three arguments, so bound(0, n, 5)
/// stays an int and bound(0, 0.7, 1) is a double.
template <typename L, typename X, typename H,
          typename = std::enable_if_t<std::is_arithmetic_v<L> && std::is_arithmetic_v<X> && std::is_arithmetic_v<H>>>
constexpr std::common_type_t<L, X, H> bound(L lo, X x, H hi) {
    using T = std::common_type_t<L, X, H>;
    const T v = static_cast<T>(x) < static_cast<T>(lo) ? static_cast<T>(lo) : static_cast<T>(x);
    return v > static_cast<T>(hi) ? static_cast<T>(hi) : v;
}

/// 1 for v > 0, else -1 (0 gives -1).
inline double sign(double v) { return v > 0.0 ? 1.0 : -1.0; }

/// Sum of the first n terms of first, first*r, first*r^2, ...: first*(1 - r^n)/(1 - r);
/// first*n when r == 1; 0 when n <= 0.
inline double calc_sum_geom_series(double first, double r, int n) {
    if (n <= 0) return 0.0;
    if (r == 1.0) return first * n;
    return first * (1.0 - std::pow(r, n)) / (1.0 - r);
}

/// First term of an n-term series with ratio r that sums to `sum`: sum*(1 - r)/(1 - r^n);
/// 0 when n <= 0; sum/n when r == 1.
inline double calc_first_term_geom_series(double sum, double r, int n) {
    if (n <= 0) return 0.0;
    if (r == 1.0) return sum / n;
    const double denom = 1.0 - std::pow(r, n);
    if (denom == 0.0) return 0.0;
    return sum * (1.0 - r) / denom;
}

/// First speed that covers the distance `sum` and still has the speed `last` when it gets
/// there: sum*(1 - r) + last*r.
inline double calc_first_term_geom_series_last(double last, double sum, double r) {
    return sum * (1.0 - r) + last * r;
}

/// Real-valued number of terms of first, first*r, ... needed to reach `sum`:
/// log(1 - sum*(1 - r)/first)/log(r). 0 when sum <= 0; -1 when the series never covers
/// `sum` (first <= 0, r outside (0, 1) with too short a series, or the log argument <= 0).
/// Callers truncate or round the result and must never index with -1.
inline double calc_length_geom_series(double first, double sum, double r) {
    if (sum <= 0.0) return 0.0;
    if (first <= 0.0 || r <= 0.0) return -1.0;
    if (r == 1.0) return sum / first;
    const double arg = 1.0 - sum * (1.0 - r) / first;
    if (arg <= 0.0) return -1.0;
    const double len = std::log(arg) / std::log(r);
    return len >= 0.0 ? len : -1.0;
}

/// Distance covered in n cycles from speed `speed` with the given decay; 0 when n <= 0.
inline double inertia_n_step_distance(double speed, int n, double decay) {
    return calc_sum_geom_series(speed, decay, n);
}

/// Position after n cycles of free motion: pos + vel*(1 - decay^n)/(1 - decay); pos when n <= 0.
inline Vector2D inertia_n_step_point(const Vector2D& pos, const Vector2D& vel, int n, double decay) {
    return pos + vel * calc_sum_geom_series(1.0, decay, n);
}

/// Total distance travelled from speed `speed` until it stops: speed/(1 - decay);
/// Vector2D::ERROR_VALUE when decay >= 1 (it never stops).
inline double inertia_final_distance(double speed, double decay) {
    if (decay >= 1.0) return Vector2D::ERROR_VALUE;
    return speed / (1.0 - decay);
}

/// Where a free object comes to rest: pos + vel/(1 - decay); INVALIDATED when decay >= 1.
inline Vector2D inertia_final_point(const Vector2D& pos, const Vector2D& vel, double decay) {
    if (decay >= 1.0) return Vector2D::INVALIDATED;
    return pos + vel / (1.0 - decay);
}

}  // namespace rcsc

#endif
