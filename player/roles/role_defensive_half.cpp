/*
 * Plays the defensive midfielder's turn in play_on: with the ball it runs `run_area_kick` on this
 * role's table. Its first flag is true, where the back roles' tables use false. Without the ball
 * it takes the formation home, lets `go_up` walk it out of our box when that applies, and
 * otherwise marks by the ball area through `Defense_MarkMove`.
 */
#include "role_defensive_half.h"

#include "area_kick_table.h"

#include "../defence/defense_mark_move.h"
#include "../strategy.h"

#include <rcsc/player/player_agent.h>

const std::string RoleDefensiveHalf::NAME("DefensiveHalf");

namespace {

// Registers the role under its name for the process's lifetime.
const SoccerRole::Creators::RegHolder s_reg = SoccerRole::creators().autoReg(&RoleDefensiveHalf::create, RoleDefensiveHalf::NAME);

// Besides BasicDefensive and BasicOffensive, it uses WingBack in DribbleBlock, WingHalf in
// DribbleAttack and MidFieldAttacking in both midfield areas, each with its row flag set.
const AreaKickTable KICK_TABLE = {
    true,
    {
        {AreaKick::BasicDefensive, false},  // 0 CrossBlock
        {AreaKick::WingBack, true},  // 1 DribbleBlock
        {AreaKick::WingHalf, true},  // 2 DribbleAttack
        {AreaKick::BasicOffensive, false},  // 3 Cross
        {AreaKick::BasicDefensive, false},  // 4 Stopper
        {AreaKick::MidFieldAttacking, true},  // 5 DefMidField
        {AreaKick::MidFieldAttacking, true},  // 6 OffMidField
        {AreaKick::BasicOffensive, false},  // 7 ShootChance
        {AreaKick::BasicDefensive, false},  // 8 Danger
    },
};

}  // namespace

boost::shared_ptr<SoccerRole> RoleDefensiveHalf::create()
{
    return boost::shared_ptr<SoccerRole>(new RoleDefensiveHalf());
}

void RoleDefensiveHalf::execute(rcsc::PlayerAgent* agent)
{
    if (is_ball_holder(agent->world())) {
        doKick(agent);
    } else {
        doMove(agent);
    }
}

const AreaKickTable& RoleDefensiveHalf::kickTable()
{
    return KICK_TABLE;
}

void RoleDefensiveHalf::doKick(rcsc::PlayerAgent* agent)
{
    run_area_kick(agent, kickTable());
}

void RoleDefensiveHalf::doMove(rcsc::PlayerAgent* agent)
{
    // Home is read before `go_up`, but only the two marking moves below use it.
    const rcsc::Vector2D home = home_position(agent->world());
    if (go_up(agent)) {
        return;
    }
    switch (Strategy::get_ball_area(agent->world())) {
    case Cross:
    case ShootChance:
        // The ball is deep in their half: keep the shape rather than chase a marker.
        Defense_MarkMove(home).basicMove(agent);
        break;
    default:
        // Every other area, including all of our own half, marks the nearby opponent from home.
        Defense_MarkMove(home).Stop_by_mark(agent);
        break;
    }
}
