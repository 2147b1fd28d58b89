// The kick the team uses for passes and shots: the wanted speed in the fewest kicks, or at
// least a threshold speed.
#ifndef RCSC_ACTION_BODY_SMART_KICK_H
#define RCSC_ACTION_BODY_SMART_KICK_H

#include <rcsc/action/kick_table.h>
#include <rcsc/geom/vector_2d.h>
#include <rcsc/player/soccer_action.h>

namespace rcsc {

/// Sends the ball towards `target` at `first_speed` with at most `max_step` kicks (1 = one
/// kick only; more than 3 is read as 3), or, when that speed is out of reach, as fast as
/// possible provided that is at least `first_speed_thr`. Queues this cycle's kick.
class Body_SmartKick : public BodyAction {
public:
    /// The kick towards `target`; `first_speed_thr` is the slowest acceptable speed.
    Body_SmartKick(const Vector2D& target, double first_speed, double first_speed_thr,
                   int max_step);

    /// Queues this cycle's kick; false when the ball is not kickable or no plan reaches the
    /// threshold.
    bool execute(PlayerAgent* agent) override;

    /// The plan for `situation` (pure): true with the plan when it reaches first_speed_thr
    /// (capped at the wanted and the server's top speed).
    static bool plan(const KickSituation& situation, const Vector2D& target, double first_speed,
                     double first_speed_thr, int max_step, KickPlan* result);

    /// The plan found by the last execute().
    const KickPlan& sequence() const { return plan_; }

private:
    Vector2D target_;
    double first_speed_;
    double first_speed_thr_;
    int max_step_;
    KickPlan plan_;
};

}  // namespace rcsc

#endif
