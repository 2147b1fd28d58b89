// The scripted server peer and the child-process helper of the agent tests.
#include "scripted_server.h"

#include <arpa/inet.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

namespace rcsc_test {

namespace {

int bindLoopback(int* port) {
    const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    if (fd < 0) return -1;
    sockaddr_in addr;
    std::memset(&addr, 0, sizeof(addr));
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    socklen_t len = sizeof(addr);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) != 0
        || ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
        ::close(fd);
        return -1;
    }
    if (port) *port = ntohs(addr.sin_port);
    return fd;
}

}  // namespace

// When binding fails, init_fd_ is -1 and port_ stays 0.
ScriptedServer::ScriptedServer() { init_fd_ = bindLoopback(&port_); }

ScriptedServer::~ScriptedServer() {
    if (init_fd_ >= 0) ::close(init_fd_);
    if (client_fd_ >= 0) ::close(client_fd_);
}

std::optional<std::string> ScriptedServer::receive(int timeout_ms) {
    pollfd fds[2];
    int n = 0;
    fds[n].fd = init_fd_;
    fds[n].events = POLLIN;
    ++n;
    if (client_fd_ >= 0) {
        fds[n].fd = client_fd_;
        fds[n].events = POLLIN;
        ++n;
    }
    // The init socket is always polled; the per-client socket joins once the first datagram has
    // opened it.
    for (int i = 0; i < n; ++i) fds[i].revents = 0;
    if (::poll(fds, n, timeout_ms) <= 0) return std::nullopt;
    // When both sockets are readable, the init socket is read first and the other waits for a
    // later call.
    const int fd = (fds[0].revents & POLLIN) ? init_fd_ : client_fd_;
    char buf[65536];
    sockaddr_in from;
    socklen_t from_len = sizeof(from);
    const ssize_t got = ::recvfrom(fd, buf, sizeof(buf), 0, reinterpret_cast<sockaddr*>(&from), &from_len);
    if (got < 0) return std::nullopt;
    std::size_t len = static_cast<std::size_t>(got);
    // The NUL flag is taken before trailing NULs are stripped, so it reflects what the client
    // sent; for example "(done)\0\0" is returned as "(done)".
    last_had_nul_ = len > 0 && buf[len - 1] == '\0';
    last_on_init_port_ = (fd == init_fd_);
    while (len > 0 && buf[len - 1] == '\0') --len;
    // The first datagram from any sender fixes the client address, and later senders are not
    // checked. Replies then go out from this new socket's port, not the init port.
    if (!have_client_) {
        client_addr_ = from;
        have_client_ = true;
        client_fd_ = bindLoopback(nullptr);
    }
    return std::string(buf, len);
}

// Each call to receive waits afresh, so a client that keeps talking keeps this loop going.
std::vector<std::string> ScriptedServer::receiveAll(int timeout_ms) {
    std::vector<std::string> out;
    while (std::optional<std::string> m = receive(timeout_ms)) out.push_back(*m);
    return out;
}

bool ScriptedServer::send(const std::string& text) {
    // Nothing can be sent before a client is known.
    if (!have_client_ || client_fd_ < 0) return false;
    // Sending size()+1 bytes includes the c_str terminator as the trailing NUL; success needs the
    // whole datagram accepted.
    const ssize_t n = ::sendto(client_fd_, text.c_str(), text.size() + 1, 0,
                               reinterpret_cast<const sockaddr*>(&client_addr_), sizeof(client_addr_));
    return n == static_cast<ssize_t>(text.size() + 1);
}

// A missing file gives an empty list; blank lines are dropped.
std::vector<std::string> ScriptedServer::fixtureLines(const std::string& file) {
    std::ifstream in(std::string(FIXTURE_DIR) + "/server-v19/" + file);
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty()) lines.push_back(line);
    }
    return lines;
}

std::vector<std::string> ScriptedServer::startupMessages(const std::string& file) {
    std::vector<std::string> out;
    for (const std::string& l : fixtureLines(file)) {
        if (l.rfind("(server_param ", 0) == 0 || l.rfind("(player_param ", 0) == 0
            || l.rfind("(player_type ", 0) == 0) {
            out.push_back(l);
        }
    }
    return out;
}

std::string ScriptedServer::firstWithHead(const std::string& file, const std::string& head) {
    for (const std::string& l : fixtureLines(file)) {
        // Requiring a space after the head keeps "see" from matching a longer head that starts
        // with it. An empty string means no match.
        if (l.rfind("(" + head + " ", 0) == 0) return l;
    }
    return std::string();
}

// For example, "(see 12 ((b) 5 0))" with time 40 becomes "(see 40 ((b) 5 0))". The token also ends
// at ')', so "(hear 3)" works too. A line with no space is returned unchanged.
std::string ScriptedServer::withTime(const std::string& line, long time) {
    const std::size_t a = line.find(' ');
    if (a == std::string::npos) return line;
    std::size_t b = a + 1;
    while (b < line.size() && line[b] != ' ' && line[b] != ')') ++b;
    return line.substr(0, a + 1) + std::to_string(time) + line.substr(b);
}

ChildProcess::ChildProcess(const std::string& program, const std::vector<std::string>& args) {
    char tmpl[] = "/tmp/agent_test_stderr_XXXXXX";
    // The file is made before fork so the child inherits it; if this fails, pid_ stays -1 and
    // nothing runs.
    const int err_fd = ::mkstemp(tmpl);
    if (err_fd < 0) return;
    stderr_path_ = tmpl;
    pid_ = ::fork();
    // In the child, exit code 127 marks an execv that failed.
    if (pid_ == 0) {
        const int null_fd = ::open("/dev/null", O_WRONLY);
        if (null_fd >= 0) ::dup2(null_fd, STDOUT_FILENO);
        ::dup2(err_fd, STDERR_FILENO);
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(program.c_str()));
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    ::close(err_fd);
}

// A child that was not reaped is killed and reaped here, so no zombie is left; the stderr file is
// then removed.
ChildProcess::~ChildProcess() {
    if (pid_ > 0 && !reaped_) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
    if (!stderr_path_.empty()) ::unlink(stderr_path_.c_str());
}

void ChildProcess::signal(int sig) {
    // After reaping, no signal is sent, so a reused pid is never hit.
    if (pid_ > 0 && !reaped_) ::kill(pid_, sig);
}

// Checks waitpid without blocking every 10 ms. A death by signal also counts as reaped and yields
// nothing, and any later call returns nothing at once.
std::optional<int> ChildProcess::wait(int limit_ms) {
    if (pid_ <= 0) return std::nullopt;
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(limit_ms);
    while (!reaped_) {
        int status = 0;
        const pid_t r = ::waitpid(pid_, &status, WNOHANG);
        if (r == pid_) {
            reaped_ = true;
            if (WIFEXITED(status)) return WEXITSTATUS(status);
            return std::nullopt;
        }
        if (std::chrono::steady_clock::now() > end) return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return std::nullopt;
}

std::string ChildProcess::stderrText() const {
    // The file is read by path, so this works while the child runs and after it exits, until the
    // destructor unlinks it.
    std::ifstream in(stderr_path_);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

}  // namespace rcsc_test
