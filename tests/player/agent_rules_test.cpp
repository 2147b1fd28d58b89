// The first message the agent sends: a reconnect for any player number given, an init
// otherwise. tools/test_agent runs as a real process against a scripted server.
#include "scripted_server.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using rcsc_test::ChildProcess;
using rcsc_test::ScriptedServer;

namespace {

constexpr int LIMIT_MS = 10000;

TEST(AgentRules, ReconnectForEveryGivenNumber) {
    struct Case {
        const char* number;
        std::string first;
    };
    const Case cases[] = {
        {"1", "(reconnect Alpha 1)"},
        {"11", "(reconnect Alpha 11)"},
        {"0", "(init Alpha (version 19))"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        ScriptedServer server;
        ASSERT_TRUE(server.ok());
        const std::vector<std::string> args = {"--host", "127.0.0.1", "--port", std::to_string(server.port()),
                                               "--team_name", "Alpha", "--server_wait_seconds", "1",
                                               "--reconnect", c.number};
        ChildProcess agent(TEST_AGENT_PATH, args);
        const std::optional<std::string> first = server.receive(LIMIT_MS);
        ASSERT_TRUE(first);
        EXPECT_EQ(*first, c.first);
        server.send("(error no_more_team_or_player_or_goalie)");
        EXPECT_EQ(agent.wait(LIMIT_MS), 1);
    }
}

}  // namespace
