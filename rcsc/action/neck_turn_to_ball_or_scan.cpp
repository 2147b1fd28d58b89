/*
 * Scans when the ball is unknown or recently seen, or when no neck angle can bring its next
 * position VIEW_MARGIN inside the view cone; otherwise turns the neck towards that position.
 */
#include <rcsc/action/neck_turn_to_ball_or_scan.h>

#include <rcsc/action/neck_scan_field.h>
#include <rcsc/action/neck_turn_to_point.h>
#include <rcsc/player/player_agent.h>

namespace rcsc {

bool Neck_TurnToBallOrScan::execute(PlayerAgent* agent) {
    if (!agent) return false;
    const BallObject& ball = agent->world().ball();
    if (!ball.posValid() || ball.posCount() <= count_thr_) return Neck_ScanField().execute(agent);
    const Vector2D next_ball = agent->effector().queuedNextBallPos();
    const AngleDeg dir = (next_ball - agent->effector().queuedNextMyPos()).th();
    if (!can_look_at(agent, dir, VIEW_MARGIN)) return Neck_ScanField().execute(agent);
    return Neck_TurnToPoint(next_ball).execute(agent);
}

}  // namespace rcsc
