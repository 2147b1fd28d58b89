// Set plays on built worlds: the coach's marker assignment, who takes our kicks, the
// indirect free kick's movers and kicker, and the free kick's kick.
#include "program_fixture.h"
#include "queued_heading.h"
#include "recording_agent.h"

#include "defence/bhv_go_to_static_ball.h"
#include "defence/bhv_prepare_set_play_kick.h"
#include "defence/bhv_set_play.h"
#include "defence/bhv_set_play_free_kick.h"
#include "defence/bhv_set_play_goal_kick.h"
#include "defence/bhv_set_play_indirect_free_kick.h"
#include "defence/bhv_set_play_kick_in.h"
#include "defence/bhv_set_play_kick_off.h"
#include "defence/bhv_set_play_support.h"
#include "defence/bhv_zentorik_mark.h"

#include <rcsc/action/body_go_to_point.h>
#include <rcsc/action/neck_scan_field.h>
#include <rcsc/action/neck_turn_to_ball_or_scan.h>
#include <rcsc/message/say_messages.h>
#include <rcsc/param/player_type.h>
#include <rcsc/param/server_param.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using rcsc::CommandRecord;
using rcsc::GameMode;
using rcsc::Vector2D;
using rcsc_test::RecordingAgent;

namespace {

const char* const PLAYER_TYPES_TEXT =
    "(player_types (1 -1)(2 -1)(3 -1)(4 -1)(5 -1)(6 -1)(7 3)(8 -1)(9 -1)(10 -1)(11 0))";

// Runs `decide` on a fresh sight each cycle until it queues a kick, for at most `cycles`
// cycles; true when it kicked (the kick's cycle is the agent's current one).
bool kicks_within(RecordingAgent& agent, int cycles, const std::function<void()>& decide) {
    for (int cycle = 0; cycle < cycles; ++cycle) {
        agent.builder().seeNow().update();
        decide();
        if (agent.queued().body == CommandRecord::Body::Kick) return true;
        agent.newCycle();
    }
    return false;
}

// True when the queued kick sends the ball out of the kicker's reach by the next cycle: a
// ball left in reach would be the kicker's second touch in play_on.
bool ball_leaves_reach(const RecordingAgent& agent) {
    const rcsc::PlayerType& type = agent.world().self().playerType();
    const double kickable = type.playerSize() + type.kickableMargin() + rcsc::ServerParam::i().ballSize();
    return agent.effector().queuedNextBallPos().dist(agent.effector().queuedNextMyPos()) > kickable;
}

}  // namespace

namespace {

// The kickers' look-around counts and the kick-in's wait live across set plays until a kick:
// a kick near the referee's drop ball (which skips the look and the wait) resets them, so
// that a test starts from a finished look-around whatever ran before it.
template <class Behaviour>
void kick_once_when_due(GameMode::Type mode, const Vector2D& ball, double kick_dir, Behaviour&& behaviour,
                        long cycle = -1)
{
    RecordingAgent agent(rcsc::LEFT, 6);
    if (cycle >= 0) agent.builder().time(cycle);
    agent.builder()
        .mode(mode, rcsc::LEFT, 95)
        .self(ball - Vector2D::polar2vector(0.42, kick_dir), kick_dir)
        .ball(ball)
        .seeNow();
    agent.builder().teammate(8, ball + Vector2D(-10.0, 5.0));
    agent.builder().update();
    behaviour(agent);
    ASSERT_EQ(agent.queued().body, CommandRecord::Body::Kick) << "reset kick";
}

void reset_free_kick_look()
{
    kick_once_when_due(GameMode::FreeKick_, {0.0, 20.0}, 0.0,
                       [](RecordingAgent& a) { Bhv_SetPlayFreeKick({0.0, 10.0}).doKick(&a); });
}

// Also moves the remembered time of this player's last goal kick to long before any test's
// set play, so that no kick of an earlier test makes the player the kicker of its own kick.
void reset_goal_kick_look()
{
    kick_once_when_due(
        GameMode::GoalKick_, {-47.0, 9.16}, 0.0,
        [](RecordingAgent& a) { Bhv_SetPlayGoalKick({-40.0, 17.0}).doKick(&a); }, 100);
}

void reset_indirect_kick_look()
{
    kick_once_when_due(GameMode::IndFreeKick_, {0.0, 20.0}, 0.0,
                       [](RecordingAgent& a) { Bhv_SetPlayIndirectFreeKick({0.0, 10.0}).doKick(&a); });
}

void reset_kick_in_wait()
{
    kick_once_when_due(GameMode::KickIn_, {10.0, -34.0}, 90.0,
                       [](RecordingAgent& a) { Bhv_SetPlayKickIn({10.0, -20.0}).doKick(&a); });
}

// Runs `decide` each cycle (a fresh sight, the world unmoved) until it queues a kick, for at
// most `cycles` cycles: the number of cycles before the kick, -1 when none came.
int cycles_before_kick(RecordingAgent& agent, int cycles, const std::function<void()>& decide)
{
    for (int cycle = 0; cycle < cycles; ++cycle) {
        agent.builder().seeNow().update();
        decide();
        if (agent.queued().body == CommandRecord::Body::Kick) return cycle;
        agent.newCycle();
    }
    return -1;
}

}  // namespace

TEST(ZentorikMark, MarkerTextNamesTheOpponentOfEachNumber) {
    struct Case {
        const char* text;
        int unum;
        int opponent;
    };
    const Case cases[] = {
        {"M5/////////", 2, 5},   {"M5/////////", 3, 0},  {"M5/////////", 1, 0},  // the goalie reads the 'M'
        {"M////////AB", 10, 10}, {"M////////AB", 11, 11}, {"M////////AB", 9, 0},
        {"M5", 2, 5},            {"M5", 3, 0},           {"M5", 11, 0},          // beyond the text's end
        {"M19CDb23456", 2, 0},   {"M19CDb23456", 3, 9},  {"M19CDb23456", 4, 0},  // '1' and unknown letters
        {"M19CDb23456", 6, 0},   {PLAYER_TYPES_TEXT, 2, 0}, {"", 2, 0},
        {"M5/////////", 0, 0},   {"M5/////////", 12, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Bhv_ZentorikMark::assigned_opponent(c.text, c.unum), c.opponent) << c.text << " #" << c.unum;
    }
    for (int unum = 3; unum <= 11; ++unum) {
        EXPECT_EQ(Bhv_ZentorikMark::assigned_opponent("M5", unum), 0) << unum;
    }
}

namespace {

// Player 2 at the opponents' free kick with the ball at (0, 0) and marker text `text`.
struct MarkWorld {
    explicit MarkWorld(const std::string& text, long cycle = 201) : agent(rcsc::LEFT, 2) {
        agent.builder().time(cycle).mode(GameMode::FreeKick_, rcsc::RIGHT, 3).self({-20.0, 0.0}).ball({0.0, 0.0});
        agent.mutableAudioSensor().setFreeform(text, rcsc::GameTime(cycle - 5, 0));
    }
    RecordingAgent agent;
};

}  // namespace

TEST(ZentorikMark, RunsToTheAssignedOpponentUnlessThePointIsUseless) {
    struct Case {
        const char* name;
        std::string text;
        Vector2D opponent;
        Vector2D home;
        long cycle;
        bool acts;
    };
    const Case cases[] = {
        {"marks", "M5/////////", {-15.0, 5.0}, {-20.0, 0.0}, 201, true},
        {"no marker text", PLAYER_TYPES_TEXT, {-15.0, 5.0}, {-20.0, 0.0}, 201, false},
        {"assigned nobody", "M/5////////", {-15.0, 5.0}, {-20.0, 0.0}, 201, false},
        {"near the ball", "M5/////////", {0.5, 0.0}, {-20.0, 0.0}, 201, false},
        {"5 m from the ball", "M5/////////", {-6.0, 0.0}, {-20.0, 0.0}, 201, false},
        {"shoot-chance area", "M5/////////", {45.0, 3.0}, {-20.0, 0.0}, 201, false},
        // 20 m from home and ahead of the ball: given up on every tenth cycle only.
        {"far ahead, cycle 120", "M5/////////", {20.0, 5.0}, {0.0, 5.0}, 120, false},
        {"far ahead, cycle 121", "M5/////////", {20.0, 5.0}, {0.0, 5.0}, 121, true},
    };
    for (const Case& c : cases) {
        MarkWorld w(c.text, c.cycle);
        w.agent.builder().opponent(5, c.opponent);
        w.agent.builder().update();
        EXPECT_EQ(w.agent.run(Bhv_ZentorikMark(c.home)), c.acts) << c.name;
        EXPECT_EQ(w.agent.queued().body != CommandRecord::Body::None, c.acts) << c.name;
    }
}

// The mark point lies 1 m from the opponent toward the ball; there the player stands side-on
// to the ball.
TEST(ZentorikMark, GoesBesideTheOpponentOnTheBallSideThenStandsSideOn) {
    const Vector2D opponent(-15.0, 5.0);
    const Vector2D mark = opponent + (Vector2D(0.0, 0.0) - opponent).setLengthVector(1.0);
    MarkWorld w("M5/////////");
    w.agent.builder().self({-20.0, 0.0}, 90.0).opponent(5, opponent);
    w.agent.builder().update();
    EXPECT_TRUE(w.agent.run(Bhv_ZentorikMark({-20.0, 0.0})));
    EXPECT_LT(rcsc_test::angle_diff(queued_heading(w.agent), dir_to(w.agent, mark)), 1.0);

    MarkWorld there("M5/////////");
    there.agent.builder().self(mark, 0.0).opponent(5, opponent);
    there.agent.builder().update();
    EXPECT_TRUE(there.agent.run(Bhv_ZentorikMark({-20.0, 0.0})));
    ASSERT_EQ(there.agent.queued().body, CommandRecord::Body::Turn);
    // square to the ball, turned away from the side it lies on
    EXPECT_LT(rcsc_test::angle_diff(there.agent.queuedTurnTo(), dir_to(there.agent, {0.0, 0.0}) - 90.0), 1.0);
}

TEST(ZentorikMark, UnseenAssignedOpponentCostsASearchTurn) {
    MarkWorld w("M5/////////");
    w.agent.builder().update();
    EXPECT_TRUE(w.agent.run(Bhv_ZentorikMark({-20.0, 0.0})));
    EXPECT_EQ(w.agent.queued().body, CommandRecord::Body::Turn);
}

TEST(SetPlay, OpponentsSetPlayKeepsAwayFromTheBallAndTheirKickOffInOurHalf) {
    // A home within 11 m of the ball moves to x = ball.x - sqrt(121 - dy^2) at the same y, so
    // the player never walks into the 9.15 m circle; where that lies beyond x = -45 the point
    // goes 11 m from the ball toward home instead. Beyond the touch line just ahead of the ball
    // the player comes back in 12 m ahead of it. At their kick-off home stays in our half.
    struct Case {
        const char* name;
        GameMode::Type mode;
        Vector2D ball;
        Vector2D home;
        Vector2D self;
        Vector2D expected;
    };
    const Case cases[] = {
        {"home 8 m from the ball", GameMode::FreeKick_, {10.0, 0.0}, {12.0, 8.0}, {-5.0, 20.0},
         {10.0 - std::sqrt(121.0 - 64.0), 8.0}},
        {"home far from the ball", GameMode::FreeKick_, {10.0, 0.0}, {-10.0, 10.0}, {-20.0, -5.0}, {-10.0, 10.0}},
        {"near our goal", GameMode::FreeKick_, {-30.0, 0.0}, {-32.0, 5.0}, {-38.0, 15.0},
         {-30.0 - std::sqrt(96.0), 5.0}},
        {"beyond x = -45: along the line to home", GameMode::FreeKick_, {-40.0, 0.0}, {-42.0, 5.0}, {-45.0, 20.0},
         Vector2D(-40.0, 0.0) + Vector2D(-2.0, 5.0).setLengthVector(11.0)},
        {"beyond the touch line ahead of the ball", GameMode::KickIn_, {10.0, 34.0}, {10.0, 25.0}, {15.0, 35.0},
         {22.0, 30.6}},
        {"their kick-off", GameMode::KickOff_, {0.0, 0.0}, {15.0, 5.0}, {-20.0, -15.0}, {-std::sqrt(96.0), 5.0}},
        // 2 m from home with the ball 16.6 m away: still beyond the tolerance of 1.66 m
        {"close to home", GameMode::FreeKick_, {10.0, 0.0}, {-5.0, 5.0}, {-5.0, 7.0}, {-5.0, 5.0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingAgent agent(rcsc::LEFT, 7);
        // square to the target: the first command is the turn toward it
        agent.builder().mode(c.mode, rcsc::RIGHT, 3).self(c.self, (c.expected - c.self).th().degree() + 90.0);
        // seen this cycle: without a sight the world takes a player inside the circle as moved
        // away by the referee
        agent.builder().ball(c.ball).seeNow();
        agent.builder().update();
        EXPECT_TRUE(agent.run(Bhv_SetPlay(c.home)));
        EXPECT_LT(rcsc_test::angle_diff(queued_heading(agent), dir_to(agent, c.expected)), 1.0)
            << queued_heading(agent) << " vs " << dir_to(agent, c.expected);
    }
}

// In place at the opponents' set play the player stands side-on to the ball.
TEST(SetPlay, OpponentsSetPlayInPlaceStandsSideOn) {
    RecordingAgent agent(rcsc::LEFT, 7);
    agent.builder().mode(GameMode::FreeKick_, rcsc::RIGHT, 3).self({-5.0, 5.0}, 0.0).ball({10.0, 0.0});
    agent.builder().update();
    EXPECT_TRUE(agent.run(Bhv_SetPlay({-5.0, 5.0})));
    ASSERT_EQ(agent.queued().body, CommandRecord::Body::Turn);
    // the ball lies at -18.4 degrees: the body goes to -108.4
    EXPECT_LT(rcsc_test::angle_diff(agent.queuedTurnTo(), dir_to(agent, {10.0, 0.0}) - 90.0), 1.0);
}

// At their kick-off the coach's marking still measures the mark point against the player's
// real home, not against the point capped to our half: a mark point ahead of the ball near
// home is kept on every tenth cycle.
TEST(SetPlay, MarkingAtTheirKickOffSeesTheRealHome) {
    RecordingAgent agent(rcsc::LEFT, 2);
    agent.builder().mode(GameMode::KickOff_, rcsc::RIGHT, 3).self({10.0, -10.0}, 180.0).ball({0.0, 0.0});
    agent.builder().opponent(5, {20.0, 0.0});
    agent.builder().update();
    const long now = agent.world().time().cycle();
    ASSERT_EQ(now % 10, 0);  // every builder starts at a multiple of 10
    agent.mutableAudioSensor().setFreeform("M5/////////", rcsc::GameTime(now - 5, 0));
    EXPECT_TRUE(agent.run(Bhv_SetPlay({25.0, 0.0})));
    EXPECT_LT(rcsc_test::angle_diff(queued_heading(agent), dir_to(agent, {19.0, 0.0})), 1.0);
}

// Our set plays go to our kickers and movers, the opponents' to the keep-away move: at our
// free kick a mover with nobody else about takes the support point 8 m from the ball toward
// home, at theirs it keeps 11 m away.
TEST(SetPlay, OurFreeKickIsOursAndTheirsIsTheirs) {
    const struct {
        rcsc::SideID side;
        Vector2D expected;
    } cases[] = {
        {rcsc::LEFT, Vector2D(10.0, 0.0) + Vector2D(2.0, 8.0).setLengthVector(8.0)},
        {rcsc::RIGHT, {10.0 - std::sqrt(121.0 - 64.0), 8.0}},
    };
    for (const auto& c : cases) {
        RecordingAgent agent(rcsc::LEFT, 7);
        agent.builder().mode(GameMode::FreeKick_, c.side, 3).self({-5.0, 20.0}, 0.0).ball({10.0, 0.0});
        agent.builder().update();
        EXPECT_TRUE(agent.run(Bhv_SetPlay({12.0, 8.0})));
        EXPECT_LT(rcsc_test::angle_diff(queued_heading(agent), dir_to(agent, c.expected)), 1.0) << c.side;
    }
}

// The stamina-saving power of set-play movement: 1.5 times the stamina's share of the
// maximum above 80 % of it, the share above the recovery threshold times 0.9 below, none
// under the threshold; times the type's stamina increment and the recovery. Before a penalty
// kick the safe power of a full dash.
TEST(SetPlay, SetPlayDashPowerFollowsTheStamina) {
    const rcsc::ServerParam& sp = rcsc::ServerParam::i();
    ASSERT_DOUBLE_EQ(sp.staminaMax(), 8000.0);
    ASSERT_DOUBLE_EQ(sp.recoverDecThrValue(), 2400.0);
    const struct {
        GameMode::Type mode;
        double stamina;
        double recovery;
        double rate;  // times staminaIncMax x recovery; < 0: the full dash power
    } cases[] = {
        {GameMode::FreeKick_, 8000.0, 1.0, 1.5},
        {GameMode::FreeKick_, 8000.0, 0.8, 1.5},
        {GameMode::FreeKick_, 6000.0, 1.0, 0.9 * 3600.0 / 8000.0},
        {GameMode::FreeKick_, 2000.0, 1.0, 0.0},
        {GameMode::PenaltySetup_, 8000.0, 1.0, -1.0},
    };
    for (const auto& c : cases) {
        RecordingAgent agent(rcsc::LEFT, 7);
        agent.builder().mode(c.mode, rcsc::LEFT, 3).selfStamina(c.stamina, 1.0, c.recovery).update();
        const double inc = agent.world().self().playerType().staminaIncMax();
        const double expected = c.rate < 0.0 ? sp.maxDashPower() : c.rate * inc * c.recovery;
        EXPECT_NEAR(Bhv_SetPlay::get_set_play_dash_power(&agent), expected, 1e-6)
            << c.stamina << " recovery " << c.recovery;
    }
}

TEST(SetPlay, DetourAroundTheBallOnTheWayToTheTarget) {
    RecordingAgent agent(rcsc::LEFT, 7);
    agent.builder().mode(GameMode::FreeKick_, rcsc::RIGHT, 3).self({-20.0, 0.0}).ball({0.0, 0.5});
    agent.builder().update();
    const Vector2D target = Bhv_SetPlay::get_avoid_circle_point(agent.world(), {20.0, 0.0}, 0);
    // the ball lies left of the path: pass it on the right, straight beside it
    EXPECT_LT(target.dist({0.0, -11.0}), 1e-6) << target;

    // A target nearer than the ball, or a ball far from the path, is kept.
    EXPECT_EQ(Bhv_SetPlay::get_avoid_circle_point(agent.world(), {-25.0, 0.0}, 0), Vector2D(-25.0, 0.0));
    EXPECT_EQ(Bhv_SetPlay::get_avoid_circle_point(agent.world(), {20.0, 30.0}, 0), Vector2D(20.0, 30.0));

    // A ball 5 m beside the path is still in the way.
    RecordingAgent beside(rcsc::LEFT, 7);
    beside.builder().mode(GameMode::FreeKick_, rcsc::RIGHT, 3).self({-20.0, 0.0}).ball({0.0, 5.0});
    beside.builder().update();
    EXPECT_NEAR(Bhv_SetPlay::get_avoid_circle_point(beside.world(), {20.0, 0.0}, 0).dist({0.0, 5.0}), 11.5, 1e-6);
}

TEST(SetPlay, NobodyKicksInTheFirst30CyclesUnlessAKickInHasNoTeammate) {
    struct Case {
        const char* name;
        GameMode::Type mode;
        bool teammate;
        int count;
        bool kicker;
    };
    const Case cases[] = {
        {"free kick", GameMode::FreeKick_, true, 29, false},  {"free kick", GameMode::FreeKick_, true, 30, true},
        {"free kick alone", GameMode::FreeKick_, false, 29, false},
        {"kick-in", GameMode::KickIn_, true, 29, false},      {"kick-in", GameMode::KickIn_, true, 30, true},
        {"kick-in alone", GameMode::KickIn_, false, 0, true}, {"goal kick", GameMode::GoalKick_, true, 29, false},
        {"goal kick", GameMode::GoalKick_, true, 30, true},   {"goal kick alone", GameMode::GoalKick_, false, 29, false},
    };
    for (const Case& c : cases) {
        if (c.mode == GameMode::GoalKick_) reset_goal_kick_look();
        RecordingAgent agent(rcsc::LEFT, 7);
        const Vector2D home(10.0, 0.0);
        agent.builder().mode(c.mode, rcsc::LEFT, c.count).self({9.0, 0.0}).ball({10.0, 0.0});
        if (c.teammate) agent.builder().teammate(8, {20.0, 10.0});
        agent.builder().update();
        bool kicker = false;
        if (c.mode == GameMode::FreeKick_) kicker = Bhv_SetPlayFreeKick(home).isKicker(&agent);
        if (c.mode == GameMode::KickIn_) kicker = Bhv_SetPlayKickIn(home).isKicker(&agent);
        if (c.mode == GameMode::GoalKick_) kicker = Bhv_SetPlayGoalKick(home).isKicker(&agent);
        EXPECT_EQ(kicker, c.kicker) << c.name << " at " << c.count;
    }
}

// Our goalie at the ball never takes a free kick or kick-in (it runs its own behaviour then):
// measured against it nobody was the kicker and the referee dropped the ball. Another
// teammate at the ball still takes the kick instead of the player.
TEST(SetPlay, OurGoalieAtTheBallLeavesTheKickToTheFieldPlayers) {
    const struct {
        const char* name;
        GameMode::Type mode;
        int at_ball;  // the teammate standing at the ball
        bool kicker;
    } cases[] = {
        {"free kick, goalie at the ball", GameMode::FreeKick_, 1, true},
        {"free kick, number 8 at the ball", GameMode::FreeKick_, 8, false},
        {"kick-in, goalie at the ball", GameMode::KickIn_, 1, true},
        {"kick-in, number 8 at the ball", GameMode::KickIn_, 8, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingAgent agent(rcsc::LEFT, 2);
        const Vector2D ball(-35.0, -34.0);
        agent.builder().mode(c.mode, rcsc::LEFT, 40).self({-37.0, -30.0}).ball(ball);
        agent.builder().teammate(c.at_ball, ball + Vector2D(0.0, 0.4)).goalie(c.at_ball == 1);
        agent.builder().teammate(4, {-20.0, -20.0});
        agent.builder().update();
        const Vector2D home(-37.0, -28.0);
        const bool kicker = c.mode == GameMode::FreeKick_ ? Bhv_SetPlayFreeKick(home).isKicker(&agent)
                                                           : Bhv_SetPlayKickIn(home).isKicker(&agent);
        EXPECT_EQ(kicker, c.kicker);
    }
}

TEST(SetPlayFreeKick, KickWithoutPassOrTeammateGoesAtTheGoalAndNoKickHasZeroSpeed) {
    const rcsc::ServerParam& sp = rcsc::ServerParam::i();
    RecordingAgent agent(rcsc::LEFT, 7);
    agent.builder().mode(GameMode::FreeKick_, rcsc::LEFT, 40).self({9.5, 0.0}).ball({10.0, 0.0});
    agent.builder().update();
    const double max_speed = sp.maxPower() * agent.world().self().kickRate();
    ASSERT_GT(max_speed, 0.0);

    auto kick = Bhv_SetPlayFreeKick::choose_kick(agent.world(), nullptr, false, Vector2D(), 0.0);
    EXPECT_EQ(kick.target, Vector2D(sp.pitchHalfLength(), -0.8 * sp.goalHalfWidth()));
    EXPECT_DOUBLE_EQ(kick.speed, max_speed);

    // A planned pass with no library pass (speed 0): its own speed, above 0 and capped.
    const Vector2D planned(25.0, 5.0);
    kick = Bhv_SetPlayFreeKick::choose_kick(agent.world(), &planned, false, Vector2D(), 0.0);
    EXPECT_EQ(kick.target, planned);
    EXPECT_GT(kick.speed, 0.0);
    EXPECT_LE(kick.speed, max_speed);
    // The library's speed for another point is replaced; for the same point it is kept.
    const double other = Bhv_SetPlayFreeKick::choose_kick(agent.world(), &planned, true, {0.0, 30.0}, 0.9).speed;
    EXPECT_DOUBLE_EQ(other, kick.speed);
    EXPECT_DOUBLE_EQ(Bhv_SetPlayFreeKick::choose_kick(agent.world(), &planned, true, planned, 0.9).speed, 0.9);

    // With a teammate known and no pass: at the teammate.
    agent.builder().teammate(8, {20.0, 0.0});
    agent.builder().update();
    kick = Bhv_SetPlayFreeKick::choose_kick(agent.world(), nullptr, false, Vector2D(), 0.0);
    EXPECT_EQ(kick.target, Vector2D(20.0, 0.0));
    EXPECT_GT(kick.speed, 0.0);
}

namespace {

// Our indirect free kick for player 7, `count` cycles in, ball at (0, 0), opponents at
// x = 10 and 12.
void our_indirect_kick(RecordingAgent& agent, int count, const Vector2D& self)
{
    agent.builder().mode(GameMode::IndFreeKick_, rcsc::LEFT, count).self(self).ball({0.0, 0.0});
    agent.builder().opponent(3, {10.0, -5.0});
    agent.builder().opponent(4, {12.0, 5.0});
}

}  // namespace

TEST(SetPlayIndirectFreeKick, MoversStayOnsideAndApart) {
    RecordingAgent agent(rcsc::LEFT, 7);
    our_indirect_kick(agent, 10, {-10.0, 0.0});
    agent.builder().teammate(9, {5.0, 12.0});
    agent.builder().update();
    const double line = agent.world().offsideLineX();
    ASSERT_GE(line, 9.9);  // sighted from 20 m: a little of the rounding given away

    for (const Vector2D home : {Vector2D(30.0, -10.0), Vector2D(line - 0.5, 20.0), Vector2D(line - 1.0, 11.0)}) {
        EXPECT_LE(Bhv_SetPlayIndirectFreeKick::our_move_target(agent.world(), home).x, line - 1.0) << home;
    }
    // 2 m from teammate 9: pushed 2.5 m further away, to 4.5 m.
    const Vector2D pushed = Bhv_SetPlayIndirectFreeKick::our_move_target(agent.world(), {5.0, 10.0});
    EXPECT_NEAR(pushed.dist({5.0, 12.0}), 4.5, 1e-6);
}

TEST(SetPlayIndirectFreeKick, FarMoverAsksTheKickerToWait) {
    RecordingAgent agent(rcsc::LEFT, 7);
    our_indirect_kick(agent, 10, {-30.0, 0.0});
    agent.builder().teammate(8, {0.5, 0.0});
    agent.builder().update();
    Bhv_SetPlayIndirectFreeKick::S_kicker_canceled = false;
    EXPECT_TRUE(agent.run(Bhv_SetPlayIndirectFreeKick({5.0, 0.0})));
    EXPECT_TRUE(agent.sayAs<rcsc::WaitRequestMessage>());
    // At our kick the movers look at the ball whenever they can, or scan.
    ASSERT_TRUE(agent.neckAs<rcsc::Neck_TurnToBallOrScan>());
    EXPECT_EQ(agent.neckAs<rcsc::Neck_TurnToBallOrScan>()->countThr(), -1);

    // Near its place it asks nothing.
    RecordingAgent near(rcsc::LEFT, 7);
    our_indirect_kick(near, 10, {4.0, 0.0});
    near.builder().teammate(8, {0.5, 0.0});
    near.builder().update();
    EXPECT_TRUE(near.run(Bhv_SetPlayIndirectFreeKick({5.0, 0.0})));
    EXPECT_FALSE(near.sayAs<rcsc::WaitRequestMessage>());
}

TEST(SetPlayIndirectFreeKick, OfTwoPlayersAtTheBallTheFartherGivesUp) {
    struct Case {
        int count;
        Vector2D self;
        Vector2D mate;
        bool kicker;
        bool canceled;
    };
    const Case cases[] = {
        {10, {2.5, 0.0}, {0.0, 2.3}, false, true},    // both within 3 m, the teammate nearer
        {10, {2.3, 0.0}, {0.0, 2.5}, true, false},    // the nearer one kicks
        {10, {2.9, 0.0}, {0.0, 1.0}, false, false},   // a large gap: simply not the kicker
        {10, {2.0, 0.0}, {0.0, 1.6}, false, false},   // the teammate within 85 %: not the kicker
        {3, {0.3, 0.0}, {0.0, 5.0}, false, false},    // the first 5 cycles: nobody kicks
    };
    for (const Case& c : cases) {
        RecordingAgent agent(rcsc::LEFT, 7);
        our_indirect_kick(agent, c.count, c.self);
        agent.builder().teammate(8, c.mate);
        agent.builder().update();
        Bhv_SetPlayIndirectFreeKick::S_kicker_canceled = false;
        EXPECT_EQ(Bhv_SetPlayIndirectFreeKick({0.0, 0.0}).isKicker(&agent), c.kicker) << c.self;
        EXPECT_EQ(Bhv_SetPlayIndirectFreeKick::S_kicker_canceled, c.canceled) << c.self;
    }
    Bhv_SetPlayIndirectFreeKick::S_kicker_canceled = false;
}

// The kicker's walk-up to the ball for a kick along +x. Near the ball a player slightly off
// the kick line must step onto it rather than walk back to the point 2.3 m behind the ball,
// which let a kicker circle the ball until the referee dropped it.
TEST(GoToStaticBall, NearTheBallStepsOntoTheKickLineInsteadOfWalkingBack) {
    struct Case {
        const char* name;
        double off_line;  // degrees between the kick line and the ball's direction from the player
        double dist;      // the player's distance from the ball
        bool acts;
        CommandRecord::Body body;
        double min_dash_dir;
        double max_dash_dir;
    };
    const Case cases[] = {
        {"ready behind the ball", 5.0, 0.42, false, CommandRecord::Body::None, 0.0, 0.0},
        {"on the line, 1.5 m away: dash at the ball", 0.0, 1.5, true, CommandRecord::Body::Dash, -1.0, 1.0},
        // the see reads a ball at 0.45 m as 0.4 or 0.5 m, and its direction wobbles there
        {"20 deg off at 0.5 m: ready", 20.0, 0.5, false, CommandRecord::Body::None, 0.0, 0.0},
        {"40 deg off at 0.55 m: ready", 40.0, 0.55, false, CommandRecord::Body::None, 0.0, 0.0},
        {"20 deg off at 0.7 m: side-step toward the line", 20.0, 0.7, true, CommandRecord::Body::Dash, 20.0, 90.0},
        {"20 deg off at 3 m: walk to the point behind", 20.0, 3.0, true, CommandRecord::Body::Turn, 0.0, 0.0},
        {"60 deg off at 0.5 m: walk to the point behind", 60.0, 0.5, true, CommandRecord::Body::Turn, 0.0, 0.0},
        // facing the point behind the ball straight across it: a dash would run into the ball
        {"3 m in front facing the ball: turn to pass beside it", 176.0, 3.0, true, CommandRecord::Body::Turn, 0.0,
         0.0},
    };
    const Vector2D ball(-47.0, 9.0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingAgent agent(rcsc::LEFT, 3);
        agent.builder()
            .time(800)
            .mode(GameMode::GoalKick_, rcsc::LEFT, 40)
            .self(ball + Vector2D::polar2vector(c.dist, 180.0 + c.off_line), c.off_line)
            .ball(ball);
        agent.builder().update();
        EXPECT_EQ(agent.run(Bhv_GoToStaticBall(0.0)), c.acts);
        EXPECT_EQ(agent.queued().body, c.body);
        if (c.body == CommandRecord::Body::Dash) {
            EXPECT_GE(agent.queued().dash_dir, c.min_dash_dir);
            EXPECT_LE(agent.queued().dash_dir, c.max_dash_dir);
        }
    }
}

// A kick-in kicker near the opponents' goal line with nobody to pass to kicks toward the far
// side as fast as it can once its wait is over; asking for ballSpeedMax without force mode
// queued nothing and the kicker waited again until the drop ball.
TEST(SetPlayKickIn, KickerAloneNearTheirGoalLineKicksAfterItsWait) {
    RecordingAgent agent(rcsc::LEFT, 9);
    const Vector2D ball(40.0, -34.0);
    agent.builder().time(500).mode(GameMode::KickIn_, rcsc::LEFT, 40).self(ball + Vector2D(0.0, -0.42), 90.0).ball(ball);
    bool kicked = false;
    for (int cycle = 0; cycle < 15 && !kicked; ++cycle) {
        agent.builder().seeNow().update();
        EXPECT_TRUE(agent.run(Bhv_SetPlayKickIn(Vector2D(30.0, -20.0))));
        kicked = agent.queued().body == CommandRecord::Body::Kick;
        agent.newCycle();
    }
    EXPECT_TRUE(kicked);
}

// The goal-kick kicker at the ball turns to face it only on a fresh sight: the remembered
// direction wanders by more than the 3-degree tolerance at that range, and turning on it kept
// the kicker from ever looking around and kicking.
TEST(SetPlayGoalKick, KickerTurnsToTheBallOnlyWhenItSeesIt) {
    const struct {
        int ball_pos_count;
        CommandRecord::Body body;
    } cases[] = {{0, CommandRecord::Body::Turn}, {2, CommandRecord::Body::None}};
    const Vector2D ball(-47.0, 9.16);
    for (const auto& c : cases) {
        reset_goal_kick_look();
        RecordingAgent agent(rcsc::LEFT, 3);
        agent.builder()
            .time(800)
            .mode(GameMode::GoalKick_, rcsc::LEFT, 40)
            .self(ball + Vector2D(-0.42, 0.0), 10.0)
            .ball(ball, Vector2D(0.0, 0.0), c.ball_pos_count);
        agent.builder().update();
        EXPECT_TRUE(agent.run(Bhv_SetPlayGoalKick(Vector2D(-40.0, 17.0))));
        EXPECT_EQ(agent.queued().body, c.body) << "ball seen " << c.ball_pos_count << " cycles ago";
    }
}

// The goal-kick kicker turns to a freshly seen ball more than 3 degrees off its body; within
// that it only looks around. The ball lies at 40 degrees from the player.
TEST(SetPlayGoalKick, KickerTurnsToTheBallOnlyMoreThanThreeDegreesOff) {
    const Vector2D ball(-47.0, 9.16);
    for (const double body : {40.0, 42.0, 37.5, 44.5}) {
        SCOPED_TRACE(body);
        reset_goal_kick_look();
        RecordingAgent agent(rcsc::LEFT, 3);
        agent.builder()
            .time(800)
            .mode(GameMode::GoalKick_, rcsc::LEFT, 40)
            .self(ball - Vector2D::polar2vector(0.42, 40.0), body)
            .ball(ball);
        agent.builder().update();
        EXPECT_TRUE(agent.run(Bhv_SetPlayGoalKick(Vector2D(-40.0, 17.0))));
        const bool turns = std::fabs(body - 40.0) > 3.0;
        ASSERT_EQ(agent.queued().body, turns ? CommandRecord::Body::Turn : CommandRecord::Body::None);
        if (turns) {
            EXPECT_NEAR(agent.queuedTurnTo(), 40.0, 1e-6);
        }
        EXPECT_TRUE(agent.neckAs<rcsc::Neck_ScanField>());
    }
}

// A kicker ready at the ball waits its cycles and, when tired, until its stamina is back; near
// the referee's drop ball it kicks at once instead, tired or not.
TEST(PrepareSetPlayKick, ReadyKickerKicksAtOnceNearTheDropBall) {
    const struct {
        int setplay_count;
        bool waits;
    } cases[] = {{40, true}, {95, false}};
    const Vector2D ball(10.0, -34.0);
    for (const auto& c : cases) {
        RecordingAgent agent(rcsc::LEFT, 9);
        agent.builder()
            .time(500)
            .mode(GameMode::KickIn_, rcsc::LEFT, c.setplay_count)
            .self(ball + Vector2D(0.0, -0.42), 90.0)
            .selfStamina(3000.0)
            .ball(ball)
            .seeNow()
            .update();
        EXPECT_EQ(agent.run(Bhv_PrepareSetPlayKick(90.0, 10)), c.waits) << "count " << c.setplay_count;
    }
}

// The kick-in's advance is a single kick that sends the ball away from the kicker: a first
// kick of two left the ball at its feet, and the second one, in play_on by then, was the
// kicker's second touch (the referee's free-kick fault).
TEST(SetPlayKickIn, AdvanceSendsTheBallAwayInOneKick) {
    RecordingAgent agent(rcsc::LEFT, 4);
    const Vector2D ball(-10.0, -34.0);
    // the ball 30 degrees off the body, where two kicks would give the faster advance
    agent.builder()
        .time(500)
        .mode(GameMode::KickIn_, rcsc::LEFT, 40)
        .self(ball - Vector2D::polar2vector(0.42, 120.0), 90.0)
        .ball(ball);
    ASSERT_TRUE(kicks_within(agent, 15, [&] { EXPECT_TRUE(agent.run(Bhv_SetPlayKickIn(Vector2D(-15.0, -20.0)))); }));
    EXPECT_TRUE(ball_leaves_reach(agent));
}

// A kicker found ready at the ball stays ready while it does not see the ball: the estimate of
// its own position drifts by decimetres between sights, which at the feet turns the ball's
// direction by tens of degrees and sent ready kickers walking round the ball again. A fresh
// sight, or no ready judgement the cycle before, decides anew.
TEST(GoToStaticBall, ReadyKickerStaysReadyUntilItSeesTheBallAgain) {
    const struct {
        const char* name;
        bool ready_before;
        int ball_pos_count;
        bool acts;
    } cases[] = {
        {"ready before, ball unseen", true, 1, false},
        {"ready before, ball seen 60 deg off", true, 0, true},
        {"not ready before, ball unseen", false, 1, true},
    };
    const Vector2D ball(10.0, -34.0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingAgent agent(rcsc::LEFT, 9);
        agent.builder().time(900).mode(GameMode::KickIn_, rcsc::LEFT, 40);
        agent.builder().self(ball + Vector2D::polar2vector(c.ready_before ? 0.42 : 3.0, -90.0), 90.0).ball(ball);
        agent.builder().update();
        EXPECT_EQ(agent.run(Bhv_GoToStaticBall(90.0)), !c.ready_before);
        agent.newCycle();
        // the next cycle the player's own estimate has drifted: the ball 60 degrees off the line
        agent.builder().self(ball + Vector2D::polar2vector(0.6, -150.0), 90.0).ball(ball, Vector2D(0.0, 0.0),
                                                                                     c.ball_pos_count);
        agent.builder().update();
        EXPECT_EQ(agent.run(Bhv_GoToStaticBall(90.0)), c.acts);
    }
}

// A kicker ready at the ball 10 cycles (at the goal kick 20) before the referee's drop ball
// kicks at once: a turn to face, a look around or a wait for the clock then only handed the
// ball to the drop ball. The goal kick's ball then goes straight upfield, out of the area.
// Earlier it still faces and looks around first.
TEST(SetPlayKick, KickerAtTheBallKicksAtOnceNearTheDropBall) {
    const struct {
        const char* name;
        GameMode::Type mode;
        int setplay_count;
        CommandRecord::Body body;
    } cases[] = {
        {"free kick, facing away", GameMode::FreeKick_, 60, CommandRecord::Body::Turn},
        {"free kick, facing away, drop ball near", GameMode::FreeKick_, 92, CommandRecord::Body::Kick},
        {"goal kick, nobody seen", GameMode::GoalKick_, 60, CommandRecord::Body::None},
        {"goal kick, nobody seen, drop ball near", GameMode::GoalKick_, 92, CommandRecord::Body::Kick},
        // the goal kick's ball must still leave the area: it is due 30 cycles before the drop
        {"goal kick, nobody seen, 72 cycles in", GameMode::GoalKick_, 72, CommandRecord::Body::Kick},
        {"free kick, facing away, 82 cycles in", GameMode::FreeKick_, 82, CommandRecord::Body::Turn},
        {"indirect free kick, facing away", GameMode::IndFreeKick_, 60, CommandRecord::Body::Turn},
        {"indirect free kick, facing away, drop ball near", GameMode::IndFreeKick_, 92, CommandRecord::Body::Kick},
    };
    long time = 700;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Vector2D ball = c.mode == GameMode::GoalKick_ ? Vector2D(-47.0, 9.16) : Vector2D(0.0, 20.0);
        if (c.mode == GameMode::GoalKick_) reset_goal_kick_look();
        // a kicker cancelled in another test's indirect free kick is not this one's
        Bhv_SetPlayIndirectFreeKick::S_kicker_canceled = false;
        RecordingAgent agent(rcsc::LEFT, 6);
        // each case a set play of its own, after the kick of the case before
        time += 200;
        // standing behind the ball for a kick along +x; at the free kicks the body is 30 degrees
        // off the facing point, at the goal kick it faces the ball
        agent.builder()
            .time(time)
            .mode(c.mode, rcsc::LEFT, c.setplay_count)
            .self(ball + Vector2D(-0.42, 0.0), c.mode == GameMode::GoalKick_ ? 0.0 : -30.0)
            .ball(ball)
            .seeNow()
            .update();
        if (c.mode == GameMode::FreeKick_) {
            agent.run(Bhv_SetPlayFreeKick(Vector2D(0.0, 10.0)));
        } else if (c.mode == GameMode::GoalKick_) {
            agent.run(Bhv_SetPlayGoalKick(Vector2D(-40.0, 17.0)));
        } else {
            agent.run(Bhv_SetPlayIndirectFreeKick(Vector2D(0.0, 10.0)));
        }
        EXPECT_EQ(agent.queued().body, c.body);
        if (c.mode == GameMode::GoalKick_ && c.body == CommandRecord::Body::Kick) {
            // straight out of the area, not along the goal mouth
            EXPECT_LT(agent.effector().queuedNextBallVel().th().abs(), 15.0);
            if (c.setplay_count >= 70) {
                // near the drop ball: straight upfield
                EXPECT_LT(agent.effector().queuedNextBallVel().th().abs(), 0.5);
            }
        }
    }
}

// Near the drop ball a kicker with the ball anywhere at its feet is ready, where earlier it
// would still walk round to line up.
TEST(GoToStaticBall, BallAtTheFeetIsReadyNearTheDropBall) {
    const struct {
        int setplay_count;
        bool acts;
    } cases[] = {{60, true}, {92, false}};
    const Vector2D ball(0.0, 20.0);
    for (const auto& c : cases) {
        RecordingAgent agent(rcsc::LEFT, 6);
        // the ball 0.8 m away square to the kick line
        agent.builder()
            .time(700)
            .mode(GameMode::FreeKick_, rcsc::LEFT, c.setplay_count)
            .self(ball + Vector2D(0.0, -0.8), 0.0)
            .ball(ball);
        agent.builder().update();
        EXPECT_EQ(agent.run(Bhv_GoToStaticBall(0.0)), c.acts) << "count " << c.setplay_count;
    }
}

// At the feet the ball's place relative to the player comes from this cycle's sight: the
// steady estimate of the stopped ball minus the player's jumping own estimate put a ball
// straight ahead more than 45 degrees off the kick line, and the kicker walked off round it.
TEST(GoToStaticBall, SightAtTheFeetDecidesTheKickerIsReady) {
    RecordingAgent agent(rcsc::LEFT, 7);
    const Vector2D ball(14.0, -34.0);
    const Vector2D self = ball + Vector2D(0.0, -0.42);
    // the estimate from earlier sights: 60 degrees off the kick line (+90)
    agent.builder().time(300).mode(GameMode::KickIn_, rcsc::LEFT, 60).self(self, 90.0);
    agent.builder().ball(self + Vector2D::polar2vector(0.45, 150.0), Vector2D(0.0, 0.0), 1).update();
    EXPECT_TRUE(agent.run(Bhv_GoToStaticBall(90.0)));
    agent.clear();
    // this cycle's sight: straight ahead on the kick line; a rough sight moves the blended
    // estimate only a little
    agent.mutableWorld().ballRef().updateBySee(self, Vector2D(0.0, 0.42), 0.3, nullptr);
    ASSERT_GT((agent.world().ball().angleFromSelf() - 90.0).abs(), 45.0);
    EXPECT_FALSE(agent.run(Bhv_GoToStaticBall(90.0)));
}

// A tired kicker walks up at the stamina-saving power while that still brings it to the ball
// before the kick is due, and runs when it would not: at about 13 power a kicker 15 m away
// reached the ball of our goal kick only after the referee had dropped it.
TEST(GoToStaticBall, TiredKickerRunsWhenItsWalkWouldMissTheDropBall) {
    const struct {
        const char* name;
        GameMode::Type mode;
        double dist;
        int setplay_count;
        bool runs;
    } cases[] = {
        {"free kick, 15 m away, 80 cycles in", GameMode::FreeKick_, 15.0, 80, true},
        {"free kick, 4 m away, 20 cycles in", GameMode::FreeKick_, 4.0, 20, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Vector2D ball = c.mode == GameMode::GoalKick_ ? Vector2D(-47.0, 9.16) : Vector2D(0.0, 20.0);
        RecordingAgent agent(rcsc::LEFT, 3);
        // straight behind the ball on the kick line, facing along it
        agent.builder()
            .time(1200)
            .mode(c.mode, rcsc::LEFT, c.setplay_count)
            .self(ball + Vector2D(-c.dist, 0.0), 0.0)
            .selfStamina(5000.0)
            .ball(ball);
        agent.builder().update();
        EXPECT_TRUE(agent.run(Bhv_GoToStaticBall(0.0)));
        ASSERT_EQ(agent.queued().body, CommandRecord::Body::Dash);
        if (c.runs) {
            EXPECT_GT(agent.queued().dash_power, 50.0);
        } else {
            EXPECT_LT(agent.queued().dash_power, 20.0);
        }
    }
}

// Our goal kick stays in force until the ball leaves the penalty area. The kicker's pass is a
// single kick that sends the ball away, and afterwards the kicker leaves the ball alone: a
// three-kick pass left it rolling at its feet, the kicker went after it and touched it
// again, which the referee calls a free-kick fault.
TEST(SetPlayGoalKick, KickerPassesOnceAndLeavesTheBallAlone) {
    reset_goal_kick_look();
    RecordingAgent agent(rcsc::LEFT, 3);
    const Vector2D ball(-47.0, 9.16);
    agent.builder().time(3000).mode(GameMode::GoalKick_, rcsc::LEFT, 60).self(ball + Vector2D(-0.42, 0.0), 0.0);
    agent.builder().ball(ball).seeNow();
    agent.builder().teammate(8, {-25.0, 20.0}).body(0.0).posCount(0);
    // after its look around
    ASSERT_TRUE(kicks_within(agent, 10, [&] { agent.run(Bhv_SetPlayGoalKick(Vector2D(-40.0, 17.0))); }));
    EXPECT_TRUE(ball_leaves_reach(agent));

    // next cycle: the ball rolling slowly past the kicker, still kickable, mode unchanged
    agent.newCycle();
    agent.builder().ball(ball + Vector2D(0.3, 0.3), Vector2D(0.2, 0.2)).seeNow().update();
    EXPECT_FALSE(Bhv_SetPlayGoalKick(Vector2D(-40.0, 17.0)).isKicker(&agent));
}

// Once the goal kick is kicked, the ball rolls toward the edge of the area and the mode lasts
// until it leaves: a teammate nearest to it is not a new kicker (its touch would make the
// referee take the goal kick again), while the placed ball at rest has one.
TEST(SetPlayGoalKick, NobodyTakesARollingGoalKickBall) {
    const struct {
        const char* name;
        Vector2D vel;
        bool kicker;
    } cases[] = {
        {"placed ball", {0.0, 0.0}, true},
        {"kicked ball rolling out", {-0.8, -1.1}, false},
        // the velocity estimate of a placed ball may drift a little: up to 0.2 it is at rest
        {"ball drifting at 0.15", {-0.09, -0.12}, true},
        {"ball rolling at 0.25", {-0.15, -0.2}, false},
    };
    for (const auto& c : cases) {
        reset_goal_kick_look();
        RecordingAgent agent(rcsc::RIGHT, 3);
        const Vector2D ball(-41.0, 17.0);
        agent.builder().time(5514).mode(GameMode::GoalKick_, rcsc::RIGHT, 69).self(ball + Vector2D(0.6, 0.0), 180.0);
        agent.builder().ball(ball, c.vel).seeNow().update();
        EXPECT_EQ(Bhv_SetPlayGoalKick(Vector2D(-40.0, 17.0)).isKicker(&agent), c.kicker) << c.name;
    }
}


// Who takes our free kick and kick-in once the first 30 cycles are over: not a player far from
// home before cycle 50, nor one whose teammate stands clearly nearer to the ball (within 90 %
// of its distance); at our goalie's catch only the goalie.
TEST(SetPlay, KickerIsTheNearestToTheBallAndNotFarFromHome) {
    const struct {
        const char* name;
        GameMode::Type mode;
        int count;
        double home_dist;  // the player's distance from home
        double mate_dist;  // teammate 8's distance from the ball; the player stands 1 m away
        bool goalie;
        bool kicker;
    } cases[] = {
        {"free kick, far from home, cycle 40", GameMode::FreeKick_, 40, 30.0, 10.0, false, false},
        {"free kick, far from home, cycle 50", GameMode::FreeKick_, 50, 30.0, 10.0, false, true},
        {"kick-in, far from home, cycle 40", GameMode::KickIn_, 40, 30.0, 10.0, false, false},
        {"kick-in, far from home, cycle 50", GameMode::KickIn_, 50, 30.0, 10.0, false, true},
        {"free kick, teammate at 95 %", GameMode::FreeKick_, 40, 0.0, 0.95, false, true},
        {"free kick, teammate at 70 %", GameMode::FreeKick_, 40, 0.0, 0.7, false, false},
        {"kick-in, teammate at 95 %", GameMode::KickIn_, 40, 0.0, 0.95, false, true},
        {"kick-in, teammate at 70 %", GameMode::KickIn_, 40, 0.0, 0.7, false, false},
        {"our goalie's catch, field player", GameMode::GoalieCatch_, 40, 0.0, 10.0, false, false},
        {"our goalie's catch, the goalie", GameMode::GoalieCatch_, 40, 0.0, 10.0, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingAgent agent(rcsc::LEFT, c.goalie ? 1 : 7, c.goalie);
        const Vector2D ball(-20.0, -30.0);
        agent.builder().mode(c.mode, rcsc::LEFT, c.count).self(ball + Vector2D(-1.0, 0.0)).ball(ball);
        agent.builder().teammate(8, ball + Vector2D(0.0, c.mate_dist));
        agent.builder().update();
        const Vector2D home = ball + Vector2D(-1.0, c.home_dist);
        const bool kicker = c.mode == GameMode::KickIn_ ? Bhv_SetPlayKickIn(home).isKicker(&agent)
                                                        : Bhv_SetPlayFreeKick(home).isKicker(&agent);
        EXPECT_EQ(kicker, c.kicker);
    }
}

// The free kick's planned pass deep in our half is kicked at the opponents' goal instead
// when no teammate nearby could take a miss: nobody within 35 m, or the nearest one deep in
// our half. A speed of 0 from the library is never kicked; no speed exceeds the kicker's
// maximum.
TEST(SetPlayFreeKick, DeepPassGoesAtTheGoalUnlessATeammateCoversIt) {
    const rcsc::ServerParam& sp = rcsc::ServerParam::i();
    const Vector2D goal(sp.pitchHalfLength(), -0.8 * sp.goalHalfWidth());
    const Vector2D planned(-30.0, 10.0);
    const struct {
        const char* name;
        Vector2D mate;
        bool at_goal;
    } cases[] = {
        {"teammate 20 m away upfield", {-10.0, 5.0}, false},
        {"teammate 50 m away", {-10.0, 50.0}, true},
        {"teammate near, deep in our half", {-35.0, 5.0}, true},
    };
    for (const auto& c : cases) {
        RecordingAgent agent(rcsc::LEFT, 7);
        agent.builder().mode(GameMode::FreeKick_, rcsc::LEFT, 40).self({-20.5, 0.0}).ball({-20.0, 0.0});
        agent.builder().teammate(8, c.mate);
        agent.builder().update();
        const auto kick = Bhv_SetPlayFreeKick::choose_kick(agent.world(), &planned, false, Vector2D(), 0.0);
        EXPECT_EQ(kick.target, c.at_goal ? goal : planned) << c.name;
    }

    RecordingAgent agent(rcsc::LEFT, 7);
    agent.builder().mode(GameMode::FreeKick_, rcsc::LEFT, 40).self({9.5, 0.0}).ball({10.0, 0.0}).update();
    const double max_speed = sp.maxPower() * agent.world().self().kickRate();
    const Vector2D near_point(20.0, 0.0);
    EXPECT_GT(Bhv_SetPlayFreeKick::choose_kick(agent.world(), &near_point, true, near_point, 0.0).speed, 0.5);
    const Vector2D far_point(50.0, 0.0);
    EXPECT_LE(Bhv_SetPlayFreeKick::choose_kick(agent.world(), &far_point, false, Vector2D(), 0.0).speed, max_speed);
}

// The free-kick kicker lined up toward (40, 0) looks around five cycles, ten more while it
// knows no teammate, never while the clock is stopped, and never kicks while it faces
// elsewhere.
TEST(SetPlayFreeKick, KickerLooksAroundFacingUpfieldBeforeItKicks) {
    const struct {
        const char* name;
        bool teammate;
        double body_off;  // degrees off the direction to (40, 0)
        int looks;  // -1: no kick within 20 cycles
    } cases[] = {
        {"facing, a teammate known", true, 0.0, 5},
        {"facing, nobody known", false, 0.0, 15},
        {"30 degrees off", true, 30.0, -1},
    };
    const Vector2D ball(0.0, 20.0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        reset_free_kick_look();
        RecordingAgent agent(rcsc::LEFT, 6);
        const double face = (Vector2D(40.0, 0.0) - ball).th().degree();
        agent.builder().mode(GameMode::FreeKick_, rcsc::LEFT, 40);
        agent.builder().self(ball - Vector2D::polar2vector(0.42, 0.0), face + c.body_off).ball(ball);
        if (c.teammate) agent.builder().teammate(8, {-10.0, 25.0});
        agent.builder().update();
        EXPECT_EQ(cycles_before_kick(agent, 20, [&] { Bhv_SetPlayFreeKick({0.0, 10.0}).doKick(&agent); }), c.looks);
    }

    // the clock stopped all the while: looking on
    reset_free_kick_look();
    RecordingAgent agent(rcsc::LEFT, 6);
    agent.builder().mode(GameMode::FreeKick_, rcsc::LEFT, 40);
    agent.builder().self(ball - Vector2D(0.42, 0.0), (Vector2D(40.0, 0.0) - ball).th().degree()).ball(ball);
    agent.builder().teammate(8, {-10.0, 25.0});
    const long cycle = agent.world().time().cycle();
    for (int stopped = 1; stopped <= 10; ++stopped) {
        agent.builder().time(cycle, stopped).seeNow().update();
        Bhv_SetPlayFreeKick({0.0, 10.0}).doKick(&agent);
        EXPECT_NE(agent.queued().body, CommandRecord::Body::Kick) << stopped;
        agent.clear();
    }
    reset_free_kick_look();
}

// With nobody to pass to, a kick-in kicker waits its ten cycles at the ball, then near their
// goal line kicks toward the far side of their goal on its own side of the field, and further
// back advances the ball up the touch line.
TEST(SetPlayKickIn, KickerWithoutAPassKicksIntoTheField) {
    const rcsc::ServerParam& sp = rcsc::ServerParam::i();
    const struct {
        Vector2D ball;
        double min_dir;
        double max_dir;
    } cases[] = {
        {{40.0, -34.0}, 0.0, 0.0},  // computed below
        // the advance runs up the touch line, not across to the far side
        {{15.0, -34.0}, -5.0, 5.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ball.x);
        reset_kick_in_wait();
        RecordingAgent agent(rcsc::LEFT, 9);
        agent.builder().mode(GameMode::KickIn_, rcsc::LEFT, 40).self(c.ball + Vector2D(0.0, -0.42), 90.0).ball(c.ball);
        // ten cycles of waiting at the ball first
        ASSERT_EQ(cycles_before_kick(agent, 14, [&] { Bhv_SetPlayKickIn({30.0, -20.0}).doKick(&agent); }), 10);
        if (c.ball.x > 20.0) {
            const Vector2D self = agent.world().self().pos();
            const Vector2D target(sp.pitchHalfLength() - 2.0,
                                  -(1.0 - self.x / sp.pitchHalfLength()) * (sp.pitchHalfWidth() - 5.0));
            EXPECT_LT(rcsc_test::angle_diff(agent.queuedKickDir(), (target - c.ball).th().degree()), 2.0);
        } else {
            EXPECT_GE(agent.queuedKickDir(), c.min_dir);
            EXPECT_LE(agent.queuedKickDir(), c.max_dir);
        }
    }
    reset_kick_in_wait();
}

// The kick-in kicker's pass after its wait: a receive point at -25 < x < 48 is kicked at once,
// one beyond x = 48 only from 20 cycles before the drop ball on.
TEST(SetPlayKickIn, KickerPassesOutOfRangeOnlyLate) {
    const struct {
        const char* name;
        Vector2D ball;
        Vector2D mate;
        int count;
        int waits;  // -1: no kick within 14 cycles
    } cases[] = {
        {"pass to x = 36", {40.0, -34.0}, {35.0, -25.0}, 40, 10},
        {"pass to x = 49, early", {50.0, -34.0}, {49.0, -28.0}, 40, -1},
        {"pass to x = 49, late", {50.0, -34.0}, {49.0, -28.0}, 70, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        reset_kick_in_wait();
        RecordingAgent agent(rcsc::LEFT, 9);
        agent.builder().mode(GameMode::KickIn_, rcsc::LEFT, c.count).self(c.ball + Vector2D(0.0, -0.42), 90.0);
        agent.builder().ball(c.ball).teammate(10, c.mate).body(0.0);
        EXPECT_EQ(cycles_before_kick(agent, 14, [&] { Bhv_SetPlayKickIn({30.0, -20.0}).doKick(&agent); }), c.waits);
        if (c.waits >= 0) {
            EXPECT_LT(rcsc_test::angle_diff(agent.queuedKickDir(), (c.mate - c.ball).th().degree()), 10.0);
        }
    }
    reset_kick_in_wait();
}

// The last chance for a pass out of range starts 20 cycles before the drop ball (count 80 of
// 100): a wait that ends at count 79 does not kick it and waits again, into the due kick at
// count 90; one that ends at count 80 kicks it.
TEST(SetPlayKickIn, LastChanceForAPassOutOfRangeStartsTwentyCyclesBeforeTheDropBall) {
    const Vector2D ball(50.0, -34.0);
    const Vector2D mate(49.0, -28.0);
    for (const int start : {69, 70}) {
        SCOPED_TRACE(start);
        reset_kick_in_wait();
        RecordingAgent agent(rcsc::LEFT, 9);
        agent.builder().mode(GameMode::KickIn_, rcsc::LEFT, start).self(ball + Vector2D(0.0, -0.42), 90.0);
        agent.builder().ball(ball).teammate(10, mate).body(0.0);
        const int waits = cycles_before_kick(agent, 25, [&] { Bhv_SetPlayKickIn({30.0, -20.0}).doKick(&agent); });
        EXPECT_EQ(start + waits, start == 69 ? 90 : 80);
    }
    reset_kick_in_wait();
}

// The mover's place at our free kick and kick-in: home, or, for the teammate nearest to the
// likely kicker (the one nearest the ball), the support point 8 m from the ball toward home.
// At the goal kick the support point is taken only beside our goalie.
TEST(SetPlay, NearestHelperOfTheKickerTakesTheSupportPoint) {
    const Vector2D ball(0.0, 0.0);
    const Vector2D home(10.0, 10.0);
    const Vector2D support = ball + (home - ball).setLengthVector(8.0);
    struct Mate {
        int unum;
        Vector2D pos;
    };
    const struct {
        const char* name;
        std::vector<Mate> mates;
        bool goal_kick;
        Vector2D expected;
    } cases[] = {
        {"nobody known", {}, false, support},
        {"nearest to the kicker", {{8, {0.5, 0.0}}, {6, {20.0, 20.0}}}, false, support},
        {"another helper nearer", {{8, {0.5, 0.0}}, {6, {3.0, 3.0}}}, false, home},
        {"goal kick, a field player kicks", {{8, {0.5, 0.0}}}, true, home},
        {"goal kick, the goalie kicks", {{1, {0.5, 0.0}}}, true, support},
    };
    for (const auto& c : cases) {
        RecordingAgent agent(rcsc::LEFT, 7);
        agent.builder().mode(GameMode::FreeKick_, rcsc::LEFT, 10).self({5.0, 6.0}).ball(ball);
        for (const Mate& m : c.mates) agent.builder().teammate(m.unum, m.pos).goalie(m.unum == 1);
        agent.builder().update();
        const Vector2D target = set_play_move_target(agent.world(), home, c.goal_kick);
        EXPECT_LT(target.dist(c.expected), 1e-6) << c.name << ": " << target;
    }
}

// The movers go to their place and face the ball there; at the goal kick a field player's
// kick leaves the helpers at home.
TEST(SetPlay, MoversGoToTheirPlaceAndFaceTheBall) {
    const Vector2D ball(0.0, 0.0);
    const Vector2D home(10.0, 10.0);
    const Vector2D support = ball + (home - ball).setLengthVector(8.0);
    const struct {
        const char* name;
        GameMode::Type mode;
        Vector2D self;
        Vector2D expected;  // where the move goes; the self position: face the ball
    } cases[] = {
        {"free kick, to the support point", GameMode::FreeKick_, {5.0, -6.0}, support},
        {"kick-in, in place", GameMode::KickIn_, support, ball},
        {"goal kick, home", GameMode::GoalKick_, {5.0, -6.0}, home},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingAgent agent(rcsc::LEFT, 7);
        agent.builder().mode(c.mode, rcsc::LEFT, 10).self(c.self, 170.0).ball(ball);
        agent.builder().teammate(8, {0.5, 0.0});
        agent.builder().update();
        if (c.mode == GameMode::FreeKick_) Bhv_SetPlayFreeKick(home).doMove(&agent);
        if (c.mode == GameMode::KickIn_) Bhv_SetPlayKickIn(home).doMove(&agent);
        if (c.mode == GameMode::GoalKick_) Bhv_SetPlayGoalKick(home).doMove(&agent);
        EXPECT_LT(rcsc_test::angle_diff(queued_heading(agent), dir_to(agent, c.expected)), 1.5);
    }
}

// The pass of our goal kick, after the kicker's look around: to a teammate clear of the area
// and of opponents, said to it; with nobody to pass to the ball is cleared.
TEST(SetPlayGoalKick, PassesToAFreeTeammateOrClears) {
    const Vector2D ball(-47.0, 9.16);
    // looking around 5 cycles first, 30 more while nobody is known
    const struct {
        const char* name;
        bool teammate;
        bool pass;
        int looks;
    } cases[] = {
        {"free teammate", true, true, 5},
        {"nobody", false, false, 35},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        reset_goal_kick_look();
        RecordingAgent agent(rcsc::LEFT, 3);
        agent.builder().mode(GameMode::GoalKick_, rcsc::LEFT, 30).self(ball + Vector2D(-0.42, 0.0), 0.0).ball(ball);
        if (c.teammate) agent.builder().teammate(8, {-25.0, 20.0}).body(0.0);
        ASSERT_EQ(cycles_before_kick(agent, 40, [&] { Bhv_SetPlayGoalKick({-40.0, 17.0}).doKick(&agent); }), c.looks);
        EXPECT_EQ(agent.sayAs<rcsc::PassMessage>() != nullptr, c.pass);
    }
}

// Our goalie standing nearer to the goal-kick ball does not make the field player beside it
// the mover: the goalie does not take our goal kick.
TEST(SetPlayGoalKick, GoalieAtTheBallLeavesTheKickToTheFieldPlayer) {
    reset_goal_kick_look();
    RecordingAgent agent(rcsc::LEFT, 3);
    const Vector2D ball(-47.0, 9.16);
    agent.builder().mode(GameMode::GoalKick_, rcsc::LEFT, 40).self(ball + Vector2D(-0.42, 0.0)).ball(ball);
    agent.builder().teammate(1, ball + Vector2D(0.0, 0.3)).goalie();
    agent.builder().update();
    EXPECT_TRUE(Bhv_SetPlayGoalKick({-40.0, 17.0}).isKicker(&agent));
}

// The kicker of our goal kick does not take it again: the mode lasts until the ball leaves
// the area, and the kicker's second touch before anyone else's is the referee's fault, also
// when the ball has stopped beside it.
TEST(SetPlayGoalKick, KickerDoesNotTakeItsGoalKickAgain) {
    reset_goal_kick_look();
    RecordingAgent agent(rcsc::LEFT, 3);
    const Vector2D ball(-47.0, 9.16);
    agent.builder().mode(GameMode::GoalKick_, rcsc::LEFT, 60).self(ball + Vector2D(-0.42, 0.0), 0.0).ball(ball);
    agent.builder().teammate(8, {-25.0, 20.0}).body(0.0);
    ASSERT_GE(cycles_before_kick(agent, 10, [&] { agent.run(Bhv_SetPlayGoalKick({-40.0, 17.0})); }), 0);
    agent.newCycle();
    agent.builder().ball(ball + Vector2D(0.2, 0.0), Vector2D(0.05, 0.0)).seeNow().update();
    EXPECT_FALSE(Bhv_SetPlayGoalKick({-40.0, 17.0}).isKicker(&agent));
}

// The kick is ours at our indirect free kick and at the opponents' back pass.
TEST(SetPlayIndirectFreeKick, OursAtOurIndirectKickAndTheirBackPass) {
    const struct {
        GameMode::Type mode;
        rcsc::SideID side;
        bool ours;
    } cases[] = {
        {GameMode::IndFreeKick_, rcsc::LEFT, true},
        {GameMode::IndFreeKick_, rcsc::RIGHT, false},
        {GameMode::BackPass_, rcsc::RIGHT, true},
        {GameMode::BackPass_, rcsc::LEFT, false},
    };
    for (const auto& c : cases) {
        RecordingAgent agent(rcsc::LEFT, 7);
        agent.builder().mode(c.mode, c.side, 10).update();
        EXPECT_EQ(Bhv_SetPlayIndirectFreeKick::is_our_kick(&agent), c.ours) << c.mode << " " << c.side;
    }
}

// The movers' detour around the ball at the opponents' indirect kick: the ball within the
// centre circle's radius (+0.5) of the path, at a back pass within the goal area's length
// (+0.5); the detour point 10.5 m from the ball on the side away from it.
TEST(SetPlayIndirectFreeKick, TheirKickDetoursAroundTheBall) {
    const struct {
        const char* name;
        GameMode::Type mode;
        double ball_off;  // the ball's distance beside the path
        bool detour;
    } cases[] = {
        {"indirect kick, ball 7 m off", GameMode::IndFreeKick_, 7.0, true},
        {"indirect kick, ball 9.4 m off", GameMode::IndFreeKick_, 9.4, true},
        {"indirect kick, ball 11 m off", GameMode::IndFreeKick_, 11.0, false},
        {"back pass, ball 5.8 m off", GameMode::BackPass_, 5.8, true},
        {"back pass, ball 5 m off", GameMode::BackPass_, 5.0, true},
        {"back pass, ball 8 m off", GameMode::BackPass_, 8.0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingAgent agent(rcsc::LEFT, 7);
        const rcsc::SideID side = c.mode == GameMode::BackPass_ ? rcsc::LEFT : rcsc::RIGHT;
        agent.builder().mode(c.mode, side, 10).self({-20.0, 0.0}).ball({0.0, c.ball_off});
        agent.builder().update();
        const Vector2D target = Bhv_SetPlayIndirectFreeKick::get_avoid_circle_point(agent.world(), {20.0, 0.0}, 0);
        if (c.detour) {
            // beside the ball on the side away from it
            EXPECT_LT(target.dist({0.0, c.ball_off - 10.5}), 1e-6) << target;
        } else {
            EXPECT_EQ(target, Vector2D(20.0, 0.0));
        }
    }
}

// In place, a mover faces the opponents' half: at their kick side-on to the ball, at ours
// toward their goal (at most 100 degrees round from it); being in place clears a given-up
// kick. A mover far from its place asks the kicker to wait.
TEST(SetPlayIndirectFreeKick, MoverInPlaceFacesUpfield) {
    const struct {
        const char* name;
        rcsc::SideID side;
        Vector2D self;
        double face;
    } cases[] = {
        // ball at (0, 0): the ball lies at -90 degrees, side-on toward the opponents' half is 0
        {"their kick", rcsc::RIGHT, {0.0, 15.0}, 0.0},
        {"our kick", rcsc::LEFT, {-20.0, 15.0}, (Vector2D(52.5, 0.0) - Vector2D(-20.0, 15.0)).th().degree()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingAgent agent(rcsc::LEFT, 7);
        agent.builder().mode(GameMode::IndFreeKick_, c.side, 10).self(c.self, 120.0).ball({0.0, 0.0});
        agent.builder().update();
        Bhv_SetPlayIndirectFreeKick::S_kicker_canceled = true;
        Bhv_SetPlayIndirectFreeKick(c.self).doMove(&agent);
        ASSERT_EQ(agent.queued().body, CommandRecord::Body::Turn);
        EXPECT_LT(rcsc_test::angle_diff(agent.queuedTurnTo(), c.face), 1.0);
        EXPECT_FALSE(Bhv_SetPlayIndirectFreeKick::S_kicker_canceled);
    }
    {
        // At their kick the faced point lies 10 m from the player: drifting sideways, it
        // turns toward that point as seen from where it will be next cycle.
        const Vector2D self(0.0, 15.0);
        const Vector2D vel(0.0, 0.4);
        RecordingAgent agent(rcsc::LEFT, 7);
        agent.builder().mode(GameMode::IndFreeKick_, rcsc::RIGHT, 10).self(self, 20.0).selfVel(vel).ball({0.0, 0.0});
        agent.builder().update();
        Bhv_SetPlayIndirectFreeKick(self).doMove(&agent);
        ASSERT_EQ(agent.queued().body, CommandRecord::Body::Turn);
        const Vector2D faced = self + Vector2D(10.0, 0.0);
        EXPECT_LT(rcsc_test::angle_diff(agent.effector().queuedNextMyBody().degree(), (faced - (self + vel)).th().degree()),
                  0.1);
    }

    RecordingAgent agent(rcsc::LEFT, 7);
    our_indirect_kick(agent, 10, {-10.0, 0.0});
    agent.builder().teammate(8, {0.5, 0.0});
    agent.builder().update();
    Bhv_SetPlayIndirectFreeKick::S_kicker_canceled = false;
    EXPECT_TRUE(agent.run(Bhv_SetPlayIndirectFreeKick({5.0, 0.0})));
    EXPECT_TRUE(agent.sayAs<rcsc::WaitRequestMessage>());  // 15 m from its place
    Bhv_SetPlayIndirectFreeKick::S_kicker_canceled = false;
}

// The indirect kick's kicker passes to the teammate with the best sum of ball distance and
// distance to the goal, among those seen recently, 1.5 to 20 m from the ball and onside,
// just ahead of it at a speed meant to reach it at 1.8 (as fast as the kick allows); near
// their goal with nobody about it shoots at the goal's negative side.
TEST(SetPlayIndirectFreeKick, KickerPassesToTheBestPlacedTeammate) {
    const rcsc::ServerParam& sp = rcsc::ServerParam::i();
    struct Mate {
        int unum;
        Vector2D pos;
    };
    const struct {
        const char* name;
        Vector2D ball;
        std::vector<Mate> mates;
        Vector2D target;
        double back_line;  // x of their two backs (the offside line)
    } cases[] = {
        {"ahead beats behind", {0.0, 0.0}, {{8, {6.0, 3.0}}, {6, {-8.0, -5.0}}}, {6.6, 3.0}, 15.0},
        // (their backs at x 30: the one 24 m away is onside)
        {"the better one beyond 20 m is left out", {0.0, 0.0}, {{8, {6.0, 3.0}}, {9, {24.0, 0.0}}}, {6.6, 3.0}, 30.0},
        {"the better one within 20 m is taken", {0.0, 0.0}, {{8, {6.0, 3.0}}, {9, {19.0, 0.0}}}, {19.6, 0.0}, 30.0},
        {"the better one offside is left out", {0.0, 0.0}, {{8, {6.0, 3.0}}, {9, {17.0, 0.0}}}, {6.6, 3.0}, 15.0},
        // the goal point lies at 0.8 of the kicker's y: from y 20 the one wide of the ball
        // (12.6 + 41.3) beats the one inside it (14.4 + 40.7)
        {"wide of the ball toward the goal point", {0.0, 20.0}, {{8, {12.0, 24.0}}, {9, {12.0, 12.0}}}, {12.6, 24.0},
         30.0},
        {"nearest teammate deep in our half", {-10.0, 0.0}, {{2, {-35.0, 5.0}}},
         {sp.pitchHalfLength(), -(sp.goalHalfWidth() - 0.8)}, 15.0},
        {"near their goal", {50.0, -3.0}, {}, {sp.pitchHalfLength(), -(sp.goalHalfWidth() - 0.8)}, 15.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        reset_indirect_kick_look();
        RecordingAgent agent(rcsc::LEFT, 6);
        agent.builder().mode(GameMode::IndFreeKick_, rcsc::LEFT, 40);
        const Vector2D self = c.ball - Vector2D(0.42, 0.0);
        agent.builder().self(self, (Vector2D(50.0, 0.0) - self).th().degree()).ball(c.ball);
        agent.builder().opponent(3, {c.back_line, -8.0});
        agent.builder().opponent(4, {c.back_line, 8.0});
        for (const Mate& m : c.mates) agent.builder().teammate(m.unum, m.pos);
        ASSERT_GE(cycles_before_kick(agent, 20, [&] { Bhv_SetPlayIndirectFreeKick({0.0, 10.0}).doKick(&agent); }), 0);
        EXPECT_LT(rcsc_test::angle_diff(agent.queuedKickDir(), (c.target - c.ball).th().degree()), 0.3);
        if (!c.mates.empty() && c.target.x < 40.0) {
            double v = agent.effector().queuedNextBallVel().r() / sp.ballDecay();
            for (double travelled = 0.0; travelled < c.target.dist(c.ball); v *= sp.ballDecay()) travelled += v;
            EXPECT_GT(v, 1.4);
        }
    }
    reset_indirect_kick_look();
}

// A forward pass of the library's beyond x = 35 is kicked as found, even to a teammate the
// kicker's own choice would leave out (here one beyond the offside line).
TEST(SetPlayIndirectFreeKick, KickerTakesALibraryPassUpfield) {
    reset_indirect_kick_look();
    RecordingAgent agent(rcsc::LEFT, 6);
    const Vector2D ball(30.0, 0.0);
    agent.builder().mode(GameMode::IndFreeKick_, rcsc::LEFT, 40).self(ball - Vector2D(0.42, 0.0), 0.0).ball(ball);
    agent.builder().teammate(8, {44.0, 0.0}).body(0.0);
    agent.builder().teammate(9, {33.0, 5.0}).body(0.0);
    agent.builder().opponent(3, {42.0, -8.0});
    agent.builder().opponent(4, {42.0, 8.0});
    ASSERT_GE(cycles_before_kick(agent, 20, [&] { Bhv_SetPlayIndirectFreeKick({0.0, 10.0}).doKick(&agent); }), 0);
    EXPECT_LT(rcsc_test::angle_diff(agent.queuedKickDir(), 0.0), 3.0);
    reset_indirect_kick_look();
}

// The indirect kick's kicker never kicks while the clock is stopped.
TEST(SetPlayIndirectFreeKick, KickerWaitsWhileTheClockIsStopped) {
    reset_indirect_kick_look();
    RecordingAgent agent(rcsc::LEFT, 6);
    const Vector2D ball(0.0, 0.0);
    agent.builder().mode(GameMode::IndFreeKick_, rcsc::LEFT, 40).self(ball - Vector2D(0.42, 0.0), 0.0).ball(ball);
    agent.builder().teammate(8, {10.0, 5.0});
    agent.builder().time(agent.world().time().cycle(), 2);
    agent.builder().update();
    for (int cycle = 0; cycle < 8; ++cycle) {
        agent.builder().seeNow().update();
        Bhv_SetPlayIndirectFreeKick({0.0, 10.0}).doKick(&agent);
        EXPECT_NE(agent.queued().body, CommandRecord::Body::Kick) << cycle;
        agent.clear();
        agent.builder().time(agent.world().time().cycle(), 3 + cycle);
    }
    reset_indirect_kick_look();
}

// Near the drop ball the kick is due from exactly 10 cycles before it (the set play's count
// 90 of 100): then a ball anywhere at the feet is ready, a ball out of reach still is not.
// Without a drop ball, or in a penalty kick, the kick is never due.
TEST(GoToStaticBall, KickIsDueTenCyclesBeforeTheDropBall) {
    const struct {
        const char* name;
        GameMode::Type mode;
        int count;
        double dist;  // the ball square to the kick line at this distance
        const char* params;
        bool acts;
    } cases[] = {
        {"count 89", GameMode::FreeKick_, 89, 0.8, nullptr, true},
        {"count 90", GameMode::FreeKick_, 90, 0.8, nullptr, false},
        {"count 92, ball 3 m away", GameMode::FreeKick_, 92, 3.0, nullptr, true},
        {"count 95, no drop ball", GameMode::FreeKick_, 95, 0.8, "(server_param (drop_ball_time 0))", true},
        {"count 95, penalty kick", GameMode::PenaltySetup_, 95, 0.8, nullptr, true},
    };
    const Vector2D ball(0.0, 20.0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<ServerParamScope> params;
        if (c.params) params = std::make_unique<ServerParamScope>(c.params);
        RecordingAgent agent(rcsc::LEFT, 6);
        agent.builder().mode(c.mode, rcsc::LEFT, c.count).self(ball + Vector2D(0.0, -c.dist), 0.0).ball(ball);
        agent.builder().update();
        EXPECT_EQ(agent.run(Bhv_GoToStaticBall(0.0)), c.acts);
    }
}

// The kick is due from the drop ball time less 10 cycles (30 at a goal kick), from the start
// when that is not positive; never without a drop ball or in a penalty kick.
TEST(GoToStaticBall, KickDueCountFollowsTheDropBallTime) {
    const struct {
        const char* name;
        GameMode::Type mode;
        int count;
        const char* params;
        bool due;
    } cases[] = {
        {"free kick, count 89", GameMode::FreeKick_, 89, nullptr, false},
        {"free kick, count 90", GameMode::FreeKick_, 90, nullptr, true},
        {"goal kick, count 69", GameMode::GoalKick_, 69, nullptr, false},
        {"goal kick, count 70", GameMode::GoalKick_, 70, nullptr, true},
        {"drop ball time 1, count 0", GameMode::FreeKick_, 0, "(server_param (drop_ball_time 1))", true},
        {"drop ball time 0", GameMode::FreeKick_, 500, "(server_param (drop_ball_time 0))", false},
        {"penalty kick", GameMode::PenaltySetup_, 500, nullptr, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<ServerParamScope> params;
        if (c.params) params = std::make_unique<ServerParamScope>(c.params);
        RecordingAgent agent(rcsc::LEFT, 6);
        agent.builder().mode(c.mode, rcsc::LEFT, c.count).update();
        EXPECT_EQ(set_play_kick_due(agent.world()), c.due);
    }
}

// The walk round to the kick: off the kick line the player heads for the point 2.3 m behind
// the ball, passing the ball on its own side when the ball is in the way; on the line it
// turns to the ball and then steps up to it.
TEST(GoToStaticBall, WalksRoundBehindTheBallThenTurnsAndStepsUp) {
    const Vector2D ball(0.0, 20.0);
    const struct {
        const char* name;
        Vector2D self;
        double body;
        CommandRecord::Body command;
        Vector2D toward;
    } cases[] = {
        {"off the line behind the ball", {-3.0, 22.0}, -90.0, CommandRecord::Body::Turn, {-2.3, 20.0}},
        {"in front of the ball, above the line", {3.0, 20.5}, 90.0, CommandRecord::Body::Turn, {0.0, 21.5}},
        {"in front of the ball, below the line", {3.0, 19.5}, -90.0, CommandRecord::Body::Turn, {0.0, 18.5}},
        {"on the line, body 10 degrees off", {-1.5, 20.0}, 10.0, CommandRecord::Body::Turn, {0.0, 20.0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingAgent agent(rcsc::LEFT, 6);
        agent.builder().mode(GameMode::FreeKick_, rcsc::LEFT, 40).self(c.self, c.body).ball(ball);
        agent.builder().update();
        EXPECT_TRUE(agent.run(Bhv_GoToStaticBall(0.0)));
        ASSERT_EQ(agent.queued().body, c.command);
        EXPECT_LT(rcsc_test::angle_diff(queued_heading(agent), dir_to(agent, c.toward)), 1.5);
    }
}

// The kick-in kicker ready at the ball waits 10 cycles, then kicks when rested and seeing;
// a tired kicker, or one without a sight this cycle, waits on one cycle at a time.
TEST(PrepareSetPlayKick, KickerWaitsTenCyclesThenUntilRestedAndSeeing) {
    const struct {
        const char* name;
        double stamina;
        bool sees;
        int waits;  // -1: still waiting after 14 cycles
    } cases[] = {
        {"rested and seeing", 8000.0, true, 10},
        {"tired", 3000.0, true, -1},
        {"no sight", 8000.0, false, -1},
    };
    const Vector2D ball(10.0, -34.0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        reset_kick_in_wait();
        RecordingAgent agent(rcsc::LEFT, 9);
        agent.builder().mode(GameMode::KickIn_, rcsc::LEFT, 30).self(ball + Vector2D(0.0, -0.42), 90.0);
        agent.builder().selfStamina(c.stamina).ball(ball).update();
        int waits = -1;
        for (int cycle = 0; cycle < 14; ++cycle) {
            if (c.sees) agent.builder().seeNow();
            agent.builder().update();
            if (!agent.run(Bhv_PrepareSetPlayKick(90.0, 10))) {
                waits = cycle;
                break;
            }
            agent.newCycle();
        }
        EXPECT_EQ(waits, c.waits);
    }
    reset_kick_in_wait();
}

// While it waits the kicker turns: at the kick-off by the visible angle each cycle, to look
// round; at any other restart toward where the ball will be next cycle (a ball the world
// still believes rolling).
TEST(PrepareSetPlayKick, WaitingKickerTurnsToTheBallOrRoundAtTheKickOff) {
    const rcsc::ServerParam& sp = rcsc::ServerParam::i();
    for (const GameMode::Type mode : {GameMode::KickIn_, GameMode::KickOff_}) {
        SCOPED_TRACE(mode);
        reset_kick_in_wait();
        const Vector2D ball(10.0, -20.0);
        const Vector2D ball_vel(1.0, 0.0);
        RecordingAgent agent(rcsc::LEFT, 9);
        // The ball at the feet, in line with the kick direction (90 degrees): ready.
        agent.builder().mode(mode, rcsc::LEFT, 30).self(ball + Vector2D(0.0, -0.42), 90.0);
        agent.builder().ball(ball, ball_vel).seeNow().update();
        ASSERT_TRUE(agent.run(Bhv_PrepareSetPlayKick(90.0, 10)));
        ASSERT_EQ(agent.queued().body, CommandRecord::Body::Turn);
        const double expected = mode == GameMode::KickOff_ ? 90.0 + sp.visibleAngle()
                                                            : dir_to(agent, ball + ball_vel);
        EXPECT_LT(rcsc_test::angle_diff(agent.queuedTurnTo(), expected), 0.01);
        EXPECT_TRUE(agent.neckAs<rcsc::Neck_ScanField>());
    }
    reset_kick_in_wait();
}

// The kickers' look-around counts start from five looks in a fresh process, before any kick
// reset them: the free kick's and the indirect kick's kicker, lined up with a teammate known,
// kick after exactly five looks. Run in child processes of their own.
TEST(SetPlayDeathTest, FirstKickOfAFreshProcessFollowsFiveLooks) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const Vector2D ball(0.0, 20.0);
    EXPECT_EXIT(
        {
            RecordingAgent agent(rcsc::LEFT, 6);
            const double face = (Vector2D(40.0, 0.0) - ball).th().degree();
            agent.builder().mode(GameMode::FreeKick_, rcsc::LEFT, 40);
            agent.builder().self(ball - Vector2D::polar2vector(0.42, 0.0), face).ball(ball);
            agent.builder().teammate(8, {-10.0, 25.0});
            const int looks = cycles_before_kick(agent, 20, [&] { Bhv_SetPlayFreeKick({0.0, 10.0}).doKick(&agent); });
            std::exit(looks == 5 ? 0 : 1);
        },
        testing::ExitedWithCode(0), "")
        << "free kick";
    EXPECT_EXIT(
        {
            RecordingAgent agent(rcsc::LEFT, 6);
            const double face = (Vector2D(50.0, 0.0) - ball).th().degree();
            agent.builder().mode(GameMode::IndFreeKick_, rcsc::LEFT, 40);
            agent.builder().self(ball - Vector2D::polar2vector(0.42, 0.0), face).ball(ball);
            agent.builder().teammate(8, {-10.0, 25.0});
            const int looks =
                cycles_before_kick(agent, 20, [&] { Bhv_SetPlayIndirectFreeKick({0.0, 10.0}).doKick(&agent); });
            std::exit(looks == 5 ? 0 : 1);
        },
        testing::ExitedWithCode(0), "")
        << "indirect free kick";
}

// The kept readiness holds only from one cycle to the next: a kicker found ready five cycles
// ago decides anew, whether it sees the ball or not.
TEST(GoToStaticBall, ReadinessIsKeptOnlyIntoTheNextCycle) {
    const Vector2D ball(10.0, -34.0);
    RecordingAgent agent(rcsc::LEFT, 9);
    agent.builder().mode(GameMode::KickIn_, rcsc::LEFT, 40);
    agent.builder().self(ball + Vector2D(0.0, -0.42), 90.0).ball(ball).update();
    ASSERT_FALSE(agent.run(Bhv_GoToStaticBall(90.0)));
    for (int i = 0; i < 5; ++i) agent.newCycle();
    agent.builder().self(ball + Vector2D::polar2vector(0.6, -150.0), 90.0).ball(ball, Vector2D(0.0, 0.0), 1);
    agent.builder().update();
    EXPECT_TRUE(agent.run(Bhv_GoToStaticBall(90.0)));
}

// A mover near its place with an opponent close by steps away from the marker (the marker
// move looks at the ball) instead of standing beside it.
TEST(SetPlay, MoverNearItsPlaceStepsAwayFromACloseMarker) {
    const Vector2D ball(0.0, 0.0);
    const Vector2D home(10.0, 10.0);
    const Vector2D support = ball + (home - ball).setLengthVector(8.0);
    RecordingAgent agent(rcsc::LEFT, 7);
    agent.builder().mode(GameMode::FreeKick_, rcsc::LEFT, 10).self(support + Vector2D(1.0, 0.0), 0.0).ball(ball);
    agent.builder().teammate(8, {0.5, 0.0});
    agent.builder().opponent(5, support + Vector2D(2.5, 1.0));
    agent.builder().update();
    Bhv_SetPlayFreeKick(home).doMove(&agent);
    EXPECT_TRUE(agent.neckAs<rcsc::Neck_TurnToBallOrScan>());
}

// On or behind our goal line within the goal mouth, a mover whose target is nearer than the
// ball goes straight to it at their indirect kick: no detour round a ball beside the way.
TEST(SetPlayIndirectFreeKick, FromTheGoalMouthANearTargetNeedsNoDetour) {
    RecordingAgent agent(rcsc::LEFT, 7);
    const Vector2D self(-53.0, 0.0);
    const Vector2D ball = self + Vector2D::polar2vector(10.0, 35.0);
    const Vector2D target = self + Vector2D::polar2vector(9.5, -35.0);
    agent.builder().mode(GameMode::IndFreeKick_, rcsc::RIGHT, 10).self(self).ball(ball);
    agent.builder().update();
    EXPECT_EQ(Bhv_SetPlayIndirectFreeKick::get_avoid_circle_point(agent.world(), target, 0), target);
}

namespace {

// Our set-play kick by `unum` at `cycle` in `record`, with the server's dash counter at
// `dashes_before` then and `dashes_after` now.
void set_play_kick_by(rcsc::BallTouchRecord& record, int unum, long cycle, const char* mode, int dashes_before,
                      int dashes_after)
{
    GameMode m;
    m.update(mode, rcsc::GameTime(cycle, 0));
    record.setDashCount(dashes_before);
    record.addKick(rcsc::LEFT, unum, rcsc::GameTime(cycle, 0), m);
    record.setDashCount(dashes_after);
}

// Runs `decide` for `cycles` cycles, moving the player by its queued command and the ball
// along its path, as the server does without noise (a dash also moves the server's dash
// counter on). `each` sees the world after every decision with the player's and the ball's
// next positions.
void play_cycles(RecordingAgent& agent, int cycles, const std::function<void()>& decide,
                 const std::function<void(const Vector2D& self_next, const Vector2D& ball_next)>& each)
{
    const double decay = rcsc::ServerParam::i().ballDecay();
    for (int cycle = 0; cycle < cycles; ++cycle) {
        agent.builder().seeNow().update();
        decide();
        const Vector2D self_next = agent.effector().queuedNextMyPos();
        const Vector2D self_vel = agent.effector().queuedNextMyVel();
        const double body = agent.effector().queuedNextMyBody().degree();
        const Vector2D ball_next = agent.world().ball().pos() + agent.world().ball().vel();
        const Vector2D ball_vel = agent.world().ball().vel() * decay;
        each(self_next, ball_next);
        if (agent.queued().body == CommandRecord::Body::Dash) {
            // Above any count a test gives the record before.
            agent.mutableWorld().ballTouchRecordRef().setDashCount(1000 + cycle);
        }
        agent.newCycle();
        agent.builder().self(self_next, body).selfVel(self_vel).ball(ball_next, ball_vel);
    }
    agent.builder().update();
}

}  // namespace

// Every dash of our set-play kicker (barred, or not yet: the dash itself counts) keeps its
// kickable area off the ball's next position, or leaves it no nearer than drifting would:
// a dash into the ball is turned aside, at the same power; a step away or a brake is kept.
TEST(SetPlayKicker, KickerDashIntoTheBallIsTurnedAside) {
    enum Kicker { InPlay, BeforeADash, Barred };
    const struct {
        const char* name;
        Kicker kicker;
        Vector2D ball;
        Vector2D ball_vel;
        Vector2D self_vel;
        double power;
        bool aside;
    } cases[] = {
        {"ball far ahead", Barred, {5.0, 0.0}, {0.0, 0.0}, {0.0, 0.0}, 100.0, false},
        {"ball just ahead, rolling on", Barred, {0.9, 0.0}, {0.4, 0.0}, {0.0, 0.0}, 100.0, true},
        {"ball just ahead, before the first dash", BeforeADash, {0.9, 0.0}, {0.4, 0.0}, {0.0, 0.0}, 100.0, true},
        {"ball just ahead, a kick in play", InPlay, {0.9, 0.0}, {0.4, 0.0}, {0.0, 0.0}, 100.0, false},
        {"stepping back from the ball at the feet", Barred, {0.3, 0.0}, {0.0, 0.0}, {0.0, 0.0}, -100.0, false},
        {"braking before the ball", Barred, {1.2, 0.0}, {0.0, 0.0}, {0.6, 0.0}, -100.0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingAgent agent(rcsc::LEFT, 7);
        agent.builder().mode(GameMode::PlayOn).self({0.0, 0.0}, 0.0).selfVel(c.self_vel).ball(c.ball, c.ball_vel);
        set_play_kick_by(agent.mutableWorld().ballTouchRecordRef(), 7, agent.world().time().cycle() - 1,
                         c.kicker == InPlay ? "play_on" : "free_kick_l", 10, c.kicker == Barred ? 11 : 10);
        agent.builder().update();
        ASSERT_TRUE(agent.doDash(c.power, rcsc::AngleDeg(0.0)));
        const CommandRecord& dash = agent.queued();
        EXPECT_DOUBLE_EQ(dash.dash_power, std::fabs(c.power));
        const double asked = c.power < 0.0 ? 180.0 : 0.0;
        EXPECT_EQ(rcsc_test::angle_diff(dash.dash_dir, asked) > 1.0, c.aside) << dash.dash_dir;
        if (c.aside) {
            const rcsc::PlayerType& type = agent.world().self().playerType();
            EXPECT_GE(agent.effector().queuedNextMyPos().dist(c.ball + c.ball_vel), type.kickableArea());
            EXPECT_LE(rcsc_test::angle_diff(dash.dash_dir, asked), 90.0);
        }
    }
}

// Our kicker has just taken a free kick slowly forward and its home lies beyond the ball.
// Once it has dashed, touching the ball before another player does is a free-kick fault,
// a mere collision included: the way home goes round the ball, never into it.
TEST(SetPlayKicker, KickerGoesRoundItsSlowBallNotIntoIt) {
    for (const double side : {0.0, 0.3}) {
        SCOPED_TRACE(side);
        RecordingAgent agent(rcsc::LEFT, 7);
        agent.builder().mode(GameMode::PlayOn).self({0.0, 0.0}, 0.0).ball({0.9, side}, {0.4, 0.0});
        set_play_kick_by(agent.mutableWorld().ballTouchRecordRef(), 7, agent.world().time().cycle() - 1, "free_kick_l",
                         100, 100);
        const Vector2D home(15.0, 0.0);
        const rcsc::PlayerType& type = agent.world().self().playerType();
        const double touch = type.playerSize() + rcsc::ServerParam::i().ballSize();
        double nearest = 100.0;
        play_cycles(
            agent, 30, [&] { rcsc::Body_GoToPoint2009(home, 0.5, 100.0).execute(&agent); },
            [&](const Vector2D& self_next, const Vector2D& ball_next) {
                nearest = std::min(nearest, self_next.dist(ball_next));
            });
        // Never within touching distance, nor within the margin of its kickable area.
        EXPECT_GT(nearest, touch);
        EXPECT_GE(nearest, type.kickableArea() - 1e-9);
        EXPECT_TRUE(agent.world().ballTouchRecord().selfRetouchBarred());
        // Past the ball and on its way home.
        EXPECT_GT(agent.world().self().pos().x, agent.world().ball().pos().x + 1.0);
        EXPECT_LT(agent.world().self().pos().dist(home), 4.0);
    }
}

// Our kick-in: our 4 stands at the ball barred from it (it took the restart's kick, as we
// saw it; whether it dashed since we cannot tell); our 7 is the next nearest. 7 goes and takes
// the kick-in, and 9 helps 7, not 4.
TEST(SetPlayKicker, NextNearestTakesOurKickInFromABarredTeammate) {
    const Vector2D ball(10.0, -34.0);
    const Vector2D four(10.0, -33.45);
    const Vector2D seven(6.0, -29.0);
    const long count = 40;

    for (const bool seen : {false, true}) {
        SCOPED_TRACE(seen ? "4 seen taking the kick" : "4 not seen taking it");
        RecordingAgent agent(rcsc::LEFT, 7);
        agent.builder().mode(GameMode::KickIn_, rcsc::LEFT, count).self(seven, 45.0).ball(ball);
        agent.builder().teammate(4, four);
        agent.builder().teammate(9, {0.0, -20.0});
        if (seen) set_play_kick_by(agent.mutableWorld().ballTouchRecordRef(), 4, 1, "kick_in_l", 0, 0);
        agent.builder().update();
        const Vector2D home(5.0, -28.0);
        EXPECT_EQ(Bhv_SetPlayKickIn(home).isKicker(&agent), seen);
        if (!seen) continue;
        play_cycles(agent, 25, [&] { Bhv_SetPlayKickIn(home).execute(&agent); }, [](const Vector2D&, const Vector2D&) {});
        EXPECT_LT(agent.world().ball().distFromSelf(), 1.0);
    }

    // 9 is the nearest helper of the kicker, 7, and takes the support point (4's nearest
    // helper would have been 7).
    RecordingAgent agent(rcsc::LEFT, 9);
    agent.builder().mode(GameMode::KickIn_, rcsc::LEFT, count).self({2.0, -26.0}).ball(ball);
    agent.builder().teammate(4, four);
    agent.builder().teammate(7, seven);
    set_play_kick_by(agent.mutableWorld().ballTouchRecordRef(), 4, 1, "kick_in_l", 0, 0);
    agent.builder().update();
    const Vector2D home(0.0, -20.0);
    const Vector2D support = ball + (home - ball).setLengthVector(8.0);
    EXPECT_LT(set_play_move_target(agent.world(), home, false).dist(support), 1e-6);
}

// In every restart of ours the player at the ball barred from it leaves the kick to the
// next nearest and walks off, even to a home beside the ball, instead of waiting at the
// ball until the referee drops it; and the next nearest takes a kick whose nearest player
// it believes barred.
TEST(SetPlayKicker, BarredPlayerAtTheBallLeavesEveryRestartOfOurs) {
    struct Restart {
        const char* name;
        GameMode::Type mode;
        Vector2D ball;
        std::function<bool(RecordingAgent&, const Vector2D&)> is_kicker;
        std::function<void(RecordingAgent&, const Vector2D&)> execute;
    };
    const Restart restarts[] = {
        {"kick-in", GameMode::KickIn_, {10.0, -34.0},
         [](RecordingAgent& a, const Vector2D& h) { return Bhv_SetPlayKickIn(h).isKicker(&a); },
         [](RecordingAgent& a, const Vector2D& h) { Bhv_SetPlayKickIn(h).execute(&a); }},
        {"free kick", GameMode::FreeKick_, {10.0, -20.0},
         [](RecordingAgent& a, const Vector2D& h) { return Bhv_SetPlayFreeKick(h).isKicker(&a); },
         [](RecordingAgent& a, const Vector2D& h) { Bhv_SetPlayFreeKick(h).execute(&a); }},
        {"goal kick", GameMode::GoalKick_, {-47.0, 9.16},
         [](RecordingAgent& a, const Vector2D& h) { return Bhv_SetPlayGoalKick(h).isKicker(&a); },
         [](RecordingAgent& a, const Vector2D& h) { Bhv_SetPlayGoalKick(h).execute(&a); }},
        {"indirect free kick", GameMode::IndFreeKick_, {10.0, -20.0},
         [](RecordingAgent& a, const Vector2D& h) { return Bhv_SetPlayIndirectFreeKick(h).isKicker(&a); },
         [](RecordingAgent& a, const Vector2D& h) { Bhv_SetPlayIndirectFreeKick(h).execute(&a); }},
        {"kick-off", GameMode::KickOff_, {0.0, 0.0},
         [](RecordingAgent& a, const Vector2D& h) { return Bhv_SetPlayKickOff(h).isKicker(&a); },
         [](RecordingAgent& a, const Vector2D& h) { Bhv_SetPlayKickOff(h).execute(&a); }},
    };
    const Vector2D at_ball(-0.5, 0.3);
    const Vector2D next(-4.0, 3.0);
    for (const Restart& r : restarts) {
        SCOPED_TRACE(r.name);
        if (r.mode == GameMode::GoalKick_) reset_goal_kick_look();
        const Vector2D home = r.ball + Vector2D(-2.0, 2.0);
        // The indirect free kick forgets a kicker that gave up only in its first cycles.
        auto start = [&](RecordingAgent& agent) {
            agent.builder().mode(r.mode, rcsc::LEFT, 1).update();
            r.is_kicker(agent, home);
            agent.builder().mode(r.mode, rcsc::LEFT, 40);
        };

        // The barred player itself, at the ball with its home beside it; 11 stands by 7, so
        // that 11, not this player, is 7's nearest helper.
        RecordingAgent barred(rcsc::LEFT, 4);
        start(barred);
        barred.builder().self(r.ball + at_ball, 0.0).ball(r.ball);
        barred.builder().teammate(7, r.ball + next);
        barred.builder().teammate(11, r.ball + next + Vector2D(-1.0, 0.0));
        set_play_kick_by(barred.mutableWorld().ballTouchRecordRef(), 4, 1, "kick_in_l", 0, 1);
        barred.builder().update();
        ASSERT_TRUE(barred.world().selfRetouchBarred());
        EXPECT_FALSE(r.is_kicker(barred, home));
        play_cycles(barred, 30, [&] { r.execute(barred, home); }, [](const Vector2D&, const Vector2D&) {});
        EXPECT_GT(barred.world().ball().distFromSelf(), 7.0);

        // The next nearest, believing the player at the ball barred.
        RecordingAgent taker(rcsc::LEFT, 7);
        start(taker);
        taker.builder().self(r.ball + next, 0.0).ball(r.ball);
        taker.builder().teammate(4, r.ball + at_ball);
        set_play_kick_by(taker.mutableWorld().ballTouchRecordRef(), 4, 1, "kick_in_l", 0, 0);
        taker.builder().update();
        EXPECT_TRUE(r.is_kicker(taker, home));
    }
}

// A mover in place beyond their goal line at our indirect kick, their goal more than 100
// degrees round: it faces 100 degrees round from the goal's direction, turned into the
// field's forward half (the goal at -116.6 degrees: -16.6; at +116.6: 216.6, so 36.6).
TEST(SetPlayIndirectFreeKick, MoverBeyondTheirGoalLineFacesBackIntoTheField) {
    const struct {
        Vector2D self;
        double face;
    } cases[] = {{{55.0, 5.0}, -16.5651}, {{55.0, -5.0}, 36.5651}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.self);
        RecordingAgent agent(rcsc::LEFT, 7);
        agent.builder().mode(GameMode::IndFreeKick_, rcsc::LEFT, 10).self(c.self, 170.0).ball({-30.0, 0.0});
        // two opponents on their goal line keep the offside line there
        agent.builder().opponent(1, {54.0, 20.0});
        agent.builder().opponent(2, {54.0, -20.0});
        agent.builder().update();
        Bhv_SetPlayIndirectFreeKick::S_kicker_canceled = true;
        Bhv_SetPlayIndirectFreeKick(c.self).doMove(&agent);
        Bhv_SetPlayIndirectFreeKick::S_kicker_canceled = false;
        ASSERT_EQ(agent.queued().body, CommandRecord::Body::Turn);
        EXPECT_LT(rcsc_test::angle_diff(agent.queuedTurnTo(), c.face), 1.0);
    }
    // The faced point lies 10 m from the player: drifting sideways, it turns toward that
    // point as seen from where it will be next cycle.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.self);
        const Vector2D vel(0.0, 0.4);
        RecordingAgent agent(rcsc::LEFT, 7);
        agent.builder().mode(GameMode::IndFreeKick_, rcsc::LEFT, 10).self(c.self, c.face + 20.0).selfVel(vel).ball({-30.0, 0.0});
        agent.builder().opponent(1, {54.0, 20.0});
        agent.builder().opponent(2, {54.0, -20.0});
        agent.builder().update();
        Bhv_SetPlayIndirectFreeKick::S_kicker_canceled = true;
        Bhv_SetPlayIndirectFreeKick(c.self).doMove(&agent);
        Bhv_SetPlayIndirectFreeKick::S_kicker_canceled = false;
        ASSERT_EQ(agent.queued().body, CommandRecord::Body::Turn);
        const Vector2D faced = c.self + Vector2D::polar2vector(10.0, c.face);
        EXPECT_LT(rcsc_test::angle_diff(agent.effector().queuedNextMyBody().degree(), (faced - (c.self + vel)).th().degree()),
                  0.1);
    }
}

// A goal-kick mover at its place (8 m from the ball toward its home, nobody else about)
// turns to where the kicked ball will be next cycle.
TEST(SetPlayGoalKick, MoverInPlaceTurnsToTheRollingBall) {
    const Vector2D ball(-47.0, 9.16);
    const Vector2D vel(0.0, -1.0);
    const Vector2D home(-40.0, 17.0);
    const Vector2D place = ball + (home - ball).setLengthVector(8.0);
    RecordingAgent agent(rcsc::LEFT, 3);
    agent.builder().mode(GameMode::GoalKick_, rcsc::LEFT, 10).self(place, 90.0).ball(ball, vel);
    agent.builder().update();
    EXPECT_TRUE(agent.run(Bhv_SetPlayGoalKick(home)));
    ASSERT_EQ(agent.queued().body, CommandRecord::Body::Turn);
    EXPECT_LT(rcsc_test::angle_diff(agent.queuedTurnTo(), dir_to(agent, ball + vel)), 0.1);
    EXPECT_TRUE(agent.neckAs<rcsc::Neck_ScanField>());
}

// Near the drop ball the goal kick goes straight upfield at once, even at an opponent
// standing in that way: a clearance toward open space could still be rolling in the area.
TEST(SetPlayGoalKick, DueKickGoesStraightUpfieldPastAnOpponentInTheWay) {
    reset_goal_kick_look();
    const Vector2D ball(-47.0, 9.16);
    RecordingAgent agent(rcsc::LEFT, 6);
    agent.builder().time(2500).mode(GameMode::GoalKick_, rcsc::LEFT, 92).self(ball + Vector2D(-0.42, 0.0), 0.0);
    agent.builder().ball(ball).seeNow();
    agent.builder().opponent(9, {-30.0, 9.16});
    agent.builder().update();
    EXPECT_TRUE(agent.run(Bhv_SetPlayGoalKick(Vector2D(-40.0, 17.0))));
    ASSERT_EQ(agent.queued().body, CommandRecord::Body::Kick);
    EXPECT_LT(agent.effector().queuedNextBallVel().th().abs(), 0.5);
    reset_goal_kick_look();
}

// Of two field players at our goal kick's ball the nearer takes it, the farther leaves it.
TEST(SetPlayGoalKick, TheNearerFieldPlayerTakesTheKick) {
    const Vector2D ball(-47.0, 9.16);
    const struct {
        const char* name;
        Vector2D mate;
        bool kicker;
    } cases[] = {
        {"teammate nearer", ball + Vector2D(0.0, 0.5), false},
        {"teammate farther", ball + Vector2D(0.0, 3.0), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        reset_goal_kick_look();
        RecordingAgent agent(rcsc::LEFT, 3);
        agent.builder().mode(GameMode::GoalKick_, rcsc::LEFT, 40).self(ball + Vector2D(-1.5, 0.0)).ball(ball);
        agent.builder().teammate(4, c.mate);
        agent.builder().update();
        EXPECT_EQ(Bhv_SetPlayGoalKick({-40.0, 17.0}).isKicker(&agent), c.kicker);
    }
}

// A kicker that gave the kick up stays out of it after the wait period, even alone at the
// ball; cleared, the same player takes it.
TEST(SetPlayIndirectFreeKick, AGivenUpKickStaysGivenUp) {
    for (const bool canceled : {true, false}) {
        SCOPED_TRACE(canceled);
        RecordingAgent agent(rcsc::LEFT, 7);
        our_indirect_kick(agent, 10, {-0.5, 0.0});
        agent.builder().update();
        Bhv_SetPlayIndirectFreeKick::S_kicker_canceled = canceled;
        EXPECT_EQ(Bhv_SetPlayIndirectFreeKick({-0.5, 0.0}).isKicker(&agent), !canceled);
        Bhv_SetPlayIndirectFreeKick::S_kicker_canceled = false;
    }
}

// After a kick the indirect kick's kicker looks around five cycles before the next one, and
// ten more while it knows no teammate, facing upfield all along; a look turns to the faced
// point as seen from where the player will be next cycle.
TEST(SetPlayIndirectFreeKick, KickerLooksFiveCyclesAndTenMoreWithoutATeammate) {
    const Vector2D ball(0.0, 20.0);
    const double face = (Vector2D(50.0, 0.0) - ball).th().degree();
    for (const bool mate : {true, false}) {
        SCOPED_TRACE(mate ? "teammate known" : "no teammate");
        reset_indirect_kick_look();
        RecordingAgent agent(rcsc::LEFT, 6);
        agent.builder().mode(GameMode::IndFreeKick_, rcsc::LEFT, 40);
        agent.builder().self(ball - Vector2D::polar2vector(0.42, 0.0), face).ball(ball);
        if (mate) agent.builder().teammate(8, {-10.0, 25.0});
        EXPECT_EQ(cycles_before_kick(agent, 30, [&] { Bhv_SetPlayIndirectFreeKick({0.0, 10.0}).doKick(&agent); }),
                  mate ? 5 : 15);
    }
    reset_indirect_kick_look();

    // Turned 30 degrees away from the faced point (50, 0) and drifting sideways.
    const Vector2D self = ball - Vector2D::polar2vector(0.42, 0.0);
    const Vector2D vel(0.0, 0.3);
    const double faced = (Vector2D(50.0, 0.0) - (self + vel)).th().degree();
    RecordingAgent agent(rcsc::LEFT, 6);
    agent.builder().mode(GameMode::IndFreeKick_, rcsc::LEFT, 40).self(self, faced + 30.0).selfVel(vel).ball(ball);
    agent.builder().teammate(8, {-10.0, 25.0});
    agent.builder().seeNow().update();
    Bhv_SetPlayIndirectFreeKick({0.0, 10.0}).doKick(&agent);
    ASSERT_EQ(agent.queued().body, CommandRecord::Body::Turn);
    EXPECT_LT(rcsc_test::angle_diff(agent.effector().queuedNextMyBody().degree(), faced), 0.05);
    EXPECT_TRUE(agent.neckAs<rcsc::Neck_ScanField>());
}

// The indirect kick's receiver may stand up to exactly 20 m from the ball; of two equally
// placed teammates the first in the list by ball distance is taken. A pass within the kick's
// reach arrives at 1.8 m/cycle.
TEST(SetPlayIndirectFreeKick, KickerReachesTwentyMetresAndKeepsTheFirstOfEqualReceivers) {
    const rcsc::ServerParam& sp = rcsc::ServerParam::i();
    const Vector2D ball(0.0, 0.0);
    const Vector2D self = ball - Vector2D(0.42, 0.0);
    for (const bool tie : {false, true}) {
        SCOPED_TRACE(tie ? "two equal receivers" : "receiver 20 m away");
        reset_indirect_kick_look();
        RecordingAgent agent(rcsc::LEFT, 6);
        agent.builder().mode(GameMode::IndFreeKick_, rcsc::LEFT, 40);
        agent.builder().self(self, (Vector2D(50.0, 0.0) - self).th().degree()).ball(ball);
        agent.builder().opponent(3, {30.0, -8.0});
        agent.builder().opponent(4, {30.0, 8.0});
        agent.builder().teammate(8, {6.0, 3.0});
        agent.builder().teammate(9, tie ? Vector2D(6.0, -3.0) : Vector2D(20.0, 0.0));
        ASSERT_GE(cycles_before_kick(agent, 20, [&] { Bhv_SetPlayIndirectFreeKick({0.0, 10.0}).doKick(&agent); }), 0);
        const Vector2D receiver = tie ? agent.world().teammatesFromBall().front()->pos() : Vector2D(20.0, 0.0);
        const Vector2D target = receiver + Vector2D(0.6, 0.0);
        EXPECT_LT(rcsc_test::angle_diff(agent.queuedKickDir(), (target - ball).th().degree()), 0.3);
        if (!tie) continue;  // 20 m away: as fast as the kick allows
        // Rolled out from the kicker over the receiver's distance, the ball ends at 1.8.
        double v = agent.effector().queuedNextBallVel().r();
        double travelled = 0.0;
        const double dist = receiver.dist(self);
        while (travelled + v < dist) {
            travelled += v;
            v *= sp.ballDecay();
        }
        EXPECT_NEAR(v, 1.8, 0.15) << travelled;
    }
    reset_indirect_kick_look();
}

// On the kick line facing the ball, the kicker walks up at dash power 20 within 2 m of the
// ball, so as not to bump into it; farther away it runs at the set play's dash power.
TEST(GoToStaticBall, WalksUpSlowlyOnlyWithinTwoMetresOfTheBall) {
    const Vector2D ball(0.0, 20.0);
    for (const double dist : {1.5, 1.9, 2.5}) {
        SCOPED_TRACE(dist);
        RecordingAgent agent(rcsc::LEFT, 6);
        agent.builder().mode(GameMode::FreeKick_, rcsc::LEFT, 40).self(ball - Vector2D(dist, 0.0), 0.0).ball(ball);
        agent.builder().update();
        EXPECT_TRUE(agent.run(Bhv_GoToStaticBall(0.0)));
        ASSERT_EQ(agent.queued().body, CommandRecord::Body::Dash);
        const double expected = dist < 2.0 ? 20.0 : Bhv_SetPlay::get_set_play_dash_power(&agent);
        EXPECT_NEAR(agent.queued().dash_power, expected, 1e-6);
        EXPECT_GT(std::fabs(agent.queued().dash_power - 20.0), dist < 2.0 ? -1.0 : 10.0);
    }
}

// A tired kicker 4 m behind the ball walks (6.3 m to the point behind it at about 0.15 m a
// cycle) while that walk still arrives before the kick is due, and runs from the first
// cycle at which it would not: more than 40 cycles before the drop ball. A lower effort
// slows the walk, so at that last walking cycle such a kicker already runs. Without a drop
// ball nobody hurries: the kicker walks even from 15 m late in the set play.
TEST(GoToStaticBall, TiredKickerRunsOnceItsWalkWouldArriveLate) {
    const Vector2D ball(0.0, 20.0);
    const auto dash_power = [&](double dist, int count, double effort) {
        RecordingAgent agent(rcsc::LEFT, 3);
        agent.builder()
            .time(1200)
            .mode(GameMode::FreeKick_, rcsc::LEFT, count)
            .self(ball + Vector2D(-dist, 0.0), 0.0)
            .selfStamina(5000.0, effort)
            .ball(ball);
        agent.builder().update();
        agent.run(Bhv_GoToStaticBall(0.0));
        EXPECT_EQ(agent.queued().body, CommandRecord::Body::Dash);
        return agent.queued().dash_power;
    };
    int last_walk = -1;
    for (int count = 0; count <= 90; ++count) {
        if (dash_power(4.0, count, 1.0) < 20.0) last_walk = count;
    }
    ASSERT_GE(last_walk, 0);
    EXPECT_LT(last_walk, 50);
    EXPECT_GT(dash_power(4.0, last_walk + 1, 1.0), 50.0);
    EXPECT_GT(dash_power(4.0, last_walk, 0.8), 50.0);

    ServerParamScope params("(server_param (drop_ball_time 0))");
    EXPECT_LT(dash_power(15.0, 85, 1.0), 20.0);
}

// A fresh process has found nobody ready: at the game's first cycle a kicker with the ball
// in reach but off its kick line, the ball not seen this cycle, still walks round to it.
// Run in a child process of its own.
TEST(SetPlayDeathTest, FreshProcessKeepsNoReadinessFromBefore) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            const Vector2D ball(10.0, -34.0);
            RecordingAgent agent(rcsc::LEFT, 9);
            agent.builder().time(1).mode(GameMode::KickIn_, rcsc::LEFT, 1);
            agent.builder().self(ball + Vector2D::polar2vector(0.6, -150.0), 90.0).ball(ball, Vector2D(0.0, 0.0), 1);
            agent.builder().update();
            std::exit(agent.world().self().isKickable() && agent.run(Bhv_GoToStaticBall(90.0)) ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

// The ready distance (body and ball touching plus 0.18 m) is exclusive: a ball exactly that
// far ahead on the kick line is not yet at the feet, a hair nearer it is.
TEST(GoToStaticBall, ReadyDistanceIsExclusive) {
    const Vector2D ball(0.0, 20.0);
    for (const double less : {0.0, 0.001}) {
        SCOPED_TRACE(less);
        RecordingAgent agent(rcsc::LEFT, 6);
        const double ready_dist =
            agent.world().self().playerType().playerSize() + rcsc::ServerParam::i().ballSize() + 0.18 - less;
        agent.builder().mode(GameMode::FreeKick_, rcsc::LEFT, 40).self(ball - Vector2D(ready_dist, 0.0), 0.0).ball(ball);
        agent.builder().update();
        EXPECT_EQ(agent.run(Bhv_GoToStaticBall(0.0)), less == 0.0);
    }
}

// Readiness carries on from cycle to cycle while the ball is not seen at the feet (only
// known a cycle old each time, as from a teammate's word), however the player was found
// ready: at the ball, or by a due kick with the ball in reach (here followed by a fresh set
// play, which is not due).
TEST(GoToStaticBall, ReadinessCarriesOnWhileTheBallIsUnseen) {
    const Vector2D ball(10.0, -34.0);
    const Vector2D off_line = ball + Vector2D::polar2vector(0.6, -150.0);
    {
        RecordingAgent agent(rcsc::LEFT, 9);
        agent.builder().mode(GameMode::KickIn_, rcsc::LEFT, 40);
        agent.builder().self(ball + Vector2D(0.0, -0.42), 90.0).ball(ball).update();
        ASSERT_FALSE(agent.run(Bhv_GoToStaticBall(90.0)));
        for (int cycle = 1; cycle <= 3; ++cycle) {
            SCOPED_TRACE(cycle);
            agent.newCycle();
            agent.builder().self(off_line, 90.0).ball(ball, Vector2D(0.0, 0.0), 1).update();
            EXPECT_FALSE(agent.run(Bhv_GoToStaticBall(90.0)));
        }
    }
    {
        RecordingAgent agent(rcsc::LEFT, 9);
        agent.builder().mode(GameMode::FreeKick_, rcsc::LEFT, 95);
        agent.builder().self(off_line, 90.0).ball(ball).update();
        ASSERT_TRUE(set_play_kick_due(agent.world()));
        ASSERT_FALSE(agent.run(Bhv_GoToStaticBall(90.0)));
        agent.newCycle();
        agent.builder().mode(GameMode::KickIn_, rcsc::LEFT, 0);
        agent.builder().ball(ball, Vector2D(0.0, 0.0), 1).update();
        ASSERT_FALSE(set_play_kick_due(agent.world()));
        EXPECT_FALSE(agent.run(Bhv_GoToStaticBall(90.0)));
    }
}

// Lined up with the ball but not facing it, the kicker turns to the ball as seen from where
// it will be next cycle; facing it, it steps toward the spot on the kick line 4 cm inside
// the touching distance behind the ball.
TEST(GoToStaticBall, TurnsToTheBallFromItsNextPositionAndStepsToTheSpotBehindIt) {
    const Vector2D ball(0.0, 20.0);
    {
        const Vector2D self(-3.0, 20.0);
        const Vector2D vel(0.0, 0.3);
        RecordingAgent agent(rcsc::LEFT, 6);
        agent.builder().mode(GameMode::FreeKick_, rcsc::LEFT, 40).self(self, 30.0).selfVel(vel).ball(ball);
        agent.builder().update();
        EXPECT_TRUE(agent.run(Bhv_GoToStaticBall(0.0)));
        ASSERT_EQ(agent.queued().body, CommandRecord::Body::Turn);
        EXPECT_LT(rcsc_test::angle_diff(agent.effector().queuedNextMyBody().degree(), (ball - (self + vel)).th().degree()),
                  0.1);
    }
    {
        const Vector2D self = ball + Vector2D(-0.877, 0.2);
        RecordingAgent agent(rcsc::LEFT, 6);
        agent.builder().mode(GameMode::FreeKick_, rcsc::LEFT, 40).self(self, (ball - self).th().degree()).ball(ball);
        agent.builder().update();
        EXPECT_TRUE(agent.run(Bhv_GoToStaticBall(0.0)));
        ASSERT_EQ(agent.queued().body, CommandRecord::Body::Dash);
        const double touch = agent.world().self().playerType().playerSize() + rcsc::ServerParam::i().ballSize();
        const Vector2D spot = ball - Vector2D(touch + 0.04, 0.0);
        EXPECT_NEAR(agent.queued().dash_dir, ((spot - self).th() - (ball - self).th()).degree(), 0.2);
    }
}

// A goal kick kicked in the very cycle its set play started still counts as this player's
// kick of it: later in the same set play the player leaves the ball alone.
TEST(SetPlayGoalKick, KickInTheSetPlaysFirstCycleCountsAsTaken) {
    reset_goal_kick_look();
    RecordingAgent agent(rcsc::LEFT, 3);
    const Vector2D ball(-47.0, 9.16);
    agent.builder().mode(GameMode::GoalKick_, rcsc::LEFT, 40).self(ball + Vector2D(-0.42, 0.0), 0.0).ball(ball);
    agent.builder().teammate(8, {-25.0, 20.0}).body(0.0);
    // The look-around of an earlier goal kick, up to the cycle before its kick.
    for (int look = 0; look < 5; ++look) {
        agent.builder().seeNow().update();
        Bhv_SetPlayGoalKick({-40.0, 17.0}).doKick(&agent);
        ASSERT_NE(agent.queued().body, CommandRecord::Body::Kick) << look;
        agent.newCycle();
    }
    // A goal kick starts anew in this cycle; the kicker kicks at once.
    agent.builder().mode(GameMode::GoalKick_, rcsc::LEFT, 0).seeNow().update();
    Bhv_SetPlayGoalKick({-40.0, 17.0}).doKick(&agent);
    ASSERT_EQ(agent.queued().body, CommandRecord::Body::Kick);
    // 40 cycles later in that set play, the ball back at rest beside the player.
    agent.clear();
    agent.builder().time(agent.world().time().cycle() + 40).seeNow().update();
    ASSERT_EQ(agent.world().setplayCount(), 40);
    EXPECT_FALSE(Bhv_SetPlayGoalKick({-40.0, 17.0}).isKicker(&agent));
    reset_goal_kick_look();
}

// The goal kick's kicker, ready at the ball but turned 20 degrees from it while drifting
// sideways, turns to the ball as seen from where it will be next cycle.
TEST(SetPlayGoalKick, KickerTurnsToTheBallFromItsNextPosition) {
    reset_goal_kick_look();
    const Vector2D ball(-47.0, 9.16);
    const Vector2D self = ball + Vector2D(-0.42, 0.0);
    const Vector2D vel(0.0, 0.1);
    RecordingAgent agent(rcsc::LEFT, 3);
    agent.builder().mode(GameMode::GoalKick_, rcsc::LEFT, 40).self(self, 20.0).selfVel(vel).ball(ball);
    agent.builder().teammate(8, {-25.0, 20.0}).body(0.0);
    agent.builder().seeNow().update();
    Bhv_SetPlayGoalKick({-40.0, 17.0}).doKick(&agent);
    ASSERT_EQ(agent.queued().body, CommandRecord::Body::Turn);
    EXPECT_LT(rcsc_test::angle_diff(agent.effector().queuedNextMyBody().degree(), (ball - (self + vel)).th().degree()),
              0.5);
}

// The goal kick's kicker in a fresh process, lined up with a teammate known, kicks after
// exactly five looks. Run in a child process of its own.
TEST(SetPlayDeathTest, FirstGoalKickOfAFreshProcessFollowsFiveLooks) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            const Vector2D ball(-47.0, 9.16);
            RecordingAgent agent(rcsc::LEFT, 3);
            agent.builder().mode(GameMode::GoalKick_, rcsc::LEFT, 40).self(ball + Vector2D(-0.42, 0.0), 0.0).ball(ball);
            agent.builder().teammate(8, {-25.0, 20.0}).body(0.0);
            const int looks =
                cycles_before_kick(agent, 20, [&] { Bhv_SetPlayGoalKick({-40.0, 17.0}).doKick(&agent); });
            std::exit(looks == 5 ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

// The goal kick's pass goes to a teammate more than 20 m from our goal's front (-50, 0) with
// no opponent seen within 10 cycles standing within 5 m of it; otherwise the ball is cleared
// (no pass message).
TEST(SetPlayGoalKick, PassesOnlyClearOfTheGoalAndOfRecentlySeenOpponents) {
    const struct {
        const char* name;
        Vector2D mate;
        int opponent_count;  // -1: no opponent near the teammate
        bool passes;
    } cases[] = {
        {"teammate 20 m from the goal's front", {-30.0, 0.0}, -1, false},
        {"teammate 20.1 m from it", {-29.9, 0.0}, -1, true},
        {"opponent near the teammate seen 10 cycles ago", {-25.0, 0.0}, 10, false},
        {"opponent near the teammate seen 11 cycles ago", {-25.0, 0.0}, 11, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        reset_goal_kick_look();
        RecordingAgent agent(rcsc::LEFT, 3);
        const Vector2D ball(-47.0, 9.16);
        agent.builder().mode(GameMode::GoalKick_, rcsc::LEFT, 40).self(ball + Vector2D(-0.42, 0.0), 0.0).ball(ball);
        agent.builder().teammate(8, c.mate).body(0.0);
        if (c.opponent_count >= 0) agent.builder().opponent(9, c.mate + Vector2D(4.5, 0.0)).posCount(c.opponent_count);
        ASSERT_GE(cycles_before_kick(agent, 10, [&] { Bhv_SetPlayGoalKick({-40.0, 17.0}).doKick(&agent); }), 0);
        EXPECT_EQ(agent.sayAs<rcsc::PassMessage>() != nullptr, c.passes);
    }
    reset_goal_kick_look();
}
