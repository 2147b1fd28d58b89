// The goalie outside play_on: the restart after its own catch, else positioning.
#ifndef PLAYER_DEFENCE_BHV_GOALIE_FREE_KICK_H
#define PLAYER_DEFENCE_BHV_GOALIE_FREE_KICK_H

#include <rcsc/geom/vector_2d.h>
#include <rcsc/player/soccer_action.h>

/// Acts always: after our catch the goalie waits and kicks the ball out; otherwise it
/// positions itself.
class Bhv_GoalieFreeKick : public rcsc::SoccerBehavior {
public:
    /// A behaviour with no parameters.
    Bhv_GoalieFreeKick() = default;

    /// Always true.
    bool execute(rcsc::PlayerAgent* agent) override;
    /// Waits facing the field.
    void doWait(rcsc::PlayerAgent* agent);
    /// Kicks the ball out (pass or clearance).
    void doKick(rcsc::PlayerAgent* agent);
};

#endif
