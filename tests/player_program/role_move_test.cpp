// The roles' moves without the ball: the backs' go-up rule, the offensive halves' home
// adjustments, marking or escaping by the ball's side, the centre forward's move by the
// ball's x, and the goalie role's catch, kick and dribble.
#include "roles/role_center_back.h"
#include "roles/role_center_forward.h"
#include "roles/role_goalie.h"
#include "roles/role_offensive_half.h"
#include "roles/role_side_back.h"

#include "defence/defense_mark_move.h"
#include "movement/AdvanceMove.h"
#include "movement/bhv_basic_move.h"
#include "movement/bhv_defense_plan.h"
#include "movement/bhv_zentorik_escape.h"
#include "movement/intention_break_away.h"
#include "strategy.h"

#include "recording_agent.h"

#include <rcsc/action/body_dribble.h>
#include <rcsc/action/neck_turn_to_ball.h>
#include <rcsc/action/neck_turn_to_ball_or_scan.h>
#include <rcsc/action/neck_turn_to_low_conf_teammate.h>
#include <rcsc/param/server_param.h>
#include <rcsc/player/command_record.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

namespace {

using rcsc::CommandRecord;
using rcsc::Vector2D;

// Builds the same world on an agent; called once per agent so that two agents decide on
// identical worlds.
using WorldSetup = std::function<void(rcsc_test::RecordingAgent&)>;

// The world updated and the strategy's homes computed for it, as the player's cycle does
// before the role runs.
void prepare(rcsc_test::RecordingAgent& agent, const WorldSetup& setup)
{
    setup(agent);
    agent.builder().update();
    Strategy::i().update(agent.world());
}

// Same body command (kind and arguments) and same kind of neck action on both agents.
void expect_same_decision(const rcsc_test::RecordingAgent& got, const rcsc_test::RecordingAgent& want)
{
    const CommandRecord& a = got.queued();
    const CommandRecord& b = want.queued();
    ASSERT_NE(CommandRecord::Body::None, b.body) << "the reference issued no body command";
    EXPECT_EQ(b.body, a.body);
    EXPECT_DOUBLE_EQ(b.dash_power, a.dash_power);
    EXPECT_DOUBLE_EQ(b.dash_dir, a.dash_dir);
    EXPECT_DOUBLE_EQ(b.turn_moment, a.turn_moment);
    EXPECT_DOUBLE_EQ(b.kick_power, a.kick_power);
    EXPECT_DOUBLE_EQ(b.kick_dir, a.kick_dir);
    EXPECT_DOUBLE_EQ(b.tackle_dir, a.tackle_dir);
    ASSERT_EQ(want.neckAction() != nullptr, got.neckAction() != nullptr);
    if (want.neckAction()) {
        EXPECT_EQ(typeid(*want.neckAction()).name(), typeid(*got.neckAction()).name());
    }
    EXPECT_EQ(want.intention() != nullptr, got.intention() != nullptr);
}

TEST(RoleGoUp, BackLeavesTheBoxOnlyOnceTheBallHasLeftIt)
{
    // Player facing +x at rest: the go-up rule is a full dash straight ahead (toward
    // (own x + 10, own y)) with the neck on the ball; otherwise the defence plan decides.
    struct Case {
        Vector2D self;
        Vector2D ball;
        bool goes_up;
    };
    const std::vector<Case> cases = {
        {{-40.0, 0.0}, {-30.0, 10.0}, true},
        {{-40.0, 0.0}, {-35.0, 10.0}, false},   // ball still in front of our box
        {{-40.0, 0.0}, {-34.0, 10.0}, false},   // ball x must be beyond -34
        {{-37.0, 5.0}, {-30.0, 10.0}, false},   // own x must be below -37
        {{-44.0, -12.0}, {0.0, 0.0}, true},
    };
    for (int side_back = 0; side_back < 2; ++side_back) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(side_back) + " self " + std::to_string(c.self.x) + " ball "
                         + std::to_string(c.ball.x));
            const WorldSetup setup = [&](rcsc_test::RecordingAgent& a) {
                a.builder().self(c.self, 0.0).ball(c.ball);
                a.builder().opponent(9, c.ball + Vector2D(1.0, 0.0));
            };
            rcsc_test::RecordingAgent agent(rcsc::LEFT, side_back ? 4 : 2);
            prepare(agent, setup);
            if (side_back) {
                RoleSideBack().doMove(&agent);
            } else {
                RoleCenterBack().doMove(&agent);
            }
            if (c.goes_up) {
                ASSERT_EQ(CommandRecord::Body::Dash, agent.queued().body);
                EXPECT_DOUBLE_EQ(rcsc::ServerParam::i().maxDashPower(), agent.queued().dash_power);
                EXPECT_NEAR(0.0, agent.queued().dash_dir, 1e-9);
                EXPECT_TRUE(agent.neckAs<rcsc::Neck_TurnToBallOrScan>());
                continue;
            }
            rcsc_test::RecordingAgent reference(rcsc::LEFT, side_back ? 4 : 2);
            prepare(reference, setup);
            reference.run(Bhv_DefensePlan(SoccerRole::home_position(reference.world())));
            expect_same_decision(agent, reference);
        }
    }
}

TEST(RoleOffensiveHalfHome, PullBackShiftsOrSqueezesByTheBallsSideAndX)
{
    // Home (-20, 5); the defence line far behind unless a case says otherwise.
    const Vector2D home(-20.0, 5.0);
    struct Case {
        int unum;
        Vector2D ball;
        double defense_line_x;
        Vector2D expected;
    };
    const std::vector<Case> cases = {
        // Number 7: the ball at y > 0 shifts, at y < 0 squeezes.
        {7, {-42.0, 10.0}, -50.0, {-29.0, 5.0 + 10.0 / 7.5}},
        {7, {-42.0, -10.0}, -50.0, {-23.5, 4.5}},
        // Number 8 the other way round.
        {8, {-42.0, 10.0}, -50.0, {-23.5, 4.5}},
        {8, {-42.0, -10.0}, -50.0, {-29.0, 5.0 - 10.0 / 7.5}},
        // The rows by ball x (first row whose bound is strictly above the ball's x).
        {7, {-46.0, 12.0}, -50.0, {-33.0, 7.0}},
        {7, {-45.0, 12.0}, -50.0, {-29.0, 5.0 + 12.0 / 7.5}},
        {8, {-45.0, 12.0}, -50.0, {-23.5, 4.5}},
        {8, {-40.0, 12.0}, -50.0, {-22.0, 4.75}},
        {7, {-36.0, 10.0}, -50.0, {-24.0, 6.0}},
        {8, {-33.0, 10.0}, -50.0, {-21.0, 4.95}},
        // Raised to the defence line + 3 when that is in front.
        {7, {-42.0, 10.0}, -30.0, {-27.0, 5.0 + 10.0 / 7.5}},
        // A ball at y = 0 only applies the defence-line floor.
        {7, {-42.0, 0.0}, -50.0, {-20.0, 5.0}},
        {7, {-42.0, 0.0}, -20.0, {-17.0, 5.0}},
        // Not for a ball at x -32 or beyond, nor for other numbers.
        {7, {-32.0, 10.0}, -20.0, {-20.0, 5.0}},
        {9, {-42.0, 10.0}, -20.0, {-20.0, 5.0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.unum) + " ball " + std::to_string(c.ball.x) + "," + std::to_string(c.ball.y)
                     + " line " + std::to_string(c.defense_line_x));
        const Vector2D got = RoleOffensiveHalf::pull_back_home(c.unum, c.ball, home, c.defense_line_x);
        EXPECT_NEAR(c.expected.x, got.x, 1e-9);
        EXPECT_NEAR(c.expected.y, got.y, 1e-9);
    }
}

TEST(RoleOffensiveHalfHome, FarSideHalfSupportsACross)
{
    const Vector2D home(10.0, -12.0);
    struct Case {
        int unum;
        Vector2D ball;
        double mate_dist;  // negative: no teammate known
        Vector2D expected;
    };
    const std::vector<Case> cases = {
        {8, {45.0, 20.0}, 1.0, {37.0, 15.0}},
        {7, {45.0, 20.0}, 1.0, home},
        {7, {45.0, -20.0}, 1.0, {37.0, -15.0}},
        {8, {45.0, -20.0}, 1.0, home},
        {8, {45.0, 20.0}, 2.0, home},    // the holder must be strictly within 2 m
        {8, {45.0, 20.0}, -1.0, home},   // no teammate known
        {8, {38.0, 20.0}, 1.0, home},    // ball x must be beyond 38
        {8, {45.0, 13.0}, 1.0, home},    // |y| must be beyond 13
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.unum) + " ball " + std::to_string(c.ball.x) + "," + std::to_string(c.ball.y)
                     + " mate " + std::to_string(c.mate_dist));
        const Vector2D got = RoleOffensiveHalf::cross_support_home(c.unum, c.ball, home, c.mate_dist);
        EXPECT_NEAR(c.expected.x, got.x, 1e-9);
        EXPECT_NEAR(c.expected.y, got.y, 1e-9);
    }
}

TEST(RoleOffensiveHalfMove, MarksOnTheBallsSideAndEscapesOnTheOther)
{
    // The ball in our half in the centre (DefMidField), an opponent dribbling it; the half
    // at y = 5 marks when the ball is on its side and runs its own move when it is not.
    for (double ball_y : {3.0, -3.0}) {
        SCOPED_TRACE(ball_y);
        const WorldSetup setup = [&](rcsc_test::RecordingAgent& a) {
            a.builder().self({-10.0, 5.0}, 0.0).ball({-20.0, ball_y});
            a.builder().opponent(10, {-19.5, ball_y}).body(180.0);
            a.builder().opponent(9, {-15.0, 8.0});
            a.builder().teammate(6, {-25.0, 0.0});
            a.builder().teammate(2, {-35.0, -5.0});
            a.builder().teammate(3, {-35.0, 5.0});
        };
        rcsc_test::RecordingAgent agent(rcsc::LEFT, 7);
        prepare(agent, setup);
        ASSERT_EQ(DefMidField, Strategy::get_ball_area(agent.world()));
        RoleOffensiveHalf().doMove(&agent);

        rcsc_test::RecordingAgent reference(rcsc::LEFT, 7);
        prepare(reference, setup);
        Vector2D home = SoccerRole::home_position(reference.world());
        if (ball_y > 0.0) {
            Defense_MarkMove(home).Stop_by_mark(&reference);
        } else {
            BhvZentorikEscape::escapeFromOpp(&reference, &home);
            if (!AdvanceMove(home, false).executeOffensiveHalf(&reference)) {
                reference.run(Bhv_BasicMove(home));
            }
        }
        expect_same_decision(agent, reference);
    }
}

// The break-away situation of the centre forward: a teammate on a ball at rest at
// (ball_x, 0), the defence 9 m in front of it, the forward onside between them.
WorldSetup center_forward_world(double ball_x)
{
    return [ball_x](rcsc_test::RecordingAgent& a) {
        a.builder().self({ball_x + 4.0, 2.0}, 0.0).ball({ball_x, 0.0});
        a.builder().teammate(8, {ball_x + 0.5, 0.0});
        a.builder().opponent(2, {ball_x + 9.0, 5.0});
        a.builder().opponent(3, {ball_x + 9.0, -5.0});
        a.builder().opponent(1, {50.0, 0.0}).goalie();
    };
}

TEST(RoleCenterForwardMove, CentreMoveBeyondX25ElseTheRunWithBreakAway)
{
    for (double ball_x : {30.0, 20.0}) {
        SCOPED_TRACE(ball_x);
        const WorldSetup setup = center_forward_world(ball_x);
        rcsc_test::RecordingAgent agent(rcsc::LEFT, 11);
        prepare(agent, setup);
        ASSERT_EQ(OffMidField, Strategy::get_ball_area(agent.world()));
        RoleCenterForward().doMove(&agent);

        rcsc_test::RecordingAgent reference(rcsc::LEFT, 11);
        prepare(reference, setup);
        const Vector2D home = SoccerRole::home_position(reference.world());
        if (ball_x > 25.0) {
            AdvanceMove(home, false).executeCenter(&reference);
            EXPECT_FALSE(agent.intentionAs<IntentionBreakAway>());
        } else {
            AdvanceMove(home, true).executeAggresive(&reference);
        }
        expect_same_decision(agent, reference);
    }
}

TEST(RoleGoalieRole, CatchesOnlyInsideTheShrunkPenaltyAreaAfterTheBan)
{
    // The goalie 0.7 m behind the ball on the x axis: the ball is both catchable and
    // kickable. our_penalty ends at x = -37 (1 m inside the penalty area's front line).
    struct Case {
        double ball_x;
        long catch_cycle;  // last catch; the world is at cycle 100, ban 5 cycles
        bool catches;
    };
    const std::vector<Case> cases = {
        {-37.6, -1, true},
        {-36.4, -1, false},   // 0.6 m beyond our_penalty: kicked instead
        {-37.6, 96, false},   // within the ban
        {-37.6, 95, false},   // 100 is not beyond 95 + 5
        {-37.6, 94, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.ball_x) + " " + std::to_string(c.catch_cycle));
        rcsc_test::RecordingAgent agent(rcsc::LEFT, 1, true);
        agent.builder().time(100).self({c.ball_x - 0.7, 0.0}, 0.0).ball({c.ball_x, 0.0});
        if (c.catch_cycle >= 0) {
            agent.builder().selfCatchTime(c.catch_cycle);
        }
        agent.builder().update();
        ASSERT_TRUE(agent.world().self().isKickable());
        ASSERT_LT(agent.world().ball().distFromSelf(), agent.world().self().catchableArea() - 0.05);
        RoleGoalie().execute(&agent);
        if (c.catches) {
            EXPECT_EQ(CommandRecord::Body::Catch, agent.queued().body);
            EXPECT_TRUE(agent.neckAs<rcsc::Neck_TurnToBall>());
        } else {
            // doKick: no opponent, full stamina, so the goalie dribbles out.
            EXPECT_NE(CommandRecord::Body::Catch, agent.queued().body);
            EXPECT_NE(CommandRecord::Body::None, agent.queued().body);
            EXPECT_TRUE(agent.neckAs<rcsc::Neck_TurnToLowConfTeammate>());
        }
    }
}

TEST(RoleGoalieRole, FreeGoalieDribblesToTheBallsSide)
{
    // Kickable ball beyond our_penalty, so doKick decides; the target is (0, 20) only for a
    // ball at y > 0, (0, -20) for y = 0 and below.
    for (double ball_y : {0.0, 0.5, -0.5}) {
        SCOPED_TRACE(ball_y);
        const WorldSetup setup = [&](rcsc_test::RecordingAgent& a) {
            a.builder().self({-33.0, 0.0}, 90.0).ball({-32.5, ball_y});
            a.builder().opponent(9, {-15.0, 0.0});
        };
        rcsc_test::RecordingAgent agent(rcsc::LEFT, 1, true);
        prepare(agent, setup);
        ASSERT_TRUE(agent.world().self().isKickable());
        RoleGoalie().execute(&agent);

        rcsc_test::RecordingAgent reference(rcsc::LEFT, 1, true);
        prepare(reference, setup);
        const Vector2D target(0.0, ball_y > 0.0 ? 20.0 : -20.0);
        reference.run(rcsc::Body_Dribble2008(target, 1.0, rcsc::ServerParam::i().maxDashPower(), 2, true));
        reference.setNeckAction(new rcsc::Neck_TurnToLowConfTeammate());
        expect_same_decision(agent, reference);

        // And not toward the other side.
        rcsc_test::RecordingAgent other(rcsc::LEFT, 1, true);
        prepare(other, setup);
        other.run(rcsc::Body_Dribble2008(Vector2D(0.0, -target.y), 1.0, rcsc::ServerParam::i().maxDashPower(), 2, true));
        EXPECT_FALSE(other.queued().body == agent.queued().body
                     && other.queued().kick_dir == agent.queued().kick_dir
                     && other.queued().kick_power == agent.queued().kick_power
                     && other.queued().turn_moment == agent.queued().turn_moment);
    }
}

}  // namespace
