// tools/world_log_compare.h, the offside part: the referee's line from hand-written show
// lines, and the believed lines of a debug log compared with it.
#include <tools/world_log_compare.h>

#include <gtest/gtest.h>

#include <initializer_list>
#include <sstream>
#include <string>
#include <utility>

namespace {

// A show line: the ball at `ball_x`, left players at `left` and right ones at `right` (x only,
// y 0; number 1 of each side the goalie).
std::string show(long cycle, double ball_x, std::initializer_list<double> left, std::initializer_list<double> right) {
    std::ostringstream s;
    s << "(show " << cycle << " ((b) " << ball_x << " 0 0 0)";
    for (const auto& [side, xs] : {std::make_pair('l', left), std::make_pair('r', right)}) {
        int unum = 1;
        for (double x : xs) {
            s << " ((" << side << ' ' << unum << ") 0 " << (unum == 1 ? "0x9 " : "0x1 ") << x
              << " 0 0 0 0 0 (c 0 0 0 0 0 0 0 0 0 0 0 0))";
            ++unum;
        }
    }
    return s.str() + ")\n";
}

}  // namespace

// The referee's line for each side in its own frame: the second-foremost opponent (the goalie
// counting like any), never behind the halfway line, or the ball when further; the left
// attackers face the right team at +x, the right ones the left team at -x.
TEST(WorldLogOffside, RefereeLineOfEachSide) {
    std::istringstream rcg("(playmode 1 play_on)\n" + show(1, 5.0, {-50.0, -20.0, -12.0, 3.0}, {48.0, 20.0, 18.0})
                           + show(2, 30.0, {-50.0, -20.0, 10.0}, {48.0, -5.0, -8.0})
                           + "(playmode 3 kick_in_l)\n" + show(3, 5.0, {-50.0}, {48.0, 20.0}));
    const world_log::OffsideTruthMap truth = world_log::read_offside_truth(rcg);
    ASSERT_EQ(truth.size(), 3u);
    const world_log::OffsideStep& s1 = truth.at(world_log::Step(1, 0));
    EXPECT_TRUE(s1.play_on);
    EXPECT_DOUBLE_EQ(s1.line[0], 20.0);  // second of 48, 20, 18
    EXPECT_DOUBLE_EQ(s1.line[1], 20.0);  // the left team mirrored: 50, 20, 12, -3
    EXPECT_DOUBLE_EQ(s1.x[1][1], -20.0);
    EXPECT_FALSE(s1.field[1][0]);        // the goalie
    EXPECT_TRUE(s1.field[1][1]);
    const world_log::OffsideStep& s2 = truth.at(world_log::Step(2, 0));
    EXPECT_DOUBLE_EQ(s2.line[0], 30.0);  // the ball beyond 48, -5, -8
    EXPECT_DOUBLE_EQ(s2.line[1], 20.0);  // 50, 20, -10; the ball at -30 for them
    EXPECT_FALSE(truth.at(world_log::Step(3, 0)).play_on);
}

// Believed minus true per decision, in play_on only, field players only; a player near the
// line counted apart.
TEST(WorldLogOffside, BelievedAgainstTrue) {
    std::istringstream rcg("(playmode 1 play_on)\n" + show(1, 5.0, {-50.0, 12.0}, {48.0, 20.0, 18.0})
                           + show(1, 5.0, {-50.0, 12.0}, {48.0, 20.0, 18.0})
                           + "(playmode 2 kick_in_l)\n" + show(2, 5.0, {-50.0, 12.0}, {48.0, 20.0, 18.0}));
    const world_log::OffsideTruthMap truth = world_log::read_offside_truth(rcg);
    std::istringstream log("1,0 4 M world: offside line 21.50 count 2\n"
                           "1,0 8000 M strategy: something else\n"
                           "1,1 4 M world: offside line 19.00 count 0\n"
                           "2,0 4 M world: offside line 25.00 count 0\n");
    world_log::OffsideErrors errors;
    world_log::compare_offside(truth, 0, 2, log, &errors);
    ASSERT_EQ(errors.all.size(), 2u);
    EXPECT_DOUBLE_EQ(errors.all[0], 1.5);
    EXPECT_DOUBLE_EQ(errors.all[1], -1.0);
    EXPECT_EQ(errors.near.size(), 2u);  // at 12, 8 m from the line
    EXPECT_DOUBLE_EQ(world_log::share_above(errors.all, world_log::OFFSIDE_BEYOND_LIMIT), 50.0);

    std::istringstream goalie_log("1,0 4 M world: offside line 30.00 count 0\n");
    world_log::OffsideErrors none;
    world_log::compare_offside(truth, 0, 1, goalie_log, &none);
    EXPECT_TRUE(none.all.empty());
}
