// The library's own pass: a direct pass to the best open teammate.
#ifndef RCSC_ACTION_BODY_PASS_H
#define RCSC_ACTION_BODY_PASS_H

#include <rcsc/geom/vector_2d.h>
#include <rcsc/player/soccer_action.h>

namespace rcsc {

class WorldModel;

/// Kicks a direct pass to the teammate whose lane no opponent reaches first (the ball
/// arrives at about PASS_ARRIVAL_SPEED) and tells the receiver with a PassMessage.
class Body_Pass : public BodyAction {
public:
    /// Speed (m/s) at which a pass reaches its receiver: slow enough to be controlled, fast
    /// enough to leave little time to opponents.
    static constexpr double PASS_ARRIVAL_SPEED = 1.5;

    /// The pass.
    Body_Pass() = default;

    /// Kicks the best pass (up to three kicks) and queues a PassMessage to the receiver;
    /// true when it kicked.
    bool execute(PlayerAgent* agent) override;

    /// The best pass without any command: receive point, first speed and receiver number
    /// through the non-null pointers. None found -> false, *first_speed = 0, *receiver = 0,
    /// *target untouched.
    static bool get_best_pass(const WorldModel& world, Vector2D* target, double* first_speed,
                              int* receiver);
};

}  // namespace rcsc

#endif
