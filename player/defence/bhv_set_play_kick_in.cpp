#include "bhv_set_play_kick_in.h"

#include "bhv_set_play.h"

#include <rcsc/common/logger.h>
#include <rcsc/player/player_agent.h>

bool Bhv_SetPlayKickIn::execute(rcsc::PlayerAgent* agent)
{
    rcsc::dlog.addText(rcsc::Logger::TEAM, "bhv_set_play_kick_in: Bhv_SetPlayKickIn");
    if (isKicker(agent)) {
        doKick(agent);
    } else {
        doMove(agent);
    }
    return true;
}

bool Bhv_SetPlayKickIn::isKicker(const rcsc::PlayerAgent* agent)
{
    // Interim version, to be completed with our set plays: the nearest field player.
    return Bhv_SetPlay::isNearestToBall(agent);
}

void Bhv_SetPlayKickIn::doKick(rcsc::PlayerAgent* agent)
{
    // Interim version, to be completed with our set plays.
    Bhv_SetPlay::doKickStaticBall(agent);
}

void Bhv_SetPlayKickIn::doMove(rcsc::PlayerAgent* agent)
{
    // Interim version, to be completed with our set plays: go home.
    Bhv_SetPlay::doGoTo(agent, home_pos_);
}
