// Start-up of the built player program, run as a process with no server to talk to.
#include "program_fixture.h"
#include "scripted_server.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

const std::string BANNER_LINE(65, '*');

// A port on which nobody answers, so the loop ends after the short server wait.
std::string silent_port()
{
    return std::to_string(40000 + getpid() % 20000);
}

// The shipped formations copied into a fresh directory, without `missing`.
std::string formations_without(const std::string& missing)
{
    const std::string dir = make_temp_dir("player_program_conf");
    for (const auto& entry : fs::directory_iterator(FORMATION_DIR)) {
        const std::string name = entry.path().filename().string();
        if (name != missing && entry.path().extension() == ".conf") {
            fs::copy_file(entry.path(), dir + "/" + name);
        }
    }
    return dir;
}

// The shipped formations copied into a fresh directory, with `from` replaced by `to` in `file`.
std::string formations_edited(const std::string& file, const std::string& from, const std::string& to)
{
    const std::string dir = formations_without(file);
    std::ifstream in(std::string(FORMATION_DIR) + "/" + file);
    std::ostringstream text;
    text << in.rdbuf();
    std::string s = text.str();
    for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size())) {
        s.replace(at, from.size(), to);
    }
    std::ofstream(dir + "/" + file) << s;
    return dir;
}

std::vector<std::string> connect_args(const std::string& config_dir)
{
    return {"--config_dir", config_dir, "--port", silent_port(), "--server_wait_seconds", "1"};
}

}  // namespace

TEST(PlayerStartup, HelpPrintsEveryGroupAndFails)
{
    const ProcessResult r = run_player({"--help"});
    EXPECT_EQ(r.exit_status, 1);
    EXPECT_NE(r.out.find("Player options"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Team strategy options"), std::string::npos) << r.out;
    EXPECT_LT(r.out.find("Player options"), r.out.find("Team strategy options"));
    EXPECT_EQ(r.out.find(BANNER_LINE), std::string::npos) << "no start-up banner on help";
    EXPECT_EQ(r.err.find("Failed to read"), std::string::npos) << "no formation read on help";
}

TEST(PlayerStartup, FormationFilesAndOptions)
{
    struct Case {
        const char* name;
        std::string config_dir;
        std::vector<std::string> extra_args;
        int exit_status;
        std::vector<std::string> err_lines;  // expected on stderr, in this order
    };
    const std::string shipped = FORMATION_DIR;
    const std::vector<std::string> temp_dirs = {
        formations_without("normal-formation.conf"),
        formations_without("goal-kick-opp.conf"),
        formations_without("goalie-formation.conf"),
        formations_edited("normal-formation.conf", "Formation DelaunayTriangulation", "Formation Foo"),
        formations_edited("normal-formation.conf", "CenterBack", "Libero"),
        formations_edited("normal-formation.conf", "Formation DelaunayTriangulation", "F DelaunayTriangulation"),
    };
    const Case cases[] = {
        {"complete", shipped, {}, 0, {}},
        {"unknown option", shipped, {"--foo"}, 0, {"player: ***WARNING*** detected unsupported options: --foo\n"}},
        {"no normal formation",
         temp_dirs[0],
         {},
         1,
         {"strategy:283: ***ERROR*** failed to open file [" + temp_dirs[0] + "/normal-formation.conf]\n",
          "Failed to read normal formation\n", "***ERROR*** Failed to read team strategy.\n"}},
        {"no goal kick formation",
         temp_dirs[1],
         {},
         1,
         {"strategy:283: ***ERROR*** failed to open file [" + temp_dirs[1] + "/goal-kick-opp.conf]\n",
          "***ERROR*** Failed to read team strategy.\n"}},
        {"no goalie formation", temp_dirs[2], {}, 0, {"Failed to read goalie formation\n"}},
        {"unknown formation kind",
         temp_dirs[3],
         {},
         1,
         {"strategy: 363 ***ERROR*** unsupported formation type [Foo]\n",
          "strategy:297: ***ERROR*** failed to create formation [" + temp_dirs[3] + "/normal-formation.conf]\n",
          "Failed to read normal formation\n", "***ERROR*** Failed to read team strategy.\n"}},
        {"unsupported role name",
         temp_dirs[4],
         {},
         1,
         {"strategy:335: ***ERROR*** Unsupported role name [Libero] is appered in [" + temp_dirs[4]
              + "/normal-formation.conf]\n",
          "Failed to read normal formation\n"}},
        // The first word only names the format: the whole file is read again from its start.
        {"one-letter format word", temp_dirs[5], {}, 0, {}},
        {"directory without slash",
         "/nonexistent/conf",
         {},
         1,
         {"failed to open file [/nonexistent/conf/before-kick-off.conf]\n",
          "Failed to read before_kick_off formation\n"}},
        {"directory with slash", "/nonexistent/conf/", {}, 1, {"[/nonexistent/conf/before-kick-off.conf]\n"}},
        {"empty directory", "", {}, 1, {"failed to open file [before-kick-off.conf]\n"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = connect_args(c.config_dir);
        args.insert(args.end(), c.extra_args.begin(), c.extra_args.end());
        const ProcessResult r = run_player(args);

        EXPECT_EQ(r.exit_status, c.exit_status) << c.name << "\n" << r.err;
        size_t at = 0;
        for (const std::string& line : c.err_lines) {
            const size_t found = r.err.find(line, at);
            EXPECT_NE(found, std::string::npos) << c.name << ": [" << line << "] in\n" << r.err;
            if (found != std::string::npos) at = found + line.size();
        }
        // The start-up banner exactly when start-up succeeded.
        const bool started = c.exit_status == 0;
        EXPECT_EQ(r.out.find(BANNER_LINE) != std::string::npos, started) << c.name << "\n" << r.out;
        EXPECT_EQ(r.err.find("Failed to read team strategy") == std::string::npos, started) << c.name;
    }
    for (const std::string& dir : temp_dirs) fs::remove_all(dir);
}

TEST(PlayerStartup, SignalFinalizesAndExitsWithOne)
{
    const std::string dir = make_temp_dir("player_program_signal");
    const std::string out_path = dir + "/out.txt";
    const std::string err_path = dir + "/err.txt";
    std::vector<std::string> args = connect_args(FORMATION_DIR);
    args[5] = "60";  // wait long enough for the signal to arrive first

    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        const int out = open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(out, STDOUT_FILENO);
        dup2(err, STDERR_FILENO);
        std::vector<char*> argv{const_cast<char*>(PLAYER_PROGRAM)};
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(PLAYER_PROGRAM, argv.data());
        _exit(127);
    }

    // Wait until the program reached its client loop (the banner is printed just before).
    auto read_all = [](const std::string& path) {
        std::ifstream in(path);
        std::ostringstream os;
        os << in.rdbuf();
        return os.str();
    };
    for (int i = 0; i < 500 && read_all(out_path).find(BANNER_LINE + "\n", 1) == std::string::npos; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_NE(read_all(err_path).find("Killed. Exiting...\n"), std::string::npos) << read_all(err_path);
    fs::remove_all(dir);
}

TEST(PlayerStartup, InvalidLibraryOptionIsAFailedStart)
{
    // The library's own options are checked before the strategy's: a team name the server
    // would refuse stops the start even though the strategy's options are fine.
    std::vector<std::string> args = connect_args(FORMATION_DIR);
    args.insert(args.end(), {"--team_name", "no spaces"});
    const ProcessResult r = run_player(args);
    EXPECT_EQ(r.exit_status, 1) << r.err;
    EXPECT_NE(r.err.find("***ERROR*** invalid team name 'no spaces'"), std::string::npos) << r.err;
    EXPECT_EQ(r.out.find(BANNER_LINE), std::string::npos) << r.out;
}

TEST(PlayerStartup, RefusedInitIsAFailedStart)
{
    // A server that refuses the init (full team, or a second goalie): the player never took
    // part, so the program fails; a server that accepted and then fell silent is a normal end.
    for (const bool refused : {true, false}) {
        rcsc_test::ScriptedServer server;
        ASSERT_TRUE(server.ok());
        rcsc_test::ChildProcess player(PLAYER_PROGRAM, {"--config_dir", FORMATION_DIR, "--host", "127.0.0.1", "--port",
                                                        std::to_string(server.port()), "--server_wait_seconds", "1"});
        ASSERT_TRUE(server.receive(10000));
        server.send(refused ? "(error no_more_team_or_player_or_goalie)" : "(init l 2 before_kick_off)");
        EXPECT_EQ(player.wait(10000), refused ? 1 : 0) << player.stderrText();
    }
}

TEST(PlayerStartup, EveryFormationButTheGoaliesIsRequired)
{
    // Each file missing in turn: the start fails without it, with its own line where the
    // file has one; only the goalie's formation may be missing (covered above).
    const struct {
        const char* file;
        const char* line;  // null: the file has no line of its own
    } cases[] = {
        {"before-kick-off.conf", "Failed to read before_kick_off formation\n"},
        {"goal-kick-our.conf", nullptr},
        {"goalie-catch-opp.conf", nullptr},
        {"goalie-catch-our.conf", nullptr},
        {"kickin-our-formation.conf", "Failed to read kickin our formation\n"},
        {"setplay-opp-formation.conf", "Failed to read setplay opp formation\n"},
        {"setplay-our-formation.conf", "Failed to read setplay our formation\n"},
        {"indirect-freekick-opp-formation.conf", "Failed to read indirect freekick opp formation\n"},
        {"indirect-freekick-our-formation.conf", "Failed to read indirect freekick our formation\n"},
    };
    for (const auto& c : cases) {
        const ProcessResult r = run_player(connect_args(formations_without(c.file)));
        EXPECT_EQ(r.exit_status, 1) << c.file << "\n" << r.err;
        EXPECT_NE(r.err.find("***ERROR*** Failed to read team strategy."), std::string::npos) << c.file;
        if (c.line) {
            EXPECT_NE(r.err.find(c.line), std::string::npos) << c.file << "\n" << r.err;
        }
    }
}
