#include "bhv_shoot_area_kick.h"

#include "bhv_basic_offensive_kick.h"

#include <rcsc/player/player_agent.h>

bool Bhv_ShootAreaKick::execute(rcsc::PlayerAgent* agent)
{
    // Interim version, to be completed with this area's cascade: the basic offensive kick.
    (void)world_;
    return Bhv_BasicOffensiveKick().execute(agent);
}
