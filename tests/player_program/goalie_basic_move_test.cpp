// The goalie's positioning on built worlds: the move point for the ball's place, the
// goal-line tackle under both tackle models, the sweeper's point, interception and
// one-on-one, the dash powers, the body correction and the goalie's neck rule.
#include "program_fixture.h"
#include "recording_agent.h"

#include "defence/bhv_goalie_basic_move.h"
#include "defence/neck_goalie_turn_neck.h"

#include <rcsc/action/neck_scan_field.h>
#include <rcsc/action/neck_turn_to_ball.h>
#include <rcsc/action/neck_turn_to_ball_or_scan.h>
#include <rcsc/action/neck_turn_to_point.h>
#include <rcsc/param/player_type.h>
#include <rcsc/param/server_param.h>

#include <gtest/gtest.h>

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
        {{-46.0, -10.0}, -50.9, -6.91, 1e-9}, // beside the goal: by the post
        {{-30.0, 20.0}, -50.9, 3.517, 0.001}, // far post narrowed twice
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
        }
    }

    // On the point's y with no opponent able to kick, it turns even with one near the ball.
    auto agent = goalie_scene({-50.9, 0.5}, 0.0, {-38.0, 3.0});
    agent->builder().opponent(9, {-33.0, 3.0});
    agent->builder().update();
    ASSERT_FALSE(agent->world().existKickableOpponent());
    EXPECT_TRUE(Bhv_GoalieBasicMove().doCorrectBodyDir(agent.get(), Vector2D(-50.9, 0.8), true));
}

TEST(GoalieBasicMove, AlwaysQueuesABodyCommand)
{
    struct Case {
        const char* what;
        rcsc::GameMode::Type mode;
        Vector2D self_pos;
        double body;
        Vector2D ball;
    };
    const Case cases[] = {
        {"on its point facing along the line", rcsc::GameMode::PlayOn, {-50.9, 0.0}, 90.0, {-20.0, 0.0}},
        {"ball far up the field", rcsc::GameMode::PlayOn, {-50.9, 0.0}, 90.0, {30.0, 20.0}},
        {"cross from the right", rcsc::GameMode::PlayOn, {-50.9, 0.0}, 0.0, {-45.0, 25.0}},
        {"their free kick near our box", rcsc::GameMode::FreeKick_, {-48.0, 4.0}, 0.0, {-35.0, -10.0}},
        {"their corner kick", rcsc::GameMode::CornerKick_, {-50.0, 0.0}, 0.0, {-51.5, -33.0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto agent = goalie_scene(c.self_pos, c.body, c.ball);
        agent->builder().mode(c.mode, c.mode == rcsc::GameMode::PlayOn ? rcsc::NEUTRAL : rcsc::RIGHT);
        agent->builder().opponent(9, c.ball + Vector2D(3.0, 1.0));
        agent->builder().update();
        EXPECT_TRUE(agent->run(Bhv_GoalieBasicMove()));
        EXPECT_NE(agent->queued().body, CommandRecord::Body::None);
        EXPECT_TRUE(agent->neckAction());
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
