// The pre-process on small built worlds: the tackle wait, the circling before kick-off, the
// ball search, no shot in an indirect free kick or the opponents' shoot-out kick, the
// simultaneous kick, the queued intention dropped by a shot, and the move to a heard pass.
#include "movement/bhv_pre_process.h"
#include "strategy.h"

#include "recording_agent.h"

#include <rcsc/action/neck_scan_field.h>
#include <rcsc/action/neck_turn_to_ball.h>
#include <rcsc/action/neck_turn_to_ball_or_scan.h>
#include <rcsc/action/view_synch.h>
#include <rcsc/action/view_wide.h>
#include <rcsc/message/audio_memory.h>
#include <rcsc/message/say_message_decoder.h>
#include <rcsc/message/say_message_parsers.h>
#include <rcsc/message/say_messages.h>
#include <rcsc/param/server_param.h>

#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

using rcsc::CommandRecord;
using rcsc::GameMode;
using rcsc::Vector2D;

namespace {

// A recording agent with an audio memory, as the player program has.
class Agent : public rcsc_test::RecordingAgent {
public:
    explicit Agent(int unum = 7, bool goalie = false) : rcsc_test::RecordingAgent(rcsc::LEFT, unum, goalie) {
        mutableWorld().setAudioMemory(boost::make_shared<rcsc::AudioMemory>());
    }
    rcsc::AudioMemory& audio() { return *mutableWorld().audioMemory(); }
};

// Degrees the circling advances at phase k of its 70-cycle pattern.
int step_at(int k)
{
    const int steps[] = {15, 25, 40, 65, 80, 95, 80, 65, 40, 25};
    const int ends[] = {15, 23, 29, 33, 36, 48, 51, 55, 61, 69};
    for (int i = 0; i < 10; ++i) {
        if (k <= ends[i]) return steps[i];
    }
    return -1;
}

// One circling cycle of player `unum` before kick-off: the move's offset from home (whole
// degrees of its direction), after checking the view, neck and length.
int circle_once(int unum, GameMode::Type mode = GameMode::BeforeKickOff)
{
    Agent agent(unum);
    agent.builder().mode(mode, mode == GameMode::AfterGoal_ ? rcsc::LEFT : rcsc::NEUTRAL).self({-20.0, -20.0});
    agent.builder().update();
    Strategy::i().update(agent.world());
    const Vector2D home = Strategy::i().getPosition(unum);
    EXPECT_TRUE(agent.run(Bhv_PreProcess()));
    EXPECT_EQ(agent.queued().body, CommandRecord::Body::Move);
    EXPECT_TRUE(agent.viewAs<rcsc::View_Wide>());
    EXPECT_TRUE(agent.neckAs<rcsc::Neck_ScanField>());
    const Vector2D offset = agent.queued().move_pos - home;
    EXPECT_NEAR(offset.r(), 1.0, 1.0e-6);
    return static_cast<int>(std::lround(offset.th().degree()));
}

// Signed difference b - a of two directions in whole degrees, in (-180, 180].
int turn_between(int a, int b)
{
    int d = ((b - a) % 360 + 360) % 360;
    return d > 180 ? d - 360 : d;
}

}  // namespace

TEST(PreProcess, FrozenAfterATackleOnlyLooks)
{
    Agent agent;
    agent.builder().self({0.0, 0.0}).ball({0.5, 0.0}).selfTackleExpires(3);
    agent.builder().update();
    EXPECT_TRUE(agent.run(Bhv_PreProcess()));
    EXPECT_EQ(agent.queued().body, CommandRecord::Body::None);
    EXPECT_TRUE(agent.viewAs<rcsc::View_Synch>());
    ASSERT_TRUE(agent.neckAs<rcsc::Neck_TurnToBallOrScan>());
    EXPECT_EQ(-1, agent.neckAs<rcsc::Neck_TurnToBallOrScan>()->countThr());
}

// The first circling cycles of a fresh process: the angle starts at 0 and turns by 15
// degrees, clockwise for numbers above 6. Run in a child process of its own (the circling
// state lives for the whole process).
TEST(PreProcessDeathTest, FirstCirclingCyclesOfAFreshProcess)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (int unum : {7, 2}) {
        EXPECT_EXIT(
            {
                const int first = circle_once(unum);
                const int second = circle_once(unum);
                const bool ok = first == 0 && second == (unum > 6 ? -15 : 15) && !testing::Test::HasFailure();
                std::exit(ok ? 0 : 1);
            },
            testing::ExitedWithCode(0), "")
            << unum;
    }
}

TEST(PreProcess, CirclingFollowsItsSeventyCyclePattern)
{
    // Whatever the state left by other tests: the turns of consecutive cycles follow the
    // step table in order and start again after 70 cycles; numbers above 6 turn clockwise.
    std::vector<int> angles;
    for (int i = 0; i < 142; ++i) {
        angles.push_back(circle_once(i < 71 ? 7 : 2, i % 2 ? GameMode::AfterGoal_ : GameMode::BeforeKickOff));
    }
    std::vector<int> turns;
    for (std::size_t i = 1; i < angles.size(); ++i) {
        if (i == 71) continue;  // the switch from 7 to 2
        turns.push_back(turn_between(angles[i - 1], angles[i]));
    }
    // The phase of the first turn: the only one of the 70 that matches the whole sequence.
    int matches = 0;
    for (int phase = 0; phase < 70; ++phase) {
        bool all = true;
        for (std::size_t i = 0; i < turns.size() && all; ++i) {
            // turn i belongs to k = phase + i, skipping the cycle at the player switch
            const int k = static_cast<int>((phase + i + (i >= 70 ? 1 : 0)) % 70);
            const int expected = (i < 70 ? -1 : 1) * step_at(k);
            all = turns[i] == expected;
        }
        if (all) ++matches;
    }
    EXPECT_EQ(matches, 1);
}

TEST(PreProcess, LostOwnPositionLooksAroundWide)
{
    // The player's own position is too old to use: the emergency look decides this cycle.
    Agent agent;
    agent.builder().self({0.0, 0.0}, 0.0, 1000).ball({10.0, 0.0});
    agent.builder().update();
    ASSERT_FALSE(agent.world().self().posValid());
    EXPECT_TRUE(agent.run(Bhv_PreProcess()));
    EXPECT_EQ(agent.queued().body, CommandRecord::Body::Turn);
    EXPECT_TRUE(agent.viewAs<rcsc::View_Wide>());
    EXPECT_TRUE(agent.neckAs<rcsc::Neck_ScanField>());
}

TEST(PreProcess, BallSearchAfterTheGoalieOrFieldPlayerLimit)
{
    struct Case {
        bool goalie;
        int ball_count;
        bool search;
    };
    const Case cases[] = {{true, 10, false}, {true, 11, true}, {false, 5, false}, {false, 6, true}};
    for (const Case& c : cases) {
        Agent agent(c.goalie ? 1 : 7, c.goalie);
        agent.builder().self({0.0, 0.0}, 90.0).ball({10.0, 0.0}, {0.0, 0.0}, c.ball_count);
        agent.builder().update();
        EXPECT_EQ(agent.run(Bhv_PreProcess()), c.search) << c.goalie << " " << c.ball_count;
        EXPECT_EQ(agent.viewAs<rcsc::View_Wide>() != nullptr, c.search);
        EXPECT_EQ(agent.queued().body, c.search ? CommandRecord::Body::Turn : CommandRecord::Body::None);
    }
}

TEST(PreProcess, NoShotInAnIndirectFreeKickNorWhileTheOpponentsTakeAShootOutKick)
{
    // In the shoot-out the kicks go at the right goal; while the opponents (right) take theirs,
    // that goal is the one our goalie defends, and a shot would go into it.
    struct Case {
        GameMode::Type mode;
        rcsc::SideID side;
        const char* taker;  // referee text naming the shoot-out's taker, or nullptr
        bool shot;
    };
    const Case cases[] = {
        {GameMode::PlayOn, rcsc::NEUTRAL, nullptr, true},
        {GameMode::IndFreeKick_, rcsc::LEFT, nullptr, false},
        {GameMode::IndFreeKick_, rcsc::RIGHT, nullptr, false},
        {GameMode::PenaltyTaken_, rcsc::LEFT, "penalty_setup_l", true},
        {GameMode::PenaltyTaken_, rcsc::RIGHT, "penalty_setup_r", false},
    };
    for (const Case& c : cases) {
        Agent agent;
        if (c.taker) {
            agent.mutableWorld().updatePlayMode("penalty_onfield_r", agent.world().time());
            agent.mutableWorld().updatePlayMode(c.taker, agent.world().time());
        }
        // a sight this cycle: otherwise the referee's clearance at their restart drops the ball
        agent.builder().mode(c.mode, c.side).self({45.0, 0.0}).ball({45.5, 0.0}).seeNow();
        agent.builder().update();
        EXPECT_EQ(agent.run(Bhv_PreProcess()), c.shot) << c.mode << " " << c.side;
        EXPECT_EQ(agent.queued().body, c.shot ? CommandRecord::Body::Kick : CommandRecord::Body::None);
    }
}

namespace {

// An intention that never acts and never ends.
class IdleIntention : public rcsc::SoccerIntention {
public:
    bool finished(const rcsc::PlayerAgent*) override { return false; }
    bool execute(rcsc::PlayerAgent*) override { return false; }
};

// An intention that dashes every cycle.
class DashIntention : public rcsc::SoccerIntention {
public:
    bool finished(const rcsc::PlayerAgent*) override { return false; }
    bool execute(rcsc::PlayerAgent* agent) override { return agent->doDash(50.0); }
};

}  // namespace

TEST(PreProcess, QueuedIntentionRunsAndALibraryShotDropsIt)
{
    Agent runs;
    runs.builder().self({0.0, 0.0}).ball({10.0, 0.0});
    runs.builder().update();
    runs.setIntention(new DashIntention);
    EXPECT_TRUE(runs.run(Bhv_PreProcess()));
    EXPECT_EQ(runs.queued().body, CommandRecord::Body::Dash);
    EXPECT_TRUE(runs.intentionAs<DashIntention>());

    Agent shoots;
    shoots.builder().self({45.0, 0.0}).ball({45.5, 0.0});
    shoots.builder().update();
    shoots.setIntention(new IdleIntention);
    EXPECT_TRUE(shoots.run(Bhv_PreProcess()));
    EXPECT_EQ(shoots.queued().body, CommandRecord::Body::Kick);
    EXPECT_EQ(shoots.intention(), nullptr);
}

TEST(PreProcess, SimultaneousKickTarget)
{
    // The ball rolls 0.5 m/cycle toward the target, so a one-step kick can reach the top
    // speed; an opponent on the ball too, and a wall on their goal line against a shot.
    const double half = rcsc::ServerParam::i().pitchHalfLength();
    struct Case {
        Vector2D self;
        Vector2D target;
    };
    const Case cases[] = {
        {{40.0, 12.0}, {45.0, 0.0}},
        {{40.0, 8.0}, {half, 0.0}},
        {{30.0, 20.0}, {half, 0.0}},
        {{40.0, -12.0}, {45.0, 0.0}},
    };
    for (const Case& c : cases) {
        Agent agent;
        const Vector2D ball = c.self + Vector2D(0.5, 0.0);
        agent.builder().self(c.self).ball(ball, (c.target - ball).setLengthVector(0.5));
        agent.builder().opponent(4, ball + Vector2D(0.6, 0.0)).body(180.0);
        agent.builder().opponent(1, {51.5, 0.0}).goalie();
        for (double y = -7.0; y <= 7.0; y += 1.4) agent.builder().opponent(-1, {51.5, y});
        agent.builder().update();
        ASSERT_TRUE(agent.world().existKickableOpponent());
        EXPECT_TRUE(agent.run(Bhv_PreProcess())) << c.self;
        ASSERT_EQ(agent.queued().body, CommandRecord::Body::Kick) << c.self;
        const Vector2D vel = agent.effector().queuedNextBallVel();
        EXPECT_NEAR(vel.th().degree(), (c.target - ball).th().degree(), 1.0) << c.self;
        EXPECT_NEAR(vel.r(), rcsc::ServerParam::i().ballSpeedMax() * rcsc::ServerParam::i().ballDecay(), 0.05);
        EXPECT_TRUE(agent.neckAs<rcsc::Neck_ScanField>());
    }
}

TEST(PreProcess, NoSimultaneousKickForTheGoalieNorBeyondPlayOn)
{
    struct Case {
        bool goalie;
        GameMode::Type mode;
    };
    const Case cases[] = {{true, GameMode::PlayOn}, {false, GameMode::IndFreeKick_}};
    for (const Case& c : cases) {
        Agent agent(c.goalie ? 1 : 7, c.goalie);
        agent.builder().mode(c.mode, rcsc::LEFT).self({-10.0, 8.0}).ball({-9.5, 8.0});
        agent.builder().opponent(9, {-8.9, 8.0}).body(180.0);
        agent.builder().update();
        EXPECT_FALSE(agent.run(Bhv_PreProcess())) << c.goalie;
        EXPECT_EQ(agent.queued().body, CommandRecord::Body::None);
    }
}

TEST(PreProcess, HeardPassMovesTheReceiverForFourCycles)
{
    // Teammate 8 on the ball far away: the receiver runs to the announced point ahead.
    struct Case {
        int age;
        int receiver;
        bool moves;
    };
    const Case cases[] = {{0, 7, true}, {4, 7, true}, {5, 7, false}, {1, 9, false}};
    for (const Case& c : cases) {
        Agent agent;
        agent.builder().time(300).self({0.0, 0.0}).ball({-20.3, 0.0});
        agent.builder().teammate(8, {-20.0, 0.0});
        agent.builder().update();
        agent.audio().setPass(8, c.receiver, {15.0, 0.0}, {-20.3, 0.0}, {2.0, 0.0},
                              rcsc::GameTime(300 - c.age, 0));
        EXPECT_EQ(agent.run(Bhv_PreProcess()), c.moves) << c.age << " " << c.receiver;
        EXPECT_EQ(agent.queued().body, c.moves ? CommandRecord::Body::Dash : CommandRecord::Body::None);
        EXPECT_EQ(agent.neckAs<rcsc::Neck_TurnToBall>() != nullptr, c.moves);
    }
}

TEST(PreProcess, OnlyAPassTheParserAcceptsMovesThePlayer)
{
    // What teammate 8 said reaches the world's audio memory through the library's parser:
    // a well-formed pass moves the receiver, a payload no encoder can produce does not.
    struct Case {
        const char* what;
        std::string text;
        bool moves;
    };
    std::string valid;
    rcsc::PassMessage(7, {15.0, 0.0}, {-20.3, 0.0}, {2.0, 0.0}).appendTo(valid);
    const Case cases[] = {
        {"valid", valid, true},
        {"beyond the payload's range", "P_________", false},
        {"truncated", valid.substr(0, 6), false},
    };
    for (const Case& c : cases) {
        Agent agent;
        agent.builder().time(300).self({0.0, 0.0}).ball({-20.3, 0.0});
        agent.builder().teammate(8, {-20.0, 0.0});
        agent.builder().update();
        rcsc::SayMessageDecoder decoder;
        decoder.addParser(boost::make_shared<rcsc::PassMessageParser>(agent.world().audioMemory()));
        decoder.decode(8, 0.0, c.text, agent.world().time());
        EXPECT_EQ(agent.run(Bhv_PreProcess()), c.moves) << c.what;
        EXPECT_EQ(agent.queued().body, c.moves ? CommandRecord::Body::Dash : CommandRecord::Body::None) << c.what;
    }
}

TEST(PreProcess, ReceiverInterceptsWhenItReachesTheBallWithinFiveCycles)
{
    // Nobody of ours on the ball, which rests straight ahead; the announced point lies to
    // the right. Reach 5: intercept (dash ahead); reach 6: go to the point (turn to it).
    for (int reach : {5, 6}) {
        Agent agent;
        double distance = 0.0;
        for (double d = 1.0; d < 20.0; d += 0.1) {
            agent.builder().time(400).self({0.0, 0.0}).ball({d, 0.0});
            agent.builder().update();
            if (agent.world().interceptTable().selfReachCycle() == reach) {
                distance = d;
                break;
            }
        }
        ASSERT_GT(distance, 0.0) << reach;
        agent.audio().setPass(8, 7, {0.0, -20.0}, {-20.0, 0.0}, {2.0, 0.0}, rcsc::GameTime(400, 0));
        EXPECT_TRUE(agent.run(Bhv_PreProcess()));
        EXPECT_EQ(agent.queued().body, reach == 5 ? CommandRecord::Body::Dash : CommandRecord::Body::Turn) << reach;
        EXPECT_TRUE(agent.neckAs<rcsc::Neck_TurnToBall>());
    }
}

TEST(PreProcess, ReceiverGoesToTheAnnouncedPointAtFullPower)
{
    // Teammate 8 on the ball far behind, the player at (0, 0) facing along x hears a pass to
    // `point`: it turns when the point lies more than 12 degrees off its body, stops within
    // 0.5 m, else dashes at full power, saving its recovery when stamina runs low.
    const rcsc::ServerParam& sp = rcsc::ServerParam::i();
    struct Case {
        const char* what;
        Vector2D point;
        double stamina;
        CommandRecord::Body body;
        double min_power;
        double max_power;
    };
    const Case cases[] = {
        {"ahead", {10.0, 0.0}, sp.staminaMax(), CommandRecord::Body::Dash, sp.maxDashPower(), sp.maxDashPower()},
        {"11 degrees off", Vector2D::polar2vector(10.0, 11.0), sp.staminaMax(), CommandRecord::Body::Dash, 1.0, 1000.0},
        {"13 degrees off", Vector2D::polar2vector(10.0, 13.0), sp.staminaMax(), CommandRecord::Body::Turn, 0.0, 0.0},
        {"0.6 m ahead", {0.6, 0.0}, sp.staminaMax(), CommandRecord::Body::Dash, 1.0, 1000.0},
        {"0.4 m ahead", {0.4, 0.0}, sp.staminaMax(), CommandRecord::Body::None, 0.0, 0.0},
        {"tired", {10.0, 0.0}, sp.recoverDecThrValue() + 30.0, CommandRecord::Body::Dash, 1.0, 31.0},
    };
    for (const Case& c : cases) {
        Agent agent;
        agent.builder().time(300).self({0.0, 0.0}, 0.0).selfStamina(c.stamina).ball({-20.3, 0.0});
        agent.builder().teammate(8, {-20.0, 0.0});
        agent.builder().update();
        agent.audio().setPass(8, 7, c.point, {-20.3, 0.0}, {2.0, 0.0}, rcsc::GameTime(300, 0));
        EXPECT_TRUE(agent.run(Bhv_PreProcess())) << c.what;
        EXPECT_EQ(agent.queued().body, c.body) << c.what;
        if (c.body == CommandRecord::Body::Dash) {
            EXPECT_GE(agent.queued().dash_power, c.min_power) << c.what;
            EXPECT_LE(agent.queued().dash_power, c.max_power) << c.what;
        }
        EXPECT_TRUE(agent.neckAs<rcsc::Neck_TurnToBall>()) << c.what;
    }
}
