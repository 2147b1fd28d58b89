// The neck actions that look at players (the opponents' goalie, the teammate seen least
// lately), the move that keeps the ball in sight and the emergency behaviour. Each scene is
// judged against twin agents that ran the action the rule must pick.
#include "recording_agent.h"

#include <rcsc/action/bhv_emergency.h>
#include <rcsc/action/bhv_go_to_point_look_ball.h>
#include <rcsc/action/bhv_scan_field.h>
#include <rcsc/action/body_go_to_point.h>
#include <rcsc/action/body_turn_to_ball.h>
#include <rcsc/action/neck_scan_field.h>
#include <rcsc/action/neck_turn_to_ball.h>
#include <rcsc/action/neck_turn_to_ball_or_scan.h>
#include <rcsc/action/neck_turn_to_goalie_or_scan.h>
#include <rcsc/action/neck_turn_to_low_conf_teammate.h>
#include <rcsc/action/neck_turn_to_point.h>
#include <rcsc/action/neck_turn_to_relative.h>
#include <rcsc/action/view_wide.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

using rcsc::AngleDeg;
using rcsc::CommandRecord;
using rcsc::Vector2D;
using rcsc_test::RecordingAgent;

namespace {

// A player at the origin facing +x with a narrow view (60 degrees), the ball 5 m ahead,
// and the players `fill` adds.
using Fill = std::function<void(rcsc_test::WorldBuilder&)>;

void build(RecordingAgent& agent, const Fill& fill, double body = 0.0, const Vector2D& ball = Vector2D(5.0, 0.0),
           double neck = 0.0) {
    agent.builder().self(Vector2D(0.0, 0.0), body).selfVel(Vector2D(0.0, 0.0)).selfNeck(neck).ball(ball);
    agent.builder().selfView(rcsc::ViewWidth::NARROW);
    fill(agent.builder());
    agent.builder().update();
}

// Body and neck commands queued, compared field by field.
void expectSameCommands(const RecordingAgent& got, const RecordingAgent& want, const char* what) {
    const CommandRecord& g = got.queued();
    const CommandRecord& w = want.queued();
    EXPECT_EQ(g.body, w.body) << what;
    EXPECT_NEAR(g.dash_power, w.dash_power, 1e-9) << what;
    EXPECT_NEAR(g.dash_dir, w.dash_dir, 1e-9) << what;
    EXPECT_NEAR(g.turn_moment, w.turn_moment, 1e-9) << what;
    EXPECT_EQ(g.turn_neck, w.turn_neck) << what;
    EXPECT_NEAR(g.turn_neck_moment, w.turn_neck_moment, 1e-9) << what;
}

// The goalie is looked at (its next position) only when it is known, older than the count
// threshold and the head can bring it 5 degrees inside the view cone's edge; otherwise the
// head scans. With a 60 degree view and a 90 degree neck the edge lies at 120 degrees.
TEST(NeckTurnToGoalieOrScan, LooksAtTheGoalieOnlyWhenWorthIt) {
    struct Case {
        const char* what;
        bool goalie;
        double dir;  // of the goalie's next position, from the player
        int pos_count;
        int count_thr;
        bool looks;
    };
    const Case cases[] = {
        {"no goalie", false, 30.0, 0, -1, false},
        {"goalie ahead", true, 30.0, 0, -1, true},
        {"seen this cycle, threshold 0", true, 30.0, 0, 0, false},
        {"seen a cycle ago, threshold 0", true, 30.0, 1, 0, true},
        {"seen a cycle ago, threshold 1", true, -40.0, 1, 1, false},
        {"inside the margin", true, 113.0, 0, -1, true},
        {"just outside the margin", true, 116.5, 0, -1, false},
        {"on the other side, inside", true, -113.0, 0, -1, true},
        {"on the other side, outside", true, -116.5, 0, -1, false},
    };
    for (const Case& c : cases) {
        // The goalie moves 1 m across the line of sight: its next position is what counts.
        const Vector2D next = Vector2D::polar2vector(20.0, AngleDeg(c.dir));
        const Vector2D vel = Vector2D::polar2vector(1.0, AngleDeg(c.dir + 90.0));
        const Fill fill = [&](rcsc_test::WorldBuilder& b) {
            if (c.goalie) b.opponent(1, next - vel).vel(vel).posCount(c.pos_count).goalie();
        };
        // The head turned away from the goalie's side, so that a scan sweeps the other way.
        const double neck = c.dir < 0.0 ? -30.0 : 0.0;
        RecordingAgent agent, look, scan;
        for (RecordingAgent* a : {&agent, &look, &scan}) build(*a, fill, 0.0, Vector2D(5.0, 0.0), neck);
        EXPECT_TRUE(rcsc::Neck_TurnToGoalieOrScan(c.count_thr).execute(&agent)) << c.what;
        rcsc::Neck_TurnToPoint(next).execute(&look);
        rcsc::Neck_ScanField().execute(&scan);
        ASSERT_NE(look.queued().turn_neck_moment, scan.queued().turn_neck_moment) << c.what;
        expectSameCommands(agent, c.looks ? look : scan, c.what);
    }
}

// Of the teammates within 40 m whose direction the head can bring 5 degrees inside the
// view cone, the one with the highest position count is looked at, the nearest of equals;
// none: the head scans.
TEST(NeckTurnToLowConfTeammate, LooksAtTheTeammateSeenLeastLately) {
    struct Mate {
        int unum;
        Vector2D pos;
        int count;
    };
    struct Case {
        const char* what;
        std::vector<Mate> mates;
        int looked_at;  // 0 = scan
    };
    const Vector2D side = Vector2D::polar2vector(15.0, AngleDeg(113.0));
    const Vector2D too_far_round = Vector2D::polar2vector(15.0, AngleDeg(-116.5));
    const Case cases[] = {
        {"nobody", {}, 0},
        {"the older of two", {{2, Vector2D(10, 5), 2}, {3, Vector2D(15, -8), 5}}, 3},
        {"older ones listed first", {{3, Vector2D(15, -8), 5}, {2, Vector2D(10, 5), 2}}, 3},
        {"equal counts: the nearer", {{4, Vector2D(20, 10), 5}, {3, Vector2D(15, -8), 5}}, 3},
        {"beyond 40 m left out", {{5, Vector2D(41, 0), 9}, {3, Vector2D(15, -8), 5}}, 3},
        {"at 40 m exactly", {{5, Vector2D(40, 0), 9}, {3, Vector2D(15, -8), 5}}, 5},
        {"behind the head's reach", {{6, Vector2D(-10, 0), 9}, {3, Vector2D(15, -8), 5}}, 3},
        {"inside the cone margin", {{6, side, 9}, {3, Vector2D(15, -8), 5}}, 6},
        {"outside the cone margin", {{6, too_far_round, 9}, {3, Vector2D(15, -8), 5}}, 3},
        {"only one beyond reach", {{6, Vector2D(-10, 0), 9}}, 0},
    };
    for (const Case& c : cases) {
        const Fill fill = [&](rcsc_test::WorldBuilder& b) {
            for (const Mate& m : c.mates) b.teammate(m.unum, m.pos).posCount(m.count);
        };
        RecordingAgent agent, want;
        build(agent, fill);
        build(want, fill);
        EXPECT_TRUE(rcsc::Neck_TurnToLowConfTeammate().execute(&agent)) << c.what;
        if (c.looked_at == 0) {
            rcsc::Neck_ScanField().execute(&want);
        } else {
            Vector2D pos;
            for (const Mate& m : c.mates) {
                if (m.unum == c.looked_at) pos = m.pos;
            }
            rcsc::Neck_TurnToPoint(pos).execute(&want);
        }
        expectSameCommands(agent, want, c.what);
    }
}

// An emergency widens the view, turns by the width's degrees to sweep, keeps the view
// wide and scans with the head.
TEST(BhvEmergency, WidensTheViewAndSweeps) {
    RecordingAgent agent;
    build(agent, [](rcsc_test::WorldBuilder&) {});
    EXPECT_TRUE(rcsc::Bhv_Emergency().execute(&agent));
    EXPECT_EQ(agent.effector().queuedNextViewWidth().type(), rcsc::ViewWidth::WIDE);
    EXPECT_EQ(agent.queued().body, CommandRecord::Body::Turn);
    EXPECT_NEAR(agent.queued().turn_moment, 180.0, 1e-9);
    EXPECT_TRUE(agent.viewAs<rcsc::View_Wide>());
    EXPECT_TRUE(agent.neckAs<rcsc::Neck_ScanField>());
    EXPECT_FALSE(rcsc::Bhv_Emergency().execute(nullptr));
}

// Facing the ball with the target close behind, the player backs up at dash power x rate
// (0.5 here); a target farther than 10 m, beside rather than behind, or a ball not in front
// of the body sends it the ordinary way; at the target it turns to the ball. The head
// always follows the ball.
TEST(BhvGoToPointLookBall, BacksUpOnlyWhenTheBallIsInFrontAndTheTargetCloseBehind) {
    enum Want { BACK, FORWARD, TURN_TO_BALL };
    struct Case {
        const char* what;
        double body;
        Vector2D ball;
        Vector2D target;
        Want want;
    };
    const Case cases[] = {
        {"target 6 m behind", 0.0, Vector2D(5, 0), Vector2D(-6, 0), BACK},
        {"target 9.5 m behind", 0.0, Vector2D(5, 0), Vector2D(-9.5, 0), BACK},
        {"target 10.5 m behind", 0.0, Vector2D(5, 0), Vector2D(-10.5, 0), FORWARD},
        {"target behind at 95 degrees", 0.0, Vector2D(5, 0), Vector2D::polar2vector(6.0, AngleDeg(95.0)), BACK},
        {"target beside at 85 degrees", 0.0, Vector2D(5, 0), Vector2D::polar2vector(6.0, AngleDeg(85.0)), FORWARD},
        {"ball at 85 degrees", 0.0, Vector2D::polar2vector(5.0, AngleDeg(85.0)), Vector2D(-6, 0), BACK},
        {"ball at 95 degrees", 0.0, Vector2D::polar2vector(5.0, AngleDeg(95.0)), Vector2D(-6, 0), FORWARD},
        {"ball behind", 0.0, Vector2D(-5, 0), Vector2D(-6, 0), FORWARD},
        {"turned body", 90.0, Vector2D(0, 5), Vector2D(0, -6), BACK},
        {"target ahead", 0.0, Vector2D(5, 0), Vector2D(8, 0), FORWARD},
        {"there already", 0.0, Vector2D(5, 5), Vector2D(0.3, 0), TURN_TO_BALL},
    };
    for (const Case& c : cases) {
        const Fill none = [](rcsc_test::WorldBuilder&) {};
        RecordingAgent agent, want;
        build(agent, none, c.body, c.ball);
        build(want, none, c.body, c.ball);
        EXPECT_TRUE(rcsc::Bhv_GoToPointLookBall(c.target, 1.0, 80.0, 0.5).execute(&agent)) << c.what;
        switch (c.want) {
        case BACK: {
            const rcsc::MotionState self = rcsc::InterceptSimulator::stateOf(want.world().self());
            rcsc::issue_motion_command(
                &want, rcsc::Body_GoToPoint2009(c.target, 1.0, 40.0, -1.0, 100, true).planBackward(self));
            break;
        }
        case FORWARD:
            rcsc::Body_GoToPoint2009(c.target, 1.0, 80.0).execute(&want);
            break;
        case TURN_TO_BALL:
            rcsc::Body_TurnToBall(1).execute(&want);
            break;
        }
        expectSameCommands(agent, want, c.what);
        EXPECT_TRUE(agent.neckAs<rcsc::Neck_TurnToBall>()) << c.what;
    }
    EXPECT_FALSE(rcsc::Bhv_GoToPointLookBall(Vector2D(0, 0), 1.0, 80.0).execute(nullptr));
}

}  // namespace

namespace {

// Looking for the ball: a ball seen within the last ten cycles is turned to (body to where
// it rolls next cycle, head to the ball); one seen longer ago, or never, counts as lost: the
// view goes wide, the body turns by the wide view's 180 degrees so that the next cones
// sweep the circle, and the head looks straight ahead.
TEST(BhvScanField, TurnsToAKnownBallAndSweepsForALostOne) {
    struct Case {
        const char* what;
        int pos_count;
        bool lost;
    };
    const Case cases[] = {
        {"seen now", 0, false},
        {"seen ten cycles ago", 10, false},
        {"seen eleven cycles ago", 11, true},
        {"no longer valid", 40, true},
    };
    for (const Case& c : cases) {
        RecordingAgent agent;
        agent.builder().self(Vector2D(0.0, 0.0), 0.0).selfVel(Vector2D(0.0, 0.0)).selfNeck(30.0);
        agent.builder().selfView(rcsc::ViewWidth::NARROW);
        agent.builder().ball(Vector2D(4.0, 3.0), Vector2D(0.0, 1.0), c.pos_count, c.pos_count).update();
        EXPECT_TRUE(rcsc::Bhv_ScanField().execute(&agent)) << c.what;
        if (c.lost) {
            EXPECT_EQ(agent.effector().queuedNextViewWidth().type(), rcsc::ViewWidth::WIDE) << c.what;
            EXPECT_EQ(agent.queued().body, CommandRecord::Body::Turn) << c.what;
            EXPECT_NEAR(agent.queued().turn_moment, 180.0, 1e-9) << c.what;
            EXPECT_TRUE(agent.viewAs<rcsc::View_Wide>()) << c.what;
            const auto* neck = agent.neckAs<rcsc::Neck_TurnToRelative>();
            ASSERT_TRUE(neck) << c.what;
            // Run on a twin whose head is turned 30 degrees, it turns the head straight.
            RecordingAgent looked;
            build(looked, [](rcsc_test::WorldBuilder&) {}, 0.0, Vector2D(5.0, 0.0), 30.0);
            ASSERT_TRUE(std::unique_ptr<rcsc::NeckAction>(neck->clone())->execute(&looked));
            EXPECT_NEAR(looked.queued().turn_neck_moment, -30.0, 1e-9) << c.what;
        } else {
            RecordingAgent want;
            want.builder().self(Vector2D(0.0, 0.0), 0.0).selfVel(Vector2D(0.0, 0.0)).selfNeck(30.0);
            want.builder().selfView(rcsc::ViewWidth::NARROW);
            want.builder().ball(Vector2D(4.0, 3.0), Vector2D(0.0, 1.0), c.pos_count, c.pos_count).update();
            ASSERT_TRUE(rcsc::Body_TurnToBall(1).execute(&want));
            expectSameCommands(agent, want, c.what);
            // Next cycle's ball lies at (4, 4): 45 degrees.
            EXPECT_NEAR(agent.queuedTurnTo(), 45.0, 1e-6) << c.what;
            EXPECT_EQ(agent.effector().queuedNextViewWidth().type(), rcsc::ViewWidth::NARROW) << c.what;
            EXPECT_TRUE(agent.neckAs<rcsc::Neck_TurnToBall>()) << c.what;
        }
    }
}

}  // namespace

namespace {

// Backing up, judged from wherever the player stands: the same scenes moved to (20, -10),
// with the edges of "in front" and "behind" (a ball or target exactly 90 degrees off the
// body is neither) and a tired player whose back dash saves its recovery.
TEST(BhvGoToPointLookBall, BackingUpAwayFromTheOriginAndAtTheEdges) {
    enum Want { BACK, FORWARD };
    struct Case {
        const char* what;
        Vector2D ball, target;  // relative to the player
        double stamina;
        Want want;
    };
    const Case cases[] = {
        {"target 6 m behind", Vector2D(5, 0), Vector2D(-6, 0), 8000.0, BACK},
        {"target 12 m ahead", Vector2D(5, 0), Vector2D(12, 0), 8000.0, FORWARD},
        {"ball exactly beside", Vector2D(0, 5), Vector2D(-6, 0), 8000.0, FORWARD},
        {"target exactly beside", Vector2D(5, 0), Vector2D(0, -6), 8000.0, FORWARD},
        {"tired", Vector2D(5, 0), Vector2D(-6, 0), 2020.0, BACK},
    };
    const Vector2D self(20.0, -10.0);
    for (const Case& c : cases) {
        RecordingAgent agent, want;
        for (RecordingAgent* a : {&agent, &want}) {
            a->builder().self(self, 0.0).selfVel(Vector2D(0.0, 0.0)).selfNeck(0.0).ball(self + c.ball);
            a->builder().selfStamina(c.stamina).selfView(rcsc::ViewWidth::NARROW).update();
        }
        EXPECT_TRUE(rcsc::Bhv_GoToPointLookBall(self + c.target, 1.0, 80.0, 0.5).execute(&agent)) << c.what;
        if (c.want == BACK) {
            const rcsc::MotionState s = rcsc::InterceptSimulator::stateOf(want.world().self());
            rcsc::issue_motion_command(
                &want, rcsc::Body_GoToPoint2009(self + c.target, 1.0, 40.0, -1.0, 100, true).planBackward(s));
            EXPECT_EQ(agent.queued().body, CommandRecord::Body::Dash) << c.what;
            EXPECT_NEAR(std::fabs(agent.queued().dash_dir), 180.0, 1e-9) << c.what;
            if (c.stamina < 8000.0) {
                EXPECT_LT(agent.queued().dash_power, 40.0) << c.what;
            } else {
                EXPECT_NEAR(agent.queued().dash_power, 40.0, 1e-9) << c.what;
            }
        } else {
            rcsc::Body_GoToPoint2009(self + c.target, 1.0, 80.0).execute(&want);
        }
        expectSameCommands(agent, want, c.what);
    }
}

}  // namespace

namespace {

// Away from the origin the head judges the ball, the opponents' goalie and a teammate from
// where the player will be: at 60 degrees off the body each is looked at, at 150 degrees
// (beyond the neck range widened by half the narrow view) the head scans instead. Each
// command is compared with the action the rule picks run on a twin agent.
TEST(NeckLooks, JudgedFromThePlayersPlace) {
    enum Target { BALL, GOALIE, TEAMMATE };
    const Vector2D self(20.0, -10.0);
    for (const Target target : {BALL, GOALIE, TEAMMATE}) {
        for (const double rel : {60.0, 150.0}) {
            const Vector2D thing = self + Vector2D::polar2vector(8.0, AngleDeg(rel));
            const Vector2D ball = target == BALL ? thing : self + Vector2D(0.0, -5.0);
            auto fill = [&](RecordingAgent& a) {
                a.builder().self(self, 0.0).selfVel(Vector2D(0.0, 0.0)).selfNeck(0.0).ball(ball);
                a.builder().selfView(rcsc::ViewWidth::NARROW);
                if (target == GOALIE) a.builder().opponent(1, thing).goalie();
                if (target == TEAMMATE) a.builder().teammate(9, thing).posCount(3);
                a.builder().update();
            };
            RecordingAgent agent, want;
            fill(agent);
            fill(want);
            const char* what = target == BALL ? "ball" : target == GOALIE ? "goalie" : "teammate";
            if (target == BALL) {
                rcsc::Neck_TurnToBallOrScan().execute(&agent);
            } else if (target == GOALIE) {
                rcsc::Neck_TurnToGoalieOrScan().execute(&agent);
            } else {
                rcsc::Neck_TurnToLowConfTeammate().execute(&agent);
            }
            if (rel < 90.0) {
                rcsc::Neck_TurnToPoint(thing).execute(&want);
            } else {
                rcsc::Neck_ScanField().execute(&want);
            }
            expectSameCommands(agent, want, what);
            EXPECT_TRUE(agent.queued().turn_neck) << what << " " << rel;
        }
    }
}

}  // namespace
