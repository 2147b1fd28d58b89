/*
 * Positions a player during their goal kick. execute first tries doChaseBall, which intercepts a
 * moving ball this player reaches within 10 cycles at a point outside their penalty area. It then
 * tries marking while the last freeform message heard is recent. Failing both, the player that no
 * teammate beats to where the ball leaves, or faces out of, the penalty area waits just outside
 * that point; everybody else runs doNormal, going to home shifted toward the ball and kept out of
 * the area. Every path returns true.
 */
#include "bhv_their_goal_kick_move.h"

#include "bhv_set_play.h"
#include "bhv_zentorik_mark.h"

#include <rcsc/action/body_go_to_point.h>
#include <rcsc/action/body_intercept.h>
#include <rcsc/action/body_turn_to_ball.h>
#include <rcsc/action/neck_scan_field.h>
#include <rcsc/action/neck_turn_to_ball_or_scan.h>
#include <rcsc/common/logger.h>
#include <rcsc/geom/ray_2d.h>
#include <rcsc/geom/rect_2d.h>
#include <rcsc/param/server_param.h>
#include <rcsc/player/player_agent.h>

#include <algorithm>
#include <cmath>
#include <iostream>

namespace {

// A coach marker message older than this (cycles) is not followed at the goal kick.
constexpr long MARKER_MAX_AGE = 149;
// The ball counts as moving above this speed.
constexpr double MOVING_BALL_SPEED = 0.2;

}  // namespace

bool Bhv_TheirGoalKickMove::execute(rcsc::PlayerAgent* agent)
{
    const rcsc::ServerParam& sp = rcsc::ServerParam::i();
    // Built once the server parameters are known (the first call comes after them).
    static const rcsc::Rect2D expand_their_penalty(
        rcsc::Vector2D(sp.theirPenaltyAreaLineX() - 0.75, -(sp.penaltyAreaHalfWidth() + 0.75)),
        rcsc::Size2D(sp.penaltyAreaLength() + 0.75, sp.penaltyAreaWidth() + 1.5));

    if (doChaseBall(agent)) {
        std::cout << "chase" << std::endl;
        return true;
    }

    const rcsc::WorldModel& wm = agent->world();
    // Marking is tried only while the last freeform message is at most 149 cycles old; when
    // Bhv_ZentorikMark declines, the positioning below runs.
    if (wm.time().cycle() - agent->audioSensor().freeformMessageTime().cycle() <= MARKER_MAX_AGE
        && Bhv_ZentorikMark(home_pos_).execute(agent)) {
        return true;
    }

    const rcsc::Vector2D ball = wm.ball().pos();
    rcsc::Vector2D target;
    if (wm.ball().vel().r() > MOVING_BALL_SPEED) {
        rcsc::Vector2D exit_point;
        // A ray starting inside the rectangle crosses its edge once, and exit_point takes that
        // crossing; a ball outside the rectangle, or any other count, falls back to doNormal.
        if (!expand_their_penalty.contains(ball)
            || expand_their_penalty.intersection(rcsc::Ray2D(ball, wm.ball().vel().th()), &exit_point, nullptr) != 1) {
            doNormal(agent);
            return true;
        }
        target = exit_point;
    } else {
        // A still ball more than 7 m past the area line and within the goal-area half-width + 2 of
        // the centre is left alone; any other still ball is awaited 0.76 m in front of the line at
        // its height, just outside the grown rectangle.
        if (ball.x > sp.theirPenaltyAreaLineX() + 7.0 && std::fabs(ball.y) < sp.goalAreaHalfWidth() + 2.0) {
            doNormal(agent);
            return true;
        }
        target.assign(sp.theirPenaltyAreaLineX() - 0.76, ball.y);
    }

    rcsc::dlog.addText(rcsc::Logger::TEAM, "%s: penalty area intersection (%.1f %.1f)", "bhv_their_goal_kick_move",
                       target.x, target.y);

    double mate_dist = 100.0;
    // Only teammates seen within 10 cycles count; with none, mate_dist stays 100, and a nearer
    // teammate leaves this player to doNormal.
    wm.getTeammateNearestTo(target, 10, &mate_dist);
    const rcsc::Vector2D self = wm.self().pos();
    if (self.dist(target) > mate_dist) {
        doNormal(agent);
        return true;
    }

    // A player still inside the area (past the line - 0.5) heads for the front of the area at y =
    // ±(half-width - 0.5) on its own side. A target beyond the area's positive side, for a player
    // within its width + 0.5, becomes ±(half-width + 0.5).
    if (target.x < sp.theirPenaltyAreaLineX() && self.x > sp.theirPenaltyAreaLineX() - 0.5) {
        target.y = sp.penaltyAreaHalfWidth() - 0.5;
        if (self.y < 0.0) target.y *= -1.0;
    } else if (target.y > sp.penaltyAreaHalfWidth() && std::fabs(self.y) < sp.penaltyAreaHalfWidth() + 0.5) {
        target.y = sp.penaltyAreaHalfWidth() + 0.5;
        if (self.y < 0.0) target.y *= -1.0;
    }

    const double dist_thr = std::max(1.0, wm.ball().distFromSelf() * 0.07);
    if (!rcsc::Body_GoToPoint2009(target, dist_thr, sp.maxDashPower(), -1.0, 100, true, 12.0).execute(agent)) {
        rcsc::Body_TurnToBall(1).execute(agent);
    }
    agent->setNeckAction(new rcsc::Neck_ScanField());
    return true;
}

bool Bhv_TheirGoalKickMove::doChaseBall(rcsc::PlayerAgent* agent)
{
    const rcsc::WorldModel& wm = agent->world();
    const rcsc::ServerParam& sp = rcsc::ServerParam::i();
    if (wm.ball().vel().r() < MOVING_BALL_SPEED) {
        return false;
    }
    // The chase needs a moving ball that this player reaches within 10 cycles.
    const int self_min = wm.interceptTable().selfReachCycle();
    if (self_min > 10) {
        return false;
    }

    // The ball's position when this player can first reach it.
    const rcsc::Vector2D get_pos = wm.ball().inertiaPoint(self_min);
    // The rectangle reaches 1 m beyond the area on the negative side but stops 3 m short of
    // the positive side (its width is the area's width - 2).
    const rcsc::Rect2D area(rcsc::Vector2D(sp.theirPenaltyAreaLineX() - 1.0, -(sp.penaltyAreaHalfWidth() + 1.0)),
                            rcsc::Size2D(sp.penaltyAreaLength() + 1.0, sp.penaltyAreaWidth() - 2.0));
    if (area.contains(get_pos)) {
        return false;
    }
    const rcsc::Vector2D self = wm.self().pos();
    // Also no chase when the catch point lies beyond the line - 1 m while this player stands in
    // front of it within the area's width + 0.5 m.
    if (get_pos.x > sp.theirPenaltyAreaLineX() - 1.0 && self.x < sp.theirPenaltyAreaLineX() - 1.0
        && std::fabs(self.y) < sp.penaltyAreaHalfWidth() + 0.5) {
        return false;
    }

    rcsc::dlog.addText(rcsc::Logger::TEAM, "%s: doChaseBall. cycle = %d  get_pos(%.2f %.2f)",
                       "bhv_their_goal_kick_move", self_min, get_pos.x, get_pos.y);
    agent->debugClient().addMessage("GKickGetBall");
    rcsc::Body_Intercept2009(true).execute(agent);
    agent->setNeckAction(new rcsc::Neck_TurnToBallOrScan(-1));
    return true;
}

void Bhv_TheirGoalKickMove::doNormal(rcsc::PlayerAgent* agent)
{
    const rcsc::WorldModel& wm = agent->world();
    const rcsc::ServerParam& sp = rcsc::ServerParam::i();
    const double dash_power = Bhv_SetPlay::get_set_play_dash_power(agent);
    const rcsc::Vector2D ball = wm.ball().pos();

    rcsc::Vector2D target = home_pos_;
    // An attacker (home x > 25) whose home is across the ball's y, or within 10 m of the centre,
    // moves 40% of the way toward the ball's y: home y 15 and ball y -20 give 15 + (-35)(0.4) = 1.
    if (home_pos_.x > 25.0 && (home_pos_.y * ball.y < 0.0 || std::fabs(home_pos_.y) < 10.0)) {
        target.y = home_pos_.y + (ball.y - home_pos_.y) * 0.4;
    }
    // A player already past the area line with a home inside the area's width waits 0.5 m outside
    // the area's side, on its own side of the field.
    if (wm.self().pos().x > sp.theirPenaltyAreaLineX() && std::fabs(home_pos_.y) < sp.penaltyAreaHalfWidth()) {
        target.y = sp.penaltyAreaHalfWidth() + 0.5;
        if (wm.self().pos().y < 0.0) target.y *= -1.0;
    }

    rcsc::dlog.addText(rcsc::Logger::TEAM, "%s: doNormal move_pos(%.1f %.1f)", "bhv_their_goal_kick_move", target.x,
                       target.y);

    const double dist_thr = std::max(1.0, wm.ball().distFromSelf() * 0.07);
    if (!rcsc::Body_GoToPoint2009(target, dist_thr, dash_power, -1.0, 100, true, 12.0).execute(agent)) {
        rcsc::Body_TurnToBall(1).execute(agent);
    }
    agent->setNeckAction(new rcsc::Neck_TurnToBallOrScan(-1));
}
