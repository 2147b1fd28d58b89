// The generic attacking ball holder's decision.
#ifndef PLAYER_BALL_BHV_BASIC_OFFENSIVE_KICK_H
#define PLAYER_BALL_BHV_BASIC_OFFENSIVE_KICK_H

#include <rcsc/geom/vector_2d.h>
#include <rcsc/player/soccer_action.h>

/// Acts always: the offside breaker, the planned pass, dribbles toward the wing ahead, a
/// hold, the kick to the corner or advancing the ball.
class Bhv_BasicOffensiveKick : public rcsc::SoccerBehavior {
public:
    /// A behaviour with no parameters.
    Bhv_BasicOffensiveKick() = default;

    /// True in every case.
    bool execute(rcsc::PlayerAgent* agent) override;

    /// The dribble target for a player at `self`: (50, y) with |y| raised to 20, or cut to
    /// 27 above 29, on the player's side.
    static rcsc::Vector2D dribbleTarget(const rcsc::Vector2D& self);
};

#endif
