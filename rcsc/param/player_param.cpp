#include <rcsc/param/player_param.h>

#include <rcsc/param/param_binding.h>

namespace rcsc {

PlayerParam& PlayerParam::instance() {
    static PlayerParam s_instance;
    return s_instance;
}

bool PlayerParam::parse(const SExp& msg) {
    static const ParamBinding<PlayerParam> BINDING = {
        {"player_types", &PlayerParam::player_types_},
        {"subs_max", &PlayerParam::subs_max_},
        {"pt_max", &PlayerParam::pt_max_},
        {"allow_mult_default_type", &PlayerParam::allow_mult_default_type_},
        {"random_seed", &PlayerParam::random_seed_},
        {"player_speed_max_delta_min", &PlayerParam::player_speed_max_delta_min_},
        {"player_speed_max_delta_max", &PlayerParam::player_speed_max_delta_max_},
        {"stamina_inc_max_delta_factor", &PlayerParam::stamina_inc_max_delta_factor_},
        {"player_decay_delta_min", &PlayerParam::player_decay_delta_min_},
        {"player_decay_delta_max", &PlayerParam::player_decay_delta_max_},
        {"inertia_moment_delta_factor", &PlayerParam::inertia_moment_delta_factor_},
        {"dash_power_rate_delta_min", &PlayerParam::dash_power_rate_delta_min_},
        {"dash_power_rate_delta_max", &PlayerParam::dash_power_rate_delta_max_},
        {"player_size_delta_factor", &PlayerParam::player_size_delta_factor_},
        {"new_dash_power_rate_delta_min", &PlayerParam::new_dash_power_rate_delta_min_},
        {"new_dash_power_rate_delta_max", &PlayerParam::new_dash_power_rate_delta_max_},
        {"new_stamina_inc_max_delta_factor", &PlayerParam::new_stamina_inc_max_delta_factor_},
        {"kickable_margin_delta_min", &PlayerParam::kickable_margin_delta_min_},
        {"kickable_margin_delta_max", &PlayerParam::kickable_margin_delta_max_},
        {"kick_rand_delta_factor", &PlayerParam::kick_rand_delta_factor_},
        {"extra_stamina_delta_min", &PlayerParam::extra_stamina_delta_min_},
        {"extra_stamina_delta_max", &PlayerParam::extra_stamina_delta_max_},
        {"effort_max_delta_factor", &PlayerParam::effort_max_delta_factor_},
        {"effort_min_delta_factor", &PlayerParam::effort_min_delta_factor_},
        {"kick_power_rate_delta_min", &PlayerParam::kick_power_rate_delta_min_},
        {"kick_power_rate_delta_max", &PlayerParam::kick_power_rate_delta_max_},
        {"foul_detect_probability_delta_factor", &PlayerParam::foul_detect_probability_delta_factor_},
        {"catchable_area_l_stretch_min", &PlayerParam::catchable_area_l_stretch_min_},
        {"catchable_area_l_stretch_max", &PlayerParam::catchable_area_l_stretch_max_},
    };
    if (msg.head() != "player_param") return false;
    BINDING.readPairs(*this, msg, "player_param");
    return true;
}

bool PlayerParam::parse(std::string_view text) {
    std::string error;
    const std::optional<SExp> msg = parse_sexp(text, &error);
    if (!msg) {
        report_bad_message("player_param", error, text);
        return false;
    }
    if (!parse(*msg)) {
        report_bad_message("player_param", "not a player_param message", text);
        return false;
    }
    return true;
}

}  // namespace rcsc
