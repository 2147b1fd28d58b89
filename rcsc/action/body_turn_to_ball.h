// Turning the body towards the ball.
#ifndef RCSC_ACTION_BODY_TURN_TO_BALL_H
#define RCSC_ACTION_BODY_TURN_TO_BALL_H

#include <rcsc/player/soccer_action.h>

namespace rcsc {

/// Turns the body towards where the ball will be after `cycle` cycles, seen from where the
/// player drifts to by then. Always queues a turn and returns true.
class Body_TurnToBall : public BodyAction {
public:
    /// A turn towards the ball predicted `cycle` cycles ahead.
    explicit Body_TurnToBall(int cycle = 1) : cycle_(cycle) {}

    /// Queues the turn; true.
    bool execute(PlayerAgent* agent) override;

private:
    int cycle_;
};

}  // namespace rcsc

#endif
