// Reads back what a behaviour marked on the agent's debug client: its target and its tags.
//
//   rcsc_test::RecordingAgent agent;
//   rcsc_test::DebugRecord record(agent);             // the debug client writes to a file
//   agent.run(Bhv_Something());
//   const rcsc_test::DebugMarks marks = record.read();
//   EXPECT_NEAR(38.0, marks.target.x, 0.01);          // setTarget
//   EXPECT_EQ("Center100", marks.tags.at(0));          // addMessage, in order
#ifndef TESTS_SUPPORT_DEBUG_RECORD_H
#define TESTS_SUPPORT_DEBUG_RECORD_H

#include "recording_agent.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace rcsc_test {

/// What was marked on the debug client in one game time.
struct DebugMarks {
    bool has_target = false;       ///< setTarget was called
    rcsc::Vector2D target;         ///< its point (two decimals)
    std::vector<std::string> tags; ///< the addMessage texts, in order
};

/// Records the debug client of an agent to a temporary file while it lives.
class DebugRecord {
public:
    /// Opens `agent`'s debug client on a file of its own (`agent` must outlive the record).
    explicit DebugRecord(RecordingAgent& agent)
        : agent_(agent), path_(temp_dir() + "debug_record_" + std::to_string(++s_files) + ".dcl") {
        agent_.debugClient().open(path_);
    }
    /// Closes the client and removes the file.
    ~DebugRecord() {
        agent_.debugClient().close();
        std::remove(path_.c_str());
    }
    DebugRecord(const DebugRecord&) = delete;
    DebugRecord& operator=(const DebugRecord&) = delete;

    /// What was marked since the last read (the client's line of the world's game time).
    DebugMarks read() {
        agent_.debugClient().flush(agent_.world().time());
        std::ifstream in(path_);
        std::string line;
        std::string last;
        while (std::getline(in, line)) last = line;
        DebugMarks marks;
        const std::size_t t = last.find(" (t ");
        if (t != std::string::npos) {
            marks.has_target = std::sscanf(last.c_str() + t + 4, "%lf %lf", &marks.target.x, &marks.target.y) == 2;
        }
        for (std::size_t m = last.find("(m \""); m != std::string::npos; m = last.find("(m \"", m + 1)) {
            const std::size_t end = last.find("\")", m + 4);
            marks.tags.push_back(last.substr(m + 4, end - m - 4));
        }
        return marks;
    }

private:
    static inline int s_files = 0;
    RecordingAgent& agent_;
    std::string path_;
};

}  // namespace rcsc_test

#endif
