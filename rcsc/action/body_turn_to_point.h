// Turning the body towards a point.
#ifndef RCSC_ACTION_BODY_TURN_TO_POINT_H
#define RCSC_ACTION_BODY_TURN_TO_POINT_H

#include <rcsc/geom/vector_2d.h>
#include <rcsc/player/intercept_simulator.h>
#include <rcsc/player/soccer_action.h>

namespace rcsc {

/// Turns the body towards `point` as seen from where the player drifts to in `cycle`
/// cycles. Always queues a turn (possibly of 0 degrees) and returns true.
class Body_TurnToPoint : public BodyAction {
public:
    /// A turn towards `point`, the player predicted `cycle` cycles ahead.
    explicit Body_TurnToPoint(const Vector2D& point, int cycle = 1);

    /// Queues the turn; true.
    bool execute(PlayerAgent* agent) override;

    /// The turn for a player in state `self`.
    MotionCommand plan(const MotionState& self) const;

private:
    Vector2D point_;
    int cycle_;
};

}  // namespace rcsc

#endif
