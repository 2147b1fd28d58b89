#include "bhv_set_play.h"

#include "bhv_set_play_free_kick.h"
#include "bhv_set_play_goal_kick.h"
#include "bhv_set_play_kick_in.h"
#include "bhv_set_play_kick_off.h"
#include "bhv_their_goal_kick_move.h"
#include "bhv_zentorik_mark.h"

#include <rcsc/action/bhv_scan_field.h>
#include <rcsc/action/body_go_to_point.h>
#include <rcsc/action/body_turn_to_point.h>
#include <rcsc/action/neck_turn_to_ball.h>
#include <rcsc/common/logger.h>
#include <rcsc/geom/line_2d.h>
#include <rcsc/param/player_type.h>
#include <rcsc/param/server_param.h>
#include <rcsc/player/player_agent.h>

#include <algorithm>
#include <cmath>

namespace {

// At the opponents' set plays the player keeps this far from the ball (the rule's 9.15 m
// with a margin for the move's own tolerance).
constexpr double KEEP_AWAY_DIST = 11.0;
// The detour point's distance from the ball, and how near the ball may come to the path.
constexpr double AVOID_RADIUS = 11.5;
constexpr double AVOID_LINE_DIST2 = 100.0;
constexpr int AVOID_MAX_DEPTH = 6;

}  // namespace

bool Bhv_SetPlay::execute(rcsc::PlayerAgent* agent)
{
    rcsc::dlog.addText(rcsc::Logger::TEAM, "%s:%d: Bhv_SetPlay", "bhv_set_play", __LINE__);

    const rcsc::WorldModel& wm = agent->world();
    if (!wm.ball().posValid()) {
        rcsc::dlog.addText(rcsc::Logger::TEAM, "%s:%d: invalid ball pos", "bhv_set_play", __LINE__);
        return rcsc::Bhv_ScanField().execute(agent);
    }

    const rcsc::GameMode& mode = wm.gameMode();
    const bool ours = mode.side() == wm.ourSide();
    switch (mode.type()) {
    case rcsc::GameMode::KickIn_:
        // Our kick-in is routed to its behaviour before this dispatch; kept for completeness.
        if (ours) {
            return Bhv_SetPlayKickIn(home_pos_).execute(agent);
        }
        doBasicTheirSetPlayMove(agent, home_pos_);
        return true;
    case rcsc::GameMode::GoalKick_:
        if (ours) {
            return Bhv_SetPlayGoalKick(home_pos_).execute(agent);
        }
        return Bhv_TheirGoalKickMove(home_pos_).execute(agent);
    case rcsc::GameMode::KickOff_:
        if (ours) {
            return Bhv_SetPlayKickOff(home_pos_).execute(agent);
        } else {
            // Their kick-off: stay in our half.
            rcsc::Vector2D target = home_pos_;
            target.x = std::min(target.x, -0.5);
            doBasicTheirSetPlayMove(agent, target);
            return true;
        }
    default:
        break;
    }

    if (mode.isOurSetPlay(wm.ourSide())) {
        rcsc::dlog.addText(rcsc::Logger::TEAM, "%s:%d: our set play", "bhv_set_play", __LINE__);
        return Bhv_SetPlayFreeKick(home_pos_).execute(agent);
    }

    rcsc::dlog.addText(rcsc::Logger::TEAM, "%s:%d: their set play. myhome=(%f, %f)", "bhv_set_play", __LINE__,
                       home_pos_.x, home_pos_.y);
    doBasicTheirSetPlayMove(agent, home_pos_);
    return true;
}

void Bhv_SetPlay::doBasicTheirSetPlayMove(rcsc::PlayerAgent* agent, const rcsc::Vector2D& target)
{
    // The marking sees the real home position, also when the target is the capped one.
    if (Bhv_ZentorikMark(home_pos_).execute(agent)) {
        return;
    }

    const rcsc::WorldModel& wm = agent->world();
    const rcsc::ServerParam& sp = rcsc::ServerParam::i();
    const rcsc::Vector2D ball = wm.ball().pos();
    const rcsc::Vector2D self = wm.self().pos();

    rcsc::Vector2D point = target;
    rcsc::Vector2D rel = point - ball;
    if (rel.r() < KEEP_AWAY_DIST) {
        // Level with the target, on our side of the ball; along the ball-to-target line when
        // that would lie too deep in our half.
        point.x = ball.x - std::sqrt(std::max(0.0, KEEP_AWAY_DIST * KEEP_AWAY_DIST - rel.y * rel.y));
        if (point.x < -45.0) {
            point = ball + rel.setLength(KEEP_AWAY_DIST);
        }
    }

    if (std::fabs(self.y) > sp.pitchHalfWidth() && ball.x < self.x && self.x < ball.x + KEEP_AWAY_DIST) {
        // Outside the touch line just ahead of the ball: come back in ahead of it.
        point.assign(ball.x + 12.0, ball.y * 0.9);
    } else {
        point = get_avoid_circle_point(wm, point, 0);
    }

    agent->debugClient().setTarget(point);
    const double dist_thr = std::max(0.7, wm.ball().distFromSelf() * 0.1);
    if (!rcsc::Body_GoToPoint2009(point, dist_thr, sp.maxDashPower(), -1.0, 100, true, 12.0).execute(agent)) {
        // In place: stand side-on to the ball.
        rcsc::AngleDeg dir = wm.ball().angleFromSelf();
        dir += (dir.degree() < 0.0 ? -90.0 : 90.0);
        rcsc::Body_TurnToPoint(self + rcsc::Vector2D::polar2vector(10.0, dir), 1).execute(agent);
    }
    agent->setNeckAction(new rcsc::Neck_TurnToBall());
}

rcsc::Vector2D Bhv_SetPlay::get_avoid_circle_point(const rcsc::WorldModel& world, const rcsc::Vector2D& target,
                                                   int depth)
{
    const rcsc::Vector2D self = world.self().pos();
    const rcsc::Vector2D ball = world.ball().pos();
    const rcsc::AngleDeg ball_dir = world.ball().angleFromSelf();
    const rcsc::AngleDeg target_dir = (target - self).th();

    if (depth < AVOID_MAX_DEPTH && target.dist(self) > world.ball().distFromSelf()
        && ((ball - target).th() - (self - target).th()).abs() < 90.0 && (ball_dir - target_dir).abs() < 90.0
        && rcsc::Line2D(self, target).dist2(ball) < AVOID_LINE_DIST2) {
        const rcsc::AngleDeg side = ball_dir.isLeftOf(target_dir) ? target_dir + 90.0 : target_dir - 90.0;
        return get_avoid_circle_point(world, ball + rcsc::Vector2D::polar2vector(AVOID_RADIUS, side), depth + 1);
    }
    return target;
}

double Bhv_SetPlay::get_set_play_dash_power(const rcsc::PlayerAgent* agent)
{
    const rcsc::WorldModel& wm = agent->world();
    const rcsc::ServerParam& sp = rcsc::ServerParam::i();
    if (wm.gameMode().type() == rcsc::GameMode::PenaltySetup_) {
        return wm.self().getSafetyDashPower(sp.maxDashPower());
    }

    const double stamina = wm.self().stamina();
    double rate = 0.0;
    if (stamina > sp.staminaMax() * 0.8) {
        rate = stamina * 1.5 / sp.staminaMax();
    } else {
        rate = std::max(0.0, 0.9 * (stamina - sp.recoverDecThrValue()) / sp.staminaMax());
    }
    return rate * wm.self().playerType().staminaIncMax() * wm.self().recovery();
}
