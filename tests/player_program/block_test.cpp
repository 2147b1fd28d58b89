// Blocking the dribbler on built worlds: where the block point lies on the dribbler's run,
// its fallback, and the backs holding their line.
#include "recording_agent.h"

#include "defence/bhv_zentorik_block.h"

#include <rcsc/action/neck_turn_to_ball.h>
#include <rcsc/action/neck_turn_to_ball_or_scan.h>
#include <rcsc/param/player_type.h>
#include <rcsc/param/server_param.h>
#include <rcsc/player/intercept_table.h>

#include <gtest/gtest.h>

#include <cmath>

using rcsc::CommandRecord;
using rcsc::Vector2D;
using rcsc_test::RecordingAgent;

namespace {

// The dribbler's assumed step per cycle.
constexpr double STEP = 0.78;

// A player of either side placed in a scene.
struct Placed {
    int unum;
    Vector2D pos;
};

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

TEST(ZentorikBlock, BlockPointNearOurGoalAimsAtTheGoalCentre)
{
    // The dribbler inside x = -36: its run heads for (-52, 0) whatever its own y.
    const Vector2D ball(-40.0, 10.0);
    RecordingAgent agent(rcsc::LEFT, 3);
    agent.builder().self(Vector2D(-46.0, 4.0)).ball(ball);
    agent.builder().opponent(9, Vector2D(-39.5, 10.0));
    agent.builder().update();
    ASSERT_TRUE(agent.world().existKickableOpponent());
    const Vector2D p = Bhv_ZentorikBlock().getBlockPoint(&agent);
    ASSERT_NE(p, Vector2D(-48.0, ball.y));
    EXPECT_NEAR(((p - ball).th() - (Vector2D(-52.0, 0.0) - ball).th()).abs(), 0.0, 1e-6);
}

TEST(ZentorikBlock, BlockPointGivesUpARunReachedOnlyAfter30Cycles)
{
    // The player 10 m behind the dribbler on its way: it would catch up only after more
    // than 30 cycles.
    RecordingAgent agent(rcsc::LEFT, 3);
    agent.builder().self(Vector2D(-10.0, 5.0)).ball(Vector2D(-20.0, 5.0));
    agent.builder().opponent(9, Vector2D(-19.5, 5.0));
    agent.builder().update();
    EXPECT_EQ(Bhv_ZentorikBlock().getBlockPoint(&agent), Vector2D(-48.0, 5.0));
}

TEST(ZentorikBlock, TacklesFromProbability085)
{
    // The ball in front of the player with an opponent able to kick it just beyond.
    const rcsc::ServerParam& SP = rcsc::ServerParam::i();
    for (const double prob : {0.6, 0.9}) {
        SCOPED_TRACE(prob);
        const double front_dist = SP.tackleDist() * std::pow(1.0 - prob, 1.0 / SP.tackleExponent());
        RecordingAgent agent(rcsc::LEFT, 3);
        agent.builder().self(Vector2D(-20.0 - front_dist, 0.0), 0.0).ball(Vector2D(-20.0, 0.0));
        agent.builder().opponent(9, Vector2D(-19.4, 0.0));
        agent.builder().update();
        EXPECT_TRUE(agent.run(Bhv_ZentorikBlock()));
        EXPECT_EQ(agent.queued().body == CommandRecord::Body::Tackle, prob > 0.85);
    }
}

TEST(ZentorikBlock, InterceptsOnlyWhenFirstOrGoalSideClose)
{
    struct Case {
        const char* what;
        Vector2D self;
        Vector2D ball_vel;
        Placed other;       // a teammate (unum < 0: an opponent, number -unum)
        bool intercepts;
    };
    // The ball at (-20, 0).
    const Case cases[] = {
        // A teammate at the ball first, the player on the wrong side of it: no interception
        // and, with no opponent first, no block either.
        {"teammate first, player beyond the ball", {-17.0, 0.0}, {0.0, 0.0}, {6, {-20.5, 1.0}}, false},
        // The same with the player level with the ball rolling forward past it.
        {"teammate first, player level with the ball", {-19.9, 2.0}, {1.0, 0.0}, {6, {-17.0, 0.5}}, false},
        // An opponent a step from the ball, the player 2 m goal-side of it.
        {"goal-side and close", {-22.0, 0.0}, {0.0, 0.0}, {-9, {-18.5, 0.0}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingAgent agent(rcsc::LEFT, 3);
        agent.builder().self(c.self, 0.0).ball(Vector2D(-20.0, 0.0), c.ball_vel);
        if (c.other.unum > 0) {
            agent.builder().teammate(c.other.unum, c.other.pos);
            agent.builder().opponent(9, Vector2D(-10.0, 0.0));
        } else {
            agent.builder().opponent(-c.other.unum, c.other.pos);
        }
        agent.builder().update();
        EXPECT_EQ(agent.run(Bhv_ZentorikBlock()), c.intercepts);
        if (c.intercepts) {
            EXPECT_NE(agent.queued().body, CommandRecord::Body::None);
            EXPECT_TRUE(agent.neckAs<rcsc::Neck_TurnToBall>());
        } else {
            EXPECT_EQ(agent.queued().body, CommandRecord::Body::None);
        }
    }
}

TEST(ZentorikBlock, NoBlockRunWhenThePlayerReachesTheBallWithin3Cycles)
{
    // An opponent at the ball first; the player 2.5 m beyond the ball (not goal-side) gets
    // there in 2 cycles: it goes for the ball (looking at it or scanning) rather than to a
    // block point.
    RecordingAgent agent(rcsc::LEFT, 3);
    agent.builder().self(Vector2D(-17.5, 0.0), 180.0).ball(Vector2D(-20.0, 0.0));
    agent.builder().opponent(9, Vector2D(-20.5, 0.0));
    agent.builder().update();
    ASSERT_LE(agent.world().interceptTable().selfReachCycle(), 3);
    EXPECT_TRUE(agent.run(Bhv_ZentorikBlock()));
    EXPECT_NE(agent.queued().body, CommandRecord::Body::None);
    EXPECT_TRUE(agent.neckAs<rcsc::Neck_TurnToBallOrScan>());
}

// A back already standing on its line at the block point's y turns square to the run,
// toward the dribbler's side: +80 degrees with the ball on its +y side.
TEST(ZentorikBlock, BackOnItsBlockPointTurnsSquareTowardTheBall)
{
    // The block point moves with the player: start level with the ball and step onto the
    // point's y until it stays.
    Vector2D self(-30.0, 10.0);
    for (int i = 0; i < 5; ++i) {
        RecordingAgent probe(rcsc::LEFT, 3);
        probe.builder().self(self, 0.0).ball(Vector2D(-10.0, 10.0));
        probe.builder().opponent(9, Vector2D(-9.5, 10.0));
        probe.builder().update();
        self.y = Bhv_ZentorikBlock().getBlockPoint(&probe).y;
    }
    RecordingAgent agent(rcsc::LEFT, 3);
    agent.builder().self(self, 0.0).ball(Vector2D(-10.0, 10.0));
    agent.builder().opponent(9, Vector2D(-9.5, 10.0));
    agent.builder().update();
    ASSERT_LT(self.y, 10.0);
    ASSERT_NEAR(Bhv_ZentorikBlock().getBlockPoint(&agent).y, self.y, 0.3);
    EXPECT_TRUE(agent.run(Bhv_ZentorikBlock()));
    ASSERT_EQ(agent.queued().body, CommandRecord::Body::Turn);
    EXPECT_NEAR(agent.queuedTurnTo(), 80.0, 1e-6);
}

// In front of our goal mouth (x < -36, |y| < 7) a teammate up to two cycles quicker to the
// ball than the player does not stop the block; elsewhere, or three cycles quicker, it does
// (the player then leaves the ball to it and decides nothing here). An opponent holds the
// ball; the player 4 m behind it needs 4 cycles.
TEST(ZentorikBlock, InFrontOfTheGoalMouthAQuickerTeammateStillLeavesTheBlock)
{
    struct Case {
        const char* what;
        Vector2D ball;
        double self_off;  // the player's distance behind the ball (-x)
        double mate_off;  // the teammate's distance beside the ball (-y)
        int self_reach;
        int mate_reach;
        bool blocks;
    };
    const Case cases[] = {
        {"goal mouth, teammate one cycle quicker", {-40.0, 3.0}, 4.0, 2.5, 4, 3, true},
        {"goal mouth, teammate two cycles quicker", {-40.0, 3.0}, 4.0, 2.0, 4, 2, true},
        {"goal mouth, teammate three cycles quicker", {-40.0, 3.0}, 5.0, 2.0, 5, 2, false},
        {"goal mouth's edge at y 5", {-40.0, 5.0}, 4.0, 2.5, 4, 3, true},
        {"beside the goal mouth at y 8", {-40.0, 8.0}, 4.0, 2.5, 4, 3, false},
        {"in front of the box at x -30", {-30.0, 3.0}, 4.0, 2.5, 4, 3, false},
        // A teammate at the ball as well (the player beyond it, not goal-side): no block.
        {"goal mouth, teammate at the ball too", {-40.0, 3.0}, -1.5, 0.5, 2, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingAgent agent(rcsc::LEFT, 3);
        agent.builder().self(c.ball - Vector2D(c.self_off, 0.0), 0.0).ball(c.ball);
        agent.builder().opponent(9, c.ball + Vector2D(0.5, 0.0));
        agent.builder().teammate(6, c.ball - Vector2D(0.0, c.mate_off));
        agent.builder().update();
        const rcsc::InterceptTable& table = agent.world().interceptTable();
        ASSERT_EQ(table.selfReachCycle(), c.self_reach);
        ASSERT_EQ(table.teammateReachCycle(), c.mate_reach);
        ASSERT_EQ(table.opponentReachCycle(), 0);
        EXPECT_EQ(agent.run(Bhv_ZentorikBlock()), c.blocks);
        EXPECT_EQ(agent.queued().body != CommandRecord::Body::None, c.blocks);
    }
}

// A back (numbers up to 5) keeps its line, running only across to the block point's y,
// when the ball is in front of x = -27 and the block point lies more than 7.5 m ahead of
// it; otherwise it heads for the block point itself. The dribbler at the ball runs for our
// goal line; the player faces +y, so a run across is a dash and a run ahead starts with a
// turn.
TEST(ZentorikBlock, BacksHoldTheirLineOnlyAwayFromTheBoxAndForAPointFarAhead)
{
    struct Case {
        const char* what;
        int unum;
        double ball_x;
        double self_x;
        bool holds;
    };
    const Case cases[] = {
        {"ball at x -27", 3, -27.0, -47.0, false},
        {"ball at x -20, point 9.9 m ahead", 3, -20.0, -40.0, true},
        {"ball at x -20, point 8.6 m ahead", 3, -20.0, -38.0, true},
        {"ball at x -20, point 7.4 m ahead", 3, -20.0, -36.0, false},
        {"number 5", 5, -20.0, -40.0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingAgent agent(rcsc::LEFT, c.unum);
        const Vector2D self(c.self_x, 5.0);
        const Vector2D ball(c.ball_x, 10.0);
        agent.builder().self(self, 90.0).ball(ball);
        agent.builder().opponent(9, ball + Vector2D(0.5, 0.0));
        agent.builder().update();
        const Vector2D point = Bhv_ZentorikBlock().getBlockPoint(&agent);
        ASSERT_GT(point.y, self.y);
        EXPECT_TRUE(agent.run(Bhv_ZentorikBlock()));
        if (c.holds) {
            ASSERT_EQ(agent.queued().body, CommandRecord::Body::Dash);
            EXPECT_NEAR(agent.queued().dash_dir, 0.0, 1e-9);
        } else {
            ASSERT_EQ(agent.queued().body, CommandRecord::Body::Turn);
            EXPECT_NEAR(agent.queuedTurnTo(), (point - self).th().degree(), 0.5);
        }
        // The neck stays on the ball held by an opponent within 20 m, else looks or scans.
        if (agent.world().ball().distFromSelf() < 20.0) {
            EXPECT_TRUE(agent.neckAs<rcsc::Neck_TurnToBall>());
        } else {
            ASSERT_TRUE(agent.neckAs<rcsc::Neck_TurnToBallOrScan>());
            EXPECT_EQ(agent.neckAs<rcsc::Neck_TurnToBallOrScan>()->countThr(), -1);
        }
    }
}

// The longest run planned is 30 steps: a player chasing the dribbler from ever farther
// behind gets block points ever farther along the run, up to the 30th step, then the
// fallback.
TEST(ZentorikBlock, TheLongestPlannedRunIsThirtySteps)
{
    const Vector2D ball(-20.0, 5.0);
    int longest = 0;
    bool fallback = false;
    for (double x = -19.5; x <= -8.0; x += 0.05) {
        RecordingAgent agent(rcsc::LEFT, 3);
        agent.builder().self(Vector2D(x, 5.0)).ball(ball);
        agent.builder().opponent(9, Vector2D(-19.5, 5.0));
        agent.builder().update();
        const Vector2D p = Bhv_ZentorikBlock().getBlockPoint(&agent);
        if (p == Vector2D(-48.0, 5.0)) {
            fallback = true;
            continue;
        }
        EXPECT_FALSE(fallback) << "a planned run beyond the fallback at x " << x;
        longest = std::max(longest, static_cast<int>(std::lround(p.dist(ball) / STEP)));
    }
    EXPECT_TRUE(fallback);
    EXPECT_EQ(longest, 30);
}

// Every interception of the block keeps the player's recovery: a tired player runs at no
// more than the stamina it has above the recovery threshold. The ball at (-20, 0).
TEST(ZentorikBlock, TiredPlayerInterceptsWithoutSpendingItsRecovery)
{
    const rcsc::ServerParam& SP = rcsc::ServerParam::i();
    const double spare = 80.0;
    struct Case {
        const char* what;
        Vector2D self;
        double body;
        Vector2D opponent;
        bool scans;  // the neck looks at the ball or scans (else only at the ball)
    };
    const Case cases[] = {
        {"first at the ball", {-22.0, 0.0}, 0.0, {-10.0, 0.0}, false},
        {"goal-side and close", {-21.5, 0.0}, 0.0, {-18.5, 0.0}, false},
        {"an opponent first, the ball within 3 cycles", {-18.0, 0.0}, 180.0, {-20.5, 0.0}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingAgent agent(rcsc::LEFT, 3);
        agent.builder().self(c.self, c.body).ball(Vector2D(-20.0, 0.0));
        agent.builder().selfStamina(SP.recoverDecThrValue() + 1.0 + spare);
        agent.builder().opponent(9, c.opponent);
        agent.builder().update();
        EXPECT_TRUE(agent.run(Bhv_ZentorikBlock()));
        ASSERT_EQ(agent.queued().body, CommandRecord::Body::Dash);
        EXPECT_GT(agent.queued().dash_power, 0.0);
        EXPECT_LE(agent.queued().dash_power, spare + 1e-6);
        if (c.scans) {
            ASSERT_TRUE(agent.neckAs<rcsc::Neck_TurnToBallOrScan>());
            EXPECT_EQ(agent.neckAs<rcsc::Neck_TurnToBallOrScan>()->countThr(), -1);
        } else {
            EXPECT_TRUE(agent.neckAs<rcsc::Neck_TurnToBall>());
        }
    }
}

// With the old tackle (no direction), the block tackles forward only with the body within
// 60 degrees of their goal: at 45 degrees it tackles, at 75 it does not (no back tackle
// power). The ball in front of the player along its body, an opponent able to kick it.
TEST(ZentorikBlock, OldTackleGoesForwardWithinSixtyDegrees)
{
    const rcsc::ServerParam& SP = rcsc::ServerParam::i();
    const double front_dist = SP.tackleDist() * std::pow(1.0 - 0.95, 1.0 / SP.tackleExponent());
    for (const double body : {45.0, 75.0}) {
        SCOPED_TRACE(body);
        RecordingAgent agent(rcsc::LEFT, 3);
        ASSERT_TRUE(agent.parseOptions({"--version", "11"}));
        const Vector2D ball(-20.0, 0.0);
        agent.builder().self(ball - Vector2D::polar2vector(front_dist, body), body).ball(ball);
        agent.builder().opponent(9, ball + Vector2D::polar2vector(0.6, body));
        agent.builder().update();
        ASSERT_GT(agent.world().self().tackleProbability(), 0.9);
        agent.run(Bhv_ZentorikBlock());
        EXPECT_EQ(agent.queued().body == CommandRecord::Body::Tackle, body < 60.0);
    }
}

// An opponent holding the ball, the player goal-side of it (beyond its tackle) within two
// cycles of it: it goes
// for the ball itself (its neck on the ball) when it stands within 1.5 m of the ball's y or
// wider than the ball; otherwise the block meets the ball looking at it or scanning.
TEST(ZentorikBlock, GoalSideCloseMeetsTheBallOnlyLevelOrWider)
{
    struct Case {
        const char* what;
        Vector2D self;
        Vector2D ball;
        bool meets;
    };
    const Case cases[] = {
        {"1 m inside the ball's y", {-21.9, 1.0}, {-20.0, 2.0}, true},
        {"1.5 m inside the ball's y", {-21.9, 0.5}, {-20.0, 2.0}, false},
        {"1.5 m inside, below", {-21.9, -0.5}, {-20.0, -2.0}, false},
        {"1 m inside, below", {-21.9, -1.0}, {-20.0, -2.0}, true},
        {"wider than the ball", {-21.9, 3.0}, {-20.0, 2.0}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingAgent agent(rcsc::LEFT, 3);
        agent.builder().self(c.self, (c.ball - c.self).th().degree()).ball(c.ball);
        agent.builder().opponent(9, c.ball + Vector2D(0.6, 0.0));
        agent.builder().update();
        ASSERT_TRUE(agent.world().existKickableOpponent());
        ASSERT_LE(agent.world().interceptTable().selfReachCycle(), 2);
        ASSERT_EQ(agent.world().self().tackleProbability(), 0.0);
        EXPECT_TRUE(agent.run(Bhv_ZentorikBlock()));
        EXPECT_NE(agent.queued().body, CommandRecord::Body::None);
        EXPECT_EQ(agent.neckAs<rcsc::Neck_TurnToBall>() != nullptr, c.meets);
        EXPECT_EQ(agent.neckAs<rcsc::Neck_TurnToBallOrScan>() != nullptr, !c.meets);
    }
}

// An opponent not yet at the ball: the dribbler's run starts where the ball is when the
// opponent gets it, with the counter at the opponent's reach less one, one step per cycle.
TEST(ZentorikBlock, BlockPointOfALooseBallCountsFromTheOpponentsReach)
{
    const Vector2D ball(-30.0, 10.0);
    const Vector2D self(-40.0, 0.0);
    RecordingAgent agent(rcsc::LEFT, 3);
    agent.builder().self(self).ball(ball);
    agent.builder().opponent(9, Vector2D(-26.0, 10.0)).body(180.0);
    agent.builder().update();
    ASSERT_FALSE(agent.world().existKickableOpponent());
    const int opp_min = agent.world().interceptTable().opponentReachCycle();
    ASSERT_GE(opp_min, 2);
    const Vector2D dribbler = agent.world().opponentsFromBall().front()->pos();
    const Vector2D aim(-52.5, 0.975 * dribbler.y);

    const Vector2D p = Bhv_ZentorikBlock().getBlockPoint(&agent);
    const double steps = p.dist(ball) / STEP;
    const int n = static_cast<int>(std::lround(steps));
    ASSERT_NEAR(steps, n, 1e-4);
    ASSERT_GE(n, 1);
    EXPECT_NEAR(((p - ball).th() - (aim - ball).th()).abs(), 0.0, 1e-6);
    const rcsc::PlayerType& type = agent.world().self().playerType();
    EXPECT_LE(type.cyclesToReachDistance(self.dist(p)), opp_min - 1 + n);
    const Vector2D before = p - (aim - ball).setLengthVector(STEP);
    EXPECT_GT(type.cyclesToReachDistance(self.dist(before)), opp_min - 2 + n);
}

// Away from the goal mouth the block decides by who reaches the ball first. The ball at
// rest at (-20, 0), the player and the others facing it: an opponent first by a cycle or
// more makes the player block (its neck on the ball) when it needs more than 3 cycles; an
// opponent only as quick as the player leaves the decision to others; with a teammate as
// quick as the player and the opponent just one cycle ahead, the player goes for the ball
// itself (looking at it or scanning).
TEST(ZentorikBlock, BlockOrInterceptByTheReachCycles)
{
    struct Case {
        const char* what;
        double self_x;      // on the x axis behind the ball
        double opponent_x;  // on the x axis beyond the ball
        double mate_y;      // beside the ball (0: no teammate)
        int self_reach;
        int opponent_reach;
        int mate_reach;
        bool acts;
        bool blocks;  // its neck on the ball
    };
    const Case cases[] = {
        {"opponent holds the ball, player 4 cycles away", -24.0, -19.5, 0.0, 4, 0, -1, true, true},
        {"opponent as quick as the player", -24.5, -15.5, 0.0, 5, 5, -1, false, false},
        {"opponent one cycle ahead, teammate as quick", -24.0, -17.0, 4.0, 4, 3, 4, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingAgent agent(rcsc::LEFT, 3);
        const Vector2D ball(-20.0, 0.0);
        agent.builder().self(Vector2D(c.self_x, 0.0), 0.0).ball(ball);
        agent.builder().opponent(9, Vector2D(c.opponent_x, 0.0)).body(180.0);
        if (c.mate_y > 0.0) agent.builder().teammate(6, Vector2D(-20.0, c.mate_y)).body(-90.0);
        agent.builder().update();
        const rcsc::InterceptTable& table = agent.world().interceptTable();
        ASSERT_EQ(table.selfReachCycle(), c.self_reach);
        ASSERT_EQ(table.opponentReachCycle(), c.opponent_reach);
        if (c.mate_reach >= 0) {
            ASSERT_EQ(table.teammateReachCycle(), c.mate_reach);
        }
        EXPECT_EQ(agent.run(Bhv_ZentorikBlock()), c.acts);
        EXPECT_EQ(agent.queued().body != CommandRecord::Body::None, c.acts);
        if (!c.acts) continue;
        EXPECT_EQ(agent.neckAs<rcsc::Neck_TurnToBall>() != nullptr, c.blocks);
        EXPECT_EQ(agent.neckAs<rcsc::Neck_TurnToBallOrScan>() != nullptr, !c.blocks);
    }
}
