/*
 * Runs the wing ball holder's cascade: each step tries one action and returns as soon as it acts,
 * so earlier steps win. The pass planner is asked once for its best receive point, which feeds the
 * first pass tests, the midfield pass and the supported pass; the kicks themselves search again
 * through best_pass. The nearest opponent's distance picks the free dribbles, first beyond 7 m and
 * then beyond 5 m.
 */
#include "wing_kick.h"

#include "bhv_vadrindribble.h"
#include "kick_steps.h"
#include "korvex_body_dribble2009.h"
#include "six_slice_escape.h"
#include "zentorik_pass.h"

#include <rcsc/action/body_dribble.h>
#include <rcsc/action/body_hold_ball.h>
#include <rcsc/action/neck_scan_field.h>
#include <rcsc/geom/circle_2d.h>
#include <rcsc/geom/sector_2d.h>
#include <rcsc/param/server_param.h>
#include <rcsc/player/player_agent.h>

#include <cmath>
#include <iostream>
#include <optional>

namespace {

using kick_steps::look_at_teammates;

// Up the wing toward (40, 17) on the player's side, with the close dribble.
void dribble_up_the_wing(rcsc::PlayerAgent* agent, const rcsc::Vector2D& self, const char* text)
{
    // The y sign follows the player's half: from y = -10 the target is (40, -17), from y = 0 it is
    // (40, 17).
    const rcsc::Vector2D target(40.0, self.y < 0.0 ? -17.0 : 17.0);
    std::cout << text;
    Korvex_BodyDribble2009(agent, target).execute(agent);
    look_at_teammates(agent);
}

// A player counted for the hold: seen lately, not a stale ghost, and up the field.
bool counts_ahead(const rcsc::PlayerObject* p, const rcsc::Vector2D& self)
{
    // Ten cycles unseen, or a ghost unseen for more than four, drops the player from both counts.
    if (p->posCount() > 10 || (p->isGhost() && p->posCount() > 4)) {
        return false;
    }
    // Either test suffices: from x = 20 a player at x = 15 still counts, since 15 > 14.
    return p->pos().x > self.x || p->pos().x > 14.0;
}

}  // namespace

bool wingTakesFirstPass(const WingKickThresholds& t, const WingPassSituation& s)
{
    const rcsc::Vector2D& p = s.pass_point;
    const bool a = p.x > t.pass_x_free && s.pass_free_dist > 8.0;
    const bool b = s.opp_known && s.opp_pos.x > s.self.x - 1.0 && s.opp_abs_angle < 90.0 && s.opp_dist < t.near_dist;
    const bool c = s.opp_pos.x > s.self.x - 0.5 && s.opp_dist < 5.8 && p.x > s.self.x + 3.0;
    const bool d = s.opp_pos.x > s.self.x - 1.0 && s.opp_dist < 5.0 && (p.x > 20.0 || p.x > s.self.x - 3.0);
    const bool e = p.x > t.pass_x_forward || p.x > s.self.x - 3.0;
    return a || b || c || d || e;
}

bool doWingKick(rcsc::PlayerAgent* agent, const WingKickThresholds& thresholds)
{
    const rcsc::WorldModel& wm = agent->world();
    const rcsc::Vector2D self = wm.self().pos();

    const rcsc::PlayerObject* nearest = wm.getOpponentNearestToSelf(10, true);
    // With no opponent the distance is 1000 m and the position (-1000, 0), so the tests below read
    // it as far away.
    const double opp_dist = nearest ? nearest->distFromSelf() : 1000.0;
    const rcsc::Vector2D opp_pos = nearest ? nearest->pos() : rcsc::Vector2D(-1000.0, 0.0);

    // A copy: the pass tries below search again and refill the planner's cache.
    const std::optional<rcsc::Vector2D> pass_point = Zentorik::get_best_pass(wm, Zentorik::PASS_ALL, false);

    if (pass_point) {
        // The library reports 200 m when no opponent is near the point; "far" either way.
        double free_dist = 100.0;
        wm.getOpponentNearestTo(*pass_point, 10, &free_dist);
        const WingPassSituation situation{self,     *pass_point, free_dist, nearest != nullptr, opp_pos, opp_dist,
                                          nearest ? nearest->angleFromSelf().abs() : 0.0};
        // The result of best_pass is not checked here, so once any test holds this branch ends the
        // cascade.
        if (wingTakesFirstPass(thresholds, situation)) {
            Zentorik::best_pass(agent, Zentorik::PASS_ALL, false);
            look_at_teammates(agent);
            return true;
        }
    }

    // When the kick-and-run behaviour acts, the neck scans the field instead of looking at
    // teammates.
    if (Bhv_Vadrindribble().execute(agent)) {
        std::cout << " step = Vadrin \n";
        agent->setNeckAction(new rcsc::Neck_ScanField());
        return true;
    }

    if (opp_dist > 7.0) {
        dribble_up_the_wing(agent, self, "i'am free ( 7 meters ) so dribble\n");
        return true;
    }

    if (pass_point) {
        // Beyond x = 17 the midfield pass may go up to 5 m back: from x = 20 the point needs x >
        // 15 and |y| < 17.
        const double margin = self.x > 17.0 ? 5.0 : 0.0;
        if (std::fabs(pass_point->y) < 17.0 && pass_point->x > self.x - margin) {
            std::cout << "thre is a good player for pass in mid_field\n";
            if (Zentorik::best_pass(agent, Zentorik::PASS_ALL, false)) {
                std::cout << "         pass to player who is in mid_field\n";
                look_at_teammates(agent);
                return true;
            }
        }
    }

    if (opp_dist > 5.0) {
        dribble_up_the_wing(agent, self, "i'am free ( 5 meters ) so dribble\n");
        return true;
    }

    // The support circle has radius 7 m and is centred 2 m ahead and 2 m toward +y; three
    // teammates in it allow a pass to a point at most 5 m behind.
    const rcsc::Circle2D support_area(rcsc::Vector2D(self.x + 2.0, self.y + 2.0), 7.0);
    if (wm.countTeammatesIn(support_area, 10, true) >= 3 && pass_point && pass_point->x >= self.x - 5.0) {
        if (Zentorik::best_pass(agent, Zentorik::PASS_ALL, false)) {
            std::cout << " ---pass--- \n";
            look_at_teammates(agent);
            return true;
        }
    }

    const double max_dash = rcsc::ServerParam::i().maxDashPower();
    // The target lies on the goal line, 24 m out on the player's side.
    const rcsc::Vector2D corner_side(52.5, self.y < 0.0 ? -24.0 : 24.0);
    const rcsc::AngleDeg to_corner = (corner_side - self).th();
    // Everything within 5.5 m except the 70-degree cone facing the target.
    const rcsc::Sector2D behind(self, 0.0, 5.5, to_corner + 35.0, to_corner - 35.0);
    if (!wm.existOpponentIn(behind, 10, true)) {
        std::cout << " dribble to free sector - 5.5 meter - \n";
        rcsc::Body_Dribble2008(corner_side, 1.0, max_dash, 2, true).execute(agent);
        look_at_teammates(agent);
        return true;
    }

    int opponents_ahead = 0;
    for (const rcsc::PlayerObject* p : wm.opponentsFromSelf()) {
        if (counts_ahead(p, self)) {
            ++opponents_ahead;
        }
    }
    int teammates_ahead = 0;
    for (const rcsc::PlayerObject* p : wm.teammatesFromSelf()) {
        if (counts_ahead(p, self)) {
            ++teammates_ahead;
        }
    }
    // Examples: no teammate ahead; 1 against 3; 2 against 6, since 2 < 3. Two against five is not
    // outnumbered.
    const bool outnumbered = teammates_ahead == 0 || (teammates_ahead == 1 && opponents_ahead > 2)
                             || teammates_ahead < opponents_ahead - 3;
    if (outnumbered && !wm.existOpponentIn(rcsc::Circle2D(self, 4.0), 10, true)) {
        // The hold stands unless the escape below dribbles (the last body command wins).
        if (rcsc::Body_HoldBall2008(false, rcsc::Vector2D(0.0, 0.0), rcsc::Vector2D::INVALIDATED).execute(agent)) {
            std::cout << " holding ball , till teammates come fronter\n";
            look_at_teammates(agent);
        }
    }

    int crowd = 0;
    const bool central = std::fabs(self.y) < 17.0;
    // The list runs nearest first, so the loop stops at the first opponent beyond 8 m.
    for (const rcsc::PlayerObject* p : wm.opponentsFromSelf()) {
        if (p->distFromSelf() > 8.0) {
            break;
        }
        if (p->isGhost() && p->posCount() > 4) {
            continue;
        }
        if (central && p->posCount() > 10) {
            continue;
        }
        ++crowd;
    }
    // With fewer than two or more than five close opponents no escape is tried, and whatever the
    // hold queued stays.
    if (crowd < 2 || crowd > 5) {
        return true;
    }

    doSixSliceEscape(agent, true);
    return true;
}
