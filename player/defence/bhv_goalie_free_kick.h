// The goalie outside play_on: the restart after its own catch, else positioning.
#ifndef PLAYER_DEFENCE_BHV_GOALIE_FREE_KICK_H
#define PLAYER_DEFENCE_BHV_GOALIE_FREE_KICK_H

#include <rcsc/geom/vector_2d.h>
#include <rcsc/player/soccer_action.h>

/// Acts always. After our own catch the goalie waits, moves once inside its area, scans the
/// field, moves a second time to a release point away from the opponents, waits briefly and
/// kicks the ball out (pass or clearance), early enough that the referee never turns the
/// free kick into a drop ball. In any other situation it positions itself.
class Bhv_GoalieFreeKick : public rcsc::SoccerBehavior {
public:
    /// A behaviour with no parameters.
    Bhv_GoalieFreeKick() = default;

    /// Always true.
    bool execute(rcsc::PlayerAgent* agent) override;

    /// Turns to face the field and scans with the neck.
    void doWait(rcsc::PlayerAgent* agent);
    /// Kicks the ball out: a pass to a teammate far enough from our goal when one is free,
    /// otherwise a clearance; scans with the neck.
    void doKick(rcsc::PlayerAgent* agent);
    /// The release point of the second move: of (-43, 10), (-43, -10) and (-43, 0), the
    /// first with the least opponent pressure (sum of 1 / squared distance).
    rcsc::Vector2D getKickPoint(const rcsc::PlayerAgent* agent);
};

#endif
