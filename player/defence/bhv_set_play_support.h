// Helpers shared by our set plays' kickers and movers.
#ifndef PLAYER_DEFENCE_BHV_SET_PLAY_SUPPORT_H
#define PLAYER_DEFENCE_BHV_SET_PLAY_SUPPORT_H

#include <rcsc/geom/vector_2d.h>

namespace rcsc {
class PlayerObject;
class WorldModel;
}

/// The mover's target at our set play: `home`, or the support point 8 m from the ball toward
/// home when this player is the nearest helper of the likely kicker (the teammate nearest to
/// the ball). With `goal_kick`, the likely kicker is only helped when it is the goalie.
rcsc::Vector2D set_play_move_target(const rcsc::WorldModel& world, const rcsc::Vector2D& home, bool goal_kick);

/// The teammate nearest to the ball that may take our free kick or kick-in: our goalie runs
/// its own behaviour in those modes and never kicks them, so it is passed over; null when
/// no other teammate is known.
const rcsc::PlayerObject* set_play_nearest_kicker_mate(const rcsc::WorldModel& world);

/// The first speed of a pass over `dist` that arrives at 1.4, raised to at least the
/// player's size + kickable area and lowered to at most `max_speed`.
double set_play_pass_speed(const rcsc::WorldModel& world, double dist, double max_speed);

/// The server's maximum kick power times this player's kick rate.
double set_play_max_kick_speed(const rcsc::WorldModel& world);


namespace rcsc {
class PlayerAgent;
}

/// The mover's decision at our free kick and kick-in: to set_play_move_target, stepping
/// away from a close marker near it, facing the ball once there.
void set_play_support_move(rcsc::PlayerAgent* agent, const rcsc::Vector2D& home);

#endif
