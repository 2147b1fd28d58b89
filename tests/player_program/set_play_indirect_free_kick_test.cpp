// The indirect free kick: who takes our kick, and the movers' detour round the ball at the
// opponents' kick.
#include "program_fixture.h"

#include "defence/bhv_set_play_indirect_free_kick.h"

#include "recording_agent.h"

#include <rcsc/action/neck_turn_to_ball.h>
#include <rcsc/action/neck_turn_to_ball_or_scan.h>
#include <rcsc/param/server_param.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

using rcsc::GameMode;
using rcsc::Vector2D;
using rcsc_test::RecordingAgent;

// Player 7 alone 0.5 m from the ball, or with our goalie nearer to it. Nobody takes the
// opponents' kick (which also gives the kick up); nobody takes ours in its first five
// cycles, and a given-up kick is cleared in that time; our goalie nearer to the ball takes
// ours.
TEST(SetPlayIndirectFreeKick, KickerOnlyAtOurKickAfterFiveCyclesAndNotBeforeANearerGoalie) {
    const struct {
        const char* name;
        GameMode::Type mode;
        rcsc::SideID side;
        int count;
        bool canceled_before;
        bool goalie_nearer;
        bool kicker;
        bool canceled_after;
    } cases[] = {
        {"our indirect kick", GameMode::IndFreeKick_, rcsc::LEFT, 10, false, false, true, false},
        {"their back pass", GameMode::BackPass_, rcsc::RIGHT, 10, false, false, true, false},
        {"their indirect kick", GameMode::IndFreeKick_, rcsc::RIGHT, 10, false, false, false, true},
        {"our back pass", GameMode::BackPass_, rcsc::LEFT, 10, false, false, false, true},
        {"fourth cycle", GameMode::IndFreeKick_, rcsc::LEFT, 4, false, false, false, false},
        {"fifth cycle", GameMode::IndFreeKick_, rcsc::LEFT, 5, false, false, true, false},
        {"given up, third cycle", GameMode::IndFreeKick_, rcsc::LEFT, 3, true, false, false, false},
        {"given up, tenth cycle", GameMode::IndFreeKick_, rcsc::LEFT, 10, true, false, false, true},
        {"our goalie nearer", GameMode::IndFreeKick_, rcsc::LEFT, 10, false, true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingAgent agent(rcsc::LEFT, 7);
        agent.builder().mode(c.mode, c.side, c.count).self({-0.5, 0.0}).ball({0.0, 0.0});
        if (c.goalie_nearer) agent.builder().teammate(1, {0.0, 0.3}).goalie();
        agent.builder().update();
        Bhv_SetPlayIndirectFreeKick::S_kicker_canceled = c.canceled_before;
        EXPECT_EQ(Bhv_SetPlayIndirectFreeKick({-0.5, 0.0}).isKicker(&agent), c.kicker);
        EXPECT_EQ(Bhv_SetPlayIndirectFreeKick::S_kicker_canceled, c.canceled_after);
    }
    Bhv_SetPlayIndirectFreeKick::S_kicker_canceled = false;
}

// A fresh process has given no kick up: alone at the ball after the first cycles, the player
// takes our kick. Run in a child process of its own.
TEST(SetPlayIndirectFreeKickDeathTest, AFreshProcessHasGivenNoKickUp) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            RecordingAgent agent(rcsc::LEFT, 7);
            agent.builder().mode(GameMode::IndFreeKick_, rcsc::LEFT, 10).self({-0.5, 0.0}).ball({0.0, 0.0});
            agent.builder().update();
            std::exit(Bhv_SetPlayIndirectFreeKick({-0.5, 0.0}).isKicker(&agent) ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

// The detour round the ball nests at most five deep: from depth 5 one more detour point is
// taken (10.5 m beside the ball), from depth 6 the target stays.
TEST(SetPlayIndirectFreeKick, DetourNestsAtMostFiveDeep) {
    RecordingAgent agent(rcsc::LEFT, 7);
    agent.builder().mode(GameMode::IndFreeKick_, rcsc::RIGHT, 10).self({-20.0, 0.0}).ball({0.0, 0.0});
    agent.builder().update();
    const Vector2D target(20.0, 0.0);
    const Vector2D last = Bhv_SetPlayIndirectFreeKick::get_avoid_circle_point(agent.world(), target, 5);
    EXPECT_NEAR(last.x, 0.0, 1e-6);
    EXPECT_NEAR(std::fabs(last.y), 10.5, 1e-6);
    EXPECT_EQ(Bhv_SetPlayIndirectFreeKick::get_avoid_circle_point(agent.world(), target, 6), target);
}

// The detour is taken whenever the ball stands near the straight path ahead of the player,
// also when the target lies nearer than the ball or off to the side: ball at (0, 0), the
// path passing it 6.8 m off (20 degrees off the ball's direction from 20 m away: one detour,
// square to the path on its side) and 7.7 m off (50 degrees off from 10 m away: detours
// until the way is clear, each 10.5 m from the ball).
TEST(SetPlayIndirectFreeKick, DetourForEveryPathPassingTheBallAhead) {
    const struct {
        const char* name;
        Vector2D self;
        double dir;   // of the path from the player
        double dist;  // of the target from the player
    } cases[] = {
        {"target nearer than the ball", {-20.0, 0.0}, 20.0, 19.0},
        {"path 50 degrees off the ball", {-10.0, 0.0}, 50.0, 15.0},
        {"path 50 degrees off, below", {-10.0, 0.0}, -50.0, 15.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingAgent agent(rcsc::LEFT, 7);
        agent.builder().mode(GameMode::IndFreeKick_, rcsc::RIGHT, 10).self(c.self).ball({0.0, 0.0});
        agent.builder().update();
        const Vector2D target = c.self + Vector2D::polar2vector(c.dist, c.dir);
        const Vector2D detour = Bhv_SetPlayIndirectFreeKick::get_avoid_circle_point(agent.world(), target, 0);
        EXPECT_NEAR(detour.r(), 10.5, 1e-6) << detour;
        EXPECT_GT(detour.y * c.dir, 0.0) << detour;
        if (c.dist > 16.0) {
            EXPECT_LT(detour.dist(Vector2D::polar2vector(10.5, c.dir + 90.0)), 1e-6) << detour;
        }
    }
}

// A mover's target at our kick is held 1 m behind the offside line, and moved 2.5 m away
// from a teammate within 2.5 m of it when that teammate was seen within the last 10 cycles.
TEST(SetPlayIndirectFreeKick, MoverTargetOneMetreOnsideAndClearOfARecentlySeenTeammate) {
    RecordingAgent agent(rcsc::LEFT, 7);
    agent.builder().mode(GameMode::IndFreeKick_, rcsc::LEFT, 10).self({-10.0, 0.0}).ball({0.0, 0.0});
    agent.builder().opponent(3, {10.0, -5.0});
    agent.builder().opponent(4, {12.0, 5.0});
    agent.builder().update();
    const double line = agent.world().offsideLineX();
    const Vector2D capped = Bhv_SetPlayIndirectFreeKick::our_move_target(agent.world(), {30.0, -20.0});
    EXPECT_NEAR(capped.x, line - 1.0, 1e-9);
    EXPECT_NEAR(capped.y, -20.0, 1e-9);

    const struct {
        Vector2D mate;
        int count;
        Vector2D target;
    } cases[] = {
        {{-5.0, 12.0}, 10, {-5.0, 7.5}},   // 2 m off, seen 10 cycles ago: 4.5 m away
        {{-5.0, 12.0}, 11, {-5.0, 10.0}},  // seen 11 cycles ago: not counted
        {{-5.0, 13.0}, 0, {-5.0, 10.0}},   // 3 m off: room enough
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mate);
        SCOPED_TRACE(c.count);
        RecordingAgent seen(rcsc::LEFT, 7);
        seen.builder().mode(GameMode::IndFreeKick_, rcsc::LEFT, 10).self({-10.0, 0.0}).ball({0.0, 0.0});
        seen.builder().teammate(9, c.mate).posCount(c.count);
        seen.builder().update();
        const Vector2D target = Bhv_SetPlayIndirectFreeKick::our_move_target(seen.world(), {-5.0, 10.0});
        EXPECT_LT(target.dist(c.target), 1e-6) << target;
    }
}

// At the opponents' kick a mover within 4 m of its place with an opponent within 5 m steps
// away from that marker (its neck then looks at the ball or scans) instead of going to its
// place (its neck on the ball). Ball at (0, 0) with our player 8 first at it.
TEST(SetPlayIndirectFreeKick, MoverNearItsPlaceStepsAwayFromACloseMarker) {
    const Vector2D home(-20.0, 12.0);
    const struct {
        const char* name;
        Vector2D self;
        Vector2D opponent;
        Vector2D opponent_vel;
        bool avoids;
    } cases[] = {
        {"2 m from its place, marker 1 m off", {-20.0, 10.0}, {-21.0, 10.0}, {0.0, 0.0}, true},
        {"6 m from its place, marker 1 m off", {-20.0, 6.0}, {-21.0, 6.0}, {0.0, 0.0}, false},
        {"marker 3 m off closing in", {-20.0, 10.0}, {-17.0, 10.0}, {-1.2, 0.0}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingAgent agent(rcsc::LEFT, 7);
        agent.builder().mode(GameMode::IndFreeKick_, rcsc::RIGHT, 10).self(c.self, 90.0).ball({0.0, 0.0});
        agent.builder().teammate(8, {0.5, 0.0});
        agent.builder().opponent(9, c.opponent).vel(c.opponent_vel);
        agent.builder().update();
        Bhv_SetPlayIndirectFreeKick(home).doMove(&agent);
        EXPECT_EQ(agent.neckAs<rcsc::Neck_TurnToBallOrScan>() != nullptr, c.avoids);
        EXPECT_EQ(agent.neckAs<rcsc::Neck_TurnToBall>() != nullptr, !c.avoids);
    }
}
