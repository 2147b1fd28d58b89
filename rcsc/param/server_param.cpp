/*
 * Fills the process-wide server parameters from a `(server_param ...)` message and derives dash
 * and speed values from them. A static table links each parameter name to its member and to the
 * range of values it accepts. `parse` checks the message head, passes every name/value pair to
 * that table, then raises the revision so that caches built from older values can see they are
 * stale; the player type set's fallback default type is one such cache. The text overload first
 * turns the text into an S-expression and reports on standard error when that fails or the head is
 * wrong. `discretizeDashAngle` and `dashDirRate` model how a dash direction is applied, and
 * `defaultRealSpeedMax` caps the default type's top speed by the speed its dashes can actually
 * sustain.
 */
#include <rcsc/param/server_param.h>

#include <rcsc/param/param_binding.h>

namespace rcsc {

namespace {

using namespace param_range;

// Weights divide the wind force.
constexpr ParamRange WEIGHT = ParamRange::aboveUpTo(0.0, 1.0e6);
// Half lengths in seconds: negative means no halves; zero would end the game at once.
// The bound keeps half_time * 1000 within an int.
constexpr ParamRange HALF = ParamRange::nonZero(-1.0e6, 1.0e6);
// Port numbers are 16-bit, so a received port outside 0..65535 is refused and the previous port
// stays.
constexpr ParamRange PORT = ParamRange::closed(0.0, 65535.0);
// Below this a dash angle step means continuous directions: dividing by it would overflow.
constexpr double MIN_DASH_ANGLE_STEP = 1.0e-6;

}  // namespace

// A function-local static is built on the first call, with the protocol defaults from the member
// initialisers. This avoids any dependence on the order in which other globals are initialised.
ServerParam& ServerParam::instance() {
    static ServerParam s_instance;
    return s_instance;
}

// The binding table is static, so it is built once, on the first call, and shared by all
// instances. Because it holds member pointers, it writes into whichever instance `*this` is.
// Entries without a range are the boolean switches.
bool ServerParam::parse(const SExp& msg) {
    // Every parameter with the values it can meaningfully take; a received value outside is
    // refused (the previous value stays) and reported, like a malformed one.
    static const ParamBinding<ServerParam> BINDING = {
        {"goal_width", &ServerParam::goal_width_, ParamRange::aboveUpTo(0.0, ServerParam::PITCH_WIDTH)},
        {"ckick_margin", &ServerParam::ckick_margin_, LENGTH},
        {"control_radius", &ServerParam::control_radius_, LENGTH},
        {"ball_stuck_area", &ServerParam::ball_stuck_area_, LENGTH},
        {"maxpower", &ServerParam::maxpower_, POWER},
        {"minpower", &ServerParam::minpower_, NEG_POWER},
        {"max_dash_power", &ServerParam::max_dash_power_, POWER},
        {"min_dash_power", &ServerParam::min_dash_power_, NEG_POWER},
        {"max_dash_angle", &ServerParam::max_dash_angle_, POS_ANGLE},
        {"min_dash_angle", &ServerParam::min_dash_angle_, NEG_ANGLE},
        {"dash_angle_step", &ServerParam::dash_angle_step_, ParamRange::closed(0.0, 360.0)},
        {"side_dash_rate", &ServerParam::side_dash_rate_, UNIT},
        {"back_dash_rate", &ServerParam::back_dash_rate_, UNIT},
        {"maxmoment", &ServerParam::maxmoment_, POS_ANGLE},
        {"minmoment", &ServerParam::minmoment_, NEG_ANGLE},
        {"maxneckmoment", &ServerParam::maxneckmoment_, POS_ANGLE},
        {"minneckmoment", &ServerParam::minneckmoment_, NEG_ANGLE},
        {"maxneckang", &ServerParam::maxneckang_, POS_ANGLE},
        {"minneckang", &ServerParam::minneckang_, NEG_ANGLE},
        {"ball_size", &ServerParam::ball_size_, SIZE},
        {"ball_decay", &ServerParam::ball_decay_, DECAY},
        {"ball_rand", &ServerParam::ball_rand_, NOISE},
        {"ball_speed_max", &ServerParam::ball_speed_max_, SPEED},
        {"ball_accel_max", &ServerParam::ball_accel_max_, SPEED},
        {"ball_weight", &ServerParam::ball_weight_, WEIGHT},
        {"stopped_ball_vel", &ServerParam::stopped_ball_vel_, SPEED_OR_ZERO},
        {"player_size", &ServerParam::player_size_, SIZE},
        {"player_decay", &ServerParam::player_decay_, DECAY},
        {"player_speed_max", &ServerParam::player_speed_max_, SPEED},
        {"dash_power_rate", &ServerParam::dash_power_rate_, POWER_RATE},
        {"kickable_margin", &ServerParam::kickable_margin_, SIZE},
        {"inertia_moment", &ServerParam::inertia_moment_, MOMENT},
        {"player_accel_max", &ServerParam::player_accel_max_, SPEED},
        {"player_rand", &ServerParam::player_rand_, NOISE},
        {"player_weight", &ServerParam::player_weight_, WEIGHT},
        {"player_speed_max_min", &ServerParam::player_speed_max_min_, SPEED_OR_ZERO},
        {"kick_power_rate", &ServerParam::kick_power_rate_, POWER_RATE},
        {"kick_rand", &ServerParam::kick_rand_, NOISE},
        {"kick_rand_factor_l", &ServerParam::kick_rand_factor_l_, NOISE},
        {"kick_rand_factor_r", &ServerParam::kick_rand_factor_r_, NOISE},
        {"prand_factor_l", &ServerParam::prand_factor_l_, NOISE},
        {"prand_factor_r", &ServerParam::prand_factor_r_, NOISE},
        {"slowness_on_top_for_left_team", &ServerParam::slowness_on_top_for_left_team_, ParamRange::aboveUpTo(0.0, 100.0)},
        {"slowness_on_top_for_right_team", &ServerParam::slowness_on_top_for_right_team_, ParamRange::aboveUpTo(0.0, 100.0)},
        {"stamina_max", &ServerParam::stamina_max_, ParamRange::aboveUpTo(0.0, 1.0e6)},
        {"stamina_inc_max", &ServerParam::stamina_inc_max_, STAMINA},
        {"stamina_capacity", &ServerParam::stamina_capacity_, ParamRange::closed(-1.0e9, 1.0e9)},
        {"extra_stamina", &ServerParam::extra_stamina_, STAMINA},
        {"recover_init", &ServerParam::recover_init_, UNIT},
        {"recover_dec_thr", &ServerParam::recover_dec_thr_, UNIT},
        {"recover_dec", &ServerParam::recover_dec_, UNIT},
        {"recover_min", &ServerParam::recover_min_, UNIT},
        {"effort_init", &ServerParam::effort_init_, ParamRange::aboveUpTo(0.0, 1.0)},
        {"effort_dec_thr", &ServerParam::effort_dec_thr_, UNIT},
        {"effort_dec", &ServerParam::effort_dec_, UNIT},
        {"effort_inc_thr", &ServerParam::effort_inc_thr_, UNIT},
        {"effort_inc", &ServerParam::effort_inc_, UNIT},
        {"effort_min", &ServerParam::effort_min_, UNIT},
        {"tackle_dist", &ServerParam::tackle_dist_, REACH},
        {"tackle_back_dist", &ServerParam::tackle_back_dist_, LENGTH},
        {"tackle_width", &ServerParam::tackle_width_, REACH},
        {"tackle_exponent", &ServerParam::tackle_exponent_, EXPONENT},
        {"tackle_cycles", &ServerParam::tackle_cycles_, COUNT},
        {"tackle_power_rate", &ServerParam::tackle_power_rate_, POWER_RATE},
        {"tackle_rand_factor", &ServerParam::tackle_rand_factor_, NOISE},
        {"max_tackle_power", &ServerParam::max_tackle_power_, POWER_OR_ZERO},
        {"max_back_tackle_power", &ServerParam::max_back_tackle_power_, POWER_OR_ZERO},
        {"foul_exponent", &ServerParam::foul_exponent_, EXPONENT},
        {"foul_cycles", &ServerParam::foul_cycles_, COUNT},
        {"foul_detect_probability", &ServerParam::foul_detect_probability_, UNIT},
        {"red_card_probability", &ServerParam::red_card_probability_, UNIT},
        {"catchable_area_l", &ServerParam::catchable_area_l_, REACH},
        {"catchable_area_w", &ServerParam::catchable_area_w_, REACH},
        {"catch_probability", &ServerParam::catch_probability_, UNIT},
        {"catch_ban_cycle", &ServerParam::catch_ban_cycle_, COUNT},
        {"goalie_max_moves", &ServerParam::goalie_max_moves_, COUNT},
        {"max_catch_angle", &ServerParam::max_catch_angle_, POS_ANGLE},
        {"min_catch_angle", &ServerParam::min_catch_angle_, NEG_ANGLE},
        {"visible_angle", &ServerParam::visible_angle_, ParamRange::aboveUpTo(0.0, 360.0)},
        {"visible_distance", &ServerParam::visible_distance_, LENGTH},
        {"quantize_step", &ServerParam::quantize_step_, QUANTIZE},
        {"quantize_step_l", &ServerParam::quantize_step_l_, QUANTIZE},
        {"dist_noise_rate", &ServerParam::dist_noise_rate_, UNIT},
        {"focus_dist_noise_rate", &ServerParam::focus_dist_noise_rate_, UNIT},
        {"land_dist_noise_rate", &ServerParam::land_dist_noise_rate_, UNIT},
        {"land_focus_dist_noise_rate", &ServerParam::land_focus_dist_noise_rate_, UNIT},
        {"say_msg_size", &ServerParam::say_msg_size_, COUNT},
        {"audio_cut_dist", &ServerParam::audio_cut_dist_, LENGTH},
        {"hear_max", &ServerParam::hear_max_, COUNT},
        {"hear_inc", &ServerParam::hear_inc_, COUNT},
        {"hear_decay", &ServerParam::hear_decay_, COUNT},
        {"say_coach_msg_size", &ServerParam::say_coach_msg_size_, COUNT},
        {"say_coach_cnt_max", &ServerParam::say_coach_cnt_max_, COUNT},
        {"freeform_wait_period", &ServerParam::freeform_wait_period_, COUNT},
        {"freeform_send_period", &ServerParam::freeform_send_period_, COUNT},
        {"clang_win_size", &ServerParam::clang_win_size_, COUNT},
        {"clang_define_win", &ServerParam::clang_define_win_, COUNT},
        {"clang_meta_win", &ServerParam::clang_meta_win_, COUNT},
        {"clang_advice_win", &ServerParam::clang_advice_win_, COUNT},
        {"clang_info_win", &ServerParam::clang_info_win_, COUNT},
        {"clang_del_win", &ServerParam::clang_del_win_, COUNT},
        {"clang_rule_win", &ServerParam::clang_rule_win_, COUNT},
        {"clang_mess_delay", &ServerParam::clang_mess_delay_, COUNT},
        {"clang_mess_per_cycle", &ServerParam::clang_mess_per_cycle_, COUNT},
        {"point_to_ban", &ServerParam::point_to_ban_, COUNT},
        {"point_to_duration", &ServerParam::point_to_duration_, COUNT},
        {"use_offside", &ServerParam::use_offside_},
        {"forbid_kick_off_offside", &ServerParam::forbid_kick_off_offside_},
        {"offside_active_area_size", &ServerParam::offside_active_area_size_, LENGTH},
        {"offside_kick_margin", &ServerParam::offside_kick_margin_, LENGTH},
        {"back_passes", &ServerParam::back_passes_},
        {"free_kick_faults", &ServerParam::free_kick_faults_},
        {"proper_goal_kicks", &ServerParam::proper_goal_kicks_},
        {"max_goal_kicks", &ServerParam::max_goal_kicks_, COUNT},
        {"illegal_defense_number", &ServerParam::illegal_defense_number_, COUNT},
        {"illegal_defense_duration", &ServerParam::illegal_defense_duration_, COUNT},
        {"illegal_defense_dist_x", &ServerParam::illegal_defense_dist_x_, LENGTH},
        {"illegal_defense_width", &ServerParam::illegal_defense_width_, LENGTH},
        {"drop_ball_time", &ServerParam::drop_ball_time_, COUNT},
        {"half_time", &ServerParam::half_time_, HALF},
        {"extra_half_time", &ServerParam::extra_half_time_, HALF},
        {"nr_normal_halfs", &ServerParam::nr_normal_halfs_, COUNT},
        {"nr_extra_halfs", &ServerParam::nr_extra_halfs_, COUNT},
        {"penalty_shoot_outs", &ServerParam::penalty_shoot_outs_},
        {"golden_goal", &ServerParam::golden_goal_},
        {"simulator_step", &ServerParam::simulator_step_, STEP},
        {"sense_body_step", &ServerParam::sense_body_step_, STEP},
        {"send_step", &ServerParam::send_step_, STEP},
        {"send_vi_step", &ServerParam::send_vi_step_, STEP},
        {"recv_step", &ServerParam::recv_step_, STEP},
        {"synch_mode", &ServerParam::synch_mode_},
        {"synch_offset", &ServerParam::synch_offset_, ParamRange::closed(0.0, 1.0e5)},
        {"synch_see_offset", &ServerParam::synch_see_offset_, ParamRange::closed(0.0, 1.0e5)},
        {"synch_micro_sleep", &ServerParam::synch_micro_sleep_, COUNT},
        {"slow_down_factor", &ServerParam::slow_down_factor_, ParamRange::closed(1.0, 1000.0)},
        {"auto_mode", &ServerParam::auto_mode_},
        {"kick_off_wait", &ServerParam::kick_off_wait_, COUNT},
        {"connect_wait", &ServerParam::connect_wait_, COUNT},
        {"game_over_wait", &ServerParam::game_over_wait_, COUNT},
        {"pen_before_setup_wait", &ServerParam::pen_before_setup_wait_, COUNT},
        {"pen_setup_wait", &ServerParam::pen_setup_wait_, COUNT},
        {"pen_ready_wait", &ServerParam::pen_ready_wait_, COUNT},
        {"pen_taken_wait", &ServerParam::pen_taken_wait_, COUNT},
        {"pen_nr_kicks", &ServerParam::pen_nr_kicks_, COUNT},
        {"pen_max_extra_kicks", &ServerParam::pen_max_extra_kicks_, COUNT},
        {"pen_dist_x", &ServerParam::pen_dist_x_, LENGTH},
        {"pen_max_goalie_dist_x", &ServerParam::pen_max_goalie_dist_x_, LENGTH},
        {"pen_allow_mult_kicks", &ServerParam::pen_allow_mult_kicks_},
        {"pen_random_winner", &ServerParam::pen_random_winner_},
        {"pen_coach_moves_players", &ServerParam::pen_coach_moves_players_},
        {"fullstate_l", &ServerParam::fullstate_l_},
        {"fullstate_r", &ServerParam::fullstate_r_},
        {"coach", &ServerParam::coach_},
        {"coach_w_referee", &ServerParam::coach_w_referee_},
        {"old_coach_hear", &ServerParam::old_coach_hear_},
        {"start_goal_l", &ServerParam::start_goal_l_, COUNT},
        {"start_goal_r", &ServerParam::start_goal_r_, COUNT},
        {"team_actuator_noise", &ServerParam::team_actuator_noise_},
        {"port", &ServerParam::port_, PORT},
        {"coach_port", &ServerParam::coach_port_, PORT},
        {"olcoach_port", &ServerParam::olcoach_port_, PORT},
        {"wind_force", &ServerParam::wind_force_, ParamRange::closed(0.0, 100.0)},
        {"wind_dir", &ServerParam::wind_dir_, ParamRange::closed(-360.0, 360.0)},
        {"wind_rand", &ServerParam::wind_rand_, NOISE},
        {"wind_ang", &ServerParam::wind_ang_, ParamRange::closed(-360.0, 360.0)},
        {"wind_none", &ServerParam::wind_none_},
        {"wind_random", &ServerParam::wind_random_},
    };
    // The head is checked before any pair is read. A message of another kind therefore changes no
    // value and leaves the revision as it was.
    if (msg.head() != "server_param") return false;
    // Each pair either updates its member or is reported and skipped. A bad pair does not stop the
    // ones after it, so a message can be applied only in part.
    BINDING.readPairs(*this, msg, "server_param");
    // The revision is raised for every accepted message, even one whose values were all refused.
    // That costs a cache no more than an extra rebuild, and because the counter only grows, a
    // stale cache is never mistaken for a fresh one.
    ++revision_;
    return true;
}

// The two ways of failing get two different reports. Unreadable text carries the parser's error,
// while a readable S-expression with another head is reported as not a server_param message.
bool ServerParam::parse(std::string_view text) {
    std::string error;
    // On failure `parse_sexp` returns an empty optional and leaves its reason in `error`, which is
    // then passed to the report.
    const std::optional<SExp> msg = parse_sexp(text, &error);
    if (!msg) {
        report_bad_message("server_param", error, text);
        return false;
    }
    // The SExp overload does the head check and the reading, so the text path applies values
    // exactly as a message parsed elsewhere would.
    if (!parse(*msg)) {
        report_bad_message("server_param", "not a server_param message", text);
        return false;
    }
    return true;
}

double ServerParam::discretizeDashAngle(double dir) const {
    dir = std::clamp(dir, min_dash_angle_, max_dash_angle_);
    // A step below `MIN_DASH_ANGLE_STEP` is taken to mean continuous directions. This includes 0,
    // which the binding range allows, and it keeps the division from overflowing or dividing by
    // zero. The clamped direction is then returned unrounded.
    if (dash_angle_step_ >= MIN_DASH_ANGLE_STEP) dir = dash_angle_step_ * std::round(dir / dash_angle_step_);
    return dir;
}

// The sign of `dir` is ignored, so left and right dashes get the same rate, and magnitudes above
// 180 are treated as 180. The rate falls linearly from 1 at 0 degrees to `side_dash_rate_` at 90,
// then moves linearly to `back_dash_rate_` at 180. The two branches agree at 90, where each gives
// `side_dash_rate_`.
double ServerParam::dashDirRate(double dir) const {
    const double a = std::min(std::fabs(dir), 180.0);
    // With the default side rate of 0.4, dir 45 gives a = 45 and a rate of 0.4 + 0.6 * 0.5 = 0.7,
    // and dir 90 gives exactly 0.4.
    if (a <= 90.0) return side_dash_rate_ + (1.0 - side_dash_rate_) * (1.0 - a / 90.0);
    // With the default back rate of 0.7 and side rate of 0.4, dir 135 gives 0.7 - 0.3 * (1 - 0.5)
    // = 0.55, and dir -180 gives 0.7 - 0.3 * 0 = 0.7.
    return back_dash_rate_ - (back_dash_rate_ - side_dash_rate_) * (1.0 - (a - 90.0) / 90.0);
}

// At full power the speed settles where v = v * decay + accel, that is v = accel / (1 - decay),
// and the result is never above `player_speed_max_`. With the defaults, accel is min(100 * 0.006,
// 1.0) = 0.6, the terminal speed is 0.6 / (1 - 0.4) = 1.0, and min(1.05, 1.0) gives 1.0.
double ServerParam::defaultRealSpeedMax() const {
    // The per-cycle acceleration from a full-power dash is capped by `player_accel_max_`. For
    // example, a power rate of 0.012 gives min(1.2, 1.0) = 1.0.
    const double accel = std::min(maxpower_ * dash_power_rate_, player_accel_max_);
    // A decay of 1 or more would make the divisor zero or negative. Velocity then never fades, so
    // only the speed cap limits the result. The binding rejects such decays on parsing, but other
    // instances built for tests or tools may still hold them.
    if (player_decay_ >= 1.0) return player_speed_max_;
    return std::min(player_speed_max_, accel / (1.0 - player_decay_));
}

}  // namespace rcsc
