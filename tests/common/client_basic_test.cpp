// BasicClient and SoccerAgent over loopback with a minimal agent: addressing, NUL
// terminators, the silence limit, stop requests and finalize().
#include <rcsc/common/basic_client.h>
#include <rcsc/common/cmd_line_parser.h>
#include <rcsc/common/soccer_agent.h>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <optional>
#include <string>
#include <thread>
#include <vector>

using namespace rcsc;

namespace {

// A UDP peer on loopback: the "init port" socket and, once a client spoke, a second socket
// that answers, as the server does per client.
class Peer {
public:
    Peer() {
        init_fd_ = bindLoopback(&port_);
        reply_fd_ = bindLoopback(nullptr);
    }
    ~Peer() {
        ::close(init_fd_);
        ::close(reply_fd_);
    }
    int port() const { return port_; }

    // Next datagram (raw bytes) and whether it came to the init socket.
    std::optional<std::pair<std::string, bool>> receive(int timeout_ms) {
        pollfd fds[2] = {{init_fd_, POLLIN, 0}, {reply_fd_, POLLIN, 0}};
        if (::poll(fds, 2, timeout_ms) <= 0) return std::nullopt;
        const int fd = (fds[0].revents & POLLIN) ? init_fd_ : reply_fd_;
        char buf[4096];
        sockaddr_in from;
        socklen_t len = sizeof(from);
        const ssize_t n = ::recvfrom(fd, buf, sizeof(buf), 0, reinterpret_cast<sockaddr*>(&from), &len);
        if (n < 0) return std::nullopt;
        client_ = from;
        return std::make_pair(std::string(buf, static_cast<std::size_t>(n)), fd == init_fd_);
    }
    void reply(const std::string& text) {
        ::sendto(reply_fd_, text.c_str(), text.size() + 1, 0, reinterpret_cast<sockaddr*>(&client_), sizeof(client_));
    }

private:
    static int bindLoopback(int* port) {
        const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof(addr);
        ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr));
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
        if (port) *port = ntohs(addr.sin_port);
        return fd;
    }
    int init_fd_ = -1;
    int reply_fd_ = -1;
    int port_ = 0;
    sockaddr_in client_{};
};

// Sends "hello" on start, echoes "got:<msg>" for each message, stops itself on "quit".
class EchoAgent : public SoccerAgent {
public:
    explicit EchoAgent(int port) : port_(port) {}
    std::vector<std::string> received;
    int timeouts = 0;
    int exits = 0;

protected:
    bool initImpl(CmdLineParser&) override { return true; }
    bool handleStart() override {
        if (!client()->connectTo("localhost", port_)) return false;
        return client()->sendMessage("hello") > 0;
    }
    void handleMessage() override {
        const std::string& m = client()->message();
        received.push_back(m);
        if (m == "quit") client()->setServerAlive(false);
        else client()->sendMessage("got:" + m);
    }
    void handleTimeout(int, int) override { ++timeouts; }
    void handleExit() override {
        ++exits;
        SoccerAgent::handleExit();
    }

private:
    int port_;
};

}  // namespace

TEST(BasicClient, TalksToTheAnsweringSocketAndEndsOnRequest) {
    Peer peer;
    BasicClient client;
    client.setServerWaitSeconds(5.0);
    EchoAgent agent(peer.port());
    const char* argv[] = {"prog"};
    ASSERT_TRUE(agent.init(&client, 1, argv));
    std::thread loop([&] { client.run(&agent); });

    const auto hello = peer.receive(5000);
    ASSERT_TRUE(hello);
    EXPECT_EQ(hello->first, std::string("hello", 6));  // NUL included
    EXPECT_TRUE(hello->second);                        // first datagram: the configured port
    peer.reply("ping");
    const auto echo = peer.receive(5000);
    ASSERT_TRUE(echo);
    EXPECT_EQ(echo->first, std::string("got:ping", 9));
    EXPECT_FALSE(echo->second);                        // then the socket that answered
    peer.reply("quit");
    loop.join();
    EXPECT_EQ(agent.received, (std::vector<std::string>{"ping", "quit"}));
    EXPECT_EQ(agent.exits, 1);
    EXPECT_FALSE(peer.receive(100));                   // no bye: the agent declared the server gone
}

TEST(BasicClient, SilenceEndsTheLoop) {
    Peer peer;
    BasicClient client;
    client.setServerWaitSeconds(0.2);
    EchoAgent agent(peer.port());
    const char* argv[] = {"prog"};
    ASSERT_TRUE(agent.init(&client, 1, argv));
    client.run(&agent);  // nobody answers
    EXPECT_FALSE(client.isServerAlive());
    EXPECT_GT(agent.timeouts, 0);
    EXPECT_EQ(agent.exits, 1);
}

TEST(BasicClient, StopRequestFinalizesWithBye) {
    Peer peer;
    BasicClient client;
    client.setExitOnStop(false);
    client.setServerWaitSeconds(5.0);
    EchoAgent agent(peer.port());
    const char* argv[] = {"prog"};
    ASSERT_TRUE(agent.init(&client, 1, argv));
    std::thread loop([&] { client.run(&agent); });
    ASSERT_TRUE(peer.receive(5000));
    peer.reply("ping");
    ASSERT_TRUE(peer.receive(5000));
    testing::internal::CaptureStderr();
    client.requestStop();
    loop.join();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("Killed. Exiting..."), std::string::npos) << err;
    const auto bye = peer.receive(5000);
    ASSERT_TRUE(bye);
    EXPECT_EQ(bye->first, std::string("(bye)", 6));
    agent.finalize();  // idempotent: nothing more is sent
    EXPECT_FALSE(peer.receive(100));
}

TEST(BasicClient, BadHostAndRefusedInitStopEarly) {
    BasicClient client;
    EXPECT_FALSE(client.connectTo("no-such-host.invalid", 6000));
    EXPECT_FALSE(client.connectTo("127.0.0.1", 70000));
    EXPECT_EQ(client.sendMessage("x"), -1);

    // An agent that fails start-up: the client is marked gone and run() returns at once.
    class Failing : public EchoAgent {
    public:
        Failing() : EchoAgent(1) {}
    protected:
        bool initImpl(CmdLineParser&) override { return false; }
    } agent;
    const char* argv[] = {"prog", "--help"};
    testing::internal::CaptureStdout();
    EXPECT_FALSE(agent.init(&client, 2, argv));
    EXPECT_EQ(testing::internal::GetCapturedStdout().find("rcsc:"), std::string::npos);  // no banner on help
    EXPECT_FALSE(client.isServerAlive());
    agent.finalize();  // safe before any connection
}

namespace {

// An agent that only answers the offline hooks, to see what log replay does.
class OfflineProbe : public SoccerAgent {
public:
    bool startOffline() { return handleStartOffline(); }
    void messageOffline() { handleMessageOffline(); }

protected:
    bool initImpl(CmdLineParser&) override { return true; }
    bool handleStart() override { return true; }
    void handleMessage() override {}
    void handleTimeout(int, int) override {}
};

}  // namespace

// Log replay is not supported: either offline hook stops the client's loop.
TEST(SoccerAgent, OfflineHooksStopTheClient) {
    const char* argv[] = {"agent"};
    {
        BasicClient client;
        OfflineProbe agent;
        ASSERT_TRUE(agent.init(&client, 1, argv));
        ASSERT_TRUE(client.isServerAlive());
        EXPECT_FALSE(agent.startOffline());
        EXPECT_FALSE(client.isServerAlive());
    }
    {
        BasicClient client;
        OfflineProbe agent;
        ASSERT_TRUE(agent.init(&client, 1, argv));
        agent.messageOffline();
        EXPECT_FALSE(client.isServerAlive());
    }
    // Without a client there is nothing to stop.
    OfflineProbe unbound;
    EXPECT_FALSE(unbound.startOffline());
    unbound.messageOffline();
}
