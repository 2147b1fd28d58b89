// Kick-and-run dribble: the ball is kicked to where the player will be after a few dashes.
#ifndef RCSC_ACTION_BODY_DRIBBLE_H
#define RCSC_ACTION_BODY_DRIBBLE_H

#include <rcsc/action/kick_table.h>
#include <rcsc/geom/angle_deg.h>
#include <rcsc/geom/vector_2d.h>
#include <rcsc/player/soccer_action.h>

namespace rcsc {

/// This cycle's dribble kick.
struct DribblePlan {
    /// Kick power.
    double power = 0.0;
    /// Kick direction relative to the body.
    AngleDeg dir;
    /// Dashes the kick leaves room for (1..dash_count).
    int dash_count = 0;
    /// Dodge offset chosen (degrees, 0 = straight).
    double offset = 0.0;
    /// Where the ball stops being kicked to (field frame).
    Vector2D ball_target;
    /// Least distance beyond reach an opponent keeps from the ball's path (metres).
    double margin = 0.0;
};

/// Stateless dribble. Ball kickable: when the body points more than TURN_THR degrees away
/// from the target, keeps the ball (Body_HoldBall2008) and turns; otherwise kicks the ball
/// to just in front of where the player will be after dash_count dashes at dash_power (fewer
/// when the kick cannot reach that far), dodging by +-10/+-20 degrees towards the offset
/// least reachable by opponents when `dodge` is set. Ball not kickable: intercepts. The
/// dashes after the kick come from the caller's next decisions (they intercept the ball).
class Body_Dribble2008 : public BodyAction {
public:
    /// Body-to-target angle above which the dribble turns first (degrees).
    static constexpr double TURN_THR = 20.0;

    /// The dribble towards `target`, done within `dist_thr`.
    Body_Dribble2008(const Vector2D& target, double dist_thr, double dash_power, int dash_count,
                     bool dodge = true);

    /// Queues a kick, turn or dash; false when the player is already within dist_thr of the
    /// target or nothing could be queued.
    bool execute(PlayerAgent* agent) override;

    /// The kick for `situation` (pure) when the body already points along the dribble:
    /// `dash_accel` is the acceleration of one dash along the body. False when no dash
    /// count from dash_count down to 1 has a reachable, collision-free ball target.
    static bool plan(const KickSituation& situation, double dash_accel, int dash_count,
                     bool dodge, DribblePlan* result);

private:
    Vector2D target_;
    double dist_thr_;
    double dash_power_;
    int dash_count_;
    bool dodge_;
};

}  // namespace rcsc

#endif
