// The planned pass as the agent sends it (kick, neck, stdout line, pass message) and the
// offside breaker on small built worlds: nothing without opponents, the kick-and-run dribble
// first, the run target on both wings, when the run starts, the one-step kick ahead or the
// dribble, the passes near a line short of x 20 and the advance at the end.
#include "same_body.h"
#include "ball/bhv_offside_breaker.h"
#include "ball/bhv_vadrindribble.h"
#include "ball/zentorik_pass.h"

#include "recording_agent.h"

#include <rcsc/action/body_advance_ball.h>
#include <rcsc/action/body_dribble.h>
#include <rcsc/action/body_smart_kick.h>
#include <rcsc/action/neck_scan_field.h>
#include <rcsc/action/neck_turn_to_low_conf_teammate.h>
#include <rcsc/action/neck_turn_to_point.h>
#include <rcsc/message/audio_memory.h>
#include <rcsc/param/player_type.h>
#include <rcsc/param/server_param.h>
#include <rcsc/player/world_model.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

using rcsc::CommandRecord;
using rcsc::Vector2D;

namespace {

// Too little stamina for the kick-and-run dribble's run: the breaker goes past it.
constexpr double TIRED = 300.0;

// Everything around the player counts as just seen (lead and through passes need it).
void ready(rcsc_test::RecordingAgent& agent)
{
    agent.builder().update();
    agent.mutableWorld().setDirCount(0);
}

// The ball as it leaves the foot (the queued velocity is one decay later).
Vector2D kicked_vel(const rcsc_test::RecordingAgent& agent)
{
    return agent.effector().queuedNextBallVel() / rcsc::ServerParam::i().ballDecay();
}

// One world built twice: the behaviour under test runs on the first agent, the action it
// should have sent on the second; the queued body commands must agree.
using Scene = std::function<void(rcsc_test::RecordingAgent&)>;


// The kicker at `self` (ball 0.5 m ahead), their goalie at (50, 0) and a defender at
// `line` that puts the offside line at its x.
void breaker_scene(rcsc_test::RecordingAgent& agent, const Vector2D& self, const Vector2D& line, double stamina)
{
    agent.builder().self(self).ball(self + Vector2D(0.5, 0.0)).selfStamina(stamina);
    agent.builder().opponent(1, {50.0, 0.0}).goalie();
    agent.builder().opponent(2, line);
}

// What the breaker's run did.
enum class Outcome {
    Kick,     // the one-step kick ahead: true, the neck scans
    Dribble,  // the dribble toward the target, left standing: false
    None,     // nothing: false, no body command
};

// Runs the breaker (flag false) on the scene and checks `want`; the kick goes from the ball
// toward `target` at a quarter of the top ball speed, the dribble is Body_Dribble2008 toward
// `target` with at most 5 dashes.
void expect_run(const Scene& scene, const Vector2D& target, Outcome want, const std::string& what)
{
    rcsc_test::RecordingAgent agent;
    scene(agent);
    ready(agent);
    testing::internal::CaptureStdout();
    const bool acted = agent.run(Bhv_OffsideBreaker(false));
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(agent.intention(), nullptr) << what;
    switch (want) {
    case Outcome::Kick: {
        EXPECT_TRUE(acted) << what;
        ASSERT_EQ(agent.queued().body, CommandRecord::Body::Kick) << what;
        EXPECT_TRUE(agent.neckAs<rcsc::Neck_ScanField>()) << what;
        const Vector2D vel = kicked_vel(agent);
        const double aim = (target - agent.world().ball().pos()).th().degree();
        EXPECT_LT(rcsc_test::angle_diff(vel.th().degree(), aim), 1.0) << what << ": " << vel;
        EXPECT_NEAR(vel.r(), 0.25 * rcsc::ServerParam::i().ballSpeedMax(), 0.01) << what;
        break;
    }
    case Outcome::Dribble: {
        EXPECT_FALSE(acted) << what;
        rcsc_test::RecordingAgent twin;
        scene(twin);
        ready(twin);
        const rcsc::WorldModel& wm = twin.world();
        const int n = wm.self().playerType().cyclesToReachDistance(wm.self().pos().dist(target));
        rcsc::Body_Dribble2008(target, 1.0, rcsc::ServerParam::i().maxDashPower(), std::min(5, n), true)
            .execute(&twin);
        expect_same_body(agent, twin);
        break;
    }
    case Outcome::None:
        EXPECT_FALSE(acted) << what;
        EXPECT_EQ(agent.queued().body, CommandRecord::Body::None) << what;
        EXPECT_EQ(agent.neckAction(), nullptr) << what;
        break;
    }
}

}  // namespace

TEST(ZentorikBestPass, KicksTellsAndLooks)
{
    // Kicker 7 at (0, 0), teammate 9 at (12, 3); the two opponents stand far back and only
    // put the offside line at 40.
    const Scene scene = [](rcsc_test::RecordingAgent& agent) {
        agent.builder().self({0.0, 0.0}).ball({0.5, 0.0}).teammate(9, {12.0, 3.0});
        agent.builder().opponent(1, {51.0, -30.0}).goalie();
        agent.builder().opponent(2, {40.0, 30.0});
    };
    rcsc_test::RecordingAgent agent;
    scene(agent);
    ready(agent);

    testing::internal::CaptureStdout();
    const bool kicked = Zentorik::best_pass(&agent, Zentorik::PASS_ALL, false);
    const std::string out = testing::internal::GetCapturedStdout();
    ASSERT_TRUE(kicked);
    const Zentorik::Pass pass = Zentorik::S_cached_pass_route.front();
    ASSERT_EQ(pass.receiver_->unum(), 9);
    ASSERT_EQ(pass.type_, Zentorik::PASS_THROUGH);
    EXPECT_EQ(out, "7-->9   thtough   \n");

    // The kick is the smart kick of up to three kicks toward the receive point at the
    // planned speed (0.96 of it at least).
    rcsc_test::RecordingAgent twin;
    scene(twin);
    ready(twin);
    ASSERT_TRUE(rcsc::Body_SmartKick(pass.receive_point_, pass.first_speed_, 0.96 * pass.first_speed_, 3)
                    .execute(&twin));
    expect_same_body(agent, twin);
    const rcsc::WorldModel& wm = agent.world();
    const auto* neck = agent.neckAs<rcsc::Neck_TurnToPoint>();
    ASSERT_TRUE(neck);

    // The receiver hears the point 1 m beyond the receive point (through pass).
    const auto heard = agent.heardSay();
    ASSERT_EQ(heard->pass().size(), 1u);
    EXPECT_EQ(heard->pass().front().receiver_, 9);
    const Vector2D told = pass.receive_point_ + (pass.receive_point_ - wm.ball().pos()).setLengthVector(1.0);
    EXPECT_LE(heard->pass().front().receive_pos_.dist(told), 0.2);

    // Without the ball at the foot nothing is kicked, said or looked at.
    rcsc_test::RecordingAgent away;
    scene(away);
    away.builder().ball({5.0, 0.0});
    ready(away);
    testing::internal::CaptureStdout();
    EXPECT_FALSE(Zentorik::best_pass(&away, Zentorik::PASS_ALL, false));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(away.queued().body, CommandRecord::Body::None);
    EXPECT_TRUE(away.sayMessages().empty());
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

TEST(OffsideBreaker, KickAndRunDribbleFirst)
{
    // A fresh player on the offside line (31) with nobody near: the kick-and-run dribble
    // takes the run; the neck scans.
    rcsc_test::RecordingAgent agent;
    breaker_scene(agent, {30.0, 10.0}, {31.0, -12.0}, rcsc::ServerParam::i().staminaMax());
    ready(agent);
    ASSERT_EQ(agent.world().offsideLineX(), 31.0);
    EXPECT_TRUE(agent.run(Bhv_OffsideBreaker(false)));
    EXPECT_EQ(agent.queued().body, CommandRecord::Body::Kick);
    EXPECT_TRUE(agent.neckAs<rcsc::Neck_ScanField>());
    EXPECT_TRUE(agent.intention());
}

TEST(OffsideBreaker, RunsTowardTheTargetOfItsWing)
{
    // On the offside line (31), too tired for the kick-and-run dribble, nobody near: the ball
    // is kicked ahead toward the goal, or on a wing (|y| above 15) toward its side 22 m out.
    struct Case {
        Vector2D self;
        Vector2D target;
    };
    const Case cases[] = {
        {{30.0, 20.0}, {52.0, 22.0}}, {{30.0, -20.0}, {52.0, -22.0}}, {{30.0, 15.5}, {52.0, 22.0}},
        {{30.0, 15.0}, {52.0, 0.0}},  {{30.0, 10.0}, {52.0, 0.0}},    {{30.0, -10.0}, {52.0, 0.0}},
    };
    for (const Case& c : cases) {
        const Scene scene = [&c](rcsc_test::RecordingAgent& agent) {
            breaker_scene(agent, c.self, {31.0, c.self.y > 0.0 ? -12.0 : 12.0}, TIRED);
        };
        std::ostringstream what;
        what << c.self;
        expect_run(scene, c.target, Outcome::Kick, what.str());
    }
}

TEST(OffsideBreaker, WhenTheRunStarts)
{
    // Tired, the offside line at 31 (no pass that far up): the run is the one-step kick to
    // (52, 0), or the dribble when an opponent stands near the point 6 m ahead. It starts 2 m
    // short of the line with nobody within 1 m outside the cone toward the target, or 8 m
    // short with nobody within 5 m there (8 m around the player).
    struct Case {
        const char* what;
        double self_x;
        Vector2D opp;  // relative to the player; (0, 0): none
        Outcome run;
    };
    const Case cases[] = {
        {"on the line, opponent 2 m behind", 29.5, {-2.0, 0.0}, Outcome::Kick},
        {"on the line, opponent 0.8 m behind", 29.5, {-0.8, 0.0}, Outcome::None},
        {"7 m short, nobody near", 24.0, {0.0, 0.0}, Outcome::Kick},
        {"9 m short, nobody near", 22.0, {0.0, 0.0}, Outcome::None},
        {"5 m short, opponent 6 m behind", 26.0, {-6.0, 0.0}, Outcome::Kick},
        {"5 m short, opponent 4.5 m behind", 26.0, {-4.5, 0.0}, Outcome::None},
        {"5 m short, opponent 4.5 m aside", 26.0, {0.0, 4.5}, Outcome::None},
        // In the cone toward the target it does not hold the run back, but it stands near
        // the point ahead.
        {"5 m short, opponent 3 m ahead", 26.0, {3.0, 0.0}, Outcome::Dribble},
    };
    for (const Case& c : cases) {
        const Scene scene = [&c](rcsc_test::RecordingAgent& agent) {
            breaker_scene(agent, {c.self_x, 0.0}, {31.0, -25.0}, TIRED);
            if (c.opp.r() > 0.0) agent.builder().opponent(3, Vector2D(c.self_x, 0.0) + c.opp);
        };
        expect_run(scene, {52.0, 0.0}, c.run, c.what);
    }
}

TEST(OffsideBreaker, KickAheadOnlyIntoFreeSpaceShortOfTheirGoal)
{
    struct Case {
        const char* what;
        Vector2D self;
        Vector2D line;  // the defender that sets the offside line
        Outcome run;
    };
    const Case cases[] = {
        // The point 6 m ahead, (35, 0), with the defender 5 m from it: dribble instead.
        {"opponent 5 m from the point ahead", {29.0, 0.0}, {35.0, 5.0}, Outcome::Dribble},
        {"opponent 6.5 m from the point ahead", {29.0, 0.0}, {35.0, 6.5}, Outcome::Kick},
        // At (40, 0) the point 6 m ahead lies at x 46: neither kick nor dribble, and the
        // line (41) is beyond 20, so no pass either.
        {"the point ahead at x 46", {40.0, 0.0}, {41.0, -15.0}, Outcome::None},
        {"the point ahead at x 44", {38.0, 0.0}, {39.0, -15.0}, Outcome::Kick},
    };
    for (const Case& c : cases) {
        const Scene scene = [&c](rcsc_test::RecordingAgent& agent) {
            breaker_scene(agent, c.self, c.line, TIRED);
        };
        expect_run(scene, {52.0, 0.0}, c.run, c.what);
    }
}

TEST(OffsideBreaker, PassReplacesTheDribbleIssuedBeforeIt)
{
    // Tired, near the offside line (15) with an opponent 3 m ahead, close to where the ball
    // would go: the breaker dribbles, then finds a pass to teammate 9 in free space, and the
    // pass is what the agent sends; the neck looks for the teammates.
    const Scene scene = [](rcsc_test::RecordingAgent& agent) {
        agent.builder().self({12.0, 0.0}).ball({12.5, 0.0}).selfStamina(TIRED).teammate(9, {13.5, -12.0});
        agent.builder().opponent(1, {50.0, 0.0}).goalie();
        agent.builder().opponent(2, {15.0, 25.0});
        agent.builder().opponent(3, {15.0, 1.5});
    };
    rcsc_test::RecordingAgent agent;
    scene(agent);
    ready(agent);
    ASSERT_EQ(agent.world().offsideLineX(), 15.0);

    testing::internal::CaptureStdout();
    const bool acted = agent.run(Bhv_OffsideBreaker(false));
    testing::internal::GetCapturedStdout();
    ASSERT_TRUE(acted);
    EXPECT_EQ(agent.intention(), nullptr);
    EXPECT_TRUE(agent.neckAs<rcsc::Neck_TurnToLowConfTeammate>());
    const auto heard = agent.heardSay();
    ASSERT_EQ(heard->pass().size(), 1u);
    EXPECT_EQ(heard->pass().front().receiver_, 9);

    // The queued kick is the planner's pass as best_pass kicks it on the same world.
    rcsc_test::RecordingAgent twin;
    scene(twin);
    ready(twin);
    testing::internal::CaptureStdout();
    ASSERT_TRUE(Zentorik::best_pass(&twin, Zentorik::PASS_ALL, false));
    testing::internal::GetCapturedStdout();
    expect_same_body(agent, twin);
}

TEST(OffsideBreaker, PassesOnlyNearALineShortOfX20)
{
    // Tired and too far from the line for the run; teammate 9 free ahead. A pass is tried
    // only when the line is short of x 20 and less than 20 m from the player.
    struct Case {
        const char* what;
        Vector2D self;
        double line;
        bool pass;
    };
    const Case cases[] = {
        {"line 15, 10 m ahead", {5.0, 0.0}, 15.0, true},
        {"line 20", {5.0, 0.0}, 21.0, false},
        {"line 15, 20 m ahead", {-6.5, 0.0}, 15.0, false},
        {"line 15, 19 m ahead", {-4.0, 0.0}, 15.0, true},
    };
    for (const Case& c : cases) {
        rcsc_test::RecordingAgent agent;
        breaker_scene(agent, c.self, {c.line, 25.0}, TIRED);
        agent.builder().teammate(9, c.self + Vector2D(9.0, -10.0));
        ready(agent);
        // the defender, seen far off, is believed up to the rounding of its sight nearer
        ASSERT_NEAR(agent.world().offsideLineX(), c.line, 0.7) << c.what;
        testing::internal::CaptureStdout();
        const bool acted = agent.run(Bhv_OffsideBreaker(false));
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(acted, c.pass) << c.what;
        EXPECT_EQ(agent.queued().body, c.pass ? CommandRecord::Body::Kick : CommandRecord::Body::None) << c.what;
        EXPECT_EQ(agent.heardSay()->pass().size(), c.pass ? 1u : 0u) << c.what;
    }
}

TEST(OffsideBreaker, AdvanceWhenNothingElseActs)
{
    // At (40, 0) neither the run nor a pass acts: with the flag the ball is advanced and the
    // neck scans; without it nothing is queued.
    for (bool advance : {false, true}) {
        const Scene scene = [](rcsc_test::RecordingAgent& agent) {
            breaker_scene(agent, {40.0, 0.0}, {41.0, -15.0}, TIRED);
        };
        rcsc_test::RecordingAgent agent;
        scene(agent);
        ready(agent);
        EXPECT_EQ(agent.run(Bhv_OffsideBreaker(advance)), advance);
        if (!advance) {
            EXPECT_EQ(agent.queued().body, CommandRecord::Body::None);
            continue;
        }
        EXPECT_TRUE(agent.neckAs<rcsc::Neck_ScanField>());
        rcsc_test::RecordingAgent twin;
        scene(twin);
        ready(twin);
        rcsc::Body_AdvanceBall2009().execute(&twin);
        expect_same_body(agent, twin);
    }
}

TEST(OffsideBreaker, NearestOpponentInTheSector)
{
    // Two opponents 3 m from the player inside the sector: the first of the list wins; one
    // nearer but not seen for 11 cycles, a ghost and one outside the sector do not count.
    rcsc_test::RecordingAgent agent;
    agent.builder().self({0.0, 0.0}).ball({0.5, 0.0});
    agent.builder().opponent(2, {-3.0, 0.0});
    agent.builder().opponent(3, {0.0, -3.0});
    agent.builder().opponent(4, {-1.0, 0.0}).posCount(11);
    agent.builder().opponent(5, {0.0, 1.0}).ghost();
    agent.builder().opponent(6, {2.0, 0.0});
    ready(agent);
    const rcsc::Sector2D behind(Vector2D(0.0, 0.0), 0.0, 8.0, 45.0, -45.0);
    const rcsc::PlayerObject* nearest = Bhv_OffsideBreaker(false).getNearestOppInSector(&agent, behind, 10);
    ASSERT_TRUE(nearest);
    const rcsc::PlayerObject* first = nullptr;
    for (const rcsc::PlayerObject* p : agent.world().opponentsFromSelf()) {
        if (p->unum() == 2 || p->unum() == 3) {
            first = p;
            break;
        }
    }
    EXPECT_EQ(nearest, first);
    EXPECT_EQ(Bhv_OffsideBreaker(false).getNearestOppInSector(&agent, behind, 12)->unum(), 4);
}

TEST(OffsideBreaker, PassToAFreeReceiverAhead)
{
    // Tired, too far from the line for the run, the directions seen 5 cycles ago (only direct
    // passes to teammate 9's spot, which faces the ball's way). A point no more than 7 m ahead
    // is passed to when nobody is near it, it lies ahead of the player and beyond the line
    // less 15 m.
    struct Case {
        const char* what;
        Vector2D self;
        double line;
        Vector2D mate;
        bool pass;
    };
    const Case cases[] = {
        {"6 m ahead", {5.0, 0.0}, 15.0, {11.0, -8.0}, true},
        {"1 m behind the player", {5.0, 0.0}, 15.0, {4.0, -8.0}, false},
        {"0.5 m beyond the line less 15", {-5.0, 0.0}, 13.0, {-1.5, -8.0}, true},
        {"0.5 m short of the line less 15", {-5.0, 0.0}, 13.0, {-2.5, -8.0}, false},
    };
    for (const Case& c : cases) {
        rcsc_test::RecordingAgent agent;
        breaker_scene(agent, c.self, {c.line, 25.0}, TIRED);
        agent.builder().teammate(9, c.mate).body((c.mate - c.self).th().degree());
        agent.builder().update();
        agent.mutableWorld().setDirCount(5);
        ASSERT_NEAR(agent.world().offsideLineX(), c.line, 0.7) << c.what;
        // The planner has the pass either way; the breaker decides.
        ASSERT_TRUE(Zentorik::get_best_pass(agent.world(), Zentorik::PASS_ALL, false)) << c.what;
        testing::internal::CaptureStdout();
        const bool acted = agent.run(Bhv_OffsideBreaker(false));
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(acted, c.pass) << c.what;
        EXPECT_EQ(agent.heardSay()->pass().size(), c.pass ? 1u : 0u) << c.what;
        if (c.pass) {
            EXPECT_EQ(agent.heardSay()->pass().front().receiver_, 9) << c.what;
            EXPECT_TRUE(agent.neckAs<rcsc::Neck_TurnToLowConfTeammate>()) << c.what;
        }
    }
}
