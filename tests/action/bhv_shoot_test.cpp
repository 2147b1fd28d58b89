// The shot's search over the goal mouth: its range, the points it aims at, its choice among
// safe shots and the kick count under pressure; and what the shot queues.
#include "recording_agent.h"

#include <rcsc/action/bhv_shoot.h>
#include <rcsc/action/body_smart_kick.h>
#include <rcsc/action/neck_turn_to_point.h>
#include <rcsc/param/server_param.h>

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

using rcsc::Bhv_Shoot2008;
using rcsc::ServerParam;
using rcsc::ShootTarget;
using rcsc::Vector2D;
using rcsc_test::RecordingAgent;

namespace {

// A still player facing the goal with the ball at `ball_rel` from it, at `self`; an
// opponent at `opponent` when given.
void build(RecordingAgent& agent, const Vector2D& self, const Vector2D& ball_rel,
           const std::optional<Vector2D>& opponent = std::nullopt, bool goalie = false) {
    agent.builder().self(self, 0.0).selfVel(Vector2D(0.0, 0.0)).selfNeck(0.0).ball(self + ball_rel);
    if (opponent) {
        auto spec = agent.builder().opponent(1, *opponent);
        if (goalie) spec.goalie();
    }
    agent.builder().update();
}

// The goal's aimed points lie every 0.5 m from 0.5 m inside one post towards the other.
double aimedY(int index) { return -(ServerParam::i().goalHalfWidth() - 0.5) + 0.5 * index; }

// Shots are tried from at most 30 m from the goal centre, wherever the ball lies around it.
TEST(ShootSearch, OnlyWithinThirtyMetresOfTheGoal) {
    const double goal_x = ServerParam::i().pitchHalfLength();
    struct Case {
        Vector2D ball;
        bool tried;
    };
    const Case cases[] = {
        {Vector2D(goal_x - 29.5, 0.0), true},
        {Vector2D(goal_x - 30.5, 0.0), false},
        {Vector2D(goal_x - 20.0, 20.5), true},
        {Vector2D(goal_x - 20.0, -23.0), false},
        {Vector2D(goal_x - 10.0, 0.0), true},
    };
    for (const Case& c : cases) {
        RecordingAgent agent;
        const Vector2D ball_rel = (Vector2D(goal_x, 0.0) - c.ball).setLengthVector(0.6);
        build(agent, c.ball - ball_rel, ball_rel);
        EXPECT_EQ(Bhv_Shoot2008::search(agent.world(), nullptr), c.tried) << c.ball;
    }
}

// With nobody near, every point is equally safe and equally fast: the most central one is
// taken (the points lie 0.5 m apart from 0.5 m inside a post).
TEST(ShootSearch, AimedPointsAndTheChoiceAmongThem) {
    const double goal_x = ServerParam::i().pitchHalfLength();
    const int last = static_cast<int>(std::floor(2.0 * (ServerParam::i().goalHalfWidth() - 0.5) / 0.5));
    {
        RecordingAgent agent;
        build(agent, Vector2D(goal_x - 15.0, 0.0), Vector2D(0.6, 0.0));
        ShootTarget shot;
        ASSERT_TRUE(Bhv_Shoot2008::search(agent.world(), &shot));
        EXPECT_NEAR(shot.point.x, goal_x, 1e-9);
        EXPECT_NEAR(std::fabs(shot.point.y), std::fabs(aimedY(last / 2)), 1e-9);
        EXPECT_LT(std::fabs(shot.point.y), 0.3);
        EXPECT_EQ(shot.kick_count, 1);
    }
    // From 8 m off the centre with the goalie 3 m to the other side, the point nearest the
    // far post keeps the goalie out longest.
    for (const double side : {-1.0, 1.0}) {
        const Vector2D self(goal_x - 12.0, 8.0 * side);
        RecordingAgent agent;
        build(agent, self, (Vector2D(goal_x, 6.5 * side) - self).setLengthVector(0.6), Vector2D(goal_x - 1.0, -3.0 * side),
              true);
        ShootTarget shot;
        ASSERT_TRUE(Bhv_Shoot2008::search(agent.world(), &shot)) << side;
        EXPECT_NEAR(shot.point.y, side > 0.0 ? aimedY(last) : aimedY(0), 1e-9) << side;
        EXPECT_GT(shot.margin, 1) << side;
    }
}

// An opponent within its reach plus 1 m of the ball leaves time for one kick only; a little
// farther the shot may take two, as it must to reach full speed from a ball beside the body.
TEST(ShootSearch, OneKickUnderPressure) {
    const double goal_x = ServerParam::i().pitchHalfLength();
    const Vector2D self(goal_x - 15.0, 0.0);
    const Vector2D ball_rel(-0.1, -0.6);  // beside and a little behind: one kick is slow
    struct Case {
        double opponent_dist;  // from the ball, straight behind the kicker
        int kick_count;
    };
    RecordingAgent probe;
    build(probe, self, ball_rel);
    ShootTarget free_shot;
    ASSERT_TRUE(Bhv_Shoot2008::search(probe.world(), &free_shot));
    ASSERT_EQ(free_shot.kick_count, 2);
    const double reach = probe.world().self().playerType().kickableArea();
    const Case cases[] = {{reach + 0.9, 1}, {reach + 1.15, 2}};
    for (const Case& c : cases) {
        RecordingAgent agent;
        build(agent, self, ball_rel, self + ball_rel + Vector2D(-c.opponent_dist, 0.0));
        ShootTarget shot;
        ASSERT_TRUE(Bhv_Shoot2008::search(agent.world(), &shot)) << c.opponent_dist;
        EXPECT_EQ(shot.kick_count, c.kick_count) << c.opponent_dist;
    }
    // Exactly at its reach plus 1 m (to the last bit of the distance) is not yet pressure.
    const Vector2D ball = self + ball_rel;
    Vector2D opponent = ball + Vector2D(0.0, -(reach + 1.0));
    for (int i = 0; i < 8 && opponent.dist(ball) != reach + 1.0; ++i) {
        opponent.y = std::nextafter(opponent.y, opponent.dist(ball) < reach + 1.0 ? -100.0 : 100.0);
    }
    ASSERT_EQ(opponent.dist(ball), reach + 1.0);
    RecordingAgent agent;
    build(agent, self, ball_rel, opponent);
    ShootTarget shot;
    ASSERT_TRUE(Bhv_Shoot2008::search(agent.world(), &shot));
    EXPECT_EQ(shot.kick_count, 2);
}

// The shot kicks the found sequence (as the smart kick plans it with that kick count) and
// looks at the aimed point.
TEST(ShootExecute, KicksTheFoundShotAndLooksAtIt) {
    const double goal_x = ServerParam::i().pitchHalfLength();
    RecordingAgent agent, twin;
    for (RecordingAgent* a : {&agent, &twin}) {
        build(*a, Vector2D(goal_x - 12.0, 2.0), Vector2D(-0.1, -0.6), Vector2D(goal_x - 1.0, 3.0), true);
    }
    ShootTarget shot;
    ASSERT_TRUE(Bhv_Shoot2008::search(agent.world(), &shot));
    ASSERT_TRUE(Bhv_Shoot2008().execute(&agent));
    ASSERT_TRUE(rcsc::Body_SmartKick(shot.point, shot.first_speed, shot.first_speed - 1.0e-3, shot.kick_count)
                    .execute(&twin));
    EXPECT_EQ(agent.queued().body, rcsc::CommandRecord::Body::Kick);
    EXPECT_NEAR(agent.queued().kick_power, twin.queued().kick_power, 1e-9);
    EXPECT_NEAR(agent.queued().kick_dir, twin.queued().kick_dir, 1e-9);
    EXPECT_TRUE(agent.neckAs<rcsc::Neck_TurnToPoint>());
}

// With a goalie off the centre, several points share the largest margin: the most central
// of them is taken, which lies on the 0.5 m grid of aimed points inside the goal. A ball
// beside the body takes two kicks; the goalie's time counts from the first.
TEST(ShootSearch, MostCentralOfTheSafestPoints) {
    const double goal_x = ServerParam::i().pitchHalfLength();
    struct Case {
        const char* what;
        double goalie_y;
        Vector2D ball_rel;
        double y;
        int margin, kick_count;
    };
    const Case cases[] = {
        {"goalie left, one kick", 3.0, Vector2D(0.6, 0.0), aimedY(3), 2, 1},
        {"goalie left, two kicks", 3.0, Vector2D(-0.1, -0.6), aimedY(1), 2, 2},
        {"goalie right, two kicks", -2.0, Vector2D(-0.1, -0.6), aimedY(26), 3, 2},
        {"goalie central, one kick", 0.0, Vector2D(0.6, 0.0), aimedY(26), 1, 1},
    };
    for (const Case& c : cases) {
        RecordingAgent agent;
        build(agent, Vector2D(goal_x - 12.5, 2.0), c.ball_rel, Vector2D(goal_x - 1.5, c.goalie_y), true);
        ShootTarget shot;
        ASSERT_TRUE(Bhv_Shoot2008::search(agent.world(), &shot)) << c.what;
        EXPECT_NEAR(shot.point.y, c.y, 1e-9) << c.what;
        EXPECT_EQ(shot.margin, c.margin) << c.what;
        EXPECT_EQ(shot.kick_count, c.kick_count) << c.what;
    }
}

// A goal exactly 13 m wide inside the post margins holds 27 aimed points, the last one on
// the margin itself: a goalie at the near post leaves the far point.
TEST(ShootSearch, AimedPointsReachTheFarMarginOfAnEvenGoal) {
    auto& sp = rcsc::ServerParam::instance();
    ASSERT_TRUE(sp.parse("(server_param (goal_width 14.0))"));
    const double goal_x = sp.pitchHalfLength();
    RecordingAgent agent;
    const Vector2D self(goal_x - 12.0, 8.0);
    build(agent, self, (Vector2D(goal_x, 6.5) - self).setLengthVector(0.6), Vector2D(goal_x - 1.0, -3.0), true);
    ShootTarget shot;
    const bool found = Bhv_Shoot2008::search(agent.world(), &shot);
    sp.setDefaults();
    ASSERT_TRUE(found);
    EXPECT_NEAR(shot.point.y, 6.5, 1e-9);
}

// A found shot is only written when asked for; the defaults of an unwritten one are empty.
TEST(ShootSearch, EmptyTargetByDefault) {
    const ShootTarget none;
    EXPECT_EQ(none.kick_count, 0);
    EXPECT_EQ(none.margin, 0);
    EXPECT_EQ(none.first_speed, 0.0);
}

}  // namespace
