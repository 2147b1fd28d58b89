#include "bhv_goalie_free_kick.h"

#include "bhv_goalie_basic_move.h"

#include <rcsc/action/body_clear_ball.h>
#include <rcsc/action/body_pass.h>
#include <rcsc/action/body_turn_to_point.h>
#include <rcsc/action/neck_scan_field.h>
#include <rcsc/common/logger.h>
#include <rcsc/game/game_mode.h>
#include <rcsc/player/player_agent.h>

namespace {

// Cycles the goalie holds the ball before the kick, so that the team gets placed.
constexpr int RELEASE_WAIT_CYCLES = 30;

}  // namespace

bool Bhv_GoalieFreeKick::execute(rcsc::PlayerAgent* agent)
{
    // Interim version, to be completed with the goalie free kick.
    const rcsc::WorldModel& wm = agent->world();
    rcsc::dlog.addText(rcsc::Logger::TEAM, "bhv_goalie_free_kick: Bhv_GoalieFreeKick");

    if (wm.gameMode().type() != rcsc::GameMode::GoalieCatch_ || wm.gameMode().side() != wm.ourSide()
        || !wm.self().isKickable()) {
        Bhv_GoalieBasicMove().execute(agent);
        return true;
    }

    if (wm.setplayCount() < RELEASE_WAIT_CYCLES) {
        doWait(agent);
    } else {
        doKick(agent);
    }
    return true;
}

void Bhv_GoalieFreeKick::doWait(rcsc::PlayerAgent* agent)
{
    rcsc::Body_TurnToPoint(rcsc::Vector2D(0.0, 0.0)).execute(agent);
    agent->setNeckAction(new rcsc::Neck_ScanField());
}

void Bhv_GoalieFreeKick::doKick(rcsc::PlayerAgent* agent)
{
    if (!rcsc::Body_Pass().execute(agent)) {
        rcsc::Body_ClearBall2009().execute(agent);
    }
    agent->setNeckAction(new rcsc::Neck_ScanField());
}
