#include "role_goalie.h"

#include "../defence/bhv_goalie_basic_move.h"
#include "../defence/bhv_goalie_chase_ball.h"

#include <rcsc/action/body_clear_ball.h>
#include <rcsc/action/body_dribble.h>
#include <rcsc/action/body_pass.h>
#include <rcsc/action/neck_scan_field.h>
#include <rcsc/action/neck_turn_to_ball.h>
#include <rcsc/action/neck_turn_to_low_conf_teammate.h>
#include <rcsc/common/logger.h>
#include <rcsc/geom/rect_2d.h>
#include <rcsc/param/server_param.h>
#include <rcsc/player/player_agent.h>

const std::string RoleGoalie::NAME("Goalie");

namespace {

const SoccerRole::Creators::RegHolder s_reg = SoccerRole::creators().autoReg(&RoleGoalie::create, RoleGoalie::NAME);

// A catch this close to the limit of the catchable area may fail; keep a margin.
constexpr double CATCH_MARGIN = 0.05;
// The goalie dribbles out only with no opponent within this distance (metres)...
constexpr double FREE_OPPONENT_DIST = 9.0;
// ... and with more than this share of its maximum stamina.
constexpr double DRIBBLE_STAMINA_RATE = 0.62;

}  // namespace

boost::shared_ptr<SoccerRole> RoleGoalie::create()
{
    return boost::shared_ptr<SoccerRole>(new RoleGoalie());
}

void RoleGoalie::execute(rcsc::PlayerAgent* agent)
{
    const rcsc::ServerParam& sp = rcsc::ServerParam::i();
    // Our penalty area shrunk by 1 m at its front line and both sides, where a catch is safe.
    static const rcsc::Rect2D our_penalty(rcsc::Vector2D(-sp.pitchHalfLength(), 1.0 - sp.penaltyAreaHalfWidth()),
                                          sp.penaltyAreaLength() - 1.0, sp.penaltyAreaWidth() - 2.0);

    const rcsc::WorldModel& wm = agent->world();
    if (wm.time().cycle() > wm.self().catchTime().cycle() + sp.catchBanCycle()
        && wm.ball().distFromSelf() < wm.self().catchableArea() - CATCH_MARGIN
        && our_penalty.contains(wm.ball().pos())) {
        // A ball a teammate kicked last may not be caught (an indirect free kick in our
        // area): it is played with the feet like any other.
        if (wm.catchVerdict() != rcsc::BallTouchRecord::Catch::BackPass) {
            agent->doCatch();
            agent->setNeckAction(new rcsc::Neck_TurnToBall());
            return;
        }
        rcsc::dlog.addText(rcsc::Logger::TEAM, "goalie: back pass, no catch");
        agent->addCycleNote("back_pass_no_catch");
    }

    if (!wm.self().isKickable()) {
        doMove(agent);
    } else {
        doKick(agent);
    }
}

void RoleGoalie::doKick(rcsc::PlayerAgent* agent)
{
    const rcsc::WorldModel& wm = agent->world();
    const rcsc::ServerParam& sp = rcsc::ServerParam::i();

    double opp_dist = 1000.0;
    if (!wm.opponentsFromSelf().empty()) {
        opp_dist = wm.opponentsFromSelf().front()->distFromSelf();
    }
    const rcsc::Vector2D target(0.0, wm.ball().pos().y > 0.0 ? 20.0 : -20.0);

    if (opp_dist > FREE_OPPONENT_DIST && wm.self().stamina() > DRIBBLE_STAMINA_RATE * sp.staminaMax()) {
        rcsc::Body_Dribble2008(target, 1.0, sp.maxDashPower(), 2, true).execute(agent);
        agent->setNeckAction(new rcsc::Neck_TurnToLowConfTeammate());
        return;
    }

    if (rcsc::Body_Pass().execute(agent)) {
        agent->setNeckAction(new rcsc::Neck_TurnToLowConfTeammate());
        return;
    }
    rcsc::Body_ClearBall2009().execute(agent);
    agent->setNeckAction(new rcsc::Neck_ScanField());
}

void RoleGoalie::doMove(rcsc::PlayerAgent* agent)
{
    if (Bhv_GoalieChaseBall::is_ball_chase_situation(agent)) {
        Bhv_GoalieChaseBall().execute(agent);
    } else {
        Bhv_GoalieBasicMove().execute(agent);
    }
}
