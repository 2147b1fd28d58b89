// The small steps the ball holder's kick cascades share: where the neck looks after a kick,
// the dribble and the hold they fall back on, and the planner's pass.
#ifndef PLAYER_BALL_KICK_STEPS_H
#define PLAYER_BALL_KICK_STEPS_H

#include "zentorik_pass.h"

#include <rcsc/action/body_dribble.h>
#include <rcsc/action/body_hold_ball.h>
#include <rcsc/action/neck_scan_field.h>
#include <rcsc/action/neck_turn_to_low_conf_teammate.h>
#include <rcsc/geom/vector_2d.h>
#include <rcsc/param/server_param.h>
#include <rcsc/player/player_agent.h>

#include <optional>

namespace kick_steps {

/// The neck looks at the teammate seen least recently.
inline void look_at_teammates(rcsc::PlayerAgent* agent)
{
    agent->setNeckAction(new rcsc::Neck_TurnToLowConfTeammate());
}

/// The neck scans the field.
inline void scan(rcsc::PlayerAgent* agent)
{
    agent->setNeckAction(new rcsc::Neck_ScanField());
}

/// A dribble toward `target` at full dash power, two dashes per kick, avoiding opponents.
inline void dribble_to(rcsc::PlayerAgent* agent, const rcsc::Vector2D& target)
{
    rcsc::Body_Dribble2008(target, 1.0, rcsc::ServerParam::i().maxDashPower(), 2, true).execute(agent);
}

/// Keeps the ball at the feet, away from opponents, without a turn or a kick target.
inline void hold(rcsc::PlayerAgent* agent)
{
    rcsc::Body_HoldBall2008(false, rcsc::Vector2D(0.0, 0.0), rcsc::Vector2D::INVALIDATED).execute(agent);
}

/// The planner's best pass of every kind, kicked; true when it kicked.
inline bool try_pass(rcsc::PlayerAgent* agent)
{
    return Zentorik::best_pass(agent, Zentorik::PASS_ALL, false);
}

}  // namespace kick_steps

#endif
