// The tackles on built worlds: when they tackle at all, and where the ball goes under the
// old (power) and the new (direction) tackle commands.
#include "program_fixture.h"
#include "recording_agent.h"

#include "defence/bhv_basic_tackle.h"
#include "defence/bhv_danger_area_tackle.h"
#include "defence/bhv_goalie_basic_move.h"
#include "defence/tackle_checks.h"
#include "defence/tackle_decision.h"

#include <rcsc/action/neck_turn_to_ball_or_scan.h>
#include <rcsc/param/server_param.h>
#include <rcsc/player/intercept_table.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using rcsc::AngleDeg;
using rcsc::CommandRecord;
using rcsc::Vector2D;
using rcsc_test::RecordingAgent;

namespace {

// The ball's velocity after a successful direction tackle as the server computes it: the
// push in `dir` (relative to the body) added to the ball's velocity, accel and speed capped.
Vector2D ball_vel_after_tackle(const rcsc::WorldModel& wm, double dir)
{
    const rcsc::ServerParam& SP = rcsc::ServerParam::i();
    const double ball_dir = std::fabs((wm.ball().angleFromSelf() - wm.self().body()).degree());
    const double power = SP.maxBackTacklePower()
                         + (SP.maxTacklePower() - SP.maxBackTacklePower()) * (1.0 - std::fabs(dir) / 180.0);
    Vector2D accel = Vector2D::polar2vector(power * SP.tacklePowerRate() * (1.0 - 0.5 * ball_dir / 180.0),
                                            wm.self().body() + dir);
    if (accel.r() > SP.ballAccelMax()) accel.setLength(SP.ballAccelMax());
    Vector2D vel = wm.ball().vel() + accel;
    if (vel.r() > SP.ballSpeedMax()) vel.setLength(SP.ballSpeedMax());
    return vel;
}

// The push a search adds for an opponent able to kick the ball: toward our goal centre.
Vector2D opponent_push(const rcsc::WorldModel& wm, double length)
{
    if (!wm.existKickableOpponent()) return Vector2D(0.0, 0.0);
    return (Vector2D(-52.5, 0.0) - wm.ball().pos()).setLengthVector(length);
}

// Distance in front of the body at which the tackle succeeds with `prob` (ball on the body line).
double front_dist_for(double prob)
{
    const rcsc::ServerParam& SP = rcsc::ServerParam::i();
    return SP.tackleDist() * std::pow(1.0 - prob, 1.0 / SP.tackleExponent());
}

// Self at `self_pos` facing `body`, the ball `ball_dist` straight ahead, and an opponent
// able to kick it from behind the ball.
void tackle_scene(RecordingAgent& agent, const Vector2D& self_pos, double body, double ball_dist)
{
    const Vector2D ball = self_pos + Vector2D::polar2vector(ball_dist, body);
    agent.builder().self(self_pos, body).ball(ball);
    agent.builder().opponent(9, ball + Vector2D::polar2vector(0.6, body));
    agent.builder().update();
}

}  // namespace

TEST(BasicTackle, TacklesOnlyFromTheMinimumProbability)
{
    struct Case {
        double prob;
        bool tackles;
    };
    for (const Case& c : {Case{0.79, false}, Case{0.81, true}, Case{0.95, true}}) {
        SCOPED_TRACE(c.prob);
        RecordingAgent agent;
        tackle_scene(agent, Vector2D(-20.0, 0.0), 0.0, front_dist_for(c.prob));
        ASSERT_NEAR(agent.world().self().tackleProbability(), c.prob, 1e-9);
        ASSERT_TRUE(agent.world().existKickableOpponent());

        EXPECT_EQ(agent.run(Bhv_BasicTackle(0.8, 90.0)), c.tackles);
        EXPECT_EQ(agent.queued().body == CommandRecord::Body::Tackle, c.tackles);
        EXPECT_EQ(agent.neckAs<rcsc::Neck_TurnToBallOrScan>() != nullptr, c.tackles);
    }
}

TEST(BasicTackle, NotNeededWhenNobodyThreatensTheBall)
{
    // The ball right in front, but no opponent near it and nothing rolling at our goal.
    RecordingAgent agent;
    agent.builder().self(Vector2D(-20.0, 0.0), 0.0).ball(Vector2D(-19.0, 0.0));
    agent.builder().opponent(9, Vector2D(10.0, 0.0));
    agent.builder().update();
    ASSERT_GT(agent.world().self().tackleProbability(), 0.9);

    EXPECT_FALSE(agent.run(Bhv_BasicTackle(0.5, 90.0)));
    EXPECT_EQ(agent.queued().body, CommandRecord::Body::None);
}

TEST(Tackles, NeededWhenTheOpponentsReachTheBallFirstByTheirLead)
{
    // The ball 1.3 m in front of the player (old model, facing their goal: a forward push),
    // rolling away at 1.2 toward an opponent up the field; nobody can kick it. The player
    // gets it in 11 cycles, the opponent earlier the nearer it stands. The basic tackle asks
    // for a lead of more than 6 cycles, the danger-area tackle for any lead.
    struct Case {
        double opponent_x;
        int lead;
        bool basic;
        bool danger;
    };
    for (const Case& c : {Case{-20.0, 7, true, true}, Case{-16.0, 4, false, true}, Case{-10.0, 1, false, true},
                          Case{-9.0, 0, false, false}}) {
        SCOPED_TRACE(c.lead);
        for (const bool danger : {false, true}) {
            RecordingAgent agent;
            ASSERT_TRUE(agent.parseOptions({"--version", "11"}));
            agent.builder().self(Vector2D(-30.0, 0.0), 0.0).ball(Vector2D(-28.7, 0.0), Vector2D(1.2, 0.0));
            agent.builder().opponent(9, Vector2D(c.opponent_x, 0.0)).body(180.0);
            agent.builder().update();
            const rcsc::InterceptTable& table = agent.world().interceptTable();
            ASSERT_EQ(table.selfReachCycle() - table.opponentReachCycle(), c.lead);
            ASSERT_GT(agent.world().self().tackleProbability(), 0.9);
            ASSERT_FALSE(agent.world().existKickableOpponent());

            const bool expected = danger ? c.danger : c.basic;
            EXPECT_EQ(danger ? agent.run(Bhv_DangerAreaTackle(0.85)) : agent.run(Bhv_BasicTackle(0.8, 90.0)), expected)
                << (danger ? "danger area" : "basic");
            EXPECT_EQ(agent.queued().body == CommandRecord::Body::Tackle, expected);
        }
    }
}

TEST(BasicTackle, NeededForABallGoingIntoOurGoal)
{
    // A defender facing our goal with the ball 1.3 m in front rolling in, nobody else near:
    // the back push of the old model takes it off its course; rolling wide of the post it
    // is left alone.
    struct Case {
        Vector2D ball_vel;
        bool tackles;
    };
    for (const Case& c : {Case{{-1.5, 0.0}, true}, Case{{-0.5, 1.5}, false}}) {
        SCOPED_TRACE(c.ball_vel);
        ServerParamScope params("(server_param (max_back_tackle_power 50))");
        RecordingAgent agent;
        ASSERT_TRUE(agent.parseOptions({"--version", "11"}));
        agent.builder().self(Vector2D(-48.0, 0.0), 180.0).ball(Vector2D(-49.3, 0.0), c.ball_vel).update();
        ASSERT_GT(agent.world().self().tackleProbability(), 0.9);
        ASSERT_EQ(tackle_checks::ball_shall_be_in_our_goal(agent.world()), c.tackles);

        EXPECT_EQ(agent.run(Bhv_BasicTackle(0.8, 90.0)), c.tackles);
        EXPECT_EQ(agent.queued().body == CommandRecord::Body::Tackle, c.tackles);
    }
}

TEST(BasicTackle, SendsTheBallForwardAndRepeatsItsChoiceWithinOneGameTime)
{
    // An opponent at the ball, who is expected to kick it toward our goal as well (a push of
    // 0.5): the chosen tackle must still send the ball toward the opponents' side. Facing
    // their goal the straight push is the strongest; facing across the pitch the straight
    // push would go sideways.
    for (const double body : {0.0, 90.0, -120.0, 150.0}) {
        SCOPED_TRACE(body);
        RecordingAgent agent;
        tackle_scene(agent, Vector2D(-20.0, 5.0), body, front_dist_for(0.95));

        ASSERT_TRUE(agent.run(Bhv_BasicTackle(0.8, 90.0)));
        ASSERT_EQ(agent.queued().body, CommandRecord::Body::Tackle);
        const double first_dir = agent.queued().tackle_dir;
        const Vector2D vel = ball_vel_after_tackle(agent.world(), first_dir) + opponent_push(agent.world(), 0.5);
        EXPECT_LE(vel.th().abs(), 90.0) << "tackle " << first_dir << " ball vel " << vel;
        if (body == 0.0) {
            EXPECT_DOUBLE_EQ(first_dir, 0.0);
        }

        // Same game time, a ball now rolling hard at our goal: a new search would find no
        // forward tackle, the cached one is sent again.
        agent.clear();
        agent.builder().ball(agent.world().ball().pos(), Vector2D(-3.0, 0.0)).update();
        ASSERT_TRUE(agent.run(Bhv_BasicTackle(0.8, 90.0)));
        EXPECT_EQ(agent.queued().body, CommandRecord::Body::Tackle);
        EXPECT_DOUBLE_EQ(agent.queued().tackle_dir, first_dir);

        // The next game time searches again and finds nothing forward; asked again in that
        // game time it keeps that answer instead of the earlier tackle.
        agent.newCycle();
        EXPECT_FALSE(agent.run(Bhv_BasicTackle(0.8, 90.0)));
        EXPECT_EQ(agent.queued().body, CommandRecord::Body::None);
        agent.clear();
        EXPECT_FALSE(agent.run(Bhv_BasicTackle(0.8, 90.0)));
        EXPECT_EQ(agent.queued().body, CommandRecord::Body::None);
    }
}

TEST(BasicTackle, NeverTacklesTheBallToAnotherOpponent)
{
    // A second opponent 2 m beyond the ball on the straight line: the strongest push would
    // roll the ball to its feet, the chosen one passes it by at least 1 m.
    RecordingAgent agent;
    tackle_scene(agent, Vector2D(-20.0, 5.0), 0.0, front_dist_for(0.95));
    const Vector2D ball = agent.world().ball().pos();
    const Vector2D straight = ball_vel_after_tackle(agent.world(), 0.0) + opponent_push(agent.world(), 0.5);
    agent.builder().opponent(10, ball + straight);
    agent.builder().update();

    ASSERT_TRUE(agent.run(Bhv_BasicTackle(0.8, 90.0)));
    ASSERT_EQ(agent.queued().body, CommandRecord::Body::Tackle);
    const Vector2D vel
        = ball_vel_after_tackle(agent.world(), agent.queued().tackle_dir) + opponent_push(agent.world(), 0.5);
    EXPECT_GE((ball + vel).dist(ball + straight), 1.0) << vel;
    EXPECT_LE(vel.th().abs(), 90.0) << vel;
}

TEST(BasicTackle, NearTheirGoalPrefersAShotIntoTheGoalMouth)
{
    // Within 20 m of their goal a path into their goal mouth (more than 3 m inside a post)
    // is worth 10 more than its speed: the player facing along the touch line tackles
    // toward the goal rather than straight on.
    RecordingAgent agent;
    tackle_scene(agent, Vector2D(39.0, 12.0), 0.0, front_dist_for(0.95));
    ASSERT_LT(agent.world().ball().pos().dist(Vector2D(52.5, 0.0)), 20.0);

    ASSERT_TRUE(agent.run(Bhv_BasicTackle(0.8, 90.0)));
    ASSERT_EQ(agent.queued().body, CommandRecord::Body::Tackle);
    const Vector2D vel
        = ball_vel_after_tackle(agent.world(), agent.queued().tackle_dir) + opponent_push(agent.world(), 0.5);
    const Vector2D& ball = agent.world().ball().pos();
    ASSERT_GT(vel.x, 0.0) << vel;
    const double y_at_goal = ball.y + vel.y * (52.5 - ball.x) / vel.x;
    EXPECT_LT(std::fabs(y_at_goal), rcsc::ServerParam::i().goalHalfWidth() - 3.0) << vel;
}

TEST(BasicTackle, NeedsABallSpeedOfOneAfterTheTackle)
{
    // Facing their goal with an opponent at the ball (its push takes 0.5 off): the best
    // tackle gives the ball 100 x rate - 0.5; below 1.0 the tackle is not worth it.
    struct Case {
        double power_rate;
        bool tackles;
    };
    for (const Case& c : {Case{0.02, true}, Case{0.014, false}}) {
        SCOPED_TRACE(c.power_rate);
        ServerParamScope params("(server_param (tackle_power_rate " + std::to_string(c.power_rate) + "))");
        RecordingAgent agent;
        tackle_scene(agent, Vector2D(-20.0, 5.0), 0.0, front_dist_for(0.95));
        EXPECT_EQ(agent.run(Bhv_BasicTackle(0.8, 90.0)), c.tackles);
        EXPECT_EQ(agent.queued().body == CommandRecord::Body::Tackle, c.tackles);
    }
}

TEST(BasicTackle, OldModelPushesAlongOrAgainstTheBody)
{
    struct Case {
        double body;
        double max_back_power;
        bool tackles;
        double power;  // when it tackles
    };
    const Case cases[] = {
        {45.0, 0.0, true, 100.0},   // facing their side: forward push
        {-150.0, 50.0, true, -50.0},  // facing our side: backward push
        {-150.0, 0.0, false, 0.0},  // no backward power: a push of nothing would only freeze us
        {100.0, 50.0, false, 0.0},  // across the pitch: neither
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        ServerParamScope params("(server_param (max_back_tackle_power " + std::to_string(c.max_back_power)
                                           + "))");
        RecordingAgent agent;
        ASSERT_TRUE(agent.parseOptions({"--version", "11"}));
        tackle_scene(agent, Vector2D(-20.0, 5.0), c.body, front_dist_for(0.95));

        EXPECT_EQ(agent.run(Bhv_BasicTackle(0.8, 60.0)), c.tackles);
        EXPECT_EQ(agent.queued().body == CommandRecord::Body::Tackle, c.tackles);
        if (c.tackles) {
            EXPECT_DOUBLE_EQ(agent.queued().tackle_dir, c.power);
        }
    }
}

namespace {

// A ball `ball_dist` in front of a player facing `body`, rolling with `ball_vel` from
// `ball_pos`.
void goal_line_scene(RecordingAgent& agent, const Vector2D& ball_pos, const Vector2D& ball_vel, double body,
                     double ball_dist)
{
    agent.builder().self(ball_pos - Vector2D::polar2vector(ball_dist, body), body).ball(ball_pos, ball_vel);
    agent.builder().update();
}

}  // namespace

TEST(DangerAreaTackle, ClearsABallCrossingOurGoalLineAwayFromTheGoal)
{
    const double G = rcsc::ServerParam::i().goalHalfWidth();
    struct Case {
        Vector2D ball_pos;
        Vector2D ball_vel;
        double body;
    };
    const Case cases[] = {
        {{-51.0, 0.0}, {-1.5, 0.0}, 0.0},
        {{-51.5, 5.0}, {-0.8, 0.2}, 110.0},
        {{-51.0, -6.0}, {-1.2, -0.4}, -100.0},
        {{-51.0, 2.0}, {-1.2, -0.4}, 60.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.ball_pos << " body " << c.body);
        RecordingAgent agent(rcsc::LEFT, 1, true);
        goal_line_scene(agent, c.ball_pos, c.ball_vel, c.body, 1.95);
        const rcsc::WorldModel& wm = agent.world();
        ASSERT_GT(wm.self().tackleProbability(), 0.0);
        ASSERT_LT(wm.self().tackleProbability(), 0.2);
        ASSERT_LE(wm.ball().inertiaPoint(wm.interceptTable().selfReachCycle()).x, -52.0);

        ASSERT_TRUE(agent.run(Bhv_DangerAreaTackle(0.85)));
        ASSERT_EQ(agent.queued().body, CommandRecord::Body::Tackle);
        const Vector2D vel = ball_vel_after_tackle(wm, agent.queued().tackle_dir);
        EXPECT_LE(vel.th().abs(), 80.0) << vel;
        if (vel.x < 0.0) {
            const double y_at_line = c.ball_pos.y + vel.y * (-52.5 - c.ball_pos.x) / vel.x;
            EXPECT_GE(std::fabs(y_at_line), G + 5.0) << vel;
        }
    }
}

TEST(DangerAreaTackle, OldModelClearsTheGoalLineOnlyWithARealPush)
{
    struct Case {
        double body;
        double max_back_power;
        bool tackles;
        double power;
    };
    const Case cases[] = {
        {30.0, 0.0, true, 100.0},    // facing out of the goal: forward push
        {150.0, 50.0, true, -50.0},  // facing into the goal: backward push, away from the line
        {-160.0, 50.0, true, -50.0},
        {150.0, 0.0, false, 0.0},    // no backward power: no clearance, and too unlikely for the rest
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        ServerParamScope params("(server_param (max_back_tackle_power " + std::to_string(c.max_back_power)
                                           + "))");
        RecordingAgent agent(rcsc::LEFT, 1, true);
        ASSERT_TRUE(agent.parseOptions({"--version", "11"}));
        goal_line_scene(agent, Vector2D(-51.0, 1.0), Vector2D(-1.5, 0.0), c.body, 1.9);

        EXPECT_EQ(agent.run(Bhv_DangerAreaTackle(0.85)), c.tackles);
        EXPECT_EQ(agent.queued().body == CommandRecord::Body::Tackle, c.tackles);
        if (c.tackles) {
            EXPECT_DOUBLE_EQ(agent.queued().tackle_dir, c.power);
        }
    }
}

TEST(DangerAreaTackle, ClearanceOnlyForABallOverOurGoalLineBetweenThePosts)
{
    // The goalie 1.95 m behind the ball (a tackle probability below 0.2, too low for any
    // other tackle): no clearance for a ball that stops in front of the line or passes wide
    // of a post; none either for a ball whose course crosses the whole goal mouth (from
    // above one post line to below the other), where every direction costs 2 and the
    // strongest push here reaches less than 3.
    struct Case {
        const char* what;
        Vector2D ball_pos;
        Vector2D ball_vel;
        double body;
    };
    const Case cases[] = {
        {"stops in front of the line", {-50.0, 0.0}, {-0.1, 0.0}, 0.0},
        {"passes wide of the post", {-51.0, 8.0}, {-1.2, 0.6}, 0.0},
        {"crosses the whole goal mouth", {-51.5, 8.5}, {-0.5, -1.0}, 90.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingAgent agent(rcsc::LEFT, 1, true);
        goal_line_scene(agent, c.ball_pos, c.ball_vel, c.body, 1.95);
        ASSERT_GT(agent.world().self().tackleProbability(), 0.0);
        ASSERT_LT(agent.world().self().tackleProbability(), 0.2);

        EXPECT_FALSE(agent.run(Bhv_DangerAreaTackle(0.85)));
        EXPECT_EQ(agent.queued().body, CommandRecord::Body::None);
    }

    // The same crossing ball with the tackle's strength doubled: cleared.
    ServerParamScope params("(server_param (tackle_power_rate 0.054))");
    RecordingAgent agent(rcsc::LEFT, 1, true);
    goal_line_scene(agent, Vector2D(-51.5, 8.5), Vector2D(-0.5, -1.0), 90.0, 1.95);
    EXPECT_TRUE(agent.run(Bhv_DangerAreaTackle(0.85)));
    EXPECT_EQ(agent.queued().body, CommandRecord::Body::Tackle);
}

TEST(DangerAreaTackle, OldModelPushesByTheGoaliesPlaceAndBody)
{
    // An opponent at the ball right in front of the goalie (probability 0.95), the ball at
    // rest. Wide of the goal: along the body unless it points back or across the goal mouth.
    // In front of the goal: forward when facing out, backward when facing in, and facing
    // across toward the side the ball is on.
    struct Case {
        Vector2D self;
        double body;
        double power;
    };
    const Case cases[] = {
        {{-46.0, 15.0}, 45.0, 100.0},
        {{-46.0, 15.0}, -45.0, -50.0},   // across the goal mouth
        {{-46.0, -15.0}, 45.0, -50.0},
        {{-46.0, 15.0}, 175.0, -50.0},   // back toward our line
        {{-46.0, 3.0}, 30.0, 100.0},
        {{-46.0, 3.0}, 150.0, -50.0},
        {{-46.0, 3.0}, 90.0, 100.0},     // ball on the positive side, body positive
        {{-46.0, 3.0}, -90.0, -50.0},
        {{-46.0, -3.0}, 90.0, -50.0},    // ball on the negative side: the sign turns
        {{-46.0, -3.0}, -90.0, 100.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.self << " body " << c.body);
        ServerParamScope params("(server_param (max_back_tackle_power 50))");
        RecordingAgent agent(rcsc::LEFT, 1, true);
        ASSERT_TRUE(agent.parseOptions({"--version", "11"}));
        tackle_scene(agent, c.self, c.body, front_dist_for(0.95));
        ASSERT_EQ(agent.world().ball().pos().y > 0.0, c.self.y > 0.0);

        EXPECT_TRUE(agent.run(Bhv_DangerAreaTackle(0.85)));
        ASSERT_EQ(agent.queued().body, CommandRecord::Body::Tackle);
        EXPECT_DOUBLE_EQ(agent.queued().tackle_dir, c.power);
    }
}

TEST(DangerAreaTackle, NeverPlaysTheBallAcrossOurGoalMouth)
{
    // An opponent at the ball in front of our goal (expected to kick it toward our goal
    // centre, a push of 1.0): whichever way the goalie faces, the chosen tackle must not
    // head for our goal line within G + 5 of the centre.
    const double G = rcsc::ServerParam::i().goalHalfWidth();
    for (const double body : {0.0, 90.0, -45.0, 45.0, 180.0}) {
        SCOPED_TRACE(body);
        RecordingAgent agent(rcsc::LEFT, 1, true);
        tackle_scene(agent, Vector2D(-46.0, 3.0), body, front_dist_for(0.95));
        ASSERT_TRUE(agent.run(Bhv_DangerAreaTackle(0.85)));
        ASSERT_EQ(agent.queued().body, CommandRecord::Body::Tackle);
        const Vector2D vel
            = ball_vel_after_tackle(agent.world(), agent.queued().tackle_dir) + opponent_push(agent.world(), 1.0);
        const Vector2D& ball = agent.world().ball().pos();
        if (vel.x < 0.0) {
            const double y_at_line = ball.y + vel.y * (-52.5 - ball.x) / vel.x;
            EXPECT_GE(std::fabs(y_at_line), G + 5.0) << vel;
        }
    }
}

TEST(DangerAreaTackle, APathAcrossTwoGoalMouthLinesNearTheAxisCostsNothing)
{
    // The goalie facing down and out with an opponent at the ball, less than 3 m off the
    // goal's axis: the strongest push, across y = 0 and y = -G, is not held against it.
    RecordingAgent agent(rcsc::LEFT, 1, true);
    tackle_scene(agent, Vector2D(-46.0, 2.0), -45.0, front_dist_for(0.95));
    ASSERT_LE(agent.world().ball().pos().absY(), 3.0);
    ASSERT_TRUE(agent.run(Bhv_DangerAreaTackle(0.85)));
    ASSERT_EQ(agent.queued().body, CommandRecord::Body::Tackle);
    const Vector2D vel
        = ball_vel_after_tackle(agent.world(), agent.queued().tackle_dir) + opponent_push(agent.world(), 1.0);
    EXPECT_EQ(tackle_checks::count_goal_line_crossings(agent.world().ball().pos(), vel.th()), 2) << vel;
}

TEST(DangerAreaTackle, NeverTacklesTheBallToAnotherOpponent)
{
    // The goalie facing out with an opponent at the ball. A second opponent then stands
    // where the tackle chosen without it would send the ball: the goalie picks another.
    RecordingAgent first(rcsc::LEFT, 1, true);
    tackle_scene(first, Vector2D(-46.0, 3.0), 0.0, front_dist_for(0.95));
    ASSERT_TRUE(first.run(Bhv_DangerAreaTackle(0.85)));
    ASSERT_EQ(first.queued().body, CommandRecord::Body::Tackle);
    const Vector2D ball = first.world().ball().pos();
    const Vector2D blocked
        = ball + ball_vel_after_tackle(first.world(), first.queued().tackle_dir) + opponent_push(first.world(), 1.0);

    RecordingAgent agent(rcsc::LEFT, 1, true);
    tackle_scene(agent, Vector2D(-46.0, 3.0), 0.0, front_dist_for(0.95));
    agent.builder().opponent(10, blocked);
    agent.builder().update();
    ASSERT_TRUE(agent.run(Bhv_DangerAreaTackle(0.85)));
    ASSERT_EQ(agent.queued().body, CommandRecord::Body::Tackle);
    const Vector2D vel
        = ball_vel_after_tackle(agent.world(), agent.queued().tackle_dir) + opponent_push(agent.world(), 1.0);
    EXPECT_GE((ball + vel).dist(blocked), 1.0) << vel;
}

namespace {

/// The tackle decisions that must not charge.
enum class Decision { Basic, DangerArea, GoalieLine };

// A tackle scene with an opponent standing between the player and the ball, which lies
// `ball_dist` straight in front of the body: a tackle through the opponent's back is a
// charge, one through an opponent facing the player is none.
struct ChargeScene {
    const char* what;
    Decision decision;
    Vector2D self;
    double body;
    double ball_dist;
    Vector2D ball_vel;
    bool old_model;
    double max_back_power;
    double opp_dist;   // the opponent on the line to the ball, this far from the player
    bool back_to_us;   // the opponent faces along the line to the ball
    bool tackles;
};

// Runs the scene's decision on its world; true when it queued a tackle.
bool run_charge_scene(const ChargeScene& c)
{
    ServerParamScope params("(server_param (max_back_tackle_power " + std::to_string(c.max_back_power) + "))");
    RecordingAgent agent(rcsc::LEFT, c.decision == Decision::Basic ? 7 : 1, c.decision != Decision::Basic);
    if (c.old_model) {
        EXPECT_TRUE(agent.parseOptions({"--version", "11"}));
    }
    const Vector2D ball = c.self + Vector2D::polar2vector(c.ball_dist, c.body);
    agent.builder().self(c.self, c.body).ball(ball, c.ball_vel);
    agent.builder().opponent(8, c.self + Vector2D::polar2vector(c.opp_dist, c.body)).body(c.back_to_us ? c.body
                                                                                                         : c.body + 180.0);
    agent.builder().update();
    EXPECT_TRUE(agent.world().existKickableOpponent());

    bool ran = false;
    switch (c.decision) {
    case Decision::Basic: ran = agent.run(Bhv_BasicTackle(0.8, 90.0)); break;
    case Decision::DangerArea: ran = agent.run(Bhv_DangerAreaTackle(0.85)); break;
    case Decision::GoalieLine: ran = Bhv_GoalieBasicMove().goalieTackle(&agent); break;
    }
    EXPECT_EQ(ran, agent.queued().body == CommandRecord::Body::Tackle);
    return ran && agent.queued().body == CommandRecord::Body::Tackle;
}

}  // namespace

TEST(Tackles, NeverThroughAnOpponentsBackUnlessTheBallIsGoingIn)
{
    // Each scene twice: the opponent facing the player (the tackle the decision takes) and
    // with its back to the player (a charge, refused). A ball going into our goal is
    // tackled whatever the charge.
    const double close = front_dist_for(0.95);
    const Vector2D rest(0.0, 0.0);
    const ChargeScene scenes[] = {
        {"basic", Decision::Basic, {-20.0, 5.0}, 0.0, close, rest, false, 0.0, 0.6, false, true},
        {"basic", Decision::Basic, {-20.0, 5.0}, 0.0, close, rest, false, 0.0, 0.6, true, false},
        {"basic, old model", Decision::Basic, {-20.0, 5.0}, 0.0, close, rest, true, 0.0, 0.6, false, true},
        {"basic, old model", Decision::Basic, {-20.0, 5.0}, 0.0, close, rest, true, 0.0, 0.6, true, false},
        {"danger area", Decision::DangerArea, {-46.0, 3.0}, 0.0, close, rest, false, 0.0, 0.6, false, true},
        {"danger area", Decision::DangerArea, {-46.0, 3.0}, 0.0, close, rest, false, 0.0, 0.6, true, false},
        // Rolling over our goal line just wide of the post: the danger-area clearance.
        {"clearance wide of the post", Decision::DangerArea, {-50.833, 4.968}, 110.0, 1.95, {-0.8, 0.2}, false, 0.0,
         1.0, false, true},
        {"clearance wide of the post", Decision::DangerArea, {-50.833, 4.968}, 110.0, 1.95, {-0.8, 0.2}, false, 0.0,
         1.0, true, false},
        // Behind our goal line right in front of the goalie, drifting back out.
        {"goalie's goal-line tackle", Decision::GoalieLine, {-51.9, 0.0}, 180.0, 1.4, {0.05, 0.0}, false, 0.0, 0.7,
         false, true},
        {"goalie's goal-line tackle", Decision::GoalieLine, {-51.9, 0.0}, 180.0, 1.4, {0.05, 0.0}, false, 0.0, 0.7,
         true, false},
        // Going into our goal: the charge is the lesser loss.
        {"basic, ball going in", Decision::Basic, {-48.0, 0.0}, 180.0, 1.3, {-1.5, 0.0}, true, 50.0, 0.6, true, true},
        {"clearance, ball going in", Decision::DangerArea, {-53.15, 0.0}, 0.0, 1.95, {-1.5, 0.0}, false, 0.0, 1.0,
         true, true},
        {"goalie's tackle, ball going in", Decision::GoalieLine, {-52.0, 0.0}, 100.0, 1.5, {-0.8, 0.0}, false, 0.0,
         0.8, true, true},
    };
    for (const ChargeScene& c : scenes) {
        SCOPED_TRACE(::testing::Message() << c.what << (c.back_to_us ? ", its back to us" : ", facing us"));
        EXPECT_EQ(run_charge_scene(c), c.tackles);
    }
}

TEST(TackleChecks, BallShallBeInOurGoal)
{
    // The player far up the field (it reaches the ball late): between the posts and over
    // the line before the player gets there.
    struct Case {
        const char* what;
        Vector2D ball;
        Vector2D vel;
        bool in_goal;
    };
    const Case cases[] = {
        {"straight in", {-50.0, 2.0}, {-2.0, 0.0}, true},
        {"in by the post", {-49.0, -5.0}, {-2.0, -0.5}, true},
        {"wide of the left post", {-50.0, 2.0}, {-1.0, 3.0}, false},
        {"wide of the right post", {-50.0, -2.0}, {-1.0, -3.0}, false},
        {"stops in front of the line", {-45.0, 0.0}, {-0.3, 0.0}, false},
        {"going away", {-45.0, 0.0}, {2.0, 0.0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingAgent agent;
        agent.builder().self(Vector2D(-20.0, 0.0)).ball(c.ball, c.vel).update();
        EXPECT_EQ(tackle_checks::ball_shall_be_in_our_goal(agent.world()), c.in_goal);
    }
}

TEST(TackleChecks, OpponentMayGetTheTackledBall)
{
    // The ball at the origin sent with (2, 0): its next place is (2, 0). An opponent whose
    // next place is within 1 m of it takes it, unless it is tackling, a ghost or seen long
    // ago; the walk over the opponents stops 6 m from the ball.
    struct Case {
        const char* what;
        Vector2D pos;
        Vector2D vel;
        int pos_count;
        bool tackling;
        bool gets_it;
    };
    const Case cases[] = {
        {"on the ball's next place", {2.5, 0.0}, {0.0, 0.0}, 0, false, true},
        {"runs onto it", {3.0, 1.0}, {-0.7, -0.6}, 0, false, true},
        {"1.2 m off it", {2.0, 1.2}, {0.0, 0.0}, 0, false, false},
        {"tackling", {2.3, 0.0}, {0.0, 0.0}, 0, true, false},
        {"seen 11 cycles ago", {2.3, 0.0}, {0.0, 0.0}, 11, false, false},
        {"seen 10 cycles ago", {2.3, 0.0}, {0.0, 0.0}, 10, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingAgent agent;
        agent.builder().self(Vector2D(-10.0, 0.0)).ball(Vector2D(0.0, 0.0));
        agent.builder().opponent(9, c.pos).vel(c.vel).posCount(c.pos_count).object().setActionFlags(c.tackling, false);
        agent.builder().update();
        EXPECT_EQ(tackle_checks::opponent_may_get_ball(agent.world(), Vector2D(2.0, 0.0)), c.gets_it);
    }

    // Beyond 6 m from the ball the walk stops, even for an opponent whose next place would do.
    RecordingAgent far;
    far.builder().self(Vector2D(-10.0, 0.0)).ball(Vector2D(0.0, 0.0));
    far.builder().opponent(9, {8.5, 0.0}).vel(Vector2D(-6.0, 0.0));
    far.builder().update();
    EXPECT_FALSE(tackle_checks::opponent_may_get_ball(far.world(), Vector2D(2.0, 0.0)));
}

TEST(TackleChecks, GoalMouthLinesAndTackleAccel)
{
    // The lines y = 0, -G and +G, met going forward.
    struct Case {
        Vector2D origin;
        double dir;
        int crossings;
    };
    const Case cases[] = {
        {{-40.0, 10.0}, -100.0, 3},   // down across all three
        {{-40.0, 3.0}, -90.0, 2},     // from between y = 0 and +G down
        {{-40.0, -3.0}, 90.0, 2},
        {{-40.0, 10.0}, 0.0, 0},      // along them
        {{-40.0, 10.0}, 80.0, 0},     // away from them
        {{-40.0, -10.0}, 100.0, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.origin << " dir " << c.dir);
        EXPECT_EQ(tackle_checks::count_goal_line_crossings(c.origin, c.dir), c.crossings);
    }

    // The push's power falls from the forward maximum to the backward one with the angle
    // off the body.
    ServerParamScope params("(server_param (max_back_tackle_power 50))");
    const rcsc::ServerParam& SP = rcsc::ServerParam::i();
    EXPECT_NEAR(tackle_checks::tackle_accel(30.0, 30.0, 0.02).r(), SP.maxTacklePower() * 0.02, 1e-9);
    EXPECT_NEAR(tackle_checks::tackle_accel(-150.0, 30.0, 0.02).r(), 50.0 * 0.02, 1e-9);
    EXPECT_NEAR(tackle_checks::tackle_accel(120.0, 30.0, 0.02).r(), 75.0 * 0.02, 1e-9);
    EXPECT_NEAR(tackle_checks::tackle_accel(120.0, 30.0, 0.02).th().degree(), 120.0, 1e-9);
}

// The old tackle's backward push counts only from a strength of 1: below it the danger-area
// tackle neither clears the goal line nor tackles at all (a push of no strength would only
// freeze the goalie for the tackle's cycles); from 1 on it pushes back at full strength.
TEST(DangerAreaTackle, OldModelBackwardPushNeedsAStrengthOfOne)
{
    enum class Scene { GoalLineFacingIn, WideFacingAcross, FrontFacingIn };
    struct Case {
        Scene scene;
        double max_back_power;
        bool tackles;
    };
    const Case cases[] = {
        {Scene::GoalLineFacingIn, 0.75, false}, {Scene::GoalLineFacingIn, 1.0, true},
        {Scene::WideFacingAcross, 1.0, false},  {Scene::WideFacingAcross, 1.5, true},
        {Scene::FrontFacingIn, 0.75, false},    {Scene::FrontFacingIn, 1.0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "scene " << static_cast<int>(c.scene) << ", back power "
                                        << c.max_back_power);
        ServerParamScope params("(server_param (max_back_tackle_power " + std::to_string(c.max_back_power)
                                + "))");
        RecordingAgent agent(rcsc::LEFT, 1, true);
        ASSERT_TRUE(agent.parseOptions({"--version", "11"}));
        switch (c.scene) {
        case Scene::GoalLineFacingIn:  // the ball over our line: the clearance
            goal_line_scene(agent, Vector2D(-51.0, 1.0), Vector2D(-1.5, 0.0), 150.0, 1.9);
            break;
        case Scene::WideFacingAcross:  // an opponent at the ball wide of the goal
            tackle_scene(agent, Vector2D(-46.0, 15.0), -45.0, front_dist_for(0.95));
            break;
        case Scene::FrontFacingIn:  // an opponent at the ball in front of the goal
            tackle_scene(agent, Vector2D(-46.0, 3.0), 150.0, front_dist_for(0.95));
            break;
        }
        EXPECT_EQ(agent.run(Bhv_DangerAreaTackle(0.85)), c.tackles);
        ASSERT_EQ(agent.queued().body == CommandRecord::Body::Tackle, c.tackles);
        if (c.tackles) {
            EXPECT_DOUBLE_EQ(agent.queued().tackle_dir, -c.max_back_power);
        }
    }
}

// Protocol version 12 is the first with the direction tackle: from it on every tackle names a
// direction relative to the body (the search's 10-degree grid on the field, or the goal-line
// tackle's straight push out), never the old model's power.
TEST(Tackles, DirectionTackleFromProtocolVersionTwelve)
{
    for (const char* version : {"12", "12.0"}) {
        SCOPED_TRACE(version);
        // Facing 45 degrees, an opponent at the ball: the old model pushes with power 100.
        RecordingAgent basic;
        ASSERT_TRUE(basic.parseOptions({"--version", version}));
        tackle_scene(basic, Vector2D(-20.0, 5.0), 45.0, front_dist_for(0.95));
        ASSERT_TRUE(basic.run(Bhv_BasicTackle(0.8, 60.0)));
        ASSERT_EQ(basic.queued().body, CommandRecord::Body::Tackle);
        EXPECT_NE(basic.queued().tackle_dir, 100.0);
        EXPECT_DOUBLE_EQ(std::remainder(45.0 + basic.queued().tackle_dir, 10.0), 0.0) << basic.queued().tackle_dir;

        RecordingAgent danger(rcsc::LEFT, 1, true);
        ASSERT_TRUE(danger.parseOptions({"--version", version}));
        tackle_scene(danger, Vector2D(-46.0, 3.0), 45.0, front_dist_for(0.95));
        ASSERT_TRUE(danger.run(Bhv_DangerAreaTackle(0.85)));
        ASSERT_EQ(danger.queued().body, CommandRecord::Body::Tackle);
        EXPECT_NE(danger.queued().tackle_dir, 100.0);
        EXPECT_DOUBLE_EQ(std::remainder(45.0 + danger.queued().tackle_dir, 10.0), 0.0) << danger.queued().tackle_dir;

        // The ball rolling past the goalie into our goal: pushed straight out along +x.
        RecordingAgent goalie(rcsc::LEFT, 1, true);
        ASSERT_TRUE(goalie.parseOptions({"--version", version}));
        goalie.builder().self({-52.0, 0.0}, 90.0).ball({-52.3, 1.5}, {-0.8, 0.0}).update();
        ASSERT_TRUE(Bhv_GoalieBasicMove().goalieTackle(&goalie));
        ASSERT_EQ(goalie.queued().body, CommandRecord::Body::Tackle);
        EXPECT_DOUBLE_EQ(goalie.queued().tackle_dir, -90.0);

        // The ball crossing our goal line in front of the goalie facing out: cleared by a
        // direction tackle, not the old model's forward push of 100.
        RecordingAgent clear(rcsc::LEFT, 1, true);
        ASSERT_TRUE(clear.parseOptions({"--version", version}));
        goal_line_scene(clear, Vector2D(-51.0, 1.0), Vector2D(-1.5, 0.0), 45.0, 1.9);
        ASSERT_TRUE(clear.run(Bhv_DangerAreaTackle(0.85)));
        ASSERT_EQ(clear.queued().body, CommandRecord::Body::Tackle);
        EXPECT_DOUBLE_EQ(std::remainder(45.0 + clear.queued().tackle_dir, 10.0), 0.0) << clear.queued().tackle_dir;
    }
}

// The tackle's power rate falls linearly with the ball's angle off the body: the full rate
// straight ahead, three quarters at 90 degrees, half straight behind.
TEST(TackleChecks, TackleRateByTheBallsAngleOffTheBody)
{
    const double rate = rcsc::ServerParam::i().tacklePowerRate();
    struct Case {
        Vector2D ball;
        double factor;
    };
    for (const Case& c : {Case{{1.0, 0.0}, 1.0}, Case{{0.0, 1.0}, 0.75}, Case{{0.0, -1.0}, 0.75},
                          Case{{-1.0, 0.0}, 0.5}}) {
        SCOPED_TRACE(testing::Message() << "ball " << c.ball);
        RecordingAgent agent;
        agent.builder().self({0.0, 0.0}, 0.0).ball(c.ball).update();
        EXPECT_NEAR(tackle_checks::tackle_rate(agent.world()), rate * c.factor, 1e-9);
    }
    // The body turned: the angle is taken from the body, not from the field's x axis.
    RecordingAgent turned;
    turned.builder().self({0.0, 0.0}, 90.0).ball({0.0, 1.0}).update();
    EXPECT_NEAR(tackle_checks::tackle_rate(turned.world()), rate, 1e-9);
}

// The search over the tackle directions: -180, -170, ..., 170 degrees in turn, each scored on
// the ball's velocity after a new-model tackle toward it (plus the opponent's push when an
// opponent can kick the ball); the highest score wins, the first of a tie; with every
// direction rejected the choice keeps a score of -1.
TEST(TackleDecision, BestDirectionScoresEveryTenDegrees)
{
    RecordingAgent agent;
    tackle_scene(agent, {0.0, 0.0}, 30.0, 0.8);
    const rcsc::WorldModel& wm = agent.world();
    ASSERT_TRUE(wm.existKickableOpponent());
    const double rate = tackle_checks::tackle_rate(wm);
    const Vector2D push(-0.5, 0.25);

    std::vector<double> angles;
    std::vector<bool> updates;
    const tackle_decision::Report report = [&](const AngleDeg& angle, const Vector2D&, double, bool updated) {
        angles.push_back(angle.degree());
        updates.push_back(updated);
    };

    // Rejected everywhere.
    const tackle_decision::Choice none =
        tackle_decision::best_direction(wm, &push, [](const AngleDeg&, const Vector2D&) { return std::optional<double>(); },
                                        report);
    EXPECT_DOUBLE_EQ(none.speed, -1.0);
    EXPECT_DOUBLE_EQ(none.angle.degree(), 0.0);
    EXPECT_TRUE(angles.empty());

    // Scored by closeness to 40 degrees, the velocity checked on the way.
    int bad_vel = 0;
    const auto near_40 = [&](const AngleDeg& angle, const Vector2D& vel) -> std::optional<double> {
        const Vector2D expected = wm.ball().vel() + tackle_checks::tackle_accel(angle, wm.self().body(), rate) + push;
        if (vel.dist(expected) > 1e-9) ++bad_vel;
        const double deg = angle.degree() >= 180.0 ? angle.degree() - 360.0 : angle.degree();
        return 1000.0 - std::fabs(deg - 40.0);
    };
    const tackle_decision::Choice best = tackle_decision::best_direction(wm, &push, near_40, report);
    EXPECT_EQ(bad_vel, 0);
    EXPECT_DOUBLE_EQ(best.angle.degree(), 40.0);
    EXPECT_DOUBLE_EQ(best.speed, 1000.0);
    ASSERT_EQ(angles.size(), 36u);
    for (std::size_t i = 0; i < angles.size(); ++i) {
        const double a = -180.0 + 10.0 * static_cast<double>(i);
        EXPECT_DOUBLE_EQ(angles[i], AngleDeg(a).degree());
        EXPECT_EQ(updates[i], a <= 40.0) << a;
    }

    // A tie everywhere: the first direction stays.
    angles.clear();
    updates.clear();
    const tackle_decision::Choice tie = tackle_decision::best_direction(
        wm, &push, [](const AngleDeg&, const Vector2D&) { return std::optional<double>(5.0); }, report);
    EXPECT_DOUBLE_EQ(tie.angle.degree(), AngleDeg(-180.0).degree());
    EXPECT_DOUBLE_EQ(tie.speed, 5.0);
    EXPECT_EQ(std::count(updates.begin(), updates.end(), true), 1);

    // Without an opponent able to kick the ball the push is left out.
    RecordingAgent loose;
    loose.builder().self({0.0, 0.0}, 30.0).ball(Vector2D::polar2vector(0.8, 30.0)).update();
    ASSERT_FALSE(loose.world().existKickableOpponent());
    int pushed = 0;
    tackle_decision::best_direction(
        loose.world(), &push,
        [&](const AngleDeg& angle, const Vector2D& vel) -> std::optional<double> {
            const Vector2D bare = loose.world().ball().vel()
                                  + tackle_checks::tackle_accel(angle, loose.world().self().body(),
                                                                tackle_checks::tackle_rate(loose.world()));
            if (vel.dist(bare) > 1e-9) ++pushed;
            return 1.0;
        },
        [](const AngleDeg&, const Vector2D&, double, bool) {});
    EXPECT_EQ(pushed, 0);
}
