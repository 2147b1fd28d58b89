// Body_Intercept2009 against the physics stepper: the player gets the ball under control
// in exactly the cycle the reach-cycle simulation predicted at the start.
#include "physics_stepper.h"
#include "recording_agent.h"

#include <rcsc/action/body_intercept.h>
#include <rcsc/param/player_type_set.h>
#include <rcsc/param/server_param.h>

#include <gtest/gtest.h>

#include <vector>

using rcsc::AngleDeg;
using rcsc::InterceptInfo;
using rcsc::InterceptOptions;
using rcsc::InterceptSimulator;
using rcsc::Vector2D;
using rcsc_test::PhysicsStepper;

namespace {

struct Predictor {
    InterceptOptions opt;
    rcsc::ControlArea area{rcsc::PlayerTypeSet::i().defaultType().kickableArea()};
    std::vector<Vector2D> path;
    std::vector<InterceptInfo> cache;

    Predictor() {
        opt.track_stamina = true;
        opt.back_dash = true;
        opt.save_recovery = true;
    }
    int run(const PhysicsStepper& w) {
        InterceptSimulator::makeBallPath(w.ball_pos, w.ball_vel, rcsc::ServerParam::i().ballDecay(),
                                         InterceptSimulator::MAX_CYCLE, &path);
        return InterceptSimulator::simulateSelf(w.state(), area, path, opt, &cache);
    }
};

}  // namespace

TEST(InterceptClosedLoop, ReachesTheBallInThePredictedCycle) {
    const double speeds[] = {0.0, 0.8, 1.6, 2.4, 3.0};
    const double angles[] = {0.0, 60.0, 120.0, 180.0, -90.0};
    const double bodies[] = {0.0, 135.0};
    const double buffer = InterceptSimulator::CONTROL_BUFFER;
    int reached_cases = 0;
    for (double speed : speeds) {
        for (double angle : angles) {
            for (double body : bodies) {
                PhysicsStepper w(rcsc::PlayerTypeSet::i().defaultType());
                w.body = body;
                w.vel = Vector2D(0.2, -0.1);
                w.ball_pos = Vector2D(7.0, 4.0);
                w.ball_vel = Vector2D::polar2vector(speed, AngleDeg(angle));
                Predictor p;
                const int predicted = p.run(w);
                // A ball that leaves the pitch is taken as stopping there; the stepper has
                // no touch lines, so those cases say nothing here.
                const Vector2D last = p.path.back();
                if (predicted >= InterceptSimulator::NOT_REACHABLE || last.absX() > 52.5 || last.absY() > 34.0) {
                    continue;
                }
                ++reached_cases;
                const rcsc::Body_Intercept2009 intercept(true);
                int controlled = -1;
                for (int t = 0; t <= predicted && controlled < 0; ++t) {
                    if (w.pos.dist(w.ball_pos) <= p.area.radius - buffer) {
                        controlled = t;
                        break;
                    }
                    p.run(w);
                    w.apply(intercept.plan(w.state(), p.path, p.cache));
                    w.step();
                }
                EXPECT_EQ(controlled, predicted)
                    << "speed " << speed << " angle " << angle << " body " << body;
                EXPECT_TRUE(w.kickable());
                // Braking keeps the player from running into the ball.
                EXPECT_GT(w.pos.dist(w.ball_pos), w.type().playerSize() + rcsc::ServerParam::i().ballSize());
            }
        }
    }
    EXPECT_GE(reached_cases, 30);
}

TEST(InterceptClosedLoop, WaitsFacingThePointWhenTheBallComes) {
    PhysicsStepper w(rcsc::PlayerTypeSet::i().defaultType());
    w.body = 90.0;
    w.ball_pos = Vector2D(8.0, 0.0);
    w.ball_vel = Vector2D(-1.2, 0.0);  // rolls straight at the player
    Predictor p;
    p.run(w);
    const rcsc::Body_Intercept2009 intercept(true, Vector2D(52.5, 0.0));
    ASSERT_FALSE(p.cache.empty());
    const rcsc::MotionCommand c = intercept.plan(w.state(), p.path, p.cache);
    // Either it steps towards the ball or, waiting, turns to the face point; never a dash
    // away from it.
    if (c.kind == rcsc::MotionCommand::TURN) {
        EXPECT_NEAR(c.angle, -90.0, 1e-6);
    } else {
        ASSERT_EQ(c.kind, rcsc::MotionCommand::DASH);
    }
}

// Waiting while still drifting: the turn faces the point (or the ball) from where the
// player is after this cycle's drift, the place the turn takes effect.
TEST(InterceptClosedLoop, WaitingTurnIsAimedFromNextCyclesPosition) {
    struct Case {
        Vector2D vel;
        Vector2D ball, ball_vel;
        Vector2D face;  // INVALIDATED: the ball
    };
    const Case cases[] = {
        {Vector2D(0.5, 0.0), Vector2D(3.0, 0.0), Vector2D(-2.4, 0.0), Vector2D(1.5, 1.0)},
        {Vector2D(0.0, 0.6), Vector2D(0.0, 3.5), Vector2D(0.0, -2.4), Vector2D(-1.0, 2.0)},
        {Vector2D(0.5, 0.0), Vector2D(2.5, 1.0), Vector2D(-2.0, -0.6), Vector2D::INVALIDATED},
    };
    for (const Case& c : cases) {
        PhysicsStepper w(rcsc::PlayerTypeSet::i().defaultType());
        w.vel = c.vel;
        w.ball_pos = c.ball;
        w.ball_vel = c.ball_vel;
        Predictor p;
        p.run(w);
        ASSERT_FALSE(p.cache.empty());
        const rcsc::MotionCommand cmd = rcsc::Body_Intercept2009(true, c.face).plan(w.state(), p.path, p.cache);
        ASSERT_EQ(cmd.kind, rcsc::MotionCommand::TURN) << c.vel << " " << c.face;
        const Vector2D face = c.face.isValid() ? c.face : p.path[p.cache.front().reachCycle()];
        EXPECT_NEAR(cmd.angle, (face - (w.pos + w.vel)).th().degree() - w.body, 1e-6) << c.vel << " " << c.face;
    }
}

TEST(InterceptClosedLoop, OutOfReachHeadsForTheBallsFinalPoint) {
    PhysicsStepper w(rcsc::PlayerTypeSet::i().defaultType());
    w.body = 0.0;
    w.ball_pos = Vector2D(30.0, 0.0);
    w.ball_vel = Vector2D(3.0, 0.0);
    Predictor p;
    p.opt.max_cycle = 5;  // nothing within the horizon
    ASSERT_EQ(p.run(w), InterceptSimulator::NOT_REACHABLE);
    const rcsc::MotionCommand c = rcsc::Body_Intercept2009(true).plan(w.state(), p.path, p.cache);
    ASSERT_EQ(c.kind, rcsc::MotionCommand::DASH);
    EXPECT_DOUBLE_EQ(c.dir, 0.0);
    EXPECT_GT(c.power, 99.0);
}

TEST(InterceptExecute, RefusesKickableOrUnknownBall) {
    rcsc_test::RecordingAgent agent;
    PhysicsStepper w(rcsc::PlayerTypeSet::i().defaultType());
    w.ball_pos = Vector2D(0.8, 0.0);
    w.writeTo(&agent.mutableWorld());
    EXPECT_FALSE(rcsc::Body_Intercept2009().execute(&agent));
    EXPECT_FALSE(agent.effector().hasBodyCommand());

    w.ball_pos = Vector2D(6.0, 0.0);
    w.writeTo(&agent.mutableWorld());
    EXPECT_TRUE(rcsc::Body_Intercept2009().execute(&agent));
    EXPECT_EQ(agent.effector().queuedRecord().body, rcsc::CommandRecord::Body::Dash);
    EXPECT_DOUBLE_EQ(agent.effector().queuedRecord().dash_power, 100.0);
}

// A ball or a self position too old to trust gives no interception (nothing queued), the
// other one fresh.
TEST(InterceptExecute, RefusesWhenTheBallOrSelfPositionIsUnknown) {
    struct Case {
        int ball_count;
        int self_count;
        bool acts;
    };
    const Case cases[] = {{0, 0, true}, {31, 0, false}, {0, 11, false}, {31, 11, false}};
    for (const Case& c : cases) {
        rcsc_test::RecordingAgent agent;
        agent.builder().self(Vector2D(0.0, 0.0), 0.0, c.self_count).selfVel(Vector2D(0.0, 0.0));
        agent.builder().ball(Vector2D(6.0, 0.0), Vector2D(0.0, 0.0), c.ball_count).update();
        ASSERT_EQ(agent.world().ball().posValid(), c.ball_count == 0);
        ASSERT_EQ(agent.world().self().posValid(), c.self_count == 0);
        EXPECT_EQ(rcsc::Body_Intercept2009().execute(&agent), c.acts) << c.ball_count << " " << c.self_count;
        EXPECT_EQ(agent.effector().hasBodyCommand(), c.acts) << c.ball_count << " " << c.self_count;
    }
}

namespace {

// Without any plan, the player heads for where the ball's path ends only when it stands more
// than 0.5 m from there; closer, it waits and faces the ball.
TEST(InterceptPlan, FallbackStopsHalfAMetreFromThePathsEnd) {
    std::vector<Vector2D> path;
    InterceptSimulator::makeBallPath(Vector2D(30.0, 0.0), Vector2D(3.0, 0.0), rcsc::ServerParam::i().ballDecay(), 5,
                                     &path);
    const std::vector<InterceptInfo> none;
    struct Case {
        double off;  // beside the path's end
        rcsc::MotionCommand::Kind kind;
        double angle;  // of the turn
    };
    const Case cases[] = {
        {0.4, rcsc::MotionCommand::TURN, 180.0},  // faces the ball
        {0.7, rcsc::MotionCommand::TURN, -90.0},  // turns to the path's end
    };
    for (const Case& c : cases) {
        const rcsc::MotionState s(rcsc::PlayerTypeSet::i().defaultType(), path.back() + Vector2D(0.0, c.off),
                                  Vector2D(0.0, 0.0), AngleDeg(0.0));
        const rcsc::MotionCommand cmd = rcsc::Body_Intercept2009(true).plan(s, path, none);
        ASSERT_EQ(cmd.kind, c.kind) << c.off;
        EXPECT_LT((AngleDeg(cmd.angle) - AngleDeg(c.angle)).abs(), 2.0) << c.off;
    }
}

}  // namespace

namespace {

// A tired player chasing a far ball: saving the recovery holds the dash back, not saving it
// dashes at full power even though the world's own table planned with saving.
TEST(InterceptExecute, SaveRecoveryDecidesTheDashOfATiredPlayer) {
    struct Case {
        bool save_recovery;
        bool full_power;
    };
    for (const Case& c : {Case{true, false}, Case{false, true}}) {
        rcsc_test::RecordingAgent agent;
        agent.builder().self(Vector2D(0.0, 0.0), 0.0).selfVel(Vector2D(0.0, 0.0)).selfStamina(2500.0);
        agent.builder().ball(Vector2D(15.0, 0.0), Vector2D(0.0, 0.0)).update();
        ASSERT_FALSE(agent.world().interceptTable().ballPath().empty());
        ASSERT_TRUE(rcsc::Body_Intercept2009(c.save_recovery).execute(&agent)) << c.save_recovery;
        ASSERT_EQ(agent.queued().body, rcsc::CommandRecord::Body::Dash) << c.save_recovery;
        if (c.full_power) {
            EXPECT_DOUBLE_EQ(agent.queued().dash_power, 100.0);
        } else {
            EXPECT_LT(agent.queued().dash_power, 100.0);
        }
    }
}

// In play on our goalie inside the penalty area can catch what it cannot kick: a fast ball
// about to pass 1.2 m in front of it is worth a dash now, where a field player in the same
// place lets it pass and turns to chase it later.
TEST(InterceptExecute, GoalieDashesForABallItCanCatch) {
    struct Case {
        bool goalie;
        rcsc::CommandRecord::Body command;
    };
    for (const Case& c : {Case{true, rcsc::CommandRecord::Body::Dash}, Case{false, rcsc::CommandRecord::Body::Turn}}) {
        rcsc_test::RecordingAgent agent(rcsc::LEFT, c.goalie ? 1 : 2, c.goalie);
        agent.builder().self(Vector2D(-48.0, 0.0), 90.0).selfVel(Vector2D(0.0, 0.0));
        agent.builder().ball(Vector2D(-46.0, 1.2), Vector2D(-2.8, 0.0)).update();
        ASSERT_TRUE(rcsc::Body_Intercept2009(false).execute(&agent)) << c.goalie;
        EXPECT_EQ(agent.queued().body, c.command) << c.goalie;
    }
}

}  // namespace

namespace {

// Waiting for the ball, the body turns to the face point; a face point within a millimetre
// of where the player will be gives no direction, and the turn is zero.
TEST(InterceptPlan, FacePointOnThePlayerGivesNoTurn) {
    std::vector<Vector2D> path;
    InterceptSimulator::makeBallPath(Vector2D(30.0, 0.0), Vector2D(3.0, 0.0), rcsc::ServerParam::i().ballDecay(), 5,
                                     &path);
    const std::vector<InterceptInfo> none;
    const Vector2D self = path.back() + Vector2D(0.0, 0.3);  // within the fallback's stop distance
    struct Case {
        double off;  // of the face point, to the player's left
        double turn;
    };
    for (const Case& c : {Case{0.0009, 0.0}, Case{0.0012, 90.0}}) {
        const rcsc::MotionState s(rcsc::PlayerTypeSet::i().defaultType(), self, Vector2D(0.0, 0.0), AngleDeg(0.0));
        const rcsc::MotionCommand cmd = rcsc::Body_Intercept2009(true, self + Vector2D(0.0, c.off)).plan(s, path, none);
        ASSERT_EQ(cmd.kind, rcsc::MotionCommand::TURN) << c.off;
        EXPECT_NEAR(cmd.angle, c.turn, 1e-6) << c.off;
    }
}

}  // namespace
