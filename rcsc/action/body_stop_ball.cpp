#include <rcsc/action/body_stop_ball.h>

#include <rcsc/action/kick_world.h>
#include <rcsc/param/player_type_set.h>
#include <rcsc/param/server_param.h>
#include <rcsc/player/player_agent.h>

#include <algorithm>

namespace rcsc {

bool Body_StopBall::plan(const KickSituation& sit, KickPlan* result) {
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
    Vector2D acc = -v0;
    if (acc.r() > max_accel) {
        acc.setLength(max_accel);
    }
    const Vector2D vel = v0 + acc;
    out.kick_count = 1;
    out.power = std::min(acc.r() / rate, sp.maxPower());
    out.dir = acc.r2() > 0.0 ? acc.th() : AngleDeg(0.0);
    out.first_kick_vel = vel.rotatedVector(sit.body);
    out.release_vel = out.first_kick_vel;
    out.release_pos = sit.ball_pos;
    out.first_speed = vel.r();
    return true;
}

bool Body_StopBall::execute(PlayerAgent* agent) {
    const WorldModel& wm = agent->world();
    if (!wm.self().isKickable()) {
        return false;
    }
    KickPlan plan;
    if (!Body_StopBall::plan(make_kick_situation(wm), &plan)) {
        return false;
    }
    return agent->doKick(plan.power, plan.dir);
}

}  // namespace rcsc
