#include "bhv_pre_process.h"

#include "../strategy.h"

#include <rcsc/action/bhv_emergency.h>
#include <rcsc/action/bhv_scan_field.h>
#include <rcsc/action/bhv_shoot.h>
#include <rcsc/action/body_go_to_point.h>
#include <rcsc/action/body_intercept.h>
#include <rcsc/action/body_turn_to_ball.h>
#include <rcsc/action/neck_scan_field.h>
#include <rcsc/action/neck_turn_to_ball.h>
#include <rcsc/action/neck_turn_to_ball_or_scan.h>
#include <rcsc/action/view_synch.h>
#include <rcsc/common/logger.h>
#include <rcsc/message/audio_memory.h>
#include <rcsc/param/server_param.h>
#include <rcsc/player/player_agent.h>

namespace {

// A player this close to its home position before kick-off needs no move (metres).
constexpr double HOME_TOLERANCE = 0.5;

// True when a teammate announced a pass to this player in the current game time.
bool heard_pass_to_me(const rcsc::WorldModel& wm)
{
    const boost::shared_ptr<rcsc::AudioMemory>& audio = wm.audioMemory();
    if (!audio || audio->passTime() != wm.time()) {
        return false;
    }
    for (const rcsc::AudioMemory::Pass& pass : audio->pass()) {
        if (pass.receiver_ == wm.self().unum()) {
            return true;
        }
    }
    return false;
}

}  // namespace

bool Bhv_PreProcess::execute(rcsc::PlayerAgent* agent)
{
    // Interim version, to be completed with the full pre-process.
    const rcsc::WorldModel& wm = agent->world();
    rcsc::dlog.addText(rcsc::Logger::TEAM, "%s:%d: Bhv_PreProcess", "bhv_pre_process", __LINE__);

    if (wm.self().isFrozen()) {
        rcsc::dlog.addText(rcsc::Logger::TEAM, "%s:%d: tackle wait. expires= %d", "bhv_pre_process", __LINE__,
                           wm.self().tackleExpires());
        agent->setViewAction(new rcsc::View_Synch());
        agent->setNeckAction(new rcsc::Neck_TurnToBallOrScan(-1));
        return true;
    }

    const rcsc::GameMode::Type mode = wm.gameMode().type();
    if (mode == rcsc::GameMode::BeforeKickOff || mode == rcsc::GameMode::AfterGoal_) {
        const rcsc::Vector2D home = Strategy::i().getPosition(wm.self().unum());
        if (home.isValid() && wm.self().pos().dist(home) > HOME_TOLERANCE) {
            agent->doMove(home.x, home.y);
        } else {
            rcsc::Body_TurnToBall().execute(agent);
        }
        agent->setNeckAction(new rcsc::Neck_ScanField());
        return true;
    }

    if (!wm.self().posValid()) {
        rcsc::Bhv_Emergency().execute(agent);
        return true;
    }

    if (!wm.ball().posValid()) {
        rcsc::Bhv_ScanField().execute(agent);
        return true;
    }

    if (agent->doIntention()) {
        return true;
    }

    if (wm.gameMode().type() == rcsc::GameMode::PlayOn && wm.self().isKickable()
        && rcsc::Bhv_Shoot2008().execute(agent)) {
        agent->setIntention(nullptr);
        return true;
    }

    if (wm.gameMode().type() == rcsc::GameMode::PlayOn && !wm.self().isKickable() && heard_pass_to_me(wm)) {
        doReceiveMove(agent);
        return true;
    }

    return false;
}

void Bhv_PreProcess::doReceiveMove(rcsc::PlayerAgent* agent)
{
    // Interim version, to be completed with the full pre-process: meet the ball.
    if (!rcsc::Body_Intercept2009(true).execute(agent)) {
        rcsc::Body_TurnToBall().execute(agent);
    }
    agent->setNeckAction(new rcsc::Neck_TurnToBall());
}
