// Turning the head towards the ball.
#ifndef RCSC_ACTION_NECK_TURN_TO_BALL_H
#define RCSC_ACTION_NECK_TURN_TO_BALL_H

#include <rcsc/player/soccer_action.h>

namespace rcsc {

/// Turns the head towards the ball's next position (after the queued kick) from the next
/// own position, clamped to the neck range. An unknown ball: scans instead.
class Neck_TurnToBall : public NeckAction {
public:
    /// Queues the turn_neck.
    bool execute(PlayerAgent* agent) override;
    /// A heap copy.
    NeckAction* clone() const override { return new Neck_TurnToBall(*this); }
};

}  // namespace rcsc

#endif
