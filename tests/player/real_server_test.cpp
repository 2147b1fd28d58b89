// A short synchronous game against the real simulation server: our goalie walking its
// square, a ball chaser that says the ball every cycle and a teammate that looks away from
// the ball on the left, a ball chaser on the right; 300 cycles. Checks that all connect,
// send exactly one (done) in every server step after connecting, leave with status 0 once
// the server is gone, that their world logs agree with the server's game log, and that the
// one looking away follows the ball by hearing.
//
// Needs rcssserver on PATH and the right to make a private network namespace (root); the
// whole run lives in its own network and pid namespaces, so that nothing it starts
// survives it. connect_wait is short because before kick-off the server steps on its own
// clock; the agents connect within a few of those steps.
#include "tools/world_log_compare.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

bool on_path(const std::string& program) {
    const char* path = std::getenv("PATH");
    if (!path) return false;
    std::istringstream dirs(path);
    std::string dir;
    while (std::getline(dirs, dir, ':')) {
        if (dir.empty()) continue;
        const std::string file = dir + "/" + program;
        if (::access(file.c_str(), X_OK) == 0) return true;
    }
    return false;
}

int run_shell(const std::string& command) {
    const int status = std::system(command.c_str());
    if (status == -1 || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

std::string read_file(const fs::path& path) {
    std::ifstream in(path);
    std::ostringstream os;
    os << in.rdbuf();
    return os.str();
}

/// Removes the scratch folder whatever the test's outcome.
struct ScratchDir {
    fs::path path;
    ScratchDir() {
        char name[] = "/tmp/real_server_test_XXXXXX";
        if (::mkdtemp(name)) path = name;
    }
    ~ScratchDir() {
        std::error_code ec;
        if (!path.empty()) fs::remove_all(path, ec);
    }
};

/// What the server's text log says about the players' datagrams.
struct DoneCounts {
    int steps_after_init = 0;  ///< server steps after the player's init
    int steps_with_done = 0;   ///< of those, the steps with a (done) from the player
    int extra_dones = 0;       ///< a second (done) in one step
    bool connected = false;
};

// Text-log lines look like "CYCLE,STOPPED\tRecv TEAM_UNUM: (commands)(done)". A step is
// a stamp in which some client answered: the referee's line that ends a stoppage carries a
// stamp of its own that is no step (the time moves on to the next cycle right away).
std::map<std::string, DoneCounts> count_dones(const std::string& rcl) {
    using Stamp = std::pair<long, long>;
    std::set<Stamp> steps;
    std::map<std::string, Stamp> init_stamp;
    std::map<std::string, std::map<Stamp, int>> dones;
    std::istringstream in(rcl);
    std::string line;
    while (std::getline(in, line)) {
        Stamp stamp;
        int used = 0;
        if (std::sscanf(line.c_str(), "%ld,%ld\t%n", &stamp.first, &stamp.second, &used) != 2 || used == 0) continue;
        const std::string rest = line.substr(static_cast<size_t>(used));
        if (rest.rfind("Recv ", 0) != 0) continue;
        const size_t colon = rest.find(": ");
        if (colon == std::string::npos) continue;
        const std::string who = rest.substr(5, colon - 5);
        const std::string text = rest.substr(colon + 2);
        if (text.rfind("(init ", 0) == 0) init_stamp.emplace(who, stamp);
        if (text.find("(done)") == std::string::npos) continue;
        ++dones[who][stamp];
        steps.insert(stamp);
    }
    std::map<std::string, DoneCounts> counts;
    for (const auto& [who, first] : init_stamp) {
        DoneCounts& c = counts[who];
        c.connected = true;
        for (const Stamp& step : steps) {
            if (!(first < step)) continue;
            ++c.steps_after_init;
            const auto it = dones[who].find(step);
            if (it != dones[who].end()) {
                ++c.steps_with_done;
                c.extra_dones += it->second - 1;
            }
        }
    }
    return counts;
}

TEST(RealServer, ShortSynchGameKeepsTheWorldModelClose) {
    if (!on_path("rcssserver")) GTEST_SKIP() << "rcssserver not found on PATH: real-server test skipped";
    if (run_shell("unshare -n -p -f --kill-child true >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "cannot make a private network namespace (unshare -n): real-server test skipped";
    }
    ScratchDir scratch;
    ASSERT_FALSE(scratch.path.empty()) << "cannot make a scratch folder under /tmp";
    const std::string dir = scratch.path.string();

    // The script runs as the first process of a new pid namespace: when it ends (or the outer
    // timeout kills it) the kernel kills everything it started.
    const std::string agent = TEST_AGENT_PATH;
    std::ostringstream script;
    script << "ip link set lo up || exit 9\n"
           << "cd '" << dir << "' || exit 9\n"
           << "rcssserver server::synch_mode=true server::auto_mode=true server::half_time=30"
           << " server::nr_normal_halfs=1 server::nr_extra_halfs=0 server::penalty_shoot_outs=false"
           << " server::connect_wait=60 server::game_over_wait=10"
           << " server::game_log_dir=. server::text_log_dir=."
           << " server::game_log_fixed=true server::game_log_fixed_name=match"
           << " server::text_log_fixed=true server::text_log_fixed_name=match >server.out 2>&1 &\n"
           << "server=$!\n"
           << "sleep 1\n"
           << "start() { name=$1; shift; '" << agent << "' --host 127.0.0.1 --server_wait_seconds 1 \"$@\";"
           << " echo $? >$name.rc; }\n"
           << "start l1 -t Left -g --trace l1.log >l1.out 2>&1 &\n"
           << "sleep 0.1\n"
           << "start l2 -t Left --kick --say_ball --trace l2.log >l2.out 2>&1 &\n"
           << "sleep 0.1\n"
           << "start l3 -t Left --face_away --trace l3.log >l3.out 2>&1 &\n"
           << "sleep 0.1\n"
           << "start r1 -t Right --kick --trace r1.log >r1.out 2>&1 &\n"
           << "wait $server; echo $? >server.rc\n"
           << "wait\n";
    {
        std::ofstream out(scratch.path / "run.sh");
        out << script.str();
    }
    const int rc = run_shell("timeout -k 5 50 unshare -n -p -f --kill-child sh '" + dir + "/run.sh' >'" + dir
                             + "/run.out' 2>&1");
    ASSERT_EQ(rc, 0) << "the run failed or timed out: " << read_file(scratch.path / "run.out");

    EXPECT_EQ(read_file(scratch.path / "server.rc"), "0\n");
    for (const char* name : {"l1", "l2", "l3", "r1"}) {
        EXPECT_EQ(read_file(scratch.path / (std::string(name) + ".rc")), "0\n")
            << name << ": " << read_file(scratch.path / (std::string(name) + ".out"));
    }

    const std::string rcl = read_file(scratch.path / "match.rcl");
    ASSERT_FALSE(rcl.empty()) << "no text log";
    const auto counts = count_dones(rcl);
    for (const char* who : {"Left_1", "Left_2", "Left_3", "Right_1"}) {
        SCOPED_TRACE(who);
        const auto it = counts.find(who);
        ASSERT_TRUE(it != counts.end()) << "never connected";
        EXPECT_GT(it->second.steps_after_init, 300);
        EXPECT_EQ(it->second.steps_with_done, it->second.steps_after_init);
        EXPECT_EQ(it->second.extra_dones, 0);
    }
    EXPECT_EQ(rcl.find("(error"), std::string::npos);
    EXPECT_EQ(rcl.find("(warning"), std::string::npos);

    struct Player {
        const char* log;
        char side;
        int unum;
    };
    for (const Player& p : {Player{"l1.log", 'l', 1}, Player{"l2.log", 'l', 2}, Player{"l3.log", 'l', 3},
                            Player{"r1.log", 'r', 1}}) {
        SCOPED_TRACE(p.log);
        std::ifstream rcg(scratch.path / "match.rcg");
        const world_log::TruthMap truth = world_log::read_truth(rcg, p.side, p.unum);
        ASSERT_GE(truth.size(), 300u);
        std::ifstream trace(scratch.path / p.log);
        const world_log::Errors e = world_log::compare(truth, trace);
        EXPECT_EQ(e.bad_lines, 0);
        ASSERT_GE(e.self.size(), 300u);
        EXPECT_LT(world_log::percentile(e.self, 0.5), 0.3);
        EXPECT_LT(world_log::percentile(e.self, 0.95), 1.0);
        // The chasers spend many cycles at the ball; the others may never get near it.
        if (e.near_ball.size() >= 10) {
            EXPECT_LT(world_log::percentile(e.near_ball, 0.5), 0.3);
        }
    }

    // The one looking away knows the ball from its teammate's messages: a count of 1 to 3
    // (heard, then predicted) in most cycles, and close to the truth.
    std::ifstream rcg(scratch.path / "match.rcg");
    const world_log::TruthMap truth = world_log::read_truth(rcg, 'l', 3);
    std::ifstream trace(scratch.path / "l3.log");
    std::vector<double> heard_err;
    std::string line;
    while (std::getline(trace, line)) {
        const std::optional<world_log::LogLine> l = world_log::parse_line(line);
        if (!l || l->ball_count < 1 || l->ball_count > 3) continue;
        const auto it = truth.find(l->step);
        if (it != truth.end()) heard_err.push_back(world_log::dist(l->ball, it->second.ball));
    }
    EXPECT_GE(heard_err.size(), 200u);
    EXPECT_LT(world_log::percentile(heard_err, 0.5), 1.0);
}

}  // namespace
