// The opponents' goal kick: the chase of a ball leaving their penalty area, the wait at the
// area's edge where the ball comes out, the coach's marking, and the way home drawn toward
// the ball's side and kept out of the area.
#include "queued_heading.h"
#include "recording_agent.h"

#include "defence/bhv_set_play.h"
#include "defence/bhv_their_goal_kick_move.h"

#include <rcsc/action/neck_turn_to_ball_or_scan.h>
#include <rcsc/param/server_param.h>

#include <gtest/gtest.h>

#include <optional>

using rcsc::CommandRecord;
using rcsc::GameMode;
using rcsc::Vector2D;
using rcsc_test::RecordingAgent;
using rcsc_test::angle_diff;

namespace {

// Player 7 of the left team at the opponents' goal kick, five cycles in.
void their_goal_kick(RecordingAgent& agent, const Vector2D& self, double body, const Vector2D& ball,
                     const Vector2D& ball_vel = Vector2D(0.0, 0.0))
{
    agent.builder().mode(GameMode::GoalKick_, rcsc::RIGHT, 5).self(self, body).ball(ball, ball_vel);
}

}  // namespace

// The theirPenaltyAreaLineX is 36, the penalty area's half width 20.16 and the goal area's
// 9.16 with the default parameters; each case names the point the player must head for.
TEST(TheirGoalKickMove, WaitsWhereTheBallComesOutOrGoesHome)
{
    const rcsc::ServerParam& sp = rcsc::ServerParam::i();
    ASSERT_DOUBLE_EQ(sp.theirPenaltyAreaLineX(), 36.0);
    const double edge_x = sp.theirPenaltyAreaLineX() - 0.76;
    const double outside_y = sp.penaltyAreaHalfWidth() + 0.5;
    struct Case {
        const char* name;
        Vector2D ball;
        Vector2D ball_vel;
        Vector2D self;
        Vector2D home;
        std::optional<Vector2D> mate;
        Vector2D expected;
        int mate_count = 0;  // cycles since the teammate was seen
    };
    const Case cases[] = {
        // the ball placed on the goal-kick spot: home, drawn 40 % of the way to the ball's y
        // because home lies on the other side
        {"placed ball, home on the other side", {47.0, 5.0}, {}, {20.0, -15.0}, {30.0, -15.0}, {}, {30.0, -7.0}},
        // a home not beyond x 25 keeps its y
        {"placed ball, home at x 25", {47.0, 5.0}, {}, {20.0, -15.0}, {25.0, -15.0}, {}, {25.0, -15.0}},
        // a ball on the middle line is on neither side: a wide home keeps its y
        {"placed ball on the middle line, home wide", {47.0, 0.0}, {}, {20.0, -15.0}, {30.0, -15.0}, {}, {30.0, -15.0}},
        // a home on the ball's side and wide keeps its y
        {"placed ball, home wide on its side", {47.0, 9.0}, {}, {20.0, 5.0}, {30.0, 15.0}, {}, {30.0, 15.0}},
        // home in front of the goal while the player stands inside the area: out at its side
        {"inside the area", {47.0, 5.0}, {}, {40.0, -3.0}, {40.0, 0.0}, {}, {40.0, -outside_y}},
        {"inside the area near its side", {47.0, 5.0}, {}, {37.0, -18.0}, {40.0, 0.0}, {}, {40.0, -outside_y}},
        // a home on the area's side line is not in front of the goal: kept
        {"inside the area, home on its side line", {47.0, 5.0}, {}, {44.0, 17.0}, {40.0, sp.penaltyAreaHalfWidth()},
         {}, {40.0, sp.penaltyAreaHalfWidth()}},
        // a ball at rest off the goal area: wait at the area's edge level with it
        {"ball beside the goal area", {40.0, 15.0}, {}, {25.0, 10.0}, {20.0, -10.0}, {}, {edge_x, 15.0}},
        // beside the goal area on the goal line, or in front of it: the same edge point
        {"ball on the goal line beside the goal area", {47.0, 15.0}, {}, {25.0, 10.0}, {20.0, -10.0}, {},
         {edge_x, 15.0}},
        {"ball in front of the goal area", {40.0, 5.0}, {}, {25.0, 10.0}, {20.0, -10.0}, {}, {edge_x, 5.0}},
        // ... unless a teammate is nearer to that point: home
        {"teammate nearer to the edge point", {40.0, 15.0}, {}, {25.0, 10.0}, {20.0, -10.0}, Vector2D(34.0, 14.0),
         {20.0, -10.0}},
        // ... seen within the last 10 cycles
        {"teammate nearer, seen 10 cycles ago", {40.0, 15.0}, {}, {25.0, 10.0}, {20.0, -10.0}, Vector2D(34.0, 14.0),
         {20.0, -10.0}, 10},
        {"teammate nearer, seen 11 cycles ago", {40.0, 15.0}, {}, {25.0, 10.0}, {20.0, -10.0}, Vector2D(34.0, 14.0),
         {edge_x, 15.0}, 11},
        // a ball at rest deep in the area but wider than 2 m beyond the goal area: the edge point
        {"ball deep, 2.8 m wider than the goal area", {47.0, 12.0}, {}, {25.0, 10.0}, {20.0, -10.0}, {},
         {edge_x, 12.0}},
        // ... but one exactly as near leaves it to the player
        {"teammate as near to the edge point", {40.0, 15.0}, {}, {edge_x, 20.0}, {20.0, -10.0}, Vector2D(edge_x, 10.0),
         {edge_x, 15.0}},
        // inside the area already: to the area's side instead of back through the ball's way
        {"inside, waiting at the side", {40.0, 15.0}, {}, {40.0, 5.0}, {20.0, -10.0}, {},
         {edge_x, sp.penaltyAreaHalfWidth() - 0.5}},
        {"just inside the area's line", {40.0, 15.0}, {}, {35.6, 17.0}, {20.0, -10.0}, {},
         {edge_x, sp.penaltyAreaHalfWidth() - 0.5}},
        // close to that point, which lies half a metre inside the side
        {"close to the side point", {40.0, 15.0}, {}, {36.0, 21.0}, {20.0, -10.0}, {},
         {edge_x, sp.penaltyAreaHalfWidth() - 0.5}},
        // on the middle line the positive side is taken
        {"inside on the middle line", {40.0, 15.0}, {}, {40.0, 0.0}, {20.0, -10.0}, {},
         {edge_x, sp.penaltyAreaHalfWidth() - 0.5}},
        // the edge point beside the area's side: just outside it
        {"edge point beyond the side", {40.0, 22.0}, {}, {30.0, 15.0}, {20.0, -10.0}, {}, {edge_x, outside_y}},
        // ... unless the player stands wider than that already
        {"edge point beyond the side, player wide", {40.0, 22.0}, {}, {30.0, outside_y + 0.3}, {20.0, -10.0}, {},
         {edge_x, 22.0}},
        // a ball rolling out: where its path leaves the grown area (x = 35.25)
        {"ball rolling out", {45.0, 5.0}, {-1.5, 0.0}, {10.0, -20.0}, {20.0, -25.0}, {}, {35.25, 5.0}},
        // a ball rolling at 0.28 m/cycle is moving: where its path leaves (x 35.25, y -4.75)
        {"ball rolling slowly out", {45.0, 5.0}, {-0.2, -0.2}, {10.0, -20.0}, {20.0, -25.0}, {}, {35.25, -4.75}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingAgent agent(rcsc::LEFT, 7);
        // facing away from every target, so that the first command is a turn toward it
        their_goal_kick(agent, c.self, -170.0, c.ball, c.ball_vel);
        if (c.mate) agent.builder().teammate(8, *c.mate).posCount(c.mate_count);
        agent.builder().update();
        EXPECT_TRUE(agent.run(Bhv_TheirGoalKickMove(c.home)));
        EXPECT_LT(angle_diff(queued_heading(agent), dir_to(agent, c.expected)), 1.5)
            << queued_heading(agent) << " vs " << dir_to(agent, c.expected);
    }
}

// A ball that leaves their penalty area and that the player reaches within 10 cycles is
// chased; one the goalie will still take inside the area, a slow one, or one too far off is not,
// and a player in front of the area does not run into it after a ball still inside.
TEST(TheirGoalKickMove, ChasesOnlyABallLeavingTheAreaWithinReach)
{
    struct Case {
        const char* name;
        Vector2D ball;
        Vector2D ball_vel;
        Vector2D self;
        bool chases;
    };
    const Case cases[] = {
        {"rolling out toward the player", {34.0, 10.0}, {-2.0, 0.5}, {22.0, 13.0}, true},
        {"rolling out too slowly", {34.0, 10.0}, {-0.15, 0.0}, {22.0, 13.0}, false},
        {"rolling out at 0.2 m/cycle", {35.2, 10.0}, {-0.2, 0.0}, {32.0, 10.0}, true},
        // the checked rectangle reaches 1 m beyond the area's negative side
        {"at the negative side's margin", {40.0, -19.8}, {0.0, -0.25}, {40.0, -24.0}, false},
        // ... and ends at their goal line
        {"over their goal line", {51.8, 5.0}, {0.3, 0.0}, {49.0, 5.0}, true},
        // met exactly 1 m before the area's line, beside the rectangle
        {"at the rectangle's front line, beside it", {35.0, 18.0}, {0.0, 0.3}, {32.0, 19.5}, true},
        // a player in front of the area stands within 0.5 m beyond its side
        {"before the area, 0.5 m beyond its side", {36.0, 18.5}, {0.0, 0.3},
         {33.0, rcsc::ServerParam::i().penaltyAreaHalfWidth() + 0.5}, true},
        {"out of reach", {40.0, 0.0}, {-0.5, 0.0}, {0.0, 0.0}, false},
        {"staying in the area", {48.0, 5.0}, {-0.5, 0.0}, {40.0, 5.0}, false},
        // beyond the narrow side of the checked rectangle, in front of a player who stands before
        // the area: left to the area's edge
        {"out at the side, player in front of the area", {40.0, 16.0}, {0.0, 1.0}, {34.5, 17.0}, false},
        {"out at the side, player beside the area", {40.0, 16.0}, {0.0, 1.0}, {37.0, 24.0}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingAgent agent(rcsc::LEFT, 7);
        their_goal_kick(agent, c.self, 0.0, c.ball, c.ball_vel);
        agent.builder().update();
        const int reach = agent.world().interceptTable().selfReachCycle();
        EXPECT_EQ(Bhv_TheirGoalKickMove({20.0, 0.0}).doChaseBall(&agent), c.chases) << "reach " << reach;
        if (c.chases) {
            EXPECT_GE(reach, 3);  // a reach of a few cycles, not the next one
            EXPECT_NE(agent.queued().body, CommandRecord::Body::None);
            ASSERT_TRUE(agent.neckAs<rcsc::Neck_TurnToBallOrScan>());
            EXPECT_EQ(agent.neckAs<rcsc::Neck_TurnToBallOrScan>()->countThr(), -1);
        } else {
            EXPECT_EQ(agent.queued().body, CommandRecord::Body::None);
        }
    }
}

// A marker message of the coach is followed at the goal kick while it is recent; an old one
// is not, and the player takes its place at the area's edge instead.
TEST(TheirGoalKickMove, FollowsOnlyARecentMarkerMessage)
{
    const Vector2D opponent(30.0, 0.0);
    const Vector2D ball(40.0, 15.0);
    const Vector2D mark = opponent + (ball - opponent).setLengthVector(1.0);
    const Vector2D edge(rcsc::ServerParam::i().theirPenaltyAreaLineX() - 0.76, 15.0);
    const struct {
        long age;
        Vector2D expected;
    } cases[] = {{5, mark}, {149, mark}, {150, edge}, {200, edge}};
    for (const auto& c : cases) {
        RecordingAgent agent(rcsc::LEFT, 2);
        their_goal_kick(agent, {20.0, -5.0}, -170.0, ball);
        agent.builder().opponent(5, opponent);
        agent.builder().update();
        const long now = agent.world().time().cycle();
        agent.mutableAudioSensor().setFreeform("M5/////////", rcsc::GameTime(now - c.age, 0));
        EXPECT_TRUE(agent.run(Bhv_TheirGoalKickMove({20.0, -5.0})));
        EXPECT_LT(angle_diff(queued_heading(agent), dir_to(agent, c.expected)), 1.5) << "age " << c.age;
    }
}

// The set-play dispatch hands the opponents' goal kick to this move, not to the keep-away
// move of their other set plays.
TEST(TheirGoalKickMove, IsWhatTheSetPlayRunsAtTheirGoalKick)
{
    RecordingAgent agent(rcsc::LEFT, 7);
    their_goal_kick(agent, {20.0, -15.0}, -170.0, {47.0, 5.0});
    agent.builder().update();
    EXPECT_TRUE(agent.run(Bhv_SetPlay({30.0, -15.0})));
    EXPECT_LT(angle_diff(queued_heading(agent), dir_to(agent, {30.0, -7.0})), 1.5);
}

// The whole move decides every cycle: a ball leaving the area within reach is chased (with
// the interception's neck), and a ball rolling outside the widened area sends the player
// home (with the home move's neck).
TEST(TheirGoalKickMove, ExecuteChasesOrGoesHomeAndAlwaysDecides)
{
    const struct {
        const char* name;
        Vector2D ball;
        Vector2D ball_vel;
        Vector2D self;
    } cases[] = {
        {"chase", {34.0, 10.0}, {-2.0, 0.5}, {22.0, 13.0}},
        {"ball rolling outside the area", {10.0, 0.0}, {-0.5, 0.0}, {0.0, 20.0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingAgent agent(rcsc::LEFT, 7);
        their_goal_kick(agent, c.self, 0.0, c.ball, c.ball_vel);
        agent.builder().update();
        testing::internal::CaptureStdout();
        EXPECT_TRUE(agent.run(Bhv_TheirGoalKickMove({20.0, 0.0})));
        testing::internal::GetCapturedStdout();
        EXPECT_NE(agent.queued().body, CommandRecord::Body::None);
        ASSERT_TRUE(agent.neckAs<rcsc::Neck_TurnToBallOrScan>());
        EXPECT_EQ(agent.neckAs<rcsc::Neck_TurnToBallOrScan>()->countThr(), -1);
    }
}

// A ball rolling inside the penalty area grown by 0.75 m on every side is waited for where it
// leaves that area: also a ball just beside the area or just before the goal line. The player
// stands wide, so the exit point is kept as it is.
TEST(TheirGoalKickMove, TheGrownAreaReachesThreeQuartersOfAMetreBeyondEverySide)
{
    const rcsc::ServerParam& sp = rcsc::ServerParam::i();
    const double beside = sp.penaltyAreaHalfWidth() + 0.5;
    const double exit_x = sp.theirPenaltyAreaLineX() - 0.75;
    const Vector2D home(20.0, 0.0);
    const struct {
        const char* name;
        Vector2D ball;
        Vector2D self;
        bool inside;  // else the player goes home
    } cases[] = {
        {"beside the area's +y side", {45.0, beside}, {10.0, 28.0}, true},
        {"beside the area's -y side", {45.0, -beside}, {10.0, -28.0}, true},
        {"a metre beside the area", {45.0, beside + 0.5}, {10.0, 28.0}, false},
        {"just before the goal line", {52.4, 5.0}, {10.0, 28.0}, true},
        {"just before the area's front line", {35.5, 5.0}, {10.0, 28.0}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingAgent agent(rcsc::LEFT, 7);
        their_goal_kick(agent, c.self, -170.0, c.ball, {-1.5, 0.0});
        agent.builder().update();
        EXPECT_TRUE(agent.run(Bhv_TheirGoalKickMove(home)));
        const Vector2D expected = c.inside ? Vector2D(exit_x, c.ball.y) : home;
        EXPECT_LT(angle_diff(queued_heading(agent), dir_to(agent, expected)), 0.5)
            << queued_heading(agent) << " vs " << dir_to(agent, expected);
    }
}

// The player counts as at its point within 7 % of its distance from the ball, at least 1 m;
// there it turns to where the ball (creeping sideways, too slowly to count as moving) will be
// next cycle, elsewhere it runs (it faces its point, so the run is a dash).
TEST(TheirGoalKickMove, AtItsPointWithinItsShareOfTheBallDistanceItTurnsToTheBall)
{
    const rcsc::ServerParam& sp = rcsc::ServerParam::i();
    const double edge_x = sp.theirPenaltyAreaLineX() - 0.76;
    const struct {
        const char* name;
        Vector2D ball;
        Vector2D home;
        Vector2D target;
        double off;  // the player's distance from the target, along -x
        bool in_place;
    } cases[] = {
        // The edge point level with a ball at rest beside the goal area, about 17 m away:
        // within 1.2 m.
        {"edge point, 1.1 m off, ball 17 m away", {52.0, 16.0}, {20.0, 0.0}, {edge_x, 16.0}, 1.1, true},
        {"edge point, 1.3 m off, ball 17 m away", {52.0, 16.0}, {20.0, 0.0}, {edge_x, 16.0}, 1.3, false},
        // The way home with a ball at rest on the goal area, about 30 m away: within 2.1 m.
        {"home, 1.6 m off, ball 30 m away", {47.0, 5.0}, {20.0, -10.0}, {20.0, -10.0}, 1.6, true},
        {"home, 2.5 m off, ball 30 m away", {47.0, 5.0}, {20.0, -10.0}, {20.0, -10.0}, 2.5, false},
        // The ball near: within 1 m.
        {"edge point, 0.8 m off, ball 5 m away", {40.0, 15.0}, {20.0, 0.0}, {edge_x, 15.0}, 0.8, true},
        {"edge point, 1.5 m off, ball 5 m away", {40.0, 15.0}, {20.0, 0.0}, {edge_x, 15.0}, 1.5, false},
        {"home, 0.8 m off, ball 9 m away", {43.5, 8.0}, {36.0, 11.0}, {36.0, 11.0}, 0.8, true},
        {"home, 1.5 m off, ball 15 m away", {47.0, 5.0}, {35.5, 12.0}, {35.5, 12.0}, 1.5, false},
    };
    const Vector2D ball_vel(0.0, 0.15);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Vector2D self = c.target - Vector2D(c.off, 0.0);
        RecordingAgent agent(rcsc::LEFT, 7);
        their_goal_kick(agent, self, 0.0, c.ball, ball_vel);
        agent.builder().update();
        EXPECT_TRUE(agent.run(Bhv_TheirGoalKickMove(c.home)));
        if (c.in_place) {
            ASSERT_EQ(agent.queued().body, CommandRecord::Body::Turn);
            EXPECT_LT(angle_diff(queued_heading(agent), dir_to(agent, c.ball + ball_vel)), 0.1);
        } else {
            ASSERT_EQ(agent.queued().body, CommandRecord::Body::Dash);
            EXPECT_LT(angle_diff(queued_heading(agent), 0.0), 0.5);
        }
    }
}

// On the way the player turns only when its point lies more than 12 degrees off its body;
// within that it dashes on.
TEST(TheirGoalKickMove, RunsOnWithinTwelveDegreesOfItsPoint)
{
    const Vector2D home(20.0, -10.0);
    for (const double off : {8.0, 16.0}) {
        SCOPED_TRACE(off);
        RecordingAgent agent(rcsc::LEFT, 7);
        const Vector2D self(0.0, -10.0);
        their_goal_kick(agent, self, off, {47.0, 5.0});
        agent.builder().update();
        EXPECT_TRUE(agent.run(Bhv_TheirGoalKickMove(home)));
        EXPECT_EQ(agent.queued().body, off < 12.0 ? CommandRecord::Body::Dash : CommandRecord::Body::Turn);
    }
}

// The chase keeps the player's recovery: a tired player runs at no more than the stamina it
// has above the recovery threshold.
TEST(TheirGoalKickMove, TiredChaserKeepsItsRecovery)
{
    const rcsc::ServerParam& sp = rcsc::ServerParam::i();
    const double spare = 30.0;
    RecordingAgent agent(rcsc::LEFT, 7);
    their_goal_kick(agent, {22.0, 13.0}, -20.0, {34.0, 10.0}, {-2.0, 0.5});
    agent.builder().selfStamina(sp.recoverDecThrValue() + 1.0 + spare);
    agent.builder().update();
    ASSERT_TRUE(Bhv_TheirGoalKickMove({20.0, 0.0}).doChaseBall(&agent));
    ASSERT_EQ(agent.queued().body, CommandRecord::Body::Dash);
    EXPECT_GT(agent.queued().dash_power, 0.0);
    EXPECT_LE(agent.queued().dash_power, spare + 1e-6);
}
