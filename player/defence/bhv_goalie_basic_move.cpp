/*
 * Chooses the goalie's action each cycle when it is not holding the ball. execute computes the
 * move point once, then tries a fixed chain of steps; the first step that returns true has queued
 * a command and ends the cycle. The chain runs in this order: tackles, interceptions and
 * one-on-one rushes, sweeper positioning, cross preparation, then stop, block, x, body and y
 * corrections. getTargetPoint puts the move point on the line x = -50.9, between lines drawn from
 * the ball to narrowed posts, or switches to getCrosstimePos for crosses. getBasicDashPower and
 * getOffensiveMoveDashPower trade speed against the stamina-recovery rate, depending on where the
 * ball is.
 */
#include "bhv_goalie_basic_move.h"

#include "bhv_danger_area_tackle.h"
#include "neck_goalie_turn_neck.h"
#include "tackle_decision.h"
#include "../movement/bhv_basic_move.h"

#include <rcsc/action/bhv_go_to_point_look_ball.h>
#include <rcsc/action/body_go_to_point.h>
#include <rcsc/action/body_intercept.h>
#include <rcsc/action/body_stop_dash.h>
#include <rcsc/action/body_turn_to_angle.h>
#include <rcsc/action/body_turn_to_ball.h>
#include <rcsc/action/neck_turn_to_ball.h>
#include <rcsc/action/neck_turn_to_ball_or_scan.h>
#include <rcsc/common/logger.h>
#include <rcsc/geom/line_2d.h>
#include <rcsc/geom/soccer_math.h>
#include <rcsc/param/player_type.h>
#include <rcsc/param/server_param.h>
#include <rcsc/player/player_agent.h>

#include <algorithm>
#include <cmath>

// Every log line of this file starts with this.
#define GOALIE_LOG "bhv_goalie_basic_move: "

namespace {

/// The goalie's line (x).
constexpr double GOALIE_LINE_X = -50.9;
/// The move point's y stays within this of the goal's axis.
constexpr double MAX_LINE_Y = 6.1;
/// The protocol version from which the tackle command takes a direction.
constexpr double DIRECTION_TACKLE_VERSION = 12.0;
/// The dash speed argument that leaves Body_GoToPoint2009's speed unlimited.
constexpr double ANY_DASH_SPEED = -1.0;
/// Body_GoToPoint2009's planning horizon.
constexpr int GO_TO_CYCLE = 100;
/// Body_GoToPoint2009's direction threshold (degrees).
constexpr double GO_TO_DIR_THR = 12.0;

/// The move of every go-to call of the goalie: speed unlimited, stamina saved.
bool go_to_point(rcsc::PlayerAgent* agent, const rcsc::Vector2D& point, double dist_thr, double power)
{
    // Callers take a false result to mean no command was queued, and then issue a turn themselves
    // so that the cycle still sends a body command.
    return rcsc::Body_GoToPoint2009(point, dist_thr, power, ANY_DASH_SPEED, GO_TO_CYCLE, true, GO_TO_DIR_THR)
        .execute(agent);
}

/// The dash power the goalie's stamina recovery can carry.
double sustainable_power(const rcsc::WorldModel& wm)
{
    // Stamina recovers by staminaIncMax times recovery each cycle, so dashes no harder than this
    // are paid back by one cycle's recovery.
    return wm.self().playerType().staminaIncMax() * wm.self().recovery();
}

/// Distance from the ball to the opponent nearest it; 100 when no opponent is known.
double nearest_opponent_dist_from_ball(const rcsc::WorldModel& wm)
{
    // 100 is far enough to fail every closeness test that uses this value, such as the 7 m check
    // in doCorrectBodyDir.
    return wm.opponentsFromBall().empty() ? 100.0 : wm.opponentsFromBall().front()->distFromBall();
}

/// Direction of the ball seen from our goal centre (degrees, -180..180).
double ball_angle_from_goal(const rcsc::WorldModel& wm)
{
    // 0 degrees points straight out of the goal and ±90 runs along the goal line. Callers treat
    // |angle| >= 60 as a ball at the side of the goal.
    const rcsc::Vector2D goal(-rcsc::ServerParam::i().pitchHalfLength(), 0.0);
    return (wm.ball().pos() - goal).th().degree();
}

}  // namespace

bool Bhv_GoalieBasicMove::execute(rcsc::PlayerAgent* agent)
{
    const rcsc::Vector2D move_point = getTargetPoint(agent);
    rcsc::dlog.addText(rcsc::Logger::TEAM, GOALIE_LOG "Bhv_GoalieBasicMove. move_point(%.2f %.2f)", move_point.x,
                       move_point.y);

    // Order matters: tackles come before any move, and doCorrectBodyDir runs twice. The first run,
    // before the move to the point, gives way to a nearby opponent; the second, after
    // doGoToMovePoint has declined, turns regardless.
    if (Bhv_DangerAreaTackle(0.85).execute(agent) || goalieTackle(agent) || doOffensiveIntercept(agent)
        || doOneByOne(agent) || doOffensivePositioning(agent) || doPrepareDeepCross(agent, move_point)
        || doStopAtMovePoint(agent, move_point) || doMoveForDangerousState(agent, move_point)
        || doCorrectX(agent, move_point) || doCorrectBodyDir(agent, move_point, true)
        || doGoToMovePoint(agent, move_point) || doCorrectBodyDir(agent, move_point, false)) {
        return true;
    }

    // No step applied: a zero turn still sends a body command for the cycle.
    agent->doTurn(0.0);
    agent->setNeckAction(new Neck_GoalieTurnNeck());
    return true;
}

rcsc::Vector2D Bhv_GoalieBasicMove::getTargetPoint(rcsc::PlayerAgent* agent)
{
    const rcsc::WorldModel& wm = agent->world();
    const rcsc::ServerParam& SP = rcsc::ServerParam::i();
    const double phl = SP.pitchHalfLength();
    const double ghw = SP.goalHalfWidth();

    // While nobody controls the ball, the guard point is where the ball will be when the first
    // player reaches it. For example, with a teammate 4 cycles away and an opponent 6, the ball is
    // taken 4 cycles ahead; otherwise the current ball is used.
    int ball_step = 0;
    if (!wm.existKickableTeammate() && !wm.existKickableOpponent()) {
        ball_step = std::min(wm.interceptTable().teammateReachCycle(), wm.interceptTable().opponentReachCycle());
    }
    const rcsc::Vector2D ball_point = wm.ball().inertiaPoint(ball_step);

    // A ball near a post, coming from the side in front of it, is a cross: the goalie
    // guards the goal mouth instead of the near post.
    if (ball_point.y > ghw + 3.0) {
        // With a half length of 52.5 and a near post at y = 7.01, a ball at (-48, 20) gives a
        // direction to the post of about -109 degrees, which counts as a cross. A ball at (-30,
        // 20) gives about -150 degrees, which does not.
        const double angle = (rcsc::Vector2D(-phl, ghw) - ball_point).th().degree();
        if (-140.0 < angle && angle < -90.0) {
            agent->debugClient().addMessage("RPole");
            return getCrosstimePos(agent);
        }
    } else if (ball_point.y < -(ghw + 3.0)) {
        // Mirror of the check above for the negative-y side: the angle range flips sign.
        const double angle = (rcsc::Vector2D(-phl, -ghw) - ball_point).th().degree();
        if (90.0 < angle && angle < 140.0) {
            agent->debugClient().addMessage("LPole");
            return getCrosstimePos(agent);
        }
    }

    // A ball within 8 m of our goal line and more than 2 m outside a post: stand just inside the
    // near post.
    if (ball_point.x < 8.0 - phl && std::fabs(ball_point.y) > ghw + 2.0) {
        rcsc::dlog.addText(rcsc::Logger::TEAM, GOALIE_LOG "getTarget. target is goal pole");
        agent->debugClient().addMessage("Pos(1)");
        return rcsc::Vector2D(GOALIE_LINE_X, ball_point.y < 0.0 ? -(ghw - 0.1) : ghw - 0.1);
    }

    // The far post needs less cover the more the ball's angle favours the near one.
    rcsc::Vector2D left_post(-52.5, -7.51);
    rcsc::Vector2D right_post(-52.5, 7.51);
    rcsc::Vector2D p = wm.ball().pos();
    const struct {
        double margin;
        double post_y;
    } narrowing[] = {{3.0, 4.81}, {5.0, 3.0}, {8.5, 2.01}};
    // Each stage pulls the farther post inward once the ball is nearer the other post by more than
    // the stage's margin; distances are re-measured after each move. For a ball at (-40, 15), the
    // gap of 11.18 narrows the left post to -4.81. The new gap of 8.85 narrows it to -3.0. The
    // final gap of 7.34 is below 8.5, so it stops there.
    for (const auto& n : narrowing) {
        if (p.dist(left_post) - n.margin > p.dist(right_post)) left_post.assign(-52.5, -n.post_y);
        if (p.dist(right_post) - n.margin > p.dist(left_post)) right_post.assign(-52.5, n.post_y);
    }

    if (!wm.existKickableOpponent()) {
        // The narrowing uses the current ball; the guard lines use the ball up to 5 cycles ahead,
        // at the opponent's reach.
        p = wm.ball().inertiaPoint(std::min(wm.interceptTable().opponentReachCycle(), 5));
    }
    // Kept in front of the goalie's line so that the lines to the posts never stand upright.
    if (p.x < -50.8) p.x = -50.8;

    const double y_left = rcsc::Line2D(p, left_post).getY(GOALIE_LINE_X);
    const double y_right = rcsc::Line2D(p, right_post).getY(GOALIE_LINE_X);
    // Continuing the example with the ball not moving: the line to (-52.5, -3) meets x = -50.9 at
    // y = -0.70 and the line to (-52.5, 7.51) meets it at y = 8.47. The point is therefore (-50.9,
    // 3.88).
    const double y = std::clamp((y_left + y_right) * 0.5, -MAX_LINE_Y, MAX_LINE_Y);
    return rcsc::Vector2D(GOALIE_LINE_X, y);
}

rcsc::Vector2D Bhv_GoalieBasicMove::getCrosstimePos(rcsc::PlayerAgent* agent)
{
    const rcsc::Vector2D& ball = agent->world().ball().pos();
    const rcsc::Vector2D post(-52.5, rcsc::sign(ball.y) * 7.01);
    // The radius grows from 7.3 m by one fortieth of the ball's distance from the near post.
    const float radius = static_cast<float>(ball.dist(post) / 40.0 + 7.3);
    // The point lies on a circle around (-52.8, 0) in the ball's direction from the goal centre. A
    // ball at (-45, 20) is 15 m from the post, giving a radius of 7.675 at about 69.4 degrees, so
    // the point is near (-50.10, 7.18).
    rcsc::Vector2D point = rcsc::Vector2D(-52.8, 0.0)
                           + rcsc::Vector2D::polar2vector(radius, (ball - rcsc::Vector2D(-52.5, 0.0)).th());
    // A ball far to the side would put the point behind the goal line; x is kept at -51.3 or more.
    if (point.x < -51.3) point.x = -51.3;
    return point;
}

bool Bhv_GoalieBasicMove::goalieTackle(rcsc::PlayerAgent* agent)
{
    const rcsc::WorldModel& wm = agent->world();
    const rcsc::ServerParam& SP = rcsc::ServerParam::i();

    const int self_min = wm.interceptTable().selfReachCycle();
    const rcsc::Vector2D front = wm.self().pos() + rcsc::Vector2D::polar2vector(1.4, wm.self().body());
    const rcsc::Vector2D reach_point = wm.ball().inertiaPoint(self_min);

    // Acts only when the ball is predicted to be past the goal line (x < -53) within 8 m of the
    // goal's axis at the goalie's own reach cycle.
    if (!(reach_point.x < -53.0 && std::fabs(reach_point.y) < 8.0)) return false;
    const bool ball_in_front = wm.ball().pos().dist(front) < 0.6;
    // The ball's next position is farther from the goalie than it is now, so the goalie is not
    // about to reach it by moving.
    const bool ball_going_away = wm.ball().inertiaPoint(1).dist(wm.self().pos()) > wm.ball().distFromSelf();
    if (!ball_in_front && !ball_going_away) return false;
    // A ball reached up to a metre wide of a post, or one in front of the body that is not
    // going in, is no goal: a charge for it is refused as anywhere else.
    if (tackle_decision::charge_refused(wm, GOALIE_LOG)) return false;

    if (agent->config().version() < DIRECTION_TACKLE_VERSION) {
        // Before the direction tackle, the argument is a power, and full power pushes along the
        // body.
        agent->doTackle(SP.maxTacklePower());
    } else {
        // The direction tackle pushes relative to the body: aim at the absolute direction
        // 0, out toward the opponents' half.
        agent->doTackle((rcsc::AngleDeg(0.0) - wm.self().body()).degree());
    }
    agent->setNeckAction(new rcsc::Neck_TurnToBallOrScan(-1));
    return true;
}

bool Bhv_GoalieBasicMove::doPrepareDeepCross(rcsc::PlayerAgent* agent, const rcsc::Vector2D& move_point)
{
    const rcsc::WorldModel& wm = agent->world();
    const rcsc::ServerParam& SP = rcsc::ServerParam::i();

    // Only near a post: with a goal half width of 7.01 the threshold is 6.21. The bisector point
    // is capped at 6.1, so only the near-post point and the cross point pass this check.
    if (std::fabs(move_point.y) < SP.goalHalfWidth() - 0.8) {
        rcsc::dlog.addText(rcsc::Logger::TEAM, GOALIE_LOG "doPrepareDeepCross no deep cross");
        return false;
    }
    if (std::fabs(ball_angle_from_goal(wm)) < 60.0) {
        rcsc::dlog.addText(rcsc::Logger::TEAM, GOALIE_LOG "doPrepareDeepCross.ball is not in side cross area");
        return false;
    }

    // The allowed error grows with the ball's distance: 3% of it, at least 0.3 m. A ball 20 m away
    // allows 0.6 m.
    const double dist_thr = std::max(0.3, wm.ball().distFromSelf() * 0.03);
    if (wm.self().inertiaFinalPoint().dist(move_point) > dist_thr) {
        const double power = getBasicDashPower(agent, move_point);
        rcsc::dlog.addText(rcsc::Logger::TEAM, GOALIE_LOG "doPrepareDeepCross. need to move. power=%.1f", power);
        agent->debugClient().addMessage("DeepCrossMove%.0f", power);
        agent->debugClient().setTarget(move_point);
        agent->debugClient().addCircle(move_point, dist_thr);
        doGoToPointLookBall(agent, move_point, wm.ball().angleFromSelf(), dist_thr, power, 0.7);
        return true;
    }

    // On the point: face across the goal mouth, toward the far side of the ball.
    const double body_angle = wm.ball().pos().y < 0.0 ? 10.0 : -10.0;
    agent->debugClient().addMessage("PrepareCross");
    rcsc::dlog.addText(rcsc::Logger::TEAM, GOALIE_LOG "doPrepareDeepCross  body angle = %.1f  move_point(%.1f %.1f)",
                       body_angle, move_point.x, move_point.y);
    agent->debugClient().setTarget(move_point);
    rcsc::Body_TurnToAngle(body_angle).execute(agent);
    agent->setNeckAction(new Neck_GoalieTurnNeck());
    return true;
}

bool Bhv_GoalieBasicMove::doStopAtMovePoint(rcsc::PlayerAgent* agent, const rcsc::Vector2D& move_point)
{
    const rcsc::WorldModel& wm = agent->world();

    const double dist_thr = std::max(0.3, wm.ball().distFromSelf() * 0.02);
    // Only once the goalie stands near the point; farther away, later steps move it.
    if (wm.self().pos().dist(move_point) >= dist_thr) return false;

    const rcsc::Vector2D final_point
        = rcsc::inertia_final_point(wm.self().pos(), wm.self().vel(), wm.self().playerType().playerDecay());
    // Its remaining speed would still stop it inside the threshold, so the step declines and the
    // later body and y corrections may act.
    if (final_point.dist(move_point) < dist_thr) {
        agent->debugClient().addMessage("InertiaStay");
        rcsc::dlog.addText(rcsc::Logger::TEAM, GOALIE_LOG "doStopAtMovePoint. inertia stay");
        return false;
    }

    rcsc::dlog.addText(rcsc::Logger::TEAM, GOALIE_LOG "doStopAtMovePoint. stop dash");
    agent->debugClient().addMessage("Stop");
    agent->debugClient().setTarget(move_point);
    // Coasting would carry it past the point, so it brakes instead.
    rcsc::Body_StopDash(true).execute(agent);
    agent->setNeckAction(new Neck_GoalieTurnNeck());
    return true;
}

bool Bhv_GoalieBasicMove::doMoveForDangerousState(rcsc::PlayerAgent* agent, const rcsc::Vector2D& move_point)
{
    const rcsc::WorldModel& wm = agent->world();
    const rcsc::ServerParam& SP = rcsc::ServerParam::i();

    const rcsc::Vector2D ball_next = wm.ball().pos() + wm.ball().vel();
    rcsc::dlog.addText(rcsc::Logger::TEAM, GOALIE_LOG "doMoveForDangerousState");

    // Applies only when the goalie is off the point's x by more than 0.5, and the next ball
    // position is within 11 m of our goal line and within a metre outside the posts.
    if (std::fabs(move_point.x - wm.self().pos().x) <= 0.5 || ball_next.x >= 11.0 - SP.pitchHalfLength()
        || std::fabs(ball_next.y) >= SP.goalHalfWidth() + 1.0) {
        return false;
    }
    if (wm.opponentsFromBall().empty()) return false;
    const rcsc::PlayerObject* opp = wm.opponentsFromBall().front();
    if (opp->distFromBall() >= 2.0) return false;

    // Stand in the kicker's way on the move point's y.
    rcsc::Vector2D block_point(opp->pos().x - 2.5, move_point.y);
    // The block point is never ahead of the goalie's current x, so blocking only moves it back or
    // sideways.
    if (block_point.x > wm.self().pos().x) block_point.x = wm.self().pos().x;

    rcsc::dlog.addText(rcsc::Logger::TEAM, GOALIE_LOG "block opponent kickaer");
    agent->debugClient().addMessage("BlockOpp");
    // doGoToMovePoint compares only y, so it declines when the goalie already has the block
    // point's y; the x gap is then closed at full power below.
    if (doGoToMovePoint(agent, block_point)) return true;

    const double dist_thr = std::max(0.5, wm.ball().distFromSelf() * 0.03);
    agent->debugClient().setTarget(block_point);
    agent->debugClient().addCircle(block_point, dist_thr);
    doGoToPointLookBall(agent, block_point, wm.ball().angleFromSelf(), dist_thr, SP.maxDashPower(), 0.7);
    return true;
}

bool Bhv_GoalieBasicMove::doCorrectX(rcsc::PlayerAgent* agent, const rcsc::Vector2D& move_point)
{
    const rcsc::WorldModel& wm = agent->world();

    rcsc::dlog.addText(rcsc::Logger::TEAM, GOALIE_LOG "doCorrectX");
    if (std::fabs(move_point.x - wm.self().pos().x) < 0.5) {
        rcsc::dlog.addText(rcsc::Logger::TEAM, GOALIE_LOG "doCorrectX. x diff is small");
        return false;
    }

    const bool opponent_slow = !wm.existKickableOpponent() && wm.interceptTable().opponentReachCycle() > 3;
    // The x is corrected only when the ball is more than 18 m away, or no opponent can reach it
    // within 3 cycles.
    if (!opponent_slow && wm.ball().distFromSelf() <= 18.0) return false;

    const double power = getBasicDashPower(agent, move_point);
    rcsc::dlog.addText(rcsc::Logger::TEAM, GOALIE_LOG "doCorrectX. power=%.1f", power);
    agent->debugClient().addMessage("CorrectX%.0f", power);
    agent->debugClient().setTarget(move_point);
    agent->debugClient().addCircle(move_point, 0.5);

    if (!wm.existKickableOpponent() && wm.ball().distFromSelf() > 30.0) {
        if (!go_to_point(agent, move_point, 0.5, power)) {
            // No move queued: face along the goal line toward the side the body already leans,
            // ready for sideways dashes.
            rcsc::Body_TurnToAngle(wm.self().body().degree() > 0.0 ? 90.0 : -90.0).execute(agent);
        }
        agent->setNeckAction(new rcsc::Neck_TurnToBall());
    } else {
        doGoToPointLookBall(agent, move_point, wm.ball().angleFromSelf(), 0.5, power, 0.7);
    }
    return true;
}

bool Bhv_GoalieBasicMove::doCorrectBodyDir(rcsc::PlayerAgent* agent, const rcsc::Vector2D& move_point,
                                           bool consider_opp)
{
    const rcsc::WorldModel& wm = agent->world();

    const rcsc::Vector2D ball_next = wm.ball().pos() + wm.ball().vel();
    // Facing along the goal line, toward the side the ball is heading, lets doGoToMovePoint move
    // along y with plain forward or backward dashes.
    const double target_angle = ball_next.y < 0.0 ? -90.0 : 90.0;
    const double angle_diff = (rcsc::AngleDeg(target_angle) - wm.self().body()).abs();

    rcsc::dlog.addText(rcsc::Logger::TEAM, GOALIE_LOG "doCorrectBodyDir");
    if (angle_diff < 5.0) return false;

    if (std::fabs(ball_angle_from_goal(wm)) >= 60.0) {
        rcsc::dlog.addText(rcsc::Logger::TEAM, GOALIE_LOG "doCorrectBodyDir. danger area");
        return false;
    }

    const double opp_dist = nearest_opponent_dist_from_ball(wm);
    const bool on_point_and_free
        = std::fabs(move_point.y - wm.self().pos().y) < 1.0 && !wm.existKickableOpponent();
    // With consider_opp, the turn waits while an opponent is within 7 m of a ball within 20 m of
    // the goalie. It goes ahead anyway when the goalie already holds the point's y within 1 m and
    // no opponent has the ball.
    if (consider_opp && opp_dist <= 7.0 && wm.ball().distFromSelf() <= 20.0 && !on_point_and_free) return false;

    rcsc::dlog.addText(rcsc::Logger::TEAM, GOALIE_LOG "body face to %.1f.  angle_diff=%.1f %s", target_angle,
                       angle_diff, consider_opp ? "consider_opp" : "");
    agent->debugClient().addMessage("CorrectBody%s", consider_opp ? "WithOpp" : "");
    rcsc::Body_TurnToAngle(target_angle).execute(agent);
    agent->setNeckAction(new Neck_GoalieTurnNeck());
    return true;
}

bool Bhv_GoalieBasicMove::doGoToMovePoint(rcsc::PlayerAgent* agent, const rcsc::Vector2D& move_point)
{
    const rcsc::WorldModel& wm = agent->world();
    const rcsc::ServerParam& SP = rcsc::ServerParam::i();

    const double dist_thr = std::max(0.3, wm.ball().distFromSelf() * 0.03);
    const double y_diff = std::fabs(move_point.y - wm.self().pos().y);
    // Only the y gap is checked; doCorrectX and the blocks handle x.
    if (dist_thr > y_diff) {
        rcsc::dlog.addText(rcsc::Logger::TEAM, GOALIE_LOG "doGoToMovePoint. y_diff=%.2f < thr=%.2f", y_diff, dist_thr);
        return false;
    }

    double power = getBasicDashPower(agent, move_point);
    const double body = wm.self().body().degree();

    if (std::fabs(std::fabs(body) - 90.0) < 7.0) {
        // Along the goal line the goalie dashes forward or backward without turning,
        // no harder than the gap needs.
        power = std::min(power, y_diff / wm.self().dashRate());
        // When the body faces away from the target's side, the sign flips and the goalie dashes
        // backward.
        if ((move_point.y > wm.self().pos().y && body < 0.0) || (move_point.y <= wm.self().pos().y && body > 0.0)) {
            power = -power;
        }
        // The server's range clips the power, so a large backward power stays within the minimum.
        power = SP.normalizeDashPower(power);
        rcsc::dlog.addText(rcsc::Logger::TEAM, GOALIE_LOG "doGoToMovePoint. CorrectY(1) power= %.1f", power);
        agent->debugClient().addMessage("CorrectY(1)%.0f", power);
        agent->debugClient().setTarget(move_point);
        agent->doDash(power, 0.0);
        agent->setNeckAction(new Neck_GoalieTurnNeck());
    } else {
        rcsc::dlog.addText(rcsc::Logger::TEAM, GOALIE_LOG "doGoToMovePoint. CorrectPos power= %.1f", power);
        agent->debugClient().addMessage("CorrectPos%.0f", power);
        agent->debugClient().setTarget(move_point);
        agent->debugClient().addCircle(move_point, dist_thr);
        doGoToPointLookBall(agent, move_point, wm.ball().angleFromSelf(), dist_thr, power, 0.7);
    }
    return true;
}

void Bhv_GoalieBasicMove::doGoToPointLookBall(rcsc::PlayerAgent* agent, const rcsc::Vector2D& target,
                                              const rcsc::AngleDeg& body_angle, const double& dist_thr,
                                              const double& dash_power, const double& dir_thr)
{
    const rcsc::GameMode::Type mode = agent->world().gameMode().type();

    // Only in play-on and a taken penalty does the body stay turned toward the ball while moving;
    // in other modes a plain go-to is used, with a turn to body_angle when no move is queued.
    if (mode == rcsc::GameMode::PlayOn || mode == rcsc::GameMode::PenaltyTaken_) {
        agent->debugClient().addMessage("Goalie:GoToLook");
        rcsc::dlog.addText(rcsc::Logger::TEAM, GOALIE_LOG "doGoToPointLookBall. use GoToPointLookBall");
        // The action sets its own neck to the ball.
        rcsc::Bhv_GoToPointLookBall(target, dist_thr, dash_power, dir_thr).execute(agent);
        return;
    }

    agent->debugClient().addMessage("Goalie:GoTo");
    rcsc::dlog.addText(rcsc::Logger::TEAM, GOALIE_LOG "doGoToPointLookBall. use GoToPoint");
    if (go_to_point(agent, target, dist_thr, dash_power)) {
        rcsc::dlog.addText(rcsc::Logger::TEAM, GOALIE_LOG "doGoToPointLookBall. go");
    } else {
        rcsc::Body_TurnToAngle(body_angle).execute(agent);
        rcsc::dlog.addText(rcsc::Logger::TEAM, GOALIE_LOG "doGoToPointLookBall. turn to %.1f", body_angle.degree());
    }
    agent->setNeckAction(new rcsc::Neck_TurnToBall());
}

double Bhv_GoalieBasicMove::getBasicDashPower(rcsc::PlayerAgent* agent, const rcsc::Vector2D& move_point)
{
    const rcsc::WorldModel& wm = agent->world();
    const rcsc::ServerParam& SP = rcsc::ServerParam::i();
    const double sustainable = sustainable_power(wm);
    const rcsc::Vector2D& ball = wm.ball().pos();
    const double stamina = wm.self().stamina();

    // More than 3 m off in x: full power.
    if (std::fabs(wm.self().pos().x - move_point.x) > 3.0) return SP.maxDashPower();

    // Ball beyond x = -30: the recovery rate, halved below 90% stamina.
    if (ball.x > -30.0) {
        if (stamina < 0.9 * SP.staminaMax()) return sustainable * 0.5;
        agent->debugClient().addMessage("P1");
        return sustainable;
    }

    // Ball between our penalty-area line and -30. A wide ball gets the recovery rate, and a ball
    // moving away gets half of it. An opponent within 3 cycles gets full power, and low stamina
    // gets 0.7 of the rate. Otherwise 60% of full power.
    if (ball.x > SP.ourPenaltyAreaLineX()) {
        if (std::fabs(ball.y) > 20.0) {
            agent->debugClient().addMessage("P2");
            return sustainable;
        }
        if (wm.ball().vel().x > 1.0) {
            agent->debugClient().addMessage("P2.5");
            return sustainable * 0.5;
        }
        if (wm.interceptTable().opponentReachCycle() <= 3) {
            agent->debugClient().addMessage("P2.3");
            return SP.maxDashPower();
        }
        if (stamina < 0.7 * SP.staminaMax()) {
            agent->debugClient().addMessage("P2.6");
            return sustainable * 0.7;
        }
        agent->debugClient().addMessage("P3");
        return SP.maxDashPower() * 0.6;
    }

    // Ball inside the penalty-area line: full power when it is central or on the opposite side of
    // the axis from the goalie (the product of the y values is negative).
    if (std::fabs(ball.y) < 15.0 || ball.y * wm.self().pos().y < 0.0) {
        agent->debugClient().addMessage("P4");
        return SP.maxDashPower();
    }
    agent->debugClient().addMessage("P5");
    return sustainable;
}

void Bhv_GoalieBasicMove::getOffenseivePos(rcsc::PlayerAgent* agent, rcsc::Vector2D& point)
{
    const rcsc::WorldModel& wm = agent->world();
    const rcsc::Vector2D& ball = wm.ball().pos();

    // With the ball at x <= -22 the point is left as given, normally the line move point.
    if (ball.x <= -22.0) return;

    double x = -43.0;
    if (ball.x > 25.0) {
        x = -22.0;
    } else if (ball.x > 15.0) {
        x = -28.0;
    } else if (ball.x > 5.0) {
        x = -30.0;
    } else if (ball.x > -5.0) {
        x = -32.0;
    } else if (ball.x > -15.0) {
        x = -37.0;
    }

    double y = 0.0;
    const double abs_y = std::fabs(ball.y);
    const double side = rcsc::sign(ball.y);
    // Example: a ball at (10, 20) gives x = -30 and y = 6.5. With a defence line at -20, x becomes
    // -35, giving (-35, 6.5).
    if (abs_y > 11.0) y = side * 4.0;
    if (abs_y > 18.0) y = side * 6.5;
    if (abs_y > 23.0) y = side * 9.0;
    // Reached only for a ball between -22 and -15, where y stays within 5.5 of the axis.
    if (ball.x < -15.0) y = std::clamp(y, -5.5, 5.5);

    // A sweeper stays well behind its own defence.
    x = std::min(x, wm.defenseLineX() - 15.0);
    // Never closer to the goal than -47.
    x = std::max(x, -47.0);
    point.assign(x, y);
}

double Bhv_GoalieBasicMove::getOffensiveMoveDashPower(rcsc::PlayerAgent* agent, const rcsc::Vector2D target_point)
{
    const rcsc::WorldModel& wm = agent->world();
    const rcsc::ServerParam& SP = rcsc::ServerParam::i();
    const double sustainable = sustainable_power(wm);
    const rcsc::Vector2D& ball = wm.ball().pos();
    const double stamina = wm.self().stamina();

    // More than 2 m off in x: full power.
    if (std::fabs(wm.self().pos().x - target_point.x) > 2.0) return SP.maxDashPower();
    // Outside play-on, within 3 m of the target: half the recovery rate.
    if (wm.gameMode().type() != rcsc::GameMode::PlayOn && wm.self().pos().dist(target_point) < 3.0) {
        return sustainable * 0.5;
    }
    if (ball.x > 0.0) return stamina < 0.9 * SP.staminaMax() ? sustainable * 0.5 : sustainable;
    if (ball.x > -30.0) {
        if (wm.ball().vel().x > 1.0) return sustainable * 0.5;
        if (wm.interceptTable().opponentReachCycle() <= 5) return SP.maxDashPower();
        if (stamina < 0.7 * SP.staminaMax()) return sustainable * 0.7;
        return SP.maxDashPower() * 0.8;
    }
    return SP.maxDashPower();
}

bool Bhv_GoalieBasicMove::doOffensiveIntercept(rcsc::PlayerAgent* agent)
{
    const rcsc::WorldModel& wm = agent->world();
    const int self_min = wm.interceptTable().selfReachCycle();
    const int mate_min = wm.interceptTable().teammateReachCycle();
    const int opp_min = wm.interceptTable().opponentReachCycle();

    // The goalie must reach the ball at least 2 cycles before any opponent and strictly before
    // every teammate, with the ball loose. For example, self 3, teammate 4 and opponent 5 cycles:
    // chase.
    if (!(self_min <= opp_min - 2 && self_min < mate_min) || wm.existKickableTeammate()
        || wm.existKickableOpponent()) {
        return false;
    }

    Bhv_BasicMove::chase_ball(agent);
    return true;
}

bool Bhv_GoalieBasicMove::doOneByOne(rcsc::PlayerAgent* agent)
{
    const rcsc::WorldModel& wm = agent->world();
    const rcsc::Vector2D ball = wm.ball().pos();
    const rcsc::Vector2D self_pos = wm.self().pos();

    // This sweeper point only sets the dash power; the rush itself goes to the meet point.
    rcsc::Vector2D target = getTargetPoint(agent);
    getOffenseivePos(agent, target);

    const int self_min = wm.interceptTable().selfReachCycle();
    const int mate_min = wm.interceptTable().teammateReachCycle();
    const int opp_min = wm.interceptTable().opponentReachCycle();
    const bool opp_kickable = wm.existKickableOpponent();

    // The run starts where the opponent gets the ball: now, if it holds it.
    rcsc::Vector2D probe = opp_kickable ? ball : wm.ball().inertiaPoint(opp_min);

    // Where the dribbler is likely to head for.
    rcsc::Vector2D aim(-52.0, ball.y);
    // The goal aim narrows toward the axis for a ball wide of the goal, and toward y = ±7 for a
    // wide ball farther out.
    if (std::fabs(ball.y) > 7.0) aim.y = rcsc::sign(ball.y) * 3.0;
    if (ball.x > -33.0 && std::fabs(ball.y) > 10.0) aim.y = rcsc::sign(ball.y) * 7.0;

    // Walk the dribble toward the goal, one metre a cycle, until the goalie gets there first.
    const rcsc::Vector2D step = rcsc::Vector2D::polar2vector(1.0f, (aim - ball).th());
    int i = opp_kickable ? -1 : opp_min - 1;
    // The probe and the counter i advance together until the goalie could reach the probe by cycle
    // i. For example, with opp_min 3 the probe starts at the ball's position 3 cycles ahead with i
    // = 2. It stops at 30 steps, and the meet point then falls back to the goal line at the ball's
    // y.
    while (i < wm.self().playerType().cyclesToReachDistance(self_pos.dist(probe)) && i < 30) {
        probe += step;
        ++i;
    }
    const rcsc::Vector2D meet_point = i < 30 ? probe : rcsc::Vector2D(-51.5, ball.y);

    const double power = getOffensiveMoveDashPower(agent, target);

    double opp_dist = 100.0;
    double mate_dist = 100.0;
    const rcsc::PlayerObject* opp_near_goalie = wm.getOpponentNearestTo(self_pos, 20, &opp_dist);
    // Without a known player the distance is set to 100, so that side never counts as nearer.
    if (!opp_near_goalie) opp_dist = 100.0;
    if (!wm.getTeammateNearestTo(self_pos, 20, &mate_dist)) mate_dist = 100.0;
    const rcsc::PlayerObject* opp_near_ball = wm.getOpponentNearestTo(ball, 20, nullptr);

    // A lone break: the opponent reaches the ball at least 2 cycles before any teammate, and the
    // goalie is at most one cycle ahead of it (a bigger lead is taken by doOffensiveIntercept).
    // The ball is behind our defence line plus 1 m, no teammate is nearer the goalie than the
    // opponent, and one opponent is nearest both the ball and the goalie. The meet point is within
    // 7 m of the axis, and play is on.
    const bool alone_breaking = opp_min < mate_min - 1 && self_min + 1 >= opp_min
                                && ball.x < wm.defenseLineX() + 1.0
                                && (mate_dist > opp_dist || (opp_dist < 10.0 && mate_dist > opp_dist - 2.0))
                                && opp_near_ball == opp_near_goalie && (ball.x > -33.0 || self_pos.x > -46.0)
                                && std::fabs(meet_point.y) < 7.0 && wm.gameMode().type() == rcsc::GameMode::PlayOn;
    if (alone_breaking) {
        // Within 3 cycles of the ball the goalie intercepts directly; otherwise it runs to the
        // meet point, and intercepts when that queues nothing.
        if (self_min <= 3) {
            rcsc::Body_Intercept2009(true, rcsc::Vector2D::INVALIDATED).execute(agent);
        } else if (!go_to_point(agent, meet_point, 0.5, power)) {
            rcsc::Body_Intercept2009(true, rcsc::Vector2D::INVALIDATED).execute(agent);
        }
        agent->setNeckAction(new rcsc::Neck_TurnToBall());
        return true;
    }

    // A scramble at the goal mouth: the goalie goes for the ball when it can reach it within 5
    // cycles and an opponent, first to it, is within 4.
    if (ball.x < -45.0 && self_min <= 5 && opp_min < mate_min && opp_min <= 4) {
        rcsc::Body_Intercept2009(true, rcsc::Vector2D::INVALIDATED).execute(agent);
        agent->setNeckAction(new rcsc::Neck_TurnToBall());
        return true;
    }
    return false;
}

bool Bhv_GoalieBasicMove::doOffensivePositioning(rcsc::PlayerAgent* agent)
{
    const rcsc::WorldModel& wm = agent->world();
    const rcsc::Vector2D& ball = wm.ball().pos();
    const rcsc::Vector2D& self_pos = wm.self().pos();

    rcsc::Vector2D target = getTargetPoint(agent);
    const double dist_thr = std::max(0.8, wm.ball().distFromSelf() * 0.03);
    getOffenseivePos(agent, target);
    const float power = static_cast<float>(getOffensiveMoveDashPower(agent, target));

    // Between -23 and -22, getOffenseivePos leaves the line move point unchanged, so the goalie
    // stays home.
    if (ball.x > -23.0) {
        if (!go_to_point(agent, target, dist_thr, power)) rcsc::Body_TurnToBall(1).execute(agent);
        agent->setNeckAction(new rcsc::Neck_TurnToBall());
        return true;
    }

    // Otherwise the step declines, and the defensive steps after it act.
    if (-40.0 < ball.x && ball.x < -23.0 && (self_pos.x > -49.5 || std::fabs(self_pos.y) > 11.0)) {
        // Back to the line as the ball nears the penalty area.
        go_to_point(agent, rcsc::Vector2D(-50.5, getTargetPoint(agent).y), 0.8, power);
        agent->setNeckAction(new rcsc::Neck_TurnToBall());
        return true;
    }
    return false;
}
