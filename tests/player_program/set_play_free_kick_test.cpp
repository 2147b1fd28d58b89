// Where a free kick's mover waits: its home, or one of two points 7 m of arc from it on the
// circle round the ball, whichever lies farthest from the opponents.
#include "program_fixture.h"

#include "defence/bhv_set_play_free_kick.h"

#include "recording_agent.h"

#include <rcsc/param/server_param.h>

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

namespace {

// The speed at which a ball kicked at `speed` rolls past the point `dist` away (the speed of
// the cycle in which it passes).
double speed_passing(double speed, double dist)
{
    const double decay = rcsc::ServerParam::i().ballDecay();
    double travelled = 0.0;
    while (travelled + speed < dist && speed > 1.0e-3) {
        travelled += speed;
        speed *= decay;
    }
    return speed;
}

}  // namespace

// The free kick's kick: the library's speed is kept only for its own pass target (within a
// millimetre) and only when it is a speed; any other planned pass goes at the speed that
// reaches the point still rolling at about 1.4 m per cycle. Without a planned pass the
// kicker plays the nearest teammate the same way.
TEST(SetPlayFreeKick, ChosenKickKeepsTheLibrarySpeedOnlyForItsOwnTarget)
{
    rcsc_test::RecordingAgent agent(rcsc::LEFT, 7);
    agent.builder().mode(rcsc::GameMode::FreeKick_, rcsc::LEFT, 40).self({9.5, 0.0}).ball({10.0, 0.0});
    agent.builder().teammate(8, {20.0, 3.0});
    agent.builder().update();
    const Vector2D planned(25.0, 0.0);
    const double dist = agent.world().self().pos().dist(planned);
    const struct {
        const char* name;
        bool lib_found;
        Vector2D lib_point;
        double lib_speed;
        bool kept;
    } cases[] = {
        {"the library's own target", true, planned, 0.9, true},
        {"0.8 mm off", true, planned + Vector2D(0.0, 0.8e-3), 0.9, true},
        {"exactly a millimetre off", true, planned + Vector2D(0.0, 1.0e-3), 0.9, true},
        {"a millimetre and a half off", true, planned + Vector2D(0.0, 1.5e-3), 0.9, false},
        {"no library pass", false, planned, 0.9, false},
        {"a library speed of 0", true, planned, 0.0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto kick = Bhv_SetPlayFreeKick::choose_kick(agent.world(), &planned, c.lib_found, c.lib_point, c.lib_speed);
        EXPECT_EQ(kick.target, planned);
        if (c.kept) {
            EXPECT_DOUBLE_EQ(kick.speed, c.lib_speed);
        } else {
            EXPECT_GT(speed_passing(kick.speed, dist), 1.2);
            EXPECT_LT(speed_passing(kick.speed, dist), 1.6);
        }
    }

    const auto to_mate = Bhv_SetPlayFreeKick::choose_kick(agent.world(), nullptr, false, Vector2D(), 0.0);
    EXPECT_EQ(to_mate.target, Vector2D(20.0, 3.0));
    const double mate_dist = agent.world().self().pos().dist({20.0, 3.0});
    EXPECT_GT(speed_passing(to_mate.speed, mate_dist), 1.2);
    EXPECT_LT(speed_passing(to_mate.speed, mate_dist), 1.6);
}
