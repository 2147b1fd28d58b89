// The client loop: one UDP socket, poll() with a short tick, and the agent's hooks.
#include <rcsc/common/basic_client.h>

#include <rcsc/common/soccer_agent.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <vector>

#include <arpa/inet.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace rcsc {

namespace {

// Set by the signal handlers; read by every running loop. The one piece of process-wide
// state a signal handler can safely touch.
volatile std::sig_atomic_t g_stop_signal = 0;

// Only the signal number is stored, and a later signal overwrites an earlier one.
extern "C" void record_stop_signal(int sig) { g_stop_signal = sig; }

}  // namespace

bool install_stop_signal_handlers() {
    const int signals[] = {SIGINT, SIGTERM, SIGHUP};
    for (int sig : signals) {
        struct sigaction act;
        std::memset(&act, 0, sizeof(act));
        // sa_flags is 0, so there is no SA_RESTART. A signal therefore interrupts poll() with
        // EINTR, and receiveOne() returns at once so the loop sees the flag.
        act.sa_handler = record_stop_signal;
        sigemptyset(&act.sa_mask);
        act.sa_flags = 0;
        // Handlers installed before a failure stay installed.
        if (sigaction(sig, &act, nullptr) != 0) return false;  // errno kept for the caller
    }
    return true;
}

int received_stop_signal() { return static_cast<int>(g_stop_signal); }

BasicClient::BasicClient() = default;

BasicClient::~BasicClient() {
    if (socket_ >= 0) ::close(socket_);
}

// A stop can come from this client or from any recorded signal, which stops every client.
bool BasicClient::isStopRequested() const { return stop_requested_ != 0 || g_stop_signal != 0; }

bool BasicClient::connectTo(const std::string& host, int port) {
    if (port <= 0 || port > 65535) {
        std::cerr << "BasicClient: illegal port " << port << std::endl;
        return false;
    }
    addrinfo hints;
    std::memset(&hints, 0, sizeof(hints));
    // IPv4 only. The first result is used.
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_DGRAM;
    addrinfo* found = nullptr;
    const int rc = ::getaddrinfo(host.c_str(), nullptr, &hints, &found);
    if (rc != 0 || !found) {
        std::cerr << "BasicClient: cannot resolve host '" << host << "': " << gai_strerror(rc)
                  << std::endl;
        return false;
    }
    std::memcpy(&server_addr_, found->ai_addr, sizeof(server_addr_));
    ::freeaddrinfo(found);
    // getaddrinfo was given no service, so the port is set here in network byte order.
    server_addr_.sin_port = htons(static_cast<uint16_t>(port));

    const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    if (fd < 0) {
        std::cerr << "BasicClient: socket: " << std::strerror(errno) << std::endl;
        return false;
    }
    sockaddr_in local;
    std::memset(&local, 0, sizeof(local));
    local.sin_family = AF_INET;
    local.sin_addr.s_addr = htonl(INADDR_ANY);
    // Port 0 lets the system pick the local port. INADDR_ANY accepts replies on any interface.
    local.sin_port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof(local)) != 0) {
        std::cerr << "BasicClient: bind: " << std::strerror(errno) << std::endl;
        ::close(fd);
        return false;
    }
    // The old socket is closed only once the new one is bound, so a failed reconnect keeps the old
    // connection.
    if (socket_ >= 0) ::close(socket_);
    socket_ = fd;
    // Cleared so that the next reply's address is adopted again for the new connection.
    answered_ = false;
    return true;
}

int BasicClient::sendMessage(const char* msg) {
    if (socket_ < 0 || !msg) {
        std::cerr << "BasicClient: send without a connection" << std::endl;
        return -1;
    }
    // Because the NUL is counted, an empty string still sends one byte.
    const std::size_t len = std::strlen(msg) + 1;  // the server expects the NUL
    ssize_t n;
    do {
        n = ::sendto(socket_, msg, len, 0, reinterpret_cast<const sockaddr*>(&server_addr_),
                     sizeof(server_addr_));
    } while (n < 0 && errno == EINTR);
    if (n < 0) {
        std::cerr << "BasicClient: send failed: " << std::strerror(errno) << std::endl;
        return -1;
    }
    return static_cast<int>(n);
}

bool BasicClient::receiveOne() {
    pollfd pfd;
    pfd.fd = socket_;
    pfd.events = POLLIN;
    pfd.revents = 0;
    const int ready = ::poll(&pfd, 1, TICK_MSEC);
    // ready is 0 when the tick passes silently and negative on an error such as EINTR; both count
    // as a silent tick.
    if (ready <= 0) return false;  // silent tick, or EINTR: the loop checks its flags again

    // One byte beyond MAX_MESSAGE is kept spare. The buffer is shared by every client on the same
    // thread, and its contents are copied into message_ before the next read.
    static thread_local std::vector<char> buffer(MAX_MESSAGE + 1);
    sockaddr_in from;
    socklen_t from_len = sizeof(from);
    const ssize_t n = ::recvfrom(socket_, buffer.data(), MAX_MESSAGE, 0,
                                 reinterpret_cast<sockaddr*>(&from), &from_len);
    if (n < 0) {
        // ECONNREFUSED: nobody listens at the port yet; the silence limit decides.
        if (errno != EINTR && errno != EAGAIN && errno != ECONNREFUSED) {
            std::cerr << "BasicClient: receive failed: " << std::strerror(errno) << std::endl;
        }
        return false;
    }
    std::size_t len = static_cast<std::size_t>(n);
    while (len > 0 && buffer[len - 1] == '\0') --len;
    message_.assign(buffer.data(), len);
    // Only the first datagram after connectTo() redirects sending. Later datagrams never change
    // server_addr_, and a reply whose address is not IPv4 is not adopted.
    if (!answered_ && from_len == sizeof(from) && from.sin_family == AF_INET) {
        // The server answers from a socket of its own for this client: talk to that one.
        server_addr_.sin_addr = from.sin_addr;
        server_addr_.sin_port = from.sin_port;
        answered_ = true;
    }
    return true;
}

void BasicClient::run(SoccerAgent* agent) {
    if (!agent) return;
    if (server_alive_ && !isStopRequested()) {
        // If the start fails, the loop below never runs and only handleExit() follows.
        if (!agent->handleStart()) server_alive_ = false;
    }

    using Clock = std::chrono::steady_clock;
    Clock::time_point last_message = Clock::now();
    int timeout_count = 0;
    // The limit is at least one tick: 0.005 s gives 5 ms, which is raised to 10 ms.
    const long wait_limit_msec = std::max(static_cast<long>(server_wait_seconds_ * 1000.0),
                                          static_cast<long>(TICK_MSEC));

    while (server_alive_ && !isStopRequested() && socket_ >= 0) {
        if (receiveOne()) {
            last_message = Clock::now();
            timeout_count = 0;
            agent->handleMessage();
            // Datagrams are handled back to back, with no timeout call between them, while any
            // arrive within a tick.
            continue;
        }
        // Checked again here, so a signal that cut poll() short ends the loop without a timeout
        // call.
        if (isStopRequested()) break;
        const long waited = static_cast<long>(
            std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - last_message).count());
        // With the default 10 s, this ends the loop after about 1000 silent ticks.
        if (waited >= wait_limit_msec) {
            std::cerr << "BasicClient: server silent for " << server_wait_seconds_
                      << " seconds; ending." << std::endl;
            server_alive_ = false;
            break;
        }
        ++timeout_count;
        // timeout_count counts silent ticks since the last datagram. waited is in milliseconds
        // since that datagram, or since the loop began if none has arrived.
        agent->handleTimeout(timeout_count, static_cast<int>(waited));
    }

    if (isStopRequested()) {
        std::cerr << "Killed. Exiting..." << std::endl;
        // On a stop the agent is finalized instead of getting handleExit().
        agent->finalize();
        // std::exit does not unwind the stack, so a BasicClient on the stack does not run its
        // destructor here.
        if (exit_on_stop_) std::exit(1);
        return;
    }
    // Reached when the server went silent, the agent marked it gone, or the socket is closed.
    agent->handleExit();
}

}  // namespace rcsc
