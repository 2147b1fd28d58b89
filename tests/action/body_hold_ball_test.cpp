// The hold refuses a ball out of reach, even one about to drift into a comfortable spot,
// and picks one kick in scenes where the weights of its score decide.
#include "kick_physics.h"
#include "recording_agent.h"

#include <rcsc/action/body_hold_ball.h>
#include <rcsc/action/kick_table.h>
#include <rcsc/param/server_param.h>
#include <rcsc/protocol/sexp.h>

#include <gtest/gtest.h>

#include <vector>

using rcsc::Body_HoldBall2008;
using rcsc::HoldPlan;
using rcsc::PlayerType;
using rcsc::Vector2D;

namespace {

// Only a kickable ball is held: a ball rolling in from beyond the kickable area that would
// stop comfortably in reach next cycle is not turned for yet. Once kickable, the same drift
// lets the player turn.
TEST(HoldBallPlan, NothingBeforeTheBallIsKickable) {
    const PlayerType type;
    struct Case {
        Vector2D ball, vel;
        bool planned;
    };
    const Case cases[] = {
        {Vector2D(1.3, 0.0), Vector2D(-0.65, 0.0), false},
        {Vector2D(0.0, -1.25), Vector2D(0.0, 0.6), false},
        {Vector2D(0.9, 0.0), Vector2D(-0.25, 0.0), true},
    };
    for (const Case& c : cases) {
        rcsc_test::KickPhysics phys(type);
        phys.ball_pos = c.ball;
        phys.ball_vel = c.vel;
        ASSERT_EQ(phys.kickable(), c.planned) << c.ball;
        HoldPlan plan;
        EXPECT_EQ(Body_HoldBall2008::plan(rcsc_test::situationOf(phys, type), true, Vector2D(0.0, 20.0),
                                          Vector2D::INVALIDATED, &plan),
                  c.planned)
            << c.ball;
        EXPECT_EQ(plan.kind, c.planned ? HoldPlan::TURN : HoldPlan::NONE) << c.ball;
    }
}

// The kick the hold picks in scenes where every term of its score counts: the capped
// opponent margin, the bonus for a ball that stays kickable without a kick, the cost of the
// acceleration, the speed left towards a kick target and the control kept over the ball.
// The expected kicks were recorded from the planner; each was checked to leave the ball
// kickable next cycle, off the body and clear of every opponent's reach, which the test
// asserts as well.
TEST(HoldBallPlan, KickInScenesWhereEveryWeightCounts) {
    const PlayerType type;
    struct Case {
        const char* what;
        Vector2D ball, ball_vel, self_vel;
        std::vector<Vector2D> opponents;
        Vector2D kick_target;
        double power, dir;
        Vector2D next_ball;
        double safety;
    };
    const Vector2D none = Vector2D::INVALIDATED;
    const Case cases[] = {
        {"alone: the least acceleration onto the nearest ring", Vector2D(0.6, 0.0), Vector2D(0, 0), Vector2D(0, 0),
         {}, none, 3.409986, 0.0, Vector2D(0.685, 0.0), 2.5},
        {"opponent ahead left: behind on the right", Vector2D(0.6, 0.0), Vector2D(0, 0), Vector2D(0, 0),
         {Vector2D(2.5, 1.0)}, none, 61.549522, -161.276131, Vector2D(-0.853035, -0.4925), 2.285204},
        {"kick target ahead: stays in front", Vector2D(0.6, 0.0), Vector2D(0, 0), Vector2D(0, 0),
         {}, Vector2D(20.0, 10.0), 3.409986, 0.0, Vector2D(0.685, 0.0), 2.5},
        {"kick target behind: moved round towards it", Vector2D(0.6, 0.0), Vector2D(0, 0), Vector2D(0, 0),
         {}, Vector2D(-20.0, -10.0), 13.742925, -91.13282, Vector2D(0.593227, -0.3425), 2.5},
        {"rolling ball, opponent behind left", Vector2D(0.2, 0.9), Vector2D(0.4, -0.3), Vector2D(0, 0),
         {Vector2D(-1.5, 2.5)}, none, 71.62633, -88.598258, Vector2D(0.633146, -0.754554), 2.5},
        {"running kicker between two opponents", Vector2D(0.8, 0.0), Vector2D(0.3, 0.0), Vector2D(0.5, 0.0),
         {Vector2D(3.0, -1.0), Vector2D(-2.0, -2.5)}, none, 62.860672, 148.537811, Vector2D(-0.133146, 0.754554),
         2.205969},
        {"ball behind, opponent behind, target ahead", Vector2D(-0.5, 0.4), Vector2D(0, 0), Vector2D(0, 0),
         {Vector2D(-2.0, 1.2)}, Vector2D(15.0, 0.0), 84.255079, -33.409968, Vector2D(0.853035, -0.4925), 1.932283},
        {"everything moving", Vector2D(0.9, -0.3), Vector2D(-0.5, 0.2), Vector2D(0.2, 0.1),
         {Vector2D(2.0, 2.0)}, Vector2D(10.0, -10.0), 20.037739, -70.080206, Vector2D(0.5425, -0.493227), 1.50299},
        {"rolling out, opponent ahead right", Vector2D(0.7, 0.3), Vector2D(0.3, 0.3), Vector2D(0, 0),
         {Vector2D(2.4, -1.6)}, none, 77.99834, 178.917737, Vector2D(-0.754554, 0.633146), 2.47999},
        {"drifting kicker, opponent to the left", Vector2D(0.5, -0.5), Vector2D(0, 0), Vector2D(0.3, 0.0),
         {Vector2D(1.0, 2.6)}, none, 12.268616, -137.231175, Vector2D(0.3, -0.685), 1.973753},
        {"two opponents ahead and right", Vector2D(0.0, 0.6), Vector2D(-0.2, 0.3), Vector2D(0, 0),
         {Vector2D(2.8, 0.0), Vector2D(0.0, -2.9)}, none, 28.555379, -154.302895, Vector2D(-0.754554, 0.633146),
         2.225502},
        {"ball running ahead, opponent far ahead", Vector2D(0.6, 0.0), Vector2D(0.5, 0.0), Vector2D(0, 0),
         {Vector2D(3.5, 0.5)}, none, 59.431445, -154.246261, Vector2D(-0.234284, -0.643689), 2.5},
        {"ball behind rolling right, opponent far behind", Vector2D(-0.6, 0.0), Vector2D(0.0, -0.4), Vector2D(0, 0),
         {Vector2D(-3.2, -1.0)}, none, 69.02658, 7.589707, Vector2D(0.643689, -0.234284), 2.5},
        {"opponent far ahead left", Vector2D(0.4, 0.4), Vector2D(0, 0), Vector2D(0, 0),
         {Vector2D(3.1, 2.0)}, none, 39.270753, 177.504052, Vector2D(-0.52474, 0.44031), 2.5},
        {"ball rolling across behind, target behind: the acceleration's cost decides", Vector2D(-0.8, -0.5),
         Vector2D(-0.15, 0.5), Vector2D(0.15, 0.0), {}, Vector2D(-18.6, -5.1), 24.650387, -51.804627,
         Vector2D(-0.70512, -0.311238), 2.5},
    };
    const double touch = type.playerSize() + rcsc::ServerParam::i().ballSize();
    for (const Case& c : cases) {
        rcsc_test::KickPhysics phys(type);
        phys.ball_pos = c.ball;
        phys.ball_vel = c.ball_vel;
        phys.self_vel = c.self_vel;
        rcsc::KickSituation sit = rcsc_test::situationOf(phys, type);
        for (const Vector2D& pos : c.opponents) {
            rcsc::KickOpponent opp;
            opp.pos = pos;
            sit.addOpponent(opp);
        }
        HoldPlan plan;
        ASSERT_TRUE(Body_HoldBall2008::plan(sit, false, Vector2D(0.0, 0.0), c.kick_target, &plan)) << c.what;
        ASSERT_EQ(plan.kind, HoldPlan::KICK) << c.what;
        EXPECT_NEAR(plan.power, c.power, 1e-4) << c.what;
        EXPECT_NEAR((plan.dir - rcsc::AngleDeg(c.dir)).abs(), 0.0, 1e-4) << c.what;
        EXPECT_NEAR(plan.next_ball_pos.dist(c.next_ball), 0.0, 1e-5) << c.what;
        EXPECT_NEAR(plan.safety, c.safety, 1e-5) << c.what;

        ASSERT_TRUE(phys.kick(plan.power, plan.dir)) << c.what;
        EXPECT_TRUE(phys.step()) << c.what;
        EXPECT_NEAR(phys.ball_pos.dist(plan.next_ball_pos), 0.0, 1e-6) << c.what;
        EXPECT_TRUE(phys.kickable()) << c.what;
        EXPECT_GT(phys.ball_pos.dist(phys.self_pos), touch) << c.what;
        for (const Vector2D& pos : c.opponents) {
            EXPECT_GT(phys.ball_pos.dist(pos), type.kickableArea() + rcsc::KickTable::OPPONENT_MARGIN) << c.what;
        }
    }
}

// Near a line the held ball stays on the pitch: with an opponent on the pitch side the
// hold would put the ball over the line, so it keeps it just inside. The same scene at each
// of the four lines (turned so that the line lies to the kicker's left), 0.7 and 0.5 m
// from it.
TEST(HoldBallPlan, BallStaysOnThePitch) {
    const PlayerType type;
    struct Case {
        double gap;        // kicker to the line
        Vector2D planned;  // the ball next cycle, kicker frame
    };
    const Case cases[] = {{0.7, Vector2D(0.5849, 0.6971)}, {0.5, Vector2D(0.853, 0.4925)}};
    for (const rcsc_test::PitchLine& line : rcsc_test::PITCH_LINES) {
        for (const Case& c : cases) {
            const rcsc::AngleDeg body(line.body);
            const Vector2D self = line.place(c.gap);
            auto field = [&](const Vector2D& rel) { return self + rel.rotatedVector(body); };
            rcsc_test::KickPhysics phys(type);
            phys.self_pos = self;
            phys.body = body;
            phys.ball_pos = field(Vector2D(-0.6, 0.0));
            rcsc::KickSituation sit = rcsc_test::situationOf(phys, type);
            rcsc::KickOpponent opp;
            opp.pos = field(Vector2D(-0.5, -2.2));
            sit.addOpponent(opp);

            sit.keep_in_pitch = false;
            HoldPlan free_plan;
            ASSERT_TRUE(Body_HoldBall2008::plan(sit, false, Vector2D(0, 0), Vector2D::INVALIDATED, &free_plan));
            EXPECT_GT((free_plan.next_ball_pos - self).rotatedVector(-body).y, c.gap) << line.what;

            sit.keep_in_pitch = true;
            HoldPlan plan;
            ASSERT_TRUE(Body_HoldBall2008::plan(sit, false, Vector2D(0, 0), Vector2D::INVALIDATED, &plan));
            const Vector2D rel = (plan.next_ball_pos - self).rotatedVector(-body);
            EXPECT_NEAR(rel.dist(c.planned), 0.0, 1e-3) << line.what << " " << c.gap << " " << rel;
            EXPECT_LE(std::fabs(plan.next_ball_pos.x), 52.5 + 1e-9) << line.what << " " << c.gap;
            EXPECT_LE(std::fabs(plan.next_ball_pos.y), 34.0 + 1e-9) << line.what << " " << c.gap;
        }
    }
}

// Through an agent: surrounded so closely that no grid state is clear, the hold queues
// nothing and says so; with room it kicks.
TEST(HoldBallExecute, NothingQueuedWithoutASafeState) {
    for (const bool surrounded : {true, false}) {
        rcsc_test::RecordingAgent agent;
        agent.builder().self(Vector2D(0.0, 0.0), 0.0).selfVel(Vector2D(0.0, 0.0)).ball(Vector2D(0.6, 0.0));
        if (surrounded) {
            for (int i = 0; i < 4; ++i) {
                agent.builder().opponent(2 + i, Vector2D::polar2vector(1.0, rcsc::AngleDeg(90.0 * i)));
            }
        }
        agent.builder().update();
        EXPECT_EQ(agent.run(Body_HoldBall2008()), !surrounded);
        EXPECT_EQ(agent.queued().body == rcsc::CommandRecord::Body::Kick, !surrounded);
    }
}

}  // namespace

namespace {

// The turn is the body's turn: from wherever the body points, towards the turn target as
// seen from next cycle's position; and a ball that drifts to exactly 0.15 m inside the
// kickable area, or exactly 0.1 m beyond touching, is still comfortable enough to turn.
TEST(HoldBallPlan, TurnIsRelativeToTheBodyUpToTheComfortableEdges) {
    const PlayerType type;
    const double touch = type.playerSize() + rcsc::ServerParam::i().ballSize();
    struct Case {
        const char* what;
        double body;
        double ball_dist;  // straight ahead of the body, at rest
        HoldPlan::Kind kind;
        double turn;  // for TURN
    };
    const Case cases[] = {
        {"body 40", 40.0, 0.7, HoldPlan::TURN, 50.0},
        {"body -120", -120.0, 0.7, HoldPlan::TURN, -150.0},
        {"outer edge exactly", 0.0, type.kickableArea() - 0.15, HoldPlan::TURN, 90.0},
        {"inner edge exactly", 0.0, touch + 0.1, HoldPlan::TURN, 90.0},
        {"beyond the outer edge", 0.0, type.kickableArea() - 0.15 + 1e-9, HoldPlan::KICK, 0.0},
        {"inside the inner edge", 0.0, touch + 0.1 - 1e-9, HoldPlan::KICK, 0.0},
    };
    for (const Case& c : cases) {
        rcsc_test::KickPhysics phys(type);
        phys.body = rcsc::AngleDeg(c.body);
        phys.ball_pos = Vector2D::polar2vector(c.ball_dist, phys.body);
        HoldPlan plan;
        ASSERT_TRUE(Body_HoldBall2008::plan(rcsc_test::situationOf(phys, type), true, Vector2D(0.0, 20.0),
                                            Vector2D::INVALIDATED, &plan))
            << c.what;
        EXPECT_EQ(plan.kind, c.kind) << c.what;
        if (c.kind == HoldPlan::TURN) {
            EXPECT_NEAR((plan.turn - rcsc::AngleDeg(c.turn)).abs(), 0.0, 1e-9) << c.what;
        }
    }
}

// A weak kicker running at full speed cannot keep any state under control (next cycle's
// kick could not stop the ball there): the hold still kicks, to the best state it has.
TEST(HoldBallPlan, KicksEvenWhenNoStateStaysUnderControl) {
    PlayerType weak;
    const auto msg = rcsc::parse_sexp("(player_type (id 4) (kick_power_rate 0.006))");
    ASSERT_TRUE(msg.has_value());
    ASSERT_TRUE(weak.parse(*msg));
    rcsc_test::KickPhysics phys(weak);
    phys.self_vel = Vector2D(1.0, 0.0);
    phys.ball_pos = Vector2D(0.6, 0.0);
    phys.ball_vel = Vector2D(1.0, 0.0);
    HoldPlan plan;
    ASSERT_TRUE(Body_HoldBall2008::plan(rcsc_test::situationOf(phys, weak), false, Vector2D(0, 0),
                                        Vector2D::INVALIDATED, &plan));
    EXPECT_EQ(plan.kind, HoldPlan::KICK);
    ASSERT_TRUE(phys.kick(plan.power, plan.dir));
    EXPECT_TRUE(phys.step());
    EXPECT_TRUE(phys.kickable());
    EXPECT_NEAR(phys.ball_pos.dist(plan.next_ball_pos), 0.0, 1e-6);
}

}  // namespace
