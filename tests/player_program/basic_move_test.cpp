// The basic move: when to chase the ball, how far from home is home, and the stamina-aware
// dash power.
#include "movement/bhv_basic_move.h"

#include "recording_agent.h"

#include <rcsc/action/neck_turn_to_ball.h>
#include <rcsc/action/neck_turn_to_ball_or_scan.h>
#include <rcsc/action/neck_turn_to_low_conf_teammate.h>
#include <rcsc/geom/angle_deg.h>
#include <rcsc/param/server_param.h>
#include <rcsc/player/command_record.h>

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using rcsc::CommandRecord;
using rcsc::Vector2D;

TEST(BasicMove, InterceptRule)
{
    struct Case {
        bool kickable_mate;
        int self_min, mate_min, opp_min;
        bool expected;
    };
    const std::vector<Case> cases = {
        {true, 0, 5, 5, false},        // a teammate has the ball: never chase
        {true, 3, 1000, 1000, false},
        {false, 3, 0, 0, true},        // 3 cycles: chase even behind faster players
        {false, 4, 1, 1000, false},    // 4 cycles with a teammate there in 1: leave it
        {false, 4, 2, 1000, true},     // 4 < 2 + 3
        {false, 10, 8, 6, false},      // 10 is not < 6 + 4
        {false, 9, 8, 6, true},
        {false, 20, 1000, 1000, true}, // nobody else reaches it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.self_min) + " " + std::to_string(c.mate_min) + " " + std::to_string(c.opp_min));
        EXPECT_EQ(c.expected, Bhv_BasicMove::is_intercept_turn(c.kickable_mate, c.self_min, c.mate_min, c.opp_min));
    }
}

TEST(BasicMove, KickableTeammateMeansNoChase)
{
    // The ball lies 3 m ahead of the player (facing it); home is off to the side. Chasing
    // is a dash ahead, going home starts with a turn.
    for (bool mate_at_ball : {false, true}) {
        SCOPED_TRACE(mate_at_ball);
        rcsc_test::RecordingAgent agent(rcsc::LEFT, 7);
        agent.builder().self({-10.0, 0.0}, 0.0).ball({-7.0, 0.0});
        agent.builder().teammate(9, mate_at_ball ? Vector2D(-6.6, 0.0) : Vector2D(30.0, 20.0));
        agent.builder().update();
        EXPECT_TRUE(agent.run(Bhv_BasicMove({-10.0, 10.0})));
        EXPECT_EQ(mate_at_ball ? CommandRecord::Body::Turn : CommandRecord::Body::Dash, agent.queued().body);
        EXPECT_TRUE(agent.neckAction() != nullptr);
    }
}

TEST(BasicMove, HomeToleranceGrowsWithTheBallDistance)
{
    // Home 4 m straight ahead; a teammate holds the ball so the player does not chase it.
    // The tolerance is max(1, a tenth of the ball distance): within it the player only
    // turns to the ball.
    struct Case {
        double ball_dist;
        CommandRecord::Body expected;
    };
    const std::vector<Case> cases = {
        {5.0, CommandRecord::Body::Dash},   // 1 m
        {10.0, CommandRecord::Body::Dash},  // 1 m
        {39.0, CommandRecord::Body::Dash},  // 3.9 m
        {41.0, CommandRecord::Body::Turn},  // 4.1 m
        {50.0, CommandRecord::Body::Turn},  // 5 m
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ball_dist);
        rcsc_test::RecordingAgent agent(rcsc::LEFT, 7);
        agent.builder().self({-10.0, 0.0}, 0.0).ball({-10.0, c.ball_dist});
        agent.builder().teammate(9, {-10.0, c.ball_dist + 0.5});
        agent.builder().update();
        EXPECT_TRUE(agent.run(Bhv_BasicMove({-6.0, 0.0})));
        EXPECT_EQ(c.expected, agent.queued().body);
    }
}

TEST(BasicMove, AtHomeTurnsToWhereTheBallWillBeNextCycle)
{
    // At home, facing +x, at rest: a teammate dribbles the ball 10 m to the side at 1 m a
    // cycle. The body turns toward the ball's place after one cycle, (-9, 10), not where it
    // is now.
    rcsc_test::RecordingAgent agent(rcsc::LEFT, 7);
    agent.builder().self({-10.0, 0.0}, 0.0).ball({-10.0, 10.0}, {1.0, 0.0});
    agent.builder().teammate(9, {-10.0, 10.5});
    agent.builder().update();
    ASSERT_TRUE(agent.world().existKickableTeammate());
    EXPECT_TRUE(agent.run(Bhv_BasicMove({-10.0, 0.0})));
    ASSERT_EQ(CommandRecord::Body::Turn, agent.queued().body);
    const Vector2D next_ball = agent.world().ball().inertiaPoint(1);
    EXPECT_NEAR(rcsc::AngleDeg::atan2_deg(next_ball.y, next_ball.x + 10.0), agent.queued().turn_moment, 0.1);
    EXPECT_GT(std::fabs(agent.queued().turn_moment - 90.0), 2.0);
}

TEST(BasicMove, TacklesFromNinetyPercentWithinEightyDegreesOfTheirGoal)
{
    // The ball straight ahead at the distance of the named tackle probability, an opponent
    // able to kick it from behind. Under the old tackle model (no direction) only a body
    // within 80 degrees of their goal pushes forward; there is no backward power by default.
    struct Case {
        double prob;
        double body;
        bool old_model;
        bool tackles;
    };
    const Case cases[] = {
        {0.85, 0.0, false, false},
        {0.95, 0.0, false, true},
        {0.95, 70.0, true, true},
        {0.95, 90.0, true, false},
    };
    const rcsc::ServerParam& sp = rcsc::ServerParam::i();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.prob) + " " + std::to_string(c.body));
        rcsc_test::RecordingAgent agent(rcsc::LEFT, 7);
        if (c.old_model) {
            ASSERT_TRUE(agent.parseOptions({"--version", "11"}));
        }
        const Vector2D self(-20.0, 10.0);
        const Vector2D ball
            = self + Vector2D::polar2vector(sp.tackleDist() * std::pow(1.0 - c.prob, 1.0 / sp.tackleExponent()), c.body);
        agent.builder().self(self, c.body).ball(ball);
        agent.builder().opponent(9, ball + Vector2D::polar2vector(0.6, c.body));
        agent.builder().update();
        ASSERT_NEAR(c.prob, agent.world().self().tackleProbability(), 1e-6);
        EXPECT_TRUE(agent.run(Bhv_BasicMove({-20.0, 0.0})));
        EXPECT_EQ(c.tackles, agent.queued().body == CommandRecord::Body::Tackle);
    }
}

TEST(BasicMove, DashPowerKeepsRecoveringUntilStaminaIsBack)
{
    const double stamina_max = rcsc::ServerParam::i().staminaMax();
    const double normal = 1.7 * 45.0;     // 1.7 x stamina_inc_max x recovery 1
    const double recovering = 45.0 - 25.0;

    // Our backs 2 and 3 at x = -30 behind the player at -10; the ball at the centre spot;
    // nobody can kick it and no opponent is near.
    rcsc_test::RecordingAgent agent(rcsc::LEFT, 7);
    agent.builder().self({-10.0, 0.0}).ball({0.0, 0.0});
    agent.builder().teammate(2, {-30.0, 5.0});
    agent.builder().teammate(3, {-30.0, -5.0});

    struct Step {
        double stamina_rate;
        double expected;
    };
    const std::vector<Step> steps = {
        {0.71, normal},
        {0.49, recovering},  // falls below half: recover
        {0.65, recovering},  // back up, but not above 70 %
        {0.70, recovering},
        {0.71, normal},      // recovered
        {0.55, normal},      // between the two: stays normal
    };
    Bhv_BasicMove move({-10.0, 0.0});
    for (const Step& s : steps) {
        SCOPED_TRACE(s.stamina_rate);
        agent.builder().selfStamina(s.stamina_rate * stamina_max);
        agent.builder().update();
        EXPECT_NEAR(s.expected, move.getDashPower(&agent, {-10.0, 0.0}), 1e-9);
    }

    // While recovering, a player behind our defence line with the ball near it still runs.
    rcsc_test::RecordingAgent behind(rcsc::LEFT, 7);
    behind.builder().self({-35.0, 0.0}).ball({-15.0, 0.0}).selfStamina(0.4 * stamina_max);
    behind.builder().teammate(2, {-30.0, 5.0});
    behind.builder().teammate(3, {-30.0, -5.0});
    behind.builder().update();
    EXPECT_NEAR(rcsc::ServerParam::i().maxDashPower(), move.getDashPower(&behind, {-35.0, 0.0}), 1e-9);
    // ... and the recovery it entered there goes on afterwards.
    agent.builder().selfStamina(0.6 * stamina_max);
    agent.builder().update();
    EXPECT_NEAR(recovering, move.getDashPower(&agent, {-10.0, 0.0}), 1e-9);
    agent.builder().selfStamina(stamina_max);
    agent.builder().update();
    EXPECT_NEAR(normal, move.getDashPower(&agent, {-10.0, 0.0}), 1e-9);
}

TEST(BasicMove, RecoveryPowerNeverNegative)
{
    // A worn-out recovery (0.5) makes the carried power 22.5: recovering walks at 0, not back.
    rcsc_test::RecordingAgent agent(rcsc::LEFT, 7);
    agent.builder().self({-10.0, 0.0}).ball({0.0, 0.0});
    agent.builder().selfStamina(1000.0, 1.0, 0.5);
    agent.builder().teammate(2, {-30.0, 5.0});
    agent.builder().teammate(3, {-30.0, -5.0});
    agent.builder().update();
    EXPECT_EQ(0.0, Bhv_BasicMove({-10.0, 0.0}).getDashPower(&agent, {-10.0, 0.0}));
    agent.builder().selfStamina(rcsc::ServerParam::i().staminaMax());
    agent.builder().update();
    Bhv_BasicMove({-10.0, 0.0}).getDashPower(&agent, {-10.0, 0.0});  // leave recovery for later tests
}

TEST(BasicMove, DashPowerRules)
{
    // Rested; our backs 2 and 3 at x = -30 (the defence line), player 7 with home (-10, 0)
    // unless named. Each case names who is on the ball.
    const double max = rcsc::ServerParam::i().maxDashPower();
    const double normal = 1.7 * 45.0;
    struct Case {
        const char* what;
        Vector2D self;
        Vector2D target;
        Vector2D ball;
        bool mate_on_ball;
        bool opp_on_ball;
        std::vector<Vector2D> opponents;
        double expected;
    };
    const std::vector<Case> cases = {
        {"a teammate on the ball 10 m away: keep pace", {-10, 0}, {-10, 0}, {0, 0}, true, false, {}, 1.1 * 45.0},
        {"a teammate on the ball 25 m away", {-10, 0}, {-10, 0}, {15, 0}, true, false, {}, normal},
        {"nobody on the ball", {-10, 0}, {-10, 0}, {0, 0}, false, false, {}, normal},
        {"beyond their line", {10, 0}, {10, 0}, {0, 0}, false, false, {{5, 5}, {5, -5}}, max},
        // An opponent first on the ball deep in our half, the player in front of its home.
        {"defence dash", {-20, 0}, {-35, 0}, {-30, 10}, false, true, {}, max},
        {"defence dash: player behind its home", {-20, 0}, {-15, 0}, {-30, 10}, false, true, {}, normal},
        {"defence dash: ball at x -24", {-20, 0}, {-35, 0}, {-24, 10}, false, true, {}, normal},
        {"defence dash: ball at x -30 but home at -24", {-20, 0}, {-24, 0}, {-30, 10}, false, true, {}, normal},
        {"defence dash: home at -25", {-20, 0}, {-25, 0}, {-30, 10}, false, true, {}, normal},
        {"defence dash: ball at x -25", {-20, 0}, {-35, 0}, {-25, 10}, false, true, {}, normal},
        {"defence dash: player level with its home", {-28, 0}, {-28, 0}, {-30, 10}, false, true, {}, normal},
        {"a teammate on the ball 20 m away", {-10, 0}, {-10, 0}, {10, 0}, true, false, {}, normal},
        {"on their line", {5, 0}, {5, 0}, {0, 0}, false, false, {{5, 5}, {5, -5}}, normal},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rcsc_test::RecordingAgent agent(rcsc::LEFT, 7);
        agent.builder().self(c.self).ball(c.ball);
        agent.builder().teammate(2, {-30.0, 5.0});
        agent.builder().teammate(3, {-30.0, -5.0});
        if (c.mate_on_ball) agent.builder().teammate(9, c.ball + Vector2D(0.5, 0.0));
        if (c.opp_on_ball) agent.builder().opponent(9, c.ball + Vector2D(0.5, 0.0));
        int unum = 2;
        for (const Vector2D& p : c.opponents) agent.builder().opponent(unum++, p);
        agent.builder().update();
        EXPECT_NEAR(c.expected, Bhv_BasicMove(c.target).getDashPower(&agent, c.target), 1e-9);
    }
}

TEST(BasicMove, NeckWhileChasingAndGoingHome)
{
    // Chasing: the teammates seen least recently while the ball is within sight (3 m),
    // else the ball. Going home (a teammate on the ball): the ball itself while an opponent
    // can kick it within 18 m.
    struct Case {
        const char* what;
        Vector2D ball;
        bool contested;  // a teammate and an opponent on the ball
        bool low_conf, to_ball, ball_or_scan;
    };
    const Case cases[] = {
        {"chasing, ball 2 m away", {-8, 0}, false, true, false, false},
        {"chasing, ball 5 m away", {-5, 0}, false, false, false, true},
        {"going home, contested ball 10 m away", {0, 0}, true, false, true, false},
        {"going home, contested ball 20 m away", {10, 0}, true, false, false, true},
        {"chasing, ball 3 m away", {-7, 0}, false, false, false, true},
        {"going home, contested ball 18 m away", {8, 0}, true, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rcsc_test::RecordingAgent agent(rcsc::LEFT, 7);
        agent.builder().self({-10.0, 0.0}, 0.0).ball(c.ball);
        if (c.contested) {
            agent.builder().teammate(9, c.ball + Vector2D(0.5, 0.0));
            agent.builder().opponent(9, c.ball + Vector2D(-0.5, 0.0));
        }
        agent.builder().update();
        EXPECT_TRUE(agent.run(Bhv_BasicMove({-10.0, 10.0})));
        EXPECT_EQ(c.low_conf, agent.neckAs<rcsc::Neck_TurnToLowConfTeammate>() != nullptr);
        EXPECT_EQ(c.to_ball, agent.neckAs<rcsc::Neck_TurnToBall>() != nullptr);
        EXPECT_EQ(c.ball_or_scan, agent.neckAs<rcsc::Neck_TurnToBallOrScan>() != nullptr);
        if (agent.neckAs<rcsc::Neck_TurnToBallOrScan>()) {
            EXPECT_EQ(-1, agent.neckAs<rcsc::Neck_TurnToBallOrScan>()->countThr());
        }
    }
}

}  // namespace

TEST(BasicMove, GoesHomeDashingWithinTwelveDegreesAndSavesItsRecovery)
{
    // Home 10 m away, the ball 5 m behind held by a teammate (no chase): within 12 degrees
    // of the body the player dashes, beyond it turns; a tired player's dash keeps its
    // stamina above the recovery-decay threshold.
    const rcsc::ServerParam& sp = rcsc::ServerParam::i();
    struct Case {
        const char* what;
        double home_dir;
        double stamina;
        CommandRecord::Body body;
        double max_power;
    };
    // Tired first: the rested cases after it leave the recovery flag cleared.
    const Case cases[] = {
        {"tired, straight ahead", 0.0, sp.recoverDecThrValue() + 10.0, CommandRecord::Body::Dash, 11.0},
        {"10 degrees off", 10.0, sp.staminaMax(), CommandRecord::Body::Dash, 1000.0},
        {"14 degrees off", 14.0, sp.staminaMax(), CommandRecord::Body::Turn, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rcsc_test::RecordingAgent agent(rcsc::LEFT, 7);
        agent.builder().self({-10.0, 0.0}, 0.0).selfStamina(c.stamina).ball({-15.0, 0.0});
        agent.builder().teammate(9, {-15.5, 0.0});
        agent.builder().update();
        EXPECT_TRUE(agent.run(Bhv_BasicMove(Vector2D(-10.0, 0.0) + Vector2D::polar2vector(10.0, c.home_dir))));
        ASSERT_EQ(c.body, agent.queued().body);
        if (c.body == CommandRecord::Body::Dash) {
            EXPECT_GT(agent.queued().dash_power, 0.0);
            EXPECT_LE(agent.queued().dash_power, c.max_power);
        }
    }
}
