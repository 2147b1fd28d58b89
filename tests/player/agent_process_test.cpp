// tools/test_agent as a real process against the scripted server: the handshake, one
// datagram per cycle, shutdown by silence, by signal and by a refused init.
#include "scripted_agent.h"

#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <vector>

using rcsc_test::ChildProcess;
using rcsc_test::ScriptedServer;

namespace {

using rcsc_test::agentArgs;
using rcsc_test::contains;
using rcsc_test::countOf;
using rcsc_test::handshake;

// Bounds every wait in this file, both for a datagram from the agent and for the agent's exit.
constexpr int LIMIT_MS = rcsc_test::AGENT_LIMIT_MS;

// Counts each occurrence of every body-command opener in one datagram. The trailing space keeps
// "(turn " from matching "(turn_neck ", so "(turn 30)(turn_neck 10)" counts 1. Restarting the
// search at p + 1 counts repeats, so "(dash 10)(dash 20)" counts 2.
int countBodyCommands(const std::string& text) {
    int n = 0;
    for (const char* c : {"(dash ", "(turn ", "(kick ", "(tackle ", "(catch ", "(move "}) {
        for (std::size_t p = text.find(c); p != std::string::npos; p = text.find(c, p + 1)) ++n;
    }
    return n;
}

// Sends a sense_body and then a see that carry the same game time, which the agent treats as one
// cycle's input.
void sendCycle(ScriptedServer& server, long time) {
    rcsc_test::sendSenseBody(server, time);
    rcsc_test::sendSee(server, time);
}

}  // namespace

TEST(AgentProcess, CyclesThenEndsQuietlyWhenTheServerFallsSilent) {
    ScriptedServer server;
    ASSERT_TRUE(server.ok());
    ChildProcess agent(TEST_AGENT_PATH, agentArgs(server, {}));
    // The first datagram must reach the init port, ending in a NUL byte and carrying the
    // version-19 init.
    const std::optional<std::string> init = server.receive(LIMIT_MS);
    ASSERT_TRUE(init);
    EXPECT_EQ(*init, "(init Alpha (version 19))");
    EXPECT_TRUE(server.lastHadNul());
    EXPECT_TRUE(server.lastOnInitPort());

    // The agent's answer to the server's init is its clang version request.
    EXPECT_EQ(handshake(server), "(clang (ver 7 16))");
    EXPECT_FALSE(server.lastOnInitPort());  // later datagrams go to the socket that answered

    // Two stopped game times at cycle 0, then play: one datagram with one body command each.
    const long times[] = {0, 0, 0, 1, 2, 3};
    // The referee's kick_off is heard just before the cycle of time 1. That makes the three cycles
    // at time 0 happen before the kick-off, where a move is expected.
    for (long t : times) {
        if (t == 1) server.send("(hear 1 referee kick_off_l)");
        sendCycle(server, t);
        const std::optional<std::string> reply = server.receive(LIMIT_MS);
        ASSERT_TRUE(reply) << "no command at " << t;
        EXPECT_EQ(countBodyCommands(*reply), 1) << *reply;
        EXPECT_TRUE(contains(*reply, "(turn_neck ")) << *reply;  // the neck rides in the same datagram
        EXPECT_TRUE(server.lastHadNul());
        // Before the kick-off the single body command is expected to be a move.
        if (t == 0) {
            EXPECT_TRUE(contains(*reply, "(move ")) << *reply;
        }
        // A 100 ms quiet spell after the reply checks that the agent sends exactly one datagram
        // per cycle.
        EXPECT_FALSE(server.receive(100)) << "a second datagram at " << t;
    }

    // Hostile and malformed messages are reported and survived.
    for (const char* bad : {"((((", "(see 4 ((b) nan 3)", "(sense_body -5)", "(hear 4 99 our 0 \"x\")", "(foo)"}) {
        // These malformed texts arrive between cycles. The next cycle must still bring exactly one
        // body command, which shows the parser recovered.
        server.send(bad);
    }
    sendCycle(server, 4);
    const std::optional<std::string> after = server.receive(LIMIT_MS);
    ASSERT_TRUE(after);
    EXPECT_EQ(countBodyCommands(*after), 1);

    // With no further messages, the agent is expected to end on its own with status 0. Its stderr
    // is read only after that exit.
    EXPECT_EQ(agent.wait(LIMIT_MS), 0);
    const std::string err = agent.stderrText();
    EXPECT_TRUE(contains(err, "unexpected message")) << err;
    EXPECT_TRUE(contains(err, "bad sense_body")) << err;
    // The absence of this report means every decision above also chose a neck action.
    EXPECT_FALSE(contains(err, "no neck action")) << err;
}

TEST(AgentProcess, InitTextAndRefusedInit) {
    struct Case {
        std::vector<std::string> args;
        std::string init;
    };
    const Case cases[] = {
        {{}, "(init Alpha (version 19))"},
        {{"--goalie"}, "(init Alpha (version 19) (goalie))"},
        {{"--reconnect", "5"}, "(reconnect Alpha 5)"},
    };
    // Each case needs a fresh server, because the agent exits after the refusal.
    for (const Case& c : cases) {
        ScriptedServer server;
        ASSERT_TRUE(server.ok());
        ChildProcess agent(TEST_AGENT_PATH, agentArgs(server, c.args));
        const std::optional<std::string> init = server.receive(LIMIT_MS);
        ASSERT_TRUE(init);
        EXPECT_EQ(*init, c.init);
        // An error in reply to the first message is a refusal, and the agent must exit with status
        // 1.
        server.send("(error no_more_team_or_player_or_goalie)");
        EXPECT_EQ(agent.wait(LIMIT_MS), 1) << c.init;
        EXPECT_TRUE(contains(agent.stderrText(), "refused the connection")) << agent.stderrText();
    }
}

TEST(AgentProcess, SigtermSaysByeAndExitsWithOne) {
    ScriptedServer server;
    ASSERT_TRUE(server.ok());
    // A 30-second silence limit keeps the agent alive until the signal, so the exit can only come
    // from SIGTERM.
    ChildProcess agent(TEST_AGENT_PATH, agentArgs(server, {"--server_wait_seconds", "30"}));
    ASSERT_TRUE(server.receive(LIMIT_MS));
    handshake(server);
    sendCycle(server, 0);
    ASSERT_TRUE(server.receive(LIMIT_MS));
    agent.signal(SIGTERM);
    bool bye = false;
    // Other commands may still arrive before the bye, so they are drained. The loop ends at the
    // bye or when a receive times out.
    while (std::optional<std::string> m = server.receive(LIMIT_MS)) {
        if (*m == "(bye)") {
            bye = true;
            break;
        }
    }
    EXPECT_TRUE(bye);
    EXPECT_EQ(agent.wait(LIMIT_MS), 1);
    EXPECT_TRUE(contains(agent.stderrText(), "Killed. Exiting...")) << agent.stderrText();
}

TEST(AgentProcess, SynchronousModeDecidesOnThinkAndEndsWithDone) {
    ScriptedServer server;
    ASSERT_TRUE(server.ok());
    ChildProcess agent(TEST_AGENT_PATH, agentArgs(server, {}));
    ASSERT_TRUE(server.receive(LIMIT_MS));
    handshake(server, true);
    for (long t = 0; t < 3; ++t) {
        sendCycle(server, t);
        // Before the (think) nothing may be sent, even though the cycle's sense_body and see have
        // both arrived.
        EXPECT_FALSE(server.receive(100)) << "decided before (think) at " << t;
        server.send("(think)");
        const std::optional<std::string> reply = server.receive(LIMIT_MS);
        ASSERT_TRUE(reply);
        EXPECT_EQ(countBodyCommands(*reply), 1) << *reply;
        // The reply must end with "(done)", in the same datagram as the body command. A reply
        // shorter than six characters is compared whole, so it fails.
        EXPECT_EQ(reply->size() >= 6 ? reply->substr(reply->size() - 6) : *reply, "(done)") << *reply;
    }
    EXPECT_EQ(agent.wait(LIMIT_MS), 0);
}

TEST(AgentProcess, NoDecisionBeforeTheServerParameters) {
    ScriptedServer server;
    ASSERT_TRUE(server.ok());
    ChildProcess agent(TEST_AGENT_PATH, agentArgs(server, {}));
    ASSERT_TRUE(server.receive(LIMIT_MS));
    // This hand-written init comes without the server's parameter messages, so the agent has
    // nothing to decide with yet.
    server.send("(init l 2 before_kick_off)");
    ASSERT_TRUE(server.receive(LIMIT_MS));  // clang
    sendCycle(server, 0);
    // No command may follow a cycle while the parameters are still missing.
    EXPECT_FALSE(server.receive(200));
    // Once the fixture's startup messages are sent, the same time-0 cycle yields one decision.
    for (const std::string& m : ScriptedServer::startupMessages(rcsc_test::AGENT_FIXTURE)) server.send(m);
    sendCycle(server, 0);
    const std::optional<std::string> reply = server.receive(LIMIT_MS);
    ASSERT_TRUE(reply);
    EXPECT_EQ(countBodyCommands(*reply), 1);
    agent.signal(SIGTERM);
    EXPECT_EQ(agent.wait(LIMIT_MS), 1);
}

// After the init the server's errors and warnings are reported with their words and play
// goes on; its acknowledgements and scores are not news. An unknown referee text is
// reported once however often it comes.
TEST(AgentProcess, ServerRepliesAndUnknownRefereeTextsAreReported) {
    ScriptedServer server;
    ASSERT_TRUE(server.ok());
    ChildProcess agent(TEST_AGENT_PATH, agentArgs(server, {}));
    ASSERT_TRUE(server.receive(LIMIT_MS));
    handshake(server);
    sendCycle(server, 0);
    ASSERT_TRUE(server.receive(LIMIT_MS));
    // The unknown referee text is sent twice, so the count below proves it is reported only once.
    for (const char* m : {"(error unknown_command)", "(warning two words)", "(ok look)", "(score 12 1 0)",
                          "(hear 1 referee strange_text)", "(hear 1 referee strange_text)"}) {
        server.send(m);
    }
    sendCycle(server, 1);
    const std::optional<std::string> reply = server.receive(LIMIT_MS);
    ASSERT_TRUE(reply);
    EXPECT_EQ(countBodyCommands(*reply), 1) << *reply;
    EXPECT_EQ(agent.wait(LIMIT_MS), 0);
    const std::string err = agent.stderrText();
    // The leading space and the trailing newline pin each report to its exact wording and line
    // end.
    EXPECT_TRUE(contains(err, " server error: unknown_command\n")) << err;
    EXPECT_TRUE(contains(err, " server warning: two words\n")) << err;
    EXPECT_FALSE(contains(err, "refused the connection")) << err;
    EXPECT_FALSE(contains(err, "server ok")) << err;
    EXPECT_FALSE(contains(err, "server score")) << err;
    EXPECT_FALSE(contains(err, "unexpected message")) << err;
    EXPECT_EQ(countOf(err, "unknown referee message: strange_text"), 1) << err;
}

// A (think) before the agent can decide is still answered, so that a synchronous server
// is not kept waiting.
TEST(AgentProcess, ThinkBeforeTheParametersIsAnsweredWithDone) {
    ScriptedServer server;
    ASSERT_TRUE(server.ok());
    ChildProcess agent(TEST_AGENT_PATH, agentArgs(server, {}));
    ASSERT_TRUE(server.receive(LIMIT_MS));
    server.send("(init l 2 before_kick_off)");
    ASSERT_TRUE(server.receive(LIMIT_MS));  // clang
    // This (think) arrives before any server parameters.
    server.send("(think)");
    const std::optional<std::string> done = server.receive(LIMIT_MS);
    ASSERT_TRUE(done);
    // The whole answer is "(done)" with no body command, because the agent cannot decide yet.
    EXPECT_EQ(*done, "(done)");
    agent.signal(SIGTERM);
    EXPECT_EQ(agent.wait(LIMIT_MS), 1);
}
