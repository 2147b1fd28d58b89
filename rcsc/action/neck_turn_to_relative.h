// Setting the neck to an angle relative to the body.
#ifndef RCSC_ACTION_NECK_TURN_TO_RELATIVE_H
#define RCSC_ACTION_NECK_TURN_TO_RELATIVE_H

#include <rcsc/geom/angle_deg.h>
#include <rcsc/player/soccer_action.h>

namespace rcsc {

/// Turns the neck to `angle` relative to the body (clamped to the neck range).
class Neck_TurnToRelative : public NeckAction {
public:
    /// The neck angle wanted, relative to the body.
    explicit Neck_TurnToRelative(const AngleDeg& angle) : angle_(angle) {}

    /// Queues the turn_neck.
    bool execute(PlayerAgent* agent) override;
    /// A heap copy.
    NeckAction* clone() const override { return new Neck_TurnToRelative(*this); }

private:
    AngleDeg angle_;
};

}  // namespace rcsc

#endif
