// Bringing a set-play kicker behind the stopped ball.
#ifndef PLAYER_DEFENCE_BHV_GO_TO_STATIC_BALL_H
#define PLAYER_DEFENCE_BHV_GO_TO_STATIC_BALL_H

#include <rcsc/geom/angle_deg.h>
#include <rcsc/player/soccer_action.h>

namespace rcsc {
class WorldModel;
}

/// True from 10 cycles (at our goal kick 20) before the referee drops the ball of a set play
/// not taken (penalty kicks aside): the kicker then kicks as soon as it has the ball at its
/// feet, without lining up, waiting or looking around first.
bool set_play_kick_due(const rcsc::WorldModel& world);

/// Walks around to the point behind the ball for a kick in a given direction, then up to
/// the ball facing it.
class Bhv_GoToStaticBall : public rcsc::SoccerBehavior {
public:
    /// A walk-up for a kick toward `kick_angle`.
    explicit Bhv_GoToStaticBall(const rcsc::AngleDeg& kick_angle) : kick_angle_(kick_angle) {}

    /// True when it issued a command; false when the player already stands ready behind the
    /// ball.
    bool execute(rcsc::PlayerAgent* agent) override;

private:
    rcsc::AngleDeg kick_angle_;
};

#endif
