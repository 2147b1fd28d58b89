/*
 * Plans a kick sequence through the shared KickTable and accepts it only when its first speed
 * reaches the threshold. KickTable::plan also returns its fastest sequence when the wanted speed
 * is out of reach, so the check here decides. execute hands this planner to queue_planned_kick
 * together with plan_, which sequence() later reads.
 */
#include <rcsc/action/body_smart_kick.h>

#include <rcsc/action/kick_world.h>
#include <rcsc/param/server_param.h>
#include <rcsc/player/player_agent.h>

#include <algorithm>

namespace rcsc {

namespace {

// A planned speed this close to the threshold counts as reaching it.
constexpr double SPEED_TOLERANCE = 1.0e-6;

}  // namespace

Body_SmartKick::Body_SmartKick(const Vector2D& target, double first_speed,
                               double first_speed_thr, int max_step)
    : target_(target), first_speed_(first_speed), first_speed_thr_(first_speed_thr),
      max_step_(max_step) {}

bool Body_SmartKick::plan(const KickSituation& situation, const Vector2D& target,
                          double first_speed, double first_speed_thr, int max_step,
                          KickPlan* result) {
    KickPlan dummy;
    // With a null result the local plan still gives the speed check below something to read.
    KickPlan& out = result ? *result : dummy;
    if (!KickTable::instance().plan(situation, target, first_speed, max_step, &out)) {
        return false;
    }
    // The threshold is capped at the clamped wanted speed. With first_speed 2.0, thr 2.5 and
    // ballSpeedMax 3.0, thr becomes 2.0, so a plan reaching 2.0 passes. A negative first_speed
    // makes thr at most 0.
    const double wanted = std::clamp(first_speed, 0.0, ServerParam::i().ballSpeedMax());
    const double thr = std::min(first_speed_thr, wanted);
    return out.first_speed + SPEED_TOLERANCE >= thr;
}

bool Body_SmartKick::execute(PlayerAgent* agent) {
    // The lambda binds this action's fields so that the planner matches the situation-and-plan
    // form queue_planned_kick takes.
    return queue_planned_kick(agent, [this](const KickSituation& sit, KickPlan* plan) {
        return Body_SmartKick::plan(sit, target_, first_speed_, first_speed_thr_, max_step_, plan);
    }, &plan_);
}

}  // namespace rcsc
