// The shoot-out behaviour: the taker's order, the bystanders' circle, our goalie's places
// and the taker's quick shot, on small built worlds.
#include "program_fixture.h"

#include "defence/bhv_penalty_kick.h"

#include "queued_heading.h"
#include "recording_agent.h"

#include <rcsc/action/body_dribble.h>
#include <rcsc/action/body_go_to_point.h>
#include <rcsc/action/body_intercept.h>
#include <rcsc/action/body_kick_multi_step.h>
#include <rcsc/action/body_smart_kick.h>
#include <rcsc/action/neck_scan_field.h>
#include <rcsc/action/neck_turn_to_ball.h>
#include <rcsc/action/neck_turn_to_point.h>
#include <rcsc/param/player_type.h>
#include <rcsc/param/server_param.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <iostream>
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

    // The ball within 6 m ahead, the goalie facing along the goal line: it dashes at full
    // power to the line from the ball to the point behind the goal centre. With the ball on
    // that point's vertical (no line through it: our own y is kept) it is level already
    // and stays.
    struct EdgeCase {
        const char* name;
        Vector2D self;
        Vector2D ball;
        bool dash;
        double dash_dir;  // relative to the body: +y ahead, -y behind
    };
    const EdgeCase edges[] = {
        {"line above", {-50, 0}, {-46, 2}, true, 0.0},
        {"line below", {-50, 0}, {-46, -2}, true, 180.0},
        {"ball on the vertical behind the goal", {-55, 0}, {-54.5, 4}, false, 0.0},
    };
    for (const EdgeCase& c : edges) {
        SCOPED_TRACE(c.name);
        rcsc_test::RecordingAgent edge(rcsc::LEFT, 1, true);
        shoot_out(edge, 0, GameMode::PenaltyTaken_, rcsc::RIGHT);
        edge.builder().self(c.self, 90.0).ball(c.ball).update();
        EXPECT_TRUE(Bhv_PenaltyKick().doGoalieBasicMove(&edge));
        if (!c.dash) {
            EXPECT_NE(edge.queued().body, rcsc::CommandRecord::Body::Dash);
        } else {
            ASSERT_EQ(edge.queued().body, rcsc::CommandRecord::Body::Dash);
            EXPECT_DOUBLE_EQ(edge.queued().dash_power, 100.0);
            EXPECT_NEAR(std::fabs(edge.queued().dash_dir), c.dash_dir, 1.0e-6);
        }
    }
}

TEST(PenaltyKick, TakerInterceptsARollingBall)
{
    // Several kicks allowed, the ball 1.2 m ahead rolling off sideways: the taker runs for
    // where it will get the ball, not at the spot where the ball is now (straight ahead).
    rcsc_test::RecordingAgent agent(rcsc::LEFT, 11);
    shoot_out(agent, 1, GameMode::PenaltyTaken_, rcsc::LEFT, "penalty_onfield_r");
    agent.builder().self({36, 0}, 0.0).ball({37.2, 0}, {0.0, 1.0}).update();
    EXPECT_TRUE(Bhv_PenaltyKick().doKicker(&agent));
    ASSERT_NE(agent.queued().body, rcsc::CommandRecord::Body::None);
    EXPECT_GT(queued_heading(agent), 20.0);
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

// Which step runs: the taker's first kick once the ball is at its feet in penalty_ready, our
// goalie's catch in their penalty_taken, our goalie's setup after our kick.
TEST(PenaltyKick, EachModeRunsItsStep)
{
    // our taker ready at the ball, facing the goal it attacks: it kicks
    rcsc_test::RecordingAgent taker(rcsc::LEFT, 11);
    shoot_out(taker, 1, GameMode::PenaltyReady_, rcsc::LEFT, "penalty_onfield_r");
    taker.builder().self({41.5, 0}, 0.0).ball({42.0, 0}).update();
    EXPECT_TRUE(taker.run(Bhv_PenaltyKick()));
    EXPECT_EQ(taker.queued().body, rcsc::CommandRecord::Body::Kick);

    // their kick under way, the ball in our goalie's reach in front of it: a catch
    rcsc_test::RecordingAgent goalie(rcsc::LEFT, 1, true);
    shoot_out(goalie, 0, GameMode::PenaltyTaken_, rcsc::RIGHT);
    goalie.builder().self({-45.0, 0.0}, 0.0).ball({-44.5, 0.2}, {-0.5, 0.0}).update();
    EXPECT_TRUE(goalie.run(Bhv_PenaltyKick()));
    EXPECT_EQ(goalie.queued().body, rcsc::CommandRecord::Body::Catch);

    // our kick missed: our goalie goes to its place for their kick, (-39, 0)
    rcsc_test::RecordingAgent after(rcsc::LEFT, 1, true);
    shoot_out(after, 1, GameMode::PenaltyMiss_, rcsc::LEFT);
    after.builder().self({-45.0, 10.0}, 90.0).update();
    EXPECT_TRUE(after.run(Bhv_PenaltyKick()));
    EXPECT_LT(rcsc_test::angle_diff(queued_heading(after), dir_to(after, {-39.0, 0.0})), 1.5);
}

// The taker places itself behind the ball for a kick toward the goal it attacks (on our
// own goal's end: toward x = -52.5), then faces that goal.
TEST(PenaltyKick, TakerSetsUpBehindTheBallTowardTheGoal)
{
    rcsc_test::RecordingAgent agent(rcsc::LEFT, 11);
    shoot_out(agent, 1, GameMode::PenaltySetup_, rcsc::LEFT, "penalty_onfield_l");
    agent.builder().self({-41.58, 0.0}, 90.0).ball({-42.0, 0.0}).update();
    EXPECT_TRUE(agent.run(Bhv_PenaltyKick()));
    ASSERT_EQ(agent.queued().body, rcsc::CommandRecord::Body::Turn);
    EXPECT_LT(rcsc_test::angle_diff(agent.queuedTurnTo(), 180.0), 1.0);
}

// Still drifting sideways at the ball, the taker faces the goal from where the drift takes
// it next cycle: 3 degrees off the line from where it stands now.
TEST(PenaltyKick, TakerSetupFacesTheGoalFromWhereItDriftsTo)
{
    rcsc_test::RecordingAgent agent(rcsc::LEFT, 11);
    shoot_out(agent, 1, GameMode::PenaltySetup_, rcsc::LEFT, "penalty_onfield_l");
    agent.builder().self({-41.58, 0.0}, 170.0).selfVel({0.0, 0.6}).ball({-42.0, 0.0}).update();
    EXPECT_TRUE(agent.run(Bhv_PenaltyKick()));
    ASSERT_EQ(agent.queued().body, rcsc::CommandRecord::Body::Turn);
    const rcsc::WorldModel& wm = agent.world();
    const double turned = wm.self().playerType().effectiveTurn(agent.queued().turn_moment, wm.self().vel().r());
    const Vector2D next = wm.self().pos() + wm.self().vel();
    const double toward_goal = (Vector2D(-52.5, 0.0) - next).th().degree();
    ASSERT_GT(rcsc_test::angle_diff(toward_goal, 180.0), 2.5);
    EXPECT_LT(rcsc_test::angle_diff(170.0 + turned, toward_goal), 0.5);
}

// In penalty_ready a tired taker keeps placing once the ready wait is nearly over; earlier,
// or rested, it kicks.
TEST(PenaltyKick, TiredTakerKeepsPlacingLateInTheReadyWait)
{
    const rcsc::ServerParam& sp = rcsc::ServerParam::i();
    const struct {
        double stamina;
        int cycles;  // since the shoot-out state changed
        bool kicks;
    } cases[] = {
        {5000.0, 2, true},
        {5000.0, sp.penReadyWait() - 1, false},
        {sp.staminaMax(), sp.penReadyWait() - 1, true},
        // the bounds: late means more than penReadyWait - 3 cycles, tired more than 10 below
        // the maximum
        {5000.0, sp.penReadyWait() - 3, true},
        {5000.0, sp.penReadyWait() - 2, false},
        {sp.staminaMax() - 10.0, sp.penReadyWait() - 1, true},
        {sp.staminaMax() - 10.5, sp.penReadyWait() - 1, false},
    };
    for (const auto& c : cases) {
        rcsc_test::RecordingAgent agent(rcsc::LEFT, 11);
        shoot_out(agent, 1, GameMode::PenaltyReady_, rcsc::LEFT, "penalty_onfield_r");
        const long start = agent.world().time().cycle();
        agent.builder().time(start + c.cycles).self({41.5, 0}, 0.0).selfStamina(c.stamina).ball({42.0, 0}).update();
        Bhv_PenaltyKick().doKickerReady(&agent);
        EXPECT_EQ(agent.queued().body == rcsc::CommandRecord::Body::Kick, c.kicks)
            << c.stamina << " after " << c.cycles;
    }
}

// Late in the kick (more than penTakenWait - 25 cycles) the taker takes its single shot,
// which first lines the body up with the ball; earlier it starts its shot at once.
TEST(PenaltyKick, LateInTheKickTheTakerShootsOnce)
{
    const rcsc::ServerParam& sp = rcsc::ServerParam::i();
    // early the body faces the goal, late it stands 90 degrees off the ball at its feet
    const struct {
        int cycles;
        double body;
        rcsc::CommandRecord::Body command;
    } cases[] = {{10, 0.0, rcsc::CommandRecord::Body::Kick},
                 {sp.penTakenWait() - 20, -90.0, rcsc::CommandRecord::Body::Turn},
                 {sp.penTakenWait() - 25, 0.0, rcsc::CommandRecord::Body::Kick},
                 {sp.penTakenWait() - 25, -90.0, rcsc::CommandRecord::Body::Kick},
                 {sp.penTakenWait() - 24, -90.0, rcsc::CommandRecord::Body::Turn}};
    for (const auto& c : cases) {
        rcsc_test::RecordingAgent agent(rcsc::LEFT, 11);
        shoot_out(agent, 1, GameMode::PenaltyTaken_, rcsc::LEFT, "penalty_onfield_r");
        const long start = agent.world().time().cycle();
        agent.builder().time(start + c.cycles).self({41.5, 0}, c.body).ball({42.0, 0}).update();
        EXPECT_TRUE(Bhv_PenaltyKick().doShoot(&agent));
        EXPECT_EQ(agent.queued().body, c.command) << c.cycles;
    }
}

// Beyond 20 m from the goal line there is no shot; with a goalie on its line, the shot goes
// to a corner at the lowest speed the goalie cannot reach.
TEST(PenaltyKick, ShootTargetNeedsRangeAndBeatsTheGoalie)
{
    const rcsc::ServerParam& sp = rcsc::ServerParam::i();
    rcsc_test::RecordingAgent far(rcsc::LEFT, 11);
    shoot_out(far, 1, GameMode::PenaltyTaken_, rcsc::LEFT, "penalty_onfield_r");
    far.builder().self({30, 0}).ball({30.5, 0}).update();
    EXPECT_FALSE(Bhv_PenaltyKick().getShootTarget(&far, nullptr, nullptr));

    rcsc_test::RecordingAgent agent(rcsc::LEFT, 11);
    shoot_out(agent, 1, GameMode::PenaltyTaken_, rcsc::LEFT, "penalty_onfield_r");
    agent.builder().self({40, 0}).ball({40.5, 0});
    agent.builder().opponent(1, {52.0, 0.0}).goalie();
    agent.builder().update();
    Vector2D target;
    double speed = 0.0;
    ASSERT_TRUE(Bhv_PenaltyKick().getShootTarget(&agent, &target, &speed));
    EXPECT_NEAR(std::fabs(target.y), sp.goalHalfWidth() - 1.0, 1e-9);
    EXPECT_LE(speed, sp.ballSpeedMax());
}

// The single shot goes to the corner away from the goalie: the goalie's side when it stands
// off the centre, else the side its body does not face.
TEST(PenaltyKick, SingleShotGoesAwayFromTheGoalie)
{
    ServerParamScope params("(server_param (pen_allow_mult_kicks 0))");
    const rcsc::ServerParam& sp = rcsc::ServerParam::i();
    const struct {
        const char* name;
        Vector2D goalie;
        double body;
        double target_y;
    } cases[] = {
        {"goalie at y = +2", {51.0, 2.0}, 180.0, -(sp.goalHalfWidth() - 1.0)},
        {"goalie at y = -2", {51.0, -2.0}, 180.0, sp.goalHalfWidth() - 1.0},
        {"goalie central facing +y", {51.0, 0.2}, 100.0, -(sp.goalHalfWidth() - 1.0)},
        {"goalie central facing -y", {51.0, 0.2}, -100.0, sp.goalHalfWidth() - 1.0},
        {"goalie at y = 0.4 facing +y", {51.0, 0.4}, 100.0, -(sp.goalHalfWidth() - 1.0)},
        {"goalie at y = -0.4 facing +y", {51.0, -0.4}, 100.0, -(sp.goalHalfWidth() - 1.0)},
        {"goalie at y = -0.6 facing +y", {51.0, -0.6}, 100.0, sp.goalHalfWidth() - 1.0},
        {"goalie at y = 0.7 facing -y", {51.0, 0.7}, -100.0, -(sp.goalHalfWidth() - 1.0)},
    };
    for (const auto& c : cases) {
        rcsc_test::RecordingAgent agent(rcsc::LEFT, 11);
        shoot_out(agent, 1, GameMode::PenaltyTaken_, rcsc::LEFT, "penalty_onfield_r");
        agent.builder().self({41.5, 0}, 0.0).ball({42.0, 0});
        agent.builder().opponent(1, c.goalie).goalie().body(c.body);
        agent.builder().update();
        EXPECT_TRUE(Bhv_PenaltyKick().doOneKickShoot(&agent));
        ASSERT_EQ(agent.queued().body, rcsc::CommandRecord::Body::Kick) << c.name;
        const Vector2D target(sp.pitchHalfLength(), c.target_y);
        EXPECT_LT(rcsc_test::angle_diff(agent.queuedKickDir(), (target - Vector2D(42.0, 0.0)).th().degree()), 2.0)
            << c.name;
    }

    // The ball already on its way, or 30 degrees off the body: no kick.
    rcsc_test::RecordingAgent moving(rcsc::LEFT, 11);
    shoot_out(moving, 1, GameMode::PenaltyTaken_, rcsc::LEFT, "penalty_onfield_r");
    moving.builder().self({41.5, 0}, 0.0).ball({42.0, 0}, {0.5, 0.0}).update();
    EXPECT_FALSE(Bhv_PenaltyKick().doOneKickShoot(&moving));

    rcsc_test::RecordingAgent aside(rcsc::LEFT, 11);
    shoot_out(aside, 1, GameMode::PenaltyTaken_, rcsc::LEFT, "penalty_onfield_r");
    aside.builder().self({41.5, 0}, 30.0).ball({42.0, 0}).update();
    EXPECT_TRUE(Bhv_PenaltyKick().doOneKickShoot(&aside));
    EXPECT_EQ(aside.queued().body, rcsc::CommandRecord::Body::Turn);
}

// The dribble: a goalie still in its goal area is met with the zig-zag; one that came out
// within 25 m is passed on the side away from it, close to it with a single kick.
TEST(PenaltyKick, DribbleGoesRoundTheGoalie)
{
    const struct {
        const char* name;
        Vector2D self;
        Vector2D goalie;
        double min_dir;
        double max_dir;
        double min_speed;
        double max_speed;
    } cases[] = {
        // 30 m from the goalie (30 % 4 = 2): the zig-zag's first leg toward (52.5, +20)
        {"zig-zag", {20.0, 0.0}, {50.0, 0.0}, 5.0, 60.0, 0.0, 10.0},
        {"goalie out, 10 m away", {15.0, 0.0}, {25.0, 0.0}, -80.0, -40.0, 0.0, 10.0},
        {"goalie out, 3.6 m away", {22.0, 0.0}, {25.0, 2.0}, -80.0, -40.0, 1.6, 2.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        rcsc_test::RecordingAgent agent(rcsc::LEFT, 11);
        shoot_out(agent, 1, GameMode::PenaltyTaken_, rcsc::LEFT, "penalty_onfield_r");
        agent.builder().self(c.self, 0.0).ball(c.self + Vector2D(0.5, 0.0));
        agent.builder().opponent(1, c.goalie).goalie();
        agent.builder().update();
        EXPECT_TRUE(Bhv_PenaltyKick().doDribble(&agent));
        // the dribble may first turn toward its way
        double dir = queued_heading(agent);
        if (agent.queued().body == rcsc::CommandRecord::Body::Kick) {
            const Vector2D vel = agent.effector().queuedNextBallVel();
            dir = vel.th().degree();
            EXPECT_GE(vel.r(), c.min_speed);
            EXPECT_LE(vel.r(), c.max_speed);
        } else {
            EXPECT_EQ(c.min_speed, 0.0);  // the single kick kicks at once
        }
        EXPECT_GE(dir, c.min_dir);
        EXPECT_LE(dir, c.max_dir);
    }
}

// Our goalie waits 2 m behind the goal line and 25 m to our left (the left team's -y) at the
// end of the shoot-out; during the opponents' kicks (their setup and ready) it sets up at 39 m
// from the centre and, once there, turns side-on to the ball (along its goal line).
TEST(PenaltyKick, GoalieWaitsAndSetsUpAtTheShootOutsEnd)
{
    const struct {
        const char* name;
        GameMode::Type mode;
        rcsc::SideID taker;
        const char* onfield;
        Vector2D self;
        Vector2D expected;
    } cases[] = {
        {"waiting, far side", GameMode::PenaltyTaken_, rcsc::LEFT, "penalty_onfield_r", {40.0, 0.0}, {54.5, -25.0}},
        {"setting up, near side", GameMode::PenaltySetup_, rcsc::RIGHT, "penalty_onfield_l", {-45.0, 10.0},
         {-39.0, 0.0}},
        {"setting up, far side", GameMode::PenaltySetup_, rcsc::RIGHT, "penalty_onfield_r", {45.0, 10.0},
         {39.0, 0.0}},
        {"their taker ready, near side", GameMode::PenaltyReady_, rcsc::RIGHT, "penalty_onfield_l",
         {-45.0, 10.0}, {-39.0, 0.0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        rcsc_test::RecordingAgent agent(rcsc::LEFT, 1, true);
        shoot_out(agent, 1, c.mode, c.taker, c.onfield);
        agent.builder().self(c.self, 90.0 + (c.expected - c.self).th().degree()).update();
        EXPECT_TRUE(agent.run(Bhv_PenaltyKick()));
        EXPECT_LT(rcsc_test::angle_diff(queued_heading(agent), dir_to(agent, c.expected)), 1.5);
    }

    rcsc_test::RecordingAgent there(rcsc::LEFT, 1, true);
    shoot_out(there, 1, GameMode::PenaltySetup_, rcsc::RIGHT);
    there.builder().self({-39.0, 0.0}, 0.0).ball({-10.0, 0.0}).update();
    EXPECT_TRUE(Bhv_PenaltyKick().doGoalieSetup(&there));
    ASSERT_EQ(there.queued().body, rcsc::CommandRecord::Body::Turn);
}

// Our goalie during their single kick: a catch only inside the penalty area less 1 m, a ball
// at rest on the penalty spot met by the basic move (not the setup), a moving ball by the
// slide along the goal line.
TEST(PenaltyKick, GoalieCatchesInsideTheAreaAndSlidesAfterAShot)
{
    ServerParamScope params("(server_param (pen_allow_mult_kicks 0))");
    // 0.5 m in front of the reduced area's edge (x = -37): cleared, not caught
    rcsc_test::RecordingAgent edge(rcsc::LEFT, 1, true);
    shoot_out(edge, 0, GameMode::PenaltyTaken_, rcsc::RIGHT);
    edge.builder().self({-37.2, 0.0}, 0.0).ball({-36.7, 0.0}).update();
    EXPECT_TRUE(Bhv_PenaltyKick().doGoalie(&edge));
    EXPECT_EQ(edge.queued().body, rcsc::CommandRecord::Body::Kick);

    // the ball at rest on the penalty spot: the basic move steps out toward the ball's side
    // ((-40, -5), x step 5), where the setup would go to (-39, 0)
    rcsc_test::RecordingAgent spot(rcsc::LEFT, 1, true);
    shoot_out(spot, 0, GameMode::PenaltyTaken_, rcsc::RIGHT);
    spot.builder().self({-45.0, 5.0}, 180.0).ball({-10.0, 0.0}).update();
    EXPECT_TRUE(Bhv_PenaltyKick().doGoalie(&spot));
    EXPECT_LT(rcsc_test::angle_diff(queued_heading(spot), dir_to(spot, {-40.0, -5.0})), 1.5);

    // a slow shot under way, the body across the goal line: first onto the line (toward +y)
    rcsc_test::RecordingAgent shot(rcsc::LEFT, 1, true);
    shoot_out(shot, 0, GameMode::PenaltyTaken_, rcsc::RIGHT);
    shot.builder().self({-45.0, 0.0}, 0.0).ball({-20.0, 0.0}, {-0.5, 0.0}).update();
    EXPECT_TRUE(Bhv_PenaltyKick().doGoalie(&shot));
    EXPECT_LT(rcsc_test::angle_diff(queued_heading(shot), 90.0), 1.5);
}

// The slide: a body turned off the goal line comes back onto it on its own side; along the
// line the goalie dashes toward the ball's path, backward when the path crosses behind it,
// and stops once there.
TEST(PenaltyKick, GoalieSlidesAlongItsLineOntoTheBallsPath)
{
    const struct {
        const char* name;
        double body;
        Vector2D self;
        Vector2D ball_vel;
        rcsc::CommandRecord::Body command;
        double heading;  // where the turn or the full-power dash goes
    } cases[] = {
        {"body off the line, toward -y", -60.0, {-48.0, 0.0}, {-1.0, 0.0}, rcsc::CommandRecord::Body::Turn, -90.0},
        {"path ahead along the body", 90.0, {-48.0, -3.0}, {-1.0, 0.0}, rcsc::CommandRecord::Body::Dash, 90.0},
        {"path behind the body", 90.0, {-48.0, 3.0}, {-1.0, 0.0}, rcsc::CommandRecord::Body::Dash, -90.0},
        {"on the path", 90.0, {-48.0, 0.5}, {-1.0, 0.0}, rcsc::CommandRecord::Body::None, 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        rcsc_test::RecordingAgent agent(rcsc::LEFT, 1, true);
        shoot_out(agent, 0, GameMode::PenaltyTaken_, rcsc::RIGHT);
        agent.builder().self(c.self, c.body).ball({-30.0, 0.0}, c.ball_vel).update();
        EXPECT_TRUE(Bhv_PenaltyKick().doGoalieSlideChase(&agent));
        if (c.command == rcsc::CommandRecord::Body::None) {
            // stopping: no dash of any power
            EXPECT_LT(std::fabs(agent.queued().dash_power), 1.0);
            continue;
        }
        ASSERT_EQ(agent.queued().body, c.command);
        EXPECT_LT(rcsc_test::angle_diff(queued_heading(agent), c.heading), 1.0);
        if (c.command == rcsc::CommandRecord::Body::Dash) {
            EXPECT_NEAR(std::fabs(agent.queued().dash_power), 100.0, 1e-6);
        }
    }
}

// The basic move against their taker: with the ball 12 to 15 m ahead the step out is 3 m
// (5 m beyond), mirrored on the far side; with the ball within 6 m of the goalie's x it runs
// along its line toward the ball's path at full power while its stamina lasts.
TEST(PenaltyKick, GoalieBasicMoveStepsOutByTheBallsDistance)
{
    const struct {
        const char* name;
        const char* onfield;
        Vector2D self;
        double body;
        Vector2D ball;
        double stamina;
        Vector2D toward;
    } cases[] = {
        {"ball 13.7 m ahead", "penalty_onfield_l", {-45.0, 0.0}, 0.0, {-31.6, 3.0}, 8000.0, {-42.0, 10.0}},
        {"far side, ball 15.3 m ahead", "penalty_onfield_r", {45.0, 0.0}, 0.0, {30.0, 3.0}, 8000.0, {40.0, 10.0}},
        {"ball beside, along the line", "penalty_onfield_l", {-48.0, 0.0}, 90.0, {-44.0, 3.0}, 5000.0,
         {-48.0, 10.0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        rcsc_test::RecordingAgent agent(rcsc::LEFT, 1, true);
        shoot_out(agent, 0, GameMode::PenaltyTaken_, rcsc::RIGHT, c.onfield);
        agent.builder().self(c.self, c.body).selfStamina(c.stamina).ball(c.ball).update();
        EXPECT_TRUE(Bhv_PenaltyKick().doGoalieBasicMove(&agent));
        EXPECT_LT(rcsc_test::angle_diff(queued_heading(agent), dir_to(agent, c.toward)), 1.5);
        if (agent.queued().body == rcsc::CommandRecord::Body::Dash) {
            EXPECT_NEAR(std::fabs(agent.queued().dash_power), 100.0, 1e-6);
        }
    }
}

// The goalie's guard point for a ball: on the bisector of the angle the posts subtend at the
// ball, as far out as the ball's distance calls for (never nearer than the goal half width,
// nor within 1.5 m of the ball), a tenth nearer when the goalie stands off that line, and
// never behind the catch line; a ball right at the goal line gives that line level with the
// ball within the posts. The chase of the old goalie code is no longer used.
TEST(PenaltyKick, GoalieMovePosGuardsTheBisectorOfThePosts)
{
    const struct {
        Vector2D ball;
        Vector2D self;
        Vector2D expected;
    } cases[] = {
        {{-50.0, 10.0}, {0.0, 0.0}, {-51.42, 7.01}},
        {{-50.0, -10.0}, {0.0, 0.0}, {-51.42, -7.01}},
        {{-50.0, 3.0}, {0.0, 0.0}, {-51.42, 3.0}},
        {{-40.0, 0.0}, {-45.0, 0.0}, {-45.49, 0.0}},        // the goal half width out
        {{-40.0, 0.0}, {-50.0, 5.0}, {-46.191, 0.0}},       // off the bisector: 0.9 of it
        {{0.0, 0.0}, {-45.0, 0.0}, {-44.1304, 0.0}},        // far ball: farther out
        {{-48.0, 0.0}, {-50.0, 0.0}, {-49.5, 0.0}},         // 1.5 m short of the ball
        {{-30.0, 15.0}, {-45.0, 0.0}, {-47.1473, 4.3018}},
        {{-30.0, -15.0}, {-45.0, -3.0}, {-46.5526, -4.6729}},
        {{-48.9, 30.0}, {-50.0, 5.0}, {-51.42, 7.8723}},    // kept on the catch line
        {{10.0, -20.0}, {-40.0, -3.0}, {-44.1213, -2.8768}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "ball " << c.ball << " self " << c.self);
        const Vector2D p = Bhv_PenaltyKick().getGoalieMovePos(c.ball, c.self);
        EXPECT_NEAR(p.x, c.expected.x, 1.0e-3);
        EXPECT_NEAR(p.y, c.expected.y, 1.0e-3);
    }

    rcsc_test::RecordingAgent agent(rcsc::LEFT, 1, true);
    shoot_out(agent, 0, GameMode::PenaltyTaken_, rcsc::RIGHT);
    agent.builder().self({-45.0, 0.0}).ball({-44.5, 0.0}).update();
    EXPECT_FALSE(Bhv_PenaltyKick().doGoalieChaseBall(&agent));
    EXPECT_EQ(agent.queued().body, rcsc::CommandRecord::Body::None);
}

// The dribble's other ways: with no goalie known straight on toward the goal,
// and the zig-zag's legs by the gap to a goalie still on its line (18, 12 and 6 m exactly
// belong to the shorter leg), switching sides every 2 m of the distance to the goalie.
TEST(PenaltyKick, DribbleLegsByTheGapToTheGoalie)
{
    const struct {
        const char* name;
        Vector2D self;
        bool goalie;
        Vector2D goalie_pos;
        Vector2D target;  // the way the ball or the player goes
    } cases[] = {
        {"no goalie", {20.0, 0.0}, false, {0.0, 0.0}, {60.0, 0.0}},
        {"gap 20: the 20 m leg", {30.0, 0.0}, true, {50.0, 0.0}, {52.5, -20.0}},
        {"gap 18: the 40 m leg", {32.0, 0.0}, true, {50.0, 0.0}, {52.5, -40.0}},
        {"gap 14: the 40 m leg", {36.0, 0.0}, true, {50.0, 0.0}, {52.5, -40.0}},
        {"gap 15: the 40 m leg", {35.0, 0.0}, true, {50.0, 0.0}, {52.5, -40.0}},
        {"gap 16: the 40 m leg, the other side", {34.0, 0.0}, true, {50.0, 0.0}, {52.5, 40.0}},
        {"gap 13: the 40 m leg, the other side", {37.0, 0.0}, true, {50.0, 0.0}, {52.5, 40.0}},
        {"gap 12: the 15 m leg", {38.0, 0.0}, true, {50.0, 0.0}, {52.5, -15.0}},
        {"gap 9: the 15 m leg", {41.0, 0.0}, true, {50.0, 0.0}, {52.5, -15.0}},
        {"gap 6: the last leg", {44.0, 0.0}, true, {50.0, 0.0}, {52.5, -15.0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        rcsc_test::RecordingAgent agent(rcsc::LEFT, 11);
        shoot_out(agent, 1, GameMode::PenaltyTaken_, rcsc::LEFT, "penalty_onfield_r");
        agent.builder().self(c.self, 0.0).ball(c.self + Vector2D(0.5, 0.0));
        if (c.goalie) agent.builder().opponent(1, c.goalie_pos).goalie();
        agent.builder().update();
        EXPECT_TRUE(Bhv_PenaltyKick().doDribble(&agent));
        double dir = queued_heading(agent);
        if (agent.queued().body == rcsc::CommandRecord::Body::Kick) {
            dir = agent.effector().queuedNextBallVel().th().degree();
        }
        const double want = (c.target - c.self).th().degree();
        EXPECT_LT(rcsc_test::angle_diff(dir, want), 15.0);
    }
}

// With one kick allowed, a taker away from the ball walks up to it at full power first.
TEST(PenaltyKick, SingleKickTakerWalksUpToTheBall)
{
    ServerParamScope params("(server_param (pen_allow_mult_kicks 0))");
    rcsc_test::RecordingAgent agent(rcsc::LEFT, 11);
    shoot_out(agent, 1, GameMode::PenaltyTaken_, rcsc::LEFT, "penalty_onfield_r");
    agent.builder().self({39.0, 0.0}, 0.0).ball({42.0, 0.0}).update();
    EXPECT_TRUE(Bhv_PenaltyKick().doOneKickShoot(&agent));
    ASSERT_EQ(agent.queued().body, rcsc::CommandRecord::Body::Dash);
    EXPECT_NEAR(agent.queued().dash_power, rcsc::ServerParam::i().maxPower(), 1e-6);
}

// The basic move with the ball beside the goalie: a body across the goal line turns onto it
// first; along the line with low stamina the goalie walks at 0.8 of what its recovery carries.
TEST(PenaltyKick, GoalieBasicMoveBesideTheBallTurnsOntoTheLineAndSavesStamina)
{
    rcsc_test::RecordingAgent across(rcsc::LEFT, 1, true);
    shoot_out(across, 0, GameMode::PenaltyTaken_, rcsc::RIGHT);
    across.builder().self({-48.0, 0.0}, 0.0).ball({-44.0, 3.0}).update();
    EXPECT_TRUE(Bhv_PenaltyKick().doGoalieBasicMove(&across));
    ASSERT_EQ(across.queued().body, rcsc::CommandRecord::Body::Turn);
    EXPECT_LT(rcsc_test::angle_diff(across.queuedTurnTo(), 90.0), 1.0);

    // The line from the ball's reach point to the point behind the goal passes the goalie's
    // x at y = 1.86: forward along a body facing +y.
    rcsc_test::RecordingAgent tired(rcsc::LEFT, 1, true);
    shoot_out(tired, 0, GameMode::PenaltyTaken_, rcsc::RIGHT);
    tired.builder().self({-48.0, 0.0}, 90.0).selfStamina(2000.0).ball({-44.0, 3.0}).update();
    EXPECT_TRUE(Bhv_PenaltyKick().doGoalieBasicMove(&tired));
    ASSERT_EQ(tired.queued().body, rcsc::CommandRecord::Body::Dash);
    const double sustainable = tired.world().self().playerType().staminaIncMax() * tired.world().self().recovery();
    EXPECT_NEAR(tired.queued().dash_power, 0.8 * sustainable, 1e-6);
}

// The dash that brings the goalie onto the line runs toward y = 1.86 whichever way along the
// goal line the body faces: a body facing -y dashes backward.
TEST(PenaltyKick, GoalieBasicMoveDashesTowardTheLineWhicheverWayItFaces)
{
    struct Case {
        double body;
        double stamina;
        double power;  // 0: 0.8 of what the recovery sustains
    };
    const Case cases[] = {
        {90.0, 2000.0, 0.0}, {-90.0, 2000.0, 0.0}, {90.0, 4000.0, 100.0}, {-90.0, 4000.0, 100.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "body " << c.body << ", stamina " << c.stamina);
        rcsc_test::RecordingAgent agent(rcsc::LEFT, 1, true);
        shoot_out(agent, 0, GameMode::PenaltyTaken_, rcsc::RIGHT);
        agent.builder().self({-48.0, 0.0}, c.body).selfStamina(c.stamina).ball({-44.0, 3.0}).update();
        EXPECT_TRUE(Bhv_PenaltyKick().doGoalieBasicMove(&agent));
        ASSERT_EQ(agent.queued().body, rcsc::CommandRecord::Body::Dash);
        const double power = c.power > 0.0 ? c.power
                                            : 0.8 * agent.world().self().playerType().staminaIncMax()
                                                  * agent.world().self().recovery();
        // Forward along +y, backward along -y (sent as a dash toward 180 degrees): either way
        // the step goes toward +y.
        const double step_y =
            agent.queued().dash_power * std::sin((c.body + agent.queued().dash_dir) * M_PI / 180.0);
        EXPECT_NEAR(agent.queued().dash_power, power, 1e-6);
        EXPECT_GT(step_y, 0.0);
    }
}

// The basic move's two tolerances by the ball's distance d from the goalie: their taker counts
// as level with the goalie within 1.4 m of |y| (0.7 from d < 17, 0.5 from d < 12, 0.4 from
// d < 9), and then the goalie runs at it (a dash straight ahead); else it steps out toward
// (x + step, y - 10), the step 5 m (3 from d < 15, 1.5 from d < 12, none from d < 7). A
// distance on a bound belongs to the farther band.
TEST(PenaltyKick, GoalieBasicMoveBandsByTheBallsDistance)
{
    const struct {
        double d;        // ball straight ahead of the goalie at (-45, 0) facing +x
        double taker_y;  // the taker stands 0.5 m behind the ball
        double step;     // < 0: runs at the taker
    } cases[] = {
        {6.5, 0.35, -1.0}, {6.5, 0.45, 0.0},  {7.0, 0.45, 1.5},   {8.0, 0.35, -1.0}, {8.0, 0.45, 1.5},
        {9.0, 0.45, -1.0}, {9.0, 0.55, 1.5},  {10.0, 0.45, -1.0}, {10.0, 0.55, 1.5}, {12.0, 0.65, -1.0},
        {12.0, 0.75, 3.0}, {13.0, 0.65, -1.0}, {13.0, 0.75, 3.0}, {15.0, 0.75, 5.0}, {16.0, 0.65, -1.0},
        {16.0, 0.75, 5.0}, {17.0, 1.3, -1.0}, {17.0, 1.5, 5.0},   {20.0, 1.3, -1.0}, {20.0, 1.5, 5.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "d " << c.d << ", taker y " << c.taker_y);
        rcsc_test::RecordingAgent agent(rcsc::LEFT, 1, true);
        shoot_out(agent, 0, GameMode::PenaltyTaken_, rcsc::RIGHT);
        const Vector2D me(-45.0, 0.0);
        agent.builder().self(me, 0.0).ball(me + Vector2D(c.d, 0.0));
        agent.builder().opponent(11, me + Vector2D(c.d + 0.5, c.taker_y));
        agent.builder().update();
        ASSERT_DOUBLE_EQ(agent.world().ball().distFromSelf(), c.d);
        EXPECT_TRUE(Bhv_PenaltyKick().doGoalieBasicMove(&agent));
        if (c.step < 0.0) {
            EXPECT_EQ(agent.queued().body, rcsc::CommandRecord::Body::Dash);
        } else {
            ASSERT_EQ(agent.queued().body, rcsc::CommandRecord::Body::Turn);
            EXPECT_LT(rcsc_test::angle_diff(queued_heading(agent), dir_to(agent, me + Vector2D(c.step, -10.0))), 1.0);
        }
    }
}

// In penalty_setup a taker away from the ball first walks to its place behind it (the step
// is the setup's answer, so the behaviour reports it as done).
TEST(PenaltyKick, TakerSetupWalksUpBehindTheBallFirst)
{
    rcsc_test::RecordingAgent agent(rcsc::LEFT, 11);
    shoot_out(agent, 1, GameMode::PenaltySetup_, rcsc::LEFT, "penalty_onfield_r");
    agent.builder().self({30.0, 0.0}, 0.0).ball({41.5, 0.0}).update();
    EXPECT_TRUE(agent.run(Bhv_PenaltyKick()));
    ASSERT_EQ(agent.queued().body, rcsc::CommandRecord::Body::Dash);
    EXPECT_GT(agent.queued().dash_power, 0.0);
}

// A taker that got past the goalie (and is within 35 m of the goal line) shoots at the goal
// centre: the very kick of a 3 m/s multi-step kick there; a taker 36 m out, or one only
// level with the goalie, dribbles on.
TEST(PenaltyKick, DribblerPastTheGoalieShootsAtTheGoal)
{
    const struct {
        const char* name;
        Vector2D self;
        Vector2D goalie;
        bool shoots;
    } cases[] = {
        {"past the goalie, 7.5 m out", {45.0, 0.0}, {40.0, 3.0}, true},
        {"past the goalie, 34 m out", {18.5, 0.0}, {14.0, 3.0}, true},
        {"past the goalie, 35 m out", {17.5, 0.0}, {13.0, 3.0}, true},
        {"past the goalie, 36 m out", {16.5, 0.0}, {12.0, 3.0}, false},
        {"level with the goalie", {45.0, 0.0}, {45.0, 3.0}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        rcsc_test::RecordingAgent agents[2] = {rcsc_test::RecordingAgent(rcsc::LEFT, 11),
                                               rcsc_test::RecordingAgent(rcsc::LEFT, 11)};
        for (rcsc_test::RecordingAgent& agent : agents) {
            shoot_out(agent, 1, GameMode::PenaltyTaken_, rcsc::LEFT, "penalty_onfield_r");
            agent.builder().self(c.self, 0.0).ball(c.self + Vector2D(0.5, 0.0));
            agent.builder().opponent(1, c.goalie).goalie();
            agent.builder().update();
        }
        EXPECT_TRUE(Bhv_PenaltyKick().doDribble(&agents[0]));
        ASSERT_TRUE(rcsc::Body_KickMultiStep(Vector2D(52.5, 0.0), 3.0, false).execute(&agents[1]));
        const Vector2D vel = agents[0].effector().queuedNextBallVel();
        const Vector2D shot = agents[1].effector().queuedNextBallVel();
        const bool the_shot = agents[0].queued().body == rcsc::CommandRecord::Body::Kick && vel.dist(shot) < 1.0e-9;
        EXPECT_EQ(the_shot, c.shoots) << vel << " " << shot;
    }
}

// A taker running for the ball looks at the ball when its place is not fresh from this
// cycle's sight, else at the goalie, and with no goalie known scans the field.
TEST(PenaltyKick, TakerRunningForTheBallLooksAtTheBallOrTheGoalie)
{
    struct Case {
        int ball_count;
        bool goalie;
        int neck;  // 0: the ball, 1: the goalie, 2: a scan
    };
    for (const Case& c : {Case{1, true, 0}, Case{0, true, 1}, Case{0, false, 2}}) {
        SCOPED_TRACE(testing::Message() << "ball count " << c.ball_count << ", goalie " << c.goalie);
        rcsc_test::RecordingAgent agent(rcsc::LEFT, 11);
        shoot_out(agent, 1, GameMode::PenaltyTaken_, rcsc::LEFT, "penalty_onfield_r");
        agent.builder().self({36.0, 0.0}, 0.0).ball({40.0, 0.0}, {0.0, 0.0}, c.ball_count);
        if (c.goalie) agent.builder().opponent(1, {50.0, 2.0}).goalie();
        agent.builder().update();
        ASSERT_FALSE(agent.world().self().isKickable());
        EXPECT_TRUE(Bhv_PenaltyKick().doKicker(&agent));
        EXPECT_EQ(agent.neckAs<rcsc::Neck_TurnToBall>() != nullptr, c.neck == 0);
        EXPECT_EQ(agent.neckAs<rcsc::Neck_TurnToPoint>() != nullptr, c.neck == 1);
        EXPECT_EQ(agent.neckAs<rcsc::Neck_ScanField>() != nullptr, c.neck == 2);
    }
}

// Our goalie during their single kick, at the bounds of its rules: a ball 0.5 m inside the
// reduced penalty area (x = -37) is caught; a ball at rest exactly 1 m inside the penalty
// spot's distance still meets the basic move, not the setup; a ball behind the goalie is
// intercepted keeping the recovery; and the goalie's tackle, when it is worth it, comes first.
TEST(PenaltyKick, GoalieRulesOnTheirBounds)
{
    ServerParamScope params("(server_param (pen_allow_mult_kicks 0))");
    const rcsc::ServerParam& sp = rcsc::ServerParam::i();

    rcsc_test::RecordingAgent inside(rcsc::LEFT, 1, true);
    shoot_out(inside, 0, GameMode::PenaltyTaken_, rcsc::RIGHT);
    inside.builder().self({-38.0, 0.0}, 0.0).ball({-37.5, 0.0}).update();
    EXPECT_TRUE(Bhv_PenaltyKick().doGoalie(&inside));
    EXPECT_EQ(inside.queued().body, rcsc::CommandRecord::Body::Catch);

    // The ball at x = -(52.5 - pen_dist_x - 1): the basic move steps out toward
    // (-40, -5), the setup would go to (-39, 0).
    const double bound = sp.pitchHalfLength() - sp.penDistX() - 1.0;
    rcsc_test::RecordingAgent spot(rcsc::LEFT, 1, true);
    shoot_out(spot, 0, GameMode::PenaltyTaken_, rcsc::RIGHT);
    spot.builder().self({-45.0, 5.0}, 180.0).ball({-bound, 0.0}).update();
    EXPECT_TRUE(Bhv_PenaltyKick().doGoalie(&spot));
    EXPECT_LT(rcsc_test::angle_diff(queued_heading(spot), dir_to(spot, {-40.0, -5.0})), 1.5);

    // The ball 2 m behind the goalie, the stamina 50 above where recovery falls.
    rcsc_test::RecordingAgent behind(rcsc::LEFT, 1, true);
    shoot_out(behind, 0, GameMode::PenaltyTaken_, rcsc::RIGHT);
    behind.builder().self({-45.0, 0.0}, 180.0).selfStamina(sp.recoverDecThrValue() + 50.0);
    behind.builder().ball({-47.0, 0.0}).update();
    EXPECT_TRUE(Bhv_PenaltyKick().doGoalieBasicMove(&behind));
    ASSERT_EQ(behind.queued().body, rcsc::CommandRecord::Body::Dash);
    EXPECT_GT(behind.queued().dash_power, 0.0);
    EXPECT_LE(behind.queued().dash_power, 49.0);

    // Their taker at the ball right in front of the goalie.
    rcsc_test::RecordingAgent tackle(rcsc::LEFT, 1, true);
    shoot_out(tackle, 0, GameMode::PenaltyTaken_, rcsc::RIGHT);
    tackle.builder().self({-45.0, 0.0}, 0.0).ball({-44.5, 0.0});
    tackle.builder().opponent(11, {-43.9, 0.0});
    tackle.builder().update();
    EXPECT_TRUE(Bhv_PenaltyKick().doGoalieBasicMove(&tackle));
    EXPECT_EQ(tackle.queued().body, rcsc::CommandRecord::Body::Tackle);
}

// The simulated shot picks the corner the goalie cannot reach: with the goalie off the centre
// on either side, the corner 1 m inside the far post.
TEST(PenaltyKick, ShootTargetTakesTheFarCorner)
{
    const rcsc::ServerParam& sp = rcsc::ServerParam::i();
    for (const double goalie_y : {2.0, -2.0}) {
        SCOPED_TRACE(goalie_y);
        rcsc_test::RecordingAgent agent(rcsc::LEFT, 11);
        shoot_out(agent, 1, GameMode::PenaltyTaken_, rcsc::LEFT, "penalty_onfield_r");
        agent.builder().self({40, 0}).ball({40.5, 0});
        agent.builder().opponent(1, {52.0, goalie_y}).goalie();
        agent.builder().update();
        Vector2D target;
        double speed = 0.0;
        ASSERT_TRUE(Bhv_PenaltyKick().getShootTarget(&agent, &target, &speed));
        EXPECT_DOUBLE_EQ(target.x, sp.pitchHalfLength());
        EXPECT_DOUBLE_EQ(target.y, goalie_y > 0.0 ? 1.0 - sp.goalHalfWidth() : sp.goalHalfWidth() - 1.0);
        EXPECT_LE(speed, sp.ballSpeedMax());
    }
}

namespace {

using PenaltyStep = bool (Bhv_PenaltyKick::*)(rcsc::PlayerAgent*);

// The body command of one shoot-out scene, left player `unum` with our first kick set up:
// the whole behaviour when `step` is null, else that step alone.
rcsc::CommandRecord shoot_out_command(int unum, GameMode::Type mode, rcsc::SideID kicker, PenaltyStep step)
{
    rcsc_test::RecordingAgent agent(rcsc::LEFT, unum, unum == 1);
    shoot_out(agent, 1, mode, kicker);
    agent.builder().self({-36.0, 6.0}, 0.0).ball({-41.5, 0.0}).update();
    Bhv_PenaltyKick behaviour;
    if (step) {
        (behaviour.*step)(&agent);
    } else {
        behaviour.execute(&agent);
    }
    return agent.queued();
}

bool same_command(const rcsc::CommandRecord& a, const rcsc::CommandRecord& b)
{
    return a.body == b.body && a.dash_power == b.dash_power && a.dash_dir == b.dash_dir
           && a.turn_moment == b.turn_moment && a.kick_power == b.kick_power && a.kick_dir == b.kick_dir;
}

}  // namespace

// Which step each player runs in each phase of the shoot-out: the taker (11) and our goalie
// act only in the phases of their own side's kick, everybody else waits. Each scene is
// checked against the step it must run and against the step a wrong dispatch would run. Run
// in a child process of its own: the bystanders' wait counts its calls in the process.
TEST(PenaltyKickDeathTest, EachPlayerRunsTheStepOfItsRoleInEachPhase)
{
    struct Case {
        GameMode::Type mode;
        rcsc::SideID kicker;
        int unum;
        PenaltyStep expected;
        PenaltyStep other;
    };
    const Case cases[] = {
        {GameMode::PenaltySetup_, rcsc::LEFT, 11, &Bhv_PenaltyKick::doKickerSetup, &Bhv_PenaltyKick::doKickerWait},
        {GameMode::PenaltySetup_, rcsc::RIGHT, 11, &Bhv_PenaltyKick::doKickerWait, &Bhv_PenaltyKick::doKickerSetup},
        {GameMode::PenaltySetup_, rcsc::LEFT, 1, &Bhv_PenaltyKick::doGoalieWait, &Bhv_PenaltyKick::doGoalieSetup},
        {GameMode::PenaltySetup_, rcsc::RIGHT, 1, &Bhv_PenaltyKick::doGoalieSetup, &Bhv_PenaltyKick::doGoalieWait},
        {GameMode::PenaltySetup_, rcsc::RIGHT, 5, &Bhv_PenaltyKick::doKickerWait, &Bhv_PenaltyKick::doGoalieSetup},
        {GameMode::PenaltyReady_, rcsc::LEFT, 11, &Bhv_PenaltyKick::doKickerReady, &Bhv_PenaltyKick::doKickerWait},
        {GameMode::PenaltyReady_, rcsc::RIGHT, 11, &Bhv_PenaltyKick::doKickerWait, &Bhv_PenaltyKick::doKickerReady},
        {GameMode::PenaltyReady_, rcsc::LEFT, 1, &Bhv_PenaltyKick::doGoalieWait, &Bhv_PenaltyKick::doGoalieSetup},
        {GameMode::PenaltyReady_, rcsc::RIGHT, 1, &Bhv_PenaltyKick::doGoalieSetup, &Bhv_PenaltyKick::doGoalieWait},
        {GameMode::PenaltyReady_, rcsc::RIGHT, 5, &Bhv_PenaltyKick::doKickerWait, &Bhv_PenaltyKick::doGoalieSetup},
        {GameMode::PenaltyTaken_, rcsc::LEFT, 11, &Bhv_PenaltyKick::doKicker, &Bhv_PenaltyKick::doKickerWait},
        {GameMode::PenaltyTaken_, rcsc::RIGHT, 11, &Bhv_PenaltyKick::doKickerWait, &Bhv_PenaltyKick::doKicker},
        {GameMode::PenaltyTaken_, rcsc::LEFT, 1, &Bhv_PenaltyKick::doGoalieWait, &Bhv_PenaltyKick::doGoalie},
        {GameMode::PenaltyTaken_, rcsc::RIGHT, 1, &Bhv_PenaltyKick::doGoalie, &Bhv_PenaltyKick::doGoalieWait},
        {GameMode::PenaltyTaken_, rcsc::RIGHT, 5, &Bhv_PenaltyKick::doKickerWait, &Bhv_PenaltyKick::doGoalie},
        {GameMode::PenaltyMiss_, rcsc::LEFT, 1, &Bhv_PenaltyKick::doGoalieSetup, &Bhv_PenaltyKick::doGoalieWait},
        {GameMode::PenaltyMiss_, rcsc::RIGHT, 1, &Bhv_PenaltyKick::doGoalieWait, &Bhv_PenaltyKick::doGoalieSetup},
        {GameMode::PenaltyScore_, rcsc::LEFT, 1, &Bhv_PenaltyKick::doGoalieSetup, &Bhv_PenaltyKick::doGoalieWait},
        {GameMode::PenaltyScore_, rcsc::RIGHT, 1, &Bhv_PenaltyKick::doGoalieWait, &Bhv_PenaltyKick::doGoalieSetup},
        {GameMode::PenaltyScore_, rcsc::LEFT, 11, &Bhv_PenaltyKick::doKickerWait, &Bhv_PenaltyKick::doGoalieSetup},
        {GameMode::PenaltyOnfield_, rcsc::LEFT, 1, &Bhv_PenaltyKick::doGoalieWait, &Bhv_PenaltyKick::doGoalieSetup},
        {GameMode::PenaltyOnfield_, rcsc::LEFT, 11, &Bhv_PenaltyKick::doKickerWait, &Bhv_PenaltyKick::doKickerSetup},
    };
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            int wrong = 0;
            for (const Case& c : cases) {
                const rcsc::CommandRecord got = shoot_out_command(c.unum, c.mode, c.kicker, nullptr);
                const rcsc::CommandRecord expected = shoot_out_command(c.unum, c.mode, c.kicker, c.expected);
                const rcsc::CommandRecord other = shoot_out_command(c.unum, c.mode, c.kicker, c.other);
                if (expected.body == rcsc::CommandRecord::Body::None || same_command(expected, other)
                    || !same_command(got, expected)) {
                    std::cerr << "mode " << c.mode << (c.kicker == rcsc::LEFT ? " ours #" : " theirs #") << c.unum
                              << '\n';
                    ++wrong;
                }
            }
            std::exit(wrong == 0 ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

// The bystanders' circle in a fresh process (the wait counts its calls in the process): a
// waiting player keeps its point on the circle for the first 79 calls, then moves 0.1 rad
// further round on every tenth call from the 80th on. Run in a child process of its own.
TEST(PenaltyKickDeathTest, BystandersMoveRoundTheCircleEveryTenthCallAfterTheSeventyFifth)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            bool ok = true;
            for (int call = 1; call <= 101; ++call) {
                // Player 5 at the centre facing +x turns toward its point at angle a on the
                // circle, that is toward 90 degrees - a, with a = 0.2 * 5 + the shift.
                rcsc_test::RecordingAgent agent(rcsc::LEFT, 5);
                shoot_out(agent, 1, GameMode::PenaltyTaken_, rcsc::LEFT);
                agent.builder().self({0.0, 0.0}, 0.0).update();
                Bhv_PenaltyKick().doKickerWait(&agent);
                const double a = (90.0 - agent.queuedTurnTo()) * M_PI / 180.0;
                const int steps = call < 80 ? 0 : (call - 70) / 10;
                if (agent.queued().body != rcsc::CommandRecord::Body::Turn || std::fabs(a - 1.0 - 0.1 * steps) > 0.01) {
                    ok = false;
                }
            }
            std::exit(ok ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

// A taker that has lost the ball (no interception to plan) walks at the ball's last place,
// at no more than one metre a cycle once it is 1.8 m away or more: the dash only tops its
// speed up to 1.0, here from 0.5 along the way.
TEST(PenaltyKick, TakerWithoutAnInterceptionWalksAtTheBallsLastPlace)
{
    rcsc_test::RecordingAgent agent(rcsc::LEFT, 11);
    shoot_out(agent, 1, GameMode::PenaltyTaken_, rcsc::LEFT, "penalty_onfield_r");
    agent.builder().self({36.0, 0.0}, 0.0).selfVel({0.5, 0.0}).ball({39.0, 0.0}, {0.0, 0.0}, 31).update();
    ASSERT_FALSE(agent.world().ball().posValid());
    EXPECT_TRUE(Bhv_PenaltyKick().doKicker(&agent));
    ASSERT_EQ(agent.queued().body, rcsc::CommandRecord::Body::Dash);
    const double rate = agent.world().self().playerType().dashPowerRate() * agent.world().self().effort();
    EXPECT_NEAR(agent.queued().dash_power, 0.5 / rate, 0.5);
    EXPECT_NEAR(agent.queued().dash_dir, 0.0, 1e-9);
    EXPECT_TRUE(agent.neckAs<rcsc::Neck_TurnToBall>());
}

// With the ball at its feet the taker shoots when it has a shot, else it dribbles on: out of
// range (20 m or more from the goal line) nothing but the dribble, in range with a goalie off
// to one side the shot, not the dribble.
TEST(PenaltyKick, TakerAtTheBallShootsInRangeAndDribblesOutOfIt)
{
    const struct {
        const char* what;
        Vector2D self;
        PenaltyStep expected;
        PenaltyStep other;
    } cases[] = {
        {"out of range", {25.0, 0.0}, &Bhv_PenaltyKick::doDribble, nullptr},
        {"in range", {40.0, 0.0}, &Bhv_PenaltyKick::doShoot, &Bhv_PenaltyKick::doDribble},
    };
    const auto command = [](const Vector2D& self, PenaltyStep step) {
        rcsc_test::RecordingAgent agent(rcsc::LEFT, 11);
        shoot_out(agent, 1, GameMode::PenaltyTaken_, rcsc::LEFT, "penalty_onfield_r");
        agent.builder().self(self, 0.0).ball(self + Vector2D(0.5, 0.0));
        agent.builder().opponent(1, {51.0, 5.0}).goalie();
        agent.builder().update();
        EXPECT_TRUE((Bhv_PenaltyKick().*step)(&agent));
        return agent.queued();
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const rcsc::CommandRecord got = command(c.self, &Bhv_PenaltyKick::doKicker);
        const rcsc::CommandRecord expected = command(c.self, c.expected);
        ASSERT_NE(expected.body, rcsc::CommandRecord::Body::None);
        EXPECT_TRUE(same_command(got, expected));
        if (c.other) {
            EXPECT_FALSE(same_command(got, command(c.self, c.other)));
        }
    }
}

// The corner without simulation, each rule on its bound: the goalie more than 3 m off the
// taker's line or less than 6 m ahead of it, inside |x| < 30, and then less than 7 m ahead or
// more than 6 m aside within 10 m. Every scene without the corner lies out of shooting range,
// so that no target is found at all.
TEST(PenaltyKick, GoalieInFrontOfTheTakerBounds)
{
    const struct {
        Vector2D self;
        Vector2D goalie;
        bool corner;
    } cases[] = {
        {{10.0, 0.0}, {16.0, 1.0}, false},   // 6 m ahead, on the line
        {{10.0, 0.0}, {15.9, 1.0}, true},
        {{10.0, 0.0}, {16.5, 3.0}, false},   // 3 m aside
        {{10.0, 0.0}, {16.5, 3.1}, true},
        {{24.0, 0.0}, {30.0, 4.0}, false},   // at x = 30
        {{24.0, 0.0}, {29.9, 4.0}, true},
        {{10.0, 0.0}, {17.0, 3.5}, false},   // 7 m ahead, 3.5 m aside
        {{10.0, 0.0}, {17.0, 6.0}, false},   // 6 m aside
        {{10.0, 0.0}, {17.0, 6.5}, true},    // 9.55 m away
        {{10.0, 0.0}, {18.0, 6.5}, false},   // 10.26 m away
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "self " << c.self << " goalie " << c.goalie);
        rcsc_test::RecordingAgent agent(rcsc::LEFT, 11);
        shoot_out(agent, 1, GameMode::PenaltyTaken_, rcsc::LEFT, "penalty_onfield_r");
        agent.builder().self(c.self).ball(c.self + Vector2D(0.5, 0));
        agent.builder().opponent(1, c.goalie).goalie();
        agent.builder().update();
        Vector2D target;
        double speed = 0.0;
        ASSERT_EQ(Bhv_PenaltyKick().getShootTarget(&agent, &target, &speed), c.corner);
        if (c.corner) {
            EXPECT_NEAR(target.x, 52.5, 1e-9);
            EXPECT_NEAR(target.y, -3.0, 1e-9);
            EXPECT_DOUBLE_EQ(speed, rcsc::ServerParam::i().ballSpeedMax() + 1.0);
        }
    }
}

// The simulated shot: from 1.2 up in steps of 0.4, the slowest speed at which the ball runs
// into the goal before the goalie (where it will be next cycle, its reach growing a metre a
// cycle and a metre per cycle unseen, up to five) can get to it, to the corner needing the
// lower speed (the first, the -y corner toward +x, on a tie); no shot when both need more
// than ballSpeedMax.
TEST(PenaltyKick, ShootTargetIsTheSlowestShotTheGoalieCannotReach)
{
    const double G = rcsc::ServerParam::i().goalHalfWidth();
    const struct {
        const char* what;
        const char* onfield;
        Vector2D ball;
        Vector2D goalie;
        Vector2D goalie_vel;
        int goalie_count;
        bool shot;
        double target_y;
        double speed;
    } cases[] = {
        {"goalie on the axis: a tie", "penalty_onfield_r", {40.5, 0}, {51, 0}, {0, 0}, 0, true, 1.0 - G, 2.8},
        {"goalie off to +y", "penalty_onfield_r", {40.5, 0}, {51, 1}, {0, 0}, 0, true, 1.0 - G, 2.4},
        {"goalie off to -y", "penalty_onfield_r", {40.5, 0}, {51, -1}, {0, 0}, 0, true, G - 1.0, 2.4},
        {"goalie moving to -y", "penalty_onfield_r", {40.5, 0}, {51, 0}, {0, -0.5}, 0, true, G - 1.0, 2.8},
        {"nearer the goal", "penalty_onfield_r", {45.5, 0}, {51, 0}, {0, 0}, 0, true, 1.0 - G, 2.0},
        {"goalie out, seen now", "penalty_onfield_r", {40.5, 0}, {49, 3}, {0, 0}, 0, true, 1.0 - G, 2.0},
        {"goalie out, unseen 1", "penalty_onfield_r", {40.5, 0}, {49, 3}, {0, 0}, 1, true, 1.0 - G, 2.4},
        {"goalie out, unseen 3", "penalty_onfield_r", {40.5, 0}, {49, 3}, {0, 0}, 3, true, 1.0 - G, 2.8},
        {"goalie out, unseen 5", "penalty_onfield_r", {40.5, 0}, {49, 3}, {0, 0}, 5, false, 0.0, 0.0},
        {"goalie aside, unseen 6 counts as 5", "penalty_onfield_r", {40.5, 0}, {45, 6}, {0, 0}, 6, true, 1.0 - G,
         2.0},
        {"goalie 7 m out, unseen 1", "penalty_onfield_r", {40.5, 0}, {47, 0}, {0, 0}, 1, false, 0.0, 0.0},
        {"our goal's end", "penalty_onfield_l", {-40.5, 0}, {-51, -1}, {0, 0}, 0, true, 1.0 - G, 2.4},
        // from 20 m the first speed tried is 0.06 x (distance + 5) = 1.52, above 1.2: 2.32 is
        // two steps on
        {"20 m out", "penalty_onfield_r", {33.0, 0}, {45, 6}, {0, 0}, 0, true, 1.0 - G, 2.324309},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        rcsc_test::RecordingAgent agent(rcsc::LEFT, 11);
        shoot_out(agent, 1, GameMode::PenaltyTaken_, rcsc::LEFT, c.onfield);
        const double toward_goal = c.ball.x > 0.0 ? 1.0 : -1.0;
        agent.builder().self(c.ball - Vector2D(0.5 * toward_goal, 0.0)).ball(c.ball);
        agent.builder().opponent(1, c.goalie).goalie().vel(c.goalie_vel).posCount(c.goalie_count);
        agent.builder().update();
        Vector2D target;
        double speed = 0.0;
        ASSERT_EQ(Bhv_PenaltyKick().getShootTarget(&agent, &target, &speed), c.shot);
        if (!c.shot) continue;
        EXPECT_NEAR(target.x, toward_goal * 52.5, 1e-9);
        EXPECT_NEAR(target.y, toward_goal * c.target_y, 1e-9);
        EXPECT_NEAR(speed, c.speed, 1e-6);
    }

    // The range without a goalie: from 20 m of the goal line (inclusive) and within the
    // penalty area's width, the goal's centre at ballSpeedMax.
    const double half_width = rcsc::ServerParam::i().penaltyAreaHalfWidth();
    const struct {
        Vector2D self;
        bool shot;
    } ranges[] = {
        {{32.5, 0.0}, true},
        {{32.4, 0.0}, false},
        {{40.0, half_width}, true},
        {{40.0, half_width + 0.1}, false},
    };
    for (const auto& r : ranges) {
        SCOPED_TRACE(testing::Message() << "self " << r.self);
        rcsc_test::RecordingAgent agent(rcsc::LEFT, 11);
        shoot_out(agent, 1, GameMode::PenaltyTaken_, rcsc::LEFT, "penalty_onfield_r");
        agent.builder().self(r.self).ball(r.self + Vector2D(0.5, 0.0)).update();
        EXPECT_EQ(Bhv_PenaltyKick().getShootTarget(&agent, nullptr, nullptr), r.shot);
    }
}

// Late in the kick, drifting sideways past the ball at its feet, the taker lines its body up
// with the ball as seen from where the drift takes it next cycle.
TEST(PenaltyKick, SingleShotTurnsToTheBallFromWhereTheTakerDriftsTo)
{
    const rcsc::ServerParam& sp = rcsc::ServerParam::i();
    rcsc_test::RecordingAgent agent(rcsc::LEFT, 11);
    shoot_out(agent, 1, GameMode::PenaltyTaken_, rcsc::LEFT, "penalty_onfield_r");
    const long start = agent.world().time().cycle();
    agent.builder().time(start + sp.penTakenWait() - 20).self({41.5, 0.0}, -40.0).selfVel({0.0, 0.3});
    agent.builder().ball({42.0, 0.0}).update();
    EXPECT_TRUE(Bhv_PenaltyKick().doShoot(&agent));
    ASSERT_EQ(agent.queued().body, rcsc::CommandRecord::Body::Turn);
    const rcsc::WorldModel& wm = agent.world();
    const double turned = wm.self().playerType().effectiveTurn(agent.queued().turn_moment, wm.self().vel().r());
    const double toward_ball = (wm.ball().pos() - (wm.self().pos() + wm.self().vel())).th().degree();
    ASSERT_GT(rcsc_test::angle_diff(toward_ball, 0.0), 20.0);
    EXPECT_LT(rcsc_test::angle_diff(-40.0 + turned, toward_ball), 0.5);
}

// The dribble's exact command: without a goalie toward the point 10 m on from the ball, dodging
// opponents; round a goalie on its line toward the leg's end point without dodging (the
// goalie is the one to beat).
TEST(PenaltyKick, DribbleCommandsTheDribbleOfItsLeg)
{
    const struct {
        const char* name;
        Vector2D self;
        bool goalie;
        Vector2D target;
        bool dodge;
        double body = 0.0;
        bool blocker = false;  // another opponent 2.5 m on along the body, 0.3 m aside
    } cases[] = {
        {"no goalie", {20.0, 0.0}, false, {30.5, 0.0}, true},
        {"no goalie, an opponent in the way", {20.0, 0.0}, false, {30.5, 0.0}, true, 0.0, true},
        {"gap 20: the 20 m leg", {30.0, 0.0}, true, {52.5, -20.0}, false},
        {"gap 20, facing the leg, an opponent in the way", {30.0, 0.0}, true, {52.5, -20.0}, false, -41.6, true},
        {"gap 16: the 40 m leg, the other side", {34.0, 0.0}, true, {52.5, 40.0}, false},
        {"gap 14: the 40 m leg", {36.0, 0.0}, true, {52.5, -40.0}, false},
        {"gap 9: the 15 m leg", {41.0, 0.0}, true, {52.5, -15.0}, false},
        {"gap 5: the last leg", {45.0, 0.0}, true, {52.5, 15.0}, false},
        {"gap 3: the last leg, the other side", {47.0, 0.0}, true, {52.5, -15.0}, false},
    };
    const auto scene = [](rcsc_test::RecordingAgent& agent, const Vector2D& self, bool goalie, double body,
                          bool blocker) {
        shoot_out(agent, 1, GameMode::PenaltyTaken_, rcsc::LEFT, "penalty_onfield_r");
        agent.builder().self(self, body).ball(self + Vector2D::polar2vector(0.5, body));
        if (goalie) agent.builder().opponent(1, {50.0, 0.0}).goalie();
        if (blocker) {
            agent.builder().opponent(5, self + Vector2D::polar2vector(2.5, body) + Vector2D::polar2vector(0.3, body + 90.0));
        }
        agent.builder().update();
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        rcsc_test::RecordingAgent agent(rcsc::LEFT, 11);
        scene(agent, c.self, c.goalie, c.body, c.blocker);
        EXPECT_TRUE(Bhv_PenaltyKick().doDribble(&agent));
        rcsc_test::RecordingAgent direct(rcsc::LEFT, 11);
        scene(direct, c.self, c.goalie, c.body, c.blocker);
        ASSERT_TRUE(direct.run(rcsc::Body_Dribble2008(c.target, 1.2, rcsc::ServerParam::i().maxPower(), 10, c.dodge)));
        EXPECT_TRUE(same_command(agent.queued(), direct.queued()));
    }

    // A goalie come out to x = 27, 27 m away less its unseen cycles: at 25 m or less the taker
    // steps 8 m on and 16 m aside, away from the goalie's side; at 26 m it dribbles at the
    // goal.
    const struct {
        Vector2D self;
        Vector2D goalie;
        int count;
        Vector2D target;
        bool smart_kick;  // near the goalie, short of x = 30: a smart kick instead of the dribble
    } outs[] = {
        {{0.0, 0.0}, {27.0, 0.0}, 3, {8.0, -16.0}, false},
        {{0.0, 0.0}, {27.0, 0.0}, 2, {8.0, -16.0}, false},
        {{0.0, 0.0}, {27.0, 0.0}, 1, {52.5, 0.0}, false},
        {{0.0, 0.0}, {27.0, -1.0}, 3, {8.0, 16.0}, false},
        {{30.0, 0.0}, {30.0, 2.0}, 0, {38.0, -16.0}, false},
        {{27.0, 0.0}, {29.0, 1.0}, 0, {35.0, -16.0}, true},
    };
    for (const auto& o : outs) {
        SCOPED_TRACE(testing::Message() << "self " << o.self << " goalie " << o.goalie << " unseen " << o.count);
        const auto out = [&o](rcsc_test::RecordingAgent& agent) {
            shoot_out(agent, 1, GameMode::PenaltyTaken_, rcsc::LEFT, "penalty_onfield_r");
            agent.builder().self(o.self, 0.0).ball(o.self + Vector2D(0.5, 0.0));
            agent.builder().opponent(1, o.goalie).goalie().posCount(o.count);
            agent.builder().update();
        };
        rcsc_test::RecordingAgent agent(rcsc::LEFT, 11);
        out(agent);
        EXPECT_TRUE(Bhv_PenaltyKick().doDribble(&agent));
        rcsc_test::RecordingAgent direct(rcsc::LEFT, 11);
        out(direct);
        if (o.smart_kick) {
            ASSERT_TRUE(direct.run(rcsc::Body_SmartKick(o.target, 1.8, 1.7, 1)));
        } else {
            ASSERT_TRUE(
                direct.run(rcsc::Body_Dribble2008(o.target, 1.2, rcsc::ServerParam::i().maxPower(), 10, false)));
        }
        EXPECT_TRUE(same_command(agent.queued(), direct.queued()));
    }
}

// Our goalie waits beside the goal of their kicks, on its own team's side of the field: the
// right team's at y = +25 (the left team's at -25), 2 m behind the line of the far goal.
TEST(PenaltyKick, RightGoalieWaitsOnItsSideBesideTheFarGoal)
{
    rcsc_test::RecordingAgent there(rcsc::RIGHT, 1, true);
    rcsc::WorldModel& wm = there.mutableWorld();
    wm.updatePlayMode("penalty_onfield_l", wm.time());
    wm.updatePlayMode("penalty_setup_r", wm.time());
    there.builder().mode(GameMode::PenaltyTaken_, rcsc::RIGHT);
    there.builder().self({54.3, 25.2}, 90.0).update();
    EXPECT_TRUE(there.run(Bhv_PenaltyKick()));
    ASSERT_EQ(there.queued().body, rcsc::CommandRecord::Body::Turn);
    EXPECT_LT(rcsc_test::angle_diff(there.queuedTurnTo(), dir_to(there, {27.25, 0.0})), 1.0);
}

// Our goalie catches their kick only inside its penalty area less a metre at the field side
// and at each touch line side (x within 15.5 m of its goal line, |y| within 19.16 m), at
// either end of the field, and only with the ball 0.05 m inside its catchable area; a ball
// at its feet outside that area is cleared instead.
TEST(PenaltyKick, GoalieCatchesOnlyInsideItsAreaLessAMetre)
{
    const double reach = 0.8;  // kickable as well as catchable
    const struct {
        const char* onfield;
        Vector2D ball;
        bool catches;
    } cases[] = {
        {"penalty_onfield_l", {-37.1, 0.0}, true},
        {"penalty_onfield_l", {-36.9, 0.0}, false},
        {"penalty_onfield_l", {-45.0, 19.1}, true},
        {"penalty_onfield_l", {-45.0, 19.25}, false},
        {"penalty_onfield_l", {-45.0, -19.1}, true},
        {"penalty_onfield_l", {-45.0, -19.25}, false},
        {"penalty_onfield_r", {37.1, 0.0}, true},
        {"penalty_onfield_r", {36.9, 0.0}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.onfield << " ball " << c.ball);
        rcsc_test::RecordingAgent agent(rcsc::LEFT, 1, true);
        shoot_out(agent, 0, GameMode::PenaltyTaken_, rcsc::RIGHT, c.onfield);
        const double goal_x = c.ball.x < 0.0 ? -52.5 : 52.5;
        const double facing = goal_x < 0.0 ? 0.0 : 180.0;
        agent.builder().self(c.ball + Vector2D::polar2vector(reach, facing + 180.0), facing).ball(c.ball).update();
        ASSERT_TRUE(agent.world().self().isKickable());
        EXPECT_TRUE(Bhv_PenaltyKick().doGoalie(&agent));
        EXPECT_EQ(agent.queued().body, c.catches ? rcsc::CommandRecord::Body::Catch : rcsc::CommandRecord::Body::Kick);
    }

    // The reach: 0.05 m inside the catchable area, not beyond.
    for (const double margin : {0.06, 0.04}) {
        SCOPED_TRACE(margin);
        rcsc_test::RecordingAgent agent(rcsc::LEFT, 1, true);
        shoot_out(agent, 0, GameMode::PenaltyTaken_, rcsc::RIGHT);
        agent.builder().self({-45.0, 0.0}, 0.0).update();
        const double d = agent.world().self().catchableArea() - margin;
        agent.builder().ball({-45.0 + d, 0.0}).update();
        EXPECT_TRUE(Bhv_PenaltyKick().doGoalie(&agent));
        EXPECT_EQ(agent.queued().body == rcsc::CommandRecord::Body::Catch, margin > 0.05);
    }
}

// A tired goalie walks to its places of the shoot-out keeping its recovery: no harder than
// the stamina above the recovery threshold allows (30 here).
TEST(PenaltyKick, TiredGoalieWalksToItsPlacesKeepingItsRecovery)
{
    const rcsc::ServerParam& sp = rcsc::ServerParam::i();
    const double room = 30.0;
    const struct {
        const char* what;
        int our_kicks;
        rcsc::SideID kicker;
        Vector2D self;
        double body;
    } cases[] = {
        {"to (-39, 0) for their kick", 0, rcsc::RIGHT, {-45.0, 0.0}, 0.0},
        {"beside the goal during ours", 1, rcsc::LEFT, {-54.5, -10.0}, -90.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        rcsc_test::RecordingAgent agent(rcsc::LEFT, 1, true);
        shoot_out(agent, c.our_kicks, GameMode::PenaltySetup_, c.kicker);
        agent.builder().self(c.self, c.body).selfStamina(sp.recoverDecThrValue() + 1.0 + room).update();
        EXPECT_TRUE(agent.run(Bhv_PenaltyKick()));
        ASSERT_EQ(agent.queued().body, rcsc::CommandRecord::Body::Dash);
        EXPECT_NEAR(agent.queued().dash_power, room, 1e-6);
    }
}
