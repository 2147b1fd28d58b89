// The kick table: a grid of ball positions around the kicker and the planner that moves the
// ball through it with up to three kicks so that it leaves at a wanted velocity.
#ifndef RCSC_ACTION_KICK_TABLE_H
#define RCSC_ACTION_KICK_TABLE_H

#include <rcsc/geom/angle_deg.h>
#include <rcsc/geom/vector_2d.h>
#include <rcsc/param/player_type.h>

#include <array>
#include <vector>

namespace rcsc {

/// One opponent as the kick planner sees it (field coordinates).
struct KickOpponent {
    /// Estimated position.
    Vector2D pos;
    /// Estimated velocity (it drifts with `decay` while we kick).
    Vector2D vel;
    /// Velocity kept per cycle by its type.
    double decay = 0.4;
    /// Distance at which it controls the ball (kickable area, catch distance for a goalie).
    double reach = 1.085;
    /// Top speed of its type (used by the dribble to judge where it can be).
    double speed_max = 1.0;
};

/// Everything one kick decision depends on, in field coordinates. A plain value so the
/// planner runs without a server or a world model.
struct KickSituation {
    /// Most opponents the planner looks at (the nearest ones are kept).
    static constexpr int MAX_OPPONENTS = 12;

    /// Kicker position.
    Vector2D self_pos;
    /// Kicker velocity (the kicker drifts while kicking).
    Vector2D self_vel;
    /// Kicker body direction (kick directions are relative to it).
    AngleDeg body;
    /// Ball position.
    Vector2D ball_pos;
    /// Ball velocity.
    Vector2D ball_vel;
    /// Kicker type; null means the default type of PlayerTypeSet.
    const PlayerType* type = nullptr;
    /// Opponents to keep the ball away from; the first opponent_count entries are used.
    std::array<KickOpponent, MAX_OPPONENTS> opponents;
    /// Number of valid entries in opponents.
    int opponent_count = 0;
    /// Reject intermediate ball positions outside the pitch (off for tests in open space).
    bool keep_in_pitch = true;

    /// Appends an opponent; false (nothing added) when the array is full.
    bool addOpponent(const KickOpponent& opp);
};

/// A kick plan: the first kick to send now and where the sequence leads.
struct KickPlan {
    /// Kicks in the sequence, this cycle's included (0 = no plan).
    int kick_count = 0;
    /// Ball speed right after the last kick.
    double first_speed = 0.0;
    /// Ball velocity right after the last kick (field frame).
    Vector2D release_vel;
    /// Ball position at the last kick (field frame).
    Vector2D release_pos;
    /// Power of this cycle's kick.
    double power = 0.0;
    /// Direction of this cycle's kick relative to the body.
    AngleDeg dir;
    /// Ball velocity right after this cycle's kick (field frame).
    Vector2D first_kick_vel;
    /// Smallest distance (beyond reach) kept from any opponent at the intermediate ball
    /// positions; capped, larger is safer.
    double safety = 0.0;
};

/// Builds and holds the grid of ball states around a kicker and plans kick sequences on it.
/// One process-wide instance (`KickTable::instance()`). The grid depends only on the
/// kicker's type and the server parameters; every plan is computed from scratch.
class KickTable {
public:
    /// Rings of grid states between the inner and outer distance.
    static constexpr int DIST_DIVS = 5;
    /// Directions per ring (10 degrees apart).
    static constexpr int DIR_DIVS = 36;
    /// Number of grid states.
    static constexpr int STATE_COUNT = DIST_DIVS * DIR_DIVS;
    /// Longest kick sequence planned.
    static constexpr int MAX_STEP = 3;

    /// One grid state: a ball position relative to the kicker in the body frame.
    struct State {
        /// Distance from the kicker centre.
        double dist = 0.0;
        /// Direction relative to the body (degrees).
        double dir = 0.0;
        /// Position in the body frame (x along the body).
        Vector2D pos;
        /// Kick rate at this position.
        double kick_rate = 0.0;
        /// Largest ball acceleration one kick gives here: min(rate * maxPower, ballAccelMax).
        double max_accel = 0.0;
    };

    /// The process-wide table.
    static KickTable& instance();

    /// Builds the grid for the default type of the current server parameters. False only
    /// when the parameters cannot describe a kick (kickable margin, kick power rate, power,
    /// ball acceleration or speed not positive, ball decay outside (0, 1)).
    bool createTables();

    /// Makes the grid match `type`, rebuilding it when the type's kick parameters or the
    /// server parameters changed. False when they are unusable (the grid is then empty).
    bool setPlayerType(const PlayerType& type);

    /// The current grid (empty before createTables()).
    const std::vector<State>& states() const { return states_; }

    /// Fastest velocity one kick can give a ball moving at `ball_vel` towards `target_dir`
    /// with `kick_rate`: A = min(kick_rate * maxPower, ballAccelMax),
    /// s = v.u + sqrt(A^2 - |v x u|^2) capped at ballSpeedMax; zero vector when the
    /// direction cannot be reached (negative discriminant or s < 0).
    static Vector2D calc_max_velocity(const AngleDeg& target_dir, double kick_rate,
                                      const Vector2D& ball_vel);

    /// Plans at most `max_step` kicks (1..3; larger is read as 3) that send the ball towards
    /// `target` at `first_speed` (capped at ballSpeedMax): the sequence with the fewest kicks
    /// that reaches it, the safest of those; when none does, the fastest sequence (ties go to
    /// fewer kicks). Intermediate ball positions stay inside the kickable area, clear of the
    /// kicker's body and of every opponent's reach + OPPONENT_MARGIN. False (plan cleared)
    /// when the ball is not kickable, the parameters are unusable or no kick moves the ball
    /// towards the target at all. No allocation unless the kicker's type changed.
    bool plan(const KickSituation& situation, const Vector2D& target, double first_speed,
              int max_step, KickPlan* result);

    /// Kick rate of `type` for a ball at `rel_pos` in the body frame (distance below the
    /// touching distance counts as touching; 0 outside the kickable area).
    static double kick_rate_at(const PlayerType& type, const Vector2D& rel_pos);

    /// Extra distance kept between an intermediate ball position and an opponent's reach.
    static constexpr double OPPONENT_MARGIN = 0.3;

private:
    KickTable() = default;

    bool build(const PlayerType& type);

    std::vector<State> states_;
    // Parameters the grid was built from; a change triggers a rebuild.
    std::array<double, 8> built_key_{};
    bool built_ = false;
};

}  // namespace rcsc

#endif
