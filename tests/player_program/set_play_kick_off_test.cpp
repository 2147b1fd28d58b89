// Our kick-off: who takes it, the kicker's turn to face our own goal and its look around,
// the kick back to the nearest teammate (or at the goal), and the movers staying in our half.
#include "queued_heading.h"
#include "recording_agent.h"

#include "defence/bhv_set_play_kick_off.h"

#include <rcsc/param/server_param.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

using rcsc::CommandRecord;
using rcsc::GameMode;
using rcsc::Vector2D;
using rcsc_test::RecordingAgent;
using rcsc_test::angle_diff;

namespace {

// Our kick-off for player 9 standing ready behind the ball at the centre spot with its body
// at `body`, and teammate 8 at `mate` when given.
void kick_off_scene(RecordingAgent& agent, double body, const std::optional<Vector2D>& mate)
{
    agent.builder().mode(GameMode::KickOff_, rcsc::LEFT, 3).self({-0.42, 0.0}, body).ball({0.0, 0.0}).seeNow();
    if (mate) agent.builder().teammate(8, *mate);
    agent.builder().update();
}

// Runs the kicker until it kicks, at most `cycles` cycles; the number of cycles before the
// kick (0: it kicked at once), or -1 when it never kicked. The world does not move: the
// player keeps its body direction.
int cycles_before_kick(RecordingAgent& agent, int cycles)
{
    for (int cycle = 0; cycle < cycles; ++cycle) {
        agent.builder().seeNow().update();
        Bhv_SetPlayKickOff({-10.0, 0.0}).doKick(&agent);
        if (agent.queued().body == CommandRecord::Body::Kick) return cycle;
        agent.newCycle();
    }
    return -1;
}

// The kicker's look-around count lives across set plays until a kick: one kick first, so
// that every test starts from a finished look-around whatever ran before it.
void finish_earlier_look_around()
{
    RecordingAgent agent(rcsc::LEFT, 9);
    kick_off_scene(agent, 180.0, Vector2D(-8.0, 5.0));
    ASSERT_GE(cycles_before_kick(agent, 20), 0);
}

}  // namespace

TEST(SetPlayKickOff, TheTeammateNearestToTheBallKicks)
{
    const struct {
        const char* name;
        std::optional<Vector2D> mate;
        bool kicker;
    } cases[] = {
        {"alone", {}, true},
        {"teammate farther from the ball", Vector2D(-5.0, 5.0), true},
        {"teammate nearer to the ball", Vector2D(0.0, 0.3), false},
    };
    for (const auto& c : cases) {
        RecordingAgent agent(rcsc::LEFT, 9);
        kick_off_scene(agent, 0.0, c.mate);
        EXPECT_EQ(Bhv_SetPlayKickOff({-10.0, 0.0}).isKicker(&agent), c.kicker) << c.name;
    }
}

// Ready at the ball but facing the opponents' goal: the kicker turns round toward ours
// before anything else, and while it does not face back it never kicks.
TEST(SetPlayKickOff, KickerFacesOurGoalBeforeItKicks)
{
    finish_earlier_look_around();
    RecordingAgent agent(rcsc::LEFT, 9);
    kick_off_scene(agent, 0.0, Vector2D(-8.0, 5.0));
    Bhv_SetPlayKickOff({-10.0, 0.0}).doKick(&agent);
    ASSERT_EQ(agent.queued().body, CommandRecord::Body::Turn);
    EXPECT_LT(angle_diff(agent.queuedTurnTo(), 180.0), 1.0);

    RecordingAgent half_turned(rcsc::LEFT, 9);
    kick_off_scene(half_turned, 150.0, Vector2D(-8.0, 5.0));
    EXPECT_EQ(cycles_before_kick(half_turned, 12), -1);
    finish_earlier_look_around();
}

// Facing our goal, the kicker looks around for five cycles (holding its body toward our
// goal), ten more while it knows no teammate, then kicks: back to the nearest teammate within
// 35 m at a pass speed, else at the opponents' goal (its negative side) as fast as it can.
TEST(SetPlayKickOff, KickerLooksAroundThenKicksBackToTheNearestTeammate)
{
    const rcsc::ServerParam& sp = rcsc::ServerParam::i();
    const Vector2D goal(sp.pitchHalfLength(), -0.8 * sp.goalHalfWidth());
    const struct {
        const char* name;
        std::optional<Vector2D> mate;
        int looks;
        Vector2D target;
        bool pass_speed;
    } cases[] = {
        {"teammate 9 m back", Vector2D(-8.0, 5.0), 5, {-8.0, 5.0}, true},
        {"teammate 20 m back", Vector2D(-20.0, 0.0), 5, {-20.0, 0.0}, false},
        {"teammate 40 m back", Vector2D(-40.0, 0.0), 5, goal, false},
        {"nobody known", {}, 15, goal, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        finish_earlier_look_around();
        RecordingAgent agent(rcsc::LEFT, 9);
        kick_off_scene(agent, 180.0, c.mate);
        // the look-around holds the body toward our goal
        Bhv_SetPlayKickOff({-10.0, 0.0}).doKick(&agent);
        if (agent.queued().body == CommandRecord::Body::Turn) {
            EXPECT_LT(angle_diff(agent.queuedTurnTo(), 180.0), 1.0);
        }
        agent.newCycle();
        ASSERT_EQ(cycles_before_kick(agent, 20), c.looks - 1);  // one look taken above
        EXPECT_LT(angle_diff(agent.queuedKickDir(), (c.target - Vector2D(0.0, 0.0)).th().degree()), 3.0);
        const double max_speed = sp.maxPower() * agent.world().self().kickRate();
        // the kick's first speed (the queued velocity is the next cycle's, after one decay)
        const double speed = agent.effector().queuedNextBallVel().r() / sp.ballDecay();
        if (c.pass_speed) {
            // a pass that still runs at about 1.4 m/cycle when it reaches the teammate
            double v = speed;
            for (double travelled = 0.0; travelled < c.target.dist(Vector2D(0.0, 0.0)); v *= sp.ballDecay()) {
                travelled += v;
            }
            EXPECT_NEAR(v, 1.4, 0.2);
            EXPECT_LT(speed, max_speed - 0.1);
        } else {
            EXPECT_NEAR(speed, max_speed, 0.05);
        }
    }
}

// The movers wait in our half, whatever their home.
TEST(SetPlayKickOff, MoversStayInOurHalf)
{
    RecordingAgent agent(rcsc::LEFT, 7);
    agent.builder().mode(GameMode::KickOff_, rcsc::LEFT, 3).self({-10.0, 0.0}, -90.0).ball({0.0, 0.0});
    agent.builder().teammate(9, {-0.42, 0.0});
    agent.builder().update();
    EXPECT_TRUE(agent.run(Bhv_SetPlayKickOff({10.0, 5.0})));
    EXPECT_LT(angle_diff(queued_heading(agent), dir_to(agent, {-0.5, 5.0})), 1.5);
}

// The look-around count starts from five looks in a fresh process, before any kick reset it.
// Run in a child process of its own.
TEST(SetPlayKickOffDeathTest, FirstKickOffOfAFreshProcessFollowsFiveLooks)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            RecordingAgent agent(rcsc::LEFT, 9);
            kick_off_scene(agent, 180.0, Vector2D(-8.0, 5.0));
            std::exit(cycles_before_kick(agent, 20) == 5 ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}
