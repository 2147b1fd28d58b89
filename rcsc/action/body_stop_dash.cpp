#include <rcsc/action/body_stop_dash.h>

#include <rcsc/action/body_go_to_point.h>
#include <rcsc/param/server_param.h>
#include <rcsc/player/player_agent.h>

#include <algorithm>
#include <cmath>

namespace rcsc {

bool Body_StopDash::execute(PlayerAgent* agent) {
    if (!agent) return false;
    const MotionCommand c = plan(InterceptSimulator::stateOf(agent->world().self()));
    // The dash is queued even at power 0: the caller counts on a body command.
    agent->doDash(c.power, AngleDeg(c.dir));
    return true;
}

MotionCommand Body_StopDash::plan(const MotionState& self) const {
    const ServerParam& SP = ServerParam::i();
    const Vector2D unit(self.body.cos(), self.body.sin());
    const double speed_along = self.vel.innerProduct(unit);
    // Moving forwards needs a backward push and the reverse.
    const double dir = speed_along > 0.0 && SP.minDashPower() < 0.0 ? 180.0 : 0.0;
    if ((dir == 0.0 && speed_along >= 0.0)) return MotionCommand::dash(0.0, 0.0);
    double power = InterceptSimulator::powerForAccel(self, std::fabs(speed_along), dir);
    power = std::min(power, SP.maxDashPower());
    if (save_recovery_) power = InterceptSimulator::safetyDashPower(power, self.stamina);
    return MotionCommand::dash(std::max(0.0, power), dir);
}

}  // namespace rcsc
