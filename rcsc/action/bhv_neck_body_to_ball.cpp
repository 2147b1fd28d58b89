/*
 * Keeps body and neck on the ball, and scans instead when the ball's position is unknown.
 */
#include <rcsc/action/bhv_neck_body_to_ball.h>

#include <rcsc/action/bhv_scan_field.h>
#include <rcsc/action/body_turn_to_ball.h>
#include <rcsc/action/neck_turn_to_ball.h>
#include <rcsc/player/player_agent.h>

namespace rcsc {

bool Bhv_NeckBodyToBall::execute(PlayerAgent* agent) {
    if (!agent) return false;
    const WorldModel& wm = agent->world();
    if (!wm.ball().posValid()) return Bhv_ScanField().execute(agent);
    const Vector2D next_ball = wm.ball().inertiaPoint(1);
    const Vector2D next_self = wm.self().inertiaPoint(1);
    // Both positions are taken one cycle ahead, so the bearing matches the moment the turn takes
    // effect.
    if (((next_ball - next_self).th() - wm.self().body()).abs() > angle_thr_) Body_TurnToBall(1).execute(agent);
    agent->setNeckAction(new Neck_TurnToBall());
    return true;
}

}  // namespace rcsc
