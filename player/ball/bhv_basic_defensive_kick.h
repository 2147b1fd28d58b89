// The ball holder's decision in the defensive areas.
#ifndef PLAYER_BALL_BHV_BASIC_DEFENSIVE_KICK_H
#define PLAYER_BALL_BHV_BASIC_DEFENSIVE_KICK_H

#include <rcsc/player/soccer_action.h>

namespace rcsc {
class WorldModel;
}

/// Passes, dribbles, holds, clears or advances the ball; with the opponents' line high and
/// the player out of its deep zone, passes forward or dribbles, else plays safe.
class Bhv_BasicDefensiveKick : public rcsc::SoccerBehavior {
public:
    /// A behaviour with no parameters.
    Bhv_BasicDefensiveKick() = default;

    /// True when it acted; some steps pass on the result of the pass, advance or close
    /// dribble they ran.
    bool execute(rcsc::PlayerAgent* agent) override;

    /// True when the high-line branch plays: their offside line below 15 and the player
    /// beyond x = -26.
    static bool highLine(const rcsc::WorldModel& wm);
};

#endif
