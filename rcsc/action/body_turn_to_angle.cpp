/*
 * Feeds the player's current motion state into plan and queues the resulting turn through
 * issue_motion_command.
 */
#include <rcsc/action/body_turn_to_angle.h>

#include <rcsc/action/body_go_to_point.h>
#include <rcsc/player/player_agent.h>

namespace rcsc {

bool Body_TurnToAngle::execute(PlayerAgent* agent) {
    if (!agent) return false;
    issue_motion_command(agent, plan(InterceptSimulator::stateOf(agent->world().self())));
    return true;
}

}  // namespace rcsc
