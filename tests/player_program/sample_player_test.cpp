// The agent's play-mode routing, its decision by route with the safety net, the roles'
// kick-or-move rule, its start-up checks and what it understands of a teammate's say.
#include "program_fixture.h"
#include "scripted_server.h"
#include "recording_agent.h"

#include "defence/bhv_goalie_free_kick.h"
#include "defence/bhv_penalty_kick.h"
#include "defence/bhv_set_play.h"
#include "defence/bhv_set_play_indirect_free_kick.h"
#include "defence/bhv_set_play_kick_in.h"
#include "roles/soccer_role.h"
#include "sample_player.h"
#include "strategy.h"

#include <rcsc/action/body_clear_ball.h>
#include <rcsc/action/body_hold_ball.h>
#include <rcsc/action/kick_table.h>
#include <rcsc/common/basic_client.h>
#include <rcsc/common/cmd_line_parser.h>
#include <rcsc/message/audio_memory.h>
#include <rcsc/player/command_record.h>
#include <rcsc/player/soccer_action.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <typeinfo>
#include <vector>

using rcsc::CommandRecord;
using rcsc::GameMode;
using rcsc::Vector2D;
using Route = SamplePlayer::Route;

namespace {

/// The team's agent over a built world, its decision opened.
class TeamPlayer : public SamplePlayer {
public:
    explicit TeamPlayer(int unum = 7, bool goalie = false) : builder_(mutableWorld(), rcsc::LEFT, unum, goalie) {}

    using SamplePlayer::actionImpl;
    using SamplePlayer::handleServerParam;
    using rcsc::SoccerAgent::init;
    using rcsc::PlayerAgent::mutableEffector;
    using rcsc::PlayerAgent::mutableWorld;

    rcsc_test::WorldBuilder& builder() { return builder_; }
    const CommandRecord& queued() const { return effector().queuedRecord(); }

protected:
    // Binds a client without reading the strategy again (the test process read the test
    // formations once, and the strategy refuses a second read).
    bool initImpl(rcsc::CmdLineParser& cmd_parser) override { return rcsc::PlayerAgent::initImpl(cmd_parser); }

private:
    rcsc_test::WorldBuilder builder_;
};

// Generous guard against a silent agent (milliseconds); no test measures time.
constexpr int LIMIT_MS = 10000;

// Runs the team's agent against `server` until one second of silence ends its loop, after
// the init reply and the `hears` (server texts) were sent.
void run_agent_hearing(TeamPlayer& agent, const std::vector<std::string>& hears)
{
    rcsc_test::ScriptedServer server;
    ASSERT_TRUE(server.ok());
    const std::string port = std::to_string(server.port());
    const char* argv[] = {"player",     "--host",      "127.0.0.1", "--port", port.c_str(),
                          "--team_name", "Alpha",      "--server_wait_seconds",
                          "1"};
    rcsc::BasicClient client;
    client.setExitOnStop(false);
    ASSERT_TRUE(agent.init(&client, static_cast<int>(sizeof(argv) / sizeof(argv[0])), argv));
    std::thread loop([&] { client.run(&agent); });
    const std::optional<std::string> init = server.receive(LIMIT_MS);
    if (init) {
        server.send("(init l 7 before_kick_off)");
        for (const std::string& h : hears) server.send(h);
    }
    loop.join();
    ASSERT_TRUE(init);
}

// The same world on the team's agent and on a recording agent.
using Scene = std::function<void(rcsc::WorldModel&, rcsc_test::WorldBuilder&)>;

// Same body command (kind and arguments) and the same kind of neck action.
bool same_decision(const CommandRecord& a, const rcsc::NeckAction* a_neck, const CommandRecord& b,
                   const rcsc::NeckAction* b_neck)
{
    const bool same_neck = (a_neck == nullptr) == (b_neck == nullptr)
                           && (!a_neck || typeid(*a_neck) == typeid(*b_neck));
    return a.body == b.body && a.dash_power == b.dash_power && a.dash_dir == b.dash_dir
           && a.turn_moment == b.turn_moment && a.kick_power == b.kick_power && a.kick_dir == b.kick_dir
           && a.move_pos == b.move_pos && same_neck;
}

// The body command in a line, for failure messages.
std::string describe(const CommandRecord& q)
{
    return "body " + std::to_string(static_cast<int>(q.body)) + " dash " + std::to_string(q.dash_power) + "@"
           + std::to_string(q.dash_dir) + " turn " + std::to_string(q.turn_moment) + " kick "
           + std::to_string(q.kick_power) + "@" + std::to_string(q.kick_dir) + " move " + std::to_string(q.move_pos.x)
           + "," + std::to_string(q.move_pos.y);
}

// Fed the referee's texts for a shoot-out in which our left team set up its first kick.
void our_first_penalty(rcsc::WorldModel& wm, rcsc_test::WorldBuilder& b)
{
    wm.updatePlayMode("penalty_onfield_l", wm.time());
    wm.updatePlayMode("penalty_setup_l", wm.time());
    b.mode(GameMode::PenaltyTaken_, rcsc::LEFT);
}

// An intention that claims the cycle without queuing a body command.
class IdleIntention : public rcsc::SoccerIntention {
public:
    bool finished(const rcsc::PlayerAgent*) override { return false; }
    bool execute(rcsc::PlayerAgent*) override { return true; }
};

}  // namespace

TEST(SamplePlayerRouting, ModeTable)
{
    // Our side is LEFT.
    struct Case {
        GameMode::Type type;
        rcsc::SideID side;
        Route field;
        Route goalie;
    };
    const Case cases[] = {
        {GameMode::PlayOn, rcsc::NEUTRAL, Route::Role, Route::Role},
        {GameMode::KickIn_, rcsc::LEFT, Route::SetPlayKickIn, Route::GoalieFreeKick},
        {GameMode::CornerKick_, rcsc::LEFT, Route::SetPlayKickIn, Route::GoalieFreeKick},
        {GameMode::KickIn_, rcsc::RIGHT, Route::SetPlay, Route::GoalieFreeKick},
        {GameMode::CornerKick_, rcsc::RIGHT, Route::SetPlay, Route::GoalieFreeKick},
        {GameMode::BackPass_, rcsc::LEFT, Route::IndirectFreeKick, Route::IndirectFreeKick},
        {GameMode::BackPass_, rcsc::RIGHT, Route::IndirectFreeKick, Route::IndirectFreeKick},
        {GameMode::IndFreeKick_, rcsc::LEFT, Route::IndirectFreeKick, Route::IndirectFreeKick},
        {GameMode::IndFreeKick_, rcsc::RIGHT, Route::IndirectFreeKick, Route::IndirectFreeKick},
        {GameMode::PenaltySetup_, rcsc::LEFT, Route::PenaltyKick, Route::PenaltyKick},
        {GameMode::PenaltyTaken_, rcsc::RIGHT, Route::PenaltyKick, Route::PenaltyKick},
        {GameMode::PenaltyOnfield_, rcsc::RIGHT, Route::PenaltyKick, Route::PenaltyKick},
        {GameMode::PenaltyFoul_, rcsc::LEFT, Route::PenaltyKick, Route::PenaltyKick},
        {GameMode::KickOff_, rcsc::LEFT, Route::SetPlay, Route::GoalieFreeKick},
        {GameMode::GoalKick_, rcsc::LEFT, Route::SetPlay, Route::GoalieFreeKick},
        {GameMode::GoalieCatch_, rcsc::LEFT, Route::SetPlay, Route::GoalieFreeKick},
        {GameMode::FreeKick_, rcsc::RIGHT, Route::SetPlay, Route::GoalieFreeKick},
        {GameMode::OffSide_, rcsc::RIGHT, Route::SetPlay, Route::GoalieFreeKick},
        {GameMode::BeforeKickOff, rcsc::NEUTRAL, Route::SetPlay, Route::GoalieFreeKick},
        {GameMode::AfterGoal_, rcsc::LEFT, Route::SetPlay, Route::GoalieFreeKick},
        {GameMode::DropBall, rcsc::NEUTRAL, Route::SetPlay, Route::GoalieFreeKick},
    };
    for (const Case& c : cases) {
        const GameMode mode(c.type, c.side, rcsc::GameTime(0, 0));
        EXPECT_EQ(SamplePlayer::route_of(mode, rcsc::LEFT, false), c.field) << GameMode::type_name(c.type);
        EXPECT_EQ(SamplePlayer::route_of(mode, rcsc::LEFT, true), c.goalie) << GameMode::type_name(c.type);
        // Seen from the right side, "our" kick-in is the other one.
        if (c.type == GameMode::KickIn_ && c.side == rcsc::RIGHT) {
            EXPECT_EQ(SamplePlayer::route_of(mode, rcsc::RIGHT, false), Route::SetPlayKickIn);
        }
    }
}

TEST(SoccerRoleRule, NearerKickableTeammateTakesTheBall)
{
    // Self at (-10, 0) with the ball 0.5 m ahead.
    struct Case {
        const char* name;
        Vector2D ball;
        bool with_mate;
        Vector2D mate;
        bool holder;
    };
    const Case cases[] = {
        {"alone at the ball", {-9.5, 0.0}, false, {}, true},
        {"teammate nearer", {-9.5, 0.0}, true, {-9.3, 0.0}, false},
        {"teammate at the same distance", {-9.5, 0.0}, true, {-9.0, 0.0}, true},
        {"teammate farther but kickable", {-9.5, 0.0}, true, {-8.6, 0.0}, true},
        {"ball out of reach", {-7.0, 0.0}, false, {}, false},
    };
    for (const Case& c : cases) {
        TestWorld w(GameMode::PlayOn);
        w.world().ballRef().setPos(c.ball, 0);
        if (c.with_mate) w.world().addPlayer(rcsc::LEFT, 8, c.mate);
        w.refresh();
        if (c.with_mate) {
            ASSERT_TRUE(w.world().existKickableTeammate()) << c.name;
        }
        EXPECT_EQ(SoccerRole::is_ball_holder(w.world()), c.holder) << c.name;
    }
}

TEST(SamplePlayerDecision, EachRouteRunsItsBehaviourWithTheHomeOfThisCycle)
{
    // Every scene is decided by the agent and, on the same world, by the behaviour its
    // route names (with the home the strategy computes for that world); the behaviour of
    // the set-play route decides differently, so a wrong route shows.
    using Run = std::function<void(rcsc_test::RecordingAgent&, const Vector2D&)>;
    struct Case {
        const char* name;
        int unum;
        Scene scene;
        Run expected;
    };
    const Case cases[] = {
        // The taker at the corner; the only pass would go beyond x 48.
        {"our corner kick", 7,
         [](rcsc::WorldModel&, rcsc_test::WorldBuilder& b) {
             b.mode(GameMode::CornerKick_, rcsc::LEFT, 40).self({51.5, -33.3}).ball({52, -33.5});
             b.teammate(9, {49, -10});
             b.opponent(4, {45, -25});
         },
         [](rcsc_test::RecordingAgent& a, const Vector2D& home) { a.run(Bhv_SetPlayKickIn(home)); }},
        {"our goalie in their free kick", 1,
         [](rcsc::WorldModel&, rcsc_test::WorldBuilder& b) {
             b.mode(GameMode::FreeKick_, rcsc::RIGHT, 3).self({-45, 10}).ball({-30, 10});
             b.opponent(9, {-29, 10});
         },
         [](rcsc_test::RecordingAgent& a, const Vector2D&) { a.run(Bhv_GoalieFreeKick()); }},
        {"their indirect free kick", 7,
         [](rcsc::WorldModel&, rcsc_test::WorldBuilder& b) {
             b.mode(GameMode::IndFreeKick_, rcsc::RIGHT, 3).self({-12, 0}).ball({-25, 5});
             b.opponent(9, {-24, 5});
         },
         [](rcsc_test::RecordingAgent& a, const Vector2D& home) { a.run(Bhv_SetPlayIndirectFreeKick(home)); }},
        {"our penalty kick", 5, our_first_penalty,
         [](rcsc_test::RecordingAgent& a, const Vector2D&) { a.run(Bhv_PenaltyKick()); }},
        {"play on", 7,
         [](rcsc::WorldModel&, rcsc_test::WorldBuilder& b) {
             b.self({-30, 20}).ball({10, -5}, {-1.0, 0.0});
             b.opponent(9, {11, -5});
             b.teammate(6, {0, 0});
         },
         [](rcsc_test::RecordingAgent& a, const Vector2D&) {
             Strategy::i().createRole(a.world().self().unum(), a.world())->execute(&a);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const bool goalie = c.unum == 1;
        TeamPlayer player(c.unum, goalie);
        c.scene(player.mutableWorld(), player.builder());
        player.builder().update();
        player.actionImpl();

        auto reference = [&](const Run& run) {
            auto agent = std::make_unique<rcsc_test::RecordingAgent>(rcsc::LEFT, c.unum, goalie);
            c.scene(agent->mutableWorld(), agent->builder());
            agent->builder().update();
            Strategy::i().update(agent->world());
            run(*agent, Strategy::i().getPosition(c.unum));
            return agent;
        };
        const auto want = reference(c.expected);
        const auto set_play = reference([](rcsc_test::RecordingAgent& a, const Vector2D& home) {
            a.run(Bhv_SetPlay(home));
        });
        ASSERT_NE(want->queued().body, CommandRecord::Body::None);
        ASSERT_FALSE(same_decision(want->queued(), want->neckAction(), set_play->queued(), set_play->neckAction()));
        EXPECT_TRUE(same_decision(player.queued(), player.neckAction(), want->queued(), want->neckAction()))
            << describe(player.queued()) << " / " << describe(want->queued()) << " / " << describe(set_play->queued());
    }
}

TEST(SamplePlayerDecision, HomesFollowTheBallOfThisCycle)
{
    // Two decisions in a row in their free kick: the second, with the ball 30 m away, runs to
    // the home of its own cycle, not of the first.
    TeamPlayer player(7);
    player.builder().mode(GameMode::FreeKick_, rcsc::RIGHT, 3).self({-10, 0}).ball({20, 0}).update();
    player.actionImpl();
    const Vector2D first_home = Strategy::i().getPosition(7);

    player.builder().time(player.world().time().cycle() + 1).ball({-10, 20}).update();
    player.mutableEffector().clear();
    player.actionImpl();
    const Vector2D home = Strategy::i().getPosition(7);
    ASSERT_GT(first_home.dist(home), 20.0);

    rcsc_test::RecordingAgent want(rcsc::LEFT, 7);
    want.builder().mode(GameMode::FreeKick_, rcsc::RIGHT, 3).self({-10, 0}).ball({-10, 20}).update();
    want.run(Bhv_SetPlay(home));
    EXPECT_TRUE(same_decision(player.queued(), player.neckAction(), want.queued(), want.neckAction()));
}

TEST(SamplePlayerDecision, SafetyNetAfterAnIdlePreProcessOrRole)
{
    // The pre-process runs an intention that claims the cycle without a command: with the
    // ball at the player's feet in play_on the net holds it.
    {
        TeamPlayer player(7);
        player.builder().self({0, 0}).ball({0.5, 0}).opponent(3, {10, 5});
        player.builder().update();
        player.setIntention(new IdleIntention);
        player.actionImpl();
        EXPECT_NE(player.queued().body, CommandRecord::Body::None);
        EXPECT_EQ(player.cycleNotes(), "safety_hold");
    }
    // The offensive half on the wing, tired, an opponent 3.5 m behind: its wing kick finds
    // no place to hold and ends the decision without a command; the net holds the ball.
    {
        TeamPlayer player(7);
        player.builder().self({0.0, -20.0}, 0.0).ball({0.5, -20.0}).selfStamina(300.0);
        player.builder().opponent(5, {-3.5, -20.0});
        // The offside line far ahead keeps the offside breaker out of it.
        player.builder().opponent(1, {50.0, 0.0}).goalie();
        player.builder().opponent(2, {45.0, 8.0});
        player.builder().opponent(3, {45.0, -8.0});
        player.builder().update();
        player.mutableWorld().setDirCount(0);
        testing::internal::CaptureStdout();
        player.actionImpl();
        testing::internal::GetCapturedStdout();
        EXPECT_NE(player.queued().body, CommandRecord::Body::None);
        EXPECT_EQ(player.cycleNotes(), "safety_hold");
    }
}

TEST(SamplePlayerDecision, SafetyNetOnlyForAFreeKickableBallInPlayOn)
{
    // The net's own rule, one condition broken per case: it acts only in play_on, with no
    // body command queued, the ball kickable and the player not frozen by its tackle. When
    // it acts it holds as the hold behaviour would, or clears when no place is safe.
    enum class Want { Nothing, Hold, Clear };
    struct Case {
        const char* name;
        std::function<void(rcsc_test::WorldBuilder&)> scene;
        bool turn_first;  // a body command queued before the net runs
        Want want;
    };
    const auto surround = [](rcsc_test::WorldBuilder& b) {
        for (int i = 0; i < 8; ++i) {
            b.opponent(2 + i, Vector2D::polar2vector(1.6, 45.0 * i));
        }
    };
    const Case cases[] = {
        {"free kickable ball", [](rcsc_test::WorldBuilder&) {}, false, Want::Hold},
        {"their free kick", [](rcsc_test::WorldBuilder& b) { b.mode(GameMode::FreeKick_, rcsc::LEFT); }, false,
         Want::Nothing},
        {"body command queued", [](rcsc_test::WorldBuilder&) {}, true, Want::Nothing},
        {"ball out of reach", [](rcsc_test::WorldBuilder& b) { b.ball({3.0, 0.0}); }, false, Want::Nothing},
        {"frozen by the tackle", [](rcsc_test::WorldBuilder& b) { b.selfTackleExpires(5); }, false, Want::Nothing},
        {"opponents all round", surround, false, Want::Clear},
    };
    for (const Case& c : cases) {
        const auto build = [&c](rcsc_test::RecordingAgent& a) {
            a.builder().self({0, 0}, 0.0).ball({0.5, 0}).opponent(11, {10, 5});
            c.scene(a.builder());
            a.builder().update();
            if (c.turn_first) a.doTurn(30.0);
        };
        rcsc_test::RecordingAgent agent(rcsc::LEFT, 7);
        build(agent);
        const bool acted = SamplePlayer::holdIdleBall(&agent);

        rcsc_test::RecordingAgent want(rcsc::LEFT, 7);
        build(want);
        if (c.want == Want::Hold) {
            ASSERT_TRUE(want.run(rcsc::Body_HoldBall2008())) << c.name;
        } else if (c.want == Want::Clear) {
            rcsc_test::RecordingAgent hold(rcsc::LEFT, 7);
            build(hold);
            ASSERT_FALSE(hold.run(rcsc::Body_HoldBall2008())) << c.name << ": the scene leaves a place to hold";
            ASSERT_TRUE(want.run(rcsc::Body_ClearBall2009())) << c.name;
        }
        EXPECT_EQ(acted, c.want != Want::Nothing) << c.name;
        EXPECT_EQ(agent.cycleNotes(), c.want == Want::Hold    ? "safety_hold"
                                      : c.want == Want::Clear ? "safety_clear"
                                                              : "")
            << c.name;
        EXPECT_TRUE(same_decision(agent.queued(), agent.neckAction(), want.queued(), want.neckAction()))
            << c.name << ": " << describe(agent.queued()) << " / " << describe(want.queued());
    }
}

TEST(SamplePlayerDecision, NoRoleForTheNumberStopsTheClient)
{
    // A number no formation has a role for (the world was never initialised by the server):
    // the decision reports it and stops the client loop instead of playing without a role;
    // without a client it only reports.
    for (const bool with_client : {false, true}) {
        TeamPlayer player(0);
        player.builder().ball({30, 20}).update();
        rcsc::BasicClient client;
        const char* argv[] = {"player"};
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        const bool started = !with_client || player.init(&client, 1, argv);
        const bool alive = client.isServerAlive();
        player.actionImpl();
        const std::string err = testing::internal::GetCapturedStderr();
        testing::internal::GetCapturedStdout();
        ASSERT_TRUE(started && alive);
        EXPECT_NE(err.find("Role is not registerd"), std::string::npos) << err;
        EXPECT_EQ(client.isServerAlive(), !with_client);
        EXPECT_EQ(player.queued().body, CommandRecord::Body::None);
    }
}

TEST(SamplePlayerStart, TheServersParametersBuildTheKickTable)
{
    // Built from the parameters as they stand; a table that could not be built would stop
    // the player instead.
    TeamPlayer player(7);
    testing::internal::CaptureStderr();
    player.handleServerParam();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("KickTable created."), std::string::npos) << err;
    EXPECT_EQ(err.find("KickTable failed"), std::string::npos) << err;
}

TEST(SamplePlayerStart, AKickTableThatCannotBeBuiltStopsTheClient)
{
    // A ball decay of zero leaves no kick to plan: the player stops its client loop rather
    // than play without kicks. Without a client it only reports.
    for (const bool with_client : {false, true}) {
        TeamPlayer player(7);
        rcsc::BasicClient client;
        const char* argv[] = {"player"};
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        const bool started = !with_client || player.init(&client, 1, argv);
        {
            ServerParamScope unusable("(server_param (ball_decay 0))");
            player.handleServerParam();
        }
        const std::string err = testing::internal::GetCapturedStderr();
        testing::internal::GetCapturedStdout();
        ASSERT_TRUE(rcsc::KickTable::instance().createTables());  // the defaults again
        ASSERT_TRUE(started);
        EXPECT_NE(err.find("KickTable failed..."), std::string::npos) << err;
        EXPECT_EQ(err.find("KickTable created."), std::string::npos) << err;
        EXPECT_EQ(client.isServerAlive(), !with_client);
    }
}

TEST(SamplePlayerHearing, FreeMessagesOfEveryLengthAreRead)
{
    // One say holding a free message of each length 9 down to 1: each needs its own parser,
    // and the say is read in order, so a length without one stops the rest.
    std::string say;
    std::vector<std::string> texts;
    for (int n = 9; n >= 1; --n) {
        const std::string text(static_cast<std::size_t>(n), static_cast<char>('a' + n));
        texts.push_back(text);
        say += std::to_string(n) + text;
    }
    TeamPlayer agent;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    run_agent_hearing(agent, {"(hear 0 30 our 5 \"" + say + "\")"});
    testing::internal::GetCapturedStdout();
    const std::string err = testing::internal::GetCapturedStderr();

    const rcsc::AudioMemory::Ptr& memory = agent.world().audioMemory();
    ASSERT_TRUE(memory);
    std::vector<std::string> heard;
    for (const auto& m : memory->freeMessage()) {
        EXPECT_EQ(m.sender_, 5);
        heard.push_back(m.message_);
    }
    EXPECT_EQ(heard, texts) << err;
}
