// One kick that sends the ball towards a point at a given speed.
#ifndef RCSC_ACTION_BODY_KICK_ONE_STEP_H
#define RCSC_ACTION_BODY_KICK_ONE_STEP_H

#include <rcsc/action/kick_table.h>
#include <rcsc/geom/vector_2d.h>
#include <rcsc/player/soccer_action.h>

namespace rcsc {

/// Kicks once so that the ball leaves towards `target` at `first_speed` (capped at
/// ballSpeedMax; 0 stops the ball where it is). When that speed is out of reach, force mode
/// kicks as fast as possible in that direction; otherwise nothing is queued.
class Body_KickOneStep : public BodyAction {
public:
    /// The kick towards `target` at `first_speed`; `force_mode` accepts a slower ball.
    Body_KickOneStep(const Vector2D& target, double first_speed, bool force_mode = false);

    /// Queues the kick; false when the ball is not kickable or the speed is unreachable
    /// without force mode.
    bool execute(PlayerAgent* agent) override;

    /// The kick for `situation` (pure). When even the direction cannot be reached, force
    /// mode takes the full-power kick that brings the ball's velocity closest to the wanted
    /// ray. False when the ball is not kickable or the speed is unreachable without force.
    static bool plan(const KickSituation& situation, const Vector2D& target, double first_speed,
                     bool force_mode, KickPlan* result);

private:
    Vector2D target_;
    double first_speed_;
    bool force_mode_;
};

}  // namespace rcsc

#endif
