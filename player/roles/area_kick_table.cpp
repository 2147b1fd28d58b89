/*
 * Turns a role's ball-area table into one kick action per cycle. run_area_kick may try the offside
 * breaker twice, once for the pre-check window and once for the area entry. It then passes the
 * area's kick behaviour to run_kick_behaviour. ATTACKER_KICK_TABLE is the table the attacking
 * roles share.
 */
#include "area_kick_table.h"

#include "../ball/bhv_basic_defensive_kick.h"
#include "../ball/bhv_basic_offensive_kick.h"
#include "../ball/bhv_cross_area_kick.h"
#include "../ball/bhv_mid_field_attacking_kick.h"
#include "../ball/bhv_offside_breaker.h"
#include "../ball/bhv_shoot_area_kick.h"
#include "../ball/bhv_wing_back_kick.h"
#include "../ball/bhv_wing_half_kick.h"
#include "../strategy.h"

#include <rcsc/player/player_agent.h>

namespace {

// The pre-check window: from 10 m behind the offside line up to the shooting zone.
constexpr double PRE_CHECK_BEHIND_LINE = 10.0;
constexpr double PRE_CHECK_MAX_X = 35.0;
// The area check starts 15 m behind the offside line.
constexpr double AREA_CHECK_BEHIND_LINE = 15.0;

}  // namespace

bool in_pre_check_window(double self_x, double offside_line_x)
{
    // Example: with the offside line at 30, x from 20 up to just below 35 is in the window, while
    // 19 and 35 are not; with the line at 50 no x qualifies.
    return self_x >= offside_line_x - PRE_CHECK_BEHIND_LINE && self_x < PRE_CHECK_MAX_X;
}

bool in_area_check_window(double self_x, double offside_line_x)
{
    // There is no upper bound: with the offside line at 30, any x from 15 up qualifies.
    return self_x >= offside_line_x - AREA_CHECK_BEHIND_LINE;
}

void run_kick_behaviour(rcsc::PlayerAgent* agent, AreaKick kick)
{
    const rcsc::WorldModel& wm = agent->world();
    // Each enumerator has its own case; a value outside the enum runs nothing.
    switch (kick) {
    case AreaKick::BasicDefensive:
        Bhv_BasicDefensiveKick().execute(agent);
        break;
    case AreaKick::BasicOffensive:
        Bhv_BasicOffensiveKick().execute(agent);
        break;
    case AreaKick::MidFieldAttacking:
        Bhv_MidFieldAttackingKick(wm).execute(agent);
        break;
    case AreaKick::WingHalf:
        Bhv_WingHalfKick(wm).execute(agent);
        break;
    case AreaKick::WingBack:
        Bhv_WingBackKick(wm).execute(agent);
        break;
    case AreaKick::CrossArea:
        Bhv_CrossAreaKick(wm).execute(agent);
        break;
    case AreaKick::ShootArea:
        Bhv_ShootAreaKick(wm).execute(agent);
        break;
    }
}

// Row order follows the ball area code, which run_area_kick uses as the index; only areas 1, 2, 5
// and 6 try the breaker first.
const AreaKickTable ATTACKER_KICK_TABLE = {
    true,
    {
        {AreaKick::BasicDefensive, false},  // 0 CrossBlock
        {AreaKick::WingBack, true},  // 1 DribbleBlock
        {AreaKick::WingHalf, true},  // 2 DribbleAttack
        {AreaKick::CrossArea, false},  // 3 Cross
        {AreaKick::BasicDefensive, false},  // 4 Stopper
        {AreaKick::BasicDefensive, true},  // 5 DefMidField
        {AreaKick::MidFieldAttacking, true},  // 6 OffMidField
        {AreaKick::ShootArea, false},  // 7 ShootChance
        {AreaKick::BasicDefensive, false},  // 8 Danger
    },
};

void run_area_kick(rcsc::PlayerAgent* agent, const AreaKickTable& table)
{
    const rcsc::WorldModel& wm = agent->world();
    const double self_x = wm.self().pos().x;
    const double offside_x = wm.offsideLineX();

    if (table.pre_check && in_pre_check_window(self_x, offside_x)) {
        if (Bhv_OffsideBreaker(false).execute(agent)) {
            return;
        }
    }

    const BallArea area = Strategy::get_ball_area(wm.ball().pos());
    // Relies on the area code lying in 0..8, matching AREA_COUNT.
    const AreaKickEntry& entry = table.areas[static_cast<int>(area)];
    // Example: at x 22 with the offside line at 30 in area 6, the pre-check has already tried the
    // breaker; if it did not act, this check tries once more.
    if (entry.breaker_first && in_area_check_window(self_x, offside_x)) {
        if (Bhv_OffsideBreaker(false).execute(agent)) {
            return;
        }
    }
    // The behaviour's result is ignored; the decision ends here either way.
    run_kick_behaviour(agent, entry.kick);
}
