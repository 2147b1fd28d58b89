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
/// the ball that is not barred from it). With `goal_kick`, the likely kicker is only helped
/// when it is the goalie. A player barred from the ball keeps clear of it
/// (set_play_clear_of_ball).
rcsc::Vector2D set_play_move_target(const rcsc::WorldModel& world, const rcsc::Vector2D& home, bool goal_kick);

/// The teammate nearest to the ball that may take our restart: a teammate barred from the
/// ball (set_play_mate_barred) is passed over, and so, unless `with_goalie`, is our goalie,
/// which runs its own behaviour at our free kick and kick-in and never kicks them; null when
/// no such teammate is known.
const rcsc::PlayerObject* set_play_nearest_kicker_mate(const rcsc::WorldModel& world, bool with_goalie = false);

/// True when our player `mate` may not take the ball of our restart: we saw it take our
/// last set-play kick and nobody touched the ball since. Whether it dashed since we cannot
/// tell, so it counts as barred: left to it, the restart would go untaken.
bool set_play_mate_barred(const rcsc::WorldModel& world, const rcsc::PlayerObject& mate);

/// `target`, or, for a player barred from the ball itself (WorldModel::selfRetouchBarred),
/// `target` moved out to SUPPORT_DIST from the ball when it lies nearer: standing at the
/// ball it would block the teammate who takes the kick and be taken for the kicker.
rcsc::Vector2D set_play_clear_of_ball(const rcsc::WorldModel& world, const rcsc::Vector2D& target);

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
