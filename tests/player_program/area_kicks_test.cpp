// The wing, mid-field and basic kicks, the kick to the corner and the safety net that holds a
// kickable ball no decision played (or clears it when no place is safe): pure parts as tables,
// cascades on small built worlds.
#include "same_body.h"
#include "ball/bhv_basic_defensive_kick.h"
#include "ball/bhv_basic_offensive_kick.h"
#include "ball/bhv_mid_field_attacking_kick.h"
#include "ball/bhv_offside_breaker.h"
#include "ball/bhv_wing_back_kick.h"
#include "ball/bhv_wing_half_kick.h"
#include "ball/body_kick_to_corner.h"
#include "ball/intention_vadrindribble.h"
#include "ball/korvex_body_dribble2009.h"
#include "ball/wing_kick.h"
#include "ball/zentorik_pass.h"
#include "sample_player.h"

#include "recording_agent.h"

#include <rcsc/action/body_advance_ball.h>
#include <rcsc/action/body_clear_ball.h>
#include <rcsc/action/body_dribble.h>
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
#include <optional>
#include <string>
#include <vector>

using rcsc::CommandRecord;
using rcsc::Vector2D;

namespace {

// One world built twice: the behaviour under test runs on the first agent, the library
// action it should have chosen on the second; the queued body commands must agree.
using Scene = std::function<void(rcsc_test::RecordingAgent&)>;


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

// A case of a cascade on a built world: the scene, the behaviour run on it and the library
// action it should come down to, run on a twin of the world.
struct TwinCase {
    const char* what;
    Scene scene;
    std::function<bool(rcsc_test::RecordingAgent&)> behaviour;
    std::function<void(rcsc_test::RecordingAgent&)> want;
};

void expectTwin(const TwinCase& c)
{
    // The close dribble keeps a memory across calls: both runs start from its start values.
    rcsc_test::RecordingAgent got, want;
    c.scene(got);
    c.scene(want);
    Korvex_BodyDribble2009::resetMemory();
    testing::internal::CaptureStdout();
    EXPECT_TRUE(c.behaviour(got)) << c.what;
    testing::internal::GetCapturedStdout();
    Korvex_BodyDribble2009::resetMemory();
    c.want(want);
    Korvex_BodyDribble2009::resetMemory();
    SCOPED_TRACE(c.what);
    expect_same_body(got, want);
}

// The receiver of the pass the queued say message tells, 0 when none is said.
int passed_to(const rcsc_test::RecordingAgent& agent)
{
    const rcsc::AudioMemory::Ptr heard = agent.heardSay();
    return heard && !heard->pass().empty() ? heard->pass().front().receiver_ : 0;
}

// A teammate or an opponent placed in a pass scene.
struct Placed {
    char kind;  // 'm' a teammate seen now, 'M' one seen 5 cycles ago (no receiver), 'o' an opponent
    int unum;
    Vector2D pos;
    double body = 0.0;  // a teammate's body direction
};

void place_all(rcsc_test::RecordingAgent& agent, const std::vector<Placed>& players)
{
    for (const Placed& p : players) {
        if (p.kind == 'm') agent.builder().teammate(p.unum, p.pos).body(p.body);
        if (p.kind == 'M') agent.builder().teammate(p.unum, p.pos).posCount(5);
        if (p.kind == 'o') agent.builder().opponent(p.unum, p.pos);
    }
}

// Their goalie at (50, 0) and a defender at (48, 33): their offside line stands at x = 48,
// far ahead of the player, so the offside breaker stays out of the offensive kick.
void deep_line(rcsc_test::RecordingAgent& agent)
{
    agent.builder().opponent(1, {50.0, 0.0}).goalie();
    agent.builder().opponent(2, {48.0, 33.0});
}

rcsc::Body_Dribble2008 dribble(const Vector2D& target, double power_rate, int dashes)
{
    return rcsc::Body_Dribble2008(target, 1.0, power_rate * rcsc::ServerParam::i().maxDashPower(), dashes, true);
}

}  // namespace

TEST(KickToCorner, KicksWhenTheDirectionIsSeenElseHolds)
{
    const rcsc::ServerParam& sp = rcsc::ServerParam::i();
    const Vector2D left_corner(sp.pitchHalfLength() - 10.0, 8.0 - sp.pitchHalfWidth());
    ASSERT_EQ(left_corner, Vector2D(42.5, -26.0));
    struct Case {
        Vector2D self;
        int dir_count;
        bool kick;
        bool left = true;  // the corner at negative y
    };
    const Case cases[] = {
        {{20.0, -10.0}, 1, true},    // 27.6 m: the speed that arrives at 0.18
        {{-10.0, 20.0}, 0, true},    // 69.8 m: capped at ballSpeedMax
        {{20.0, -10.0}, 2, false},   // seen two cycles ago: hold toward (47, 0.9 y)
        {{30.0, 12.0}, 6, false},
        {{20.0, 10.0}, 1, true, false},  // toward (42.5, 26)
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
        const Vector2D corner(left_corner.x, c.left ? left_corner.y : -left_corner.y);
        EXPECT_TRUE(got.run(Body_KickToCorner(c.left)));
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
        expect_same_body(got, want);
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
        // ... with the point beyond x = 20 D takes it for the half too, where nothing else does.
        {"opp 3 aside, point at 22", {{29, -20}, {22, -5}, 200, true, {28.5, -17}, 3.0, 100}, true, true},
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
    // Nobody within 7 m, no teammate to pass to and too tired to kick and run: the close
    // dribble toward (40, 17) on the player's side ((40, 17) also from y = 0). The player
    // faces 90 degrees away from that point, so the dribble's first command is the turn
    // toward it. With the nearest opponent between 5 and 7 m the same dribble comes a few
    // steps later; nearer, the corner run, the hold and the escape decide instead.
    struct Case {
        Vector2D self, target;
        double opp_dist;  // the one opponent, straight behind
    };
    const Case cases[] = {
        {{30.0, -20.0}, {40.0, -17.0}, 15.0}, {{30.0, 0.0}, {40.0, 17.0}, 15.0},
        {{30.0, 20.0}, {40.0, 17.0}, 15.0},   {{10.0, -25.0}, {40.0, -17.0}, 8.0},
        {{10.0, 25.0}, {40.0, 17.0}, 5.6},    {{-10.0, -0.1}, {40.0, -17.0}, 6.5},
    };
    for (const Case& c : cases) {
        Korvex_BodyDribble2009::resetMemory();
        const double dir = (c.target - c.self).th().degree();
        rcsc_test::RecordingAgent agent;
        agent.builder().self(c.self, dir + 90.0).ball(c.self + Vector2D::polar2vector(0.5, dir + 90.0));
        agent.builder().selfStamina(TIRED);
        agent.builder().opponent(4, c.self - Vector2D(c.opp_dist, 0.0));
        agent.builder().update();
        agent.mutableWorld().setDirCount(0);
        testing::internal::CaptureStdout();
        EXPECT_TRUE(agent.run(Bhv_WingHalfKick(agent.world())));
        const std::string out = testing::internal::GetCapturedStdout();
        const char* line = c.opp_dist > 7.0 ? "i'am free ( 7 meters ) so dribble\n" : "i'am free ( 5 meters ) so dribble\n";
        EXPECT_NE(out.find(line), std::string::npos) << out;
        ASSERT_EQ(agent.queued().body, CommandRecord::Body::Turn) << c.self;
        EXPECT_NEAR(agent.queuedTurnTo(), dir, 0.5) << c.self;
        EXPECT_TRUE(agent.neckAs<rcsc::Neck_TurnToLowConfTeammate>());
    }
    Korvex_BodyDribble2009::resetMemory();
}

TEST(WingKick, FreePlayerWithStaminaKicksAndRuns)
{
    // Nobody near and stamina to run: the kick-and-run dribble comes before the close one.
    rcsc_test::RecordingAgent agent;
    agent.builder().self({20.0, -20.0}, 0.0).ball({20.5, -20.0});
    agent.builder().opponent(4, {5.0, -17.0});
    agent.builder().update();
    agent.mutableWorld().setDirCount(0);
    testing::internal::CaptureStdout();
    EXPECT_TRUE(agent.run(Bhv_WingBackKick(agent.world())));
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(agent.queued().body, CommandRecord::Body::Kick);
    EXPECT_TRUE(agent.intentionAs<IntentionVadrindribble>());
    EXPECT_TRUE(agent.neckAs<rcsc::Neck_ScanField>());
}

TEST(WingKick, PressedPlayerRunsTowardTheCornerRegionPastAnOpponentInFront)
{
    // An opponent 4 m away toward (52.5, 24) on the player's side: within 5 m, so no close
    // dribble, but inside the 70-degree cone facing that point, which the free test leaves
    // out: the player dribbles toward it.
    for (double y : {-20.0, 20.0}) {
        const Vector2D self(10.0, y);
        const Vector2D corner(52.5, y < 0.0 ? -24.0 : 24.0);
        const Scene scene = [&](rcsc_test::RecordingAgent& agent) {
            agent.builder().self(self, 0.0).ball(self + Vector2D(0.5, 0.0)).selfStamina(TIRED);
            agent.builder().opponent(4, self + Vector2D::polar2vector(4.0, (corner - self).th() + 20.0));
            agent.builder().update();
            agent.mutableWorld().setDirCount(0);
        };
        rcsc_test::RecordingAgent got, want;
        scene(got);
        scene(want);
        testing::internal::CaptureStdout();
        EXPECT_TRUE(got.run(Bhv_WingHalfKick(got.world())));
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_NE(out.find(" dribble to free sector - 5.5 meter - \n"), std::string::npos) << out;
        want.run(rcsc::Body_Dribble2008(corner, 1.0, rcsc::ServerParam::i().maxDashPower(), 2, true));
        SCOPED_TRACE(y);
        expect_same_body(got, want);
        EXPECT_TRUE(got.neckAs<rcsc::Neck_TurnToLowConfTeammate>());
    }
}

TEST(WingKick, HoldsWhileOutnumberedUpTheField)
{
    // Player at (17, -20) with one opponent 4.5 m behind (the corner run blocked, no room
    // for the escape's crowd). Players count as up the field when seen within 10 cycles and
    // beyond x = 17 or x = 14; the teammates were seen 5 cycles ago, too long for a pass.
    // The ball is held when no teammate is up, one against three opponents, or the
    // opponents outnumber them by more than three; otherwise the cascade ends with no command.
    struct Case {
        const char* what;
        std::vector<Vector2D> mates, opps;
        int mate_count;  // position count of the teammates
        bool holds;
    };
    const Vector2D far_opps[] = {{40.0, 0.0}, {40.0, 10.0}, {40.0, -10.0}, {45.0, 0.0}, {45.0, 10.0}, {45.0, -10.0}};
    const std::vector<Vector2D> opps2(far_opps, far_opps + 2), opps3(far_opps, far_opps + 3),
        opps5(far_opps, far_opps + 5), opps6(far_opps, far_opps + 6);
    const Case cases[] = {
        {"nobody up", {}, {}, 5, true},
        {"one against two", {{30.0, -10.0}}, opps2, 5, false},
        {"one against three", {{30.0, -10.0}}, opps3, 5, true},
        {"one seen 11 cycles ago", {{30.0, -10.0}}, opps2, 11, true},
        {"one behind the player beyond x = 14", {{16.0, -10.0}}, opps2, 5, false},
        {"one behind the player short of x = 14", {{13.0, -10.0}}, opps2, 5, true},
        {"two against six", {{30.0, -10.0}, {30.0, 0.0}}, opps6, 5, true},
        {"two against five", {{30.0, -10.0}, {30.0, 0.0}}, opps5, 5, false},
    };
    for (const Case& c : cases) {
        rcsc_test::RecordingAgent agent;
        agent.builder().self({17.0, -20.0}, 0.0).ball({17.5, -20.0}).selfStamina(TIRED);
        agent.builder().opponent(2, {12.5, -20.0});
        int unum = 3;
        for (const Vector2D& p : c.opps) agent.builder().opponent(unum++, p);
        unum = 2;
        for (const Vector2D& p : c.mates) agent.builder().teammate(unum++, p).posCount(c.mate_count);
        agent.builder().update();
        agent.mutableWorld().setDirCount(0);
        testing::internal::CaptureStdout();
        EXPECT_TRUE(agent.run(Bhv_WingHalfKick(agent.world())));
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(out.find(" holding ball , till teammates come fronter\n") != std::string::npos, c.holds)
            << c.what << "\n" << out;
        EXPECT_EQ(agent.queued().body != CommandRecord::Body::None, c.holds) << c.what;
    }
}

TEST(WingKick, PassesByTheirOrderInTheCascade)
{
    // Too tired to kick and run; their goalie at (50, 0) and a defender at (45, 30) keep the
    // offside line up. A pass up the field is taken first. A pass back toward mid-field
    // (3 to 5 m behind a player beyond x = 17, |y| < 17) only once no opponent is free to
    // the player within 7 m: with the nearest 8 m away the close dribble goes first. A pass
    // among three teammates within 7 m of (x + 2, y + 2), to a point no more than 5 m behind.
    struct Case {
        const char* what;
        Vector2D self;
        double body;
        std::vector<Placed> players;
        int receiver;  // 0: no pass
    };
    const Case cases[] = {
        {"up the field", {0.0, -20.0}, 0.0, {{'m', 9, {12.0, -14.0}}}, 9},
        {"back, opponent 6 m away", {30.0, -10.0}, 55.0,
         {{'m', 9, {25.5, -14.5}, -135.0}, {'o', 3, Vector2D(30.0, -10.0) + Vector2D::polar2vector(6.0, 105.0)}}, 9},
        {"back, opponent 8 m away", {30.0, -10.0}, 55.0,
         {{'m', 9, {25.5, -14.5}, -135.0}, {'o', 3, Vector2D(30.0, -10.0) + Vector2D::polar2vector(8.0, 105.0)}}, 0},
        {"among three near", {11.0, -25.0}, 0.0,
         {{'m', 9, {6.5, -20.5}, 135.0}, {'M', 10, {13.0, -23.0}}, {'M', 11, {14.0, -21.0}}, {'o', 3, {8.0, -28.5}}}, 9},
        {"among two near", {11.0, -25.0}, 0.0, {{'m', 9, {6.5, -20.5}, 135.0}, {'M', 10, {13.0, -23.0}}, {'o', 3, {8.0, -28.5}}},
         0},
    };
    for (const Case& c : cases) {
        Korvex_BodyDribble2009::resetMemory();
        rcsc_test::RecordingAgent agent;
        agent.builder().self(c.self, c.body).ball(c.self + Vector2D::polar2vector(0.5, c.body)).selfStamina(TIRED);
        agent.builder().opponent(1, {50.0, 0.0}).goalie();
        agent.builder().opponent(2, {45.0, 30.0});
        place_all(agent, c.players);
        agent.builder().update();
        agent.mutableWorld().setDirCount(0);
        ASSERT_TRUE(Zentorik::get_best_pass(agent.world(), Zentorik::PASS_ALL, false)) << c.what;
        testing::internal::CaptureStdout();
        EXPECT_TRUE(agent.run(Bhv_WingHalfKick(agent.world())));
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(passed_to(agent), c.receiver) << c.what;
        if (c.receiver != 0) {
            EXPECT_EQ(agent.queued().body, CommandRecord::Body::Kick) << c.what;
            EXPECT_TRUE(agent.neckAs<rcsc::Neck_TurnToLowConfTeammate>()) << c.what;
        }
    }
    {
        // The one without a pass back: the close dribble toward (40, -17), turning first.
        Korvex_BodyDribble2009::resetMemory();
        rcsc_test::RecordingAgent agent;
        agent.builder().self({30.0, -10.0}, 55.0).ball(Vector2D(30.0, -10.0) + Vector2D::polar2vector(0.5, 55.0));
        agent.builder().selfStamina(TIRED);
        agent.builder().opponent(1, {50.0, 0.0}).goalie();
        agent.builder().opponent(2, {45.0, 30.0});
        place_all(agent, cases[2].players);
        agent.builder().update();
        agent.mutableWorld().setDirCount(0);
        testing::internal::CaptureStdout();
        agent.run(Bhv_WingHalfKick(agent.world()));
        testing::internal::GetCapturedStdout();
        ASSERT_EQ(agent.queued().body, CommandRecord::Body::Turn);
        EXPECT_NEAR(agent.queuedTurnTo(), (Vector2D(40.0, -17.0) - Vector2D(30.0, -10.0)).th().degree(), 0.5);
        Korvex_BodyDribble2009::resetMemory();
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

TEST(WingKick, TheEscapeNeedsTwoToFiveOpponentsWithin8m)
{
    // The scene above (two opponents within 8 m, the slice -60..0 free) with more opponents
    // 6 to 8 m behind: up to five in all still escape; six are too many, which leaves the
    // cascade without a command (no room to hold with the one 3 m away).
    struct Case {
        int extra;  // opponents added 6 to 7.8 m behind
        bool escapes;
    };
    const Case cases[] = {{0, true}, {1, true}, {3, true}, {4, false}};
    for (const Case& c : cases) {
        rcsc_test::RecordingAgent agent;
        agent.builder().self({0.0, -20.0}, -30.0).ball({0.5, -20.2});
        agent.builder().opponent(4, Vector2D(0.0, -20.0) + Vector2D::polar2vector(3.0, -30.0));
        agent.builder().opponent(5, {-5.3, -20.0});
        for (int i = 0; i < c.extra; ++i) {
            agent.builder().opponent(6 + i, Vector2D(0.0, -20.0) + Vector2D::polar2vector(6.0 + 0.6 * i, 150.0 + 20.0 * i));
        }
        agent.builder().update();
        agent.mutableWorld().setDirCount(0);
        testing::internal::CaptureStdout();
        EXPECT_TRUE(agent.run(Bhv_WingBackKick(agent.world())));
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(out.find("  dribble to free sector  6 , 5\n") != std::string::npos, c.escapes) << c.extra << out;
        EXPECT_EQ(agent.queued().body != CommandRecord::Body::None, c.escapes) << c.extra;
    }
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
        {{10, -15}, {47, -10}}, {{10, 25}, {47, 20}}, {{10, 5}, {47, 5}},  {{10, 0}, {47, 0}}, {{10, 11}, {47, 10}},
        {{30, 25}, {47, 5}},    {{36, -25}, {47, -5}}, {{26, -3}, {47, -5}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Bhv_MidFieldAttackingKick::dribbleTarget(c.self), c.target) << c.self.x << " " << c.self.y;
    }
}

TEST(MidFieldAttackingKick, CornerDribbleWhenNobodyIsNear)
{
    // No opponent and no teammate, too tired to kick and run: everything before the corner
    // run fails and, beyond the offside line less 4, the player dribbles at full power toward
    // (47, 10) from x > 35, five dashes (the first target (47, 5) gives only the dash count,
    // more than five cycles away). The body faces 60 degrees off.
    const Vector2D self(40.0, 3.0);
    expectTwin({"corner dribble",
                [&](rcsc_test::RecordingAgent& a) {
                    const double body = (Vector2D(47.0, 10.0) - self).th().degree() + 60.0;
                    a.builder().self(self, body).ball(self + Vector2D::polar2vector(0.5, body));
                    a.builder().selfStamina(TIRED);
                    a.builder().update();
                    a.mutableWorld().setDirCount(0);
                },
                [](rcsc_test::RecordingAgent& a) {
                    const bool acted = a.run(Bhv_MidFieldAttackingKick(a.world()));
                    EXPECT_TRUE(a.neckAs<rcsc::Neck_TurnToLowConfTeammate>());
                    return acted;
                },
                [](rcsc_test::RecordingAgent& a) {
                    a.run(rcsc::Body_Dribble2008({47.0, 10.0}, 1.0, rcsc::ServerParam::i().maxPower(), 5, true));
                }});
}

TEST(MidFieldAttackingKick, ByTheNearestOpponent)
{
    // Too tired to kick and run, no teammate. Player at (10, 0) (target (47, 0)) facing +x.
    // An opponent in front: 5 m away a slow dribble at 0.6 power, one dash; 3 m a hold
    // turning toward (45, 0); 2 m the ball is advanced, or, within 10 m of their offside
    // line, kicked to the corner. An opponent 4.5 m behind: a dribble along the body when
    // the body is within 70 degrees of +x and nobody stands 10 m ahead of it.
    const double max_power = rcsc::ServerParam::i().maxPower();
    struct Case {
        const char* what;
        Vector2D self;
        double body;
        std::vector<Vector2D> opps;  // relative to self
        std::function<void(rcsc_test::RecordingAgent&)> want;
    };
    const Case cases[] = {
        {"5 m in front", {10.0, 0.0}, 0.0, {{5.0, 0.0}},
         [&](rcsc_test::RecordingAgent& a) {
             a.run(rcsc::Body_Dribble2008({47.0, 0.0}, 1.0, 0.6 * max_power, 1, true));
         }},
        {"3 m in front", {10.0, 0.0}, 0.0, {{3.0, 0.0}},
         [](rcsc_test::RecordingAgent& a) {
             a.run(rcsc::Body_HoldBall2008(true, Vector2D(45.0, 0.0), Vector2D::INVALIDATED));
         }},
        {"2 m in front", {10.0, 0.0}, 0.0, {{2.0, 0.0}},
         [](rcsc_test::RecordingAgent& a) { a.run(rcsc::Body_AdvanceBall2009()); }},
        {"2 m in front near their line", {39.0, 0.0}, 0.0, {{2.0, 0.0}},
         [](rcsc_test::RecordingAgent& a) { a.run(Body_KickToCorner(false)); }},
        {"4.5 m behind", {10.0, 0.0}, 0.0, {{-4.5, 0.0}},
         [&](rcsc_test::RecordingAgent& a) { a.run(rcsc::Body_Dribble2008({15.0, 0.0}, 1.0, max_power, 2, true)); }},
        {"4.5 m behind, body at 60", {10.0, 0.0}, 60.0, {{-4.5, 0.0}},
         [&](rcsc_test::RecordingAgent& a) {
             a.run(rcsc::Body_Dribble2008(Vector2D(10.0, 0.0) + Vector2D::polar2vector(5.0, 60.0), 1.0, max_power, 2,
                                          true));
         }},
        {"4.5 m behind, one 7 m ahead", {10.0, 0.0}, 0.0, {{-4.5, 0.0}, {7.0, 0.0}},
         [&](rcsc_test::RecordingAgent& a) {
             a.run(rcsc::Body_Dribble2008({47.0, 0.0}, 1.0, 0.6 * max_power, 1, true));
         }},
    };
    for (const Case& c : cases) {
        expectTwin({c.what,
                    [&](rcsc_test::RecordingAgent& a) {
                        a.builder().self(c.self, c.body).ball(c.self + Vector2D::polar2vector(0.5, c.body));
                        a.builder().selfStamina(TIRED);
                        deep_line(a);
                        int unum = 3;
                        for (const Vector2D& rel : c.opps) a.builder().opponent(unum++, c.self + rel);
                        a.builder().update();
                        a.mutableWorld().setDirCount(0);
                    },
                    [](rcsc_test::RecordingAgent& a) { return a.run(Bhv_MidFieldAttackingKick(a.world())); }, c.want});
    }
}

TEST(MidFieldAttackingKick, BeyondTheirLineTheConeAheadSetsTheDribble)
{
    // At (40, 3) facing up the pitch (no dribble along the body) with the nearest opponent
    // 4.5 m behind and the player within 4 m of their offside line (no goalie known: the
    // foremost opponent's x): an opponent 4.9 m away at 40 degrees, inside the 60-degree cone
    // toward (47, 5), keeps the dribble to two dashes toward it.
    expectTwin({"cone blocked",
                [](rcsc_test::RecordingAgent& a) {
                    a.builder().self({40.0, 3.0}, 90.0).ball({40.0, 3.5}).selfStamina(TIRED);
                    a.builder().opponent(3, {35.5, 3.0});
                    a.builder().opponent(4, Vector2D(40.0, 3.0) + Vector2D::polar2vector(4.9, 40.0));
                    a.builder().update();
                    a.mutableWorld().setDirCount(0);
                },
                [](rcsc_test::RecordingAgent& a) { return a.run(Bhv_MidFieldAttackingKick(a.world())); },
                [](rcsc_test::RecordingAgent& a) {
                    a.run(rcsc::Body_Dribble2008({47.0, 5.0}, 1.0, rcsc::ServerParam::i().maxPower(), 2, true));
                }});
}

TEST(MidFieldAttackingKick, BeyondTheirLineAFreeConeDribblesToTheGoalsEdge)
{
    // As above without the opponent in the cone, past x 35: the dribble goes at (47, +-10),
    // with as many dashes as the way to (47, +-5) takes (at most 5), on either wing.
    for (const double side : {1.0, -1.0}) {
        const Vector2D self(40.0, 3.0 * side);
        expectTwin({side > 0.0 ? "cone free, right" : "cone free, left",
                    [=](rcsc_test::RecordingAgent& a) {
                        a.builder().self(self, 90.0 * side).ball(self + Vector2D(0.0, 0.5 * side)).selfStamina(TIRED);
                        a.builder().opponent(3, self - Vector2D(4.5, 0.0));
                        a.builder().update();
                        a.mutableWorld().setDirCount(0);
                    },
                    [](rcsc_test::RecordingAgent& a) { return a.run(Bhv_MidFieldAttackingKick(a.world())); },
                    [=](rcsc_test::RecordingAgent& a) {
                        const int cycles = a.world().self().playerType().cyclesToReachDistance(
                            self.dist(Vector2D(47.0, 5.0 * side)));
                        a.run(rcsc::Body_Dribble2008({47.0, 10.0 * side}, 1.0, rcsc::ServerParam::i().maxPower(),
                                                     std::min(5, cycles), true));
                    }});
    }
}

TEST(MidFieldAttackingKick, PassesWhenPressed)
{
    // Pressed (an opponent up the field, or stamina below 2500): a pass more than 5 m ahead,
    // or any pass with an opponent within 4 m. Player at (10, 0) facing +x; with stamina
    // below 2750 the kick-and-run has no dash to plan.
    struct Case {
        const char* what;
        double stamina;
        bool deep_line;
        std::vector<Placed> players;
        int receiver;
    };
    const Case cases[] = {
        {"tired, 6 m ahead", TIRED, true, {{'m', 9, {16.0, 8.0}}, {'o', 3, {22.0, 8.0}}}, 9},
        {"tired, behind, opponent 3 m away", TIRED, true, {{'m', 9, {8.0, 6.0}, 108.0}, {'o', 3, {10.0, -3.0}}}, 9},
        {"stamina 2000, nobody up the field", 2000.0, false, {{'m', 9, {8.0, 6.0}, 108.0}, {'o', 3, {9.0, -3.0}}}, 9},
        {"stamina 2600, nobody up the field", 2600.0, false, {{'m', 9, {8.0, 6.0}, 108.0}, {'o', 3, {9.0, -3.0}}}, 0},
        {"fresh, an opponent 4.5 m away, 4.4 m up the field", rcsc::ServerParam::i().staminaMax(), false,
         {{'m', 9, {12.0, 8.0}}, {'o', 3, {14.4, -1.0}}}, 9},
    };
    for (const Case& c : cases) {
        rcsc_test::RecordingAgent agent;
        agent.builder().self({10.0, 0.0}, 0.0).ball({10.5, 0.0}).selfStamina(c.stamina);
        if (c.deep_line) {
            deep_line(agent);
        } else {
            agent.builder().opponent(1, {50.0, 0.0}).goalie();
        }
        place_all(agent, c.players);
        agent.builder().update();
        agent.mutableWorld().setDirCount(0);
        const std::optional<Vector2D> pass = Zentorik::get_best_pass(agent.world(), Zentorik::PASS_ALL, false);
        ASSERT_TRUE(pass) << c.what;
        if (c.players.front().pos.x > 10.0 && c.deep_line) {
            ASSERT_LE(pass->x, 20.0) << c.what;  // a pass more than 10 m ahead is not needed
        }
        testing::internal::CaptureStdout();
        EXPECT_TRUE(agent.run(Bhv_MidFieldAttackingKick(agent.world())));
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(passed_to(agent), c.receiver) << c.what;
        EXPECT_EQ(agent.intention(), nullptr) << c.what;
    }
}

TEST(BasicOffensiveKick, DribbleTargetAndItsNearGoalChange)
{
    struct Case {
        Vector2D self, target;
    };
    const Case cases[] = {
        {{0, 31}, {50, 27}}, {{0, -31}, {50, -27}}, {{0, 28}, {50, 28}}, {{0, 5}, {50, 20}}, {{0, -5}, {50, -20}},
        {{0, 0}, {50, 20}},  {{0, 17}, {50, 20}},   {{0, 29.5}, {50, 27}}, {{0, 29}, {50, 29}}, {{0, 20}, {50, 20}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Bhv_BasicOffensiveKick::dribbleTarget(c.self), c.target) << c.self.y;
    }
    // Nobody around: the fast dribble, five dashes (the first target is more than five
    // cycles away); beyond x = 35 its target y becomes 10. The body faces 60 degrees off.
    struct Run {
        Vector2D self, target;
    };
    const Run runs[] = {{{40.0, 5.0}, {50.0, 10.0}}, {{30.0, 5.0}, {50.0, 20.0}}, {{40.0, -5.0}, {50.0, -10.0}}};
    for (const Run& r : runs) {
        expectTwin({"fast dribble",
                    [&](rcsc_test::RecordingAgent& a) {
                        const double body = (r.target - r.self).th().degree() + 60.0;
                        a.builder().self(r.self, body).ball(r.self + Vector2D::polar2vector(0.5, body));
                        a.builder().update();
                        a.mutableWorld().setDirCount(0);
                    },
                    [](rcsc_test::RecordingAgent& a) {
                        const bool acted = a.run(Bhv_BasicOffensiveKick());
                        EXPECT_TRUE(a.neckAs<rcsc::Neck_TurnToLowConfTeammate>());
                        return acted;
                    },
                    [&](rcsc_test::RecordingAgent& a) { a.run(dribble(r.target, 1.0, 5)); }});
    }
}

TEST(BasicOffensiveKick, TheOffsideBreakerGoesFirstOnTheirLine)
{
    // Tired, 1 m short of their offside line (31) with nobody near: the breaker's run, the
    // one-step kick ahead toward (52, 0), comes before every pass and dribble of the kick.
    const Scene scene = [](rcsc_test::RecordingAgent& a) {
        a.builder().self({30.0, 10.0}).ball({30.5, 10.0}).selfStamina(TIRED);
        a.builder().opponent(1, {50.0, 0.0}).goalie();
        a.builder().opponent(2, {31.0, -12.0});
        a.builder().update();
        a.mutableWorld().setDirCount(0);
    };
    rcsc_test::RecordingAgent probe;
    scene(probe);
    ASSERT_EQ(probe.world().offsideLineX(), 31.0);
    expectTwin({"on their line", scene, [](rcsc_test::RecordingAgent& a) { return a.run(Bhv_BasicOffensiveKick()); },
                [](rcsc_test::RecordingAgent& a) { EXPECT_TRUE(a.run(Bhv_OffsideBreaker(false))); }});
}

TEST(BasicOffensiveKick, ByTheNearestOpponent)
{
    // Their offside line far ahead, no teammate. Player at (10, 0) facing +x, target
    // (50, 20). An opponent in front: 6 m a dribble at 0.4 power, 3.5 m at 0.2, one dash
    // each; 2.7 m a hold; 2.2 m the ball is advanced, or kicked to the corner within 10 m of
    // their line. Not in front (not 1 m ahead of the player): the dribble toward the target,
    // five dashes when nobody stands in the 60-degree cone 0.5 to 15 m toward it, else two;
    // between 3.6 and 5 m away, a dribble along a body within 70 degrees of +x when
    // nobody stands 10 m ahead of it. A body more than 20 degrees off the target makes every
    // dribble toward it the same hold: the rows that tell power and dash count apart face the
    // target (26.6 degrees).
    const Vector2D target(50.0, 20.0);
    struct Case {
        const char* what;
        Vector2D self;
        double body;
        std::vector<Vector2D> opps;  // relative to self
        std::function<void(rcsc_test::RecordingAgent&)> want;
        int dir_count = 0;  // how long ago every direction was seen
    };
    const Vector2D to_target = (target - Vector2D(10.0, 0.0)).normalizedVector();
    const double facing = to_target.th().degree();
    const double tackle_reach =
        1.5 * rcsc::ServerParam::i().defaultPlayerSpeedMax() + rcsc::ServerParam::i().tackleDist();
    const Case cases[] = {
        {"6 m in front", {10.0, 0.0}, 0.0, {{6.0, 0.0}}, [&](rcsc_test::RecordingAgent& a) { a.run(dribble(target, 0.4, 1)); }},
        {"3.5 m in front", {10.0, 0.0}, 0.0, {{3.5, 0.0}}, [&](rcsc_test::RecordingAgent& a) { a.run(dribble(target, 0.2, 1)); }},
        {"2.7 m in front", {10.0, 0.0}, 0.0, {{2.7, 0.0}},
         [](rcsc_test::RecordingAgent& a) {
             a.run(rcsc::Body_HoldBall2008(false, Vector2D(0.0, 0.0), Vector2D::INVALIDATED));
         }},
        {"2.2 m in front", {10.0, 0.0}, 0.0, {{2.2, 0.0}}, [](rcsc_test::RecordingAgent& a) { a.run(rcsc::Body_AdvanceBall2009()); }},
        {"2.2 m in front near their line", {39.0, 0.0}, 0.0, {{2.2, 0.0}},
         [](rcsc_test::RecordingAgent& a) { a.run(Body_KickToCorner(false)); }},
        {"6 m aside, 2 m behind", {10.0, 0.0}, 0.0, {{-2.0, 5.66}}, [&](rcsc_test::RecordingAgent& a) { a.run(dribble(target, 1.0, 5)); }},
        {"6 m behind, one 12 m toward the target", {10.0, 0.0}, 0.0, {{-6.0, 0.0}, to_target * 12.0},
         [&](rcsc_test::RecordingAgent& a) { a.run(dribble(target, 1.0, 2)); }},
        {"4 m behind, body at 45", {10.0, 0.0}, 45.0, {{-4.0, 0.0}},
         [&](rcsc_test::RecordingAgent& a) {
             a.run(dribble(Vector2D(10.0, 0.0) + Vector2D::polar2vector(5.0, 45.0), 1.0, 2));
         }},
        {"6 m behind, body at 45", {10.0, 0.0}, 45.0, {{-6.0, 0.0}},
         [&](rcsc_test::RecordingAgent& a) { a.run(dribble(target, 1.0, 5)); }},
        // Exactly 5 m away is too far for the dribble along the body.
        {"5 m behind, body at 45", {10.0, 0.0}, 45.0, {{-5.0, 0.0}},
         [&](rcsc_test::RecordingAgent& a) { a.run(dribble(target, 1.0, 5)); }},
        // The cone toward the target is 30 degrees to either side: one 45 degrees right of it
        // leaves it free.
        {"6 m behind, one 12 m at 45 degrees right of the target", {10.0, 0.0}, 45.0,
         {{-6.0, 0.0}, Vector2D::polar2vector(12.0, facing - 45.0)},
         [&](rcsc_test::RecordingAgent& a) { a.run(dribble(target, 1.0, 5)); }},
        // The point 5 m along the body must stay 1 m inside the touch line: 32 m out it does.
        {"4 m behind, body at 45, 28.5 m out", {10.0, 28.5}, 45.0, {{-4.0, 0.0}},
         [&](rcsc_test::RecordingAgent& a) {
             a.run(dribble(Vector2D(10.0, 28.5) + Vector2D::polar2vector(5.0, 45.0), 1.0, 2));
         }},
        {"4 m behind, body at 45, one 7 m ahead of it", {10.0, 0.0}, 45.0,
         {{-4.0, 0.0}, Vector2D::polar2vector(7.0, 45.0)},
         [&](rcsc_test::RecordingAgent& a) { a.run(dribble(target, 1.0, 2)); }},
        {"4 m behind, body at 45, one 7 m at 65 (ahead of the body, out of the cone)", {10.0, 0.0}, 45.0,
         {{-4.0, 0.0}, Vector2D::polar2vector(7.0, 65.0)},
         [&](rcsc_test::RecordingAgent& a) { a.run(dribble(target, 1.0, 5)); }},
        {"facing the target, 6 m in front", {10.0, 0.0}, facing, {to_target * 6.0},
         [&](rcsc_test::RecordingAgent& a) { a.run(dribble(target, 0.4, 1)); }},
        {"facing the target, 4.5 m in front", {10.0, 0.0}, facing, {to_target * 4.5},
         [&](rcsc_test::RecordingAgent& a) { a.run(dribble(target, 0.2, 1)); }},
        {"facing the target, 6 m aside, 0.5 m ahead", {10.0, 0.0}, facing, {{0.5, -6.0}},
         [&](rcsc_test::RecordingAgent& a) { a.run(dribble(target, 1.0, 5)); }},
        {"facing the target, 6 m behind, one 10 m toward it", {10.0, 0.0}, facing, {{-6.0, 0.0}, to_target * 10.0},
         [&](rcsc_test::RecordingAgent& a) { a.run(dribble(target, 1.0, 2)); }},
        // The dribble along the body wants the opponent farther than he runs in 1.5 cycles at
        // top speed plus his tackle reach: exactly that far (straight aside) is too near.
        {"exactly the tackle reach aside, body at 0", {10.0, 0.0}, 0.0, {{0.0, tackle_reach}},
         [&](rcsc_test::RecordingAgent& a) { a.run(dribble(target, 1.0, 5)); }},
        // The body must lie less than 70 degrees off +x.
        {"4 m behind, body at 70", {10.0, 0.0}, 70.0, {{-4.0, 0.0}},
         [&](rcsc_test::RecordingAgent& a) { a.run(dribble(target, 1.0, 5)); }},
        {"4 m behind, body at 69", {10.0, 0.0}, 69.0, {{-4.0, 0.0}},
         [&](rcsc_test::RecordingAgent& a) {
             a.run(dribble(Vector2D(10.0, 0.0) + Vector2D::polar2vector(5.0, 69.0), 1.0, 2));
         }},
        {"exactly 3 m in front", {10.0, 0.0}, 0.0, {{3.0, 0.0}},
         [](rcsc_test::RecordingAgent& a) {
             a.run(rcsc::Body_HoldBall2008(false, Vector2D(0.0, 0.0), Vector2D::INVALIDATED));
         }},
        // The dribbles toward the target dodge the opponents near their way.
        {"facing the target, 1.5 m behind, one 2.5 m toward it, 0.5 m to its left", {10.0, 0.0}, facing,
         {{-1.5, 0.0}, to_target * 2.5 + to_target.rotatedVector(90.0) * 0.5},
         [&](rcsc_test::RecordingAgent& a) { a.run(dribble(target, 1.0, 2)); }},
        {"facing the target, 3.2 m in front", {10.0, 0.0}, facing, {to_target * 3.2},
         [&](rcsc_test::RecordingAgent& a) { a.run(dribble(target, 0.2, 1)); }},
        // The dribble along the body wants the way along it seen within 2 cycles.
        {"4 m behind, body at 45, seen 2 cycles ago", {10.0, 0.0}, 45.0, {{-4.0, 0.0}},
         [&](rcsc_test::RecordingAgent& a) {
             a.run(dribble(Vector2D(10.0, 0.0) + Vector2D::polar2vector(5.0, 45.0), 1.0, 2));
         },
         2},
        {"4 m behind, body at 45, seen 3 cycles ago", {10.0, 0.0}, 45.0, {{-4.0, 0.0}},
         [&](rcsc_test::RecordingAgent& a) { a.run(dribble(target, 1.0, 5)); }, 3},
    };
    for (const Case& c : cases) {
        expectTwin({c.what,
                    [&](rcsc_test::RecordingAgent& a) {
                        a.builder().self(c.self, c.body).ball(c.self + Vector2D::polar2vector(0.5, c.body));
                        deep_line(a);
                        int unum = 3;
                        for (const Vector2D& rel : c.opps) a.builder().opponent(unum++, c.self + rel);
                        a.builder().update();
                        a.mutableWorld().setDirCount(c.dir_count);
                    },
                    [](rcsc_test::RecordingAgent& a) { return a.run(Bhv_BasicOffensiveKick()); }, c.want});
    }
}

TEST(BasicOffensiveKick, PassesToAFreeReceiverOrWhenAnOpponentIsNear)
{
    // Their offside line far ahead; player at (10, 0) facing +x. A pass not more than 1 m
    // back goes when no opponent stands within 4 m of the receive point; otherwise only
    // with an opponent within 7 m of the player.
    struct Case {
        const char* what;
        std::vector<Placed> players;
        double max_pass_x;  // where the planner's receive point lies
        int receiver;
    };
    const Case cases[] = {
        {"free, 3 m ahead", {{'m', 9, {11.0, 8.0}}}, 13.0, 9},
        {"one 3.9 m from the receiver", {{'m', 9, {16.0, 8.0}}, {'o', 3, {25.0, 6.0}}, {'o', 4, {19.0, 10.5}}}, 16.5, 0},
        {"and one 5 m from the player",
         {{'m', 9, {16.0, 8.0}}, {'o', 3, {25.0, 6.0}}, {'o', 4, {19.0, 10.5}}, {'o', 5, {5.0, 0.0}}}, 16.5, 9},
    };
    for (const Case& c : cases) {
        rcsc_test::RecordingAgent agent;
        agent.builder().self({10.0, 0.0}, 0.0).ball({10.5, 0.0});
        deep_line(agent);
        place_all(agent, c.players);
        agent.builder().update();
        agent.mutableWorld().setDirCount(0);
        const std::optional<Vector2D> pass = Zentorik::get_best_pass(agent.world(), Zentorik::PASS_ALL, false);
        ASSERT_TRUE(pass) << c.what;
        ASSERT_LT(pass->x, c.max_pass_x) << c.what;
        testing::internal::CaptureStdout();
        EXPECT_TRUE(agent.run(Bhv_BasicOffensiveKick()));
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(passed_to(agent), c.receiver) << c.what;
    }
}

TEST(BasicOffensiveKick, TheConeTowardTheTargetIsTakenFromThePlayerAndHoldsTheirGoalieToo)
{
    // Player at (10, -25) facing his dribble target (50, -25), one opponent 6 m behind him.
    // Somebody 12 m straight toward the target, their goalie as much as a field player,
    // makes the dribble the two-dash one; with nobody there, five dashes.
    const Vector2D self(10.0, -25.0);
    const Vector2D target(50.0, -25.0);
    ASSERT_EQ(Bhv_BasicOffensiveKick::dribbleTarget(self), target);
    struct Case {
        const char* what;
        bool someone_ahead;
        bool goalie;
        int dashes;
    };
    const Case cases[] = {
        {"a field player ahead", true, false, 2},
        {"their goalie ahead", true, true, 2},
        {"nobody ahead", false, false, 5},
    };
    for (const Case& c : cases) {
        expectTwin({c.what,
                    [&](rcsc_test::RecordingAgent& a) {
                        a.builder().self(self, 0.0).ball(self + Vector2D(0.5, 0.0));
                        a.builder().opponent(2, {48.0, 33.0});
                        a.builder().opponent(3, {47.0, -33.0});
                        a.builder().opponent(4, self + Vector2D(-6.0, 0.0));
                        if (c.someone_ahead) {
                            a.builder().opponent(1, self + Vector2D(12.0, 0.0)).goalie(c.goalie);
                        } else {
                            a.builder().opponent(1, {51.0, 0.0}).goalie();
                        }
                        a.builder().update();
                        a.mutableWorld().setDirCount(0);
                    },
                    [](rcsc_test::RecordingAgent& a) { return a.run(Bhv_BasicOffensiveKick()); },
                    [&](rcsc_test::RecordingAgent& a) { a.run(dribble(target, 1.0, c.dashes)); }});
    }
}

TEST(BasicOffensiveKick, AReceiverOnlyTheRelaxedSearchFindsIsNoPass)
{
    // A teammate 4.2 m away, free: only a relaxed search would pass that short. The kick
    // goes on to its dribble, as with nobody to pass to: nobody near, the fast one; an
    // opponent 3.5 m in front, the slow one at 0.2 power.
    const Vector2D target(50.0, 20.0);
    struct Case {
        const char* what;
        bool opp_in_front;
        double power_rate;
        int dashes;
    };
    const Case cases[] = {
        {"nobody near", false, 1.0, 5},
        {"an opponent 3.5 m in front", true, 0.2, 1},
    };
    for (const Case& c : cases) {
        expectTwin({c.what,
                    [&](rcsc_test::RecordingAgent& a) {
                        a.builder().self({10.0, 0.0}, 0.0).ball({10.5, 0.0});
                        deep_line(a);
                        a.builder().teammate(9, {13.0, 3.0});
                        if (c.opp_in_front) a.builder().opponent(3, {13.5, 0.0});
                        a.builder().update();
                        a.mutableWorld().setDirCount(0);
                        ASSERT_FALSE(Zentorik::get_best_pass(a.world(), Zentorik::PASS_ALL, false));
                        ASSERT_TRUE(Zentorik::get_best_pass(a.world(), Zentorik::PASS_ALL, true));
                    },
                    [](rcsc_test::RecordingAgent& a) {
                        const bool acted = a.run(Bhv_BasicOffensiveKick());
                        EXPECT_EQ(passed_to(a), 0);
                        return acted;
                    },
                    [&](rcsc_test::RecordingAgent& a) { a.run(dribble(target, c.power_rate, c.dashes)); }});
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
        // dribbles too but scans; both report that they acted.
        EXPECT_TRUE(agent.run(Bhv_BasicDefensiveKick()));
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
    for (double y : {5.0, 20.0, 16.0, -15.9}) {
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
        expect_same_body(got, want);
    }
}

TEST(BasicDefensiveKick, ByTheOpponentsAround)
{
    // No teammate. High line (their line at x = 10, the player at -20): two opponents
    // (goalie left out) within 6 m of the player advance the ball, fewer leave the close
    // dribble toward (52, 0). Deep (-30): an opponent more than 5 m away, or more than 3 m
    // and 0.5 m behind the ball, leaves the close dribble too; one 3 to 5 m in front, a hold.
    // With one 5.5 m straight in front the close dribble comes down to a hold like the hold
    // branch's; one 5.5 m aside makes it kick past him, so that row tells the two apart.
    const Vector2D dribble_target(52.0, 0.0);
    struct Case {
        const char* what;
        Vector2D self;
        std::vector<Vector2D> opps;  // relative to self
        bool goalie_near;            // the first of them is their goalie
        bool advance;                // else the close dribble
        bool hold;
        int pos_count = 0;           // how long ago those opponents were seen
    };
    const Case cases[] = {
        {"high, two at 5 m", {-20.0, 0.0}, {{0.0, 5.0}, {0.0, -5.0}}, false, true, false},
        {"high, one at 5 m", {-20.0, 0.0}, {{0.0, 5.0}}, false, false, false},
        {"high, goalie and one at 5 m", {-20.0, 0.0}, {{0.0, 5.0}, {0.0, -5.0}}, true, false, false},
        {"deep, 4 m behind", {-30.0, 0.0}, {{-4.0, 0.0}}, false, false, false},
        {"deep, 5.5 m in front", {-30.0, 0.0}, {{5.5, 0.0}}, false, false, false},
        {"deep, 5.5 m aside", {-30.0, 0.0}, {{0.0, 5.5}}, false, false, false},
        {"deep, 4 m in front", {-30.0, 0.0}, {{4.0, 0.0}}, false, false, true},
        // Exactly 3 m in front is too near for the hold: the ball is advanced.
        {"deep, 3 m in front", {-30.0, 0.0}, {{3.0, 0.0}}, false, true, false},
        // Off the middle the hold turns the body toward (100, 0).
        {"deep, 4 m in front, 20 m out", {-30.0, 20.0}, {{4.0, 0.0}}, false, false, true},
        // The nearest opponent counts when seen within 8 cycles.
        {"deep, 4 m in front, seen 8 cycles ago", {-30.0, 0.0}, {{4.0, 0.0}}, false, false, true, 8},
        {"deep, 4 m in front, seen 9 cycles ago", {-30.0, 0.0}, {{4.0, 0.0}}, false, false, false, 9},
        // Far out, facing +x, the close dribble first turns toward (52, 0), more than 20
        // degrees off the body; a point farther up the middle would lie within 20 degrees.
        {"high, nobody near, 30 m out", {-20.0, 30.0}, {}, false, false, false},
        {"deep, nobody near, 31 m out", {-30.0, -31.0}, {}, false, false, false},
    };
    for (const Case& c : cases) {
        expectTwin({c.what,
                    [&](rcsc_test::RecordingAgent& a) {
                        a.builder().self(c.self, 0.0).ball(c.self + Vector2D(0.5, 0.0));
                        if (!c.goalie_near) a.builder().opponent(1, {50.0, 0.0}).goalie();
                        a.builder().opponent(2, {10.0, 30.0});
                        a.builder().opponent(3, {9.0, -30.0});
                        int unum = 4;
                        for (const Vector2D& rel : c.opps) {
                            if (c.goalie_near && &rel == &c.opps.front()) {
                                a.builder().opponent(1, c.self + rel).goalie();
                            } else {
                                a.builder().opponent(unum++, c.self + rel).posCount(c.pos_count);
                            }
                        }
                        a.builder().update();
                        a.mutableWorld().setDirCount(0);
                    },
                    [](rcsc_test::RecordingAgent& a) { return a.run(Bhv_BasicDefensiveKick()); },
                    [&](rcsc_test::RecordingAgent& a) {
                        if (c.advance) {
                            a.run(rcsc::Body_AdvanceBall2009());
                        } else if (c.hold) {
                            a.run(rcsc::Body_HoldBall2008(true, Vector2D(100.0, 0.0), Vector2D::INVALIDATED));
                        } else {
                            Korvex_BodyDribble2009(&a, dribble_target).execute(&a);
                        }
                    }});
    }
}

TEST(BasicDefensiveKick, PassesByTheBranch)
{
    // Their line at x = 10. High line (the player at -20): a pass more than 10 m ahead; one
    // more than 4 m ahead with no more opponents (within 6 m, goalie left out) round the
    // receive point than round the player; with two or more round the player, one ahead to
    // a receive point nobody is near. Deep (-28, -26.5): a pass more than 10 m ahead; one
    // more than 7 m ahead with the nearest opponent to it more than 7 m away; with an
    // opponent within 7 m of the player, a pass within 7 m.
    struct Case {
        const char* what;
        Vector2D self;
        std::vector<Placed> players;
        int receiver;
    };
    const Case cases[] = {
        {"high, 11 m ahead, one near the receiver", {-20.0, 0.0}, {{'m', 9, {-9.0, 0.0}}, {'o', 4, {-4.0, 3.0}}}, 9},
        {"high, 6 m ahead, nobody near", {-20.0, 0.0}, {{'m', 9, {-14.0, 0.0}}}, 9},
        {"high, 3 m ahead, two near the player, one near the receiver", {-20.0, 0.0},
         {{'m', 9, {-17.0, 6.0}, 63.0}, {'o', 4, {-24.0, -3.0}}, {'o', 5, {-20.0, -5.5}}, {'o', 6, {-17.0, 11.5}}}, 0},
        {"high, 3 m ahead, two near the player", {-20.0, 0.0},
         {{'m', 9, {-17.0, 6.0}, 63.0}, {'o', 4, {-24.0, -3.0}}, {'o', 5, {-20.0, -5.5}}}, 9},
        {"deep, 12 m ahead, one 6.5 m from the receiver", {-28.0, 0.0}, {{'m', 9, {-16.0, 0.0}}, {'o', 4, {-12.0, 4.0}}},
         9},
        {"deep, 9 m ahead, the nearest 8.5 m from the receiver", {-28.0, 0.0},
         {{'m', 9, {-19.0, 0.0}}, {'o', 4, {-19.0, 8.5}}}, 9},
        {"deep, 6.6 m away, an opponent 8 m from the player", {-26.5, 0.0},
         {{'m', 9, {-20.0, 1.0}}, {'o', 4, {-34.5, 0.0}}}, 0},
        {"deep, 6.6 m away, an opponent 6 m from the player", {-26.5, 0.0},
         {{'m', 9, {-20.0, 1.0}}, {'o', 4, {-32.5, 0.0}}}, 9},
    };
    for (const Case& c : cases) {
        Korvex_BodyDribble2009::resetMemory();
        rcsc_test::RecordingAgent agent;
        agent.builder().self(c.self, 0.0).ball(c.self + Vector2D(0.5, 0.0));
        agent.builder().opponent(1, {50.0, 0.0}).goalie();
        agent.builder().opponent(2, {10.0, 30.0});
        agent.builder().opponent(3, {9.0, -30.0});
        place_all(agent, c.players);
        agent.builder().update();
        agent.mutableWorld().setDirCount(0);
        ASSERT_TRUE(Zentorik::get_best_pass(agent.world(), Zentorik::PASS_ALL, false)) << c.what;
        testing::internal::CaptureStdout();
        const bool acted = agent.run(Bhv_BasicDefensiveKick());
        testing::internal::GetCapturedStdout();
        // A pass kicked, or the dribble, hold or clear after it, all count as acting.
        EXPECT_TRUE(acted) << c.what;
        EXPECT_EQ(passed_to(agent), c.receiver) << c.what;
        EXPECT_NE(agent.queued().body, CommandRecord::Body::None) << c.what;
    }
    Korvex_BodyDribble2009::resetMemory();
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
