// The coach agent driven through its receive path: the test feeds the server's texts and
// reads back the datagrams the agent would send.
#include <rcsc/coach/coach_agent.h>

#include "coach_driver.h"

#include <rcsc/common/basic_client.h>
#include <rcsc/common/team_graphic.h>
#include <rcsc/message/audio_memory.h>
#include <rcsc/message/say_message_parsers.h>
#include <rcsc/message/say_messages.h>
#include <rcsc/param/player_param.h>
#include <rcsc/param/player_type_set.h>
#include <rcsc/param/server_param.h>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

using namespace rcsc;

namespace {

class ProbeCoach : public rcsc_test::CoachDriver<CoachAgent> {
public:
    std::function<void(ProbeCoach&)> decide;  // run as the coach's decision
    int actions = 0;
    int server_params = 0;
    int player_params = 0;
    int player_types = 0;

    bool startConnection() { return handleStart(); }

protected:
    void actionImpl() override
    {
        ++actions;
        if (decide) decide(*this);
    }
    void handleServerParam() override { ++server_params; }
    void handlePlayerParam() override { ++player_params; }
    void handlePlayerType() override { ++player_types; }
};

std::vector<std::string> fixtureParamLines()
{
    std::ifstream in(std::string(FIXTURE_DIR) + "/server-v19/coach-alpha.txt");
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("(server_param", 0) == 0 || line.rfind("(player_param", 0) == 0
            || line.rfind("(player_type", 0) == 0) {
            lines.push_back(line);
        }
    }
    return lines;
}

std::string seeGlobal(long t)
{
    return "(see_global " + std::to_string(t) + " ((g r) 52.5 0) ((g l) -52.5 0) ((b) 0 0 0 0)"
        " ((p \"Alpha\" 1 goalie) -50 0 0 0 0 0))";
}

// The agent reads the process-wide parameter tables; every test leaves them as it found them.
class CoachAgentTest : public ::testing::Test {
protected:
    void SetUp() override { saved_types_ = PlayerTypeSet::i(); }
    void TearDown() override
    {
        ServerParam::instance().setDefaults();
        PlayerParam::instance().setDefaults();
        PlayerTypeSet::instance() = saved_types_;
    }

    // Started as the coach of Alpha, accepted on the left and given the recorded parameters
    // (18 player types); nothing sent is kept.
    void connect(ProbeCoach& coach, std::vector<std::string> args = {})
    {
        args.insert(args.begin(), {"--team_name", "Alpha"});
        ASSERT_TRUE(coach.start(args));
        coach.feed("(init l ok)");
        for (const std::string& line : fixtureParamLines()) coach.feed(line);
        coach.take();
    }

private:
    PlayerTypeSet saved_types_;
};

}  // namespace

TEST_F(CoachAgentTest, InitMessageNamesTheTeamAndAVersionItSpeaks)
{
    struct Case {
        std::vector<std::string> args;
        const char* init;
    };
    const Case cases[] = {
        {{}, "(init Alpha (version 19))"},
        {{"--coach_name", "Boss"}, "(init Alpha Boss (version 19))"},
        {{"--version", "18.7"}, "(init Alpha (version 18))"},
        {{"--version", "5"}, "(init Alpha (version 5))"},
        {{"--version", "4.5"}, "(init Alpha (version 19))"},
        {{"--version", "20"}, "(init Alpha (version 19))"},
        {{"--version", "-19"}, "(init Alpha (version 19))"},
    };
    for (const Case& cs : cases) {
        std::vector<std::string> args = {"--team_name", "Alpha"};
        args.insert(args.end(), cs.args.begin(), cs.args.end());
        ProbeCoach coach;
        ASSERT_TRUE(coach.start(args)) << cs.init;
        // The init goes out again when the server says our players are not there yet.
        coach.feed("(error no_such_team)");
        coach.timeout(1, 1000);
        EXPECT_EQ(coach.take(), std::vector<std::string>{cs.init});
    }
}

TEST_F(CoachAgentTest, StartConnectsAndSendsTheInit)
{
    // Without a client there is nothing to start.
    ProbeCoach unbound;
    ASSERT_TRUE(unbound.start({"--team_name", "Alpha"}));
    EXPECT_FALSE(unbound.startConnection());
    EXPECT_TRUE(unbound.take().empty());

    BasicClient client;
    ProbeCoach coach;
    ASSERT_TRUE(coach.start({"--team_name", "Alpha", "--host", "127.0.0.1", "--server_wait_seconds", "7"},
                            &client));
    EXPECT_TRUE(coach.startConnection());
    EXPECT_TRUE(client.isConnected());
    EXPECT_EQ(client.serverWaitSeconds(), 7);
    EXPECT_EQ(coach.take(), std::vector<std::string>{"(init Alpha (version 19))"});
    // The init sent at start counts as the first attempt: with 2 s to wait, one retry is left.
    coach.feed("(error no_such_team)");
    coach.timeout(1, 1000);
    EXPECT_EQ(coach.take().size(), 1u);
}

TEST_F(CoachAgentTest, RetriesARefusedInitOnceASecondUntilTheWaitIsUsedUp)
{
    BasicClient client;
    ProbeCoach coach;
    ASSERT_TRUE(coach.start({"--team_name", "Alpha", "--server_wait_seconds", "3"}, &client));
    const std::string init = "(init Alpha (version 19))";

    // No refusal yet: silence alone sends nothing.
    coach.timeout(1, 5000);
    EXPECT_TRUE(coach.take().empty());

    coach.feed("(error no_such_team)");
    EXPECT_TRUE(client.isServerAlive());
    coach.timeout(1, 999);
    EXPECT_TRUE(coach.take().empty());
    coach.timeout(2, 1000);
    EXPECT_EQ(coach.take(), std::vector<std::string>{init});
    // The next attempt waits another second of silence.
    coach.timeout(3, 1999);
    EXPECT_TRUE(coach.take().empty());
    coach.timeout(4, 2000);
    EXPECT_EQ(coach.take(), std::vector<std::string>{init});
    // A message from the server restarts the count of silence.
    coach.feed("(error no_such_team)");
    coach.timeout(1, 1000);
    EXPECT_EQ(coach.take(), std::vector<std::string>{init});
    EXPECT_TRUE(client.isServerAlive());
    // Three attempts in three seconds: the next one gives up and stops the client.
    coach.timeout(2, 2000);
    EXPECT_TRUE(coach.take().empty());
    EXPECT_FALSE(client.isServerAlive());
}

TEST_F(CoachAgentTest, OtherRefusalsOfInitAreFinal)
{
    struct Case {
        const char* reply;
        bool alive;
        const char* report;  // in the stderr line; empty = no line
    };
    const Case cases[] = {
        {"(error already_have_coach)", false, "server error: already_have_coach"},
        {"(error illegal_client_version)", false, "server error: illegal_client_version"},
        {"(warning no_such_team)", true, "server warning: no_such_team"},
        {"(error no_such_team)", true, ""},
    };
    for (const Case& cs : cases) {
        BasicClient client;
        ProbeCoach coach;
        ASSERT_TRUE(coach.start({"--team_name", "Alpha"}, &client));
        ::testing::internal::CaptureStderr();
        coach.feed(cs.reply);
        const std::string report = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(client.isServerAlive(), cs.alive) << cs.reply;
        if (*cs.report) {
            EXPECT_NE(report.find(cs.report), std::string::npos) << report;
        } else {
            EXPECT_TRUE(report.empty()) << report;
        }
        // Only no_such_team as an error is retried.
        coach.timeout(1, 1000);
        EXPECT_EQ(coach.take().size(), std::string(cs.reply) == "(error no_such_team)" ? 1u : 0u) << cs.reply;
    }
    // Once connected, an error is only reported.
    BasicClient client;
    ProbeCoach coach;
    ASSERT_TRUE(coach.start({"--team_name", "Alpha"}, &client));
    coach.feed("(init r ok)");
    coach.take();
    coach.feed("(error no_such_team)");
    coach.feed("(error illegal_command_form)");
    EXPECT_TRUE(client.isServerAlive());
    coach.timeout(1, 5000);
    EXPECT_TRUE(coach.take().empty());
}

TEST_F(CoachAgentTest, ConnectsThenDecidesOncePerSeeGlobalAfterTheParameters)
{
    ProbeCoach coach;
    ASSERT_TRUE(coach.start({"--team_name", "Alpha"}));
    coach.decide = [](ProbeCoach& c) { c.doChangePlayerTypes({{2, 0}}); };

    // Not connected yet: the see_global is ignored.
    coach.feed(seeGlobal(0));
    EXPECT_EQ(coach.world().time().cycle(), -1);
    coach.feed("(init r ok)");
    EXPECT_EQ(coach.take(), std::vector<std::string>{"(eye on)"});
    EXPECT_EQ(coach.world().ourSide(), RIGHT);

    // No decision before server_param.
    coach.feed(seeGlobal(0));
    EXPECT_EQ(coach.world().time().cycle(), 0);
    EXPECT_EQ(coach.actions, 0);
    EXPECT_TRUE(coach.take().empty());

    std::vector<std::string> params = fixtureParamLines();
    for (const std::string& line : params) coach.feed(line);
    EXPECT_EQ(coach.server_params, 1);
    EXPECT_EQ(coach.player_params, 1);
    EXPECT_EQ(coach.player_types, static_cast<int>(params.size()) - 2);
    ASSERT_NE(PlayerTypeSet::i().get(17), nullptr);

    // Each see_global is a new game time (a repeated cycle 0 is the next stopped step).
    for (int i = 1; i <= 2; ++i) {
        coach.feed(seeGlobal(0));
        EXPECT_EQ(coach.actions, i);
        EXPECT_EQ(coach.take(), std::vector<std::string>{"(change_player_type 2 0)"});
    }
    // Synchronous mode: think is answered with done.
    coach.feed("(think)");
    EXPECT_EQ(coach.take(), std::vector<std::string>{"(done)"});
}

TEST_F(CoachAgentTest, ServerRepliesUpdateTypesAndGraphicTiles)
{
    ProbeCoach coach;
    connect(coach);
    coach.feed("(ok change_player_type 2 3)");
    coach.feed("(ok change_player_type 4)");
    coach.feed("(ok team_graphic 5 1)");
    coach.feed("(ok team_graphic 6)");
    coach.feed("(ok team_graphic 7 2 x)");
    EXPECT_EQ(coach.world().heteroID(LEFT, 2), 3);
    EXPECT_EQ(coach.world().heteroID(LEFT, 4), 0);
    EXPECT_EQ(coach.teamGraphicOKSet(), (std::set<std::pair<int, int>>{{5, 1}}));
    // A type notice is not a team graphic and the other way round.
    coach.feed("(ok team_graphic 3 9)");
    EXPECT_EQ(coach.world().heteroID(LEFT, 3), 0);
    coach.feed("(ok change_player_type 6 1)");
    EXPECT_EQ(coach.teamGraphicOKSet().count({6, 1}), 0u);
    // The server's own notice of our substitution.
    coach.feed("(change_player_type 9 4)");
    EXPECT_EQ(coach.world().heteroID(LEFT, 9), 4);
}

TEST_F(CoachAgentTest, ChangesTypesOnlyForValidPlayersAndTypes)
{
    ProbeCoach coach;
    connect(coach);
    struct Case {
        int unum, type;
        bool ok;
    };
    const Case cases[] = {
        {0, 1, false}, {1, 1, true}, {11, 17, true}, {12, 1, false},
        {5, -1, false}, {5, 0, true}, {5, 18, false},
    };
    for (const Case& cs : cases) {
        EXPECT_EQ(coach.doChangePlayerType(cs.unum, cs.type), cs.ok) << cs.unum << ' ' << cs.type;
        EXPECT_EQ(coach.doChangePlayerTypes({{cs.unum, cs.type}}), cs.ok) << cs.unum << ' ' << cs.type;
    }
    // Queued commands go out with the next decision, in order.
    coach.feed(seeGlobal(0));
    EXPECT_EQ(coach.take(), (std::vector<std::string>{
                                "(change_player_type 1 1)", "(change_player_type 1 1)",
                                "(change_player_type 11 17)", "(change_player_type 11 17)",
                                "(change_player_type 5 0)", "(change_player_type 5 0)"}));

    // Many pairs: all or nothing.
    EXPECT_FALSE(coach.doChangePlayerTypes({}));
    EXPECT_FALSE(coach.doChangePlayerTypes({{2, 3}, {12, 3}}));
    EXPECT_FALSE(coach.doChangePlayerTypes({{2, 3}, {4, 99}}));
    EXPECT_TRUE(coach.doChangePlayerTypes({{2, 3}, {4, 5}}));
    coach.feed(seeGlobal(0));
    EXPECT_EQ(coach.take(), (std::vector<std::string>{"(change_player_type 2 3)", "(change_player_type 4 5)"}));

    // After kick-off the many-pairs form is refused; one change at a time is not, but in
    // play_on it is.
    coach.feed(seeGlobal(1));
    EXPECT_FALSE(coach.doChangePlayerTypes({{2, 3}}));
    EXPECT_TRUE(coach.doChangePlayerType(2, 3));
    coach.feed("(hear 1 referee play_on)");
    EXPECT_FALSE(coach.doChangePlayerType(2, 3));
    coach.feed("(hear 1 referee foul_charge_l)");
    EXPECT_TRUE(coach.doChangePlayerType(2, 3));
}

TEST_F(CoachAgentTest, FreeformTextAcceptsOnlyTheServersCharacters)
{
    const std::string accepted = "09AZaz().+-*/?<>_ ";
    for (char c : accepted) EXPECT_TRUE(CoachAgent::isFreeformText(std::string("x") + c + "y")) << c;
    EXPECT_TRUE(CoachAgent::isFreeformText("Go (left) 4-4-2 now?"));
    // The neighbours of each accepted range and a few other printable characters.
    const std::string refused = "/:@[`{\"',!#=;\\~\t\n";
    for (char c : refused) {
        if (c == '/') continue;  // '/' itself is accepted; ':' after '9' is not
        EXPECT_FALSE(CoachAgent::isFreeformText(std::string("x") + c)) << c;
        EXPECT_FALSE(CoachAgent::isFreeformText(std::string(1, c) + "x")) << c;
    }
    EXPECT_FALSE(CoachAgent::isFreeformText(std::string("a\xc3\xa9")));
}

TEST_F(CoachAgentTest, SaysFreeformWithinTheServersLimits)
{
    ProbeCoach coach;
    connect(coach);
    // One message per game length of 2 halves of 10 cycles; in play_on a window of 3 cycles opens
    // every 10 cycles after the first 10.
    coach.feed("(server_param (say_coach_msg_size 10)(say_coach_cnt_max 1)(half_time 1)(nr_normal_halfs 2)"
               "(freeform_wait_period 10)(freeform_send_period 3))");
    coach.feed(seeGlobal(0));
    coach.take();

    EXPECT_FALSE(coach.doSayFreeform(""));
    EXPECT_FALSE(coach.doSayFreeform("abcdefghijk"));
    EXPECT_FALSE(coach.doSayFreeform("bad,text"));
    EXPECT_EQ(coach.world().freeformSendCount(), 0);
    EXPECT_TRUE(coach.doSayFreeform("abcdefghij"));
    EXPECT_EQ(coach.world().freeformSendCount(), 1);
    // The allowance of the first game length is used up.
    EXPECT_FALSE(coach.doSayFreeform("a"));
    coach.feed(seeGlobal(19));
    EXPECT_EQ(coach.take(), std::vector<std::string>{"(say (freeform \"abcdefghij\"))"});
    EXPECT_FALSE(coach.doSayFreeform("a"));
    coach.feed(seeGlobal(20));
    EXPECT_FALSE(coach.doSayFreeform("a"));
    // A second game length begun (extra time): one more.
    coach.feed(seeGlobal(21));
    EXPECT_TRUE(coach.doSayFreeform("b"));
    EXPECT_EQ(coach.world().freeformSendCount(), 2);

    // In play_on only inside the window.
    coach.feed("(server_param (say_coach_cnt_max 100))");
    coach.feed(seeGlobal(21));
    coach.feed("(hear 21 referee play_on)");
    coach.feed(seeGlobal(31));
    EXPECT_FALSE(coach.doSayFreeform("c"));
    coach.feed(seeGlobal(32));
    EXPECT_TRUE(coach.doSayFreeform("c"));
    coach.feed(seeGlobal(35));
    EXPECT_FALSE(coach.doSayFreeform("c"));
}

TEST_F(CoachAgentTest, SendsAtMostTheConfiguredTilesPerGameTime)
{
    static const char* const XPM[] = {
        "16 8 2 1",
        ". c #000000",
        "+ c #FFFFFF",
        "........++++++++", "........++++++++", "........++++++++", "........++++++++",
        "........++++++++", "........++++++++", "........++++++++", "........++++++++",
    };
    TeamGraphic graphic;
    ASSERT_TRUE(graphic.createXpmTiles(XPM));
    ProbeCoach coach;
    connect(coach, {"--max_team_graphic_per_cycle", "1"});
    coach.feed(seeGlobal(0));
    coach.take();

    EXPECT_FALSE(coach.doTeamGraphic(2, 0, graphic));
    EXPECT_TRUE(coach.doTeamGraphic(1, 0, graphic));
    EXPECT_FALSE(coach.doTeamGraphic(0, 0, graphic));
    coach.feed(seeGlobal(0));
    std::vector<std::string> sent = coach.take();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], "(team_graphic " + graphic.tile(1, 0)->toServerArgument(1, 0) + ')');
    // A new game time has room again.
    EXPECT_TRUE(coach.doTeamGraphic(0, 0, graphic));
    EXPECT_FALSE(coach.doTeamGraphic(1, 0, graphic));
}

TEST_F(CoachAgentTest, HearsTheSaysOfItsOwnTeamOnly)
{
    ProbeCoach coach;
    connect(coach);
    boost::shared_ptr<AudioMemory> memory(new AudioMemory);
    EXPECT_FALSE(coach.addSayMessageParser(nullptr));
    EXPECT_TRUE(coach.addSayMessageParser(boost::shared_ptr<SayMessageParser>(new WaitRequestMessageParser(memory))));
    EXPECT_FALSE(coach.addSayMessageParser(boost::shared_ptr<SayMessageParser>(new WaitRequestMessageParser(memory))));
    coach.feed(seeGlobal(3));

    std::string say;
    ASSERT_TRUE(WaitRequestMessage().appendTo(say));
    coach.feed("(hear 3 (p \"Beta\" 4) \"" + say + "\")");
    EXPECT_TRUE(memory->waitRequest().empty());
    coach.feed("(hear 3 (p \"Alpha\" 4) \"" + say + "\")");
    ASSERT_EQ(memory->waitRequest().size(), 1u);
    EXPECT_EQ(memory->waitRequest()[0].sender_, 4);
    EXPECT_EQ(memory->waitRequestTime(), coach.world().time());
}

namespace {

// The library's coach with its own sending path: datagrams go through the BasicClient.
class WiredCoach : public CoachAgent {
public:
    bool start(std::vector<std::string> args, BasicClient* client)
    {
        args.insert(args.begin(), "coach");
        std::vector<const char*> argv;
        for (const std::string& a : args) argv.push_back(a.c_str());
        return init(client, static_cast<int>(argv.size()), argv.data());
    }
    bool startConnection() { return handleStart(); }

protected:
    void actionImpl() override {}
};

}  // namespace

TEST_F(CoachAgentTest, HelpPrintsTheOptionsAndEndsTheStart)
{
    BasicClient client;
    WiredCoach coach;
    ::testing::internal::CaptureStdout();
    const bool started = coach.start({"--team_name", "Alpha", "--help"}, &client);
    const std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_FALSE(started);
    EXPECT_NE(out.find("--team_name"), std::string::npos) << out;
    EXPECT_FALSE(client.isServerAlive());
}

TEST_F(CoachAgentTest, AStartWhoseInitCannotBeSentFails)
{
    // Sending to the broadcast address without permission fails, so no init leaves.
    BasicClient client;
    WiredCoach coach;
    ASSERT_TRUE(coach.start({"--team_name", "Alpha", "--host", "255.255.255.255"}, &client));
    ::testing::internal::CaptureStderr();
    const bool sent = coach.startConnection();
    ::testing::internal::GetCapturedStderr();
    ASSERT_TRUE(client.isConnected());
    EXPECT_FALSE(sent);
}

// Over loopback the library's own receive path hands each datagram to the coach: the
// server's init reply is answered with (eye on) through the client.
TEST_F(CoachAgentTest, DatagramsReachTheCoachThroughItsClient)
{
    const int server = ::socket(AF_INET, SOCK_DGRAM, 0);
    ASSERT_GE(server, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(server, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)), 0);
    socklen_t len = sizeof(addr);
    ASSERT_EQ(::getsockname(server, reinterpret_cast<sockaddr*>(&addr), &len), 0);
    // The next datagram the server socket gets, and who sent it.
    sockaddr_in from{};
    auto receive = [&]() -> std::string {
        pollfd pfd{server, POLLIN, 0};
        if (::poll(&pfd, 1, 5000) != 1) return "(nothing)";
        char buf[512] = {};
        socklen_t from_len = sizeof(from);
        const ssize_t n = ::recvfrom(server, buf, sizeof(buf) - 1, 0, reinterpret_cast<sockaddr*>(&from), &from_len);
        return n > 0 ? std::string(buf) : "(nothing)";
    };

    BasicClient client;
    client.setExitOnStop(false);
    WiredCoach coach;
    ASSERT_TRUE(coach.start({"--team_name", "Alpha", "--host", "127.0.0.1", "--port",
                             std::to_string(ntohs(addr.sin_port))},
                            &client));
    std::thread loop([&] { client.run(&coach); });
    EXPECT_EQ(receive(), "(init Alpha (version 19))");
    const std::string reply = "(init l ok)";
    ::sendto(server, reply.c_str(), reply.size() + 1, 0, reinterpret_cast<sockaddr*>(&from), sizeof(from));
    EXPECT_EQ(receive(), "(eye on)");
    ::testing::internal::CaptureStderr();
    client.requestStop();
    loop.join();
    ::testing::internal::GetCapturedStderr();
    ::close(server);
}

// A change_player_type answer whose type is not a number changes nobody's type.
TEST_F(CoachAgentTest, AnAnswerWithoutANumericTypeKeepsTheType)
{
    ProbeCoach coach;
    connect(coach);
    coach.feed("(ok change_player_type 3 4)");
    ASSERT_EQ(coach.world().heteroID(LEFT, 3), 4);
    coach.feed("(ok change_player_type 3 x)");
    EXPECT_EQ(coach.world().heteroID(LEFT, 3), 4);
}
