// Stopping the player's run.
#ifndef RCSC_ACTION_BODY_STOP_DASH_H
#define RCSC_ACTION_BODY_STOP_DASH_H

#include <rcsc/player/intercept_simulator.h>
#include <rcsc/player/soccer_action.h>

namespace rcsc {

/// A dash whose acceleration cancels the velocity along the body (backwards when moving
/// forwards). Always queues the dash and returns true.
class Body_StopDash : public BodyAction {
public:
    /// save_recovery limits the power to the stamina above the recovery threshold.
    explicit Body_StopDash(bool save_recovery) : save_recovery_(save_recovery) {}

    /// Queues the dash; true.
    bool execute(PlayerAgent* agent) override;

    /// The dash for a player in state `self`.
    MotionCommand plan(const MotionState& self) const;

private:
    bool save_recovery_;
};

}  // namespace rcsc

#endif
