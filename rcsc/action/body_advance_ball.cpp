#include <rcsc/action/body_advance_ball.h>

#include <rcsc/action/body_kick_one_step.h>
#include <rcsc/action/body_smart_kick.h>
#include <rcsc/action/kick_path_check.h>
#include <rcsc/param/server_param.h>
#include <rcsc/player/player_agent.h>

#include <algorithm>
#include <cmath>

namespace rcsc {

namespace {

// Directions tried: every 5 degrees within +-60 of +x.
constexpr double DIR_LIMIT = 60.0;
constexpr double DIR_STEP = 5.0;
// Opponents farther than this from the ball do not narrow a cone (metres).
constexpr double GAP_DIST = 30.0;
// Degrees of cone worth one unit of forwardness (cos of the direction): a straight kick wins
// over a 60-degree one only when its cone is less than 10 degrees narrower.
constexpr double FORWARD_WEIGHT = 20.0;
// Distance of the point aimed at.
constexpr double AIM_DIST = 30.0;

}  // namespace

bool Body_AdvanceBall2009::execute(PlayerAgent* agent) {
    const WorldModel& wm = agent->world();
    if (!wm.self().isKickable()) {
        return false;
    }
    const Vector2D ball = wm.ball().pos();
    double best_score = -1.0e9;
    double best_dir = 0.0;
    for (double dir = -DIR_LIMIT; dir <= DIR_LIMIT + 1.0e-9; dir += DIR_STEP) {
        const double gap = kick_direction_gap(wm, ball, AngleDeg(dir), GAP_DIST);
        const double score = gap + FORWARD_WEIGHT * AngleDeg::cos_deg(dir);
        if (score > best_score) {
            best_score = score;
            best_dir = dir;
        }
    }
    const Vector2D target = ball + Vector2D::polar2vector(AIM_DIST, AngleDeg(best_dir));
    const double speed = ServerParam::i().ballSpeedMax();
    // Any speed is accepted: the fastest two kicks give.
    if (Body_SmartKick(target, speed, 0.0, max_step_).execute(agent)) {
        return true;
    }
    return Body_KickOneStep(target, speed, true).execute(agent);
}

}  // namespace rcsc
