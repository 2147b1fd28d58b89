// Clearing kick: the ball away, fast, into the widest gap between opponents.
#ifndef RCSC_ACTION_BODY_CLEAR_BALL_H
#define RCSC_ACTION_BODY_CLEAR_BALL_H

#include <rcsc/player/soccer_action.h>

namespace rcsc {

/// One kick at the highest speed reachable into the widest opponent gap within +-90
/// degrees of +x (never towards our goal).
class Body_ClearBall2009 : public BodyAction {
public:
    /// The clearance.
    Body_ClearBall2009() = default;

    /// Queues the kick; true when kicked (false when the ball is not kickable or no forward
    /// direction can be given any speed).
    bool execute(PlayerAgent* agent) override;
};

}  // namespace rcsc

#endif
