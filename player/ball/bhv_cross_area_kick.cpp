/*
 * Decides the ball holder's action beside the opponents' penalty area, reading the world through
 * the reference given at construction. It tries a pass no wider than the player, then the goalie
 * branches, a dribble toward the near post, a pass up to 8 m back, dribbles toward the post or the
 * wing, a hold, the six-slice escape and any pass, and finally a cross into the box or an advance.
 * updateAll is the only writer of the goalie flags and of the file-level recovery mode. The pass
 * point is copied before the first try_pass.
 */
#include "bhv_cross_area_kick.h"

#include "bhv_shoot_area_kick.h"
#include "kick_steps.h"
#include "six_slice_escape.h"
#include "zentorik_pass.h"

#include <rcsc/action/body_advance_ball.h>
#include <rcsc/action/body_dribble.h>
#include <rcsc/action/body_hold_ball.h>
#include <rcsc/action/body_smart_kick.h>
#include <rcsc/action/kick_table.h>
#include <rcsc/action/neck_turn_to_goalie_or_scan.h>
#include <rcsc/geom/circle_2d.h>
#include <rcsc/geom/rect_2d.h>
#include <rcsc/geom/sector_2d.h>
#include <rcsc/param/server_param.h>
#include <rcsc/player/player_agent.h>
#include <rcsc/player/world_model.h>

#include <cmath>
#include <optional>

namespace {

using kick_steps::look_at_teammates;
using kick_steps::dribble_to;
using kick_steps::try_pass;

// Stamina-recovery mode, written only by Bhv_CrossAreaKick::updateAll.
bool S_recover_mode = false;

// Regions count an opponent seen within this many cycles.
constexpr int COUNT_THR = 10;

// The receiving point of the cross: the foremost teammate in `box` (or a nearer one), or
// (40, 0) when none qualifies.
rcsc::Vector2D cross_point(const rcsc::WorldModel& wm, const rcsc::Rect2D& box)
{
    // The default point when no teammate qualifies; best_dist of 100 lets the first qualifying
    // teammate replace it.
    rcsc::Vector2D point(40.0, 0.0);
    double best_dist = 100.0;
    for (const rcsc::PlayerObject* mate : wm.teammatesFromSelf()) {
        // Skips teammates seen more than 10 cycles ago, ghosts seen more than 4 cycles ago, and
        // the goalie.
        if (mate->posCount() > 10 || (mate->isGhost() && mate->posCount() > 4) || mate->goalie()) {
            continue;
        }
        if (!box.contains(mate->pos())) {
            continue;
        }
        // A teammate replaces the point when it is farther forward or nearer than the last one
        // chosen, so the result depends on list order. Example: a mate at (44, 5) 10 m away is
        // taken, then one at (38, 2) 8 m away replaces it.
        if (mate->pos().x > point.x || mate->distFromSelf() < best_dist) {
            point = mate->pos();
            best_dist = mate->distFromSelf();
        }
    }
    return point;
}

}  // namespace

void Bhv_CrossAreaKick::updateAll()
{
    const rcsc::WorldModel& wm = world_;
    const rcsc::ServerParam& sp = rcsc::ServerParam::i();
    const double stamina = wm.self().stamina();
    // Hysteresis: recovery turns on below the recovery-decrement threshold plus 200, turns off
    // above 60% of maximum stamina, and stays unchanged in between.
    if (stamina < sp.recoverDecThrValue() + 200.0) {
        S_recover_mode = true;
    } else if (stamina > 0.6 * sp.staminaMax()) {
        S_recover_mode = false;
    }

    const rcsc::PlayerObject* goalie = wm.getOpponentGoalie();
    if (goalie && goalie->pos().x > sp.theirPenaltyAreaLineX()) {
        const double dist = goalie->pos().dist(wm.ball().pos());
        // Both thresholds add player steps to the catch length, so very_close implies close.
        // Neither flag is cleared here; once set, they stay set.
        if (dist < sp.catchAreaLength() + 4.0 * sp.defaultPlayerSpeedMax()) {
            goalie_close = true;
        }
        if (dist < sp.catchAreaLength() + 2.0 * sp.defaultPlayerSpeedMax()) {
            goalie_very_close = true;
        }
    }
}

bool Bhv_CrossAreaKick::forestalEscape(rcsc::PlayerAgent* agent)
{
    const rcsc::WorldModel& wm = world_;
    const rcsc::Vector2D self = wm.self().pos();
    // The shoot-area kick's stand-in position when the goalie is not known.
    const rcsc::PlayerObject* goalie = wm.getOpponentGoalie();
    const rcsc::Vector2D goalie_pos = goalie ? goalie->pos() : rcsc::Vector2D(48.5, 0.0);

    // Doubles the bearing to the goalie and walks it one degree at a time toward zero until it is
    // within ±90. Example: 30 gives 60 and stays; 60 gives 120 and ends at 90; -100 ends at -90.
    double angle = 2.0 * (goalie_pos - self).th().degree();
    while (std::fabs(angle) > 90.0) {
        angle += angle > 0.0 ? -1.0 : 1.0;
    }
    const rcsc::Vector2D target = self + rcsc::Vector2D::polar2vector(5.0, angle);
    if (!rcsc::Body_Dribble2008(target, 1.0, rcsc::ServerParam::i().maxDashPower(), 2, true).execute(agent)) {
        rcsc::Body_AdvanceBall2009().execute(agent);
    }
    look_at_teammates(agent);
    return true;
}

bool Bhv_CrossAreaKick::execute(rcsc::PlayerAgent* agent)
{
    const rcsc::WorldModel& wm = world_;
    const rcsc::ServerParam& sp = rcsc::ServerParam::i();
    const rcsc::Vector2D self = wm.self().pos();

    // Copied at once: the passes tried below search again and refill the planner's cache.
    const std::optional<rcsc::Vector2D> pass = Zentorik::get_best_pass(wm, Zentorik::PASS_ALL, false);
    // First choice: a pass landing at x ≥ 36 that is no wider than the player in |y|.
    if (pass && pass->x >= 36.0 && std::fabs(self.y) >= std::fabs(pass->y)) {
        if (try_pass(agent)) {
            look_at_teammates(agent);
            return true;
        }
    }

    // The two flags are set only by updateAll, which the decision does not call.
    if (goalie_very_close) {
        forestalEscape(agent);
        return true;
    } else if (goalie_close) {
        Bhv_ShootAreaKick(wm).roundGoalie(agent);
        return true;
    }

    // Near-post target: (52.5, ±5) past x = 45, else (52.5, ±8); y = 0 counts as the negative
    // side.
    rcsc::Vector2D target(52.5, self.y > 0.0 ? 5.0 : -5.0);
    if (self.x < 45.0) {
        target.y = self.y > 0.0 ? 8.0 : -8.0;
    }
    const rcsc::AngleDeg target_dir = (target - self).th();

    const rcsc::Vector2D ahead = self + rcsc::Vector2D::polar2vector(1.0, target_dir);
    // The 5 m circle is centred 1 m along the path and counts opponents seen within COUNT_THR
    // cycles.
    if (!wm.existOpponentIn(rcsc::Circle2D(ahead, 5.0), COUNT_THR, true)) {
        dribble_to(agent, target);
        look_at_teammates(agent);
        return true;
    }

    if (pass && pass->x >= self.x - 8.0 && std::fabs(self.y) >= std::fabs(pass->y)) {
        if (try_pass(agent)) {
            look_at_teammates(agent);
            return true;
        }
    }

    if (!wm.existOpponentIn(rcsc::Sector2D(self, 0.0, 4.0, target_dir - 35.0, target_dir + 35.0), COUNT_THR, true)) {
        dribble_to(agent, target);
        look_at_teammates(agent);
        return true;
    }

    // Wing point (52, ±17), or the goal centre once the player is past x = 47.
    rcsc::Vector2D wing(52.0, self.y > 0.0 ? 17.0 : -17.0);
    if (self.x > 47.0) {
        wing = rcsc::Vector2D(52.0, 0.0);
    }
    const rcsc::AngleDeg wing_dir = (wing - self).th();
    // The apex is shifted by +2 in y on either wing.
    const rcsc::Vector2D apex(self.x + 2.0, self.y + 2.0);
    if (!wm.existOpponentIn(rcsc::Sector2D(apex, 0.0, 6.0, wing_dir - 35.0, wing_dir + 35.0), COUNT_THR, true)) {
        dribble_to(agent, wing);
        look_at_teammates(agent);
        return true;
    }

    if (!wm.existOpponentIn(rcsc::Circle2D(self, 5.0), COUNT_THR, true)) {
        rcsc::Body_HoldBall2008(false, rcsc::Vector2D(0.0, 0.0), rcsc::Vector2D::INVALIDATED).execute(agent);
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

    // The box in front of their goal, y from -18 to 18 (the corners are ordered).
    const rcsc::Rect2D box(rcsc::Vector2D(36.0, 18.0), rcsc::Vector2D(54.0, -18.0));
    // The cross needs at least two teammates in the box seen within 7 cycles.
    if (wm.countTeammatesIn(box, 7, false) >= 2) {
        const rcsc::Vector2D point = cross_point(wm, box);
        // The fastest ball speed one kick can give toward the point, from the kick rate and the
        // current ball velocity.
        const double max_speed =
            rcsc::KickTable::calc_max_velocity((point - wm.ball().pos()).th(), wm.self().kickRate(), wm.ball().vel())
                .r();
        const double speed = 0.7 * sp.ballSpeedMax();
        // Example: if ballSpeedMax were 3.0, speed is 2.1 and the bar is 2.016; a one-kick maximum
        // of 2.5 is kicked in one step, otherwise up to 3 kicks aim at 2.1.
        if (max_speed > 0.96 * speed) {
            rcsc::Body_SmartKick(point, max_speed, max_speed - 0.0001, 1).execute(agent);
        } else {
            rcsc::Body_SmartKick(point, speed, 0.96 * speed, 3).execute(agent);
        }
        agent->setNeckAction(new rcsc::Neck_TurnToGoalieOrScan(-1));
        return true;
    }

    rcsc::Body_AdvanceBall2009().execute(agent);
    look_at_teammates(agent);
    return true;
}
