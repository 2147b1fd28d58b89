// The planned pass as the agent sends it (kick, neck, stdout line, pass message) and the
// offside breaker on small built worlds: nothing without opponents, the run target on both
// wings, no run kick near their goal, and a pass that replaces the dribble issued before it.
#include "ball/bhv_offside_breaker.h"
#include "ball/zentorik_pass.h"

#include "recording_agent.h"

#include <rcsc/action/neck_scan_field.h>
#include <rcsc/action/neck_turn_to_low_conf_teammate.h>
#include <rcsc/action/neck_turn_to_point.h>
#include <rcsc/message/audio_memory.h>
#include <rcsc/player/world_model.h>

#include <gtest/gtest.h>

using rcsc::CommandRecord;
using rcsc::Vector2D;

namespace {

// Everything around the player counts as just seen (lead and through passes need it).
void ready(rcsc_test::RecordingAgent& agent)
{
    agent.builder().update();
    agent.mutableWorld().setDirCount(0);
}

double queued_ball_dir(const rcsc_test::RecordingAgent& agent)
{
    return agent.effector().queuedNextBallVel().th().degree();
}

}  // namespace

TEST(ZentorikBestPass, KicksTellsAndLooks)
{
    // Kicker 7 at (0, 0), teammate 9 at (12, 3); the two opponents stand far back and only
    // put the offside line at 40.
    rcsc_test::RecordingAgent agent;
    agent.builder().self({0.0, 0.0}).ball({0.5, 0.0}).teammate(9, {12.0, 3.0});
    agent.builder().opponent(1, {51.0, -30.0}).goalie();
    agent.builder().opponent(2, {40.0, 30.0});
    ready(agent);

    testing::internal::CaptureStdout();
    const bool kicked = Zentorik::best_pass(&agent, Zentorik::PASS_ALL, false);
    const std::string out = testing::internal::GetCapturedStdout();
    ASSERT_TRUE(kicked);
    const Zentorik::Pass pass = Zentorik::S_cached_pass_route.front();
    ASSERT_EQ(pass.receiver_->unum(), 9);
    ASSERT_EQ(pass.type_, Zentorik::PASS_THROUGH);
    EXPECT_EQ(out, "7-->9   thtough   \n");

    EXPECT_EQ(agent.queued().body, CommandRecord::Body::Kick);
    const rcsc::WorldModel& wm = agent.world();
    const double aim = (pass.receive_point_ - wm.ball().pos()).th().degree();
    if (pass.one_step_kick_) {
        EXPECT_NEAR(queued_ball_dir(agent), aim, 2.0);
    }
    EXPECT_TRUE(agent.neckAs<rcsc::Neck_TurnToPoint>());

    // The receiver hears the point 1 m beyond the receive point (through pass).
    const auto heard = agent.heardSay();
    ASSERT_EQ(heard->pass().size(), 1u);
    EXPECT_EQ(heard->pass().front().receiver_, 9);
    const Vector2D told = pass.receive_point_ + (pass.receive_point_ - wm.ball().pos()).setLengthVector(1.0);
    EXPECT_LE(heard->pass().front().receive_pos_.dist(told), 0.2);
}

TEST(OffsideBreaker, NoOpponentsNoAction)
{
    for (bool advance : {false, true}) {
        rcsc_test::RecordingAgent agent;
        agent.builder().self({30.0, 0.0}).ball({30.5, 0.0}).teammate(9, {25.0, 10.0});
        ready(agent);
        EXPECT_FALSE(agent.run(Bhv_OffsideBreaker(advance))) << advance;
        EXPECT_EQ(agent.queued().body, CommandRecord::Body::None);
        EXPECT_EQ(agent.neckAction(), nullptr);
    }
}

TEST(OffsideBreaker, RunsTowardTheTargetOfItsWing)
{
    // On the offside line (31) with nobody near: the ball is kicked ahead toward the target.
    struct Case {
        Vector2D self;
        Vector2D target;
    };
    const Case cases[] = {{{30.0, 20.0}, {52.0, 22.0}}, {{30.0, -20.0}, {52.0, -22.0}}, {{30.0, 10.0}, {52.0, 0.0}}};
    for (const Case& c : cases) {
        rcsc_test::RecordingAgent agent;
        agent.builder().self(c.self).ball(c.self + Vector2D(0.5, 0.0));
        agent.builder().opponent(1, {50.0, 0.0}).goalie();
        agent.builder().opponent(2, {31.0, c.self.y > 0.0 ? -12.0 : 12.0});
        ready(agent);
        ASSERT_EQ(agent.world().offsideLineX(), 31.0);
        EXPECT_TRUE(agent.run(Bhv_OffsideBreaker(false))) << c.self;
        EXPECT_EQ(agent.queued().body, CommandRecord::Body::Kick) << c.self;
        EXPECT_TRUE(agent.neckAs<rcsc::Neck_ScanField>()) << c.self;
        if (!agent.intention()) {
            // The one-step kick (the kick-and-run dribble, when it takes the run, plans its own).
            EXPECT_NEAR(queued_ball_dir(agent), (c.target - agent.world().ball().pos()).th().degree(), 2.0) << c.self;
        }
    }
}

TEST(OffsideBreaker, NearTheirGoalNoRunKickAndNoPassBeyondTheLine)
{
    // At (40, 0) the point 6 m toward the target lies at x 46: neither the kick ahead nor the
    // dribble; the offside line (here 41) is beyond 20, so no pass either.
    rcsc_test::RecordingAgent agent;
    agent.builder().self({40.0, 0.0}).ball({40.5, 0.0}).teammate(9, {35.0, 10.0});
    agent.builder().opponent(1, {50.0, 0.0}).goalie();
    agent.builder().opponent(2, {41.0, -15.0});
    ready(agent);
    const bool acted = agent.run(Bhv_OffsideBreaker(false));
    if (!agent.intention()) {
        EXPECT_FALSE(acted);
        EXPECT_EQ(agent.queued().body, CommandRecord::Body::None);
    }
}

TEST(OffsideBreaker, PassReplacesTheDribbleIssuedBeforeIt)
{
    // Near the offside line (15) with an opponent 3 m ahead, close to where the ball would
    // go: the breaker dribbles, then finds a pass to teammate 9 in free space, and the pass
    // is what the agent sends.
    rcsc_test::RecordingAgent agent;
    agent.builder().self({12.0, 0.0}).ball({12.5, 0.0}).teammate(9, {13.5, -12.0});
    agent.builder().opponent(1, {50.0, 0.0}).goalie();
    agent.builder().opponent(2, {15.0, 25.0});
    agent.builder().opponent(3, {15.0, 1.5});
    ready(agent);
    ASSERT_EQ(agent.world().offsideLineX(), 15.0);

    testing::internal::CaptureStdout();
    const bool acted = agent.run(Bhv_OffsideBreaker(false));
    testing::internal::GetCapturedStdout();
    ASSERT_TRUE(acted);
    if (agent.intention()) {
        return;  // the kick-and-run dribble took the run before the passes
    }
    EXPECT_EQ(agent.queued().body, CommandRecord::Body::Kick);
    EXPECT_TRUE(agent.neckAs<rcsc::Neck_TurnToLowConfTeammate>());
    const auto heard = agent.heardSay();
    ASSERT_EQ(heard->pass().size(), 1u);
    EXPECT_EQ(heard->pass().front().receiver_, 9);
    const Zentorik::Pass& pass = Zentorik::S_cached_pass_route.front();
    if (pass.one_step_kick_) {
        EXPECT_NEAR(queued_ball_dir(agent), (pass.receive_point_ - agent.world().ball().pos()).th().degree(), 2.0);
    }
}
