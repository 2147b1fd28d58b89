// Where a free kick's mover waits: its home, or one of two points 7 m of arc from it on the
// circle round the ball, whichever lies farthest from the opponents.
#include "program_fixture.h"

#include "defence/bhv_set_play_free_kick.h"

#include "recording_agent.h"

#include <gtest/gtest.h>

#include <vector>

using rcsc::Vector2D;

namespace {

struct Opponent {
    int unum;
    Vector2D pos;
};

}  // namespace

// With the ball at (10, 0) and the home at (20, 0) the arc points are (17.65, +-6.44); at
// (44, 0) with the home at (44, 9) they are (37.68, 6.41) and (50.32, 6.41), the second
// beyond x = 48 and never taken. A home far from the ball, or behind a ball in our half, is
// kept; opponents more than 40 m from the ball do not count; on a tie the home stays.
TEST(SetPlayFreeKick, MovePointStepsRoundTheBallAwayFromOpponents)
{
    const struct {
        const char* name;
        Vector2D ball;
        Vector2D home;
        std::vector<Opponent> opponents;
        Vector2D expected;
    } cases[] = {
        {"opponent above the home", {10.0, 0.0}, {20.0, 0.0}, {{9, {19.0, 5.0}}}, {17.6484, -6.4422}},
        {"opponent below the home", {10.0, 0.0}, {20.0, 0.0}, {{9, {19.0, -5.0}}}, {17.6484, 6.4422}},
        {"nobody near", {10.0, 0.0}, {20.0, 0.0}, {}, {20.0, 0.0}},
        {"opponent 45 m from the ball", {10.0, 0.0}, {20.0, 0.0}, {{9, {-35.0, 0.0}}}, {20.0, 0.0}},
        {"arc point beyond x = 48", {44.0, 0.0}, {44.0, 9.0}, {{9, {38.0, 6.0}}}, {44.0, 9.0}},
        {"home more than 20 m from the ball", {0.0, 0.0}, {21.0, 0.0}, {{9, {21.0, 1.0}}}, {21.0, 0.0}},
        {"home behind a ball in our half", {-20.0, 0.0}, {-16.0, 5.0}, {{9, {-16.0, 6.0}}}, {-16.0, 5.0}},
        {"home ahead of a ball in our half", {-20.0, 0.0}, {-14.0, 0.0}, {{9, {-14.0, 1.0}}}, {-17.6407, -5.5167}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        rcsc_test::RecordingAgent agent(rcsc::LEFT, 8);
        agent.builder().mode(rcsc::GameMode::FreeKick_, rcsc::LEFT).self({0.0, -20.0}).ball(c.ball);
        for (const Opponent& o : c.opponents) agent.builder().opponent(o.unum, o.pos);
        agent.builder().update();
        const Vector2D p = Bhv_SetPlayFreeKick(c.home).getMovePoint(&agent);
        EXPECT_NEAR(p.x, c.expected.x, 1.0e-3);
        EXPECT_NEAR(p.y, c.expected.y, 1.0e-3);
    }
}
