// What the team's agent understands of a teammate's say, fed over loopback as the server
// sends it: every kind the agent registers a parser for.
#include "program_fixture.h"
#include "scripted_server.h"

#include "sample_player.h"

#include <rcsc/common/basic_client.h>
#include <rcsc/common/cmd_line_parser.h>
#include <rcsc/message/audio_memory.h>

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

// Generous guard against a silent agent (milliseconds); no test measures time.
constexpr int LIMIT_MS = 10000;

// The team's agent, started without reading the strategy again (the test process read the
// test formations once, and the strategy refuses a second read).
class HearingPlayer : public SamplePlayer {
protected:
    bool initImpl(rcsc::CmdLineParser& cmd_parser) override { return rcsc::PlayerAgent::initImpl(cmd_parser); }
};

// Runs the team's agent against `server` until one second of silence ends its loop, after
// the init reply and the `hears` (server texts) were sent.
void run_agent_hearing(HearingPlayer& agent, const std::vector<std::string>& hears)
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

}  // namespace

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
    HearingPlayer agent;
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
