// Stepping away from the marker: the open-play scan and the set-play walk around the
// nearest opponent.
#include "movement/AdvanceMove.h"

#include "recording_agent.h"

#include <rcsc/action/neck_turn_to_ball_or_scan.h>
#include <rcsc/geom/angle_deg.h>
#include <rcsc/param/server_param.h>
#include <rcsc/player/command_record.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using rcsc::CommandRecord;
using rcsc::Vector2D;

double dir_deg(const Vector2D& from, const Vector2D& to)
{
    return rcsc::AngleDeg::atan2_deg(to.y - from.y, to.x - from.x);
}

TEST(AvoidMarkerScan, RangeFollowsTheBallSideOnly)
{
    struct Case {
        double home_y, ball_y;
        double low, high;
    };
    const std::vector<Case> cases = {
        {0.0, 0.0, -12.0, 12.0},     // ball level: 12 m each way
        {0.0, -5.0, -8.0, 12.0},     // 3 m beyond the ball
        {0.0, -20.0, -15.0, 12.0},   // at most 15 m toward the ball
        {-20.0, -35.0, -30.0, -8.0}, // never below -30
        {0.0, 5.0, -12.0, 8.0},
        {0.0, 20.0, -12.0, 15.0},
        {20.0, 35.0, 8.0, 30.0},     // never above 30
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.home_y) + " " + std::to_string(c.ball_y));
        const AdvanceMove::AvoidScan scan = AdvanceMove::avoid_scan_range(c.home_y, c.ball_y);
        EXPECT_DOUBLE_EQ(c.low, scan.low);
        EXPECT_DOUBLE_EQ(c.high, scan.high);
        EXPECT_DOUBLE_EQ(std::min(2.0, (c.high - c.low) / 12.0), scan.step);
    }
}

TEST(AvoidMarkerScan, ScoresAndTies)
{
    // An opponent standing on a candidate makes it the worst possible.
    EXPECT_GE(AdvanceMove::avoid_score({{10.0, 3.0}}, {10.0, 3.0}), 1e7);
    EXPECT_DOUBLE_EQ(0.25 + 0.01, AdvanceMove::avoid_score({{10.0, 2.0}, {20.0, 0.0}}, {10.0, 0.0}));

    // One opponent in the middle: both ends score the same, the lowest y is kept.
    const AdvanceMove::AvoidScan scan{-12.0, 12.0, 2.0};
    const Vector2D home(7.0, 0.0);
    EXPECT_EQ(Vector2D(5.0, -12.0), AdvanceMove::avoid_best_point(scan, 5.0, {{5.0, 0.0}}, home));
    // Opponents at both ends: the middle wins even though one stands on a candidate.
    EXPECT_EQ(Vector2D(5.0, 0.0), AdvanceMove::avoid_best_point(scan, 5.0, {{5.0, -12.0}, {5.0, 12.0}}, home));

    // A range of zero width is its one point; an inverted range scans nothing.
    EXPECT_EQ(Vector2D(5.0, 3.0), AdvanceMove::avoid_best_point({3.0, 3.0, 0.0}, 5.0, {{30.0, 0.0}}, home));
    EXPECT_EQ(home, AdvanceMove::avoid_best_point({3.0, 2.0, -1.0 / 12.0}, 5.0, {{30.0, 0.0}}, home));
    // Every candidate crowded beyond the start score: stay at the old home.
    EXPECT_EQ(home, AdvanceMove::avoid_best_point({3.0, 3.0, 0.0}, 5.0, {{5.0, 3.0}}, home));
}

// A teammate holds the ball at (0, 0); the player at (10, 0) facing +x with home there; the
// opponent goalie at (50, 0) and one opponent at `marker`.
void build_marked(rcsc_test::RecordingAgent& agent, const Vector2D& marker, double stamina_rate)
{
    agent.builder().self({10.0, 0.0}, 0.0).ball({0.0, 0.0});
    agent.builder().selfStamina(rcsc::ServerParam::i().staminaMax() * stamina_rate);
    agent.builder().teammate(8, {0.5, 0.0});
    agent.builder().opponent(1, {50.0, 0.0}).goalie();
    agent.builder().opponent(4, marker);
    agent.builder().update();
}

TEST(AvoidMarker, NeedsACloseMarkerAndStamina)
{
    struct Case {
        Vector2D marker;
        double stamina_rate;
        bool acts;
    };
    const std::vector<Case> cases = {
        {{11.0, 0.5}, 1.0, true},
        {{11.0, 0.5}, 0.8, true},
        {{11.0, 0.5}, 0.79, false},  // tired
        {{12.0, 0.0}, 1.0, false},   // 2 m away: not a marker
        {{11.9, 0.0}, 1.0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.marker.x) + " " + std::to_string(c.stamina_rate));
        rcsc_test::RecordingAgent agent(rcsc::LEFT, 9);
        build_marked(agent, c.marker, c.stamina_rate);
        EXPECT_EQ(c.acts, AdvanceMove({10.0, 0.0}, false).doAvoidMarker(&agent));
        if (!c.acts) {
            EXPECT_EQ(CommandRecord::Body::None, agent.queued().body);
            continue;
        }
        // The marker is slightly to the left: the far right end of the scan is the emptiest.
        ASSERT_EQ(CommandRecord::Body::Turn, agent.queued().body);
        EXPECT_NEAR(dir_deg({10.0, 0.0}, {10.0, -12.0}), agent.queued().turn_moment, 0.5);
        EXPECT_TRUE(agent.neckAction());
    }
}

TEST(AvoidMarker, OpponentsFirstOnTheBallMeansNoMove)
{
    rcsc_test::RecordingAgent agent(rcsc::LEFT, 9);
    agent.builder().self({10.0, 0.0}, 0.0).ball({0.0, 0.0});
    agent.builder().opponent(6, {0.5, 0.0});
    agent.builder().teammate(8, {-5.0, 0.0});
    agent.builder().opponent(4, {11.0, 0.5});
    agent.builder().update();
    EXPECT_FALSE(AdvanceMove({10.0, 0.0}, false).doAvoidMarker(&agent));
}

TEST(AvoidMarker, BreakAwayPermissionMovesTheScanForward)
{
    // The ball is ahead and the line high: with permission the scan stands 1 m behind the
    // line (at most 15 m ahead of home), without it at home's x.
    for (bool permitted : {false, true}) {
        SCOPED_TRACE(permitted);
        rcsc_test::RecordingAgent agent(rcsc::LEFT, 9);
        agent.builder().self({10.0, 0.0}, 0.0).ball({18.0, 0.0});
        agent.builder().teammate(8, {18.5, 0.0});
        agent.builder().opponent(1, {50.0, 0.0}).goalie();
        agent.builder().opponent(2, {20.0, 8.0});
        agent.builder().opponent(4, {11.0, 0.5});
        agent.builder().update();
        ASSERT_DOUBLE_EQ(20.0, agent.world().offsideLineX());
        AdvanceMove move({10.0, 0.0}, permitted);
        EXPECT_TRUE(move.doAvoidMarker(&agent));
        EXPECT_DOUBLE_EQ(permitted ? 19.0 : 10.0, move.home().x);
    }
}

// The set-play avoid move ---------------------------------------------------------------

struct SetPlayRun {
    bool result;
    std::string out;
    CommandRecord::Body body;
    double turn;
    int neck_thr;  // count threshold of the queued ball-or-scan neck; -100: none queued
};

// The player at `self` (home there) facing +x, the ball 10 m behind it in x (the ball-to-
// player direction is 0), the opponents at the given points.
SetPlayRun run_set_play(const Vector2D& self, const std::vector<Vector2D>& opponents, const Vector2D& home)
{
    rcsc_test::RecordingAgent agent(rcsc::LEFT, 9);
    agent.builder().mode(rcsc::GameMode::FreeKick_, rcsc::LEFT);
    agent.builder().self(self, 0.0).ball(self - Vector2D(10.0, 0.0));
    int unum = 2;
    for (const Vector2D& p : opponents) {
        agent.builder().opponent(unum++, p);
    }
    agent.builder().update();
    testing::internal::CaptureStdout();
    const bool result = AdvanceMove(home, false).doAvoidMarker_set_play(&agent);
    const rcsc::Neck_TurnToBallOrScan* neck = agent.neckAs<rcsc::Neck_TurnToBallOrScan>();
    return {result, testing::internal::GetCapturedStdout(), agent.queued().body, agent.queued().turn_moment,
            neck ? neck->countThr() : -100};
}

TEST(AvoidMarkerSetPlay, HomeFarOrNoMarker)
{
    const Vector2D self(10.0, 0.0);
    SetPlayRun r = run_set_play(self, {{30.0, 0.0}}, {10.0, 10.0});
    EXPECT_TRUE(r.result);
    EXPECT_EQ(-1, r.neck_thr);
    EXPECT_EQ("home pos is too far !! \n", r.out);
    EXPECT_EQ(CommandRecord::Body::Turn, r.body);
    EXPECT_NEAR(90.0, r.turn, 0.5);

    r = run_set_play(self, {{17.5, 0.0}}, {10.0, 5.0});
    EXPECT_TRUE(r.result);
    EXPECT_EQ(-1, r.neck_thr);
    EXPECT_EQ("thre is no merker !!\n\n", r.out);
    EXPECT_NEAR(90.0, r.turn, 0.5);
}

TEST(AvoidMarkerSetPlay, MarkerBesideThePlayer)
{
    // The marker 4.5 m to the player's left is outside the sector (beyond its 7 m from the
    // vertex 3 m behind and below the player): run to the mirrored point; farther than
    // 4.5 m it only faces the goal.
    const Vector2D self(10.0, 0.0);
    SetPlayRun r = run_set_play(self, {{10.0, 4.5}}, self);
    EXPECT_TRUE(r.result);
    EXPECT_EQ(-1, r.neck_thr);
    EXPECT_EQ("going to reverse  Y !!!\n\n", r.out);
    EXPECT_EQ(CommandRecord::Body::Turn, r.body);
    EXPECT_NEAR(-90.0, r.turn, 0.5);

    r = run_set_play(self, {{10.0, 4.6}}, self);
    EXPECT_TRUE(r.result);
    EXPECT_EQ(-1, r.neck_thr);
    EXPECT_EQ("", r.out);
    EXPECT_EQ(CommandRecord::Body::Turn, r.body);
    EXPECT_NEAR(0.0, r.turn, 1e-6);

    // Tired: the set play moves the player itself.
    rcsc_test::RecordingAgent agent(rcsc::LEFT, 9);
    agent.builder().self(self, 0.0).ball({0.0, 0.0}).selfStamina(rcsc::ServerParam::i().staminaMax() * 0.49);
    agent.builder().opponent(2, {10.0, 4.5});
    agent.builder().update();
    EXPECT_FALSE(AdvanceMove(self, false).doAvoidMarker_set_play(&agent));
}

TEST(AvoidMarkerSetPlay, WalksTheFourAvoidPointsAndStartsAgain)
{
    // The marker at (10, 0); a second opponent 5 m behind and below the player keeps both
    // sectors occupied. Standing on the avoid point being tried moves on to the next one;
    // standing elsewhere goes to it.
    const Vector2D marker(10.0, 0.0);
    const Vector2D points[4] = {marker + Vector2D(5.0, 0.0), marker + Vector2D(0.0, 5.0),
                                marker + Vector2D(-5.0, 0.0), marker + Vector2D(0.0, -5.0)};
    auto at_point = [&](int k) {
        const Vector2D self = points[k];
        return run_set_play(self, {marker, self - Vector2D(5.0, 5.0)}, self);
    };

    // The index is shared by the whole process: find the one being tried now.
    int current = -1;
    for (int k = 0; k < 4 && current < 0; ++k) {
        const SetPlayRun r = at_point(k);
        if (!r.result) {
            current = k;
            EXPECT_EQ("make a new pos !!\n\nnothing to do\n\n", r.out);
            EXPECT_EQ(CommandRecord::Body::None, r.body);
        } else {
            EXPECT_EQ("i'm going to avoid pos \n\n", r.out);
            EXPECT_EQ(-1, r.neck_thr);
        }
    }
    ASSERT_GE(current, 0);

    for (int k = current + 1; k <= 3; ++k) {
        SCOPED_TRACE(k);
        // Not yet there: go.
        const SetPlayRun go = at_point((k + 1) % 4);
        EXPECT_TRUE(go.result);
        EXPECT_EQ(-1, go.neck_thr);
        EXPECT_EQ("i'm going to avoid pos \n\n", go.out);
        EXPECT_FALSE(at_point(k).result);
    }
    // After point 3 the walk starts again at point 0.
    const SetPlayRun again = at_point(0);
    EXPECT_FALSE(again.result);
    EXPECT_EQ("make a new pos !!\n\nnothing to do\n\n", again.out);
    EXPECT_FALSE(at_point(1).result);
}

TEST(AvoidMarkerSetPlay, AtAnAvoidPointWithTheSectorFreeOnlyTheNeckMoves)
{
    // Only the marker, 6 m straight up from the vertex 3 m behind and below the player:
    // inside the 7 m sector, outside the 5 m one.
    const Vector2D self(10.0, 0.0);
    rcsc_test::RecordingAgent agent(rcsc::LEFT, 9);
    agent.builder().self(self, 0.0).ball({0.0, 0.0});
    agent.builder().opponent(2, {7.0, 3.0});
    agent.builder().update();
    testing::internal::CaptureStdout();
    EXPECT_TRUE(AdvanceMove(self, false).doAvoidMarker_set_play(&agent));
    EXPECT_EQ("i'am in avoid pos !!\n\n", testing::internal::GetCapturedStdout());
    EXPECT_EQ(CommandRecord::Body::None, agent.queued().body);
    ASSERT_TRUE(agent.neckAs<rcsc::Neck_TurnToBallOrScan>());
    EXPECT_EQ(-1, agent.neckAs<rcsc::Neck_TurnToBallOrScan>()->countThr());
}

}  // namespace
