// Turning the body to an absolute direction.
#ifndef RCSC_ACTION_BODY_TURN_TO_ANGLE_H
#define RCSC_ACTION_BODY_TURN_TO_ANGLE_H

#include <rcsc/geom/angle_deg.h>
#include <rcsc/player/intercept_simulator.h>
#include <rcsc/player/soccer_action.h>

namespace rcsc {

/// Turns the body to the absolute direction `angle` (as far as one turn goes at the
/// current speed). Always queues a turn and returns true.
class Body_TurnToAngle : public BodyAction {
public:
    /// A turn to `angle`.
    explicit Body_TurnToAngle(const AngleDeg& angle) : angle_(angle) {}

    /// Queues the turn; true.
    bool execute(PlayerAgent* agent) override;

    /// The turn for a player in state `self`.
    MotionCommand plan(const MotionState& self) const {
        return MotionCommand::turn((angle_ - self.body).degree());
    }

private:
    AngleDeg angle_;
};

}  // namespace rcsc

#endif
