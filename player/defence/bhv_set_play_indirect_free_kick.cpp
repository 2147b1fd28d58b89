#include "bhv_set_play_indirect_free_kick.h"

#include "bhv_set_play.h"

#include <rcsc/common/logger.h>
#include <rcsc/game/game_mode.h>
#include <rcsc/player/player_agent.h>

bool Bhv_SetPlayIndirectFreeKick::S_kicker_canceled = false;

bool Bhv_SetPlayIndirectFreeKick::execute(rcsc::PlayerAgent* agent)
{
    rcsc::dlog.addText(rcsc::Logger::TEAM, "bhv_set_play_indirect_free_kick: Bhv_SetPlayIndirectFreeKick");
    if (isKicker(agent)) {
        doKick(agent);
    } else {
        doMove(agent);
    }
    return true;
}

bool Bhv_SetPlayIndirectFreeKick::is_our_kick(const rcsc::PlayerAgent* agent)
{
    const rcsc::WorldModel& wm = agent->world();
    const rcsc::GameMode& mode = wm.gameMode();
    return (mode.type() == rcsc::GameMode::BackPass_ && mode.side() == wm.theirSide())
           || (mode.type() == rcsc::GameMode::IndFreeKick_ && mode.side() == wm.ourSide());
}

bool Bhv_SetPlayIndirectFreeKick::isKicker(const rcsc::PlayerAgent* agent)
{
    // Interim version, to be completed with the indirect free kick: the nearest field player
    // of the side that kicks.
    if (!is_our_kick(agent)) {
        S_kicker_canceled = true;
        return false;
    }
    S_kicker_canceled = false;
    return Bhv_SetPlay::isNearestToBall(agent);
}

void Bhv_SetPlayIndirectFreeKick::doKick(rcsc::PlayerAgent* agent)
{
    // Interim version, to be completed with the indirect free kick.
    Bhv_SetPlay::doKickStaticBall(agent);
}

void Bhv_SetPlayIndirectFreeKick::doMove(rcsc::PlayerAgent* agent)
{
    // Interim version, to be completed with the indirect free kick: go home, away from the
    // ball in the opponents' kick.
    if (is_our_kick(agent)) {
        Bhv_SetPlay::doGoTo(agent, home_pos_);
    } else {
        Bhv_SetPlay(home_pos_).doBasicTheirSetPlayMove(agent, home_pos_);
    }
}
