// The kick cascades' small steps on one built world each: the dribble, the hold and the pass
// send what the library action they stand for sends, and the two necks.
#include "ball/kick_steps.h"

#include "recording_agent.h"

#include <rcsc/action/body_dribble.h>
#include <rcsc/action/body_hold_ball.h>
#include <rcsc/action/neck_scan_field.h>
#include <rcsc/action/neck_turn_to_low_conf_teammate.h>
#include <rcsc/message/audio_memory.h>
#include <rcsc/param/server_param.h>
#include <rcsc/player/world_model.h>

#include <gtest/gtest.h>

#include <functional>

using rcsc::CommandRecord;
using rcsc::Vector2D;

namespace {

using Scene = std::function<void(rcsc_test::RecordingAgent&)>;
using Step = std::function<void(rcsc::PlayerAgent*)>;

// Runs `got` and `want` each on its own copy of the scene; the queued body commands and the
// said pass (when any) must agree.
void expect_same(const Scene& scene, const Step& got, const Step& want, const char* what)
{
    rcsc_test::RecordingAgent a;
    rcsc_test::RecordingAgent b;
    for (rcsc_test::RecordingAgent* agent : {&a, &b}) {
        scene(*agent);
        agent->builder().update();
        agent->mutableWorld().setDirCount(0);
    }
    testing::internal::CaptureStdout();
    got(&a);
    want(&b);
    testing::internal::GetCapturedStdout();
    ASSERT_NE(b.queued().body, CommandRecord::Body::None) << what;
    EXPECT_EQ(a.queued().body, b.queued().body) << what;
    EXPECT_NEAR(a.queued().kick_power, b.queued().kick_power, 1e-9) << what;
    EXPECT_NEAR(a.queued().kick_dir, b.queued().kick_dir, 1e-9) << what;
    EXPECT_NEAR(a.queued().turn_moment, b.queued().turn_moment, 1e-9) << what;
    EXPECT_NEAR(a.queued().dash_power, b.queued().dash_power, 1e-9) << what;
    EXPECT_EQ(a.sayText(), b.sayText()) << what;
}

}  // namespace

TEST(KickSteps, DribbleHoldAndPassAreTheLibraryActions)
{
    const rcsc::ServerParam& sp = rcsc::ServerParam::i();
    // The dribble: full dash power, two dashes per kick, dodging; facing the target (kick
    // ahead) and turned away from it (a turn or a kick that brings the ball round).
    for (double body : {0.0, 90.0}) {
        const Scene scene = [body](rcsc_test::RecordingAgent& agent) {
            agent.builder().self({0.0, 0.0}, body).ball(Vector2D(0.5, 0.0).rotatedVector(body));
            agent.builder().opponent(2, {-20.0, 20.0});
        };
        const Vector2D target(20.0, 0.0);
        expect_same(
            scene, [&](rcsc::PlayerAgent* agent) { kick_steps::dribble_to(agent, target); },
            [&](rcsc::PlayerAgent* agent) {
                rcsc::Body_Dribble2008(target, 1.0, sp.maxDashPower(), 2, true).execute(agent);
            },
            body == 0.0 ? "dribble ahead" : "dribble turned");
    }

    // The hold with an opponent close.
    const Scene pressed = [](rcsc_test::RecordingAgent& agent) {
        agent.builder().self({0.0, 0.0}).ball({0.5, 0.2});
        agent.builder().opponent(2, {1.8, 0.5});
    };
    expect_same(
        pressed, [](rcsc::PlayerAgent* agent) { kick_steps::hold(agent); },
        [](rcsc::PlayerAgent* agent) {
            rcsc::Body_HoldBall2008(false, Vector2D(0.0, 0.0), Vector2D::INVALIDATED).execute(agent);
        },
        "hold");

    // The pass: the planner's best of every kind (here a through pass to 9), not relaxed.
    const Scene pass = [](rcsc_test::RecordingAgent& agent) {
        agent.builder().self({0.0, 0.0}).ball({0.5, 0.0}).teammate(9, {12.0, 3.0});
        agent.builder().opponent(1, {51.0, -30.0}).goalie();
        agent.builder().opponent(2, {40.0, 30.0});
    };
    expect_same(
        pass, [](rcsc::PlayerAgent* agent) { EXPECT_TRUE(kick_steps::try_pass(agent)); },
        [](rcsc::PlayerAgent* agent) { Zentorik::best_pass(agent, Zentorik::PASS_ALL, false); }, "pass");
    ASSERT_FALSE(Zentorik::S_cached_pass_route.empty());
    EXPECT_EQ(Zentorik::S_cached_pass_route.front().type_, Zentorik::PASS_THROUGH);
}

TEST(KickSteps, Necks)
{
    rcsc_test::RecordingAgent agent;
    kick_steps::look_at_teammates(&agent);
    EXPECT_TRUE(agent.neckAs<rcsc::Neck_TurnToLowConfTeammate>());
    kick_steps::scan(&agent);
    EXPECT_TRUE(agent.neckAs<rcsc::Neck_ScanField>());
}
