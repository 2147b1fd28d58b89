/*
 * Plays the wing forward's turn in play_on: with the ball it kicks through its own table, which
 * has crossing and shooting behaviours for the Cross and ShootChance areas. Without the ball it
 * picks a move by the ball area. In all four middle areas it makes the aggressive advance
 * regardless of the ball's x, which differs from the centre forward. Near the goal it escapes from
 * opponents and then makes the side move.
 */
#include "role_side_forward.h"

#include "area_kick_table.h"

#include "../movement/AdvanceMove.h"
#include "../movement/bhv_basic_move.h"
#include "../movement/bhv_zentorik_escape.h"
#include "../strategy.h"

#include <rcsc/player/player_agent.h>

const std::string RoleSideForward::NAME("SideForward");

namespace {

// Registers the role under its name for the process's lifetime.
const SoccerRole::Creators::RegHolder s_reg = SoccerRole::creators().autoReg(&RoleSideForward::create, RoleSideForward::NAME);

// CrossArea and ShootArea appear only in this role's table; the midfield and dribble areas set
// their flags like the defensive half's.
const AreaKickTable KICK_TABLE = {
    true,
    {
        {AreaKick::BasicDefensive, false},  // 0 CrossBlock
        {AreaKick::WingHalf, true},  // 1 DribbleBlock
        {AreaKick::WingHalf, true},  // 2 DribbleAttack
        {AreaKick::CrossArea, false},  // 3 Cross
        {AreaKick::BasicDefensive, false},  // 4 Stopper
        {AreaKick::MidFieldAttacking, true},  // 5 DefMidField
        {AreaKick::MidFieldAttacking, true},  // 6 OffMidField
        {AreaKick::ShootArea, false},  // 7 ShootChance
        {AreaKick::BasicDefensive, false},  // 8 Danger
    },
};

}  // namespace

boost::shared_ptr<SoccerRole> RoleSideForward::create()
{
    return boost::shared_ptr<SoccerRole>(new RoleSideForward());
}

void RoleSideForward::execute(rcsc::PlayerAgent* agent)
{
    if (is_ball_holder(agent->world())) {
        doKick(agent);
    } else {
        doMove(agent);
    }
}

const AreaKickTable& RoleSideForward::kickTable()
{
    return KICK_TABLE;
}

void RoleSideForward::doKick(rcsc::PlayerAgent* agent)
{
    run_area_kick(agent, kickTable());
}

void RoleSideForward::doMove(rcsc::PlayerAgent* agent)
{
    rcsc::Vector2D home = home_position(agent->world());
    // For example, DribbleBlock and OffMidField both give the aggressive advance; CrossBlock,
    // Stopper and Danger fall to the basic move.
    switch (Strategy::get_ball_area(agent->world())) {
    case DribbleBlock:
    case DribbleAttack:
    case DefMidField:
    case OffMidField:
        AdvanceMove(home, true).executeAggresive(agent);
        break;
    case Cross:
    case ShootChance:
        // The escape step can rewrite `home` through the pointer before the side move reads it.
        BhvZentorikEscape::escapeFromOpp(agent, &home);
        AdvanceMove(home, false).executeSide(agent);
        break;
    default:
        Bhv_BasicMove(home).execute(agent);
        break;
    }
}
