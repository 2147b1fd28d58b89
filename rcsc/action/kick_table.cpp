#include <rcsc/action/kick_table.h>

#include <rcsc/action/kick_math.h>

#include <rcsc/geom/soccer_math.h>
#include <rcsc/param/player_type_set.h>
#include <rcsc/param/server_param.h>

#include <algorithm>
#include <cmath>

namespace rcsc {

namespace {

// Grid band: the inner ring keeps 0.3 m between ball and body so that kick noise and the
// kicker's own drift do not make them collide, the outer ring keeps 0.1 m inside the kickable
// area for the same reason (kick noise at half power is about 0.05-0.1 m/s). Chosen with
// tools/kick_trial.sh, 1000 tries per setting: with a 0.1 m inner gap a stopping kick left the
// ball touching the body about 38 times per 1000 tries, with 0.2 m about 3 times and with
// 0.3 m about once, hits unchanged within the run-to-run spread (about 2%). An outer gap of
// 0.05 or 0.2 m gained nothing measurable (0.2 m: 917 hits against 922-943 at 0.1 m).
constexpr double INNER_GAP = 0.3;
constexpr double OUTER_GAP = 0.1;
// A released ball must end its first step at least this far beyond touching the kicker,
// otherwise the server's collision reverses it.
constexpr double RELEASE_CLEARANCE = 0.05;
// Intermediate positions must stay this far inside the touch lines.
constexpr double PITCH_KEEP_MARGIN = 0.2;
// Opponent distance beyond which plans count as equally safe (metres). Chosen by hand so that
// the kick slack decides among plans that all keep well clear of opponents.
constexpr double SAFETY_CAP = 2.0;
// Weight of the unused acceleration (m/s) against the safety margin (m): one metre of
// margin is worth as much as 1 m/s of slack. Slack makes a plan robust to kick noise.
constexpr double SLACK_WEIGHT = 1.0;
// Two fastest plans closer than this in speed are equal; the one with fewer kicks wins.
constexpr double FASTEST_TIE = 0.01;
// Numerical tolerance on acceleration and speed limits (squared comparisons).
constexpr double LIMIT_EPS = 1.0e-9;

// The fastest plan's speed and velocity are scaled by this so that rounding cannot make the
// last kick ask for more than it can give (a relative margin far below the kick noise).
constexpr double REACH_SHRINK = 1.0 - 1.0e-9;

// The ball after one or two intermediate kicks, before the releasing kick: grid indices of
// the intermediate states (-1 unused), the ball position at the release (after drifting
// with the kicker) and its velocity there, the least unused acceleration so far and the
// least capped opponent margin so far. All vectors in the body frame.
struct Hop {
    int kicks = 0;
    int s1 = -1;
    int s2 = -1;
    Vector2D pos;
    Vector2D vel;
    double slack = 0.0;
    double margin = 0.0;

    // Grid index of the state the release is kicked from.
    int lastState() const { return kicks == 1 ? s1 : s2; }
};

// The chosen sequence while searching: grid indices of the intermediate states (-1 unused),
// the release velocity and its score. All vectors in the body frame.
struct Chain {
    int steps = 0;
    int s1 = -1;
    int s2 = -1;
    double speed = 0.0;
    double score = -1.0e9;
    Vector2D release_vel;
    Vector2D release_pos;

    // Takes the sequence through `h` released at `vel` (of length `release_speed`).
    void take(const Hop& h, double release_speed, const Vector2D& vel) {
        steps = h.kicks + 1;
        s1 = h.s1;
        s2 = h.s2;
        speed = release_speed;
        release_vel = vel;
        release_pos = h.pos;
    }
};

}  // namespace

bool KickSituation::addOpponent(const KickOpponent& opp) {
    if (opponent_count >= MAX_OPPONENTS) {
        return false;
    }
    opponents[opponent_count++] = opp;
    return true;
}

KickTable& KickTable::instance() {
    static KickTable table;
    return table;
}

bool KickTable::createTables() {
    return setPlayerType(PlayerTypeSet::i().defaultType());
}

bool KickTable::setPlayerType(const PlayerType& type) {
    const ServerParam& sp = ServerParam::i();
    const std::array<double, 8> key = {type.playerSize(),  type.kickableMargin(),
                                       type.kickPowerRate(), sp.ballSize(),
                                       sp.maxPower(),        sp.ballAccelMax(),
                                       sp.ballSpeedMax(),    sp.ballDecay()};
    if (built_ && key == built_key_) {
        return !states_.empty();
    }
    built_key_ = key;
    built_ = true;
    return build(type);
}

bool KickTable::build(const PlayerType& type) {
    const ServerParam& sp = ServerParam::i();
    states_.clear();
    const bool usable = type.kickableMargin() > 0.0 && type.kickPowerRate() > 0.0
                        && type.playerSize() >= 0.0 && sp.maxPower() > 0.0
                        && sp.ballAccelMax() > 0.0 && sp.ballSpeedMax() > 0.0
                        && sp.ballDecay() > 0.0 && sp.ballDecay() < 1.0;
    if (!usable) {
        return false;
    }

    const double touch = type.playerSize() + sp.ballSize();
    double inner = touch + INNER_GAP;
    double outer = type.kickableArea() - OUTER_GAP;
    if (outer < inner) {
        // A narrow kickable band: one ring in its middle.
        inner = outer = 0.5 * (touch + type.kickableArea());
    }

    states_.reserve(STATE_COUNT);
    for (int r = 0; r < DIST_DIVS; ++r) {
        const double dist = inner + (outer - inner) * r / (DIST_DIVS - 1);
        for (int d = 0; d < DIR_DIVS; ++d) {
            State s;
            s.dist = dist;
            s.dir = -180.0 + 360.0 * d / DIR_DIVS;
            s.pos = Vector2D::polar2vector(dist, AngleDeg(s.dir));
            s.kick_rate = type.kickRate(dist, std::fabs(s.dir));
            s.max_accel = std::min(s.kick_rate * sp.maxPower(), sp.ballAccelMax());
            states_.push_back(s);
        }
    }
    return true;
}

double KickTable::kick_rate_at(const PlayerType& type, const Vector2D& rel_pos) {
    const double dist = rel_pos.r();
    if (dist > type.kickableArea() + 1.0e-9) {
        return 0.0;
    }
    const double touch = type.playerSize() + ServerParam::i().ballSize();
    const double dir_diff = dist > 0.0 ? std::fabs(rel_pos.th().degree()) : 0.0;
    return std::max(0.0, type.kickRate(std::max(dist, touch), dir_diff));
}

Vector2D KickTable::calc_max_velocity(const AngleDeg& target_dir, double kick_rate,
                                      const Vector2D& ball_vel) {
    const ServerParam& sp = ServerParam::i();
    const double max_accel = std::min(kick_rate * sp.maxPower(), sp.ballAccelMax());
    if (max_accel <= 0.0) {
        return Vector2D(0.0, 0.0);
    }
    const Vector2D u = Vector2D::polar2vector(1.0, target_dir);
    const double s = kick_max_speed_along(u, max_accel, ball_vel, sp.ballSpeedMax());
    if (s <= 0.0) {
        return Vector2D(0.0, 0.0);
    }
    return Vector2D::polar2vector(s, target_dir);
}

bool KickTable::plan(const KickSituation& sit, const Vector2D& target, double first_speed,
                     int max_step, KickPlan* result) {
    KickPlan dummy;
    KickPlan& out = result ? *result : dummy;
    out = KickPlan();

    const ServerParam& sp = ServerParam::i();
    const PlayerType& type = sit.type ? *sit.type : PlayerTypeSet::i().defaultType();
    if (!setPlayerType(type)) {
        return false;
    }
    max_step = std::clamp(max_step, 1, MAX_STEP);
    const double speed_max = sp.ballSpeedMax();
    const double speed_max2 = speed_max * speed_max + LIMIT_EPS;
    const double speed = std::clamp(first_speed, 0.0, speed_max);
    const double decay = sp.ballDecay();
    const double clearance = type.playerSize() + sp.ballSize() + RELEASE_CLEARANCE;
    const double clearance2 = clearance * clearance;

    // Step 1. Everything into the body frame of the kicker's current position: kick
    // directions are then plain vector directions.
    const AngleDeg to_body = -sit.body;
    const Vector2D p0 = (sit.ball_pos - sit.self_pos).rotatedVector(to_body);
    const Vector2D v0 = sit.ball_vel.rotatedVector(to_body);
    const Vector2D tgt = (target - sit.self_pos).rotatedVector(to_body);
    const double rate0 = kick_rate_at(type, p0);
    if (rate0 <= 0.0) {
        return false;
    }
    const double a0 = std::min(rate0 * sp.maxPower(), sp.ballAccelMax());
    const double a0_2 = a0 * a0 + LIMIT_EPS;

    // Kicker drift (it cannot dash while kicking): offset after k cycles.
    std::array<Vector2D, MAX_STEP + 1> off;
    {
        Vector2D sv = sit.self_vel.rotatedVector(to_body);
        off[0] = Vector2D(0.0, 0.0);
        for (int k = 1; k <= MAX_STEP; ++k) {
            off[k] = off[k - 1] + sv;
            sv *= type.playerDecay();
        }
    }

    // Step 2. Safety of each grid state after one and two cycles, and the direction to the
    // target from each possible release point.
    const int n_states = static_cast<int>(states_.size());
    std::array<std::array<double, STATE_COUNT>, 2> margin;
    std::array<std::array<Vector2D, STATE_COUNT>, 2> aim;
    std::array<Vector2D, KickSituation::MAX_OPPONENTS> opp_pos;
    const int n_opp = std::clamp(sit.opponent_count, 0, KickSituation::MAX_OPPONENTS);
    const double half_len = sp.pitchHalfLength() - PITCH_KEEP_MARGIN;
    const double half_wid = sp.pitchHalfWidth() - PITCH_KEEP_MARGIN;
    const int safety_steps = std::min(max_step - 1, 2);
    for (int k = 0; k < safety_steps; ++k) {
        const int step = k + 1;
        for (int o = 0; o < n_opp; ++o) {
            const KickOpponent& opp = sit.opponents[o];
            const Vector2D drift = opp.vel * calc_sum_geom_series(1.0, opp.decay, step);
            opp_pos[o] = (opp.pos + drift - sit.self_pos).rotatedVector(to_body);
        }
        for (int i = 0; i < n_states; ++i) {
            const Vector2D rel = off[step] + states_[i].pos;
            double m = SAFETY_CAP;
            for (int o = 0; o < n_opp; ++o) {
                const double d = rel.dist(opp_pos[o]) - sit.opponents[o].reach - OPPONENT_MARGIN;
                m = std::min(m, d);
            }
            if (sit.keep_in_pitch && m > 0.0) {
                const Vector2D field = sit.self_pos + rel.rotatedVector(sit.body);
                if (std::fabs(field.x) > half_len || std::fabs(field.y) > half_wid) {
                    m = -1.0;
                }
            }
            margin[k][i] = m;
            aim[k][i] = kick_unit_towards(rel, tgt);
        }
    }

    // A release from `pos` at `vel` must not end its first step on the kicker at `self_next`.
    auto release_clear = [&](const Vector2D& pos, const Vector2D& vel, const Vector2D& self_next) {
        return (pos + vel - self_next).r2() >= clearance2;
    };

    // The feasible intermediate kicks, shared by Steps 3 and 4. for_each_first_hop visits
    // every grid state the first kick can put the ball on (safe after one cycle, within the
    // speed and acceleration limits); for_each_second_hop does the same for a second kick
    // from one of them. The release then follows from the hop's state.
    auto for_each_first_hop = [&](auto&& visit) {
        for (int i = 0; i < n_states; ++i) {
            if (margin[0][i] <= 0.0) {
                continue;
            }
            Hop h1;
            h1.kicks = 1;
            h1.s1 = i;
            h1.pos = off[1] + states_[i].pos;
            const Vector2D v1 = h1.pos - p0;
            const Vector2D acc1 = v1 - v0;
            if (v1.r2() > speed_max2 || acc1.r2() > a0_2) {
                continue;
            }
            h1.vel = v1 * decay;
            h1.slack = a0 - acc1.r();
            h1.margin = std::min(margin[0][i], SAFETY_CAP);
            visit(h1);
        }
    };
    auto for_each_second_hop = [&](const Hop& h1, auto&& visit) {
        const State& s1 = states_[h1.s1];
        const double a1_2 = s1.max_accel * s1.max_accel + LIMIT_EPS;
        for (int j = 0; j < n_states; ++j) {
            if (margin[1][j] <= 0.0) {
                continue;
            }
            Hop h2 = h1;
            h2.kicks = 2;
            h2.s2 = j;
            h2.pos = off[2] + states_[j].pos;
            const Vector2D v2 = h2.pos - h1.pos;
            const Vector2D acc2 = v2 - h1.vel;
            if (v2.r2() > speed_max2 || acc2.r2() > a1_2) {
                continue;
            }
            h2.vel = v2 * decay;
            h2.slack = std::min(h1.slack, s1.max_accel - acc2.r());
            h2.margin = std::min(h1.margin, margin[1][j]);
            visit(h2);
        }
    };

    // Step 3. Sequences that reach the wanted speed, fewest kicks first. A release from a
    // hop scores its safety margin plus the kick slack left over the whole sequence.
    Chain best;
    const Vector2D aim0 = kick_unit_towards(p0, tgt);
    auto release_at_speed = [&](const Hop& h) {
        const int last = h.lastState();
        const State& s = states_[last];
        const Vector2D vel = aim[h.kicks - 1][last] * speed;
        const Vector2D acc = vel - h.vel;
        if (acc.r2() > s.max_accel * s.max_accel + LIMIT_EPS
            || !release_clear(h.pos, vel, off[h.kicks + 1])) {
            return;
        }
        const double score = h.margin + SLACK_WEIGHT * std::min(h.slack, s.max_accel - acc.r());
        if (score > best.score) {
            best.take(h, speed, vel);
            best.score = score;
        }
    };
    {
        const Vector2D vel = aim0 * speed;
        if ((vel - v0).r2() <= a0_2 && release_clear(p0, vel, off[1])) {
            best.steps = 1;
            best.speed = speed;
            best.release_vel = vel;
            best.release_pos = p0;
        }
    }
    if (best.steps == 0 && max_step >= 2) {
        for_each_first_hop(release_at_speed);
    }
    if (best.steps == 0 && max_step >= 3) {
        for_each_first_hop([&](const Hop& h1) { for_each_second_hop(h1, release_at_speed); });
    }

    // Step 4. Nothing reaches the speed: the fastest sequence; more kicks must be faster by
    // FASTEST_TIE to be chosen.
    if (best.steps == 0) {
        auto fastest_release = [&](const Hop& h) {
            const int last = h.lastState();
            const Vector2D& u = aim[h.kicks - 1][last];
            const double s = kick_max_speed_along(u, states_[last].max_accel, h.vel, speed_max);
            // The fastest release may end on the kicker; the same direction slightly slower
            // rarely helps, so such a sequence is skipped.
            if (s <= best.speed + FASTEST_TIE || !release_clear(h.pos, u * s, off[h.kicks + 1])) {
                return;
            }
            best.take(h, s, u * s);
        };
        {
            const double s = kick_max_speed_along(aim0, a0, v0, speed_max);
            if (s > best.speed + FASTEST_TIE && release_clear(p0, aim0 * s, off[1])) {
                best.steps = 1;
                best.speed = s;
                best.release_vel = aim0 * s;
                best.release_pos = p0;
            }
        }
        if (max_step >= 2) {
            for_each_first_hop([&](const Hop& h1) {
                fastest_release(h1);
                if (max_step < 3) {
                    return;
                }
                for_each_second_hop(h1, [&](const Hop& h2) {
                    // Cheap bound first: the release cannot be faster than |u2| + max accel.
                    const double bound = std::min(h2.vel.r() + states_[h2.s2].max_accel, speed_max);
                    if (bound > best.speed + FASTEST_TIE) {
                        fastest_release(h2);
                    }
                });
            });
        }
        // Stay just inside the reachable set so that rounding cannot make the last kick
        // ask for more than it can give.
        best.speed *= REACH_SHRINK;
        best.release_vel *= REACH_SHRINK;
    }
    if (best.steps == 0 || (best.speed <= 0.0 && speed > 0.0)) {
        return false;
    }

    // Step 5. This cycle's kick.
    Vector2D first_vel;
    if (best.steps == 1) {
        first_vel = best.release_vel;
    } else {
        first_vel = off[1] + states_[best.s1].pos - p0;
    }
    const Vector2D acc = first_vel - v0;
    out.kick_count = best.steps;
    out.first_speed = best.speed;
    out.power = std::min(acc.r() / rate0, sp.maxPower());
    out.dir = acc.r2() > 0.0 ? acc.th() : AngleDeg(0.0);
    out.first_kick_vel = first_vel.rotatedVector(sit.body);
    out.release_vel = best.release_vel.rotatedVector(sit.body);
    out.release_pos = sit.self_pos + best.release_pos.rotatedVector(sit.body);
    double safety = SAFETY_CAP;
    if (best.s1 >= 0) {
        safety = std::min(safety, margin[0][best.s1]);
    }
    if (best.s2 >= 0) {
        safety = std::min(safety, margin[1][best.s2]);
    }
    out.safety = safety;
    return true;
}

}  // namespace rcsc
