#include "role_offensive_half.h"

#include "area_kick_table.h"

#include <rcsc/player/player_agent.h>

const std::string RoleOffensiveHalf::NAME("OffensiveHalf");

namespace {

// Registers the role under its name for the process's lifetime.
const SoccerRole::Creators::RegHolder s_reg = SoccerRole::creators().autoReg(&RoleOffensiveHalf::create, RoleOffensiveHalf::NAME);

}  // namespace

boost::shared_ptr<SoccerRole> RoleOffensiveHalf::create()
{
    return boost::shared_ptr<SoccerRole>(new RoleOffensiveHalf());
}

void RoleOffensiveHalf::execute(rcsc::PlayerAgent* agent)
{
    if (is_ball_holder(agent->world())) {
        doKick(agent);
    } else {
        doMove(agent);
    }
}

const AreaKickTable& RoleOffensiveHalf::kickTable()
{
    return ATTACKER_KICK_TABLE;
}

void RoleOffensiveHalf::doKick(rcsc::PlayerAgent* agent)
{
    run_area_kick(agent, kickTable());
}

void RoleOffensiveHalf::doMove(rcsc::PlayerAgent* agent)
{
    // Interim version, to be completed with the role movement: the basic move to home.
    move_to_home(agent);
}
