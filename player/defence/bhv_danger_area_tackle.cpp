#include "bhv_danger_area_tackle.h"

#include "tackle_checks.h"

#include <rcsc/action/neck_turn_to_ball_or_scan.h>
#include <rcsc/common/logger.h>
#include <rcsc/param/server_param.h>
#include <rcsc/player/player_agent.h>

#include <cmath>

// Every log line of this file starts with this (the crossing notes excepted).
#define TACKLE_LOG "bhv_danger_area_tackle.cpp: "

namespace {

/// The protocol version from which the tackle command takes a direction.
constexpr double DIRECTION_TACKLE_VERSION = 12.0;

}  // namespace

bool Bhv_DangerAreaTackle::execute(rcsc::PlayerAgent* agent)
{
    rcsc::dlog.addText(rcsc::Logger::TEAM, TACKLE_LOG "Bhv_DangerAreaTackle");

    // A ball about to cross our goal line is cleared whatever the thresholds.
    if (clearGoal(agent)) return true;

    const rcsc::WorldModel& wm = agent->world();

    const double tackle_prob = wm.self().tackleProbability();
    if (min_prob_ > tackle_prob) {
        rcsc::dlog.addText(rcsc::Logger::TEAM, TACKLE_LOG "failed. low tackle_prob=%.2f < %.2f", tackle_prob, min_prob_);
        return false;
    }

    const int self_min = wm.interceptTable().selfReachCycle();
    const int mate_min = wm.interceptTable().teammateReachCycle();
    const int opp_min = wm.interceptTable().opponentReachCycle();

    const bool ball_shall_be_in_our_goal = tackle_checks::ball_shall_be_in_our_goal(wm);
    rcsc::dlog.addText(rcsc::Logger::TEAM, TACKLE_LOG "ball_shall_be_in_our_goal = %s",
                       ball_shall_be_in_our_goal ? "true" : "false");

    // Near our goal any lead of the opponents at the ball is enough.
    if (!wm.existKickableOpponent() && !ball_shall_be_in_our_goal && !(opp_min < self_min && opp_min < mate_min)) {
        rcsc::dlog.addText(rcsc::Logger::TEAM, TACKLE_LOG "failed. not necessary.");
        return false;
    }

    if (agent->config().version() < DIRECTION_TACKLE_VERSION) return executeOld(agent);
    return executeV12(agent);
}

bool Bhv_DangerAreaTackle::clearGoal(rcsc::PlayerAgent* agent)
{
    const rcsc::WorldModel& wm = agent->world();
    const rcsc::ServerParam& SP = rcsc::ServerParam::i();

    if (wm.self().tackleProbability() <= 0.0) return false;

    const rcsc::Vector2D trap_pos = wm.ball().inertiaPoint(wm.interceptTable().selfReachCycle());
    if (trap_pos.x > -SP.pitchHalfLength() + 0.5) return false;
    rcsc::dlog.addText(rcsc::Logger::TEAM, TACKLE_LOG "my trap pos(%.1f %.1f) < pitch.x", trap_pos.x, trap_pos.y);

    const rcsc::Vector2D& ball_pos = wm.ball().pos();
    const rcsc::AngleDeg ball_dir = wm.ball().vel().th();
    const rcsc::Vector2D goal_point = tackle_checks::ray_point_at_x(ball_pos, ball_dir, -SP.pitchHalfLength());
    if (!goal_point.isValid() || goal_point.absY() > SP.goalHalfWidth() + 0.5) return false;
    rcsc::dlog.addText(rcsc::Logger::TEAM, TACKLE_LOG "ball is moving to our goal");

    const rcsc::AngleDeg& body = wm.self().body();

    if (agent->config().version() < DIRECTION_TACKLE_VERSION) {
        // The old tackle pushes along the body (positive power) or against it (negative):
        // away from our goal is forward when the body faces the opponents' side, backward
        // when it faces ours. Facing straight across, a forward push still takes the ball
        // off the line.
        const double tackle_power = body.abs() <= 90.0 ? SP.maxTacklePower() : -SP.maxBackTacklePower();
        // A push of no strength would only freeze the player for the tackle cycles.
        if (std::fabs(tackle_power) < 1.0) return false;
        rcsc::dlog.addText(rcsc::Logger::TEAM, TACKLE_LOG "clear goal");
        agent->debugClient().addMessage("tackleClearOld%.0f", tackle_power);
        agent->doTackle(tackle_power);
        agent->setNeckAction(new rcsc::Neck_TurnToBallOrScan(-1));
        return true;
    }

    const double rate = tackle_checks::tackle_rate(wm);
    // The penalty for a path across the goal mouth depends on the ball's present course only.
    const int crossings = tackle_checks::count_goal_line_crossings(ball_pos, ball_dir);

    double best_speed = -1.0;
    rcsc::AngleDeg best_angle = 0.0;

    for (int a = -180; a < 180; a += 10) {
        const rcsc::AngleDeg target_angle = static_cast<double>(a);
        const rcsc::Vector2D ball_vel = wm.ball().vel() + tackle_checks::tackle_accel(target_angle, body, rate);

        if (ball_vel.th().abs() > 80.0) {
            rcsc::dlog.addText(rcsc::Logger::TEAM, TACKLE_LOG "clearGoal() angle=%.1f. vel_angle=%.1f is dangerouns",
                               target_angle.degree(), ball_vel.th().degree());
            continue;
        }

        double speed = ball_vel.r();
        if (crossings == 3) {
            rcsc::dlog.addText(rcsc::Logger::TEAM, "__ angle=%.1f vel=(%.1f %.1f) 3 intersects with v_lines. angle is dangerous.",
                               target_angle.degree(), ball_vel.x, ball_vel.y);
            speed -= 2.0;
        } else if (crossings == 2 && ball_pos.absY() > 3.0) {
            rcsc::dlog.addText(rcsc::Logger::TEAM,
                               "__ executeV12() angle=%.1f vel=(%.1f %.1f) 2 intersects with v_lines. angle is dangerous.",
                               target_angle.degree(), ball_vel.x, ball_vel.y);
            speed -= 2.0;
        }

        if (speed > best_speed) {
            best_speed = speed;
            best_angle = target_angle;
            rcsc::dlog.addText(rcsc::Logger::TEAM, TACKLE_LOG "clearGoal() update. angle=%.1f vel_angle=%.1f speed=%.2f",
                               target_angle.degree(), ball_vel.th().degree(), speed);
        } else {
            rcsc::dlog.addText(rcsc::Logger::TEAM, TACKLE_LOG "clearGoal() no_update. angle=%.1f vel_angle=%.1f speed=%.2f",
                               target_angle.degree(), ball_vel.th().degree(), speed);
        }
    }

    if (best_speed < 1.0) {
        rcsc::dlog.addText(rcsc::Logger::TEAM, TACKLE_LOG "failed clearGoal. max_speed=%.3f", best_speed);
        return false;
    }

    rcsc::dlog.addText(rcsc::Logger::TEAM, TACKLE_LOG "clear goal");
    agent->debugClient().addMessage("tackleClear%.0f", best_angle.degree());
    agent->doTackle((best_angle - body).degree());
    agent->setNeckAction(new rcsc::Neck_TurnToBallOrScan(-1));
    return true;
}

bool Bhv_DangerAreaTackle::executeOld(rcsc::PlayerAgent* agent)
{
    const rcsc::WorldModel& wm = agent->world();
    const rcsc::ServerParam& SP = rcsc::ServerParam::i();
    const double body_deg = wm.self().body().degree();
    const double body_abs = std::fabs(body_deg);
    const double my_y = wm.self().pos().y;

    double tackle_power = SP.maxTacklePower();
    if (std::fabs(my_y) > SP.goalHalfWidth() + 5.0) {
        // Wide of the goal: push the ball along the body unless the body points back toward
        // our line or across the goal mouth, then against it.
        if (body_abs >= 10.0 && (body_abs > 170.0 || body_deg * my_y < 0.0)) {
            tackle_power = -SP.maxBackTacklePower();
            if (tackle_power >= -1.0) return false;
        }
        rcsc::dlog.addText(rcsc::Logger::TEAM, TACKLE_LOG "out of goal width");
        agent->debugClient().addMessage("tackle(1)");
    } else {
        int power_sign = 0;
        if (body_abs < 70.0) {
            power_sign = 1;
        } else if (body_abs > 110.0) {
            power_sign = -1;
        } else {
            // Facing across: push toward the side the ball is already on.
            power_sign = body_deg > 0.0 ? 1 : -1;
            if (wm.ball().pos().y < 0.0) power_sign = -power_sign;
        }
        tackle_power = power_sign > 0 ? SP.maxTacklePower() : -SP.maxBackTacklePower();
        rcsc::dlog.addText(rcsc::Logger::TEAM, TACKLE_LOG "power_sign=%d", power_sign);
        agent->debugClient().addMessage("tackle(%d)", power_sign);
    }

    if (std::fabs(tackle_power) < 1.0) return false;

    agent->doTackle(tackle_power);
    agent->setNeckAction(new rcsc::Neck_TurnToBallOrScan(-1));
    return true;
}

bool Bhv_DangerAreaTackle::executeV12(rcsc::PlayerAgent* agent)
{
    const rcsc::WorldModel& wm = agent->world();
    const rcsc::ServerParam& SP = rcsc::ServerParam::i();

    const rcsc::Vector2D& ball_pos = wm.ball().pos();
    const rcsc::AngleDeg& body = wm.self().body();
    const double rate = tackle_checks::tackle_rate(wm);
    const bool kickable_opponent = wm.existKickableOpponent();
    // An opponent at the ball is expected to kick it toward our goal as well.
    const rcsc::Vector2D opponent_push
        = (rcsc::Vector2D(-SP.pitchHalfLength(), 0.0) - ball_pos).setLengthVector(1.0);

    double best_speed = -1.0;
    rcsc::AngleDeg best_angle = 0.0;

    for (int a = -180; a < 180; a += 10) {
        const rcsc::AngleDeg target_angle = static_cast<double>(a);
        rcsc::Vector2D ball_vel = wm.ball().vel() + tackle_checks::tackle_accel(target_angle, body, rate);
        if (kickable_opponent) ball_vel += opponent_push;
        const rcsc::AngleDeg vel_dir = ball_vel.th();

        const rcsc::Vector2D goal_point = tackle_checks::ray_point_at_x(ball_pos, vel_dir, -SP.pitchHalfLength());
        if (goal_point.isValid() && goal_point.absY() < SP.goalHalfWidth() + 5.0) {
            rcsc::dlog.addText(rcsc::Logger::TEAM, TACKLE_LOG "executeV12() angle=%.1f vel=(%.1f %.1f) intersect is dangerous.",
                               target_angle.degree(), ball_vel.x, ball_vel.y);
            continue;
        }
        if (tackle_checks::opponent_may_get_ball(wm, ball_vel)) {
            rcsc::dlog.addText(rcsc::Logger::TEAM, TACKLE_LOG "executeV12() angle=%.1f vel=(%.1f %.1f) maybe opponent get ball.",
                               target_angle.degree(), ball_vel.x, ball_vel.y);
            continue;
        }

        double speed = ball_vel.r();
        const int crossings = tackle_checks::count_goal_line_crossings(ball_pos, vel_dir);
        if (crossings == 3) {
            rcsc::dlog.addText(rcsc::Logger::TEAM, "__ angle=%.1f vel=(%.1f %.1f) 3 intersects with v_lines. angle is dangerous.",
                               target_angle.degree(), ball_vel.x, ball_vel.y);
            speed -= 2.0;
        } else if (crossings == 2 && ball_pos.absY() > 3.0) {
            rcsc::dlog.addText(rcsc::Logger::TEAM, "__ angle=%.1f vel=(%.1f %.1f) 2 intersects with v_lines. angle is dangerous.",
                               target_angle.degree(), ball_vel.x, ball_vel.y);
            speed -= 2.0;
        }

        if (speed > best_speed) {
            best_speed = speed;
            best_angle = target_angle;
            rcsc::dlog.addText(rcsc::Logger::TEAM, TACKLE_LOG "executeV12() angle=%.1f vel=(%.1f %.1f)%.2f update.",
                               target_angle.degree(), ball_vel.x, ball_vel.y, speed);
        } else {
            rcsc::dlog.addText(rcsc::Logger::TEAM, TACKLE_LOG "executeV12() angle=%.1f vel=(%.1f %.1f)%.2f no update.",
                               target_angle.degree(), ball_vel.x, ball_vel.y, speed);
        }
    }

    if (best_speed < 1.0) {
        rcsc::dlog.addText(rcsc::Logger::TEAM, TACKLE_LOG "failed executeV12 max_speed=%.3f", best_speed);
        return false;
    }

    rcsc::dlog.addText(rcsc::Logger::TEAM, TACKLE_LOG "danger area tackle angle=%.0f", best_angle.degree());
    agent->debugClient().addMessage("DanAreaTackle%.0f", best_angle.degree());
    agent->doTackle((best_angle - body).degree());
    agent->setNeckAction(new rcsc::Neck_TurnToBallOrScan(-1));
    return true;
}
