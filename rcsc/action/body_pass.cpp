#include <rcsc/action/body_pass.h>

#include <rcsc/action/body_smart_kick.h>
#include <rcsc/action/kick_path_check.h>
#include <rcsc/geom/soccer_math.h>
#include <rcsc/message/say_messages.h>
#include <rcsc/param/server_param.h>
#include <rcsc/player/player_agent.h>

#include <algorithm>
#include <cmath>

namespace rcsc {

namespace {

// Receivers seen within this many cycles are candidates.
constexpr int RECEIVER_COUNT_THR = 3;
// Shorter passes gain nothing over a dribble; longer ones are too slow to arrive controlled.
constexpr double PASS_MIN_DIST = 3.0;
constexpr double PASS_MAX_DIST = 40.0;
// Receive points must lie this far inside the lines.
constexpr double PITCH_MARGIN = 1.0;
// Score of a candidate: its x (forward is better) plus this many metres per cycle of lead
// over the fastest opponent (capped), minus this many per metre of pass length.
constexpr double MARGIN_WEIGHT = 2.0;
constexpr int MARGIN_CAP = 5;
constexpr double LENGTH_WEIGHT = 0.1;
// Accepted first speed when the wanted one is out of reach, as a fraction of it.
constexpr double SPEED_THR_RATE = 0.96;
// Kicks allowed for a pass.
constexpr int PASS_MAX_STEP = 3;

}  // namespace

bool Body_Pass::get_best_pass(const WorldModel& world, Vector2D* target, double* first_speed,
                              int* receiver) {
    const ServerParam& sp = ServerParam::i();
    const Vector2D ball = world.ball().pos();
    bool found = false;
    double best_score = -1.0e9;
    Vector2D best_point;
    double best_speed = 0.0;
    int best_unum = 0;

    for (const PlayerObject* mate : world.teammates()) {
        if (mate->isGhost() || mate->posCount() > RECEIVER_COUNT_THR || mate->unum() < 1
            || mate->unum() == world.self().unum()) {
            continue;
        }
        const Vector2D point = mate->pos();
        if (std::fabs(point.x) > sp.pitchHalfLength() - PITCH_MARGIN
            || std::fabs(point.y) > sp.pitchHalfWidth() - PITCH_MARGIN) {
            continue;
        }
        const double dist = ball.dist(point);
        if (dist < PASS_MIN_DIST || dist > PASS_MAX_DIST) {
            continue;
        }
        double speed = calc_first_term_geom_series_last(PASS_ARRIVAL_SPEED, dist, sp.ballDecay());
        speed = std::min(speed, sp.ballSpeedMax());
        const double length = calc_length_geom_series(speed, dist, sp.ballDecay());
        if (length < 0.0) {
            continue;
        }
        const int steps = static_cast<int>(std::ceil(length));
        const Vector2D vel = Vector2D::polar2vector(speed, (point - ball).th());
        const int margin = kick_path_margin(world, ball, vel, steps, 0);
        if (margin <= 0) {
            continue;
        }
        const double score = point.x + MARGIN_WEIGHT * std::min(margin, MARGIN_CAP)
                             - LENGTH_WEIGHT * dist;
        if (score > best_score) {
            found = true;
            best_score = score;
            best_point = point;
            best_speed = speed;
            best_unum = mate->unum();
        }
    }

    if (!found) {
        if (first_speed) {
            *first_speed = 0.0;
        }
        if (receiver) {
            *receiver = 0;
        }
        return false;
    }
    if (target) {
        *target = best_point;
    }
    if (first_speed) {
        *first_speed = best_speed;
    }
    if (receiver) {
        *receiver = best_unum;
    }
    return true;
}

bool Body_Pass::execute(PlayerAgent* agent) {
    const WorldModel& wm = agent->world();
    if (!wm.self().isKickable()) {
        return false;
    }
    Vector2D target;
    double speed = 0.0;
    int receiver = 0;
    if (!get_best_pass(wm, &target, &speed, &receiver)) {
        return false;
    }
    if (!Body_SmartKick(target, speed, speed * SPEED_THR_RATE, PASS_MAX_STEP).execute(agent)) {
        return false;
    }
    agent->addSayMessage(new PassMessage(receiver, target, agent->effector().queuedNextBallPos(),
                                         agent->effector().queuedNextBallVel()));
    return true;
}

}  // namespace rcsc
