/*
 * Writes twelve formation files into a per-process temporary directory before any test runs, each
 * differing only in number 6's home x, and has the strategy read them; the directory is removed
 * after the last test. Also provides hand-built test worlds, a scope that parses server parameters
 * and later restores the defaults, and a runner that forks and execs the player program with its
 * output captured in temporary files.
 */
#include "program_fixture.h"

#include "strategy.h"

#include <rcsc/param/server_param.h>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// The index of each name fixes its marker x in test_formation_marker_x, which loops over exactly
// these twelve entries.
const char* const FILES[] = {
    "before-kick-off.conf",       "normal-formation.conf",       "goalie-formation.conf",
    "goal-kick-opp.conf",         "goal-kick-our.conf",          "goalie-catch-opp.conf",
    "goalie-catch-our.conf",      "kickin-our-formation.conf",   "setplay-opp-formation.conf",
    "setplay-our-formation.conf", "indirect-freekick-opp-formation.conf",
    "indirect-freekick-our-formation.conf",
};

// Homes of numbers 1..11 (number 6 replaced per file); 3, 5 and 10 mirror 2, 4 and 9.
const double HOMES[11][2] = {
    {-50.0, 0.0}, {-35.0, -8.0}, {-35.0, 8.0}, {-30.0, -25.0}, {-30.0, 25.0}, {0.0, 0.0},
    {-5.0, -12.0}, {-5.0, 12.0}, {20.0, -20.0}, {20.0, 20.0}, {25.0, 0.0},
};

// Emits the role table, then one position line per number; numbers 3, 5 and 10 get a line of
// dashes instead of coordinates. Example: "goal-kick-our.conf" (index 4) gives marker -16, so
// number 6's line reads "6 -16 0 1 1 -57 57 0".
std::string formation_text(double marker_x)
{
    std::ostringstream os;
    os << "Formation UvA\n"
          "Roles\n"
          "1 Goalie C\n2 Sweeper S\n3 CenterBack M2\n4 SideBack S\n5 SideBack M4\n6 DefensiveHalf C\n"
          "7 OffensiveHalf S\n8 Sample C\n9 SideForward S\n10 SideForward M9\n11 CenterForward C\n"
          "End\n";
    for (int unum = 1; unum <= 11; ++unum) {
        if (unum == 3 || unum == 5 || unum == 10) {
            os << unum << " - - - - - - -\n";
            continue;
        }
        // Number 6 takes the per-file marker x but keeps its HOMES y of 0.
        const double x = unum == 6 ? marker_x : HOMES[unum - 1][0];
        os << unum << ' ' << x << ' ' << HOMES[unum - 1][1] << " 1 1 -57 57 0\n";
    }
    return os.str();
}

// Writes the test formations and reads them into the strategy before any test runs.
class StrategyEnvironment : public testing::Environment {
public:
    void SetUp() override
    {
        // The directory is created on the first call and shared by SetUp, TearDown and the tests.
        const std::string& dir = test_formation_dir();
        for (const char* file : FILES) {
            std::ofstream(dir + "/" + file) << formation_text(test_formation_marker_x(file));
        }
        // An assertion failure here fails the global setup, and with it the test run.
        ASSERT_TRUE(Strategy::instance().read(dir));
    }
    void TearDown() override { std::filesystem::remove_all(test_formation_dir()); }
};

// Registering during static initialisation makes the environment run before the first test;
// googletest takes ownership of the pointer.
const testing::Environment* const s_environment = testing::AddGlobalTestEnvironment(new StrategyEnvironment);

std::string read_file(const std::string& path)
{
    std::ifstream in(path);
    std::ostringstream os;
    os << in.rdbuf();
    return os.str();
}

}  // namespace

const std::string& test_formation_dir()
{
    static const std::string dir = make_temp_dir("player_program_formations");
    return dir;
}

rcsc::Vector2D test_formation_home(int unum)
{
    return rcsc::Vector2D(HOMES[unum - 1][0], HOMES[unum - 1][1]);
}

double test_formation_marker_x(const std::string& file)
{
    for (int i = 0; i < 12; ++i) {
        // Example: "before-kick-off.conf" (index 0) gives -20 and the last name (index 11) gives
        // -9; an unknown name returns 0, which is number 6's x in HOMES.
        if (file == FILES[i]) return -20.0 + i;
    }
    return 0.0;
}

TestWorld::TestWorld(rcsc::GameMode::Type mode, rcsc::SideID side, bool goalie)
    : world_(new rcsc::WorldModel),
      builder_(new rcsc_test::WorldBuilder(*world_, rcsc::LEFT, goalie ? 1 : 7, goalie))
{
    // update() recomputes what the decision reads, so the world is usable as soon as it is
    // constructed.
    builder_->mode(mode, side).update();
}

ServerParamScope::ServerParamScope(const std::string& text)
{
    EXPECT_TRUE(rcsc::ServerParam::instance().parse(text)) << text;
}

ServerParamScope::~ServerParamScope()
{
    // Defaults are restored whether or not the parse in the constructor succeeded.
    rcsc::ServerParam::instance().setDefaults();
}

std::string make_temp_dir(const std::string& prefix)
{
    const char* tmp = std::getenv("TMPDIR");
    // mkdtemp requires the trailing XXXXXX; an unset or empty TMPDIR falls back to /tmp.
    std::string templ = std::string(tmp && *tmp ? tmp : "/tmp") + "/" + prefix + ".XXXXXX";
    // mkdtemp rewrites the template in place, so it needs a writable, NUL-terminated buffer rather
    // than the string's data.
    std::vector<char> buf(templ.begin(), templ.end());
    buf.push_back('\0');
    if (!mkdtemp(buf.data())) {
        ADD_FAILURE() << "mkdtemp failed for " << templ;
        // On failure the caller still receives an existing directory.
        return "/tmp";
    }
    return std::string(buf.data());
}

ProcessResult run_player(const std::vector<std::string>& args)
{
    ProcessResult result;
    const std::string dir = make_temp_dir("player_program_run");
    const std::string out_path = dir + "/out.txt";
    const std::string err_path = dir + "/err.txt";

    const pid_t pid = fork();
    if (pid < 0) {
        ADD_FAILURE() << "fork failed";
        return result;
    }
    if (pid == 0) {
        // The child sends its stdout and stderr to the two files before exec, so the parent can
        // read them after waitpid.
        const int out = open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(out, STDOUT_FILENO);
        dup2(err, STDERR_FILENO);
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(PLAYER_PROGRAM));
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(PLAYER_PROGRAM, argv.data());
        // Reached only if execv fails; _exit skips atexit handlers and stdio flushing inherited
        // from the test process.
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // A process killed by a signal leaves exit_status at -1.
    if (WIFEXITED(status)) result.exit_status = WEXITSTATUS(status);
    result.out = read_file(out_path);
    result.err = read_file(err_path);
    // The files go first because rmdir removes only an empty directory.
    std::remove(out_path.c_str());
    std::remove(err_path.c_str());
    rmdir(dir.c_str());
    return result;
}
