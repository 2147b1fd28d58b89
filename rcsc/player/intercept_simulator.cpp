#include <rcsc/player/intercept_simulator.h>

#include <rcsc/param/player_type.h>
#include <rcsc/param/server_param.h>
#include <rcsc/player/abstract_player_object.h>
#include <rcsc/player/self_object.h>

#include <algorithm>
#include <cmath>

namespace rcsc {

namespace {

// Turning more often than this never pays within one plan: a standing player turns 180
// degrees in one cycle, a running one slows down while turning.
constexpr int MAX_TURNS = 6;
// Angles below this (degrees) need no turn at all.
constexpr double TURN_EPS_DEG = 0.5;

// Result of one simulated plan.
struct Plan {
    int turns = 0;
    int dashes = 0;
    double first_power = 0.0;
    double dash_dir = 0.0;
    Vector2D pos;
    double stamina = 0.0;
};

// The dash of one cycle with the unit vector of the dash direction precomputed; the same
// arithmetic as InterceptSimulator::stepDash (server physics, noise off).
inline void dash_once(MotionState* s, double power, const Vector2D& unit, double dir_rate, bool track_stamina,
                      const ServerParam& SP) {
    const PlayerType& type = *s->type;
    if (track_stamina) power = std::min(power, std::max(0.0, s->stamina + type.extraStamina()));
    double accel = s->effort * power * type.dashPowerRate() * dir_rate;
    if (accel > SP.playerAccelMax()) accel = SP.playerAccelMax();
    s->vel += unit * accel;
    const double speed2 = s->vel.r2();
    const double max_speed = type.playerSpeedMax();
    if (speed2 > max_speed * max_speed) s->vel *= max_speed / std::sqrt(speed2);
    s->pos += s->vel;
    s->vel *= type.playerDecay();
    if (track_stamina) type.predictStaminaAfterOneDash(SP, power, &s->stamina, &s->effort, &s->recovery);
}

// Turn cycles needed to bring `angle` degrees within `tolerance`, starting at `speed`.
// The turns themselves aim exactly; stopping once within the tolerance matches what the
// executor does when it re-plans after each turn.
int turns_needed(const PlayerType& type, double speed, double angle, double tolerance) {
    int n = 0;
    while (angle > tolerance && n <= MAX_TURNS) {
        angle -= InterceptSimulator::maxTurn(type, speed);
        speed *= type.playerDecay();
        ++n;
    }
    return n;
}

// Simulates `turns` turns bringing body + dash_dir onto `aim` (or, for a player whose body
// is not known, assumes it already points there), then dashes up to cycle n braked so the
// drift stops short of `ball`. True when the player ends within `radius` of the ball.
bool simulate_plan(const MotionState& start, const Vector2D& ball, double radius, int n, int turns,
                   const AngleDeg& aim, double dash_dir, bool assume_facing, const InterceptOptions& opt,
                   const ServerParam& SP, Plan* out) {
    MotionState s = start;
    const PlayerType& type = *s.type;
    if (assume_facing) {
        s.body = aim - dash_dir;
    } else {
        for (int i = 0; i < turns; ++i) {
            InterceptSimulator::stepTurn(&s, (aim - dash_dir - s.body).degree(), opt.track_stamina);
        }
    }
    const AngleDeg dir = s.body + dash_dir;
    const Vector2D unit(dir.cos(), dir.sin());
    const double dir_rate = SP.dashDirRate(dash_dir);
    const double decay = type.playerDecay();
    const double backoff = type.playerSize() + SP.ballSize() + InterceptSimulator::BRAKE_MARGIN;
    const double rate = s.effort * type.dashPowerRate() * dir_rate;
    double first_power = 0.0;
    // decay^(cycles left), kept incrementally: no pow() in the loop.
    double decay_left = std::pow(decay, n - turns);
    for (int j = turns; j < n; ++j) {
        double power = opt.max_dash_power;
        if (opt.save_recovery) power = InterceptSimulator::safetyDashPower(power, s.stamina);
        // Stop on the line of the dash, at the point nearest the ball but not closer than
        // the collision distance: where this dash alone would carry the player by cycle n
        // must not lie beyond it (later dashes brake again).
        const Vector2D rel = ball - s.pos;
        const double along = rel.innerProduct(unit);
        const double side = rel.outerProduct(unit);
        const double stop = along - std::sqrt(std::max(0.0, backoff * backoff - side * side));
        const double carry = (1.0 - decay_left) / (1.0 - decay);  // distance per unit of speed until n
        decay_left /= decay;
        const double accel_limit = stop / carry - s.vel.innerProduct(unit);
        const double cur_rate = opt.track_stamina ? s.effort * type.dashPowerRate() * dir_rate : rate;
        const double brake_power = accel_limit <= 0.0 ? 0.0 : accel_limit / cur_rate;
        power = std::max(0.0, std::min(power, brake_power));
        if (j == turns) first_power = power;
        dash_once(&s, power, unit, dir_rate, opt.track_stamina, SP);
    }
    if (s.pos.dist2(ball) > radius * radius) return false;
    out->turns = turns;
    out->dashes = n - turns;
    out->first_power = first_power;
    out->dash_dir = dash_dir;
    out->pos = s.pos;
    out->stamina = s.stamina;
    return true;
}

// Best plan towards `ball` at cycle n using dash direction dash_dir (0 forward, 180 back).
bool plan_with_dir(const MotionState& start, const Vector2D& ball, double radius, int n, double dash_dir,
                   const InterceptOptions& opt, const ServerParam& SP, Plan* out) {
    const PlayerType& type = *start.type;
    const double dist0 = start.pos.dist(ball);
    const AngleDeg aim0 = (ball - start.pos).th();
    if (!opt.body_known) {
        return simulate_plan(start, ball, radius, n, 0, aim0, dash_dir, true, opt, SP, out);
    }
    const AngleDeg face = start.body + dash_dir;
    const double diff0 = (aim0 - face).abs();
    const double tolerance = std::max(InterceptSimulator::TURN_TOLERANCE_DEG,
                                      dist0 > radius ? AngleDeg::asin_deg(radius / dist0) : 90.0);
    const double speed = start.vel.r();
    // Turns until the ball lies within the tolerance; when dashing with what is left of the
    // angle misses, one more turn aims exactly (the executor re-plans the same way).
    int turns = diff0 <= tolerance ? 0 : turns_needed(type, speed, diff0, tolerance);
    AngleDeg aim = turns == 0 ? face : aim0;
    for (int iter = 0; iter < 2 && turns > 0 && turns <= MAX_TURNS; ++iter) {
        aim = (ball - start.inertiaPoint(turns)).th();
        const int again = turns_needed(type, speed, (aim - face).abs(), tolerance);
        if (again <= turns) break;
        turns = again;
    }
    if (turns > MAX_TURNS || turns >= n) return false;
    if (simulate_plan(start, ball, radius, n, turns, aim, dash_dir, false, opt, SP, out)) return true;
    // What the turns leave of the angle.
    double left = diff0;
    double v = speed;
    for (int i = 0; i < turns; ++i) {
        left -= InterceptSimulator::maxTurn(type, v);
        v *= type.playerDecay();
    }
    if (left <= TURN_EPS_DEG || turns + 1 >= n || turns + 1 > MAX_TURNS) return false;
    const AngleDeg exact = (ball - start.inertiaPoint(turns + 1)).th();
    return simulate_plan(start, ball, radius, n, turns + 1, exact, dash_dir, false, opt, SP, out);
}

// The plan of cycle n: waiting, forward dashes or (close points) backward dashes.
bool plan_at(const MotionState& start, const Vector2D& ball, double radius, int n, double reach,
             const InterceptOptions& opt, const ServerParam& SP, bool* waiting, Plan* out) {
    *waiting = false;
    const PlayerType& type = *start.type;
    const Vector2D drift = start.inertiaPoint(n);
    if (drift.dist2(ball) <= radius * radius) {
        *waiting = true;
        out->turns = 0;
        out->dashes = n;
        out->first_power = 0.0;
        out->dash_dir = 0.0;
        out->pos = drift;
        out->stamina = start.stamina;
        if (opt.track_stamina) {
            double effort = start.effort, recovery = start.recovery;
            type.predictStaminaAfterWait(SP, n, &out->stamina, &effort, &recovery);
        }
        return true;
    }
    // Dashes add at most `reach` to where the drift goes (full acceleration every cycle,
    // no speed cap); farther balls need not be simulated.
    if (drift.dist(ball) - radius > reach) return false;
    Plan forward;
    const bool ok_forward = plan_with_dir(start, ball, radius, n, 0.0, opt, SP, &forward);
    if (opt.back_dash && drift.dist(ball) <= InterceptSimulator::BACK_DASH_DIST + radius) {
        Plan back;
        if (plan_with_dir(start, ball, radius, n, 180.0, opt, SP, &back)
            && (!ok_forward || back.turns < forward.turns)) {
            *out = back;
            return true;
        }
    }
    if (ok_forward) *out = forward;
    return ok_forward;
}

// Upper bound of the distance n full-acceleration dashes add to the drift, updated from
// n - 1 to n: every dash adds accel to the speed, and a speed gained j cycles before the
// end moves the player (1 - decay^j) / (1 - decay).
struct DashReach {
    explicit DashReach(const MotionState& s, const InterceptOptions& opt, const ServerParam& SP)
        : accel(std::min(SP.playerAccelMax(), opt.max_dash_power * s.type->dashPowerRate() * s.type->effortMax())),
          decay(s.type->playerDecay()) {}
    double next() {
        speed = speed * decay + accel;  // total speed gained by the dashes so far
        total += speed;
        return total;
    }
    double accel;
    double decay;
    double speed = 0.0;
    double total = 0.0;
};

const Vector2D& path_at(const std::vector<Vector2D>& path, int n) {
    return path[std::min<size_t>(static_cast<size_t>(n), path.size() - 1)];
}

}  // namespace

// ------------------------------------------------------------------------------ MotionState

MotionState::MotionState(const PlayerType& t)
    : type(&t), stamina(ServerParam::i().staminaMax()), effort(t.effortMax()), recovery(1.0) {}

MotionState::MotionState(const PlayerType& t, const Vector2D& p, const Vector2D& v, const AngleDeg& b)
    : pos(p), vel(v), body(b), type(&t), stamina(ServerParam::i().staminaMax()), effort(t.effortMax()),
      recovery(1.0) {}

Vector2D MotionState::inertiaPoint(int n) const {
    if (n <= 0) return pos;
    const double decay = type->playerDecay();
    return pos + vel * ((1.0 - std::pow(decay, n)) / (1.0 - decay));
}

Vector2D MotionState::inertiaFinalPoint() const { return pos + vel / (1.0 - type->playerDecay()); }

// ------------------------------------------------------------------------------ one cycle

void InterceptSimulator::stepTurn(MotionState* s, double angle, bool track_stamina) {
    const ServerParam& SP = ServerParam::i();
    const PlayerType& type = *s->type;
    const double speed = s->vel.r();
    const double limit = maxTurn(type, speed);
    s->body += std::clamp(AngleDeg::normalize(angle), -limit, limit);
    s->pos += s->vel;
    s->vel *= type.playerDecay();
    if (track_stamina) type.predictStaminaAfterWait(SP, 1, &s->stamina, &s->effort, &s->recovery);
}

void InterceptSimulator::stepDash(MotionState* s, double power, double dir, bool track_stamina) {
    const ServerParam& SP = ServerParam::i();
    power = std::clamp(power, 0.0, SP.maxDashPower());
    dir = SP.discretizeDashAngle(AngleDeg::normalize(dir));
    const AngleDeg d = s->body + dir;
    dash_once(s, power, Vector2D(d.cos(), d.sin()), SP.dashDirRate(dir), track_stamina, SP);
}

double InterceptSimulator::maxTurn(const PlayerType& type, double speed) {
    return std::fabs(type.effectiveTurn(ServerParam::i().maxMoment(), speed));
}

double InterceptSimulator::safetyDashPower(double power, double stamina) {
    const double room = std::max(0.0, stamina - (ServerParam::i().recoverDecThrValue() + 1.0));
    const double magnitude = std::min(std::fabs(power), room);
    return power < 0.0 ? -magnitude : magnitude;
}

double InterceptSimulator::powerForAccel(const MotionState& s, double accel, double dir) {
    const double rate = s.effort * s.type->dashPowerRate() * ServerParam::i().dashDirRate(dir);
    return rate > 0.0 ? accel / rate : 0.0;
}

// ------------------------------------------------------------------------------ simulation

void InterceptSimulator::makeBallPath(const Vector2D& pos, const Vector2D& vel, double decay, int max_cycle,
                                      std::vector<Vector2D>* path) {
    if (!path) return;
    const ServerParam& SP = ServerParam::i();
    const double max_x = SP.pitchHalfLength() + BALL_OUT_MARGIN;
    const double max_y = SP.pitchHalfWidth() + BALL_OUT_MARGIN;
    path->clear();
    Vector2D p = pos;
    Vector2D v = vel;
    path->push_back(p);
    for (int n = 1; n <= max_cycle; ++n) {
        if (v.r2() < BALL_STOP_SPEED * BALL_STOP_SPEED || p.absX() > max_x || p.absY() > max_y) break;
        p += v;
        v *= decay;
        path->push_back(p);
    }
}

int InterceptSimulator::predictReachCycle(const MotionState& player, const ControlArea& area,
                                          const std::vector<Vector2D>& path, const InterceptOptions& options,
                                          int* turns, int* dashes) {
    if (path.empty()) return NOT_REACHABLE;
    const ServerParam& SP = ServerParam::i();
    if (options.control_now && player.pos.dist(path.front()) <= area.radiusAt(path.front())) {
        if (turns) *turns = 0;
        if (dashes) *dashes = 0;
        return 0;
    }
    DashReach reach(player, options, SP);
    for (int n = 1; n <= options.max_cycle; ++n) {
        const double max_reach = reach.next();
        const Vector2D& ball = path_at(path, n);
        const double radius = std::max(0.0, area.radiusAt(ball) - CONTROL_BUFFER);
        Plan plan;
        bool waiting = false;
        if (plan_at(player, ball, radius, n, max_reach, options, SP, &waiting, &plan)) {
            if (turns) *turns = plan.turns;
            if (dashes) *dashes = waiting ? 0 : plan.dashes;
            return n;
        }
    }
    return NOT_REACHABLE;
}

int InterceptSimulator::simulateSelf(const MotionState& self, const ControlArea& area,
                                     const std::vector<Vector2D>& path, const InterceptOptions& options,
                                     std::vector<InterceptInfo>* cache) {
    if (cache) cache->clear();
    if (path.empty()) return NOT_REACHABLE;
    const ServerParam& SP = ServerParam::i();
    int first = NOT_REACHABLE;
    const double dist_now = self.pos.dist(path.front());
    if (options.control_now && dist_now <= area.radiusAt(path.front())) {
        first = 0;
        if (!cache) return 0;
        cache->emplace_back(0, 0, 0.0, 0.0, self.pos, dist_now, self.stamina);
    }
    DashReach reach(self, options, SP);
    for (int n = 1; n <= options.max_cycle; ++n) {
        const double max_reach = reach.next();
        if (first != NOT_REACHABLE && n > first + SELF_CACHE_SPAN) break;
        const Vector2D& ball = path_at(path, n);
        const double radius = std::max(0.0, area.radiusAt(ball) - CONTROL_BUFFER);
        Plan plan;
        bool waiting = false;
        if (!plan_at(self, ball, radius, n, max_reach, options, SP, &waiting, &plan)) continue;
        if (first == NOT_REACHABLE) first = n;
        if (!cache) return first;
        cache->emplace_back(plan.turns, plan.dashes, plan.first_power, plan.dash_dir, plan.pos,
                            plan.pos.dist(ball), plan.stamina);
    }
    return first;
}

MotionCommand InterceptSimulator::firstCommand(const MotionState& self, const std::vector<Vector2D>& path,
                                               const InterceptInfo& plan) {
    if (path.empty()) return MotionCommand::none();
    if (plan.turnCycle() > 0) {
        const Vector2D& ball = path_at(path, plan.reachCycle());
        const AngleDeg aim = (ball - self.inertiaPoint(plan.turnCycle())).th();
        return MotionCommand::turn((aim - plan.dashAngle() - self.body).degree());
    }
    if (plan.dashCycle() > 0 && plan.dashPower() > 0.0) {
        return MotionCommand::dash(plan.dashPower(), plan.dashAngle());
    }
    return MotionCommand::none();
}

// ------------------------------------------------------------------------------ world objects

MotionState InterceptSimulator::stateOf(const AbstractPlayerObject& player) {
    return MotionState(*player.playerTypePtr(), player.pos(), player.vel(), player.body());
}

MotionState InterceptSimulator::stateOf(const SelfObject& self) {
    MotionState s(self.playerType(), self.pos(), self.vel(), self.body());
    s.stamina = self.stamina();
    s.effort = self.effort();
    s.recovery = self.recovery();
    return s;
}

ControlArea InterceptSimulator::controlAreaOf(const AbstractPlayerObject& player, bool goalie_can_catch, bool ours,
                                              double catch_radius) {
    ControlArea area(player.kickableArea());
    if (player.goalie() && goalie_can_catch) {
        const ServerParam& SP = ServerParam::i();
        const double back = SP.pitchHalfLength();
        const double front = SP.pitchHalfLength() - SP.penaltyAreaLength();
        const double half_w = SP.penaltyAreaHalfWidth();
        if (ours) {
            area.setCatch(catch_radius, Vector2D(-back, -half_w), Vector2D(-front, half_w));
        } else {
            area.setCatch(catch_radius, Vector2D(front, -half_w), Vector2D(back, half_w));
        }
    }
    return area;
}

int InterceptSimulator::predictReachCycle(const AbstractPlayerObject& player, bool ours, bool play_on,
                                          const std::vector<Vector2D>& path, int body_count_thr) {
    InterceptOptions opt;
    opt.body_known = player.bodyCount() <= body_count_thr;
    const ControlArea area = controlAreaOf(player, play_on, ours, ServerParam::i().catchAreaLength());
    return predictReachCycle(stateOf(player), area, path, opt);
}

int InterceptSimulator::simulateSelf(const SelfObject& self, bool play_on, const std::vector<Vector2D>& path,
                                     bool save_recovery, std::vector<InterceptInfo>* cache) {
    InterceptOptions opt;
    opt.track_stamina = true;
    opt.back_dash = ServerParam::i().minDashPower() < 0.0;
    opt.save_recovery = save_recovery;
    opt.max_dash_power = ServerParam::i().maxDashPower();
    const ControlArea area = controlAreaOf(self, play_on, true, self.catchableArea());
    // Kicking needs the ball inside the kickable area by the estimate's safety margin (or a
    // reliable estimate at all): a ball short of it is not controlled yet, so the plans go on
    // closing in rather than wait beside it. A goalie's catch is not affected.
    if (!self.isKickable() && !path.empty() && area.radiusAt(path.front()) <= self.playerType().kickableArea()) {
        opt.control_now = false;
    }
    return simulateSelf(stateOf(self), area, path, opt, cache);
}

}  // namespace rcsc
