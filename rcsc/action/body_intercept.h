// Running to the ball along the reach-cycle simulation's fastest plan.
#ifndef RCSC_ACTION_BODY_INTERCEPT_H
#define RCSC_ACTION_BODY_INTERCEPT_H

#include <rcsc/geom/vector_2d.h>
#include <rcsc/player/intercept_simulator.h>
#include <rcsc/player/soccer_action.h>

#include <vector>

namespace rcsc {

/// Intercepts the ball: takes the player's earliest reach plan (turns then dashes) and
/// queues its first command; when the plan is to wait for the ball, turns the body
/// towards face_point (when valid) or the ball instead. Without any plan within the
/// horizon, goes to where the ball stops. False when the ball position is unknown or the
/// ball is already kickable.
class Body_Intercept2009 : public BodyAction {
public:
    /// save_recovery keeps stamina above the recovery threshold; face_point is where the
    /// body should point while waiting (INVALIDATED: the ball).
    explicit Body_Intercept2009(bool save_recovery = true, const Vector2D& face_point = Vector2D::INVALIDATED);

    /// Queues this cycle's turn or dash.
    bool execute(PlayerAgent* agent) override;

    /// The command for `self` chasing the ball of `ball_path`, given the candidates
    /// `cache` of InterceptSimulator::simulateSelf for the same state and path.
    MotionCommand plan(const MotionState& self, const std::vector<Vector2D>& ball_path,
                       const std::vector<InterceptInfo>& cache) const;

    /// The candidate followed: the earliest one.
    static const InterceptInfo* choose(const std::vector<InterceptInfo>& cache);

private:
    bool save_recovery_;
    Vector2D face_point_;
};

}  // namespace rcsc

#endif
