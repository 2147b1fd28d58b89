#include <rcsc/action/body_hold_ball.h>

#include <rcsc/action/kick_math.h>
#include <rcsc/action/kick_world.h>
#include <rcsc/geom/soccer_math.h>
#include <rcsc/param/player_type_set.h>
#include <rcsc/param/server_param.h>
#include <rcsc/player/player_agent.h>

#include <algorithm>
#include <cmath>

namespace rcsc {

namespace {

// Opponent margin beyond which states count as equally safe (metres); a kickable area and a
// dash away covers what an opponent can do before our next decision.
constexpr double HOLD_SAFETY_CAP = 2.5;
// Bonus (metres of margin) for a state where the ball is still kickable one more cycle
// without a kick, so the next cycle may turn or pass instead of kicking again.
constexpr double STAY_BONUS = 0.3;
// Metres of margin per m/s of kick speed towards the kick target.
constexpr double KICK_TARGET_WEIGHT = 0.5;
// Metres of margin per m/s of this cycle's acceleration: small kicks add less noise.
constexpr double ACCEL_WEIGHT = 0.1;
// A ball that needs no kick must stay this far inside the kickable area next cycle and
// this far beyond touching the body.
constexpr double NO_KICK_OUTER_GAP = 0.15;
constexpr double NO_KICK_INNER_GAP = 0.1;
constexpr double LIMIT_EPS = 1.0e-9;
// A state is kept under control when next cycle's kick can cancel the ball's velocity there
// with this much acceleration to spare (m/s); without it a hold can fling the ball into a
// spot from which no kick brings it back.
constexpr double CONTROL_SLACK = 0.1;

}  // namespace

Body_HoldBall2008::Body_HoldBall2008(bool do_turn, const Vector2D& turn_target,
                                     const Vector2D& kick_target)
    : do_turn_(do_turn), turn_target_(turn_target), kick_target_(kick_target) {}

bool Body_HoldBall2008::plan(const KickSituation& sit, bool do_turn, const Vector2D& turn_target,
                             const Vector2D& kick_target, HoldPlan* result) {
    HoldPlan dummy;
    HoldPlan& out = result ? *result : dummy;
    out = HoldPlan();

    const ServerParam& sp = ServerParam::i();
    const PlayerType& type = sit.type ? *sit.type : PlayerTypeSet::i().defaultType();
    KickTable& table = KickTable::instance();
    if (!table.setPlayerType(type)) {
        return false;
    }
    const AngleDeg to_body = -sit.body;
    const Vector2D p0 = (sit.ball_pos - sit.self_pos).rotatedVector(to_body);
    const Vector2D v0 = sit.ball_vel.rotatedVector(to_body);
    const Vector2D sv0 = sit.self_vel.rotatedVector(to_body);
    const double rate0 = KickTable::kick_rate_at(type, p0);
    if (rate0 <= 0.0) {
        return false;
    }
    const double a0 = std::min(rate0 * sp.maxPower(), sp.ballAccelMax());
    const double decay = sp.ballDecay();
    const double touch = type.playerSize() + sp.ballSize();
    const Vector2D off1 = sv0;
    const Vector2D sv1 = sv0 * type.playerDecay();
    const bool use_kick_target = kick_target.isValid();
    const Vector2D kick_tgt = use_kick_target ? (kick_target - sit.self_pos).rotatedVector(to_body)
                                              : Vector2D(0.0, 0.0);

    // Opponents after one cycle, body frame relative to our current position.
    std::array<Vector2D, KickSituation::MAX_OPPONENTS> opp;
    const int n_opp = std::clamp(sit.opponent_count, 0, KickSituation::MAX_OPPONENTS);
    for (int o = 0; o < n_opp; ++o) {
        const KickOpponent& k = sit.opponents[o];
        opp[o] = (k.pos + k.vel - sit.self_pos).rotatedVector(to_body);
    }
    auto margin_at = [&](const Vector2D& rel) {
        double m = HOLD_SAFETY_CAP;
        for (int o = 0; o < n_opp; ++o) {
            m = std::min(m, rel.dist(opp[o]) - sit.opponents[o].reach - KickTable::OPPONENT_MARGIN);
        }
        if (sit.keep_in_pitch) {
            const Vector2D field = sit.self_pos + rel.rotatedVector(sit.body);
            if (std::fabs(field.x) > sp.pitchHalfLength() || std::fabs(field.y) > sp.pitchHalfWidth()) {
                m = -1.0;
            }
        }
        return m;
    };

    // Step 1. No kick: the ball drifts to a safe place that stays kickable.
    const Vector2D drift = p0 + v0;  // next ball position, relative to our current position
    const double drift_dist = (drift - off1).r();
    const double drift_margin = margin_at(drift);
    const bool no_kick_needed = drift_dist <= type.kickableArea() - NO_KICK_OUTER_GAP
                                && drift_dist >= touch + NO_KICK_INNER_GAP && drift_margin > 0.0;
    if (no_kick_needed && do_turn) {
        const Vector2D next_self = sit.self_pos + sit.self_vel;
        out.kind = HoldPlan::TURN;
        out.turn = (turn_target - next_self).th() - sit.body;
        out.next_ball_pos = sit.ball_pos + sit.ball_vel;
        out.safety = drift_margin;
        return true;
    }

    // Step 2. The best grid state one kick can reach.
    const double speed_max2 = sp.ballSpeedMax() * sp.ballSpeedMax() + LIMIT_EPS;
    const double a0_2 = a0 * a0 + LIMIT_EPS;
    const double stay_limit = type.kickableArea() - NO_KICK_OUTER_GAP;
    const std::vector<KickTable::State>& states = table.states();
    int best = -1;
    double best_score = -1.0e9;
    double best_margin = 0.0;
    bool best_controlled = false;
    for (int i = 0; i < static_cast<int>(states.size()); ++i) {
        const KickTable::State& s = states[i];
        const Vector2D rel = off1 + s.pos;
        const Vector2D v1 = rel - p0;
        const Vector2D acc = v1 - v0;
        if (v1.r2() > speed_max2 || acc.r2() > a0_2) {
            continue;
        }
        const double m = margin_at(rel);
        if (m <= 0.0) {
            continue;
        }
        const Vector2D u1 = v1 * decay;
        const double stay_dist = (s.pos + u1 - sv1).r();
        const bool stays = stay_dist <= stay_limit && stay_dist >= touch + NO_KICK_INNER_GAP;
        const bool controlled = u1.r() <= s.max_accel - CONTROL_SLACK;
        if (best_controlled && !controlled) {
            continue;
        }
        double score = std::min(m, HOLD_SAFETY_CAP) + (stays ? STAY_BONUS : 0.0)
                       - ACCEL_WEIGHT * acc.r();
        if (use_kick_target) {
            const Vector2D u = kick_unit_towards(rel, kick_tgt);
            score += KICK_TARGET_WEIGHT * kick_max_speed_along(u, s.max_accel, u1, sp.ballSpeedMax());
        }
        if (score > best_score || (controlled && !best_controlled)) {
            best_score = score;
            best = i;
            best_margin = m;
            best_controlled = controlled;
        }
    }
    if (best < 0) {
        return false;
    }
    const Vector2D v1 = off1 + states[best].pos - p0;
    const Vector2D acc = v1 - v0;
    out.kind = HoldPlan::KICK;
    out.power = std::min(acc.r() / rate0, sp.maxPower());
    out.dir = acc.r2() > 0.0 ? acc.th() : AngleDeg(0.0);
    out.next_ball_pos = sit.ball_pos + v1.rotatedVector(sit.body);
    out.safety = best_margin;
    return true;
}

bool Body_HoldBall2008::execute(PlayerAgent* agent) {
    const WorldModel& wm = agent->world();
    if (!wm.self().isKickable()) {
        return false;
    }
    HoldPlan plan;
    if (!Body_HoldBall2008::plan(make_kick_situation(wm), do_turn_, turn_target_, kick_target_,
                                 &plan)) {
        return false;
    }
    if (plan.kind == HoldPlan::TURN) {
        return agent->doTurn(plan.turn);
    }
    return agent->doKick(plan.power, plan.dir);
}

}  // namespace rcsc
