// Up to three kicks that send the ball towards a point at a given speed.
#ifndef RCSC_ACTION_BODY_KICK_MULTI_STEP_H
#define RCSC_ACTION_BODY_KICK_MULTI_STEP_H

#include <rcsc/action/kick_table.h>
#include <rcsc/geom/vector_2d.h>
#include <rcsc/player/soccer_action.h>

namespace rcsc {

/// Plans up to three kicks on the kick table so that the ball leaves towards `target` at
/// `first_speed` (capped at ballSpeedMax) and queues this cycle's kick. Re-planned every
/// cycle. When the speed is out of reach, `enforce` kicks the fastest sequence instead.
class Body_KickMultiStep : public BodyAction {
public:
    /// The sequence towards `target` at `first_speed`; `enforce` accepts a slower ball.
    Body_KickMultiStep(const Vector2D& target, double first_speed, bool enforce = false);

    /// Queues this cycle's kick; false when nothing is kickable, no plan exists or the speed
    /// is out of reach without enforce.
    bool execute(PlayerAgent* agent) override;

    /// The plan found by the last execute().
    const KickPlan& plan() const { return plan_; }

private:
    Vector2D target_;
    double first_speed_;
    bool enforce_;
    KickPlan plan_;
};

}  // namespace rcsc

#endif
