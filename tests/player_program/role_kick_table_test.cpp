// The field roles' kick decision: the behaviour of each ball area, where the offside breaker
// is tried first, and the two offside-line windows that let it run.
#include "roles/area_kick_table.h"
#include "roles/role_center_back.h"
#include "roles/role_center_forward.h"
#include "roles/role_defensive_half.h"
#include "roles/role_offensive_half.h"
#include "roles/role_sample.h"
#include "roles/role_side_back.h"
#include "roles/role_side_forward.h"
#include "strategy.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// One table cell: a behaviour letter, followed by "b" when the offside breaker is tried
// first inside the area: D defensive, O offensive, M mid-field attacking, WH wing half,
// WB wing back, C cross area, S shoot area.
AreaKick kick_of(const std::string& cell)
{
    const std::string letters = cell.substr(0, cell.find(' '));
    if (letters == "D") return AreaKick::BasicDefensive;
    if (letters == "O") return AreaKick::BasicOffensive;
    if (letters == "M") return AreaKick::MidFieldAttacking;
    if (letters == "WH") return AreaKick::WingHalf;
    if (letters == "WB") return AreaKick::WingBack;
    if (letters == "C") return AreaKick::CrossArea;
    if (letters != "S") ADD_FAILURE() << "unknown cell " << cell;
    return AreaKick::ShootArea;
}

bool breaker_of(const std::string& cell)
{
    return cell.find(" b") != std::string::npos;
}

}  // namespace

TEST(RoleKickTable, BehaviourByRoleAndArea)
{
    struct Row {
        const char* role;
        const AreaKickTable& table;
        bool pre_check;
        // Areas 0 CrossBlock .. 8 Danger.
        const char* cells[AreaKickTable::AREA_COUNT];
    };
    const Row rows[] = {
        {"CenterBack", RoleCenterBack::kickTable(), false,
         {"D b", "D b", "WH b", "O", "D b", "D b", "O", "O", "D b"}},
        {"SideBack", RoleSideBack::kickTable(), false, {"D", "WB b", "WH b", "O", "D", "D", "O", "O", "D"}},
        {"DefensiveHalf", RoleDefensiveHalf::kickTable(), true,
         {"D", "WB b", "WH b", "O", "D", "M b", "M b", "O", "D"}},
        {"OffensiveHalf", RoleOffensiveHalf::kickTable(), true,
         {"D", "WB b", "WH b", "C", "D", "D b", "M b", "S", "D"}},
        {"SideForward", RoleSideForward::kickTable(), true,
         {"D", "WH b", "WH b", "C", "D", "M b", "M b", "S", "D"}},
        {"CenterForward", RoleCenterForward::kickTable(), true,
         {"D", "WB b", "WH b", "C", "D", "D b", "M b", "S", "D"}},
        {"Sample", RoleSample::kickTable(), false, {"O", "O", "O", "O", "O", "O", "O", "O", "O"}},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(row.table.pre_check, row.pre_check) << row.role;
        for (int area = 0; area < AreaKickTable::AREA_COUNT; ++area) {
            const std::string cell = row.cells[area];
            const AreaKickEntry& entry = row.table.areas[area];
            EXPECT_EQ(entry.kick, kick_of(cell)) << row.role << " area " << ball_area_name(static_cast<BallArea>(area));
            EXPECT_EQ(entry.breaker_first, breaker_of(cell))
                << row.role << " area " << ball_area_name(static_cast<BallArea>(area));
        }
    }

    // The ball at (40, 0) and at (-40, 20), as the roles see it.
    EXPECT_EQ(RoleCenterForward::kickTable().areas[Strategy::get_ball_area(rcsc::Vector2D(40.0, 0.0))].kick,
              AreaKick::ShootArea);
    EXPECT_EQ(RoleCenterBack::kickTable().areas[Strategy::get_ball_area(rcsc::Vector2D(40.0, 0.0))].kick,
              AreaKick::BasicOffensive);
    const AreaKickEntry& wide_back = RoleCenterBack::kickTable().areas[Strategy::get_ball_area(rcsc::Vector2D(-40.0, 20.0))];
    EXPECT_EQ(wide_back.kick, AreaKick::BasicDefensive);
    EXPECT_TRUE(wide_back.breaker_first);
}

TEST(RoleKickTable, OffsideBreakerWindows)
{
    struct Case {
        double self_x;
        double offside_x;
        bool pre_check;   // at most 10 m behind the line and short of x 35
        bool area_check;  // at most 15 m behind the line
    };
    const Case cases[] = {
        {34.0, 40.0, true, true},   {35.0, 40.0, false, true},  {34.99, 40.0, true, true},
        {30.0, 40.0, true, true},   {29.99, 40.0, false, true}, {25.0, 40.0, false, true},
        {24.99, 40.0, false, false}, {-20.0, -10.0, true, true}, {-25.5, -10.0, false, false},
        {10.0, 0.0, true, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(in_pre_check_window(c.self_x, c.offside_x), c.pre_check) << c.self_x << " line " << c.offside_x;
        EXPECT_EQ(in_area_check_window(c.self_x, c.offside_x), c.area_check) << c.self_x << " line " << c.offside_x;
    }
}
