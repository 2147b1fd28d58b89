/*
 * Computes the turn angle from the player's predicted position to the point, relative to the body;
 * execute builds the state from the world model and queues the turn.
 */
#include <rcsc/action/body_turn_to_point.h>

#include <rcsc/action/body_go_to_point.h>
#include <rcsc/player/player_agent.h>

namespace rcsc {

Body_TurnToPoint::Body_TurnToPoint(const Vector2D& point, int cycle) : point_(point), cycle_(cycle) {}

bool Body_TurnToPoint::execute(PlayerAgent* agent) {
    if (!agent) return false;
    issue_motion_command(agent, plan(InterceptSimulator::stateOf(agent->world().self())));
    return true;
}

MotionCommand Body_TurnToPoint::plan(const MotionState& self) const {
    // Body_TurnToBall passes an invalidated point for an unknown ball; a zero turn keeps a body
    // command queued.
    if (!point_.isValid()) return MotionCommand::turn(0.0);
    // The bearing is measured from where the player drifts after cycle_ cycles.
    const Vector2D from = self.inertiaPoint(cycle_);
    const Vector2D rel = point_ - from;
    // A point on top of the player has no direction: keep the body.
    if (rel.r2() < 1.0e-6) return MotionCommand::turn(0.0);
    return MotionCommand::turn((rel.th() - self.body).degree());
}

}  // namespace rcsc
