/*
 * Decides the attacking mid-field ball holder's action. It notes whether any recent, non-goalie
 * opponent is ahead and whether stamina is low. It then tries the kick-and-run dribble, pressed
 * passes, the kick-and-run again, a dribble along the body, and dribbles toward the dribble
 * target, falling back to a pass, a hold, a kick to the corner or an advance. The pass point is
 * copied once, and each best_pass searches again. Every path through execute returns true.
 */
#include "bhv_mid_field_attacking_kick.h"

#include "bhv_vadrindribble.h"
#include "body_kick_to_corner.h"
#include "kick_steps.h"
#include "zentorik_pass.h"

#include <rcsc/action/body_advance_ball.h>
#include <rcsc/action/body_dribble.h>
#include <rcsc/action/body_hold_ball.h>
#include <rcsc/geom/sector_2d.h>
#include <rcsc/param/server_param.h>
#include <rcsc/player/player_agent.h>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

using kick_steps::look_at_teammates;
using kick_steps::scan;

bool kick_and_run(rcsc::PlayerAgent* agent)
{
    // Only a successful Vadrindribble sets the scan neck; on false, no neck action is set here.
    if (Bhv_Vadrindribble().execute(agent)) {
        scan(agent);
        return true;
    }
    return false;
}

}  // namespace

rcsc::Vector2D Bhv_MidFieldAttackingKick::dribbleTarget(const rcsc::Vector2D& self)
{
    // Example: self.y = 5 keeps 5, self.y = 15 gives 10, self.y = -25 gives -20, and any self.x
    // above 25 gives ±5.
    double y = std::fabs(self.y);
    if (y > 20.0) {
        y = 20.0;
    } else if (y > 10.0) {
        y = 10.0;
    }
    if (self.x > 25.0) {
        y = 5.0;
    }
    return rcsc::Vector2D(47.0, self.y < 0.0 ? -y : y);
}

bool Bhv_MidFieldAttackingKick::execute(rcsc::PlayerAgent* agent)
{
    const rcsc::WorldModel& wm = agent->world();
    const rcsc::ServerParam& sp = rcsc::ServerParam::i();
    const rcsc::Vector2D self = wm.self().pos();

    // Opponents seen within 5 cycles; with none, a distance of 1000 and an x of -1000 make the
    // tests below read as free and level.
    const rcsc::PlayerObject* nearest = wm.getOpponentNearestToSelf(5, true);
    const double opp_dist = nearest ? nearest->distFromSelf() : 1000.0;
    const rcsc::Vector2D opp_pos = nearest ? nearest->pos() : rcsc::Vector2D(-1000.0, 0.0);

    bool opponent_ahead = false;
    for (const rcsc::PlayerObject* p : wm.opponentsFromSelf()) {
        // Skips the goalie, ghosts seen more than 4 cycles ago, and any opponent seen more than 10
        // cycles ago.
        if (p->goalie() || (p->isGhost() && p->posCount() > 4) || p->posCount() > 10) {
            continue;
        }
        if (p->pos().x > self.x) {
            opponent_ahead = true;
            break;
        }
    }

    // A copy: the pass tries below search again and refill the planner's cache.
    const std::optional<rcsc::Vector2D> pass_point = Zentorik::get_best_pass(wm, Zentorik::PASS_ALL, false);
    const bool pressed = opponent_ahead || wm.self().stamina() < 2500.0;

    // Kick-and-run comes first when nobody is ahead or the planned pass gains less than 8 m in x.
    if (!opponent_ahead || (pass_point && pass_point->x < self.x + 8.0)) {
        if (kick_and_run(agent)) {
            return true;
        }
    }

    // Example: a pass point 3 m ahead is taken only with an opponent within 5 m; a point 6 m ahead
    // needs only pressure.
    if (pass_point && pressed
        && (pass_point->x > self.x + 5.0 || (opp_dist < 5.0 && pass_point->x > self.x))) {
        if (Zentorik::best_pass(agent, Zentorik::PASS_ALL, false)) {
            look_at_teammates(agent);
            return true;
        }
    }
    if (pass_point && pressed && opp_dist < 4.0) {
        if (Zentorik::best_pass(agent, Zentorik::PASS_ALL, false)) {
            look_at_teammates(agent);
            return true;
        }
    }

    if (kick_and_run(agent)) {
        return true;
    }
    if (doDribbleAvoid(agent, nearest)) {
        return true;
    }

    rcsc::Vector2D target = dribbleTarget(self);
    const rcsc::AngleDeg to_target = (target - self).th();
    if (kick_and_run(agent)) {
        return true;
    }

    // Example: with the offside line at 30 and the player at 27, the line test passes since 31 >
    // 30; the player must also be ahead of the nearest opponent.
    if (self.x > opp_pos.x && self.x + 4.0 > wm.offsideLineX()) {
        const rcsc::Sector2D ahead(self, 0.0, 7.0, to_target - 30.0, to_target + 30.0);
        if (!wm.existOpponentIn(ahead, 10, true)) {
            // The dash count keeps the distance to the first target.
            const int cycles = wm.self().playerType().cyclesToReachDistance(self.dist(target));
            if (self.x > 35.0) {
                target.y = target.y < 0.0 ? -10.0 : 10.0;
            }
            rcsc::Body_Dribble2008(target, 1.0, sp.maxPower(), std::min(5, cycles), true).execute(agent);
        } else {
            rcsc::Body_Dribble2008(target, 1.0, sp.maxPower(), 2, true).execute(agent);
        }
        look_at_teammates(agent);
        return true;
    }
    if (opp_dist > 4.0) {
        // One dash at 60% power once the opponent is beyond 4 m.
        rcsc::Body_Dribble2008(target, 1.0, 0.6 * sp.maxPower(), 1, true).execute(agent);
        look_at_teammates(agent);
        return true;
    }
    if (Zentorik::best_pass(agent, Zentorik::PASS_ALL, false)) {
        look_at_teammates(agent);
        return true;
    }
    if (opp_dist > 2.5) {
        // Between 2.5 and 4 m the ball is held, with (45, 0) given to the hold.
        rcsc::Body_HoldBall2008(true, rcsc::Vector2D(45.0, 0.0), rcsc::Vector2D::INVALIDATED).execute(agent);
        scan(agent);
        return true;
    }
    if (self.x > wm.offsideLineX() - 10.0) {
        Body_KickToCorner(self.y < 0.0).execute(agent);
    } else {
        rcsc::Body_AdvanceBall2009().execute(agent);
    }
    scan(agent);
    return true;
}

bool Bhv_MidFieldAttackingKick::doDribbleAvoid(rcsc::PlayerAgent* agent, const rcsc::PlayerObject* opponent)
{
    const rcsc::WorldModel& wm = agent->world();
    const rcsc::ServerParam& sp = rcsc::ServerParam::i();
    // The opponent only gates the dribble, which always goes along the body direction: it must be
    // within 5 m.
    if (!opponent || opponent->distFromSelf() > 5.0) {
        return false;
    }
    const rcsc::AngleDeg body = wm.self().body();
    if (body.abs() > 70.0) {
        return false;
    }
    const rcsc::Vector2D target = wm.self().pos() + rcsc::Vector2D::polar2vector(5.0, body);
    if (target.x > sp.pitchHalfLength() - 1.0 || std::fabs(target.y) > sp.pitchHalfWidth() - 1.0) {
        return false;
    }
    int max_count = 0;
    wm.dirRangeCount(body, 20.0, &max_count, nullptr, nullptr);
    // A largest seen-count above 3 in the 20-degree range rejects the dribble.
    if (max_count > 3) {
        return false;
    }
    const rcsc::Sector2D ahead(wm.self().pos(), 0.5, 10.0, body - 30.0, body + 30.0);
    if (wm.existOpponentIn(ahead, 10, true)) {
        return false;
    }
    rcsc::Body_Dribble2008(target, 1.0, sp.maxPower(), 2, true).execute(agent);
    look_at_teammates(agent);
    return true;
}
