// The ball holder's decision in the defensive areas.
#ifndef PLAYER_BALL_BHV_BASIC_DEFENSIVE_KICK_H
#define PLAYER_BALL_BHV_BASIC_DEFENSIVE_KICK_H

#include <rcsc/player/soccer_action.h>

/// Acts when it can pass, clear or hold the ball.
class Bhv_BasicDefensiveKick : public rcsc::SoccerBehavior {
public:
    /// A behaviour with no parameters.
    Bhv_BasicDefensiveKick() = default;

    /// True when it acted.
    bool execute(rcsc::PlayerAgent* agent) override;
};

#endif
