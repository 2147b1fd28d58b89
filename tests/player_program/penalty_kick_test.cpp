// The shoot-out behaviour: the taker's order, the bystanders' circle, our goalie's places
// and the taker's quick shot, on small built worlds.
#include "program_fixture.h"

#include "defence/bhv_penalty_kick.h"

#include "recording_agent.h"

#include <rcsc/action/body_go_to_point.h>
#include <rcsc/action/body_intercept.h>
#include <rcsc/param/server_param.h>

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using rcsc::GameMode;
using rcsc::Vector2D;

namespace {

// Feeds `n` referee texts "penalty_setup_l" (and the on-field side) so that our left team
// has set up n kicks, then puts the world in `mode` of `side`.
void shoot_out(rcsc_test::RecordingAgent& agent, int our_kicks, GameMode::Type mode, rcsc::SideID side,
               const char* onfield = "penalty_onfield_l")
{
    rcsc::WorldModel& wm = agent.mutableWorld();
    wm.updatePlayMode(onfield, wm.time());
    for (int i = 0; i < our_kicks; ++i) wm.updatePlayMode("penalty_setup_l", wm.time());
    if (side == rcsc::RIGHT) wm.updatePlayMode("penalty_setup_r", wm.time());
    agent.builder().mode(mode, side);
}

}  // namespace

TEST(PenaltyKick, TakerOrderRunsFromElevenDown)
{
    struct Case {
        int counter;
        int taker;  // 0: nobody
    };
    const Case cases[] = {{0, 0}, {1, 11}, {2, 10}, {11, 1}, {12, 11}};
    for (const Case& c : cases) {
        for (int unum = 1; unum <= 11; ++unum) {
            rcsc_test::RecordingAgent agent(rcsc::LEFT, unum, unum == 1);
            shoot_out(agent, c.counter, GameMode::PenaltySetup_, rcsc::LEFT);
            agent.builder().update();
            EXPECT_EQ(Bhv_PenaltyKick().isKickTaker(&agent), unum == c.taker) << c.counter << " #" << unum;
        }
    }
}

TEST(PenaltyKick, BystanderWaitsOnTheCircle)
{
    // Player 5 before any phase shift heads for (8.5 sin 1, 8.5 cos 1) = (7.15, 4.59), not
    // for the point with sine and cosine swapped (4.59, 7.15): full power when far, half
    // power within 2 m, and a turn toward the point when facing elsewhere.
    const Vector2D p(8.5 * std::sin(1.0), 8.5 * std::cos(1.0));
    ASSERT_NEAR(p.x, 7.15, 0.01);
    ASSERT_NEAR(p.y, 4.59, 0.01);
    const double max_power = rcsc::ServerParam::i().maxPower();
    struct Case {
        Vector2D self;
        double body;
        rcsc::CommandRecord::Body command;
        double value;  // dash power, or the body direction the turn reaches
    };
    const Case cases[] = {
        {{7.15, -5.0}, 90.0, rcsc::CommandRecord::Body::Dash, max_power},
        {{7.15, 3.0}, 90.0, rcsc::CommandRecord::Body::Dash, 0.5 * max_power},
        {{0.0, 0.0}, 0.0, rcsc::CommandRecord::Body::Turn, (p - Vector2D(0, 0)).th().degree()},
        {{12.0, 0.0}, 0.0, rcsc::CommandRecord::Body::Turn, (p - Vector2D(12, 0)).th().degree()},
    };
    for (const Case& c : cases) {
        rcsc_test::RecordingAgent agent(rcsc::LEFT, 5);
        shoot_out(agent, 1, GameMode::PenaltyTaken_, rcsc::LEFT);
        agent.builder().self(c.self, c.body).update();
        EXPECT_TRUE(agent.run(Bhv_PenaltyKick()));
        ASSERT_EQ(agent.queued().body, c.command) << c.self;
        if (c.command == rcsc::CommandRecord::Body::Dash) {
            EXPECT_NEAR(agent.queued().dash_power, c.value, 1e-6) << c.self;
        } else {
            EXPECT_NEAR(c.body + agent.queued().turn_moment, c.value, 1.0) << c.self;
        }
    }
}

TEST(PenaltyKick, OurGoalieWaitsBesideTheGoalDuringOurKicks)
{
    // Left team, near side: (-54.5, -25), facing (-27.25, 0) once there.
    rcsc_test::RecordingAgent far_away(rcsc::LEFT, 1, true);
    shoot_out(far_away, 1, GameMode::PenaltyTaken_, rcsc::LEFT);
    far_away.builder().self({-54.5, -10.0}, -90.0).update();
    EXPECT_TRUE(far_away.run(Bhv_PenaltyKick()));
    EXPECT_EQ(far_away.queued().body, rcsc::CommandRecord::Body::Dash);

    rcsc_test::RecordingAgent there(rcsc::LEFT, 1, true);
    shoot_out(there, 1, GameMode::PenaltyTaken_, rcsc::LEFT);
    there.builder().self({-54.3, -25.2}, 90.0).update();
    EXPECT_TRUE(there.run(Bhv_PenaltyKick()));
    ASSERT_EQ(there.queued().body, rcsc::CommandRecord::Body::Turn);
    const double want = (Vector2D(-27.25, 0) - Vector2D(-54.3, -25.2)).th().degree();
    EXPECT_NEAR(90.0 + there.queued().turn_moment, want, 1.0);
}

TEST(PenaltyKick, GoalieInFrontOfTheTakerGivesTheCornerWithoutSimulation)
{
    const rcsc::ServerParam& sp = rcsc::ServerParam::i();
    struct Case {
        const char* onfield;
        Vector2D self;
        Vector2D goalie;
        Vector2D target;
    };
    const Case cases[] = {
        // Goalie right in front (|K.x - P.x| < 6, |K.x| < 30), above the taker: aim low.
        {"penalty_onfield_r", {10, 0}, {14, 1}, {sp.pitchHalfLength(), -3.0}},
        {"penalty_onfield_r", {10, 0}, {14, -1}, {sp.pitchHalfLength(), 3.0}},
        // On our own goal's end the taker attacks x = -52.5.
        {"penalty_onfield_l", {-10, 0}, {-14, -1}, {-sp.pitchHalfLength(), 3.0}},
    };
    for (const Case& c : cases) {
        rcsc_test::RecordingAgent agent(rcsc::LEFT, 11);
        shoot_out(agent, 1, GameMode::PenaltyTaken_, rcsc::LEFT, c.onfield);
        agent.builder().self(c.self).ball(c.self + Vector2D(0.5, 0));
        agent.builder().opponent(1, c.goalie).goalie();
        agent.builder().update();
        Vector2D target;
        double speed = 0.0;
        ASSERT_TRUE(Bhv_PenaltyKick().getShootTarget(&agent, &target, &speed)) << c.onfield;
        EXPECT_NEAR(target.x, c.target.x, 1e-9);
        EXPECT_NEAR(target.y, c.target.y, 1e-9);
        EXPECT_DOUBLE_EQ(speed, sp.ballSpeedMax() + 1.0);
    }
}

TEST(PenaltyKick, ShootTargetSimulationEndsAndRejectsAGoalieThatCoversBothCorners)
{
    // A goalie on the goal line with a huge position count is taken as reaching both
    // corners at every speed: no target; far from the goal there is no shot either.
    rcsc_test::RecordingAgent agent(rcsc::LEFT, 11);
    shoot_out(agent, 1, GameMode::PenaltyTaken_, rcsc::LEFT, "penalty_onfield_r");
    agent.builder().self({40, 0}).ball({40.5, 0});
    agent.builder().opponent(1, {51.5, 0}).goalie().posCount(5);
    agent.builder().update();
    EXPECT_FALSE(Bhv_PenaltyKick().getShootTarget(&agent, nullptr, nullptr));

    // Without a goalie, the goal centre at ballSpeedMax.
    rcsc_test::RecordingAgent alone(rcsc::LEFT, 11);
    shoot_out(alone, 1, GameMode::PenaltyTaken_, rcsc::LEFT, "penalty_onfield_r");
    alone.builder().self({40, 0}).ball({40.5, 0}).update();
    Vector2D target;
    double speed = 0.0;
    ASSERT_TRUE(Bhv_PenaltyKick().getShootTarget(&alone, &target, &speed));
    EXPECT_NEAR(target.x, 52.5, 1e-9);
    EXPECT_DOUBLE_EQ(speed, rcsc::ServerParam::i().ballSpeedMax());
}

TEST(PenaltyKick, NotAShootOutModeIsReportedAndRefused)
{
    const GameMode::Type modes[] = {GameMode::PlayOn, GameMode::BeforeKickOff, GameMode::KickOff_};
    for (GameMode::Type mode : modes) {
        rcsc_test::RecordingAgent agent;
        agent.builder().mode(mode, rcsc::LEFT).update();
        testing::internal::CaptureStderr();
        EXPECT_FALSE(agent.run(Bhv_PenaltyKick()));
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "Is current playmode not a Penalty Shootout???\n");
        EXPECT_EQ(agent.queued().body, rcsc::CommandRecord::Body::None);
    }
}

TEST(PenaltyKick, GoalieBasicMoveWithoutAnyOpponentSkipsTheTakerCase)
{
    // Ball 15.3 m in front of the goalie (y tolerance 0.7, x step 5). With a taker level
    // with the goalie, case a runs straight at the taker (a dash, nearly along the body);
    // with no opponent known, case b steps toward (P.x + 5, P.y + 10): a turn of about 63
    // degrees.
    struct Case {
        bool taker;
        rcsc::CommandRecord::Body command;
    };
    const Case cases[] = {{true, rcsc::CommandRecord::Body::Dash}, {false, rcsc::CommandRecord::Body::Turn}};
    for (const Case& c : cases) {
        rcsc_test::RecordingAgent agent(rcsc::LEFT, 1, true);
        shoot_out(agent, 0, GameMode::PenaltyTaken_, rcsc::RIGHT);
        agent.builder().self({-45, 0}, 0.0).ball({-30, 3});
        if (c.taker) agent.builder().opponent(11, {-30.5, 0.3});
        agent.builder().update();
        ASSERT_EQ(agent.world().opponents().empty(), !c.taker);
        EXPECT_TRUE(Bhv_PenaltyKick().doGoalieBasicMove(&agent));
        ASSERT_EQ(agent.queued().body, c.command) << c.taker;
        if (c.command == rcsc::CommandRecord::Body::Turn) {
            EXPECT_NEAR(agent.queued().turn_moment, (Vector2D(-40, 10) - Vector2D(-45, 0)).th().degree(), 1.0);
        } else {
            EXPECT_GT(agent.queued().dash_power, 0.0);
        }
    }

    // Ball level with the goal line point the line aims at: no division by zero.
    rcsc_test::RecordingAgent edge(rcsc::LEFT, 1, true);
    shoot_out(edge, 0, GameMode::PenaltyTaken_, rcsc::RIGHT);
    edge.builder().self({-50, 0}, 90.0).ball({-46, 2}).update();
    EXPECT_TRUE(Bhv_PenaltyKick().doGoalieBasicMove(&edge));
}

TEST(PenaltyKick, TakerChasesTheBallWithinDashSpeedZero)
{
    // Several kicks allowed, the ball 1 m away and rolling off: the taker still moves.
    rcsc_test::RecordingAgent agent(rcsc::LEFT, 11);
    shoot_out(agent, 1, GameMode::PenaltyTaken_, rcsc::LEFT, "penalty_onfield_r");
    agent.builder().self({36, 0}, 0.0).ball({37.2, 0}).update();
    EXPECT_TRUE(Bhv_PenaltyKick().doKicker(&agent));
    EXPECT_NE(agent.queued().body, rcsc::CommandRecord::Body::None);
}

TEST(PenaltyKick, SingleKickShootOutShootsFromTheSpotAtOnce)
{
    // One kick allowed and the ball at rest at the taker's feet: ballSpeedMax is out of reach
    // of one kick from rest, so the shot goes out as the fastest kick toward the goal instead
    // of no kick at all (which would end every kick as a miss by timeout).
    ServerParamScope params("(server_param (pen_allow_mult_kicks 0))");
    struct Case {
        GameMode::Type mode;
        const char* phase;
    };
    const Case cases[] = {{GameMode::PenaltyReady_, "ready"}, {GameMode::PenaltyTaken_, "taken"}};
    for (const Case& c : cases) {
        rcsc_test::RecordingAgent agent(rcsc::LEFT, 11);
        shoot_out(agent, 1, c.mode, rcsc::LEFT, "penalty_onfield_r");
        agent.builder().self({41.5, 0}, 0.0).ball({42.0, 0}).update();
        Bhv_PenaltyKick().execute(&agent);
        ASSERT_EQ(agent.queued().body, rcsc::CommandRecord::Body::Kick) << c.phase;
        EXPECT_NEAR(agent.queued().kick_power, rcsc::ServerParam::i().maxPower(), 1e-6) << c.phase;
        EXPECT_NEAR(agent.queued().kick_dir, 0.0, 5.0) << c.phase;
    }
}

TEST(PenaltyKick, GoalieDealsWithABallThatSlippedPastIt)
{
    // Their kick at our (left, near-side) goal, one kick allowed. The goalie stands side-on on
    // its line facing -y; the shot has rolled past it toward the goal.
    ServerParamScope params("(server_param (pen_allow_mult_kicks 0))");

    // Behind its back and kickable: no catch is possible there, so it clears.
    rcsc_test::RecordingAgent behind(rcsc::LEFT, 1, true);
    shoot_out(behind, 0, GameMode::PenaltyTaken_, rcsc::RIGHT);
    behind.builder().self({-39.0, 2.0}, -90.0).ball({-39.0, 2.6}, {-0.6, 0.05}).update();
    EXPECT_TRUE(Bhv_PenaltyKick().doGoalie(&behind));
    EXPECT_EQ(behind.queued().body, rcsc::CommandRecord::Body::Kick);

    // Beyond reach and rolling on: it goes after the ball instead of turning back onto its line
    // (which the next cycle's intercept would undo again).
    rcsc_test::RecordingAgent chases(rcsc::LEFT, 1, true);
    shoot_out(chases, 0, GameMode::PenaltyTaken_, rcsc::RIGHT);
    chases.builder().self({-39.0, 2.0}, 170.0).ball({-41.0, 2.3}, {-0.6, 0.05}).update();
    EXPECT_TRUE(Bhv_PenaltyKick().doGoalie(&chases));
    const rcsc::CommandRecord& cmd = chases.queued();
    ASSERT_NE(cmd.body, rcsc::CommandRecord::Body::None);
    if (cmd.body == rcsc::CommandRecord::Body::Turn) {
        EXPECT_GT(std::fabs(170.0 + cmd.turn_moment), 150.0);  // toward the ball, not onto the line
    } else {
        EXPECT_EQ(cmd.body, rcsc::CommandRecord::Body::Dash);
    }
}
