// Checks on a kicked ball's path against the opponents, shared by the pass, shot, clear and
// advance actions: who gets to the rolling ball first, and how open a direction is.
#ifndef RCSC_ACTION_KICK_PATH_CHECK_H
#define RCSC_ACTION_KICK_PATH_CHECK_H

#include <rcsc/geom/angle_deg.h>
#include <rcsc/geom/vector_2d.h>

namespace rcsc {

class AbstractPlayerObject;
class WorldModel;

/// Opponents not seen for more cycles than this are ignored by the path checks.
constexpr int KICK_PATH_COUNT_THR = 10;
/// Returned by kick_path_margin when no opponent counts.
constexpr int KICK_PATH_MARGIN_NONE = 1000;

/// Cycles `player` needs to bring `point` within `reach` when `n_cycles` may pass first:
/// it drifts to its inertia point, turns once when the point lies outside
/// max(asin(reach/dist), 12 deg) of its body (known within 3 cycles), then dashes. The
/// position uncertainty min(posCount, 3) is subtracted (pessimistic for us).
int kick_opponent_reach_cycle(const AbstractPlayerObject& player, const Vector2D& point,
                              double reach, int n_cycles);

/// Least (opponent cycles - ball cycles) over the path of a ball leaving `start` at `vel`
/// after `delay` cycles, for its first `steps` cycles, over the opponents that count. An
/// opponent goalie inside its penalty area reaches as far as it catches. > 0: the ball gets
/// everywhere first; KICK_PATH_MARGIN_NONE when no opponent counts.
int kick_path_margin(const WorldModel& world, const Vector2D& start, const Vector2D& vel,
                     int steps, int delay);

/// Angle (degrees, 0..180) between `dir` and the nearest direction of a counted opponent
/// within `max_dist` of `from`; 180 when there is none.
double kick_direction_gap(const WorldModel& world, const Vector2D& from, const AngleDeg& dir,
                          double max_dist);

}  // namespace rcsc

#endif
