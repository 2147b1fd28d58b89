#include "bhv_basic_move.h"

#include <rcsc/action/body_go_to_point.h>
#include <rcsc/action/body_intercept.h>
#include <rcsc/action/body_turn_to_ball.h>
#include <rcsc/action/neck_turn_to_ball_or_scan.h>
#include <rcsc/common/logger.h>
#include <rcsc/param/player_type.h>
#include <rcsc/param/server_param.h>
#include <rcsc/player/player_agent.h>

#include <algorithm>

namespace {

// Below this share of the maximum stamina the player only walks home at the power its
// recovery can carry; it runs again above the higher share.
constexpr double RECOVER_START_RATE = 0.45;
constexpr double RECOVER_END_RATE = 0.7;
// Homes are reached within max(this, 10 % of the ball distance) (metres).
constexpr double MIN_HOME_TOLERANCE = 1.0;
// The player chases a ball it reaches within this many cycles even when a teammate is faster.
constexpr int SURE_REACH_CYCLE = 3;

}  // namespace

bool Bhv_BasicMove::execute(rcsc::PlayerAgent* agent)
{
    // Interim version, to be completed with the basic positioning.
    const rcsc::WorldModel& wm = agent->world();
    rcsc::dlog.addText(rcsc::Logger::TEAM, "bhv_basic_move: Bhv_BasicMove");

    const int self_min = wm.interceptTable().selfReachCycle();
    const int mate_min = wm.interceptTable().teammateReachCycle();
    if (!wm.existKickableTeammate() && (self_min <= SURE_REACH_CYCLE || self_min <= mate_min)) {
        rcsc::dlog.addText(rcsc::Logger::TEAM, "bhv_basic_move: (execute) intercept");
        if (rcsc::Body_Intercept2009(true).execute(agent)) {
            agent->setNeckAction(new rcsc::Neck_TurnToBallOrScan(-1));
            return true;
        }
    }

    const double dist_thr = std::max(MIN_HOME_TOLERANCE, 0.1 * wm.ball().distFromSelf());
    if (!rcsc::Body_GoToPoint2009(home_pos_, dist_thr, getDashPower(agent, home_pos_), -1.0, 100, true, 12.0)
             .execute(agent)) {
        rcsc::Body_TurnToBall().execute(agent);
    }
    agent->setNeckAction(new rcsc::Neck_TurnToBallOrScan(-1));
    return true;
}

double Bhv_BasicMove::getDashPower(const rcsc::PlayerAgent* agent, const rcsc::Vector2D& /*target*/)
{
    static bool s_recover_mode = false;

    const rcsc::WorldModel& wm = agent->world();
    const rcsc::ServerParam& sp = rcsc::ServerParam::i();
    const double stamina = wm.self().stamina();
    if (stamina < sp.staminaMax() * RECOVER_START_RATE) {
        s_recover_mode = true;
    } else if (stamina > sp.staminaMax() * RECOVER_END_RATE) {
        s_recover_mode = false;
    }

    if (s_recover_mode) {
        return wm.self().playerType().staminaIncMax() * wm.self().recovery();
    }
    return sp.maxDashPower();
}
