// Advancing kick: the ball forward, fast, into the largest free cone.
#ifndef RCSC_ACTION_BODY_ADVANCE_BALL_H
#define RCSC_ACTION_BODY_ADVANCE_BALL_H

#include <rcsc/player/soccer_action.h>

namespace rcsc {

/// Kicks forward (within +-60 degrees of +x) towards the largest opponent-free cone at
/// ballSpeedMax, or as fast as two kicks allow.
class Body_AdvanceBall2009 : public BodyAction {
public:
    /// The advance.
    Body_AdvanceBall2009() = default;

    /// Queues this cycle's kick; true when kicked.
    bool execute(PlayerAgent* agent) override;
};

}  // namespace rcsc

#endif
