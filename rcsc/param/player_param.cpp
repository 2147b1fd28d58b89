/*
 * Reads the server's player_param message into one shared PlayerParam object. On the first call to
 * parse, a static table is built that ties each server parameter name to a member and to the
 * values it may take. readPairs then sets each known member, skips unknown names, and reports
 * malformed or out-of-range values on standard error while keeping the member's previous value.
 * The text overload parses the s-expression first and hands it to the SExp overload, so both
 * report their failures under the name "player_param".
 */
#include <rcsc/param/player_param.h>

#include <rcsc/param/param_binding.h>

namespace rcsc {

namespace {

using namespace param_range;

// The draw ranges of the types: each delta moves a value of the default type, each factor
// carries one delta into another value. Wide enough for any configuration that yields
// playable types, narrow enough that no product of them overflows.
constexpr ParamRange SPEED_DELTA = ParamRange::closed(-100.0, 100.0);
// A delta of at most one either way can move a value that lives in [0, 1], such as a decay or a
// power rate, across that whole interval.
constexpr ParamRange UNIT_DELTA = ParamRange::closed(-1.0, 1.0);
constexpr ParamRange SIZE_DELTA = ParamRange::closed(-10.0, 10.0);
constexpr ParamRange STAMINA_DELTA = ParamRange::closed(-1.0e6, 1.0e6);
constexpr ParamRange FACTOR = ParamRange::closed(-1.0e4, 1.0e4);
constexpr ParamRange STAMINA_FACTOR = ParamRange::closed(-1.0e7, 1.0e7);

}  // namespace

// The function-local static is built on the first call, thread-safely since C++11, and every
// caller then gets that same object.
PlayerParam& PlayerParam::instance() {
    static PlayerParam s_instance;
    return s_instance;
}

// Returns false only when the head is wrong; the number of members set is discarded, so a message
// whose pairs were all refused still returns true.
bool PlayerParam::parse(const SExp& msg) {
    // Every parameter with the values it can meaningfully take; a received value outside is
    // refused (the previous value stays) and reported, like a malformed one.
    static const ParamBinding<PlayerParam> BINDING = {
        {"player_types", &PlayerParam::player_types_, ParamRange::closed(1.0, 1001.0)},
        {"subs_max", &PlayerParam::subs_max_, COUNT},
        {"pt_max", &PlayerParam::pt_max_, COUNT},
        {"allow_mult_default_type", &PlayerParam::allow_mult_default_type_, ParamRange::any()},
        {"random_seed", &PlayerParam::random_seed_, ParamRange::any()},
        {"player_speed_max_delta_min", &PlayerParam::player_speed_max_delta_min_, SPEED_DELTA},
        {"player_speed_max_delta_max", &PlayerParam::player_speed_max_delta_max_, SPEED_DELTA},
        {"stamina_inc_max_delta_factor", &PlayerParam::stamina_inc_max_delta_factor_, STAMINA_FACTOR},
        {"player_decay_delta_min", &PlayerParam::player_decay_delta_min_, UNIT_DELTA},
        {"player_decay_delta_max", &PlayerParam::player_decay_delta_max_, UNIT_DELTA},
        {"inertia_moment_delta_factor", &PlayerParam::inertia_moment_delta_factor_, FACTOR},
        {"dash_power_rate_delta_min", &PlayerParam::dash_power_rate_delta_min_, UNIT_DELTA},
        {"dash_power_rate_delta_max", &PlayerParam::dash_power_rate_delta_max_, UNIT_DELTA},
        {"player_size_delta_factor", &PlayerParam::player_size_delta_factor_, FACTOR},
        {"new_dash_power_rate_delta_min", &PlayerParam::new_dash_power_rate_delta_min_, UNIT_DELTA},
        {"new_dash_power_rate_delta_max", &PlayerParam::new_dash_power_rate_delta_max_, UNIT_DELTA},
        {"new_stamina_inc_max_delta_factor", &PlayerParam::new_stamina_inc_max_delta_factor_, STAMINA_FACTOR},
        {"kickable_margin_delta_min", &PlayerParam::kickable_margin_delta_min_, SIZE_DELTA},
        {"kickable_margin_delta_max", &PlayerParam::kickable_margin_delta_max_, SIZE_DELTA},
        {"kick_rand_delta_factor", &PlayerParam::kick_rand_delta_factor_, FACTOR},
        {"extra_stamina_delta_min", &PlayerParam::extra_stamina_delta_min_, STAMINA_DELTA},
        {"extra_stamina_delta_max", &PlayerParam::extra_stamina_delta_max_, STAMINA_DELTA},
        {"effort_max_delta_factor", &PlayerParam::effort_max_delta_factor_, FACTOR},
        {"effort_min_delta_factor", &PlayerParam::effort_min_delta_factor_, FACTOR},
        {"kick_power_rate_delta_min", &PlayerParam::kick_power_rate_delta_min_, UNIT_DELTA},
        {"kick_power_rate_delta_max", &PlayerParam::kick_power_rate_delta_max_, UNIT_DELTA},
        {"foul_detect_probability_delta_factor", &PlayerParam::foul_detect_probability_delta_factor_, FACTOR},
        {"catchable_area_l_stretch_min", &PlayerParam::catchable_area_l_stretch_min_, STRETCH},
        {"catchable_area_l_stretch_max", &PlayerParam::catchable_area_l_stretch_max_, STRETCH},
    };
    // The head is checked before any pair is read, so a message of another kind changes nothing.
    if (msg.head() != "player_param") return false;
    BINDING.readPairs(*this, msg, "player_param");
    return true;
}

bool PlayerParam::parse(std::string_view text) {
    std::string error;
    // On failure, parse_sexp fills error, which is reported together with the raw text.
    const std::optional<SExp> msg = parse_sexp(text, &error);
    if (!msg) {
        report_bad_message("player_param", error, text);
        return false;
    }
    // A well-formed s-expression of the wrong kind gets its own report, apart from a syntax error.
    if (!parse(*msg)) {
        report_bad_message("player_param", "not a player_param message", text);
        return false;
    }
    return true;
}

}  // namespace rcsc
