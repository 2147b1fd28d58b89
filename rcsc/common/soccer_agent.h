// Base of the player and coach agents: start-up and the hooks of the client loop.
#ifndef RCSC_COMMON_SOCCER_AGENT_H
#define RCSC_COMMON_SOCCER_AGENT_H

#include <string>

namespace rcsc {

class BasicClient;
class CmdLineParser;

/// An agent driven by a BasicClient. init() reads the command line; the client's loop then
/// calls the handle* hooks.
class SoccerAgent {
public:
    /// An agent without a client.
    SoccerAgent();
    /// Nothing is sent on destruction: finalize() is the agent's good-bye.
    virtual ~SoccerAgent();
    SoccerAgent(const SoccerAgent&) = delete;
    SoccerAgent& operator=(const SoccerAgent&) = delete;

    /// Binds the agent to `client`, prints the library banner on stdout (not when help is
    /// asked for), builds the command-line parser and returns initImpl(parser). On false the
    /// client is marked not alive, so run() ends at once.
    bool init(BasicClient* client, int argc, const char* const* argv);

    /// Says good-bye: sends (bye) when connected and the server is alive, and prints one
    /// closing line on stdout. Idempotent and safe before any connection. Agents that hold
    /// logs override it to close them, then call this one.
    virtual void finalize();

    /// The agent's client (null before init()).
    BasicClient* client() { return client_; }
    /// The agent's client (null before init()).
    const BasicClient* client() const { return client_; }

protected:
    friend class BasicClient;

    /// Registers and parses the agent's options; false ends start-up.
    virtual bool initImpl(CmdLineParser& cmd_parser) = 0;
    /// Connects and sends the init message; false ends the loop at once.
    virtual bool handleStart() = 0;
    /// Log replay is not supported: one stderr line, the client is stopped, false.
    virtual bool handleStartOffline();
    /// One datagram arrived; it is in client()->message().
    virtual void handleMessage() = 0;
    /// Log replay is not supported: one stderr line, the client is stopped.
    virtual void handleMessageOffline();
    /// `timeout_count` silent ticks in a row, `waited_msec` since the last datagram.
    virtual void handleTimeout(int timeout_count, int waited_msec) = 0;
    /// The loop ended; the default finalizes.
    virtual void handleExit();

    /// Text of the closing line printed by finalize(), e.g. "Alpha 7".
    void setAgentLabel(const std::string& label) { label_ = label; }
    /// True once finalize() ran.
    bool isFinalized() const { return finalized_; }

private:
    BasicClient* client_ = nullptr;
    bool finalized_ = false;
    std::string label_ = "agent";
};

}  // namespace rcsc

#endif
