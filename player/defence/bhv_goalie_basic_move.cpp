#include "bhv_goalie_basic_move.h"

#include <rcsc/action/body_go_to_point.h>
#include <rcsc/action/body_turn_to_ball.h>
#include <rcsc/action/neck_turn_to_ball_or_scan.h>
#include <rcsc/common/logger.h>
#include <rcsc/param/server_param.h>
#include <rcsc/player/player_agent.h>

#include <algorithm>

namespace {

// The goalie stands this far from the goal centre towards the ball (metres).
constexpr double GUARD_DIST = 3.0;
// It never stands closer than this to its goal line (metres).
constexpr double MIN_LINE_DIST = 1.0;

}  // namespace

bool Bhv_GoalieBasicMove::execute(rcsc::PlayerAgent* agent)
{
    // Interim version, to be completed with the goalie positioning.
    rcsc::dlog.addText(rcsc::Logger::TEAM, "bhv_goalie_basic_move: Bhv_GoalieBasicMove");
    const rcsc::Vector2D target = getTargetPoint(agent);
    if (!rcsc::Body_GoToPoint2009(target, 0.5, rcsc::ServerParam::i().maxDashPower(), -1.0, 100, true, 12.0)
             .execute(agent)) {
        rcsc::Body_TurnToBall().execute(agent);
    }
    agent->setNeckAction(new rcsc::Neck_TurnToBallOrScan(-1));
    return true;
}

rcsc::Vector2D Bhv_GoalieBasicMove::getTargetPoint(rcsc::PlayerAgent* agent)
{
    const rcsc::ServerParam& sp = rcsc::ServerParam::i();
    const rcsc::Vector2D goal = sp.ourTeamGoalPos();
    rcsc::Vector2D to_ball = agent->world().ball().pos() - goal;
    if (to_ball.r() < 1.0e-3) {
        to_ball.assign(1.0, 0.0);
    }
    rcsc::Vector2D target = goal + to_ball.setLength(std::min(GUARD_DIST, to_ball.r()));
    target.x = std::max(target.x, goal.x + MIN_LINE_DIST);
    target.y = std::clamp(target.y, -sp.goalHalfWidth(), sp.goalHalfWidth());
    return target;
}
