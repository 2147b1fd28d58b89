// Bringing a set-play kicker to the ball and letting it wait before the kick.
#ifndef PLAYER_DEFENCE_BHV_PREPARE_SET_PLAY_KICK_H
#define PLAYER_DEFENCE_BHV_PREPARE_SET_PLAY_KICK_H

#include <rcsc/geom/angle_deg.h>
#include <rcsc/player/soccer_action.h>

/// Walks the kicker behind the ball (Bhv_GoToStaticBall), then waits a number of cycles,
/// looking around, until its stamina is high and it has just seen.
class Bhv_PrepareSetPlayKick : public rcsc::SoccerBehavior {
public:
    /// A walk-up for a kick toward `kick_angle` followed by `wait_cycles` cycles of waiting.
    Bhv_PrepareSetPlayKick(const rcsc::AngleDeg& kick_angle, int wait_cycles)
        : kick_angle_(kick_angle), wait_cycles_(wait_cycles) {}

    /// True while it approaches or waits; false when the kicker is to kick now.
    bool execute(rcsc::PlayerAgent* agent) override;

private:
    rcsc::AngleDeg kick_angle_;
    int wait_cycles_;
};

#endif
