// The offence table: its code table, the zone edges and count filters on a built world, and
// two tables of the same cycle (also at the very first game time) reporting the same codes.
#include "ball/offense_table.h"

#include "recording_agent.h"

#include <rcsc/player/world_model.h>

#include <gtest/gtest.h>

using rcsc::Vector2D;

TEST(OffenseTable, AttackTypeTable)
{
    // Rows: teammates 0 to 6; columns: opponents 0 to 5.
    const int expected[7][6] = {
        {0, 0, 0, 0, 0, 0},        {11, 2, 4, 4, 4, 4},      {11, 3, 5, 6, 6, 6},       {11, 3, 7, 8, 10, 10},
        {11, 3, 7, 9, 12, 12},     {11, 11, 11, 11, 12, 12}, {13, 13, 13, 13, 13, 13},
    };
    for (int mates = 0; mates < 7; ++mates) {
        for (int opps = 0; opps < 6; ++opps) {
            EXPECT_EQ(OffenseTable::calculate_attack_type(mates, opps), expected[mates][opps])
                << mates << " vs " << opps;
        }
    }
    // Beyond the last row and column the codes stay those of "6 or more" and "5 or more".
    EXPECT_EQ(OffenseTable::calculate_attack_type(9, 0), 13);
    EXPECT_EQ(OffenseTable::calculate_attack_type(3, 11), 10);
    EXPECT_EQ(OffenseTable::calculate_attack_type(0, 11), 0);
}

TEST(OffenseTable, CentreCodesOfBuiltWorlds)
{
    struct Case {
        int mates, opps, code;
    };
    // No teammate 0; 1-0 11; 1-1 2; 2-2 5; 4-4 12; 5-3 11; 6 teammates 13.
    const Case cases[] = {{0, 3, 0}, {1, 0, 11}, {1, 1, 2}, {2, 2, 5}, {4, 4, 12}, {5, 3, 11}, {6, 1, 13}};
    for (const Case& c : cases) {
        rcsc_test::RecordingAgent agent;
        // The player himself stands in the centre zone and is never counted.
        agent.builder().self({40.0, 0.0}).ball({40.5, 0.0});
        for (int i = 0; i < c.mates; ++i) agent.builder().teammate(2 + i, {32.0 + 3.0 * i, -12.0 + 4.0 * i});
        for (int i = 0; i < c.opps; ++i) agent.builder().opponent(2 + i, {33.0 + 3.0 * i, 13.0 - 4.0 * i});
        // Players outside x 30 to 52.5 count nowhere.
        agent.builder().teammate(11, {29.9, 0.0});
        agent.builder().opponent(11, {29.9, 1.0});
        agent.builder().update();
        EXPECT_EQ(OffenseTable(agent.world()).get_center(), c.code) << c.mates << " vs " << c.opps;
    }
}

TEST(OffenseTable, ZoneEdgesAndCountFilters)
{
    struct Case {
        const char* what;
        Vector2D pos;
        int pos_count;
        int ghost_count;
        int center, left, right;
    };
    const Case cases[] = {
        {"on the centre-right edge", {30.0, 15.0}, 3, 0, 1, 0, 1},
        {"on the centre-left edge", {52.5, -15.0}, 0, 0, 1, 1, 0},
        {"at the touch line", {40.0, 34.0}, 0, 0, 0, 0, 1},
        {"seen 10 cycles ago", {40.0, 0.0}, 10, 0, 1, 0, 0},
        {"seen 11 cycles ago", {40.0, 0.0}, 11, 0, 0, 0, 0},
        {"ghost seen 4 cycles ago", {40.0, 0.0}, 4, 1, 1, 0, 0},
        {"ghost seen 5 cycles ago", {40.0, 0.0}, 5, 1, 1, 0, 0},
        {"ghost seen 6 cycles ago", {40.0, 20.0}, 6, 1, 0, 0, 0},
        // The centre ends at |y| = 15: beyond it only the wing zone holds the player.
        {"inside the right wing", {40.0, 20.0}, 0, 0, 0, 0, 1},
        {"inside the left wing", {45.0, -25.0}, 0, 0, 0, 1, 0},
        // Beyond the touch lines (where a player may still stand) no zone counts him.
        {"beyond the left touch line", {40.0, -36.0}, 0, 0, 0, 0, 0},
        {"beyond the right touch line", {40.0, 36.0}, 0, 0, 0, 0, 0},
    };
    using Side = OffenseTable::side_type;
    for (const Case& c : cases) {
        for (bool mate : {true, false}) {
            rcsc_test::RecordingAgent agent;
            agent.builder().self({0.0, 0.0}).ball({0.5, 0.0});
            auto spec = mate ? agent.builder().teammate(9, c.pos) : agent.builder().opponent(9, c.pos);
            spec.posCount(c.pos_count).ghost(c.ghost_count);
            agent.builder().update();
            const OffenseTable table(agent.world());
            auto count = [&](Side side) { return mate ? table.get_mate(side) : table.get_opp(side); };
            EXPECT_EQ(count(OffenseTable::SIDE_CENTER), c.center) << c.what << (mate ? " mate" : " opp");
            EXPECT_EQ(count(OffenseTable::SIDE_LEFT), c.left) << c.what << (mate ? " mate" : " opp");
            EXPECT_EQ(count(OffenseTable::SIDE_RIGHT), c.right) << c.what << (mate ? " mate" : " opp");
            EXPECT_EQ(count(OffenseTable::SIDE_WINGS), c.left + c.right) << c.what;
            EXPECT_EQ(count(OffenseTable::SIDE_ALL), c.center + c.left + c.right) << c.what;
        }
    }
}

TEST(OffenseTable, EveryTableOfACycleHasTheCodes)
{
    // Two teammates against two opponents in the centre (5); one teammate alone on the left
    // wing (11); in all zones three against two (7).
    for (long cycle : {0L, 150L}) {
        rcsc_test::RecordingAgent agent;
        agent.builder().time(cycle, 0).self({40.0, 0.0}).ball({40.5, 0.0});
        agent.builder().teammate(9, {45.0, 5.0});
        agent.builder().teammate(10, {44.0, -6.0});
        agent.builder().teammate(11, {40.0, -25.0});
        agent.builder().opponent(2, {47.0, 2.0});
        agent.builder().opponent(3, {46.0, -3.0});
        agent.builder().update();
        const OffenseTable first(agent.world());
        const OffenseTable second(agent.world());
        for (const OffenseTable* t : {&first, &second}) {
            EXPECT_EQ(t->get_center(), 5) << cycle;
            EXPECT_EQ(t->find_attack_type(OffenseTable::SIDE_LEFT), 11) << cycle;
            EXPECT_EQ(t->find_attack_type(OffenseTable::SIDE_ALL), 7) << cycle;
        }
    }
}

TEST(OffenseTable, AnUnknownSideCountsNobody)
{
    // A side value outside the five zones selects no zone: no player, code 0, even with
    // teammates and opponents in every zone.
    rcsc_test::RecordingAgent agent;
    agent.builder().self({40.0, 0.0}).ball({40.5, 0.0});
    agent.builder().teammate(9, {45.0, 5.0});
    agent.builder().teammate(10, {44.0, -25.0});
    agent.builder().teammate(11, {44.0, 25.0});
    agent.builder().opponent(2, {47.0, 2.0});
    agent.builder().update();
    const OffenseTable table(agent.world());
    const auto unknown = static_cast<OffenseTable::side_type>(5);
    EXPECT_EQ(table.get_mate(unknown), 0);
    EXPECT_EQ(table.get_opp(unknown), 0);
    EXPECT_EQ(table.find_attack_type(unknown), 0);
    EXPECT_EQ(table.get_mate(OffenseTable::SIDE_ALL), 3);
}
