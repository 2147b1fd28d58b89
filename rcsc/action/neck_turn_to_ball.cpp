/*
 * Looks towards where the ball will be after the queued commands, falling back to a field scan
 * when its position is not valid.
 */
#include <rcsc/action/neck_turn_to_ball.h>

#include <rcsc/action/neck_scan_field.h>
#include <rcsc/action/neck_turn_to_point.h>
#include <rcsc/player/player_agent.h>

namespace rcsc {

bool Neck_TurnToBall::execute(PlayerAgent* agent) {
    if (!agent) return false;
    if (!agent->world().ball().posValid()) return Neck_ScanField().execute(agent);
    return Neck_TurnToPoint(agent->effector().queuedNextBallPos()).execute(agent);
}

}  // namespace rcsc
