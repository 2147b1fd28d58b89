// The generic attacking ball holder's decision.
#ifndef PLAYER_BALL_BHV_BASIC_OFFENSIVE_KICK_H
#define PLAYER_BALL_BHV_BASIC_OFFENSIVE_KICK_H

#include <rcsc/player/soccer_action.h>

/// Acts always: shoots, passes or advances the ball towards the opponents' goal.
class Bhv_BasicOffensiveKick : public rcsc::SoccerBehavior {
public:
    /// A behaviour with no parameters.
    Bhv_BasicOffensiveKick() = default;

    /// True in every case.
    bool execute(rcsc::PlayerAgent* agent) override;
};

#endif
