// The dribble planner against the kick and dash physics: moving balls and kickers, the
// longest dash count, the touch lines, and the dribble's choice of command through an agent.
#include "kick_physics.h"
#include "recording_agent.h"

#include <rcsc/action/body_dribble.h>
#include <rcsc/action/body_hold_ball.h>
#include <rcsc/action/body_intercept.h>
#include <rcsc/action/kick_world.h>
#include <rcsc/param/server_param.h>
#include <rcsc/player/player_agent.h>

#include <gtest/gtest.h>

#include <cmath>

using namespace rcsc;

namespace {

// Kicks the plan, dashes `power` for its dash count and returns where the ball ends (false
// when the ball ran into the kicker on the way).
bool runPlan(rcsc_test::KickPhysics& phys, const DribblePlan& plan, double power) {
    if (!phys.kick(plan.power, plan.dir) || !phys.step()) {
        return false;
    }
    for (int k = 0; k < plan.dash_count; ++k) {
        phys.dash(power);
        if (!phys.step()) {
            return false;
        }
    }
    return true;
}

// Whatever the ball and the kicker are doing when the kick is sent, the kick and the dashes
// bring the ball to the planned target: the kick cancels the ball's own velocity and the
// kicker's path starts from its own velocity. Without dodging the target lies straight
// ahead of where the kicker ends.
TEST(DribblePlan, BallEndsAtTheTargetWhateverIsMoving) {
    const PlayerType type;
    struct Case {
        const char* what;
        Vector2D ball;
        Vector2D ball_vel;
        Vector2D self_vel;
        double body;
        double power;
        int dash_count;
    };
    const Case cases[] = {
        {"rolling ball", Vector2D(0.6, 0.1), Vector2D(0.3, 0.2), Vector2D(0, 0), 0.0, 100.0, 3},
        {"ball rolling back", Vector2D(0.5, -0.3), Vector2D(-0.4, 0.1), Vector2D(0, 0), 0.0, 100.0, 2},
        {"running kicker", Vector2D(0.7, 0.0), Vector2D(0, 0), Vector2D(0.5, 0.0), 0.0, 100.0, 3},
        {"running kicker, turned body", Vector2D(0.2, 0.6), Vector2D(0.1, 0.2), Vector2D(0.1, 0.4), 70.0, 60.0, 3},
    };
    for (const Case& c : cases) {
        rcsc_test::KickPhysics phys(type);
        phys.ball_pos = c.ball;
        phys.ball_vel = c.ball_vel;
        phys.self_vel = c.self_vel;
        phys.body = AngleDeg(c.body);
        DribblePlan plan;
        ASSERT_TRUE(Body_Dribble2008::plan(rcsc_test::situationOf(phys, type),
                                           c.power * type.dashPowerRate(), c.dash_count, false, &plan))
            << c.what;
        EXPECT_EQ(plan.offset, 0.0) << c.what;
        ASSERT_TRUE(runPlan(phys, plan, c.power)) << c.what;
        EXPECT_NEAR(phys.ball_pos.dist(plan.ball_target), 0.0, 1e-6) << c.what;
        // Half way between touching and the edge of the kickable area, straight ahead.
        const double ahead = 0.5 * (type.playerSize() + ServerParam::i().ballSize() + type.kickableArea());
        const Vector2D rel = (phys.ball_pos - phys.self_pos).rotatedVector(-phys.body);
        EXPECT_NEAR(rel.x, ahead, 1e-6) << c.what;
        EXPECT_NEAR(rel.y, 0.0, 1e-6) << c.what;
    }
}

// A slow dribble could run for any number of dashes: the plan stops at 15 so the ball does
// not roll out of control; asked for fewer it plans exactly that many.
TEST(DribblePlan, DashCountIsCappedAtFifteen) {
    const PlayerType type;
    struct Case {
        int asked;
        int planned;
    };
    const Case cases[] = {{1, 1}, {7, 7}, {15, 15}, {16, 15}, {40, 15}};
    for (const Case& c : cases) {
        rcsc_test::KickPhysics phys(type);
        phys.ball_pos = Vector2D(0.6, 0.0);
        DribblePlan plan;
        ASSERT_TRUE(Body_Dribble2008::plan(rcsc_test::situationOf(phys, type), 10.0 * type.dashPowerRate(),
                                           c.asked, false, &plan))
            << c.asked;
        EXPECT_EQ(plan.dash_count, c.planned) << c.asked;
        ASSERT_TRUE(runPlan(phys, plan, 10.0)) << c.asked;
        EXPECT_NEAR(phys.ball_pos.dist(plan.ball_target), 0.0, 1e-6) << c.asked;
    }
}

// A dribble asked for more dashes than one kick can carry the ball (here the kick must first
// stop a ball rolling back fast) plans fewer, as many as the kick still reaches; asking for
// that many gives the same kick.
TEST(DribblePlan, FewerDashesWhenTheKickCannotReach) {
    const PlayerType type;
    rcsc_test::KickPhysics phys(type);
    phys.ball_pos = Vector2D(0.6, 0.0);
    phys.ball_vel = Vector2D(-1.5, 0.0);
    const KickSituation sit = rcsc_test::situationOf(phys, type);
    DribblePlan far;
    ASSERT_TRUE(Body_Dribble2008::plan(sit, 100.0 * type.dashPowerRate(), 12, false, &far));
    EXPECT_LT(far.dash_count, 12);
    EXPECT_GE(far.dash_count, 2);
    DribblePlan same;
    ASSERT_TRUE(Body_Dribble2008::plan(sit, 100.0 * type.dashPowerRate(), far.dash_count, false, &same));
    EXPECT_EQ(same.dash_count, far.dash_count);
    EXPECT_NEAR(same.power, far.power, 1e-9);
    // The kick for one more dash would need more than the full power.
    EXPECT_GT(far.power, 0.9 * ServerParam::i().maxPower());
    ASSERT_TRUE(runPlan(phys, far, 100.0));
    EXPECT_NEAR(phys.ball_pos.dist(far.ball_target), 0.0, 1e-6);
}

// Near a line the ball's path must stay on the pitch: a dribble towards a line plans fewer
// dashes than the same dribble away from the lines (or with the lines ignored), and a ball
// whose whole path leaves the pitch gives no plan.
TEST(DribblePlan, BallPathStaysOnThePitch) {
    const PlayerType type;
    const ServerParam& sp = ServerParam::i();
    struct Case {
        const char* what;
        Vector2D self;
        double body;
    };
    const Case cases[] = {
        {"towards the touch line", Vector2D(0.0, sp.pitchHalfWidth() - 3.0), 90.0},
        {"towards the other touch line", Vector2D(10.0, -sp.pitchHalfWidth() + 3.0), -90.0},
        {"towards the goal line", Vector2D(sp.pitchHalfLength() - 3.0, 10.0), 0.0},
        {"towards our goal line", Vector2D(-sp.pitchHalfLength() + 3.0, -10.0), 180.0},
    };
    for (const Case& c : cases) {
        rcsc_test::KickPhysics phys(type);
        phys.self_pos = c.self;
        phys.body = AngleDeg(c.body);
        phys.ball_pos = c.self + Vector2D::polar2vector(0.6, AngleDeg(c.body));
        KickSituation sit = rcsc_test::situationOf(phys, type);
        DribblePlan open;
        ASSERT_TRUE(Body_Dribble2008::plan(sit, 100.0 * type.dashPowerRate(), 8, false, &open)) << c.what;
        sit.keep_in_pitch = true;
        DribblePlan lined;
        ASSERT_TRUE(Body_Dribble2008::plan(sit, 100.0 * type.dashPowerRate(), 8, false, &lined)) << c.what;
        EXPECT_LT(lined.dash_count, open.dash_count) << c.what;
        EXPECT_LE(std::fabs(lined.ball_target.x), sp.pitchHalfLength()) << c.what;
        EXPECT_LE(std::fabs(lined.ball_target.y), sp.pitchHalfWidth()) << c.what;
        // Turned away from the line the same dribble runs its full length.
        sit.body = AngleDeg(c.body + 180.0);
        sit.ball_pos = c.self + Vector2D::polar2vector(0.6, sit.body);
        DribblePlan away;
        ASSERT_TRUE(Body_Dribble2008::plan(sit, 100.0 * type.dashPowerRate(), open.dash_count, false, &away))
            << c.what;
        EXPECT_EQ(away.dash_count, open.dash_count) << c.what;
    }
    // On the line itself facing out: every ball target lies outside.
    rcsc_test::KickPhysics phys(type);
    phys.self_pos = Vector2D(0.0, sp.pitchHalfWidth() - 0.1);
    phys.body = AngleDeg(90.0);
    phys.ball_pos = phys.self_pos + Vector2D(0.0, 0.6);
    KickSituation sit = rcsc_test::situationOf(phys, type);
    sit.keep_in_pitch = true;
    EXPECT_FALSE(Body_Dribble2008::plan(sit, 100.0 * type.dashPowerRate(), 5, false, nullptr));
}

// The margin of a plan is the least distance, over the cycles the ball rolls, between the
// ball and an opponent's reach grown by its top speed for every cycle gone.
TEST(DribblePlan, MarginGrowsTheOpponentsReachEveryCycle) {
    const PlayerType type;
    struct Case {
        Vector2D opponent;
        double reach;
        double speed_max;
    };
    const Case cases[] = {
        {Vector2D(8.0, 6.0), 1.085, 1.0},
        {Vector2D(3.0, -5.0), 1.085, 0.6},
        {Vector2D(-6.0, 0.0), 2.0, 1.2},
    };
    for (const Case& c : cases) {
        rcsc_test::KickPhysics phys(type);
        phys.ball_pos = Vector2D(0.6, 0.0);
        KickSituation sit = rcsc_test::situationOf(phys, type);
        KickOpponent opp;
        opp.pos = c.opponent;
        opp.reach = c.reach;
        opp.speed_max = c.speed_max;
        sit.addOpponent(opp);
        DribblePlan plan;
        ASSERT_TRUE(Body_Dribble2008::plan(sit, 100.0 * type.dashPowerRate(), 4, false, &plan)) << c.opponent;
        double expected = 1.0e9;
        ASSERT_TRUE(phys.kick(plan.power, plan.dir));
        for (int k = 1; k <= plan.dash_count + 1; ++k) {
            if (k > 1) phys.dash(100.0);
            phys.step();
            expected = std::min(expected, phys.ball_pos.dist(c.opponent) - c.reach - k * c.speed_max);
        }
        EXPECT_NEAR(plan.margin, expected, 1e-6) << c.opponent;
    }
}

// What the dribble queues: nothing at the target, an interception when the ball is away, a
// hold-and-turn when the body points away from the target, the planned kick otherwise.
TEST(DribbleExecute, CommandByTheSituation) {
    struct Case {
        const char* what;
        Vector2D ball;
        double body;
        Vector2D target;
        bool done;
        CommandRecord::Body command;
    };
    const Case cases[] = {
        {"at the target", Vector2D(0.6, 0.0), 0.0, Vector2D(0.5, 0.0), false, CommandRecord::Body::None},
        {"target behind", Vector2D(0.6, 0.0), 0.0, Vector2D(-30.0, 0.0), true, CommandRecord::Body::Turn},
        {"target 25 degrees off", Vector2D(0.6, 0.0), 25.0, Vector2D(30.0, 0.0), true, CommandRecord::Body::Turn},
        {"target 15 degrees off", Vector2D(0.6, 0.0), 15.0, Vector2D(30.0, 0.0), true, CommandRecord::Body::Kick},
        {"target ahead", Vector2D(0.6, 0.0), 0.0, Vector2D(30.0, 0.0), true, CommandRecord::Body::Kick},
    };
    for (const Case& c : cases) {
        rcsc_test::RecordingAgent agent;
        agent.builder().self(Vector2D(0.0, 0.0), c.body).selfVel(Vector2D(0.0, 0.0)).ball(c.ball).update();
        EXPECT_EQ(Body_Dribble2008(c.target, 1.0, 100.0, 3).execute(&agent), c.done) << c.what;
        EXPECT_EQ(agent.effector().queuedRecord().body, c.command) << c.what;
    }
    // A ball out of reach: the dribble queues what the interception does.
    rcsc_test::RecordingAgent dribbler, interceptor;
    for (rcsc_test::RecordingAgent* a : {&dribbler, &interceptor}) {
        a->builder().self(Vector2D(0.0, 0.0), 0.0).selfVel(Vector2D(0.0, 0.0)).ball(Vector2D(6.0, 3.0)).update();
    }
    ASSERT_TRUE(Body_Dribble2008(Vector2D(30.0, 0.0), 1.0, 100.0, 3).execute(&dribbler));
    ASSERT_TRUE(Body_Intercept2009().execute(&interceptor));
    const CommandRecord& got = dribbler.effector().queuedRecord();
    const CommandRecord& want = interceptor.effector().queuedRecord();
    EXPECT_EQ(got.body, want.body);
    EXPECT_NEAR(got.turn_moment, want.turn_moment, 1e-9);
}

// A kickable ball whose every dribble kick would run into a wall of opponents is kept
// instead of kicked (the hold turns or kicks it aside, never towards the target).
TEST(DribbleExecute, KeepsTheBallWhenNoKickIsPossible) {
    rcsc_test::RecordingAgent agent;
    // On the touch line facing out: no dribble kick stays on the pitch.
    const double y = ServerParam::i().pitchHalfWidth() - 0.1;
    agent.builder().self(Vector2D(0.0, y), 90.0).selfVel(Vector2D(0.0, 0.0)).ball(Vector2D(0.0, y + 0.6)).update();
    Body_Dribble2008(Vector2D(0.0, y + 20.0), 1.0, 100.0, 3).execute(&agent);
    const CommandRecord& rec = agent.effector().queuedRecord();
    ASSERT_NE(rec.body, CommandRecord::Body::None);
    if (rec.body == CommandRecord::Body::Kick) {
        EXPECT_LE(agent.effector().queuedNextBallPos().y, ServerParam::i().pitchHalfWidth());
    }
}

// Dodging: of the straight line and offsets of 10 and 20 degrees either side, the ball goes
// where the opponent's reach (growing by its top speed every cycle) stays farthest from its
// path, the straight line favoured by half a metre; of two equal offsets the first tried
// (to the right) wins. Without dodging the line is always straight.
TEST(DribblePlan, DodgesToTheOffsetFarthestFromTheOpponent) {
    const PlayerType type;
    struct Case {
        Vector2D opponent;
        double offset;
        double margin;
    };
    const Case cases[] = {
        {Vector2D(3.0, -2.0), 20.0, -2.9515},
        {Vector2D(3.0, 2.0), -20.0, -2.9515},
        {Vector2D(3.0, 0.0), 0.0, -5.0098},
        {Vector2D(5.0, 0.0), -20.0, -5.3339},
        {Vector2D(14.0, -1.0), 20.0, 2.5428},
    };
    for (const Case& c : cases) {
        rcsc_test::KickPhysics phys(type);
        phys.ball_pos = Vector2D(0.6, 0.0);
        KickSituation sit = rcsc_test::situationOf(phys, type);
        KickOpponent opp;
        opp.pos = c.opponent;
        sit.addOpponent(opp);
        DribblePlan plan;
        ASSERT_TRUE(Body_Dribble2008::plan(sit, 0.6, 5, true, &plan)) << c.opponent;
        EXPECT_EQ(plan.dash_count, 5) << c.opponent;
        EXPECT_DOUBLE_EQ(plan.offset, c.offset) << c.opponent;
        EXPECT_NEAR(plan.margin, c.margin, 1e-4) << c.opponent;
        // The kick goes the offset's way.
        EXPECT_EQ(plan.dir.degree() > 1.0, c.offset > 0.0) << c.opponent;
        EXPECT_EQ(plan.dir.degree() < -1.0, c.offset < 0.0) << c.opponent;

        DribblePlan straight;
        ASSERT_TRUE(Body_Dribble2008::plan(sit, 0.6, 5, false, &straight)) << c.opponent;
        EXPECT_DOUBLE_EQ(straight.offset, 0.0) << c.opponent;
    }
}

// A ball out of reach gives no plan; with nobody around, no opponent limits the margin.
TEST(DribblePlan, NothingOutOfReachAndNoMarginLimitAlone) {
    const PlayerType type;
    rcsc_test::KickPhysics far(type);
    far.ball_pos = Vector2D(1.2, 0.0);
    DribblePlan plan;
    EXPECT_FALSE(Body_Dribble2008::plan(rcsc_test::situationOf(far, type), 0.6, 5, true, &plan));

    rcsc_test::KickPhysics near(type);
    near.ball_pos = Vector2D(0.6, 0.0);
    ASSERT_TRUE(Body_Dribble2008::plan(rcsc_test::situationOf(near, type), 0.6, 5, true, &plan));
    EXPECT_DOUBLE_EQ(plan.offset, 0.0);
    EXPECT_GT(plan.margin, 1.0e8);
}

// Between two opponents the narrow dodges count: with one ahead on either side, the ball
// goes 10 degrees off the straight line, away from the nearer threat but not as far as the
// other one.
TEST(DribblePlan, DodgesTenDegreesBetweenTwoOpponents) {
    const PlayerType type;
    struct Case {
        Vector2D first, second;
        double offset;
        double margin;
    };
    const Case cases[] = {
        {Vector2D(5.5, 3.7), Vector2D(9.0, -3.3), -10.0, -2.4763},
        {Vector2D(3.0, -3.6), Vector2D(6.0, 2.0), -10.0, -4.0345},
        {Vector2D(3.6, -2.6), Vector2D(2.8, 3.6), 10.0, -3.5889},
        {Vector2D(2.2, 2.6), Vector2D(4.0, -2.1), 10.0, -3.9411},
    };
    for (const Case& c : cases) {
        rcsc_test::KickPhysics phys(type);
        phys.ball_pos = Vector2D(0.6, 0.0);
        KickSituation sit = rcsc_test::situationOf(phys, type);
        for (const Vector2D& pos : {c.first, c.second}) {
            KickOpponent opp;
            opp.pos = pos;
            sit.addOpponent(opp);
        }
        DribblePlan plan;
        ASSERT_TRUE(Body_Dribble2008::plan(sit, 0.6, 5, true, &plan)) << c.first;
        EXPECT_EQ(plan.dash_count, 5) << c.first;
        EXPECT_DOUBLE_EQ(plan.offset, c.offset) << c.first;
        EXPECT_NEAR(plan.margin, c.margin, 1e-4) << c.first;
        ASSERT_TRUE(runPlan(phys, plan, 0.6 / type.dashPowerRate())) << c.first;
        EXPECT_NEAR(phys.ball_pos.dist(plan.ball_target), 0.0, 1e-6) << c.first;
    }
}

// A ball behind the kicker must be sent past its body: the plan only keeps paths that stay
// 5 cm beyond touching the running kicker every cycle. Scenes at the edge of that rule: one
// whose every path would brush the body (no plan), others that pass just clear of it.
TEST(DribblePlan, BallPassesTheRunningKickerFiveCentimetresClear) {
    const PlayerType type;
    const double clear = type.playerSize() + ServerParam::i().ballSize() + 0.05;
    struct Case {
        Vector2D ball, ball_vel, self_vel;
        int dash_count;
        int planned;  // dash count planned (0: no plan)
    };
    const Case cases[] = {
        {Vector2D(-0.84, -0.56), Vector2D(0.4, 0.0), Vector2D(0, 0), 2, 0},
        {Vector2D(-0.56, 0.05), Vector2D(-0.2, 0.1), Vector2D(0, 0), 1, 0},
        {Vector2D(-0.72, 0.14), Vector2D(-0.4, 0.0), Vector2D(-0.3, 0.0), 2, 2},
        {Vector2D(-0.7, -0.77), Vector2D(0.2, 0.4), Vector2D(0.4, 0.0), 1, 1},
        {Vector2D(-0.41, -0.16), Vector2D(-0.2, -0.4), Vector2D(0.1, 0.0), 2, 2},
    };
    for (const Case& c : cases) {
        rcsc_test::KickPhysics phys(type);
        phys.ball_pos = c.ball;
        phys.ball_vel = c.ball_vel;
        phys.self_vel = c.self_vel;
        DribblePlan plan;
        const bool planned =
            Body_Dribble2008::plan(rcsc_test::situationOf(phys, type), 0.6, c.dash_count, false, &plan);
        ASSERT_EQ(planned, c.planned > 0) << c.ball;
        if (!planned) {
            continue;
        }
        EXPECT_EQ(plan.dash_count, c.planned) << c.ball;
        ASSERT_TRUE(phys.kick(plan.power, plan.dir)) << c.ball;
        double closest = 1.0e9;
        for (int k = 0; k <= plan.dash_count; ++k) {
            if (k > 0) phys.dash(100.0);
            phys.step();
            closest = std::min(closest, phys.ball_pos.dist(phys.self_pos));
        }
        EXPECT_GE(closest, clear - 1e-6) << c.ball;
        EXPECT_LT(closest, clear + 0.05) << c.ball;
        EXPECT_NEAR(phys.ball_pos.dist(plan.ball_target), 0.0, 1e-6) << c.ball;
    }
}

// A long dribble at full power needs a kick faster than 1 m/s, which the ball's speed cap
// (3 m/s) allows: the plan keeps every dash asked for. Alone, no opponent limits the margin
// (it stays at the planner's 1e9 m).
TEST(DribblePlan, LongDribbleKicksFasterThanOneMetrePerSecond) {
    const PlayerType type;
    for (const int dashes : {8, 12}) {
        rcsc_test::KickPhysics phys(type);
        phys.ball_pos = Vector2D(0.6, 0.0);
        DribblePlan plan;
        ASSERT_TRUE(Body_Dribble2008::plan(rcsc_test::situationOf(phys, type), 100.0 * type.dashPowerRate(), dashes,
                                           false, &plan))
            << dashes;
        EXPECT_EQ(plan.dash_count, dashes);
        EXPECT_EQ(plan.margin, 1.0e9);
        ASSERT_TRUE(phys.kick(plan.power, plan.dir));
        phys.step();
        EXPECT_GT(phys.lastReleaseVel().r(), 1.04) << dashes;
        for (int k = 0; k < plan.dash_count; ++k) {
            phys.dash(100.0);
            phys.step();
        }
        EXPECT_NEAR(phys.ball_pos.dist(plan.ball_target), 0.0, 1e-6) << dashes;
    }
}

// Away from the origin, the dribble judges the target's direction from where the player
// stands and kicks for dashes at the given power (the acceleration is power x dash rate);
// when no dribble kick stays on the pitch it keeps the ball (which needs no kick) and turns
// towards the target.
// Each command is compared with what the action the rule picks queues on a twin agent.
TEST(DribbleExecute, DirectionPowerAndFallbackFromAnywhere) {
    struct Case {
        const char* what;
        Vector2D self;
        double body;
        Vector2D target;
        double power;
        double ball_dir;  // of the ball 0.6 m away, relative to the body
        CommandRecord::Body command;
    };
    const double y = ServerParam::i().pitchHalfWidth() - 0.1;
    const Case cases[] = {
        {"target 7 degrees left of the body", Vector2D(20.0, -10.0), 20.0, Vector2D(50.0, 5.0), 100.0, 0.0,
         CommandRecord::Body::Kick},
        {"at 60 power", Vector2D(20.0, -10.0), 20.0, Vector2D(50.0, 5.0), 60.0, 0.0,
         CommandRecord::Body::Kick},
        {"target 27 degrees left of the body", Vector2D(20.0, -10.0), 0.0, Vector2D(50.0, 5.0), 100.0, 0.0,
         CommandRecord::Body::Turn},
        {"on the touch line facing out, the ball behind", Vector2D(-5.0, y), 90.0, Vector2D(-5.0, y + 20.0), 100.0,
         180.0, CommandRecord::Body::Turn},
    };
    for (const Case& c : cases) {
        rcsc_test::RecordingAgent agent, twin;
        for (rcsc_test::RecordingAgent* a : {&agent, &twin}) {
            a->builder().self(c.self, c.body).selfVel(Vector2D(0.0, 0.0));
            a->builder().ball(c.self + Vector2D::polar2vector(0.6, AngleDeg(c.body + c.ball_dir))).update();
        }
        ASSERT_TRUE(Body_Dribble2008(c.target, 1.0, c.power, 4).execute(&agent)) << c.what;
        const CommandRecord& got = agent.queued();
        ASSERT_EQ(got.body, c.command) << c.what;
        if (c.command == CommandRecord::Body::Kick) {
            DribblePlan plan;
            ASSERT_TRUE(Body_Dribble2008::plan(make_kick_situation(twin.world()),
                                               c.power * twin.world().self().dashRate(), 4, true, &plan))
                << c.what;
            EXPECT_NEAR(got.kick_power, plan.power, 1e-9) << c.what;
            EXPECT_NEAR(got.kick_dir, plan.dir.degree(), 1e-9) << c.what;
        } else {
            ASSERT_TRUE(Body_HoldBall2008(true, c.target, Vector2D::INVALIDATED).execute(&twin)) << c.what;
            EXPECT_EQ(twin.queued().body, CommandRecord::Body::Turn) << c.what;
            EXPECT_NEAR(got.turn_moment, twin.queued().turn_moment, 1e-9) << c.what;
        }
    }
}

}  // namespace
