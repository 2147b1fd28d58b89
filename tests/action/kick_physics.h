// A deterministic stepper of the server's ball and kicker physics (no noise, no wind), used by
// the kick tests to run the planners in a closed loop. Written from the server's update order:
// kick acceleration, clamp it, add it, clamp the speed, move, decay; then ball-player overlap.
#ifndef TESTS_ACTION_KICK_PHYSICS_H
#define TESTS_ACTION_KICK_PHYSICS_H

#include <rcsc/action/kick_table.h>
#include <rcsc/geom/angle_deg.h>
#include <rcsc/geom/vector_2d.h>
#include <rcsc/param/player_type.h>

namespace rcsc_test {

/// One kicker, one ball and the effect of kick/dash commands on them.
class KickPhysics {
public:
    /// A kicker of `type` (copied) at the origin facing 0 degrees, the ball at rest at
    /// (1, 0).
    explicit KickPhysics(const rcsc::PlayerType& type);

    /// Kicker position, velocity and body direction.
    rcsc::Vector2D self_pos;
    rcsc::Vector2D self_vel;
    rcsc::AngleDeg body;
    /// Ball position and velocity.
    rcsc::Vector2D ball_pos;
    rcsc::Vector2D ball_vel;

    /// Kick rate of the current ball position by the server formula (0 when not kickable).
    double kickRate() const;
    /// True when the ball is within the kickable area.
    bool kickable() const;

    /// Queues a kick for this cycle; false (ignored, as the server does) when the ball is
    /// not kickable.
    bool kick(double power, const rcsc::AngleDeg& rel_dir);
    /// Queues a dash along the body (power 0..100, effort 1).
    void dash(double power);
    /// Moves everything one cycle. Returns false when ball and kicker overlapped (the
    /// server's collision then reverses both velocities; done here as well).
    bool step();

    /// Ball velocity right after the last kick was applied (before the decay).
    const rcsc::Vector2D& lastReleaseVel() const { return last_release_vel_; }
    /// Ball position when the last kick was applied.
    const rcsc::Vector2D& lastKickPos() const { return last_kick_pos_; }
    /// Kicks applied so far.
    int kickCount() const { return kick_count_; }
    /// Collisions so far.
    int collisionCount() const { return collision_count_; }

private:
    rcsc::PlayerType type_;
    rcsc::Vector2D ball_accel_;
    rcsc::Vector2D self_accel_;
    rcsc::Vector2D last_release_vel_;
    rcsc::Vector2D last_kick_pos_;
    bool kicked_ = false;
    int kick_count_ = 0;
    int collision_count_ = 0;
};

/// The planner's view of `phys` for a kicker of `type` (which must outlive the result);
/// the pitch is not enforced, so tests may kick anywhere.
inline rcsc::KickSituation situationOf(const KickPhysics& phys, const rcsc::PlayerType& type) {
    rcsc::KickSituation sit;
    sit.self_pos = phys.self_pos;
    sit.self_vel = phys.self_vel;
    sit.body = phys.body;
    sit.ball_pos = phys.ball_pos;
    sit.ball_vel = phys.ball_vel;
    sit.type = &type;
    sit.keep_in_pitch = false;
    return sit;
}

/// A line of the pitch and a kicker beside it, turned so that the line lies to its left.
struct PitchLine {
    const char* what;
    double body;                           ///< the kicker's body direction
    rcsc::Vector2D (*place)(double gap);   ///< the kicker's position `gap` metres from the line
};

/// The four lines of the pitch.
inline const PitchLine PITCH_LINES[] = {
    {"top touch line", 0.0, [](double gap) { return rcsc::Vector2D(0.0, 34.0 - gap); }},
    {"bottom touch line", 180.0, [](double gap) { return rcsc::Vector2D(0.0, -34.0 + gap); }},
    {"right goal line", -90.0, [](double gap) { return rcsc::Vector2D(52.5 - gap, 0.0); }},
    {"left goal line", 90.0, [](double gap) { return rcsc::Vector2D(-52.5 + gap, 0.0); }},
};

}  // namespace rcsc_test

#endif
