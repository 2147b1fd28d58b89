// Shared helpers of the parameter tests: the recorded init lines of a version-19 player and a
// test base that puts the process-wide parameters back to their defaults around each test.
#ifndef TESTS_PARAM_PARAM_FIXTURE_H
#define TESTS_PARAM_PARAM_FIXTURE_H

#include <rcsc/param/player_param.h>
#include <rcsc/param/player_type_set.h>
#include <rcsc/param/server_param.h>

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

/// Lines of the recorded player session starting with `prefix` (e.g. "(player_type ").
inline std::vector<std::string> recordedLines(const std::string& prefix) {
    std::ifstream in(std::string(FIXTURE_DIR) + "/server-v19/player-alpha-2.txt");
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind(prefix, 0) == 0) lines.push_back(line);
    }
    return lines;
}

/// Resets the singletons before and after each test so tests do not leak into each other.
class ParamTest : public testing::Test {
protected:
    void SetUp() override { resetAll(); }
    void TearDown() override { resetAll(); }

    static void resetAll() {
        rcsc::ServerParam::instance().setDefaults();
        rcsc::PlayerParam::instance().setDefaults();
        rcsc::PlayerTypeSet::instance().clear();
    }
};

#endif
