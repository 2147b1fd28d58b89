/*
 * Movement for the attacking roles: a forward's run along the offside line with an optional
 * break-away, an offensive half, a side forward, a centre forward, and marker avoidance in open
 * play and set plays. Each role tries a tackle first, then decides from the intercept table's
 * reach cycles whether to intercept, then builds a target from home_, picks a dash power and
 * queues a body and a neck action. Side, centre and offensive half end in avoidMarkerTrigger,
 * which may move the player again and decides their result. home_ and break_away_ok_ are members
 * shared by all these methods; the stamina-recovery flags and the set-play avoid index are
 * function statics, kept from call to call.
 */
#include "AdvanceMove.h"

#include "bhv_basic_move.h"
#include "intention_break_away.h"

#include "../defence/bhv_basic_tackle.h"

#include <rcsc/action/body_go_to_point.h>
#include <rcsc/action/body_intercept.h>
#include <rcsc/action/body_turn_to_angle.h>
#include <rcsc/action/neck_turn_to_ball.h>
#include <rcsc/action/neck_turn_to_ball_or_scan.h>
#include <rcsc/action/neck_turn_to_goalie_or_scan.h>
#include <rcsc/action/neck_turn_to_low_conf_teammate.h>
#include <rcsc/action/view_normal.h>
#include <rcsc/common/logger.h>
#include <rcsc/geom/circle_2d.h>
#include <rcsc/geom/line_2d.h>
#include <rcsc/geom/sector_2d.h>
#include <rcsc/message/say_messages.h>
#include <rcsc/param/player_type.h>
#include <rcsc/param/server_param.h>
#include <rcsc/player/player_agent.h>
#include <rcsc/player/world_model.h>

#include <algorithm>
#include <cmath>
#include <iostream>

namespace {

// Dash rates at or below this cannot be divided by: the braking dash is left to the go-to.
constexpr double MIN_DASH_RATE = 1.0e-10;

// The intercept table's reach cycles: this player, the fastest teammate, the fastest opponent.
struct ReachCycles {
    int self;
    int mate;
    int opp;
};

// Field order matters: callers unpack the result as [self_min, mate_min, opp_min].
ReachCycles reach_cycles(const rcsc::WorldModel& wm)
{
    const rcsc::InterceptTable& table = wm.interceptTable();
    return {table.selfReachCycle(), table.teammateReachCycle(), table.opponentReachCycle()};
}

// The nearest opponent to this player (no ghost, seen within 19 cycles) whose next position
// lies within `radius` of `point`; null when there is none.
const rcsc::PlayerObject* find_marker(const rcsc::WorldModel& wm, const rcsc::Vector2D& point, double radius)
{
    // opponentsFromSelf runs nearest first, so the first match is the nearest. pos + vel is the
    // opponent's place one cycle ahead.
    for (const rcsc::PlayerObject* opp : wm.opponentsFromSelf()) {
        if (!opp->isGhost() && opp->posCount() <= 19 && (opp->pos() + opp->vel()).dist(point) < radius) {
            return opp;
        }
    }
    return nullptr;
}

// Keeps a stamina-recovery state: set when `start`, else cleared when `stop`.
void update_recover_mode(bool& recover_mode, bool start, bool stop)
{
    // start wins when both hold; when neither holds the flag keeps its old value, which gives the
    // hysteresis band (for getDashPower, stamina between 40 % and 70 % of the maximum).
    if (start) {
        recover_mode = true;
    } else if (stop) {
        recover_mode = false;
    }
}

}  // namespace

// ---------------------------------------------------------------------------- helpers

void AdvanceMove::goToPoint(rcsc::PlayerAgent* agent, const rcsc::Vector2D& target)
{
    // When the go-to queues nothing, the body turns to angle 0, toward the opponents' goal (+x),
    // so a command is still sent this cycle.
    if (!rcsc::Body_GoToPoint2009(target, 1.0, rcsc::ServerParam::i().maxPower(), 100.0, 0, true, 20.0)
             .execute(agent)) {
        rcsc::Body_TurnToAngle(rcsc::AngleDeg(0.0)).execute(agent);
    }
}

bool AdvanceMove::avoidMarkerTrigger(rcsc::PlayerAgent* agent)
{
    const rcsc::WorldModel& wm = agent->world();
    const rcsc::InterceptTable& table = wm.interceptTable();
    const rcsc::AngleDeg ball_dir = (wm.ball().pos() - wm.self().pos()).th();
    // The sector's vertex is shifted by (2, 2) from the player and spans 0 to 5 m within 35°
    // either side of the ball's direction.
    const rcsc::Sector2D front(wm.self().pos() + rcsc::Vector2D(2.0, 2.0), 0.0, 5.0, ball_dir - 35.0,
                               ball_dir + 35.0);
    // Avoid only while our side holds or will first reach the ball and no opponent can kick it.
    if (wm.existOpponentIn(front, 10, true)
        && (wm.existKickableTeammate() || table.teammateReachCycle() < table.opponentReachCycle())
        && !wm.existKickableOpponent()) {
        rcsc::dlog.addText(rcsc::Logger::TEAM, "AdvanceMove: marker in front. avoid");
        return doAvoidMarker(agent);
    }
    return false;
}

// Returns false on every call, so executeAggresive always goes on to doIntercept.
bool AdvanceMove::doForestall(rcsc::PlayerAgent* /*agent*/)
{
    return false;
}

bool AdvanceMove::doIntercept(rcsc::PlayerAgent* agent)
{
    const rcsc::WorldModel& wm = agent->world();
    const auto [self_min, mate_min, opp_min] = reach_cycles(wm);

    // Example: mate 3 and self 4 meet the first clause, and mate 5 with self 6 meets the second. A
    // teammate reaching the ball within one cycle stops both clauses.
    if ((mate_min >= 2 && self_min <= 4) || (mate_min >= 4 && self_min <= mate_min + 1)) {
        // Face the goal line, a little toward the centre when already central.
        const double self_y = wm.self().pos().y;
        // face_y for y = 5 is 4 and for y = 15 is 13.5; at y = 25 it stays 25. The face point lies
        // on the opponents' goal line, x = 52.5.
        double face_y = self_y;
        if (std::fabs(self_y) < 10.0) {
            face_y = self_y * 0.8;
        } else if (std::fabs(self_y) < 20.0) {
            face_y = self_y * 0.9;
        }
        rcsc::dlog.addText(rcsc::Logger::TEAM, "AdvanceMove: (doIntercept) self=%d mate=%d", self_min, mate_min);
        rcsc::Body_Intercept2009(true, rcsc::Vector2D(52.5, face_y)).execute(agent);
        agent->setNeckAction(new rcsc::Neck_TurnToBallOrScan(-1));
        return true;
    }
    return false;
}

bool AdvanceMove::checkEscapePoint(rcsc::PlayerAgent* agent)
{
    const rcsc::WorldModel& wm = agent->world();
    // Only checked within 35 m of the centre line toward the opponents' goal.
    if (wm.self().pos().x < 35.0) {
        return false;
    }
    const rcsc::PlayerObject* goalie = wm.getOpponentGoalie();
    // A known goalie seen more than 2 cycles ago skips the check; with no goalie known, the check
    // goes on.
    if (goalie && goalie->posCount() > 2) {
        return false;
    }
    // The escape point is on the other side of the centre from the player.
    const rcsc::Vector2D escape = wm.self().pos().y > 0.0 ? rcsc::Vector2D(46.0, -7.0) : rcsc::Vector2D(46.0, 7.0);
    // A direction seen within the last cycle needs no look. The function only tests; executeCenter
    // leaves the neck unset when it returns true.
    if (wm.dirCount((escape - wm.self().pos()).th()) <= 1) {
        return false;
    }
    // 100 degrees itself counts as within reach.
    return agent->effector().queuedNextAngleFromBody(escape).abs() <= 100.0;
}

// ---------------------------------------------------------------------------- forwards' run

bool AdvanceMove::executeAggresive(rcsc::PlayerAgent* agent)
{
    rcsc::dlog.addText(rcsc::Logger::TEAM, "AdvanceMove: executeAggresive");

    // The first step that queues an action wins: tackle, forestall, intercept, then the
    // positioning below.
    if (Bhv_BasicTackle(0.75, 90.0).execute(agent)) {
        return true;
    }
    if (doForestall(agent)) {
        return true;
    }
    if (doIntercept(agent)) {
        return true;
    }

    const rcsc::WorldModel& wm = agent->world();
    const rcsc::ServerParam& sp = rcsc::ServerParam::i();
    const auto [self_min, mate_min, opp_min] = reach_cycles(wm);
    const rcsc::Vector2D self_pos = wm.self().pos();
    // ball_pt is where the ball lies when the fastest teammate reaches it. max_x, the further of
    // that point and the offside line, is the forward limit.
    const rcsc::Vector2D ball_pt = wm.ball().inertiaPoint(mate_min);
    const double offside_x = wm.offsideLineX();
    const double max_x = std::max(offside_x, ball_pt.x);

    rcsc::Vector2D target = home_;
    // Once past max_x (but short of 42), the player keeps its own y instead of returning to
    // home_.y.
    if (self_pos.x > max_x && self_pos.x < 42.0) {
        target.y = self_pos.y;
    }
    if (std::fabs(ball_pt.y - home_.y) < 15.0 || ball_pt.x > max_x - 5.0) {
        target.x = std::min(home_.x, max_x - 1.5);
    } else {
        target.x = std::min(home_.x, max_x - 3.0);
    }

    // Within 5 m of the target and with the teammate not about to receive, move 2 m in y off an
    // opponent near the target that stands within 2 m of its y.
    if (mate_min > 2 && self_pos.dist2(target) < 25.0) {
        double opp_dist = 0.0;
        const rcsc::PlayerObject* opp = wm.getOpponentNearestTo(target, 10, &opp_dist);
        if (opp && opp_dist < 4.0 && std::fabs(opp->pos().y - target.y) < 2.0) {
            target.y = target.y > opp->pos().y ? opp->pos().y + 2.0 : opp->pos().y - 2.0;
        }
    }
    // With the teammate about to receive, hold the lane the player already has, mostly on its own
    // y.
    if (mate_min <= 2 && std::fabs(self_pos.y - home_.y) < 3.0) {
        target.y = self_pos.y * 0.9 + home_.y * 0.1;
    }

    bool full_power = false;
    bool break_away = false;
    // Run only while our side has or will win the ball.
    if (wm.existKickableTeammate() || mate_min <= 5 || opp_min + 1 >= mate_min) {
        if (self_pos.x > max_x) {
            // Offside: get wide of the ball's line so a pass can come back.
            if (std::fabs(ball_pt.y - target.y) < 4.0) {
                const double ball_abs_y = std::fabs(wm.ball().pos().y);
                const bool wide = std::fabs(self_pos.y) > ball_abs_y;
                double y = 0.0;
                // Example: ball at y = 12 and player at y = -14 (wider than the ball) give y = 15,
                // then -15 on the player's own side. The sign follows the player, not the ball.
                if (ball_abs_y > 25.0) {
                    y = wide ? 30.0 : 20.0;
                } else if (ball_abs_y > 20.0) {
                    y = wide ? 25.0 : 15.0;
                } else if (ball_abs_y > 15.0) {
                    y = wide ? 20.0 : 10.0;
                } else if (ball_abs_y > 10.0) {
                    y = wide ? 15.0 : 5.0;
                } else if (ball_abs_y > 5.0) {
                    y = wide ? 10.0 : 0.0;
                } else {
                    y = wide ? 5.0 : -5.0;
                }
                target.y = self_pos.y < 0.0 ? -y : y;
                rcsc::dlog.addText(rcsc::Logger::TEAM, "AdvanceMove: (executeAggresive) offside. target y=%.1f", target.y);
            }
        } else if (break_away_ok_ && mate_min <= 2 && opp_min > 2 && ball_pt.x > offside_x - 10.0
                   && wm.self().stamina() > sp.staminaMax() * 0.8 && 5.0 < self_pos.x && self_pos.x < 27.0
                   && max_x - 7.0 < self_pos.x && self_pos.x < max_x - 1.0 && self_pos.x < ball_pt.x + 10.0
                   && (std::fabs(ball_pt.y - self_pos.y) < 8.0 || (ball_pt - self_pos).th().abs() < 110.0)
                   && self_pos.dist(ball_pt) < 20.0 && std::fabs(home_.y - self_pos.y) < 15.0) {
            // Reached only when every break-away condition above holds: a fresh teammate
            // reception, a rested player just behind max_x, near the ball and its home lane.
            full_power = true;
            // n is the cycles to reach max_x. The run starts only if the teammate gets the ball at
            // least 2 cycles sooner; with n = 6 that means mate_min 4 or less.
            const int n = wm.self().playerType().cyclesToReachDistance(max_x - self_pos.x);
            if (mate_min < n - 1) {
                break_away = true;
                // 20 m ahead, capped at x = 50, and a y blended 80 % from the player and 20 % from
                // the ball.
                target.assign(std::min(self_pos.x + 20.0, 50.0), self_pos.y * 0.8 + ball_pt.y * 0.2);
                // A run drifting wide beyond the home lane returns to home_.y.
                if (std::fabs(target.y) > 8.0 && std::fabs(target.y) > std::fabs(home_.y)) {
                    target.y = home_.y;
                }
                rcsc::dlog.addText(rcsc::Logger::TEAM, "AdvanceMove: (executeAggresive) break away to (%.1f %.1f)",
                                   target.x, target.y);
            }
        }
    }

    // A run at full power skips getDashPower and its recovery state.
    const double dash_power = full_power ? sp.maxPower() : getDashPower(agent, target);

    // getDashPower gives 0 in recovery when the player's stamina increment is 30 or less, and this
    // rest branch then takes over.
    if (dash_power < 1.0) {
        // Resting: stand side-on to the ball so it stays in view.
        rcsc::AngleDeg body_angle = wm.ball().angleFromSelf() + 90.0;
        if (body_angle.abs() > 90.0) {
            body_angle += 180.0;
        }
        rcsc::Body_TurnToAngle(body_angle).execute(agent);
        agent->setNeckAction(new rcsc::Neck_TurnToBallOrScan(-1));
        return true;
    }

    // Example: a ball 20 m away in x gives 4.25. The second rule, for a forward move onside of
    // over 1 m, lowers it to at most 1: a ball 3 m from the target gives 0.8.
    double dist_thr = std::max(1.0, std::fabs(wm.ball().pos().x - self_pos.x) * 0.2 + 0.25);
    if (target.x > self_pos.x - 0.5 && self_pos.x < offside_x && std::fabs(target.x - self_pos.x) > 1.0) {
        dist_thr = std::min(1.0, wm.ball().pos().dist(target) * 0.1 + 0.5);
    }

    agent->debugClient().setTarget(target);
    agent->debugClient().addMessage("Advance%.0f", dash_power);

    const rcsc::Vector2D my_inertia = wm.self().inertiaPoint(mate_min);
    const double dash_rate = wm.self().dashRate();
    // The dash below is at angle 0 relative to the body, so it needs the body facing nearly +x;
    // MIN_DASH_RATE guards the division.
    if (mate_min <= 5 && wm.self().stamina() > sp.staminaMax() * 0.6 && my_inertia.dist(target) > dist_thr
        && (my_inertia.x > target.x || my_inertia.x > offside_x) && std::fabs(my_inertia.x - target.x) < 3.0
        && wm.self().body().abs() < 15.0 && dash_rate > MIN_DASH_RATE) {
        // Stop on the line instead of drifting past it.
        double power = (std::min(target.x, offside_x) - self_pos.x - wm.self().vel().x) / dash_rate;
        power = sp.normalizePower(wm.self().getSafetyDashPower(power));
        rcsc::dlog.addText(rcsc::Logger::TEAM, "AdvanceMove: (executeAggresive) braking dash %.1f", power);
        agent->doDash(power, rcsc::AngleDeg(0.0));
    } else if (rcsc::Body_GoToPoint2009(target, dist_thr, dash_power, 100.0, 0, true, 25.0).execute(agent)) {
        // A queued break-away run is announced as a pass request and handed to IntentionBreakAway
        // for the following cycles.
        if (break_away) {
            agent->addSayMessage(new rcsc::PassRequestMessage(target));
            agent->setIntention(new IntentionBreakAway(target, 10, wm.time()));
            agent->addSayMessage(new rcsc::PassRequestMessage(target));
        }
    } else if (self_pos.x > offside_x - 0.1) {
        if (!rcsc::Body_GoToPoint2009(rcsc::Vector2D(offside_x - 0.5, self_pos.y), 0.3, dash_power, 1.0, 0, true, 25.0)
                 .execute(agent)) {
            rcsc::Body_TurnToAngle(rcsc::AngleDeg(0.0)).execute(agent);
        }
    } else {
        rcsc::Body_TurnToAngle(rcsc::AngleDeg(0.0)).execute(agent);
    }

    // Neck threshold: 2 with a wide next view and 1 with a normal one, only when the next see
    // comes before the opponents reach the ball; otherwise -1.
    const rcsc::ViewWidth next_view = agent->effector().queuedNextViewWidth();
    const bool see_before_opp = opp_min > agent->effector().queuedNextSeeCycles();
    int count_thr = 0;
    if (next_view.type() == rcsc::ViewWidth::WIDE && see_before_opp) {
        count_thr = 2;
    } else if (next_view.type() == rcsc::ViewWidth::NORMAL && see_before_opp) {
        count_thr = 1;
    }
    agent->setNeckAction(new rcsc::Neck_TurnToBallOrScan(count_thr));
    return true;
}

// The dash power for executeAggresive, by case in order: push forward or get back onside at full
// power, rest in recovery, then scale with stamina by where the ball lies.
double AdvanceMove::getDashPower(rcsc::PlayerAgent* agent, const rcsc::Vector2D& target)
{
    // Set below 40 % of the maximum stamina, cleared above 70 %.
    static bool s_recover_mode = false;

    const rcsc::WorldModel& wm = agent->world();
    const rcsc::ServerParam& sp = rcsc::ServerParam::i();
    const auto [self_min, mate_min, opp_min] = reach_cycles(wm);
    const rcsc::Vector2D self_pos = wm.self().pos();
    const rcsc::Vector2D ball_pt = wm.ball().inertiaPoint(mate_min);
    const double stamina = wm.self().stamina();
    const double stamina_max = sp.staminaMax();
    const double max_power = sp.maxPower();
    const double my_inc = wm.self().playerType().staminaIncMax() * wm.self().recovery();
    const bool mate_kickable = wm.existKickableTeammate();

    // Full power forward while rested, with a teammate within 8 cycles who is not beaten to the
    // ball by 3 cycles or more.
    if (target.x > self_pos.x && stamina > stamina_max * 0.7 && mate_min <= 8
        && (opp_min + 3 >= mate_min || mate_kickable) && std::fabs(ball_pt.y - target.y) < 25.0) {
        return max_power;
    }
    if (self_pos.x > wm.offsideLineX() && (mate_kickable || opp_min + 2 >= mate_min) && target.x < ball_pt.x + 30.0
        && self_pos.dist(ball_pt) < 30.0 && self_pos.dist(target) < 20.0) {
        // Get back onside quickly.
        return max_power;
    }

    // The update sits after the two early returns, so the flag changes only on calls that reach
    // it.
    update_recover_mode(s_recover_mode, stamina < stamina_max * 0.4, stamina > stamina_max * 0.7);
    if (s_recover_mode) {
        // Example: an increment of 45 at recovery 1.0 gives 15, while recovery 0.6 gives 27 - 30,
        // floored to 0.
        return std::max(0.0, my_inc - 30.0);
    }

    const rcsc::PlayerObject* nearest = wm.getOpponentNearestToSelf(10);
    if (nearest && nearest->distFromSelf() < 2.0 && stamina > stamina_max * 0.7 && mate_min <= 8
        && (opp_min + 3 >= mate_min || mate_kickable)) {
        return max_power;
    }
    // Between the ball and the offside line: a slow walk near the stamina increment.
    if (self_pos.x > wm.ball().pos().x && self_pos.x < wm.offsideLineX()) {
        if (stamina < stamina_max * 0.8) {
            return std::min(std::max(5.0, my_inc - 30.0), max_power);
        }
        return std::min(my_inc * 1.1, max_power);
    }
    if (wm.ball().pos().x > self_pos.x + 3.0) {
        // Full power unless opponents reach the ball at least 3 cycles before our teammate.
        if (mate_min - 3 < opp_min) {
            return max_power;
        }
        if (stamina < stamina_max * 0.6) {
            return std::min(std::max(0.1, my_inc - 30.0), max_power);
        }
        if (stamina < stamina_max * 0.8) {
            return std::min(my_inc, max_power);
        }
        return max_power;
    }
    if (target.x > self_pos.x + 2.0 && stamina > stamina_max * 0.6) {
        return max_power;
    }
    if (stamina < stamina_max * 0.8) {
        return std::min(my_inc * 0.9, max_power);
    }
    return std::min(my_inc * 1.5, max_power);
}

// ---------------------------------------------------------------------------- offensive half

bool AdvanceMove::executeOffensiveHalf(rcsc::PlayerAgent* agent)
{
    rcsc::dlog.addText(rcsc::Logger::TEAM, "AdvanceMove: executeOffensiveHalf");

    // A central, deep home runs as a forward without the break-away; break_away_ok_ stays false on
    // this object for later calls.
    if (home_.x > 30.0 && std::fabs(home_.y) < 7.0) {
        break_away_ok_ = false;
        if (executeAggresive(agent)) {
            return true;
        }
    }

    if (Bhv_BasicTackle(0.8, 90.0).execute(agent)) {
        return true;
    }

    const rcsc::WorldModel& wm = agent->world();
    const rcsc::InterceptTable& table = wm.interceptTable();
    const int self_min = table.selfReachCycle();
    // Example: self 5, mate 4, opp 4 pass (5 ≤ 5); with the mate at 3 the player leaves the ball.
    if (!wm.existKickableTeammate() && table.teammateReachCycle() + 1 >= self_min
        && table.opponentReachCycle() + 1 >= self_min) {
        rcsc::dlog.addText(rcsc::Logger::TEAM, "AdvanceMove: (executeOffensiveHalf) intercept");
        rcsc::Body_Intercept2009(true, rcsc::Vector2D::INVALIDATED).execute(agent);
        agent->setNeckAction(new rcsc::Neck_TurnToLowConfTeammate());
        return true;
    }

    // No action queued here: the result is the marker avoidance's, false when it does nothing.
    return avoidMarkerTrigger(agent);
}

// ---------------------------------------------------------------------------- side forward

bool AdvanceMove::executeSide(rcsc::PlayerAgent* agent)
{
    rcsc::dlog.addText(rcsc::Logger::TEAM, "AdvanceMove: executeSide");

    if (Bhv_BasicTackle(0.8, 90.0).execute(agent)) {
        return true;
    }

    const rcsc::WorldModel& wm = agent->world();
    const auto [self_min, mate_min, opp_min] = reach_cycles(wm);
    // Example: self 3 with no kickable teammate, self 4 before mate 6, or both at 7 all intercept;
    // both at 5 do not.
    if ((!wm.existKickableTeammate() && self_min <= 3) || self_min < mate_min || (self_min == mate_min && self_min > 5)) {
        rcsc::dlog.addText(rcsc::Logger::TEAM, "AdvanceMove: (executeSide) intercept");
        rcsc::Body_Intercept2009(true, rcsc::Vector2D::INVALIDATED).execute(agent);
        agent->setNeckAction(new rcsc::Neck_TurnToBall());
        return true;
    }

    const rcsc::Vector2D point = getSidePositioningPoint(agent, home_);
    const double dash_power = getSidePositioningDashPower(agent, point);
    // At least 1 m, growing by a tenth of the ball distance: a ball 25 m away gives 2.5.
    const double dist_thr = std::max(1.0, wm.ball().distFromSelf() * 0.1);
    const rcsc::Vector2D self_pos = wm.self().pos();

    agent->debugClient().setTarget(point);
    agent->debugClient().addMessage("Side%.0f", dash_power);

    // A negative dash moves the player backward while it keeps facing the goal; it needs the body
    // within 10° of +x.
    if (self_pos.x > point.x + dist_thr * 0.5 && std::fabs(self_pos.x - point.x) < 3.0 && wm.self().body().abs() < 10.0) {
        // Step back while still facing the goal.
        agent->doDash(wm.self().getSafetyDashPower(-dash_power), rcsc::AngleDeg(0.0));
        agent->setNeckAction(new rcsc::Neck_TurnToBallOrScan(-1));
        return true;
    }

    if (!rcsc::Body_GoToPoint2009(point, dist_thr, dash_power, 5.0, 0, true, 20.0).execute(agent)) {
        rcsc::Body_TurnToAngle(rcsc::AngleDeg(0.0)).execute(agent);
    }
    if (self_pos.x > 35.0) {
        agent->setNeckAction(new rcsc::Neck_TurnToGoalieOrScan(2));
    } else {
        agent->setNeckAction(new rcsc::Neck_TurnToBallOrScan(-1));
    }

    // The result is avoidMarkerTrigger's, so this returns false when no marker is avoided, though
    // a body command was queued above.
    return avoidMarkerTrigger(agent);
}

rcsc::Vector2D AdvanceMove::getSidePositioningPoint(rcsc::PlayerAgent* agent, const rcsc::Vector2D& home)
{
    const rcsc::WorldModel& wm = agent->world();
    const int mate_min = wm.interceptTable().teammateReachCycle();
    const double offside_x = wm.offsideLineX();
    const rcsc::Vector2D self_pos = wm.self().pos();
    // A reception more than 9 cycles away uses the ball's present position.
    const rcsc::Vector2D b = mate_min > 9 ? wm.ball().pos() : wm.ball().inertiaPoint(mate_min);

    rcsc::Vector2D point = home;

    if (((b.y > 0.0 && home.y > 0.0) || (b.y <= 0.0 && home.y <= 0.0) || b.y * home.y < 0.0) && b.x > 40.0
        && 6.0 < std::fabs(b.y) && std::fabs(b.y) < 15.0
        && !wm.existTeammateIn(rcsc::Circle2D(rcsc::Vector2D(47.0, 0.0), 7.0), 10, true)) {
        // A run to the centre in front of goal; it stays 0.5 m behind the offside line when the
        // player is already near or past that line.
        point.x = 47.0;
        if (self_pos.x > offside_x - 0.5 && 47.0 > offside_x - 0.5) {
            point.x = offside_x - 0.5;
        }
        if (std::fabs(b.y) < 9.0) {
            point.y = 0.0;
        } else {
            point.y = b.y < 0.0 ? -1.0 : 1.0;
        }
        rcsc::dlog.addText(rcsc::Logger::TEAM, "AdvanceMove: (getSidePositioningPoint) centre run (%.1f %.1f)", point.x,
                           point.y);
    }

    double opp_dist = 0.0;
    const rcsc::PlayerObject* opp = wm.getOpponentNearestTo(point, 10, &opp_dist);
    if (opp && opp_dist < 2.0) {
        if (offside_x - 1.0 > opp->pos().x + 2.0) {
            point.x = opp->pos().x + 2.0;
        } else {
            point.x = opp->pos().x - 2.0;
            if (std::fabs(self_pos.y - point.y) < 1.0) {
                point.x = opp->pos().x - 3.0;
            }
        }
    }

    const rcsc::PlayerObject* goalie = wm.getOpponentGoalie();
    // A goalie nearer than the ball and within 3 m of the ball-to-point line pulls the point back
    // 2 m.
    if (point.x > 45.0 && goalie && goalie->distFromSelf() < wm.ball().distFromSelf()
        && rcsc::Line2D(b, point).dist(goalie->pos()) < 3.0) {
        point.x -= 2.0;
    }
    return point;
}

double AdvanceMove::getSidePositioningDashPower(rcsc::PlayerAgent* agent, const rcsc::Vector2D& point)
{
    // Set when stamina nears the effort-decay threshold in the attacking third, cleared once
    // effort recovers.
    static bool s_recover = false;

    const rcsc::WorldModel& wm = agent->world();
    const rcsc::ServerParam& sp = rcsc::ServerParam::i();
    const auto [self_min, mate_min, opp_min] = reach_cycles(wm);
    const double max_power = sp.maxPower();
    const double stamina = wm.self().stamina();
    const rcsc::Vector2D self_pos = wm.self().pos();
    const rcsc::Vector2D ball_pos = wm.ball().pos();
    const double inc_max = wm.self().playerType().staminaIncMax();

    // Set when stamina falls to within 500 of the effort-decay threshold beyond x = 30, cleared
    // above the effort-increase threshold; updated before any return, so every call counts.
    update_recover_mode(s_recover, stamina < sp.effortDecThrValue() + 500.0 && self_pos.x > 30.0,
                        stamina > sp.effortIncThrValue());

    // Opponents clearly first: a low power, the larger of 20 % of the maximum and 0.8 of the
    // stamina increment.
    if (opp_min < self_min - 2 && opp_min < mate_min - 5) {
        return std::max(max_power * 0.2, inc_max * 0.8);
    }
    if (ball_pos.x > self_pos.x) {
        return max_power;
    }
    if (ball_pos.x > 41.0 && std::fabs(ball_pos.y) < sp.goalHalfWidth() + 5.0) {
        return max_power;
    }
    if (s_recover) {
        return inc_max * 0.6;
    }
    // In a close build-up in front of goal, with a long sideways move to make, hold a speed of 0.3
    // rather than run.
    if (mate_min <= 1 && ball_pos.x > 33.0 && std::fabs(ball_pos.y) < 7.0 && ball_pos.x < self_pos.x
        && self_pos.x < wm.offsideLineX() && std::fabs(self_pos.y) < 9.0 && std::fabs(ball_pos.y - self_pos.y) < 3.5
        && std::fabs(point.y - self_pos.y) > 5.0) {
        return std::min(max_power * 0.75, wm.self().playerType().getDashPowerToKeepSpeed(0.3, wm.self().effort()));
    }
    return max_power * 0.75;
}

// ---------------------------------------------------------------------------- centre forward

bool AdvanceMove::executeCenter(rcsc::PlayerAgent* agent)
{
    // Set when stamina nears the recovery-decay threshold near goal, cleared above half.
    static bool s_recover_mode = false;

    rcsc::dlog.addText(rcsc::Logger::TEAM, "AdvanceMove: executeCenter");

    if (Bhv_BasicTackle(0.75, 90.0).execute(agent)) {
        return true;
    }

    const rcsc::WorldModel& wm = agent->world();
    const rcsc::ServerParam& sp = rcsc::ServerParam::i();
    const auto [self_min, mate_min, opp_min] = reach_cycles(wm);
    const rcsc::Vector2D self_pos = wm.self().pos();

    // Intercept when faster than every teammate, or within 6 cycles of a ball that lies within 10
    // m of home while no teammate has it.
    if (self_min < mate_min || (mate_min > 0 && self_min <= 6 && wm.ball().pos().dist(home_) <= 10.0)) {
        rcsc::dlog.addText(rcsc::Logger::TEAM, "AdvanceMove: (executeCenter) intercept");
        rcsc::Body_Intercept2009(true, rcsc::Vector2D::INVALIDATED).execute(agent);
        // Elsewhere no neck action is set: the agent's default neck follows.
        if (self_pos.x > 30.0 && std::fabs(self_pos.y) < 20.0) {
            // A close ball with no opponent about to take it switches to the normal view.
            if (wm.ball().distFromSelf() < 4.0 && opp_min > 2) {
                agent->setViewAction(new rcsc::View_Normal());
            }
            // When checkEscapePoint returns true, no neck action is set here.
            if (!checkEscapePoint(agent)) {
                agent->setNeckAction(new rcsc::Neck_TurnToGoalieOrScan(2));
            }
        }
        return true;
    }

    // Opponents at least 3 cycles ahead of our teammates: fall back to the basic formation move.
    if (mate_min - 3 >= opp_min) {
        rcsc::dlog.addText(rcsc::Logger::TEAM, "AdvanceMove: (executeCenter) opponents first. basic move");
        Bhv_BasicMove(home_).execute(agent);
        return true;
    }

    rcsc::Vector2D target = home_;
    // Over 99 cycles to the reception, the ball's present position is used.
    const rcsc::Vector2D b = mate_min > 99 ? wm.ball().pos() : wm.ball().inertiaPoint(mate_min);

    // Whole metres only, as the differences are compared after truncation.
    const int dy_target = static_cast<int>(target.y - self_pos.y);
    const int dy_ball = static_cast<int>(self_pos.y - b.y);
    // With the ball about to be ours far from goal, drift mostly on the player's own y.
    if (mate_min <= opp_min && mate_min <= 2 && home_.x < 38.0 && self_pos.x < wm.offsideLineX() - 1.0
        && std::abs(dy_target) < 5 && std::abs(dy_ball) < 13) {
        target.y = self_pos.y * 0.9 + home_.y * 0.1;
    }

    // Near goal, with an opponent within 2 m of the target, try 1, 2 and 3 m back in x. A point
    // with no opponent found wins at once; otherwise keep the point farthest from its nearest
    // opponent, or the target itself if none is farther.
    if (target.x > 36.0) {
        double best_dist = 0.0;
        const rcsc::PlayerObject* opp = wm.getOpponentNearestTo(target, 10, &best_dist);
        if (opp && best_dist < 2.0) {
            const rcsc::Vector2D base = target;
            for (int i = 1; i <= 3; ++i) {
                const rcsc::Vector2D candidate(base.x - i, base.y);
                double dist = 0.0;
                if (!wm.getOpponentNearestTo(candidate, 10, &dist)) {
                    target = candidate;
                    break;
                }
                if (dist > best_dist) {
                    best_dist = dist;
                    target = candidate;
                }
            }
        }
    }

    if (target.dist(b) < 6.0) {
        // Keep 6 m from the ball, sliding along y.
        rcsc::Vector2D s1, s2;
        // Cuts the vertical line through the target with the 6 m circle and takes the crossing
        // nearer the player.
        const int n = rcsc::Circle2D(b, 6.0).intersection(rcsc::Line2D(target, rcsc::AngleDeg(90.0)), &s1, &s2);
        if (n == 1) {
            target = s1;
        } else if (n == 2) {
            target = s1.dist2(self_pos) < s2.dist2(self_pos) ? s1 : s2;
        }
    }

    const double stamina = wm.self().stamina();
    // Clearing runs after setting, so above half stamina the flag ends false even if both
    // conditions hold.
    if (self_pos.x > 35.0 && stamina < sp.recoverDecThrValue() + 500.0) {
        s_recover_mode = true;
    }
    if (stamina > sp.staminaMax() * 0.5) {
        s_recover_mode = false;
    }

    const double max_power = sp.maxPower();
    const double my_inc = wm.self().playerType().staminaIncMax() * wm.self().recovery();
    double dash_power = max_power;
    if (s_recover_mode) {
        dash_power = std::max(1.0, my_inc - 25.0);
    } else if (wm.ball().pos().x > self_pos.x) {
        // A teammate holding the ball close by near goal: half power so the player does not run
        // past it.
        if (wm.existKickableTeammate() && wm.ball().distFromSelf() < 10.0
            && std::fabs(self_pos.x - wm.ball().pos().x) < 5.0 && self_pos.x > 30.0 && wm.ball().pos().x > 35.0) {
            dash_power = max_power * 0.5;
        } else if (self_pos.dist(target) < 3.0) {
            // Within 3 m of the target: just over the stamina increment.
            dash_power = std::min(my_inc + 10.0, max_power);
        }
    }

    const double dist_thr = std::max(0.5, wm.ball().distFromSelf() * 0.1);
    agent->debugClient().setTarget(target);
    agent->debugClient().addMessage("Center%.0f", dash_power);

    // The same backward step as in executeSide, used when ahead of the target in x.
    if (self_pos.x > target.x + dist_thr && std::fabs(self_pos.x - target.x) < 3.0 && wm.self().body().abs() < 10.0) {
        agent->doDash(wm.self().getSafetyDashPower(-dash_power), rcsc::AngleDeg(0.0));
    } else if (!rcsc::Body_GoToPoint2009(target, dist_thr, dash_power, 5.0, 0, true, 30.0).execute(agent)) {
        rcsc::Body_TurnToAngle(rcsc::AngleDeg(0.0)).execute(agent);
    }

    if (self_pos.x > 30.0) {
        agent->setNeckAction(new rcsc::Neck_TurnToGoalieOrScan(2));
    } else {
        agent->setNeckAction(new rcsc::Neck_TurnToLowConfTeammate());
    }

    return avoidMarkerTrigger(agent);
}

// ---------------------------------------------------------------------------- avoiding the marker

AdvanceMove::AvoidScan AdvanceMove::avoid_scan_range(double old_home_y, double ball_pt_y)
{
    // ±12 m around the old home y, widened toward the ball. Example: home y 0 and ball y -20 give
    // low -15, high 12, step 2; ball y 5 gives low -12, high 8, step 1.67.
    AvoidScan scan{old_home_y - 12.0, old_home_y + 12.0, 0.0};
    if (ball_pt_y < old_home_y) {
        scan.low = std::max(-30.0, std::max(old_home_y - 15.0, ball_pt_y - 3.0));
    }
    if (ball_pt_y > old_home_y) {
        scan.high = std::min(30.0, std::min(ball_pt_y + 3.0, old_home_y + 15.0));
    }
    scan.step = std::min(2.0, (scan.high - scan.low) / 12.0);
    return scan;
}

double AdvanceMove::avoid_score(const std::vector<rcsc::Vector2D>& opponents_next, const rcsc::Vector2D& candidate)
{
    // Lower is farther from opponents: opponents 1 m and 2 m away give 1 + 0.25 = 1.25. A
    // coincident point scores 1e7 instead of dividing by zero.
    double score = 0.0;
    for (const rcsc::Vector2D& next : opponents_next) {
        const double d2 = next.dist2(candidate);
        score += d2 < 1.0e-10 ? 1.0e7 : 1.0 / d2;
    }
    return score;
}

rcsc::Vector2D AdvanceMove::avoid_best_point(const AvoidScan& scan, double x,
                                             const std::vector<rcsc::Vector2D>& opponents_next,
                                             const rcsc::Vector2D& old_home)
{
    rcsc::Vector2D best = old_home;
    // A candidate must score below 10000 to win, so if every point has an opponent within 0.01 m,
    // old_home is returned.
    double best_score = 10000.0;
    if (scan.high < scan.low) {
        return best;
    }
    // A zero step would never leave the first point: a range of zero width is that point.
    const int count = scan.step > 0.0 ? static_cast<int>(std::floor((scan.high + 1.0e-10 - scan.low) / scan.step)) + 1 : 1;
    for (int i = 0; i < count; ++i) {
        const rcsc::Vector2D candidate(x, scan.low + scan.step * i);
        const double score = avoid_score(opponents_next, candidate);
        if (score < best_score) {
            best = candidate;
            best_score = score;
        }
    }
    return best;
}

bool AdvanceMove::doAvoidMarker(rcsc::PlayerAgent* agent)
{
    const rcsc::WorldModel& wm = agent->world();
    const rcsc::ServerParam& sp = rcsc::ServerParam::i();

    // Needs at least 80 % stamina and the opponents not first to the ball.
    if (wm.self().stamina() < sp.staminaMax() * 0.8) {
        return false;
    }
    const rcsc::InterceptTable& table = wm.interceptTable();
    const int mate_min = table.teammateReachCycle();
    if (table.opponentReachCycle() < mate_min) {
        return false;
    }

    const rcsc::Vector2D old_home = home_;
    const rcsc::Vector2D my_next = wm.self().pos() + wm.self().vel();
    const rcsc::Vector2D ball_pt = wm.ball().inertiaPoint(mate_min);
    const double max_x = std::max(ball_pt.x, wm.offsideLineX());

    // home_ moves up to 15 m forward, to 1 m behind max_x (home x 20 with max_x 40 gives 35), and
    // snaps to max_x within 0.5 m. The member keeps the change even when a later check returns
    // false.
    if (break_away_ok_ && max_x - 1.0 > old_home.x) {
        home_.x = std::min(max_x - 1.0, home_.x + 15.0);
    }
    if (home_.x > max_x - 0.5) {
        home_.x = max_x;
    }
    // The distance test uses the home point from before the shift.
    if (ball_pt.dist(old_home) > 30.0) {
        return false;
    }

    // A marker is an opponent whose next position lies within 2 m of the player's next position.
    const rcsc::PlayerObject* marker = find_marker(wm, my_next, 2.0);
    if (!marker) {
        return false;
    }

    // Every listed opponent counts here, ghosts included, unlike in find_marker.
    std::vector<rcsc::Vector2D> opponents_next;
    opponents_next.reserve(wm.opponentsFromSelf().size());
    for (const rcsc::PlayerObject* opp : wm.opponentsFromSelf()) {
        opponents_next.push_back(opp->pos() + opp->vel());
    }
    const AvoidScan scan = avoid_scan_range(old_home.y, ball_pt.y);
    // The scan runs along the shifted home_.x.
    const rcsc::Vector2D best = avoid_best_point(scan, home_.x, opponents_next, old_home);
    rcsc::dlog.addText(rcsc::Logger::TEAM, "AdvanceMove: (doAvoidMarker) marker %d. go to (%.1f %.1f)", marker->unum(),
                       best.x, best.y);
    agent->debugClient().addMessage("AvoidMarker");
    agent->debugClient().setTarget(best);

    goToPoint(agent, best);
    agent->setNeckAction(new rcsc::Neck_TurnToBallOrScan(-1));
    return true;
}

bool AdvanceMove::doAvoidMarker_set_play(rcsc::PlayerAgent* agent)
{
    // The avoid point tried now (0 to 3), kept from call to call and set play to set play.
    static int pos_num = 0;

    const rcsc::WorldModel& wm = agent->world();
    const rcsc::ServerParam& sp = rcsc::ServerParam::i();
    const rcsc::Vector2D self_pos = wm.self().pos();

    // The set-play avoidance steps: go home when far from it, sidestep a close marker, then cycle
    // through four points round the marker until a point is found.
    if (wm.self().stamina() < sp.staminaMax() * 0.5) {
        return false;
    }
    if (wm.ball().distFromSelf() > 15.0) {
        return false;
    }
    if (self_pos.dist(home_) >= 10.0) {
        std::cout << "home pos is too far !! " << std::endl;
        goToPoint(agent, home_);
        agent->setNeckAction(new rcsc::Neck_TurnToBallOrScan(-1));
        return true;
    }

    // A marker here is any fresh opponent whose next position lies within 7 m of the player.
    const rcsc::PlayerObject* marker = find_marker(wm, self_pos, 7.0);
    if (!marker) {
        goToPoint(agent, home_);
        std::cout << "thre is no merker !!" << "\n" << std::endl;
        agent->setNeckAction(new rcsc::Neck_TurnToBallOrScan(-1));
        return true;
    }

    const rcsc::AngleDeg from_ball = (self_pos - wm.ball().pos()).th();
    const rcsc::Vector2D vertex = self_pos - rcsc::Vector2D(3.0, 3.0);
    // The sector has its vertex 3 m behind the player in x and y and points away from the ball.
    if (!wm.existOpponentIn(rcsc::Sector2D(vertex, 0.0, 7.0, from_ball + 35.0, from_ball - 35.0), 10, true)) {
        if (marker->pos().dist(self_pos) > 4.5) {
            rcsc::Body_TurnToAngle(rcsc::AngleDeg(0.0)).execute(agent);
            agent->setNeckAction(new rcsc::Neck_TurnToBallOrScan(-1));
            return true;
        }
        std::cout << "going to reverse  Y !!!" << "\n" << std::endl;
        // The point mirrored through the player from the marker: player (10, 0) and marker (12, 1)
        // give (8, -1).
        goToPoint(agent, self_pos * 2.0 - marker->pos());
        agent->setNeckAction(new rcsc::Neck_TurnToBallOrScan(-1));
        return true;
    }

    // Four points 5 m from the marker: ahead, to the +y side, behind and to the -y side.
    const rcsc::Vector2D avoid_points[4] = {
        marker->pos() + rcsc::Vector2D(5.0, 0.0),
        marker->pos() + rcsc::Vector2D(0.0, 5.0),
        marker->pos() + rcsc::Vector2D(-5.0, 0.0),
        marker->pos() + rcsc::Vector2D(0.0, -5.0),
    };
    // pos_num cycles 0 to 3 and carries over from one set play to the next.
    if (pos_num > 3) {
        pos_num = 0;
    }

    // With no opponent in the tighter 5 m, ±40° sector, only the neck is set and the body holds.
    if (!wm.existOpponentIn(rcsc::Sector2D(vertex, 0.0, 5.0, from_ball + 40.0, from_ball - 40.0), 10, true)) {
        std::cout << "i'am in avoid pos !!" << "\n" << std::endl;
        agent->setNeckAction(new rcsc::Neck_TurnToBallOrScan(-1));
        return true;
    }

    // Walk to the current point until within 0.5 m of it.
    if (self_pos.dist(avoid_points[pos_num]) > 0.5) {
        std::cout << "i'm going to avoid pos " << "\n" << std::endl;
        goToPoint(agent, avoid_points[pos_num]);
        agent->setNeckAction(new rcsc::Neck_TurnToBallOrScan(-1));
        return true;
    }

    std::cout << "make a new pos !!" << "\n" << std::endl;
    // On arrival, move to the next point and return false so the caller picks the action this
    // cycle.
    ++pos_num;
    std::cout << "nothing to do" << "\n" << std::endl;
    return false;
}
