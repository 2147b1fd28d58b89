#include "bhv_basic_offensive_kick.h"

#include "bhv_vadrindribble.h"
#include "korvex_body_dribble2009.h"
#include "zentorik_pass.h"

#include <rcsc/action/bhv_shoot.h>
#include <rcsc/action/body_advance_ball.h>
#include <rcsc/action/body_hold_ball.h>
#include <rcsc/action/body_smart_kick.h>
#include <rcsc/action/neck_scan_field.h>
#include <rcsc/common/logger.h>
#include <rcsc/param/server_param.h>
#include <rcsc/player/player_agent.h>

bool Bhv_BasicOffensiveKick::execute(rcsc::PlayerAgent* agent)
{
    // Interim version, to be completed with the basic offensive kick: the planned pass, the
    // kick-and-run and close dribbles, then shoot or send the ball forward.
    rcsc::dlog.addText(rcsc::Logger::TEAM, "bhv_basic_offensive_kick: Bhv_BasicOffensiveKick");
    const rcsc::ServerParam& sp = rcsc::ServerParam::i();

    if (Zentorik::best_pass(agent, Zentorik::PASS_ALL, false)) {
        return true;
    }
    if (Bhv_Vadrindribble().execute(agent)) {
        return true;
    }
    if (Korvex_BodyDribble2009(agent, rcsc::Vector2D(52.5, 0.0)).execute(agent)) {
        agent->setNeckAction(new rcsc::Neck_ScanField());
        return true;
    }

    if (rcsc::Bhv_Shoot2008().execute(agent)) {
        agent->setIntention(nullptr);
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
