// The tackles on built worlds: when they tackle at all, and where the ball goes under the
// old (power) and the new (direction) tackle commands.
#include "program_fixture.h"
#include "recording_agent.h"

#include "defence/bhv_basic_tackle.h"
#include "defence/bhv_danger_area_tackle.h"

#include <rcsc/action/neck_turn_to_ball_or_scan.h>
#include <rcsc/param/server_param.h>

#include <gtest/gtest.h>

#include <cmath>
#include <string>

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

TEST(BasicTackle, SendsTheBallForwardAndRepeatsItsChoiceWithinOneGameTime)
{
    // Facing across the pitch with an opponent at the ball: the straight push would go
    // sideways, the chosen one must still send the ball toward the opponents' side.
    for (const double body : {90.0, -120.0, 150.0}) {
        SCOPED_TRACE(body);
        RecordingAgent agent;
        tackle_scene(agent, Vector2D(-20.0, 5.0), body, front_dist_for(0.95));

        ASSERT_TRUE(agent.run(Bhv_BasicTackle(0.8, 90.0)));
        ASSERT_EQ(agent.queued().body, CommandRecord::Body::Tackle);
        const double first_dir = agent.queued().tackle_dir;
        const Vector2D vel = ball_vel_after_tackle(agent.world(), first_dir);
        EXPECT_LE(vel.th().abs(), 90.0) << "tackle " << first_dir << " ball vel " << vel;

        // Same game time, a ball now rolling hard at our goal: a new search would find no
        // forward tackle, the cached one is sent again.
        agent.clear();
        agent.builder().ball(agent.world().ball().pos(), Vector2D(-3.0, 0.0)).update();
        ASSERT_TRUE(agent.run(Bhv_BasicTackle(0.8, 90.0)));
        EXPECT_EQ(agent.queued().body, CommandRecord::Body::Tackle);
        EXPECT_DOUBLE_EQ(agent.queued().tackle_dir, first_dir);

        // The next game time searches again and finds nothing forward.
        agent.newCycle();
        EXPECT_FALSE(agent.run(Bhv_BasicTackle(0.8, 90.0)));
        EXPECT_EQ(agent.queued().body, CommandRecord::Body::None);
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

TEST(DangerAreaTackle, NeverPlaysTheBallAcrossOurGoalMouth)
{
    // An opponent at the ball in front of our goal: whatever is chosen must not head for
    // our goal line within G + 5 of the centre.
    const double G = rcsc::ServerParam::i().goalHalfWidth();
    for (const double body : {0.0, 90.0, 180.0, -45.0}) {
        SCOPED_TRACE(body);
        RecordingAgent agent(rcsc::LEFT, 1, true);
        tackle_scene(agent, Vector2D(-46.0, 3.0), body, front_dist_for(0.95));
        if (!agent.run(Bhv_DangerAreaTackle(0.85))) {
            EXPECT_EQ(agent.queued().body, CommandRecord::Body::None);
            continue;
        }
        ASSERT_EQ(agent.queued().body, CommandRecord::Body::Tackle);
        const Vector2D vel = ball_vel_after_tackle(agent.world(), agent.queued().tackle_dir);
        const Vector2D& ball = agent.world().ball().pos();
        if (vel.x < 0.0) {
            const double y_at_line = ball.y + vel.y * (-52.5 - ball.x) / vel.x;
            EXPECT_GE(std::fabs(y_at_line), G + 5.0) << vel;
        }
    }
}
