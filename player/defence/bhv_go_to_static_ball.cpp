#include "bhv_go_to_static_ball.h"

#include "bhv_set_play.h"

#include <rcsc/action/body_go_to_point.h>
#include <rcsc/action/body_turn_to_point.h>
#include <rcsc/action/neck_scan_field.h>
#include <rcsc/common/logger.h>
#include <rcsc/game/game_time.h>
#include <rcsc/geom/segment_2d.h>
#include <rcsc/param/player_type.h>
#include <rcsc/param/server_param.h>
#include <rcsc/player/player_agent.h>

#include <algorithm>

namespace {

// The player is lined up for the kick within this angle of the kick direction (degrees).
constexpr double ANGLE_THR = 15.0;
// The point behind the ball lies this far from it.
constexpr double SUB_TARGET_DIST = 2.3;
// Near the ball the player walks slowly so that it does not bump into it.
constexpr double NEAR_BALL_DIST = 2.0;
constexpr double NEAR_BALL_DASH_POWER = 20.0;
// Near the ball a player only this far off the kick line (degrees) steps onto the line beside
// the ball instead of walking back to the point behind it. At that range the ball's direction
// wobbles across ANGLE_THR from one cycle to the next (a lateral error of 0.12 m is already
// 15 degrees), and every walk back of 2.3 m at NEAR_BALL_DASH_POWER undid the approach, so a
// kicker could circle the ball until the referee dropped it.
constexpr double RETREAT_ANGLE_THR = 45.0;
// Beyond the body's touching distance the ball counts as at the feet within this margin. The
// see gives a near ball's distance in steps of 0.1 m, so a margin of 0.08 read a kicker at
// 0.45 m as 0.4 (ready) one cycle and 0.5 (not ready) the next, and the kicker stepped and
// turned at the ball until the referee dropped it.
constexpr double READY_DIST_MARGIN = 0.18;
// At the feet, a ball this far off the kick line (degrees) is still ready: any direction can
// be kicked from there, and the ball's direction at that range wobbles by more than
// ANGLE_THR from one sight to the next.
constexpr double READY_NEAR_ANGLE_THR = RETREAT_ANGLE_THR;
// The way to the point behind the ball keeps at least this far from the ball; a straight
// walk through it from the front stops at the ball and never gets behind it.
constexpr double PATH_CLEARANCE = 1.0;
// The side point of that detour lies this far from the ball, square to the kick line.
constexpr double DETOUR_DIST = 1.5;
// This many cycles before the referee drops the ball the kicker kicks at once: a wait, a look
// around, or a hold for stamina that a tired player late in the match may never regain, then
// only hands the ball to the drop ball.
constexpr long DROP_BALL_MARGIN = 10;
// At our goal kick the ball must also leave the penalty area before the drop ball: a pass
// kicked 10 cycles before it was still rolling inside the area when the referee dropped it,
// and a clearance kicked 20 cycles before took 17 cycles to cross the area's 11 m.
constexpr long GOAL_KICK_DROP_BALL_MARGIN = 30;

// The set-play count from which the kick is due, or -1 when the referee drops no ball
// (no drop_ball_time, or a penalty kick).
long kick_due_count(const rcsc::WorldModel& wm)
{
    const int drop_ball_time = rcsc::ServerParam::i().dropBallTime();
    if (drop_ball_time <= 0 || wm.gameMode().isPenaltyKickMode()) {
        return -1;
    }
    const long margin =
        wm.gameMode().type() == rcsc::GameMode::GoalKick_ ? GOAL_KICK_DROP_BALL_MARGIN : DROP_BALL_MARGIN;
    return std::max(0L, drop_ball_time - margin);
}

}  // namespace

bool set_play_kick_due(const rcsc::WorldModel& world)
{
    const long due = kick_due_count(world);
    return due >= 0 && world.setplayCount() >= due;
}

namespace {

// True when dashes of `dash_power` carry the player `path` metres (at its top speed for that
// power) before its set play is due to be kicked; always true without a drop ball.
bool arrives_in_time(const rcsc::WorldModel& wm, double dash_power, double path)
{
    const long due = kick_due_count(wm);
    if (due < 0) {
        return true;
    }
    const long cycles_left = due - wm.setplayCount();
    const rcsc::PlayerType& type = wm.self().playerType();
    const double speed = std::min(type.playerSpeedMax(), dash_power * type.dashPowerRate() * wm.self().effort()
                                                             / (1.0 - type.playerDecay()));
    return speed * static_cast<double>(cycles_left) >= path;
}

}  // namespace

bool Bhv_GoToStaticBall::execute(rcsc::PlayerAgent* agent)
{
    const rcsc::WorldModel& wm = agent->world();
    const rcsc::ServerParam& sp = rcsc::ServerParam::i();

    // The time of the last call and whether it found the player ready.
    static rcsc::GameTime S_last_call_time;
    static bool S_last_ready = false;
    const long since_last_call = wm.time().cycle() - S_last_call_time.cycle();
    const bool last_ready = S_last_ready && 0 <= since_last_call && since_last_call <= 1;
    S_last_call_time = wm.time();
    S_last_ready = false;

    // Where the ball lies relative to the player: as this cycle's sight gives it when the ball
    // was seen now. The position estimate blends sights of the stopped ball into a steady
    // point, while the player's own estimate jumps by decimetres from one sight to the next;
    // their difference turned a ball at the feet tens of degrees off the kick line and back.
    const rcsc::Vector2D ball_rel =
        wm.ball().seenPosCount() == 0 ? wm.ball().seenPos() - wm.self().pos() : wm.ball().rpos();
    const rcsc::Vector2D ball = wm.self().pos() + ball_rel;
    const double ball_dist = ball_rel.r();

    const rcsc::AngleDeg angle_diff = ball_rel.th() - kick_angle_;
    const double ready_dist = wm.self().playerType().playerSize() + sp.ballSize() + READY_DIST_MARGIN;
    if (ball_dist < ready_dist && angle_diff.abs() < READY_NEAR_ANGLE_THR) {
        S_last_ready = true;
        return false;
    }
    if (set_play_kick_due(wm) && wm.self().isKickable()) {
        // The kick's direction does not depend on where at the feet the ball lies.
        S_last_ready = true;
        return false;
    }
    if (last_ready && wm.ball().posCount() > 0 && wm.self().isKickable()) {
        // Ready last cycle and the ball not seen since: the stopped ball has not moved, only
        // the estimate of the player's own position has, and at the feet that swings the
        // ball's direction by tens of degrees. The kick's direction does not depend on it.
        S_last_ready = true;
        return false;
    }

    const rcsc::Vector2D sub_target = ball + rcsc::Vector2D::polar2vector(SUB_TARGET_DIST, kick_angle_ + 180.0);
    const bool near_ball = ball_dist < NEAR_BALL_DIST;
    double dash_power = near_ball ? NEAR_BALL_DASH_POWER : Bhv_SetPlay::get_set_play_dash_power(agent);
    if (!near_ball && !arrives_in_time(wm, dash_power, ball_dist + SUB_TARGET_DIST)) {
        // The stamina-saving walk of a tired kicker would reach the ball only after the
        // referee dropped it: run instead.
        dash_power = wm.self().getSafetyDashPower(sp.maxDashPower());
    }

    if (angle_diff.abs() > ANGLE_THR && !(near_ball && angle_diff.abs() < RETREAT_ANGLE_THR)) {
        rcsc::Vector2D go_point = sub_target;
        if (rcsc::Segment2D(wm.self().pos(), sub_target).dist(ball) < PATH_CLEARANCE) {
            // The ball is in the way: pass it on the player's side of the kick line first.
            const rcsc::AngleDeg side = (wm.self().pos() - ball).th().isLeftOf(kick_angle_) ? kick_angle_ - 90.0
                                                                                              : kick_angle_ + 90.0;
            go_point = ball + rcsc::Vector2D::polar2vector(DETOUR_DIST, side);
        }
        rcsc::dlog.addText(rcsc::Logger::TEAM, "%s:%d: go to sub-target(%f, %f)", "bhv_go_to_static_ball", __LINE__,
                           go_point.x, go_point.y);
        rcsc::Body_GoToPoint2009(go_point, 0.1, dash_power, -1.0, 100, true, 12.0).execute(agent);
    } else if ((ball_rel.th() - wm.self().body()).abs() > 5.0) {
        rcsc::dlog.addText(rcsc::Logger::TEAM, "%s:%d: turn to ball", "bhv_go_to_static_ball", __LINE__);
        rcsc::Body_TurnToPoint(ball, 1).execute(agent);
    } else {
        // Head for the spot just behind the ball on the kick line, inside the ready distance
        // and clear of the ball: a dash straight at the ball keeps whatever offset from the
        // line the player came in with, and close to the ball that offset alone exceeds
        // ANGLE_THR.
        const rcsc::Vector2D ready_spot =
            ball
            + rcsc::Vector2D::polar2vector(wm.self().playerType().playerSize() + sp.ballSize() + 0.04,
                                           kick_angle_ + 180.0);
        const rcsc::AngleDeg dash_dir = (ready_spot - wm.self().pos()).th() - wm.self().body();
        rcsc::dlog.addText(rcsc::Logger::TEAM, "%s:%d: dash to ball", "bhv_go_to_static_ball", __LINE__);
        agent->doDash(dash_power, dash_dir);
    }
    agent->setNeckAction(new rcsc::Neck_ScanField());
    return true;
}
