/*
 * A minimal role: a ball holder kicks with BasicOffensive in every ball area, with every row flag
 * false, and any other player walks to its formation home through `move_to_home`. The structure is
 * the same as the other field roles, so it can serve as a starting point for a new one. Like them,
 * it registers under its name at static initialisation.
 */
#include "role_sample.h"

#include "area_kick_table.h"

#include <rcsc/player/player_agent.h>

const std::string RoleSample::NAME("Sample");

namespace {

// Registers the role under its name for the process's lifetime.
const SoccerRole::Creators::RegHolder s_reg = SoccerRole::creators().autoReg(&RoleSample::create, RoleSample::NAME);

// Every row is identical, so the ball area never changes this role's kick.
const AreaKickTable KICK_TABLE = {
    false,
    {
        {AreaKick::BasicOffensive, false},  // 0 CrossBlock
        {AreaKick::BasicOffensive, false},  // 1 DribbleBlock
        {AreaKick::BasicOffensive, false},  // 2 DribbleAttack
        {AreaKick::BasicOffensive, false},  // 3 Cross
        {AreaKick::BasicOffensive, false},  // 4 Stopper
        {AreaKick::BasicOffensive, false},  // 5 DefMidField
        {AreaKick::BasicOffensive, false},  // 6 OffMidField
        {AreaKick::BasicOffensive, false},  // 7 ShootChance
        {AreaKick::BasicOffensive, false},  // 8 Danger
    },
};

}  // namespace

boost::shared_ptr<SoccerRole> RoleSample::create()
{
    return boost::shared_ptr<SoccerRole>(new RoleSample());
}

void RoleSample::execute(rcsc::PlayerAgent* agent)
{
    if (is_ball_holder(agent->world())) {
        doKick(agent);
    } else {
        doMove(agent);
    }
}

const AreaKickTable& RoleSample::kickTable()
{
    return KICK_TABLE;
}

void RoleSample::doKick(rcsc::PlayerAgent* agent)
{
    run_area_kick(agent, kickTable());
}

void RoleSample::doMove(rcsc::PlayerAgent* agent)
{
    // `home_position` falls back to the centre spot when the formation gives no position, so this
    // always has a target.
    move_to_home(agent);
}
