/*
 * Tries to beat the opponents' offside line. When the player is near the line and unpressed
 * outside the run cone, it dribbles or kicks ahead; then, with the line below x = 20, it looks for
 * a pass behind or near the line. If advance_ is set it ends with an advance; otherwise it returns
 * false and the caller decides. A false return may follow an issued dribble.
 */
#include "bhv_offside_breaker.h"

#include "bhv_vadrindribble.h"
#include "zentorik_pass.h"

#include <rcsc/action/body_advance_ball.h>
#include <rcsc/action/body_dribble.h>
#include <rcsc/action/body_kick_one_step.h>
#include <rcsc/action/neck_scan_field.h>
#include <rcsc/action/neck_turn_to_low_conf_teammate.h>
#include <rcsc/common/logger.h>
#include <rcsc/geom/circle_2d.h>
#include <rcsc/param/player_type.h>
#include <rcsc/param/server_param.h>
#include <rcsc/player/player_agent.h>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// Kicks the planner's best pass; on success the neck looks for the teammates.
bool try_pass(rcsc::PlayerAgent* agent, const char* which)
{
    if (!Zentorik::best_pass(agent, Zentorik::PASS_ALL, false)) {
        return false;
    }
    rcsc::dlog.addText(rcsc::Logger::TEAM, "bhv_offside_breaker: pass (%s)", which);
    agent->setNeckAction(new rcsc::Neck_TurnToLowConfTeammate());
    return true;
}

}  // namespace

bool Bhv_OffsideBreaker::execute(rcsc::PlayerAgent* agent)
{
    const rcsc::WorldModel& wm = agent->world();
    const rcsc::ServerParam& sp = rcsc::ServerParam::i();

    // With no opponent known, the breaker does nothing and lets the caller decide.
    if (wm.opponentsFromSelf().empty()) {
        return false;
    }

    const rcsc::Vector2D self_pos = wm.self().pos();
    const double offside_x = wm.offsideLineX();

    // Run target: (52, 0), or (52, ±22) on the player's side when |y| exceeds 15.
    rcsc::Vector2D target(52.0, 0.0);
    if (self_pos.absY() > 15.0) {
        target.y = self_pos.y > 0.0 ? 22.0 : -22.0;
    }
    const rcsc::AngleDeg run_dir = (target - self_pos).th();

    // Everything around the player but the cone toward the target.
    const rcsc::PlayerObject* near_opp =
        getNearestOppInSector(agent, rcsc::Sector2D(self_pos, 0.0, 8.0, run_dir + 45.0, run_dir - 45.0), 10);
    // 1000 when no opponent in that region has been seen within 10 cycles.
    const double opp_dist = near_opp ? near_opp->distFromSelf() : 1000.0;

    const rcsc::PlayerObject* goalie = wm.getOpponentGoalie();
    const rcsc::Vector2D goalie_pos = goalie ? goalie->pos() : rcsc::Vector2D(48.5, 0.0);

    // Example: with the line at 30, the player at 24 and an opponent 6 m off, the second test
    // holds and the run starts.
    if ((self_pos.x >= offside_x - 2.0 && opp_dist > 1.0) || (self_pos.x >= offside_x - 8.0 && opp_dist > 5.0)) {
        rcsc::dlog.addText(rcsc::Logger::TEAM, "bhv_offside_breaker: run toward (%.1f %.1f) line %.1f opp %.1f",
                           target.x, target.y, offside_x, opp_dist);
        if (Bhv_Vadrindribble().execute(agent)) {
            agent->setNeckAction(new rcsc::Neck_ScanField());
            return true;
        }
        const rcsc::Vector2D ahead = self_pos + rcsc::Vector2D::polar2vector(6.0, run_dir);
        // Runs only when the point 6 m along the run stays short of x = 45.
        if (ahead.x < 45.0) {
            if (!wm.existOpponentIn(rcsc::Circle2D(ahead, 6.0), 10, false)) {
                // A one-step kick toward the target at a quarter of the maximum ball speed; if no
                // such kick is possible, the pass section below still runs.
                if (rcsc::Body_KickOneStep(target, 0.25 * sp.ballSpeedMax(), false).execute(agent)) {
                    rcsc::dlog.addText(rcsc::Logger::TEAM, "bhv_offside_breaker: one-step kick ahead");
                    agent->setNeckAction(new rcsc::Neck_ScanField());
                    return true;
                }
            } else {
                // Issued and not returned: a pass below, the advance or the caller's own
                // kick replaces this dribble (the last body command of a cycle is sent).
                const int n = wm.self().playerType().cyclesToReachDistance(self_pos.dist(target));
                rcsc::Body_Dribble2008(target, 1.0, sp.maxDashPower(), std::min(5, n), true).execute(agent);
                rcsc::dlog.addText(rcsc::Logger::TEAM, "bhv_offside_breaker: dribble %d dashes", std::min(5, n));
            }
        }
    }

    // Passes are looked for only when the line is below x = 20 and the player is within 20 m of it
    // in x.
    if (offside_x < 20.0 && std::fabs(self_pos.x - offside_x) < 20.0) {
        // Copied at once: every later pass search refills the planner's cache.
        const std::optional<rcsc::Vector2D> best = Zentorik::get_best_pass(wm, Zentorik::PASS_ALL, false);
        // With no pass, the point is the origin and the counts below look around (0, 0).
        const rcsc::Vector2D pass_point = best.value_or(rcsc::Vector2D(0.0, 0.0));

        // Example: with the line at 15, the player at 0 and a point at 12 that is 9 m from the
        // goalie, every test passes.
        if (best && pass_point.x > self_pos.x + 10.0 && goalie_pos.dist(pass_point) > 8.0
            && offside_x - 10.0 < pass_point.x && pass_point.x < offside_x) {
            if (try_pass(agent, "behind the line")) {
                return true;
            }
        }

        const rcsc::Circle2D around_self(self_pos, 6.0);
        const rcsc::Circle2D around_point(pass_point, 6.0);
        int near_self = 0;
        int near_point = 0;
        for (const rcsc::PlayerObject* opp : wm.opponentsFromSelf()) {
            if (opp->posCount() > 10 || opp->goalie()) {
                continue;
            }
            // Ghosts count near the player only when seen within 4 cycles, and never near the
            // point.
            if (!(opp->isGhost() && opp->posCount() >= 5) && around_self.contains(opp->pos())) {
                ++near_self;
            }
            if (!opp->isGhost() && around_point.contains(opp->pos())) {
                ++near_point;
            }
        }
        // Freer receiver: no more opponents near the point than near the player, and the point at
        // least 7 m ahead.
        if (near_self >= near_point && pass_point.x > self_pos.x + 7.0 && try_pass(agent, "freer receiver")) {
            return true;
        }
        // Free receiver: nobody near the point, the point ahead, and beyond 15 m short of the
        // line.
        if (near_point == 0 && pass_point.x > self_pos.x && pass_point.x > offside_x - 15.0
            && try_pass(agent, "free receiver")) {
            return true;
        }
    }

    // advance_ is the only path that returns true without a pass or a run.
    if (advance_) {
        rcsc::Body_AdvanceBall2009().execute(agent);
        agent->setNeckAction(new rcsc::Neck_ScanField());
        return true;
    }
    return false;
}

const rcsc::PlayerObject* Bhv_OffsideBreaker::getNearestOppInSector(rcsc::PlayerAgent* agent, rcsc::Sector2D sector,
                                                                    double count_threshold)
{
    // Keeps the closest non-ghost opponent seen within count_threshold cycles whose position lies
    // inside sector; null when there is none.
    const rcsc::PlayerObject* nearest = nullptr;
    double best = 1000.0;
    for (const rcsc::PlayerObject* opp : agent->world().opponentsFromSelf()) {
        if (opp->posCount() > count_threshold || opp->isGhost() || !sector.contains(opp->pos())) {
            continue;
        }
        const double d = opp->distFromSelf();
        if (d < best) {
            best = d;
            nearest = opp;
        }
    }
    return nearest;
}
