// The attacking moves without the ball: the run along the offside line and its break-away,
// the break-away intention, the side forward's point and the centre forward's fall-back.
#include "movement/AdvanceMove.h"
#include "movement/intention_break_away.h"

#include "debug_record.h"
#include "recording_agent.h"

#include <rcsc/action/neck_turn_to_ball_or_scan.h>
#include <rcsc/action/neck_turn_to_goalie_or_scan.h>
#include <rcsc/geom/angle_deg.h>
#include <rcsc/message/audio_memory.h>
#include <rcsc/message/say_messages.h>
#include <rcsc/param/player_type.h>
#include <rcsc/param/server_param.h>
#include <rcsc/player/command_record.h>

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using rcsc::CommandRecord;
using rcsc::Vector2D;

// Direction (degrees) from `from` to `to`.
double dir_deg(const Vector2D& from, const Vector2D& to)
{
    return rcsc::AngleDeg::atan2_deg(to.y - from.y, to.x - from.x);
}

// A player at rest facing +x turns by exactly the direction of its target.
void expect_turn_toward(const rcsc_test::RecordingAgent& agent, const Vector2D& from, const Vector2D& to)
{
    ASSERT_EQ(CommandRecord::Body::Turn, agent.queued().body);
    EXPECT_NEAR(dir_deg(from, to), agent.queued().turn_moment, 0.5);
}

TEST(AdvanceMoveAggresive, OffsidePlayerMovesToTheTableColumn)
{
    // A teammate holds the ball at rest; the player stands beyond it (offside) close to the
    // ball's line in y, so its target y comes from the table by the ball's |y| and whether
    // the player is wider than the ball. Target x: 1.5 m behind the line (ball x = 30).
    struct Case {
        Vector2D self;
        Vector2D ball;
        double expected_y;
    };
    const std::vector<Case> cases = {
        {{40.0, 20.0}, {30.0, 22.0}, 15.0},    // |y| 22 > 20, not wide
        {{40.0, -20.0}, {30.0, -22.0}, -15.0}, // the same mirrored
        {{40.0, 14.0}, {30.0, 12.0}, 15.0},    // |y| 12 > 10, wide
        {{40.0, 10.0}, {30.0, 12.0}, 5.0},     // |y| 12 > 10, not wide
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.self.y) + " " + std::to_string(c.ball.y));
        rcsc_test::RecordingAgent agent(rcsc::LEFT, 9);
        agent.builder().self(c.self, 0.0).ball(c.ball);
        agent.builder().teammate(8, c.ball + Vector2D(0.5, 0.0));
        agent.builder().update();
        ASSERT_DOUBLE_EQ(30.0, agent.world().offsideLineX());
        EXPECT_TRUE(AdvanceMove({35.0, c.self.y}, true).executeAggresive(&agent));
        expect_turn_toward(agent, c.self, {28.5, c.expected_y});
        ASSERT_TRUE(agent.neckAs<rcsc::Neck_TurnToBallOrScan>());
        // Normal view, the next sight comes before any opponent reaches the ball.
        EXPECT_EQ(1, agent.neckAs<rcsc::Neck_TurnToBallOrScan>()->countThr());
        EXPECT_FALSE(agent.intention());
    }
}

// The break-away situation: a teammate on the ball at (16, 0), the defence line at 25, the
// player onside at (20, 2) facing the goal with full stamina.
void build_break_away(rcsc_test::RecordingAgent& agent)
{
    agent.builder().self({20.0, 2.0}, 0.0).ball({16.0, 0.0});
    agent.builder().teammate(8, {16.5, 0.0});
    agent.builder().opponent(2, {25.0, 5.0});
    agent.builder().opponent(3, {25.0, -5.0});
    agent.builder().opponent(1, {50.0, 0.0}).goalie();
    agent.builder().update();
}

TEST(AdvanceMoveAggresive, BreakAwayStartsOnlyWithPermission)
{
    for (bool permitted : {true, false}) {
        SCOPED_TRACE(permitted);
        rcsc_test::RecordingAgent agent(rcsc::LEFT, 9);
        build_break_away(agent);
        ASSERT_DOUBLE_EQ(25.0, agent.world().offsideLineX());
        EXPECT_TRUE(AdvanceMove({20.0, 2.0}, permitted).executeAggresive(&agent));
        const IntentionBreakAway* run = agent.intentionAs<IntentionBreakAway>();
        if (!permitted) {
            // It stays at home, 1.5 m or more behind the line.
            EXPECT_EQ(CommandRecord::Body::Turn, agent.queued().body);
            EXPECT_FALSE(run);
            EXPECT_TRUE(agent.sayMessages().empty());
            continue;
        }
        // Full power toward (self x + 20, 0.8 self y + 0.2 ball y).
        ASSERT_EQ(CommandRecord::Body::Dash, agent.queued().body);
        EXPECT_DOUBLE_EQ(rcsc::ServerParam::i().maxPower(), agent.queued().dash_power);
        ASSERT_TRUE(run);
        EXPECT_NEAR(40.0, run->target().x, 1e-9);
        EXPECT_NEAR(1.6, run->target().y, 1e-9);
        EXPECT_EQ(10, run->count());

        // Two requests for the same point, and both reach the teammates.
        ASSERT_EQ(2u, agent.sayMessages().size());
        EXPECT_EQ(rcsc::PassRequestMessage::sheader(), agent.sayMessages()[0]->header());
        EXPECT_EQ(rcsc::PassRequestMessage::sheader(), agent.sayMessages()[1]->header());
        EXPECT_EQ(agent.sayText().substr(0, 4), agent.sayText().substr(4, 4));
        const auto heard = agent.heardSay();
        ASSERT_FALSE(heard->passRequest().empty());
        EXPECT_NEAR(40.0, heard->passRequest().front().pos_.x, 0.2);
        EXPECT_NEAR(1.6, heard->passRequest().front().pos_.y, 0.2);
    }
}

TEST(AdvanceMoveAggresive, BreakAwaySayLeavesTheRestOfTheCycleIntact)
{
    // After the two requests only what still fits is taken: a longer message later in the
    // cycle is refused on its own, a short one still goes, and the say stays within the
    // size the server accepts (an over-long say would be dropped whole).
    rcsc_test::RecordingAgent agent(rcsc::LEFT, 9);
    build_break_away(agent);
    AdvanceMove({20.0, 2.0}, true).executeAggresive(&agent);
    ASSERT_EQ(8, agent.effector().getSayMessageLength());

    EXPECT_FALSE(agent.addSayMessage(new rcsc::BallMessage({16.0, 0.0}, {0.0, 0.0})));
    EXPECT_TRUE(agent.addSayMessage(new rcsc::WaitRequestMessage()));
    EXPECT_LE(static_cast<int>(agent.sayText().size()), rcsc::ServerParam::i().playerSayMsgSize());
    const auto heard = agent.heardSay();
    EXPECT_FALSE(heard->passRequest().empty());
    EXPECT_EQ(agent.world().time(), heard->waitRequestTime());
}

TEST(AdvanceMoveAggresive, OffensiveHalfNeverBreaksAway)
{
    // The offensive half in front of goal delegates to the forwards' run without permission.
    rcsc_test::RecordingAgent agent(rcsc::LEFT, 9);
    build_break_away(agent);
    AdvanceMove move({31.0, 2.0}, true);
    EXPECT_TRUE(move.executeOffensiveHalf(&agent));
    EXPECT_FALSE(move.breakAwayOk());
    EXPECT_FALSE(agent.intention());
    EXPECT_TRUE(agent.sayMessages().empty());
}

TEST(AdvanceMoveAggresive, BrakingDashOnlyWithAUsableDashRate)
{
    // Standing 1 m beyond the line (25) facing the goal, 2.5 m in front of its target: the
    // player brakes back with a dash. A dash rate of 0 (no effort) cannot give a power, so
    // the ordinary go-to takes over instead of a dash of infinite or undefined power.
    for (double effort : {1.0, 0.0}) {
        SCOPED_TRACE(effort);
        rcsc_test::RecordingAgent agent(rcsc::LEFT, 9);
        build_break_away(agent);
        agent.builder().self({26.0, 0.0}, 0.0).selfStamina(rcsc::ServerParam::i().staminaMax(), effort);
        agent.builder().update();
        EXPECT_TRUE(AdvanceMove({30.0, 0.0}, true).executeAggresive(&agent));
        const CommandRecord& cmd = agent.queued();
        if (effort > 0.0) {
            ASSERT_EQ(CommandRecord::Body::Dash, cmd.body);
            // Full power backwards.
            EXPECT_DOUBLE_EQ(rcsc::ServerParam::i().maxDashPower(), cmd.dash_power);
            EXPECT_NEAR(180.0, std::fabs(cmd.dash_dir), 1e-9);
        } else {
            expect_turn_toward(agent, {26.0, 0.0}, {23.5, -5.0});
        }
        EXPECT_TRUE(std::isfinite(cmd.dash_power));
        EXPECT_FALSE(agent.intention());
    }
}

TEST(IntentionBreakAway, FinishesAfterASkippedCycleOrWithNoCountLeft)
{
    rcsc_test::RecordingAgent agent(rcsc::LEFT, 9);
    build_break_away(agent);
    const rcsc::GameTime start = agent.world().time();

    // Executed at the start, checked the next cycle: the run goes on.
    IntentionBreakAway run({40.0, 1.6}, 10, start);
    agent.newCycle();
    EXPECT_FALSE(run.finished(&agent));
    EXPECT_TRUE(run.execute(&agent));
    EXPECT_EQ(9, run.count());
    EXPECT_EQ(agent.world().time(), run.lastTime());

    // A cycle without an execution ends it.
    agent.newCycle();
    agent.newCycle();
    EXPECT_TRUE(run.finished(&agent));

    // Count 0 ends it even with the ball beyond the target (which alone keeps it going).
    IntentionBreakAway ahead({10.0, 0.0}, 1, agent.world().time());
    agent.newCycle();
    EXPECT_FALSE(ahead.finished(&agent));
    ahead.execute(&agent);
    agent.newCycle();
    EXPECT_TRUE(ahead.finished(&agent));
}

TEST(IntentionBreakAway, PassHeardForThisPlayerEndsTheRun)
{
    struct Case {
        int receiver;
        bool expected;
    };
    for (const Case c : {Case{9, true}, Case{11, false}}) {
        SCOPED_TRACE(c.receiver);
        rcsc_test::RecordingAgent agent(rcsc::LEFT, 9);
        const auto memory = boost::make_shared<rcsc::AudioMemory>();
        agent.mutableWorld().setAudioMemory(memory);
        build_break_away(agent);
        IntentionBreakAway run({40.0, 1.6}, 10, agent.world().time());
        agent.newCycle();
        // Far in y from the ball: without the pass the run would end.
        IntentionBreakAway wide({40.0, 20.0}, 10, run.lastTime());
        memory->setPass(8, c.receiver, {30.0, 2.0}, {16.0, 0.0}, {1.0, 0.0}, agent.world().time());
        EXPECT_EQ(c.expected, run.finished(&agent));
        EXPECT_EQ(c.expected, wide.finished(&agent));
    }
}

TEST(AdvanceMoveSide, CentreRunPointForTheBallNearTheGoalLine)
{
    // A teammate holds the ball at (45, 10), nobody near (47, 0): the side forward goes to
    // (47, 1), or to 0.5 m before the offside line when it and 47 are beyond that.
    struct Case {
        Vector2D self;
        Vector2D defender;
        Vector2D expected;
    };
    const std::vector<Case> cases = {
        {{40.0, 12.0}, {48.0, -8.0}, {47.0, 1.0}},   // offside line 48
        {{46.0, 12.0}, {46.0, -8.0}, {45.5, 1.0}},   // offside line 46
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.defender.x);
        rcsc_test::RecordingAgent agent(rcsc::LEFT, 11);
        agent.builder().self(c.self, 0.0).ball({45.0, 10.0});
        agent.builder().teammate(10, {45.5, 10.0});
        agent.builder().opponent(2, c.defender);
        agent.builder().opponent(1, {51.0, 0.0}).goalie();
        agent.builder().update();
        AdvanceMove move({40.0, 15.0}, false);
        const Vector2D point = move.getSidePositioningPoint(&agent, {40.0, 15.0});
        EXPECT_NEAR(c.expected.x, point.x, 1e-9);
        EXPECT_NEAR(c.expected.y, point.y, 1e-9);

        // No marker in front: the move stands but is reported as not the avoid move.
        EXPECT_FALSE(move.executeSide(&agent));
        expect_turn_toward(agent, c.self, c.expected);
        EXPECT_TRUE(agent.neckAs<rcsc::Neck_TurnToGoalieOrScan>());
    }
}

TEST(AdvanceMoveSide, RecoveryKeptBetweenTheEffortThresholds)
{
    // Low stamina in the attacking third sets the flag; it stays while stamina is between
    // the two effort thresholds and clears above the upper one. The ball behind the player
    // and a teammate on it leave the flag to decide the power.
    const rcsc::ServerParam& sp = rcsc::ServerParam::i();
    const double dec = sp.effortDecThrValue();
    const double inc = sp.effortIncThrValue();
    ASSERT_LT(dec + 500.0, inc);
    struct Step {
        double stamina;
        bool recovering;
    };
    const std::vector<Step> steps = {
        {inc + 100.0, false},
        {dec + 400.0, true},
        {(dec + 500.0 + inc) / 2.0, true},
        {inc - 1.0, true},
        {inc + 1.0, false},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.stamina);
        rcsc_test::RecordingAgent agent(rcsc::LEFT, 11);
        agent.builder().self({35.0, 20.0}, 0.0).selfStamina(s.stamina).ball({20.0, 20.0});
        agent.builder().teammate(8, {20.5, 20.0});
        agent.builder().update();
        const double power = AdvanceMove({35.0, 20.0}, false).getSidePositioningDashPower(&agent, {35.0, 20.0});
        const double inc_max = agent.world().self().playerType().staminaIncMax();
        EXPECT_DOUBLE_EQ(s.recovering ? 0.6 * inc_max : 0.75 * sp.maxPower(), power);
    }
}

TEST(AdvanceMoveCenter, FallsBackToTheBasicMoveWhenTheOpponentsAreThreeCyclesAhead)
{
    // An opponent holds the ball at (20, 0); our teammate is a few cycles away; the centre
    // forward stands at home far from the ball. The basic move watches the ball, the centre
    // move watches the goalie.
    bool seen_basic = false;
    bool seen_center = false;
    for (double mate_dist : {2.0, 2.6, 3.2, 4.0, 5.0, 6.0}) {
        SCOPED_TRACE(mate_dist);
        rcsc_test::RecordingAgent agent(rcsc::LEFT, 9);
        agent.builder().self({40.0, 10.0}, 90.0).ball({20.0, 0.0});
        agent.builder().opponent(5, {20.5, 0.0});
        agent.builder().teammate(8, {20.0, -mate_dist});
        agent.builder().update();
        const rcsc::InterceptTable& table = agent.world().interceptTable();
        ASSERT_EQ(0, table.opponentReachCycle());
        ASSERT_GT(table.selfReachCycle(), table.teammateReachCycle());
        const bool basic = table.teammateReachCycle() - 3 >= table.opponentReachCycle();

        const bool acted = AdvanceMove({40.0, 10.0}, false).executeCenter(&agent);
        EXPECT_EQ(basic, acted);
        if (basic) {
            seen_basic = true;
            ASSERT_TRUE(agent.neckAs<rcsc::Neck_TurnToBallOrScan>());
            EXPECT_EQ(-1, agent.neckAs<rcsc::Neck_TurnToBallOrScan>()->countThr());
        } else {
            seen_center = true;
            EXPECT_TRUE(agent.neckAs<rcsc::Neck_TurnToGoalieOrScan>());
            // At home: turn to face the goal.
            ASSERT_EQ(CommandRecord::Body::Turn, agent.queued().body);
            EXPECT_NEAR(-90.0, agent.queued().turn_moment, 0.5);
        }
    }
    EXPECT_TRUE(seen_basic);
    EXPECT_TRUE(seen_center);
}

}  // namespace

// ---------------------------------------------------------------- the avoid-marker moves

namespace {

// Player 9 at (10, 0) facing +x, a teammate on the ball at `ball`, their goalie at (50, 0),
// a defender at (`line`, 8) and the marker at (11, 0.5) unless placed elsewhere.
void build_avoid(rcsc_test::RecordingAgent& agent, const Vector2D& ball, double line)
{
    agent.builder().self({10.0, 0.0}, 0.0).ball(ball);
    agent.builder().teammate(8, ball + Vector2D(0.5, 0.0));
    agent.builder().opponent(1, {50.0, 0.0}).goalie();
    agent.builder().opponent(2, {line, 8.0});
    agent.builder().update();
}

TEST(AdvanceMoveAvoidMarker, ScanLineByTheirLineAndTheBall)
{
    // With permission the scan moves toward the line, at most 15 m ahead of home and 1 m
    // short of the line; any home beyond 0.5 m short of the line (or the ball) is set back
    // onto it. A ball more than 30 m from home ends the move.
    struct Case {
        const char* what;
        Vector2D home;
        bool permitted;
        Vector2D ball;
        double line;
        bool acts;
        double home_x;
    };
    const Case cases[] = {
        {"15 m at most", {10, 0}, true, {18, 0}, 30, true, 25},
        {"home beyond the line", {25, 0}, false, {18, 0}, 20, true, 20},
        {"home 0.5 m short of the line", {19.5, 0}, false, {18, 0}, 20, true, 19.5},
        {"home level with the ball beyond the line", {22, 0}, false, {22, 0}, 20, true, 22},
        {"ball 30 m from home", {10, 0}, false, {-20, 0}, 20, true, 10},
        {"ball 31 m from home", {10, 0}, false, {-21, 0}, 20, false, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rcsc_test::RecordingAgent agent(rcsc::LEFT, 9);
        build_avoid(agent, c.ball, c.line);
        agent.builder().opponent(4, {11.0, 0.5});
        agent.builder().update();
        AdvanceMove move(c.home, c.permitted);
        EXPECT_EQ(c.acts, move.doAvoidMarker(&agent));
        EXPECT_EQ(c.acts, agent.queued().body != CommandRecord::Body::None);
        EXPECT_DOUBLE_EQ(c.home_x, move.home().x);
    }
}

TEST(AdvanceMoveAvoidMarker, MarkerSeenWithinNineteenCyclesAndNoGhost)
{
    struct Case {
        int pos_count;
        bool ghost;
        bool acts;
    };
    for (const Case c : {Case{19, false, true}, Case{20, false, false}, Case{0, true, false}}) {
        SCOPED_TRACE(std::to_string(c.pos_count) + " " + std::to_string(c.ghost));
        rcsc_test::RecordingAgent agent(rcsc::LEFT, 9);
        build_avoid(agent, {0.0, 0.0}, 20.0);
        rcsc_test::PlayerSpec marker = agent.builder().opponent(4, {11.0, 0.5});
        marker.posCount(c.pos_count);
        if (c.ghost) marker.ghost();
        agent.builder().update();
        EXPECT_EQ(c.acts, AdvanceMove({10.0, 0.0}, false).doAvoidMarker(&agent));
        if (c.acts) {
            ASSERT_TRUE(agent.neckAs<rcsc::Neck_TurnToBallOrScan>());
            EXPECT_EQ(-1, agent.neckAs<rcsc::Neck_TurnToBallOrScan>()->countThr());
        }
    }
}

TEST(AdvanceMoveAvoidMarker, SetPlayNeedsHalfTheStaminaAndTheBallWithinFifteenMetres)
{
    // No marker near: when the move goes on it sends the player home (a turn to it, 90
    // degrees up); else it leaves the player to the set play. Home 10 m away or more is
    // run to at once; nearer, the missing marker sends the player home too.
    struct Case {
        const char* what;
        double stamina_rate;
        Vector2D ball;
        Vector2D home;
        bool acts;
        const char* out;
    };
    const Case cases[] = {
        {"half the stamina", 0.5, {0, 0}, {10, 5}, true, "thre is no merker !!\n\n"},
        {"ball 15 m away", 1.0, {-5, 0}, {10, 5}, true, "thre is no merker !!\n\n"},
        {"ball 15.5 m away", 1.0, {-5.5, 0}, {10, 5}, false, ""},
        {"home 10 m away", 1.0, {0, 0}, {10, 10}, true, "home pos is too far !! \n"},
        {"home 9.9 m away", 1.0, {0, 0}, {10, 9.9}, true, "thre is no merker !!\n\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rcsc_test::RecordingAgent agent(rcsc::LEFT, 9);
        agent.builder().mode(rcsc::GameMode::FreeKick_, rcsc::LEFT);
        agent.builder().self({10.0, 0.0}, 0.0).selfStamina(c.stamina_rate * rcsc::ServerParam::i().staminaMax());
        agent.builder().ball(c.ball);
        agent.builder().opponent(2, {30.0, 0.0});
        agent.builder().update();
        testing::internal::CaptureStdout();
        const bool acts = AdvanceMove(c.home, false).doAvoidMarker_set_play(&agent);
        EXPECT_EQ(c.out, testing::internal::GetCapturedStdout());
        EXPECT_EQ(c.acts, acts);
        if (c.acts) {
            ASSERT_EQ(CommandRecord::Body::Turn, agent.queued().body);
            EXPECT_NEAR(90.0, agent.queued().turn_moment, 0.5);
            ASSERT_TRUE(agent.neckAs<rcsc::Neck_TurnToBallOrScan>());
            EXPECT_EQ(-1, agent.neckAs<rcsc::Neck_TurnToBallOrScan>()->countThr());
        } else {
            EXPECT_EQ(CommandRecord::Body::None, agent.queued().body);
        }
    }
}

TEST(AdvanceMoveAvoidMarker, SetPlayGoesHomeWithinTwentyDegreesAndOneMetre)
{
    // No marker near in a set play: the player goes home at full power, dashing while home
    // lies within 20 degrees of its body and turning beyond; within 1 m it is there and
    // faces their goal (a turn of nothing, the body already at 0).
    struct Case {
        Vector2D home;
        CommandRecord::Body body;
        double turn;
    };
    const Vector2D self(10.0, 0.0);
    const Case cases[] = {
        {self + Vector2D::polar2vector(5.0, 15.0), CommandRecord::Body::Dash, 0.0},
        {self + Vector2D::polar2vector(5.0, 30.0), CommandRecord::Body::Turn, 30.0},
        {{11.5, 0.0}, CommandRecord::Body::Dash, 0.0},
        {{10.8, 0.0}, CommandRecord::Body::Turn, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.home.x) + " " + std::to_string(c.home.y));
        rcsc_test::RecordingAgent agent(rcsc::LEFT, 9);
        agent.builder().mode(rcsc::GameMode::FreeKick_, rcsc::LEFT);
        agent.builder().self(self, 0.0).ball({0.0, 0.0});
        agent.builder().opponent(2, {30.0, 0.0});
        agent.builder().update();
        testing::internal::CaptureStdout();
        EXPECT_TRUE(AdvanceMove(c.home, false).doAvoidMarker_set_play(&agent));
        testing::internal::GetCapturedStdout();
        ASSERT_EQ(c.body, agent.queued().body);
        if (c.body == CommandRecord::Body::Turn) {
            EXPECT_NEAR(c.turn, agent.queued().turn_moment, 0.5);
        } else {
            EXPECT_NEAR(0.0, agent.queued().dash_dir, 1e-9);
            EXPECT_DOUBLE_EQ(rcsc::ServerParam::i().maxDashPower(), agent.queued().dash_power);
        }
    }
}

TEST(AdvanceMoveAvoidMarker, TriggerNeedsOurSideSoonerOnTheBall)
{
    // A marker in front of the player (10, 0) facing away from the ball at (0, 0); nobody
    // on the ball. Our teammate a cycle sooner than their nearest player: the avoid move
    // runs (true); level with it: no move at all.
    for (double opp_dist : {2.0, 1.3}) {
        SCOPED_TRACE(opp_dist);
        rcsc_test::RecordingAgent agent(rcsc::LEFT, 9);
        agent.builder().self({10.0, 0.0}, 0.0).ball({0.0, 0.0});
        agent.builder().teammate(8, {0.0, 1.3});
        agent.builder().opponent(6, {0.0, -opp_dist});
        agent.builder().opponent(4, {8.5, 1.0});
        agent.builder().opponent(1, {50.0, 0.0}).goalie();
        agent.builder().update();
        const rcsc::InterceptTable& table = agent.world().interceptTable();
        ASSERT_EQ(1, table.teammateReachCycle());
        const bool sooner = table.teammateReachCycle() < table.opponentReachCycle();
        ASSERT_EQ(opp_dist > 1.5, sooner);
        EXPECT_EQ(sooner, AdvanceMove({10.0, 0.0}, false).executeOffensiveHalf(&agent));
        EXPECT_EQ(sooner, agent.queued().body != CommandRecord::Body::None);
    }
}

}  // namespace

// The state each move keeps for the whole process (the three stamina recoveries and the set
// play's avoid point) as a fresh process starts it: every recovery off, the first avoid point
// first. Each check runs in a child process of its own, before any other call could set it.
TEST(AdvanceMoveDeathTest, AFreshProcessStartsOutOfEveryRecoveryAndAtTheFirstAvoidPoint)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const rcsc::ServerParam& sp = rcsc::ServerParam::i();

    // The forwards' run, at 45 % stamina (between the recovery's start and end) with the
    // ball ours 10 m ahead: full power unless recovering.
    EXPECT_EXIT(
        {
            rcsc_test::RecordingAgent agent(rcsc::LEFT, 9);
            agent.builder().self({20.0, 0.0}, 0.0).selfStamina(0.45 * sp.staminaMax()).ball({30.0, 0.0});
            agent.builder().teammate(8, {30.5, 0.0});
            agent.builder().update();
            const double power = AdvanceMove({30.0, 0.0}, true).getDashPower(&agent, {18.0, 0.0});
            std::exit(power == sp.maxPower() ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");

    // The side forward at x 25 (where its recovery cannot start) with stamina just above the
    // effort-decay threshold (where it does not end), the ball ours behind: three quarters.
    EXPECT_EXIT(
        {
            rcsc_test::RecordingAgent agent(rcsc::LEFT, 11);
            agent.builder().self({25.0, 20.0}, 0.0).selfStamina(sp.effortDecThrValue() + 100.0).ball({20.0, 20.0});
            agent.builder().teammate(10, {19.5, 20.0});
            agent.builder().update();
            const double power = AdvanceMove({25.0, 20.0}, false).getSidePositioningDashPower(&agent, {25.0, 20.0});
            std::exit(power == 0.75 * sp.maxPower() ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");

    // The centre forward at x 30 with stamina 600 above the recovery-decay threshold (below
    // half), the ball ours behind: full power unless recovering.
    EXPECT_EXIT(
        {
            rcsc_test::RecordingAgent agent(rcsc::LEFT, 9);
            agent.builder().self({30.0, 5.0}, 0.0).selfStamina(sp.recoverDecThrValue() + 600.0).ball({20.0, 5.0});
            agent.builder().teammate(8, {20.5, 5.0});
            agent.builder().opponent(2, {46.0, 12.0});
            agent.builder().opponent(3, {46.0, -12.0});
            agent.builder().update();
            rcsc_test::DebugRecord record(agent);
            AdvanceMove({30.0, 5.0}, false).executeCenter(&agent);
            const rcsc_test::DebugMarks marks = record.read();
            bool full = false;
            for (const std::string& tag : marks.tags) {
                if (tag == "Center" + std::to_string(static_cast<int>(sp.maxPower()))) full = true;
            }
            std::exit(full ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");

    // The set play standing on the first avoid point (5 m in front of the marker), both
    // sectors occupied: that point is the one tried first, so it is done (false).
    EXPECT_EXIT(
        {
            const Vector2D marker(10.0, 0.0);
            const Vector2D self = marker + Vector2D(5.0, 0.0);
            rcsc_test::RecordingAgent agent(rcsc::LEFT, 9);
            agent.builder().mode(rcsc::GameMode::FreeKick_, rcsc::LEFT);
            agent.builder().self(self, 0.0).ball(self - Vector2D(10.0, 0.0));
            agent.builder().opponent(2, marker);
            agent.builder().opponent(3, self - Vector2D(5.0, 5.0));
            agent.builder().update();
            const bool acts = AdvanceMove(self, false).doAvoidMarker_set_play(&agent);
            std::exit(!acts && agent.queued().body == CommandRecord::Body::None ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

TEST(AdvanceMoveAvoidMarker, AnyScannedPointBelowTenThousandBeatsTheOldHome)
{
    // One point scanned at (20, 5), an opponent 0.012 m from it: a score of about 6944
    // (1 / d^2) still beats the old home; 0.009 m away (about 12346) it does not.
    const AdvanceMove::AvoidScan one_point{5.0, 5.0, 0.0};
    const Vector2D old_home(20.0, 0.0);
    struct Case {
        double opp_dist;
        Vector2D expected;
    };
    for (const Case c : {Case{0.012, {20.0, 5.0}}, Case{0.009, {20.0, 0.0}}}) {
        SCOPED_TRACE(c.opp_dist);
        const std::vector<Vector2D> opponents = {{20.0 + c.opp_dist, 5.0}};
        EXPECT_EQ(c.expected, AdvanceMove::avoid_best_point(one_point, 20.0, opponents, old_home));
    }
}
