// Advancing kick: the ball forward, fast, into the largest free cone.
#ifndef RCSC_ACTION_BODY_ADVANCE_BALL_H
#define RCSC_ACTION_BODY_ADVANCE_BALL_H

#include <rcsc/player/soccer_action.h>

namespace rcsc {

/// Kicks forward (within +-60 degrees of +x) towards the largest opponent-free cone at
/// ballSpeedMax, or as fast as two kicks (or the steps given) allow.
class Body_AdvanceBall2009 : public BodyAction {
public:
    /// Kicks allowed unless the caller says otherwise.
    static constexpr int DEFAULT_MAX_STEP = 2;

    /// The advance in at most `max_step` kicks (1 for a set play, where the kicker may not
    /// touch the ball twice).
    explicit Body_AdvanceBall2009(int max_step = DEFAULT_MAX_STEP) : max_step_(max_step) {}

    /// Queues this cycle's kick; true when kicked.
    bool execute(PlayerAgent* agent) override;

private:
    int max_step_;
};

}  // namespace rcsc

#endif
