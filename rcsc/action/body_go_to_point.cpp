/*
 * Finds the move towards a point from a snapshot of the player's motion and sends it. execute
 * reads the player's own state from the world model, plan turns it into a single turn, dash or
 * NONE without touching the agent, and issue_motion_command queues the result. dashCommand caps
 * each dash by the braking limit, the cruising-speed limit and, if asked, the stamina limit.
 */
#include <rcsc/action/body_go_to_point.h>

#include <rcsc/param/player_type.h>
#include <rcsc/param/server_param.h>
#include <rcsc/player/player_agent.h>

#include <algorithm>
#include <cmath>

namespace rcsc {

// NONE falls through to false, so a caller sees false when nothing was needed and when the agent
// refused the command.
bool issue_motion_command(PlayerAgent* agent, const MotionCommand& command) {
    if (!agent) return false;
    switch (command.kind) {
    case MotionCommand::TURN:
        return agent->doTurn(AngleDeg(command.angle));
    case MotionCommand::DASH:
        return agent->doDash(command.power, AngleDeg(command.dir));
    case MotionCommand::NONE:
        break;
    }
    return false;
}

// A negative dist_thr is clamped to zero and dir_thr is stored as its absolute value, so the angle
// tests below compare against non-negative margins.
Body_GoToPoint2009::Body_GoToPoint2009(const Vector2D& point, double dist_thr, double max_dash_power,
                                       double dash_speed, int cycle, bool save_recovery, double dir_thr)
    : point_(point), dist_thr_(std::max(0.0, dist_thr)), max_dash_power_(max_dash_power), dash_speed_(dash_speed),
      cycle_(cycle), save_recovery_(save_recovery), dir_thr_(std::fabs(dir_thr)) {}

bool Body_GoToPoint2009::execute(PlayerAgent* agent) {
    if (!agent) return false;
    const WorldModel& wm = agent->world();
    if (!wm.self().posValid()) return false;
    return issue_motion_command(agent, plan(InterceptSimulator::stateOf(wm.self())));
}

MotionCommand Body_GoToPoint2009::plan(const MotionState& self) const {
    if (!point_.isValid()) return MotionCommand::none();
    // The drift end point is checked, not the current position, so a player already coasting onto
    // the point sends nothing.
    if (self.inertiaFinalPoint().dist(point_) <= dist_thr_) return MotionCommand::none();

    const Vector2D rel = point_ - self.pos;
    const double dist = rel.r();
    const AngleDeg target_dir = rel.th();
    // The margin is the heading error that still passes within dist_thr of the point; e.g. dist 2,
    // dist_thr 1.5 gives asin(0.75) ≈ 48.6°, above the default 15°. At or inside dist_thr the
    // margin is 90°.
    const double dir_margin =
        std::max(dir_thr_, dist > dist_thr_ ? AngleDeg::asin_deg(dist_thr_ / dist) : 90.0);
    const double diff = (target_dir - self.body).abs();

    // A point just behind: stepping back beats turning round and stopping again.
    if (dist < BACK_DASH_DIST && diff > 180.0 - dir_margin && ServerParam::i().minDashPower() < 0.0) {
        return dashCommand(self, 180.0);
    }
    if (diff > dir_margin) return MotionCommand::turn((target_dir - self.body).degree());
    return dashCommand(self, 0.0);
}

MotionCommand Body_GoToPoint2009::planBackward(const MotionState& self) const {
    if (!point_.isValid()) return MotionCommand::none();
    if (self.inertiaFinalPoint().dist(point_) <= dist_thr_) return MotionCommand::none();
    const Vector2D rel = point_ - self.pos;
    const double dist = rel.r();
    const AngleDeg back_dir = self.body + 180.0;
    const double dir_margin =
        std::max(dir_thr_, dist > dist_thr_ ? AngleDeg::asin_deg(dist_thr_ / dist) : 90.0);
    if ((rel.th() - back_dir).abs() > dir_margin) {
        return MotionCommand::turn((rel.th() - back_dir).degree());
    }
    return dashCommand(self, 180.0);
}

MotionCommand Body_GoToPoint2009::dashCommand(const MotionState& self, double dash_dir) const {
    const ServerParam& SP = ServerParam::i();
    const PlayerType& type = *self.type;
    const AngleDeg dir = self.body + dash_dir;
    const Vector2D unit(dir.cos(), dir.sin());
    const double along = (point_ - self.pos).innerProduct(unit);
    const double speed_along = self.vel.innerProduct(unit);

    double power = std::min(std::fabs(max_dash_power_), SP.maxDashPower());
    // Brake so that the drift after this dash ends on the point at the latest.
    const double brake_accel = along * (1.0 - type.playerDecay()) - speed_along;
    power = std::min(power, InterceptSimulator::powerForAccel(self, std::max(0.0, brake_accel), dash_dir));
    // A requested cruising speed.
    if (dash_speed_ > 0.0 && dash_speed_ < type.playerSpeedMax()) {
        // Only the acceleration that lifts the speed along the dash to dash_speed is allowed.
        const double keep_accel = dash_speed_ - speed_along;
        power = std::min(power, InterceptSimulator::powerForAccel(self, std::max(0.0, keep_accel), dash_dir));
    }
    if (save_recovery_) power = InterceptSimulator::safetyDashPower(power, self.stamina);
    // The power is never negative; a backward dash is expressed by dash_dir 180, not by the sign
    // of the power.
    return MotionCommand::dash(std::max(0.0, power), dash_dir);
}

}  // namespace rcsc
