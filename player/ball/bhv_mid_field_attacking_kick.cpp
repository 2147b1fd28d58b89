#include "bhv_mid_field_attacking_kick.h"

#include "bhv_basic_offensive_kick.h"

#include <rcsc/player/player_agent.h>

bool Bhv_MidFieldAttackingKick::execute(rcsc::PlayerAgent* agent)
{
    // Interim version, to be completed with this area's cascade: the basic offensive kick.
    (void)world_;
    return Bhv_BasicOffensiveKick().execute(agent);
}

bool Bhv_MidFieldAttackingKick::doDribbleAvoid(rcsc::PlayerAgent* /*agent*/, const rcsc::PlayerObject* /*opponent*/)
{
    // Interim version, to be completed with the mid-field attacking kick: no dribble.
    return false;
}
