// The cross-area kick on small built worlds: the near-post target by position, the cross
// to the foremost teammate in the box (also off a ball already at top speed), advancing the
// ball with one teammate there, and the goalie branches that only updateAll opens.
#include "same_body.h"
#include "ball/bhv_cross_area_kick.h"
#include "ball/bhv_shoot_area_kick.h"
#include "ball/zentorik_pass.h"

#include "recording_agent.h"

#include <rcsc/action/body_dribble.h>
#include <rcsc/action/body_smart_kick.h>
#include <rcsc/action/kick_table.h>
#include <rcsc/action/neck_turn_to_goalie_or_scan.h>
#include <rcsc/action/neck_turn_to_low_conf_teammate.h>
#include <rcsc/param/server_param.h>
#include <rcsc/player/world_model.h>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using rcsc::CommandRecord;
using rcsc::Vector2D;
using rcsc_test::angle_diff;

namespace {

// The player at (40, -15) with the ball 0.6 m away toward `ball_dir`, boxed in: an
// opponent 3 m toward the near post (blocks both near-post dribbles, the wing dribble and
// the hold), one 3 m straight behind it (together they crowd every escape slice).
void boxed_in(rcsc_test::RecordingAgent& agent, double ball_dir)
{
    const Vector2D self(40.0, -15.0);
    agent.builder().self(self, ball_dir).ball(self + Vector2D::polar2vector(0.6, ball_dir));
    const double post_dir = (Vector2D(52.5, -8.0) - self).th().degree();
    agent.builder().opponent(2, self + Vector2D::polar2vector(3.0, post_dir));
    agent.builder().opponent(3, self + Vector2D::polar2vector(3.0, post_dir + 180.0));
}

// The receiver of the pass the queued say message tells, 0 when none is said.
int passed_to(const rcsc_test::RecordingAgent& agent)
{
    const rcsc::AudioMemory::Ptr heard = agent.heardSay();
    return heard && !heard->pass().empty() ? heard->pass().front().receiver_ : 0;
}

}  // namespace

TEST(CrossAreaKick, DribblesTowardTheNearPost)
{
    // Nobody around: the player dribbles to the near post target (a player at y = 0 takes
    // the negative side). Facing +x, the dribble turns first.
    struct Case {
        Vector2D self;
        Vector2D target;
    };
    const Case cases[] = {
        {{40.0, 20.0}, {52.5, 8.0}},  {{46.0, -20.0}, {52.5, -5.0}}, {{45.0, 0.0}, {52.5, -5.0}},
        {{44.9, 0.0}, {52.5, -8.0}},  {{48.0, 25.0}, {52.5, 5.0}},
    };
    for (const Case& c : cases) {
        rcsc_test::RecordingAgent agent;
        const double body = (c.target - c.self).th().degree() + 90.0;
        agent.builder().self(c.self, body).ball(c.self + Vector2D::polar2vector(0.6, body));
        agent.builder().update();
        ASSERT_TRUE(agent.run(Bhv_CrossAreaKick(agent.world()))) << c.self;
        ASSERT_EQ(agent.queued().body, CommandRecord::Body::Turn) << c.self;
        EXPECT_LE(angle_diff(agent.queuedTurnTo(), (c.target - c.self).th().degree()), 0.5) << c.self;
        EXPECT_TRUE(agent.neckAs<rcsc::Neck_TurnToLowConfTeammate>()) << c.self;
    }
}

TEST(CrossAreaKick, PassesNoWiderThanThePlayer)
{
    // Player at (40, -15) facing +x; their goalie at (51, 0), a defender at (46, 20). A pass
    // beyond x = 36 no wider than the player goes first; a wider one does not. With an
    // opponent 4.6 m away (within 5 m of the point 1 m toward the near post, outside the cone
    // toward it) a pass no more than 8 m back goes before the dribble through that cone.
    struct Case {
        const char* what;
        Vector2D mate;
        bool opponent;
        int receiver;
    };
    const Case cases[] = {
        {"ahead, inside", {44.0, -5.0}, false, 9},
        {"ahead, wider", {46.0, -18.0}, false, 0},
        {"6 m back, opponent near", {34.0, -10.0}, true, 9},
        {"6 m back, nobody near", {34.0, -10.0}, false, 0},
    };
    for (const Case& c : cases) {
        rcsc_test::RecordingAgent agent;
        const Vector2D self(40.0, -15.0);
        agent.builder().self(self, 0.0).ball(self + Vector2D(0.6, 0.0));
        agent.builder().opponent(1, {51.0, 0.0}).goalie();
        agent.builder().opponent(2, {46.0, 20.0});
        if (c.opponent) agent.builder().opponent(3, {43.12, -18.41});
        agent.builder().teammate(9, c.mate);
        agent.builder().update();
        agent.mutableWorld().setDirCount(0);
        ASSERT_TRUE(Zentorik::get_best_pass(agent.world(), Zentorik::PASS_ALL, false)) << c.what;
        testing::internal::CaptureStdout();
        ASSERT_TRUE(agent.run(Bhv_CrossAreaKick(agent.world())));
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(passed_to(agent), c.receiver) << c.what;
        EXPECT_NE(agent.queued().body, CommandRecord::Body::None) << c.what;
    }
}

TEST(CrossAreaKick, WhenTheNearPostIsBlocked)
{
    // An opponent 3 m away at 50 degrees (at 85.8 from (48, -15)) blocks both near-post tests.
    // The wing dribble toward (52, -17), or (52, 0) beyond x = 47, through its 70-degree cone
    // 6 m deep from (x + 2, y + 2), which leaves out an opponent 5.5 m from (x + 2, y) at -40
    // degrees; one 3 m into that cone blocks it, and the six-slice escape finds the slice
    // 0..60 free (there is no hold: the opponent near the post stands within 5 m).
    const double max_dash = rcsc::ServerParam::i().maxDashPower();
    struct Case {
        const char* what;
        Vector2D self;
        std::vector<Vector2D> opps;
        Vector2D want;  // the dribble's target
    };
    const Vector2D self(40.0, -15.0);
    const Vector2D wing_dir = Vector2D(52.0, -17.0) - Vector2D(42.0, -13.0);
    const Case cases[] = {
        {"wing", self, {self + Vector2D::polar2vector(3.0, 50.0)}, {52.0, -17.0}},
        {"wing, one beside the cone", self,
         {self + Vector2D::polar2vector(3.0, 50.0), Vector2D(42.0, -15.0) + Vector2D::polar2vector(5.5, -40.0)},
         {52.0, -17.0}},
        {"wing beyond x = 47", {48.0, -15.0}, {Vector2D(48.0, -15.0) + Vector2D::polar2vector(3.0, 85.8)}, {52.0, 0.0}},
        {"escape", self,
         {self + Vector2D::polar2vector(3.5, 29.3), Vector2D(42.0, -13.0) + wing_dir.setLengthVector(3.0)},
         self + Vector2D::polar2vector(4.0, 30.0)},
    };
    for (const Case& c : cases) {
        const auto scene = [&](rcsc_test::RecordingAgent& agent) {
            agent.builder().self(c.self, 0.0).ball(c.self + Vector2D(0.6, 0.0));
            int unum = 2;
            for (const Vector2D& p : c.opps) agent.builder().opponent(unum++, p);
            agent.builder().update();
            agent.mutableWorld().setDirCount(0);
        };
        rcsc_test::RecordingAgent got, want;
        scene(got);
        scene(want);
        ASSERT_TRUE(got.run(Bhv_CrossAreaKick(got.world()))) << c.what;
        want.run(rcsc::Body_Dribble2008(c.want, 1.0, max_dash, 2, true));
        ASSERT_NE(want.queued().body, CommandRecord::Body::None) << c.what;
        EXPECT_EQ(got.queued().body, want.queued().body) << c.what;
        EXPECT_NEAR(got.queued().kick_power, want.queued().kick_power, 1e-9) << c.what;
        EXPECT_NEAR(got.queued().kick_dir, want.queued().kick_dir, 1e-9) << c.what;
        EXPECT_NEAR(got.queued().turn_moment, want.queued().turn_moment, 1e-9) << c.what;
        EXPECT_TRUE(got.neckAs<rcsc::Neck_TurnToLowConfTeammate>()) << c.what;
    }
}

TEST(CrossAreaKick, CrossesToTheForemostTeammateInTheBox)
{
    // Teammates at (44, -5) and then (48, 6) from the player: the cross goes to (48, 6).
    // They were seen 5 cycles ago: the box counts them (7), the pass planner does not.
    // The second case has the ball already moving at top speed toward the receiver: the
    // fastest one-kick ball is the top speed and the kick is still made.
    const Vector2D receiver(48.0, 6.0);
    for (bool moving : {false, true}) {
        rcsc_test::RecordingAgent agent;
        const Vector2D self(40.0, -15.0);
        const double dir = (receiver - self).th().degree();
        boxed_in(agent, dir);
        if (moving) {
            agent.builder().ball(self + Vector2D::polar2vector(0.6, dir),
                                 Vector2D::polar2vector(rcsc::ServerParam::i().ballSpeedMax(), dir));
        }
        agent.builder().teammate(9, {44.0, -5.0}).posCount(5);
        agent.builder().teammate(10, receiver).posCount(5);
        agent.builder().update();
        ASSERT_EQ(agent.world().teammatesFromSelf().front()->unum(), 9);
        ASSERT_TRUE(agent.run(Bhv_CrossAreaKick(agent.world()))) << moving;
        ASSERT_EQ(agent.queued().body, CommandRecord::Body::Kick) << moving;
        EXPECT_LE(angle_diff(agent.queuedKickDir(), dir), 1.0) << moving << " " << agent.queuedKickDir();
        EXPECT_GE(agent.effector().queuedNextBallVel().r(), 0.96 * 0.7 * rcsc::ServerParam::i().ballSpeedMax());
        EXPECT_TRUE(agent.neckAs<rcsc::Neck_TurnToGoalieOrScan>()) << moving;
    }
}

TEST(CrossAreaKick, ACrossOneKickCannotMakeFastEnoughTakesMoreKicks)
{
    // The ball rolling back toward the player, so that one kick gives it less than 0.96 of
    // the cross speed (0.7 of the top speed): up to three kicks toward that speed.
    const rcsc::ServerParam& sp = rcsc::ServerParam::i();
    const Vector2D receiver(48.0, 6.0);
    const Vector2D self(40.0, -15.0);
    const auto scene = [&](rcsc_test::RecordingAgent& agent) {
        const double dir = (receiver - self).th().degree();
        boxed_in(agent, dir);
        agent.builder().ball(self + Vector2D::polar2vector(0.6, dir), Vector2D::polar2vector(0.6, dir + 180.0));
        agent.builder().teammate(9, {44.0, -5.0}).posCount(5);
        agent.builder().teammate(10, receiver).posCount(5);
        agent.builder().update();
    };
    rcsc_test::RecordingAgent got, want;
    scene(got);
    scene(want);
    const double one_kick = rcsc::KickTable::calc_max_velocity((receiver - got.world().ball().pos()).th(),
                                                               got.world().self().kickRate(), got.world().ball().vel())
                                .r();
    ASSERT_LT(one_kick, 0.96 * 0.7 * sp.ballSpeedMax());
    ASSERT_TRUE(got.run(Bhv_CrossAreaKick(got.world())));
    EXPECT_TRUE(got.neckAs<rcsc::Neck_TurnToGoalieOrScan>());
    const double speed = 0.7 * sp.ballSpeedMax();
    want.run(rcsc::Body_SmartKick(receiver, speed, 0.96 * speed, 3));
    ASSERT_NE(want.queued().body, CommandRecord::Body::None);
    EXPECT_EQ(got.queued().body, want.queued().body);
    EXPECT_NEAR(got.queued().kick_power, want.queued().kick_power, 1e-9);
    EXPECT_NEAR(got.queued().kick_dir, want.queued().kick_dir, 1e-9);
}

TEST(CrossAreaKick, OneTeammateInTheBoxAdvancesTheBall)
{
    // One teammate in the box, one beyond y = 18 and one seen 8 cycles ago: no cross.
    rcsc_test::RecordingAgent agent;
    boxed_in(agent, 0.0);
    agent.builder().teammate(9, {44.0, -5.0}).posCount(5);
    agent.builder().teammate(10, {44.0, 18.5}).posCount(5);
    agent.builder().teammate(11, {48.0, 6.0}).posCount(8);
    agent.builder().update();
    ASSERT_TRUE(agent.run(Bhv_CrossAreaKick(agent.world())));
    EXPECT_FALSE(agent.neckAs<rcsc::Neck_TurnToGoalieOrScan>());
    EXPECT_TRUE(agent.neckAs<rcsc::Neck_TurnToLowConfTeammate>());
    EXPECT_EQ(agent.queued().body, CommandRecord::Body::Kick);
}

TEST(CrossAreaKick, GoalieBranchesOnlyAfterUpdateAll)
{
    // The goalie 2 m away at 30 degrees, inside their penalty area and near the ball.
    // execute alone never reads that: it dribbles to the near post through the free cone.
    // After updateAll the very-close branch dribbles 5 m at twice the goalie's direction.
    const Vector2D self(46.0, 10.0);
    const Vector2D goalie = self + Vector2D::polar2vector(2.0, 30.0);
    for (bool update : {false, true}) {
        rcsc_test::RecordingAgent agent;
        agent.builder().self(self, 180.0).ball(self + Vector2D::polar2vector(0.6, 180.0));
        agent.builder().opponent(1, goalie).goalie();
        agent.builder().update();
        Bhv_CrossAreaKick kick(agent.world());
        if (update) kick.updateAll();
        ASSERT_TRUE(agent.run(kick));
        const double expected = update ? 60.0 : (Vector2D(52.5, 5.0) - self).th().degree();
        if (!update) {
            // The goalie blocks the first near-post test; the cone toward the post is free.
            ASSERT_GT(angle_diff((goalie - self).th().degree(), expected), 35.0);
        }
        ASSERT_EQ(agent.queued().body, CommandRecord::Body::Turn) << update;
        EXPECT_LE(angle_diff(agent.queuedTurnTo(), expected), 0.5) << update << " " << agent.queuedTurnTo();
        EXPECT_TRUE(agent.neckAs<rcsc::Neck_TurnToLowConfTeammate>());
    }
}

TEST(CrossAreaKick, TheCrossLeavesOutOurGoalieAndStaleGhosts)
{
    // Teammates at (44, -5) and (48, 6) seen 5 cycles ago, and one further forward at (50, 0):
    // the cross goes to (50, 0) when it is a plain teammate; when it is our goalie, or a ghost
    // seen 5 cycles ago, it goes to (48, 6). A ghost seen 4 cycles ago still takes it.
    struct Case {
        const char* what;
        bool goalie;
        int ghost_pos_count;  // 0: not a ghost
        Vector2D receiver;
    };
    const Case cases[] = {
        {"a teammate", false, 0, {50.0, 0.0}},
        {"our goalie", true, 0, {48.0, 6.0}},
        {"a ghost seen 5 cycles ago", false, 5, {48.0, 6.0}},
        {"a ghost seen 4 cycles ago", false, 4, {50.0, 0.0}},
    };
    for (const Case& c : cases) {
        rcsc_test::RecordingAgent agent;
        const Vector2D self(40.0, -15.0);
        const double dir = (c.receiver - self).th().degree();
        boxed_in(agent, dir);
        agent.builder().teammate(9, {44.0, -5.0}).posCount(5);
        agent.builder().teammate(10, {48.0, 6.0}).posCount(5);
        auto front = agent.builder().teammate(11, {50.0, 0.0}).posCount(5);
        if (c.goalie) front.goalie();
        if (c.ghost_pos_count > 0) front.posCount(c.ghost_pos_count).ghost();
        agent.builder().update();
        ASSERT_TRUE(agent.run(Bhv_CrossAreaKick(agent.world()))) << c.what;
        ASSERT_EQ(agent.queued().body, CommandRecord::Body::Kick) << c.what;
        EXPECT_TRUE(agent.neckAs<rcsc::Neck_TurnToGoalieOrScan>()) << c.what;
        const Vector2D vel = agent.effector().queuedNextBallVel();
        const double aim = (c.receiver - agent.world().ball().pos()).th().degree();
        EXPECT_LE(angle_diff(vel.th().degree(), aim), 1.0) << c.what << " " << vel;
    }
}

TEST(CrossAreaKick, GoalieNearButNotVeryNearRoundsHim)
{
    // After updateAll, their goalie inside the penalty area within the catch area plus four
    // player steps of the ball (but beyond two) makes the player go round him as the
    // shoot-area kick does.
    const rcsc::ServerParam& sp = rcsc::ServerParam::i();
    const double near = sp.catchAreaLength() + 3.0 * sp.defaultPlayerSpeedMax();
    const Vector2D self(46.0, 10.0);
    const auto scene = [&](rcsc_test::RecordingAgent& agent) {
        agent.builder().self(self, 180.0).ball(self + Vector2D::polar2vector(0.6, 180.0));
        agent.builder().opponent(1, self + Vector2D::polar2vector(0.6, 180.0) + Vector2D::polar2vector(near, 10.0))
            .goalie();
        agent.builder().update();
        agent.mutableWorld().setDirCount(0);
    };
    rcsc_test::RecordingAgent got, want;
    scene(got);
    scene(want);
    Bhv_CrossAreaKick kick(got.world());
    kick.updateAll();
    testing::internal::CaptureStdout();
    ASSERT_TRUE(got.run(kick));
    Bhv_ShootAreaKick(want.world()).roundGoalie(&want);
    testing::internal::GetCapturedStdout();
    expect_same_body(got, want);
}

TEST(CrossAreaKick, VeryNearGoalieEscapeTurnsBackWithinSquare)
{
    // Twice the goalie's direction, brought back a degree at a time to within 90 degrees:
    // the goalie at 61.25 degrees (twice: 122.5) sends the 5 m dribble at 89.5, at -61.25 at
    // -89.5.
    for (const double side : {1.0, -1.0}) {
        const Vector2D self(46.0, 0.0);
        rcsc_test::RecordingAgent agent;
        agent.builder().self(self, 180.0).ball(self + Vector2D::polar2vector(0.6, 180.0));
        agent.builder().opponent(1, self + Vector2D::polar2vector(2.0, 61.25 * side)).goalie();
        agent.builder().update();
        Bhv_CrossAreaKick kick(agent.world());
        kick.updateAll();
        ASSERT_TRUE(agent.run(kick));
        ASSERT_EQ(agent.queued().body, CommandRecord::Body::Turn) << side;
        EXPECT_LE(angle_diff(agent.queuedTurnTo(), 89.5 * side), 0.3) << side << " " << agent.queuedTurnTo();
    }
}

TEST(CrossAreaKick, NearPostTestsCountOpponentsSeenWithin10Cycles)
{
    // An opponent 3 m toward the near post blocks both near-post dribbles while seen within
    // 10 cycles: the wing dribble toward (52, -17) goes instead. Seen 11 cycles ago it is left
    // out and the player turns to dribble at the near post.
    const Vector2D self(40.0, -15.0);
    const Vector2D post(52.5, -8.0);
    for (const int count : {10, 11}) {
        const auto scene = [&](rcsc_test::RecordingAgent& agent) {
            agent.builder().self(self, 0.0).ball(self + Vector2D(0.6, 0.0));
            agent.builder().opponent(2, self + Vector2D::polar2vector(3.0, 50.0)).posCount(count);
            agent.builder().update();
            agent.mutableWorld().setDirCount(0);
        };
        rcsc_test::RecordingAgent got, want;
        scene(got);
        scene(want);
        ASSERT_TRUE(got.run(Bhv_CrossAreaKick(got.world()))) << count;
        if (count == 10) {
            want.run(rcsc::Body_Dribble2008({52.0, -17.0}, 1.0, rcsc::ServerParam::i().maxDashPower(), 2, true));
            SCOPED_TRACE(count);
            expect_same_body(got, want);
        } else {
            ASSERT_EQ(got.queued().body, CommandRecord::Body::Turn) << count;
            EXPECT_LE(angle_diff(got.queuedTurnTo(), (post - self).th().degree()), 0.5) << got.queuedTurnTo();
        }
    }
}

TEST(CrossAreaKick, ThePassIsTheBodyCommandLeft)
{
    // The scenes of the passes above: what the agent sends is the planner's pass itself, as
    // best_pass kicks it on the same world, not a dribble issued after it. An opponent 5.9 m
    // toward the near post stands within 5 m of the point 1 m ahead of the player: the pass
    // back goes before the dribble through the free cone (their goalie there as well); 7 m
    // toward the post it does not.
    const Vector2D self(40.0, -15.0);
    const double post_dir = (Vector2D(52.5, -8.0) - self).th().degree();
    struct Case {
        const char* what;
        Vector2D mate;
        Vector2D opp;  // (0, 0): none
        bool passes = true;
        Vector2D goalie = {51.0, 0.0};
    };
    const Case cases[] = {
        {"ahead, inside", {44.0, -5.0}, {0.0, 0.0}},
        {"6 m back, opponent near", {34.0, -10.0}, {43.12, -18.41}},
        {"6 m back, opponent 5.9 m toward the post", {34.0, -10.0}, self + Vector2D::polar2vector(5.9, post_dir)},
        {"6 m back, opponent 7 m toward the post", {34.0, -10.0}, self + Vector2D::polar2vector(7.0, post_dir), false},
        {"6 m back, their goalie 5.9 m toward the post", {34.0, -10.0}, {0.0, 0.0}, true,
         self + Vector2D::polar2vector(5.9, post_dir)},
    };
    for (const Case& c : cases) {
        const auto scene = [&](rcsc_test::RecordingAgent& agent) {
            agent.builder().self(self, 0.0).ball(self + Vector2D(0.6, 0.0));
            agent.builder().opponent(1, c.goalie).goalie();
            agent.builder().opponent(2, {46.0, 20.0});
            if (c.opp != Vector2D(0.0, 0.0)) agent.builder().opponent(3, c.opp);
            agent.builder().teammate(9, c.mate);
            agent.builder().update();
            agent.mutableWorld().setDirCount(0);
        };
        rcsc_test::RecordingAgent got, want;
        scene(got);
        scene(want);
        testing::internal::CaptureStdout();
        ASSERT_TRUE(got.run(Bhv_CrossAreaKick(got.world()))) << c.what;
        ASSERT_TRUE(Zentorik::best_pass(&want, Zentorik::PASS_ALL, false)) << c.what;
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(passed_to(got), c.passes ? 9 : 0) << c.what;
        if (!c.passes) {
            EXPECT_NE(got.queued().body, CommandRecord::Body::None) << c.what;
            continue;
        }
        EXPECT_TRUE(got.neckAs<rcsc::Neck_TurnToLowConfTeammate>()) << c.what;
        SCOPED_TRACE(c.what);
        expect_same_body(got, want);
    }
}

TEST(CrossAreaKick, WingConeOpensFromItsApex)
{
    // The near post blocked by an opponent 3 m away at 50 degrees. The wing cone runs 6 m
    // from (x + 2, y + 2) within 35 degrees of the way from the player to (52, -17): an
    // opponent 5 m from that apex 40 degrees off to either side leaves the wing dribble
    // open, one 5 m along it closes it.
    const Vector2D self(40.0, -15.0);
    const Vector2D apex(42.0, -13.0);
    const double wing_dir = (Vector2D(52.0, -17.0) - self).th().degree();
    struct Case {
        const char* what;
        Vector2D opp;
        bool wing;
    };
    const Case cases[] = {
        {"40 degrees right of the cone's axis", apex + Vector2D::polar2vector(5.0, wing_dir - 40.0), true},
        {"40 degrees left of the cone's axis", apex + Vector2D::polar2vector(5.0, wing_dir + 40.0), true},
        {"on the cone's axis", apex + Vector2D::polar2vector(5.0, wing_dir), false},
    };
    for (const Case& c : cases) {
        const auto scene = [&](rcsc_test::RecordingAgent& agent) {
            agent.builder().self(self, 0.0).ball(self + Vector2D(0.6, 0.0));
            agent.builder().opponent(2, self + Vector2D::polar2vector(3.0, 50.0));
            agent.builder().opponent(3, c.opp);
            agent.builder().update();
            agent.mutableWorld().setDirCount(0);
        };
        rcsc_test::RecordingAgent got, want;
        scene(got);
        scene(want);
        ASSERT_TRUE(got.run(Bhv_CrossAreaKick(got.world()))) << c.what;
        want.run(rcsc::Body_Dribble2008({52.0, -17.0}, 1.0, rcsc::ServerParam::i().maxDashPower(), 2, true));
        const bool same = got.queued().body == want.queued().body
                          && std::fabs(got.queued().kick_power - want.queued().kick_power) < 1e-9
                          && std::fabs(got.queued().kick_dir - want.queued().kick_dir) < 1e-9
                          && std::fabs(got.queued().turn_moment - want.queued().turn_moment) < 1e-9
                          && std::fabs(got.queued().dash_power - want.queued().dash_power) < 1e-9;
        EXPECT_EQ(same, c.wing) << c.what;
    }
}

TEST(CrossAreaKick, TheBoxReachesEighteenMetresToEitherSide)
{
    // One teammate at (48, 6) and one near either edge of the box (|y| 17.5): two in the box,
    // the cross goes to the foremost, (48, 6).
    const Vector2D receiver(48.0, 6.0);
    for (const double edge_y : {-17.5, 17.5}) {
        rcsc_test::RecordingAgent agent;
        const Vector2D self(40.0, -15.0);
        const double dir = (receiver - self).th().degree();
        boxed_in(agent, dir);
        agent.builder().teammate(9, {44.0, edge_y}).posCount(5);
        agent.builder().teammate(10, receiver).posCount(5);
        agent.builder().update();
        ASSERT_TRUE(agent.run(Bhv_CrossAreaKick(agent.world()))) << edge_y;
        ASSERT_EQ(agent.queued().body, CommandRecord::Body::Kick) << edge_y;
        EXPECT_TRUE(agent.neckAs<rcsc::Neck_TurnToGoalieOrScan>()) << edge_y;
        EXPECT_LE(angle_diff(agent.queuedKickDir(), dir), 1.0) << edge_y << " " << agent.queuedKickDir();
    }
}

TEST(CrossAreaKick, TheGoalieEscapeAlwaysActs)
{
    // Called on its own, the escape from a goalie 2 m away at 30 degrees reports that it
    // acted and turns toward twice the goalie's direction.
    const Vector2D self(46.0, 10.0);
    rcsc_test::RecordingAgent agent;
    agent.builder().self(self, 180.0).ball(self + Vector2D::polar2vector(0.6, 180.0));
    agent.builder().opponent(1, self + Vector2D::polar2vector(2.0, 30.0)).goalie();
    agent.builder().update();
    Bhv_CrossAreaKick kick(agent.world());
    EXPECT_TRUE(kick.forestalEscape(&agent));
    ASSERT_EQ(agent.queued().body, CommandRecord::Body::Turn);
    EXPECT_LE(angle_diff(agent.queuedTurnTo(), 60.0), 0.5) << agent.queuedTurnTo();
}
