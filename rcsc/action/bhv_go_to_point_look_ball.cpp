/*
 * Moves a player to a point while the ball stays in view. It dashes backwards when the target is
 * near and behind and the ball is ahead, and otherwise makes a normal go-to. Once there, it turns
 * to the ball.
 */
#include <rcsc/action/bhv_go_to_point_look_ball.h>

#include <rcsc/action/body_go_to_point.h>
#include <rcsc/action/body_turn_to_ball.h>
#include <rcsc/action/neck_turn_to_ball.h>
#include <rcsc/param/server_param.h>
#include <rcsc/player/player_agent.h>

#include <cmath>

namespace rcsc {

Bhv_GoToPointLookBall::Bhv_GoToPointLookBall(const Vector2D& target, double dist_thr, double dash_power,
                                             double back_power_rate)
    : target_(target), dist_thr_(dist_thr), dash_power_(dash_power), back_power_rate_(back_power_rate) {}

bool Bhv_GoToPointLookBall::execute(PlayerAgent* agent) {
    if (!agent) return false;
    const WorldModel& wm = agent->world();
    const MotionState self = InterceptSimulator::stateOf(wm.self());
    bool acted = false;
    // inertiaFinalPoint is where the player stops drifting without further dashes. If that is
    // already within dist_thr, no move is made.
    if (self.inertiaFinalPoint().dist(target_) > dist_thr_) {
        const Vector2D rel = target_ - self.pos;
        const bool ball_in_front = wm.ball().posValid()
                                   && (wm.ball().angleFromSelf() - self.body).abs() < BALL_FRONT_ANGLE;
        const bool target_behind = (rel.th() - self.body).abs() > 90.0;
        if (ball_in_front && target_behind && rel.r() < BACK_MOVE_MAX_DIST
            && ServerParam::i().minDashPower() < 0.0) {
            const double power = std::fabs(dash_power_ * back_power_rate_);
            acted = issue_motion_command(
                agent, Body_GoToPoint2009(target_, dist_thr_, power, -1.0, 100, true).planBackward(self));
        } else {
            acted = Body_GoToPoint2009(target_, dist_thr_, dash_power_).execute(agent);
        }
    }
    // When no move was needed, or the go-to queued nothing, the body command this cycle is a turn
    // to the ball.
    if (!acted) Body_TurnToBall(1).execute(agent);
    agent->setNeckAction(new Neck_TurnToBall());
    return true;
}

}  // namespace rcsc
