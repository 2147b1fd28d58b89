// The single-kick frame shared by the one-kick planners (internal to rcsc/action).
#ifndef RCSC_ACTION_ONE_KICK_H
#define RCSC_ACTION_ONE_KICK_H

#include <rcsc/action/kick_table.h>
#include <rcsc/geom/vector_2d.h>

#include <optional>

namespace rcsc {

/// The ball as one kick sees it, in the kicker's body frame.
struct OneKickFrame {
    /// Ball position relative to the kicker.
    Vector2D ball_pos;
    /// Ball velocity.
    Vector2D ball_vel;
    /// Kick power rate at the ball's position (> 0).
    double rate = 0.0;
    /// Largest acceleration one kick can give the ball there.
    double max_accel = 0.0;
};

/// The body-frame view of the kick in `situation`; nullopt when the ball is out of reach.
std::optional<OneKickFrame> one_kick_frame(const KickSituation& situation);

/// The one-kick plan that adds `acc` to the ball's velocity, giving `vel` (both body frame).
KickPlan one_kick_plan(const KickSituation& situation, const OneKickFrame& frame, const Vector2D& acc,
                       const Vector2D& vel);

}  // namespace rcsc

#endif
