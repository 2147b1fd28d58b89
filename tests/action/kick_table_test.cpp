// Kick table and smart kick, driven in a closed loop against the physics stepper.
#include "kick_physics.h"

#include <rcsc/action/body_hold_ball.h>
#include <rcsc/action/body_smart_kick.h>
#include <rcsc/action/kick_table.h>
#include <rcsc/param/server_param.h>
#include <rcsc/protocol/sexp.h>

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <vector>

using rcsc::AngleDeg;
using rcsc::KickPlan;
using rcsc::KickSituation;
using rcsc::KickTable;
using rcsc::PlayerType;
using rcsc::Vector2D;
using rcsc_test::KickPhysics;
using rcsc_test::situationOf;

namespace {

// Fastest speed the planner finds with at most max_step kicks.
double fastest(const KickSituation& sit, const Vector2D& target, int max_step) {
    KickPlan plan;
    if (!KickTable::instance().plan(sit, target, 10.0, max_step, &plan)) {
        return 0.0;
    }
    return plan.first_speed;
}

struct KickRun {
    int planned_kicks = 0;  // kick count of the first plan
    int kicks = 0;          // kicks actually sent
    double planned_speed = 0.0;
    bool collided = false;
};

// Plans and kicks every cycle until the plan's last kick has been sent.
KickRun runSmartKick(KickPhysics& phys, const PlayerType& type, const Vector2D& target,
                     double speed, int max_step, const KickSituation* opponents = nullptr) {
    KickRun run;
    for (int cycle = 0; cycle < 2 * KickTable::MAX_STEP; ++cycle) {
        KickSituation sit = situationOf(phys, type);
        if (opponents) {
            sit.opponents = opponents->opponents;
            sit.opponent_count = opponents->opponent_count;
        }
        KickPlan plan;
        if (!rcsc::Body_SmartKick::plan(sit, target, speed, 0.0, max_step, &plan)) {
            break;
        }
        if (cycle == 0) {
            run.planned_kicks = plan.kick_count;
            run.planned_speed = plan.first_speed;
        }
        EXPECT_TRUE(phys.kick(plan.power, plan.dir)) << "ball left the kickable area";
        ++run.kicks;
        run.collided |= !phys.step();
        if (plan.kick_count == 1) {
            break;
        }
    }
    return run;
}

TEST(KickTable, CreateTablesBuildsTheGrid) {
    ASSERT_TRUE(KickTable::instance().createTables());
    const auto& states = KickTable::instance().states();
    ASSERT_EQ(static_cast<int>(states.size()), KickTable::STATE_COUNT);
    const PlayerType type;
    for (const auto& s : states) {
        EXPECT_GE(s.dist, type.playerSize() + rcsc::ServerParam::i().ballSize());
        EXPECT_LE(s.dist, type.kickableArea());
        EXPECT_GT(s.max_accel, 0.0);
    }
}

TEST(KickTable, CalcMaxVelocity) {
    struct Case {
        double dir, rate;
        Vector2D vel;
        double speed;  // expected length (0 = zero vector)
    };
    const Case cases[] = {
        {0.0, 0.027, Vector2D(0.0, 0.0), 2.7},           // accel cap
        {0.0, 0.02025, Vector2D(0.0, 0.0), 2.025},       // rate-limited
        {0.0, 0.027, Vector2D(2.9, 0.0), 3.0},           // speed cap
        {90.0, 0.02, Vector2D(1.0, 0.0), std::sqrt(3.0)},  // crossing velocity eats accel
        {0.0, 0.01, Vector2D(0.0, 2.0), 0.0},            // negative discriminant
        {0.0, 0.027, Vector2D(-2.9, 0.0), 0.0},          // cannot turn the ball round
    };
    for (const Case& c : cases) {
        const Vector2D v = KickTable::calc_max_velocity(AngleDeg(c.dir), c.rate, c.vel);
        EXPECT_NEAR(v.r(), c.speed, 1e-6) << "dir " << c.dir << " rate " << c.rate;
        if (c.speed > 0.0) {
            EXPECT_NEAR((v.th() - AngleDeg(c.dir)).abs(), 0.0, 1e-6);
        }
    }
}

TEST(KickTable, MaxSpeedsFromRestAroundTheBody) {
    const PlayerType type;
    const double touch = type.playerSize() + rcsc::ServerParam::i().ballSize();
    struct Case {
        Vector2D ball;
        int max_step;
        double min_speed, max_speed;
    };
    const Case cases[] = {
        {Vector2D(touch, 0.0), 1, 2.7 - 1e-6, 2.7 + 1e-6},        // front, rate 0.027
        {Vector2D(-touch, 0.0), 1, 2.025 - 1e-6, 2.025 + 1e-6},   // behind, rate 0.02025
        {Vector2D(-touch, 0.0), 3, 2.9, 3.0},
        {Vector2D(0.7, 0.0), 3, 2.9, 3.0},
    };
    for (const Case& c : cases) {
        KickPhysics phys(type);
        phys.ball_pos = c.ball;
        const double s = fastest(situationOf(phys, type), Vector2D(40.0, 0.0), c.max_step);
        EXPECT_GE(s, c.min_speed) << c.ball << " steps " << c.max_step;
        EXPECT_LE(s, c.max_speed) << c.ball << " steps " << c.max_step;
    }
}

// Out of reach, the fastest sequence is searched up to the last kick allowed: a third kick
// adds speed where two cannot turn the ball round, and never loses any.
TEST(KickTable, FastestSequenceUsesEveryKickAllowed) {
    // A weak kicker (kick power rate 0.01: at most 1 m/s of acceleration a kick), so that
    // even three kicks stay below the speed cap.
    PlayerType type;
    const auto msg = rcsc::parse_sexp("(player_type (id 4) (kick_power_rate 0.01))");
    ASSERT_TRUE(msg.has_value());
    ASSERT_TRUE(type.parse(*msg));
    struct Case {
        const char* what;
        Vector2D ball, ball_vel;
        Vector2D target;
        bool third_kick_helps;
    };
    const Case cases[] = {
        {"rest front", Vector2D(0.6, 0.0), Vector2D(0, 0), Vector2D(30.0, 0.0), false},
        {"rest behind", Vector2D(-0.6, 0.0), Vector2D(0, 0), Vector2D(30.0, 0.0), true},
        {"rolling back", Vector2D(0.6, 0.0), Vector2D(-0.5, 0.0), Vector2D(30.0, 0.0), false},
        {"rolling across", Vector2D(0.3, 0.5), Vector2D(0.0, 0.4), Vector2D(0.0, -30.0), true},
    };
    for (const Case& c : cases) {
        KickPhysics phys(type);
        phys.ball_pos = c.ball;
        phys.ball_vel = c.ball_vel;
        const KickSituation sit = situationOf(phys, type);
        const double two = fastest(sit, c.target, 2);
        const double three = fastest(sit, c.target, 3);
        EXPECT_LT(three, 2.0) << c.what;  // out of reach: the fastest sequences compete
        EXPECT_GE(three, two - 1e-9) << c.what;
        if (c.third_kick_helps) {
            EXPECT_GT(three, two + 0.3) << c.what;
        }
    }
}

// The ball leaves within 0.1 m/s and 2 degrees of the wanted velocity, in the number of
// kicks first planned, and that number is the fewest: fewer kicks cannot reach the speed.
TEST(KickTable, SmartKickReachesVelocityInFewestKicks) {
    const PlayerType type;
    struct Start {
        const char* name;
        Vector2D ball, ball_vel, self_vel;
        double body;
    };
    const Start starts[] = {
        {"rest front", Vector2D(0.6, 0.0), Vector2D(0, 0), Vector2D(0, 0), 0.0},
        {"rest behind", Vector2D(-0.6, 0.0), Vector2D(0, 0), Vector2D(0, 0), 0.0},
        {"rest beside", Vector2D(0.0, 0.7), Vector2D(0, 0), Vector2D(0, 0), 0.0},
        {"rest rear diagonal", Vector2D(-0.5, -0.5), Vector2D(0, 0), Vector2D(0, 0), 30.0},
        {"moving across", Vector2D(0.5, -0.3), Vector2D(0.3, 0.6), Vector2D(0, 0), 0.0},
        {"moving back", Vector2D(0.2, 0.8), Vector2D(-0.8, 0.0), Vector2D(0, 0), -90.0},
        {"kicker running", Vector2D(0.8, 0.0), Vector2D(0.5, 0.0), Vector2D(0.6, 0.0), 0.0},
    };
    const Vector2D targets[] = {Vector2D(20.0, 0.0), Vector2D(-15.0, 10.0), Vector2D(5.0, -20.0)};
    const double speeds[] = {1.2, 2.5, 2.9};

    for (const Start& st : starts) {
        for (const Vector2D& target : targets) {
            for (double speed : speeds) {
                std::ostringstream name;
                name << st.name << " -> " << target << " at " << speed;
                KickPhysics phys(type);
                phys.ball_pos = st.ball;
                phys.ball_vel = st.ball_vel;
                phys.self_vel = st.self_vel;
                phys.body = AngleDeg(st.body);
                const KickSituation start = situationOf(phys, type);

                const KickRun run = runSmartKick(phys, type, target, speed, KickTable::MAX_STEP);
                ASSERT_GT(run.planned_kicks, 0) << name.str();
                EXPECT_FALSE(run.collided) << name.str();
                EXPECT_EQ(run.kicks, run.planned_kicks) << name.str();
                if (run.planned_speed < speed - 1e-6) {
                    // Out of reach: the fastest sequence was kicked.
                    EXPECT_LT(speed, 3.0) << name.str();
                    continue;
                }
                const Vector2D vel = phys.lastReleaseVel();
                const AngleDeg want = (target - phys.lastKickPos()).th();
                EXPECT_NEAR(vel.r(), speed, 0.1) << name.str();
                EXPECT_LE((vel.th() - want).abs(), 2.0) << name.str();
                for (int fewer = 1; fewer < run.planned_kicks; ++fewer) {
                    EXPECT_LT(fastest(start, target, fewer), speed) << name.str();
                }
            }
        }
    }
}

// Intermediate ball positions avoid an opponent's kickable area; the kick still leaves.
TEST(KickTable, SmartKickKeepsBallAwayFromOpponent) {
    const PlayerType type;
    KickPhysics phys(type);
    phys.ball_pos = Vector2D(-0.5, 0.0);
    KickSituation opponents;
    rcsc::KickOpponent opp;
    opp.pos = Vector2D(0.0, 1.6);  // beside us: the short way round passes near it
    opp.reach = type.kickableArea();
    opponents.addOpponent(opp);

    const Vector2D target(30.0, 0.0);
    KickRun run;
    bool released = false;
    for (int cycle = 0; cycle < 4 && !released; ++cycle) {
        KickSituation sit = situationOf(phys, type);
        sit.opponents = opponents.opponents;
        sit.opponent_count = 1;
        KickPlan plan;
        ASSERT_TRUE(KickTable::instance().plan(sit, target, 2.9, 3, &plan));
        ASSERT_TRUE(phys.kick(plan.power, plan.dir));
        phys.step();
        released = plan.kick_count == 1;
        if (!released) {
            EXPECT_GT(phys.ball_pos.dist(opp.pos), opp.reach + KickTable::OPPONENT_MARGIN - 1e-6);
        }
    }
    EXPECT_TRUE(released);
    EXPECT_GT(phys.lastReleaseVel().r(), 2.5);
}

// A slow kick that would leave the ball where the running kicker arrives is not sent in
// one kick: the ball goes round first and never touches the kicker, at whatever speed and
// direction is asked.
TEST(KickTable, SlowKickNeverEndsOnTheRunningKicker) {
    const PlayerType type;
    struct Case {
        Vector2D ball;
        Vector2D self_vel;
        Vector2D target;
        double speed;
    };
    const Case cases[] = {
        {Vector2D(0.7, 0.0), Vector2D(0.6, 0.0), Vector2D(-20.0, 0.0), 0.1},
        {Vector2D(0.7, 0.0), Vector2D(0.5, 0.0), Vector2D(-20.0, 0.0), 0.2},
        {Vector2D(0.0, 0.7), Vector2D(0.0, 0.6), Vector2D(0.0, -20.0), 0.1},
        {Vector2D(0.5, 0.5), Vector2D(0.45, 0.45), Vector2D(-20.0, -20.0), 0.15},
    };
    for (const Case& c : cases) {
        KickPhysics phys(type);
        phys.ball_pos = c.ball;
        phys.self_vel = c.self_vel;
        const KickRun run = runSmartKick(phys, type, c.target, c.speed, KickTable::MAX_STEP);
        ASSERT_GT(run.planned_kicks, 0) << c.ball;
        EXPECT_GT(run.planned_kicks, 1) << c.ball;
        EXPECT_FALSE(run.collided) << c.ball;
        EXPECT_NEAR(phys.lastReleaseVel().r(), c.speed, 1e-3) << c.ball;
    }
}

// Out of reach, the fastest sequence promises a release speed that the kicks, planned
// again every cycle, really give: the ball's state between the kicks is predicted right.
TEST(KickTable, FastestSequenceDeliversThePromisedSpeed) {
    PlayerType type;
    const auto msg = rcsc::parse_sexp("(player_type (id 4) (kick_power_rate 0.01))");
    ASSERT_TRUE(msg.has_value());
    ASSERT_TRUE(type.parse(*msg));
    struct Case {
        Vector2D ball, ball_vel, target;
    };
    const Case cases[] = {
        {Vector2D(-0.6, 0.0), Vector2D(0, 0), Vector2D(30.0, 0.0)},
        {Vector2D(0.3, 0.5), Vector2D(0.0, 0.4), Vector2D(0.0, -30.0)},
        {Vector2D(0.6, 0.0), Vector2D(0, 0), Vector2D(30.0, 0.0)},
        {Vector2D(0.0, -0.6), Vector2D(0.2, 0.0), Vector2D(-30.0, 5.0)},
    };
    for (const Case& c : cases) {
        KickPhysics phys(type);
        phys.ball_pos = c.ball;
        phys.ball_vel = c.ball_vel;
        KickPlan first;
        ASSERT_TRUE(KickTable::instance().plan(situationOf(phys, type), c.target, 10.0, 3, &first)) << c.ball;
        int left = first.kick_count;
        while (left > 0) {
            KickPlan plan;
            ASSERT_TRUE(KickTable::instance().plan(situationOf(phys, type), c.target, 10.0, left, &plan)) << c.ball;
            ASSERT_TRUE(phys.kick(plan.power, plan.dir)) << c.ball;
            EXPECT_TRUE(phys.step()) << c.ball;
            left = plan.kick_count == 1 ? 0 : left - 1;
        }
        EXPECT_EQ(phys.kickCount(), first.kick_count) << c.ball;
        EXPECT_NEAR(phys.lastReleaseVel().r(), first.first_speed, 2e-3) << c.ball;
        EXPECT_NEAR(phys.lastKickPos().dist(first.release_pos), 0.0, 1e-3) << c.ball;
        EXPECT_NEAR((phys.lastReleaseVel() - first.release_vel).r(), 0.0, 2e-3) << c.ball;
    }
}

// A two-kick plan spends on its first kick only what the release needs and keeps the rest
// as spare acceleration: the slower the wanted release, the softer the first kick.
TEST(KickTable, FirstKickKeepsSpareAccelerationForSlowerReleases) {
    const PlayerType type;
    for (const Vector2D& ball : {Vector2D(-0.6, 0.0), Vector2D(-0.5, -0.5)}) {
        double last_power = 0.0;
        for (const double speed : {2.0, 2.5}) {
            KickPhysics phys(type);
            phys.ball_pos = ball;
            KickPlan plan;
            ASSERT_TRUE(KickTable::instance().plan(situationOf(phys, type), Vector2D(30.0, 0.0), speed, 3, &plan));
            ASSERT_EQ(plan.kick_count, 2) << ball << " at " << speed;
            EXPECT_GT(plan.power, last_power + 5.0) << ball << " at " << speed;
            last_power = plan.power;
        }
        EXPECT_LT(last_power, rcsc::ServerParam::i().maxPower()) << ball;
    }
}

// The plan's safety is the distance beyond reach and margin from the ball between the kicks
// to where the opponent drifts meanwhile (its velocity, one cycle on).
TEST(KickTable, SafetyCountsTheOpponentsDrift) {
    const PlayerType type;
    for (const Vector2D& opp_vel : {Vector2D(0.0, 0.3), Vector2D(0.3, 0.3), Vector2D(-0.2, 0.3)}) {
        KickPhysics phys(type);
        phys.ball_pos = Vector2D(-0.6, 0.0);
        KickSituation sit = situationOf(phys, type);
        rcsc::KickOpponent opp;
        opp.pos = Vector2D(-0.8, -2.2);
        opp.vel = opp_vel;
        opp.reach = type.kickableArea();
        sit.addOpponent(opp);
        KickPlan plan;
        ASSERT_TRUE(KickTable::instance().plan(sit, Vector2D(30.0, 0.0), 2.5, 2, &plan)) << opp_vel;
        ASSERT_EQ(plan.kick_count, 2) << opp_vel;
        ASSERT_TRUE(phys.kick(plan.power, plan.dir));
        phys.step();
        const double expected =
            phys.ball_pos.dist(opp.pos + opp_vel) - opp.reach - KickTable::OPPONENT_MARGIN;
        ASSERT_LT(expected, 1.9) << opp_vel;  // below the cap
        EXPECT_NEAR(plan.safety, expected, 1e-6) << opp_vel;
    }
}

TEST(KickTable, NoPlanWhenBallNotKickable) {
    const PlayerType type;
    KickPhysics phys(type);
    phys.ball_pos = Vector2D(2.0, 0.0);
    KickPlan plan;
    EXPECT_FALSE(KickTable::instance().plan(situationOf(phys, type), Vector2D(10, 0), 2.0, 3, &plan));
    EXPECT_EQ(plan.kick_count, 0);
}

// A heterogeneous type with a different kickable margin gets its own grid.
TEST(KickTable, RebuildsForAnotherType) {
    const PlayerType standard;
    const double outer_default = KickTable::instance().createTables()
                                     ? KickTable::instance().states().back().dist
                                     : 0.0;
    // Plan with a type whose margin is 0.8: the outer ring moves out by 0.1.
    const std::string text = "(player_type (id 3) (kickable_margin 0.8))";
    PlayerType other;
    const auto msg = rcsc::parse_sexp(text);
    ASSERT_TRUE(msg.has_value());
    ASSERT_TRUE(other.parse(*msg));
    ASSERT_TRUE(KickTable::instance().setPlayerType(other));
    EXPECT_NEAR(KickTable::instance().states().back().dist, outer_default + 0.1, 1e-9);
    ASSERT_TRUE(KickTable::instance().setPlayerType(standard));
    EXPECT_NEAR(KickTable::instance().states().back().dist, outer_default, 1e-9);
}

}  // namespace

namespace {

PlayerType typeFrom(const char* text) {
    PlayerType type;
    const auto msg = rcsc::parse_sexp(text);
    EXPECT_TRUE(msg.has_value()) << text;
    if (msg) {
        EXPECT_TRUE(type.parse(*msg)) << text;
    }
    return type;
}

// The grid of a default kicker: five rings from 0.3 m beyond touching the body (0.385 m) to
// 0.1 m inside the kickable area (1.085 m), each of 36 directions 10 degrees apart from the
// back, every state with the kick rate and the acceleration one kick gives there.
TEST(KickTable, GridRingsOfTheDefaultKicker) {
    const PlayerType type;
    ASSERT_TRUE(KickTable::instance().setPlayerType(type));
    const auto& states = KickTable::instance().states();
    ASSERT_EQ(states.size(), 180u);
    const double rings[] = {0.685, 0.76, 0.835, 0.91, 0.985};
    for (int r = 0; r < 5; ++r) {
        for (int d = 0; d < 36; ++d) {
            const KickTable::State& s = states[r * 36 + d];
            const double dir = -180.0 + 10.0 * d;
            EXPECT_NEAR(s.dist, rings[r], 1e-9) << r << " " << d;
            EXPECT_NEAR(s.dir, dir, 1e-9) << r << " " << d;
            EXPECT_NEAR(s.pos.dist(Vector2D::polar2vector(rings[r], AngleDeg(dir))), 0.0, 1e-9) << r << " " << d;
            EXPECT_NEAR(s.kick_rate, type.kickRate(rings[r], std::fabs(dir)), 1e-12) << r << " " << d;
            EXPECT_NEAR(s.max_accel, std::min(100.0 * s.kick_rate, 2.7), 1e-12) << r << " " << d;
        }
    }
    // Straight behind on the outer ring a kick gives far less than the cap.
    EXPECT_LT(states[4 * 36].max_accel, 2.0);
}

// A kicker whose kickable band is too narrow for both gaps gets one ring in the middle of
// the band; one just wide enough keeps five distinct rings.
TEST(KickTable, NarrowKickableBandHasOneRing) {
    struct Case {
        const char* type;
        double inner, outer;
    };
    const Case cases[] = {
        // Band 0.385..0.685: the gaps would cross; one ring at 0.535.
        {"(player_type (id 5) (kickable_margin 0.3))", 0.535, 0.535},
        // Band 0.385..0.785 (the margin written so that both ends come out the same double):
        // inner and outer meet at 0.685 and are kept.
        {"(player_type (id 5) (kickable_margin 0.4000000000000001))", 0.685, 0.685},
        // Band 0.385..0.885: inner 0.685, outer 0.785.
        {"(player_type (id 5) (kickable_margin 0.5))", 0.685, 0.785},
    };
    for (const Case& c : cases) {
        const PlayerType type = typeFrom(c.type);
        ASSERT_TRUE(KickTable::instance().setPlayerType(type)) << c.type;
        const auto& states = KickTable::instance().states();
        ASSERT_EQ(states.size(), 180u) << c.type;
        EXPECT_NEAR(states.front().dist, c.inner, 1e-9) << c.type;
        EXPECT_NEAR(states.back().dist, c.outer, 1e-9) << c.type;
    }
    ASSERT_TRUE(KickTable::instance().createTables());
}

// Kick rates off the grid: full rate touching the body straight ahead, the server's
// formula in between, nothing beyond the kickable area, and a ball inside the body
// counted as touching it.
TEST(KickTable, KickRateAtAnyBallPosition) {
    const PlayerType type;
    struct Case {
        Vector2D rel;
        double rate;
    };
    const Case cases[] = {
        {Vector2D(0.385, 0.0), 0.027},
        {Vector2D(0.1, 0.0), 0.027},                       // inside the body: as touching
        {Vector2D(0.0, 0.0), 0.027},                       // on the centre: straight ahead
        {Vector2D(-0.385, 0.0), 0.027 * 0.75},             // behind: direction costs a quarter
        {Vector2D(1.085, 0.0), 0.027 * 0.75},              // at the edge: distance costs a quarter
        {Vector2D(0.0, 1.085), 0.027 * (1 - 0.25 * 0.5 - 0.25)},
        // A rounding allowance of 1e-9 m beyond the edge.
        {Vector2D(type.kickableArea() + 0.75e-9, 0.0), 0.027 * 0.75},
        {Vector2D(type.kickableArea() + 1.5e-9, 0.0), 0.0},
        {Vector2D(1.0851, 0.0), 0.0},
        {Vector2D(-1.2, 0.3), 0.0},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(KickTable::kick_rate_at(type, c.rel), c.rate, 1e-9) << c.rel;
    }
}

// A ball decay of zero cannot describe a rolling ball: no grid and no plan. The defaults
// make the table usable again.
TEST(KickTable, UnusableParametersGiveNoGridAndNoPlan) {
    auto& sp = rcsc::ServerParam::instance();
    ASSERT_TRUE(sp.parse("(server_param (ball_decay 0))"));
    ASSERT_DOUBLE_EQ(rcsc::ServerParam::i().ballDecay(), 0.0);
    const PlayerType type;
    EXPECT_FALSE(KickTable::instance().setPlayerType(type));
    EXPECT_TRUE(KickTable::instance().states().empty());
    EXPECT_FALSE(KickTable::instance().createTables());
    KickPhysics phys(type);
    phys.ball_pos = Vector2D(0.6, 0.0);
    KickPlan plan;
    EXPECT_FALSE(KickTable::instance().plan(situationOf(phys, type), Vector2D(20.0, 0.0), 2.0, 3, &plan));
    EXPECT_EQ(plan.kick_count, 0);
    rcsc::HoldPlan hold;
    EXPECT_FALSE(rcsc::Body_HoldBall2008::plan(situationOf(phys, type), false, Vector2D(0, 0), Vector2D::INVALIDATED, &hold));
    EXPECT_EQ(hold.kind, rcsc::HoldPlan::NONE);
    sp.setDefaults();
    EXPECT_TRUE(KickTable::instance().setPlayerType(type));
    EXPECT_EQ(KickTable::instance().states().size(), 180u);
}

}  // namespace

namespace {

// Near a line the ball's intermediate positions stay 0.2 m inside the pitch: with an
// opponent on the pitch side the short way round would cross the line, so the ball goes
// round closer to the kicker instead. The same scene at each of the four lines (turned
// so that the line lies to the kicker's left), 0.7 and 0.5 m from it.
TEST(KickTable, IntermediateBallStaysInsideThePitch) {
    const PlayerType type;
    struct Case {
        double gap;        // kicker to the line
        Vector2D planned;  // the ball after the first kick, kicker frame
    };
    const Case cases[] = {{0.7, Vector2D(0.5247, 0.4403)}, {0.5, Vector2D(0.6437, 0.2343)}};
    for (const rcsc_test::PitchLine& line : rcsc_test::PITCH_LINES) {
        for (const Case& c : cases) {
            const AngleDeg body(line.body);
            const Vector2D self = line.place(c.gap);
            auto field = [&](const Vector2D& rel) { return self + rel.rotatedVector(body); };
            KickPhysics phys(type);
            phys.self_pos = self;
            phys.body = body;
            phys.ball_pos = field(Vector2D(-0.6, 0.0));
            KickSituation sit = situationOf(phys, type);
            rcsc::KickOpponent opp;
            opp.pos = field(Vector2D(-0.5, -2.2));
            sit.addOpponent(opp);
            const Vector2D target = field(Vector2D(30.0, 0.0));

            sit.keep_in_pitch = false;
            KickPlan free_plan;
            ASSERT_TRUE(KickTable::instance().plan(sit, target, 2.5, 3, &free_plan)) << line.what;
            const Vector2D free_next = (phys.ball_pos + free_plan.first_kick_vel - self).rotatedVector(-body);
            EXPECT_GT(free_next.y, c.gap - 0.2) << line.what << " " << c.gap;  // the line decides

            sit.keep_in_pitch = true;
            KickPlan plan;
            ASSERT_TRUE(KickTable::instance().plan(sit, target, 2.5, 3, &plan)) << line.what;
            ASSERT_EQ(plan.kick_count, 2) << line.what << " " << c.gap;
            const Vector2D next = phys.ball_pos + plan.first_kick_vel;
            const Vector2D rel = (next - self).rotatedVector(-body);
            EXPECT_NEAR(rel.dist(c.planned), 0.0, 1e-3) << line.what << " " << c.gap << " " << rel;
            EXPECT_LE(std::fabs(next.x), 52.3 + 1e-9) << line.what << " " << c.gap;
            EXPECT_LE(std::fabs(next.y), 33.8 + 1e-9) << line.what << " " << c.gap;
        }
    }
}

}  // namespace

namespace {

// The plan picked in scenes where the planner's choices count: opponents standing and
// running (their drift over one and two cycles), a running kicker, a rolling ball, the
// kick limit, a weak kicker whose fastest sequence is searched. The expected plans were
// recorded from the planner; the first two scenes differ only in an opponent that runs
// in one cycle to where the other stands, and get the same plan.
TEST(KickTable, PlanInScenesWithOpponents) {
    const PlayerType standard;
    const PlayerType weak = typeFrom("(player_type (id 4) (kick_power_rate 0.01))");
    struct Opp {
        Vector2D pos, vel;
    };
    struct Case {
        const char* what;
        bool weak_type;
        Vector2D ball, ball_vel, self_vel;
        std::vector<Opp> opponents;
        Vector2D target;
        double speed;
        int max_step;
        int kick_count;
        double first_speed, power, dir, safety;
    };
    const Case cases[] = {
        {"behind, opponent beside", false, Vector2D(-0.6, 0.0), Vector2D(0, 0), Vector2D(0, 0),
         {{Vector2D(0.5, 2.2), Vector2D(0, 0)}}, Vector2D(30, 0), 2.8, 3, 2, 2.8, 82.259991, -25.052337, 1.459558},
        {"behind, opponent running in", false, Vector2D(-0.6, 0.0), Vector2D(0, 0), Vector2D(0, 0),
         {{Vector2D(0.5, 2.6), Vector2D(0, -0.4)}}, Vector2D(30, 0), 2.8, 3, 2, 2.8, 82.259991, -25.052337, 1.459558},
        {"everything moving, two opponents", false, Vector2D(-0.5, 0.3), Vector2D(0.2, 0), Vector2D(0.2, 0.1),
         {{Vector2D(-1.5, -2.0), Vector2D(0.3, 0.3)}, {Vector2D(2.5, 1.0), Vector2D(-0.3, 0)}}, Vector2D(20, 10), 2.5, 3,
         2, 2.5, 47.677167, 25.020285, 0.30065},
        {"two kicks at most", false, Vector2D(0.0, -0.7), Vector2D(0, 0), Vector2D(0, 0),
         {{Vector2D(2.0, -1.5), Vector2D(-0.2, 0.2)}}, Vector2D(-10, 20), 2.2, 2, 2, 2.2, 71.217683, 125.577405, 1.81682},
        {"weak kicker, opponent running in", true, Vector2D(-0.6, 0.0), Vector2D(0, 0), Vector2D(0, 0),
         {{Vector2D(0.0, 2.4), Vector2D(0.0, -0.5)}}, Vector2D(30, 0), 3.0, 3, 3, 1.453193, 96.06201, -66.535962, 0.933663},
        {"weak kicker, rolling ball", true, Vector2D(0.3, 0.5), Vector2D(0.0, 0.4), Vector2D(0, 0),
         {{Vector2D(-2.0, -1.0), Vector2D(0.4, 0.0)}}, Vector2D(0, -30), 3.0, 3, 3, 1.645701, 88.42653, -62.694041, 0.702625},
        {"weak running kicker, two kicks", true, Vector2D(0.6, 0.0), Vector2D(0, 0), Vector2D(0.3, 0), {},
         Vector2D(-30, 5), 3.0, 2, 2, 1.360822, 98.289186, 144.670519, 2.0},
        {"slow kick back past an opponent", false, Vector2D(0.7, 0.0), Vector2D(0, 0), Vector2D(0, 0),
         {{Vector2D(-2.0, 0.5), Vector2D(0.0, 0.0)}}, Vector2D(-20, 0), 1.0, 3, 2, 1.0, 14.971605, -107.314597, 1.341653},
        // Three kicks reach the speed; the kicker drifts on between the second and third.
        {"three kicks, drifting kicker, two opponents", false, Vector2D::polar2vector(0.5, AngleDeg(-80.0)),
         Vector2D(0.2, 0.5), Vector2D(-0.4, 0.1),
         {{Vector2D(1.6, -0.6), Vector2D(-0.3, -0.2)}, {Vector2D(3.7, -0.3), Vector2D(0.1, 0.2)}}, Vector2D(17.6, 0.5),
         2.5, 3, 3, 2.5, 59.850115, 166.204784, 0.960091},
        {"three kicks alone: the slack decides", false, Vector2D::polar2vector(0.9, AngleDeg(-120.0)),
         Vector2D(-0.2, 0.5), Vector2D(0.2, 0.0), {}, Vector2D(3.2, -28.2), 2.5, 3, 3, 2.5, 84.276171, 36.196001, 2.0},
        {"three kicks past an opponent running in", false, Vector2D::polar2vector(0.8, AngleDeg(-120.0)),
         Vector2D(0.0, 0.2), Vector2D(0.3, -0.3), {{Vector2D(1.0, -0.4), Vector2D(-0.5, 0.5)}}, Vector2D(27.8, -26.7),
         2.8, 3, 3, 2.8, 23.985669, -97.062625, 0.021614},
        {"three kicks, the fastest past two opponents", false, Vector2D::polar2vector(1.0, AngleDeg(-10.0)),
         Vector2D(-0.5, 0.1), Vector2D(0.4, -0.2),
         {{Vector2D(1.2, -2.5), Vector2D(0.0, 0.1)}, {Vector2D(1.9, -0.1), Vector2D(0.0, -0.3)}}, Vector2D(3.9, 0.3),
         3.0, 3, 3, 2.931170, 31.850612, 142.813645, 0.030456},
        {"three kicks from behind the body", false, Vector2D::polar2vector(0.7, AngleDeg(110.0)),
         Vector2D(-0.5, 0.1), Vector2D(0.0, -0.3),
         {{Vector2D(2.2, -1.8), Vector2D(0.1, 0.1)}, {Vector2D(1.0, 0.2), Vector2D(0.4, -0.2)}}, Vector2D(14.9, 14.5),
         2.6, 3, 3, 2.6, 53.392992, -87.055212, 0.434803},
    };
    for (const Case& c : cases) {
        const PlayerType& type = c.weak_type ? weak : standard;
        KickPhysics phys(type);
        phys.ball_pos = c.ball;
        phys.ball_vel = c.ball_vel;
        phys.self_vel = c.self_vel;
        KickSituation sit = situationOf(phys, type);
        for (const Opp& o : c.opponents) {
            rcsc::KickOpponent opp;
            opp.pos = o.pos;
            opp.vel = o.vel;
            sit.addOpponent(opp);
        }
        KickPlan plan;
        ASSERT_TRUE(KickTable::instance().plan(sit, c.target, c.speed, c.max_step, &plan)) << c.what;
        EXPECT_EQ(plan.kick_count, c.kick_count) << c.what;
        EXPECT_NEAR(plan.first_speed, c.first_speed, 1e-5) << c.what;
        EXPECT_NEAR(plan.power, c.power, 1e-4) << c.what;
        EXPECT_NEAR((plan.dir - AngleDeg(c.dir)).abs(), 0.0, 1e-4) << c.what;
        EXPECT_NEAR(plan.safety, c.safety, 1e-5) << c.what;
    }
}

}  // namespace

namespace {

// The fastest plan stays just below what its last kick can give, never above it: from a
// ball at rest touching the front of the body one kick gives at most the acceleration cap.
TEST(KickTable, FastestPlanStaysJustInsideTheReachableSpeed) {
    const PlayerType type;
    KickPhysics phys(type);
    phys.ball_pos = Vector2D(type.playerSize() + rcsc::ServerParam::i().ballSize(), 0.0);
    KickPlan plan;
    ASSERT_TRUE(KickTable::instance().plan(situationOf(phys, type), Vector2D(30.0, 0.0), 3.0, 1, &plan));
    ASSERT_EQ(plan.kick_count, 1);
    EXPECT_LT(plan.first_speed, 2.7);
    EXPECT_GT(plan.first_speed, 2.7 - 1e-7);
    EXPECT_LT(plan.release_vel.r(), 2.7);

    // The acceleration limit allows for rounding (1e-9 on the squared acceleration): a speed
    // asked a hair above the cap is granted as asked, a little more is out of reach.
    struct Case {
        double above;  // asked speed beyond the cap
        bool granted;
    };
    for (const Case& c : {Case{1.4e-10, true}, Case{2.8e-10, false}}) {
        ASSERT_TRUE(KickTable::instance().plan(situationOf(phys, type), Vector2D(30.0, 0.0), 2.7 + c.above, 1, &plan));
        if (c.granted) {
            EXPECT_EQ(plan.first_speed, 2.7 + c.above) << c.above;
        } else {
            EXPECT_LT(plan.first_speed, 2.7) << c.above;
        }
    }
}

}  // namespace

namespace {

// Out of reach there is no plan even for a ball to be left where it is (speed 0).
TEST(KickTable, NoPlanOutOfReachEvenToStop) {
    const PlayerType type;
    for (const Vector2D& ball : {Vector2D(1.2, 0.0), Vector2D(0.0, -2.0)}) {
        KickPhysics phys(type);
        phys.ball_pos = ball;
        KickPlan plan;
        EXPECT_FALSE(KickTable::instance().plan(situationOf(phys, type), Vector2D(10, 0), 0.0, 3, &plan)) << ball;
        EXPECT_EQ(plan.kick_count, 0) << ball;
    }
}

}  // namespace
