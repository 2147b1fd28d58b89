/*
 * Walks the kicker behind the ball, then counts down a wait held in one static counter before it
 * reports that the kick is due. Each waiting cycle turns the body and scans with the neck. A false
 * return tells the caller to kick now.
 */
#include "bhv_prepare_set_play_kick.h"

#include "bhv_go_to_static_ball.h"

#include <rcsc/action/body_turn_to_ball.h>
#include <rcsc/action/neck_scan_field.h>
#include <rcsc/common/logger.h>
#include <rcsc/param/server_param.h>
#include <rcsc/player/player_agent.h>

bool Bhv_PrepareSetPlayKick::execute(rcsc::PlayerAgent* agent)
{
    // The kicker's remaining wait, -1 when none runs. It is shared by every set play and
    // survives a set play that ends during the wait.
    static int S_rest_wait_cycle = -1;

    if (Bhv_GoToStaticBall(kick_angle_).execute(agent)) {
        return true;
    }

    const rcsc::WorldModel& wm = agent->world();
    const rcsc::ServerParam& sp = rcsc::ServerParam::i();
    if (set_play_kick_due(wm)) {
        S_rest_wait_cycle = -1;
        return false;
    }
    if (S_rest_wait_cycle < 0) {
        S_rest_wait_cycle = wait_cycles_;
    }
    // When the wait runs out while stamina is below 90% of the maximum, or nothing was seen this
    // cycle, one more cycle is added, so the kick waits until both hold.
    if (S_rest_wait_cycle == 0 && (wm.self().stamina() < sp.staminaMax() * 0.9 || wm.seeTime() != wm.time())) {
        S_rest_wait_cycle = 1;
    }
    if (S_rest_wait_cycle <= 0) {
        S_rest_wait_cycle = -1;
        return false;
    }

    if (wm.gameMode().type() == rcsc::GameMode::KickOff_) {
        agent->doTurn(sp.visibleAngle());
    } else {
        rcsc::Body_TurnToBall(1).execute(agent);
    }
    agent->setNeckAction(new rcsc::Neck_ScanField());
    --S_rest_wait_cycle;
    rcsc::dlog.addText(rcsc::Logger::TEAM, "%s:%d: wait. rest cycles=%d", "bhv_prepare_set_play_kick", __LINE__,
                       S_rest_wait_cycle);
    return true;
}
