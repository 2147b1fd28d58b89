#include <rcsc/action/bhv_shoot.h>

#include <rcsc/action/body_smart_kick.h>
#include <rcsc/action/kick_path_check.h>
#include <rcsc/action/kick_world.h>
#include <rcsc/action/neck_turn_to_point.h>
#include <rcsc/geom/soccer_math.h>
#include <rcsc/param/server_param.h>
#include <rcsc/player/player_agent.h>

#include <cmath>

namespace rcsc {

namespace {

// Spacing of the aimed points and their distance from the posts (metres).
constexpr double TARGET_STEP = 0.5;
constexpr double POST_MARGIN = 0.5;
// An opponent this close to its kickable area of the ball can kick it next cycle: shoot with
// one kick only.
constexpr double PRESSURE_DIST = 1.0;
// Kicks allowed without and with pressure.
constexpr int SHOOT_MAX_STEP = 2;
constexpr int PRESSED_MAX_STEP = 1;

}  // namespace

bool Bhv_Shoot2008::search(const WorldModel& world, ShootTarget* best) {
    const ServerParam& sp = ServerParam::i();
    const SelfObject& self = world.self();
    const Vector2D goal(sp.pitchHalfLength(), 0.0);
    if (!self.isKickable() || world.ball().pos().dist(goal) > SHOOT_DIST) {
        return false;
    }

    const KickSituation sit = make_kick_situation(world);
    int max_step = SHOOT_MAX_STEP;
    for (int o = 0; o < sit.opponent_count; ++o) {
        if (sit.opponents[o].pos.dist(sit.ball_pos) < sit.opponents[o].reach + PRESSURE_DIST) {
            max_step = PRESSED_MAX_STEP;
        }
    }

    bool found = false;
    ShootTarget choice;
    const double half = sp.goalHalfWidth() - POST_MARGIN;
    const int n_targets = static_cast<int>(std::floor(2.0 * half / TARGET_STEP + 1.0e-9)) + 1;
    for (int t = 0; t < n_targets; ++t) {
        const Vector2D point(sp.pitchHalfLength(), -half + TARGET_STEP * t);
        KickPlan plan;
        if (!KickTable::instance().plan(sit, point, sp.ballSpeedMax(), max_step, &plan)) {
            continue;
        }
        const double dist = plan.release_pos.dist(point);
        const double length = calc_length_geom_series(plan.first_speed, dist, sp.ballDecay());
        if (length < 0.0) {
            continue;
        }
        const int steps = static_cast<int>(std::ceil(length));
        const int margin = kick_path_margin(world, plan.release_pos, plan.release_vel, steps,
                                            plan.kick_count - 1);
        if (margin <= 0) {
            continue;
        }
        // Largest margin; equal margins go to the faster shot, then the more central one.
        const bool better = !found || margin > choice.margin
                            || (margin == choice.margin
                                && (plan.first_speed > choice.first_speed + 1.0e-6
                                    || (std::fabs(plan.first_speed - choice.first_speed) <= 1.0e-6
                                        && std::fabs(point.y) < std::fabs(choice.point.y))));
        if (better) {
            found = true;
            choice.point = point;
            choice.first_speed = plan.first_speed;
            choice.kick_count = plan.kick_count;
            choice.margin = margin;
        }
    }
    if (found && best) {
        *best = choice;
    }
    return found;
}

bool Bhv_Shoot2008::execute(PlayerAgent* agent) {
    ShootTarget shot;
    if (!search(agent->world(), &shot)) {
        return false;
    }
    // Same plan as the search: the fastest sequence with at most kick_count kicks.
    if (!Body_SmartKick(shot.point, shot.first_speed, shot.first_speed - 1.0e-3, shot.kick_count)
             .execute(agent)) {
        return false;
    }
    agent->setNeckAction(new Neck_TurnToPoint(shot.point));
    return true;
}

}  // namespace rcsc
