#include "bhv_danger_area_tackle.h"

#include "tackle_checks.h"
#include "tackle_decision.h"

#include <rcsc/action/neck_turn_to_ball_or_scan.h>
#include <rcsc/common/logger.h>
#include <rcsc/param/server_param.h>
#include <rcsc/player/player_agent.h>

#include <cmath>
#include <optional>

// Every log line of this file starts with this (the crossing notes excepted).
#define TACKLE_LOG "bhv_danger_area_tackle.cpp: "

namespace {

/// The protocol version from which the tackle command takes a direction.
constexpr double DIRECTION_TACKLE_VERSION = 12.0;

// What a ball path across the goal-mouth lines costs a direction: 2 for all three lines, and
// for two of them when the ball is off the centre. `two_label` stands in the note of the
// two-line case before "angle=".
double crossing_penalty(int crossings, const rcsc::Vector2D& ball_pos, const rcsc::AngleDeg& target_angle,
                        const rcsc::Vector2D& ball_vel, const char* two_label)
{
    if (crossings == 3) {
        rcsc::dlog.addText(rcsc::Logger::TEAM, "__ angle=%.1f vel=(%.1f %.1f) 3 intersects with v_lines. angle is dangerous.",
                           target_angle.degree(), ball_vel.x, ball_vel.y);
        return 2.0;
    }
    if (crossings == 2 && ball_pos.absY() > 3.0) {
        rcsc::dlog.addText(rcsc::Logger::TEAM, "__ %sangle=%.1f vel=(%.1f %.1f) 2 intersects with v_lines. angle is dangerous.",
                           two_label, target_angle.degree(), ball_vel.x, ball_vel.y);
        return 2.0;
    }
    return 0.0;
}

}  // namespace

bool Bhv_DangerAreaTackle::execute(rcsc::PlayerAgent* agent)
{
    rcsc::dlog.addText(rcsc::Logger::TEAM, TACKLE_LOG "Bhv_DangerAreaTackle");

    // A ball about to cross our goal line is cleared whatever the thresholds.
    if (clearGoal(agent)) return true;

    // Near our goal any lead of the opponents at the ball is enough.
    if (!tackle_decision::worth_tackling(agent->world(), min_prob_, 0, TACKLE_LOG, "failed. not necessary.")) {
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
    // The goal point may lie just wide of a post, where the ball is no goal: a charge there
    // is refused like anywhere else.
    if (tackle_decision::charge_refused(wm, TACKLE_LOG)) return false;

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

    // The penalty for a path across the goal mouth depends on the ball's present course only.
    const int crossings = tackle_checks::count_goal_line_crossings(ball_pos, ball_dir);

    const auto score = [&](const rcsc::AngleDeg& target_angle, const rcsc::Vector2D& ball_vel) -> std::optional<double> {
        if (ball_vel.th().abs() > 80.0) {
            rcsc::dlog.addText(rcsc::Logger::TEAM, TACKLE_LOG "clearGoal() angle=%.1f. vel_angle=%.1f is dangerouns",
                               target_angle.degree(), ball_vel.th().degree());
            return std::nullopt;
        }
        return ball_vel.r() - crossing_penalty(crossings, ball_pos, target_angle, ball_vel, "executeV12() ");
    };
    const auto report = [](const rcsc::AngleDeg& target_angle, const rcsc::Vector2D& ball_vel, double speed, bool updated) {
        if (updated) {
            rcsc::dlog.addText(rcsc::Logger::TEAM, TACKLE_LOG "clearGoal() update. angle=%.1f vel_angle=%.1f speed=%.2f",
                               target_angle.degree(), ball_vel.th().degree(), speed);
        } else {
            rcsc::dlog.addText(rcsc::Logger::TEAM, TACKLE_LOG "clearGoal() no_update. angle=%.1f vel_angle=%.1f speed=%.2f",
                               target_angle.degree(), ball_vel.th().degree(), speed);
        }
    };
    const tackle_decision::Choice best = tackle_decision::best_direction(wm, nullptr, score, report);

    if (best.speed < 1.0) {
        rcsc::dlog.addText(rcsc::Logger::TEAM, TACKLE_LOG "failed clearGoal. max_speed=%.3f", best.speed);
        return false;
    }

    rcsc::dlog.addText(rcsc::Logger::TEAM, TACKLE_LOG "clear goal");
    agent->debugClient().addMessage("tackleClear%.0f", best.angle.degree());
    tackle_decision::tackle_toward(agent, best.angle);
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
    // An opponent at the ball is expected to kick it toward our goal as well.
    const rcsc::Vector2D opponent_push
        = (rcsc::Vector2D(-SP.pitchHalfLength(), 0.0) - ball_pos).setLengthVector(1.0);

    const auto score = [&](const rcsc::AngleDeg& target_angle, const rcsc::Vector2D& ball_vel) -> std::optional<double> {
        const rcsc::AngleDeg vel_dir = ball_vel.th();

        const rcsc::Vector2D goal_point = tackle_checks::ray_point_at_x(ball_pos, vel_dir, -SP.pitchHalfLength());
        if (goal_point.isValid() && goal_point.absY() < SP.goalHalfWidth() + 5.0) {
            rcsc::dlog.addText(rcsc::Logger::TEAM, TACKLE_LOG "executeV12() angle=%.1f vel=(%.1f %.1f) intersect is dangerous.",
                               target_angle.degree(), ball_vel.x, ball_vel.y);
            return std::nullopt;
        }
        if (tackle_decision::opponent_may_get_ball(wm, TACKLE_LOG, target_angle, ball_vel)) return std::nullopt;

        const int crossings = tackle_checks::count_goal_line_crossings(ball_pos, vel_dir);
        return ball_vel.r() - crossing_penalty(crossings, ball_pos, target_angle, ball_vel, "");
    };
    const auto report = [](const rcsc::AngleDeg& target_angle, const rcsc::Vector2D& ball_vel, double speed, bool updated) {
        if (updated) {
            rcsc::dlog.addText(rcsc::Logger::TEAM, TACKLE_LOG "executeV12() angle=%.1f vel=(%.1f %.1f)%.2f update.",
                               target_angle.degree(), ball_vel.x, ball_vel.y, speed);
        } else {
            rcsc::dlog.addText(rcsc::Logger::TEAM, TACKLE_LOG "executeV12() angle=%.1f vel=(%.1f %.1f)%.2f no update.",
                               target_angle.degree(), ball_vel.x, ball_vel.y, speed);
        }
    };
    const tackle_decision::Choice best = tackle_decision::best_direction(wm, &opponent_push, score, report);

    if (best.speed < 1.0) {
        rcsc::dlog.addText(rcsc::Logger::TEAM, TACKLE_LOG "failed executeV12 max_speed=%.3f", best.speed);
        return false;
    }

    rcsc::dlog.addText(rcsc::Logger::TEAM, TACKLE_LOG "danger area tackle angle=%.0f", best.angle.degree());
    agent->debugClient().addMessage("DanAreaTackle%.0f", best.angle.degree());
    tackle_decision::tackle_toward(agent, best.angle);
    return true;
}
