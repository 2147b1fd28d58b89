#include <rcsc/action/body_kick_one_step.h>

#include <rcsc/action/kick_math.h>
#include <rcsc/action/kick_world.h>
#include <rcsc/action/one_kick.h>
#include <rcsc/param/server_param.h>
#include <rcsc/player/player_agent.h>

#include <algorithm>

namespace rcsc {

namespace {

// A speed this close to the wanted one counts as reached (rounding of the power).
constexpr double SPEED_TOLERANCE = 1.0e-6;
// The fastest reachable speed is scaled by this so that rounding cannot make the kick ask
// for more than it can give.
constexpr double REACH_SHRINK = 1.0 - 1.0e-9;

}  // namespace

Body_KickOneStep::Body_KickOneStep(const Vector2D& target, double first_speed, bool force_mode)
    : target_(target), first_speed_(first_speed), force_mode_(force_mode) {}

bool Body_KickOneStep::plan(const KickSituation& sit, const Vector2D& target,
                            double first_speed, bool force_mode, KickPlan* result) {
    KickPlan dummy;
    KickPlan& out = result ? *result : dummy;
    out = KickPlan();

    const std::optional<OneKickFrame> frame = one_kick_frame(sit);
    if (!frame) {
        return false;
    }
    const double speed_max = ServerParam::i().ballSpeedMax();
    const double speed = std::clamp(first_speed, 0.0, speed_max);
    const Vector2D u = kick_unit_towards(sit.ball_pos, target).rotatedVector(-sit.body);
    const Vector2D& v0 = frame->ball_vel;

    Vector2D vel = u * speed;
    Vector2D acc = vel - v0;
    if (acc.r() > frame->max_accel + SPEED_TOLERANCE) {
        if (!force_mode) {
            return false;
        }
        const double fastest = kick_max_speed_along(u, frame->max_accel, v0, speed_max);
        if (fastest > 0.0) {
            vel = u * (fastest * REACH_SHRINK);
            acc = vel - v0;
        } else {
            // The ray cannot be reached: push the velocity towards its nearest point.
            const Vector2D nearest = u * std::max(0.0, v0.innerProduct(u));
            acc = (nearest - v0).setLengthVector(frame->max_accel);
            vel = v0 + acc;
        }
    }
    out = one_kick_plan(sit, *frame, acc, vel);
    return true;
}

bool Body_KickOneStep::execute(PlayerAgent* agent) {
    return queue_planned_kick(agent, [this](const KickSituation& sit, KickPlan* plan) {
        return Body_KickOneStep::plan(sit, target_, first_speed_, force_mode_, plan);
    });
}

}  // namespace rcsc
