#include "bhv_zentorik_shoot.h"

#include <rcsc/player/player_agent.h>

bool Bhv_ZentorikShoot::zentorik_direct_shoot(rcsc::PlayerAgent* /*agent*/)
{
    // Interim version, to be completed with the shots: never shoots.
    return false;
}

bool Bhv_ZentorikShoot::zentorik_shoot(rcsc::PlayerAgent* /*agent*/)
{
    // Interim version, to be completed with the shots: never shoots.
    return false;
}
