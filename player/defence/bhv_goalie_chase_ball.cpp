/*
 * Decides whether and how the goalie goes for a moving ball in play. is_ball_chase_situation gates
 * the chase by game mode, intercept cycles and whether the reach point stays inside the penalty
 * area, and uses is_ball_shoot_moving to spot shots at our goal. execute tries, in order, a
 * danger-area tackle, the goalie tackle of Bhv_GoalieBasicMove, an interception inside the area, a
 * direct run, or a slide to where the ball's line crosses the goalie's own x line. When that
 * crossing is out of range it falls back to the basic move. doGoToCatchPoint carries out each run
 * as a forward or back dash along the body line, turning only when needed.
 */
#include "bhv_goalie_chase_ball.h"

#include "bhv_danger_area_tackle.h"
#include "bhv_goalie_basic_move.h"

#include <rcsc/action/body_intercept.h>
#include <rcsc/action/body_stop_dash.h>
#include <rcsc/action/neck_turn_to_ball.h>
#include <rcsc/common/debug_client.h>
#include <rcsc/common/logger.h>
#include <rcsc/game/game_mode.h>
#include <rcsc/geom/angle_deg.h>
#include <rcsc/geom/line_2d.h>
#include <rcsc/param/player_type.h>
#include <rcsc/param/server_param.h>
#include <rcsc/player/player_agent.h>

#include <algorithm>
#include <cmath>

// Every log line of this file starts with this.
#define CHASE_LOG "bhv_goalie_chase_ball: "

namespace {

/// Distance margin that keeps the chase inside the penalty area: the farther the ball,
/// the larger the margin (at least 1 m).
double area_buffer(const rcsc::WorldModel& wm)
{
    // The distance is never negative, so the margin is at least 1 m anyway; a ball 20 m away gives
    // 3 m.
    return std::max(1.0, wm.ball().distFromSelf() * 0.1 + 1.0);
}

}  // namespace

bool Bhv_GoalieChaseBall::is_ball_shoot_moving(const rcsc::PlayerAgent* agent)
{
    const rcsc::WorldModel& wm = agent->world();
    const rcsc::ServerParam& SP = rcsc::ServerParam::i();
    const rcsc::Vector2D& ball_pos = wm.ball().pos();
    const rcsc::Vector2D& ball_vel = wm.ball().vel();

    // Only a ball within 30 m, inside x = -34.5 and with nobody able to kick it can count as a
    // shot.
    if (wm.ball().distFromSelf() > 30.0 || ball_pos.x > -34.5 || wm.existKickableOpponent()
        || wm.existKickableTeammate()) {
        return false;
    }

    // A ball that hardly moves in x is a shot only when it already lies at the goal mouth.
    if (std::fabs(ball_vel.x) < 0.1) {
        return ball_pos.x < -46.0 && std::fabs(ball_pos.y) < SP.goalHalfWidth() + 2.0;
    }

    const rcsc::Line2D ball_line(ball_pos, ball_vel.th());
    // A ball running (nearly) parallel to the goal line never crosses it: the y at the goal
    // line is only asked for once b is clearly away from 0.
    if (std::fabs(ball_line.getB()) <= 0.1) return false;

    // goal_y is where the ball's line meets the goal line x = -pitchHalfLength.
    const double goal_y = ball_line.getY(-SP.pitchHalfLength());
    // This is the sum of the decaying velocities: with a decay of 0.94 the ball still travels
    // about 16.7 times its current velocity. The line alone has no direction, so requiring this
    // end point within 2 m of the goal line is what demands that the ball actually run toward it.
    const rcsc::Vector2D final_point = ball_pos + ball_vel / (1.0 - SP.ballDecay());
    return std::fabs(goal_y) < SP.goalHalfWidth() + 2.0 && ball_pos.x < -40.0 && std::fabs(ball_pos.y) < 15.0
           && ball_vel.r() > 0.5 && final_point.x < 2.0 - SP.pitchHalfLength();
}

bool Bhv_GoalieChaseBall::is_ball_chase_situation(const rcsc::PlayerAgent* agent)
{
    const rcsc::WorldModel& wm = agent->world();
    const rcsc::ServerParam& SP = rcsc::ServerParam::i();

    if (wm.gameMode().type() != rcsc::GameMode::PlayOn) return false;

    // Cycles each side needs to reach the ball, as given by the intercept table.
    const int self_min = wm.interceptTable().selfReachCycle();
    const int opp_min = wm.interceptTable().opponentReachCycle();
    const rcsc::Vector2D next_ball = wm.ball().pos() + wm.ball().vel();

    // The ball next to our goal: go whenever the goalie is not clearly late.
    if (next_ball.x < 8.0 - SP.pitchHalfLength() && std::fabs(next_ball.y) < SP.goalHalfWidth() + 6.0) {
        // A teammate on the ball keeps the goalie back. Within 4 m and three cycles it goes at
        // once. Otherwise it goes when it is no slower than the opponents or they need more than
        // six cycles.
        if (wm.existKickableTeammate()) return false;
        if (wm.ball().distFromSelf() < 4.0 && self_min <= 3) return true;
        return self_min <= opp_min || opp_min > 6;
    }

    if (is_ball_shoot_moving(agent) && self_min < opp_min) return true;

    // Where the ball will lie when the goalie can first reach it; the area test below uses this
    // point against the area shrunk by area_buffer.
    const rcsc::Vector2D reach_point = wm.ball().inertiaPoint(self_min);
    const double buf = area_buffer(wm);
    // The goalie would have to leave its penalty area.
    if (std::fabs(reach_point.y) > SP.penaltyAreaHalfWidth() - buf || reach_point.x > SP.ourPenaltyAreaLineX() - buf) {
        return false;
    }

    // Leave a ball our team controls, and give up when an opponent gets there two or more cycles
    // sooner.
    if (wm.existKickableTeammate() && !wm.existKickableOpponent()) return false;
    if (self_min - 2 >= opp_min) return false;

    // With no opponent within the count limit of 30, the distance stays at 10000 and the chase
    // goes ahead. Example: goalie 7 m from the reach point, nearest opponent 4 m gives 7 - 2 = 5 >
    // 4, so no chase.
    double opp_dist = 10000.0;
    if (!wm.getOpponentNearestTo(reach_point, 30, &opp_dist)) opp_dist = 10000.0;
    return !(wm.self().pos().dist(reach_point) - 2.0 > opp_dist);
}

bool Bhv_GoalieChaseBall::execute(rcsc::PlayerAgent* agent)
{
    const rcsc::WorldModel& wm = agent->world();
    const rcsc::ServerParam& SP = rcsc::ServerParam::i();

    rcsc::dlog.addText(rcsc::Logger::TEAM, CHASE_LOG "Bhv_GoalieChaseBall");

    // Tackles come first, and a successful one ends the cycle before any move.
    if (Bhv_DangerAreaTackle(0.85).execute(agent)) {
        rcsc::dlog.addText(rcsc::Logger::TEAM, CHASE_LOG "tackle");
        return true;
    }
    if (Bhv_GoalieBasicMove().goalieTackle(agent)) return true;

    const int self_min = wm.interceptTable().selfReachCycle();
    const int opp_min = wm.interceptTable().opponentReachCycle();
    const rcsc::Vector2D intercept_point = wm.ball().inertiaPoint(self_min);
    rcsc::dlog.addText(rcsc::Logger::TEAM, CHASE_LOG "execute. intercept point=(%.2f %.2f)", intercept_point.x,
                       intercept_point.y);

    const double buf = area_buffer(wm);
    const double pitch_half_len = SP.pitchHalfLength();
    const double penalty_x = SP.ourPenaltyAreaLineX();
    const double penalty_half_w = SP.penaltyAreaHalfWidth();

    // goalie_line is the vertical line at the goalie's own x; the ball's path is cut with it to
    // find a point the goalie reaches by moving along its line.
    const rcsc::Line2D ball_line(wm.ball().pos(), wm.ball().vel().th());
    const rcsc::Line2D goalie_line(rcsc::Vector2D(wm.self().pos().x, -10.0), rcsc::Vector2D(wm.self().pos().x, 10.0));

    // The ball reached inside the area: a plain interception.
    if (intercept_point.x > -1.0 - pitch_half_len && intercept_point.x < penalty_x - buf
        && std::fabs(intercept_point.y) < penalty_half_w - buf) {
        // save_recovery is requested only when the ball's path already passes within catching
        // reach of the goalie.
        const bool save_recovery = ball_line.dist(wm.self().pos()) < SP.catchableArea();
        rcsc::dlog.addText(rcsc::Logger::TEAM, CHASE_LOG "execute normal intercept");
        agent->debugClient().addMessage("Intercept(0)");
        rcsc::Body_Intercept2009(save_recovery, rcsc::Vector2D::INVALIDATED).execute(agent);
        agent->setNeckAction(new rcsc::Neck_TurnToBall());
        return true;
    }

    const double catch_area = wm.self().catchableArea();
    // The crossing is invalid when the ball moves parallel to the goalie's line. near is also true
    // when the path passes within 80% of the catch reach, or crosses more than 3 m beyond a post.
    rcsc::Vector2D cross_point = ball_line.intersection(goalie_line);
    const bool near = !cross_point.isValid() || ball_line.dist(wm.self().pos()) < catch_area * 0.8
                      || std::fabs(cross_point.y) > SP.goalHalfWidth() + 3.0;

    if (near && !wm.existKickableOpponent()) {
        // Intercept only if the goalie is at most two cycles slower than the opponents and the
        // point lies in the area. Otherwise, or when the intercept issues nothing, run straight at
        // the ball's current position.
        if (opp_min + 2 >= self_min && intercept_point.x > -2.0 - pitch_half_len && intercept_point.x < penalty_x - buf
            && std::fabs(intercept_point.y) < penalty_half_w - buf) {
            if (rcsc::Body_Intercept2009(false, rcsc::Vector2D::INVALIDATED).execute(agent)) {
                rcsc::dlog.addText(rcsc::Logger::TEAM, CHASE_LOG "execute normal interception");
                agent->debugClient().addMessage("Intercept(1)");
                agent->setNeckAction(new rcsc::Neck_TurnToBall());
                return true;
            }
        }
        rcsc::dlog.addText(rcsc::Logger::TEAM,
                           CHASE_LOG "execute. ball vel has same slope to my body??"
                                     " myvel-ang=%f body=%f. go to ball direct",
                           wm.ball().vel().th().degree(), wm.self().body().degree());
        agent->debugClient().addMessage("GoToCatch(1)");
        doGoToCatchPoint(agent, wm.ball().pos());
        return true;
    }

    // A ball line that never meets the goalie's line has no slide target: it counts as out
    // of range like a crossing beyond the area.
    if (!cross_point.isValid() || std::fabs(cross_point.x) > pitch_half_len + catch_area
        || cross_point.x > penalty_x - catch_area || std::fabs(cross_point.y) > penalty_half_w - catch_area) {
        // This branch is also reached when near held but an opponent can kick the ball, so
        // validity is checked again. isValid is tested first so that an invalid point's
        // coordinates never enter the range checks.
        rcsc::dlog.addText(rcsc::Logger::TEAM, CHASE_LOG "execute intersection(%.2f, %.2f) over range.", cross_point.x,
                           cross_point.y);
        if (rcsc::Body_Intercept2009(false, rcsc::Vector2D::INVALIDATED).execute(agent)) {
            agent->debugClient().addMessage("Intercept(2)");
            agent->setNeckAction(new rcsc::Neck_TurnToBall());
            return true;
        }
        // No intercept was issued, so fall back to the ordinary positioning.
        return Bhv_GoalieBasicMove().execute(agent);
    }

    // Where the goalie's current velocity alone carries it: the sum of its decaying steps.
    const rcsc::Vector2D my_final = wm.self().pos() + wm.self().vel() / (1.0 - wm.self().playerType().playerDecay());
    // The tolerance grows with ball distance: 0.5 m up to 3 m away, 1.2 m at 10 m.
    const double stop_dist = std::max(0.5, wm.ball().distFromSelf() * 0.1 + 0.2);
    if (my_final.dist(cross_point) < stop_dist) {
        agent->debugClient().addMessage("StopForChase");
        rcsc::Body_StopDash(false).execute(agent);
        agent->setNeckAction(new rcsc::Neck_TurnToBall());
        return true;
    }

    rcsc::dlog.addText(rcsc::Logger::TEAM, CHASE_LOG "slide move. point=(%.1f, %.1f)", cross_point.x, cross_point.y);
    // A far ball may still change course: stay nearer the goal centre.
    if (wm.ball().pos().x > -35.0) {
        // Example: with the ball at y = 5 and the crossing at y = -4, the target becomes 0; with
        // the crossing at y = 6 it becomes 3. A ball exactly on y = 0 gives a product of 0 and is
        // halved.
        if (wm.ball().pos().y * cross_point.y < 0.0) {
            cross_point.y = 0.0;
        } else {
            cross_point.y *= 0.5;
        }
    }
    agent->debugClient().addMessage("GoToCatch(2)");
    doGoToCatchPoint(agent, cross_point);
    return true;
}

void Bhv_GoalieChaseBall::doGoToCatchPoint(rcsc::PlayerAgent* agent, const rcsc::Vector2D& target_point)
{
    const rcsc::WorldModel& wm = agent->world();
    const rcsc::ServerParam& SP = rcsc::ServerParam::i();

    // The target in the body's frame, so dir_target is its angle off the body direction.
    const rcsc::Vector2D rel = (target_point - wm.self().pos()).rotatedVector(-wm.self().body());
    double dir_target = rel.th().degree();
    // The half-angle that 90% of the catch reach spans at the target's distance. For example, a
    // reach of 1.2 m and a target 6 m away give about 10 degrees.
    const double angle_buf =
        std::fabs(rcsc::AngleDeg::atan2_deg(wm.self().catchableArea() * 0.9, rel.r()));

    rcsc::dlog.addText(rcsc::Logger::TEAM, CHASE_LOG "GoToCatchPoint. (%.1f, %.1f). angle_diff=%.1f. angle_buf=%.1f",
                       target_point.x, target_point.y, dir_target, angle_buf);
    agent->debugClient().setTarget(target_point);

    // Stamina plus the player type's extra stamina caps the dash power.
    const double available = wm.self().stamina() + wm.self().playerType().extraStamina();
    if (std::fabs(dir_target) < angle_buf) {
        const double dash_power = std::min(available, SP.maxDashPower());
        rcsc::dlog.addText(rcsc::Logger::TEAM, CHASE_LOG "forward dash");
        agent->debugClient().addMessage("GoToCatch:Forward");
        agent->doDash(dash_power, 0.0);
    } else if (std::fabs(dir_target) > 180.0 - angle_buf) {
        double dash_power = SP.minDashPower();
        // A back dash costs twice its power.
        const double required = SP.minDashPower() < 0.0 ? -2.0 * SP.minDashPower() : SP.minDashPower();
        // With too little stamina, the back dash shrinks to what stamina pays for. Example: a
        // minimum power of -100 needs 200; with 120 available the power becomes max(-60, -100) =
        // -60.
        if (required > available) {
            dash_power = available;
            if (SP.minDashPower() < 0.0) dash_power = std::max(-0.5 * dash_power, SP.minDashPower());
        }
        rcsc::dlog.addText(rcsc::Logger::TEAM, CHASE_LOG "back dash. power=%.1f", dash_power);
        agent->debugClient().addMessage("GoToCatch:Back");
        agent->doDash(dash_power, 0.0);
    } else {
        if (std::fabs(dir_target) < 90.0) {
            rcsc::dlog.addText(rcsc::Logger::TEAM, CHASE_LOG "turn %.1f for forward dash", dir_target);
            agent->debugClient().addMessage("GoToCatch:F-Turn");
        } else {
            // A target behind is faced with the back: 150 degrees becomes -30 degrees, so a later
            // back dash heads for it.
            dir_target -= 180.0;
            rcsc::dlog.addText(rcsc::Logger::TEAM, CHASE_LOG "turn %.1f for back dash", dir_target);
            agent->debugClient().addMessage("GoToCatch:B-Turn");
        }
        agent->doTurn(dir_target);
    }

    // Every branch ends with the neck set to the ball.
    agent->setNeckAction(new rcsc::Neck_TurnToBall());
}
