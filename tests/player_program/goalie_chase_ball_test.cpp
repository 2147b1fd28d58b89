// The goalie's chase: when a ball counts as a shot at our goal, the interception when the
// ball line never meets the goalie's line, and the dash along the body line to a catch point.
#include "program_fixture.h"
#include "recording_agent.h"

#include "defence/bhv_danger_area_tackle.h"
#include "defence/bhv_goalie_chase_ball.h"

#include <rcsc/action/body_intercept.h>
#include <rcsc/action/neck_turn_to_ball.h>
#include <rcsc/game/game_mode.h>
#include <rcsc/param/server_param.h>
#include <rcsc/player/intercept_table.h>

#include <gtest/gtest.h>

#include <string>

using rcsc::CommandRecord;
using rcsc::Vector2D;
using rcsc_test::RecordingAgent;

// A shot is a ball heading into the goal mouth (or lying at it) that nobody can kick; a ball
// rolling (nearly) parallel to the goal line is none, and asks no y of a line without one.
TEST(GoalieChaseBall, ShootMovingBall)
{
    const struct {
        const char* name;
        Vector2D ball;
        Vector2D vel;
        bool opponent_on_ball;
        bool expected;
    } cases[] = {
        {"still at the goal mouth", {-47.0, 5.0}, {0.0, 0.0}, false, true},
        {"still, too far out", {-45.0, 5.0}, {0.0, 0.0}, false, false},
        {"rolling into the goal", {-45.0, 0.0}, {-2.0, 0.3}, false, true},
        {"rolling wide of the post", {-45.0, 0.0}, {-2.0, 3.0}, false, false},
        {"kickable by an opponent", {-45.0, 0.0}, {-2.0, 0.3}, true, false},
        {"nearly parallel to the goal line", {-45.0, -3.0}, {0.15, 2.5}, false, false},
        {"nearly parallel, toward the goal", {-41.0, -3.0}, {-0.12, -2.5}, false, false},
        {"outside the shot zone", {-30.0, 0.0}, {-2.5, 0.0}, false, false},
    };
    for (const auto& c : cases) {
        RecordingAgent agent(rcsc::LEFT, 1, true);
        agent.builder().self({-50.0, 0.0}, 0.0).ball(c.ball, c.vel);
        if (c.opponent_on_ball) agent.builder().opponent(9, c.ball + Vector2D(0.5, 0.0));
        agent.builder().update();
        EXPECT_EQ(Bhv_GoalieChaseBall::is_ball_shoot_moving(&agent), c.expected) << c.name;
    }
}

// The chase situation outside play_on is never one; a ball at our goal with a teammate on
// it is left to the teammate; a loose ball at the goal that the goalie reaches first is one.
TEST(GoalieChaseBall, ChaseSituation)
{
    const struct {
        const char* name;
        rcsc::GameMode::Type mode;
        Vector2D ball;
        bool teammate_on_ball;
        bool expected;
    } cases[] = {
        {"loose ball at the goal", rcsc::GameMode::PlayOn, {-48.0, 2.0}, false, true},
        {"teammate on the ball", rcsc::GameMode::PlayOn, {-48.0, 2.0}, true, false},
        {"not in play", rcsc::GameMode::GoalKick_, {-48.0, 2.0}, false, false},
        {"far out of the area", rcsc::GameMode::PlayOn, {-20.0, 0.0}, false, false},
    };
    for (const auto& c : cases) {
        RecordingAgent agent(rcsc::LEFT, 1, true);
        agent.builder().mode(c.mode, c.mode == rcsc::GameMode::PlayOn ? rcsc::NEUTRAL : rcsc::LEFT);
        agent.builder().self({-50.0, 0.0}, 0.0).ball(c.ball);
        if (c.teammate_on_ball) agent.builder().teammate(3, c.ball + Vector2D(0.4, 0.0));
        agent.builder().opponent(9, {-25.0, 0.0});
        agent.builder().update();
        EXPECT_EQ(Bhv_GoalieChaseBall::is_ball_chase_situation(&agent), c.expected) << c.name;
    }
}

// An opponent on a ball that rolls parallel to the goalie's line (outside the area): the two
// lines never meet, so the crossing counts as out of range and the goalie intercepts (the
// very command of the interception) instead of sliding to an invalid point.
TEST(GoalieChaseBall, NoCrossingOfTheGoalieLineIntercepts)
{
    RecordingAgent agent(rcsc::LEFT, 1, true);
    agent.builder().self({-50.0, 0.0}, 0.0).ball({-30.0, 0.0}, {0.0, 1.0});
    agent.builder().opponent(9, {-30.4, -0.3});
    agent.builder().update();
    ASSERT_TRUE(agent.world().existKickableOpponent());

    EXPECT_TRUE(agent.run(Bhv_GoalieChaseBall()));
    const CommandRecord chase = agent.queued();
    EXPECT_TRUE(agent.neckAs<rcsc::Neck_TurnToBall>());

    agent.clear();
    ASSERT_TRUE(agent.run(rcsc::Body_Intercept2009(false, Vector2D::INVALIDATED)));
    const CommandRecord intercept = agent.queued();
    ASSERT_NE(intercept.body, CommandRecord::Body::None);
    EXPECT_EQ(chase.body, intercept.body);
    EXPECT_DOUBLE_EQ(chase.dash_power, intercept.dash_power);
    EXPECT_DOUBLE_EQ(chase.dash_dir, intercept.dash_dir);
    EXPECT_DOUBLE_EQ(chase.turn_moment, intercept.turn_moment);
}

// Along the body line without turning when the target lies on it (ahead or straight
// behind), else the smaller turn for a forward or a back dash; the powers from the stamina.
TEST(GoalieChaseBall, GoToCatchPoint)
{
    const struct {
        const char* name;
        Vector2D target;
        double stamina;
        CommandRecord::Body body;
        double dash_power;  // as sent
        double dash_dir;
        double turn;
    } cases[] = {
        {"ahead", {-45.0, 0.0}, 8000.0, CommandRecord::Body::Dash, 100.0, 0.0, 0.0},
        {"ahead, little stamina", {-45.0, 0.0}, 30.0, CommandRecord::Body::Dash, 80.0, 0.0, 0.0},
        {"straight behind", {-52.0, 0.0}, 8000.0, CommandRecord::Body::Dash, 100.0, 180.0, 0.0},
        {"behind, little stamina", {-52.0, 0.0}, 0.0, CommandRecord::Body::Dash, 25.0, 180.0, 0.0},
        {"front left", {-47.0, 3.0}, 8000.0, CommandRecord::Body::Turn, 0.0, 0.0, 45.0},
        {"back left", {-53.0, 3.0}, 8000.0, CommandRecord::Body::Turn, 0.0, 0.0, -45.0},
        {"abeam", {-50.0, 5.0}, 8000.0, CommandRecord::Body::Turn, 0.0, 0.0, -90.0},
    };
    for (const auto& c : cases) {
        RecordingAgent agent(rcsc::LEFT, 1, true);
        agent.builder().self({-50.0, 0.0}, 0.0).selfStamina(c.stamina).ball({-40.0, 0.0}).update();
        Bhv_GoalieChaseBall().doGoToCatchPoint(&agent, c.target);
        const CommandRecord& q = agent.queued();
        ASSERT_EQ(q.body, c.body) << c.name;
        if (c.body == CommandRecord::Body::Dash) {
            EXPECT_NEAR(q.dash_power, c.dash_power, 1e-9) << c.name;
            EXPECT_NEAR(q.dash_dir, c.dash_dir, 1e-9) << c.name;
        } else {
            EXPECT_NEAR(q.turn_moment, c.turn, 1e-9) << c.name;
        }
        EXPECT_TRUE(agent.neckAs<rcsc::Neck_TurnToBall>()) << c.name;
    }
}

// A shot that an opponent standing in its path reaches first is not the goalie's to chase.
TEST(GoalieChaseBall, NoChaseOfAShotAnOpponentReachesFirst)
{
    RecordingAgent agent(rcsc::LEFT, 1, true);
    agent.builder().self({-50.0, 0.0}, 0.0).ball({-41.0, 0.0}, {-1.5, 0.0});
    agent.builder().opponent(9, {-43.0, 0.5});
    agent.builder().update();
    ASSERT_TRUE(Bhv_GoalieChaseBall::is_ball_shoot_moving(&agent));
    ASSERT_GE(agent.world().interceptTable().selfReachCycle(),
              agent.world().interceptTable().opponentReachCycle() + 2);
    EXPECT_FALSE(Bhv_GoalieChaseBall::is_ball_chase_situation(&agent));
}

// The chase starts with the tackles: the danger-area clearance of a ball over our line in
// front of the goalie, and the goalie's own tackle of a ball behind it rolling in.
TEST(GoalieChaseBall, TacklesABallGoingInFirst)
{
    {
        const Vector2D ball(-51.5, 5.0);
        const Vector2D self = ball - Vector2D::polar2vector(1.95, 110.0);
        RecordingAgent agent(rcsc::LEFT, 1, true);
        agent.builder().self(self, 110.0).ball(ball, {-0.8, 0.2}).update();
        RecordingAgent alone(rcsc::LEFT, 1, true);
        alone.builder().self(self, 110.0).ball(ball, {-0.8, 0.2}).update();
        ASSERT_TRUE(alone.run(Bhv_DangerAreaTackle(0.85)));

        EXPECT_TRUE(agent.run(Bhv_GoalieChaseBall()));
        ASSERT_EQ(agent.queued().body, CommandRecord::Body::Tackle);
        EXPECT_DOUBLE_EQ(agent.queued().tackle_dir, alone.queued().tackle_dir);
    }
    {
        // Behind the goalie: no tackle probability, the goal-line tackle pushes it out.
        RecordingAgent agent(rcsc::LEFT, 1, true);
        agent.builder().self({-51.5, 0.0}, 0.0).ball({-52.5, 1.0}, {-0.8, 0.0}).update();
        ASSERT_FALSE(agent.world().self().isKickable());
        ASSERT_EQ(agent.world().self().tackleProbability(), 0.0);
        EXPECT_TRUE(agent.run(Bhv_GoalieChaseBall()));
        ASSERT_EQ(agent.queued().body, CommandRecord::Body::Tackle);
        EXPECT_NEAR(agent.queued().tackle_dir, 0.0, 1e-9);
    }
}

// An opponent on a ball whose line crosses the goalie's line far out of the penalty area's
// width: the goalie intercepts (the very command of the interception) instead of sliding.
TEST(GoalieChaseBall, CrossingBeyondTheAreaIntercepts)
{
    RecordingAgent agent(rcsc::LEFT, 1, true);
    agent.builder().self({-50.0, 0.0}, 0.0).ball({-30.0, 20.0}, {-1.0, 0.1});
    agent.builder().opponent(9, {-29.6, 20.0});
    agent.builder().update();
    ASSERT_TRUE(agent.world().existKickableOpponent());

    EXPECT_TRUE(agent.run(Bhv_GoalieChaseBall()));
    const CommandRecord chase = agent.queued();

    agent.clear();
    ASSERT_TRUE(agent.run(rcsc::Body_Intercept2009(false, Vector2D::INVALIDATED)));
    const CommandRecord intercept = agent.queued();
    ASSERT_NE(intercept.body, CommandRecord::Body::None);
    EXPECT_EQ(chase.body, intercept.body);
    EXPECT_DOUBLE_EQ(chase.dash_power, intercept.dash_power);
    EXPECT_DOUBLE_EQ(chase.turn_moment, intercept.turn_moment);
}

// A ball at rest in the area away from the goal mouth is the goalie's when it is at most 2 m
// farther from it than the nearest opponent, counted from the intercept table's reach point.
TEST(GoalieChaseBall, ChaseSituationInTheAreaComparesTheOpponentsDistance)
{
    const struct {
        const char* name;
        Vector2D self;
        Vector2D opponent;
        bool expected;
    } cases[] = {
        // the opponent runs away from the ball: it reaches it no sooner than two cycles
        // before the goalie, though it stands 1.5 m from it and the goalie 4.3 m
        {"opponent nearer by more than 2 m", {-44.0, 8.5}, {-38.5, 10.0}, false},
        {"goalie nearer", {-43.0, 9.0}, {-35.0, 10.0}, true},
        {"no opponent near", {-45.0, 7.0}, {-10.0, 30.0}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingAgent agent(rcsc::LEFT, 1, true);
        agent.builder().self(c.self, 0.0).ball({-40.0, 10.0});
        agent.builder().opponent(9, c.opponent).body(0.0).vel({1.0, 0.0});
        agent.builder().update();
        const rcsc::InterceptTable& table = agent.world().interceptTable();
        ASSERT_LT(table.selfReachCycle() - 2, table.opponentReachCycle());
        EXPECT_EQ(Bhv_GoalieChaseBall::is_ball_chase_situation(&agent), c.expected);
    }
}

// A shot rolling straight along the goalie's line from far out, met only beyond the area's
// buffer: the goalie goes to the ball's line itself (a dash straight ahead along it).
TEST(GoalieChaseBall, ShotOnTheGoaliesLineMetOutsideTheBufferGoesToTheBall)
{
    RecordingAgent agent(rcsc::LEFT, 1, true);
    agent.builder().self({-50.0, 0.3}, 0.0).ball({-20.0, 0.0}, {-2.0, 0.0});
    agent.builder().update();
    EXPECT_TRUE(agent.run(Bhv_GoalieChaseBall()));
    ASSERT_EQ(agent.queued().body, CommandRecord::Body::Dash);
    EXPECT_GT(agent.queued().dash_power, 0.0);
}

// The bounds of a shot: the goalie within 30 m of the ball, the ball inside x = -40 and 15 m
// of the axis, faster than 0.5 and rolling on to 2 m short of the goal line at least; a ball
// hardly moving in x counts only inside x = -46 and G + 2 of the axis.
TEST(GoalieChaseBall, ShootMovingBallBounds)
{
    const double G = rcsc::ServerParam::i().goalHalfWidth();
    const struct {
        const char* name;
        Vector2D self;
        Vector2D ball;
        Vector2D vel;
        bool expected;
    } cases[] = {
        {"goalie 20 m away", {-25.0, 0.0}, {-45.0, 0.0}, {-2.0, 0.3}, true},
        {"goalie 33 m away", {-12.0, 0.0}, {-45.0, 0.0}, {-2.0, 0.3}, false},
        {"ball 14 m off the axis, aimed at the goal", {-50.0, 0.0}, {-45.0, 14.0}, {-1.0, -1.8667}, true},
        {"ball 15.5 m off the axis, aimed at the goal", {-50.0, 0.0}, {-45.0, 15.5}, {-0.9, -1.86}, false},
        {"ball at x = -39.5", {-50.0, 0.0}, {-39.5, 0.0}, {-2.0, 0.0}, false},
        {"speed 0.6", {-50.0, 0.0}, {-45.0, 0.0}, {-0.6, 0.0}, true},
        {"speed 0.4, still reaching the goal line", {-50.0, 0.0}, {-45.0, 0.0}, {-0.4, 0.0}, false},
        {"stops 1.5 m short of the goal line", {-50.0, 0.0}, {-41.0, 0.0}, {-0.6, 0.0}, true},
        {"stops 2.3 m short of the goal line", {-50.0, 0.0}, {-41.0, 0.0}, {-0.55, 0.0}, false},
        {"still, beside the goal mouth", {-50.0, 0.0}, {-47.0, G + 2.5}, {0.0, 0.0}, false},
        {"rolling across the goal mouth", {-50.0, 0.0}, {-47.0, 3.0}, {0.05, 1.0}, true},
    };
    for (const auto& c : cases) {
        RecordingAgent agent(rcsc::LEFT, 1, true);
        agent.builder().self(c.self, 0.0).ball(c.ball, c.vel);
        agent.builder().update();
        EXPECT_EQ(Bhv_GoalieChaseBall::is_ball_shoot_moving(&agent), c.expected) << c.name;
    }
}

// The chase situation's rules, each on its bound. By the goal (the ball next cycle inside
// x = -44.5 and G + 6 of the axis) the goalie goes within 4 m and 3 cycles of the ball, or
// when it is first, or when the opponents need more than 6 cycles. Elsewhere it needs a
// reach point inside the penalty area by a margin growing with the ball's distance, and a
// lead over the opponents of less than 2 cycles behind them at worst.
TEST(GoalieChaseBall, ChaseSituationBounds)
{
    const struct {
        const char* name;
        Vector2D self;
        Vector2D ball;
        Vector2D vel;
        bool opponent;
        Vector2D opponent_pos;
        int self_min;  // the intercept table's reach cycles of the scene
        int opp_min;
        bool expected;
    } cases[] = {
        {"by the goal, 3 m and 3 cycles away", {-50, 0}, {-47, 0}, {0, 0}, true, {-46.5, 0.3}, 3, 0, true},
        {"by the goal, 4.5 m away", {-51.5, 0}, {-47, 0}, {0, 0}, true, {-46.5, 0.3}, 5, 0, false},
        {"by the goal, rolling out of its box", {-47, 0}, {-44.8, 0}, {0.4, 0}, true, {-44.3, 0.4}, 3, 0, false},
        {"by the goal, opponents 7 cycles away", {-50, 0}, {-45, 9}, {0, 0}, true, {-38.5, 9}, 11, 7, true},
        {"by the goal, opponents 6 cycles away", {-50, 0}, {-45, 9}, {0, 0}, true, {-39, 9}, 11, 6, false},
        {"13.5 m off the axis, opponents 8 cycles away", {-50, 0}, {-45, 13.5}, {0, 0}, true, {-37, 13.5}, 15, 8,
         false},
        {"loose at x = -39, 12 m away", {-50, 0}, {-39, 5}, {0, 0}, false, {}, 13, 1000, true},
        {"loose at x = -38, 13 m away", {-50, 0}, {-38, 5}, {0, 0}, false, {}, 14, 1000, false},
        {"loose 16.5 m off the axis", {-50, 0}, {-45, 16.5}, {0, 0}, false, {}, 18, 1000, true},
        {"loose 17.5 m off the axis", {-50, 0}, {-45, 17.5}, {0, 0}, false, {}, 19, 1000, false},
        {"one cycle behind the opponent", {-50, 0}, {-40, 10}, {0, 0}, true, {-26, 10}, 15, 14, true},
        {"two cycles behind the opponent", {-50, 0}, {-40, 10}, {0, 0}, true, {-27, 10}, 15, 13, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingAgent agent(rcsc::LEFT, 1, true);
        agent.builder().self(c.self, 0.0).ball(c.ball, c.vel);
        if (c.opponent) agent.builder().opponent(9, c.opponent_pos);
        agent.builder().update();
        ASSERT_EQ(agent.world().interceptTable().selfReachCycle(), c.self_min);
        ASSERT_EQ(agent.world().interceptTable().opponentReachCycle(), c.opp_min);
        EXPECT_EQ(Bhv_GoalieChaseBall::is_ball_chase_situation(&agent), c.expected);
    }

    // A teammate able to kick the ball in the area, no opponent at it: left to the teammate.
    RecordingAgent mate(rcsc::LEFT, 1, true);
    mate.builder().self({-50.0, 0.0}, 0.0).ball({-40.0, 10.0});
    mate.builder().teammate(3, {-39.6, 10.0});
    mate.builder().update();
    ASSERT_TRUE(mate.world().existKickableTeammate());
    EXPECT_FALSE(Bhv_GoalieChaseBall::is_ball_chase_situation(&mate));
}

// A ball the goalie reaches inside its area is intercepted and the chase is done; the
// interception keeps the recovery only when the ball's line passes within the catchable
// area of the goalie (the stamina here is 50 above where recovery starts to fall, so that
// the two interceptions differ): the very command of that interception.
TEST(GoalieChaseBall, InterceptionInsideTheAreaKeepsTheRecoveryOnTheBallsLine)
{
    const double low = rcsc::ServerParam::i().recoverDecThrValue() + 50.0;
    struct Case {
        const char* what;
        Vector2D ball;
        Vector2D vel;
        bool saves;
    };
    const Case cases[] = {
        {"rolling straight at the goalie", {-44.0, 0.0}, {-0.5, 0.0}, true},
        {"crossing 6 m in front", {-44.0, -3.0}, {0.0, 0.3}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingAgent agents[3] = {RecordingAgent(rcsc::LEFT, 1, true), RecordingAgent(rcsc::LEFT, 1, true),
                                    RecordingAgent(rcsc::LEFT, 1, true)};
        for (RecordingAgent& agent : agents) {
            agent.builder().self({-50.0, 0.0}, 0.0).selfStamina(low).ball(c.ball, c.vel);
            agent.builder().update();
        }
        EXPECT_TRUE(agents[0].run(Bhv_GoalieChaseBall()));
        agents[1].run(rcsc::Body_Intercept2009(c.saves, Vector2D::INVALIDATED));
        agents[2].run(rcsc::Body_Intercept2009(!c.saves, Vector2D::INVALIDATED));
        const auto same = [](const CommandRecord& a, const CommandRecord& b) {
            return a.body == b.body && a.dash_power == b.dash_power && a.dash_dir == b.dash_dir
                   && a.turn_moment == b.turn_moment;
        };
        ASSERT_FALSE(same(agents[1].queued(), agents[2].queued()));
        EXPECT_TRUE(same(agents[0].queued(), agents[1].queued()));
        EXPECT_TRUE(agents[0].neckAs<rcsc::Neck_TurnToBall>());
    }
}
