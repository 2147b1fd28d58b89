/*
 * Runs first in each decision cycle and takes the cycle for the situations the role behaviours
 * should not see. In a fixed order it checks a tackle freeze, the kick-off circling, a lost own
 * position or ball, a queued intention, shooting chances, a ball shared with an opponent, and a
 * pass heard for this player. A true result means the cycle's actions are set. The circling keeps
 * its phase and angle in function statics, which are shared by every call in the process.
 */
#include "bhv_pre_process.h"

#include "../ball/bhv_zentorik_shoot.h"
#include "../strategy.h"
#include "bhv_pass_request.h"

#include <rcsc/action/bhv_emergency.h>
#include <rcsc/action/bhv_neck_body_to_ball.h>
#include <rcsc/action/bhv_shoot.h>
#include <rcsc/action/body_go_to_point.h>
#include <rcsc/action/body_intercept.h>
#include <rcsc/action/body_kick_one_step.h>
#include <rcsc/action/neck_scan_field.h>
#include <rcsc/action/neck_turn_to_ball.h>
#include <rcsc/action/neck_turn_to_ball_or_scan.h>
#include <rcsc/action/view_synch.h>
#include <rcsc/action/view_wide.h>
#include <rcsc/common/logger.h>
#include <rcsc/message/audio_memory.h>
#include <rcsc/param/server_param.h>
#include <rcsc/player/player_agent.h>

namespace {

// Degrees the circling angle advances at phase k (0..69) of the 70-cycle pattern: slow,
// faster to a peak of 95, then slow again.
int circling_step(int k)
{
    if (k <= 15) return 15;
    if (k <= 23) return 25;
    if (k <= 29) return 40;
    if (k <= 33) return 65;
    if (k <= 36) return 80;
    if (k <= 48) return 95;
    if (k <= 51) return 80;
    if (k <= 55) return 65;
    if (k <= 61) return 40;
    return 25;
}

}  // namespace

bool Bhv_PreProcess::execute(rcsc::PlayerAgent* agent)
{
    // The circling before kick-off carries on across every stretch of stopped play.
    static int count = 0;
    static int Ang = 0;

    const rcsc::WorldModel& wm = agent->world();
    const rcsc::ServerParam& sp = rcsc::ServerParam::i();
    const rcsc::GameMode::Type mode = wm.gameMode().type();

    rcsc::dlog.addText(rcsc::Logger::TEAM, "%s:%d: Bhv_PreProcess", "bhv_pre_process", __LINE__);

    if (wm.self().tackleExpires() > 0) {
        rcsc::dlog.addText(rcsc::Logger::TEAM, "%s:%d: tackle wait. expires= %d", "bhv_pre_process", __LINE__,
                           wm.self().tackleExpires());
        agent->setViewAction(new rcsc::View_Synch());
        agent->setNeckAction(new rcsc::Neck_TurnToBallOrScan(-1));
        return true;
    }

    if (mode == rcsc::GameMode::BeforeKickOff || mode == rcsc::GameMode::AfterGoal_) {
        // Numbers 7 and above circle with negative steps and the others with positive steps, so
        // the two groups turn opposite ways.
        const int side = wm.self().unum() > 6 ? -1 : 1;
        const rcsc::Vector2D home = Strategy::i().getPosition(wm.self().unum());
        // The target is 1 m from home at the angle from before this cycle's step. Example: on the
        // first call count becomes 1 and k is 1, giving a step of 15, so player 7 moves toward
        // home at angle 0 and Ang becomes -15.
        const rcsc::Vector2D target = home + rcsc::Vector2D::polar2vector(1.0, rcsc::AngleDeg(Ang));
        ++count;
        // Seventy calls make one full slow-fast-slow pattern; the first call is at phase 1, and
        // phase 0 comes on the 70th call.
        const int k = count % 70;
        Ang = (Ang + side * circling_step(k)) % 360;
        agent->setViewAction(new rcsc::View_Wide());
        agent->setNeckAction(new rcsc::Neck_ScanField());
        agent->doMove(target.x, target.y);
        return true;
    }

    // Without a valid own position none of the geometry below applies, so the emergency behaviour
    // takes over.
    if (!wm.self().posValid()) {
        rcsc::dlog.addText(rcsc::Logger::TEAM, "%s:%d: invalid my pos", "bhv_pre_process", __LINE__);
        rcsc::Bhv_Emergency().execute(agent);
        return true;
    }

    // Example: a field player whose ball position is 6 cycles old, or whose relative position is 9
    // cycles old, searches for the ball; the goalie tolerates 10 and 13.
    const int lost_thr = wm.self().goalie() ? 10 : 5;
    if (wm.ball().posCount() > lost_thr || wm.ball().rposCount() > lost_thr + 3) {
        rcsc::dlog.addText(rcsc::Logger::TEAM, "%s:%d: search ball", "bhv_pre_process", __LINE__);
        agent->setViewAction(new rcsc::View_Wide());
        rcsc::Bhv_NeckBodyToBall(5.0).execute(agent);
        return true;
    }

    // The synchronised view is set here for every branch below, the queued intention included.
    agent->setViewAction(new rcsc::View_Synch());
    // A queued intention comes before shooting and all the later checks.
    if (agent->doIntention()) {
        rcsc::dlog.addText(rcsc::Logger::TEAM, "%s:%d: do queued intention", "bhv_pre_process", __LINE__);
        return true;
    }

    // The mode type alone: no shot in an indirect free kick of either side. While the
    // opponents take a shoot-out kick on the far side, "their goal" is the goal our goalie
    // defends: a shot there would send the ball into it instead of catching or clearing.
    const bool defending_shoot_out = wm.gameMode().isPenaltyKickMode()
                                     && wm.penaltyKickState().currentTakerSide() != wm.ourSide();
    const bool may_shoot = mode != rcsc::GameMode::IndFreeKick_ && !defending_shoot_out && wm.self().isKickable();
    // The three shooting behaviours are tried in order and the first that acts ends the cycle;
    // only after Bhv_Shoot2008 is the queued intention cleared.
    if (may_shoot && rcsc::Bhv_Shoot2008().execute(agent)) {
        rcsc::dlog.addText(rcsc::Logger::TEAM, "bhv_pre_process: shooted");
        agent->setIntention(nullptr);
        return true;
    }
    // zentorik_direct_shoot is called as a static; zentorik_shoot runs on a fresh instance.
    if (may_shoot && Bhv_ZentorikShoot::zentorik_direct_shoot(agent)) {
        agent->setNeckAction(new rcsc::Neck_ScanField());
        return true;
    }
    if (may_shoot && Bhv_ZentorikShoot().zentorik_shoot(agent)) {
        agent->setNeckAction(new rcsc::Neck_ScanField());
        return true;
    }

    // When both sides can kick, this player kicks at once, in one step at full ball speed, toward
    // the goal centre. A player deep and wide (x over 36, |y| over 10) aims at (45, 0) instead.
    if (mode == rcsc::GameMode::PlayOn && !wm.self().goalie() && wm.self().isKickable()
        && wm.existKickableOpponent()) {
        rcsc::dlog.addText(rcsc::Logger::TEAM, "%s:%d: simultaneous kick", "bhv_pre_process", __LINE__);
        agent->debugClient().addMessage("SimultaneousKick");
        rcsc::Vector2D target(sp.pitchHalfLength(), 0.0);
        if (wm.self().pos().x > 36.0 && wm.self().pos().absY() > 10.0) {
            target.x = 45.0;
            rcsc::dlog.addText(rcsc::Logger::TEAM, "%s:%d: simultaneous kick cross type", "bhv_pre_process",
                               __LINE__);
        }
        rcsc::Body_KickOneStep(target, sp.ballSpeedMax(), false).execute(agent);
        agent->setNeckAction(new rcsc::Neck_ScanField());
        return true;
    }

    // Bhv_Pass_Request may queue a say message; its false result lets the heard-pass check below
    // still run.
    if (Bhv_Pass_Request().execute(agent)) {
        return true;
    }

    // The parsers keep only well-formed passes from our own players (receiver 1-11, a finite
    // point inside the pitch plus its margin), so a heard entry is safe to run to.
    const boost::shared_ptr<rcsc::AudioMemory>& audio = wm.audioMemory();
    // A pass to this player heard at most 4 cycles ago: at cycle 100, one heard at cycle 96 counts
    // and one heard at 95 does not.
    if (audio && audio->passTime().cycle() >= wm.time().cycle() - 4 && !audio->pass().empty()
        && audio->pass().front().receiver_ == wm.self().unum()) {
        rcsc::dlog.addText(rcsc::Logger::TEAM, "%s:%d: communication receive", "bhv_pre_process", __LINE__);
        doReceiveMove(agent);
        return true;
    }

    return false;
}

void Bhv_PreProcess::doReceiveMove(rcsc::PlayerAgent* agent)
{
    const rcsc::WorldModel& wm = agent->world();
    const rcsc::ServerParam& sp = rcsc::ServerParam::i();
    const boost::shared_ptr<rcsc::AudioMemory>& audio = wm.audioMemory();
    // no_pass also guards the else branch: the receive point is read only when the audio memory
    // exists and holds a pass.
    const bool no_pass = !audio || audio->pass().empty();

    agent->debugClient().addMessage("IntentionRecv");
    const int self_min = wm.interceptTable().selfReachCycle();

    // Example: with no teammate on the ball and a reach of 3 cycles, the player intercepts; a
    // teammate still on the ball, or a reach of 8 cycles, sends it to the announced point.
    if ((!wm.existKickableTeammate() && self_min <= 5) || no_pass) {
        rcsc::dlog.addText(rcsc::Logger::TEAM, "%s:%d: PreProcess. Receiver. intercept cycle=%d", "bhv_pre_process",
                           __LINE__, self_min);
        agent->debugClient().addMessage("Intercept_1");
        rcsc::Body_Intercept2009(true, rcsc::Vector2D::INVALIDATED).execute(agent);
    } else {
        const rcsc::Vector2D point = audio->pass().front().receive_pos_;
        rcsc::dlog.addText(rcsc::Logger::TEAM, "%s:%d: PreProcess. Receiver. intercept cycle=%d. go to receive point",
                           "bhv_pre_process", __LINE__, self_min);
        agent->debugClient().setTarget(point);
        agent->debugClient().addMessage("GoTo");
        // Goes to within 0.5 m of the announced point with the maximum dash power.
        rcsc::Body_GoToPoint2009(point, 0.5, sp.maxDashPower(), -1.0, 100, true, 12.0).execute(agent);
    }
    // The neck follows the ball in both branches.
    agent->setNeckAction(new rcsc::Neck_TurnToBall());
}
