/*
 * Plans a kick-and-run for the ball holder: the ball is kicked ahead to a point the player reaches
 * after a turn (or none) and a series of dashes, and IntentionVadrindribble carries out the run in
 * later cycles. execute tries candidate targets in a fixed order. For each target, createSelfCache
 * predicts the player's positions, checkOpponent rejects receive points an opponent reaches no
 * later, and doKick issues the kick. The plan caches are function-local statics refilled on each
 * call, and Clear_Dribble keeps its alternating side in a static shared by every instance.
 */
#include "bhv_vadrindribble.h"

#include "intention_vadrindribble.h"

#include <rcsc/action/body_smart_kick.h>
#include <rcsc/action/neck_turn_to_ball_or_scan.h>
#include <rcsc/action/view_wide.h>
#include <rcsc/common/logger.h>
#include <rcsc/geom/circle_2d.h>
#include <rcsc/geom/ray_2d.h>
#include <rcsc/geom/rect_2d.h>
#include <rcsc/geom/soccer_math.h>
#include <rcsc/param/server_param.h>
#include <rcsc/player/player_agent.h>

#include <algorithm>
#include <cmath>

namespace {

// Length of the kick toward each candidate direction (metres).
constexpr double TARGET_DIST = 20.0;
// Dash plans of this many dashes or fewer are not worth a kick.
constexpr int MIN_DASH_STEP = 5;

}  // namespace

bool Bhv_Vadrindribble::execute(rcsc::PlayerAgent* agent)
{
    const rcsc::WorldModel& wm = agent->world();
    if (!wm.self().isKickable()) return false;

    const rcsc::ServerParam& sp = rcsc::ServerParam::i();
    const rcsc::Vector2D ball = wm.ball().pos();
    const rcsc::Vector2D self_pos = wm.self().pos();

    // Four directions from the ball, 20 m long: toward (50, 0), straight along +x from the
    // player's line, and 15 and 35 degrees toward the ball's side of the pitch (negative angles
    // when ball.y < 0).
    const rcsc::Vector2D targets[4] = {
        ball + rcsc::Vector2D::polar2vector(TARGET_DIST, (rcsc::Vector2D(50.0, 0.0) - ball).th()),
        ball + rcsc::Vector2D::polar2vector(TARGET_DIST, (rcsc::Vector2D(self_pos.x + 20.0, self_pos.y) - ball).th()),
        ball + rcsc::Vector2D::polar2vector(TARGET_DIST, ball.y < 0.0 ? -15.0 : 15.0),
        ball + rcsc::Vector2D::polar2vector(TARGET_DIST, ball.y < 0.0 ? -35.0 : 35.0),
    };
    for (const rcsc::Vector2D& t : targets) {
        // The first target whose plan kicks wins; the order sets the preference.
        if (doKickTurnDashes(agent, adjustTarget(t, ball))) return true;
    }

    // Straight ahead: facing their half, or running into the box in front of their goal.
    const rcsc::Rect2D goal_box =
        rcsc::Rect2D::from_center(sp.pitchHalfLength() - sp.goalAreaLength() * 0.5, 0.0, sp.goalAreaLength(), 30.0);
    const rcsc::Ray2D body_ray(self_pos, wm.self().body());
    // Either the body points within 15 degrees of +x, or the body ray crosses the box in front of
    // their goal (goal area length deep, 30 m wide).
    if (wm.self().body().abs() <= 15.0 || goal_box.intersection(body_ray, nullptr, nullptr) > 0) {
        agent->debugClient().addRectangle(goal_box);
        if (doKickDashes(agent)) return true;
    }

    // Toward the far end of the pitch at the player's side, from the middle outwards.
    std::vector<double> side_ys;
    const double self_abs_y = std::fabs(self_pos.y);
    // Example: self at y = -12 gives ys 0, 5, 10, then 12, so targets (42, 0), (42, -5), (42, -10)
    // and (42, -12). The 30 m cap stops the steps, but the player's own |y| is always added last.
    for (double y = 0.0; y < self_abs_y && y < 30.0; y += 5.0) side_ys.push_back(y);
    side_ys.push_back(self_abs_y);
    for (double y : side_ys) {
        const rcsc::Vector2D target(42.0, self_pos.y < 0.0 ? -y : y);
        // Targets more than 40 degrees off +x from the player are skipped.
        if ((target - self_pos).th().abs() > 40.0) continue;
        if (doKickTurnDashes(agent, target)) return true;
    }
    return false;
}

rcsc::Vector2D Bhv_Vadrindribble::adjustTarget(rcsc::Vector2D target, const rcsc::Vector2D& ball)
{
    // Example: ball (36, 5), target (52, 12): 12 > 6 so y becomes 5, then x is cut to 45, giving
    // (45, 5).
    if (ball.x > 33.0 && target.absY() > ball.absY() + 1.0) target.y = ball.y;
    if (target.x > 45.0) target.x = 45.0;
    // Only the upper bound exists.
    if (target.y > 30.0) target.y = 30.0;
    return target;
}

bool Bhv_Vadrindribble::doKickTurnDashes(rcsc::PlayerAgent* agent, const rcsc::Vector2D& target)
{
    // Refilled by createSelfCache on every call; only the current call's entries are read.
    static std::vector<rcsc::Vector2D> self_state;

    const rcsc::WorldModel& wm = agent->world();
    const rcsc::ServerParam& sp = rcsc::ServerParam::i();
    const rcsc::Vector2D final_point = wm.self().inertiaFinalPoint();
    const rcsc::AngleDeg dash_angle = (target - final_point).th();
    const double angle_diff = (dash_angle - wm.self().body()).abs();
    // Targets more than 120 degrees off the body are not tried.
    if (angle_diff > 120.0) return false;

    const double target_dist = final_point.dist(target);
    double turn_margin = 180.0;
    if (wm.self().kickableArea() < target_dist) {
        // The angle within which the target still falls in the kickable area: kickable 1 m at 20 m
        // gives about 2.9 degrees, which the max below raises to 15.
        turn_margin = rcsc::AngleDeg::asin_deg(wm.self().kickableArea() / target_dist);
    }
    turn_margin = std::max(15.0, turn_margin);
    // A target already inside the margin needs no turn, so the turn plan is refused; straight runs
    // are left to doKickDashes.
    if (turn_margin > angle_diff) {
        rcsc::dlog.addText(rcsc::Logger::TEAM,
                           "__ Vadrindribble doKickTurnDashes target_point=(%.1f %.1f) too small angle_diff=%.1f < "
                           "turn_margin=%.1f",
                           target.x, target.y, angle_diff, turn_margin);
        return false;
    }
    // The turn must fit in one cycle at the current speed, as the plan has only one turn.
    if (wm.self().playerType().effectiveTurn(sp.maxMoment(), wm.self().vel().r()) < angle_diff) {
        rcsc::dlog.addText(rcsc::Logger::TEAM,
                           "__ Vadrindribble doKickTurnDashes target_point=(%.1f %.1f) cannot turn by one step. "
                           "angle_diff=%.1f",
                           target.x, target.y, angle_diff);
        return false;
    }

    createSelfCache(agent, 1, 23, dash_angle, self_state);
    // The cache holds one turn entry ahead of the dash entries, so the dash count is its size
    // minus one.
    const int n_dash = static_cast<int>(self_state.size()) - 1;
    if (n_dash <= MIN_DASH_STEP) {
        rcsc::dlog.addText(rcsc::Logger::TEAM, "bhv_Vadrindribble: too short dash step %d", n_dash);
        return false;
    }
    // Longest run first: the farther the ball goes, the more ground is gained.
    for (int n = n_dash; n > MIN_DASH_STEP; n -= 2) {
        const rcsc::Vector2D receive_point = self_state[n - 1];
        if (checkOpponent(agent, 1, n, receive_point) && doKick(agent, 1, n, receive_point)) return true;
    }
    return false;
}

bool Bhv_Vadrindribble::doKickDashes(rcsc::PlayerAgent* agent)
{
    static std::vector<rcsc::Vector2D> self_state;

    createSelfCache(agent, 0, 18, agent->world().self().body(), self_state);
    // With no turn entry, the cache size is the dash count and index n - 1 is the position after n
    // dashes.
    const int n_dash = static_cast<int>(self_state.size());
    if (n_dash <= MIN_DASH_STEP) {
        rcsc::dlog.addText(rcsc::Logger::TEAM, "bhv_Vadrindribble: too short dash step %d", n_dash);
        return false;
    }
    for (int n = n_dash; n > MIN_DASH_STEP; n -= 2) {
        const rcsc::Vector2D receive_point = self_state[n - 1];
        if (checkOpponent(agent, 0, n, receive_point) && doKick(agent, 0, n, receive_point)) return true;
    }
    return false;
}

void Bhv_Vadrindribble::createSelfCache(const rcsc::PlayerAgent* agent, int n_turn, int n_dash,
                                        const rcsc::AngleDeg& dash_angle, std::vector<rcsc::Vector2D>& cache)
{
    const rcsc::WorldModel& wm = agent->world();
    const rcsc::ServerParam& sp = rcsc::ServerParam::i();
    const rcsc::PlayerType& type = wm.self().playerType();

    cache.clear();
    cache.reserve(std::max(0, n_turn + n_dash));

    rcsc::Vector2D pos = wm.self().pos();
    rcsc::Vector2D vel = wm.self().vel();

    // The kick cycle: the player only drifts.
    pos += vel;
    vel *= type.playerDecay();

    for (int i = 0; i < n_turn; ++i) {
        pos += vel;
        vel *= type.playerDecay();
        cache.push_back(pos);
    }

    // One cycle's recovery is added for the kick cycle, then the stamina model waits out the turn
    // cycles and one more.
    double stamina = wm.self().stamina() + wm.self().recovery() * type.staminaIncMax();
    double effort = wm.self().effort();
    double recovery = wm.self().recovery();
    type.predictStaminaAfterWait(sp, n_turn + 1, &stamina, &effort, &recovery);
    // Dashes stop before the stamina reaches 350 above the recovery-decrease threshold.
    const double reserve = sp.recoverDecThrValue() + 350.0;

    const rcsc::Vector2D ball = wm.ball().pos();
    for (int i = 0; i < n_dash; ++i) {
        if (reserve > stamina) break;

        // Dash power is the stamina above the reserve, capped: 30 above the reserve gives power
        // 30.
        double power = std::min(std::max(0.0, stamina - reserve), sp.maxPower());
        double accel = type.dashPowerRate() * std::fabs(power) * effort;
        const double full_accel = accel;
        // normalizeAccel lowers accel when the full push would pass the player's top speed.
        if (type.normalizeAccel(vel, dash_angle, &accel)) {
            // At the speed limit the stamina model charges only the power actually needed.
            // A zero (or non-finite) acceleration has no ratio: the power stays.
            if (full_accel > 0.0 && std::isfinite(full_accel)) power *= accel / full_accel;
        }
        vel += rcsc::Vector2D::polar2vector(accel, dash_angle);
        pos += vel;

        // Stops 3.5 m before the goal line; the position that crosses is not cached.
        if (pos.x > sp.pitchHalfLength() - 3.5) break;
        // Near a touch line (within 3.5 m) the run stops only when it lies farther toward that
        // line than the ball.
        if (pos.absY() > sp.pitchHalfWidth() - 3.5) {
            const double dir = (pos - ball).th().degree();
            if ((pos.y > 0.0 && dir > 0.0) || (pos.y < 0.0 && dir < 0.0)) break;
        }

        vel *= type.playerDecay();
        type.predictStaminaAfterOneDash(sp, power, &stamina, &effort, &recovery);
        cache.push_back(pos);
    }
}

bool Bhv_Vadrindribble::checkOpponent(const rcsc::PlayerAgent* agent, int n_turn, int n_dash,
                                      const rcsc::Vector2D& receive_point)
{
    const rcsc::WorldModel& wm = agent->world();
    const rcsc::ServerParam& sp = rcsc::ServerParam::i();
    const rcsc::Vector2D self_pos = wm.self().pos();

    // Step 1: nobody around on the way to their goal.
    const rcsc::Vector2D goal(52.5, sp.goalHalfWidth());
    const rcsc::AngleDeg goal_angle = (goal - self_pos).th();
    const rcsc::Circle2D ahead(self_pos + rcsc::Vector2D::polar2vector(6.0, goal_angle), 6.0);
    const rcsc::Sector2D cone(self_pos - rcsc::Vector2D::polar2vector(1.0, goal_angle), 2.5, 15.0,
                              goal_angle - 45.0, goal_angle + 45.0);
    // An early pass: clear ground ahead and in the cone toward the goal, the body within 60
    // degrees of it, nobody in a 22 m sector and the goalie more than 17 m away accept any receive
    // point without a per-opponent check.
    if (!wm.existOpponentIn(ahead, 10, false) && !wm.existOpponentIn(cone, 10, false) &&
        (wm.self().body() - goal_angle).abs() <= 60.0) {
        const rcsc::Sector2D wide(self_pos, 1.0, 22.0, goal_angle - 60.0, goal_angle + 60.0);
        const rcsc::PlayerObject* goalie = wm.getOpponentGoalie();
        const rcsc::Vector2D goalie_pos = goalie ? goalie->pos() : rcsc::Vector2D(52.5, 0.0);
        if (!wm.existOpponentIn(wide, 20, false) && goalie_pos.dist(self_pos) > 17.0) return true;
    }

    // Step 2: every opponent's turns and dashes to the receive point.
    const int n_self = n_turn + n_dash;
    for (const rcsc::PlayerObject* opp : wm.opponentsFromSelf()) {
        const rcsc::PlayerType& type = *opp->playerTypePtr();

        double control = type.kickableArea();
        if (opp->goalie() && receive_point.x > sp.theirPenaltyAreaLineX() &&
            std::fabs(receive_point.y) < sp.penaltyAreaHalfWidth()) {
            control = sp.catchableArea();
        }

        // The fresher of the seen and the estimated state.
        const rcsc::Vector2D opp_pos = opp->posCount() < opp->seenPosCount() ? opp->pos() : opp->seenPos();
        const rcsc::Vector2D opp_vel = opp->velCount() < opp->seenVelCount() ? opp->vel() : opp->seenVel();
        const int vel_count = std::min(opp->velCount(), opp->seenVelCount());

        // A velocity older than one cycle moves the opponent one step; a fresh one is followed by
        // inertia over the player's whole plan plus the kick cycle.
        const rcsc::Vector2D opp_next =
            vel_count > 1 ? opp_pos + opp_vel : rcsc::inertia_n_step_point(opp_pos, opp_vel, n_self + 1, type.playerDecay());
        const double dist = receive_point.dist(opp_next);

        int n_turn_opp = 0;
        // Turns are counted only with a body or velocity under 6 cycles old; otherwise the
        // opponent is assumed to face the point.
        if (opp->bodyCount() <= 5 || vel_count <= 5) {
            const rcsc::AngleDeg to_receive = (receive_point - opp_next).th();
            // With a stale body the opponent's heading is taken from its velocity direction.
            double angle = opp->bodyCount() > 1 ? (to_receive - opp_vel.th()).abs() : (to_receive - opp->body()).abs();
            double margin = 180.0;
            if (dist > control) margin = rcsc::AngleDeg::asin_deg(control / dist);
            margin = std::max(15.0, margin);
            double speed = opp_vel.r();
            // Capped: a type that cannot turn (or a NaN speed) must not keep us here.
            while (angle > margin && n_turn_opp < MAX_OPPONENT_TURNS) {
                angle -= type.effectiveTurn(sp.maxMoment(), speed);
                speed *= type.playerDecay();
                ++n_turn_opp;
            }
        }

        // The distance left after the control radius, less 0.2 m and 1 percent of the opponent's
        // distance from the player, so far opponents count as a little closer.
        const double dash_dist = dist - control - 0.2 - 0.01 * opp->distFromSelf();
        if (dash_dist < 0.0) {
            rcsc::dlog.addText(rcsc::Logger::TEAM,
                               "____ Vadrindribble n_turn=%d n_dash=%d opponent %d(%.1f %.1f) is already at "
                               "receive point (%.1f %.1f)",
                               n_turn, n_dash, opp->unum(), opp_pos.x, opp_pos.y, receive_point.x, receive_point.y);
            return false;
        }

        // Each cycle of position age (at most 5) takes a cycle off, since the opponent may already
        // have moved.
        const int opp_step =
            type.cyclesToReachDistance(dash_dist) + n_turn_opp - rcsc::bound(0, opp->posCount(), 5);
        // A tie loses: with n_self = 8, 7 dash cycles, 1 turn and position count 0 give opp_step
        // 8, and 8 >= 8 rejects the point.
        if (n_self >= opp_step) {
            rcsc::dlog.addText(rcsc::Logger::TEAM,
                               "____ Vadrindribble n_turn=%d n_dash=%d opponent %d (%.1f %.1f) can reach faster "
                               "then self. target=(%.1f %.1f) opp_step=%d opp_turn=%d",
                               n_turn, n_dash, opp->unum(), opp_pos.x, opp_pos.y, receive_point.x, receive_point.y,
                               opp_step, n_turn_opp);
            return false;
        }
    }
    return true;
}

bool Bhv_Vadrindribble::doKick(rcsc::PlayerAgent* agent, int n_turn, int n_dash, const rcsc::Vector2D& receive_point)
{
    const rcsc::WorldModel& wm = agent->world();
    const rcsc::ServerParam& sp = rcsc::ServerParam::i();
    // The first speed that covers the ball's distance in n_turn + n_dash + 1 cycles: 15 m in 11
    // cycles with a decay of 0.94 needs about 15 / 8.23, or 1.82.
    const double first_speed =
        rcsc::calc_first_term_geom_series(wm.ball().pos().dist(receive_point), sp.ballDecay(), n_turn + n_dash + 1);
    // A kick reaching 99 percent of that speed is accepted, in one kick step.
    if (!rcsc::Body_SmartKick(receive_point, first_speed, first_speed * 0.99, 1).execute(agent)) return false;

    agent->setViewAction(new rcsc::View_Wide());
    agent->setNeckAction(new rcsc::Neck_TurnToBallOrScan(2));
    // The run's step count excludes the kick cycle.
    agent->setIntention(new IntentionVadrindribble(receive_point, n_turn + n_dash));
    rcsc::dlog.addText(rcsc::Logger::TEAM, "bhv_Vadrindribble: kick and run to (%.1f %.1f) in %d steps",
                       receive_point.x, receive_point.y, n_turn + n_dash);
    return true;
}

const rcsc::PlayerObject* Bhv_Vadrindribble::getNearestOppInSector(const rcsc::PlayerAgent* agent,
                                                                   const rcsc::Sector2D& sector, double count_thr)
{
    for (const rcsc::PlayerObject* opp : agent->world().opponentsFromSelf()) {
        if (opp->isGhost() || opp->posCount() > count_thr) continue;
        if (sector.contains(opp->pos())) return opp;
    }
    return nullptr;
}

bool Bhv_Vadrindribble::Clear_Dribble(rcsc::PlayerAgent* agent, const rcsc::Vector2D& target, DRIBBLE_TYPE type)
{
    // Shared by every call and every instance; it flips on each call that gets past the checks,
    // whether or not the kick then succeeds.
    static bool leftState = false;

    const rcsc::WorldModel& wm = agent->world();
    const rcsc::ServerParam& sp = rcsc::ServerParam::i();
    const rcsc::Vector2D ball = wm.ball().pos();
    const rcsc::Vector2D self_pos = wm.self().pos();

    const rcsc::PlayerObject* goalie = wm.getOpponentGoalie();
    const rcsc::Vector2D goalie_pos = goalie ? goalie->pos() : rcsc::Vector2D(50.0, 0.0);
    if (ball.dist(goalie_pos) < 15.0 || ball.x > 42.0) return false;

    // Any other type value falls back to the 4 m radius of DRIBBLE_SHORT.
    const double radius = type == DRIBBLE_MIDDLE ? 7.0 : type == DRIBBLE_LONG ? 10.0 : 4.0;
    const rcsc::AngleDeg dir = (target - self_pos).th();
    const rcsc::Sector2D half_disc(self_pos, 0.0, radius, dir - 90.0, dir + 90.0);
    // Only the nearest recent opponent in the half-disc toward the target is compared.
    if (const rcsc::PlayerObject* opp = getNearestOppInSector(agent, half_disc, 10.0)) {
        // Which side of the line from the player to the target each one is on.
        const rcsc::Vector2D line = target - self_pos;
        // Equal signs of the cross products mean the opponent and the ball lie on the same side of
        // the line.
        const bool opp_left = line.outerProduct(opp->pos() - self_pos) >= 0.0;
        const bool ball_left = line.outerProduct(ball - self_pos) >= 0.0;
        if (opp_left == ball_left) return false;
    }

    const rcsc::Vector2D kick_target(target.x, target.y + (leftState ? CLEAR_Y_OFFSET : -CLEAR_Y_OFFSET));
    leftState = !leftState;
    // The ball should still roll at walking pace when it gets there.
    const double first_speed =
        std::min(sp.ballSpeedMax(), rcsc::calc_first_term_geom_series_last(0.5, ball.dist(kick_target), sp.ballDecay()));
    // Accepted at 80 percent of that speed, with up to two kick steps.
    return rcsc::Body_SmartKick(kick_target, first_speed, first_speed * 0.8, 2).execute(agent);
}
