/*
 * Chooses the defensive ball holder's action from one planned pass point and the distance to the
 * nearest opponent. Under highLine it prefers forward passes and compares the opponents near the
 * player with those near the pass point, then advances or dribbles. Otherwise it steps down from a
 * long pass and a pass to an unmarked point, through dribbles, a short pass and a hold, to a clear
 * or an advance. The point is copied once before any try_pass, because each try searches again.
 */
#include "bhv_basic_defensive_kick.h"

#include "kick_steps.h"
#include "korvex_body_dribble2009.h"
#include "zentorik_pass.h"

#include <rcsc/action/body_advance_ball.h>
#include <rcsc/action/body_clear_ball.h>
#include <rcsc/action/body_hold_ball.h>
#include <rcsc/geom/circle_2d.h>
#include <rcsc/player/player_agent.h>

#include <cmath>
#include <optional>

namespace {

using kick_steps::look_at_teammates;
using kick_steps::scan;
using kick_steps::try_pass;

const rcsc::Vector2D DRIBBLE_TARGET(52.0, 0.0);

// Opponents seen lately (no ghosts, no goalie) within 6 m of `centre`.
int opponents_near(const rcsc::WorldModel& wm, const rcsc::Vector2D& centre)
{
    // Example: an opponent 5.9 m from centre and seen 3 cycles ago counts; one seen 11 cycles ago
    // does not.
    const rcsc::Circle2D area(centre, 6.0);
    int n = 0;
    for (const rcsc::PlayerObject* p : wm.opponentsFromSelf()) {
        if (p->posCount() <= 10 && !p->isGhost() && !p->goalie() && area.contains(p->pos())) {
            ++n;
        }
    }
    return n;
}

}  // namespace

bool Bhv_BasicDefensiveKick::highLine(const rcsc::WorldModel& wm)
{
    return wm.offsideLineX() < 15.0 && wm.self().pos().x > -26.0;
}

bool Bhv_BasicDefensiveKick::execute(rcsc::PlayerAgent* agent)
{
    const rcsc::WorldModel& wm = agent->world();
    const rcsc::Vector2D self = wm.self().pos();
    // Only opponents seen within 8 cycles are considered.
    const rcsc::PlayerObject* nearest = wm.getOpponentNearestToSelf(8, true);
    // 1000 when no opponent qualifies, so every distance test below reads as unpressed.
    const double opp_dist = nearest ? nearest->distFromSelf() : 1000.0;

    // A copy: the pass tries below search again and refill the planner's cache.
    const std::optional<rcsc::Vector2D> pass_point = Zentorik::get_best_pass(wm, Zentorik::PASS_ALL, false);

    if (highLine(wm)) {
        // With no planned pass p is the origin, so the tests below compare with (0, 0) and count
        // the opponents around it.
        const rcsc::Vector2D p = pass_point.value_or(rcsc::Vector2D(0.0, 0.0));
        if (pass_point && p.x > self.x + 10.0 && try_pass(agent)) {
            look_at_teammates(agent);
            return true;
        }
        const int near_self = opponents_near(wm, self);
        const int near_point = opponents_near(wm, p);
        // Example: with two opponents near the player and one near a point 5 m ahead, the pass is
        // tried.
        if (near_self >= near_point && p.x > self.x + 4.0 && try_pass(agent)) {
            look_at_teammates(agent);
            return true;
        }
        if (near_self > 1) {
            if (near_point == 0 && p.x > self.x && try_pass(agent)) {
                look_at_teammates(agent);
                return true;
            }
            return rcsc::Body_AdvanceBall2009().execute(agent);
        }
        return Korvex_BodyDribble2009(agent, DRIBBLE_TARGET).execute(agent);
    }

    // A failed try returns false here rather than falling through to the later steps.
    if (pass_point && pass_point->x > self.x + 10.0) {
        return try_pass(agent);
    }
    if (pass_point && pass_point->x > self.x + 7.0) {
        double free_dist = 0.0;
        // The pass is kicked only when the point's nearest opponent is over 7 m from it, and its
        // result is ignored.
        if (wm.getOpponentNearestTo(*pass_point, 10, &free_dist) && free_dist > 7.0) {
            try_pass(agent);
            return true;
        }
    }
    if (opp_dist > 7.0) {
        Korvex_BodyDribble2009(agent, DRIBBLE_TARGET).execute(agent);
        scan(agent);
        return true;
    }
    if (pass_point && self.dist(*pass_point) <= 7.0 && try_pass(agent)) {
        scan(agent);
        return true;
    }
    // Example: an opponent 4 m away at ball x minus 1 is behind the ball, so the player still
    // dribbles.
    if (opp_dist > 5.0 || (opp_dist > 3.0 && nearest && nearest->pos().x < wm.ball().pos().x - 0.5)) {
        Korvex_BodyDribble2009(agent, DRIBBLE_TARGET).execute(agent);
        scan(agent);
        return true;
    }
    if (opp_dist > 3.0) {
        rcsc::Body_HoldBall2008(true, rcsc::Vector2D(100.0, 0.0), rcsc::Vector2D::INVALIDATED).execute(agent);
        scan(agent);
        return true;
    }
    // Deep and central play (x below -35, |y| below 16) clears the ball; anywhere else advances
    // it.
    if (self.x < -35.0 && std::fabs(self.y) < 16.0) {
        rcsc::Body_ClearBall2009().execute(agent);
    } else {
        rcsc::Body_AdvanceBall2009().execute(agent);
    }
    scan(agent);
    return true;
}
