#include "bhv_basic_move.h"

#include "../defence/bhv_basic_tackle.h"

#include <rcsc/action/body_go_to_point.h>
#include <rcsc/action/body_intercept.h>
#include <rcsc/action/body_turn_to_ball.h>
#include <rcsc/action/neck_turn_to_ball.h>
#include <rcsc/action/neck_turn_to_ball_or_scan.h>
#include <rcsc/action/neck_turn_to_low_conf_teammate.h>
#include <rcsc/common/logger.h>
#include <rcsc/param/player_type.h>
#include <rcsc/param/server_param.h>
#include <rcsc/player/player_agent.h>
#include <rcsc/player/world_model.h>

#include <algorithm>

namespace {

// Below this share of the maximum stamina the player walks at the power its recovery can
// carry; it runs again above the higher share.
constexpr double RECOVER_START_RATE = 0.5;
constexpr double RECOVER_END_RATE = 0.7;
// The neck watches the ball when an opponent can kick it within this distance (metres).
constexpr double WATCH_BALL_DIST = 18.0;

}  // namespace

bool Bhv_BasicMove::is_intercept_turn(bool kickable_teammate, int self_min, int mate_min, int opp_min)
{
    if (kickable_teammate) {
        return false;
    }
    return self_min <= 3 || (self_min < mate_min + 3 && self_min < opp_min + 4);
}

void Bhv_BasicMove::chase_ball(rcsc::PlayerAgent* agent)
{
    rcsc::Body_Intercept2009(true, rcsc::Vector2D::INVALIDATED).execute(agent);
    if (agent->world().ball().distFromSelf() < rcsc::ServerParam::i().visibleDistance()) {
        agent->setNeckAction(new rcsc::Neck_TurnToLowConfTeammate());
    } else {
        agent->setNeckAction(new rcsc::Neck_TurnToBallOrScan(-1));
    }
}

bool Bhv_BasicMove::execute(rcsc::PlayerAgent* agent)
{
    rcsc::dlog.addText(rcsc::Logger::TEAM, "bhv_basic_move: Bhv_BasicMove");

    if (Bhv_BasicTackle(0.9, 80.0).execute(agent)) {
        return true;
    }

    const rcsc::WorldModel& wm = agent->world();
    const rcsc::InterceptTable& table = wm.interceptTable();
    if (is_intercept_turn(wm.existKickableTeammate(), table.selfReachCycle(), table.teammateReachCycle(),
                          table.opponentReachCycle())) {
        rcsc::dlog.addText(rcsc::Logger::TEAM, "bhv_basic_move: (execute) intercept");
        // The chase counts as this cycle's move even when no command was needed.
        chase_ball(agent);
        return true;
    }

    const double dash_power = getDashPower(agent, home_pos_);
    // Far from the ball, being roughly at home is enough.
    const double dist_thr = std::max(1.0, 0.1 * wm.ball().distFromSelf());
    agent->debugClient().addMessage(" BasicMove%.0f", dash_power);
    agent->debugClient().setTarget(home_pos_);
    if (!rcsc::Body_GoToPoint2009(home_pos_, dist_thr, dash_power, -1.0, 100, true, 12.0).execute(agent)) {
        rcsc::Body_TurnToBall(1).execute(agent);
    }
    if (wm.existKickableOpponent() && wm.ball().distFromSelf() < WATCH_BALL_DIST) {
        agent->setNeckAction(new rcsc::Neck_TurnToBall());
    } else {
        agent->setNeckAction(new rcsc::Neck_TurnToBallOrScan(-1));
    }
    return true;
}

double Bhv_BasicMove::getDashPower(const rcsc::PlayerAgent* agent, const rcsc::Vector2D& target)
{
    // Set below RECOVER_START_RATE of the maximum stamina, cleared above RECOVER_END_RATE.
    static bool s_recover_mode = false;

    const rcsc::WorldModel& wm = agent->world();
    const rcsc::ServerParam& sp = rcsc::ServerParam::i();
    const double stamina = wm.self().stamina();
    if (stamina < sp.staminaMax() * RECOVER_START_RATE) {
        s_recover_mode = true;
    } else if (stamina > sp.staminaMax() * RECOVER_END_RATE) {
        s_recover_mode = false;
    }

    const double max_dash = sp.maxDashPower();
    const double my_inc = wm.self().playerType().staminaIncMax() * wm.self().recovery();
    const double self_x = wm.self().pos().x;

    // Lagging behind our defence line with the ball near it: catch up whatever the stamina.
    if (wm.defenseLineX() > self_x && wm.ball().pos().x < wm.defenseLineX() + 20.0) {
        rcsc::dlog.addText(rcsc::Logger::TEAM, "bhv_basic_move: (getDashPower) correct DF line. keep max power");
        return max_dash;
    }

    // An opponent gets the ball first deep in our half while the player is still in front of
    // its home: run back.
    const rcsc::InterceptTable& table = wm.interceptTable();
    const int self_min = table.selfReachCycle();
    const int mate_min = table.teammateReachCycle();
    const int opp_min = table.opponentReachCycle();
    if (!wm.existKickableTeammate() && opp_min < self_min && opp_min < mate_min && self_x > target.x
        && target.x < -25.0 && wm.ball().inertiaPoint(opp_min).x < -25.0) {
        rcsc::dlog.addText(rcsc::Logger::TEAM, "bhv_basic_move: (getDashPower) defense dash");
        return max_dash;
    }

    if (s_recover_mode) {
        rcsc::dlog.addText(rcsc::Logger::TEAM, "bhv_basic_move: (getDashPower) recovering");
        return std::max(0.0, my_inc - 25.0);
    }

    if (wm.existKickableTeammate() && wm.ball().distFromSelf() < 20.0) {
        const double dash_power = std::min(1.1 * my_inc, max_dash);
        rcsc::dlog.addText(rcsc::Logger::TEAM,
                           "bhv_basic_move: (getDashPower) exist kickable teammate. dash_power=%.1f", dash_power);
        return dash_power;
    }

    if (self_x > wm.offsideLineX()) {
        rcsc::dlog.addText(rcsc::Logger::TEAM, "bhv_basic_move: (getDashPower) in offside area. dash_power=%.1f",
                           max_dash);
        return max_dash;
    }

    const double dash_power = std::min(1.7 * my_inc, max_dash);
    rcsc::dlog.addText(rcsc::Logger::TEAM, "bhv_basic_move: (getDashPower) normal mode dash_power=%.1f", dash_power);
    return dash_power;
}
