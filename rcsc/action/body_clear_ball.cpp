#include <rcsc/action/body_clear_ball.h>

#include <rcsc/action/body_kick_one_step.h>
#include <rcsc/action/kick_path_check.h>
#include <rcsc/action/kick_table.h>
#include <rcsc/action/kick_world.h>
#include <rcsc/player/player_agent.h>

#include <algorithm>
#include <cmath>

namespace rcsc {

namespace {

// Directions tried: every 5 degrees within +-90 of +x.
constexpr double DIR_LIMIT = 90.0;
constexpr double DIR_STEP = 5.0;
// Opponents farther than this from the ball do not narrow a gap (metres).
constexpr double GAP_DIST = 40.0;
// A gap wider than this is as good as any wider one (degrees).
constexpr double GAP_CAP = 45.0;
// Degrees of gap worth 1 m/s of clearance speed.
constexpr double SPEED_WEIGHT = 10.0;
// A clearance slower than this is not worth a kick (m/s).
constexpr double MIN_SPEED = 0.5;
// Distance of the point aimed at along the chosen direction.
constexpr double AIM_DIST = 30.0;
// Score lost by a direction 90 degrees off +x (one degree of gap): among directions equally
// open and fast, the one most upfield wins. Every gap at the cap used to tie, and the first
// direction tried, straight across the field, won.
constexpr double SIDEWAYS_PENALTY = 1.0;

}  // namespace

bool Body_ClearBall2009::execute(PlayerAgent* agent) {
    const WorldModel& wm = agent->world();
    if (!wm.self().isKickable()) {
        return false;
    }
    const Vector2D ball = wm.ball().pos();
    const Vector2D ball_vel = wm.ball().velValid() ? wm.ball().vel() : Vector2D(0.0, 0.0);
    const double rate = wm.self().kickRate();

    double best_score = -1.0e9;
    double best_dir = 0.0;
    double best_speed = 0.0;
    for (double dir = -DIR_LIMIT; dir <= DIR_LIMIT + 1.0e-9; dir += DIR_STEP) {
        const double speed = KickTable::calc_max_velocity(AngleDeg(dir), rate, ball_vel).r();
        if (speed < MIN_SPEED) {
            continue;
        }
        const double gap = std::min(kick_direction_gap(wm, ball, AngleDeg(dir), GAP_DIST), GAP_CAP);
        const double score = gap + SPEED_WEIGHT * speed - SIDEWAYS_PENALTY * std::fabs(dir) / DIR_LIMIT;
        if (score > best_score) {
            best_score = score;
            best_dir = dir;
            best_speed = speed;
        }
    }
    if (best_speed <= 0.0) {
        return false;
    }
    const Vector2D target = ball + Vector2D::polar2vector(AIM_DIST, AngleDeg(best_dir));
    return Body_KickOneStep(target, best_speed, true).execute(agent);
}

}  // namespace rcsc
