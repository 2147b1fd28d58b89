// A scripted peer that plays the server's side of the player protocol over UDP on loopback,
// and a helper that runs a program as a child process.
#ifndef TESTS_PLAYER_SCRIPTED_SERVER_H
#define TESTS_PLAYER_SCRIPTED_SERVER_H

#include <netinet/in.h>
#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

namespace rcsc_test {

/// Listens on an ephemeral loopback port like the server's init port. The first datagram
/// from a client opens a second socket (as the real server does per client); every reply goes
/// out from that socket, NUL-terminated.
class ScriptedServer {
public:
    /// Binds the init socket; ok() tells whether it worked.
    ScriptedServer();
    ~ScriptedServer();
    ScriptedServer(const ScriptedServer&) = delete;
    ScriptedServer& operator=(const ScriptedServer&) = delete;

    /// True when the init socket is bound.
    bool ok() const { return init_fd_ >= 0; }
    /// The init port.
    int port() const { return port_; }

    /// The next datagram from the client on either socket, without its NUL terminator;
    /// nothing after `timeout_ms` of silence.
    std::optional<std::string> receive(int timeout_ms);
    /// Whether the last datagram received ended with a NUL byte.
    bool lastHadNul() const { return last_had_nul_; }
    /// Whether the last datagram arrived on the init port (and not on the client's own socket).
    bool lastOnInitPort() const { return last_on_init_port_; }
    /// Every datagram received until `timeout_ms` of silence.
    std::vector<std::string> receiveAll(int timeout_ms);

    /// Sends `text` to the client (after its first datagram); false when that fails.
    bool send(const std::string& text);

    /// The lines of a recorded server-to-player file in FIXTURE_DIR/server-v19.
    static std::vector<std::string> fixtureLines(const std::string& file);
    /// The start-up parameter messages of a recorded file: server_param, player_param and
    /// every player_type, in the recorded order.
    static std::vector<std::string> startupMessages(const std::string& file);
    /// The first recorded message with this head, e.g. "sense_body" or "see".
    static std::string firstWithHead(const std::string& file, const std::string& head);
    /// `line` with its time (the second token) replaced by `time`.
    static std::string withTime(const std::string& line, long time);

private:
    int init_fd_ = -1;
    int client_fd_ = -1;
    int port_ = 0;
    sockaddr_in client_addr_{};
    bool have_client_ = false;
    bool last_had_nul_ = false;
    bool last_on_init_port_ = false;
};

/// A child process with its standard error captured in a file.
class ChildProcess {
public:
    /// Starts `program` with `args`; stdout goes to /dev/null, stderr to a temporary file.
    ChildProcess(const std::string& program, const std::vector<std::string>& args);
    /// Kills the child if it still runs.
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    /// The process id (<= 0 when the start failed).
    pid_t pid() const { return pid_; }
    /// Sends a signal.
    void signal(int sig);
    /// Waits for the exit, at most `limit_ms` (a guard against a hung child, not a timing
    /// check); the exit status, or nothing when it did not end normally in time.
    std::optional<int> wait(int limit_ms);
    /// Whatever the child wrote to standard error so far.
    std::string stderrText() const;

private:
    pid_t pid_ = -1;
    std::string stderr_path_;
    bool reaped_ = false;
};

}  // namespace rcsc_test

#endif
