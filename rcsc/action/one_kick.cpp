/*
 * Puts a kick situation into the kicker's body frame and builds a one-kick plan from a chosen
 * acceleration. one_kick_frame rotates the ball's offset and velocity by the negated body angle,
 * reads the kick rate there and caps the reachable acceleration. one_kick_plan turns a body-frame
 * acceleration into power and direction, and rotates the velocity back by the body angle. A plan
 * needs a frame first, since it divides by the frame's positive rate.
 */
#include <rcsc/action/one_kick.h>

#include <rcsc/param/player_type_set.h>
#include <rcsc/param/server_param.h>

#include <algorithm>

namespace rcsc {

std::optional<OneKickFrame> one_kick_frame(const KickSituation& sit) {
    const ServerParam& sp = ServerParam::i();
    const PlayerType& type = sit.type ? *sit.type : PlayerTypeSet::i().defaultType();
    const AngleDeg to_body = -sit.body;
    OneKickFrame frame;
    frame.ball_pos = (sit.ball_pos - sit.self_pos).rotatedVector(to_body);
    frame.ball_vel = sit.ball_vel.rotatedVector(to_body);
    frame.rate = KickTable::kick_rate_at(type, frame.ball_pos);
    if (frame.rate <= 0.0) {
        return std::nullopt;
    }
    frame.max_accel = std::min(frame.rate * sp.maxPower(), sp.ballAccelMax());
    return frame;
}

KickPlan one_kick_plan(const KickSituation& sit, const OneKickFrame& frame, const Vector2D& acc,
                       const Vector2D& vel) {
    KickPlan out;
    out.kick_count = 1;
    out.power = std::min(acc.r() / frame.rate, ServerParam::i().maxPower());
    // A zero acceleration gets direction 0 instead of an undefined angle.
    out.dir = acc.r2() > 0.0 ? acc.th() : AngleDeg(0.0);
    out.first_kick_vel = vel.rotatedVector(sit.body);
    out.release_vel = out.first_kick_vel;
    out.release_pos = sit.ball_pos;
    out.first_speed = vel.r();
    out.safety = 0.0;
    return out;
}

}  // namespace rcsc
