#include <rcsc/param/player_type.h>

#include <rcsc/param/param_binding.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace rcsc {

namespace {

// Tolerance for comparing accumulated distances with a request, so that a table entry equal
// to the request up to rounding (0.6 after one dash of the default type) counts as reaching it.
constexpr double DIST_EPS = 1.0e-9;
// cyclesToReachMaxSpeed counts the speed as reached within this of realSpeedMax.
constexpr double MAX_SPEED_MARGIN = 0.01;
// Largest type id a message may carry.
constexpr double MAX_TYPE_ID = 1000.0;
// A kick's distance term (0 touching, 1 at the edge of reach) is bounded: at 4 the rate is
// at most 0 in every direction, and the bound keeps a tiny margin from dividing to infinity.
constexpr double MAX_KICK_DIST_TERM = 4.0;

using namespace param_range;

}  // namespace

PlayerType::PlayerType() : PlayerType(ServerParam::i()) {}

PlayerType::PlayerType(const ServerParam& sp) {
    setDefaults(sp);
    computeDerived(sp);
}

void PlayerType::setDefaults(const ServerParam& sp) {
    id_ = 0;
    player_speed_max_ = sp.defaultPlayerSpeedMax();
    stamina_inc_max_ = sp.staminaIncMax();
    player_decay_ = sp.defaultPlayerDecay();
    inertia_moment_ = sp.defaultInertiaMoment();
    dash_power_rate_ = sp.defaultDashPowerRate();
    player_size_ = sp.defaultPlayerSize();
    kickable_margin_ = sp.defaultKickableMargin();
    kick_rand_ = sp.kickRand();
    extra_stamina_ = sp.extraStamina();
    effort_max_ = sp.effortInit();
    effort_min_ = sp.effortMin();
    kick_power_rate_ = sp.kickPowerRate();
    foul_detect_probability_ = sp.foulDetectProbability();
    catchable_area_l_stretch_ = 1.0;
    dist_noise_rate_ = sp.distNoiseRate();
    focus_dist_noise_rate_ = sp.focusDistNoiseRate();
    land_dist_noise_rate_ = sp.landDistNoiseRate();
    land_focus_dist_noise_rate_ = sp.landFocusDistNoiseRate();
    // The observation lengths are not server parameters: the member defaults stand.
}

bool PlayerType::parse(const SExp& msg, const ServerParam& sp) {
    // Every field with the values it can meaningfully take; a received value outside is
    // refused (the default type's value stays) and reported, like a malformed one.
    static const ParamBinding<PlayerType> BINDING = {
        {"id", &PlayerType::id_, ParamRange::closed(0.0, MAX_TYPE_ID)},
        {"player_speed_max", &PlayerType::player_speed_max_, SPEED},
        {"stamina_inc_max", &PlayerType::stamina_inc_max_, STAMINA},
        {"player_decay", &PlayerType::player_decay_, DECAY},
        {"inertia_moment", &PlayerType::inertia_moment_, MOMENT},
        {"dash_power_rate", &PlayerType::dash_power_rate_, POWER_RATE},
        {"player_size", &PlayerType::player_size_, SIZE},
        {"kickable_margin", &PlayerType::kickable_margin_, SIZE},
        {"kick_rand", &PlayerType::kick_rand_, NOISE},
        {"extra_stamina", &PlayerType::extra_stamina_, STAMINA},
        {"effort_max", &PlayerType::effort_max_, ParamRange::aboveUpTo(0.0, 1.0)},
        {"effort_min", &PlayerType::effort_min_, UNIT},
        {"kick_power_rate", &PlayerType::kick_power_rate_, POWER_RATE},
        {"foul_detect_probability", &PlayerType::foul_detect_probability_, UNIT},
        {"catchable_area_l_stretch", &PlayerType::catchable_area_l_stretch_, STRETCH},
        {"unum_far_length", &PlayerType::unum_far_length_, LENGTH},
        {"unum_too_far_length", &PlayerType::unum_too_far_length_, LENGTH},
        {"team_far_length", &PlayerType::team_far_length_, LENGTH},
        {"team_too_far_length", &PlayerType::team_too_far_length_, LENGTH},
        {"player_max_observation_length", &PlayerType::player_max_observation_length_, LENGTH},
        {"ball_vel_far_length", &PlayerType::ball_vel_far_length_, LENGTH},
        {"ball_vel_too_far_length", &PlayerType::ball_vel_too_far_length_, LENGTH},
        {"ball_max_observation_length", &PlayerType::ball_max_observation_length_, LENGTH},
        {"flag_chg_far_length", &PlayerType::flag_chg_far_length_, LENGTH},
        {"flag_chg_too_far_length", &PlayerType::flag_chg_too_far_length_, LENGTH},
        {"flag_max_observation_length", &PlayerType::flag_max_observation_length_, LENGTH},
        {"dist_noise_rate", &PlayerType::dist_noise_rate_, UNIT},
        {"focus_dist_noise_rate", &PlayerType::focus_dist_noise_rate_, UNIT},
        {"land_dist_noise_rate", &PlayerType::land_dist_noise_rate_, UNIT},
        {"land_focus_dist_noise_rate", &PlayerType::land_focus_dist_noise_rate_, UNIT},
    };
    if (msg.head() != "player_type") return false;
    const SExp* id = msg.find("id");
    const std::optional<long> id_value = id ? (*id)[1].integer() : std::nullopt;
    if (!id_value || *id_value < 0 || *id_value > MAX_TYPE_ID) {
        report_bad_message("player_type", "missing or invalid id",
                           id ? (*id)[1].text() : std::string("(none)"));
        return false;
    }
    PlayerType type(sp);
    BINDING.readPairs(type, msg, "player_type");
    type.id_ = static_cast<int>(*id_value);
    type.computeDerived(sp);
    *this = std::move(type);
    return true;
}

void PlayerType::computeDerived(const ServerParam& sp) {
    ball_size_ = sp.ballSize();
    max_power_ = sp.maxPower();
    kickable_area_ = player_size_ + kickable_margin_ + ball_size_;
    max_catchable_dist_ = sp.catchableAreaL() * catchable_area_l_stretch_;
    reliable_catchable_dist_ = sp.catchableAreaL() * (2.0 - catchable_area_l_stretch_);

    const double accel = std::min(max_power_ * dash_power_rate_ * effort_max_, sp.playerAccelMax());
    real_speed_max_ = player_decay_ < 1.0
                          ? std::min(player_speed_max_, accel / (1.0 - player_decay_))
                          : player_speed_max_;

    // Full-power dashes from rest, following the server's order: accelerate, cap the
    // speed, move, decay.
    dash_distance_table_.assign(DASH_TABLE_SIZE, 0.0);
    cycles_to_reach_max_speed_ = -1;
    double speed = 0.0;
    double dist = 0.0;
    for (int i = 0; i < DASH_TABLE_SIZE; ++i) {
        speed = std::min(speed + accel, player_speed_max_);
        if (cycles_to_reach_max_speed_ < 0 && speed >= real_speed_max_ - MAX_SPEED_MARGIN) {
            cycles_to_reach_max_speed_ = i + 1;
        }
        dist += speed;
        dash_distance_table_[i] = dist;
        speed *= player_decay_;
    }
    if (cycles_to_reach_max_speed_ < 0) cycles_to_reach_max_speed_ = DASH_TABLE_SIZE;
}

int PlayerType::cyclesToReachDistance(double dist) const {
    if (!(dist > 0.0)) return 0;  // also NaN
    const auto it = std::lower_bound(dash_distance_table_.begin(), dash_distance_table_.end(),
                                     dist - DIST_EPS);
    if (it != dash_distance_table_.end()) {
        return static_cast<int>(it - dash_distance_table_.begin()) + 1;
    }
    // Past the table every cycle adds realSpeedMax. A type too slow to get there (a speed
    // that underflowed to 0, or a distance beyond the bound) gets the bound, not an overflow.
    const double rest = (dist - dash_distance_table_.back()) / real_speed_max_;
    if (!(rest < MAX_CYCLES_TO_REACH - DASH_TABLE_SIZE)) return MAX_CYCLES_TO_REACH;
    return DASH_TABLE_SIZE + static_cast<int>(std::ceil(rest));
}

double PlayerType::getDashPowerToKeepMaxSpeed(const ServerParam& sp) const {
    return std::min(sp.maxDashPower(), getDashPowerToKeepSpeed(real_speed_max_, effort_max_));
}

double PlayerType::getDashPowerToKeepSpeed(double speed, double effort) const {
    const double rate = dash_power_rate_ * effort;
    if (!(rate > 0.0)) return max_power_;  // also a product that underflowed
    const double power = speed * (1.0 - player_decay_) / rate;
    return power < max_power_ ? power : max_power_;  // an overflow to infinity gives max_power
}

double PlayerType::getOneStepStaminaComsumption(const ServerParam& sp) const {
    return getDashPowerToKeepMaxSpeed(sp) - stamina_inc_max_;
}

bool PlayerType::normalizeAccel(const Vector2D& vel, const AngleDeg& accel_dir,
                                double* accel) const {
    if (!accel) return false;
    const Vector2D unit(accel_dir.cos(), accel_dir.sin());
    const Vector2D next(vel.x + unit.x * *accel, vel.y + unit.y * *accel);
    if (next.r2() <= player_speed_max_ * player_speed_max_) return false;

    // Largest a >= 0 with |vel + a*unit| = speed max: a^2 + 2a(v.u) + |v|^2 - max^2 = 0.
    const double vu = vel.innerProduct(unit);
    const double disc = vu * vu - vel.r2() + player_speed_max_ * player_speed_max_;
    double a = disc >= 0.0 ? -vu + std::sqrt(disc) : -vu;
    a = std::clamp(a, 0.0, *accel);
    const bool reduced = a < *accel;
    *accel = a;
    return reduced;
}

void PlayerType::updateStamina(const ServerParam& sp, double* stamina, double* effort,
                               double* recovery) const {
    double& s = *stamina;
    double& e = *effort;
    double& r = *recovery;
    if (s <= sp.recoverDecThrValue()) r = std::max(sp.recoverMin(), r - sp.recoverDec());
    if (s <= sp.effortDecThrValue()) e = std::max(effort_min_, e - sp.effortDec());
    if (s >= sp.effortIncThrValue()) e = std::min(effort_max_, e + sp.effortInc());
    s += std::max(0.0, std::min(r * stamina_inc_max_, sp.staminaMax() - s));
}

void PlayerType::predictStaminaAfterOneDash(const ServerParam& sp, double power, double* stamina,
                                            double* effort, double* recovery) const {
    double s = stamina ? *stamina : sp.staminaMax();
    double e = effort ? *effort : effort_max_;
    double r = recovery ? *recovery : sp.recoverInit();
    // Server 19 charges |power| for every dash, backward ones included; a dash asking more
    // than stamina + extra stamina is scaled down to that.
    const double consume = std::min(std::fabs(power), std::max(0.0, s + extra_stamina_));
    s = std::max(0.0, s - consume);
    updateStamina(sp, &s, &e, &r);
    if (stamina) *stamina = s;
    if (effort) *effort = e;
    if (recovery) *recovery = r;
}

void PlayerType::predictStaminaAfterWait(const ServerParam& sp, int n_step, double* stamina,
                                         double* effort, double* recovery) const {
    double s = stamina ? *stamina : sp.staminaMax();
    double e = effort ? *effort : effort_max_;
    double r = recovery ? *recovery : sp.recoverInit();
    for (int i = 0; i < n_step; ++i) {
        updateStamina(sp, &s, &e, &r);
        if (s >= sp.staminaMax() && e >= effort_max_) break;  // nothing changes any more
    }
    if (stamina) *stamina = s;
    if (effort) *effort = e;
    if (recovery) *recovery = r;
}

double PlayerType::kickRate(double dist, double dir_diff) const {
    const double dir_term = std::min(std::fabs(dir_diff), 180.0) / 180.0;
    // Touching (or overlapping, which collisions prevent) counts as 0; far beyond the reach
    // the term is bounded where the rate is already at most 0.
    const double dist_term =
        kickable_margin_ > 0.0
            ? std::clamp((dist - player_size_ - ball_size_) / kickable_margin_, 0.0, MAX_KICK_DIST_TERM)
            : 0.0;
    return kick_power_rate_ * (1.0 - 0.25 * dir_term - 0.25 * dist_term);
}

}  // namespace rcsc
