// Reach-cycle simulation: the first cycle a player can have a rolling ball under control,
// planned as turns followed by dashes with the player's type, stamina and counts.
#ifndef RCSC_PLAYER_INTERCEPT_SIMULATOR_H
#define RCSC_PLAYER_INTERCEPT_SIMULATOR_H

#include <rcsc/geom/angle_deg.h>
#include <rcsc/geom/vector_2d.h>
#include <rcsc/player/intercept_table.h>

#include <vector>

namespace rcsc {

class AbstractPlayerObject;
class PlayerType;
class SelfObject;
class ServerParam;

/// Plain state of one player for the motion planners: where it is, how it moves and how
/// much it can still run. Stamina values default to a fresh player of `type`.
struct MotionState {
    /// A fresh player of `type` (full stamina, effortMax, recovery 1) at rest at the origin.
    explicit MotionState(const PlayerType& type);
    /// A fresh player of `type` with the given kinematics.
    MotionState(const PlayerType& type, const Vector2D& pos, const Vector2D& vel, const AngleDeg& body);

    Vector2D pos;              ///< position (metres)
    Vector2D vel;              ///< velocity (metres/cycle)
    AngleDeg body;             ///< body direction
    const PlayerType* type;    ///< never null
    double stamina;            ///< current stamina
    double effort;             ///< current effort
    double recovery;           ///< current recovery

    /// Position after `n` cycles of drifting (no dash); n <= 0 -> pos.
    Vector2D inertiaPoint(int n) const;
    /// Where the drift stops.
    Vector2D inertiaFinalPoint() const;
};

/// Where the ball counts as controlled: within `radius` of the player, or, for a goalie
/// that may catch, within `catch_radius` when the ball lies inside the catch box.
struct ControlArea {
    /// Plain kickable area.
    explicit ControlArea(double kickable_radius) : radius(kickable_radius) {}

    double radius;                 ///< kickable area (metres)
    double catch_radius = 0.0;     ///< catchable distance; 0 = cannot catch
    Vector2D catch_min;            ///< smallest corner of the box where catching is allowed
    Vector2D catch_max;            ///< largest corner of that box

    /// Allows catching within `radius` inside the box [min, max] (inclusive).
    void setCatch(double radius, const Vector2D& box_min, const Vector2D& box_max) {
        catch_radius = radius;
        catch_min = box_min;
        catch_max = box_max;
    }
    /// The control radius for a ball at `ball`.
    double radiusAt(const Vector2D& ball) const {
        if (catch_radius > radius && ball.x >= catch_min.x && ball.x <= catch_max.x && ball.y >= catch_min.y
            && ball.y <= catch_max.y) {
            return catch_radius;
        }
        return radius;
    }
};

/// How to simulate one player.
struct InterceptOptions {
    /// Turns are counted only when the body direction is known; otherwise the player is
    /// assumed to face the ball already.
    bool body_known = true;
    /// Dash powers are limited so that stamina stays above the recovery threshold.
    bool save_recovery = false;
    /// Also try backward dashes (dash direction 180) for points close behind.
    bool back_dash = false;
    /// Track stamina and effort over the plan (the player itself); otherwise effort stays.
    bool track_stamina = false;
    /// Largest dash power used.
    double max_dash_power = 100.0;
    /// Last cycle looked at.
    int max_cycle = 100;
    /// Whether a player already within its control radius controls the ball now (cycle 0);
    /// false for the player itself when its world model does not take the ball as kickable
    /// (an estimate on the edge, or not reliable): it must still close in.
    bool control_now = true;
};

/// One simulated command of a motion plan: turn the body by `angle`, or dash with `power`
/// (>= 0) towards `dir` relative to the body, or nothing.
struct MotionCommand {
    /// What the command is.
    enum Kind { NONE, TURN, DASH };

    Kind kind = NONE;    ///< command kind
    double angle = 0.0;  ///< body turn wanted (degrees), TURN only
    double power = 0.0;  ///< dash power (>= 0), DASH only
    double dir = 0.0;    ///< dash direction relative to the body (degrees), DASH only

    /// No command.
    static MotionCommand none() { return MotionCommand(); }
    /// A turn of the body by `angle` degrees.
    static MotionCommand turn(double angle) {
        MotionCommand c;
        c.kind = TURN;
        c.angle = angle;
        return c;
    }
    /// A dash with `power` towards `dir`.
    static MotionCommand dash(double power, double dir = 0.0) {
        MotionCommand c;
        c.kind = DASH;
        c.power = power;
        c.dir = dir;
        return c;
    }
};

/// The reach-cycle simulation. A player reaches the ball at cycle n when a plan of k turns
/// (aimed at the ball's position after n cycles, seen from where the drift takes the player
/// after the turns) followed by n - k dashes (braked so as not to run past the ball) leaves
/// it within its control radius of the ball at cycle n. Stateless; the ball path is built
/// once per cycle and shared by every player. No allocation besides the candidate list.
class InterceptSimulator {
public:
    /// Cycles looked ahead by default.
    static constexpr int MAX_CYCLE = 100;
    /// Reach cycle when the ball cannot be reached within the horizon.
    static constexpr int NOT_REACHABLE = 1000;
    /// The ball path stops being extended once the ball is this slow (m/cycle).
    static constexpr double BALL_STOP_SPEED = 0.005;
    /// ... or this far outside the pitch (m).
    static constexpr double BALL_OUT_MARGIN = 5.0;
    /// The control radius is reduced by this much (m) so that a plan still holds with the
    /// server's movement noise (0.1 x speed per cycle, mostly cancelled by re-planning every
    /// cycle) and the ball does not sit on the edge where sight noise puts it outside (a kick
    /// the server refuses); small enough that a ball at rest 10 m ahead stays a 10-cycle
    /// reach. Measured with tools/kick_trial.sh over 1000 tries: 0.05 gave 10 refused kicks,
    /// 0.10 gave 5, 0.15 gave 6 but 73 run-ins instead of 50; intercept cycles unchanged.
    static constexpr double CONTROL_BUFFER = 0.1;
    /// A player whose body is within this angle of the ball direction dashes without
    /// turning (degrees), unless the control radius subtends more.
    static constexpr double TURN_TOLERANCE_DEG = 12.0;
    /// Back-dash plans are tried for ball points at most this far (m) from the player.
    static constexpr double BACK_DASH_DIST = 3.0;
    /// The player's own candidate list stops this many cycles after the first reachable
    /// one: later plans are never followed, and listing all of them up to the horizon cost
    /// 250 us per cycle against 25 us with this span (bench/intercept_bench.cpp).
    static constexpr int SELF_CACHE_SPAN = 10;
    /// Dashes are braked so that the drift stops this far (m) short of the ball point
    /// beyond the two radii, so the player does not run into the ball (collision bounce).
    /// Measured with tools/kick_trial.sh over 1000 tries: run-ins into an oncoming ball were
    /// 50 at 0.1, 36 at 0.2 and 17 at 0.3, but 0.3 doubled the refused kicks (21 against 10)
    /// by stopping with the ball at the edge; 0.15 gave no gain. With CONTROL_BUFFER 0.1 and
    /// the kick grid's 0.3 m inner gap, 0.2 gave over 2000 tries 56 run-ins and 13 refused
    /// kicks against 101 and 21 before, with hits (1857 against 1865) and intercept cycles
    /// (6.72 against 6.85) unchanged within the run-to-run spread.
    static constexpr double BRAKE_MARGIN = 0.2;

    /// Fills *path with the ball positions after 0..max_cycle cycles of free rolling from
    /// (pos, vel) with `decay`; the path ends early once the ball is slower than
    /// BALL_STOP_SPEED or BALL_OUT_MARGIN outside the pitch (later cycles use its last entry).
    static void makeBallPath(const Vector2D& pos, const Vector2D& vel, double decay, int max_cycle,
                             std::vector<Vector2D>* path);

    /// First cycle (0..options.max_cycle) at which `player` controls the ball of `path`
    /// (index = cycles from now, the last entry held beyond the end); NOT_REACHABLE when none
    /// or the path is empty. *turns / *dashes (may be null) receive the plan's counts.
    static int predictReachCycle(const MotionState& player, const ControlArea& area, const std::vector<Vector2D>& path,
                                 const InterceptOptions& options, int* turns = nullptr, int* dashes = nullptr);

    /// The player's own candidates: one plan for every reachable cycle from the first one
    /// up to SELF_CACHE_SPAN cycles later (within options.max_cycle), earliest first, written into *cache (cleared first; null = not
    /// wanted). Each records the turns, the dash cycles (reach cycle - turns; a waiting plan
    /// has power 0), the first dash's power and direction (180 = backward), the final
    /// position, the distance to the ball then and the stamina left. Returns the first
    /// reachable cycle or NOT_REACHABLE.
    static int simulateSelf(const MotionState& self, const ControlArea& area, const std::vector<Vector2D>& path,
                            const InterceptOptions& options, std::vector<InterceptInfo>* cache);

    /// The first command of `plan` (a candidate of simulateSelf for the same state and
    /// path): a turn towards the plan's aim while turns remain, else its first dash; a
    /// waiting plan (power 0) gives NONE.
    static MotionCommand firstCommand(const MotionState& self, const std::vector<Vector2D>& path,
                                      const InterceptInfo& plan);

    // ---- convenience for the world model's objects

    /// The state of a seen player (fresh stamina, its type's effortMax).
    static MotionState stateOf(const AbstractPlayerObject& player);
    /// The state of the player itself (its stamina, effort and recovery).
    static MotionState stateOf(const SelfObject& self);
    /// Control area of `player`: its kickable area, and when it is a goalie and
    /// `goalie_can_catch` (play_on), `catch_radius` inside the penalty area it defends
    /// (`ours` = the area at x = -52.5).
    static ControlArea controlAreaOf(const AbstractPlayerObject& player, bool goalie_can_catch, bool ours,
                                     double catch_radius);
    /// Reach cycle of a teammate or opponent: body trusted when seen within
    /// `body_count_thr` cycles; no stamina tracking.
    static int predictReachCycle(const AbstractPlayerObject& player, bool ours, bool play_on,
                                 const std::vector<Vector2D>& path, int body_count_thr = 3);
    /// The player itself: stamina tracked, back dashes tried, catch reach when a goalie in
    /// play_on; candidates into *cache (may be null).
    static int simulateSelf(const SelfObject& self, bool play_on, const std::vector<Vector2D>& path,
                            bool save_recovery, std::vector<InterceptInfo>* cache);

    // ---- the one-cycle model shared by the planners (physics, noise off)

    /// One cycle with a turn of the body by `angle` (limited by the moment range and the
    /// inertia at the current speed), then the drift and the stamina update.
    static void stepTurn(MotionState* s, double angle, bool track_stamina = true);
    /// One cycle with a dash of `power` (>= 0) towards `dir` relative to the body, then the
    /// movement and the stamina update (the power is limited by stamina + extra stamina).
    static void stepDash(MotionState* s, double power, double dir, bool track_stamina = true);
    /// Largest body turn (degrees, >= 0) a turn command can give at `speed`.
    static double maxTurn(const PlayerType& type, double speed);
    /// Dash power that keeps stamina above the recovery threshold (sign kept, never below 0
    /// in magnitude; extra stamina not counted).
    static double safetyDashPower(double power, double stamina);
    /// Dash power (>= 0) towards `dir` whose acceleration along body + dir is `accel`;
    /// may exceed the maximum (callers clamp).
    static double powerForAccel(const MotionState& s, double accel, double dir);
};

}  // namespace rcsc

#endif
