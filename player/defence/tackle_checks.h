// Geometry shared by the tackle behaviours: is the ball going into our goal, may an
// opponent take the ball after a tackle, and how a ball path crosses the goal-mouth lines.
#ifndef PLAYER_DEFENCE_TACKLE_CHECKS_H
#define PLAYER_DEFENCE_TACKLE_CHECKS_H

#include <rcsc/geom/angle_deg.h>
#include <rcsc/geom/vector_2d.h>

namespace rcsc {
class WorldModel;
}

namespace tackle_checks {

/// True when the ball's velocity points between our goal posts and, untouched, the ball
/// lies on or behind our goal line after the player's own reach cycles.
bool ball_shall_be_in_our_goal(const rcsc::WorldModel& wm);

/// True when an opponent near the ball (within 6 m, seen within 10 cycles, no ghost, not
/// tackling) will stand less than 1 m from the ball's next position ball + `ball_vel`.
bool opponent_may_get_ball(const rcsc::WorldModel& wm, const rcsc::Vector2D& ball_vel);

/// How many of the lines y = 0, y = -G and y = +G (G the goal half width) the ray from
/// `origin` in direction `dir` meets going forward (0 to 3).
int count_goal_line_crossings(const rcsc::Vector2D& origin, const rcsc::AngleDeg& dir);

/// Where the ray from `origin` in direction `dir` meets the line x = `x`;
/// Vector2D::INVALIDATED when it never does going forward.
rcsc::Vector2D ray_point_at_x(const rcsc::Vector2D& origin, const rcsc::AngleDeg& dir, double x);

/// The tackle's power factor for the ball's present position: the server's power rate,
/// reduced by up to half as the ball lies further off the body direction.
double tackle_rate(const rcsc::WorldModel& wm);

/// The ball acceleration a new-model tackle in the absolute direction `dir` gives, scaled
/// by `rate` (see tackle_rate()).
rcsc::Vector2D tackle_accel(const rcsc::AngleDeg& dir, const rcsc::AngleDeg& body, double rate);

}  // namespace tackle_checks

#endif
