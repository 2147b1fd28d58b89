// One-step kick, stop and hold planners, run against the physics stepper.
#include "kick_physics.h"

#include <rcsc/action/body_hold_ball.h>
#include <rcsc/action/body_kick_one_step.h>
#include <rcsc/action/body_smart_kick.h>
#include <rcsc/action/body_stop_ball.h>
#include <rcsc/action/kick_table.h>
#include <rcsc/param/server_param.h>

#include <gtest/gtest.h>

#include <algorithm>

using rcsc::AngleDeg;
using rcsc::HoldPlan;
using rcsc::KickPlan;
using rcsc::KickSituation;
using rcsc::KickTable;
using rcsc::PlayerType;
using rcsc::Vector2D;
using rcsc_test::KickPhysics;
using rcsc_test::situationOf;

namespace {

// Force mode: reachable speeds are exact either way; out of reach, force kicks the fastest
// ball in the wanted direction and plain mode queues nothing.
// The same contract wherever the kicker stands and whichever way it faces: the scene is
// moved and turned as a whole.
TEST(KickOneStep, ForceModeContract) {
    const PlayerType type;
    const double touch = type.playerSize() + rcsc::ServerParam::i().ballSize();
    struct Case {
        Vector2D ball, ball_vel, target;
        double speed;
        bool reachable;
        double force_speed;  // speed kicked in force mode
    };
    const Case cases[] = {
        {Vector2D(touch, 0), Vector2D(0, 0), Vector2D(10, 0), 2.0, true, 2.0},
        {Vector2D(touch, 0), Vector2D(0, 0), Vector2D(10, 0), 2.9, false, 2.7},
        {Vector2D(-touch, 0), Vector2D(0, 0), Vector2D(10, 0), 2.5, false, 2.025},
        {Vector2D(touch, 0), Vector2D(2.9, 0), Vector2D(10, 0), 5.0, true, 3.0},  // capped at 3
        {Vector2D(0.5, 0), Vector2D(1.0, 0), Vector2D(0.5, 10), 0.0, true, 0.0},  // stop there
        // Rolling across: what is left of 2.7 after cancelling the crossing 1 m/s.
        {Vector2D(touch, 0), Vector2D(0, 1.0), Vector2D(10, 0), 2.9, false, std::sqrt(2.7 * 2.7 - 1.0)},
    };
    struct Place {
        Vector2D self;
        double body;
    };
    const Place places[] = {{Vector2D(0, 0), 0.0}, {Vector2D(30.0, -20.0), 120.0}, {Vector2D(-10.0, 5.0), -75.0}};
    for (const Place& at : places) {
        const AngleDeg body(at.body);
        auto field = [&](const Vector2D& rel) { return at.self + rel.rotatedVector(body); };
        for (const Case& c : cases) {
            for (bool force : {false, true}) {
                KickPhysics phys(type);
                phys.self_pos = at.self;
                phys.body = body;
                phys.ball_pos = field(c.ball);
                phys.ball_vel = c.ball_vel.rotatedVector(body);
                const Vector2D target = field(c.target);
                KickPlan plan;
                const bool ok = rcsc::Body_KickOneStep::plan(situationOf(phys, type), target, c.speed, force, &plan);
                if (!force && !c.reachable) {
                    EXPECT_FALSE(ok) << c.ball << " speed " << c.speed;
                    continue;
                }
                ASSERT_TRUE(ok) << c.ball << " speed " << c.speed << " at " << at.self;
                ASSERT_TRUE(phys.kick(plan.power, plan.dir));
                phys.step();
                const Vector2D vel = phys.lastReleaseVel();
                EXPECT_NEAR(vel.r(), c.force_speed, 1e-3) << c.ball << " speed " << c.speed << " at " << at.self;
                if (c.force_speed > 0.0) {
                    EXPECT_LT((vel.th() - (c.target - c.ball).th() - body).abs(), 0.01) << c.ball << " at " << at.self;
                }
            }
        }
    }
    KickPhysics far(type);
    far.ball_pos = Vector2D(1.5, 0.0);
    KickPlan plan;
    EXPECT_FALSE(rcsc::Body_KickOneStep::plan(situationOf(far, type), Vector2D(10, 0), 1.0, true, &plan));
    EXPECT_EQ(plan.kick_count, 0);
}

// A direction the ball cannot be turned to: force mode still kicks, towards the ray.
TEST(KickOneStep, ForceModeWithUnreachableDirection) {
    const PlayerType type;
    KickPhysics phys(type);
    phys.ball_pos = Vector2D(0.0, 0.8);
    phys.ball_vel = Vector2D(2.5, 0.0);
    KickPlan plan;
    EXPECT_FALSE(rcsc::Body_KickOneStep::plan(situationOf(phys, type), Vector2D(-20, 0.8), 1.0,
                                              false, &plan));
    ASSERT_TRUE(rcsc::Body_KickOneStep::plan(situationOf(phys, type), Vector2D(-20, 0.8), 1.0,
                                             true, &plan));
    const double max_accel = phys.kickRate() * rcsc::ServerParam::i().maxPower();
    ASSERT_TRUE(phys.kick(plan.power, plan.dir));
    phys.step();
    // The ray's nearest point to a ball running away from it is the standstill: the whole
    // acceleration goes against the ball's velocity.
    EXPECT_NEAR(phys.lastReleaseVel().x, 2.5 - max_accel, 1e-6);
    EXPECT_NEAR(phys.lastReleaseVel().y, 0.0, 1e-6);
    EXPECT_NEAR(plan.release_vel.dist(phys.lastReleaseVel()), 0.0, 1e-6);

    // Crossing the ray too fast while running along it: the crossing is braked, the run
    // along the ray is kept.
    KickPhysics along(type);
    along.ball_pos = Vector2D(0.0, 0.8);
    along.ball_vel = Vector2D(0.5, 2.5);
    ASSERT_TRUE(rcsc::Body_KickOneStep::plan(situationOf(along, type), Vector2D(20, 0.8), 1.0, true, &plan));
    ASSERT_TRUE(along.kick(plan.power, plan.dir));
    along.step();
    EXPECT_NEAR(along.lastReleaseVel().x, 0.5, 1e-6);
    EXPECT_NEAR(along.lastReleaseVel().y, 2.5 - max_accel, 1e-6);
    EXPECT_NEAR(plan.release_vel.dist(along.lastReleaseVel()), 0.0, 1e-6);
}

// Smart kick threshold: an out-of-reach speed is accepted down to the threshold only.
TEST(SmartKick, ThresholdContract) {
    const PlayerType type;
    KickPhysics phys(type);
    phys.ball_pos = Vector2D(-0.5, 0.0);  // behind: one kick gives about 2.0
    const KickSituation sit = situationOf(phys, type);
    struct Case {
        double speed, thr;
        int max_step;
        bool ok;
    };
    const Case cases[] = {
        {2.9, 2.5, 1, false},  // one kick is too slow for the threshold
        {2.9, 1.8, 1, true},   // ... but fast enough for a lower one
        {2.9, 2.8, 3, true},   // three kicks reach it
        {2.9, 2.9, 0, false},  // max_step 0 is read as one kick
    };
    for (const Case& c : cases) {
        KickPlan plan;
        const bool ok = rcsc::Body_SmartKick::plan(sit, Vector2D(30, 0), c.speed, c.thr,
                                                   c.max_step, &plan);
        EXPECT_EQ(ok, c.ok) << c.speed << " thr " << c.thr << " steps " << c.max_step;
        if (ok) {
            EXPECT_GE(plan.first_speed, c.thr - 1e-6);
            EXPECT_LE(plan.kick_count, std::max(1, c.max_step));
        }
    }
}

TEST(StopBall, CancelsOrSlowsTheBall) {
    const PlayerType type;
    struct Case {
        Vector2D ball, vel;
        double after;  // speed right after the kick
    };
    const Case cases[] = {
        {Vector2D(0.6, 0.0), Vector2D(1.5, 0.5), 0.0},
        {Vector2D(-0.5, 0.3), Vector2D(0.0, -1.0), 0.0},
        {Vector2D(0.9, 0.0), Vector2D(-2.9, 0.0), 2.9 - 0.027 * 100 * (1 - 0.25 * (0.9 - 0.385) / 0.7)},
    };
    for (const Case& c : cases) {
        KickPhysics phys(type);
        phys.ball_pos = c.ball;
        phys.ball_vel = c.vel;
        KickPlan plan;
        ASSERT_TRUE(rcsc::Body_StopBall::plan(situationOf(phys, type), &plan));
        ASSERT_TRUE(phys.kick(plan.power, plan.dir));
        phys.step();
        EXPECT_NEAR(phys.lastReleaseVel().r(), c.after, 1e-6) << c.ball;
    }
    KickPhysics far(type);
    far.ball_pos = Vector2D(3.0, 0.0);
    EXPECT_FALSE(rcsc::Body_StopBall::plan(situationOf(far, type), nullptr));
}

// Holding for many cycles next to an opponent: the ball stays kickable, never enters the
// opponent's kickable area and never touches the holder.
TEST(HoldBall, KeepsBallAwayFromOpponentOverManyCycles) {
    const PlayerType type;
    struct Case {
        Vector2D ball, ball_vel, opponent;
        bool do_turn;
    };
    const Case cases[] = {
        {Vector2D(0.6, 0.0), Vector2D(0, 0), Vector2D(1.7, 0.3), false},
        {Vector2D(0.6, 0.0), Vector2D(0, 0), Vector2D(1.7, 0.3), true},
        {Vector2D(0.0, 0.7), Vector2D(0.5, -0.4), Vector2D(-1.2, 1.4), true},
        {Vector2D(-0.7, 0.0), Vector2D(0, 0), Vector2D(0.0, -1.8), false},
    };
    constexpr int CYCLES = 30;
    for (const Case& c : cases) {
        KickPhysics phys(type);
        phys.ball_pos = c.ball;
        phys.ball_vel = c.ball_vel;
        rcsc::KickOpponent opp;
        opp.pos = c.opponent;
        opp.reach = type.kickableArea();
        int turns = 0;
        for (int cycle = 0; cycle < CYCLES; ++cycle) {
            KickSituation sit = situationOf(phys, type);
            sit.addOpponent(opp);
            HoldPlan plan;
            ASSERT_TRUE(rcsc::Body_HoldBall2008::plan(sit, c.do_turn, Vector2D(0, 40),
                                                      Vector2D::INVALIDATED, &plan))
                << c.opponent << " cycle " << cycle;
            if (plan.kind == HoldPlan::TURN) {
                phys.body += plan.turn;  // speed is small: the full turn happens
                ++turns;
            } else {
                ASSERT_TRUE(phys.kick(plan.power, plan.dir));
            }
            ASSERT_TRUE(phys.step()) << "ball hit the holder, cycle " << cycle;
            ASSERT_TRUE(phys.kickable()) << c.opponent << " cycle " << cycle;
            ASSERT_GT(phys.ball_pos.dist(opp.pos), opp.reach) << c.opponent << " cycle " << cycle;
        }
        if (c.do_turn) {
            EXPECT_GT(turns, 0) << c.opponent;
        }
    }
}

// The hold is the same decision wherever on the pitch and whichever way the kicker faces:
// moved and turned together with its kick target and opponent, the scene gets the same
// kick, and the ball ends where the plan says.
TEST(HoldBall, SameKickAnywhereAndTheBallEndsWherePlanned) {
    const PlayerType type;
    struct Case {
        Vector2D ball, ball_vel, opponent, kick_target;  // relative to the kicker facing +x
    };
    const Case cases[] = {
        {Vector2D(0.6, 0.0), Vector2D(0, 0), Vector2D(1.7, 0.3), Vector2D(0.0, 20.0)},
        {Vector2D(0.6, 0.0), Vector2D(0, 0), Vector2D(1.7, 0.3), Vector2D(0.0, -20.0)},
        {Vector2D(0.0, 0.7), Vector2D(0.5, -0.4), Vector2D(-1.2, 1.4), Vector2D(-20.0, 5.0)},
        {Vector2D(-0.7, 0.0), Vector2D(0, 0), Vector2D(0.0, -1.8), Vector2D(20.0, 0.0)},
    };
    struct Place {
        Vector2D self;
        double body;
    };
    const Place places[] = {{Vector2D(0, 0), 0.0}, {Vector2D(30.0, -20.0), 0.0},
                            {Vector2D(-25.0, 15.0), 120.0}, {Vector2D(40.0, 25.0), -75.0}};
    for (const Case& c : cases) {
        HoldPlan first;
        for (const Place& at : places) {
            const AngleDeg body(at.body);
            auto field = [&](const Vector2D& rel) { return at.self + rel.rotatedVector(body); };
            KickPhysics phys(type);
            phys.self_pos = at.self;
            phys.body = body;
            phys.ball_pos = field(c.ball);
            phys.ball_vel = c.ball_vel.rotatedVector(body);
            KickSituation sit = situationOf(phys, type);
            rcsc::KickOpponent opp;
            opp.pos = field(c.opponent);
            opp.reach = type.kickableArea();
            sit.addOpponent(opp);
            HoldPlan plan;
            ASSERT_TRUE(rcsc::Body_HoldBall2008::plan(sit, false, Vector2D(0, 0), field(c.kick_target), &plan))
                << c.ball << " at " << at.self;
            ASSERT_EQ(plan.kind, HoldPlan::KICK);
            if (&at == &places[0]) {
                first = plan;
            } else {
                EXPECT_NEAR(plan.power, first.power, 1e-6) << c.ball << " at " << at.self;
                EXPECT_NEAR((plan.dir - first.dir).abs(), 0.0, 1e-6) << c.ball << " at " << at.self;
            }
            ASSERT_TRUE(phys.kick(plan.power, plan.dir));
            phys.step();
            EXPECT_NEAR(phys.ball_pos.dist(plan.next_ball_pos), 0.0, 1e-6) << c.ball << " at " << at.self;
        }
    }
}

// An opponent close in front of a ball ahead of the kicker: the safest spot is behind the
// kicker, more than 1 m away, and one kick takes the ball there (up to the ball speed cap).
TEST(HoldBall, MovesTheBallFarWhenTheSafeSideIsFar) {
    const PlayerType type;
    KickPhysics phys(type);
    phys.ball_pos = Vector2D(0.8, 0.0);
    KickSituation sit = situationOf(phys, type);
    rcsc::KickOpponent opp;
    opp.pos = Vector2D(1.9, 0.0);
    opp.reach = type.kickableArea();
    sit.addOpponent(opp);
    HoldPlan plan;
    ASSERT_TRUE(rcsc::Body_HoldBall2008::plan(sit, false, Vector2D(0, 0), Vector2D::INVALIDATED, &plan));
    ASSERT_EQ(plan.kind, HoldPlan::KICK);
    EXPECT_LT(plan.next_ball_pos.x, 0.0) << plan.next_ball_pos;
    EXPECT_GT(plan.next_ball_pos.dist(phys.ball_pos), 1.0) << plan.next_ball_pos;
    EXPECT_GT(plan.safety, 1.0);
}

// With the ball safe and kickable next cycle without a kick, the hold turns: towards the
// turn target as seen from where the kicker drifts to, the ball left to roll on.
TEST(HoldBall, TurnsFromNextCyclesPositionWhenNoKickIsNeeded) {
    const PlayerType type;
    struct Case {
        Vector2D self_vel, ball, ball_vel, turn_target;
    };
    const Case cases[] = {
        {Vector2D(0.5, 0.0), Vector2D(0.7, 0.2), Vector2D(0.4, 0.0), Vector2D(2.0, 3.0)},
        {Vector2D(0.0, 0.4), Vector2D(0.3, 0.6), Vector2D(0.0, 0.3), Vector2D(-3.0, 2.0)},
    };
    for (const Case& c : cases) {
        KickPhysics phys(type);
        phys.self_vel = c.self_vel;
        phys.ball_pos = c.ball;
        phys.ball_vel = c.ball_vel;
        HoldPlan plan;
        ASSERT_TRUE(rcsc::Body_HoldBall2008::plan(situationOf(phys, type), true, c.turn_target,
                                                  Vector2D::INVALIDATED, &plan));
        ASSERT_EQ(plan.kind, HoldPlan::TURN) << c.ball;
        EXPECT_NEAR((plan.turn - (c.turn_target - c.self_vel).th()).abs(), 0.0, 1e-6) << c.ball;
        EXPECT_NEAR(plan.next_ball_pos.dist(c.ball + c.ball_vel), 0.0, 1e-9) << c.ball;
    }
}

// The hold turns instead of kicking only when the ball, left alone, stays 0.1 m beyond
// touching the body and 0.15 m inside the kickable area.
TEST(HoldBall, TurnsOnlyWhenTheBallStaysComfortablyKickable) {
    const PlayerType type;
    const double touch = type.playerSize() + rcsc::ServerParam::i().ballSize();
    struct Case {
        double dist;
        bool turns;
    };
    const Case cases[] = {
        {touch + 0.05, false},
        {touch + 0.15, true},
        {type.kickableArea() - 0.2, true},
        {type.kickableArea() - 0.1, false},
    };
    for (const Case& c : cases) {
        for (const double dir : {0.0, 120.0, -60.0}) {
            KickPhysics phys(type);
            phys.ball_pos = Vector2D::polar2vector(c.dist, AngleDeg(dir));
            HoldPlan plan;
            ASSERT_TRUE(rcsc::Body_HoldBall2008::plan(situationOf(phys, type), true, Vector2D(0, 20),
                                                      Vector2D::INVALIDATED, &plan));
            EXPECT_EQ(plan.kind == HoldPlan::TURN, c.turns) << c.dist << " at " << dir;
        }
    }
}

// The safety of a hold is measured against where each opponent runs to next cycle.
TEST(HoldBall, SafetyCountsTheOpponentsNextPosition) {
    const PlayerType type;
    struct Case {
        Vector2D opponent, vel;
    };
    const Case cases[] = {
        {Vector2D(3.0, 0.0), Vector2D(-1.0, 0.0)},
        {Vector2D(0.0, -3.2), Vector2D(0.0, 0.9)},
        {Vector2D(-2.0, 2.0), Vector2D(0.0, 0.0)},
    };
    for (const Case& c : cases) {
        KickPhysics phys(type);
        phys.ball_pos = Vector2D(0.6, 0.0);
        KickSituation sit = situationOf(phys, type);
        rcsc::KickOpponent opp;
        opp.pos = c.opponent;
        opp.vel = c.vel;
        opp.reach = type.kickableArea();
        sit.addOpponent(opp);
        HoldPlan plan;
        ASSERT_TRUE(rcsc::Body_HoldBall2008::plan(sit, false, Vector2D(0, 0), Vector2D::INVALIDATED, &plan));
        const double expected = plan.next_ball_pos.dist(c.opponent + c.vel) - opp.reach - KickTable::OPPONENT_MARGIN;
        ASSERT_LT(expected, 2.5) << c.opponent;  // below the cap
        EXPECT_NEAR(plan.safety, expected, 1e-6) << c.opponent;
    }
}

// Surrounded so closely that no grid state is clear: the hold refuses.
TEST(HoldBall, FailsWhenNoSafeStateExists) {
    const PlayerType type;
    KickPhysics phys(type);
    phys.ball_pos = Vector2D(0.6, 0.0);
    KickSituation sit = situationOf(phys, type);
    for (double dir = 0.0; dir < 360.0; dir += 90.0) {
        rcsc::KickOpponent opp;
        opp.pos = Vector2D::polar2vector(1.0, AngleDeg(dir));
        sit.addOpponent(opp);
    }
    EXPECT_FALSE(rcsc::Body_HoldBall2008::plan(sit, false, Vector2D(0, 0), Vector2D::INVALIDATED,
                                               nullptr));
}

}  // namespace

namespace {

// The smart kick's threshold, at its edges: a threshold above the wanted speed asks for the
// wanted speed only, a wish beyond the top speed for the top speed, and a plan slower than
// the threshold by at most a millionth of a metre per second still counts. A ball that no
// kick turns towards the target gives no plan whatever the threshold.
TEST(SmartKick, ThresholdEdges) {
    const PlayerType type;
    KickPhysics across(type);  // rolling fast across the kicker: 2.81 m/s at best
    across.ball_pos = Vector2D(0.6, 0.6);
    across.ball_vel = Vector2D(-1.8, 2.2);
    const Vector2D target(30.0, 0.0);
    KickPlan fastest;
    ASSERT_TRUE(KickTable::instance().plan(situationOf(across, type), target, 3.0, 3, &fastest));
    ASSERT_LT(fastest.first_speed, 2.85);
    ASSERT_GT(fastest.first_speed, 2.75);
    KickPhysics rolling(type);  // rolling ahead at 2.9: the top speed is in reach
    rolling.ball_pos = Vector2D(0.6, 0.0);
    rolling.ball_vel = Vector2D(2.9, 0.0);
    KickPhysics still(type);
    still.ball_pos = Vector2D(0.6, 0.0);
    KickPhysics back(type);  // running back fast behind the kicker
    back.ball_pos = Vector2D(-0.9, 0.0);
    back.ball_vel = Vector2D(-2.5, 0.0);

    struct Case {
        const char* what;
        const KickPhysics* phys;
        double speed, thr;
        bool ok;
    };
    const Case cases[] = {
        {"threshold above the wanted speed", &still, 2.0, 2.5, true},
        {"wish and threshold beyond the top speed", &rolling, 5.0, 5.0, true},
        {"0.7e-6 above the fastest", &across, 3.0, fastest.first_speed + 0.7e-6, true},
        {"exactly 1e-6 above the fastest", &across, 3.0, fastest.first_speed + 1.0e-6, true},
        {"1.5e-6 above the fastest", &across, 3.0, fastest.first_speed + 1.5e-6, false},
        {"no kick turns the ball", &back, 2.0, 0.0, false},
    };
    for (const Case& c : cases) {
        KickPlan plan;
        EXPECT_EQ(rcsc::Body_SmartKick::plan(situationOf(*c.phys, type), target, c.speed, c.thr, 3, &plan), c.ok)
            << c.what;
    }
}

}  // namespace

namespace {

// The one-step kick's limit, at its edges: from a ball at rest touching the front of the
// body one kick gives 2.7 m/s. A speed asked up to a millionth above it counts as within
// reach and is planned as asked; a little more is refused, or forced to just below 2.7.
TEST(KickOneStep, ReachLimitEdges) {
    const PlayerType type;
    KickPhysics phys(type);
    phys.ball_pos = Vector2D(type.playerSize() + rcsc::ServerParam::i().ballSize(), 0.0);
    const KickSituation sit = situationOf(phys, type);
    struct Case {
        double above;  // asked speed beyond 2.7
        bool force;
        bool ok;
        double speed;  // planned
    };
    const Case cases[] = {
        {0.7e-6, false, true, 2.7 + 0.7e-6},
        {1.5e-6, false, false, 0.0},
        {1.5e-6, true, true, 2.7 * (1.0 - 1.0e-9)},
        {0.1, true, true, 2.7 * (1.0 - 1.0e-9)},
    };
    for (const Case& c : cases) {
        KickPlan plan;
        EXPECT_EQ(rcsc::Body_KickOneStep::plan(sit, Vector2D(20.0, 0.0), 2.7 + c.above, c.force, &plan), c.ok)
            << c.above << " force " << c.force;
        if (c.ok) {
            EXPECT_NEAR(plan.first_speed, c.speed, 1e-12) << c.above << " force " << c.force;
            EXPECT_NEAR(plan.release_vel.r(), c.speed, 1e-12) << c.above << " force " << c.force;
        }
    }
}

}  // namespace

namespace {

// A target on the ball itself gives no direction: the kick still sends the ball at the
// speed asked, straight along the body (one kick from a ball at rest in front).
TEST(KickOneStep, TargetOnTheBallKicksAlongTheBody) {
    const PlayerType type;
    KickPhysics phys(type);
    phys.ball_pos = Vector2D(0.6, 0.0);
    KickPlan plan;
    ASSERT_TRUE(rcsc::Body_KickOneStep::plan(situationOf(phys, type), phys.ball_pos, 1.5, false, &plan));
    EXPECT_NEAR(plan.release_vel.dist(Vector2D(1.5, 0.0)), 0.0, 1e-9);
    EXPECT_EQ(plan.kick_count, 1);  // a one-step kick is its own release
    EXPECT_EQ(plan.release_pos, phys.ball_pos);

    phys.body = AngleDeg(30.0);
    phys.ball_pos = Vector2D::polar2vector(0.6, phys.body);
    ASSERT_TRUE(KickTable::instance().plan(situationOf(phys, type), phys.ball_pos, 1.5, 1, &plan));
    EXPECT_NEAR(plan.release_vel.dist(Vector2D::polar2vector(1.5, phys.body)), 0.0, 1e-9);
}

}  // namespace
