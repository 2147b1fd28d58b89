#include <rcsc/action/body_turn_to_ball.h>

#include <rcsc/action/body_turn_to_point.h>
#include <rcsc/player/player_agent.h>

namespace rcsc {

bool Body_TurnToBall::execute(PlayerAgent* agent) {
    if (!agent) return false;
    const BallObject& ball = agent->world().ball();
    // An unknown ball gives no direction: a zero turn still counts as the body command.
    const Vector2D target = ball.posValid() ? ball.inertiaPoint(cycle_) : Vector2D::INVALIDATED;
    return Body_TurnToPoint(target, cycle_).execute(agent);
}

}  // namespace rcsc
