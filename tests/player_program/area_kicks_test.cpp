// The wing, mid-field and basic kicks, the kick to the corner and the safety net that holds a
// kickable ball no decision played (or clears it when no place is safe): pure parts as tables,
// cascades on small built worlds.
#include "ball/bhv_basic_defensive_kick.h"
#include "ball/bhv_basic_offensive_kick.h"
#include "ball/bhv_mid_field_attacking_kick.h"
#include "ball/bhv_wing_back_kick.h"
#include "ball/bhv_wing_half_kick.h"
#include "ball/body_kick_to_corner.h"
#include "ball/wing_kick.h"
#include "sample_player.h"

#include "recording_agent.h"

#include <rcsc/action/body_advance_ball.h>
#include <rcsc/action/body_clear_ball.h>
#include <rcsc/action/body_hold_ball.h>
#include <rcsc/action/body_smart_kick.h>
#include <rcsc/action/neck_scan_field.h>
#include <rcsc/action/neck_turn_to_low_conf_teammate.h>
#include <rcsc/geom/soccer_math.h>
#include <rcsc/param/server_param.h>
#include <rcsc/player/world_model.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

using rcsc::CommandRecord;
using rcsc::Vector2D;

namespace {

// One world built twice: the behaviour under test runs on the first agent, the library
// action it should have chosen on the second; the queued body commands must agree.
using Scene = std::function<void(rcsc_test::RecordingAgent&)>;

void expectSameBody(const rcsc_test::RecordingAgent& got, const rcsc_test::RecordingAgent& want)
{
    const CommandRecord& a = got.queued();
    const CommandRecord& b = want.queued();
    ASSERT_NE(b.body, CommandRecord::Body::None);
    EXPECT_EQ(a.body, b.body);
    EXPECT_NEAR(a.kick_power, b.kick_power, 1e-9);
    EXPECT_NEAR(a.kick_dir, b.kick_dir, 1e-9);
    EXPECT_NEAR(a.turn_moment, b.turn_moment, 1e-9);
    EXPECT_NEAR(a.dash_power, b.dash_power, 1e-9);
}

// Too little stamina for the kick-and-run dribble's run, so the cascades go past it.
constexpr double TIRED = 300.0;

int occurrences(const std::string& text, const std::string& part)
{
    int n = 0;
    for (std::size_t p = text.find(part); p != std::string::npos; p = text.find(part, p + 1)) {
        ++n;
    }
    return n;
}

}  // namespace

TEST(KickToCorner, KicksWhenTheDirectionIsSeenElseHolds)
{
    const rcsc::ServerParam& sp = rcsc::ServerParam::i();
    const Vector2D corner(sp.pitchHalfLength() - 10.0, 8.0 - sp.pitchHalfWidth());
    ASSERT_EQ(corner, Vector2D(42.5, -26.0));
    struct Case {
        Vector2D self;
        int dir_count;
        bool kick;
    };
    const Case cases[] = {
        {{20.0, -10.0}, 1, true},    // 27.6 m: the speed that arrives at 0.18
        {{-10.0, 20.0}, 0, true},    // 69.8 m: capped at ballSpeedMax
        {{20.0, -10.0}, 2, false},   // seen two cycles ago: hold toward (47, 0.9 y)
        {{30.0, 12.0}, 6, false},
    };
    for (const Case& c : cases) {
        const Scene scene = [&](rcsc_test::RecordingAgent& agent) {
            agent.builder().self(c.self, 0.0).ball(c.self + Vector2D(0.6, 0.0));
            agent.builder().opponent(5, c.self + Vector2D(-8.0, 5.0));
            agent.builder().update();
            agent.mutableWorld().setDirCount(c.dir_count);
        };
        rcsc_test::RecordingAgent got, want;
        scene(got);
        scene(want);
        EXPECT_TRUE(got.run(Body_KickToCorner(true)));
        EXPECT_EQ(got.neckAction(), nullptr);
        const Vector2D ball = want.world().ball().pos();
        if (c.kick) {
            const double speed = std::min(
                sp.ballSpeedMax(), rcsc::calc_first_term_geom_series_last(0.18, ball.dist(corner), sp.ballDecay()));
            if (ball.dist(corner) > 60.0) {
                EXPECT_DOUBLE_EQ(speed, sp.ballSpeedMax());
            } else {
                EXPECT_LT(speed, sp.ballSpeedMax());
            }
            want.run(rcsc::Body_SmartKick(corner, speed, speed * 0.96, 3));
            EXPECT_EQ(got.queued().body, CommandRecord::Body::Kick);
        } else {
            want.run(rcsc::Body_HoldBall2008(true, Vector2D(47.0, 0.9 * c.self.y), Vector2D::INVALIDATED));
        }
        SCOPED_TRACE(c.self.y);
        expectSameBody(got, want);
    }
}

TEST(WingKick, FirstPassTestsOverBothThresholds)
{
    const Vector2D none(-1000.0, 0.0);
    struct Case {
        const char* what;
        WingPassSituation s;
        bool half, back;
    };
    const Case cases[] = {
        // A point 4 m behind the player at x = 25, nobody near: only the back's E (x > 20).
        {"behind at 25", {{29, -20}, {25, -5}, 200, false, none, 1000, 0}, false, true},
        // An opponent 4.5 m straight ahead: the half's B (D < 5), not the back's (D < 4) ...
        {"opp 4.5 ahead", {{29, -20}, {10, -5}, 200, true, {33.5, -20}, 4.5, 0}, true, false},
        // ... though the back's D takes a point beyond x = 20.
        {"opp 4.5, point at 22", {{29, -20}, {22, -5}, 200, true, {33.5, -20}, 4.5, 0}, true, true},
        // B needs the opponent in front of the player: at 100 degrees only D could, and the
        // point is too far back for it.
        {"opp 3 aside", {{29, -20}, {10, -5}, 200, true, {28.5, -17}, 3.0, 100}, false, false},
        // A: the back takes a free point beyond 25, the half only beyond 30.
        {"free at 26", {{40, -20}, {26, 0}, 9, false, none, 1000, 0}, false, true},
        // C: an opponent level within 5.8 m and the point 3 m ahead (E would take it anyway).
        {"opp 5.5, point ahead", {{0, -20}, {3.5, -10}, 3, true, {0, -14.5}, 5.5, 90}, true, true},
        // E's border: 3 m behind is too far back, 2.9 m is not.
        {"2.9 behind", {{0, -20}, {-2.9, -5}, 200, false, none, 1000, 0}, true, true},
        {"3.1 behind", {{0, -20}, {-3.1, -5}, 200, false, none, 1000, 0}, false, false},
        // An opponent behind the player does not press.
        {"opp behind", {{29, -20}, {10, -5}, 200, true, {27.5, -20}, 1.5, 180}, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(wingTakesFirstPass(WING_HALF_THRESHOLDS, c.s), c.half) << c.what;
        EXPECT_EQ(wingTakesFirstPass(WING_BACK_THRESHOLDS, c.s), c.back) << c.what;
    }
}

TEST(WingKick, FreePlayerDribblesUpTheWing)
{
    // Nobody within 7 m and no teammate to pass to: the close dribble toward (40, +-17).
    for (double y : {-20.0, 0.0}) {
        rcsc_test::RecordingAgent agent;
        agent.builder().self({30.0, y}, 0.0).ball({30.5, y}).selfStamina(TIRED);
        agent.builder().opponent(4, {15.0, y + 3.0});
        agent.builder().update();
        agent.mutableWorld().setDirCount(0);
        testing::internal::CaptureStdout();
        EXPECT_TRUE(agent.run(Bhv_WingHalfKick(agent.world())));
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_NE(out.find("i'am free ( 7 meters ) so dribble\n"), std::string::npos) << out;
        EXPECT_NE(agent.queued().body, CommandRecord::Body::None);
        EXPECT_TRUE(agent.neckAs<rcsc::Neck_TurnToLowConfTeammate>());
    }
}

TEST(WingKick, CrowdedPlayerEscapesThroughTheFreeSlice)
{
    // Player on the right wing at (0, -20): one opponent 3 m away at -30 degrees, another 5.3 m
    // behind. The corner run is blocked (the one behind), the hold needs 4 m of room, two
    // opponents within 8 m start the escape, and only the slice -60..0 is free within 5 m.
    rcsc_test::RecordingAgent agent;
    agent.builder().self({0.0, -20.0}, -30.0).ball({0.5, -20.2});
    agent.builder().opponent(4, Vector2D(0.0, -20.0) + Vector2D::polar2vector(3.0, -30.0));
    agent.builder().opponent(5, {-5.3, -20.0});
    agent.builder().update();
    agent.mutableWorld().setDirCount(0);
    testing::internal::CaptureStdout();
    EXPECT_TRUE(agent.run(Bhv_WingBackKick(agent.world())));
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out.find(" holding ball"), std::string::npos) << out;
    EXPECT_EQ(occurrences(out, " ang1 : "), 6) << out;
    EXPECT_NE(out.find(" ang1 : 60  ang2 : 0\n\n"), std::string::npos) << out;
    EXPECT_NE(out.find("  dribble to free sector  6 , 5\n"), std::string::npos) << out;
    EXPECT_NE(agent.queued().body, CommandRecord::Body::None);
    EXPECT_TRUE(agent.neckAs<rcsc::Neck_TurnToLowConfTeammate>());
}

TEST(WingKick, OutnumberedPlayerHoldsAndAnIdleDecisionIsHeldByTheSafetyNet)
{
    // One opponent 4.5 m behind and nobody else: the corner run is blocked, no teammate is up
    // the field, so the player holds; with one opponent within 8 m the cascade then ends.
    {
        rcsc_test::RecordingAgent agent;
        agent.builder().self({0.0, -20.0}, 0.0).ball({0.5, -20.0}).selfStamina(TIRED);
        agent.builder().opponent(5, {-4.5, -20.0});
        agent.builder().update();
        agent.mutableWorld().setDirCount(0);
        testing::internal::CaptureStdout();
        EXPECT_TRUE(agent.run(Bhv_WingHalfKick(agent.world())));
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_NE(out.find(" holding ball , till teammates come fronter\n"), std::string::npos) << out;
        EXPECT_NE(agent.queued().body, CommandRecord::Body::None);
        EXPECT_FALSE(SamplePlayer::holdIdleBall(&agent));  // a command is queued already
        EXPECT_EQ(agent.cycleNotes(), "");
    }
    // The same with an opponent 3.5 m behind: no room to hold, one opponent within 8 m, so
    // the cascade reports success with no body command; the safety net holds the ball.
    {
        rcsc_test::RecordingAgent agent;
        agent.builder().self({0.0, -20.0}, 0.0).ball({0.5, -20.0}).selfStamina(TIRED);
        agent.builder().opponent(5, {-3.5, -20.0});
        agent.builder().update();
        agent.mutableWorld().setDirCount(0);
        testing::internal::CaptureStdout();
        EXPECT_TRUE(agent.run(Bhv_WingHalfKick(agent.world())));
        testing::internal::GetCapturedStdout();
        ASSERT_EQ(agent.queued().body, CommandRecord::Body::None);
        EXPECT_TRUE(SamplePlayer::holdIdleBall(&agent));
        EXPECT_NE(agent.queued().body, CommandRecord::Body::None);
        EXPECT_EQ(agent.cycleNotes(), "safety_hold");
    }
}

TEST(SafetyNet, OnlyInPlayOnWithAKickableBall)
{
    struct Case {
        rcsc::GameMode::Type mode;
        Vector2D ball;
        bool holds;
    };
    const Case cases[] = {
        {rcsc::GameMode::PlayOn, {0.5, 0.0}, true},
        {rcsc::GameMode::PlayOn, {3.0, 0.0}, false},       // not kickable
        {rcsc::GameMode::FreeKick_, {0.5, 0.0}, false},    // a set play decides itself
    };
    for (const Case& c : cases) {
        rcsc_test::RecordingAgent agent;
        agent.builder().mode(c.mode, c.mode == rcsc::GameMode::PlayOn ? rcsc::NEUTRAL : rcsc::LEFT);
        agent.builder().self({0.0, 0.0}, 0.0).ball(c.ball).opponent(3, {10.0, 5.0});
        agent.builder().update();
        EXPECT_EQ(SamplePlayer::holdIdleBall(&agent), c.holds);
        EXPECT_EQ(agent.queued().body != CommandRecord::Body::None, c.holds);
        EXPECT_EQ(agent.cycleNotes(), c.holds ? "safety_hold" : "");
    }
}

TEST(MidFieldAttackingKick, DribbleTarget)
{
    struct Case {
        Vector2D self, target;
    };
    const Case cases[] = {
        {{10, -15}, {47, -10}}, {{10, 25}, {47, 20}}, {{10, 5}, {47, 5}},  {{10, 0}, {47, 0}},
        {{30, 25}, {47, 5}},    {{36, -25}, {47, -5}}, {{26, -3}, {47, -5}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Bhv_MidFieldAttackingKick::dribbleTarget(c.self), c.target) << c.self.x << " " << c.self.y;
    }
}

TEST(MidFieldAttackingKick, CornerDribbleWhenNobodyIsNear)
{
    // No opponent and no teammate, too tired to kick and run: everything before the corner
    // run fails and, beyond
    // the offside line less 4, the player dribbles at full power toward (47, 10) from x > 35
    // (the first target (47, 5) gives only the dash count). The body already faces (47, 10):
    // a kick, not a turn toward another target.
    const Vector2D self(40.0, 3.0);
    rcsc_test::RecordingAgent agent;
    agent.builder().self(self, (Vector2D(47.0, 10.0) - self).th().degree()).ball(self + Vector2D(0.5, 0.4));
    agent.builder().selfStamina(TIRED);
    agent.builder().update();
    agent.mutableWorld().setDirCount(0);
    EXPECT_TRUE(agent.run(Bhv_MidFieldAttackingKick(agent.world())));
    EXPECT_EQ(agent.queued().body, CommandRecord::Body::Kick);
    EXPECT_TRUE(agent.neckAs<rcsc::Neck_TurnToLowConfTeammate>());
}

TEST(BasicOffensiveKick, DribbleTargetAndItsNearGoalChange)
{
    struct Case {
        Vector2D self, target;
    };
    const Case cases[] = {
        {{0, 31}, {50, 27}}, {{0, -31}, {50, -27}}, {{0, 28}, {50, 28}}, {{0, 5}, {50, 20}}, {{0, -5}, {50, -20}},
        {{0, 0}, {50, 20}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Bhv_BasicOffensiveKick::dribbleTarget(c.self), c.target) << c.self.y;
    }
    // Nobody around: the fast dribble; beyond x = 35 its target y becomes 10. The body faces
    // the expected target, so the dribble kicks instead of turning (a turn would mean a
    // target more than 20 degrees off).
    struct Run {
        Vector2D self, target;
    };
    const Run runs[] = {{{40.0, 5.0}, {50.0, 10.0}}, {{30.0, 5.0}, {50.0, 20.0}}, {{40.0, -5.0}, {50.0, -10.0}}};
    for (const Run& r : runs) {
        rcsc_test::RecordingAgent agent;
        agent.builder().self(r.self, (r.target - r.self).th().degree()).ball(r.self + Vector2D(0.5, 0.0));
        agent.builder().update();
        agent.mutableWorld().setDirCount(0);
        EXPECT_TRUE(agent.run(Bhv_BasicOffensiveKick()));
        EXPECT_EQ(agent.queued().body, CommandRecord::Body::Kick) << r.self.x << " " << r.self.y;
        EXPECT_TRUE(agent.neckAs<rcsc::Neck_TurnToLowConfTeammate>());
    }
}

TEST(BasicDefensiveKick, HighLineBranchOrSafeBranch)
{
    struct Case {
        double self_x, opp_x;  // one opponent far up the field sets their second-last line
        bool high;
    };
    const Case cases[] = {
        {-20.0, 10.0, true}, {-26.0, 10.0, false}, {-20.0, 20.0, false}, {-25.9, 14.9, true},
    };
    for (const Case& c : cases) {
        rcsc_test::RecordingAgent agent;
        agent.builder().self({c.self_x, 0.0}, 0.0).ball({c.self_x + 0.5, 0.0});
        agent.builder().opponent(1, {50.0, 0.0}).goalie();
        agent.builder().opponent(2, {c.opp_x, 30.0});
        agent.builder().opponent(3, {c.opp_x - 1.0, -30.0});
        agent.builder().update();
        agent.mutableWorld().setDirCount(0);
        EXPECT_EQ(Bhv_BasicDefensiveKick::highLine(agent.world()), c.high) << c.self_x << " " << c.opp_x;
        // Nobody near: branch A ends in the close dribble without a neck action, branch B
        // dribbles too but scans.
        agent.run(Bhv_BasicDefensiveKick());
        EXPECT_NE(agent.queued().body, CommandRecord::Body::None);
        if (c.high) {
            EXPECT_EQ(agent.neckAction(), nullptr);
        } else {
            EXPECT_TRUE(agent.neckAs<rcsc::Neck_ScanField>());
        }
    }
}

TEST(BasicDefensiveKick, PressedDeepPlayerClearsOrAdvances)
{
    // Branch B, an opponent 2 m away and no teammate: clear in front of our goal, advance
    // beside it.
    for (double y : {5.0, 20.0}) {
        const Scene scene = [&](rcsc_test::RecordingAgent& agent) {
            agent.builder().self({-40.0, y}, 0.0).ball({-39.5, y});
            agent.builder().opponent(9, {-38.0, y + 0.5}).body(180);
            agent.builder().update();
            agent.mutableWorld().setDirCount(0);
        };
        rcsc_test::RecordingAgent got, want;
        scene(got);
        scene(want);
        EXPECT_TRUE(got.run(Bhv_BasicDefensiveKick()));
        EXPECT_TRUE(got.neckAs<rcsc::Neck_ScanField>());
        if (y < 16.0) {
            want.run(rcsc::Body_ClearBall2009());
        } else {
            want.run(rcsc::Body_AdvanceBall2009());
        }
        SCOPED_TRACE(y);
        expectSameBody(got, want);
    }
}

TEST(SafetyNet, ClearsWhenOpponentsReachEveryPlaceToHoldTheBall)
{
    // Five opponents round the player: no place within its kickable area is out of their
    // reach, so the hold finds nothing; the net clears instead of leaving the cycle empty.
    rcsc_test::RecordingAgent agent;
    agent.builder().self({0.0, 0.0}, 0.0).ball({0.6, 0.0});
    const Vector2D ring[] = {{1.7, 0.0}, {-0.8, 1.3}, {-0.8, -1.3}, {0.6, 1.5}, {0.6, -1.5}};
    int unum = 2;
    for (const Vector2D& p : ring) agent.builder().opponent(unum++, p);
    agent.builder().update();
    ASSERT_FALSE(rcsc::Body_HoldBall2008().execute(&agent));
    EXPECT_TRUE(SamplePlayer::holdIdleBall(&agent));
    EXPECT_EQ(agent.queued().body, CommandRecord::Body::Kick);
    EXPECT_EQ(agent.cycleNotes(), "safety_clear");
}
