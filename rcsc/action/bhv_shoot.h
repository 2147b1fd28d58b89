// The library's shot: the safest point on the goal line the ball reaches before any
// opponent.
#ifndef RCSC_ACTION_BHV_SHOOT_H
#define RCSC_ACTION_BHV_SHOOT_H

#include <rcsc/geom/vector_2d.h>
#include <rcsc/player/soccer_action.h>

namespace rcsc {

class WorldModel;

/// One candidate shot.
struct ShootTarget {
    /// Point on the goal line aimed at.
    Vector2D point;
    /// Ball speed after the last kick.
    double first_speed = 0.0;
    /// Kicks needed.
    int kick_count = 0;
    /// Least (opponent cycles - ball cycles) along the path; > 0 is safe.
    int margin = 0;
};

/// Shoots when the ball is kickable within SHOOT_DIST of the goal centre: aims at goal-line
/// points every 0.5 m inside the posts (0.5 m off each), each at the fastest speed two kicks
/// give (one under pressure), keeps those the ball reaches before the goalie and every other
/// opponent, kicks the one with the largest margin and looks at it (Neck_TurnToPoint).
class Bhv_Shoot2008 : public SoccerBehavior {
public:
    /// Longest shot tried (metres from the goal centre).
    static constexpr double SHOOT_DIST = 30.0;

    /// The shot.
    Bhv_Shoot2008() = default;

    /// Kicks the best safe shot; true when it kicked.
    bool execute(PlayerAgent* agent) override;

    /// The best safe shot for `world` without any command; false when none is safe, the
    /// ball is not kickable or too far.
    static bool search(const WorldModel& world, ShootTarget* best);
};

}  // namespace rcsc

#endif
