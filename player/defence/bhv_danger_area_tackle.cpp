#include "bhv_danger_area_tackle.h"

#include <rcsc/player/player_agent.h>

bool Bhv_DangerAreaTackle::execute(rcsc::PlayerAgent* /*agent*/)
{
    // Interim version, to be completed with the tackles: never tackles.
    (void)min_prob_;
    return false;
}
