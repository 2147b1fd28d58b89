// The goalie's restart after its own catch: the timeline from the catch to the kick under
// the referee's drop-ball time, and the release point away from the opponents.
#include "program_fixture.h"
#include "recording_agent.h"

#include "defence/bhv_goalie_basic_move.h"
#include "defence/bhv_goalie_free_kick.h"

#include <rcsc/action/body_pass.h>
#include <rcsc/game/game_mode.h>
#include <rcsc/param/server_param.h>

#include <gtest/gtest.h>

#include <cfenv>
#include <string>
#include <vector>

using rcsc::CommandRecord;
using rcsc::Vector2D;
using rcsc_test::RecordingAgent;

namespace {

constexpr long CATCH_CYCLE = 100;

enum class See { EveryCycle, EvenCycles, Never };

struct Release {
    std::vector<long> moves;          // cycles of the move commands
    std::vector<Vector2D> move_points;
    std::vector<long> kicks;          // cycles of the kicks
    std::vector<long> other_commands; // cycles without a turn, move or kick
};

// The goalie (left 1) at (-50, 0) catches the ball at CATCH_CYCLE and holds it (the ball
// stays kickable, nobody else on the field); from the next cycle the mode is our
// goalie_catch_ball, and the free kick runs every cycle up to `last_cycle`.
Release run_release(See see, long last_cycle, double stamina = 8000.0, bool mate_near_goal = false,
                    double mate_x = -40.0)
{
    RecordingAgent agent(rcsc::LEFT, 1, true);
    agent.builder().time(CATCH_CYCLE).mode(rcsc::GameMode::PlayOn);
    if (mate_near_goal) agent.builder().teammate(2, {mate_x, 20.0});
    agent.builder().self({-50.0, 0.0}, 0.0).ball({-49.5, 0.0}).selfStamina(stamina).update();
    EXPECT_TRUE(agent.doCatch());
    agent.send();

    Release r;
    agent.builder().time(CATCH_CYCLE + 1).mode(rcsc::GameMode::GoalieCatch_, rcsc::LEFT, 0);
    for (long cycle = CATCH_CYCLE + 1; cycle <= last_cycle; ++cycle) {
        agent.clear();
        agent.builder().time(cycle);
        if (see == See::EveryCycle || (see == See::EvenCycles && cycle % 2 == 0)) agent.builder().seeNow();
        agent.builder().update();
        EXPECT_TRUE(agent.run(Bhv_GoalieFreeKick()));
        const CommandRecord& q = agent.queued();
        switch (q.body) {
        case CommandRecord::Body::Move:
            r.moves.push_back(cycle);
            r.move_points.push_back(q.move_pos);
            break;
        case CommandRecord::Body::Kick:
            r.kicks.push_back(cycle);
            break;
        case CommandRecord::Body::Turn:
        case CommandRecord::Body::None:  // a wait already facing its point
            break;
        default:
            r.other_commands.push_back(cycle);
        }
    }
    return r;
}

}  // namespace

// Two moves, the scanning in between, the second move, five cycles, the kick: the kick comes
// at most drop_ball_time - 10 cycles after the catch, and the full timeline (kick 101 cycles
// after the catch) stands when the referee leaves time enough or never drops the ball. A
// missing sight delays the kick only until that deadline.
TEST(GoalieFreeKick, ReleaseTimelineKeepsClearOfTheDropBall)
{
    struct Case {
        int drop_ball_time;
        See see;
        double stamina;
        long second_move;
        long kick;
        bool mate_near_goal = false;
    };
    const Case cases[] = {
        {100, See::EveryCycle, 8000.0, 185, 190},
        {100, See::Never, 8000.0, 185, 190},
        {100, See::EveryCycle, 4000.0, 185, 190},  // tired: no longer wait than the deadline
        {200, See::EveryCycle, 8000.0, 196, 201},
        {200, See::EvenCycles, 8000.0, 196, 202},  // the kick waits for a fresh sight
        {200, See::EveryCycle, 4000.0, 285, 290},  // tired: rests up to drop_ball_time - 15
        {200, See::EveryCycle, 8000.0, 285, 290, true},  // a teammate near our goal: likewise
        {111, See::EveryCycle, 8000.0, 196, 201},
        {0, See::EveryCycle, 8000.0, 196, 201},     // no drop ball at all
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("drop_ball_time " + std::to_string(c.drop_ball_time) + " stamina " + std::to_string(c.stamina)
                     + " see " + std::to_string(static_cast<int>(c.see)) + " mate " + std::to_string(c.mate_near_goal));
        ServerParamScope params("(server_param (drop_ball_time " + std::to_string(c.drop_ball_time) + "))");
        const Release r = run_release(c.see, c.kick + 30, c.stamina, c.mate_near_goal);

        ASSERT_EQ(r.moves.size(), 2u) << "the server allows two moves per catch";
        EXPECT_EQ(r.moves[0], CATCH_CYCLE + 3);
        EXPECT_EQ(r.move_points[0], Vector2D(-37.5, 13.0));
        EXPECT_EQ(r.moves[1], c.second_move);
        EXPECT_EQ(r.move_points[1], Vector2D(-43.0, 10.0));
        ASSERT_FALSE(r.kicks.empty());
        EXPECT_EQ(r.kicks.front(), c.kick);
        if (c.drop_ball_time > 0) {
            EXPECT_LE(r.kicks.front() - CATCH_CYCLE, c.drop_ball_time - 10);
        }
        EXPECT_TRUE(r.other_commands.empty()) << "first at cycle " << r.other_commands.front();
    }
}

// The scanning turns follow the cycle number (modulo 70), not the time since the catch.
TEST(GoalieFreeKick, ScanningTurnFollowsTheCycleNumber)
{
    RecordingAgent agent(rcsc::LEFT, 1, true);
    agent.builder().time(CATCH_CYCLE).self({-50.0, 0.0}, 0.0).ball({-49.5, 0.0}).update();
    agent.doCatch();
    agent.send();
    agent.builder().time(CATCH_CYCLE + 1).mode(rcsc::GameMode::GoalieCatch_, rcsc::LEFT, 0);

    const struct {
        long cycle;
        double turn;
    } expected[] = {{104, 120.0}, {115, 165.0}, {119, 120.0}, {125, 90.0}, {129, 60.0},
                    {132, 45.0},  {140, 30.0},  {160, 45.0},  {170, 90.0}};
    std::size_t next = 0;
    for (long cycle = CATCH_CYCLE + 1; cycle <= 170; ++cycle) {
        agent.clear();
        agent.builder().time(cycle).seeNow().update();
        agent.run(Bhv_GoalieFreeKick());
        if (next < std::size(expected) && expected[next].cycle == cycle) {
            ASSERT_EQ(agent.queued().body, CommandRecord::Body::Turn) << cycle;
            EXPECT_DOUBLE_EQ(agent.queued().turn_moment, expected[next].turn) << cycle;
            ++next;
        }
    }
    EXPECT_EQ(next, std::size(expected));
}

// Each band of the scanning sweep, at its first and its last cycle (modulo 70): 30 degrees
// up to 15, 45 to 23, 60 to 29, 90 to 33, 120 to 36, 165 to 48, then back down by 120 to 51,
// 90 to 55, 60 to 61 and 45 to 69.
TEST(GoalieFreeKick, ScanningTurnBandsEndWhereTheSweepSays)
{
    RecordingAgent agent(rcsc::LEFT, 1, true);
    agent.builder().time(CATCH_CYCLE).self({-50.0, 0.0}, 0.0).ball({-49.5, 0.0}).update();
    agent.doCatch();
    agent.send();
    agent.builder().time(CATCH_CYCLE + 1).mode(rcsc::GameMode::GoalieCatch_, rcsc::LEFT, 0);

    const struct {
        long cycle;  // CATCH_CYCLE + 4 = 104 is 34 modulo 70
        double turn;
    } expected[] = {{104, 120.0}, {106, 120.0}, {107, 165.0}, {118, 165.0}, {119, 120.0}, {121, 120.0},
                    {122, 90.0},  {125, 90.0},  {126, 60.0},  {131, 60.0},  {132, 45.0},  {139, 45.0},
                    {140, 30.0},  {155, 30.0},  {156, 45.0},  {163, 45.0},  {164, 60.0},  {169, 60.0},
                    {170, 90.0},  {173, 90.0},  {174, 120.0}};
    std::size_t next = 0;
    for (long cycle = CATCH_CYCLE + 1; cycle <= 174; ++cycle) {
        agent.clear();
        agent.builder().time(cycle).seeNow().update();
        agent.run(Bhv_GoalieFreeKick());
        if (next < std::size(expected) && expected[next].cycle == cycle) {
            ASSERT_EQ(agent.queued().body, CommandRecord::Body::Turn) << cycle;
            EXPECT_DOUBLE_EQ(agent.queued().turn_moment, expected[next].turn) << cycle;
            ++next;
        }
    }
    EXPECT_EQ(next, std::size(expected));
}

// Out of our own catch the goalie positions itself (never a move command).
TEST(GoalieFreeKick, WithoutOurCatchTheGoaliePositions)
{
    const struct {
        rcsc::GameMode::Type mode;
        rcsc::SideID side;
        Vector2D ball;
    } cases[] = {
        {rcsc::GameMode::GoalieCatch_, rcsc::RIGHT, {-49.5, 0.0}},  // their goalie's catch
        {rcsc::GameMode::GoalieCatch_, rcsc::LEFT, {-20.0, 0.0}},   // ours, ball not kickable
        {rcsc::GameMode::KickIn_, rcsc::LEFT, {-49.5, 0.0}},
    };
    for (const auto& c : cases) {
        RecordingAgent agent(rcsc::LEFT, 1, true);
        agent.builder().mode(c.mode, c.side, 10).self({-50.0, 0.0}, 0.0).ball(c.ball).update();
        EXPECT_TRUE(agent.run(Bhv_GoalieFreeKick()));
        EXPECT_NE(agent.queued().body, CommandRecord::Body::Move);
        EXPECT_NE(agent.queued().body, CommandRecord::Body::Kick);
    }
}

// A goalie_catch_ball of ours that this goalie's own catch did not start (its last catch
// long before, or none it sent at all): only the ball tells whether it is held. At the
// goalie's feet the restart goes on (a move, or past the deadline the release kick); out
// of its reach nothing is held and the goalie positions as in play, with the very command
// of its basic move.
TEST(GoalieFreeKick, WithoutItsOwnCatchOnlyABallAtItsFeetIsHeld)
{
    constexpr long NOW = 300;
    const struct {
        bool earlier_catch;
        Vector2D ball;
        bool held;
    } cases[] = {
        {true, {-49.5, 0.0}, true},
        {true, {-44.0, 8.0}, false},
        {true, {-51.2, 0.0}, false},  // just beyond its foot
        {false, {-49.5, 0.0}, true},
        {false, {-44.0, 8.0}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "ball " << c.ball << " earlier catch " << c.earlier_catch);
        RecordingAgent agent(rcsc::LEFT, 1, true);
        if (c.earlier_catch) {
            agent.builder().time(CATCH_CYCLE).self({-50.0, 0.0}, 0.0).ball({-49.5, 0.0}).update();
            ASSERT_TRUE(agent.doCatch());
            agent.send();
        }
        agent.builder().time(NOW).mode(rcsc::GameMode::GoalieCatch_, rcsc::LEFT, 2).seeNow();
        agent.builder().self({-50.0, 0.0}, 0.0).ball(c.ball).update();
        ASSERT_EQ(agent.world().self().isKickable(), c.held);
        agent.run(Bhv_GoalieBasicMove());
        const CommandRecord positioning = agent.queued();
        agent.clear();

        EXPECT_TRUE(agent.run(Bhv_GoalieFreeKick()));
        const CommandRecord& q = agent.queued();
        if (c.held) {
            // The restart goes on: its first move, or, with the moves spent already in
            // this goalie's restarts, the release kick (long past the deadline).
            EXPECT_TRUE(q.body == CommandRecord::Body::Move || q.body == CommandRecord::Body::Kick) << int(q.body);
        } else {
            ASSERT_NE(positioning.body, CommandRecord::Body::None);
            EXPECT_EQ(q.body, positioning.body);
            EXPECT_DOUBLE_EQ(q.dash_power, positioning.dash_power);
            EXPECT_DOUBLE_EQ(q.dash_dir, positioning.dash_dir);
            EXPECT_DOUBLE_EQ(q.turn_moment, positioning.turn_moment);
        }
    }
}

// The release point: the first of (-43, 10), (-43, -10), (-43, 0) with the least opponent
// pressure; an opponent standing on a candidate rules it out with an infinite score, which
// is reached without a division by zero (checked with the division trap on).
TEST(GoalieFreeKick, KickPointAvoidsOpponents)
{
    const struct {
        std::vector<Vector2D> opponents;
        Vector2D expected;
    } cases[] = {
        {{}, {-43.0, 10.0}},
        {{{-40.0, 12.0}}, {-43.0, -10.0}},
        {{{-40.0, 12.0}, {-40.0, -12.0}}, {-43.0, 0.0}},
        {{{-43.0, 10.0}}, {-43.0, -10.0}},                                 // on the first
        {{{-43.0, 10.0}, {-43.0, -10.0}}, {-43.0, 0.0}},                   // on two
        {{{-43.0, 10.0}, {-43.0, -10.0}, {-43.0, 0.0}}, {-43.0, 10.0}},    // on all: the first
    };
    for (const auto& c : cases) {
        RecordingAgent agent(rcsc::LEFT, 1, true);
        agent.builder().self({-50.0, 0.0}, 0.0).ball({-49.5, 0.0});
        int unum = 2;
        for (const Vector2D& p : c.opponents) agent.builder().opponent(unum++, p);
        agent.builder().update();

#ifdef FE_DIVBYZERO
        feclearexcept(FE_ALL_EXCEPT);
#endif
        const Vector2D point = Bhv_GoalieFreeKick().getKickPoint(&agent);
#ifdef FE_DIVBYZERO
        EXPECT_FALSE(fetestexcept(FE_DIVBYZERO)) << "a division by zero was raised";
#endif
        EXPECT_EQ(point, c.expected) << c.opponents.size() << " opponents";
    }
}

// Right after our catch the ball estimate still runs on (the server stops the ball in the
// goalie's hands unannounced): the goalie holds on to its restart, never tackles or dashes.
TEST(GoalieFreeKick, HeldBallWithALaggingEstimate)
{
    RecordingAgent agent(rcsc::LEFT, 1, true);
    agent.builder().time(CATCH_CYCLE).self({-50.0, 0.0}, 0.0).ball({-49.0, 0.0}).update();
    agent.doCatch();
    agent.send();
    agent.builder().time(CATCH_CYCLE + 1).mode(rcsc::GameMode::GoalieCatch_, rcsc::LEFT, 0);
    agent.builder().ball({-51.5, 0.3}, {-1.5, 0.2});  // predicted on toward the goal
    for (long cycle = CATCH_CYCLE + 1; cycle <= CATCH_CYCLE + 3; ++cycle) {
        agent.clear();
        agent.builder().time(cycle).update();
        ASSERT_FALSE(agent.world().self().isKickable());
        EXPECT_TRUE(agent.run(Bhv_GoalieFreeKick()));
        const CommandRecord::Body expected =
            cycle == CATCH_CYCLE + 3 ? CommandRecord::Body::Move : CommandRecord::Body::Turn;
        const CommandRecord::Body body = agent.queued().body;
        EXPECT_TRUE(body == expected || (expected == CommandRecord::Body::Turn && body == CommandRecord::Body::None))
            << "cycle " << cycle;
    }
}

// The release kick toward a teammate far up the field asks for more speed than one kick gives
// a ball at rest beside the goalie (as the server places the held ball): it still goes out, as
// fast as one kick can, where nothing was sent before and the referee dropped the ball.
TEST(GoalieFreeKick, AReleasePassTooFastForOneKickStillGoesOut)
{
    RecordingAgent agent(rcsc::LEFT, 1, true);
    const Vector2D self(-43.0, 10.0);
    agent.builder().time(5498).mode(rcsc::GameMode::GoalieCatch_, rcsc::LEFT, 90);
    agent.builder().self(self, -14.0).ball(self + Vector2D(0.38, -0.06)).seeNow();
    agent.builder().teammate(9, {-22.0, 25.0}).posCount(0);
    agent.builder().teammate(10, {-20.0, -5.0}).posCount(0);
    agent.builder().update();
    Vector2D point;
    double speed = 0.0;
    ASSERT_TRUE(rcsc::Body_Pass::get_best_pass(agent.world(), &point, &speed, nullptr));
    ASSERT_GT(speed, 2.7);  // beyond what one kick gives a ball at rest
    Bhv_GoalieFreeKick().doKick(&agent);
    EXPECT_EQ(agent.queued().body, CommandRecord::Body::Kick);
    // Toward the pass point, not a clearance.
    EXPECT_LT(rcsc_test::angle_diff(agent.queuedKickDir(), (point - agent.world().ball().pos()).th().degree()), 5.0);
}

// Waiting, the goalie faces the centre spot, or straight out along the area line when it
// stands at that line.
TEST(GoalieFreeKick, WaitFacesTheField)
{
    const struct {
        Vector2D self;
        Vector2D face;
    } cases[] = {
        {{-45.0, 5.0}, {0.0, 0.0}},
        {{-36.5, 5.0}, {-37.0, 0.0}},
    };
    for (const auto& c : cases) {
        RecordingAgent agent(rcsc::LEFT, 1, true);
        agent.builder().self(c.self, 150.0).ball(c.self + Vector2D(0.5, 0.0)).update();
        Bhv_GoalieFreeKick().doWait(&agent);
        ASSERT_EQ(agent.queued().body, CommandRecord::Body::Turn) << c.self;
        EXPECT_NEAR(rcsc_test::angle_diff(agent.queuedTurnTo(), (c.face - c.self).th().degree()), 0.0, 1.0) << c.self;
    }
}

// A teammate counts as near our goal up to x = -36: one at x = -37 keeps the rested goalie
// waiting up to drop_ball_time - 15, one at x = -35 does not.
TEST(GoalieFreeKick, ATeammateNearOurGoalIsOneBehindXMinus36)
{
    ServerParamScope params("(server_param (drop_ball_time 200))");
    for (const double mate_x : {-37.0, -35.0}) {
        SCOPED_TRACE(mate_x);
        const Release r = run_release(See::EveryCycle, 330, 8000.0, true, mate_x);
        ASSERT_EQ(r.moves.size(), 2u);
        EXPECT_EQ(r.moves[1], mate_x < -36.0 ? 285 : 196);
    }
}
