/*
 * Re-plans a kick sequence on the kick table every cycle and queues only its first kick. The whole
 * plan is kept in plan_ so plan() can show it after execute().
 */
#include <rcsc/action/body_kick_multi_step.h>

#include <rcsc/action/kick_world.h>
#include <rcsc/param/server_param.h>
#include <rcsc/player/player_agent.h>

#include <algorithm>

namespace rcsc {

namespace {

// A planned speed this close to the wanted one counts as reached.
constexpr double SPEED_TOLERANCE = 1.0e-6;

}  // namespace

Body_KickMultiStep::Body_KickMultiStep(const Vector2D& target, double first_speed, bool enforce)
    : target_(target), first_speed_(first_speed), enforce_(enforce) {}

bool Body_KickMultiStep::execute(PlayerAgent* agent) {
    const WorldModel& wm = agent->world();
    if (!wm.self().isKickable()) {
        return false;
    }
    if (!KickTable::instance().plan(make_kick_situation(wm), target_, first_speed_,
                                    KickTable::MAX_STEP, &plan_)) {
        return false;
    }
    // The request is clamped first, so a speed above ballSpeedMax is judged against the cap.
    // Without enforce, a plan slower than that by more than the tolerance queues nothing.
    const double wanted = std::clamp(first_speed_, 0.0, ServerParam::i().ballSpeedMax());
    if (!enforce_ && plan_.first_speed + SPEED_TOLERANCE < wanted) {
        return false;
    }
    return agent->doKick(plan_.power, plan_.dir);
}

}  // namespace rcsc
