/*
 * Drives every player through a penalty shoot-out. execute picks a role from the play mode and
 * from whether our side takes the current kick. The chosen taker places the ball, may start in the
 * ready phase, then shoots or dribbles. The goalie of the defending side sets up on its line, then
 * catches, clears, chases or positions itself. Every other player waits. The file-local helpers
 * fix which end is used: attack_sign and on_far_side read the same on-field side, so every
 * position here is mirrored in x by that one comparison.
 */
#include "bhv_penalty_kick.h"

#include "bhv_basic_tackle.h"
#include "bhv_go_to_static_ball.h"
#include "world_model_high_level.h"

#include <rcsc/action/body_clear_ball.h>
#include <rcsc/action/body_dribble.h>
#include <rcsc/action/body_go_to_point.h>
#include <rcsc/action/body_intercept.h>
#include <rcsc/action/body_kick_multi_step.h>
#include <rcsc/action/body_kick_one_step.h>
#include <rcsc/action/body_smart_kick.h>
#include <rcsc/action/body_stop_dash.h>
#include <rcsc/action/body_turn_to_ball.h>
#include <rcsc/action/body_turn_to_point.h>
#include <rcsc/action/neck_scan_field.h>
#include <rcsc/action/neck_turn_to_ball.h>
#include <rcsc/action/neck_turn_to_point.h>
#include <rcsc/action/view_wide.h>
#include <rcsc/common/logger.h>
#include <rcsc/game/game_mode.h>
#include <rcsc/geom/line_2d.h>
#include <rcsc/geom/ray_2d.h>
#include <rcsc/geom/rect_2d.h>
#include <rcsc/param/player_type.h>
#include <rcsc/param/server_param.h>
#include <rcsc/player/player_agent.h>

#include <algorithm>
#include <cmath>
#include <iostream>

namespace {

// getShootTarget gives up a ball simulation after this many cycles, so that odd goalie
// data cannot keep it running.
constexpr int MAX_SHOOT_SIMULATION = 100;

// The goalie's basic move counts itself level with the line it guards within this (m).
constexpr double LEVEL_TOLERANCE = 0.01;

// -1 when the shoot-out uses our own goal's end (the taker attacks x = -phl), else +1.
double attack_sign(const rcsc::WorldModel& wm)
{
    // attack_sign is +1 exactly when on_far_side below is true, so the taker's target and our
    // goalie's goal are always the same end.
    return wm.penaltyKickState().onfieldSide() == wm.ourSide() ? -1.0 : 1.0;
}

// The goal the taker attacks.
rcsc::Vector2D attacked_goal(const rcsc::WorldModel& wm)
{
    // For example, a half length of 52.5 with sign -1 gives (-52.5, 0).
    return rcsc::Vector2D(attack_sign(wm) * rcsc::ServerParam::i().pitchHalfLength(), 0.0);
}

// Cycles since the shoot-out state last changed.
long cycles_since_penalty_change(const rcsc::WorldModel& wm)
{
    // doKickerReady and doShoot compare this count with penReadyWait and penTakenWait to tell how
    // late in a phase they are.
    return wm.time().cycle() - wm.penaltyKickState().time().cycle();
}

// True when our goalie defends the goal at x = +phl.
bool on_far_side(const rcsc::WorldModel& wm)
{
    return wm.penaltyKickState().onfieldSide() != wm.ourSide();
}

// The body lies along the goal line (|body| within 2 degrees of 90).
bool body_along_goal_line(const rcsc::WorldModel& wm)
{
    // abs() drops the sign of the body angle, so a body facing +y (about 90) and one facing -y
    // (about -90) both pass, each within 88 to 92 degrees.
    return std::fabs(90.0 - wm.self().body().abs()) <= 2.0;
}

}  // namespace

bool Bhv_PenaltyKick::execute(rcsc::PlayerAgent* agent)
{
    const rcsc::WorldModel& wm = agent->world();
    // This is the only place where execute returns false directly; every role method below returns
    // true, except the shot helpers, which can return false.
    if (!wm.gameMode().isPenaltyKickMode()) {
        std::cerr << "Is current playmode not a Penalty Shootout???" << std::endl;
        return false;
    }

    // During setup, ready and taken, only our taker acts when we take, and only our goalie acts
    // when they take. After a miss or a score, our goalie goes to the setup point. Every unmatched
    // player falls through to the wait behaviours.
    const bool ours = wm.penaltyKickState().currentTakerSide() == wm.ourSide();
    const bool goalie = wm.self().goalie();
    switch (wm.gameMode().type()) {
    case rcsc::GameMode::PenaltySetup_:
        if (ours && isKickTaker(agent)) return doKickerSetup(agent);
        if (!ours && goalie) return doGoalieSetup(agent);
        break;
    case rcsc::GameMode::PenaltyReady_:
        if (ours && isKickTaker(agent)) return doKickerReady(agent);
        if (!ours && goalie) return doGoalieSetup(agent);
        break;
    case rcsc::GameMode::PenaltyTaken_:
        if (ours && isKickTaker(agent)) return doKicker(agent);
        if (!ours && goalie) return doGoalie(agent);
        break;
    case rcsc::GameMode::PenaltyMiss_:
    case rcsc::GameMode::PenaltyScore_:
        if (ours && goalie) return doGoalieSetup(agent);
        break;
    default:
        break;
    }
    // This is reached by other modes and by any player with no role in the current one: goalies
    // wait beside the goal, and all others circle the centre.
    return goalie ? doGoalieWait(agent) : doKickerWait(agent);
}

// The counter maps to shirt numbers going downward: counter 1 gives 11 - 0 = 11, counter 2 gives
// 10, counter 11 gives 1, and counter 12 wraps back to 11.
bool Bhv_PenaltyKick::isKickTaker(rcsc::PlayerAgent* agent)
{
    const rcsc::WorldModel& wm = agent->world();
    // C++ remainder is taken toward zero: counter 0 gives 11 - (-1) = 12, nobody.
    return wm.self().unum() == 11 - ((wm.penaltyKickState().ourTakerCounter() - 1) % 11);
}

// Walks each non-taking field player to its own point on a circle of radius 8.5 round the centre.
// For example, unum 3 with count 0 gives a = 0.6 and p about (4.80, 7.02), so shirts are spread
// 0.2 rad apart.
bool Bhv_PenaltyKick::doKickerWait(rcsc::PlayerAgent* agent)
{
    // These are function statics, so every call in this process shares them and they are never
    // reset; the circle keeps turning from one kick to the next.
    static int time = 0;
    static float count = 0.0f;

    const rcsc::WorldModel& wm = agent->world();
    const rcsc::ServerParam& sp = rcsc::ServerParam::i();
    ++time;
    // After the first 75 calls, each tenth call adds 0.1 rad: time 80 gives count 0.1, and time 90
    // gives 0.2.
    if (time % 10 == 0 && time > 75) {
        count = static_cast<float>(count + 0.1);
    }
    const double a = 0.2 * wm.self().unum() + count;
    const rcsc::Vector2D p(8.5 * std::sin(a), 8.5 * std::cos(a));
    // Within 2 m of its point, a player goes on at half power.
    const double power = wm.self().pos().dist(p) < 2.0 ? 0.5 * sp.maxPower() : sp.maxPower();
    rcsc::Body_GoToPoint2009(p, 0.1, power, -1.0, 100, true, 12.0).execute(agent);
    agent->setViewAction(new rcsc::View_Wide());
    agent->setNeckAction(new rcsc::Neck_ScanField());
    return true;
}

// The taker walks to the ball so that it faces the attacked goal: 180 degrees when attacking x =
// -phl, 0 otherwise.
bool Bhv_PenaltyKick::doKickerSetup(rcsc::PlayerAgent* agent)
{
    const rcsc::WorldModel& wm = agent->world();
    const rcsc::Vector2D goal = attacked_goal(wm);
    const rcsc::AngleDeg kick_angle(attack_sign(wm) < 0.0 ? 180.0 : 0.0);
    if (Bhv_GoToStaticBall(kick_angle).execute(agent)) {
        return true;
    }
    // This is reached only when Bhv_GoToStaticBall issued nothing. The taker then turns to the
    // goal and looks at the goalie, or at the goal when no goalie is known.
    rcsc::Body_TurnToPoint(goal, 1).execute(agent);
    const rcsc::PlayerObject* goalie = wm.getOpponentGoalie();
    agent->setNeckAction(new rcsc::Neck_TurnToPoint(goalie ? goalie->pos() : goal));
    return true;
}

bool Bhv_PenaltyKick::doKickerReady(rcsc::PlayerAgent* agent)
{
    const rcsc::WorldModel& wm = agent->world();
    const rcsc::ServerParam& sp = rcsc::ServerParam::i();
    // Read as written: a tired taker keeps placing once more than penReadyWait - 3 cycles
    // have passed, i.e. late in the ready phase.
    const bool tired = wm.self().stamina() < sp.staminaMax() - 10.0
                       && cycles_since_penalty_change(wm) > sp.penReadyWait() - 3;
    // A rested taker with the ball kickable already starts the kick through doKicker while still
    // in the ready mode.
    if (!wm.self().isKickable() || tired) {
        return doKickerSetup(agent);
    }
    return doKicker(agent);
}

bool Bhv_PenaltyKick::doKicker(rcsc::PlayerAgent* agent)
{
    const rcsc::WorldModel& wm = agent->world();
    const rcsc::ServerParam& sp = rcsc::ServerParam::i();
    // Under the single-kick rule, every taken-phase call goes straight to the one-kick shot.
    if (!sp.penAllowMultKicks()) {
        return doOneKickShoot(agent);
    }

    if (!wm.self().isKickable()) {
        // The go-to below runs only when the intercept issued no command.
        if (!rcsc::Body_Intercept2009(true, rcsc::Vector2D::INVALIDATED).execute(agent)) {
            // A dash speed of 0 (ball within 1.8 m) means no speed limit in the go-to.
            const int dash_speed = static_cast<int>(wm.ball().distFromSelf() / 1.8);
            rcsc::Body_GoToPoint2009(wm.ball().pos(), 0.1, sp.maxDashPower(), dash_speed, 100, true, 12.0)
                .execute(agent);
        }
        const rcsc::PlayerObject* goalie = wm.getOpponentGoalie();
        // The neck looks at the ball while its position is not current. It looks at the goalie
        // only when the ball was seen this cycle.
        if (wm.ball().posCount() > 0) {
            agent->setNeckAction(new rcsc::Neck_TurnToBall());
        } else if (goalie) {
            agent->setNeckAction(new rcsc::Neck_TurnToPoint(goalie->pos()));
        } else {
            agent->setNeckAction(new rcsc::Neck_ScanField());
        }
        return true;
    }

    if (doShoot(agent)) {
        return true;
    }
    return doDribble(agent);
}

bool Bhv_PenaltyKick::doShoot(rcsc::PlayerAgent* agent)
{
    const rcsc::WorldModel& wm = agent->world();
    const rcsc::ServerParam& sp = rcsc::ServerParam::i();
    // In the last 25 cycles of penTakenWait, planning is dropped for a shot in one kick.
    if (cycles_since_penalty_change(wm) > sp.penTakenWait() - 25) {
        return doOneKickShoot(agent);
    }
    rcsc::Vector2D target;
    double speed = 0.0;
    // With no target, doShoot returns false and doKicker dribbles instead.
    if (!getShootTarget(agent, &target, &speed)) {
        return false;
    }
    rcsc::Body_KickMultiStep(target, sp.ballSpeedMax() + 2.0, false).execute(agent);
    agent->setNeckAction(new rcsc::Neck_TurnToPoint(target));
    return true;
}

// Either output pointer may be null. The result is true only when a target was written. First
// comes a quick shot at a goalie that has come out: its |x| is under 30 and it is beside the taker
// or within 6 m in x.
bool Bhv_PenaltyKick::getShootTarget(const rcsc::PlayerAgent* agent, rcsc::Vector2D* point, double* first_speed)
{
    const rcsc::WorldModel& wm = agent->world();
    const rcsc::ServerParam& sp = rcsc::ServerParam::i();
    const double s = attack_sign(wm);
    const double phl = sp.pitchHalfLength();
    const rcsc::PlayerObject* goalie = wm.getOpponentGoalie();
    const rcsc::Vector2D me = wm.self().pos();

    auto give = [&](const rcsc::Vector2D& t, double v) {
        if (point) *point = t;
        if (first_speed) *first_speed = v;
        return true;
    };

    if (goalie) {
        const rcsc::Vector2D k = goalie->pos();
        if ((std::fabs(me.y - k.y) > 3.0 || std::fabs(k.x - me.x) < 6.0) && std::fabs(k.x) < 30.0) {
            const rcsc::Vector2D r = k - me;
            if (std::fabs(r.x) < 7.0 || (std::fabs(r.y) > 6.0 && r.r() < 10.0)) {
                // The aim is 3 m on the side of the goal centre away from the goalie's y relative
                // to the taker. A goalie above the taker gives y = -3.
                return give(rcsc::Vector2D(s * phl, k.y > me.y ? -3.0 : 3.0), sp.ballSpeedMax() + 1.0);
            }
        }
    }

    // From more than 20 m in |x| from the goal line, or wider than the penalty area, no shot is
    // attempted.
    if (std::fabs(me.x) < phl - 20.0 || std::fabs(me.y) > sp.penaltyAreaHalfWidth()) {
        return false;
    }
    if (!goalie) {
        return give(attacked_goal(wm), sp.ballSpeedMax());
    }

    // The goalie is predicted one step ahead. Its reach grows with how stale its position is, up
    // to 5: a catch area of 1.2 with posCount 3 gives r0 = 4.4.
    const rcsc::Vector2D goalie_next = goalie->pos() + goalie->vel();
    const double r0 = sp.catchAreaLength() + std::min(goalie->posCount(), 5) + 0.2;
    // There are two aims, each 1 m inside a post. With s = +1 and a goal half width of 7.01, they
    // are (phl, -6.01) and (phl, 6.01).
    const rcsc::Vector2D targets[2] = {rcsc::Vector2D(s * phl, s * (1.0 - sp.goalHalfWidth())),
                                       rcsc::Vector2D(s * phl, s * (sp.goalHalfWidth() - 1.0))};
    // best_speed starts above the maximum, so if no shot clears the goalie, the check after the
    // loop returns false.
    double best_speed = sp.ballSpeedMax() + 1.0;
    rcsc::Vector2D best_target = targets[0];
    const rcsc::Vector2D ball = wm.ball().pos();

    for (const rcsc::Vector2D& target : targets) {
        const rcsc::AngleDeg dir = (target - ball).th();
        // A ball kicked at v with decay r travels v / (1 - r) in total, so this first speed
        // carries it about 5 m past the target. With decay 0.94 and 15 m, it is 0.06 * 20 = 1.2.
        double speed = std::max(1.2, (1.0 - sp.ballDecay()) * (ball.dist(target) + 5.0));
        bool last = false;
        // The speed rises in steps of 0.4 until the goalie cannot reach the ball. It is tried once
        // at exactly ballSpeedMax (last), after which the target is given up.
        while (true) {
            if (speed > sp.ballSpeedMax()) {
                speed = sp.ballSpeedMax();
                last = true;
            }
            rcsc::Vector2D pos = ball + rcsc::Vector2D::polar2vector(speed, dir);
            rcsc::Vector2D vel = rcsc::Vector2D::polar2vector(speed, dir) * sp.ballDecay();
            bool reached = false;
            // The ball is stepped from its first-cycle position until it crosses the goal line or
            // 100 steps pass. The goalie is taken to cover 1 m per cycle on top of r0.
            for (int c = 0; std::fabs(pos.x) < phl && c < MAX_SHOOT_SIMULATION; ++c) {
                if (goalie_next.dist(pos) < c + r0) {
                    rcsc::dlog.addText(rcsc::Logger::TEAM,
                                       "bhv_penalty_kick: shoot. goalie can reach. cycle=%.0f target=(%.1f, %.1f) "
                                       "speed=%.1f",
                                       static_cast<double>(c + 1), target.x, target.y, speed);
                    reached = true;
                    break;
                }
                pos += vel;
                vel *= sp.ballDecay();
            }
            if (!reached) {
                rcsc::dlog.addText(rcsc::Logger::TEAM,
                                   "bhv_penalty_kick: shoot. goalie never reach. target=(%.1f, %.1f) speed=%.1f",
                                   target.x, target.y, speed);
                // The slowest clearing speed over both aims wins; on a tie, the first aim is kept.
                if (speed < best_speed) {
                    best_speed = speed;
                    best_target = target;
                }
                break;
            }
            if (last) {
                break;
            }
            speed += 0.4;
        }
    }

    if (best_speed <= sp.ballSpeedMax()) {
        return give(best_target, best_speed);
    }
    return false;
}

bool Bhv_PenaltyKick::doOneKickShoot(rcsc::PlayerAgent* agent)
{
    const rcsc::WorldModel& wm = agent->world();
    const rcsc::ServerParam& sp = rcsc::ServerParam::i();
    // Under the single-kick rule, a ball moving faster than 0.3 means the kick has been made.
    // Nothing more is issued and false is returned.
    if (!sp.penAllowMultKicks() && wm.ball().vel().r() > 0.3) {
        return false;
    }
    const rcsc::Vector2D goal = attacked_goal(wm);
    const rcsc::PlayerObject* goalie = wm.getOpponentGoalie();

    if (!wm.self().isKickable()) {
        rcsc::Body_GoToPoint2009(wm.ball().pos(), 0.4, sp.maxPower(), -1.0, 100, true, 12.0).execute(agent);
        agent->setNeckAction(new rcsc::Neck_TurnToBall());
        return true;
    }
    // The shot waits until the ball lies within 3 degrees of the body direction, turning one step
    // at a time.
    if ((wm.ball().angleFromSelf() - wm.self().body()).abs() > 3.0) {
        rcsc::Body_TurnToBall(1).execute(agent);
        agent->setNeckAction(new rcsc::Neck_TurnToPoint(goalie ? goalie->pos() : goal));
        return true;
    }

    rcsc::Vector2D target = goal;
    if (goalie) {
        target.y = sp.goalHalfWidth() - 1.0;
        const double ky = goalie->pos().y;
        // The aim goes to the post opposite the goalie. A goalie above y = 0.5 gets the negative
        // post. A central goalie, seen within a cycle and facing a positive angle, gets it too.
        // For example, a goalie at y = 2 gives target.y = -(ghw - 1).
        if ((std::fabs(ky) > 0.5 && ky > 0.0)
            || (std::fabs(ky) <= 0.5 && goalie->bodyCount() <= 1 && goalie->body().degree() > 0.0)) {
            target.y = -target.y;
        }
    }
    // ballSpeedMax cannot be reached in one kick from a ball at rest, and without force mode
    // no kick would ever go out (every single-kick shot a miss by timeout): kick as fast as
    // this one kick can toward the same target.
    rcsc::Body_KickOneStep(target, sp.ballSpeedMax(), true).execute(agent);
    return true;
}

bool Bhv_PenaltyKick::doDribble(rcsc::PlayerAgent* agent)
{
    const rcsc::WorldModel& wm = agent->world();
    const rcsc::ServerParam& sp = rcsc::ServerParam::i();
    const WorldModelHighLevel high;
    const rcsc::PlayerObject* goalie = wm.getOpponentGoalie();
    const rcsc::Vector2D me = wm.self().pos();
    const rcsc::Vector2D goal = attacked_goal(wm);

    if (!goalie) {
        // With no goalie known, the taker dribbles 10 m along x from the ball, in the direction
        // given by high.sign of the ball's x.
        const rcsc::Vector2D target = wm.ball().pos() + rcsc::Vector2D(high.sign(wm.ball().pos().x) * 10.0, 0.0);
        rcsc::Body_Dribble2008(target, 1.2, sp.maxPower(), 10, true).execute(agent);
        agent->setNeckAction(new rcsc::Neck_TurnToBall());
        return true;
    }

    const double m = std::fabs(me.x);
    const double y = me.y;
    const rcsc::Vector2D k = goalie->pos();
    // d is the goalie's distance less up to 5 cycles of staleness, so an older sighting counts as
    // nearer.
    const double d = goalie->distFromSelf() - std::min(goalie->posCount(), 5);
    const double x = std::fabs(k.x);
    rcsc::Vector2D target = goal;

    // When the taker is farther from the centre line than the goalie, it has passed it. From |x|
    // of 17.5 or more, a slow kick at speed 3 rolls the ball on toward the goal.
    if (m > x) {
        if (52.5 - m <= 35.0) {
            rcsc::Body_KickMultiStep(goal, 3.0, false).execute(agent);
            agent->setNeckAction(new rcsc::Neck_TurnToPoint(k));
            return true;
        }
    } else if (x > 30.0) {
        // Zig-zag toward the goal, switching sides every 2 m of distance to the goalie.
        const int dist = static_cast<int>(me.dist(k));
        // For example, a goalie 10 m away gives 10 % 4 = 2, so z = -1. A gap of 14 m then targets
        // (side, -40).
        const double z = (dist % 4 == 2 || dist % 4 == 3) ? -1.0 : 1.0;
        const double side = high.sign(k.x) * 52.5;
        const double gap = x - m;
        if (gap > 18.0) {
            target = rcsc::Vector2D(side, -20.0 * z);
        } else if (gap > 12.0) {
            target = rcsc::Vector2D(side, 40.0 * z);
        } else if (gap > 6.0) {
            target = rcsc::Vector2D(side, -15.0 * z);
        } else {
            target = rcsc::Vector2D(side, 15.0 * z);
        }
    } else if (d <= 25.0) {
        const double sx = high.sign(k.x) * 8.0;
        target = me + rcsc::Vector2D(sx, y > k.y ? 16.0 : -16.0);
    }

    // Level with the goalie within 4 m and still under 30 in |x|, the taker pushes the ball past
    // with a smart kick instead of dribbling.
    if (std::fabs(m - x) < 4.0 && m < 30.0) {
        rcsc::Body_SmartKick(target, 1.8, 1.7, 1).execute(agent);
    } else {
        rcsc::Body_Dribble2008(target, 1.2, sp.maxPower(), 10, false).execute(agent);
    }
    agent->setNeckAction(new rcsc::Neck_TurnToPoint(k));
    return true;
}

bool Bhv_PenaltyKick::doGoalieWait(rcsc::PlayerAgent* agent)
{
    const rcsc::WorldModel& wm = agent->world();
    const rcsc::ServerParam& sp = rcsc::ServerParam::i();
    // The waiting point lies 2 m behind the goal line, 25 m to one side. It is mirrored in x for
    // the far goal, and to y = -25 when we are the left team.
    rcsc::Vector2D wait(-2.0 - sp.pitchHalfLength(), 25.0);
    if (on_far_side(wm)) {
        wait.x = -wait.x;
    }
    if (wm.isOurLeft()) {
        wait.y = -25.0;
    }
    const rcsc::Vector2D face(0.5 * wait.x, 0.0);
    // dist2 is squared, so "within 1 m" holds here. Once there, the goalie faces halfway toward
    // the centre.
    if (wm.self().pos().dist2(wait) < 1.0) {
        rcsc::Body_TurnToPoint(face, 1).execute(agent);
        agent->setNeckAction(new rcsc::Neck_TurnToBall());
    } else {
        rcsc::Body_GoToPoint2009(wait, 0.5, sp.maxDashPower(), -1.0, 100, true, 12.0).execute(agent);
        agent->setNeckAction(new rcsc::Neck_TurnToPoint(face));
    }
    return true;
}

bool Bhv_PenaltyKick::doGoalieSetup(rcsc::PlayerAgent* agent)
{
    const rcsc::WorldModel& wm = agent->world();
    const rcsc::ServerParam& sp = rcsc::ServerParam::i();
    // Setup happens 39 m from the centre on the goal in use. Only once the go-to issues nothing
    // does the goalie turn to the ball, and it does not turn when its body already lies along the
    // goal line.
    const rcsc::Vector2D point(on_far_side(wm) ? 39.0 : -39.0, 0.0);
    if (rcsc::Body_GoToPoint2009(point, 0.5, sp.maxDashPower(), -1.0, 100, true, 12.0).execute(agent)) {
        agent->setNeckAction(new rcsc::Neck_TurnToBall());
        return true;
    }
    if (!body_along_goal_line(wm)) {
        rcsc::Body_TurnToPoint(wm.ball().pos(), 1).execute(agent);
    }
    agent->setNeckAction(new rcsc::Neck_TurnToPoint(rcsc::Vector2D(0.0, 0.0)));
    return true;
}

bool Bhv_PenaltyKick::doGoalie(rcsc::PlayerAgent* agent)
{
    const rcsc::WorldModel& wm = agent->world();
    const rcsc::ServerParam& sp = rcsc::ServerParam::i();
    // The catch box is the penalty area, 1 m narrower on each side and 1 m shorter at its front.
    // On the far side it starts at theirPenaltyAreaLineX + 1 and ends on the goal line.
    const rcsc::Vector2D top_left(on_far_side(wm) ? sp.theirPenaltyAreaLineX() + 1.0 : -sp.pitchHalfLength(),
                                  1.0 - sp.penaltyAreaHalfWidth());
    const rcsc::Rect2D area(top_left, sp.penaltyAreaLength() - 1.0, sp.penaltyAreaWidth() - 2.0);

    // A catch is tried only when the ball is at least 0.05 inside the catchable distance, so an
    // edge-of-reach ball is not tried.
    if (wm.ball().distFromSelf() < wm.self().catchableArea() - 0.05 && area.contains(wm.ball().pos())) {
        rcsc::dlog.addText(rcsc::Logger::TEAM, "%s:%d: goalie try to catch", "bhv_penalty_kick", __LINE__);
        // A ball behind the goalie's back cannot be caught (the catch is refused): it is
        // cleared or chased below, not left to roll into the goal.
        if (agent->doCatch()) return true;
    }
    if (wm.self().isKickable()) {
        rcsc::Body_ClearBall2009().execute(agent);
        agent->setNeckAction(new rcsc::Neck_TurnToBall());
        return true;
    }
    if (!sp.penAllowMultKicks()) {
        const double speed2 = wm.ball().vel().r2();
        // Under the single-kick rule, a stopped ball more than 1 m short of the penalty mark's x
        // sends the goalie back to setup. A moving ball is chased.
        if (speed2 < 0.01 && std::fabs(wm.ball().pos().x) < sp.pitchHalfLength() - sp.penDistX() - 1.0) {
            return doGoalieSetup(agent);
        }
        if (speed2 > 0.01) {
            return doGoalieSlideChase(agent);
        }
        return doGoalieBasicMove(agent);
    }
    return doGoalieBasicMove(agent);
}

bool Bhv_PenaltyKick::doGoalieSlideChase(rcsc::PlayerAgent* agent)
{
    const rcsc::WorldModel& wm = agent->world();
    const rcsc::ServerParam& sp = rcsc::ServerParam::i();
    const rcsc::Vector2D me = wm.self().pos();
    // The ball's path is a ray from its position along its velocity. It is crossed with the
    // goalie's body line to find where to stand.
    const rcsc::Ray2D ball_ray(wm.ball().pos(), wm.ball().vel().th());
    const bool along = body_along_goal_line(wm);
    // Off the goal line the body line is the one the goalie is about to turn onto. A ball
    // whose path never meets it (already past the goalie) is intercepted at once: turning
    // onto the line first would undo the intercept's turn every other cycle.
    const rcsc::Line2D body_line(me, along ? wm.self().body() : rcsc::AngleDeg(90.0));
    const rcsc::Vector2D x = rcsc::Line2D::intersection(ball_ray.line(), body_line);
    const bool path_meets_line = x.isValid() && ball_ray.inRightDir(x, 10.0);

    // When the path crosses the line but the body is not yet along it, the goalie turns to +y or
    // -y, whichever matches its body angle's sign.
    if (!along && path_meets_line) {
        const double y = wm.self().body().degree() < 0.0 ? -100.0 : 100.0;
        rcsc::Body_TurnToPoint(rcsc::Vector2D(me.x, y), 1).execute(agent);
        agent->setNeckAction(new rcsc::Neck_TurnToBall());
        return true;
    }

    if (!path_meets_line) {
        rcsc::Body_Intercept2009(false, rcsc::Vector2D::INVALIDATED).execute(agent);
    } else if (me.dist(x) < 0.7 * sp.catchAreaLength()) {
        rcsc::Body_StopDash(false).execute(agent);
    } else {
        double power = sp.maxDashPower();
        if (((x - me).th() - wm.self().body()).abs() > 90.0) {
            power = -power;
        }
        agent->doDash(power, 0.0);
    }
    agent->setNeckAction(new rcsc::Neck_TurnToBall());
    return true;
}

bool Bhv_PenaltyKick::doGoalieBasicMove(rcsc::PlayerAgent* agent)
{
    const rcsc::WorldModel& wm = agent->world();
    const rcsc::ServerParam& sp = rcsc::ServerParam::i();
    const double d = wm.ball().distFromSelf();

    // The tolerance and the outward step shrink as the ball nears. At 10 m they are 0.5 and 1.5;
    // under 7 m the goalie no longer steps out.
    float y_tol = 1.4f;
    if (d < 17.0) y_tol = 0.7f;
    if (d < 12.0) y_tol = 0.5f;
    if (d < 9.0) y_tol = 0.4f;
    float x_step = 5.0f;
    if (d < 15.0) x_step = 3.0f;
    if (d < 12.0) x_step = 1.5f;
    if (d < 7.0) x_step = 0.0f;
    if (on_far_side(wm)) x_step = -x_step;

    // Two tackles are tried first, with arguments 0.9/80 and then 0.85/60. The second runs only if
    // the first issued nothing.
    if (Bhv_BasicTackle(0.9, 80.0).execute(agent) || Bhv_BasicTackle(0.85, 60.0).execute(agent)) {
        return true;
    }

    const rcsc::Vector2D me = wm.self().pos();
    const rcsc::Vector2D ball = wm.ball().pos();
    // The taker is the opponent nearest the ball; with none known, case a is skipped.
    const rcsc::PlayerObject* taker = wm.opponentsFromBall().empty() ? nullptr : wm.opponentsFromBall().front();
    // The ball counts as ahead when it is more than 6 m nearer the centre line than the goalie.
    const bool ball_ahead = std::fabs(ball.x) < std::fabs(me.x) - 6.0;

    // When the goalie is level with the taker in |y|, it charges the taker. When it is not level,
    // it steps outward by x_step and 10 m toward the ball's side.
    if (taker && std::fabs(std::fabs(me.y) - std::fabs(taker->pos().y)) < y_tol && ball_ahead) {
        rcsc::Body_GoToPoint2009(taker->pos(), 0.3, sp.maxDashPower(), -1.0, 100, true, 12.0).execute(agent);
    } else if (ball_ahead) {
        const rcsc::Vector2D target(me.x + x_step, ball.y > me.y ? me.y + 10.0 : me.y - 10.0);
        rcsc::Body_GoToPoint2009(target, 0.3, sp.maxDashPower(), -1.0, 100, true, 12.0).execute(agent);
    } else if (std::fabs(ball.x) > std::fabs(me.x) - 6.0 && std::fabs(me.x) > std::fabs(ball.x)) {
        const rcsc::Vector2D q = wm.ball().inertiaPoint(wm.interceptTable().opponentReachCycle());
        const rcsc::Vector2D post(WorldModelHighLevel().sign(ball.x) * 54.5, 0.0);
        // The line from q to the point behind the goal is vertical when q.x is on it: keep
        // our own y instead of dividing by zero.
        float y = static_cast<float>(me.y);
        if (std::fabs(post.x - q.x) > 1.0e-6) {
            // For example, q = (-45, 4) with me.x = -50 gives y = 4 - 4 * 5 / 9.5, about 1.89.
            y = static_cast<float>(q.y + (post.y - q.y) * (me.x - q.x) / (post.x - q.x));
        }
        // A body along the goal line faces +y or -y; a dash moves along the body, so the power's
        // sign is forward when the body faces the side of y, backward otherwise.
        const double toward_y = (y > me.y) == (wm.self().body().degree() > 0.0) ? 1.0 : -1.0;
        // The goalie turns onto the goal line first. With stamina above 2500, it dashes at full
        // power. Otherwise it dashes at 80% of its recovery rate per cycle, only once it is more
        // than 0.5 m off.
        if (!body_along_goal_line(wm)) {
            rcsc::Body_TurnToPoint(rcsc::Vector2D(me.x, me.y + 10.0), 1).execute(agent);
        } else if (wm.self().stamina() > 2500.0 && std::fabs(y - me.y) > LEVEL_TOLERANCE) {
            // Level with the line already (always so on the vertical line): a full dash
            // either way would only take us off it.
            agent->doDash(toward_y * 100.0, 0.0);
        } else if (me.dist(rcsc::Vector2D(me.x, y)) > 0.5) {
            const double sustainable = wm.self().playerType().staminaIncMax() * wm.self().recovery();
            agent->doDash(toward_y * 0.8 * sustainable, 0.0);
        }
    } else {
        // A ball level with the goalie or behind it is intercepted.
        rcsc::Body_Intercept2009(true, rcsc::Vector2D::INVALIDATED).execute(agent);
    }
    agent->setNeckAction(new rcsc::Neck_TurnToBall());
    return true;
}

// Gives a standing point on the bisector of the angle the posts make at the ball, measured out
// from the goal line. A ball deeper than x = -49 puts the goalie at min_x, with y clamped between
// the posts.
rcsc::Vector2D Bhv_PenaltyKick::getGoalieMovePos(const rcsc::Vector2D& ball_pos, const rcsc::Vector2D& my_pos)
{
    const rcsc::ServerParam& sp = rcsc::ServerParam::i();
    const double phl = sp.pitchHalfLength();
    const double ghw = sp.goalHalfWidth();
    const double min_x = 0.9 * sp.catchAreaLength() - phl;
    if (ball_pos.x < -49.0) {
        return rcsc::Vector2D(min_x, std::max(-ghw, std::min(ghw, ball_pos.y)));
    }

    // The bisector of the angle the posts subtend at the ball.
    const rcsc::Vector2D to_left = (rcsc::Vector2D(-phl, -ghw) - ball_pos).setLengthVector(1.0);
    const rcsc::Vector2D to_right = (rcsc::Vector2D(-phl, ghw) - ball_pos).setLengthVector(1.0);
    const rcsc::AngleDeg bisector = (to_left + to_right).th();
    const rcsc::AngleDeg outward = bisector + 180.0;
    const rcsc::Line2D bisector_line(ball_pos, bisector);
    const rcsc::Line2D goal_line(rcsc::Vector2D(-phl, -10.0), rcsc::Vector2D(-phl, 10.0));
    const rcsc::Vector2D intersection = rcsc::Line2D::intersection(bisector_line, goal_line);
    if (!intersection.isValid()) {
        // A bisector parallel to the goal line has no crossing. The goalie then takes the post on
        // the ball's side, or the centre.
        const double y = ball_pos.y > ghw ? ghw : ball_pos.y < -ghw ? -ghw : 0.0;
        return rcsc::Vector2D(min_x, y);
    }

    // Farther out for balls near the penalty area, never closer than the goal half width,
    // never more than 1.5 m beyond the ball.
    const double ball_dist = ball_pos.dist(intersection);
    // With penalty and goal area lengths of 16.5 and 5.5, a ball 20 m out gives 20 * 11 / 36.5 =
    // 6.03. This is raised to a goal half width of 7.01 and kept under 20 - 1.5 = 18.5.
    double dist_from_goal = std::max(ghw, ball_dist * (sp.penaltyAreaLength() - sp.goalAreaLength())
                                              / (sp.penaltyAreaLength() + ball_dist));
    dist_from_goal = std::min(dist_from_goal, std::max(0.0, ball_dist - 1.5));
    // When the goalie is more than 21 degrees off the outward bisector, it stands 10% nearer the
    // goal.
    if (((my_pos - intersection).th() - outward).abs() > 21.0) {
        dist_from_goal *= 0.9;
    }
    rcsc::dlog.addText(rcsc::Logger::TEAM, "%s:%d: goalie move. intersection=(%f, %f) dist_from_goal=%f",
                       "bhv_penalty_kick", __LINE__, intersection.x, intersection.y, dist_from_goal);

    rcsc::Vector2D result = intersection + rcsc::Vector2D::polar2vector(dist_from_goal, outward);
    // The point is never deeper than min_x, just inside the goal line.
    if (result.x < min_x) {
        result.x = min_x;
    }
    return result;
}

bool Bhv_PenaltyKick::doGoalieChaseBall(rcsc::PlayerAgent*)
{
    return false;
}
