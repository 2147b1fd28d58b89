// Small vector helpers shared by the kick planners (body-frame arithmetic, no state).
#ifndef RCSC_ACTION_KICK_MATH_H
#define RCSC_ACTION_KICK_MATH_H

#include <rcsc/geom/vector_2d.h>

#include <algorithm>
#include <cmath>

namespace rcsc {

/// Fastest speed along the unit vector `u` reachable from velocity `v` with an acceleration
/// of at most `max_accel`, capped at `speed_max`; 0 when the ray cannot be reached.
inline double kick_max_speed_along(const Vector2D& u, double max_accel, const Vector2D& v,
                                   double speed_max) {
    const double vu = v.innerProduct(u);
    const double cross = v.outerProduct(u);
    const double disc = max_accel * max_accel - cross * cross;
    if (disc < 0.0) {
        return 0.0;
    }
    const double s = vu + std::sqrt(disc);
    if (s <= 0.0) {
        return 0.0;
    }
    return std::min(s, speed_max);
}

/// Unit vector from `from` to `to`; (1, 0) (the body direction in the body frame) when they
/// coincide.
inline Vector2D kick_unit_towards(const Vector2D& from, const Vector2D& to) {
    const Vector2D d = to - from;
    const double r = d.r();
    if (r < 1.0e-9) {
        return Vector2D(1.0, 0.0);
    }
    return Vector2D(d.x / r, d.y / r);
}

}  // namespace rcsc

#endif
