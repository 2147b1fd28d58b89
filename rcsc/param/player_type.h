// One heterogeneous player type as sent in (player_type ...), with the values the team derives
// from it (top speed, dash distances, stamina predictions, kick and catch reach).
#ifndef RCSC_PARAM_PLAYER_TYPE_H
#define RCSC_PARAM_PLAYER_TYPE_H

#include <rcsc/geom/angle_deg.h>
#include <rcsc/geom/vector_2d.h>
#include <rcsc/param/server_param.h>
#include <rcsc/protocol/sexp.h>

#include <vector>

namespace rcsc {

/// A player type: the raw values of the server plus derived values computed once when the
/// type is built. A value type; the process-wide set lives in PlayerTypeSet.
class PlayerType {
public:
    /// Entries of dashDistanceTable().
    static constexpr int DASH_TABLE_SIZE = 100;

    /// The default type (id 0) from ServerParam::i().
    PlayerType();
    /// The default type (id 0) from the given server parameters.
    explicit PlayerType(const ServerParam& sp);

    /// Reads a `(player_type (id N) (name value)...)` message on top of the default type of
    /// `sp` and recomputes the derived values. Unknown names are ignored; malformed values and
    /// numbers outside a field's meaningful range (a decay in [0, 1), a size above 0...) keep
    /// the default type's value and are reported in one line each on standard error. Returns false (the type is then
    /// unchanged) when `msg` is not a player_type message or carries no valid id.
    bool parse(const SExp& msg, const ServerParam& sp = ServerParam::i());

    // ---- raw values
    /// Type id, 0 = default type.
    int id() const { return id_; }
    /// Top speed (metres/cycle).
    double playerSpeedMax() const { return player_speed_max_; }
    /// Stamina recovered per cycle at recovery 1.
    double staminaIncMax() const { return stamina_inc_max_; }
    /// Velocity kept per cycle.
    double playerDecay() const { return player_decay_; }
    /// Turn reduction with speed.
    double inertiaMoment() const { return inertia_moment_; }
    /// Acceleration per dash power at effort 1.
    double dashPowerRate() const { return dash_power_rate_; }
    /// Body radius (metres).
    double playerSize() const { return player_size_; }
    /// Kickable distance beyond both radii (metres).
    double kickableMargin() const { return kickable_margin_; }
    /// Kick noise factor.
    double kickRand() const { return kick_rand_; }
    /// Stamina a dash may use beyond the current stamina.
    double extraStamina() const { return extra_stamina_; }
    /// Effort after a full restore.
    double effortMax() const { return effort_max_; }
    /// Smallest effort.
    double effortMin() const { return effort_min_; }
    /// Ball acceleration per kick power.
    double kickPowerRate() const { return kick_power_rate_; }
    /// Chance that the referee sees this player's foul.
    double foulDetectProbability() const { return foul_detect_probability_; }
    /// Catch-length stretch (1..1.3; goalies only).
    double catchAreaLengthStretch() const { return catchable_area_l_stretch_; }
    /// Distance beyond which a seen player loses its number.
    double unumFarLength() const { return unum_far_length_; }
    /// Distance beyond which a seen player is never numbered.
    double unumTooFarLength() const { return unum_too_far_length_; }
    /// Distance beyond which a seen player loses its team.
    double teamFarLength() const { return team_far_length_; }
    /// Distance beyond which a seen player never has a team.
    double teamTooFarLength() const { return team_too_far_length_; }
    /// Farthest a player can be seen.
    double playerMaxObservationLength() const { return player_max_observation_length_; }
    /// Distance beyond which the ball's velocity is not always seen.
    double ballVelFarLength() const { return ball_vel_far_length_; }
    /// Distance beyond which the ball's velocity is never seen.
    double ballVelTooFarLength() const { return ball_vel_too_far_length_; }
    /// Farthest the ball can be seen.
    double ballMaxObservationLength() const { return ball_max_observation_length_; }
    /// Distance beyond which landmark changes are not always seen.
    double flagChgFarLength() const { return flag_chg_far_length_; }
    /// Distance beyond which landmark changes are never seen.
    double flagChgTooFarLength() const { return flag_chg_too_far_length_; }
    /// Farthest a landmark can be seen.
    double flagMaxObservationLength() const { return flag_max_observation_length_; }
    /// Distance noise rate of ball and players.
    double distNoiseRate() const { return dist_noise_rate_; }
    /// Distance noise rate of the focused player.
    double focusDistNoiseRate() const { return focus_dist_noise_rate_; }
    /// Distance noise rate of landmarks.
    double landDistNoiseRate() const { return land_dist_noise_rate_; }
    /// Distance noise rate of a focused landmark.
    double landFocusDistNoiseRate() const { return land_focus_dist_noise_rate_; }

    // ---- derived values
    /// Distance at which the ball is kickable: playerSize + kickableMargin + ballSize.
    double kickableArea() const { return kickable_area_; }
    /// Top speed reached at full power and effortMax (bounded by playerSpeedMax).
    double realSpeedMax() const { return real_speed_max_; }
    /// Distance covered after n+1 full-power dashes from rest (entry n), at effortMax.
    const std::vector<double>& dashDistanceTable() const { return dash_distance_table_; }
    /// Largest answer of cyclesToReachDistance(): "not within any useful time".
    static constexpr int MAX_CYCLES_TO_REACH = 1000000;

    /// Cycles of full-power dashing needed to cover `dist` from rest; 0 when dist <= 0, at
    /// most MAX_CYCLES_TO_REACH (also for a type that cannot move).
    int cyclesToReachDistance(double dist) const;
    /// Cycles of full-power dashing from rest until the speed is within 0.01 of realSpeedMax.
    int cyclesToReachMaxSpeed() const { return cycles_to_reach_max_speed_; }
    /// Dash power that keeps realSpeedMax at effortMax (at most maxPower).
    double getDashPowerToKeepMaxSpeed(const ServerParam& sp) const;
    /// Dash power that keeps `speed` at `effort` (maxPower when effort <= 0).
    double getDashPowerToKeepSpeed(double speed, double effort) const;
    /// Stamina lost per cycle when running at top speed: the keep-max-speed power minus the
    /// per-cycle recovery.
    double getOneStepStaminaComsumption(const ServerParam& sp) const;
    /// Body turn produced by `moment` at `speed`: moment / (1 + inertiaMoment * speed).
    double effectiveTurn(double moment, double speed) const {
        return moment / (1.0 + inertia_moment_ * speed);
    }
    /// Acceleration along a dash at `effort`: dashPowerRate * effort per unit of power.
    double dashRate(double effort) const { return dash_power_rate_ * effort; }
    /// The same for a dash `rel_dir` degrees off the body (scaled by ServerParam::dashDirRate).
    double dashRate(double effort, double rel_dir, const ServerParam& sp) const {
        return dash_power_rate_ * effort * sp.dashDirRate(rel_dir);
    }
    /// Shrinks *accel (a length along `accel_dir`) so that |vel + accel| stays within
    /// playerSpeedMax. Returns true when it was reduced. When no non-negative length can keep
    /// the speed, *accel becomes the one that slows the player most.
    bool normalizeAccel(const Vector2D& vel, const AngleDeg& accel_dir, double* accel) const;
    /// Applies one dash of `power` (cost |power|, back dashes too; limited by extraStamina)
    /// followed by the end-of-cycle stamina update. Null pointers are ignored.
    void predictStaminaAfterOneDash(const ServerParam& sp, double power, double* stamina,
                                    double* effort, double* recovery) const;
    /// Applies `n_step` end-of-cycle stamina updates without dashing. Null pointers are ignored.
    void predictStaminaAfterWait(const ServerParam& sp, int n_step, double* stamina,
                                 double* effort, double* recovery) const;
    /// Ball acceleration per kick power for a ball at `dist` from the player centre and
    /// `dir_diff` degrees off the body. The distance term is bounded: touching at the least,
    /// four margins beyond (where the rate is at most 0) at the most.
    double kickRate(double dist, double dir_diff) const;
    /// Length of the goalie's largest catch rectangle: catchable_area_l * stretch.
    double maxCatchableDist() const { return max_catchable_dist_; }
    /// Length of the goalie's sure catch rectangle: catchable_area_l * (2 - stretch).
    double reliableCatchableDist() const { return reliable_catchable_dist_; }

private:
    void setDefaults(const ServerParam& sp);
    void computeDerived(const ServerParam& sp);
    // One end-of-cycle stamina update (recovery and effort decay/regain, then recovery).
    void updateStamina(const ServerParam& sp, double* stamina, double* effort,
                       double* recovery) const;

    int id_ = 0;
    double player_speed_max_ = 1.05;
    double stamina_inc_max_ = 45.0;
    double player_decay_ = 0.4;
    double inertia_moment_ = 5.0;
    double dash_power_rate_ = 0.006;
    double player_size_ = 0.3;
    double kickable_margin_ = 0.7;
    double kick_rand_ = 0.1;
    double extra_stamina_ = 50.0;
    double effort_max_ = 1.0;
    double effort_min_ = 0.6;
    double kick_power_rate_ = 0.027;
    double foul_detect_probability_ = 0.5;
    double catchable_area_l_stretch_ = 1.0;
    double unum_far_length_ = 20.0;
    double unum_too_far_length_ = 40.0;
    double team_far_length_ = 125.096;
    double team_too_far_length_ = 125.096;
    double player_max_observation_length_ = 125.096;
    double ball_vel_far_length_ = 20.0;
    double ball_vel_too_far_length_ = 40.0;
    double ball_max_observation_length_ = 125.096;
    double flag_chg_far_length_ = 20.0;
    double flag_chg_too_far_length_ = 40.0;
    double flag_max_observation_length_ = 125.096;
    double dist_noise_rate_ = 0.0125;
    double focus_dist_noise_rate_ = 0.0125;
    double land_dist_noise_rate_ = 0.00125;
    double land_focus_dist_noise_rate_ = 0.00125;

    // Server values the derived ones need, kept so the accessors take no ServerParam.
    double ball_size_ = 0.085;
    double max_power_ = 100.0;

    double kickable_area_ = 1.085;
    double real_speed_max_ = 1.0;
    int cycles_to_reach_max_speed_ = 6;
    double max_catchable_dist_ = 1.2;
    double reliable_catchable_dist_ = 1.2;
    std::vector<double> dash_distance_table_;
};

}  // namespace rcsc

#endif
