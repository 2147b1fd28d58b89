// Keeps the ball inside the kickable area, away from the opponents.
#ifndef RCSC_ACTION_BODY_HOLD_BALL_H
#define RCSC_ACTION_BODY_HOLD_BALL_H

#include <rcsc/action/kick_table.h>
#include <rcsc/geom/angle_deg.h>
#include <rcsc/geom/vector_2d.h>
#include <rcsc/player/soccer_action.h>

namespace rcsc {

/// What the hold decided for one cycle.
struct HoldPlan {
    /// Kick (power, dir) or turn (turn).
    enum Kind { NONE, KICK, TURN };
    /// The command to send.
    Kind kind = NONE;
    /// Kick power.
    double power = 0.0;
    /// Kick direction relative to the body.
    AngleDeg dir;
    /// Body turn wanted (for TURN).
    AngleDeg turn;
    /// Ball position expected next cycle (field frame).
    Vector2D next_ball_pos;
    /// Distance beyond reach kept from the nearest opponent next cycle (capped).
    double safety = 0.0;
};

/// Keeps the ball kickable at the grid state farthest from the opponents' reach. When the
/// ball stays safe and kickable without a kick and `do_turn` is set, turns towards
/// `turn_target` instead. A valid `kick_target` favours states from which the ball can be
/// kicked fast towards it.
class Body_HoldBall2008 : public BodyAction {
public:
    /// The hold; `kick_target` INVALIDATED = no preference.
    Body_HoldBall2008(bool do_turn = false, const Vector2D& turn_target = Vector2D(0.0, 0.0),
                      const Vector2D& kick_target = Vector2D::INVALIDATED);

    /// Queues the kick or turn; false when the ball is not kickable or no safe state exists.
    bool execute(PlayerAgent* agent) override;

    /// The decision for `situation` (pure); false when the ball is not kickable or no grid
    /// state is both reachable with one kick and clear of the opponents.
    static bool plan(const KickSituation& situation, bool do_turn, const Vector2D& turn_target,
                     const Vector2D& kick_target, HoldPlan* result);

private:
    bool do_turn_;
    Vector2D turn_target_;
    Vector2D kick_target_;
};

}  // namespace rcsc

#endif
