/*
 * Picks the ball holder's action in front of the opponents' goal. execute runs an ordered cascade
 * in which each step that acts also sets the neck (usually through look_at_teammates) and returns
 * true, so the first match ends the decision. The best pass's receive point is computed once per
 * call and reused by the later checks. Crowding by three opponents leads to isEmergency and
 * doEmergencyAction, and a goalie as the nearest opponent leads to roundGoalie. Both helpers read
 * the same world_ reference.
 */
#include "bhv_shoot_area_kick.h"

#include "kick_steps.h"
#include "offense_table.h"
#include "six_slice_escape.h"
#include "zentorik_pass.h"

#include <rcsc/action/body_dribble.h>
#include <rcsc/action/body_hold_ball.h>
#include <rcsc/action/body_pass.h>
#include <rcsc/action/neck_scan_field.h>
#include <rcsc/action/neck_turn_to_goalie_or_scan.h>
#include <rcsc/geom/circle_2d.h>
#include <rcsc/geom/sector_2d.h>
#include <rcsc/param/server_param.h>
#include <rcsc/player/player_agent.h>
#include <rcsc/player/world_model.h>

#include <cmath>
#include <optional>

namespace {

using kick_steps::look_at_teammates;
using kick_steps::dribble_to;
using kick_steps::hold;
using kick_steps::try_pass;

// The shoot area: x >= 32 and |y| <= 20.
constexpr double AREA_MIN_X = 32.0;
constexpr double AREA_MAX_ABS_Y = 20.0;

// Regions count an opponent seen within this many cycles.
constexpr int COUNT_THR = 10;

// The receive point of the best pass, copied: later searches refill the planner's cache.
std::optional<rcsc::Vector2D> pass_point(const rcsc::WorldModel& wm)
{
    return Zentorik::get_best_pass(wm, Zentorik::PASS_ALL, false);
}

}  // namespace

bool Bhv_ShootAreaKick::execute(rcsc::PlayerAgent* agent)
{
    const rcsc::WorldModel& wm = world_;
    const rcsc::ServerParam& sp = rcsc::ServerParam::i();
    const rcsc::Vector2D self = wm.self().pos();

    // Outside the area nothing is issued, so the caller is free to try another behaviour.
    if (self.x < AREA_MIN_X || std::fabs(self.y) > AREA_MAX_ABS_Y) {
        return false;
    }

    // Very deep (x > 42), a pass is tried first, with Body_Pass as a second chance.
    if (self.x > 42.0 && std::fabs(self.y) < 20.0) {
        if (try_pass(agent)) {
            look_at_teammates(agent);
            return true;
        }
        if (rcsc::Body_Pass().execute(agent)) {
            look_at_teammates(agent);
            return true;
        }
    }

    // One planner search per call; the optional value is reused by the checks below.
    const std::optional<rcsc::Vector2D> pass = pass_point(wm);
    // A receive point in front of the goal mouth (x > 38, |y| < goal half width + 4) is taken
    // unless the opponent goalie is known and within 4 m of it.
    if (pass && pass->x > 38.0 && std::fabs(pass->y) < sp.goalHalfWidth() + 4.0) {
        const rcsc::PlayerObject* goalie = wm.getOpponentGoalie();
        if (!goalie || goalie->pos().dist(*pass) > 4.0) {
            look_at_teammates(agent);
            Zentorik::best_pass(agent, Zentorik::PASS_ALL, false);
            return true;
        }
    }

    const OffenseTable table(wm);
    // Target: with the player at (46, -12) it becomes (47, -6) and the mirror (47, 6); otherwise
    // it stays (47, 0) with a mirror of (47, 0).
    rcsc::Vector2D target(47.0, 0.0);
    if (std::fabs(self.y) > 9.0 && self.x > 45.0) {
        target.y = std::copysign(6.0, self.y);
    }
    // The target reflected across the x axis; the pass check below favours receive points near
    // this far-side point.
    const rcsc::Vector2D mirror(47.0, -target.y);
    const rcsc::AngleDeg target_dir = (target - self).th();

    // Everything around the player but the cone facing the target: an opponent in front
    // is dribbled past (dodge), one at the side or behind would catch up.
    if (!wm.existOpponentIn(rcsc::Sector2D(self, 0.0, 5.0, target_dir + 35.0, target_dir - 35.0), COUNT_THR, true)) {
        dribble_to(agent, target);
        look_at_teammates(agent);
        return true;
    }

    if (isEmergency(agent)) {
        doEmergencyAction(agent);
        return true;
    }

    // The front of opponentsFromSelf is taken as the nearest; with none, 1000 m makes the next
    // check dribble to the goal centre.
    const rcsc::PlayerObject* nearest = wm.opponentsFromSelf().empty() ? nullptr : wm.opponentsFromSelf().front();
    const double nearest_dist = nearest ? nearest->distFromSelf() : 1000.0;
    if (nearest_dist > 7.0) {
        dribble_to(agent, rcsc::Vector2D(52.0, 0.0));
        look_at_teammates(agent);
        return true;
    }

    // Only reached with the nearest opponent within 7 m.
    if (nearest && nearest->goalie()) {
        roundGoalie(agent);
        return true;
    }

    if (pass && pass->dist(mirror) <= 10.0) {
        if (try_pass(agent)) {
            look_at_teammates(agent);
            return true;
        }
    }

    // Deep and central, with the nearest opponent between 2 and 3 m, the ball is shielded toward
    // (50, 0).
    if (self.x > 45.0 && std::fabs(self.y) < 15.0 && 2.0 < nearest_dist && nearest_dist < 3.0) {
        agent->debugClient().addMessage("ShotHold1");
        rcsc::Body_HoldBall2008(true, rcsc::Vector2D(50.0, 0.0), rcsc::Vector2D::INVALIDATED).execute(agent);
        agent->setNeckAction(new rcsc::Neck_TurnToGoalieOrScan(2));
        return true;
    }

    // When the table's centre value is 4: dribble once within 3 m of the offside line, hold
    // otherwise.
    if (table.get_center() == 4) {
        if (self.x >= wm.offsideLineX() - 3.0) {
            dribble_to(agent, target);
        } else {
            hold(agent);
        }
        look_at_teammates(agent);
        return true;
    }

    // Close to the target the free cone shrinks: 4 m away it must be clear only to 3 m, 6 m away
    // to 5 m.
    const double free_r = self.dist(target) < 5.0 ? 3.0 : 5.0;
    if (!wm.existOpponentIn(rcsc::Sector2D(self, 0.0, free_r, target_dir + 40.0, target_dir - 40.0), COUNT_THR,
                            true)) {
        dribble_to(agent, target);
        look_at_teammates(agent);
        return true;
    }

    // Passes ahead when deep, or any receive point with |y| < 20.
    if (pass && ((pass->x >= self.x && self.x > 44.0) || std::fabs(pass->y) < 20.0)) {
        if (try_pass(agent)) {
            look_at_teammates(agent);
            return true;
        }
    }

    if (table.get_center() == 5) {
        const rcsc::Vector2D p = pass ? *pass : rcsc::Vector2D(0.0, 0.0);
        // Receive point at x = 49 gives r2 = 3 (52.5 - 49 = 3.5 < 5); at x = 45 it gives 5. With
        // no pass, p stays (0, 0) but the pass test below then fails.
        const double r2 = 52.5 - p.x < 5.0 ? 3.0 : 5.0;
        // Start and end both at 30 degrees: only an opponent exactly in that direction from
        // the receive point blocks it.
        if (pass && p.x > self.x - 6.0 && std::fabs(p.y) < 20.0
            && !wm.existOpponentIn(rcsc::Sector2D(p, 0.0, r2, 30.0, 30.0), COUNT_THR, false)) {
            Zentorik::best_pass(agent, Zentorik::PASS_ALL, false);
            look_at_teammates(agent);
            return true;
        }
        // Free 6 m around the player: dribble to the goal front instead.
        if (!wm.existOpponentIn(rcsc::Circle2D(self, 6.0), COUNT_THR, true)) {
            dribble_to(agent, rcsc::Vector2D(47.0, 0.0));
            look_at_teammates(agent);
            return true;
        }
    }

    // The loosest pass condition before the escape: behind by up to 8 m, |y| < 22.
    if (pass && pass->x > self.x - 8.0 && std::fabs(pass->y) < 22.0) {
        Zentorik::best_pass(agent, Zentorik::PASS_ALL, false);
        look_at_teammates(agent);
        return true;
    }

    if (doSixSliceEscape(agent, false)) {
        return true;
    }

    if (try_pass(agent)) {
        look_at_teammates(agent);
        return true;
    }

    if (!wm.existOpponentIn(rcsc::Circle2D(self, 4.0), COUNT_THR, true)) {
        hold(agent);
        look_at_teammates(agent);
        return true;
    }

    // Last pass attempt, with the flag set to true where every earlier call passed false.
    if (Zentorik::best_pass(agent, Zentorik::PASS_ALL, true)) {
        look_at_teammates(agent);
        return true;
    }

    // Every in-area path returns true, even when only holding.
    hold(agent);
    return true;
}

bool Bhv_ShootAreaKick::isEmergency(rcsc::PlayerAgent*)
{
    const rcsc::WorldModel& wm = world_;
    const rcsc::Vector2D self = wm.self().pos();
    // In the middle, or not yet deep, an opponent behind cannot cut the way to the goal.
    const bool skip_behind = std::fabs(self.y) < 7.6 || self.x < 45.0;
    // Stops at the first opponent beyond 7 m, which relies on opponentsFromSelf being ordered by
    // distance. Example: opponents at 3, 5 and 6 m, one of them 2 m behind a player at y = 3,
    // count only 2.
    int count = 0;
    for (const rcsc::PlayerObject* opp : wm.opponentsFromSelf()) {
        if (opp->distFromSelf() > 7.0) {
            break;
        }
        if (skip_behind && opp->pos().x < self.x - 1.0) {
            continue;
        }
        ++count;
    }
    return count >= 3;
}

bool Bhv_ShootAreaKick::doEmergencyAction(rcsc::PlayerAgent* agent)
{
    const std::optional<rcsc::Vector2D> pass = pass_point(world_);
    // The pass must aim into the box (x >= 40, |y| < 22) before try_pass is even called.
    if (pass && pass->x >= 40.0 && std::fabs(pass->y) < 22.0 && try_pass(agent)) {
        look_at_teammates(agent);
        return true;
    }
    if (doSixSliceEscape(agent, false)) {
        return true;
    }
    if (try_pass(agent)) {
        look_at_teammates(agent);
        return true;
    }
    hold(agent);
    return true;
}

bool Bhv_ShootAreaKick::roundGoalie(rcsc::PlayerAgent* agent)
{
    const rcsc::WorldModel& wm = world_;
    const rcsc::ServerParam& sp = rcsc::ServerParam::i();
    const rcsc::Vector2D self = wm.self().pos();
    const rcsc::PlayerObject* goalie = wm.getOpponentGoalie();
    // An unseen goalie is assumed at (48.5, 0) so the side step still has a direction.
    const rcsc::Vector2D goalie_pos = goalie ? goalie->pos() : rcsc::Vector2D(48.5, 0.0);

    // At least 1 m past the goalie in x: dribble straight to the goal centre at full dash power;
    // on failure the pass and side step follow.
    if (self.x - 1.0 >= goalie_pos.x) {
        if (rcsc::Body_Dribble2008(rcsc::Vector2D(52.5, 0.0), 1.0, sp.maxDashPower(), 2, true).execute(agent)) {
            agent->setNeckAction(new rcsc::Neck_ScanField());
            return true;
        }
    }

    const std::optional<rcsc::Vector2D> pass = pass_point(wm);
    // A forward pass with |y| < 14 gets the ball past the goalie instead.
    if (pass && pass->x > self.x && std::fabs(pass->y) < 14.0) {
        Zentorik::best_pass(agent, Zentorik::PASS_ALL, false);
        look_at_teammates(agent);
        return true;
    }

    // A side step 3 m in direction 70 degrees (or -70), on the side where the goalie stands.
    const double side_dir = (goalie_pos - self).th().degree() > 0.0 ? 70.0 : -70.0;
    const rcsc::Vector2D step = self + rcsc::Vector2D::polar2vector(3.0, side_dir);
    // The side step is taken only when no recent opponent is within 3 m of its end point.
    if (!wm.existOpponentIn(rcsc::Circle2D(step, 3.0), COUNT_THR, true)) {
        dribble_to(agent, step);
    } else {
        hold(agent);
    }
    look_at_teammates(agent);
    return true;
}
