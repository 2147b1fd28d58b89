// Moving to a point while keeping the ball in sight.
#ifndef RCSC_ACTION_BHV_GO_TO_POINT_LOOK_BALL_H
#define RCSC_ACTION_BHV_GO_TO_POINT_LOOK_BALL_H

#include <rcsc/geom/vector_2d.h>
#include <rcsc/player/soccer_action.h>

namespace rcsc {

/// Goes to `target` without turning the back on the ball: when the target lies behind a
/// player that faces the ball, it dashes backwards at dash_power x back_power_rate;
/// otherwise it uses Body_GoToPoint2009; once there it turns to the ball. Sets
/// Neck_TurnToBall itself. Always true.
class Bhv_GoToPointLookBall : public SoccerBehavior {
public:
    /// The ball counts as in front within this angle of the body (degrees).
    static constexpr double BALL_FRONT_ANGLE = 90.0;
    /// Backward moves are used up to this distance (metres); farther, turning and running
    /// forwards is quicker despite the turns.
    static constexpr double BACK_MOVE_MAX_DIST = 10.0;

    /// A move to `target` within dist_thr, at dash_power (backwards scaled by back_power_rate).
    Bhv_GoToPointLookBall(const Vector2D& target, double dist_thr, double dash_power, double back_power_rate = 0.7);

    /// Queues the body command and the neck action.
    bool execute(PlayerAgent* agent) override;

private:
    Vector2D target_;
    double dist_thr_;
    double dash_power_;
    double back_power_rate_;
};

}  // namespace rcsc

#endif
