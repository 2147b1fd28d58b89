/*
 * Decides whether and how a field player tackles. execute first asks
 * tackle_decision::worth_tackling, which allows an opponent 6 cycles of lead at the ball, and then
 * picks the tackle model by protocol version. The old model only chooses the power sign from the
 * body direction against body_thr_. The new model scores candidate directions with a lambda passed
 * to tackle_decision::best_direction and caches the outcome per game time in function statics,
 * shared by every instance.
 */
#include "bhv_basic_tackle.h"

#include "tackle_checks.h"
#include "tackle_decision.h"

#include <rcsc/action/neck_turn_to_ball_or_scan.h>
#include <rcsc/common/logger.h>
#include <rcsc/game/game_time.h>
#include <rcsc/param/server_param.h>
#include <rcsc/player/player_agent.h>

#include <cmath>
#include <optional>

// Every log line of this file starts with this.
#define TACKLE_LOG "bhv_basic_tackle.cpp: "

namespace {

/// The protocol version from which the tackle command takes a direction.
constexpr double DIRECTION_TACKLE_VERSION = 12.0;

}  // namespace

bool Bhv_BasicTackle::execute(rcsc::PlayerAgent* agent)
{
    if (!tackle_decision::worth_tackling(agent->world(), min_prob_, 6, TACKLE_LOG, "Bhv_BasicTackle. not necessary")) {
        return false;
    }

    // Below protocol 12 the tackle takes only a power, so the direction comes from the body.
    if (agent->config().version() < DIRECTION_TACKLE_VERSION) return executeOld(agent);
    return executeV12(agent);
}

bool Bhv_BasicTackle::executeOld(rcsc::PlayerAgent* agent)
{
    const rcsc::ServerParam& SP = rcsc::ServerParam::i();
    const double body_abs = agent->world().self().body().abs();

    double tackle_power = SP.maxTacklePower();
    // Example with body_thr_ 100: a body at 30 degrees tackles forward at full power, 170 degrees
    // (over 80) tackles backward, and 120 degrees returns false.
    if (body_abs < body_thr_) {
        rcsc::dlog.addText(rcsc::Logger::TEAM, TACKLE_LOG "Bhv_BasicTackle. (old) body dir");
        agent->debugClient().addMessage("Tackle+");
    } else {
        tackle_power = -SP.maxBackTacklePower();
        // A back tackle only helps when the body faces our own goal and the server gives it power.
        if (tackle_power < 0.0 && body_abs > 180.0 - body_thr_) {
            rcsc::dlog.addText(rcsc::Logger::TEAM, TACKLE_LOG "Bhv_BasicTackle. (old) body reverse dir");
            agent->debugClient().addMessage("Tackle-");
        } else {
            rcsc::dlog.addText(rcsc::Logger::TEAM, TACKLE_LOG "Bhv_BasicTackle. (old) failed.");
            return false;
        }
    }

    agent->doTackle(tackle_power);
    agent->setNeckAction(new rcsc::Neck_TurnToBallOrScan(-1));
    return true;
}

bool Bhv_BasicTackle::executeV12(rcsc::PlayerAgent* agent)
{
    // Several callers may ask in one decision; the search runs once per game time. The
    // cache starts at "never" so that the very first game time searches too.
    static rcsc::GameTime s_last_execute_time = rcsc::GameTime::none();
    static rcsc::AngleDeg s_best_angle = 0.0;
    static bool s_result = false;

    const rcsc::WorldModel& wm = agent->world();
    const rcsc::ServerParam& SP = rcsc::ServerParam::i();

    // A repeat call in the same game time reissues the cached tackle without searching again and
    // returns the cached result.
    if (s_last_execute_time == wm.time()) {
        rcsc::dlog.addText(rcsc::Logger::TEAM, TACKLE_LOG "called several times");
        if (s_result) {
            rcsc::dlog.addText(rcsc::Logger::TEAM, TACKLE_LOG "executeV12() angle=%.0f", s_best_angle.degree());
            agent->debugClient().addMessage("BasicTackle%.0f", s_best_angle.degree());
            tackle_decision::tackle_toward(agent, s_best_angle);
        }
        return s_result;
    }

    s_last_execute_time = wm.time();
    // Cleared before the search so that a failed search is remembered as false for this game time.
    s_result = false;

    const rcsc::Vector2D& ball_pos = wm.ball().pos();
    // An opponent at the ball is expected to kick it toward our goal as well.
    const rcsc::Vector2D opponent_push
        = (rcsc::Vector2D(-SP.pitchHalfLength(), 0.0) - ball_pos).setLengthVector(0.5);
    // A shot is only considered when the ball is within 20 of the opponents' goal centre.
    const bool shoot_chance = ball_pos.dist(rcsc::Vector2D(SP.pitchHalfLength(), 0.0)) < 20.0;

    const auto score = [&](const rcsc::AngleDeg& target_angle, const rcsc::Vector2D& ball_vel) -> std::optional<double> {
        // Directions whose resulting ball velocity points back toward our half are rejected.
        if (ball_vel.th().abs() > 90.0) {
            rcsc::dlog.addText(rcsc::Logger::TEAM, TACKLE_LOG "executeV12() angle=%.1f vel=(%.1f %.1f) not a forward tackle.",
                               target_angle.degree(), ball_vel.x, ball_vel.y);
            return std::nullopt;
        }
        if (tackle_decision::opponent_may_get_ball(wm, TACKLE_LOG, target_angle, ball_vel)) return std::nullopt;

        double speed = ball_vel.r();
        if (shoot_chance) {
            const rcsc::Vector2D goal_point = tackle_checks::ray_point_at_x(ball_pos, ball_vel.th(), SP.pitchHalfLength());
            // A path into the goal, 3 inside each post, gets 10 added, e.g. speed 2.0 becomes
            // 12.0, so it outranks every path that misses.
            if (goal_point.isValid() && goal_point.absY() < SP.goalHalfWidth() - 3.0) {
                speed += 10.0;
                rcsc::dlog.addText(rcsc::Logger::TEAM, TACKLE_LOG "executeV12() shoot_chance. angle=%.1f vel=(%.1f %.1f)%.2f update.",
                                   target_angle.degree(), ball_vel.x, ball_vel.y, speed);
            }
        }
        return speed;
    };
    const auto report = [](const rcsc::AngleDeg& target_angle, const rcsc::Vector2D& ball_vel, double speed, bool updated) {
        if (updated) {
            rcsc::dlog.addText(rcsc::Logger::TEAM, TACKLE_LOG "executeV12() angle=%.1f vel=(%.1f %.1f)%.2f update.",
                               target_angle.degree(), ball_vel.x, ball_vel.y, speed);
        }
    };
    // Rejected directions give no score; report logs only the directions that became the new best.
    const tackle_decision::Choice best = tackle_decision::best_direction(wm, &opponent_push, score, report);

    // A best score under 1.0, including the case where nothing was scored, counts as no useful
    // tackle.
    if (best.speed < 1.0) {
        rcsc::dlog.addText(rcsc::Logger::TEAM, TACKLE_LOG "failed executeV12. max_speed=%.2f", best.speed);
        return false;
    }

    // Cached so that later calls in this game time repeat the same tackle.
    s_result = true;
    s_best_angle = best.angle;

    rcsc::dlog.addText(rcsc::Logger::TEAM, TACKLE_LOG "executeV12() angle=%.0f", best.angle.degree());
    agent->debugClient().addMessage("BasicTackle%.0f", best.angle.degree());
    tackle_decision::tackle_toward(agent, best.angle);
    return true;
}
