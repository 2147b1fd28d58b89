// The heterogeneous-player parameters as sent in (player_param ...), with the protocol
// defaults of rcssserver 19 until the message arrives.
#ifndef RCSC_PARAM_PLAYER_PARAM_H
#define RCSC_PARAM_PLAYER_PARAM_H

#include <rcsc/protocol/sexp.h>

#include <string_view>

namespace rcsc {

/// Player-type parameters. One process-wide instance, `PlayerParam::i()`, filled by the agent
/// from the `(player_param ...)` message; other instances can be built for tests.
class PlayerParam {
public:
    /// Protocol defaults of rcssserver 19.
    PlayerParam() = default;

    /// The process-wide parameters, read-only.
    static const PlayerParam& i() { return instance(); }
    /// The process-wide parameters, writable: for the message parser and for tests.
    static PlayerParam& instance();

    /// Reads a `(player_param (name value)...)` message. Unknown names are ignored; a malformed
    /// value or a number outside the parameter's meaningful range keeps the previous value and
    /// is reported in one line on standard error. Returns false (and
    /// changes nothing) when `msg` is not a player_param message.
    bool parse(const SExp& msg);
    /// The same from the message text; false when the text is not a readable player_param message.
    bool parse(std::string_view text);
    /// Back to the protocol defaults (for tests).
    void setDefaults() { *this = PlayerParam(); }

    /// Number of player types, the default type included.
    int playerTypes() const { return player_types_; }
    /// Substitutions allowed per game after the first kick-off.
    int subsMax() const { return subs_max_; }
    /// Players of one type a team may field.
    int ptMax() const { return pt_max_; }
    /// The default type is exempt from ptMax.
    bool allowMultDefaultType() const { return allow_mult_default_type_; }
    /// Seed of the type draw (the actual seed once sent).
    int randomSeed() const { return random_seed_; }
    /// Range of the drawn top-speed delta.
    double playerSpeedMaxDeltaMin() const { return player_speed_max_delta_min_; }
    /// Range of the drawn top-speed delta.
    double playerSpeedMaxDeltaMax() const { return player_speed_max_delta_max_; }
    /// Stamina recovery change per top-speed delta.
    double staminaIncMaxDeltaFactor() const { return stamina_inc_max_delta_factor_; }
    /// Range of the drawn decay delta.
    double playerDecayDeltaMin() const { return player_decay_delta_min_; }
    /// Range of the drawn decay delta.
    double playerDecayDeltaMax() const { return player_decay_delta_max_; }
    /// Inertia moment change per decay delta.
    double inertiaMomentDeltaFactor() const { return inertia_moment_delta_factor_; }
    /// Range of the old dash-power-rate delta.
    double dashPowerRateDeltaMin() const { return dash_power_rate_delta_min_; }
    /// Range of the old dash-power-rate delta.
    double dashPowerRateDeltaMax() const { return dash_power_rate_delta_max_; }
    /// Size change per old dash-power-rate delta.
    double playerSizeDeltaFactor() const { return player_size_delta_factor_; }
    /// Range of the dash-power-rate delta.
    double newDashPowerRateDeltaMin() const { return new_dash_power_rate_delta_min_; }
    /// Range of the dash-power-rate delta.
    double newDashPowerRateDeltaMax() const { return new_dash_power_rate_delta_max_; }
    /// Stamina recovery change per dash-power-rate delta.
    double newStaminaIncMaxDeltaFactor() const { return new_stamina_inc_max_delta_factor_; }
    /// Range of the kickable-margin delta.
    double kickableMarginDeltaMin() const { return kickable_margin_delta_min_; }
    /// Range of the kickable-margin delta.
    double kickableMarginDeltaMax() const { return kickable_margin_delta_max_; }
    /// Kick noise change per kickable-margin delta.
    double kickRandDeltaFactor() const { return kick_rand_delta_factor_; }
    /// Range of the extra-stamina delta.
    double extraStaminaDeltaMin() const { return extra_stamina_delta_min_; }
    /// Range of the extra-stamina delta.
    double extraStaminaDeltaMax() const { return extra_stamina_delta_max_; }
    /// Largest-effort change per extra-stamina delta.
    double effortMaxDeltaFactor() const { return effort_max_delta_factor_; }
    /// Smallest-effort change per extra-stamina delta.
    double effortMinDeltaFactor() const { return effort_min_delta_factor_; }
    /// Range of the kick-power-rate delta.
    double kickPowerRateDeltaMin() const { return kick_power_rate_delta_min_; }
    /// Range of the kick-power-rate delta.
    double kickPowerRateDeltaMax() const { return kick_power_rate_delta_max_; }
    /// Foul detection change per kick-power-rate delta.
    double foulDetectProbabilityDeltaFactor() const { return foul_detect_probability_delta_factor_; }
    /// Range of the drawn catch-length stretch.
    double catchableAreaLStretchMin() const { return catchable_area_l_stretch_min_; }
    /// Range of the drawn catch-length stretch.
    double catchableAreaLStretchMax() const { return catchable_area_l_stretch_max_; }

private:
    int player_types_ = 18;
    int subs_max_ = 3;
    int pt_max_ = 1;
    bool allow_mult_default_type_ = false;
    int random_seed_ = -1;
    double player_speed_max_delta_min_ = 0.0;
    double player_speed_max_delta_max_ = 0.0;
    double stamina_inc_max_delta_factor_ = 0.0;
    double player_decay_delta_min_ = -0.1;
    double player_decay_delta_max_ = 0.1;
    double inertia_moment_delta_factor_ = 25.0;
    double dash_power_rate_delta_min_ = 0.0;
    double dash_power_rate_delta_max_ = 0.0;
    double player_size_delta_factor_ = -100.0;
    double new_dash_power_rate_delta_min_ = -0.0012;
    double new_dash_power_rate_delta_max_ = 0.0008;
    double new_stamina_inc_max_delta_factor_ = -6000.0;
    double kickable_margin_delta_min_ = -0.1;
    double kickable_margin_delta_max_ = 0.1;
    double kick_rand_delta_factor_ = 1.0;
    double extra_stamina_delta_min_ = 0.0;
    double extra_stamina_delta_max_ = 50.0;
    double effort_max_delta_factor_ = -0.004;
    double effort_min_delta_factor_ = -0.004;
    double kick_power_rate_delta_min_ = 0.0;
    double kick_power_rate_delta_max_ = 0.0;
    double foul_detect_probability_delta_factor_ = 0.0;
    double catchable_area_l_stretch_min_ = 1.0;
    double catchable_area_l_stretch_max_ = 1.3;
};

}  // namespace rcsc

#endif
