// Turning body and head to the ball.
#ifndef RCSC_ACTION_BHV_NECK_BODY_TO_BALL_H
#define RCSC_ACTION_BHV_NECK_BODY_TO_BALL_H

#include <rcsc/player/soccer_action.h>

namespace rcsc {

/// Turns the body to the ball when it lies more than angle_thr off the body, and sets
/// Neck_TurnToBall. An unknown ball: scans like Bhv_ScanField. Always true.
class Bhv_NeckBodyToBall : public SoccerBehavior {
public:
    /// Body turns only beyond this angle (degrees).
    explicit Bhv_NeckBodyToBall(double angle_thr = 10.0) : angle_thr_(angle_thr) {}

    /// Queues the turn (when needed) and the neck action.
    bool execute(PlayerAgent* agent) override;

private:
    double angle_thr_;
};

}  // namespace rcsc

#endif
