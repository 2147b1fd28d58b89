#include <rcsc/action/body_kick_one_step.h>

#include <rcsc/action/kick_math.h>
#include <rcsc/action/kick_world.h>
#include <rcsc/param/player_type_set.h>
#include <rcsc/param/server_param.h>
#include <rcsc/player/player_agent.h>

#include <algorithm>

namespace rcsc {

namespace {

// A speed this close to the wanted one counts as reached (rounding of the power).
constexpr double SPEED_TOLERANCE = 1.0e-6;

}  // namespace

Body_KickOneStep::Body_KickOneStep(const Vector2D& target, double first_speed, bool force_mode)
    : target_(target), first_speed_(first_speed), force_mode_(force_mode) {}

bool Body_KickOneStep::plan(const KickSituation& sit, const Vector2D& target,
                            double first_speed, bool force_mode, KickPlan* result) {
    KickPlan dummy;
    KickPlan& out = result ? *result : dummy;
    out = KickPlan();

    const ServerParam& sp = ServerParam::i();
    const PlayerType& type = sit.type ? *sit.type : PlayerTypeSet::i().defaultType();
    const AngleDeg to_body = -sit.body;
    const Vector2D p0 = (sit.ball_pos - sit.self_pos).rotatedVector(to_body);
    const Vector2D v0 = sit.ball_vel.rotatedVector(to_body);
    const double rate = KickTable::kick_rate_at(type, p0);
    if (rate <= 0.0) {
        return false;
    }
    const double max_accel = std::min(rate * sp.maxPower(), sp.ballAccelMax());
    const double speed = std::clamp(first_speed, 0.0, sp.ballSpeedMax());
    const Vector2D u = kick_unit_towards(sit.ball_pos, target).rotatedVector(to_body);

    Vector2D vel = u * speed;
    Vector2D acc = vel - v0;
    if (acc.r() > max_accel + SPEED_TOLERANCE) {
        if (!force_mode) {
            return false;
        }
        const double fastest = kick_max_speed_along(u, max_accel, v0, sp.ballSpeedMax());
        if (fastest > 0.0) {
            vel = u * (fastest * (1.0 - 1.0e-9));
            acc = vel - v0;
        } else {
            // The ray cannot be reached: push the velocity towards its nearest point.
            const Vector2D nearest = u * std::max(0.0, v0.innerProduct(u));
            acc = (nearest - v0).setLengthVector(max_accel);
            vel = v0 + acc;
        }
    }
    out.kick_count = 1;
    out.power = std::min(acc.r() / rate, sp.maxPower());
    out.dir = acc.r2() > 0.0 ? acc.th() : AngleDeg(0.0);
    out.first_kick_vel = vel.rotatedVector(sit.body);
    out.release_vel = out.first_kick_vel;
    out.release_pos = sit.ball_pos;
    out.first_speed = vel.r();
    out.safety = 0.0;
    return true;
}

bool Body_KickOneStep::execute(PlayerAgent* agent) {
    const WorldModel& wm = agent->world();
    if (!wm.self().isKickable()) {
        return false;
    }
    KickPlan plan;
    if (!Body_KickOneStep::plan(make_kick_situation(wm), target_, first_speed_, force_mode_,
                                &plan)) {
        return false;
    }
    return agent->doKick(plan.power, plan.dir);
}

}  // namespace rcsc
