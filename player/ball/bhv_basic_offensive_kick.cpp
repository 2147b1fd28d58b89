#include "bhv_basic_offensive_kick.h"

#include "field_pass.h"

#include <rcsc/action/bhv_shoot.h>
#include <rcsc/action/body_advance_ball.h>
#include <rcsc/action/body_hold_ball.h>
#include <rcsc/action/body_smart_kick.h>
#include <rcsc/action/neck_scan_field.h>
#include <rcsc/action/neck_turn_to_low_conf_teammate.h>
#include <rcsc/common/logger.h>
#include <rcsc/param/server_param.h>
#include <rcsc/player/player_agent.h>

bool Bhv_BasicOffensiveKick::execute(rcsc::PlayerAgent* agent)
{
    // Interim version, to be completed with the basic offensive kick: shoot, pass, or
    // send the ball forward.
    rcsc::dlog.addText(rcsc::Logger::TEAM, "bhv_basic_offensive_kick: Bhv_BasicOffensiveKick");
    const rcsc::ServerParam& sp = rcsc::ServerParam::i();

    if (rcsc::Bhv_Shoot2008().execute(agent)) {
        agent->setIntention(nullptr);
        return true;
    }
    if (do_field_pass(agent)) {
        agent->setNeckAction(new rcsc::Neck_TurnToLowConfTeammate());
        return true;
    }
    if (rcsc::Body_AdvanceBall2009().execute(agent)) {
        agent->setNeckAction(new rcsc::Neck_ScanField());
        return true;
    }
    if (!rcsc::Body_SmartKick(sp.theirTeamGoalPos(), sp.ballSpeedMax(), sp.ballSpeedMax() * 0.8, 3).execute(agent)) {
        rcsc::Body_HoldBall2008(true, sp.theirTeamGoalPos(), rcsc::Vector2D::INVALIDATED).execute(agent);
    }
    agent->setNeckAction(new rcsc::Neck_ScanField());
    return true;
}
