#include "bhv_penalty_kick.h"

#include <rcsc/action/bhv_shoot.h>
#include <rcsc/action/body_go_to_point.h>
#include <rcsc/action/body_intercept.h>
#include <rcsc/action/body_kick_one_step.h>
#include <rcsc/action/body_turn_to_ball.h>
#include <rcsc/action/neck_turn_to_ball_or_scan.h>
#include <rcsc/common/logger.h>
#include <rcsc/game/game_mode.h>
#include <rcsc/param/server_param.h>
#include <rcsc/param/player_type.h>
#include <rcsc/player/player_agent.h>

#include <algorithm>

namespace {

// Radius of the bystanders' waiting circle around the centre spot (metres).
constexpr double WAIT_RADIUS = 6.0;
// The goalie guards this far in front of its goal line (metres).
constexpr double GOALIE_DEPTH = 1.5;

// The goal the shoot-out uses, in our frame.
rcsc::Vector2D shoot_out_goal(const rcsc::WorldModel& wm)
{
    const double sign = wm.penaltyKickState().onfieldSide() == wm.ourSide() ? -1.0 : 1.0;
    return rcsc::Vector2D(sign * rcsc::ServerParam::i().pitchHalfLength(), 0.0);
}

void go_to(rcsc::PlayerAgent* agent, const rcsc::Vector2D& target, double dist_thr)
{
    if (!rcsc::Body_GoToPoint2009(target, dist_thr, rcsc::ServerParam::i().maxDashPower(), -1.0, 100, true, 12.0)
             .execute(agent)) {
        rcsc::Body_TurnToBall().execute(agent);
    }
    agent->setNeckAction(new rcsc::Neck_TurnToBallOrScan(-1));
}

}  // namespace

bool Bhv_PenaltyKick::execute(rcsc::PlayerAgent* agent)
{
    // Interim version, to be completed with the penalty shoot-out.
    const rcsc::WorldModel& wm = agent->world();
    if (!wm.gameMode().isPenaltyKickMode()) {
        return false;
    }

    const bool our_turn = wm.penaltyKickState().currentTakerSide() == wm.ourSide();
    if (our_turn && isKickTaker(agent)) {
        return doKicker(agent);
    }

    if (!our_turn && wm.self().goalie()) {
        const rcsc::Vector2D goal = shoot_out_goal(wm);
        const bool ball_coming = wm.interceptTable().selfReachCycle() < wm.interceptTable().opponentReachCycle();
        if (ball_coming && wm.ball().pos().dist(goal) < 20.0 && rcsc::Body_Intercept2009(false).execute(agent)) {
            agent->setNeckAction(new rcsc::Neck_TurnToBallOrScan(-1));
            return true;
        }
        const double inward = goal.x < 0.0 ? GOALIE_DEPTH : -GOALIE_DEPTH;
        go_to(agent, rcsc::Vector2D(goal.x + inward, 0.0), 0.5);
        return true;
    }

    return doKickerWait(agent);
}

bool Bhv_PenaltyKick::isKickTaker(rcsc::PlayerAgent* agent)
{
    const rcsc::WorldModel& wm = agent->world();
    return wm.penaltyKickState().isKickTaker(wm.ourSide(), wm.self().unum());
}

bool Bhv_PenaltyKick::doKicker(rcsc::PlayerAgent* agent)
{
    const rcsc::WorldModel& wm = agent->world();
    const rcsc::GameMode::Type type = wm.gameMode().type();
    if (!wm.self().isKickable()) {
        go_to(agent, wm.ball().pos(), wm.self().playerType().kickableArea() * 0.5);
        return true;
    }
    if (type != rcsc::GameMode::PenaltyReady_ && type != rcsc::GameMode::PenaltyTaken_) {
        rcsc::Body_TurnToBall().execute(agent);
        agent->setNeckAction(new rcsc::Neck_TurnToBallOrScan(-1));
        return true;
    }
    if (!rcsc::Bhv_Shoot2008().execute(agent)) {
        const rcsc::Vector2D goal = shoot_out_goal(wm);
        // Aim inside a post, on the side away from the goalie when it is known.
        double y = rcsc::ServerParam::i().goalHalfWidth() - 1.0;
        const rcsc::PlayerObject* goalie = wm.getOpponentGoalie();
        if (goalie && goalie->pos().y > 0.0) {
            y = -y;
        }
        rcsc::Body_KickOneStep(rcsc::Vector2D(goal.x, y), rcsc::ServerParam::i().ballSpeedMax(), true).execute(agent);
        agent->setNeckAction(new rcsc::Neck_TurnToBallOrScan(-1));
    }
    return true;
}

bool Bhv_PenaltyKick::doKickerWait(rcsc::PlayerAgent* agent)
{
    const rcsc::WorldModel& wm = agent->world();
    const rcsc::Vector2D spot = rcsc::Vector2D::polar2vector(WAIT_RADIUS, rcsc::AngleDeg(wm.self().unum() * 32.7));
    go_to(agent, spot, 1.0);
    return true;
}
