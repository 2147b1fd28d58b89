// tools/test_agent as a real process: when it decides without the see it waits for, the
// cycle-time file of --debug_cycle_time, and the coach's messages it cannot read.
#include "scripted_agent.h"

#include "../support/temp_dir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using rcsc_test::ChildProcess;
using rcsc_test::ScriptedServer;

namespace {

using rcsc_test::agentArgs;
using rcsc_test::contains;
using rcsc_test::countOf;
using rcsc_test::handshake;
using rcsc_test::sendSee;
using rcsc_test::sendSenseBody;

constexpr int LIMIT_MS = rcsc_test::AGENT_LIMIT_MS;

}  // namespace

// With the normal view a see comes every second game time. In a game time that expects one
// the agent waits for it up to --wait_see_msec, then decides without it; a see that never
// comes within a far longer wait leaves the decision to the next sense_body.
TEST(AgentTiming, AnOverdueSeeIsWaitedForOnlyUpToTheWaitSeeTime) {
    for (const bool short_wait : {true, false}) {
        SCOPED_TRACE(short_wait ? "50 ms" : "60 s");
        ScriptedServer server;
        ASSERT_TRUE(server.ok());
        ChildProcess agent(TEST_AGENT_PATH, agentArgs(server, {"--wait_see_msec", short_wait ? "50" : "60000"}));
        ASSERT_TRUE(server.receive(LIMIT_MS));
        handshake(server);
        sendSenseBody(server, 0);
        sendSee(server, 0);
        ASSERT_TRUE(server.receive(LIMIT_MS));
        // One game time after the see: none is due, the agent decides at once.
        sendSenseBody(server, 0);
        ASSERT_TRUE(server.receive(LIMIT_MS));
        // Two after it: a see is due.
        sendSenseBody(server, 0);
        if (short_wait) {
            EXPECT_TRUE(server.receive(LIMIT_MS));
        } else {
            EXPECT_FALSE(server.receive(300));
            // The next game time's sense_body settles the pending decision first.
            sendSenseBody(server, 0);
            EXPECT_TRUE(server.receive(LIMIT_MS));
        }
        agent.signal(SIGTERM);
        EXPECT_EQ(agent.wait(LIMIT_MS), 1);
    }
}

// --debug_cycle_time writes a header and one line per decision, starting with its game
// time; a file that cannot be written is reported once, and play goes on.
TEST(AgentTiming, CycleTimeFileHasOneLinePerDecision) {
    const std::string dir = rcsc_test::temp_dir() + "cycle_time";
    std::filesystem::create_directories(dir);
    for (const bool writable : {true, false}) {
        SCOPED_TRACE(writable ? "writable" : "missing folder");
        const std::string log_dir = writable ? dir : dir + "/missing/folder";
        ScriptedServer server;
        ASSERT_TRUE(server.ok());
        ChildProcess agent(TEST_AGENT_PATH, agentArgs(server, {"--debug_cycle_time", "--log_dir", log_dir}));
        ASSERT_TRUE(server.receive(LIMIT_MS));
        handshake(server);
        server.send("(hear 0 referee kick_off_l)");
        for (long t = 1; t <= 3; ++t) {
            sendSenseBody(server, t);
            sendSee(server, t);
            ASSERT_TRUE(server.receive(LIMIT_MS)) << t;
        }
        EXPECT_EQ(agent.wait(LIMIT_MS), 0);
        const std::string err = agent.stderrText();
        if (!writable) {
            EXPECT_EQ(countOf(err, "cannot write the cycle time file"), 1) << err;
            continue;
        }
        EXPECT_FALSE(contains(err, "cannot write")) << err;
        std::ifstream in(dir + "/Alpha-2.cycle_time");
        ASSERT_TRUE(in.good());
        std::string header;
        std::getline(in, header);
        EXPECT_EQ(header.rfind("# cycle stopped total_ms", 0), 0u) << header;
        std::vector<long> cycles;
        for (std::string line; std::getline(in, line);) {
            std::istringstream fields(line);
            long cycle = -1, stopped = -1;
            double total = -1.0;
            ASSERT_TRUE(fields >> cycle >> stopped >> total) << line;
            EXPECT_EQ(stopped, 0) << line;
            EXPECT_GE(total, 0.0) << line;
            cycles.push_back(cycle);
        }
        EXPECT_EQ(cycles, (std::vector<long>{1, 2, 3}));
    }
}

// Our coach's messages in a clang version we cannot read are reported once however often
// they come; the other team's coach and the trainer are no news.
TEST(AgentTiming, UnreadableCoachMessagesAreReportedOnce) {
    ScriptedServer server;
    ASSERT_TRUE(server.ok());
    ChildProcess agent(TEST_AGENT_PATH, agentArgs(server, {}));
    ASSERT_TRUE(server.receive(LIMIT_MS));
    handshake(server);
    sendSenseBody(server, 0);
    sendSee(server, 0);
    ASSERT_TRUE(server.receive(LIMIT_MS));
    for (const char* m : {"(hear 0 online_coach_right (unsupported_clang))", "(hear 0 coach \"hello\")",
                          "(hear 0 online_coach_left (unsupported_clang))",
                          "(hear 0 online_coach_left (unsupported_clang))",
                          "(hear 0 online_coach_left (unsupported_clang))", "(change_player_type x)"}) {
        server.send(m);
    }
    sendSenseBody(server, 1);
    sendSee(server, 1);
    ASSERT_TRUE(server.receive(LIMIT_MS));
    EXPECT_EQ(agent.wait(LIMIT_MS), 0);
    const std::string err = agent.stderrText();
    EXPECT_EQ(countOf(err, "unsupported clang version"), 1) << err;
    EXPECT_EQ(countOf(err, "bad change_player_type"), 1) << err;
    EXPECT_FALSE(contains(err, "unexpected message")) << err;
}
