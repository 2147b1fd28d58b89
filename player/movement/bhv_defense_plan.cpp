/*
 * Sends the back players' off-ball move to the defensive move or the basic move, both built around
 * the stored home position.
 */
#include "bhv_defense_plan.h"

#include "bhv_basic_move.h"
#include "bhv_defense_move.h"

#include <rcsc/player/player_agent.h>

int Bhv_DefensePlan::getStrategy()
{
    return 0;
}

bool Bhv_DefensePlan::execute(rcsc::PlayerAgent* agent)
{
    switch (getStrategy()) {
    case 0:
        return Bhv_DefenseMove(home_pos_).execute(agent);
    case 1:
        return Bhv_BasicMove(home_pos_).execute(agent);
    default:
        return false;
    }
}
