// Body_GoToPoint2009 and the turn/stop actions against the physics stepper.
#include "physics_stepper.h"
#include "recording_agent.h"

#include <rcsc/action/body_go_to_point.h>
#include <rcsc/action/body_stop_dash.h>
#include <rcsc/action/body_turn_to_angle.h>
#include <rcsc/action/body_turn_to_point.h>
#include <rcsc/param/player_type_set.h>
#include <rcsc/param/server_param.h>

#include <gtest/gtest.h>

#include <cmath>

using rcsc::AngleDeg;
using rcsc::Body_GoToPoint2009;
using rcsc::InterceptSimulator;
using rcsc::MotionCommand;
using rcsc::Vector2D;
using rcsc_test::PhysicsStepper;

namespace {

const rcsc::PlayerType& default_type() { return rcsc::PlayerTypeSet::i().defaultType(); }

// Fewest cycles by a simple bound: turns to bring the body within the direction
// tolerance at the start speed, then full-power dashes from rest over dist - thr.
int lower_bound_cycles(const PhysicsStepper& w, const Vector2D& target, double thr, double dir_thr) {
    const Vector2D rel = target - w.pos;
    double angle = (rel.th() - AngleDeg(w.body)).abs() - std::max(dir_thr, AngleDeg::asin_deg(thr / rel.r()));
    double speed = w.vel.r();
    int turns = 0;
    while (angle > 0.0) {
        angle -= InterceptSimulator::maxTurn(w.type(), speed);
        speed *= w.type().playerDecay();
        ++turns;
    }
    return turns + w.type().cyclesToReachDistance(rel.r() - thr);
}

}  // namespace

TEST(GoToPointClosedLoop, ArrivesInCloseToTheFewestCycles) {
    struct Case {
        Vector2D vel;
        double body;
        Vector2D target;
        double thr;
        int slack;  // cycles allowed above the bound (stopping, moving starts, back dashes)
    };
    const Case cases[] = {
        {Vector2D(0, 0), 0.0, Vector2D(10, 0), 0.5, 1},
        {Vector2D(0, 0), 90.0, Vector2D(10, 0), 0.5, 1},
        {Vector2D(0, 0), 180.0, Vector2D(10, 5), 1.0, 1},
        {Vector2D(0.5, 0), 0.0, Vector2D(0, -8), 0.5, 2},
        {Vector2D(0.3, 0.3), 45.0, Vector2D(20, -10), 1.0, 2},
        {Vector2D(0, 0), 0.0, Vector2D(1.5, 0.2), 0.3, 1},
        {Vector2D(0, 0), 0.0, Vector2D(-2.0, 0.0), 0.3, 3},
        {Vector2D(0, 0), -60.0, Vector2D(30, 30), 2.0, 1},
    };
    for (const Case& c : cases) {
        PhysicsStepper w(default_type());
        w.vel = c.vel;
        w.body = c.body;
        const Body_GoToPoint2009 go(c.target, c.thr, 100.0, -1.0, 100, false, 12.0);
        const int bound = lower_bound_cycles(w, c.target, c.thr, 12.0);
        int cycles = 0;
        for (; cycles < 80; ++cycles) {
            const MotionCommand cmd = go.plan(w.state());
            if (cmd.kind == MotionCommand::NONE) break;
            w.apply(cmd);
            w.step();
        }
        EXPECT_LE(w.state().inertiaFinalPoint().dist(c.target), c.thr) << c.target;
        EXPECT_LE(cycles, bound + c.slack) << c.target << " bound " << bound;
    }
}

TEST(GoToPoint, FirstCommandTable) {
    struct Case {
        const char* what;
        Vector2D target;
        double body;
        double dash_speed;
        MotionCommand::Kind kind;
        double value;  // turn angle or dash power
        double dir;
    };
    const Case cases[] = {
        {"10 m ahead: full dash", Vector2D(10, 0), 0.0, -1.0, MotionCommand::DASH, 100.0, 0.0},
        {"dash_speed 0 is unlimited", Vector2D(10, 0), 0.0, 0.0, MotionCommand::DASH, 100.0, 0.0},
        {"dash_speed above top speed is unlimited", Vector2D(10, 0), 0.0, 5.0, MotionCommand::DASH, 100.0, 0.0},
        {"dash_speed 0.3 from rest", Vector2D(10, 0), 0.0, 0.3, MotionCommand::DASH, 50.0, 0.0},
        {"90 degrees off: turn", Vector2D(0, 10), 0.0, -1.0, MotionCommand::TURN, 90.0, 0.0},
        {"just behind: back dash", Vector2D(-2, 0), 0.0, -1.0, MotionCommand::DASH, 100.0, 180.0},
        {"far behind: turn", Vector2D(-10, 0), 0.0, -1.0, MotionCommand::TURN, 180.0, 0.0},
    };
    for (const Case& c : cases) {
        const rcsc::MotionState s(default_type(), Vector2D(0, 0), Vector2D(0, 0), AngleDeg(c.body));
        const MotionCommand cmd = Body_GoToPoint2009(c.target, 0.5, 100.0, c.dash_speed).plan(s);
        ASSERT_EQ(cmd.kind, c.kind) << c.what;
        if (c.kind == MotionCommand::TURN) {
            EXPECT_NEAR(std::fabs(cmd.angle), c.value, 1e-6) << c.what;
        } else {
            EXPECT_NEAR(cmd.power, c.value, 1e-6) << c.what;
            EXPECT_DOUBLE_EQ(cmd.dir, c.dir) << c.what;
        }
    }
}

TEST(GoToPoint, AlreadyThereQueuesNothing) {
    rcsc_test::RecordingAgent agent;
    PhysicsStepper w(default_type());
    w.pos = Vector2D(5.0, 5.0);
    w.vel = Vector2D(0.2, 0.0);  // drifts 0.33 m further
    w.writeTo(&agent.mutableWorld());
    EXPECT_FALSE(Body_GoToPoint2009(Vector2D(5.4, 5.0), 0.2, 100.0).execute(&agent));
    EXPECT_FALSE(agent.effector().hasBodyCommand());
    // Where the drift ends counts, not where the player stands.
    EXPECT_TRUE(Body_GoToPoint2009(Vector2D(5.0, 5.0), 0.2, 100.0).execute(&agent));
    EXPECT_TRUE(agent.effector().hasBodyCommand());
    // An invalid target never moves the player.
    rcsc_test::RecordingAgent other;
    w.writeTo(&other.mutableWorld());
    EXPECT_FALSE(Body_GoToPoint2009(Vector2D::INVALIDATED, 0.5, 100.0).execute(&other));
    EXPECT_FALSE(other.effector().hasBodyCommand());
}

TEST(GoToPoint, SaveRecoveryKeepsStaminaAboveTheThreshold) {
    rcsc::MotionState s(default_type(), Vector2D(0, 0), Vector2D(0, 0), AngleDeg(0));
    s.stamina = rcsc::ServerParam::i().recoverDecThrValue() + 31.0;
    const MotionCommand saving = Body_GoToPoint2009(Vector2D(20, 0), 0.5, 100.0, -1.0, 100, true).plan(s);
    const MotionCommand spending = Body_GoToPoint2009(Vector2D(20, 0), 0.5, 100.0, -1.0, 100, false).plan(s);
    EXPECT_NEAR(saving.power, 30.0, 1e-9);
    EXPECT_NEAR(spending.power, 100.0, 1e-9);
}

// By default the turn to a point is aimed from where the player drifts to this cycle, the
// place the turn takes effect.
TEST(TurnAndStop, TurnToPointAimsFromNextCyclesPosition) {
    struct Case {
        Vector2D vel, point;
        double body;
    };
    const Case cases[] = {
        {Vector2D(0.6, 0.0), Vector2D(2.0, 2.0), 0.0},
        {Vector2D(0.0, -0.5), Vector2D(-3.0, 1.0), 90.0},
    };
    for (const Case& c : cases) {
        PhysicsStepper w(default_type());
        w.vel = c.vel;
        w.body = c.body;
        const MotionCommand turn = rcsc::Body_TurnToPoint(c.point).plan(w.state());
        ASSERT_EQ(turn.kind, MotionCommand::TURN);
        const double wanted = ((c.point - (w.pos + w.vel)).th() - AngleDeg(c.body)).degree();
        EXPECT_NEAR(turn.angle, wanted, 1e-6) << c.vel << " " << c.point;
    }
}

TEST(TurnAndStop, CommandsTable) {
    PhysicsStepper w(default_type());
    w.vel = Vector2D(0.6, 0.0);
    w.body = 0.0;
    // Turning to a point faces it after the turn (two cycles when the speed limits it).
    for (int i = 0; i < 3; ++i) {
        w.apply(rcsc::Body_TurnToPoint(Vector2D(0.0, 20.0), 1).plan(w.state()));
        w.step();
    }
    EXPECT_NEAR((Vector2D(0.0, 20.0) - w.pos).th().degree(), w.body, 2.0);
    const MotionCommand angle = rcsc::Body_TurnToAngle(AngleDeg(-170.0)).plan(w.state());
    EXPECT_NEAR(AngleDeg(w.body + angle.angle).degree(), -170.0, 1e-9);

    // The stop dash cancels the speed along the body in one cycle (0.4 m/cycle needs a
    // back dash of 95 at rate 0.7; faster runs are only slowed down).
    PhysicsStepper r(default_type());
    r.vel = Vector2D(0.4, 0.0);
    r.apply(rcsc::Body_StopDash(false).plan(r.state()));
    r.step();
    EXPECT_NEAR(r.vel.r(), 0.0, 1e-9);
    r.vel = Vector2D(-0.3, 0.0);
    const MotionCommand forward = rcsc::Body_StopDash(false).plan(r.state());
    EXPECT_DOUBLE_EQ(forward.dir, 0.0);
    EXPECT_NEAR(forward.power, 50.0, 1e-9);
}

// At the bounds: a point exactly 3 m behind is turned for (only nearer points are backed
// into); a point exactly as far off the body as the direction tolerance is dashed for
// (only beyond it does the player turn).
TEST(GoToPoint, CommandsAtTheBounds) {
    struct Case {
        const char* what;
        Vector2D target;
        double body;
        MotionCommand::Kind kind;
        double dir;  // of the dash
    };
    const Case cases[] = {
        {"2.9 m behind", Vector2D(-2.9, 0), 0.0, MotionCommand::DASH, 180.0},
        {"3 m behind", Vector2D(-3.0, 0), 0.0, MotionCommand::TURN, 0.0},
        {"exactly 15 degrees off", Vector2D(10, 0), -15.0, MotionCommand::DASH, 0.0},
        {"16 degrees off", Vector2D(10, 0), -16.0, MotionCommand::TURN, 0.0},
    };
    for (const Case& c : cases) {
        const rcsc::MotionState s(default_type(), Vector2D(0, 0), Vector2D(0, 0), AngleDeg(c.body));
        const MotionCommand cmd = Body_GoToPoint2009(c.target, 0.5, 100.0, -1.0, 100, false, 15.0).plan(s);
        ASSERT_EQ(cmd.kind, c.kind) << c.what;
        if (c.kind == MotionCommand::DASH) {
            EXPECT_DOUBLE_EQ(cmd.dir, c.dir) << c.what;
        }
    }
}

// The command reaches the agent as planned; no command (or no agent) is reported as such,
// and a player that does not know where it is queues nothing.
TEST(GoToPoint, IssuedCommandsAndUnknownPosition) {
    rcsc_test::RecordingAgent agent;
    PhysicsStepper w(default_type());
    w.writeTo(&agent.mutableWorld());
    EXPECT_FALSE(rcsc::issue_motion_command(nullptr, MotionCommand::turn(30.0)));
    EXPECT_FALSE(rcsc::issue_motion_command(&agent, MotionCommand::none()));
    EXPECT_FALSE(agent.effector().hasBodyCommand());
    EXPECT_TRUE(rcsc::issue_motion_command(&agent, MotionCommand::turn(30.0)));
    EXPECT_EQ(agent.queued().body, rcsc::CommandRecord::Body::Turn);

    rcsc_test::RecordingAgent lost;
    lost.builder().self(Vector2D(0.0, 0.0), 0.0, 1000).update();
    ASSERT_FALSE(lost.world().self().posValid());
    EXPECT_FALSE(Body_GoToPoint2009(Vector2D(10.0, 0.0), 0.5, 100.0).execute(&lost));
    EXPECT_FALSE(lost.effector().hasBodyCommand());
}

// Keeping its back to the point: a point behind is backed into with a backward dash, one
// off the back by more than the tolerance is turned for so that the back faces it, and a
// drift that ends on the point needs nothing. The player stands away from the origin so
// that positions and offsets cannot be mixed up.
TEST(GoToPoint, BackwardCommandTable) {
    const Vector2D self(10.0, 5.0);
    struct Case {
        const char* what;
        Vector2D target;  // relative to the player
        double body;
        Vector2D vel;
        MotionCommand::Kind kind;
        double turn;  // the turn's moment
    };
    const Case cases[] = {
        {"straight behind", Vector2D(-5.0, 0.0), 0.0, Vector2D(0, 0), MotionCommand::DASH, 0.0},
        {"behind, 10 degrees off", Vector2D::polar2vector(5.0, AngleDeg(170.0)), 0.0, Vector2D(0, 0),
         MotionCommand::DASH, 0.0},
        {"behind, 31 degrees off", Vector2D(-5.0, 3.0), 0.0, Vector2D(0, 0), MotionCommand::TURN,
         Vector2D(-5.0, 3.0).th().degree() - 180.0},
        {"to the right", Vector2D(0.0, -5.0), 0.0, Vector2D(0, 0), MotionCommand::TURN, 90.0},
        {"ahead, facing +y", Vector2D(0.0, 5.0), 90.0, Vector2D(0, 0), MotionCommand::TURN, 180.0},
        {"drifting onto it", Vector2D(0.8, 0.0), 0.0, Vector2D(0.5, 0.0), MotionCommand::NONE, 0.0},
    };
    for (const Case& c : cases) {
        const rcsc::MotionState s(default_type(), self, c.vel, AngleDeg(c.body));
        const MotionCommand cmd = Body_GoToPoint2009(self + c.target, 0.5, 100.0).planBackward(s);
        ASSERT_EQ(cmd.kind, c.kind) << c.what;
        if (c.kind == MotionCommand::TURN) {
            EXPECT_NEAR(std::fabs(AngleDeg(cmd.angle - c.turn).degree()), 0.0, 1e-6) << c.what << " " << cmd.angle;
        } else if (c.kind == MotionCommand::DASH) {
            EXPECT_DOUBLE_EQ(cmd.dir, 180.0) << c.what;
            EXPECT_GT(cmd.power, 50.0) << c.what;
        }
    }
}

// The move's defaults: a direction tolerance of 15 degrees, no cruising speed and the
// stamina kept above the recovery threshold.
TEST(GoToPoint, Defaults) {
    const Body_GoToPoint2009 go(Vector2D(20.0, 0.0), 0.5, 100.0);
    for (const double body : {-14.0, 14.0}) {
        const rcsc::MotionState s(default_type(), Vector2D(0, 0), Vector2D(0, 0), AngleDeg(body));
        const MotionCommand cmd = go.plan(s);
        ASSERT_EQ(cmd.kind, MotionCommand::DASH) << body;
        EXPECT_NEAR(cmd.power, 100.0, 1e-9) << body;
    }
    for (const double body : {-16.0, 16.0}) {
        const rcsc::MotionState s(default_type(), Vector2D(0, 0), Vector2D(0, 0), AngleDeg(body));
        EXPECT_EQ(go.plan(s).kind, MotionCommand::TURN) << body;
    }
    rcsc::MotionState tired(default_type(), Vector2D(0, 0), Vector2D(0, 0), AngleDeg(0));
    tired.stamina = rcsc::ServerParam::i().recoverDecThrValue() + 31.0;
    EXPECT_NEAR(go.plan(tired).power, 30.0, 1e-9);
}

namespace {

// A cruising speed counts the speed the player already has along the body: running at 0.2
// towards a far point with a wish of 0.3, the dash adds only the missing 0.1 (power 0.1 /
// 0.006); running faster than the wish, it adds nothing.
TEST(GoToPoint, CruisingSpeedCountsTheSpeedAlreadyThere) {
    struct Case {
        double speed;  // along the body, towards the point
        double power;
    };
    for (const Case& c : {Case{0.2, 0.1 / 0.006}, Case{0.4, 0.0}}) {
        const rcsc::MotionState s(default_type(), Vector2D(0, 0), Vector2D(c.speed, 0), AngleDeg(0.0));
        const MotionCommand cmd = Body_GoToPoint2009(Vector2D(20, 0), 0.5, 100.0, 0.3).plan(s);
        ASSERT_EQ(cmd.kind, MotionCommand::DASH) << c.speed;
        EXPECT_NEAR(cmd.power, c.power, 1e-6) << c.speed;
    }
}

}  // namespace

namespace {

// A point within a millimetre of where the player will be has no direction: the body is
// kept (a zero turn); a little farther the body turns to it.
TEST(TurnAndStop, TurnToAPointOnThePlayerKeepsTheBody) {
    struct Case {
        double off;  // of the point, to the player's left
        double turn;
    };
    for (const Case& c : {Case{0.0009, 0.0}, Case{0.0012, 90.0}}) {
        const rcsc::MotionState s(default_type(), Vector2D(5, 5), Vector2D(0, 0), AngleDeg(0.0));
        const MotionCommand turn = rcsc::Body_TurnToPoint(Vector2D(5, 5 + c.off)).plan(s);
        ASSERT_EQ(turn.kind, MotionCommand::TURN) << c.off;
        EXPECT_NEAR(turn.angle, c.turn, 1e-6) << c.off;
    }
}

}  // namespace

namespace {

// A tired player braking: saving the recovery holds the braking dash back, not saving it
// brakes in full.
TEST(TurnAndStop, StopDashSavesTheRecoveryOnlyWhenAsked) {
    rcsc::MotionState s(default_type(), Vector2D(0, 0), Vector2D(0.5, 0), AngleDeg(0.0));
    s.stamina = 2020.0;
    const MotionCommand saving = rcsc::Body_StopDash(true).plan(s);
    const MotionCommand full = rcsc::Body_StopDash(false).plan(s);
    ASSERT_EQ(saving.kind, MotionCommand::DASH);
    ASSERT_EQ(full.kind, MotionCommand::DASH);
    EXPECT_DOUBLE_EQ(full.power, 100.0);  // a backward dash needs more than full power here
    EXPECT_LT(saving.power, full.power - 1.0);
}

}  // namespace
