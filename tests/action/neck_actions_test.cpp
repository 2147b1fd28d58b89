// Neck and view actions on a hand-made world: the neck stays within its range and the
// head ends up looking where it was asked to.
#include "physics_stepper.h"
#include "recording_agent.h"

#include <rcsc/action/bhv_neck_body_to_ball.h>
#include <rcsc/action/neck_scan_field.h>
#include <rcsc/action/neck_turn_to_ball.h>
#include <rcsc/action/neck_turn_to_ball_or_scan.h>
#include <rcsc/action/neck_turn_to_point.h>
#include <rcsc/action/neck_turn_to_relative.h>
#include <rcsc/action/view_normal.h>
#include <rcsc/action/view_synch.h>
#include <rcsc/action/view_wide.h>
#include <rcsc/param/player_type_set.h>

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <memory>

using rcsc::AngleDeg;
using rcsc::Vector2D;
using rcsc_test::PhysicsStepper;
using rcsc_test::RecordingAgent;

namespace {

// Neck angle after the queued turn_neck (the current one when none is queued).
double next_neck(const RecordingAgent& agent) {
    const rcsc::CommandRecord& r = agent.effector().queuedRecord();
    return agent.world().self().neck().degree() + (r.turn_neck ? r.turn_neck_moment : 0.0);
}

std::unique_ptr<RecordingAgent> agent_with(double body, double neck, const Vector2D& ball) {
    auto agent = std::make_unique<RecordingAgent>();
    PhysicsStepper w(rcsc::PlayerTypeSet::i().defaultType());
    w.body = body;
    w.neck = neck;
    w.ball_pos = ball;
    w.writeTo(&agent->mutableWorld());
    return agent;
}

}  // namespace

TEST(NeckActions, TurnToPointLooksAtThePointWithinTheNeckRange) {
    const double bodies[] = {0.0, 30.0, -120.0};
    const double necks[] = {0.0, 60.0, -90.0};
    const double dirs[] = {0.0, 45.0, 89.0, 120.0, -150.0, 180.0};
    for (double body : bodies) {
        for (double neck : necks) {
            for (double dir : dirs) {
                auto agent = agent_with(body, neck, Vector2D(30, 0));
                const Vector2D point = Vector2D::polar2vector(20.0, AngleDeg(dir));
                rcsc::Neck_TurnToPoint(point).execute(agent.get());
                const double n = next_neck(*agent);
                EXPECT_LE(std::fabs(n), 90.0 + 1e-9);
                const double wanted = (AngleDeg(dir) - AngleDeg(body)).degree();
                if (std::fabs(wanted) <= 90.0) {
                    EXPECT_NEAR(n, wanted, 1e-6) << body << " " << neck << " " << dir;
                } else {
                    EXPECT_NEAR(n, wanted > 0 ? 90.0 : -90.0, 1e-6) << body << " " << neck << " " << dir;
                }
            }
        }
    }
}

TEST(NeckActions, RelativeAndBallTable) {
    auto agent = agent_with(0.0, 30.0, Vector2D(0.0, 10.0));
    rcsc::Neck_TurnToRelative(AngleDeg(-130.0)).execute(agent.get());
    EXPECT_NEAR(next_neck(*agent), -90.0, 1e-9);

    auto ball_left = agent_with(0.0, -40.0, Vector2D(0.0, 10.0));
    rcsc::Neck_TurnToBall().execute(ball_left.get());
    EXPECT_NEAR(next_neck(*ball_left), 90.0, 1e-6);
}

TEST(NeckActions, BallOrScanPicksBallOnlyWhenUseful) {
    struct Case {
        const char* what;
        Vector2D ball;
        int count_thr;
        bool looks_at_ball;
    };
    const Case cases[] = {
        {"ball at the side, always-ball threshold", Vector2D(0.0, 10.0), -1, true},
        {"ball seen this cycle and threshold 0: scan", Vector2D(0.0, 10.0), 0, false},
        {"ball straight behind: head cannot reach it", Vector2D(-10.0, 0.0), -1, false},
    };
    for (const Case& c : cases) {
        auto agent = agent_with(0.0, 0.0, c.ball);
        agent->mutableWorld().selfRef().setViewWidth(rcsc::ViewWidth::NARROW);
        rcsc::Neck_TurnToBallOrScan(c.count_thr).execute(agent.get());
        const double n = next_neck(*agent);
        EXPECT_LE(std::fabs(n), 90.0 + 1e-9) << c.what;
        const double ball_rel = c.ball.th().degree();
        EXPECT_EQ(std::fabs(n - ball_rel) < 1e-6, c.looks_at_ball) << c.what << " neck " << n;
    }
}

TEST(NeckActions, ScanFieldLooksWhereTheViewIsOldest) {
    std::array<int, rcsc::Neck_ScanField::SECTORS> counts{};
    // Old information only around 60..80 degrees (sectors centred there).
    for (int i = 0; i < rcsc::Neck_ScanField::SECTORS; ++i) {
        const double centre = -180.0 + 5.0 * (i + 0.5);
        if (centre > 60.0 && centre < 80.0) counts[i] = 10;
    }
    const double best = rcsc::Neck_ScanField::bestNeckAngle(AngleDeg(0.0), AngleDeg(0.0), 60.0, counts);
    EXPECT_GT(best, 50.0 - 1e-9);
    EXPECT_LT(best, 90.0 + 1e-9);
    // All equal: sweep to the side farthest from the current face, within the range.
    counts.fill(3);
    const double sweep = rcsc::Neck_ScanField::bestNeckAngle(AngleDeg(10.0), AngleDeg(60.0), 60.0, counts);
    EXPECT_NEAR(sweep, -90.0, 1e-9);
}

// A sector counts only when its centre lies strictly inside the cone of half the view
// width: one old sector centred at 42.5 degrees is seen by necks 15..70 with a 60 degree
// view (the farthest from the current face wins), by necks 0..85 with a 90 degree one; a
// centre exactly on the cone's edge is not seen.
TEST(NeckActions, ScanFieldCountsSectorsInsideHalfTheWidth) {
    std::array<int, rcsc::Neck_ScanField::SECTORS> counts{};
    counts[44] = 10;  // centred on -180 + 5 x 44.5 = 42.5 degrees
    const struct {
        double body, width, face, neck;
    } cases[] = {{0.0, 60.0, 0.0, 70.0},  {0.0, 60.0, 90.0, 15.0}, {0.0, 90.0, 0.0, 85.0},
                 {0.0, 90.0, 90.0, 0.0},  {2.5, 60.0, 0.0, 65.0},  {2.5, 60.0, 90.0, 15.0}};
    for (const auto& c : cases) {
        EXPECT_NEAR(rcsc::Neck_ScanField::bestNeckAngle(AngleDeg(c.body), AngleDeg(c.face), c.width, counts), c.neck,
                    1e-9)
            << c.body << " " << c.width << " " << c.face;
    }
}

// The scan reads the 72 sector counts and nothing past them: a huge number stored right
// after the last one must not pull the head. With nothing old anywhere the head sweeps to
// the side farthest from the current face.
TEST(NeckActions, ScanFieldReadsOnlyItsSectors) {
    struct Guarded {
        std::array<int, rcsc::Neck_ScanField::SECTORS> counts{};
        int after = 1000000;
    } g;
    static_assert(offsetof(Guarded, after) == sizeof(g.counts), "the guard follows the counts");
    const struct {
        double body;
    } cases[] = {{180.0}, {-175.0}, {170.0}};
    for (const auto& c : cases) {
        const double best = rcsc::Neck_ScanField::bestNeckAngle(AngleDeg(c.body), AngleDeg(c.body), 60.0, g.counts);
        EXPECT_NEAR(std::fabs(best), 90.0, 1e-9) << c.body;
    }
}

// The body turns to the ball only when next cycle's ball lies more than 10 degrees off the
// body; the head follows the ball either way.
TEST(NeckActions, NeckBodyToBallTurnsForNextCyclesBall) {
    struct Case {
        Vector2D ball, vel;
        bool turns;
    };
    const Case cases[] = {
        {Vector2D(5.0, 0.5), Vector2D(0.0, 0.3), false},   // 9.1 degrees next cycle, 12 after
        {Vector2D(5.0, 1.5), Vector2D(0.0, -0.6), true},   // 10.2 degrees next cycle, 4 after
        {Vector2D(5.0, 0.0), Vector2D(0.0, 0.0), false},
        {Vector2D(0.0, 5.0), Vector2D(0.0, 0.0), true},
    };
    for (const Case& c : cases) {
        RecordingAgent agent;
        PhysicsStepper w(rcsc::PlayerTypeSet::i().defaultType());
        w.ball_pos = c.ball;
        w.ball_vel = c.vel;
        w.writeTo(&agent.mutableWorld());
        agent.builder().update();
        EXPECT_TRUE(rcsc::Bhv_NeckBodyToBall().execute(&agent));
        EXPECT_EQ(agent.queued().body == rcsc::CommandRecord::Body::Turn, c.turns) << c.ball << " " << c.vel;
        EXPECT_TRUE(agent.neckAs<rcsc::Neck_TurnToBall>()) << c.ball;
    }
}

TEST(ViewActions, WidthsTable) {
    const struct {
        std::unique_ptr<rcsc::ViewAction> action;
        double width;
    } cases[] = {{std::make_unique<rcsc::View_Wide>(), 180.0},
                 {std::make_unique<rcsc::View_Normal>(), 120.0},
                 {std::make_unique<rcsc::View_Synch>(), 60.0}};
    for (const auto& c : cases) {
        auto agent = agent_with(0.0, 0.0, Vector2D(5, 0));
        agent->mutableWorld().selfRef().setViewWidth(rcsc::ViewWidth::NORMAL);
        std::unique_ptr<rcsc::ViewAction> copy(c.action->clone());
        copy->execute(agent.get());
        EXPECT_DOUBLE_EQ(agent->effector().queuedNextViewWidth().width(), c.width);
    }
}

namespace {

// Away from the origin and turned, the head looks at the point from where the player will
// be, relative to the body; whether a direction can be brought into view is judged
// relative to the body as well: within the neck range widened by half the view (a narrow
// 60 degree view: 120 degrees either side of the body) less the margin asked.
TEST(NeckActions, PointAndViewJudgedFromThePlayersPlaceAndBody) {
    const Vector2D self(20.0, -10.0);
    RecordingAgent agent;
    agent.builder().self(self, 30.0).selfVel(Vector2D(0.0, 0.0)).selfNeck(0.0).ball(Vector2D(0.0, 0.0));
    agent.builder().selfView(rcsc::ViewWidth::NARROW).update();
    ASSERT_TRUE(rcsc::Neck_TurnToPoint(self + Vector2D::polar2vector(10.0, AngleDeg(75.0))).execute(&agent));
    EXPECT_NEAR(next_neck(agent), 45.0, 1e-6);

    struct Case {
        double rel;  // direction relative to the body
        bool visible;
    };
    for (const Case& c : {Case{110.0, true}, Case{-110.0, true}, Case{120.0, false}, Case{-125.0, false}}) {
        EXPECT_EQ(rcsc::can_look_at(&agent, AngleDeg(30.0 + c.rel), 5.0), c.visible) << c.rel;
    }
}

}  // namespace
