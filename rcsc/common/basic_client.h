// The UDP client loop that drives a SoccerAgent.
#ifndef RCSC_COMMON_BASIC_CLIENT_H
#define RCSC_COMMON_BASIC_CLIENT_H

#include <csignal>
#include <string>

#include <netinet/in.h>

namespace rcsc {

class SoccerAgent;

/// One UDP connection to the server and the single-threaded loop around it. The first
/// datagram goes to the configured host and port; later ones go to the address and port the
/// server answered from (it opens a socket per client). Datagrams are NUL-terminated both
/// ways.
class BasicClient {
public:
    /// Length of one silent tick of the loop, in milliseconds.
    static constexpr int TICK_MSEC = 10;
    /// Largest datagram we read; the server's stay below 8 KiB.
    static constexpr int MAX_MESSAGE = 64 * 1024;

    /// An unconnected, alive client.
    BasicClient();
    /// Closes the socket.
    ~BasicClient();
    BasicClient(const BasicClient&) = delete;
    BasicClient& operator=(const BasicClient&) = delete;

    /// Opens the socket towards `host` (name or address) and `port`. False, with one stderr
    /// line, when the name does not resolve or the socket cannot be opened.
    bool connectTo(const std::string& host, int port);
    /// True after a successful connectTo().
    bool isConnected() const { return socket_ >= 0; }

    /// Runs the loop: agent->handleStart(), then one handleMessage() per datagram and one
    /// handleTimeout() per silent tick, until the client is no longer alive, the server was
    /// silent for serverWaitSeconds(), or a stop was requested; then agent->handleExit().
    /// After a stop request (a signal) it writes "Killed. Exiting..." to stderr, finalizes
    /// the agent and ends the process with status 1 unless setExitOnStop(false) was called.
    void run(SoccerAgent* agent);

    /// False once the loop must end (set by the agent, e.g. after a refused init).
    bool isServerAlive() const { return server_alive_; }
    /// Marks the server alive or gone; false ends the loop after the current message.
    void setServerAlive(bool alive) { server_alive_ = alive; }

    /// Asks the loop to stop as after a signal. Async-signal-safe.
    void requestStop() { stop_requested_ = 1; }
    /// True when a stop was requested on this client or by the signal handlers of
    /// install_stop_signal_handlers().
    bool isStopRequested() const;
    /// Whether run() ends the process (status 1) after a stop request; default true.
    void setExitOnStop(bool on) { exit_on_stop_ = on; }

    /// Seconds of silence after which the loop ends (default 10; at least 1 tick).
    void setServerWaitSeconds(double seconds) { server_wait_seconds_ = seconds; }
    /// The silence limit, in seconds.
    double serverWaitSeconds() const { return server_wait_seconds_; }

    /// Sends `msg` with its terminating NUL. Returns the bytes sent, or -1 (one stderr line)
    /// when not connected or the send failed.
    int sendMessage(const char* msg);
    /// Same for a std::string.
    int sendMessage(const std::string& msg) { return sendMessage(msg.c_str()); }

    /// The last datagram received, trailing NULs removed.
    const std::string& message() const { return message_; }

private:
    /// Waits up to one tick for a datagram; true when one was read into message_.
    bool receiveOne();

    int socket_ = -1;
    sockaddr_in server_addr_{};
    bool answered_ = false;  // server_addr_ already replaced by the server's own socket
    volatile std::sig_atomic_t stop_requested_ = 0;
    bool server_alive_ = true;
    bool exit_on_stop_ = true;
    double server_wait_seconds_ = 10.0;
    std::string message_;
};

/// Installs handlers for SIGINT, SIGTERM and SIGHUP (sigaction, empty mask, no flags) that
/// only record the signal; every BasicClient loop then stops as after requestStop(). False,
/// with errno kept, when one cannot be installed (the following ones are not tried).
bool install_stop_signal_handlers();

/// The last signal number recorded by those handlers; 0 when none arrived.
int received_stop_signal();

}  // namespace rcsc

#endif
