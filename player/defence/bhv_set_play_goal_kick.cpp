#include "bhv_set_play_goal_kick.h"

#include "bhv_go_to_static_ball.h"
#include "bhv_set_play.h"
#include "bhv_set_play_support.h"

#include <rcsc/action/body_clear_ball.h>
#include <rcsc/action/body_go_to_point.h>
#include <rcsc/action/body_pass.h>
#include <rcsc/action/body_turn_to_ball.h>
#include <rcsc/action/neck_scan_field.h>
#include <rcsc/common/logger.h>
#include <rcsc/param/server_param.h>
#include <rcsc/player/player_agent.h>

#include <rcsc/action/body_kick_one_step.h>
#include <rcsc/message/say_messages.h>

#include <algorithm>

namespace {

// A goal-kick ball faster than this (m/cycle) has been kicked; the placed ball is at rest.
constexpr double KICKED_BALL_SPEED = 0.2;

// The time of this player's last goal kick. The mode stays until the ball leaves the
// penalty area, and a second touch by the kicker before anyone else touched the ball is the
// referee's free-kick fault: the kicker of this goal kick therefore leaves the ball alone.
rcsc::GameTime& goal_kick_time()
{
    static rcsc::GameTime S_kick_time;
    return S_kick_time;
}

}  // namespace

bool Bhv_SetPlayGoalKick::execute(rcsc::PlayerAgent* agent)
{
    rcsc::dlog.addText(rcsc::Logger::TEAM, "%s:%d: Bhv_SetPlayGoalKick", "bhv_set_play_goal_kick", __LINE__);
    if (isKicker(agent)) {
        doKick(agent);
    } else {
        doMove(agent);
    }
    return true;
}

bool Bhv_SetPlayGoalKick::isKicker(const rcsc::PlayerAgent* agent)
{
    const rcsc::WorldModel& wm = agent->world();
    if (wm.setplayCount() < 30) {
        return false;
    }
    // Barred from the ball (it took our set-play kick and has dashed since): a teammate takes
    // this one.
    if (wm.selfRetouchBarred()) {
        return false;
    }
    if (!goal_kick_time().isNone() && wm.lastSetPlayStartTime() <= goal_kick_time()
        && goal_kick_time() <= wm.time()) {
        return false;
    }
    // The ball rolls: the goal kick is taken and the mode lasts until the ball leaves the
    // area. Another touch before that makes the referee take the goal kick again.
    if (wm.ball().velValid() && wm.ball().vel().r() > KICKED_BALL_SPEED) {
        return false;
    }
    const rcsc::WorldModel::PlayerPtrCont& mates = wm.teammatesFromBall();
    if (mates.empty()) {
        return true;
    }
    const double self_dist = wm.ball().distFromSelf();
    for (const rcsc::PlayerObject* mate : mates) {
        if (!mate->goalie() && mate->distFromBall() < self_dist && !set_play_mate_barred(wm, *mate)) {
            return false;
        }
    }
    return true;
}

void Bhv_SetPlayGoalKick::doKick(rcsc::PlayerAgent* agent)
{
    // The kicker's look-around cycles before the kick; a kick resets it.
    static int S_scan_count = -5;

    const rcsc::WorldModel& wm = agent->world();
    if (Bhv_GoToStaticBall(0.0).execute(agent)) {
        return;
    }
    // Face the ball only on a fresh sight of it: half a metre away, the direction estimated
    // from memory and the player's own position wanders by more than 3 degrees every cycle
    // while the neck scans, and the kicker turned on and on until the drop ball.
    // Near the drop ball the kicker kicks at once.
    const bool due = set_play_kick_due(wm);
    if (!due && wm.ball().posCount() == 0 && (wm.ball().angleFromSelf() - wm.self().body()).abs() > 3.0) {
        rcsc::Body_TurnToBall(1).execute(agent);
        agent->setNeckAction(new rcsc::Neck_ScanField());
        return;
    }
    // Looking around costs no body command here: only the neck scans.
    if (!due && (S_scan_count < 0 || (S_scan_count < 30 && wm.teammatesFromSelf().empty()))) {
        ++S_scan_count;
        agent->setNeckAction(new rcsc::Neck_ScanField());
        return;
    }

    S_scan_count = -5;
    rcsc::Vector2D pass_point;
    double pass_speed = 0.0;
    int receiver = 0;
    // Near the drop ball the ball is cleared: a fast single kick leaves the area in time, a
    // pass of up to three kicks may not.
    bool pass = !due && rcsc::Body_Pass::get_best_pass(wm, &pass_point, &pass_speed, &receiver)
                && pass_point.dist(rcsc::Vector2D(-50.0, 0.0)) > 20.0;
    if (pass) {
        double opp_dist = 100.0;
        const rcsc::PlayerObject* opp = wm.getOpponentNearestTo(pass_point, 10, &opp_dist);
        pass = !opp || opp_dist > 5.0;
    }
    if (pass) {
        rcsc::dlog.addText(rcsc::Logger::TEAM, "%s:%d: pass to (%f, %f)", "bhv_set_play_goal_kick", __LINE__,
                           pass_point.x, pass_point.y);
        // One kick: the first kick of a pass in several leaves the ball at the kicker's feet,
        // and the kicker may not touch it again. Too fast for one kick, the pass goes as fast
        // as one kick allows.
        if (rcsc::Body_KickOneStep(pass_point, pass_speed, true).execute(agent)) {
            agent->addSayMessage(new rcsc::PassMessage(receiver, pass_point, agent->effector().queuedNextBallPos(),
                                                       agent->effector().queuedNextBallVel()));
        }
    } else if (due) {
        // Near the drop ball the ball must be out of the area first: straight upfield it
        // leaves within 11 m, while the clearance's widest gap may lie across the goal mouth
        // (a clearance from the goal-kick spot rolled 28 m along it and left the area 23
        // cycles later).
        rcsc::Body_KickOneStep(wm.ball().pos() + rcsc::Vector2D(30.0, 0.0), rcsc::ServerParam::i().ballSpeedMax(),
                               true)
            .execute(agent);
    } else {
        rcsc::Body_ClearBall2009().execute(agent);
    }
    if (agent->effector().queuedRecord().body == rcsc::CommandRecord::Body::Kick) {
        goal_kick_time() = wm.time();
    }
    agent->setNeckAction(new rcsc::Neck_ScanField());
}

void Bhv_SetPlayGoalKick::doMove(rcsc::PlayerAgent* agent)
{
    const rcsc::WorldModel& wm = agent->world();
    const rcsc::Vector2D target = set_play_move_target(wm, home_pos_, true);
    const double dist_thr = std::max(1.0, wm.ball().distFromSelf() * 0.07);
    agent->debugClient().addMessage("KickInMove");
    agent->debugClient().setTarget(target);
    if (!rcsc::Body_GoToPoint2009(target, dist_thr, Bhv_SetPlay::get_set_play_dash_power(agent), -1.0, 100, true,
                                  12.0)
             .execute(agent)) {
        rcsc::Body_TurnToBall(1).execute(agent);
    }
    agent->setNeckAction(new rcsc::Neck_ScanField());
}
