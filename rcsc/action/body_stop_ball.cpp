/*
 * Builds one kick whose acceleration opposes the ball's velocity, limited by what the kick frame
 * allows; execute queues it through queue_planned_kick.
 */
#include <rcsc/action/body_stop_ball.h>

#include <rcsc/action/kick_world.h>
#include <rcsc/action/one_kick.h>

#include <optional>

namespace rcsc {

bool Body_StopBall::plan(const KickSituation& sit, KickPlan* result) {
    KickPlan dummy;
    KickPlan& out = result ? *result : dummy;
    // Reset first so that an unkickable ball leaves a default plan.
    out = KickPlan();
    const std::optional<OneKickFrame> frame = one_kick_frame(sit);
    if (!frame) {
        return false;
    }
    Vector2D acc = -frame->ball_vel;
    // With ball_vel of length 1.2 and max_accel 0.8, the ball keeps 0.4 in its old direction.
    if (acc.r() > frame->max_accel) {
        acc.setLength(frame->max_accel);
    }
    out = one_kick_plan(sit, *frame, acc, frame->ball_vel + acc);
    return true;
}

bool Body_StopBall::execute(PlayerAgent* agent) {
    return queue_planned_kick(agent, &Body_StopBall::plan);
}

}  // namespace rcsc
