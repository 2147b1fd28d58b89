// A deterministic one-player-and-ball simulator of the server's physics (noise and wind
// off) for closed-loop tests of the movement actions: commands go in with the wire
// semantics of (dash P D), (turn M) and (turn_neck M), step() advances one cycle.
#ifndef TESTS_ACTION_PHYSICS_STEPPER_H
#define TESTS_ACTION_PHYSICS_STEPPER_H

#include <rcsc/geom/vector_2d.h>
#include <rcsc/player/intercept_simulator.h>
#include <rcsc/player/world_model.h>

namespace rcsc_test {

/// One player and the ball, stepped as the server does with noise off: stored dash applied
/// at the start of the step (two-legged symmetric dash), movement of player and ball, then
/// the stamina update. Body commands of one cycle replace each other (the last one wins).
class PhysicsStepper {
public:
    /// A fresh player of `type` (full stamina, effortMax, recovery 1) at rest at the origin
    /// facing 0 degrees, and a ball at rest at (10, 0).
    explicit PhysicsStepper(const rcsc::PlayerType& type);

    /// Player state.
    rcsc::Vector2D pos;
    rcsc::Vector2D vel;
    double body = 0.0;       ///< degrees, normalised to (-180, 180]
    double neck = 0.0;       ///< relative to the body, within the neck range
    double stamina;
    double effort;
    double recovery = 1.0;
    double capacity;
    /// Ball state.
    rcsc::Vector2D ball_pos;
    rcsc::Vector2D ball_vel;
    /// Cycles stepped so far.
    int time = 0;

    /// (dash power dir): stored until step().
    void dash(double power, double dir = 0.0);
    /// (turn moment): applied at once, with the inertia at the current speed.
    void turn(double moment);
    /// (turn_neck moment): applied at once.
    void turnNeck(double moment);
    /// One simulation step.
    void step();

    /// Sends a planner's command the way PlayerAgent::doTurn / doDash put it on the wire
    /// (turn angle x (1 + inertia x speed) as the moment; a negative power dashes backwards).
    void apply(const rcsc::MotionCommand& command);
    /// The player as the planners see it.
    rcsc::MotionState state() const;
    /// Copies player and ball into `world` (counts 0, body and neck included) so that the
    /// actions' execute() can run on an agent.
    void writeTo(rcsc::WorldModel* world) const;

    /// True when the ball is within the player's kickable area.
    bool kickable() const;
    /// The type stepped.
    const rcsc::PlayerType& type() const { return *type_; }

private:
    const rcsc::PlayerType* type_;
    bool body_done_ = false;
    bool dash_pending_ = false;
    double dash_power_ = 0.0;
    double dash_dir_ = 0.0;
};

}  // namespace rcsc_test

#endif
