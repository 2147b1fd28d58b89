/*
 * Decides the attacking ball holder's action, first handing over to the offside breaker and then
 * stepping through passes, dribbles, a hold and last-resort kicks. The nearest opponent is simply
 * the first entry of the opponents list, with no age or ghost filter, and its distance and x
 * position steer most branches. The planner's pass point is copied once, and later best_pass calls
 * run their own search. Every path after the breaker sets a neck action and returns true.
 */
#include "bhv_basic_offensive_kick.h"

#include "bhv_offside_breaker.h"
#include "body_kick_to_corner.h"
#include "kick_steps.h"
#include "zentorik_pass.h"

#include <rcsc/action/body_advance_ball.h>
#include <rcsc/action/body_dribble.h>
#include <rcsc/action/body_hold_ball.h>
#include <rcsc/action/neck_scan_field.h>
#include <rcsc/common/logger.h>
#include <rcsc/geom/sector_2d.h>
#include <rcsc/param/server_param.h>
#include <rcsc/player/player_agent.h>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

using kick_steps::look_at_teammates;

void log(const char* text)
{
    // Prefixes each message so the team log shows which behaviour wrote it.
    rcsc::dlog.addText(rcsc::Logger::TEAM, "bhv_basic_offensive_kick: %s", text);
}

}  // namespace

rcsc::Vector2D Bhv_BasicOffensiveKick::dribbleTarget(const rcsc::Vector2D& self)
{
    // Example: self.y = -12 gives y = 20 and (50, -20); self.y = 28 keeps 28; self.y = 31 becomes
    // 27; self.y = 0 takes the positive side.
    double y = std::fabs(self.y);
    if (y < 20.0) {
        y = 20.0;
    }
    if (y > 29.0) {
        y = 27.0;
    }
    return rcsc::Vector2D(50.0, self.y < 0.0 ? -y : y);
}

bool Bhv_BasicOffensiveKick::execute(rcsc::PlayerAgent* agent)
{
    log("Bhv_BasicOffensiveKick");
    // A false return leaves the decision to the steps below.
    if (Bhv_OffsideBreaker(false).execute(agent)) {
        return true;
    }

    const rcsc::WorldModel& wm = agent->world();
    const rcsc::ServerParam& sp = rcsc::ServerParam::i();
    const rcsc::Vector2D self = wm.self().pos();

    const rcsc::PlayerObject* nearest = wm.opponentsFromSelf().empty() ? nullptr : wm.opponentsFromSelf().front();
    const double opp_dist = nearest ? nearest->distFromSelf() : 1000.0;
    // With no opponent, x is -1000, so the level-with test below holds and the fast or slow
    // dribble is chosen.
    const rcsc::Vector2D opp_pos = nearest ? nearest->pos() : rcsc::Vector2D(-1000.0, 0.0);

    // A copy: the pass tries below search again and refill the planner's cache.
    const std::optional<rcsc::Vector2D> pass_point = Zentorik::get_best_pass(wm, Zentorik::PASS_ALL, false);
    // Only points no more than 1 m behind the player are considered for this first pass.
    if (pass_point && pass_point->x > self.x - 1.0) {
        // Every opponent counts here, however old its position.
        bool receiver_free = true;
        for (const rcsc::PlayerObject* p : wm.opponentsFromSelf()) {
            if (p->pos().dist(*pass_point) < 4.0) {
                receiver_free = false;
                break;
            }
        }
        if (receiver_free) {
            log("(execute) do best pass");
            agent->debugClient().addMessage("OffKickPass(1)");
            // The pass result is ignored; the branch returns true either way.
            Zentorik::best_pass(agent, Zentorik::PASS_ALL, false);
            look_at_teammates(agent);
            return true;
        }
    }

    // Under pressure within 7 m, any pass the planner manages to kick is taken.
    if (opp_dist < 7.0 && Zentorik::best_pass(agent, Zentorik::PASS_ALL, false)) {
        log("(execute) do best pass");
        agent->debugClient().addMessage("OffKickPass(2)");
        look_at_teammates(agent);
        return true;
    }

    const rcsc::AngleDeg body = wm.self().body();
    // The window keeps the opponent closer than 5 m but farther than 1.5 times the default maximum
    // player speed plus the tackle distance, with the body within 70 degrees of straight ahead.
    if (opp_dist < 5.0 && opp_dist > 1.5 * sp.defaultPlayerSpeedMax() + sp.tackleDist() && body.abs() < 70.0) {
        const rcsc::Vector2D body_target = self + rcsc::Vector2D::polar2vector(5.0, body);
        int max_count = 0;
        // max_count receives the largest seen-count in the 20-degree range around the body; a
        // limit of 2 means that direction was looked at lately.
        wm.dirRangeCount(body, 20.0, &max_count, nullptr, nullptr);
        if (body_target.x < sp.pitchHalfLength() - 1.0 && std::fabs(body_target.y) < sp.pitchHalfWidth() - 1.0
            && max_count <= 2 && !wm.existOpponentIn(rcsc::Sector2D(self, 0.5, 10.0, body - 30.0, body + 30.0), 10, true)) {
            log("(execute) dribble to my body dir");
            agent->debugClient().addMessage("OffKickDrib(1)");
            rcsc::Body_Dribble2008(body_target, 1.0, sp.maxDashPower(), 2, true).execute(agent);
            look_at_teammates(agent);
            return true;
        }
    }

    rcsc::Vector2D target = dribbleTarget(self);
    const rcsc::AngleDeg to_target = (target - self).th();

    // Example: a player at x = 20 with the nearest opponent at x = 20.5 still counts as level,
    // since 21 > 20.5.
    if (self.x + 1.0 > opp_pos.x) {
        const rcsc::Sector2D ahead(self, 0.5, 15.0, to_target - 30.0, to_target + 30.0);
        if (!wm.existOpponentIn(ahead, 10, true)) {
            // The dash count keeps the distance to the first target.
            const int cycles = wm.self().playerType().cyclesToReachDistance(self.dist(target));
            // Beyond x = 35 the target is pulled in to y = ±10 toward the goal.
            if (self.x > 35.0) {
                target.y = target.y < 0.0 ? -10.0 : 10.0;
            }
            rcsc::dlog.addText(rcsc::Logger::TEAM,
                               "bhv_basic_offensive_kick: (execute) fast dribble to (%.1f, %.1f) max_step=%d", target.x,
                               target.y, cycles);
            agent->debugClient().addMessage("OffKickDrib(2)");
            // At most 5 dashes, fewer when the target is nearer.
            rcsc::Body_Dribble2008(target, 1.0, sp.maxDashPower(), std::min(5, cycles), true).execute(agent);
        } else {
            rcsc::dlog.addText(rcsc::Logger::TEAM, "bhv_basic_offensive_kick: (execute) slow dribble to (%.1f, %.1f)",
                               target.x, target.y);
            agent->debugClient().addMessage("OffKickDrib(3)");
            rcsc::Body_Dribble2008(target, 1.0, sp.maxDashPower(), 2, true).execute(agent);
        }
        look_at_teammates(agent);
        return true;
    }

    if (opp_dist > 5.0) {
        rcsc::dlog.addText(rcsc::Logger::TEAM, "bhv_basic_offensive_kick: opp far. dribble(%.1f, %.1f)", target.x,
                           target.y);
        agent->debugClient().addMessage("OffKickDrib(4)");
        // A single dash at 40% of the maximum dash power.
        rcsc::Body_Dribble2008(target, 1.0, 0.4 * sp.maxDashPower(), 1, true).execute(agent);
        look_at_teammates(agent);
        return true;
    }
    if (Zentorik::best_pass(agent, Zentorik::PASS_ALL, false)) {
        log("(execute) pass");
        agent->debugClient().addMessage("OffKickPass(3)");
        look_at_teammates(agent);
        return true;
    }
    if (opp_dist > 3.0) {
        rcsc::dlog.addText(rcsc::Logger::TEAM, "bhv_basic_offensive_kick: (execute) opp far. dribble(%f, %f)", target.x,
                           target.y);
        agent->debugClient().addMessage("OffKickDrib(5)");
        // The same dribble, one dash at 20% power, when the opponent is 3 to 5 m away and no pass
        // was kicked.
        rcsc::Body_Dribble2008(target, 1.0, 0.2 * sp.maxDashPower(), 1, true).execute(agent);
        look_at_teammates(agent);
        return true;
    }
    if (opp_dist > 2.5) {
        log("hold");
        agent->debugClient().addMessage("OffKickHold");
        rcsc::Body_HoldBall2008(false, rcsc::Vector2D(0.0, 0.0), rcsc::Vector2D::INVALIDATED).execute(agent);
        look_at_teammates(agent);
        return true;
    }

    // Within 10 m of the offside line, or beyond it, the ball goes toward the corner on the
    // player's side; deeper, it is advanced.
    if (self.x > wm.offsideLineX() - 10.0) {
        log("kick near side");
        agent->debugClient().addMessage("OffKickToCorner");
        Body_KickToCorner(self.y < 0.0).execute(agent);
    } else {
        log("clear");
        agent->debugClient().addMessage("OffKickAdvance");
        rcsc::Body_AdvanceBall2009().execute(agent);
    }
    agent->setNeckAction(new rcsc::Neck_ScanField());
    return true;
}
