// Blocking the dribbler on built worlds: where the block point lies on the dribbler's run,
// its fallback, and the backs holding their line.
#include "recording_agent.h"

#include "defence/bhv_zentorik_block.h"

#include <rcsc/param/player_type.h>
#include <rcsc/player/intercept_table.h>

#include <gtest/gtest.h>

#include <cmath>

using rcsc::CommandRecord;
using rcsc::Vector2D;
using rcsc_test::RecordingAgent;

namespace {

// The dribbler's assumed step per cycle.
constexpr double STEP = 0.78;

}  // namespace

TEST(ZentorikBlock, BlockPointIsTheFirstPointOfTheRunReachedInTime)
{
    // An opponent with the ball at (-30, 10) running at (-52.5, 9.75): the run starts at the
    // ball with the counter at -1, one step per cycle.
    const Vector2D ball(-30.0, 10.0);
    const Vector2D aim(-52.5, 0.975 * 10.0);
    for (const Vector2D& self : {Vector2D(-40.0, 0.0), Vector2D(-45.0, 12.0), Vector2D(-31.0, 16.0)}) {
        SCOPED_TRACE(::testing::Message() << self);
        RecordingAgent agent(rcsc::LEFT, 3);
        agent.builder().self(self).ball(ball);
        agent.builder().opponent(9, Vector2D(-30.5, 10.0));
        agent.builder().update();
        ASSERT_TRUE(agent.world().existKickableOpponent());

        const Vector2D p = Bhv_ZentorikBlock().getBlockPoint(&agent);
        ASSERT_NE(p, Vector2D(-48.0, ball.y));
        // On the run: toward the aim from the ball, a whole number of steps.
        EXPECT_NEAR(((p - ball).th() - (aim - ball).th()).abs(), 0.0, 1e-6);
        const double steps = p.dist(ball) / STEP;
        const int n = static_cast<int>(std::lround(steps));
        ASSERT_NEAR(steps, n, 1e-4);
        ASSERT_GE(n, 1);
        // Reached no later than the dribbler (counter n - 1), and the step before was not.
        const rcsc::PlayerType& type = agent.world().self().playerType();
        EXPECT_LE(type.cyclesToReachDistance(self.dist(p)), n - 1);
        const Vector2D before = p - (aim - ball).setLengthVector(STEP);
        EXPECT_GT(type.cyclesToReachDistance(self.dist(before)), n - 2);
    }
}

TEST(ZentorikBlock, BlockPointFallsBackWhenTheRunIsOutOfReach)
{
    struct Case {
        const char* what;
        Vector2D self;
        int opponent_pos_count;  // > 30: the opponent counts for nobody's reach
    };
    const Case cases[] = {
        {"player far from the whole run", Vector2D(40.0, -30.0), 0},
        // Nobody reaches the ball (reach cycle 1000): the run is not planned from the
        // ball's position after 1000 cycles but given up.
        {"no opponent reaches the ball", Vector2D(-22.0, 2.0), 31},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingAgent agent(rcsc::LEFT, 3);
        agent.builder().self(c.self).ball(Vector2D(-20.0, 5.0));
        agent.builder().opponent(9, Vector2D(-20.5, 5.0)).posCount(c.opponent_pos_count);
        agent.builder().update();
        if (c.opponent_pos_count > 30) {
            ASSERT_EQ(agent.world().interceptTable().opponentReachCycle(), rcsc::InterceptTable::NOT_REACHABLE);
        }
        EXPECT_EQ(Bhv_ZentorikBlock().getBlockPoint(&agent), Vector2D(-48.0, 5.0));
    }
}

TEST(ZentorikBlock, BacksHoldTheirLineWhenTheBlockPointIsFarAhead)
{
    // An opponent dribbles at (-10, 10); the player stands deep at (-30, 5) facing +y. The
    // block point lies about 10 m ahead: a back moves only across to it (a dash along its
    // body), a midfielder turns toward the point ahead, a forward does not block at all.
    struct Case {
        int unum;
        CommandRecord::Body body;
    };
    for (const Case& c : {Case{3, CommandRecord::Body::Dash}, Case{6, CommandRecord::Body::Turn},
                          Case{9, CommandRecord::Body::None}}) {
        SCOPED_TRACE(c.unum);
        RecordingAgent agent(rcsc::LEFT, c.unum);
        agent.builder().self(Vector2D(-30.0, 5.0), 90.0).ball(Vector2D(-10.0, 10.0));
        agent.builder().opponent(9, Vector2D(-9.5, 10.0));
        agent.builder().update();
        ASSERT_TRUE(agent.world().existKickableOpponent());
        const Vector2D bp = Bhv_ZentorikBlock().getBlockPoint(&agent);
        ASSERT_GT(bp.x, -30.0 + 7.5);

        EXPECT_EQ(agent.run(Bhv_ZentorikBlock()), c.body != CommandRecord::Body::None);
        EXPECT_EQ(agent.queued().body, c.body);
        if (c.body == CommandRecord::Body::Dash) {
            EXPECT_GT(agent.queued().dash_power, 0.0);
            EXPECT_NEAR(agent.queued().dash_dir, 0.0, 1e-9);
        }
    }
}
