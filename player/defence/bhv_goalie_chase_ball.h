// The goalie's chase of a moving ball in play.
#ifndef PLAYER_DEFENCE_BHV_GOALIE_CHASE_BALL_H
#define PLAYER_DEFENCE_BHV_GOALIE_CHASE_BALL_H

#include <rcsc/player/soccer_action.h>

/// Acts when the goalie should go for the ball: intercepts it.
class Bhv_GoalieChaseBall : public rcsc::SoccerBehavior {
public:
    /// A behaviour with no parameters.
    Bhv_GoalieChaseBall() = default;

    /// True when a chase is due now.
    static bool is_ball_chase_situation(const rcsc::PlayerAgent* agent);

    /// True when a body command was issued.
    bool execute(rcsc::PlayerAgent* agent) override;
};

#endif
