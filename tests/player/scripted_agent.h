// Driving tools/test_agent as a real process against a ScriptedServer: its command line, the
// start-up dialogue and the recorded sensor messages, shared by the process tests.
#ifndef RCSC_TEST_SCRIPTED_AGENT_H
#define RCSC_TEST_SCRIPTED_AGENT_H

#include "scripted_server.h"

#include <string>
#include <vector>

namespace rcsc_test {

/// The recorded server session the agent is fed from.
inline const char* const AGENT_FIXTURE = "player-alpha-2.txt";
/// Generous guard against a hung child (milliseconds); no test measures time.
inline constexpr int AGENT_LIMIT_MS = 10000;

/// The agent's command line for `server`, then `extra`.
inline std::vector<std::string> agentArgs(const ScriptedServer& server, const std::vector<std::string>& extra)
{
    std::vector<std::string> args = {"--host", "127.0.0.1", "--port", std::to_string(server.port()),
                                     "--team_name", "Alpha", "--server_wait_seconds", "1"};
    args.insert(args.end(), extra.begin(), extra.end());
    return args;
}

/// How many times `part` stands in `text` (overlapping places counted).
inline int countOf(const std::string& text, const std::string& part)
{
    int n = 0;
    for (std::size_t p = text.find(part); p != std::string::npos; p = text.find(part, p + 1)) ++n;
    return n;
}

/// Whether `part` stands in `text`.
inline bool contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

/// Answers the init and sends the recorded parameters (synchronous mode on request), then
/// returns the agent's clang message (empty when none came).
inline std::string handshake(ScriptedServer& server, bool synch = false)
{
    server.send("(init l 2 before_kick_off)");
    for (std::string m : ScriptedServer::startupMessages(AGENT_FIXTURE)) {
        if (synch) {
            const std::size_t p = m.find("(synch_mode 0)");
            if (p != std::string::npos) m.replace(p, 14, "(synch_mode 1)");
        }
        server.send(m);
    }
    server.send("(ok synch_see)");
    const std::optional<std::string> clang = server.receive(AGENT_LIMIT_MS);
    return clang ? *clang : std::string();
}

/// The recorded sense_body at game time `time`.
inline void sendSenseBody(ScriptedServer& server, long time)
{
    server.send(ScriptedServer::withTime(ScriptedServer::firstWithHead(AGENT_FIXTURE, "sense_body"), time));
}

/// The recorded see at game time `time`.
inline void sendSee(ScriptedServer& server, long time)
{
    server.send(ScriptedServer::withTime(ScriptedServer::firstWithHead(AGENT_FIXTURE, "see"), time));
}

}  // namespace rcsc_test

#endif
