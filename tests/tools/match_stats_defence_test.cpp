// tools/match_stats: the ball-holder and defence counts (debug-log counts, tackles, intercepts,
// loose-ball chasing, idle distance from home, goals conceded, missed cycles) on a small
// hand-written match with hand-written debug logs.
#include "temp_dir.h"

#include <tools/match_counts.h>

#include <rcsc/message/say_messages.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>

namespace {

using namespace match_log;

// One player of a show line, with velocity, flags and the kick and tackle counters.
struct Q {
    const char* id;  // "l 1"
    double x, y;
    double vx = 0.0, vy = 0.0;
    unsigned flags = 0x1;
    long kick = 0, tackle = 0;
};

std::string show(long cycle, double bx, double by, double bvx, double bvy, std::initializer_list<Q> players) {
    char buf[512];
    std::snprintf(buf, sizeof(buf), "(show %ld ((b) %g %g %g %g)", cycle, bx, by, bvx, bvy);
    std::string s = buf;
    for (const Q& p : players) {
        std::snprintf(buf, sizeof(buf),
                      " ((%s) 0 0x%x %g %g %g %g 0 0 (v h 180) (s 8000 1 1 130000) (c %ld 0 0 0 0 0 0 0 %ld 0 0 0))",
                      p.id, p.flags, p.x, p.y, p.vx, p.vy, p.kick, p.tackle);
        s += buf;
    }
    return s + ")\n";
}

std::string passSay(int receiver) {
    std::string text;
    rcsc::PassMessage(receiver, rcsc::Vector2D(10, 2), rcsc::Vector2D(0, 0), rcsc::Vector2D(1.5, 0)).appendTo(text);
    return text;
}

// Alpha (left): 1, 2, 3, goalie 4, 5. Beta (right): 1, 2.
//  c1-2  Alpha 1 kicks and runs (the offside breaker's run); the ball is loose at c2.
//  c3-4  Beta 1 takes it (an intercept; its kick and run is not regained).
//  c4-5  Alpha 1 tackles; Alpha 2 kicks next (the tackle won).
//  c5-6  Beta 1's tackle fails; c6-7 Beta 2's tackle moves the ball, then a kick-in stops play.
//  c9-11 a drop ball: Alpha 3 takes the loose ball and kicks and runs; idle players at c10.
//  c12   loose ball: Alpha 1 and 2 chase it, Beta 2 alone; Beta 1 runs away from it.
//  c13-14 Alpha 3 kicks again (the kick and run regained); c15 Beta scores.
//  Alpha 4 sends commands from c10 on, with gaps at c12 to c14 (frozen by a tackle at c14).
struct DefenceMatch {
    std::string rcg, rcl;
    DefenceMatch() {
        std::ostringstream g;
        g << "ULG6\n"
          << "(server_param (ball_decay 0.94)(ball_rand 0.05)(goal_width 14.02)(player_size 0.3)(ball_size 0.085))\n"
          << "(player_type (id 0)(player_size 0.3)(kickable_margin 0.7))\n"
          << "(team 0 Alpha Beta 0 0)\n"
          << "(playmode 1 play_on)\n"
          << show(1, 0, 0, 0, 0, {{"l 1", -0.5, 0}, {"l 2", -10, 5}, {"l 3", -20, 0}, {"l 4", -50, 0, 0, 0, 0x9},
                                  {"l 5", 10, 10}, {"r 1", 5, 0}, {"r 2", 10, -10}})
          << show(2, 1.5, 0, 1.5, 0, {{"l 1", -0.5, 0, 0, 0, 0x3, 1}, {"l 2", -10, 5}, {"l 3", -20, 0},
                                      {"l 4", -50, 0, 0, 0, 0x9}, {"l 5", 10, 10}, {"r 1", 5, 0}, {"r 2", 10, -10}})
          << show(3, 2.91, 0, 1.41, 0, {{"l 1", -0.5, 0, 0, 0, 0x1, 1}, {"l 2", -10, 5}, {"l 3", -20, 0},
                                        {"l 4", -50, 0, 0, 0, 0x9}, {"l 5", 10, 10}, {"r 1", 3.5, 0}, {"r 2", 10, -10}})
          << show(4, 1.91, 0, -1, 0, {{"l 1", 1.0, 0, 0, 0, 0x1, 1}, {"l 2", -10, 5}, {"l 3", -20, 0},
                                      {"l 4", -50, 0, 0, 0, 0x9}, {"l 5", 10, 10}, {"r 1", 3.5, 0, 0, 0, 0x3, 1},
                                      {"r 2", 10, -10}})
          << show(5, 2.41, 1, 0.5, 1, {{"l 1", 1.0, 0, 0, 0, 0x1001, 1, 1}, {"l 2", 2.6, 1.5}, {"l 3", -20, 0},
                                       {"l 4", -50, 0, 0, 0, 0x9}, {"l 5", 10, 10}, {"r 1", 3.5, 0, 0, 0, 0x1, 1},
                                       {"r 2", 10, -10}})
          << show(6, 4.41, 1, 2, 0, {{"l 1", 1.0, 0, 0, 0, 0x1, 1, 1}, {"l 2", 2.6, 1.5, 0, 0, 0x3, 1},
                                     {"l 3", -20, 0}, {"l 4", -50, 0, 0, 0, 0x9}, {"l 5", 10, 10},
                                     {"r 1", 3.5, 0, 0, 0, 0x2001, 1, 1}, {"r 2", 5.3, 1}})
          << show(7, 3.41, 1, -1, 0, {{"l 1", 1.0, 0, 0, 0, 0x1, 1, 1}, {"l 2", 2.6, 1.5, 0, 0, 0x1, 1},
                                      {"l 3", -20, 0}, {"l 4", -50, 0, 0, 0, 0x9}, {"l 5", 10, 10},
                                      {"r 1", 3.5, 0, 0, 0, 0x1, 1, 1}, {"r 2", 5.3, 1, 0, 0, 0x1001, 0, 1}})
          << "(playmode 8 kick_in_l)\n"
          << show(8, 3.41, 34, 0, 0, {{"l 1", 1.0, 0, 0, 0, 0x1, 1, 1}, {"l 2", 2.6, 1.5, 0, 0, 0x1, 1},
                                      {"l 3", -20, 0}, {"l 4", -50, 0, 0, 0, 0x9}, {"l 5", 10, 10},
                                      {"r 1", 3.5, 0, 0, 0, 0x1, 1, 1}, {"r 2", 5.3, 1, 0, 0, 0x1, 0, 1}})
          << "(playmode 9 drop_ball)\n";
        const auto idle = [](long cycle, unsigned l3_flags, long l3_kick, double bx, double bvx) {
            return show(cycle, bx, 0, bvx, 0, {{"l 1", -13, 4, 0, 0, 0x1, 1, 1}, {"l 2", -5, 8, 0, 0, 0x1, 1},
                                                {"l 3", 0.5, 0, 0, 0, l3_flags, l3_kick},
                                                {"l 4", -50, 0, 0, 0, 0x9}, {"l 5", 10, 10},
                                                {"r 1", -10, 6, 0, 0, 0x1, 1, 1}, {"r 2", 2, 0, 0, 0, 0x1, 0, 1}});
        };
        g << idle(9, 0x1, 0, 0, 0) << "(playmode 10 play_on)\n" << idle(10, 0x1, 0, 0, 0) << idle(11, 0x3, 1, 1, 1)
          << show(12, 10, 0, 1, 0, {{"l 1", 0, 0, 0.5, 0, 0x1, 1, 1}, {"l 2", 0, 5, 0.5, -0.25, 0x1, 1},
                                    {"l 3", 0.5, 0, 0, 0, 0x1, 1}, {"l 4", -50, 0, 0, 0, 0x9}, {"l 5", 10, 10},
                                    {"r 1", 20, 0, 0.5, 0, 0x1, 1, 1}, {"r 2", 15, -5, 0, 0.5, 0x1, 0, 1}})
          << show(13, 11, 0, 0.94, 0, {{"l 1", 0, 0, 0, 0, 0x1, 1, 1}, {"l 2", 0, 5, 0, 0, 0x1, 1},
                                       {"l 3", 11.5, 0, 0, 0, 0x1, 1}, {"l 4", -50, 0, 0, 0, 0x9}, {"l 5", 10, 10},
                                       {"r 1", 20, 0, 0, 0, 0x1, 1, 1}, {"r 2", 15, -5, 0, 0, 0x1, 0, 1}})
          << show(14, 10, 0, -1, 0, {{"l 1", 0, 0, 0, 0, 0x1, 1, 1}, {"l 2", 0, 5, 0, 0, 0x1, 1},
                                     {"l 3", 11.5, 0, 0, 0, 0x3, 2}, {"l 4", -50, 0, 0, 0, 0x1009}, {"l 5", 10, 10},
                                     {"r 1", 20, 0, 0, 0, 0x1, 1, 1}, {"r 2", 15, -5, 0, 0, 0x1, 0, 1}})
          << "(playmode 15 goal_r)\n"
          << "(team 15 Alpha Beta 0 1)\n"
          << show(15, -52.6, 0, 0, 0, {{"l 1", 0, 0, 0, 0, 0x1, 1, 1}, {"l 2", 0, 5, 0, 0, 0x1, 1},
                                       {"l 3", 11.5, 0, 0, 0, 0x1, 2}, {"l 4", -50, 0, 0, 0, 0x9}, {"l 5", 10, 10},
                                       {"r 1", 20, 0, 0, 0, 0x1, 1, 1}, {"r 2", 15, -5, 0, 0, 0x1, 0, 1}});
        rcg = g.str();
        std::ostringstream l;
        l << "1,0\tRecv Alpha_1: (say \"" << passSay(2) << "\")(done)\n"
          << "3,0\tRecv Beta_1: (say \"" << passSay(1) << "\")(done)\n"
          << "5,0\tRecv Alpha_1: (say \"" << passSay(3) << "\")(done)\n"
          << "6,0\tRecv Beta_2: (say \"" << passSay(1) << "\")(done)\n"
          << "10,0\tRecv Alpha_4: (dash 50 0)(done)\n"
          << "11,0\tRecv Alpha_4: (turn 10)(done)\n"
          << "13,0\tRecv Alpha_4: (turn_neck 10)(done)\n"
          << "13,0\tRecv Beta_1: (dash 50 0)(done)\n"
          << "14,0\tRecv Beta_1: (dash 50 0)(done)\n";
        rcl = l.str();
    }
};

// The players' debug logs of DefenceMatch, written into a fresh folder.
std::string writeDebugLogs() {
    const std::string dir = rcsc_test::temp_dir() + "match_stats_debug_logs";
    mkdir(dir.c_str(), 0755);
    std::ofstream(dir + "/Alpha-1.log") << "1,0 8000 M bhv_offside_breaker: run toward (52.0 0.0) line 30.0 opp 1000.0\n"
                                        << "1,0 8000 M bhv_Vadrindribble: kick and run to (10.0 0.0) in 8 steps\n"
                                        << "8,0 8000 M __ 1 home pos (-1.00 0.00) type=0\n"
                                        << "10,0 8000 M zentorik_pass: best_pass type 0 to 2\n"
                                        << "10,0 8000 p 1.00 2.00 red\n"
                                        << "10,0 8000 M __ 1 home pos (-10.00 0.00) type=0\n"
                                        << "10,0 8000 M __ 2 home pos (50.00 50.00) type=0\n"
                                        << "10,0 8000 M __ Vadrindribble doKickTurnDashes target_point=(1.0 2.0)\n";
    std::ofstream(dir + "/Alpha-2.log") << "2,0 2 M heard pass from 1 to 2 at 2\n"
                                        << "5,0 8000 M bhv_offside_breaker: run toward (52.0 0.0) line 30.0 opp 1000.0\n"
                                        << "5,0 8000 M bhv_offside_breaker: dribble 5 dashes\n"
                                        << "10,0 8000 M __ 2 home pos (-5.00 5.00) type=0\n";
    std::ofstream(dir + "/Alpha-3.log") << "2,0 2 M heard pass from 1 to 2 at 2\n"
                                        << "broken\n"
                                        << "10,0 8000 M bhv_Vadrindribble: kick and run to (20.0 0.0) in 8 steps\n";
    std::ofstream(dir + "/Alpha-4.log") << "10,0 8000 M __ 4 home pos (-40.00 0.00) type=0\n";
    std::ofstream(dir + "/Alpha-5.log") << "10,0 8000 M __ 5 home pos (10.00 0.00) type=0\n"
                                        << "10,1 8000 M __ 5 home pos (0.00 0.00) type=0\n";
    std::ofstream(dir + "/Beta-1.log") << "3,0 8000 M bhv_Vadrindribble: kick and run to (-10.0 0.0) in 7 steps\n"
                                       << "3,0 8000 M bhv_offside_breaker: pass (behind the line)\n"
                                       << "9,0 2 M heard pass from 2 to 1 at 9\n"
                                       << "10,0 8000 M __ 1 home pos (10.00 -2.00) type=0\n";
    std::ofstream(dir + "/Beta-2.log") << "6,0 8000 M bhv_offside_breaker: run toward (52.0 0.0) line 30.0 opp 1000.0\n"
                                       << "6,0 8000 M bhv_offside_breaker: one-step kick ahead\n"
                                       << "10,0 8000 M __ 2 home pos (0.00 0.00) type=0\n";
    std::ofstream(dir + "/Gamma-1.log") << "10,0 8000 M __ 1 home pos (0.00 0.00) type=0\n";
    std::ofstream(dir + "/notes.txt") << "not a log\n";
    return dir;
}

Match readDefence(bool with_logs) {
    const DefenceMatch logs;
    Match m;
    std::istringstream g(logs.rcg), l(logs.rcl);
    EXPECT_TRUE(read_rcg(g, "defence.rcg", &m));
    read_rcl(l, "defence.rcl", &m);
    if (with_logs) read_debug_logs(writeDebugLogs(), &m);
    return m;
}

std::string cell(const Report& r, const std::string& name, int side) {
    for (const Report::Row& row : r.rows) {
        if (row.name == name) return row.value[side];
    }
    ADD_FAILURE() << "no row " << name;
    return "";
}

Report countAll(const Match& m) {
    const Analysis a(m);
    Report r;
    for (const CountFn& count : all_counts()) count(a, r);
    return r;
}

TEST(MatchDebugLogTest, ReadsOnlyTheWantedTextRecordsOfKnownPlayers) {
    Match m;
    m.teams = {"Alpha", "Beta"};
    testing::internal::CaptureStderr();
    read_debug_logs(writeDebugLogs(), &m);
    read_debug_logs(testing::TempDir() + "/no_such_folder", &m);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("Alpha-3.log:2: malformed line"), std::string::npos) << err;
    EXPECT_NE(err.find("cannot read the folder"), std::string::npos);
    EXPECT_TRUE(m.debug_logs);
    // Alpha 1: four wanted texts of eight records (the pass planner's line, the point, another
    // player's home and another "__ " text are not kept)
    long alpha1 = 0;
    for (const DebugLine& l : m.debug_lines) {
        EXPECT_NE(l.text.compare(0, 14, "zentorik_pass:"), 0);
        EXPECT_FALSE(l.side == LEFT && l.unum == 1 && l.text.find("red") != std::string::npos);
        if (l.side == LEFT && l.unum == 1) ++alpha1;
    }
    EXPECT_EQ(alpha1, 4);
    EXPECT_EQ(m.debug_lines.size(), 20u);  // Gamma's file and notes.txt are skipped
    const DebugLine& b = m.debug_lines.back();
    EXPECT_EQ(b.side, RIGHT);
    EXPECT_EQ(b.unum, 2);
    EXPECT_EQ(b.cycle, 10);
    EXPECT_EQ(b.text, "__ 2 home pos (0.00 0.00) type=0");
}

TEST(MatchCountsTest, BallHolderAndDefenceCountsOnASmallMatch) {
    testing::internal::CaptureStderr();
    const Match m = readDefence(true);
    testing::internal::GetCapturedStderr();
    const Report r = countAll(m);

    struct Case {
        const char* row;
        const char* left;
        const char* right;
    };
    const Case cases[] = {
        // Alpha 1's run is not regained (Beta 1 takes it); Alpha 3's after the drop ball is
        {"kick-and-run dribbles started", "2", "1"},
        {"kick-and-run dribbles regained", "1", "0"},
        // Alpha 2's run ends in a close dribble, Beta 1's pass is no run
        {"offside-breaker runs", "2", "1"},
        {"offside-breaker runs kicked ahead", "1", "1"},
        // Alpha 3 hearing the pass to 2 is not the receiver; Beta 1 heard it too late
        {"pass messages said to a teammate", "2", "1"},
        {"pass messages heard by the named receiver", "1", "0"},
        {"pass messages naming the sayer", "0", "1"},
        // Beta 1's tackle fails; Beta 2's is followed by a stop
        {"tackles tried", "1", "2"},
        {"tackles succeeded", "1", "1"},
        {"tackles won (next touch ours)", "1", "0"},
        // Alpha 3 after the drop ball; Beta 1 from Alpha 1; Alpha 2 after Alpha 1's tackle is none
        {"intercepts", "1", "1"},
        {"intercepts of a loose drop ball", "1", "0"},
        {"cycles two or more chased a loose ball", "1", "0"},
        // Alpha 1, 2 and 5 at 5, 3 and 10 m (the goalie and Alpha 3, nearest the ball, are not
        // idle); Beta 1 at 4 m from its mirrored home, Beta 2 nearest
        {"idle players' median distance from home (m)", "5.00", "4.00"},
        {"goals conceded", "1", "0"},
        // Alpha 4 from its first dash at 10: nothing at 12, a neck turn only at 13, nothing
        // at 14 while frozen by a tackle; Beta 1 sends nothing at 12, before its first body command
        {"missed cycles (no command)", "2", "0"},
        {"missed cycles (no body command, not frozen)", "2", "0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(cell(r, c.row, LEFT), c.left) << c.row;
        EXPECT_EQ(cell(r, c.row, RIGHT), c.right) << c.row;
    }
    bool loose_line = false, missed_line = false;
    for (const std::string& line : r.lines) {
        loose_line |= line == "cycles of play with a loose ball: 3";
        missed_line |= line == "missed cycles: Alpha 4 no command 2, no body command 2";
    }
    EXPECT_TRUE(loose_line);
    EXPECT_TRUE(missed_line);
}

TEST(MatchCountsTest, DebugLogCountsShowADashWithoutTheLogs) {
    testing::internal::CaptureStderr();
    const Match m = readDefence(false);
    testing::internal::GetCapturedStderr();
    const Report r = countAll(m);
    for (const char* row : {"kick-and-run dribbles started", "offside-breaker runs",
                            "pass messages heard by the named receiver",
                            "idle players' median distance from home (m)"}) {
        EXPECT_EQ(cell(r, row, LEFT), "-") << row;
        EXPECT_EQ(cell(r, row, RIGHT), "-") << row;
    }
    // the counts from the server's logs stay
    EXPECT_EQ(cell(r, "tackles tried", RIGHT), "2");
    EXPECT_EQ(cell(r, "pass messages said to a teammate", LEFT), "2");
}

}  // namespace
