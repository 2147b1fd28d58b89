/*
 * Plays the centre back's turn in play_on: `execute` sends a player that `is_ball_holder` accepts
 * to `run_area_kick` with this role's table, and any other player to `doMove`. `doMove` first
 * tries `go_up` and falls back to `Bhv_DefensePlan` around the formation home. The static
 * registration makes the role creatable by name before any `create` call.
 */
#include "role_center_back.h"

#include "area_kick_table.h"

#include "../movement/bhv_defense_plan.h"

#include <rcsc/player/player_agent.h>

const std::string RoleCenterBack::NAME("CenterBack");

namespace {

// Registers the role under its name for the process's lifetime.
const SoccerRole::Creators::RegHolder s_reg = SoccerRole::creators().autoReg(&RoleCenterBack::create, RoleCenterBack::NAME);

// One kick row per ball area, in the order the trailing comments give. The WingHalf row is the one
// exception to a split where our-half areas use BasicDefensive and attacking areas use
// BasicOffensive.
const AreaKickTable KICK_TABLE = {
    false,
    {
        {AreaKick::BasicDefensive, true},  // 0 CrossBlock
        {AreaKick::BasicDefensive, true},  // 1 DribbleBlock
        {AreaKick::WingHalf, true},  // 2 DribbleAttack
        {AreaKick::BasicOffensive, false},  // 3 Cross
        {AreaKick::BasicDefensive, true},  // 4 Stopper
        {AreaKick::BasicDefensive, true},  // 5 DefMidField
        {AreaKick::BasicOffensive, false},  // 6 OffMidField
        {AreaKick::BasicOffensive, false},  // 7 ShootChance
        {AreaKick::BasicDefensive, true},  // 8 Danger
    },
};

}  // namespace

boost::shared_ptr<SoccerRole> RoleCenterBack::create()
{
    return boost::shared_ptr<SoccerRole>(new RoleCenterBack());
}

void RoleCenterBack::execute(rcsc::PlayerAgent* agent)
{
    if (is_ball_holder(agent->world())) {
        doKick(agent);
    } else {
        doMove(agent);
    }
}

const AreaKickTable& RoleCenterBack::kickTable()
{
    return KICK_TABLE;
}

void RoleCenterBack::doKick(rcsc::PlayerAgent* agent)
{
    run_area_kick(agent, kickTable());
}

void RoleCenterBack::doMove(rcsc::PlayerAgent* agent)
{
    // When `go_up` issued the walk-out it already set body and neck, so the defence plan must not
    // run in the same cycle.
    if (go_up(agent)) {
        return;
    }
    Bhv_DefensePlan(home_position(agent->world())).execute(agent);
}
