/*
 * Plays the full back's turn in play_on with the same control flow as the centre back: ball
 * holders run `run_area_kick` on this role's table, and others try `go_up`, then follow
 * `Bhv_DefensePlan` around the formation home. Only the kick table differs from the centre back's.
 */
#include "role_side_back.h"

#include "area_kick_table.h"

#include "../movement/bhv_defense_plan.h"

#include <rcsc/player/player_agent.h>

const std::string RoleSideBack::NAME("SideBack");

namespace {

// Registers the role under its name for the process's lifetime.
const SoccerRole::Creators::RegHolder s_reg = SoccerRole::creators().autoReg(&RoleSideBack::create, RoleSideBack::NAME);

// Unlike the centre back's table, only DribbleBlock (WingBack) and DribbleAttack (WingHalf) carry
// a set flag.
const AreaKickTable KICK_TABLE = {
    false,
    {
        {AreaKick::BasicDefensive, false},  // 0 CrossBlock
        {AreaKick::WingBack, true},  // 1 DribbleBlock
        {AreaKick::WingHalf, true},  // 2 DribbleAttack
        {AreaKick::BasicOffensive, false},  // 3 Cross
        {AreaKick::BasicDefensive, false},  // 4 Stopper
        {AreaKick::BasicDefensive, false},  // 5 DefMidField
        {AreaKick::BasicOffensive, false},  // 6 OffMidField
        {AreaKick::BasicOffensive, false},  // 7 ShootChance
        {AreaKick::BasicDefensive, false},  // 8 Danger
    },
};

}  // namespace

boost::shared_ptr<SoccerRole> RoleSideBack::create()
{
    return boost::shared_ptr<SoccerRole>(new RoleSideBack());
}

void RoleSideBack::execute(rcsc::PlayerAgent* agent)
{
    if (is_ball_holder(agent->world())) {
        doKick(agent);
    } else {
        doMove(agent);
    }
}

const AreaKickTable& RoleSideBack::kickTable()
{
    return KICK_TABLE;
}

void RoleSideBack::doKick(rcsc::PlayerAgent* agent)
{
    run_area_kick(agent, kickTable());
}

void RoleSideBack::doMove(rcsc::PlayerAgent* agent)
{
    // A true result means the walk-out already set this cycle's body and neck.
    if (go_up(agent)) {
        return;
    }
    Bhv_DefensePlan(home_position(agent->world())).execute(agent);
}
