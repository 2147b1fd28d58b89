/*
 * Tests two writers. Logger keeps text and shapes only for enabled levels while its file is open,
 * buffers them, and writes them on flush, each line prefixed with the cycle time. DebugClient
 * builds one "(dbg ...)" record per flush and sends it to a file or a monitor port. Each test
 * reads the written file back with readAll and then removes it.
 */
#include "temp_dir.h"

#include <rcsc/common/debug_client.h>
#include <rcsc/common/logger.h>
#include <rcsc/game/game_time.h>
#include <rcsc/geom/circle_2d.h>
#include <rcsc/geom/rect_2d.h>
#include <rcsc/geom/sector_2d.h>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

namespace {

using rcsc::Logger;
using rcsc::Vector2D;

// Reads back exactly what reached the file after a flush. An empty result means nothing was
// written.
std::string readAll(const std::string& path)
{
    std::ifstream in(path);
    std::ostringstream os;
    os << in.rdbuf();
    return os.str();
}

// The name is appended to temp_dir() with no separator added.
std::string tempPath(const std::string& name)
{
    return rcsc_test::temp_dir() + name;
}

TEST(LoggerTest, OffWritesNothingAndFormatsNothing)
{
    // Closed: even an enabled level is ignored and nothing is formatted (%n would store
    // the number of characters written so far).
    Logger closed;
    closed.setLevel(Logger::LEVEL_ALL);
    // Sentinel: "%n" would overwrite it with the count of characters formatted, so if it stays -1,
    // no formatting took place.
    int written = -1;
    closed.addText(Logger::TEAM, "abc%n", &written);
    EXPECT_EQ(written, -1);
    EXPECT_FALSE(closed.isEnabled(Logger::TEAM));

    // Open with the level off: the file stays empty.
    const std::string path = tempPath("logger_off.log");
    Logger log;
    ASSERT_TRUE(log.open(path));
    // Only WORLD is on, so the TEAM and PASS calls below are dropped before formatting.
    log.setLevel(Logger::WORLD);
    log.addText(Logger::TEAM, "abc%n", &written);
    log.addCircle(Logger::TEAM, rcsc::Circle2D(Vector2D(1, 2), 3), "#000000");
    log.addLine(Logger::PASS, Vector2D(), Vector2D(1, 1));
    // Nothing is pending, so the flush writes no line for cycle 10.
    log.flush(10, 0);
    EXPECT_EQ(written, -1);
    EXPECT_EQ(readAll(path), "");

    // The same call with the level on does format.
    log.addLevel(Logger::TEAM);
    // TEAM was added to the enabled levels, so this call is formatted: "abc" is 3 characters, and
    // "%n" stores 3.
    log.addText(Logger::TEAM, "abc%n", &written);
    EXPECT_EQ(written, 3);
    log.close();
    std::remove(path.c_str());
}

TEST(LoggerTest, OneCycleIsFlushedTogether)
{
    const std::string path = tempPath("logger_cycle.log");
    Logger log;
    ASSERT_TRUE(log.open(path));
    // Levels are combined as bit flags. PASS is not among them, so the PASS text below is left out
    // of the output.
    log.setLevel(Logger::TEAM | Logger::KICK);
    log.addText(Logger::TEAM, "%s:%d: preprocess done", "sample_player", 215);
    log.addCircle(Logger::TEAM, rcsc::Circle2D(Vector2D(-10.0, 5.5), 0.5), "#000000");
    log.addCircle(Logger::KICK, Vector2D(0, 0), 1.0, "red", true);
    log.addLine(Logger::KICK, Vector2D(0, 0), Vector2D(3, -4));
    log.addRect(Logger::TEAM, rcsc::Rect2D(Vector2D(36, 18), Vector2D(54, -18)), "blue");
    log.addSector(Logger::TEAM, rcsc::Sector2D(Vector2D(0, 0), 0.0, 10.0, -35.0, 35.0));
    log.addPoint(Logger::TEAM, Vector2D(1, 2), "");
    log.addMessage(Logger::TEAM, Vector2D(1, 2), "two words");
    log.addText(Logger::TEAM, "line\nbreak");
    log.addText(Logger::PASS, "not logged");
    EXPECT_EQ(readAll(path), "");  // buffered until the end of the cycle

    // The expected lines show how values are printed: two decimals, except sector angles with one.
    // An empty colour prints as "-". A filled circle uses 'C' instead of 'c'. The rect from
    // (36,18) to (54,-18) prints as left 36, top -18, width 18, height 36. The sector from -35 to
    // 35 degrees prints as start -35 and span 70. A newline inside text becomes a space.
    log.flush(rcsc::GameTime(12, 3));
    EXPECT_EQ(readAll(path),
              "12,3 8000 M sample_player:215: preprocess done\n"
              "12,3 8000 c -10.00 5.50 0.50 #000000\n"
              "12,3 20 C 0.00 0.00 1.00 red\n"
              "12,3 20 l 0.00 0.00 3.00 -4.00 -\n"
              "12,3 8000 r 36.00 -18.00 18.00 36.00 blue\n"
              "12,3 8000 s 0.00 0.00 0.00 10.00 -35.0 70.0 -\n"
              "12,3 8000 p 1.00 2.00 -\n"
              "12,3 8000 m 1.00 2.00 - two words\n"
              "12,3 8000 M line break\n");

    // The next cycle starts empty; a long text is kept whole.
    const std::string long_text(1000, 'x');
    // At 1000 characters, this checks that long text is not cut.
    log.addText(Logger::TEAM, "%s", long_text.c_str());
    log.flush(13, 0);
    // With an empty buffer, flush writes no "14,0" line at all.
    log.flush(14, 0);  // nothing pending: nothing written
    const std::string all = readAll(path);
    EXPECT_NE(all.find("13,0 8000 M " + long_text + "\n"), std::string::npos);
    EXPECT_EQ(all.find("14,0"), std::string::npos);
    log.close();
    EXPECT_FALSE(log.isOpen());
    std::remove(path.c_str());
}

TEST(LoggerTest, OpenFailureLeavesLogClosed)
{
    Logger log;
    log.setLevel(Logger::LEVEL_ALL);
    // A failed open leaves the log closed. The later add and flush calls are then ignored without
    // error.
    EXPECT_FALSE(log.open("/nonexistent/dir/x.log"));
    EXPECT_FALSE(log.isOpen());
    log.addText(Logger::TEAM, "ignored");
    log.flush(1, 0);
}

TEST(LoggerTest, FilePath)
{
    // Joins directory, team name, "-", number and extension, and adds "/" after a directory that
    // lacks one. An empty directory gives a bare file name.
    EXPECT_EQ(rcsc::debug_file_path(".", "MyTeam", 7, ".log"), "./MyTeam-7.log");
    EXPECT_EQ(rcsc::debug_file_path("/tmp/", "A", 11, ".dcl"), "/tmp/A-11.dcl");
    EXPECT_EQ(rcsc::debug_file_path("", "A", 1, ".log"), "A-1.log");
}

TEST(DebugClientTest, OneLinePerCycleWhenOn)
{
    // A client that was never opened is off, and its add calls leave nothing behind.
    rcsc::DebugClient off;
    off.addMessage("x");
    off.setTarget(Vector2D(1, 1));
    off.flush(1, 0);
    EXPECT_FALSE(off.isOn());

    const std::string path = tempPath("debug_client.dcl");
    rcsc::DebugClient dc;
    ASSERT_TRUE(dc.open(path));
    // Messages take printf-style arguments, and double quotes inside a message become single
    // quotes. The target is printed first as "(t ...)" even though it was set after the messages.
    dc.addMessage("Tackle%c", '+');
    dc.addMessage("say \"quoted\"");
    dc.setTarget(Vector2D(10, -5));
    dc.addLine(Vector2D(0, 0), Vector2D(1, 2));
    dc.addCircle(rcsc::Circle2D(Vector2D(3, 4), 1.5));
    dc.addRectangle(rcsc::Rect2D(Vector2D(-1, -2), Vector2D(1, 2)));
    dc.flush(rcsc::GameTime(5, 1));
    dc.addMessage("dropped");
    // clear() drops the pending "dropped" message. The cycle 6 record is still written bare, so
    // unlike Logger an empty cycle still produces a line.
    dc.clear();
    dc.flush(6, 0);
    dc.close();
    EXPECT_EQ(readAll(path),
              "(dbg 5,1 (t 10.00 -5.00) (m \"Tackle+\") (m \"say 'quoted'\") (l 0.00 0.00 1.00 2.00)"
              " (c 3.00 4.00 1.50) (r -1.00 -2.00 2.00 4.00))\n"
              "(dbg 6,0)\n");
    std::remove(path.c_str());
}

// What is added while the client is off is dropped, not kept for the first record; line
// breaks inside a message become spaces so that the record stays one line.
TEST(DebugClientTest, NothingIsKeptWhileOffAndRecordsStayOneLine)
{
    const std::string path = tempPath("debug_client_late.dcl");
    rcsc::DebugClient dc;
    // Added while the client is off, so not kept for the first record.
    dc.addMessage("early");
    dc.setTarget(Vector2D(1, 1));
    ASSERT_TRUE(dc.open(path));
    dc.flush(1, 0);
    // Both '\n' and '\r' become spaces.
    dc.addMessage("a\nb\rc");
    dc.flush(2, 0);
    dc.close();
    EXPECT_EQ(readAll(path), "(dbg 1,0)\n(dbg 2,0 (m \"a b c\"))\n");
    std::remove(path.c_str());
}

// Every port from 1 to 65535 may be a monitor's.
TEST(DebugClientTest, MonitorPortsSpanOneTo65535)
{
    // Both ends of the range are accepted. No listener is needed for the call to succeed.
    for (int port : {1, 65535}) {
        rcsc::DebugClient dc;
        EXPECT_TRUE(dc.connectMonitor(port)) << port;
        EXPECT_TRUE(dc.isOn()) << port;
    }
    rcsc::DebugClient bad;
    EXPECT_FALSE(bad.connectMonitor(-1));
    EXPECT_FALSE(bad.connectMonitor(65536));
}

// The same line goes to a monitor listening on loopback, one datagram per cycle; a bad port
// is refused and the client stays off.
TEST(DebugClientTest, MonitorGetsTheCycleLine)
{
    rcsc::DebugClient bad;
    // 0 and 70000 lie outside 1..65535, so both are refused.
    EXPECT_FALSE(bad.connectMonitor(0));
    EXPECT_FALSE(bad.connectMonitor(70000));
    EXPECT_FALSE(bad.isOn());

    const int monitor = ::socket(AF_INET, SOCK_DGRAM, 0);
    ASSERT_GE(monitor, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system choose a free port, and getsockname reads back the one it picked.
    addr.sin_port = 0;
    ASSERT_EQ(::bind(monitor, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)), 0);
    socklen_t len = sizeof(addr);
    ASSERT_EQ(::getsockname(monitor, reinterpret_cast<sockaddr*>(&addr), &len), 0);

    rcsc::DebugClient dc;
    ASSERT_TRUE(dc.connectMonitor(ntohs(addr.sin_port)));
    EXPECT_TRUE(dc.isOn());
    dc.addMessage("Pass");
    dc.flush(7, 0);

    pollfd pfd{monitor, POLLIN, 0};
    // Waits up to 2000 ms for exactly one readable datagram.
    ASSERT_EQ(::poll(&pfd, 1, 2000), 1);
    char buf[256] = {};
    // The buffer is zero-filled and at most 255 bytes are read, so it stays NUL-terminated for
    // EXPECT_STREQ. Unlike the file record, the datagram has no trailing newline.
    const ssize_t n = ::recv(monitor, buf, sizeof(buf) - 1, 0);
    ::close(monitor);
    ASSERT_GT(n, 0);
    EXPECT_STREQ(buf, "(dbg 7,0 (m \"Pass\"))");
}

}  // namespace
