// A temporary folder of the test process's own.
#ifndef TESTS_SUPPORT_TEMP_DIR_H
#define TESTS_SUPPORT_TEMP_DIR_H

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace rcsc_test {

/// The folder (with a trailing '/') where this test process writes its files; made on first
/// use and removed with everything in it when the process ends. Test programs run side by
/// side (ctest runs every test in a process of its own and every program whole and shuffled,
/// all at once), so a fixed name in the shared temporary folder would be written by two
/// processes at a time.
inline const std::string& temp_dir() {
    static const std::string dir = [] {
        const std::string d = testing::TempDir() + "team2d_test_" + std::to_string(getpid()) + "/";
        std::filesystem::create_directories(d);
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(testing::TempDir() + "team2d_test_" + std::to_string(getpid()), ignored);
        });
        return d;
    }();
    return dir;
}

}  // namespace rcsc_test

#endif
