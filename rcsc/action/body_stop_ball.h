// One kick that cancels the ball's velocity.
#ifndef RCSC_ACTION_BODY_STOP_BALL_H
#define RCSC_ACTION_BODY_STOP_BALL_H

#include <rcsc/action/kick_table.h>
#include <rcsc/player/soccer_action.h>

namespace rcsc {

/// Kicks against the ball's velocity: stops it, or slows it as much as one kick can.
class Body_StopBall : public BodyAction {
public:
    /// The stopping kick.
    Body_StopBall() = default;

    /// Queues the kick; false when the ball is not kickable.
    bool execute(PlayerAgent* agent) override;

    /// The kick for `situation` (pure); false when the ball is not kickable.
    static bool plan(const KickSituation& situation, KickPlan* result);
};

}  // namespace rcsc

#endif
