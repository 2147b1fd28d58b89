// The goalie's positioning on built worlds: the move point for the ball's place, the
// goal-line tackle under both tackle models, the sweeper's point, interception and
// one-on-one, the dash powers, the body correction and the goalie's neck rule.
#include "program_fixture.h"
#include "recording_agent.h"

#include "defence/bhv_danger_area_tackle.h"
#include "defence/bhv_goalie_basic_move.h"
#include "defence/neck_goalie_turn_neck.h"

#include <rcsc/action/neck_scan_field.h>
#include <rcsc/action/neck_turn_to_ball.h>
#include <rcsc/action/neck_turn_to_ball_or_scan.h>
#include <rcsc/action/neck_turn_to_point.h>
#include <rcsc/param/player_type.h>
#include <rcsc/param/server_param.h>
#include <rcsc/player/intercept_table.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

using rcsc::AngleDeg;
using rcsc::CommandRecord;
using rcsc::Vector2D;
using rcsc_test::RecordingAgent;

namespace {

// Our goalie (left 1) at `self_pos` facing `body`, the ball at `ball_pos` rolling with `ball_vel`.
std::unique_ptr<RecordingAgent> goalie_scene(const Vector2D& self_pos, double body, const Vector2D& ball_pos,
                                             const Vector2D& ball_vel = Vector2D(0.0, 0.0))
{
    auto agent = std::make_unique<RecordingAgent>(rcsc::LEFT, 1, true);
    agent->builder().self(self_pos, body).ball(ball_pos, ball_vel);
    return agent;
}

}  // namespace

TEST(GoalieBasicMove, MovePointForTheBallAtRestWithNobodyAtIt)
{
    struct Case {
        Vector2D ball;
        double x;
        double y;
        double tol;
    };
    const Case cases[] = {
        {{-40.0, 20.0}, -48.69, 6.57, 0.01},  // cross from near the right post: in front of the goal mouth
        {{-50.0, 20.0}, -51.3, 7.57, 0.01},   // cross point behind the line: pulled out to x = -51.3
        {{-40.0, -20.0}, -48.69, -6.57, 0.01}, // the same from near the left post
        {{-50.0, -20.0}, -51.3, -7.57, 0.01},
        {{-46.0, -10.0}, -50.9, -6.91, 1e-9}, // beside the goal: by the post
        {{-30.0, 20.0}, -50.9, 3.517, 0.001}, // far post narrowed twice
        {{-30.0, -20.0}, -50.9, -3.517, 0.001}, // no cross: too steep from the left post
        {{-50.0, 8.5}, -50.9, 6.1, 1e-9},     // y limited to the goal mouth
        {{-40.0, 0.0}, -50.9, 0.0, 1e-9},     // straight in front: the centre, wherever the ball
        {{-20.0, 0.0}, -50.9, 0.0, 1e-9},
        {{30.0, 0.0}, -50.9, 0.0, 1e-9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "ball " << c.ball);
        auto agent = goalie_scene({-50.0, 0.0}, 90.0, c.ball);
        agent->builder().update();
        const Vector2D p = Bhv_GoalieBasicMove().getTargetPoint(agent.get());
        EXPECT_NEAR(p.x, c.x, c.tol);
        EXPECT_NEAR(p.y, c.y, c.tol);
    }
}

TEST(GoalieBasicMove, GoalLineTackleSendsTheBallTowardTheOpponentsHalf)
{
    // The ball rolls past the goalie into our goal, whatever way the goalie faces.
    for (const double body : {90.0, -90.0, 180.0, 30.0, -135.0}) {
        SCOPED_TRACE(body);
        auto agent = goalie_scene({-52.0, 0.0}, body, {-52.3, 1.5}, {-0.8, 0.0});
        agent->builder().update();

        ASSERT_TRUE(Bhv_GoalieBasicMove().goalieTackle(agent.get()));
        ASSERT_EQ(agent->queued().body, CommandRecord::Body::Tackle);
        // Relative to the body; the push points along +x on the field.
        EXPECT_NEAR(std::fabs((AngleDeg(body) + agent->queued().tackle_dir).degree()), 0.0, 1e-6);
        EXPECT_LE(std::fabs(agent->queued().tackle_dir), 180.0);
        EXPECT_TRUE(agent->neckAs<rcsc::Neck_TurnToBallOrScan>());
    }

    // The old model takes a power: full, as before.
    auto old = goalie_scene({-52.0, 0.0}, 90.0, {-52.3, 1.5}, {-0.8, 0.0});
    ASSERT_TRUE(old->parseOptions({"--version", "11"}));
    old->builder().update();
    ASSERT_TRUE(Bhv_GoalieBasicMove().goalieTackle(old.get()));
    EXPECT_DOUBLE_EQ(old->queued().tackle_dir, rcsc::ServerParam::i().maxTacklePower());

    // A ball that stays in front of the goal line is left alone.
    auto safe = goalie_scene({-50.0, 0.0}, 90.0, {-45.0, 1.5}, {-0.8, 0.0});
    safe->builder().update();
    EXPECT_FALSE(Bhv_GoalieBasicMove().goalieTackle(safe.get()));
    EXPECT_EQ(safe->queued().body, CommandRecord::Body::None);
}

TEST(GoalieBasicMove, OffensivePointFollowsTheBallBehindTheDefenceLine)
{
    struct Case {
        Vector2D ball;
        double line_x;  // our second-rearmost player (the defence line unless the ball is behind it)
        Vector2D expected;
    };
    const Case cases[] = {
        {{30.0, 25.0}, 0.0, {-22.0, 9.0}},
        {{30.0, 25.0}, -10.0, {-25.0, 9.0}},   // capped 15 m behind the defence line
        {{30.0, 25.0}, -40.0, {-47.0, 9.0}},   // never behind x = -47
        {{-20.0, 12.0}, 0.0, {-43.0, 4.0}},
        {{-20.0, 30.0}, 0.0, {-43.0, 5.5}},    // y limited with the ball this deep
        {{0.0, -19.0}, 10.0, {-32.0, -6.5}},
        {{-22.0, 5.0}, 0.0, {-1.0, 2.0}},      // at x = -22 the point stays as it was
        {{20.0, 0.0}, 0.0, {-28.0, 0.0}},
        {{10.0, 0.0}, 0.0, {-30.0, 0.0}},
        {{-10.0, 0.0}, 0.0, {-37.0, 0.0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "ball " << c.ball << " line " << c.line_x);
        auto agent = goalie_scene({-50.0, 0.0}, 0.0, c.ball);
        agent->builder().teammate(2, {c.line_x, 5.0});
        agent->builder().teammate(3, {c.line_x + 5.0, -5.0});
        agent->builder().update();
        Vector2D p(-1.0, 2.0);
        Bhv_GoalieBasicMove().getOffenseivePos(agent.get(), p);
        EXPECT_DOUBLE_EQ(p.x, c.expected.x);
        EXPECT_DOUBLE_EQ(p.y, c.expected.y);
    }
}

TEST(GoalieBasicMove, InterceptsABallItReachesClearlyFirst)
{
    auto agent = goalie_scene({-45.0, 0.0}, 0.0, {-38.0, 2.0});
    agent->builder().opponent(9, {-20.0, 0.0});
    agent->builder().teammate(4, {-20.0, 10.0});
    agent->builder().update();

    EXPECT_TRUE(agent->run(Bhv_GoalieBasicMove()));
    EXPECT_NE(agent->queued().body, CommandRecord::Body::None);
    const auto* neck = agent->neckAs<rcsc::Neck_TurnToBallOrScan>();
    ASSERT_TRUE(neck);  // the ball is beyond the visible distance
    EXPECT_EQ(neck->countThr(), -1);

    // An opponent one cycle behind the goalie is not clearly behind.
    auto contested = goalie_scene({-45.0, 0.0}, 0.0, {-38.0, 2.0});
    contested->builder().opponent(9, {-34.0, 2.0});
    contested->builder().update();
    ASSERT_GE(contested->world().interceptTable().selfReachCycle(),
              contested->world().interceptTable().opponentReachCycle() - 1);
    EXPECT_FALSE(Bhv_GoalieBasicMove().doOffensiveIntercept(contested.get()));
}

TEST(GoalieBasicMove, ComesOutToALoneDribbler)
{
    struct Case {
        const char* what;
        bool second_opponent;  // another opponent nearer the goalie than the dribbler
        bool covering_mate;    // a teammate nearer the goalie than the dribbler
        bool comes_out;
    };
    const Case cases[] = {
        {"alone", false, false, true},
        {"another opponent nearer the goalie", true, false, false},
        {"a defender covers the goalie", false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto agent = goalie_scene({-50.0, 0.0}, 0.0, {-30.0, 1.0});
        agent->builder().opponent(9, {-29.6, 1.0}).body(180.0);
        agent->builder().teammate(2, {-20.0, 10.0});
        agent->builder().teammate(3, {-20.0, -10.0});
        if (c.second_opponent) agent->builder().opponent(10, {-40.0, -8.0});
        if (c.covering_mate) agent->builder().teammate(4, {-38.0, 3.0});
        agent->builder().update();
        ASSERT_TRUE(agent->world().existKickableOpponent());

        EXPECT_EQ(Bhv_GoalieBasicMove().doOneByOne(agent.get()), c.comes_out);
        if (c.comes_out) {
            // Runs out along the dribble's path toward the goal.
            EXPECT_EQ(agent->queued().body, CommandRecord::Body::Dash);
            EXPECT_TRUE(agent->neckAs<rcsc::Neck_TurnToBall>());
        } else {
            EXPECT_EQ(agent->queued().body, CommandRecord::Body::None);
        }
    }
}

TEST(GoalieBasicMove, DashPowers)
{
    const rcsc::ServerParam& SP = rcsc::ServerParam::i();
    struct Case {
        const char* what;
        rcsc::GameMode::Type mode;
        Vector2D self_pos;
        double stamina_rate;
        Vector2D target;
        bool offensive;
        double sustainable_rate;  // expected power as a multiple of the sustainable power; < 0: max power
    };
    const Case cases[] = {
        {"more than 3 m off in x, tired", rcsc::GameMode::PlayOn, {-50.0, 0.0}, 0.2, {-46.5, 0.0}, false, -1.0},
        {"ball far away, fresh", rcsc::GameMode::PlayOn, {-50.0, 0.0}, 1.0, {-50.9, 0.0}, false, 1.0},
        {"ball far away, tired", rcsc::GameMode::PlayOn, {-50.0, 0.0}, 0.8, {-50.9, 0.0}, false, 0.5},
        {"offensive, out of play, near the target", rcsc::GameMode::FreeKick_, {-50.0, 0.0}, 1.0, {-49.0, 2.3},
         true, 0.5},
        {"offensive, 2.5 m off in x", rcsc::GameMode::PlayOn, {-50.0, 0.0}, 1.0, {-47.5, 0.0}, true, -1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto agent = goalie_scene(c.self_pos, 0.0, {10.0, 0.0});
        agent->builder().mode(c.mode, rcsc::LEFT).selfStamina(c.stamina_rate * SP.staminaMax());
        agent->builder().update();
        const double sustainable
            = agent->world().self().playerType().staminaIncMax() * agent->world().self().recovery();
        Bhv_GoalieBasicMove move;
        const double power = c.offensive ? move.getOffensiveMoveDashPower(agent.get(), c.target)
                                         : move.getBasicDashPower(agent.get(), c.target);
        EXPECT_DOUBLE_EQ(power, c.sustainable_rate < 0.0 ? SP.maxDashPower() : c.sustainable_rate * sustainable);
    }

    // Near the goal, fresh, within 3 m of the point's x: by the ball's place and course.
    struct Near {
        const char* what;
        Vector2D self_pos;
        Vector2D ball;
        Vector2D ball_vel;
        double sustainable_rate;
    };
    const Near near_cases[] = {
        {"ball before the area, rolling out", {-50.0, 0.0}, {-33.0, 0.0}, {1.5, 0.0}, 0.5},
        {"ball before the area, at rest", {-50.0, 0.0}, {-33.0, 0.0}, {0.0, 0.0}, -0.6},
        {"ball in the area 10 m off the axis", {-50.0, 2.0}, {-40.0, 10.0}, {0.0, 0.0}, -1.0},
        {"ball in the area out wide on the goalie's side", {-50.0, 2.0}, {-40.0, 17.0}, {0.0, 0.0}, 1.0},
        {"ball in the area out wide on the other side", {-50.0, -2.0}, {-40.0, 17.0}, {0.0, 0.0}, -1.0},
    };
    for (const Near& c : near_cases) {
        SCOPED_TRACE(c.what);
        auto agent = goalie_scene(c.self_pos, 0.0, c.ball, c.ball_vel);
        agent->builder().update();
        const double sustainable
            = agent->world().self().playerType().staminaIncMax() * agent->world().self().recovery();
        const double power = Bhv_GoalieBasicMove().getBasicDashPower(agent.get(), {-50.9, c.self_pos.y});
        // < 0: that fraction of the maximum power.
        EXPECT_DOUBLE_EQ(power, c.sustainable_rate < 0.0 ? -c.sustainable_rate * SP.maxDashPower()
                                                         : c.sustainable_rate * sustainable);
    }
}

TEST(GoalieBasicMove, BodyCorrectionWaitsForAnOpponentAtTheBallUnlessTold)
{
    struct Case {
        double self_y;
        bool consider_opp;
        bool turns;
    };
    const Case cases[] = {
        {-3.0, false, true},  // told to ignore the opponent
        {-3.0, true, false},  // off the move point's y with an opponent at the ball: keep moving
        {0.5, true, false},   // on the point's y, but the opponent can kick
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.self_y << " " << c.consider_opp);
        auto agent = goalie_scene({-50.9, c.self_y}, 0.0, {-38.0, 3.0});
        agent->builder().opponent(9, {-37.5, 3.0});
        agent->builder().update();
        const Vector2D move_point(-50.9, 0.8);
        EXPECT_EQ(Bhv_GoalieBasicMove().doCorrectBodyDir(agent.get(), move_point, c.consider_opp), c.turns);
        EXPECT_EQ(agent->queued().body == CommandRecord::Body::Turn, c.turns);
        if (c.turns) {
            EXPECT_TRUE(agent->neckAs<Neck_GoalieTurnNeck>());
            // Along the line toward the ball's side (its y is positive).
            EXPECT_NEAR(agent->queuedTurnTo(), 90.0, 1e-6);
        }
    }

    // The nearest opponent 4 m from the ball still holds the turn back; the ball 69 degrees
    // off the goal's axis is the danger area, where the body stays as it is.
    auto near = goalie_scene({-50.9, -3.0}, 0.0, {-38.0, 3.0});
    near->builder().opponent(9, {-34.0, 3.0});
    near->builder().update();
    EXPECT_FALSE(Bhv_GoalieBasicMove().doCorrectBodyDir(near.get(), Vector2D(-50.9, 0.8), true));
    auto wide = goalie_scene({-50.9, 0.0}, 0.0, {-45.0, 20.0});
    wide->builder().update();
    EXPECT_FALSE(Bhv_GoalieBasicMove().doCorrectBodyDir(wide.get(), Vector2D(-50.9, 0.8), false));

    // On the point's y with no opponent able to kick, it turns even with one near the ball.
    auto agent = goalie_scene({-50.9, 0.5}, 0.0, {-38.0, 3.0});
    agent->builder().opponent(9, {-33.0, 3.0});
    agent->builder().update();
    ASSERT_FALSE(agent->world().existKickableOpponent());
    EXPECT_TRUE(Bhv_GoalieBasicMove().doCorrectBodyDir(agent.get(), Vector2D(-50.9, 0.8), true));
}

TEST(GoalieBasicMove, WithNothingToCorrectTheGoalieStaysFacingAlongTheLine)
{
    // On its point (-50.9, 0), facing along the line, at rest, a teammate holding the ball
    // in front: no step applies, the last resort is a turn of 0 with the goalie's neck.
    auto agent = goalie_scene({-50.9, 0.0}, 90.0, {-30.0, 0.0});
    agent->builder().teammate(4, {-29.5, 0.0});
    agent->builder().update();
    const Vector2D p = Bhv_GoalieBasicMove().getTargetPoint(agent.get());
    ASSERT_NEAR(p.x, -50.9, 1e-9);
    ASSERT_NEAR(p.y, 0.0, 1e-9);

    EXPECT_TRUE(agent->run(Bhv_GoalieBasicMove()));
    ASSERT_EQ(agent->queued().body, CommandRecord::Body::Turn);
    EXPECT_DOUBLE_EQ(agent->queued().turn_moment, 0.0);
    EXPECT_TRUE(agent->neckAs<Neck_GoalieTurnNeck>());
}

TEST(GoalieBasicMove, TacklesABallOverTheGoalLineBeforeAnythingElse)
{
    // A ball rolling over our goal line in front of the goalie: the danger-area clearance,
    // not the goalie's own goal-line tackle (which would push along +x on the field).
    const Vector2D ball(-51.5, 5.0);
    const Vector2D self = ball - Vector2D::polar2vector(1.95, 110.0);
    auto agent = goalie_scene(self, 110.0, ball, {-0.8, 0.2});
    agent->builder().update();
    auto alone = goalie_scene(self, 110.0, ball, {-0.8, 0.2});
    alone->builder().update();
    ASSERT_TRUE(alone->run(Bhv_DangerAreaTackle(0.85)));
    ASSERT_EQ(alone->queued().body, CommandRecord::Body::Tackle);
    ASSERT_GT(std::fabs(alone->queued().tackle_dir + 110.0), 5.0);

    EXPECT_TRUE(agent->run(Bhv_GoalieBasicMove()));
    ASSERT_EQ(agent->queued().body, CommandRecord::Body::Tackle);
    EXPECT_DOUBLE_EQ(agent->queued().tackle_dir, alone->queued().tackle_dir);
}

TEST(GoalieBasicMove, MovePointTakesTheBallWhereTheFirstPlayerReachesIt)
{
    // The ball rolls up beside our goal; teammate 4 meets it past y = G + 2: the goalie
    // covers the post already, not the ball's present place.
    auto agent = goalie_scene({-50.9, 0.0}, 90.0, {-46.0, 5.0}, {0.0, 1.2});
    agent->builder().teammate(4, {-46.0, 13.0});
    agent->builder().update();
    const rcsc::WorldModel& wm = agent->world();
    const Vector2D reached = wm.ball().inertiaPoint(
        std::min(wm.interceptTable().teammateReachCycle(), wm.interceptTable().opponentReachCycle()));
    ASSERT_GT(reached.y, rcsc::ServerParam::i().goalHalfWidth() + 2.0);
    ASSERT_LT(reached.y, rcsc::ServerParam::i().goalHalfWidth() + 3.0);
    const Vector2D p = Bhv_GoalieBasicMove().getTargetPoint(agent.get());
    EXPECT_NEAR(p.x, -50.9, 1e-9);
    EXPECT_NEAR(p.y, rcsc::ServerParam::i().goalHalfWidth() - 0.1, 1e-9);
}

// A ball an opponent can kick is taken where it is now, not where its roll carries it: at
// the opponent's feet beside our goal, 0.1 m short of G + 2 from the axis (rolling out past
// it), it leaves the goalie on its line between the posts, level with the middle of the lines
// from the ball to the narrowed posts, instead of on the post.
TEST(GoalieBasicMove, MovePointTakesTheBallWhereItIsWhileAnOpponentCanKickIt)
{
    const double G = rcsc::ServerParam::i().goalHalfWidth();
    auto agent = goalie_scene({-50.9, 0.0}, 90.0, {-46.0, G + 1.9}, {0.0, 0.5});
    agent->builder().opponent(9, {-46.0, G + 2.4});
    agent->builder().update();
    ASSERT_TRUE(agent->world().existKickableOpponent());
    const Vector2D p = Bhv_GoalieBasicMove().getTargetPoint(agent.get());
    EXPECT_NEAR(p.x, -50.9, 1e-9);
    // The far post narrowed to y = -3: the lines to (-52.5, -3) and (-52.5, 7.51) pass
    // x = -50.9 at y = -0.07 and y = 7.86.
    EXPECT_NEAR(p.y, 3.893, 1e-3);
}

TEST(GoalieBasicMove, GoalLineTackleOnlyForABallGoingInOrRightInFront)
{
    struct Case {
        const char* what;
        Vector2D self;
        double body;
        Vector2D ball;
        Vector2D vel;
        bool tackles;
    };
    const Case cases[] = {
        // Past the goalie but stopping in front of x = -53.
        {"slow ball past the goalie", {-50.0, 0.0}, 0.0, {-50.8, 0.5}, {-0.3, 0.0}, false},
        // Beyond the line, 1.4 m in front of the body, drifting back toward the goalie.
        {"ball right in front", {-51.9, 0.0}, 180.0, {-53.3, 0.0}, {0.05, 0.0}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto agent = goalie_scene(c.self, c.body, c.ball, c.vel);
        agent->builder().update();
        EXPECT_EQ(Bhv_GoalieBasicMove().goalieTackle(agent.get()), c.tackles);
        EXPECT_EQ(agent->queued().body == CommandRecord::Body::Tackle, c.tackles);
    }
}

TEST(GoalieBasicMove, DeepCrossFacesAcrossTheGoalMouthFromThePost)
{
    struct Case {
        const char* what;
        Vector2D self;
        Vector2D move_point;
        Vector2D ball;
        bool acts;
        double turn_to;  // when it turns on the point
    };
    const double G = rcsc::ServerParam::i().goalHalfWidth();
    const Case cases[] = {
        {"on the right post, ball out wide", {-50.9, G - 0.1}, {-50.9, G - 0.1}, {-45.0, 25.0}, true, -10.0},
        {"on the left post, ball out wide", {-50.9, -(G - 0.1)}, {-50.9, -(G - 0.1)}, {-45.0, -25.0}, true, 10.0},
        // The point counts as reached within 3 % of the ball's distance (0.58 m here).
        {"0.5 m short of the right post, ball 19.5 m away", {-50.9, G - 0.6}, {-50.9, G - 0.1}, {-45.0, 25.0}, true,
         -10.0},
        {"point inside the goal mouth", {-50.9, 5.0}, {-50.9, 5.0}, {-45.0, 25.0}, false, 0.0},
        {"ball 45 degrees off the axis", {-50.9, G - 0.1}, {-50.9, G - 0.1}, {-35.0, 17.5}, false, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto agent = goalie_scene(c.self, 0.0, c.ball);
        agent->builder().update();
        EXPECT_EQ(Bhv_GoalieBasicMove().doPrepareDeepCross(agent.get(), c.move_point), c.acts);
        if (c.acts) {
            ASSERT_EQ(agent->queued().body, CommandRecord::Body::Turn);
            EXPECT_NEAR(agent->queuedTurnTo(), c.turn_to, 1e-6);
            EXPECT_TRUE(agent->neckAs<Neck_GoalieTurnNeck>());
        } else {
            EXPECT_EQ(agent->queued().body, CommandRecord::Body::None);
        }
    }
}

TEST(GoalieBasicMove, StopsOnItsPointUnlessTheDriftAloneStopsThere)
{
    // The ball 10 m away: the point counts as reached within 0.3 m.
    struct Case {
        const char* what;
        Vector2D self;
        Vector2D vel;
        bool stops;
    };
    const Case cases[] = {
        {"on the point, drifting 0.8 m past it", {-50.9, 0.2}, {0.0, 0.5}, true},
        {"on the point, at rest", {-50.9, 0.2}, {0.0, 0.0}, false},
        {"0.5 m off the point", {-50.9, 0.5}, {0.0, 0.6}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto agent = goalie_scene(c.self, 90.0, {-40.9, 0.0});
        agent->builder().selfVel(c.vel).update();
        EXPECT_EQ(Bhv_GoalieBasicMove().doStopAtMovePoint(agent.get(), {-50.9, 0.0}), c.stops);
        EXPECT_EQ(agent->queued().body == CommandRecord::Body::Dash, c.stops);
    }
}

TEST(GoalieBasicMove, StepsBackInFrontOfAKickerNearOurGoal)
{
    // Off its line at x = -46, an opponent with the ball at (-47, 1): the goalie drops to
    // 2.5 m goal-side of the kicker, running toward the goal.
    auto agent = goalie_scene({-46.0, 0.0}, 180.0, {-47.3, 1.0});
    agent->builder().opponent(9, {-47.0, 1.0});
    agent->builder().update();
    EXPECT_TRUE(Bhv_GoalieBasicMove().doMoveForDangerousState(agent.get(), {-50.9, 0.0}));
    ASSERT_EQ(agent->queued().body, CommandRecord::Body::Dash);
    EXPECT_GT(agent->queued().dash_power, 0.0);
}

TEST(GoalieBasicMove, CorrectsItsXWhenTheBallIsFarOrTheOpponentsSlow)
{
    struct Case {
        const char* what;
        Vector2D self;
        Vector2D ball;
        bool opponent_at_ball;
        bool acts;
    };
    const Case cases[] = {
        {"1.5 m in front, ball 24 m away at an opponent", {-49.4, 0.0}, {-25.0, 0.0}, true, true},
        {"1.5 m in front, ball 14 m away at an opponent", {-49.4, 0.0}, {-35.5, 0.0}, true, false},
        {"0.4 m in front", {-50.5, 0.0}, {-25.0, 0.0}, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto agent = goalie_scene(c.self, 90.0, c.ball);
        if (c.opponent_at_ball) agent->builder().opponent(9, c.ball + Vector2D(0.5, 0.0));
        agent->builder().update();
        EXPECT_EQ(Bhv_GoalieBasicMove().doCorrectX(agent.get(), {-50.9, 0.0}), c.acts);
        EXPECT_EQ(agent->queued().body != CommandRecord::Body::None, c.acts);
    }
}

TEST(GoalieBasicMove, CorrectsItsYAlongTheLineForwardOrBackward)
{
    // Facing along the line the goalie dashes without turning: forward when the point lies
    // ahead, backward when behind; within the threshold it does nothing.
    struct Case {
        double body;
        double point_y;
        int sign;  // of the dash power along the body; 0: no command
    };
    for (const Case& c : {Case{90.0, 0.8, 1}, Case{-90.0, 0.8, -1}, Case{90.0, -0.8, -1}, Case{-90.0, -0.8, 1},
                          Case{90.0, 0.2, 0}}) {
        SCOPED_TRACE(testing::Message() << c.body << " " << c.point_y);
        auto agent = goalie_scene({-50.9, 0.0}, c.body, {-40.9, 0.0});
        agent->builder().update();
        EXPECT_EQ(Bhv_GoalieBasicMove().doGoToMovePoint(agent.get(), {-50.9, c.point_y}), c.sign != 0);
        if (c.sign == 0) {
            EXPECT_EQ(agent->queued().body, CommandRecord::Body::None);
            continue;
        }
        ASSERT_EQ(agent->queued().body, CommandRecord::Body::Dash);
        // The push along the body (a dash of direction 180 pushes backward).
        const double along_body = agent->queued().dash_power * AngleDeg::cos_deg(agent->queued().dash_dir);
        EXPECT_GT(along_body * c.sign, 0.0);
        EXPECT_TRUE(agent->neckAs<Neck_GoalieTurnNeck>());
    }
}

TEST(GoalieBasicMove, OnItsPointInPlayTheGoalieFacesTheBall)
{
    // Already at the target: in play the goalie turns to the ball (straight ahead: no turn),
    // out of play to the body direction it was given.
    for (const rcsc::GameMode::Type mode : {rcsc::GameMode::PlayOn, rcsc::GameMode::FreeKick_}) {
        SCOPED_TRACE(static_cast<int>(mode));
        auto agent = goalie_scene({-48.0, 0.0}, 0.0, {-30.0, 0.0});
        agent->builder().mode(mode, mode == rcsc::GameMode::PlayOn ? rcsc::NEUTRAL : rcsc::RIGHT).update();
        Bhv_GoalieBasicMove().doGoToPointLookBall(agent.get(), {-48.0, 0.0}, AngleDeg(90.0), 0.5, 100.0, 0.7);
        if (agent->queued().body == CommandRecord::Body::Turn) {
            EXPECT_NEAR(agent->queuedTurnTo(), mode == rcsc::GameMode::PlayOn ? 0.0 : 90.0, 1e-6);
        } else {
            EXPECT_EQ(mode, rcsc::GameMode::PlayOn);
            EXPECT_EQ(agent->queued().body, CommandRecord::Body::None);
        }
        EXPECT_TRUE(agent->neckAs<rcsc::Neck_TurnToBall>());
    }
}

TEST(GoalieBasicMove, OneOnOneOnlyWhenTheDribblerIsFirst)
{
    // A loose ball at (-38, 0): the goalie reaches it well before the lone opponent, so it
    // is no breakaway to come out against.
    auto agent = goalie_scene({-42.0, 0.0}, 0.0, {-38.0, 0.0});
    agent->builder().opponent(9, {-30.0, 0.0}).body(180.0);
    agent->builder().teammate(2, {-20.0, 10.0});
    agent->builder().teammate(3, {-20.0, -10.0});
    agent->builder().update();
    ASSERT_LT(agent->world().interceptTable().selfReachCycle() + 1, agent->world().interceptTable().opponentReachCycle());
    EXPECT_FALSE(Bhv_GoalieBasicMove().doOneByOne(agent.get()));
    EXPECT_EQ(agent->queued().body, CommandRecord::Body::None);
}

TEST(GoalieBasicMove, SweeperComesOutBehindTheBallAndBackAsItNears)
{
    // A teammate holds the ball (no interception).
    struct Case {
        const char* what;
        Vector2D self;
        Vector2D ball;
        bool acts;
    };
    const Case cases[] = {
        {"ball beyond x = -23", {-50.0, 0.0}, {-18.0, 0.0}, true},
        {"ball nearing, goalie out of its goal", {-47.0, 0.0}, {-30.0, 0.0}, true},
        {"ball nearing, goalie on its line", {-50.0, 0.0}, {-30.0, 0.0}, false},
        {"ball in the area", {-47.0, 0.0}, {-41.0, 0.0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto agent = goalie_scene(c.self, 0.0, c.ball);
        agent->builder().teammate(4, c.ball + Vector2D(0.5, 0.0));
        agent->builder().update();
        EXPECT_EQ(Bhv_GoalieBasicMove().doOffensivePositioning(agent.get()), c.acts);
        EXPECT_EQ(agent->queued().body != CommandRecord::Body::None, c.acts);
    }
}

TEST(NeckGoalieTurnNeck, LooksByTheBallsPlace)
{
    enum class Expect { Centre, Scan, Ball };
    struct Case {
        const char* what;
        Vector2D ball;
        int ball_count;
        Expect expect;
    };
    const Case cases[] = {
        {"their half, unseen", {10.0, 30.0}, 5, Expect::Centre},
        {"wide, seen now", {-30.0, 20.0}, 0, Expect::Scan},
        {"wide, not seen now", {-30.0, 20.0}, 2, Expect::Ball},
        {"in front, seen now", {-30.0, 5.0}, 0, Expect::Ball},
        {"10 m off the axis, seen now", {-30.0, 10.0}, 0, Expect::Ball},
        {"15 m off the axis, seen now", {-30.0, 15.0}, 0, Expect::Ball},
        {"16 m off the axis, seen now", {-30.0, -16.0}, 0, Expect::Scan},
        {"on the halfway line, wide, seen now", {0.0, 30.0}, 0, Expect::Scan},
        {"just in their half, wide, seen now", {0.5, 30.0}, 0, Expect::Centre},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto agent = goalie_scene({-50.0, 0.0}, 10.0, c.ball);
        agent->builder().ball(c.ball, Vector2D(0.0, 0.0), c.ball_count, c.ball_count);
        agent->builder().update();

        Neck_GoalieTurnNeck neck;
        std::unique_ptr<rcsc::NeckAction> copy(neck.clone());
        ASSERT_TRUE(dynamic_cast<Neck_GoalieTurnNeck*>(copy.get()));
        agent->run(*copy);
        const CommandRecord got = agent->queued();
        agent->clear();
        switch (c.expect) {
        case Expect::Centre: agent->run(rcsc::Neck_TurnToPoint(Vector2D(0.0, 0.0))); break;
        case Expect::Scan: agent->run(rcsc::Neck_ScanField()); break;
        case Expect::Ball: agent->run(rcsc::Neck_TurnToBall()); break;
        }
        EXPECT_EQ(got.turn_neck, agent->queued().turn_neck);
        EXPECT_DOUBLE_EQ(got.turn_neck_moment, agent->queued().turn_neck_moment);
    }
}

// The sweeper's dash power within 2 m of its point's x in play: by the ball's half, its
// course, the opponents' reach and the goalie's stamina.
TEST(GoalieBasicMove, OffensiveDashPowerByTheBallsPlace)
{
    const rcsc::ServerParam& SP = rcsc::ServerParam::i();
    struct Case {
        const char* what;
        Vector2D ball;
        Vector2D ball_vel;
        bool opponent_at_ball;
        double stamina_rate;
        double sustainable_rate;  // < 0: that fraction of the maximum power
    };
    const Case cases[] = {
        {"their half, fresh", {10.0, 0.0}, {0.0, 0.0}, false, 1.0, 1.0},
        {"their half, tired", {10.0, 0.0}, {0.0, 0.0}, false, 0.8, 0.5},
        {"our half, rolling forward", {-10.0, 0.0}, {1.5, 0.0}, false, 1.0, 0.5},
        {"our half, an opponent on it", {-10.0, 0.0}, {0.0, 0.0}, true, 1.0, -1.0},
        {"our half, loose, tired", {-10.0, 0.0}, {0.0, 0.0}, false, 0.6, 0.7},
        {"our half, loose, fresh", {-10.0, 0.0}, {0.0, 0.0}, false, 1.0, -0.8},
        {"near our area", {-35.0, 0.0}, {0.0, 0.0}, false, 0.5, -1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto agent = goalie_scene({-50.0, 0.0}, 0.0, c.ball, c.ball_vel);
        agent->builder().selfStamina(c.stamina_rate * SP.staminaMax());
        if (c.opponent_at_ball) agent->builder().opponent(9, c.ball + Vector2D(0.5, 0.0));
        agent->builder().update();
        const double sustainable
            = agent->world().self().playerType().staminaIncMax() * agent->world().self().recovery();
        const double power = Bhv_GoalieBasicMove().getOffensiveMoveDashPower(agent.get(), {-49.0, 3.0});
        EXPECT_DOUBLE_EQ(power, c.sustainable_rate < 0.0 ? -c.sustainable_rate * SP.maxDashPower()
                                                         : c.sustainable_rate * sustainable);
    }
}

// An opponent on the ball right in front of our goal, a teammate nearer the goalie than it
// (no breakaway): the goalie within five cycles of the ball goes for it.
TEST(GoalieBasicMove, OneOnOneAtTheGoalMouthGoesForTheBall)
{
    auto agent = goalie_scene({-50.0, 0.0}, 0.0, {-47.0, 3.0});
    agent->builder().opponent(9, {-46.5, 3.3}).body(180.0);
    agent->builder().teammate(2, {-49.0, -1.5});
    agent->builder().update();
    ASSERT_LE(agent->world().interceptTable().selfReachCycle(), 5);
    EXPECT_TRUE(Bhv_GoalieBasicMove().doOneByOne(agent.get()));
    EXPECT_NE(agent->queued().body, CommandRecord::Body::None);

    // A goalie off its point for a deep cross runs to it first (no turn across the mouth).
    const double G = rcsc::ServerParam::i().goalHalfWidth();
    auto cross = goalie_scene({-50.9, 2.0}, 90.0, {-45.0, 25.0});
    cross->builder().update();
    EXPECT_TRUE(Bhv_GoalieBasicMove().doPrepareDeepCross(cross.get(), {-50.9, G - 0.1}));
    ASSERT_EQ(cross->queued().body, CommandRecord::Body::Dash);
    EXPECT_GT(cross->queued().dash_power, 0.0);
}

// The goalie blocks a kicker near our goal by where the ball will be next cycle: within
// 11 m of our goal line and G + 1 of the axis. A ball rolling out of that box (or into it)
// is judged by where it goes, not where it came from.
TEST(GoalieBasicMove, BlocksTheKickerByTheBallsNextPlace)
{
    struct Case {
        const char* what;
        Vector2D ball;
        Vector2D vel;
        bool blocks;
    };
    const Case cases[] = {
        {"rolling in past x = -41.5", {-41.2, 0.5}, {-0.6, 0.0}, true},
        {"rolling out past x = -41.5", {-41.8, 0.5}, {0.6, 0.0}, false},
        {"rolling out past y = G + 1", {-45.0, 7.5}, {0.0, 0.6}, false},
        {"rolling in past y = G + 1", {-45.0, 8.3}, {0.0, -0.6}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto agent = goalie_scene({-44.0, 0.0}, 180.0, c.ball, c.vel);
        agent->builder().opponent(9, c.ball + Vector2D(0.3, 0.0));
        agent->builder().update();
        EXPECT_EQ(Bhv_GoalieBasicMove().doMoveForDangerousState(agent.get(), {-50.9, 0.0}), c.blocks);
        EXPECT_EQ(agent->queued().body != CommandRecord::Body::None, c.blocks);
    }
}

// The body correction faces along the goal line toward the side the ball will be on next
// cycle: a ball just above the axis rolling below it is already a ball below.
TEST(GoalieBasicMove, BodyCorrectionFacesTheSideOfTheBallsNextPlace)
{
    struct Case {
        Vector2D ball;
        Vector2D vel;
        double turn_to;
    };
    for (const Case& c : {Case{{-30.0, 0.5}, {0.0, -1.0}, -90.0}, Case{{-30.0, -0.5}, {0.0, 1.0}, 90.0}}) {
        SCOPED_TRACE(testing::Message() << c.ball << " rolling " << c.vel);
        auto agent = goalie_scene({-50.9, 0.0}, 0.0, c.ball, c.vel);
        agent->builder().update();
        ASSERT_TRUE(Bhv_GoalieBasicMove().doCorrectBodyDir(agent.get(), {-50.9, 0.0}, false));
        ASSERT_EQ(agent->queued().body, CommandRecord::Body::Turn);
        EXPECT_NEAR(agent->queuedTurnTo(), c.turn_to, 1e-6);
    }

    // Facing that side already (within 5 degrees), or facing it after all: nothing to correct.
    struct Facing {
        double body;
        Vector2D ball;
        bool corrects;
    };
    for (const Facing& c : {Facing{88.0, {-30.0, 0.5}, false}, Facing{-86.0, {-30.0, -0.5}, false},
                            Facing{-90.0, {-30.0, 0.5}, true}, Facing{82.0, {-30.0, 0.5}, true}}) {
        SCOPED_TRACE(testing::Message() << "body " << c.body << ", ball " << c.ball);
        auto agent = goalie_scene({-50.9, 0.0}, c.body, c.ball);
        agent->builder().update();
        EXPECT_EQ(Bhv_GoalieBasicMove().doCorrectBodyDir(agent.get(), {-50.9, 0.0}, false), c.corrects);
        EXPECT_EQ(agent->queued().body == CommandRecord::Body::Turn, c.corrects);
    }
}

// A ball behind the goalie's line is taken at x = -50.8, just in front of it: for a ball at
// (-51.5, 3) the lines from (-50.8, 3) to the posts (the far one narrowed to y = -4.81) pass
// the goalie's line at y = 2.54 and y = 3.27.
TEST(GoalieBasicMove, MovePointForABallBehindTheGoaliesLine)
{
    auto agent = goalie_scene({-50.9, 0.0}, 90.0, {-51.5, 3.0});
    agent->builder().update();
    const Vector2D p = Bhv_GoalieBasicMove().getTargetPoint(agent.get());
    EXPECT_NEAR(p.x, -50.9, 1e-9);
    EXPECT_NEAR(p.y, 2.903, 1e-3);
}

// The goalie's interceptions keep its recovery: with the stamina 50 above the level where
// recovery starts to fall, the run at the ball right in front of it dashes no harder than
// what stays above that level.
TEST(GoalieBasicMove, InterceptionAtTheGoalMouthSavesTheRecovery)
{
    const double low = rcsc::ServerParam::i().recoverDecThrValue() + 50.0;
    for (const double stamina : {8000.0, low}) {
        SCOPED_TRACE(stamina);
        auto agent = goalie_scene({-50.0, 0.0}, 0.0, {-47.8, 0.0});
        agent->builder().opponent(9, {-47.3, 0.3}).body(180.0);
        agent->builder().teammate(2, {-49.0, -1.5});
        agent->builder().selfStamina(stamina).update();
        ASSERT_LE(agent->world().interceptTable().selfReachCycle(), 5);
        EXPECT_TRUE(Bhv_GoalieBasicMove().doOneByOne(agent.get()));
        ASSERT_EQ(agent->queued().body, CommandRecord::Body::Dash);
        if (stamina == low) {
            EXPECT_GT(agent->queued().dash_power, 0.0);
            EXPECT_LE(agent->queued().dash_power, 49.0);
        } else {
            EXPECT_GT(agent->queued().dash_power, 49.0);
        }
        EXPECT_TRUE(agent->neckAs<rcsc::Neck_TurnToBall>());
    }
}

// The sweeper's commands (a teammate holds the ball): on its point behind a ball beyond
// x = -23 it turns to the ball; with the ball nearing it runs back at full power to x = -50.5
// level with its move point, from out in front of its line or from beside the goal.
TEST(GoalieBasicMove, SweeperTurnsToTheBallOnItsPointAndRunsBackAtFullPower)
{
    auto on_point = goalie_scene({-43.0, 0.0}, 90.0, {-18.0, 10.0});
    on_point->builder().teammate(4, {-17.5, 10.0});
    on_point->builder().update();
    EXPECT_TRUE(Bhv_GoalieBasicMove().doOffensivePositioning(on_point.get()));
    ASSERT_EQ(on_point->queued().body, CommandRecord::Body::Turn);
    EXPECT_NEAR(on_point->queuedTurnTo(), (Vector2D(-18.0, 10.0) - Vector2D(-43.0, 0.0)).th().degree(), 1.0);
    EXPECT_TRUE(on_point->neckAs<rcsc::Neck_TurnToBall>());

    struct Case {
        const char* what;
        Vector2D self;
        double body;  // facing (-50.5, 0)
    };
    const Case cases[] = {
        {"out in front of its line", {-47.0, 0.0}, 180.0},
        {"beside the goal", {-50.5, 12.0}, -90.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto agent = goalie_scene(c.self, c.body, {-30.0, 0.0});
        agent->builder().teammate(4, {-29.5, 0.0});
        agent->builder().update();
        EXPECT_TRUE(Bhv_GoalieBasicMove().doOffensivePositioning(agent.get()));
        ASSERT_EQ(agent->queued().body, CommandRecord::Body::Dash);
        EXPECT_DOUBLE_EQ(agent->queued().dash_power, 100.0);
        EXPECT_NEAR(agent->queued().dash_dir, 0.0, 1e-9);
        EXPECT_TRUE(agent->neckAs<rcsc::Neck_TurnToBall>());
    }
}

// The sweeper's dash power before the ball's place counts: full power more than 2 m off its
// point's x; out of play, within 3 m of the point, half of what its recovery carries.
TEST(GoalieBasicMove, OffensiveDashPowerNearItsPoint)
{
    const rcsc::ServerParam& SP = rcsc::ServerParam::i();
    struct Case {
        const char* what;
        rcsc::GameMode::Type mode;
        Vector2D target;
        double sustainable_rate;  // < 0: that fraction of the maximum power
    };
    const Case cases[] = {
        {"in play, 2.5 m off in x", rcsc::GameMode::PlayOn, {-47.5, 0.0}, -1.0},
        {"out of play, 2.5 m off in x", rcsc::GameMode::FreeKick_, {-47.5, 0.0}, -1.0},
        {"out of play, 2.7 m away", rcsc::GameMode::FreeKick_, {-49.0, 2.5}, 0.5},
        {"out of play, 3.6 m away", rcsc::GameMode::FreeKick_, {-49.0, 3.5}, 1.0},
        {"in play, 2.7 m away", rcsc::GameMode::PlayOn, {-49.0, 2.5}, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto agent = goalie_scene({-50.0, 0.0}, 0.0, {10.0, 0.0});
        agent->builder().mode(c.mode, c.mode == rcsc::GameMode::PlayOn ? rcsc::NEUTRAL : rcsc::RIGHT).update();
        const double sustainable
            = agent->world().self().playerType().staminaIncMax() * agent->world().self().recovery();
        const double power = Bhv_GoalieBasicMove().getOffensiveMoveDashPower(agent.get(), c.target);
        EXPECT_DOUBLE_EQ(power, c.sustainable_rate < 0.0 ? -c.sustainable_rate * SP.maxDashPower()
                                                         : c.sustainable_rate * sustainable);
    }
}

// The goalie's dash power within 3 m of its point's x, for a ball between x = -30 and the
// penalty area: the recovery's power for a ball out wide (beyond 20 m) or, tired, 0.7 of it;
// full power for an opponent at the ball; else 0.6 of full power. A ball at x = -30 already
// counts as this near; one exactly 15 m off the axis in the area counts as out wide.
TEST(GoalieBasicMove, BasicDashPowerForABallBeforeTheArea)
{
    const rcsc::ServerParam& SP = rcsc::ServerParam::i();
    struct Case {
        const char* what;
        Vector2D ball;
        Vector2D ball_vel;
        double opponent_dist;  // ahead of the ball; 0: none
        double stamina_rate;
        double sustainable_rate;  // < 0: that fraction of the maximum power
    };
    const Case cases[] = {
        {"22 m off the axis", {-33.0, 22.0}, {0.0, 0.0}, 0.0, 1.0, 1.0},
        {"19 m off the axis", {-33.0, 19.0}, {0.0, 0.0}, 0.0, 1.0, -0.6},
        {"an opponent at it", {-33.0, 0.0}, {0.0, 0.0}, 0.5, 1.0, -1.0},
        {"an opponent 3 cycles away", {-33.0, 0.0}, {0.0, 0.0}, 3.0, 1.0, -1.0},
        {"an opponent 4 cycles away", {-33.0, 0.0}, {0.0, 0.0}, 4.0, 1.0, -0.6},
        {"loose, tired", {-33.0, 0.0}, {0.0, 0.0}, 0.0, 0.6, 0.7},
        {"loose, rolling out at 1.0", {-33.0, 0.0}, {1.0, 0.0}, 0.0, 1.0, -0.6},
        {"at x = -30", {-30.0, 0.0}, {0.0, 0.0}, 0.0, 1.0, -0.6},
        {"at x = -29.5", {-29.5, 0.0}, {0.0, 0.0}, 0.0, 1.0, 1.0},
        {"in the area 15 m off the axis", {-40.0, 15.0}, {0.0, 0.0}, 0.0, 1.0, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto agent = goalie_scene({-50.0, 2.0}, 0.0, c.ball, c.ball_vel);
        agent->builder().selfStamina(c.stamina_rate * SP.staminaMax());
        if (c.opponent_dist > 0.0) agent->builder().opponent(9, c.ball + Vector2D(c.opponent_dist, 0.0));
        agent->builder().update();
        const double sustainable
            = agent->world().self().playerType().staminaIncMax() * agent->world().self().recovery();
        const double power = Bhv_GoalieBasicMove().getBasicDashPower(agent.get(), {-50.9, 2.0});
        EXPECT_DOUBLE_EQ(power, c.sustainable_rate < 0.0 ? -c.sustainable_rate * SP.maxDashPower()
                                                         : c.sustainable_rate * sustainable);
    }
}

// The whole move: on its point, drifting past it, with an opponent on the ball 21 m away,
// the goalie's answer is the stop (nothing after it in the move's order overrides it).
TEST(GoalieBasicMove, TheMoveStopsOnItsPointWhenDriftingPast)
{
    auto agent = goalie_scene({-50.9, 0.1}, 90.0, {-30.0, 0.0});
    agent->builder().selfVel({0.0, 0.5});
    agent->builder().opponent(9, {-29.5, 0.0}).body(180.0);
    agent->builder().update();
    ASSERT_TRUE(agent->world().existKickableOpponent());
    EXPECT_TRUE(agent->run(Bhv_GoalieBasicMove()));
    ASSERT_EQ(agent->queued().body, CommandRecord::Body::Dash);
    // Against the drift along +y: a backward push along the body facing +y.
    EXPECT_LT(agent->queued().dash_power * AngleDeg::cos_deg(agent->queued().dash_dir), 0.0);
}

// A tired goalie keeps its recovery on every move of its own: the sweeper's run out, the stop
// on its point and the one-on-one interception dash no harder than the stamina above the
// recovery threshold allows (30 here), where the unsaved move would dash far harder.
TEST(GoalieBasicMove, ATiredGoalieKeepsItsRecovery)
{
    const rcsc::ServerParam& SP = rcsc::ServerParam::i();
    const double room = 30.0;
    const double stamina = SP.recoverDecThrValue() + 1.0 + room;

    // The sweeper 20 m behind its point in x, a teammate holding the ball at the centre line.
    auto sweeper = goalie_scene({-50.0, 0.0}, 0.0, {10.0, 0.0});
    sweeper->builder().selfStamina(stamina).teammate(4, {10.5, 0.0});
    sweeper->builder().update();
    ASSERT_TRUE(Bhv_GoalieBasicMove().doOffensivePositioning(sweeper.get()));
    ASSERT_EQ(sweeper->queued().body, CommandRecord::Body::Dash);
    EXPECT_NEAR(sweeper->queued().dash_power, room, 1e-6);

    // On its point, drifting on along its body at 0.4: the stop would take a dash of 66.
    auto drifting = goalie_scene({-50.9, 0.0}, 90.0, {-30.0, 0.0});
    drifting->builder().selfStamina(stamina).selfVel({0.0, 0.4});
    drifting->builder().update();
    ASSERT_TRUE(Bhv_GoalieBasicMove().doStopAtMovePoint(drifting.get(), {-50.9, 0.1}));
    ASSERT_EQ(drifting->queued().body, CommandRecord::Body::Dash);
    EXPECT_NEAR(std::fabs(drifting->queued().dash_power), room, 1e-6);

    // A lone dribbler under two metres in front of the goalie: the interception, saving.
    auto duel = goalie_scene({-45.0, 0.0}, 0.0, {-43.3, 0.3});
    duel->builder().selfStamina(stamina).opponent(9, {-42.9, 0.3}).body(180.0);
    duel->builder().teammate(2, {-20.0, 10.0});
    duel->builder().teammate(3, {-20.0, -10.0});
    duel->builder().update();
    ASSERT_TRUE(duel->world().existKickableOpponent());
    ASSERT_LE(duel->world().interceptTable().selfReachCycle(), 3);
    ASSERT_TRUE(Bhv_GoalieBasicMove().doOneByOne(duel.get()));
    ASSERT_EQ(duel->queued().body, CommandRecord::Body::Dash);
    EXPECT_NEAR(duel->queued().dash_power, room, 1e-6);
    EXPECT_TRUE(duel->neckAs<rcsc::Neck_TurnToBall>());
}
