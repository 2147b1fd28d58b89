// Shared helpers of the player program's tests: hand-built worlds, the test formations read
// into the strategy once per test process, parameter scopes and running the built program.
// Behaviour tests build worlds and run behaviours with rcsc_test::WorldBuilder and
// rcsc_test::RecordingAgent (tests/support/world_builder.h, recording_agent.h).
#ifndef TESTS_PLAYER_PROGRAM_PROGRAM_FIXTURE_H
#define TESTS_PLAYER_PROGRAM_PROGRAM_FIXTURE_H

#include "world_builder.h"

#include <rcsc/game/game_mode.h>
#include <rcsc/geom/vector_2d.h>
#include <rcsc/player/world_model.h>

#include <memory>
#include <string>
#include <vector>

/// Directory of the twelve test formation files (all of kind UvA), read by the strategy
/// before the first test.
const std::string& test_formation_dir();

/// Unattracted home of `unum` in every test formation file (number 6 excepted): the home
/// for a focus at the origin. Each home moves with the focus one to one.
rcsc::Vector2D test_formation_home(int unum);

/// Home x of number 6 in the test file `file`, different in each file.
double test_formation_marker_x(const std::string& file);

/// A world of player 7 of the left team (1 when `goalie`) at (-10, 0) facing +x, ball at
/// rest at the origin, in `mode` of `side`, at a game time no other world of the process
/// uses: rcsc_test::WorldBuilder's defaults over a world of its own.
class TestWorld {
public:
    explicit TestWorld(rcsc::GameMode::Type mode, rcsc::SideID side = rcsc::NEUTRAL, bool goalie = false);

    /// The world; call refresh() after changing it.
    rcsc::WorldModel& world() { return *world_; }
    /// The world's builder.
    rcsc_test::WorldBuilder& builder() { return *builder_; }
    /// Recomputes what the decision reads (WorldBuilder::update).
    void refresh() { builder_->update(); }

private:
    std::unique_ptr<rcsc::WorldModel> world_;
    std::unique_ptr<rcsc_test::WorldBuilder> builder_;
};

/// Applies a "(server_param ...)" text for the scope's lifetime, then restores the defaults.
class ServerParamScope {
public:
    explicit ServerParamScope(const std::string& text);
    ~ServerParamScope();
    ServerParamScope(const ServerParamScope&) = delete;
    ServerParamScope& operator=(const ServerParamScope&) = delete;
};

/// What a finished process left.
struct ProcessResult {
    int exit_status = -1;  ///< exit status, or -1 when it did not exit normally
    std::string out;       ///< standard output
    std::string err;       ///< standard error
};

/// Runs the built player program with `args` and waits for it.
ProcessResult run_player(const std::vector<std::string>& args);

/// A fresh directory under the system's temporary directory.
std::string make_temp_dir(const std::string& prefix);

#endif
