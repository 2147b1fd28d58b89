// The break-away run once started: each cycle's step (run on while a teammate is clearly
// first on the ball, else go for it) and the rules that end it.
#include "movement/intention_break_away.h"

#include "recording_agent.h"

#include <rcsc/action/neck_scan_field.h>
#include <rcsc/action/neck_turn_to_ball_or_scan.h>
#include <rcsc/player/command_record.h>

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using rcsc::CommandRecord;
using rcsc::Vector2D;

// Player 9 at `self` facing the goal, the ball at rest at `ball`, their line at 25 (two
// defenders and the goalie).
void build_run(rcsc_test::RecordingAgent& agent, const Vector2D& self, const Vector2D& ball, int ball_count = 0)
{
    agent.builder().self(self, 0.0).ball(ball, {0.0, 0.0}, ball_count);
    agent.builder().opponent(2, {25.0, 5.0});
    agent.builder().opponent(3, {25.0, -5.0});
    agent.builder().opponent(1, {50.0, 0.0}).goalie();
}

TEST(IntentionBreakAwayStep, RunsToTheTargetWhileATeammateIsClearlyFirst)
{
    // The target straight ahead, the ball behind-left of the player. With a teammate on the
    // ball the run goes on (a dash ahead); with the player first on the ball it turns to the
    // ball instead.
    for (bool mate_on_ball : {true, false}) {
        SCOPED_TRACE(mate_on_ball);
        rcsc_test::RecordingAgent agent(rcsc::LEFT, 9);
        build_run(agent, {20.0, 2.0}, {18.0, 4.0});
        if (mate_on_ball) agent.builder().teammate(8, {17.5, 4.0});
        agent.builder().update();
        IntentionBreakAway run({40.0, 2.0}, 10, agent.world().time());
        EXPECT_TRUE(run.execute(&agent));
        EXPECT_TRUE(agent.neckAs<rcsc::Neck_ScanField>());
        if (mate_on_ball) {
            ASSERT_EQ(CommandRecord::Body::Dash, agent.queued().body);
            EXPECT_NEAR(0.0, agent.queued().dash_dir, 1e-9);
        } else {
            ASSERT_EQ(CommandRecord::Body::Turn, agent.queued().body);
            EXPECT_NEAR(135.0, agent.queued().turn_moment, 10.0);
        }
    }
}

TEST(IntentionBreakAwayStep, WatchesTheBallWhenItsPositionIsOldAndEndsPointingAtTheLastStep)
{
    struct Case {
        int ball_count;
        int count;
        bool scan;
        bool pointto_off;
    };
    const Case cases[] = {{1, 5, true, false}, {2, 5, false, false}, {0, 2, true, true}, {0, 3, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.ball_count) + " " + std::to_string(c.count));
        rcsc_test::RecordingAgent agent(rcsc::LEFT, 9);
        build_run(agent, {20.0, 2.0}, {16.0, 0.0}, c.ball_count);
        agent.builder().teammate(8, {16.5, 0.0});
        agent.builder().update();
        IntentionBreakAway run({40.0, 2.0}, c.count, agent.world().time());
        run.execute(&agent);
        EXPECT_EQ(c.count - 1, run.count());
        EXPECT_EQ(c.scan, agent.neckAs<rcsc::Neck_ScanField>() != nullptr);
        EXPECT_EQ(!c.scan, agent.neckAs<rcsc::Neck_TurnToBallOrScan>() != nullptr);
        if (agent.neckAs<rcsc::Neck_TurnToBallOrScan>()) {
            EXPECT_EQ(-1, agent.neckAs<rcsc::Neck_TurnToBallOrScan>()->countThr());
        }
        EXPECT_EQ(c.pointto_off, agent.queued().pointto && agent.effector().queuedPointtoOff());
    }
}

TEST(IntentionBreakAwayFinished, EndsWhenTheBallOrThePlayersNoLongerSuitTheRun)
{
    // Executed last cycle, nothing heard. The player at (20, 2) unless named.
    struct Case {
        const char* what;
        Vector2D self;
        Vector2D ball;
        Vector2D target;
        double mate_dist;  // teammate 8 this far beside the ball (0: on it)
        bool opp_on_ball;
        bool finished;
    };
    const std::vector<Case> cases = {
        {"all well", {20, 2}, {16, 0}, {40, 2}, 0.0, false, false},
        {"ball 15 m across from the target", {20, 2}, {16, 0}, {40, 15}, 0.0, false, false},
        {"ball 16 m across", {20, 2}, {16, 0}, {40, 16}, 0.0, false, true},
        {"ball beyond the target: goes on whatever else", {20, 2}, {16, 0}, {12, 30}, 0.0, false, false},
        {"ball within 3 m of the target", {20, 2}, {16, 0}, {14, 30}, 0.0, false, true},
        {"player beyond the line", {25.5, 2}, {16, 0}, {40, 2}, 0.0, false, true},
        {"teammate 3 cycles away", {20, 2}, {16, 0}, {40, 2}, 3.0, false, false},
        {"teammate 4 cycles away", {20, 2}, {16, 0}, {40, 2}, 3.9, false, true},
        {"an opponent on the ball first", {20, 2}, {16, 0}, {40, 2}, 1.3, true, true},
        {"ball 3 m beyond the target's x: not beyond", {20, 2}, {16, 0}, {13, 30}, 0.0, false, true},
        {"player on the line", {25, 2}, {16, 0}, {40, 2}, 0.0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rcsc_test::RecordingAgent agent(rcsc::LEFT, 9);
        build_run(agent, c.self, c.ball);
        agent.builder().teammate(8, c.mate_dist > 0.0 ? c.ball + Vector2D(0.0, -c.mate_dist) : c.ball + Vector2D(0.5, 0.0));
        if (c.opp_on_ball) agent.builder().opponent(6, c.ball + Vector2D(-0.5, 0.0));
        agent.builder().update();
        IntentionBreakAway run(c.target, 5, agent.world().time());
        agent.newCycle();
        EXPECT_EQ(c.finished, run.finished(&agent));
    }
}

TEST(IntentionBreakAwayFinished, GoesOnWhileTheOpponentsAreNotSoonerOnTheBall)
{
    // Our teammate and an opponent each a cycle from the ball (on either side of it): the
    // run goes on; the opponent on the ball ends it.
    for (bool opponent_first : {false, true}) {
        SCOPED_TRACE(opponent_first);
        rcsc_test::RecordingAgent agent(rcsc::LEFT, 9);
        build_run(agent, {20.0, 2.0}, {16.0, 0.0});
        agent.builder().teammate(8, {16.0, -1.3});
        agent.builder().opponent(6, opponent_first ? Vector2D(15.5, 0.0) : Vector2D(16.0, 1.3));
        agent.builder().update();
        ASSERT_EQ(1, agent.world().interceptTable().teammateReachCycle());
        ASSERT_EQ(opponent_first ? 0 : 1, agent.world().interceptTable().opponentReachCycle());
        IntentionBreakAway run({40.0, 2.0}, 5, agent.world().time());
        agent.newCycle();
        EXPECT_EQ(opponent_first, run.finished(&agent));
    }
}

TEST(IntentionBreakAwayStep, RunsWithinTwentyDegreesAndStopsWithinAMetre)
{
    // A teammate on the ball behind: the run goes on. The player at (20, 0) facing +x at
    // rest: a target up to 20 degrees off is dashed to, beyond that turned to; within 1 m
    // the player has arrived and faces their goal (a turn of nothing).
    struct Case {
        Vector2D target;
        CommandRecord::Body body;
        double turn;
    };
    const Case cases[] = {
        {Vector2D(20.0, 0.0) + Vector2D::polar2vector(20.0, 17.0), CommandRecord::Body::Dash, 0.0},
        {Vector2D(20.0, 0.0) + Vector2D::polar2vector(20.0, 30.0), CommandRecord::Body::Turn, 30.0},
        {{21.5, 0.0}, CommandRecord::Body::Dash, 0.0},
        {{20.8, 0.0}, CommandRecord::Body::Turn, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.target.x) + " " + std::to_string(c.target.y));
        rcsc_test::RecordingAgent agent(rcsc::LEFT, 9);
        build_run(agent, {20.0, 0.0}, {10.0, 0.0});
        agent.builder().teammate(8, {9.5, 0.0});
        agent.builder().update();
        IntentionBreakAway run(c.target, 5, agent.world().time());
        EXPECT_TRUE(run.execute(&agent));
        ASSERT_EQ(c.body, agent.queued().body);
        if (c.body == CommandRecord::Body::Turn) {
            EXPECT_NEAR(c.turn, agent.queued().turn_moment, 0.5);
        } else {
            EXPECT_NEAR(0.0, agent.queued().dash_dir, 1e-9);
        }
    }
}

TEST(IntentionBreakAwayStep, GoesForTheBallUnlessTheTeammateIsTwoCyclesSooner)
{
    // The ball 2 m straight ahead (2 cycles), the run's target straight up. With a teammate
    // a cycle from the ball the player is no longer clearly second: it goes for the ball (a
    // dash ahead) instead of turning to the target.
    for (double mate_dist : {1.3, 0.5}) {
        SCOPED_TRACE(mate_dist);
        rcsc_test::RecordingAgent agent(rcsc::LEFT, 9);
        build_run(agent, {20.0, 0.0}, {22.0, 0.0});
        agent.builder().teammate(8, {22.0, mate_dist});
        agent.builder().update();
        const rcsc::InterceptTable& table = agent.world().interceptTable();
        ASSERT_EQ(2, table.selfReachCycle());
        const bool runs = table.teammateReachCycle() + 1 < table.selfReachCycle();
        ASSERT_EQ(mate_dist < 1.0, runs);
        IntentionBreakAway run({20.0, 20.0}, 5, agent.world().time());
        EXPECT_TRUE(run.execute(&agent));
        ASSERT_EQ(runs ? CommandRecord::Body::Turn : CommandRecord::Body::Dash, agent.queued().body);
    }
}

}  // namespace
