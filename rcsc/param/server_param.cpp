#include <rcsc/param/server_param.h>

#include <rcsc/param/param_binding.h>

namespace rcsc {

ServerParam& ServerParam::instance() {
    static ServerParam s_instance;
    return s_instance;
}

bool ServerParam::parse(const SExp& msg) {
    static const ParamBinding<ServerParam> BINDING = {
        {"goal_width", &ServerParam::goal_width_},
        {"ckick_margin", &ServerParam::ckick_margin_},
        {"control_radius", &ServerParam::control_radius_},
        {"ball_stuck_area", &ServerParam::ball_stuck_area_},
        {"maxpower", &ServerParam::maxpower_},
        {"minpower", &ServerParam::minpower_},
        {"max_dash_power", &ServerParam::max_dash_power_},
        {"min_dash_power", &ServerParam::min_dash_power_},
        {"max_dash_angle", &ServerParam::max_dash_angle_},
        {"min_dash_angle", &ServerParam::min_dash_angle_},
        {"dash_angle_step", &ServerParam::dash_angle_step_},
        {"side_dash_rate", &ServerParam::side_dash_rate_},
        {"back_dash_rate", &ServerParam::back_dash_rate_},
        {"maxmoment", &ServerParam::maxmoment_},
        {"minmoment", &ServerParam::minmoment_},
        {"maxneckmoment", &ServerParam::maxneckmoment_},
        {"minneckmoment", &ServerParam::minneckmoment_},
        {"maxneckang", &ServerParam::maxneckang_},
        {"minneckang", &ServerParam::minneckang_},
        {"ball_size", &ServerParam::ball_size_},
        {"ball_decay", &ServerParam::ball_decay_},
        {"ball_rand", &ServerParam::ball_rand_},
        {"ball_speed_max", &ServerParam::ball_speed_max_},
        {"ball_accel_max", &ServerParam::ball_accel_max_},
        {"ball_weight", &ServerParam::ball_weight_},
        {"stopped_ball_vel", &ServerParam::stopped_ball_vel_},
        {"player_size", &ServerParam::player_size_},
        {"player_decay", &ServerParam::player_decay_},
        {"player_speed_max", &ServerParam::player_speed_max_},
        {"dash_power_rate", &ServerParam::dash_power_rate_},
        {"kickable_margin", &ServerParam::kickable_margin_},
        {"inertia_moment", &ServerParam::inertia_moment_},
        {"player_accel_max", &ServerParam::player_accel_max_},
        {"player_rand", &ServerParam::player_rand_},
        {"player_weight", &ServerParam::player_weight_},
        {"player_speed_max_min", &ServerParam::player_speed_max_min_},
        {"kick_power_rate", &ServerParam::kick_power_rate_},
        {"kick_rand", &ServerParam::kick_rand_},
        {"kick_rand_factor_l", &ServerParam::kick_rand_factor_l_},
        {"kick_rand_factor_r", &ServerParam::kick_rand_factor_r_},
        {"prand_factor_l", &ServerParam::prand_factor_l_},
        {"prand_factor_r", &ServerParam::prand_factor_r_},
        {"slowness_on_top_for_left_team", &ServerParam::slowness_on_top_for_left_team_},
        {"slowness_on_top_for_right_team", &ServerParam::slowness_on_top_for_right_team_},
        {"stamina_max", &ServerParam::stamina_max_},
        {"stamina_inc_max", &ServerParam::stamina_inc_max_},
        {"stamina_capacity", &ServerParam::stamina_capacity_},
        {"extra_stamina", &ServerParam::extra_stamina_},
        {"recover_init", &ServerParam::recover_init_},
        {"recover_dec_thr", &ServerParam::recover_dec_thr_},
        {"recover_dec", &ServerParam::recover_dec_},
        {"recover_min", &ServerParam::recover_min_},
        {"effort_init", &ServerParam::effort_init_},
        {"effort_dec_thr", &ServerParam::effort_dec_thr_},
        {"effort_dec", &ServerParam::effort_dec_},
        {"effort_inc_thr", &ServerParam::effort_inc_thr_},
        {"effort_inc", &ServerParam::effort_inc_},
        {"effort_min", &ServerParam::effort_min_},
        {"tackle_dist", &ServerParam::tackle_dist_},
        {"tackle_back_dist", &ServerParam::tackle_back_dist_},
        {"tackle_width", &ServerParam::tackle_width_},
        {"tackle_exponent", &ServerParam::tackle_exponent_},
        {"tackle_cycles", &ServerParam::tackle_cycles_},
        {"tackle_power_rate", &ServerParam::tackle_power_rate_},
        {"tackle_rand_factor", &ServerParam::tackle_rand_factor_},
        {"max_tackle_power", &ServerParam::max_tackle_power_},
        {"max_back_tackle_power", &ServerParam::max_back_tackle_power_},
        {"foul_exponent", &ServerParam::foul_exponent_},
        {"foul_cycles", &ServerParam::foul_cycles_},
        {"foul_detect_probability", &ServerParam::foul_detect_probability_},
        {"red_card_probability", &ServerParam::red_card_probability_},
        {"catchable_area_l", &ServerParam::catchable_area_l_},
        {"catchable_area_w", &ServerParam::catchable_area_w_},
        {"catch_probability", &ServerParam::catch_probability_},
        {"catch_ban_cycle", &ServerParam::catch_ban_cycle_},
        {"goalie_max_moves", &ServerParam::goalie_max_moves_},
        {"max_catch_angle", &ServerParam::max_catch_angle_},
        {"min_catch_angle", &ServerParam::min_catch_angle_},
        {"visible_angle", &ServerParam::visible_angle_},
        {"visible_distance", &ServerParam::visible_distance_},
        {"quantize_step", &ServerParam::quantize_step_},
        {"quantize_step_l", &ServerParam::quantize_step_l_},
        {"dist_noise_rate", &ServerParam::dist_noise_rate_},
        {"focus_dist_noise_rate", &ServerParam::focus_dist_noise_rate_},
        {"land_dist_noise_rate", &ServerParam::land_dist_noise_rate_},
        {"land_focus_dist_noise_rate", &ServerParam::land_focus_dist_noise_rate_},
        {"say_msg_size", &ServerParam::say_msg_size_},
        {"audio_cut_dist", &ServerParam::audio_cut_dist_},
        {"hear_max", &ServerParam::hear_max_},
        {"hear_inc", &ServerParam::hear_inc_},
        {"hear_decay", &ServerParam::hear_decay_},
        {"say_coach_msg_size", &ServerParam::say_coach_msg_size_},
        {"say_coach_cnt_max", &ServerParam::say_coach_cnt_max_},
        {"freeform_wait_period", &ServerParam::freeform_wait_period_},
        {"freeform_send_period", &ServerParam::freeform_send_period_},
        {"clang_win_size", &ServerParam::clang_win_size_},
        {"clang_define_win", &ServerParam::clang_define_win_},
        {"clang_meta_win", &ServerParam::clang_meta_win_},
        {"clang_advice_win", &ServerParam::clang_advice_win_},
        {"clang_info_win", &ServerParam::clang_info_win_},
        {"clang_del_win", &ServerParam::clang_del_win_},
        {"clang_rule_win", &ServerParam::clang_rule_win_},
        {"clang_mess_delay", &ServerParam::clang_mess_delay_},
        {"clang_mess_per_cycle", &ServerParam::clang_mess_per_cycle_},
        {"point_to_ban", &ServerParam::point_to_ban_},
        {"point_to_duration", &ServerParam::point_to_duration_},
        {"use_offside", &ServerParam::use_offside_},
        {"forbid_kick_off_offside", &ServerParam::forbid_kick_off_offside_},
        {"offside_active_area_size", &ServerParam::offside_active_area_size_},
        {"offside_kick_margin", &ServerParam::offside_kick_margin_},
        {"back_passes", &ServerParam::back_passes_},
        {"free_kick_faults", &ServerParam::free_kick_faults_},
        {"proper_goal_kicks", &ServerParam::proper_goal_kicks_},
        {"max_goal_kicks", &ServerParam::max_goal_kicks_},
        {"illegal_defense_number", &ServerParam::illegal_defense_number_},
        {"illegal_defense_duration", &ServerParam::illegal_defense_duration_},
        {"illegal_defense_dist_x", &ServerParam::illegal_defense_dist_x_},
        {"illegal_defense_width", &ServerParam::illegal_defense_width_},
        {"drop_ball_time", &ServerParam::drop_ball_time_},
        {"half_time", &ServerParam::half_time_},
        {"extra_half_time", &ServerParam::extra_half_time_},
        {"nr_normal_halfs", &ServerParam::nr_normal_halfs_},
        {"nr_extra_halfs", &ServerParam::nr_extra_halfs_},
        {"penalty_shoot_outs", &ServerParam::penalty_shoot_outs_},
        {"golden_goal", &ServerParam::golden_goal_},
        {"simulator_step", &ServerParam::simulator_step_},
        {"sense_body_step", &ServerParam::sense_body_step_},
        {"send_step", &ServerParam::send_step_},
        {"send_vi_step", &ServerParam::send_vi_step_},
        {"recv_step", &ServerParam::recv_step_},
        {"synch_mode", &ServerParam::synch_mode_},
        {"synch_offset", &ServerParam::synch_offset_},
        {"synch_see_offset", &ServerParam::synch_see_offset_},
        {"synch_micro_sleep", &ServerParam::synch_micro_sleep_},
        {"slow_down_factor", &ServerParam::slow_down_factor_},
        {"auto_mode", &ServerParam::auto_mode_},
        {"kick_off_wait", &ServerParam::kick_off_wait_},
        {"connect_wait", &ServerParam::connect_wait_},
        {"game_over_wait", &ServerParam::game_over_wait_},
        {"pen_before_setup_wait", &ServerParam::pen_before_setup_wait_},
        {"pen_setup_wait", &ServerParam::pen_setup_wait_},
        {"pen_ready_wait", &ServerParam::pen_ready_wait_},
        {"pen_taken_wait", &ServerParam::pen_taken_wait_},
        {"pen_nr_kicks", &ServerParam::pen_nr_kicks_},
        {"pen_max_extra_kicks", &ServerParam::pen_max_extra_kicks_},
        {"pen_dist_x", &ServerParam::pen_dist_x_},
        {"pen_max_goalie_dist_x", &ServerParam::pen_max_goalie_dist_x_},
        {"pen_allow_mult_kicks", &ServerParam::pen_allow_mult_kicks_},
        {"pen_random_winner", &ServerParam::pen_random_winner_},
        {"pen_coach_moves_players", &ServerParam::pen_coach_moves_players_},
        {"fullstate_l", &ServerParam::fullstate_l_},
        {"fullstate_r", &ServerParam::fullstate_r_},
        {"coach", &ServerParam::coach_},
        {"coach_w_referee", &ServerParam::coach_w_referee_},
        {"old_coach_hear", &ServerParam::old_coach_hear_},
        {"start_goal_l", &ServerParam::start_goal_l_},
        {"start_goal_r", &ServerParam::start_goal_r_},
        {"team_actuator_noise", &ServerParam::team_actuator_noise_},
        {"port", &ServerParam::port_},
        {"coach_port", &ServerParam::coach_port_},
        {"olcoach_port", &ServerParam::olcoach_port_},
        {"wind_force", &ServerParam::wind_force_},
        {"wind_dir", &ServerParam::wind_dir_},
        {"wind_rand", &ServerParam::wind_rand_},
        {"wind_ang", &ServerParam::wind_ang_},
        {"wind_none", &ServerParam::wind_none_},
        {"wind_random", &ServerParam::wind_random_},
    };
    if (msg.head() != "server_param") return false;
    BINDING.readPairs(*this, msg, "server_param");
    ++revision_;
    return true;
}

bool ServerParam::parse(std::string_view text) {
    std::string error;
    const std::optional<SExp> msg = parse_sexp(text, &error);
    if (!msg) {
        report_bad_message("server_param", error, text);
        return false;
    }
    if (!parse(*msg)) {
        report_bad_message("server_param", "not a server_param message", text);
        return false;
    }
    return true;
}

double ServerParam::discretizeDashAngle(double dir) const {
    dir = std::clamp(dir, min_dash_angle_, max_dash_angle_);
    if (dash_angle_step_ > 0.0) dir = dash_angle_step_ * std::round(dir / dash_angle_step_);
    return dir;
}

double ServerParam::dashDirRate(double dir) const {
    const double a = std::min(std::fabs(dir), 180.0);
    if (a <= 90.0) return side_dash_rate_ + (1.0 - side_dash_rate_) * (1.0 - a / 90.0);
    return back_dash_rate_ - (back_dash_rate_ - side_dash_rate_) * (1.0 - (a - 90.0) / 90.0);
}

double ServerParam::defaultRealSpeedMax() const {
    const double accel = std::min(maxpower_ * dash_power_rate_, player_accel_max_);
    if (player_decay_ >= 1.0) return player_speed_max_;
    return std::min(player_speed_max_, accel / (1.0 - player_decay_));
}

}  // namespace rcsc
