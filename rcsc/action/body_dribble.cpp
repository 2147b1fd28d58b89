/*
 * Plans and kicks one dribble, in which the ball is pushed ahead and the player dashes after it
 * along the body. plan first simulates our path. It then tries dash counts from the longest down,
 * with straight and dodge targets for each count. It keeps the first count that has any feasible
 * kick, choosing by opponent margin. execute falls back to intercepting or holding the ball when
 * the dribble cannot start.
 */
#include <rcsc/action/body_dribble.h>

#include <rcsc/action/body_hold_ball.h>
#include <rcsc/action/body_intercept.h>
#include <rcsc/action/kick_world.h>
#include <rcsc/param/player_type_set.h>
#include <rcsc/param/server_param.h>
#include <rcsc/player/player_agent.h>

#include <algorithm>
#include <cmath>

namespace rcsc {

namespace {

// Dodge offsets tried (degrees), straight first.
constexpr double DODGE_OFFSETS[] = {0.0, -10.0, 10.0, -20.0, 20.0};
// Metres of opponent margin the straight line is worth over a dodge: dodging costs distance.
constexpr double STRAIGHT_BONUS = 0.5;
// The ball passes the running player at least this far beyond touching (metres).
constexpr double BODY_CLEARANCE = 0.05;
// Longest dash count planned (the ball would otherwise roll out of control).
constexpr int MAX_DASH_COUNT = 15;
// Slack on the speed and acceleration limits, so that a velocity exactly at a limit survives
// rounding.
constexpr double LIMIT_EPS = 1.0e-9;

}  // namespace

Body_Dribble2008::Body_Dribble2008(const Vector2D& target, double dist_thr, double dash_power,
                                   int dash_count, bool dodge)
    : target_(target), dist_thr_(dist_thr), dash_power_(dash_power), dash_count_(dash_count),
      dodge_(dodge) {}

bool Body_Dribble2008::plan(const KickSituation& sit, double dash_accel, int dash_count,
                            bool dodge, DribblePlan* result) {
    DribblePlan dummy;
    DribblePlan& out = result ? *result : dummy;
    out = DribblePlan();

    const ServerParam& sp = ServerParam::i();
    const PlayerType& type = sit.type ? *sit.type : PlayerTypeSet::i().defaultType();
    const AngleDeg to_body = -sit.body;
    // The kick rate depends on where the ball lies relative to the body, so the offset is rotated
    // into the body frame.
    const double rate = KickTable::kick_rate_at(type, (sit.ball_pos - sit.self_pos).rotatedVector(to_body));
    if (rate <= 0.0) {
        return false;
    }
    const double max_accel = std::min(rate * sp.maxPower(), sp.ballAccelMax());
    const double decay = sp.ballDecay();
    // touch is the centre distance at which the ball would hit us. ahead places the target halfway
    // between touching and the edge of the kickable area.
    const double touch = type.playerSize() + sp.ballSize() + BODY_CLEARANCE;
    const double ahead = 0.5 * (type.playerSize() + sp.ballSize() + type.kickableArea());
    const Vector2D dash = Vector2D::polar2vector(std::max(0.0, dash_accel), sit.body);
    const int n_opp = std::clamp(sit.opponent_count, 0, KickSituation::MAX_OPPONENTS);
    const int offsets = dodge ? static_cast<int>(std::size(DODGE_OFFSETS)) : 1;

    // Our positions after the kick cycle and each dash (straight along the body).
    std::array<Vector2D, MAX_DASH_COUNT + 2> self_path;
    {
        Vector2D pos = sit.self_pos;
        Vector2D vel = sit.self_vel;
        self_path[0] = pos;
        for (int k = 1; k <= MAX_DASH_COUNT + 1; ++k) {
            // Cycle 1 is the kick cycle, so dashes start at k=2. Velocity is capped at
            // playerSpeedMax, then decays.
            if (k >= 2) {
                vel += dash;
                if (vel.r() > type.playerSpeedMax()) {
                    vel.setLength(type.playerSpeedMax());
                }
            }
            pos += vel;
            vel *= type.playerDecay();
            self_path[k] = pos;
        }
    }

    // The longest count comes first, so the chosen plan carries the ball as far as possible. The
    // ball target is our position after n dashes plus ahead along the body, and dodges rotate it
    // about our current position.
    for (int n = std::min(dash_count, MAX_DASH_COUNT); n >= 1; --n) {
        const int cycles = n + 1;
        const Vector2D straight = self_path[cycles] + Vector2D::polar2vector(ahead, sit.body);
        bool found = false;
        double best_score = -1.0e9;
        for (int o = 0; o < offsets; ++o) {
            const double offset = DODGE_OFFSETS[o];
            const Vector2D ball_target =
                sit.self_pos + (straight - sit.self_pos).rotatedVector(offset);
            // The ball covers v(1-d^n)/(1-d) in n cycles. For example, with decay 0.94, 2 cycles
            // and 3.88 m, the factor is 0.06/0.1164 = 0.5155, giving 2.0 m/s.
            const Vector2D vel = (ball_target - sit.ball_pos)
                                 * ((1.0 - decay) / (1.0 - std::pow(decay, cycles)));
            // Rejected when the speed exceeds ballSpeedMax, or when the change from the current
            // ball velocity exceeds what one kick can add.
            if (vel.r2() > sp.ballSpeedMax() * sp.ballSpeedMax() + LIMIT_EPS
                || (vel - sit.ball_vel).r2() > max_accel * max_accel + LIMIT_EPS) {
                continue;
            }
            // Follow the ball: it must not run into us, leave the pitch or meet an opponent.
            bool ok = true;
            double margin = 1.0e9;
            Vector2D ball = sit.ball_pos;
            Vector2D v = vel;
            for (int k = 1; k <= cycles && ok; ++k) {
                ball += v;
                v *= decay;
                if (ball.dist(self_path[k]) < touch) {
                    ok = false;
                }
                if (sit.keep_in_pitch && (std::fabs(ball.x) > sp.pitchHalfLength()
                                          || std::fabs(ball.y) > sp.pitchHalfWidth())) {
                    ok = false;
                }
                for (int i = 0; i < n_opp; ++i) {
                    const KickOpponent& opp = sit.opponents[i];
                    // Distance less the opponent's reach less how far it can run in k cycles. A
                    // plan is not rejected for a low margin; the margin only ranks the candidates.
                    margin = std::min(margin, ball.dist(opp.pos) - opp.reach - k * opp.speed_max);
                }
            }
            if (!ok) {
                continue;
            }
            // A dodge wins only with more than STRAIGHT_BONUS metres of extra margin.
            const double score = margin + (offset == 0.0 ? STRAIGHT_BONUS : 0.0);
            if (!found || score > best_score) {
                found = true;
                best_score = score;
                // doKick takes a direction relative to the body, so the acceleration is rotated
                // into the body frame. The power is acceleration over kick rate, capped at
                // maxPower.
                const Vector2D acc = (vel - sit.ball_vel).rotatedVector(to_body);
                out.power = std::min(acc.r() / rate, sp.maxPower());
                out.dir = acc.r2() > 0.0 ? acc.th() : AngleDeg(0.0);
                out.dash_count = n;
                out.offset = offset;
                out.ball_target = ball_target;
                out.margin = margin;
            }
        }
        if (found) {
            return true;
        }
    }
    return false;
}

bool Body_Dribble2008::execute(PlayerAgent* agent) {
    const WorldModel& wm = agent->world();
    const SelfObject& self = wm.self();
    // Already close enough, so this returns false and the caller chooses another action.
    if (self.pos().dist(target_) < dist_thr_) {
        return false;
    }
    if (!self.isKickable()) {
        return Body_Intercept2009().execute(agent);
    }
    const AngleDeg target_dir = (target_ - self.pos()).th();
    // Dashes run along the body, so a target off by more than TURN_THR first needs a
    // hold-and-turn.
    if ((target_dir - self.body()).abs() > TURN_THR) {
        return Body_HoldBall2008(true, target_, Vector2D::INVALIDATED).execute(agent);
    }
    // The acceleration of each planned dash is taken from the power and the dash rate, capped at
    // playerAccelMax.
    const double accel = std::min(std::fabs(dash_power_) * self.dashRate(),
                                  ServerParam::i().playerAccelMax());
    DribblePlan plan;
    if (!Body_Dribble2008::plan(make_kick_situation(wm), accel, dash_count_, dodge_, &plan)) {
        return Body_HoldBall2008(true, target_, Vector2D::INVALIDATED).execute(agent);
    }
    return agent->doKick(plan.power, plan.dir);
}

}  // namespace rcsc
