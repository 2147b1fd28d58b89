// The shoot-area kick on small built worlds: the area it acts in, the dribble target by
// position, the forward cone left out of the first free test, the crowding count at its
// borders, the hold at 2 to 3 m, and going round the goalie.
#include "ball/bhv_shoot_area_kick.h"
#include "ball/zentorik_pass.h"

#include "recording_agent.h"
#include "same_body.h"

#include <rcsc/action/body_dribble.h>
#include <rcsc/action/body_hold_ball.h>
#include <rcsc/action/neck_scan_field.h>
#include <rcsc/action/neck_turn_to_goalie_or_scan.h>
#include <rcsc/action/neck_turn_to_low_conf_teammate.h>
#include <rcsc/action/neck_turn_to_point.h>
#include <rcsc/param/server_param.h>
#include <rcsc/player/world_model.h>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

using rcsc::CommandRecord;
using rcsc::Vector2D;
using rcsc_test::angle_diff;

namespace {

// The player at `self` facing `body` with the ball 0.6 m in front.
void place(rcsc_test::RecordingAgent& agent, const Vector2D& self, double body)
{
    agent.builder().self(self, body).ball(self + Vector2D::polar2vector(0.6, body));
}

// The receiver of the pass the queued say message tells, 0 when none is said.
int passed_to(const rcsc_test::RecordingAgent& agent)
{
    const rcsc::AudioMemory::Ptr heard = agent.heardSay();
    return heard && !heard->pass().empty() ? heard->pass().front().receiver_ : 0;
}

}  // namespace

TEST(ShootAreaKick, ActsOnlyInTheShootArea)
{
    struct Case {
        Vector2D self;
        bool acts;
    };
    const Case cases[] = {
        {{31.9, 0.0}, false}, {{40.0, 20.5}, false}, {{40.0, -20.5}, false}, {{60.0, 0.0}, true},
        {{32.0, 0.0}, true},  {{40.0, 20.0}, true},  {{32.0, -20.0}, true},
    };
    for (const Case& c : cases) {
        rcsc_test::RecordingAgent agent;
        place(agent, c.self, 0.0);
        agent.builder().update();
        EXPECT_EQ(agent.run(Bhv_ShootAreaKick(agent.world())), c.acts) << c.self;
        if (!c.acts) {
            EXPECT_EQ(agent.queued().body, CommandRecord::Body::None) << c.self;
            EXPECT_EQ(agent.neckAction(), nullptr) << c.self;
        } else {
            EXPECT_TRUE(agent.neckAs<rcsc::Neck_TurnToLowConfTeammate>()) << c.self;
        }
    }
}

TEST(ShootAreaKick, DribblesTowardTheTargetInFrontOfGoal)
{
    // Nobody around but, in the last cases, the goalie straight ahead: the free test leaves
    // out the cone facing the target, so the player dribbles on (a side step round the
    // goalie would go 70 degrees off).
    struct Case {
        Vector2D self;
        Vector2D target;
        bool goalie_ahead;
    };
    const Case cases[] = {
        {{46.0, 12.0}, {47.0, 6.0}, false},  {{46.0, -12.0}, {47.0, -6.0}, false},
        {{40.0, 12.0}, {47.0, 0.0}, false},  {{45.0, 12.0}, {47.0, 0.0}, false},
        {{46.0, 9.0}, {47.0, 0.0}, false},   {{36.0, -3.0}, {47.0, 0.0}, true},
        {{40.0, 12.0}, {47.0, 0.0}, true},
    };
    for (const Case& c : cases) {
        rcsc_test::RecordingAgent agent;
        const double dir = (c.target - c.self).th().degree();
        // Facing the target the dribble kicks; facing 90 degrees off it turns toward the
        // target first, which shows where the target is.
        const double body = c.goalie_ahead ? dir : dir + 90.0;
        place(agent, c.self, body);
        if (c.goalie_ahead) {
            agent.builder().opponent(1, c.self + Vector2D::polar2vector(3.0, dir)).goalie();
        }
        agent.builder().update();
        ASSERT_TRUE(agent.run(Bhv_ShootAreaKick(agent.world()))) << c.self;
        if (c.goalie_ahead) {
            EXPECT_EQ(agent.queued().body, CommandRecord::Body::Kick) << c.self;
            EXPECT_LE(angle_diff(agent.queuedKickDir(), dir), 21.0) << c.self << " " << agent.queuedKickDir();
        } else {
            ASSERT_EQ(agent.queued().body, CommandRecord::Body::Turn) << c.self;
            EXPECT_LE(angle_diff(agent.queuedTurnTo(), dir), 0.5) << c.self << " " << agent.queuedTurnTo();
        }
        EXPECT_TRUE(agent.neckAs<rcsc::Neck_TurnToLowConfTeammate>()) << c.self;
    }
}

TEST(ShootAreaKick, PassesFirstDeepInTheBoxOrIntoTheGoalArea)
{
    // Their goalie at (51, 0), a defender at (46, -20). Beyond x = 42 any pass goes first
    // (here one wide, to (39, 14.7)); nearer, a pass beyond x = 38 within 4 m of the goal's
    // width, unless the goalie stands within 4 m of the receive point. Otherwise the
    // player dribbles toward the goal.
    struct Case {
        Vector2D self, mate;
        int receiver;
    };
    const Case cases[] = {
        {{44.0, 0.0}, {40.0, 15.0}, 9},
        {{40.0, 0.0}, {36.0, 15.0}, 0},
        {{36.0, 0.0}, {40.0, 5.0}, 9},
        {{36.0, 0.0}, {40.0, 12.0}, 0},
    };
    for (const Case& c : cases) {
        rcsc_test::RecordingAgent agent;
        place(agent, c.self, 0.0);
        agent.builder().opponent(1, {51.0, 0.0}).goalie();
        agent.builder().opponent(2, {46.0, -20.0});
        agent.builder().teammate(9, c.mate);
        agent.builder().update();
        agent.mutableWorld().setDirCount(0);
        ASSERT_TRUE(Zentorik::get_best_pass(agent.world(), Zentorik::PASS_ALL, false)) << c.self;
        testing::internal::CaptureStdout();
        ASSERT_TRUE(agent.run(Bhv_ShootAreaKick(agent.world())));
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(passed_to(agent), c.receiver) << c.self;
        EXPECT_NE(agent.queued().body, CommandRecord::Body::None) << c.self;
    }
}

TEST(ShootAreaKick, EmergencyCountsOpponentsWithin7m)
{
    struct Case {
        const char* what;
        Vector2D self;
        std::vector<Vector2D> opps;  // relative to self
        bool emergency;
    };
    const std::vector<Vector2D> behind = {{-4.0, 0.0}, {-4.0, 0.5}, {-4.0, -0.5}};
    const Case cases[] = {
        {"three behind, x < 45", {40.0, 10.0}, behind, false},
        {"three behind, deep on the side", {47.0, 10.0}, behind, true},
        {"three behind, deep in the middle", {47.0, 7.5}, behind, false},
        {"three behind, deep at |y| = 7.6", {47.0, -7.6}, behind, true},
        {"three 1 m behind count", {40.0, 0.0}, {{-1.0, 0.0}, {-1.0, 1.0}, {-1.0, -1.0}}, true},
        {"three 2 m behind do not", {40.0, 0.0}, {{-2.0, 0.0}, {-2.0, 1.0}, {-2.0, -1.0}}, false},
        {"two within 7 m", {40.0, 0.0}, {{2.0, 0.0}, {0.0, 7.0}, {0.0, -7.1}}, false},
        {"three within 7 m", {40.0, 0.0}, {{2.0, 0.0}, {0.0, 7.0}, {0.0, -6.9}}, true},
    };
    for (const Case& c : cases) {
        rcsc_test::RecordingAgent agent;
        place(agent, c.self, 0.0);
        int unum = 2;
        for (const Vector2D& rel : c.opps) agent.builder().opponent(unum++, c.self + rel);
        agent.builder().update();
        EXPECT_EQ(Bhv_ShootAreaKick(agent.world()).isEmergency(&agent), c.emergency) << c.what;
    }
}

TEST(ShootAreaKick, HoldsTowardGoalWithAnOpponent2To3mAway)
{
    // An opponent behind blocks the free test; not crowded, not the goalie, no pass. At 2.5 m
    // the player holds the ball, turning toward the goal, and watches the goalie. At 3.5 m
    // the second free test (3 m round a player within 5 m of the target, outside the
    // 80-degree cone toward it) lets him dribble to the target instead.
    for (double dist : {2.5, 3.5}) {
        const auto scene = [&](rcsc_test::RecordingAgent& agent) {
            place(agent, {46.0, 0.0}, 90.0);
            agent.builder().opponent(2, {46.0 - dist, 0.0});
            agent.builder().update();
        };
        rcsc_test::RecordingAgent agent, want;
        scene(agent);
        scene(want);
        ASSERT_TRUE(agent.run(Bhv_ShootAreaKick(agent.world())));
        if (dist < 3.0) {
            EXPECT_NE(agent.queued().body, CommandRecord::Body::None);
            EXPECT_TRUE(agent.neckAs<rcsc::Neck_TurnToGoalieOrScan>());
            // The hold turns the body toward (50, 0): a hold without the turn would differ.
            want.run(rcsc::Body_HoldBall2008(true, Vector2D(50.0, 0.0), Vector2D::INVALIDATED));
            expect_same_body(agent, want);
            rcsc_test::RecordingAgent plain;
            scene(plain);
            plain.run(rcsc::Body_HoldBall2008(false, Vector2D(50.0, 0.0), Vector2D::INVALIDATED));
            EXPECT_NE(plain.queued().body, want.queued().body);
        } else {
            ASSERT_EQ(agent.queued().body, CommandRecord::Body::Turn);
            EXPECT_NEAR(agent.queuedTurnTo(), 0.0, 0.5);
            EXPECT_TRUE(agent.neckAs<rcsc::Neck_TurnToLowConfTeammate>());
        }
    }
}

TEST(ShootAreaKick, EscapesThroughTheFreeSlice)
{
    // An opponent 1.8 m away at 55 degrees (too near for the hold, alone, not the goalie):
    // the cone toward the target is not free of it, so the player dribbles 4 m toward 30
    // degrees, the slice it stands in. Three opponents within 7 m in front of the player do
    // the same through the crowded player's escape.
    struct Case {
        std::vector<double> dirs;  // opponents 1.8 m, 3 m, 3.5 m away in these directions
    };
    const Case cases[] = {{{55.0}}, {{20.0, 40.0, 50.0}}};
    for (const Case& c : cases) {
        const Vector2D self(40.0, 0.0);
        const auto scene = [&](rcsc_test::RecordingAgent& agent) {
            place(agent, self, 0.0);
            const double dists[] = {1.8, 3.0, 3.5};
            for (std::size_t i = 0; i < c.dirs.size(); ++i) {
                agent.builder().opponent(2 + static_cast<int>(i), self + Vector2D::polar2vector(dists[i], c.dirs[i]));
            }
            agent.builder().update();
        };
        rcsc_test::RecordingAgent got, want;
        scene(got);
        scene(want);
        ASSERT_TRUE(got.run(Bhv_ShootAreaKick(got.world())));
        want.run(rcsc::Body_Dribble2008(self + Vector2D::polar2vector(4.0, 30.0), 1.0,
                                        rcsc::ServerParam::i().maxDashPower(), 2, true));
        ASSERT_EQ(got.queued().body, want.queued().body) << c.dirs.size();
        EXPECT_NEAR(got.queued().kick_power, want.queued().kick_power, 1e-9) << c.dirs.size();
        EXPECT_NEAR(got.queued().kick_dir, want.queued().kick_dir, 1e-9) << c.dirs.size();
        EXPECT_TRUE(got.neckAs<rcsc::Neck_TurnToLowConfTeammate>());
    }
}

TEST(ShootAreaKick, NearestGoalieIsGoneRound)
{
    // The goalie 4 m away at -10 degrees is the nearest opponent and blocks the free test
    // with another opponent 4.5 m behind: the player steps aside toward -70 degrees, where
    // the goalie stands 3.6 m from the step point (facing +x, the dribble turns first).
    rcsc_test::RecordingAgent agent;
    const Vector2D self(44.0, 5.0);
    place(agent, self, 0.0);
    agent.builder().opponent(1, self + Vector2D::polar2vector(4.0, -10.0)).goalie();
    agent.builder().opponent(2, self + Vector2D::polar2vector(4.5, 150.0));
    agent.builder().update();
    ASSERT_TRUE(agent.run(Bhv_ShootAreaKick(agent.world())));
    ASSERT_EQ(agent.queued().body, CommandRecord::Body::Turn);
    EXPECT_LE(angle_diff(agent.queuedTurnTo(), -70.0), 0.5) << agent.queuedTurnTo();
    EXPECT_TRUE(agent.neckAs<rcsc::Neck_TurnToLowConfTeammate>());
}

TEST(ShootAreaKick, PastTheGoalieTheWayToGoalIsOpen)
{
    // The goalie 3 m away, the nearest opponent, outside the cone toward the target (47, 0).
    // More than 1 m behind the player: the dribble into the goal, scanning the field. Beside
    // him (half a metre ahead at 80 degrees): the side step toward 70 degrees would end
    // within 3 m of him, so the player holds the ball.
    const Vector2D self(44.0, 5.0);
    for (double goalie_dir : {110.0, 80.0}) {
        const auto scene = [&](rcsc_test::RecordingAgent& agent) {
            place(agent, self, 0.0);
            agent.builder().opponent(1, self + Vector2D::polar2vector(3.0, goalie_dir)).goalie();
            agent.builder().update();
        };
        rcsc_test::RecordingAgent got, want;
        scene(got);
        scene(want);
        ASSERT_TRUE(got.run(Bhv_ShootAreaKick(got.world())));
        if (goalie_dir > 90.0) {
            want.run(rcsc::Body_Dribble2008(Vector2D(52.5, 0.0), 1.0, rcsc::ServerParam::i().maxDashPower(), 2, true));
            EXPECT_TRUE(got.neckAs<rcsc::Neck_ScanField>());
        } else {
            want.run(rcsc::Body_HoldBall2008(false, Vector2D(0.0, 0.0), Vector2D::INVALIDATED));
            EXPECT_TRUE(got.neckAs<rcsc::Neck_TurnToLowConfTeammate>());
        }
        ASSERT_NE(want.queued().body, CommandRecord::Body::None);
        EXPECT_EQ(got.queued().body, want.queued().body) << goalie_dir;
        EXPECT_NEAR(got.queued().kick_power, want.queued().kick_power, 1e-9) << goalie_dir;
        EXPECT_NEAR(got.queued().kick_dir, want.queued().kick_dir, 1e-9) << goalie_dir;
        EXPECT_NEAR(got.queued().turn_moment, want.queued().turn_moment, 1e-9) << goalie_dir;
    }
}

TEST(ShootAreaKick, TheCascadeWhenTheWayToTheTargetIsNotFree)
{
    // An opponent within 5 m outside the 70-degree cone toward the target (47, 0) spoils the
    // first free test; the player faces 90 degrees, so a dribble first turns toward its point
    // and the six-slice escape toward its slice's middle. No goalie.
    //  - the centre (x >= 30, |y| <= 15) holds one teammate against two opponents: within
    //    3 m of their offside line a dribble to the target, else a hold;
    //  - the second free test leaves out the 80-degree cone, within 3 m of a player less than
    //    5 m from the target, else within 5 m;
    //  - a pass with |y| < 20 (the receiver far back: the later pass test would not take
    //    it); a pass up to 8 m back with |y| < 22; the escape; any pass; a hold looking at
    //    the teammates when nobody is within 4 m; the pass the relaxed search finds; a hold.
    enum Want { TURN, PASS, HOLD, HOLD_NO_NECK };
    struct Case {
        const char* what;
        Vector2D self;
        std::vector<Vector2D> opps;  // absolute
        std::vector<Vector2D> mates;  // teammates 9, 10
        int mate_count;
        Want want;
        double turn_to;
    };
    const auto around = [](const Vector2D& self, double dist, double deg) {
        return self + Vector2D::polar2vector(dist, deg);
    };
    const Vector2D s(40.0, 0.0);
    const Vector2D w(40.0, -13.0);
    const std::vector<Vector2D> two_slices = {around(s, 4.5, 170.0), around(s, 4.5, 10.0)};
    const std::vector<Vector2D> two_slices_near = {around(s, 4.5, 170.0), around(s, 3.5, 10.0)};
    const Case cases[] = {
        // The teammate, seen 5 cycles ago, counts in the centre but receives no pass.
        {"one against three, 2.5 m behind their line", s, {{36.0, 0.0}, {50.0, 10.0}, {42.5, 14.0}}, {{31.0, -14.0}}, 5,
         TURN, 0.0},
        {"one against three, 4.5 m behind their line", s, {{36.0, 0.0}, {50.0, 10.0}, {44.5, -12.0}}, {{31.0, -14.0}}, 5,
         HOLD, 0.0},
        // Two teammates against two opponents: nobody within 6 m, a dribble to (47, 0); here the
        // opponent 4 m away leaves that to the escape.
        {"two against two", s, {around(s, 4.0, 170.0), {50.0, 10.0}}, {{31.0, -14.0}, {33.0, 10.0}}, 5, TURN, 150.0},
        {"4 m from the target, opponent 4 m away", {43.0, 0.0}, {around({43.0, 0.0}, 4.0, 170.0)}, {}, 0, TURN, 0.0},
        {"6 m from the target, opponent 4 m away", {41.0, 0.0}, {around({41.0, 0.0}, 4.0, 170.0)}, {}, 0, TURN,
         150.0},
        {"opponent 38 degrees off the target", s, {around(s, 4.0, 38.0)}, {}, 0, TURN, 0.0},
        {"pass 9.5 m back to |y| 14.6", {42.0, 0.0}, {around({42.0, 0.0}, 4.0, 170.0)}, {{29.5, 12.0}}, 0, PASS, 0.0},
        {"pass 5.2 m back to |y| 21.3", s, {around(s, 4.0, 170.0)}, {{31.0, 20.0}}, 0, PASS, 0.0},
        {"pass to |y| 22.4: the escape first", s, {around(s, 4.0, 170.0)}, {{30.0, 20.5}}, 0, TURN, 150.0},
        {"no escape, pass to |y| 23.6", s, two_slices, {{40.0, 24.0}}, 0, PASS, 0.0},
        {"no escape, nobody within 4 m", s, two_slices, {}, 0, HOLD, 0.0},
        {"no escape, an opponent 3.5 m away", s, two_slices_near, {}, 0, HOLD_NO_NECK, 0.0},
        // A receiver 4.5 m away: only the relaxed search passes that short.
        {"no escape, a teammate 4.5 m away", w, {around(w, 4.5, 170.0), around(w, 3.5, 10.0)}, {{39.0, -17.5}}, 0,
         PASS, 0.0},
    };
    for (const Case& c : cases) {
        const auto scene = [&](rcsc_test::RecordingAgent& agent) {
            place(agent, c.self, 90.0);
            int unum = 2;
            for (const Vector2D& o : c.opps) agent.builder().opponent(unum++, o);
            int mate = 9;
            for (const Vector2D& m : c.mates) agent.builder().teammate(mate++, m).posCount(c.mate_count);
            agent.builder().update();
            agent.mutableWorld().setDirCount(0);
        };
        rcsc_test::RecordingAgent agent, want;
        scene(agent);
        scene(want);
        testing::internal::CaptureStdout();
        EXPECT_TRUE(agent.run(Bhv_ShootAreaKick(agent.world()))) << c.what;
        const std::string out = testing::internal::GetCapturedStdout();
        SCOPED_TRACE(c.what);
        // Only a pass writes a line; the escape keeps quiet.
        EXPECT_EQ(out.empty(), c.want != PASS) << out;
        EXPECT_EQ(passed_to(agent), c.want == PASS ? 9 : 0);
        switch (c.want) {
        case TURN:
            ASSERT_EQ(agent.queued().body, CommandRecord::Body::Turn);
            EXPECT_LE(angle_diff(agent.queuedTurnTo(), c.turn_to), 0.5) << agent.queuedTurnTo();
            EXPECT_TRUE(agent.neckAs<rcsc::Neck_TurnToLowConfTeammate>());
            break;
        case PASS:
            EXPECT_EQ(agent.queued().body, CommandRecord::Body::Kick);
            break;
        case HOLD:
        case HOLD_NO_NECK:
            want.run(rcsc::Body_HoldBall2008(false, Vector2D(0.0, 0.0), Vector2D::INVALIDATED));
            expect_same_body(agent, want);
            if (c.want == HOLD) {
                EXPECT_TRUE(agent.neckAs<rcsc::Neck_TurnToLowConfTeammate>());
            } else {
                EXPECT_EQ(agent.neckAction(), nullptr);
            }
            break;
        }
    }
}

TEST(ShootAreaKick, GoingRoundTheGoalieAndTheEmergencyAlwaysAct)
{
    // Called directly, each part reports that it acted whichever way it went. Player at
    // (44, 5) facing +x. Going round the goalie: past him (he stands more than 1 m behind)
    // the dribble into the goal; a pass ahead to a receiver near the goal; the side step; the
    // hold where the step would end near him. The emergency: a pass into the box, the escape
    // through the one free slice, or the hold when no slice is free and nobody can receive. A defender at (51, 30) keeps their
    // offside line behind the receiver.
    enum Part { ROUND, EMERGENCY };
    struct Case {
        const char* what;
        Part part;
        std::vector<Vector2D> opps;  // relative to the player; the first is their goalie
        std::vector<Vector2D> mates;
        int receiver;
        bool goalie = true;
        Vector2D self = Vector2D(44.0, 5.0);
        double turn_to = 1000.0;  // the dribble's first turn, when below 1000
    };
    const Case cases[] = {
        {"past the goalie", ROUND, {Vector2D::polar2vector(3.0, 110.0)}, {}, 0},
        {"a pass ahead", ROUND, {Vector2D::polar2vector(4.0, -10.0), {7.0, 25.0}}, {{46.0, 11.0}}, 9},
        {"the side step", ROUND, {Vector2D::polar2vector(4.0, -10.0)}, {}, 0},
        {"the hold", ROUND, {Vector2D::polar2vector(3.0, 80.0)}, {}, 0},
        // No goalie known: he is taken to stand at (48.5, 0), more than 1 m ahead of a player
        // at x 49.2: the side step toward -70 degrees, not the dribble into the goal (-76.7).
        {"no goalie known", ROUND, {{-6.0, 6.0}}, {}, 0, false, {49.2, 14.0}, -70.0},
        {"a pass into the box", EMERGENCY, {{-3.0, 0.0}, {2.0, 0.0}, {0.0, -3.0}, {7.0, 25.0}}, {{43.0, 13.0}}, 9},
        {"the escape", EMERGENCY, {{8.0, -8.0}, Vector2D::polar2vector(3.0, 20.0), Vector2D::polar2vector(3.0, 40.0)},
         {}, 0},
        {"the hold", EMERGENCY, {{-3.0, 0.0}, {2.0, 0.0}, {0.0, 3.0}, {0.0, -3.0}}, {}, 0},
    };
    for (const Case& c : cases) {
        rcsc_test::RecordingAgent agent;
        place(agent, c.self, 0.0);
        int unum = 1;
        for (const Vector2D& o : c.opps) {
            rcsc_test::PlayerSpec opp = agent.builder().opponent(unum, c.self + o);
            if (unum++ == 1) opp.goalie(c.goalie);
        }
        int mate = 9;
        for (const Vector2D& m : c.mates) agent.builder().teammate(mate++, m);
        agent.builder().update();
        agent.mutableWorld().setDirCount(0);
        Bhv_ShootAreaKick kick(agent.world());
        testing::internal::CaptureStdout();
        EXPECT_TRUE(c.part == ROUND ? kick.roundGoalie(&agent) : kick.doEmergencyAction(&agent)) << c.what;
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(out.empty(), c.receiver == 0) << c.what << ": " << out;
        EXPECT_NE(agent.queued().body, CommandRecord::Body::None) << c.what;
        EXPECT_EQ(passed_to(agent), c.receiver) << c.what;
        if (c.turn_to < 1000.0) {
            ASSERT_EQ(agent.queued().body, CommandRecord::Body::Turn) << c.what;
            EXPECT_LE(angle_diff(agent.queuedTurnTo(), c.turn_to), 0.5) << c.what << " " << agent.queuedTurnTo();
        }
    }
}

TEST(ShootAreaKick, APassNearTheMirroredTargetGoesBeforeTheCentresHold)
{
    // Player at (33, 0) facing 90 degrees, their line far ahead (a defender at (50, -25)), the
    // target (47, 0) and its mirror the same point. An opponent 4 m away 38 degrees off the
    // target spoils the first free test. A pass to a receive point within 10 m of the mirror
    // goes first, the neck then looking at the teammates; beyond 10 m the centre (one
    // teammate against two opponents, their line far ahead) holds the ball first. A receive
    // point beyond x = 38 is the pass into the goal area, which leaves the neck on the
    // receive point.
    struct Case {
        Vector2D mate;
        int receiver;
        bool look_at_teammates;
    };
    const Case cases[] = {
        {{38.0, -3.5}, 9, true},  {{38.0, 3.5}, 9, true},   {{38.0, -4.5}, 0, true},
        {{38.0, 4.5}, 0, true},   {{38.2, -3.6}, 9, false},
    };
    for (const Case& c : cases) {
        const Vector2D self(33.0, 0.0);
        const auto scene = [&](rcsc_test::RecordingAgent& agent) {
            place(agent, self, 90.0);
            agent.builder().opponent(1, {51.0, 0.0}).goalie();
            agent.builder().opponent(2, self + Vector2D::polar2vector(4.0, c.mate.y > 0.0 ? -38.0 : 38.0));
            agent.builder().opponent(3, {50.0, -25.0});
            agent.builder().teammate(9, c.mate);
            agent.builder().update();
            agent.mutableWorld().setDirCount(0);
        };
        rcsc_test::RecordingAgent agent, want;
        scene(agent);
        scene(want);
        const std::optional<Vector2D> pass = Zentorik::get_best_pass(agent.world(), Zentorik::PASS_ALL, false);
        ASSERT_TRUE(pass) << c.mate;
        ASSERT_EQ(*pass, c.mate);
        testing::internal::CaptureStdout();
        EXPECT_TRUE(agent.run(Bhv_ShootAreaKick(agent.world()))) << c.mate;
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(passed_to(agent), c.receiver) << c.mate;
        EXPECT_EQ(agent.neckAs<rcsc::Neck_TurnToLowConfTeammate>() != nullptr, c.look_at_teammates) << c.mate;
        // The pass's kick stays the last body command of the cycle.
        testing::internal::CaptureStdout();
        if (c.receiver == 0) {
            want.run(rcsc::Body_HoldBall2008(false, Vector2D(0.0, 0.0), Vector2D::INVALIDATED));
        } else {
            EXPECT_TRUE(Zentorik::best_pass(&want, Zentorik::PASS_ALL, false));
        }
        testing::internal::GetCapturedStdout();
        SCOPED_TRACE(c.mate);
        expect_same_body(agent, want);
    }
}

TEST(ShootAreaKick, OpponentsCountWhenSeenWithin10Cycles)
{
    // As the hold test's scene, the opponent 2.5 m behind seen 10 cycles ago still spoils the
    // free way to the target: the player holds toward the goal, the neck to watch the goalie.
    // Their goalie at (51, 3) was seen 3 cycles ago, more than the hold's 2: the neck turns to
    // him. Seen 11 cycles ago the opponent no longer counts: the dribble to the target.
    for (int count : {10, 11}) {
        rcsc_test::RecordingAgent agent;
        place(agent, {46.0, 0.0}, 90.0);
        agent.builder().opponent(2, {43.5, 0.0}).posCount(count);
        agent.builder().opponent(1, {51.0, 3.0}).goalie().posCount(3);
        agent.builder().update();
        ASSERT_TRUE(agent.run(Bhv_ShootAreaKick(agent.world())));
        if (count == 10) {
            const auto* neck = agent.neckAs<rcsc::Neck_TurnToGoalieOrScan>();
            ASSERT_TRUE(neck);
            std::unique_ptr<rcsc::NeckAction> look(neck->clone());
            ASSERT_TRUE(look->execute(&agent));
            rcsc_test::RecordingAgent want;
            place(want, {46.0, 0.0}, 90.0);
            want.builder().opponent(2, {43.5, 0.0}).posCount(count);
            want.builder().opponent(1, {51.0, 3.0}).goalie().posCount(3);
            want.builder().update();
            want.run(rcsc::Body_HoldBall2008(true, Vector2D(50.0, 0.0), Vector2D::INVALIDATED));
            ASSERT_TRUE(rcsc::Neck_TurnToPoint(Vector2D(51.0, 3.0)).execute(&want));
            EXPECT_TRUE(agent.queued().turn_neck);
            EXPECT_NEAR(agent.queued().turn_neck_moment, want.queued().turn_neck_moment, 1e-9);
            rcsc_test::RecordingAgent scan;
            place(scan, {46.0, 0.0}, 90.0);
            scan.builder().opponent(2, {43.5, 0.0}).posCount(count);
            scan.builder().opponent(1, {51.0, 3.0}).goalie().posCount(3);
            scan.builder().update();
            scan.run(rcsc::Body_HoldBall2008(true, Vector2D(50.0, 0.0), Vector2D::INVALIDATED));
            rcsc::Neck_ScanField().execute(&scan);
            EXPECT_NE(scan.queued().turn_neck_moment, want.queued().turn_neck_moment);
        } else {
            ASSERT_EQ(agent.queued().body, CommandRecord::Body::Turn);
            EXPECT_NEAR(agent.queuedTurnTo(), 0.0, 0.5);
            EXPECT_TRUE(agent.neckAs<rcsc::Neck_TurnToLowConfTeammate>());
        }
    }
}
