#include "bhv_goalie_chase_ball.h"

#include <rcsc/action/body_intercept.h>
#include <rcsc/action/body_turn_to_ball.h>
#include <rcsc/action/neck_turn_to_ball.h>
#include <rcsc/param/server_param.h>
#include <rcsc/player/player_agent.h>

#include <cmath>

bool Bhv_GoalieChaseBall::is_ball_chase_situation(const rcsc::PlayerAgent* agent)
{
    // Interim version, to be completed with the goalie chase: the goalie is our first at a
    // ball that it reaches inside its penalty area.
    const rcsc::WorldModel& wm = agent->world();
    const rcsc::ServerParam& sp = rcsc::ServerParam::i();
    const int self_min = wm.interceptTable().selfReachCycle();
    if (self_min > wm.interceptTable().teammateReachCycle() || self_min >= wm.interceptTable().opponentReachCycle()
        || wm.existKickableTeammate()) {
        return false;
    }
    const rcsc::Vector2D reach = wm.ball().inertiaPoint(self_min);
    return reach.x < sp.ourPenaltyAreaLineX() && std::fabs(reach.y) < sp.penaltyAreaHalfWidth();
}

bool Bhv_GoalieChaseBall::execute(rcsc::PlayerAgent* agent)
{
    // Interim version, to be completed with the goalie chase.
    const bool acted = rcsc::Body_Intercept2009(false).execute(agent) || rcsc::Body_TurnToBall().execute(agent);
    agent->setNeckAction(new rcsc::Neck_TurnToBall());
    return acted;
}
